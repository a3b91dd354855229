/*
 * Flattens the tree of UI objects into two kinds of list: what the renderer draws and what a
 * pointer can land on. Both come from Walk, which descends depth first from a root canvas, carries
 * group alpha, raycast blocking and the clip down by value, and hands each enabled graphic to a
 * visitor. CollectDrawList refreshes and lays out its canvas before walking it, while
 * RaycastTargets only refreshes and so sees the positions the last layout left. Since parents are
 * visited before children, visiting order is drawing order, and hit testing reverses it.
 */
#include "engine/ui/UI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine::ui
{

// --- Objects ---

GameObject* CreateUIObject(const std::string& name, Transform* parent)
{
    // The parent's scene wins over the active one, so a child ends up in the same scene as its
    // parent.
    Scene* scene = parent && parent->gameObject ? parent->gameObject->scene : SceneManager::GetActiveScene();
    if (!scene)
    {
        Log::Error("ui", "no scene to create {} in", name);
        return nullptr;
    }
    auto rt = std::make_unique<RectTransform>();
    // The cloner must name the concrete type: it receives a plain Component reference and has to
    // run RectTransform's own copy constructor.
    rt->cloner = [](const Component& c) -> std::unique_ptr<Component>
    { return std::make_unique<RectTransform>(static_cast<const RectTransform&>(c)); };
    return scene->CreateObject(name, parent, std::move(rt));
}

RectTransform* GetRectTransform(const GameObject* object)
{
    return object ? CastComponent<RectTransform>(object->transform) : nullptr;
}

// --- Traversal ---

namespace
{
// What the ancestors impose on a node: group alpha and raycast blocking, clipping by masks.
struct Context
{
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// Rects that do not meet give size 0, not a negative size: x spans 0..10 and 20..30 give x0 = 20,
// x1 = 10 and width 0. Callers therefore test the size, not the position.
Rect Intersect(Rect a, Rect b)
{
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Starts from the first corner instead of zero, so a quad wholly in negative coordinates is still
// bounded tightly.
Rect Bounds(const std::array<Vector2, 4>& c)
{
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The kinds of component the walk reads, as bits.
enum : uint8_t
{
    IS_CANVAS = 1,
    IS_GROUP = 2,
    IS_GRAPHIC = 4,
    IS_MASK = 8, // a Mask or a RectMask2D
};

// Runs the casts once per component kind and remembers the answer by kind id, as the walk asks
// this for every component it meets. A component without a kind is asked afresh each time.
uint8_t KindsOf(Component* c)
{
    auto ask = [c]
    {
        return static_cast<uint8_t>((CastComponent<Canvas>(c) ? IS_CANVAS : 0) |
                                    (CastComponent<CanvasGroup>(c) ? IS_GROUP : 0) |
                                    (CastComponent<Graphic>(c) ? IS_GRAPHIC : 0) |
                                    (CastComponent<RectMask2D>(c) || CastComponent<Mask>(c) ? IS_MASK : 0));
    };
    const ComponentKind* kind = c->componentKind();
    if (!kind) return ask();
    // Wider than the uint8_t answer so that -1 can mean "not asked": 0 is a real answer, for a
    // component that is none of these kinds.
    static std::vector<int16_t> known; // by kind id; -1 until asked
    if (kind->id >= known.size()) known.resize(kind->id + 1, -1);
    if (known[kind->id] < 0) known[kind->id] = ask();
    return static_cast<uint8_t>(known[kind->id]);
}

// The bits only say that a kind is present; a disabled component sets them too. Walk must still
// check enabled() on the component itself.
uint8_t KindsOn(const GameObject& go)
{
    uint8_t kinds = 0;
    for (auto& c : go.Components())
        kinds |= KindsOf(c.get());
    return kinds;
}

// Depth first in sibling order over the active part of the tree; `visit(graphic, context)` per enabled graphic.
// Walked every frame over the whole HUD: most nodes hold none of the kinds it reads, which one pass tells.
template <class F> void Walk(Transform* t, Context context, F& visit)
{
    GameObject* go = t->gameObject;
    // Returning here drops the whole subtree, so an inactive parent hides its active children.
    if (!go->activeSelf() || go->IsDestroying()) return;
    uint8_t kinds = KindsOn(*go);
    if (kinds & IS_CANVAS)
        if (Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    if (kinds & IS_GROUP)
    {
        // Several groups on one object combine: their alphas multiply, one that does not block is
        // enough to stop blocking, and one that ignores parents is enough to cut the inherited
        // values off.
        float ownAlpha = 1.0f;
        bool ownBlocks = true;
        bool ignoreParents = false;
        for (auto& c : go->Components())
            if (auto* g = CastComponent<CanvasGroup>(c.get()); g && !g->IsDestroying() && g->enabled())
            {
                ownAlpha *= g->alpha;
                ownBlocks = ownBlocks && g->blocksRaycasts;
                ignoreParents = ignoreParents || g->ignoreParentGroups;
            }
        // With 0.5 inherited and 0.4 here, the children get 0.2, or 0.4 when parent groups are
        // ignored. The context is a copy, so siblings of this node keep 0.5.
        context.alpha = ignoreParents ? ownAlpha : context.alpha * ownAlpha;
        context.blocks = ignoreParents ? ownBlocks : context.blocks && ownBlocks;
    }

    if (kinds & IS_GRAPHIC)
    {
        // Indexes and rereads the size on each turn because a visit may add a component, which
        // could invalidate iterators. The bits are then read again so that a newly added mask
        // still counts below.
        const size_t before = go->Components().size();
        for (size_t i = 0; i < go->Components().size(); i++)
            if (auto* g = CastComponent<Graphic>(go->Components()[i].get()); g && !g->IsDestroying() && g->enabled())
                visit(*g, context);
        if (go->Components().size() != before) kinds = KindsOn(*go); // a visit added a component
    }

    // Masks are applied after this node's own graphics were visited, so a mask clips its
    // descendants but not the graphic on its own object.
    bool masks = false;
    if (kinds & IS_MASK)
    {
        if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) masks = true;
        if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) masks = true;
    }
    if (auto* rt = masks ? CastComponent<RectTransform>(t) : nullptr)
    {
        // The clip is the axis-aligned bounds of the mask, even when the mask is rotated. Nested
        // masks can only shrink it.
        Rect r = ScreenRect(*rt);
        context.clip = context.clipped ? Intersect(context.clip, r) : r;
        context.clipped = true;
    }
    for (Transform* child : t->Children())
        Walk(child, context, visit);
}

// Takes any local rect, not just the element's own, so that the fitted part of an image can be
// placed too. The order is bottom left, top left, top right, bottom right before rotation.
std::array<Vector2, 4> ScreenCorners(const RectTransform& rt, Rect local)
{
    Matrix4 m = rt.localToWorldMatrix();
    auto world = [&m](float x, float y)
    {
        Vector4 p = m * Vector4(x, y, 0, 1);
        return Vector2(p.x, p.y);
    };
    return {world(local.x, local.y), world(local.x, local.y + local.height),
            world(local.x + local.width, local.y + local.height), world(local.x + local.width, local.y)};
}
} // namespace

// --- Canvases and drawing ---

std::vector<Canvas*> ActiveCanvases()
{
    std::vector<Canvas*> out;
    // Nested canvases are left out because Walk reaches them through their root; listing them
    // would visit their graphics twice.
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
        if (c->enabled() && c->IsRootCanvas()) out.push_back(c);
    // The sort must be stable: canvases with equal sortingOrder keep the order in which they were
    // found.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UpdateCanvases()
{
    for (Canvas* c : ActiveCanvases())
    {
        c->Refresh();
        LayoutGroup::LayoutTree(c->transform);
    }
}

std::vector<DrawItem> CollectDrawList(Canvas& canvas)
{
    std::vector<DrawItem> items;
    if (!canvas.isActiveAndEnabled() || !canvas.IsRootCanvas()) return items;
    canvas.Refresh();
    LayoutGroup::LayoutTree(canvas.transform);

    // Gathered before the walk because a button may tint a graphic on another object, possibly one
    // drawn before it. Buttons sharing a target multiply their tints, starting from white: 0.5 and
    // 0.8 give 0.4.
    std::map<const Graphic*, Color> tints;
    for (Button* b : canvas.gameObject->GetComponentsInChildren<Button>())
        if (b->enabled())
            if (Graphic* g = b->TargetGraphic())
            {
                Color& tint = tints.try_emplace(g, Color::white()).first->second;
                tint = tint * b->CurrentTint();
            }

    // Each early return leaves the graphic out of the list; its children are walked all the same.
    auto visit = [&items, &tints](Graphic& g, const Context& context)
    {
        RectTransform* rt = g.rectTransform();
        if (!rt) return;
        // Hides only the graphics on the mask's own object. Walk still clips the children to it.
        if (auto* mask = g.gameObject->GetComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic) return;
        DrawItem item;
        item.graphic = &g;
        Rect local = rt->rect();
        if (auto* image = dynamic_cast<const Image*>(&g))
        {
            item.kind = DrawItem::Kind::Image;
            item.image = image;
            local = image->DrawnRect();
            // Written as a negated comparison so that a NaN amount is skipped as well; the size
            // and alpha tests below do the same.
            if (image->type == Image::Type::Filled && !(image->fillAmount > 0)) return;
        }
        else if (auto* raw = dynamic_cast<const RawImage*>(&g))
        {
            item.kind = DrawItem::Kind::RawImage;
            item.rawImage = raw;
        }
        else if (auto* text = dynamic_cast<const Text*>(&g))
        {
            item.kind = DrawItem::Kind::Text;
            item.text = text;
            if (text->text.empty()) return;
        }
        else
            return; // a graphic type the renderer does not know
        item.color = g.color;
        if (auto it = tints.find(&g); it != tints.end()) item.color = item.color * it->second;
        // Group alpha comes last, on top of graphic and tint: 0.8 x 1 x 0.5 gives 0.4, while
        // groupAlpha keeps the 0.5 alone.
        item.color.a *= context.alpha;
        item.groupAlpha = context.alpha;
        if (!(item.color.a > 0) || !(local.width > 0) || !(local.height > 0)) return;
        item.corners = ScreenCorners(*rt, local);
        item.screenRect = Bounds(item.corners);
        // The absolute value keeps the scale positive for an element flipped vertically.
        item.pixelsPerUnit = std::fabs(rt->lossyScale().y);
        item.clipped = context.clipped;
        item.clipRect = context.clip;
        if (item.clipped)
        {
            // Compares bounds, not the exact quad, so a rotated element whose corner area alone
            // touches the clip stays in the list.
            Rect visible = Intersect(item.screenRect, item.clipRect);
            if (!(visible.width > 0) || !(visible.height > 0)) return;
        }
        items.push_back(item);
    };
    Walk(canvas.transform, Context{}, visit);
    return items;
}

std::vector<Vector2> FilledShape(const Image& image)
{
    const std::vector<Vector2> whole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (image.type != Image::Type::Filled || image.fillAmount >= 1) return whole;
    float a = Mathf::Clamp01(image.fillAmount);
    if (!(a > 0)) return {};
    switch (image.fillMethod)
    {
    case Image::FillMethod::Horizontal:
    {
        // Origin 1 fills from the right edge: an amount of 0.25 covers x from 0.75 to 1, where
        // other origins cover 0 to 0.25. The vertical case does the same from the top.
        float x0 = image.fillOrigin == 1 ? 1 - a : 0;
        float x1 = image.fillOrigin == 1 ? 1 : a;
        return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
    }
    case Image::FillMethod::Vertical:
    {
        float y0 = image.fillOrigin == 1 ? 1 - a : 0;
        float y1 = image.fillOrigin == 1 ? 1 : a;
        return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
    }
    case Image::FillMethod::Radial360:
    {
        // Angles in degrees, counter-clockwise from +x; the sweep starts toward the origin edge.
        static constexpr float START[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        // Clamped because fillOrigin is a plain number that indexes the table.
        float start = START[std::clamp(image.fillOrigin, 0, 3)];
        float dir = image.fillClockwise ? -1.0f : 1.0f;
        float sweep = a * 360.0f;
        auto edgePoint = [](float degrees)
        {
            float r = degrees * Mathf::Deg2Rad;
            Vector2 d(std::cos(r), std::sin(r));
            // Stretches the direction until its larger component is 0.5, which puts the point on
            // the square's edge: 0 degrees gives (1, 0.5) and 45 degrees gives (1, 1).
            float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
            return Vector2(0.5f, 0.5f) + d * k;
        };
        // The square's corners (at 45 + 90k degrees) that the sweep passes, in sweep order.
        std::vector<std::pair<float, Vector2>> corners;
        // The range spans -675 to 765 degrees, enough for a full turn either way from any start.
        // Example: origin 0, clockwise, amount 0.5 sweeps from -90 to -270 and passes -135 and
        // -225, giving centre, (0.5, 0), (0, 0), (0, 1), (0.5, 1): the left half.
        for (int k = -8; k <= 8; k++)
        {
            float corner = 45.0f + 90.0f * static_cast<float>(k);
            float along = (corner - start) * dir;
            // Strict on both ends, as the start and end points are added separately and would
            // otherwise appear twice.
            if (along > 0 && along < sweep) corners.push_back({along, edgePoint(corner)});
        }
        // A clockwise sweep finds its corners in descending order, so they are sorted by distance
        // along the sweep.
        std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
        // The centre goes first because the polygon is drawn as a fan from its first point.
        std::vector<Vector2> shape{{0.5f, 0.5f}, edgePoint(start)};
        for (auto& c : corners)
            shape.push_back(c.second);
        shape.push_back(edgePoint(start + dir * sweep));
        return shape;
    }
    }
    return whole;
}

// --- Pointers ---

RaycastTargets::RaycastTargets()
{
    for (Canvas* canvas : ActiveCanvases())
    {
        canvas->Refresh();
        auto visit = [this](Graphic& g, const Context& context)
        {
            // Alpha plays no part here: a fully transparent graphic still takes hits unless a
            // group stops blocking.
            if (g.raycastTarget && context.blocks) targets.push_back({&g, context.clipped, context.clip});
        };
        Walk(canvas->transform, Context{}, visit);
    }
    std::reverse(targets.begin(), targets.end()); // walked bottom first
}

// The clip is tested first, so the part of an element hidden by a mask above it cannot be hit.
bool RaycastTargets::Contains(const Target& target, Vector2 screenPoint) const
{
    if (target.clipped && !target.clip.Contains(screenPoint.x, screenPoint.y)) return false;
    RectTransform* rt = target.graphic->rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

std::vector<Graphic*> RaycastTargets::HitsAt(Vector2 screenPoint) const
{
    std::vector<Graphic*> hits;
    for (const Target& target : targets)
        if (Contains(target, screenPoint)) hits.push_back(target.graphic);
    return hits;
}

Graphic* RaycastTargets::TopAt(Vector2 screenPoint) const
{
    for (const Target& target : targets)
        if (Contains(target, screenPoint)) return target.graphic;
    return nullptr;
}

std::vector<Graphic*> RaycastAll(Vector2 screenPoint)
{
    return RaycastTargets().HitsAt(screenPoint);
}

Graphic* Raycast(Vector2 screenPoint)
{
    return RaycastTargets().TopAt(screenPoint);
}

// --- Helpers ---

RectTransform* FindActiveElement(const std::string& name)
{
    for (RectTransform* rt : GameObject::FindObjectsOfType<RectTransform>())
        if (rt->gameObject->name == name) return rt;
    return nullptr;
}

Vector2 ScreenCenter(const RectTransform& rect)
{
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
    // element is rotated.
    auto c = rect.GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

Rect ScreenRect(const RectTransform& rect)
{
    auto c = rect.GetWorldCorners();
    return Bounds({Vector2(c[0]), Vector2(c[1]), Vector2(c[2]), Vector2(c[3])});
}

} // namespace engine::ui
