#pragma once

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// In a forked child: becomes `salon ARGS...` (exit status 127 when it cannot start).
[[noreturn]] inline void ExecSalon(std::vector<std::string> args)
{
    args.insert(args.begin(), SALON_BINARY);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(SALON_BINARY, argv.data());
    _exit(127);
}

// `salon --drive` as a child process: commands in through a pipe, one JSON answer a line back.
class DriverProcess
{
public:
    explicit DriverProcess(const std::string& dataDir, std::vector<std::string> extra = {})
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0)
        {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            // The log goes to a file so a test failure can show it without mixing it into the answers.
            std::string logFile = dataDir + "/driver.log";
            std::filesystem::create_directories(dataDir);
            if (FILE* f = std::fopen(logFile.c_str(), "w"))
                dup2(fileno(f), 2);
            std::vector<std::string> args{"--drive", "--data-dir", dataDir, "--seed", "5"};
            args.insert(args.end(), extra.begin(), extra.end());
            ExecSalon(std::move(args));
        }
        close(in[0]);
        close(out[1]);
        toChild = fdopen(in[1], "w");
        fromChild = fdopen(out[0], "r");
    }

    ~DriverProcess()
    {
        if (toChild)
            std::fclose(toChild);
        if (fromChild)
            std::fclose(fromChild);
        if (pid > 0)
        {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == 0)
            {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
    }

    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends one line and reads one answer line (raw text).
    std::string SendRaw(const std::string& line)
    {
        if (!toChild || !fromChild)
            return "";
        std::fputs((line + "\n").c_str(), toChild);
        std::fflush(toChild);
        std::string answer;
        int c;
        while ((c = std::fgetc(fromChild)) != EOF && c != '\n')
            answer.push_back(static_cast<char>(c));
        return answer;
    }

    // Writes one line without waiting for its answer (commands may queue behind a long step).
    void Write(const std::string& line)
    {
        std::fputs((line + "\n").c_str(), toChild);
        std::fflush(toChild);
    }
    // The next answer line, parsed; an error answer when the driver ended.
    nlohmann::json Read()
    {
        std::string answer;
        int c;
        while ((c = std::fgetc(fromChild)) != EOF && c != '\n')
            answer.push_back(static_cast<char>(c));
        auto parsed = nlohmann::json::parse(answer, nullptr, false);
        return parsed.is_discarded() ? nlohmann::json{{"ok", false}, {"error", "no answer"}} : parsed;
    }
    // Ends the driver's input, as a client that goes away does.
    void CloseInput()
    {
        if (toChild) std::fclose(toChild);
        toChild = nullptr;
    }

    nlohmann::json Send(const nlohmann::json& command)
    {
        auto parsed = nlohmann::json::parse(SendRaw(command.dump()), nullptr, false);
        return parsed.is_discarded() ? nlohmann::json{{"ok", false}, {"error", "no answer"}} : parsed;
    }

    // Exit status after a quit command (waits for the process).
    int Wait()
    {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    FILE* toChild = nullptr;
    FILE* fromChild = nullptr;
};

// A fresh, empty data folder per test.
inline std::string FreshDataDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("salon-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A touch at a screen point, then one frame for the game to take it.
inline void Touch(DriverProcess& d, const char* phase, float x, float y)
{
    d.Send({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
    d.Send({{"cmd", "step"}, {"frames", 1}});
}

// Steps a frame at a time until `done` holds for the state, for at most `seconds`. The polls leave out the
// swatches, which cost far more than the rest of the state.
template <class Done> nlohmann::json WaitState(DriverProcess& d, float seconds, Done done)
{
    const nlohmann::json poll = {{"cmd", "state"}, {"swatches", false}};
    nlohmann::json s = d.Send(poll);
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(s); i++)
    {
        d.Send({{"cmd", "step"}, {"frames", 1}});
        s = d.Send(poll);
    }
    return s;
}
