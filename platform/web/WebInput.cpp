/*
 * Turns the page's touch, mouse and key events into entries in engine::Input's queue. The
 * constructor registers the callbacks with the object as their user data; the callbacks sort out
 * event kinds and button numbers, and the methods convert positions and remember which fingers and
 * buttons are down. Keys go straight to the queue and use no state of the object. Positions are
 * scaled by the sizes last given to SetSizes, so it must be called again whenever the canvas
 * changes.
 */
#include "platform/web/WebInput.h"

#include "engine/Input.h"

#include <algorithm>
#include <emscripten/html5.h>
#include <optional>
#include <string>

namespace platform
{

namespace
{

// Works on the browser's code for the physical key, not the character typed, so the keyboard
// layout does not matter. Letters and digits are found by offset ("KeyD" gives Key::A + 3), which
// needs both ranges to be consecutive in engine::Key. Other codes must be in the table or give
// nullopt.
std::optional<engine::Key> KeyOf(const char* code)
{
    using engine::Key;
    const std::string c = code;
    if (c.size() == 4 && c.compare(0, 3, "Key") == 0 && c[3] >= 'A' && c[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (c[3] - 'A'));
    if (c.size() == 6 && c.compare(0, 5, "Digit") == 0 && c[5] >= '0' && c[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (c[5] - '0'));
    static const std::pair<const char*, Key> NAMED[] = {{"Escape", Key::Escape},
                                                        {"Space", Key::Space},
                                                        {"Enter", Key::Return},
                                                        {"NumpadEnter", Key::Return},
                                                        {"F10", Key::F10},
                                                        {"F11", Key::F11},
                                                        {"F12", Key::F12},
                                                        {"ArrowLeft", Key::LeftArrow},
                                                        {"ArrowRight", Key::RightArrow},
                                                        {"ArrowUp", Key::UpArrow},
                                                        {"ArrowDown", Key::DownArrow}};
    for (const auto& [name, key] : NAMED)
        if (c == name) return key;
    return std::nullopt;
}

// The browser numbers buttons 0 left, 1 middle, 2 right; the engine 0 left, 1 right, 2 middle.
int ButtonOf(unsigned short button)
{
    switch (button)
    {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 1;
    // Extra buttons become -1, which MouseButton drops.
    default:
        return -1;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self)
{
    auto* input = static_cast<WebInput*>(self);
    // These numbers index PHASES in WebInput::Finger, so the two orders must agree.
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? 0
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? 2
                                                           : 3;
    for (int i = 0; i < event->numTouches; i++)
    {
        // The list also holds fingers that did not cause this event. With two down and one lifted,
        // passing on both would end the finger still resting on the glass.
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.isChanged)
            input->Finger(t.identifier, phase, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    }
    return EM_TRUE; // no scrolling, no zoom, no mouse made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self)
{
    auto* input = static_cast<WebInput*>(self);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP)
    {
        // Released anywhere on the page: the position is the last one seen over the canvas.
        input->MouseButton(ButtonOf(event->button), false);
        return EM_FALSE;
    }
    // The position is queued before the press, so a press without an earlier move still lands
    // where the pointer is.
    input->MouseMove(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input->MouseButton(ButtonOf(event->button), true);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*)
{
    const std::optional<engine::Key> key = KeyOf(event->code);
    // Keys the game does not read stay the browser's (reload, its tools).
    if (!key) return EM_FALSE;
    // Auto-repeat is consumed but not queued: a held key gives the engine one press.
    if (event->repeat) return EM_TRUE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    engine::Input::QueueKey(*key, down);
    // Browsers grant full screen only in answer to a user's action, so the switch is made inside
    // the key event and not later, when the engine reads its queue.
    if (down && key == engine::Key::F11)
    {
        EmscriptenFullscreenChangeEvent state{};
        emscripten_get_fullscreen_status(&state);
        if (state.isFullscreen)
            emscripten_exit_fullscreen();
        else
            emscripten_request_fullscreen("#stage", EM_TRUE);
    }
    return EM_TRUE;
}

// Hands the page's events to `input`, or with nullptr takes them back.
void Listen(const char* target, WebInput* input)
{
    const bool on = input != nullptr;
    // A null callback removes the handler, so the same calls serve for both registering and
    // removing.
    emscripten_set_touchstart_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(target, input, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(target, input, EM_TRUE, on ? OnMouse : nullptr);
    // On the window, because a drag may end outside the canvas. A missed release would leave the
    // button marked as held, and MouseButton would drop the next press as a repeat.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? OnKey : nullptr);
}

} // namespace

// Keeps the pointer and not a copy of the text: the selector must stay valid until the destructor
// has used it.
WebInput::WebInput(const char* target) : target(target)
{
    Listen(target, this);
}

// The browser holds a raw pointer to this object, so the handlers must go before it does.
WebInput::~WebInput()
{
    Listen(target, nullptr);
}

void WebInput::SetSizes(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight)
{
    // A canvas without layout can measure 0; 1 keeps X and Y from dividing by zero.
    cssW = cssWidth > 0 ? cssWidth : 1;
    cssH = cssHeight > 0 ? cssHeight : 1;
    drawableW = drawableWidth;
    drawableH = drawableHeight;
}

// CSS pixels to drawable pixels at the centre of the CSS pixel; the page counts rows from the top, the engine's
// screen from the bottom.
float WebInput::X(double cssX) const
{
    // With 400 CSS pixels shown on 800 drawable ones, cssX 10 gives 10.5 * 800 / 400 = 21.
    return static_cast<float>((cssX + 0.5) * drawableW / cssW);
}
float WebInput::Y(double cssY) const
{
    // With 300 CSS rows on 600 drawable ones, the top row 0 gives 600 - 1 = 599 and the bottom row
    // 299 gives 600 - 599 = 1.
    return static_cast<float>(drawableH - (cssY + 0.5) * drawableH / cssH);
}

void WebInput::Finger(long identifier, int phase, double x, double y)
{
    auto found = fingers.find(identifier);
    if (found == fingers.end())
    {
        if (phase != 0) return; // a finger we never saw go down
        // Fingers get the smallest free number, as phones number them.
        int id = 0;
        // With 0 and 2 taken, the loop stops at 1. The map is small, so a search for each try
        // costs little.
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& finger) { return finger.second == id; }))
            id++;
        found = fingers.emplace(identifier, id).first;
    }
    static constexpr engine::TouchEvent PHASES[] = {engine::TouchEvent::Down, engine::TouchEvent::Move,
                                                    engine::TouchEvent::Up, engine::TouchEvent::Cancel};
    engine::Input::QueueTouch(found->second, PHASES[phase], X(x), Y(y));
    // Erased only after queueing, which still reads the number through `found`. From here on the
    // number is free for the next finger.
    if (phase >= 2) fingers.erase(found);
}

void WebInput::MouseMove(double x, double y)
{
    engine::Input::QueueMouseMove(X(x), Y(y));
}

// Queues changes only. This drops the release of a press that began outside the canvas, and the
// real release that follows CancelAll.
void WebInput::MouseButton(int button, bool down)
{
    if (button < 0 || button > 2 || buttons[button] == down) return;
    buttons[button] = down;
    engine::Input::QueueMouseButton(button, down);
}

// Once the map is empty, Finger ignores later moves and ends of these touches until they go down
// anew. Buttons pass through MouseButton, so just the held ones queue a release.
void WebInput::CancelAll()
{
    for (const auto& [browser, ours] : fingers)
        engine::Input::QueueTouch(ours, engine::TouchEvent::Cancel, 0, 0);
    fingers.clear();
    for (int b = 0; b < 3; b++)
        MouseButton(b, false);
}

} // namespace platform
