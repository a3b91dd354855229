/*
 * Keeps one list of all live colliders: both constructors append to it, the destructor removes
 * from it, and the physics queries walk it through All().
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine
{

namespace
{

std::vector<Collider*>& Registry()
{
    static std::vector<Collider*> colliders;
    return colliders;
}

} // namespace

Collider::Collider()
{
    Registry().push_back(this);
}

Collider::Collider(const Collider& other) : Component(other)
{
    // A copy has its own address, so it needs its own entry.
    Registry().push_back(this);
}

Collider::~Collider()
{
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

int Collider::layer() const
{
    return gameObject ? gameObject->layer : 0;
}

const std::vector<Collider*>& Collider::All()
{
    return Registry();
}

} // namespace engine
