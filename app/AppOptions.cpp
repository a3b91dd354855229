/*
 * Reads the play command line into AppOptions and holds the help text. ParseAppOptions lets the
 * engine's runner take its own options first, then walks the leftovers, with ReadArgument
 * splitting each into a name and a value. Values are checked as they are read, and the first bad
 * one stops the parse with a message in `error`. Conflicts with --replay are looked for after the
 * loop, because options may come in any order.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace salon
{

namespace
{

// Reads WIDTHxHEIGHT, such as 540x960. Width and height are written only once both numbers have
// passed, so a refused text leaves the old size in place.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    // from_chars stops at the first character that does not fit, so each end pointer is compared
    // with where its number should end. In "540x960" the x is at index 3 and the width must end
    // there. "540x960px" fails because the height stops at the p, and "540x" because an empty
    // range is an error.
    auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, begin + text.size(), h);
    if (wError != std::errc() || hError != std::errc() || wEnd != begin + x || hEnd != begin + text.size())
        return false;
    // Beyond any screen, and keeps width * height * 4 far from overflowing.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// Accepts fractions and zero, and changes `out` only on success.
bool ParsePixels(const std::string& text, float& out)
{
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The isfinite test is needed because from_chars also reads "inf" and "nan", and a NaN would
    // pass the value < 0 test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

} // namespace

bool ReadArgument(const std::vector<std::string>& args, size_t& i, std::initializer_list<std::string_view> valued,
                  std::string& name, std::string& value, std::string& error)
{
    name = args[i];
    value.clear();
    bool hasValue = false;
    // Only arguments that start with two dashes are split, and at the first equals sign:
    // --data=a=b gives the name --data and the value a=b.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos)
    {
        // The value has to be copied out before resize cuts it off the name.
        value = name.substr(eq + 1);
        name.resize(eq);
        hasValue = true;
    }
    bool takesValue = false;
    for (std::string_view v : valued)
        takesValue = takesValue || name == v;
    // hasValue is kept apart from value.empty() so that "--scene=" counts as having a value, an
    // empty one. It does not swallow the next argument, and the caller decides whether empty is
    // allowed.
    if (takesValue && !hasValue)
    {
        if (i + 1 >= args.size())
        {
            error = name + " needs a value";
            return false;
        }
        // Takes the next argument as it stands, even if it begins with dashes. The index is left
        // on the value, and the caller's own i++ then steps past it.
        value = args[++i];
    }
    else if (!takesValue && hasValue)
    {
        // Any name outside `valued` ends here when written with an equals sign, so --debug=1 is
        // refused instead of being read as --debug.
        error = name + " takes no value";
        return false;
    }
    return true;
}

// Fills `options` as it goes, so after a false return some fields may already be changed; the
// caller should use only `error` then.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, std::string& error)
{
    std::vector<std::string> rest;
    // What the runner does not recognise comes back in `rest`, without the program name, so the
    // loop below starts at 0.
    if (!engine::ParseRunOptions(argc, argv, options.run, &error, &rest)) return false;
    for (size_t i = 0; i < rest.size(); i++)
    {
        std::string name, value;
        if (!ReadArgument(rest, i,
                          {"--screenshot", "--size", "--safe-top", "--scene", "--record", "--replay", "--ring-seconds",
                           "--data"},
                          name, value, error))
            return false;
        if (name == "--help" || name == "-h")
            options.help = true;
        else if (name == "--headless")
            options.headless = true;
        else if (name == "--drive")
            options.drive = true;
        else if (name == "--window")
            options.window = true;
        else if (name == "--fullscreen")
            options.fullscreen = true;
        else if (name == "--no-sound")
            options.sound = false;
        else if (name == "--debug")
            options.debug = true;
        else if (name == "--screenshot")
        {
            // An empty name can only come from "--screenshot=" or an empty argument. It has to be
            // refused because an empty string in this field means no picture.
            if (value.empty())
            {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshot = value;
        }
        else if (name == "--record" || name == "--replay")
        {
            // Both options share the check, as an empty string in either field means the option
            // was not given.
            if (value.empty())
            {
                error = name + " needs a file name";
                return false;
            }
            (name == "--record" ? options.record : options.replay) = value;
        }
        else if (name == "--ring-seconds")
        {
            // Parsed into a local first, so the default of 300 stays until the number is known to
            // be finite and above 0. "30s" is refused because parsing stops before the s.
            double seconds = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) || seconds <= 0)
            {
                error = "--ring-seconds needs a number of seconds above 0, got '" + value + "'";
                return false;
            }
            options.ringSeconds = seconds;
        }
        else if (name == "--size")
        {
            if (!ParseSize(value, options.width, options.height))
            {
                error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), got '" + value + "'";
                return false;
            }
        }
        else if (name == "--safe-top")
        {
            if (!ParsePixels(value, options.safeTop))
            {
                error = "--safe-top needs a number of pixels (0 or more), got '" + value + "'";
                return false;
            }
        }
        else if (name == "--data")
        {
            if (value.empty())
            {
                error = "--data needs a game data document (a JSON file)";
                return false;
            }
            options.dataFile = value;
        }
        else if (name == "--scene")
        {
            if (value.empty())
            {
                error = "--scene needs a scene name";
                return false;
            }
            options.startScene = value;
        }
        else
        {
            // Quotes rest[i] as it was typed. The index still points at the unknown argument,
            // since only names in the valued list move it.
            error = "unknown argument '" + rest[i] + "' (see salon --help)";
            return false;
        }
    }
    // A replay takes its start, seed, frames and screen from its file.
    if (!options.replay.empty())
    {
        // Picks the first conflict in this order, so one message names one option. Most tests
        // compare with the default rather than ask whether the option was typed: --scene Boot
        // passes, --scene ShopScene does not. The seed has its own flag, seedSet, and frames and
        // seconds count as given from 0 up. A new option that the replay file decides needs a line
        // here.
        const char* clash = !options.record.empty()                     ? "--record"
                            : options.drive                             ? "--drive"
                            : options.run.seedSet                       ? "--seed"
                            : options.run.frames >= 0                   ? "--frames"
                            : options.run.seconds >= 0                  ? "--seconds"
                            : options.run.dt != 1.0 / 60                ? "--dt"
                            : options.startScene != DEFAULT_START_SCENE ? "--scene"
                            : options.debug                    ? "--debug"
                                                                        : nullptr;
        if (clash)
        {
            error = std::string("--replay takes no ") + clash + ": the replay file decides it";
            return false;
        }
    }
    return true;
}

std::string HelpText()
{
    // A raw string, printed exactly as laid out here, line breaks and spaces included. The
    // defaults in it (540x960, 60 frames, 300 seconds, Boot) are typed by hand, so a change to
    // AppOptions or to HEADLESS_FRAMES has to be repeated here.
    return R"(Colour Salon

usage: salon [options]            play in a window
       salon --headless [options] run without a display
       salon validate [FILE]      check a game data document (default: assets/game_data.json)
       salon demo [options]       the autoplay bot plays from a first launch (see salon demo --help)
       salon blend [options]      recipes of up to four dyes, as a list and a sheet of sample nails
                                  (see salon blend --help)
       salon --replay FILE [--headless] [--screenshot out.png]
                                  play a recorded run back frame for frame

Window and pictures:
  --size WxH             window size in screen points (default 540x960, portrait)
  --fullscreen           start in full screen (F11 toggles it; F12 saves a screenshot to the data folder)
  --safe-top PX          keep PX pixels at the top out of the safe area (emulates a notch)
  --headless             no window: draws only the last frame, offscreen, for --screenshot (else nothing);
                         runs 60 frames unless --frames or --seconds say otherwise
  --screenshot FILE      write a PNG of the last frame (with --headless: after --frames N)
  --no-sound             do not open the sound device
  --drive                QA driver: one JSON command a line on standard input, one JSON answer a line
                         on standard output (headless; offscreen pictures on request); {"cmd":"help"}
                         lists the commands, docs/driver.md describes them
  --window               with --drive: show the game in a window while it is driven
  --scene NAME           the scene to start in (default Boot, which opens PlayScene)
  --debug                developer tools: the GM panel (levels, money, display switches) and the M key,
                         which pays a few coins
  --data FILE            play with another game data document (checked as salon validate checks it;
                         one that cannot be played stops the start with its reasons)

Record and replay:
  --record FILE          write a replay of this run (window, --headless or --drive): every input event
                         with its frame, the seed, the game data's fingerprint and the saved data at start
  --replay FILE          play a replay back in a window (--headless: without one) in a temporary data
                         folder (or the empty one --data-dir names); checks the driver's state at every
                         recorded checkpoint; --screenshot writes the last frame's picture
  --ring-seconds S       how far back F10 reaches at least (default 300); F10 in the window (or the
                         driver's key command) saves the last minutes of play as a replay in the data
                         folder's "replays", starting at the launch or at a level load

Run:
  --frames N             stop after N frames
  --seconds S            stop after S seconds of game time
  --dt S                 seconds per headless frame (default 1/60)
  --seed N               seed of the game's random numbers
  --data-dir DIR         where the game keeps its saved data
  --help                 this text
)";
}

} // namespace salon
