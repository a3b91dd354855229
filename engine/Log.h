#pragma once

#include <fmt/format.h>

#include <deque>
#include <string>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error
};

// Plain lines to standard error and to a ring buffer that tests and the QA driver read.
// Lines read "[area] text"; warnings and errors carry "warning:" / "error:" after the area.
class Log
{
public:
    template <class... Args> static void Info(const char* area, fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Info, area, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Warning(const char* area, fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Warning, area, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Error(const char* area, fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Error, area, fmt::format(f, std::forward<Args>(args)...));
    }
    static void Write(LogLevel level, const char* area, const std::string& text);

    struct Line
    {
        LogLevel level;
        std::string text;   // the full line as written
    };
    // Lines written so far (at most the last `capacity`), oldest first.
    static std::vector<Line> Lines();
    static std::vector<std::string> Texts();
    static bool Contains(const std::string& fragment);
    static void Clear();
    static void SetEcho(bool toStderr);     // tests silence standard error
    static constexpr size_t capacity = 4096;
};

} // namespace engine
