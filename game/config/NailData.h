#pragma once

#include "engine/Json.h"

#include <string>
#include <vector>

namespace salon
{

// A nail design: the dye colours of the level and the recipe of the target colour.
struct NailData
{
    int id = 0;                      // unique; referenced by LevelData::nailDataId
    std::vector<std::string> colors; // one "#RRGGBB" per dye pot
    std::vector<int> colorCount;     // doses of each colour in the target; same length as colors
    std::string nailName;            // nail mesh "Model/" + nailName
    std::string diffuseTex;          // nail texture "Texture/" + diffuseTex, or empty for mixColor
    std::string normalMap;           // carried; not read
    std::string mixColor;            // "#RRGGBB" of the nail when diffuseTex is empty

    static void FromJson(const engine::Json& j, NailData& out, engine::JsonReader& r)
    {
        r.Required(j, "id", out.id);
        r.Required(j, "colors", out.colors);
        r.Required(j, "colorCount", out.colorCount);
        r.Required(j, "nailName", out.nailName);
        r.Required(j, "diffuseTex", out.diffuseTex);
        r.Optional(j, "normalMap", out.normalMap);
        r.Required(j, "mixColor", out.mixColor);
    }
};

} // namespace salon
