/*
 * Converts between world, viewport (0 to 1 across the view) and screen pixel coordinates, and
 * builds the matrices and picking rays. World to screen goes through the view and projection
 * matrices; the way back is computed directly from the field of view or orthographic size, so the
 * two paths must agree on aspect, angle and camera pose. In both directions z is the depth along
 * the view axis. Pixel sizes are read from Screen at each call.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

namespace
{

float ScreenWidth()
{
    // At least one pixel, so the divisions by screen size stay finite.
    return static_cast<float>(std::max(1, Screen::width));
}
float ScreenHeight()
{
    return static_cast<float>(std::max(1, Screen::height));
}

} // namespace

Camera* Camera::main()
{
    // The cameras' list is kept between hierarchy changes; the tag is read afresh. The same order as a walk of
    // every object with the tag.
    for (Camera* camera : GameObject::FindObjectsOfType<Camera>())
        if (camera->enabled() && camera->gameObject->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> out;
    for (Camera* camera : GameObject::FindObjectsOfType<Camera>())
        if (camera->enabled()) out.push_back(camera);
    // Lower depth comes first; a stable sort keeps the list order among equal depths.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::aspect() const
{
    const float w = ScreenWidth() * rect.width, h = ScreenHeight() * rect.height;
    // An empty rect falls back to the whole screen's aspect, since callers divide by this.
    return w > 0 && h > 0 ? w / h : ScreenWidth() / ScreenHeight();
}

float Camera::verticalFieldOfView() const
{
    float vertical = fieldOfView;
    if (horizontalFieldOfView > 0)
    {
        // A positive horizontal angle overrides fieldOfView: 90 degrees at aspect 16:9 gives a
        // half width of 1, then 2 * atan(0.5625), about 58.7 degrees vertical.
        float halfWidth = std::tan(std::min(horizontalFieldOfView, 179.0f) * 0.5f * Mathf::Deg2Rad);
        vertical = 2.0f * std::atan(halfWidth / aspect()) * Mathf::Rad2Deg;
    }
    // Keeps the tangent of the half angle positive and finite.
    return std::clamp(vertical, 1e-3f, 179.0f);
}

// Camera space here is ours: left-handed, +Z along the view. OpenGL's eye space is the same with z negated.
Matrix4 Camera::viewMatrix() const
{
    // Built from position and rotation only, so the object's scale does not stretch the view.
    // ViewportToWorldPoint uses the same two.
    Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), transform->position()) * glm::mat4_cast(transform->rotation());
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const
{
    // Perspective divides by the near distance and by far minus near, so near stays above zero and
    // far beyond it.
    float nearPlane = std::max(nearClipPlane, 1e-5f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic)
    {
        float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
        return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    }
    return glm::perspectiveRH_NO(verticalFieldOfView() * Mathf::Deg2Rad, aspect(), nearPlane, farPlane);
}

Vector3 Camera::View::WorldToViewportPoint(Vector3 world) const
{
    Vector4 eye = view * Vector4(world, 1.0f);
    Vector4 clip = projection * eye;
    float w = clip.w;
    if (std::abs(w) < 1e-7f) // in the camera's plane: no finite projection
        w = w < 0 ? -1e-7f : 1e-7f;
    // Maps -1..1 to 0..1. Eye z is negated, so points behind the camera get a negative depth.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::View::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * ScreenWidth(), viewport.y * ScreenHeight(), viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    return CurrentView().WorldToViewportPoint(world);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return CurrentView().WorldToScreenPoint(world);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    return {screen.x / ScreenWidth(), screen.y / ScreenHeight(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return {viewport.x * ScreenWidth(), viewport.y * ScreenHeight(), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic)
        local = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, viewport.z};
    else
    {
        float tanHalf = std::tan(verticalFieldOfView() * 0.5f * Mathf::Deg2Rad);
        // The view widens linearly with depth: at 90 degrees, aspect 1 and depth 2, viewport (1,
        // 0.5) becomes local (2, 0, 2).
        local = {ndcX * viewport.z * tanHalf * aspect(), ndcY * viewport.z * tanHalf, viewport.z};
    }
    return transform->position() + transform->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    // The ray starts on the near plane, so hit distances count from there and not from the camera.
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform->forward());
    // Depth 1 gives a usable direction even when the near distance is 0.
    Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    return Ray(origin, through - transform->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
