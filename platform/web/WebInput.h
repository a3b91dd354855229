#pragma once

#include <map>

namespace platform
{

// The page's touches, mouse and keys turned into the engine's input, as SdlWindow does on the desktop: the
// canvas's CSS pixels to drawable pixels with the origin at the bottom left, fingers numbered from 0, touches
// and the mouse kept apart (the touch handlers take their events, so the browser makes no mouse out of them).
class WebInput
{
public:
    // Listens on the canvas (`target`, a CSS selector) and, for keys and releases, on the window.
    explicit WebInput(const char* target);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's size in CSS pixels and in drawable pixels, for the coordinate change.
    void SetSizes(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight);
    // The page lost the focus or was hidden: every finger is cancelled and held buttons are let go.
    void CancelAll();

    // Touch phases: 0 down, 1 move, 2 up, 3 cancel. x and y in CSS pixels from the canvas's top left.
    void Finger(long identifier, int phase, double x, double y);
    void MouseMove(double x, double y);
    void MouseButton(int button, bool down);

private:
    float X(double cssX) const;
    float Y(double cssY) const;

    const char* target;
    double cssW = 1, cssH = 1;
    int drawableW = 1, drawableH = 1;
    std::map<long, int> fingers; // the browser's touch identifiers to small stable ones
    bool buttons[3] = {false, false, false};
};

} // namespace platform
