#include "app/Driver.h"

#include "app/DriverCommand.h"
#include "app/DriverState.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <cmath>
#include <fmt/format.h>
#include <iostream>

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
    auto it = cmd.find(field);
    if (it == cmd.end() || !it->is_number())
    {
        error = std::string("\"") + field + "\" must be a number";
        return std::nullopt;
    }
    double v = it->get<double>();
    if (!std::isfinite(v))
    {
        error = std::string("\"") + field + "\" must be finite";
        return std::nullopt;
    }
    return v;
}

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

Driver::Driver(DriveHost h) : host(std::move(h)) {}

void Driver::Step(int frames)
{
    for (int i = 0; i < frames; i++)
    {
        // A held finger that is not moved reports stationary: the input layer does that by itself.
        engine::Engine::Frame(host.dt);
        if (host.afterFrame) host.afterFrame();
    }
}

std::string Driver::HandleLine(const std::string& line)
{
    auto parsed = engine::Json::parse(line, nullptr, false);
    Json answer;
    if (parsed.is_discarded())
        answer = Error("malformed line: not JSON");
    else if (!parsed.is_object())
        answer = Error("a command is a JSON object");
    else
    {
        const int frameBefore = engine::Time::frameCount;
        answer = Handle(parsed);
        if (host.observe) host.observe(parsed, answer, frameBefore);
    }
    return answer.dump();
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
            frames = static_cast<int>(std::ceil(*s / host.dt - 1e-9));
        }
        Step(frames);
        return Json{{"ok", true}, {"frame", engine::Time::frameCount}, {"time", engine::Time::time}};
    }
    if (name == "touch")
    {
        auto phase = String(cmd, "phase", error);
        auto x = Number(cmd, "x", error);
        auto y = Number(cmd, "y", error);
        if (!phase || !x || !y)
            return Error(error);
        engine::TouchEvent ev;
        if (*phase == "down")
        {
            ev = engine::TouchEvent::Down;
            touchDown = true;
        }
        else if (*phase == "move")
        {
            if (!touchDown)
                return Error("touch move without a touch down");
            ev = engine::TouchEvent::Move;
        }
        else if (*phase == "up")
        {
            if (!touchDown)
                return Error("touch up without a touch down");
            ev = engine::TouchEvent::Up;
            touchDown = false;
        }
        else
            return Error("\"phase\" must be \"down\", \"move\" or \"up\"");
        engine::Input::QueueTouch(0, ev, static_cast<float>(*x), static_cast<float>(*y));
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
        Json state = State();
        state["ok"] = true;
        return state;
    }
    if (name == "prefs")
    {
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
        if (v->is_number_integer())
        {
            auto i = v->get<int64_t>();
            if (i < INT32_MIN || i > INT32_MAX)
                return Error("\"value\" is out of the int range");
            engine::Settings::SetInt(*key, static_cast<int>(i));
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
        if (!host.screenshot(*file, error))
            return Error(error.empty() ? "could not write " + *file : error);
        return Json{{"ok", true}, {"file", *file}};
    }
    if (name == "pixel")
    {
        auto x = Number(cmd, "x", error);
        auto y = Number(cmd, "y", error);
        if (!x || !y) return Error(error);
        if (!host.pixel) return Error("this driver has no renderer to read pixels from");
        // A screen point names the pixel it falls in, as a touch at that point would.
        auto rgb = host.pixel(static_cast<int>(std::floor(*x)), static_cast<int>(std::floor(*y)), error);
        if (!rgb) return Error(error);
        return Json{{"ok", true}, {"rgb", fmt::format("#{:02X}{:02X}{:02X}", (*rgb)[0], (*rgb)[1], (*rgb)[2])}};
    }
    if (name == "quit")
    {
        quit = true;
        return Json{{"ok", true}};
    }
    if (auto extra = HandleExtraCommand(*this, name, cmd))
        return *extra;
    return Error("unknown command \"" + name + "\" (\"help\" lists the commands)");
}

Json Driver::Click(const std::string& name)
{
    engine::RectTransform* rect = engine::ui::FindActiveElement(name);
    if (!rect)
        return Error("no active UI element named \"" + name + "\"");
    // A player's press at the centre would not reach it: say why instead of tapping what lies on top.
    if (auto why = WhyNotPressable(*rect->gameObject)) return Error("\"" + name + "\" " + *why);
    engine::Vector2 c = engine::ui::ScreenCenter(*rect);
    // A finger that is not the game's painting finger would still reach the game; the click uses finger 0
    // like a player's thumb, and the UI takes it.
    engine::Input::QueueTouch(0, engine::TouchEvent::Down, c.x, c.y);
    Step(1);
    engine::Input::QueueTouch(0, engine::TouchEvent::Up, c.x, c.y);
    Step(1);
    touchDown = false;
    return Json{{"ok", true}, {"x", c.x}, {"y", c.y}};
}

Json Driver::ScreenPos(const std::string& name)
{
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
    engine::Vector3 p = camera->WorldToScreenPoint(go->transform->position());
    return Json{{"ok", true}, {"x", p.x}, {"y", p.y}};
}

Json Driver::Find(const std::string& name)
{
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go)
        go = engine::GameObject::FindIncludingInactive(name);
    if (!go)
        return Error("no object named \"" + name + "\"");
    Json children = Json::array();
    for (engine::Transform* c : go->transform->Children())
        children.push_back(c->gameObject->name);
    return Json{{"ok", true},
                {"active", go->activeInHierarchy()},
                {"position", Vec(go->transform->position())},
                {"localPosition", Vec(go->transform->localPosition)},
                {"euler", Vec(go->transform->eulerAngles())},
                {"scale", Vec(go->transform->localScale)},
                {"children", children}};
}

Json Driver::State() { return GameState(); }

int RunDriveLoop(std::istream& in, std::ostream& out, DriveHost host)
{
    Driver driver(std::move(host));
    std::string line;
    while (std::getline(in, line))
    {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        out << driver.HandleLine(line) << '\n' << std::flush;
        if (driver.QuitRequested())
            break;
    }
    engine::Settings::Save();
    return 0;
}

} // namespace salon
