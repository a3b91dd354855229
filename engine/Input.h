#pragma once

#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace engine
{

// Phase of a touch in the current frame.
enum class TouchPhase
{
    Began,      // the finger went down this frame
    Moved,      // it moved this frame
    Stationary, // it is down and did not move this frame
    Ended,      // it went up this frame; gone the frame after
    Canceled    // the system took it away (a call, a gesture); gone the frame after
};

// One finger on the screen as seen in this frame.
struct Touch
{
    int fingerId = -1;           // stable while the finger is down
    Vector2 position{0, 0};      // screen pixels, origin bottom left
    Vector2 deltaPosition{0, 0}; // pixels moved since the previous frame (0 in the Began frame)
    TouchPhase phase = TouchPhase::Canceled;
};

// Raw touch events as the platform (or a test, or the QA driver) reports them.
enum class TouchEvent
{
    Down,
    Move,
    Up,
    Cancel
};

// Keys the game and the tools read. Count is not a key.
// clang-format off
enum class Key
{
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Space, Return, F10, F11, F12,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Count
};
// clang-format on

// One raw event as queued: what the platform, a test or the QA driver reported, and what a replay file holds.
struct InputEvent
{
    enum class Device
    {
        Touch,
        MouseMove,
        MouseButton,
        Key
    };
    Device device = Device::Touch;
    int code = 0; // finger id, mouse button or key
    TouchEvent touch = TouchEvent::Down;
    bool down = false;      // buttons and keys
    Vector2 position{0, 0}; // touches and mouse moves, screen pixels

    bool operator==(const InputEvent&) const = default;
};

// Touches, mouse and keys as they stand in this frame.
//
// Everything arrives as raw events through the Queue* calls (the platform calls them as the OS reports
// them; tests and the QA driver inject the same way) and is applied at the start of the next frame, in
// FrameStage::Input, followed by the UI event pass (EventSystem). Reads during a frame are therefore
// stable. Touches and the mouse are separate devices: nothing is emulated from the other.
//
// Per device, a second edge in one frame (a finger down and up, a button pressed and released, a key
// tapped) waits for the next frame together with the events queued after it, so that every edge is seen
// by the game for one whole frame.
class Input
{
public:
    // Registers the frame hook; safe to call any number of times.
    static void Install();
    // Forgets every touch, button, key and queued event (tests, scene-independent).
    static void Reset();

    // --- Touches ---
    static int touchCount();
    // Touches in the order their fingers went down; an index out of range logs and gives a Canceled touch.
    static Touch GetTouch(int index);

    // --- Mouse ---
    static Vector3 mousePosition();             // screen pixels, z 0
    static bool GetMouseButton(int button);     // 0 left, 1 right, 2 middle: held
    static bool GetMouseButtonDown(int button); // pressed this frame
    static bool GetMouseButtonUp(int button);   // released this frame

    // --- Keys ---
    static bool GetKey(Key key);     // held
    static bool GetKeyDown(Key key); // pressed this frame
    static bool GetKeyUp(Key key);   // released this frame

    // --- Pointer over UI ---
    // True while the mouse, resp. that finger, is over a UI element that takes raycasts (an active image or
    // text with raycastTarget under an active canvas, not under a CanvasGroup that blocks no raycasts).
    // Decided in the input stage of this frame, before any UI handler ran, so a press that a button takes
    // is reported as over UI even when its click hides the button.
    static bool IsPointerOverGameObject();
    static bool IsPointerOverGameObject(int fingerId);

    // --- Injection (platform, tests, QA driver): applied at the start of the next frame ---
    static void QueueTouch(int fingerId, TouchEvent event, float x, float y); // fingerId >= 0; x, y pixels
    static void QueueMouseMove(float x, float y);
    static void QueueMouseButton(int button, bool down);
    static void QueueKey(Key key, bool down);
    // Any of the above as one event (checked the same way).
    static void Queue(const InputEvent& event);

    // --- Recording and replay ---
    // Sees every event that is queued, after its checks: the one place all input passes. Empty: none.
    static void SetTap(std::function<void(const InputEvent&)> tap);
    // While replaying, the Queue* calls above are dropped (a window's mouse must not disturb the replay) and
    // only QueueReplayed feeds the game. The tap sees replayed events too.
    static void SetReplaying(bool replaying);
    static bool IsReplaying();
    static void QueueReplayed(const InputEvent& event);

    // Key names as the QA driver and replay files write them ("A", "7", "Escape", "F10", "Left", ...).
    static const char* KeyName(Key key);
    // Also takes a lower-case letter; nullopt for a name that is no key.
    static std::optional<Key> KeyByName(const std::string& name);

    // Applies the queued events and runs the UI event pass; the Install hook calls it once per frame.
    static void BeginFrame();

    // Set by the UI event pass (EventSystem), read by IsPointerOverGameObject.
    static void SetPointerOverUI(int pointerId, bool over);
};

} // namespace engine
