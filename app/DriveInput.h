#pragma once

#include <deque>
#include <optional>
#include <string>

namespace salon
{

// The QA driver's command lines from a file descriptor (standard input). Lines are read whole; between the
// frames of a long step the driver asks StopPending(), which takes in what has arrived without waiting, so a
// `quit` or the end of the input stops the step at once while other commands wait their turn.
class DriveInput
{
public:
    explicit DriveInput(int fd) : fd(fd) {}

    // The next line (without its newline), waiting for it; nullopt at the end of the input or when a stop
    // was requested (SIGTERM, SIGINT).
    std::optional<std::string> NextLine();
    // True when the input has ended, a queued line is a quit command or a stop was requested. Never waits.
    bool StopPending();

    // A line longer than this is cut off there and answered as malformed: input is not trusted.
    static constexpr size_t MAX_LINE = 1 << 20;

private:
    // Reads what is there (waiting for it when `wait`) and splits it into lines; false at the end.
    bool Fill(bool wait);

    int fd;
    std::string partial;           // bytes after the last newline
    std::deque<std::string> lines; // complete lines not yet handed out
    bool ended = false;            // end of input or a read error
    bool quitQueued = false;       // a queued line is a quit command
};

} // namespace salon
