/*
 * Keeps the driver's command reference as a constant table of texts and hands it out as a
 * read-only view. The `help` branch of Driver::Handle copies each row into its JSON answer.
 * Nothing here parses or runs a command: the limits in the texts, such as 0..1000000 frames or
 * 0..3600 seconds, repeat checks made in the code that handles the commands, so a changed limit
 * must be changed in both places.
 */
#include "app/DriverCommand.h"

namespace salon
{

namespace
{
// Screen points: x from the left, y from the BOTTOM of the window (as the engine's screen space counts).
constexpr DriverCommand COMMANDS[] = {
    {"help", "", "commands: [{name, arguments, answer, summary}]", "lists these commands"},
    {"step", "frames: whole number 0..1000000", "frame, time",
     "runs that many frames at the fixed frame time (a quit waiting on the input stops it)"},
    {"wait", "seconds: number 0..3600", "frame, time", "runs frames until that much game time has passed"},
    {"touch", "phase: \"down\" | \"move\" | \"up\"; x, y: screen points on the screen (y from the bottom)", "",
     "queues a touch of finger 0 for the next frame; move and up need a finger down"},
    {"key",
     "key: \"A\"..\"Z\", \"0\"..\"9\", \"Escape\", \"Space\", \"Return\", \"F10\", \"F11\", \"F12\", \"Left\", "
     "\"Right\", \"Up\", \"Down\"",
     "", "queues a press and release of the key for the next frame"},
    {"click", "name: an active UI element's object name", "x, y",
     "taps the element's centre (runs 2 frames); refused when a press there would not reach it"},
    {"screen_pos", "name: a UI element or an active object", "x, y",
     "where the element's centre, or the object's position as the main camera shows it, is on screen"},
    {"find", "name: any object, active or not", "active, position, localPosition, euler, scale, children",
     "the object's transform and the names of its children"},
    {"state", "swatches: false leaves them out (default true)", "scene, money, frame, time, screenSize, advert, phase, level, pots, pen, ... (see docs/driver.md)",
     "what a player could see or know now"},
    {"prefs", "", "prefs: {key: value}", "the saved settings"},
    {"set_pref", "key: non-empty string; value: 32-bit integer or string", "",
     "writes a saved setting (and saves); reload to apply"},
    {"ads", "next: \"reward\" | \"close\" | \"fail\"", "", "scripts how the next advert ends"},
    {"events", "", "events: [analytics events]", "the analytics events sent so far"},
    {"log", "", "lines: [log lines]", "the log lines written so far"},
    {"reload", "", "scene", "reloads the active scene and runs 1 frame"},
    {"screenshot", "file: PNG path", "file", "renders the current frame offscreen and writes it as a PNG"},
    {"pixel", "x, y: screen points (y from the bottom)", "rgb: \"#RRGGBB\"",
     "the colour of the rendered frame at that point (renders the current frame if it has not been drawn)"},
    {"autoplay", "levels: 1..1000 (default 1); ads: true | false; screenshots: folder", "levels: [one per level]",
     "the demo bot plays that many levels through these same commands"},
    {"debug", "on: true | false", "debug",
     "turns the developer tools (GM panel, M key coins) on or off; the play scene loads again with them"},
    {"quit", "", "", "ends the driver (exit status 0)"},
};
} // namespace

// Returns a view and copies nothing. The table has static storage, so the span and the text
// pointers in it stay valid for the whole run and nobody has to free them. The rows are
// compile-time constants, so a call during static initialisation works too.
std::span<const DriverCommand> DriverCommand::All()
{
    // The span takes its length from the array, so a new row needs no count to be updated. The
    // order of the rows is the order `help` shows.
    return COMMANDS;
}

} // namespace salon
