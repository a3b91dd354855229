#include "engine/Application.h"

#include "engine/Log.h"

#include <csignal>
#include <cstdlib>
#include <pthread.h>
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
// Written by the signal handler, hence sig_atomic_t.
volatile std::sig_atomic_t quitRequested = 0;
volatile std::sig_atomic_t quitSignal = 0;

pthread_t mainThread; // where the loops run and where a blocked read must be interrupted

extern "C" void OnQuitSignal(int signal)
{
    // The process may have threads of its own (the GL driver's); the signal must reach the loop's thread.
    if (!pthread_equal(pthread_self(), mainThread))
    {
        pthread_kill(mainThread, signal);
        return;
    }
    if (quitSignal == signal)
    {
        // Asked twice: end now, as the signal would have without us.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    quitSignal = signal;
    quitRequested = 1;
}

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

std::string Application::DataPathName()
{
    return dataPathOverride.empty() ? DefaultDataPath() : dataPathOverride;
}

std::string Application::DataPath()
{
    std::string path = DataPathName();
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
    quitRequested = 1;
}
void Application::CancelQuit()
{
    quitRequested = 0;
    quitSignal = 0;
}
bool Application::IsQuitRequested()
{
    return quitRequested != 0;
}

void Application::InstallQuitSignals()
{
    mainThread = pthread_self();
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked read returns, and its loop sees the quit
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Application::QuitSignal()
{
    return quitSignal;
}

} // namespace engine
