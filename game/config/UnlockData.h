#pragma once

#include "engine/Json.h"

#include <string>

namespace salon
{

// One record of the unlock schedule of nail shapes and pens.
struct UnlockData
{
    int id = 0;           // unique; also the suffix of the stored flag "unlock_" + id
    std::string typeName; // "nail" (a FingerNailData) or "pen" (a PenTool)
    int typeId = 0;       // id of the item within its own array
    int order = 0;        // 0: owned from the start; > 0: place in the schedule; < 0: shop only
    int needLevel = 0;    // order > 0: levels to play after the previous unlock
    int ad = 0;           // carried; not read
    int level = 0;        // order > 0: derived by GameData::Init; otherwise as in the document

    static void FromJson(const engine::Json& j, UnlockData& out, engine::JsonReader& r)
    {
        r.Required(j, "id", out.id);
        r.Required(j, "typeName", out.typeName);
        r.Required(j, "typeId", out.typeId);
        r.Required(j, "order", out.order);
        r.Required(j, "needLevel", out.needLevel);
        r.Optional(j, "ad", out.ad);
        r.Optional(j, "level", out.level);
    }
};

} // namespace salon
