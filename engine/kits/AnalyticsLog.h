#pragma once

#include "engine/Json.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine::kits
{

// Where the local analytics kits put their events: one JSON line each, appended to `events.jsonl` in the
// data folder, and kept in memory for tests and the QA driver. A line reads
//     {"kit":"level","event":"level_start","level":3,"attempt":1,"frame":42}
// (kit and event first, then the event's fields in the order given, then the frame number).
class AnalyticsLog
{
public:
    static constexpr const char* FILE_NAME = "events.jsonl";
    static constexpr size_t capacity = 4096; // events kept in memory; the file keeps them all

    // Records one event. A file that cannot be written costs one error line until a write works again;
    // the event is still kept in memory.
    static void Append(const std::string& kit, const std::string& event,
                       const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

    // Events recorded since start (or Clear), oldest first, at most `capacity`.
    static std::vector<Json> Events();
    // Only the events of one kit ("general", "level", "social", "ads").
    static std::vector<Json> Events(const std::string& kit);
    // Forgets the events in memory; the file is left alone.
    static void Clear();
    // The file the next event goes to.
    static std::string FilePath();
};

} // namespace engine::kits
