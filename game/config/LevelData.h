#pragma once

#include "engine/Json.h"

#include <string>

namespace salon
{

// One level of the configuration document, looked up by `id`.
struct LevelData
{
    int id = 0;           // the level number, from 1
    int mapId = 0;        // carried; not read
    int showAd = 0;       // carried; not read
    std::string nailName; // carried; the nail mesh comes from NailData::nailName
    int nailDataId = 0;   // id of the level's NailData
    int skyIndex = 0;     // 1..8: the sky colour pair of the stage
    int gameType = 0;     // GameType value 0..4
    int day = 0;          // carried; days come from UserControl::day

    static void FromJson(const engine::Json& j, LevelData& out, engine::JsonReader& r)
    {
        r.Required(j, "id", out.id);
        r.Optional(j, "mapId", out.mapId);
        r.Optional(j, "showAd", out.showAd);
        r.Optional(j, "nailName", out.nailName);
        r.Required(j, "nailDataId", out.nailDataId);
        r.Required(j, "skyIndex", out.skyIndex);
        r.Required(j, "gameType", out.gameType);
        r.Optional(j, "day", out.day);
    }
};

} // namespace salon
