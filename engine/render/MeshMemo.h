#pragma once

#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{

// Meshes that are pure functions of a few values, which every scene build asks for again: each is built once
// per process and handed out as a fresh copy (callers may edit theirs).
class MeshMemo
{
public:
    // The mesh for `key` (the bytes of every value it depends on), built by `build` on the first ask.
    template <class Build> std::shared_ptr<Mesh> Get(const std::string& key, Build&& build)
    {
        std::shared_ptr<const Mesh>& slot = made[key];
        if (!slot) slot = build();
        return std::make_shared<Mesh>(*slot);
    }

    // Adds a value's bytes to a key: floats by their bits, so that any value makes a key.
    template <class Value> static void Append(std::string& key, const Value& value)
    {
        key.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    template <class... Values> static std::string Key(const Values&... values)
    {
        std::string key;
        (Append(key, values), ...);
        return key;
    }

private:
    std::map<std::string, std::shared_ptr<const Mesh>> made;
};

} // namespace engine
