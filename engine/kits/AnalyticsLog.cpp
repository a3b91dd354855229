/*
 * Turns each event into one JSON text line that goes two ways: parsed back into a bounded
 * in-memory queue, then appended to a file. The queue is filled before the file is opened, so a
 * failed write never costs the event there. Both Events overloads return copies, which later
 * appends do not change.
 */
#include "engine/kits/AnalyticsLog.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <deque>
#include <filesystem>
#include <fstream>

namespace engine::kits
{

namespace
{
std::deque<Json>& Memory()
{
    static std::deque<Json> events;
    return events;
}
bool writeFailing = false; // one error line per run of failed writes
} // namespace

std::string AnalyticsLog::FilePath()
{
    return (std::filesystem::path(Application::DataPath()) / FILE_NAME).string();
}

void AnalyticsLog::Append(const std::string& kit, const std::string& event, const nlohmann::ordered_json& fields)
{
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["kit"] = kit;
    line["event"] = event;
    // A field named "kit" or "event" replaces the value set above but keeps its place in front;
    // one named "frame" is overwritten below. A non-object, say 5, becomes "value":5, and null
    // adds nothing.
    if (fields.is_object())
        for (auto& [key, value] : fields.items())
            line[key] = value;
    else if (!fields.is_null())
        line["value"] = fields;
    line["frame"] = Time::frameCount;

    // Text from the game may not be valid UTF-8; replacing bad bytes beats losing the event (or throwing).
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    auto& memory = Memory();
    Json parsed = Json::parse(text, nullptr, false); // our own dump: always parses
    // The fallback is an object because Events(kit) calls value(), which throws on any other JSON
    // type.
    memory.push_back(parsed.is_discarded() ? Json::object() : std::move(parsed));
    if (memory.size() > capacity) memory.pop_front();

    std::string path = FilePath();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    if (out) out.flush();
    // The stream keeps its failed state, so this one test covers opening, writing and flushing.
    if (!out)
    {
        if (!writeFailing) Log::Error("analytics", "cannot append to {}; events are kept in memory only", path);
        writeFailing = true;
        return;
    }
    writeFailing = false;
}

std::vector<Json> AnalyticsLog::Events()
{
    return {Memory().begin(), Memory().end()};
}

std::vector<Json> AnalyticsLog::Events(const std::string& kit)
{
    std::vector<Json> out;
    for (const Json& e : Memory())
        if (e.value("kit", "") == kit) out.push_back(e);
    return out;
}

void AnalyticsLog::Clear()
{
    Memory().clear();
}

} // namespace engine::kits
