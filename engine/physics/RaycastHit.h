#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine
{

class Collider;
class GameObject;
class Transform;

// What a ray cast hit. The references read as null once their object is gone, so a hit may be kept.
struct RaycastHit
{
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    Vector3 point{0, 0, 0};     // world
    Vector3 normal{0, 0, 0};    // world, unit, facing the ray's origin
    float distance = 0;         // world units from the ray's origin
    Vector2 textureCoord{0, 0}; // uv at the hit, from the triangle's uvs (mesh colliders only)
    int triangleIndex = -1;     // over all submeshes (mesh colliders only)
};

} // namespace engine
