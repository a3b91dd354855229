#pragma once

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "game/core/TypeName.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class Text;
class Transform;
} // namespace engine

namespace salon
{

// Small helpers used across the game.
class Lin
{
public:
    // Looks key up without inserting. A miss logs "配置表<Value>中找不到键值：<key>" and leaves value empty.
    template <class K, class V> static bool CheckDictionary(const std::map<K, V>& map, const K& key, V& value);
    // Swaps every position with a random position of the whole array (the game's own, biased order).
    template <class T> static void ShuffleCards(std::vector<T>& array);
    // Moves obj to min(index, last sibling) among its siblings.
    static void SetGameObjectChildOrder(engine::Transform* obj, int index);
    // Degrees from -180 to 180 of the direction p1 -> p2.
    static float PointToAngle(engine::Vector2 p1, engine::Vector2 p2);
    // True when the target lies in front of the main camera and strictly inside its view.
    static bool IsInViewport(engine::Transform* target);
    // v1 x v2, not normalised.
    static engine::Vector3 GetNormal(engine::Vector3 v1, engine::Vector3 v2);
    // Depth-first pre-order walk below obj (obj first when containSelf). Stops descending once the list
    // holds more than 1000 entries.
    static void GetAllChild(std::vector<engine::Transform*>& list, engine::Transform* obj, bool containSelf = false);
    // Quadratic and cubic Bezier curves; time is clamped to [0, 1].
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float time);
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                  float time);
    // Width of message in the widget's font size and style, in canvas units (rounded down).
    static int CalculateLengthOfText(const std::string& message, engine::Text* widget);
};

template <class K, class V> bool Lin::CheckDictionary(const std::map<K, V>& map, const K& key, V& value)
{
    auto found = map.find(key);
    if (found != map.end())
    {
        value = found->second;
        return true;
    }
    engine::Log::Warning("config", "配置表{}中找不到键值：{}", ShortTypeName<V>(), key);
    value = V{};
    return false;
}

template <class T> void Lin::ShuffleCards(std::vector<T>& array)
{
    int length = static_cast<int>(array.size());
    for (int i = 0; i < length; i++)
    {
        int j = engine::Random::Range(0, length);
        if (j != i) std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
    }
}

} // namespace salon
