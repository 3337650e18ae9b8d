/*
 * Runs the devsim binary built beside the test program as a child process, with its stdout and
 * stderr on one pipe. StartDevsim comes first: ReadOutput reads the pipe it opened, and Finish
 * closes that pipe, sends SIGTERM when asked, and waits for the exit status.
 */
#include "tests/sim/DevsimProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

std::string ProgramFolder()
{
    char path[4096];
    // readlink does not terminate the text, so only the n bytes it returns are used.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string exe(path, size_t(n));
    return exe.substr(0, exe.rfind('/'));
}

Devsim StartDevsim(const std::vector<std::string>& args)
{
    const std::string devsim = ProgramFolder() + "/devsim";
    Devsim d;
    int out[2];
    // A failed pipe leaves pid at -1, which callers check.
    if (pipe(out) != 0)
        return d;
    d.pid = fork();
    if (d.pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        std::vector<char*> argv { const_cast<char*>("devsim") };
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(devsim.c_str(), argv.data());
        // Reached only when execv fails, so the child never runs the parent's code.
        _exit(127);
    }
    // The parent drops the write end so that reads see end-of-file once the child exits.
    close(out[1]);
    d.output = out[0];
    return d;
}

std::string ReadOutput(const Devsim& d, const std::string& until)
{
    std::string said;
    char buf[512];
    ssize_t n;
    while (
        (until.empty() || said.find(until) == std::string::npos) && (n = read(d.output, buf, sizeof buf)) > 0)
        said.append(buf, size_t(n));
    return said;
}

int Finish(const Devsim& d, bool stop)
{
    close(d.output);
    if (stop)
        kill(d.pid, SIGTERM);
    int status = 0;
    waitpid(d.pid, &status, 0);
    return status;
}
