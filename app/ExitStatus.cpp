/*
 * Saves and flushes the settings, then folds a failed write and a stop signal into the exit
 * status, in that order, so the first non-zero status wins.
 */
#include "app/ExitStatus.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"

#include <csignal>
#include <cstdio>

namespace salon
{

namespace
{
const char* SignalName(int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}
} // namespace

int FinishRun(const char* program, int status)
{
    engine::Settings::Save();
    const bool saved = engine::Settings::Flush(); // a write handed to the background lands first
    if (!saved)
    {
        std::fprintf(stderr, "%s: the progress could not be saved (see the log above)\n", program);
        if (status == 0) status = 1;
    }
    if (const int signal = engine::Application::QuitSignal())
    {
        engine::Log::Info("app", "stopped by {}{}", SignalName(signal), saved ? "; progress saved" : "");
        // SIGTERM (15) turns 0 into 143; after a failed save the status is already 1 and stays 1.
        if (status == 0) status = 128 + signal;
    }
    return status;
}

} // namespace salon
