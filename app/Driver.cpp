/*
 * Answers one JSON command with one JSON answer and runs the game only as far as the command asks.
 * RunDriveLoop reads a line, HandleLine parses it, and Handle picks the branch by "cmd", checks
 * that branch's fields and builds the answer. Touches and keys are only queued, so they take
 * effect in a frame that a later command, or the click itself, runs through Step. The state of
 * finger 0 is kept from command to command, and the quit flag is looked at only after the answer
 * has been written.
 */
#include "app/Driver.h"

#include "app/DriveInput.h"
#include "app/DriverCommand.h"
#include "app/DriverState.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iostream>
#include <limits>

namespace salon
{

using engine::Json;

namespace
{
Json Error(const std::string& text) { return Json{{"ok", false}, {"error", text}}; }
Json Vec(engine::Vector3 v) { return Json::array({v.x, v.y, v.z}); }

// A number field of a command; nullopt (and `error` set) when missing or not a number.
std::optional<double> Number(const Json& cmd, const char* field, std::string& error)
{
    // The type is tested before get, which would throw on a string or null and lose the answer.
    auto it = cmd.find(field);
    if (it == cmd.end() || !it->is_number())
    {
        error = std::string("\"") + field + "\" must be a number";
        return std::nullopt;
    }
    double v = it->get<double>();
    // A NaN passes tests of the form "below low or above high", so refusing it here lets callers
    // write plain range checks.
    if (!std::isfinite(v))
    {
        error = std::string("\"") + field + "\" must be finite";
        return std::nullopt;
    }
    return v;
}

// "x" and "y" of a point on the screen (pixels, y from the bottom). A point off the screen is refused, or
// with `clamped` given moved to the nearest edge (a finger dragged past it stays there), `clamped` telling.
// A number beyond the float range is refused either way: it is no place at all.
std::optional<engine::Vector2> ScreenPoint(const Json& cmd, std::string& error, bool* clamped = nullptr)
{
    float point[2] = {0, 0};
    const std::pair<const char*, int> axes[] = {{"x", engine::Screen::width}, {"y", engine::Screen::height}};
    for (int i = 0; i < 2; i++)
    {
        auto [field, size] = axes[i];
        auto v = Number(cmd, field, error);
        if (!v) return std::nullopt;
        if (std::fabs(*v) > std::numeric_limits<float>::max())
        {
            error = fmt::format("\"{}\" {} is beyond the float range", field, *v);
            return std::nullopt;
        }
        // Both ends count as on the screen: with a width of 1080, 0 and 1080 are accepted and
        // 1080.5 is not. The flag is only ever raised here, so the caller must start it at false.
        if (*v < 0 || *v > size)
        {
            if (!clamped)
            {
                error = fmt::format("\"{}\" {} is off the screen (0 to {})", field, *v, size);
                return std::nullopt;
            }
            *clamped = true;
        }
        // With a width of 1080, an x of -30 becomes 0 and 1200 becomes 1080. Without `clamped` the
        // value is already in range and stays as it is.
        point[i] = static_cast<float>(std::clamp(*v, 0.0, static_cast<double>(size)));
    }
    return engine::Vector2(point[0], point[1]);
}

// A string field of a command, or nullopt with `error` set. An empty string is accepted; a command
// that needs more, as set_pref does for its key, checks that itself.
std::optional<std::string> String(const Json& cmd, const char* field, std::string& error)
{
    auto it = cmd.find(field);
    if (it == cmd.end() || !it->is_string())
    {
        error = std::string("\"") + field + "\" must be a string";
        return std::nullopt;
    }
    return it->get<std::string>();
}
} // namespace

// The callbacks in the host live as long as the driver, so whatever they capture by reference must
// outlive it.
Driver::Driver(DriveHost h) : host(std::move(h)) {}

// Zero frames run nothing and return 0. The commands that advance the game here go through this
// loop, so the frame time and the callbacks are the same for all of them.
int Driver::Step(int frames)
{
    // A stop by signal or a closed window ends a long step within a frame.
    for (int i = 0; i < frames && !engine::Application::IsQuitRequested(); i++)
    {
        // A held finger that is not moved reports stationary: the input layer does that by itself.
        engine::Engine::Frame(host.dt);
        // Called before the stop check, so the last frame of an interrupted step is shown too.
        if (host.afterFrame) host.afterFrame();
        // Not asked after the last frame: a step that has run in full is never reported as
        // interrupted. With 5 frames wanted and a quit waiting after the third, this returns 3. A
        // step of one frame therefore never asks at all.
        if (i + 1 < frames && StopPending()) return i + 1;
    }
    return frames;
}

// Gives an answer for bad input too, so the sender can pair lines with answers. The dump is
// compact and escapes newlines inside strings, which keeps the answer on one line. Only a parsed
// object reaches the observer; direct callers of Handle are not observed.
std::string Driver::HandleLine(const std::string& line)
{
    std::string why;
    std::optional<Json> parsed = engine::ParseJson(line, &why);
    Json answer;
    if (!parsed)
        answer = Error("malformed line: not JSON: " + why);
    else if (!parsed->is_object())
        answer = Error("a command is a JSON object");
    else
    {
        // Taken before Handle, because the command may run frames and move the counter on.
        const int frameBefore = engine::Time::frameCount;
        answer = Handle(*parsed);
        if (host.observe) host.observe(*parsed, answer, frameBefore);
    }
    // Texts of the command come back in errors; bytes that are not UTF-8 must not fail the answer.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Driver::Handle(const Json& cmd)
{
    auto cmdIt = cmd.find("cmd");
    if (cmdIt == cmd.end() || !cmdIt->is_string())
        return Error("missing \"cmd\"");
    const std::string name = cmdIt->get<std::string>();
    std::string error;

    if (name == "help")
    {
        Json commands = Json::array();
        for (const DriverCommand& c : DriverCommand::All())
            commands.push_back(
                Json{{"name", c.name}, {"arguments", c.arguments}, {"answer", c.answer}, {"summary", c.summary}});
        return Json{{"ok", true}, {"commands", commands}};
    }
    if (name == "step" || name == "wait")
    {
        int frames = 1;
        if (name == "step")
        {
            auto n = Number(cmd, "frames", error);
            if (!n)
                return Error(error);
            // Checked while still a double, so the cast to int below cannot overflow. 3.0 passes
            // as a whole number, 2.5 does not.
            if (*n < 0 || *n > 1e6 || *n != std::floor(*n))
                return Error("\"frames\" must be a whole number from 0 to 1000000");
            frames = static_cast<int>(*n);
        }
        else
        {
            auto s = Number(cmd, "seconds", error);
            if (!s)
                return Error(error);
            if (*s < 0 || *s > 3600)
                return Error("\"seconds\" must be from 0 to 3600");
            // Rounds up, so at least the time asked for passes: at 1/60 s, 0.11 s is 6.6 frames
            // and runs 7. The small subtraction absorbs division noise, so a quotient of
            // 6.0000000000001 gives 6 frames and not 7. Zero seconds give 0 frames. The frame time
            // must be above zero.
            frames = static_cast<int>(std::ceil(*s / host.dt - 1e-9));
        }
        const int ran = Step(frames);
        if (ran < frames)
            return Json{
                {"ok", false},
                {"error",
                 fmt::format("stopped after {} of {} frames: a quit or the end of the input is waiting", ran, frames)},
                {"interrupted", true},
                {"frame", engine::Time::frameCount},
                {"time", engine::Time::time}};
        // A step of 0 frames is a cheap way to read the current frame and time.
        return Json{{"ok", true}, {"frame", engine::Time::frameCount}, {"time", engine::Time::time}};
    }
    if (name == "touch")
    {
        auto phase = String(cmd, "phase", error);
        if (!phase) return Error(error);
        bool clamped = false;
        auto point = ScreenPoint(cmd, error, &clamped);
        if (!point) return Error(error);
        engine::TouchEvent ev;
        if (*phase == "down")
            ev = engine::TouchEvent::Down;
        else if (*phase == "move")
            ev = engine::TouchEvent::Move;
        else if (*phase == "up")
            ev = engine::TouchEvent::Up;
        else
            return Error("\"phase\" must be \"down\", \"move\" or \"up\"");
        // Reached only when all fields are valid, so a refused command leaves the queue and the
        // finger's state untouched.
        if (auto why = QueueTouch(ev, *point)) return Error(*why);
        // The point really used goes back to the sender: x 1200 on a screen 1080 wide answers x
        // 1080 with "clamped" true.
        if (clamped) return Json{{"ok", true}, {"clamped", true}, {"x", point->x}, {"y", point->y}};
        return Json{{"ok", true}};
    }
    if (name == "key")
    {
        auto key = String(cmd, "key", error);
        if (!key)
            return Error(error);
        auto k = engine::Input::KeyByName(*key);
        if (!k)
            return Error("unknown key \"" + *key + "\"");
        // Both halves are queued together, so a key cannot be held down by this command. No frame
        // runs here; the game sees the key at the next step.
        engine::Input::QueueKey(*k, true);
        engine::Input::QueueKey(*k, false);
        return Json{{"ok", true}};
    }
    if (name == "click" || name == "screen_pos" || name == "find")
    {
        auto target = String(cmd, "name", error);
        if (!target)
            return Error(error);
        return name == "click" ? Click(*target) : name == "find" ? Find(*target) : ScreenPos(*target);
    }
    if (name == "state")
    {
        const auto swatches = cmd.find("swatches");
        // Only an explicit false leaves the swatches out; a missing field or one of another type
        // counts as true.
        Json state = State(swatches == cmd.end() || !swatches->is_boolean() || swatches->get<bool>());
        state["ok"] = true;
        return state;
    }
    if (name == "prefs")
    {
        // Parsed with exceptions off: text that is not JSON gives a discarded value, which is
        // answered as an empty object.
        auto prefs = engine::Json::parse(engine::Settings::DumpJson(), nullptr, false);
        return Json{{"ok", true}, {"prefs", prefs.is_discarded() ? Json::object() : prefs}};
    }
    if (name == "set_pref")
    {
        auto key = String(cmd, "key", error);
        if (!key)
            return Error(error);
        auto v = cmd.find("value");
        if (v == cmd.end())
            return Error("\"value\" is missing");
        if (key->empty()) return Error("\"key\" must not be empty");
        // True for whole numbers only, so 3.0 falls through to the error below. Signed and
        // unsigned values are compared apart, since 2^64 - 1 read as signed would be -1 and seem
        // to fit. 2147483647 is stored, 2147483648 is refused.
        if (v->is_number_integer())
        {
            // Stored integers are 32-bit; a bigger one (unsigned 2^64 - 1 included) is refused, not wrapped.
            const bool fits = v->is_number_unsigned()
                                  ? v->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                  : v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX;
            if (!fits)
                return Error(fmt::format("\"value\" {} does not fit a stored integer ({} to {})", v->dump(), INT32_MIN,
                                         INT32_MAX));
            engine::Settings::SetInt(*key, static_cast<int>(v->get<int64_t>()));
        }
        else if (v->is_string())
            engine::Settings::SetString(*key, v->get<std::string>());
        else
            return Error("\"value\" must be an integer or a string");
        engine::Settings::Save();
        return Json{{"ok", true}};
    }
    if (name == "ads")
    {
        auto next = String(cmd, "next", error);
        if (!next)
            return Error(error);
        auto& kit = engine::kits::LocalAdvertisingKit::Get();
        if (*next == "reward")
            kit.ScriptNext(engine::kits::AdOutcome::Reward);
        else if (*next == "close")
            kit.ScriptNext(engine::kits::AdOutcome::Close);
        else if (*next == "fail")
            kit.ScriptNext(engine::kits::AdOutcome::Fail);
        else
            return Error("\"next\" must be \"reward\", \"close\" or \"fail\"");
        return Json{{"ok", true}};
    }
    if (name == "events")
        return Json{{"ok", true}, {"events", engine::kits::AnalyticsLog::Events()}};
    if (name == "log")
        return Json{{"ok", true}, {"lines", engine::Log::Texts()}};
    if (name == "reload")
    {
        if (engine::SceneManager::ActiveSceneName().empty())
            return Error("no scene is loaded");
        engine::SceneManager::ReloadActiveScene();
        // The frame runs before the scene's name is read for the answer.
        Step(1);
        return Json{{"ok", true}, {"scene", engine::SceneManager::ActiveSceneName()}};
    }
    if (name == "screenshot")
    {
        auto file = String(cmd, "file", error);
        if (!file)
            return Error(error);
        if (!host.screenshot)
            return Error("this driver has no renderer to take pictures with");
        // `error` is still empty here, so a host that fails without giving a reason gets the
        // general text.
        if (!host.screenshot(*file, error))
            return Error(error.empty() ? "could not write " + *file : error);
        return Json{{"ok", true}, {"file", *file}};
    }
    if (name == "pixel")
    {
        // No clamping here: the colour at the edge would be a wrong answer for a point outside the
        // screen.
        auto point = ScreenPoint(cmd, error);
        if (!point) return Error(error);
        if (!host.pixel) return Error("this driver has no renderer to read pixels from");
        // A screen point names the pixel it falls in, as a touch at that point would.
        auto rgb = host.pixel(static_cast<int>(std::floor(point->x)), static_cast<int>(std::floor(point->y)), error);
        if (!rgb) return Error(error);
        // Two hex digits for each channel, padded with zero: 255, 128, 0 gives #FF8000.
        return Json{{"ok", true}, {"rgb", fmt::format("#{:02X}{:02X}{:02X}", (*rgb)[0], (*rgb)[1], (*rgb)[2])}};
    }
    if (name == "quit")
    {
        quit = true;
        return Json{{"ok", true}};
    }
    // Asked last, so the names above take precedence. It returns nullopt for a name it does not
    // know, which leads to the unknown command error. It gets the driver itself because its
    // commands run frames through it.
    if (auto extra = HandleExtraCommand(*this, name, cmd))
        return *extra;
    return Error("unknown command \"" + name + "\" (\"help\" lists the commands)");
}

// Shared by the `touch` command and Touch, so both follow one finger state. A refused event is not
// queued. A second down without an up is accepted.
std::optional<std::string> Driver::QueueTouch(engine::TouchEvent phase, engine::Vector2 point)
{
    if (phase == engine::TouchEvent::Move && !touchDown) return "touch move without a touch down";
    if (phase == engine::TouchEvent::Up && !touchDown) return "touch up without a touch down";
    // A move gets here only with the finger down, so it stays down; after an up, a further up or
    // move is refused.
    touchDown = phase != engine::TouchEvent::Up;
    engine::Input::QueueTouch(0, phase, point.x, point.y);
    return std::nullopt;
}

std::optional<std::string> Driver::Touch(engine::TouchEvent phase, engine::Vector2 point)
{
    // Tested before the clamp, which would let a NaN through and would turn an infinite value into
    // an edge.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return "a touch needs a finite point";
    // Off the screen it stays at the edge, as the command's finger does.
    point.x = std::clamp(point.x, 0.0f, static_cast<float>(engine::Screen::width));
    point.y = std::clamp(point.y, 0.0f, static_cast<float>(engine::Screen::height));
    return QueueTouch(phase, point);
}

Json Driver::Click(const std::string& name)
{
    engine::RectTransform* rect = engine::ui::FindActiveElement(name);
    if (!rect)
        return Error("no active UI element named \"" + name + "\"");
    // A player's press at the centre would not reach it: say why instead of tapping what lies on top.
    if (auto why = WhyNotPressable(*rect->gameObject)) return Error("\"" + name + "\" " + *why);
    // Copied before any frame runs: the press may close or destroy the element, so `rect` is not
    // used after this.
    engine::Vector2 c = engine::ui::ScreenCenter(*rect);
    // A finger that is not the game's painting finger would still reach the game; the click uses finger 0
    // like a player's thumb, and the UI takes it.
    engine::Input::QueueTouch(0, engine::TouchEvent::Down, c.x, c.y);
    // Press and release each get their own frame. As one-frame steps do not ask for a stop, a quit
    // waiting on the input cannot come between them.
    Step(1);
    engine::Input::QueueTouch(0, engine::TouchEvent::Up, c.x, c.y);
    Step(1);
    // The click bypasses QueueTouch, so the state is set by hand. A finger held by an earlier
    // `touch` counts as lifted, and its next move needs a new down.
    touchDown = false;
    return Json{{"ok", true}, {"x", c.x}, {"y", c.y}};
}

Json Driver::ScreenPos(const std::string& name)
{
    // UI elements come first, so one hides a world object of the same name.
    if (engine::RectTransform* rect = engine::ui::FindActiveElement(name))
    {
        engine::Vector2 c = engine::ui::ScreenCenter(*rect);
        return Json{{"ok", true}, {"x", c.x}, {"y", c.y}};
    }
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go)
        return Error("no active object named \"" + name + "\"");
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return Error("no main camera to project \"" + name + "\"");
    // This is the object's own position, not the centre of what it draws. The depth is left out of
    // the answer.
    engine::Vector3 p = camera->WorldToScreenPoint(go->transform->position());
    return Json{{"ok", true}, {"x", p.x}, {"y", p.y}};
}

Json Driver::Find(const std::string& name)
{
    // An active object wins over an inactive one of the same name.
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go)
        go = engine::GameObject::FindIncludingInactive(name);
    if (!go)
        return Error("no object named \"" + name + "\"");
    Json children = Json::array();
    for (engine::Transform* c : go->transform->Children())
        children.push_back(c->gameObject->name);
    // "scale" is the local scale, so a parent's scaling is not in it, while the position is given
    // in both forms.
    return Json{{"ok", true},
                {"active", go->activeInHierarchy()},
                {"position", Vec(go->transform->position())},
                {"localPosition", Vec(go->transform->localPosition)},
                {"euler", Vec(go->transform->eulerAngles())},
                {"scale", Vec(go->transform->localScale)},
                {"children", children}};
}

Json Driver::State(bool withSwatches) { return GameState(withSwatches); }

int RunDriveLoop(DriveInput& in, std::ostream& out, DriveHost host)
{
    // Set before the host is moved into the driver. A caller's own check is kept, and then the
    // input is not asked during a step.
    if (!host.interrupted) host.interrupted = [&in] { return in.StopPending(); };
    Driver driver(std::move(host));
    while (std::optional<std::string> line = in.NextLine())
    {
        // Blank lines get no answer. The carriage return is in the set so that an empty line with
        // a CRLF ending counts as blank.
        if (line->find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Flushed each time, since a sender on a pipe may wait for this answer before it writes
        // the next command.
        out << driver.HandleLine(*line) << '\n' << std::flush;
        if (driver.QuitRequested() || engine::Application::IsQuitRequested())
            break;
    }
    // The end of the input, a stop request and a quit command all end with status 0; failed
    // commands show only in their answers.
    return 0;
}

} // namespace salon
