/*
 * Gives each object, copies included, a fresh id and its own handle, which the destructor empties
 * so that Refs still holding it read as null.
 */
#include "engine/Object.h"

namespace engine
{

namespace
{
uint64_t nextInstanceId = 1;
}

CloneContext* CloneContext::current = nullptr;

Object::Object() : instanceId(nextInstanceId++), handle(std::make_shared<ObjectHandle>())
{
    handle->target = this;
}

Object::Object(const Object& other)
    : name(other.name), instanceId(nextInstanceId++), handle(std::make_shared<ObjectHandle>())
{
    handle->target = this;
}

Object::~Object() { handle->target = nullptr; }

void CloneContext::Note(std::shared_ptr<ObjectHandle>* slot) { slots.push_back({slot}); }

} // namespace engine
