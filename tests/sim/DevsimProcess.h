// devsim as a person starts it, for tests that run it beside the client or
// the program: its arguments, its output on a pipe, its stop.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct Devsim {
    pid_t pid = -1;
    int output = -1;
};

// devsim of this build started with these arguments, its output (and
// errors) on a pipe.
Devsim StartDevsim(const std::vector<std::string>& args);
// What it says until it has said `until` (empty: until it ends).
std::string ReadOutput(const Devsim& d, const std::string& until = {});
// Stops it (when `stop`) and gives its exit status.
int Finish(const Devsim& d, bool stop);
// The folder of the test program, where devsim is built.
std::string ProgramFolder();
