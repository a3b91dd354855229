#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine
{

class RectTransform;

// A screen-space canvas: the root of a UI hierarchy, drawn over the 3D view.
//
// Its object's RectTransform (give it one with ui::CreateUIObject) is sized to the screen in canvas
// units and scaled by scaleFactor, so that its descendants' world positions are screen pixels. The scale
// matches the reference resolution's width and height by a blend in log space (matchWidthOrHeight 0 =
// width, 1 = height): at 540 x 960 against 1080 x 1920 it is 0.5 whatever the blend. The canvas follows
// Screen's size each frame (and on Refresh). Only canvases on root objects size themselves; a canvas
// below another one is a plain container.
class Canvas : public Component
{
public:
    Vector2 referenceResolution{1080, 1920}; // canvas units the layout is authored for
    float matchWidthOrHeight = 0.5f;         // 0 matches width, 1 height, between blends (log space)
    int sortingOrder = 0;                    // higher draws (and takes pointers) over lower

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // Sizes the root rect to Screen and applies the scale; cheap when nothing changed.
    void Refresh();
    // True for a canvas whose object has no Canvas above it (the ones that are drawn).
    bool IsRootCanvas() const;

protected:
    void Awake() override;

private:
    bool reportedMisuse = false; // the misuse log line is written once
};

} // namespace engine
