#include "engine/ui/EventSystem.h"

#include "engine/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{

namespace
{
// One pointer's press and drag, kept between frames.
struct PointerState
{
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    Ref<GameObject> press; // took the press: the down handler, or else the click handler
    Ref<GameObject> drag;  // the drag handler found at the press
};

std::map<int, PointerState>& Pointers()
{
    static std::map<int, PointerState> pointers;
    return pointers;
}

// Whether the mouse has moved or pressed since the start: until it has (a headless or touch-only run) nothing is
// under it, and the HUD is not walked for it.
bool& MouseInPlay()
{
    static bool inPlay = false;
    return inPlay;
}

// The first object from `start` upwards with an active, enabled component implementing I.
template <class I> GameObject* FindHandler(GameObject* start)
{
    for (Transform* t = start ? start->transform : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject->Components())
            if (!c->IsDestroying() && c->isActiveAndEnabled() && CastComponent<I>(c.get())) return t->gameObject;
    return nullptr;
}

// Calls `call` on every active, enabled component of `target` implementing I; a handler may destroy
// or deactivate things, so each one is looked up again through its handle.
template <class I, class F> void Send(GameObject* target, F&& call)
{
    if (!target) return;
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    for (auto& c : target->Components())
        handles.push_back(c->GetHandle());
    for (auto& h : handles)
    {
        auto* c = static_cast<Component*>(h->target);
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (auto* handler = CastComponent<I>(c)) call(*handler);
    }
}

PointerEventData MakeData(int id, const PointerState& s, Vector2 position, Vector2 delta, GameObject* hovered)
{
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.delta = delta;
    data.pressPosition = s.pressPosition;
    data.dragging = s.dragging;
    data.pointerPress = s.press;
    data.hovered = hovered;
    return data;
}

void Press(int id, PointerState& s, Vector2 position, GameObject* hovered)
{
    s.down = true;
    s.dragging = false;
    s.eligibleForClick = true;
    s.pressPosition = position;
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hovered);
    s.press = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hovered);
    s.drag = FindHandler<IDragHandler>(hovered);
    if (downTarget)
    {
        PointerEventData data = MakeData(id, s, position, {0, 0}, hovered);
        Send<IPointerDownHandler>(downTarget, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
}

void Move(int id, PointerState& s, Vector2 position, Vector2 delta, GameObject* hovered)
{
    if (!s.down || !s.drag) return;
    if (!s.dragging && Distance(position, s.pressPosition) >= EventSystem::dragThreshold)
    {
        s.dragging = true;
        PointerEventData data = MakeData(id, s, position, delta, hovered);
        Send<IBeginDragHandler>(s.drag.Get(), [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag takes the press from whatever else held it: no click follows.
        s.eligibleForClick = false;
        if (s.press && s.press.Get() != s.drag.Get())
        {
            Send<IPointerUpHandler>(s.press.Get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            s.press = nullptr;
        }
        return;
    }
    if (s.dragging && delta != Vector2(0, 0))
    {
        PointerEventData data = MakeData(id, s, position, delta, hovered);
        Send<IDragHandler>(s.drag.Get(), [&data](IDragHandler& h) { h.OnDrag(data); });
    }
}

void Release(int id, PointerState& s, Vector2 position, Vector2 delta, GameObject* hovered, bool canceled)
{
    PointerEventData data = MakeData(id, s, position, delta, hovered);
    GameObject* pressed = s.press.Get();
    Send<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!canceled && s.eligibleForClick && pressed && FindHandler<IPointerClickHandler>(hovered) == pressed)
        Send<IPointerClickHandler>(pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (s.dragging) Send<IEndDragHandler>(s.drag.Get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    s = PointerState{};
    s.position = position;
}

// What the HUD puts under the pointers, walked once for all of them until a handler runs (it may change the HUD).
class Targets
{
public:
    GameObject* Hovered(int id, Vector2 position)
    {
        if (!targets) targets.emplace();
        Graphic* hit = targets->TopAt(position);
        Input::SetPointerOverUI(id, hit != nullptr);
        return hit ? hit->gameObject : nullptr;
    }
    void Stale() { targets.reset(); }

private:
    std::optional<ui::RaycastTargets> targets;
};
} // namespace

void EventSystem::Process()
{
    ui::UpdateCanvases();
    auto& pointers = Pointers();
    Targets targets;

    // The mouse: its left button is the pointer.
    {
        Vector3 m = Input::mousePosition();
        Vector2 position(m.x, m.y);
        PointerState& s = pointers[PointerEventData::MOUSE_ID];
        Vector2 delta = position - s.position;
        bool& inPlay = MouseInPlay();
        inPlay = inPlay || delta != Vector2(0, 0) || Input::GetMouseButtonDown(0) || Input::GetMouseButton(0);
        GameObject* hovered = inPlay ? targets.Hovered(PointerEventData::MOUSE_ID, position) : nullptr;
        const bool acts = s.down || Input::GetMouseButtonDown(0); // a press, a move or a release runs
        if (Input::GetMouseButtonDown(0) && !s.down)
            Press(PointerEventData::MOUSE_ID, s, position, hovered);
        else if (s.down && Input::GetMouseButton(0))
            Move(PointerEventData::MOUSE_ID, s, position, delta, hovered);
        else if (s.down)
            Release(PointerEventData::MOUSE_ID, s, position, delta, hovered, false);
        if (acts) targets.Stale();
        s.position = position;
    }

    // Touches: each finger is a pointer; a finger that vanished without an end is cancelled.
    std::map<int, bool> seen;
    for (int i = 0; i < Input::touchCount(); i++)
    {
        Touch t = Input::GetTouch(i);
        seen[t.fingerId] = true;
        PointerState& s = pointers[t.fingerId];
        GameObject* hovered = targets.Hovered(t.fingerId, t.position);
        targets.Stale(); // each phase may run a handler
        switch (t.phase)
        {
        case TouchPhase::Began:
            Press(t.fingerId, s, t.position, hovered);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (s.down) Move(t.fingerId, s, t.position, t.deltaPosition, hovered);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (s.down) Release(t.fingerId, s, t.position, t.deltaPosition, hovered, t.phase == TouchPhase::Canceled);
            break;
        }
        s.position = t.position;
    }
    for (auto it = pointers.begin(); it != pointers.end();)
    {
        if (it->first == PointerEventData::MOUSE_ID || seen.count(it->first))
        {
            ++it;
            continue;
        }
        if (it->second.down) Release(it->first, it->second, it->second.position, {0, 0}, nullptr, true);
        it = pointers.erase(it);
    }
}

void EventSystem::Reset()
{
    Pointers().clear();
    MouseInPlay() = false;
}

GameObject* EventSystem::PressedObject(int pointerId)
{
    auto it = Pointers().find(pointerId);
    return it == Pointers().end() ? nullptr : it->second.press.Get();
}

} // namespace engine
