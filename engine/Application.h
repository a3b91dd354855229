#pragma once

#include <functional>
#include <string>

namespace engine
{

// Process-wide facts and services. The platform layer fills in the hooks; headless runs keep the defaults.
class Application
{
public:
    // The data folder: $XDG_DATA_HOME/colour-salon, else ~/.local/share/colour-salon, unless set
    // (the --data-dir option). Created on first use.
    static std::string DataPath();
    // The same path without making sure the folder exists: for callers that only compare it, on every read.
    static std::string DataPathName();
    static void SetDataPath(const std::string& path);

    // The interface language as an English name ("English", "ChineseSimplified", ...), from the
    // platform's preferred locales; "English" when unknown.
    static std::string SystemLanguage();
    static void SetSystemLanguage(const std::string& language);

    // Opens a web page through the platform; headless runs only log the address.
    static void OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler);

    static void Quit();
    // Withdraws a quit request (tests, and a loop that is started again).
    static void CancelQuit();
    static bool IsQuitRequested();
    // SIGINT and SIGTERM become a quit request, so the loops end and the game saves; a second one of the
    // same signal ends the process at once. Blocking reads are interrupted rather than restarted.
    static void InstallQuitSignals();
    // The signal that asked to quit (SIGINT, SIGTERM); 0 when none did.
    static int QuitSignal();
    static bool isHeadless; // no window (tests, the driver, the demo)
};

} // namespace engine
