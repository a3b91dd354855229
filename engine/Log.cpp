#include "engine/Log.h"

#include <cstdio>

namespace engine
{

namespace
{
std::deque<Log::Line>& Buffer()
{
    static std::deque<Log::Line> lines;
    return lines;
}
bool echo = true;
} // namespace

void Log::Write(LogLevel level, const char* area, const std::string& text)
{
    const char* mark = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::string line = fmt::format("[{}] {}{}", area, mark, text);
    if (echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    auto& buf = Buffer();
    buf.push_back({level, std::move(line)});
    if (buf.size() > capacity)
        buf.pop_front();
}

std::vector<Log::Line> Log::Lines() { return {Buffer().begin(), Buffer().end()}; }

std::vector<std::string> Log::Texts()
{
    std::vector<std::string> out;
    for (auto& l : Buffer())
        out.push_back(l.text);
    return out;
}

bool Log::Contains(const std::string& fragment)
{
    for (auto& l : Buffer())
        if (l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

void Log::Clear() { Buffer().clear(); }
void Log::SetEcho(bool toStderr) { echo = toStderr; }

} // namespace engine
