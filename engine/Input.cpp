/*
 * Turns raw touch, mouse and key events into a per-frame snapshot that the game polls. The Queue*
 * helpers build an InputEvent for Queue, which drops it during a replay or passes it to
 * QueueReplayed to be checked, shown to the tap and appended to the queue. Once per frame
 * BeginFrame clears the last frame's edges, applies the queue in order, holds back events whose
 * channel is blocked and then runs the UI pass. The state sits in one State object behind S() with
 * no locking, so calls must come from one thread.
 */
#include "engine/Input.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace engine
{

namespace
{
constexpr int MOUSE_BUTTONS = 3;
constexpr int KEY_COUNT = static_cast<int>(Key::Count);

enum class Applied
{
    // The event is used up, whether it changed the state, repeated it or was ignored with a
    // warning.
    Done,
    Deferred // a second edge of its device in this frame: next frame
};

struct State
{
    std::vector<Touch> touches; // in the order the fingers went down
    Vector2 mouse{0, 0};
    // held lasts until the opposite edge; down and up last until the next BeginFrame. ApplyEdge
    // sets at most one of down and up per button in a frame.
    std::array<bool, MOUSE_BUTTONS> buttonHeld{}, buttonDown{}, buttonUp{};
    std::array<bool, KEY_COUNT> keyHeld{}, keyDown{}, keyUp{};
    std::vector<InputEvent> queue;
    std::map<int, bool> overUI; // pointer id -> over a raycast target this frame
    bool installed = false;
    std::function<void(const InputEvent&)> tap; // recording: sees every queued event
    bool replaying = false;                     // live events are dropped; a replay feeds the game
};

// Built on the first call, so it does not depend on the order of static initialisation.
State& S()
{
    static State state;
    return state;
}

// There is at most one entry per finger id, because ApplyTouch does not add a finger that is still
// listed. The pointer is valid until touches gains or loses an entry.
Touch* FindTouch(int fingerId)
{
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Applied ApplyTouch(const InputEvent& e)
{
    Touch* t = FindTouch(e.code);
    switch (e.touch)
    {
    case TouchEvent::Down:
        if (!t)
        {
            S().touches.push_back({e.code, e.position, {0, 0}, TouchPhase::Began});
            return Applied::Done;
        }
        // A finger that ended in this frame is still listed for the game to see, so its new Down
        // waits until BeginFrame has erased the entry. A second Down in the Began frame waits too,
        // and is then taken as a move.
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled || t->phase == TouchPhase::Began)
            return Applied::Deferred;
        Log::Warning("input", "finger {} went down twice; taken as a move", e.code);
        [[fallthrough]];
    case TouchEvent::Move:
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        {
            Log::Warning("input", "move of finger {} that is not down; ignored", e.code);
            return Applied::Done;
        }
        // Several moves in one frame add up: x going 10, 14, 11 gives a delta of 4 - 3 = 1. A move
        // to the same position leaves the phase alone.
        if (e.position != t->position)
        {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // Began is kept when the finger also moves in that frame, or the game would miss the
            // touch going down.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        return Applied::Done;
    case TouchEvent::Up:
    case TouchEvent::Cancel:
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        {
            Log::Warning("input", "finger {} lifted without being down; ignored", e.code);
            return Applied::Done;
        }
        // A quick tap is spread over two frames: Began now, Ended or Canceled in the next.
        if (t->phase == TouchPhase::Began) return Applied::Deferred;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = e.touch == TouchEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        return Applied::Done;
    }
    return Applied::Done;
}

// A held/down/up triple: a second edge in the same frame waits.
Applied ApplyEdge(bool down, bool& held, bool& pressed, bool& released)
{
    // Tested before the deferral below, so a repeated "down" in the frame of the press is used up
    // and does not block the channel.
    if (down == held) return Applied::Done; // repeated report of the state it is in
    // Press, release, press queued together take three frames: the first press now, the release in
    // the next frame, the second press in the one after.
    if (pressed || released) return Applied::Deferred;
    held = down;
    (down ? pressed : released) = true;
    return Applied::Done;
}

// Codes index the arrays unchecked here; QueueReplayed has refused bad ones before they reach the
// queue.
Applied Apply(const InputEvent& e)
{
    State& s = S();
    switch (e.device)
    {
    case InputEvent::Device::Touch:
        return ApplyTouch(e);
    case InputEvent::Device::MouseMove:
        s.mouse = e.position;
        return Applied::Done;
    case InputEvent::Device::MouseButton:
    {
        auto i = static_cast<size_t>(e.code);
        return ApplyEdge(e.down, s.buttonHeld[i], s.buttonDown[i], s.buttonUp[i]);
    }
    case InputEvent::Device::Key:
    {
        auto i = static_cast<size_t>(e.code);
        return ApplyEdge(e.down, s.keyHeld[i], s.keyDown[i], s.keyUp[i]);
    }
    }
    return Applied::Done;
}

// Events of one device keep their order: once one waits, the rest of that device waits behind it.
std::pair<int, int> Channel(const InputEvent& e)
{
    switch (e.device)
    {
    case InputEvent::Device::Touch:
        // Fingers do not hold each other up: a waiting Up of finger 0 leaves finger 1 free to
        // move.
        return {0, e.code};
    case InputEvent::Device::MouseMove:
    case InputEvent::Device::MouseButton:
        // Moves and buttons share one channel, so a click is applied with the mouse where it was
        // at that point. A waiting release also holds back later moves and the other buttons.
        return {1, 0};
    case InputEvent::Device::Key:
        return {2, e.code};
    }
    return {3, 0};
}

bool ValidButton(int button)
{
    if (button >= 0 && button < MOUSE_BUTTONS) return true;
    Log::Error("input", "mouse button {} does not exist (0 left, 1 right, 2 middle)", button);
    return false;
}

// Names of the keys that are not a letter or a digit, in enum order from Escape.
constexpr const char* NAMED_KEYS[] = {"Escape", "Space", "Return", "F10", "F11", "F12", "Left", "Right", "Up", "Down"};
// Escape is 26 + 10 = 36 and Count is 46, so ten names are needed. This catches a wrong number of
// names, not a wrong order.
static_assert(std::size(NAMED_KEYS) == KEY_COUNT - static_cast<int>(Key::Escape), "a name for every named key");

bool ValidKey(Key key)
{
    int i = static_cast<int>(key);
    if (i >= 0 && i < KEY_COUNT) return true;
    Log::Error("input", "key {} does not exist", i);
    return false;
}
} // namespace

// The flag keeps the hook from being added twice, which would run BeginFrame twice per frame and
// cut each edge short.
void Input::Install()
{
    if (S().installed) return;
    S().installed = true;
    Engine::AddHook(FrameStage::Input, [] { BeginFrame(); });
}

void Input::Reset()
{
    // The engine hook is not removed here, so the flag must outlive the reset. The tap and the
    // replaying flag are cleared with the rest.
    bool installed = S().installed;
    S() = State{};
    S().installed = installed;
    EventSystem::Reset();
}

void Input::SetTap(std::function<void(const InputEvent&)> tap)
{
    S().tap = std::move(tap);
}

// Tested as events arrive, so events already in the queue are still applied after a switch.
void Input::SetReplaying(bool replaying)
{
    S().replaying = replaying;
}

bool Input::IsReplaying()
{
    return S().replaying;
}

void Input::Queue(const InputEvent& event)
{
    if (S().replaying) return;
    QueueReplayed(event);
}

// Installs the hook on demand, so queued input is applied even if nobody called Install. A refused
// event is logged and reaches neither the tap nor the queue.
void Input::QueueReplayed(const InputEvent& event)
{
    Install();
    switch (event.device)
    {
    case InputEvent::Device::Touch:
        if (event.code < 0)
        {
            Log::Error("input", "finger id {} is negative; ignored", event.code);
            return;
        }
        break;
    case InputEvent::Device::MouseMove:
        break;
    case InputEvent::Device::MouseButton:
        if (!ValidButton(event.code)) return;
        break;
    case InputEvent::Device::Key:
        if (!ValidKey(static_cast<Key>(event.code))) return;
        break;
    }
    if (S().tap) S().tap(event);
    S().queue.push_back(event);
}

const char* Input::KeyName(Key key)
{
    // Built once and kept for the life of the program, so the returned pointers stay valid.
    static const std::array<std::string, KEY_COUNT> names = []
    {
        std::array<std::string, KEY_COUNT> n;
        for (int i = 0; i < 26; i++)
            n[static_cast<size_t>(static_cast<int>(Key::A) + i)] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; i++)
            n[static_cast<size_t>(static_cast<int>(Key::Digit0) + i)] = std::string(1, static_cast<char>('0' + i));
        for (size_t i = 0; i < std::size(NAMED_KEYS); i++)
            n[static_cast<size_t>(Key::Escape) + i] = NAMED_KEYS[i];
        return n;
    }();
    if (!ValidKey(key)) return "";
    return names[static_cast<size_t>(key)].c_str();
}

std::optional<Key> Input::KeyByName(const std::string& name)
{
    // Lower case is taken for single letters alone: "q" is A + 16, the key Q, while "escape"
    // matches nothing.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    for (int i = 0; i < KEY_COUNT; i++)
        if (name == KeyName(static_cast<Key>(i))) return static_cast<Key>(i);
    return std::nullopt;
}

// The order matters: old edges are cleared first, then the queue is applied, and the UI pass runs
// last so that it works on this frame's input.
void Input::BeginFrame()
{
    State& s = S();
    // Touches that ended last frame are gone; the others stand still until an event says otherwise.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    s.buttonDown = {};
    s.buttonUp = {};
    s.keyDown = {};
    s.keyUp = {};

    std::vector<InputEvent> waiting;
    std::set<std::pair<int, int>> blocked;
    for (const InputEvent& e : s.queue)
    {
        auto channel = Channel(e);
        // The blocked test comes first so that a later event cannot overtake a waiting one. For
        // finger 0 Down, Up, Down, the Up is deferred and the last Down waits without being tried.
        if (blocked.count(channel) || Apply(e) == Applied::Deferred)
        {
            blocked.insert(channel);
            waiting.push_back(e);
        }
    }
    // Replaced before the UI pass, so an event queued by a UI handler lands behind the waiting
    // ones and is applied next frame at the earliest.
    s.queue = std::move(waiting);

    s.overUI.clear();
    EventSystem::Process();
}

// Includes fingers that ended or were cancelled in this frame; BeginFrame removes them in the
// next.
int Input::touchCount()
{
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index)
{
    if (index < 0 || index >= touchCount())
    {
        Log::Error("input", "touch index {} out of range ({} touches)", index, touchCount());
        return {};
    }
    return S().touches[static_cast<size_t>(index)];
}

Vector3 Input::mousePosition()
{
    return {S().mouse.x, S().mouse.y, 0};
}

bool Input::GetMouseButton(int button)
{
    // The check must come first: it keeps a bad number from indexing the array, and the caller
    // gets false.
    return ValidButton(button) && S().buttonHeld[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button)
{
    return ValidButton(button) && S().buttonDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button)
{
    return ValidButton(button) && S().buttonUp[static_cast<size_t>(button)];
}

bool Input::GetKey(Key key)
{
    return ValidKey(key) && S().keyHeld[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(Key key)
{
    return ValidKey(key) && S().keyDown[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(Key key)
{
    return ValidKey(key) && S().keyUp[static_cast<size_t>(key)];
}

bool Input::IsPointerOverGameObject()
{
    return IsPointerOverGameObject(PointerEventData::MOUSE_ID);
}

bool Input::IsPointerOverGameObject(int fingerId)
{
    // A pointer with no entry for this frame counts as not over the UI. find is used so that
    // asking adds no entry.
    auto it = S().overUI.find(fingerId);
    return it != S().overUI.end() && it->second;
}

void Input::SetPointerOverUI(int pointerId, bool over)
{
    S().overUI[pointerId] = over;
}

void Input::QueueTouch(int fingerId, TouchEvent event, float x, float y)
{
    InputEvent e;
    e.device = InputEvent::Device::Touch;
    e.code = fingerId;
    e.touch = event;
    e.position = {x, y};
    Queue(e);
}

void Input::QueueMouseMove(float x, float y)
{
    InputEvent e;
    e.device = InputEvent::Device::MouseMove;
    e.position = {x, y};
    Queue(e);
}

void Input::QueueMouseButton(int button, bool down)
{
    InputEvent e;
    e.device = InputEvent::Device::MouseButton;
    e.code = button;
    e.down = down;
    Queue(e);
}

// The key is not checked here: a bad one is logged in QueueReplayed, or dropped silently during a
// replay.
void Input::QueueKey(Key key, bool down)
{
    InputEvent e;
    e.device = InputEvent::Device::Key;
    e.code = static_cast<int>(key);
    e.down = down;
    Queue(e);
}

} // namespace engine
