#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// Position, rotation and scale relative to the parent, and the place in the hierarchy.
// World values are computed from the parent chain on each read, so they are never stale (a read that finds
// the same local values under the same parent matrix as the last one answers from what it kept).
class Transform : public Component
{
public:
    Transform() = default;
    Transform(const Transform& other);   // copies the local values only; hierarchy links are rebuilt
    ~Transform() override = default;

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    Vector3 localEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Euler(degrees); }
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;          // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;             // rotation and scale
    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vec3::up);

    Transform* parent() const { return parentTransform; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;      // null (with a log line) when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);           // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    const std::vector<Transform*>& Children() const { return children; }
    void DetachChildren();

    // Called when this transform or an ancestor moved in the hierarchy; rect transforms use it.
    virtual void OnHierarchyChanged() {}

protected:
    bool parentedKeepingWorld = true;       // the worldPositionStays of the last SetParent (rect transforms read it)

private:
    friend class GameObject;
    friend class Scene;
    void RemoveChild(Transform* child);
    // The world matrix and its stamp (unique to the value: a new one each time it is worked out).
    const Matrix4& World(uint64_t& stamp) const;
    Transform* parentTransform = nullptr;
    // The world matrix as last worked out, and what it was worked out from.
    struct WorldCache
    {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
        uint64_t parentStamp = 0; // 0: no parent
        uint64_t stamp = 0;       // 0: not worked out yet
        Matrix4 matrix{1};
    };
    mutable WorldCache world;
    inline static uint64_t lastStamp = 0;
    std::vector<Transform*> children;       // owned by the scene; sibling order
};

} // namespace engine

#include "engine/GameObject.h"
