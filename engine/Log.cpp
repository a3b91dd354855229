/*
 * Builds each log line as text, echoes it to standard error while echo is on, and keeps it in a
 * buffer that the other functions copy, search or empty. The buffer and the echo flags are shared
 * by the whole process.
 */
#include "engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine
{

namespace
{
std::deque<Log::Line>& Buffer()
{
    // Built on first use, so a line logged while another file's globals are being set up still
    // finds it ready.
    static std::deque<Log::Line> lines;
    return lines;
}
bool echo = true;
bool echoFailing = false; // standard error refused a line; said once (in the buffer) until it takes one again
} // namespace

void Log::Write(LogLevel level, const char* area, const std::string& text)
{
    const char* mark = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::string line = fmt::format("[{}] {}{}", area, mark, text);
    auto& buf = Buffer();
    if (echo)
    {
        const bool failed = std::fprintf(stderr, "%s\n", line.c_str()) < 0;
        if (failed && !echoFailing)
            buf.push_back({LogLevel::Error,
                           fmt::format("[log] error: cannot write to standard error: {}", std::strerror(errno))});
        if (failed) std::clearerr(stderr);
        echoFailing = failed;
    }
    buf.push_back({level, std::move(line)});
    // One call can add two lines (the echo failure and the line itself), hence a loop.
    while (buf.size() > capacity)
        buf.pop_front();
}

std::vector<Log::Line> Log::Lines()
{
    return {Buffer().begin(), Buffer().end()};
}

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
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear()
{
    Buffer().clear();
}
void Log::SetEcho(bool toStderr)
{
    echo = toStderr;
}

} // namespace engine
