#include "engine/Application.h"

#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine
{

bool Application::isHeadless = false;

namespace
{
std::string dataPathOverride; // empty: the platform default
std::string failedPath;       // the last path we could not create, so its error is logged once
std::string language = "English";
std::function<void(const std::string&)> openURLHandler;
bool quitRequested = false;

std::string DefaultDataPath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "colour-salon").string();
    const char* home = std::getenv("HOME");
    // Without a home we fall back to the working directory rather than the filesystem root.
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
    return (base / ".local" / "share" / "colour-salon").string();
}
} // namespace

std::string Application::DataPath()
{
    std::string path = dataPathOverride.empty() ? DefaultDataPath() : dataPathOverride;
    // Checked on every call: tests and players may remove the folder while we run.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec && path != failedPath) Log::Error("app", "cannot create data folder {}: {}", path, ec.message());
    failedPath = ec ? path : std::string();
    return path;
}

void Application::SetDataPath(const std::string& path)
{
    dataPathOverride = path;
}

std::string Application::SystemLanguage()
{
    return language;
}
void Application::SetSystemLanguage(const std::string& value)
{
    language = value.empty() ? "English" : value;
}

void Application::OpenURL(const std::string& url)
{
    if (openURLHandler)
        openURLHandler(url);
    else
        Log::Info("app", "open url {}", url);
}

void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler)
{
    openURLHandler = std::move(handler);
}

void Application::Quit()
{
    quitRequested = true;
}
void Application::CancelQuit()
{
    quitRequested = false;
}
bool Application::IsQuitRequested()
{
    return quitRequested;
}

} // namespace engine
