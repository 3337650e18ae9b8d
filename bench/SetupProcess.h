// Setup's programs of the benchmark folder (startup_setup, live_setup, ...),
// each run as a process of its own in a home of its own (settings, install
// and runtime folders in a temporary folder) on the offscreen platform,
// with discovery on loopback.
#pragma once

#include "TreeBenchData.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace bench_tree
{

struct SetupHome {
    TempFolder home;
    std::string install; // Setup's install folder, made
    std::vector<std::string> env;
    SetupHome();
};

// The command line of a program beside this benchmark, with Setup's
// discovery options that keep it on loopback.
std::vector<std::string> SetupCommand(const char* program);
// A program beside this benchmark.
std::string BesideThis(const char* program);

struct Run {
    double wall = 0;
    double cpu = 0; // user and system
    long maxRssKb = 0; // largest resident size
    bool ok = false;
};
// Runs a program with the environment given, to its end.
Run RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env);

// A program that runs beside the benchmark and answers lines written to its
// standard input on its standard output.
class TalkingProgram
{
public:
    TalkingProgram() = default;
    TalkingProgram(const TalkingProgram&) = delete;
    TalkingProgram& operator=(const TalkingProgram&) = delete;
    // Ends the program when it still runs.
    ~TalkingProgram();

    bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env);
    // The next line it prints, within `ms`; false when none came.
    bool ReadLine(std::string& line, int ms);
    // Writes a line and gives the line it answers, or "" after `ms`.
    std::string Ask(const std::string& request, int ms = 5000);
    // Closes its input and waits for its end (killing it after `ms`).
    void End(int ms = 5000);

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_read;
};

} // namespace bench_tree
