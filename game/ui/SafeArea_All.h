#pragma once

#include "engine/Component.h"
#include "engine/Screen.h"

namespace salon
{

// Fits a full-stretch interface panel below the screen's unsafe top area (a notch) when it is created, and
// sizes the canvas's "Safe_Image" strip to fill the area cut off. The whole inset is taken off the top.
class SafeArea_All : public engine::Component
{
public:
    engine::Rect safeArea;    // the screen's safe area at creation, screen pixels
    float safeAreaHeight = 0; // the inset taken off the top, screen pixels

protected:
    void Awake() override;
};

} // namespace salon
