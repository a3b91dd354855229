#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine
{

// Where text sits in its rect.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or block of text in the game's one font. The renderer lays it out and draws it; headless code
// gets size estimates from preferredWidth and preferredHeight.
class Text : public Graphic
{
public:
    enum class Overflow
    {
        Wrap,    // lines break at the rect's width
        Overflow // lines run past the rect
    };

    std::string text;  // UTF-8; '\n' breaks lines
    int fontSize = 40; // canvas units (line height before lineSpacing)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    float lineSpacing = 1.0f; // multiplies the line height
    Overflow horizontalOverflow = Overflow::Wrap;

    // Estimates: 0.55 x fontSize per character (code point) of the longest line, and line count x fontSize x
    // lineSpacing, in canvas units. Good enough to size boxes without a font.
    float preferredWidth() const;
    float preferredHeight() const;
};

} // namespace engine
