#pragma once

#include <map>
#include <string>
#include <vector>

namespace salon
{

// The saved form of the player's items: two parallel lists, entry i of one belonging to entry i of the
// other. Its text is exactly {"keys":["Money"],"values":[250]}, so stored progress stays readable.
class TransformDictionary
{
public:
    std::vector<std::string> keys; // item names
    std::vector<int> values;       // amounts, one per key

    TransformDictionary() = default;
    // Copies the entries in the dictionary's order.
    explicit TransformDictionary(const std::map<std::string, int>& dictionary);

    // keys[i] -> values[i] for every i of keys; the caller guarantees values is at least as long.
    std::map<std::string, int> ToDictionary() const;

    // {"keys":[...],"values":[...]} with the members in this order.
    std::string ToJsonText() const;
};

} // namespace salon
