/*
 * Places objects in a tree of transforms and converts their local position, rotation and scale to
 * world values and back. World climbs to the root first, then reuses or rebuilds the cached matrix
 * of each level on the way down, so code may write the public local fields directly without
 * telling anyone. World-space setters convert their argument into the parent's space and store
 * only local values. Hierarchy edits keep the parent pointer and the parent's child list in
 * agreement and report to Scene.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

// The world cache is left at stamp 0, so the copy works out its own matrix on first read.
Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale)
{
}

Matrix4 Transform::localToWorldMatrix() const
{
    uint64_t stamp = 0;
    return World(stamp);
}

// The cache holds while the local values and the parent's stamp match those it was built from. If
// a child was built under stamp 5 and the parent then moves and gets stamp 9, the child's next
// read sees 9 instead of 5 and rebuilds. The returned reference points into the cache, so a later
// rebuild changes what it shows.
const Matrix4& Transform::World(uint64_t& stamp) const
{
    uint64_t parentStamp = 0;
    const Matrix4* parentMatrix = parentTransform ? &parentTransform->World(parentStamp) : nullptr;
    // Compared bit for bit: the kept matrix is then exactly the one the arithmetic below would make.
    const bool same = world.stamp != 0 && world.parentStamp == parentStamp &&
                      std::memcmp(&world.position, &localPosition, sizeof localPosition) == 0 &&
                      std::memcmp(&world.rotation, &localRotation, sizeof localRotation) == 0 &&
                      std::memcmp(&world.scale, &localScale, sizeof localScale) == 0;
    if (!same)
    {
        // Applied right to left: scale, then rotation, then translation.
        const Matrix4 local = glm::translate(Matrix4(1), localPosition) * glm::mat4_cast(localRotation) *
                              glm::scale(Matrix4(1), localScale);
        world.matrix = parentMatrix ? *parentMatrix * local : local;
        world.position = localPosition;
        world.rotation = localRotation;
        world.scale = localScale;
        world.parentStamp = parentStamp;
        // The counter is shared by all transforms and incremented before use, so a stamp is never
        // 0 and a new parent cannot match the old parent's stamp by chance.
        world.stamp = ++lastStamp;
    }
    stamp = world.stamp;
    return world.matrix;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const
{
    return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world)
{
    localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const
{
    return parentTransform ? glm::normalize(parentTransform->rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(Quaternion world)
{
    localRotation = parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * world)
                                    : glm::normalize(world);
}

// Multiplies scales per axis up the chain and ignores rotations, so the skew of a rotated child
// under an uneven scale appears only in the matrix.
Vector3 Transform::lossyScale() const
{
    return parentTransform ? parentTransform->lossyScale() * localScale : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }
// A w of 0 drops the translation, where TransformPoint uses 1 to keep it.
Vector3 Transform::TransformVector(Vector3 local) const { return Vector3(localToWorldMatrix() * Vector4(local, 0.0f)); }

void Transform::Translate(Vector3 delta, bool worldSpace)
{
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace)
{
    Quaternion q = Euler(eulerDegrees);
    // A world turn multiplies on the left of the current rotation, a local turn on the right.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        localRotation = glm::normalize(localRotation * q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) { SetRotation(LookRotation(worldPoint - position(), worldUp)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parentTransform)
        return;
    // A cycle would make the walks up the parent chain in World and root endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this)))
    {
        Log::Error("transform", "cannot parent {} under its own descendant", gameObject ? gameObject->name : "?");
        return;
    }
    // Activity and world values must be read before the links change, while the old parent still
    // defines them.
    bool wasActive = gameObject && gameObject->activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parentTransform)
        parentTransform->RemoveChild(this);
    parentTransform = newParent;
    if (newParent)
        newParent->children.push_back(this);
    Scene::NoteHierarchyChange();
    if (worldPositionStays)
    {
        // The setters convert through parentTransform, so they must run after it points to the new
        // parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parentTransform ? parentTransform->lossyScale() : Vector3(1);
        // World scale 6 under a parent scale of 2 gives 3; a parent axis of 0 cannot be divided
        // out, so that axis becomes 0.
        localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                             ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Set before OnHierarchyChanged so that overrides see the value of this call.
    parentedKeepingWorld = worldPositionStays;
    OnHierarchyChanged();
    if (gameObject)
        gameObject->PropagateActive(wasActive);
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->parentTransform)
        t = t->parentTransform;
    return t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
    {
        Log::Error("transform", "child index {} out of range on {} ({} children)", index,
                   gameObject ? gameObject->name : "?", childCount());
        return nullptr;
    }
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    if (!parentTransform)
        return 0;
    auto& s = parentTransform->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parentTransform)
        return;
    auto& s = parentTransform->children;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal: of 4 siblings 3 remain, so index 4 becomes 3 and appends.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    Scene::NoteHierarchyChange();
}

void Transform::SetAsLastSibling()
{
    if (parentTransform)
        SetSiblingIndex(parentTransform->childCount());
}

Transform* Transform::Find(const std::string& path) const
{
    size_t slash = path.find('/');
    // For "a/b" the head is "a" and the recursion gets "b". The first live child with the head's
    // name is final: later siblings of that name are not tried if the rest of the path fails.
    std::string head = path.substr(0, slash);
    for (Transform* c : children)
        if (c->gameObject && c->gameObject->name == head && !c->gameObject->IsDestroying())
            return slash == std::string::npos ? c : c->Find(path.substr(slash + 1));
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const
{
    // The walk starts at this transform, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == other)
            return true;
    return false;
}

void Transform::DetachChildren()
{
    // SetParent takes the child out of this list, which ends the loop; taking from the back avoids
    // shifting the others.
    while (!children.empty())
        children.back()->SetParent(nullptr);
}

void Transform::RemoveChild(Transform* child)
{
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    Scene::NoteHierarchyChange();
}

} // namespace engine
