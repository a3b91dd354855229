#pragma once

#include "engine/Input.h"
#include "engine/Json.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace salon
{

// What the driver needs from the running program.
struct DriveHost
{
    double dt = 1.0 / 60.0; // fixed frame time
    // Writes a PNG of the current frame; null when nothing renders (then `screenshot` answers an error).
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // The sRGB colour of the frame at screen pixel (x, y), y from the bottom, rendering the current frame if
    // it has not been drawn yet; nullopt (and `error` set) when nothing renders or the point is off screen.
    std::function<std::optional<std::array<uint8_t, 3>>(int x, int y, std::string& error)> pixel;
    // Runs after every frame the driver steps (a window shows the frame); may be empty.
    std::function<void()> afterFrame;
    // Asked after every frame of a step: true stops it there (a quit or the end of the input is waiting).
    // May be empty: nothing stops a step then.
    std::function<bool()> interrupted;
    // Sees every command read from the input line with its answer, and Time::frameCount before it ran (a
    // recording keeps the checkpoints and writes); may be empty.
    std::function<void(const engine::Json& command, const engine::Json& answer, int frameBefore)> observe;
};

// The QA driver: one JSON command in, one JSON answer out. Every answer carries "ok"; failures carry
// "error" with what was wrong. Nothing but the commands given here controls the game.
class Driver
{
public:
    explicit Driver(DriveHost host);

    // Answers one line of input; a malformed line or an unknown command gives an error answer.
    std::string HandleLine(const std::string& line);
    engine::Json Handle(const engine::Json& command);
    bool QuitRequested() const { return quit; }

    // Runs frames at the fixed frame time, fewer when the host interrupts; returns how many ran.
    int Step(int frames);
    // The host wants the driver to stop (see DriveHost::interrupted).
    bool StopPending() const { return host.interrupted && host.interrupted(); }

    // The `touch` command for callers in process: finger 0 at a screen point (off the screen, at its nearest
    // edge). An error when a move or a release comes without a press, or the point is not finite.
    std::optional<std::string> Touch(engine::TouchEvent phase, engine::Vector2 point);

    // The game's state as the `state` command reports it.
    static engine::Json State(bool withSwatches = true);

private:
    engine::Json Click(const std::string& name);
    engine::Json ScreenPos(const std::string& name);
    engine::Json Find(const std::string& name);
    std::optional<std::string> QueueTouch(engine::TouchEvent phase, engine::Vector2 point);

    DriveHost host;
    bool quit = false;
    bool touchDown = false;
};

class DriveInput;

// Reads commands from `in` until it ends or a quit command; answers on `out`. A long step stops early when
// a quit or the end of the input is waiting. Returns the exit status.
int RunDriveLoop(DriveInput& in, std::ostream& out, DriveHost host);

} // namespace salon
