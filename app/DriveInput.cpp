#include "app/DriveInput.h"

#include "engine/Application.h"
#include "engine/Json.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace salon
{

namespace
{
bool IsQuit(const std::string& line)
{
    // A cheap test first: most lines are not quits, and parsing every queued line twice costs.
    if (line.find("quit") == std::string::npos) return false;
    std::optional<engine::Json> command = engine::ParseJson(line);
    if (!command || !command->is_object()) return false;
    auto cmd = command->find("cmd");
    return cmd != command->end() && cmd->is_string() && cmd->get<std::string>() == "quit";
}
} // namespace

std::optional<std::string> DriveInput::NextLine()
{
    while (lines.empty())
    {
        // A stop by signal ends the wait (poll returns early on a signal, restarted or not).
        if (engine::Application::IsQuitRequested()) return std::nullopt;
        if (ended)
        {
            if (partial.empty()) return std::nullopt;
            lines.push_back(std::move(partial)); // a last line without its newline
            partial.clear();
            break;
        }
        Fill(true);
    }
    std::string line = std::move(lines.front());
    lines.pop_front();
    if (quitQueued)
    {
        quitQueued = false;
        for (const std::string& l : lines)
            quitQueued = quitQueued || IsQuit(l);
    }
    return line;
}

bool DriveInput::StopPending()
{
    if (!ended) Fill(false);
    return ended || quitQueued || engine::Application::IsQuitRequested();
}

bool DriveInput::Fill(bool wait)
{
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, wait ? -1 : 0);
    if (ready < 0 && errno == EINTR) return true;
    if (ready <= 0) return ready == 0;
    char buffer[65536];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0)
    {
        ended = true;
        return false;
    }
    for (ssize_t i = 0; i < n; i++)
    {
        if (buffer[i] == '\n')
        {
            quitQueued = quitQueued || IsQuit(partial);
            lines.push_back(std::move(partial));
            partial.clear();
        }
        else if (partial.size() < MAX_LINE)
            partial.push_back(buffer[i]);
    }
    return true;
}

} // namespace salon
