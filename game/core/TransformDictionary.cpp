#include "game/core/TransformDictionary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace salon
{

TransformDictionary::TransformDictionary(const std::map<std::string, int>& dictionary)
{
    for (const auto& [key, value] : dictionary)
    {
        keys.push_back(key);
        values.push_back(value);
    }
}

std::map<std::string, int> TransformDictionary::ToDictionary() const
{
    std::map<std::string, int> out;
    // Paired up to the shorter list: a values list cut short must not be read past its end.
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; i++)
        out[keys[i]] = values[i];
    return out;
}

std::string TransformDictionary::ToJsonText() const
{
    nlohmann::ordered_json j;
    j["keys"] = keys;
    j["values"] = values;
    return j.dump();
}

} // namespace salon
