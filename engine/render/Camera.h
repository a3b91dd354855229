#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/physics/Ray.h"

#include <vector>

namespace engine
{

enum class CameraClearFlags
{
    Skybox,     // background colour, then the scene's sky material draws behind everything
    SolidColor, // backgroundColor
    Depth,      // keep the colour, clear depth only (a camera drawn over another)
    Nothing,
};

// A perspective (or orthographic) view from this object's transform: it looks along its local +Z, with +X to
// the right and +Y up on screen. That space is left-handed; viewMatrix() turns it into OpenGL's right-handed
// eye space (looking down -Z) by flipping z, so projectionMatrix() is the ordinary OpenGL one (clip z in
// [-w, w]). The screen keeps the winding of triangles (see Mesh).
//
// Screen points are pixels with the origin at the bottom left, in Screen::width x Screen::height; viewport
// points are 0..1 over the same area; the z of both is the distance along the view direction, in world units.
class Camera : public Component
{
public:
    float fieldOfView = 60.0f; // vertical, degrees
    // > 0: this horizontal angle (degrees) is kept at every screen shape and the vertical one follows it,
    // so a portrait layout shows the same width on any phone; fieldOfView is then ignored.
    float horizontalFieldOfView = 0.0f;
    float nearClipPlane = 0.3f;   // world units
    float farClipPlane = 1000.0f; // world units
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units, when orthographic
    float depth = 0.0f;            // draw order among cameras: lower first
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = ~0; // layers drawn, bit (1 << layer)
    // The part of the screen this camera draws into, in viewport units (0..1, origin bottom left); its aspect
    // follows. Screen and viewport conversions below are those of a full-screen camera.
    Rect rect{0, 0, 1, 1};

    // The first enabled camera on an active object tagged "MainCamera" (creation order); null when none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (creation order among equal depths).
    static std::vector<Camera*> allCameras();

    // Width over height of the screen.
    float aspect() const;
    // The vertical angle in use (degrees): fieldOfView, or the one that keeps horizontalFieldOfView.
    float verticalFieldOfView() const;
    // World to OpenGL eye space (right-handed, looking down -Z); ignores the transform's scale.
    Matrix4 viewMatrix() const;
    // Eye space to OpenGL clip space.
    Matrix4 projectionMatrix() const;

    // What the camera shows now, for projecting many points.
    struct View
    {
        Matrix4 view{1.0f}, projection{1.0f};

        Vector3 WorldToScreenPoint(Vector3 world) const;
        Vector3 WorldToViewportPoint(Vector3 world) const;
    };
    // The same numbers as WorldToScreenPoint and WorldToViewportPoint give, with the matrices worked out once
    // (they walk the transform's parents and invert a matrix).
    View CurrentView() const { return {viewMatrix(), projectionMatrix()}; }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The world point at a screen (viewport) point and the distance z along the view.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // A ray from the near plane through a screen (viewport) point; z is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
};

} // namespace engine
