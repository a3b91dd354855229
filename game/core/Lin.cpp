/*
 * Collects stateless helpers for the transform hierarchy, camera visibility, angles, curves and
 * text width. Those taking a transform or widget pointer accept null and then do nothing or return
 * false or zero. The only lasting changes are to the sibling order and to the list a caller passes
 * in.
 */
#include "game/core/Lin.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace salon
{

void Lin::SetGameObjectChildOrder(engine::Transform* obj, int index)
{
    if (!obj || !obj->parent())
    {
        engine::Log::Warning("core", "SetGameObjectChildOrder: {} has no parent", obj ? obj->gameObject->name : "null");
        return;
    }
    // With three siblings an index of 5 becomes 2, the last valid place.
    obj->SetSiblingIndex(std::min(index, obj->parent()->childCount() - 1));
}

float Lin::PointToAngle(engine::Vector2 p1, engine::Vector2 p2)
{
    return std::atan2(p2.y - p1.y, p2.x - p1.x) * 180.0f / 3.1415927f;
}

bool Lin::IsInViewport(engine::Transform* target)
{
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !target) return false;
    engine::Vector3 toTarget = engine::Normalized(target->position() - camera->transform->position());
    engine::Vector3 v = camera->WorldToViewportPoint(target->position());
    // The forward test is needed as well as the range test: a point behind the camera can also
    // project to coordinates between 0 and 1.
    return glm::dot(camera->transform->forward(), toTarget) > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

engine::Vector3 Lin::GetNormal(engine::Vector3 v1, engine::Vector3 v2)
{
    return glm::cross(v1, v2);
}

void Lin::GetAllChild(std::vector<engine::Transform*>& list, engine::Transform* obj, bool containSelf)
{
    // Checked on entry only, so a level already being listed is finished and the list can end up
    // longer than 1000.
    if (!obj || list.size() > 1000) return;
    if (containSelf) list.push_back(obj);
    int count = obj->childCount();
    for (int i = 0; i < count; i++)
    {
        engine::Transform* child = obj->GetChild(i);
        list.push_back(child);
        // The child was added just above, so passing true here would list it twice.
        GetAllChild(list, child, false);
    }
}

engine::Vector3 Lin::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float time)
{
    float t = std::clamp(time, 0.0f, 1.0f);
    float u = 1.0f - t;
    // At time 0.5 the weights are 0.25, 0.5 and 0.25; they sum to 1 for every t.
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

engine::Vector3 Lin::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float time)
{
    float t = std::clamp(time, 0.0f, 1.0f);
    float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
}

} // namespace salon

namespace salon
{

int Lin::CalculateLengthOfText(const std::string& message, engine::Text* widget)
{
    if (!widget) return 0;
    // The engine measures a widget's own text; measure the message in its place.
    std::string kept = std::move(widget->text);
    widget->text = message;
    float width = widget->preferredWidth();
    // Puts the widget's own text back, so the measurement leaves no visible change.
    widget->text = std::move(kept);
    return static_cast<int>(width);
}

} // namespace salon
