/*
 * Runs Setup's programs as child processes through fork and execve. RunProgram waits for a
 * program's end and reports its wall time, CPU time, peak resident size and exit status, while
 * TalkingProgram keeps a program running with pipes on its standard input and output. Call Start
 * before ReadLine or Ask; End closes both pipes, then waits and kills the child once its time is
 * up, and the destructor calls End(0).
 */
#include "SetupProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench_tree
{

namespace
{

// The pointers point into `strings`, which must outlive them; the closing nullptr ends the list as
// execve requires.
std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program; in the child, `wire` connects its standard streams.
template <class Wire>
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, Wire wire)
{
    // Made before the fork: the child only calls what is safe after it.
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    const pid_t child = fork();
    if (child == 0) {
        wire();
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails; _exit leaves the parent's atexit handlers and stdio
        // buffers alone.
        _exit(127);
    }
    return child;
}

} // namespace

SetupHome::SetupHome()
{
    const std::string data = home.File("data"), config = home.File("config");
    install = data + "/PellmoorTarnwick";
    std::filesystem::create_directories(install);
    std::filesystem::create_directories(config);
    env = { "HOME=" + home.dir, "XDG_DATA_HOME=" + data, "XDG_CONFIG_HOME=" + config,
        "XDG_RUNTIME_DIR=" + home.dir, "QT_QPA_PLATFORM=offscreen" };
}

std::string BesideThis(const char* program)
{
    // Resolves the running binary through Linux's /proc link, so programs are found beside it
    // whatever the working folder.
    return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/" + program;
}

std::vector<std::string> SetupCommand(const char* program)
{
    return { BesideThis(program), "--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255" };
}

Run RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = Spawn(args, env, [] {});
    Run run;
    int status = 0;
    rusage usage {};
    // On a failed fork or wait the Run keeps its zeros and ok stays false.
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.wall = Seconds(start);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.maxRssKb = usage.ru_maxrss;
    // A child ended by a signal, or with any nonzero status, is not ok.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

TalkingProgram::~TalkingProgram()
{
    End(0);
}

bool TalkingProgram::Start(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    int toChild[2], fromChild[2];
    // O_CLOEXEC closes every pipe end in the child at execve, except the copies dup2 puts on
    // standard input and output.
    if (pipe2(toChild, O_CLOEXEC) != 0)
        return false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    m_pid = Spawn(args, env, [&] {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
    });
    // With the child's ends closed here, the child's exit gives read end of file, and closing m_in
    // gives the child end of file.
    close(toChild[0]);
    close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
    return m_pid > 0;
}

bool TalkingProgram::ReadLine(std::string& line, int ms)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // m_read keeps bytes read past the last returned line, so a buffered line is returned
        // without polling.
        const size_t end = m_read.find('\n');
        if (end != std::string::npos) {
            line = m_read.substr(0, end);
            m_read.erase(0, end + 1);
            return true;
        }
        // The remaining budget: with ms 5000 and 1200 ms gone, poll waits at most 3800 ms.
        const int left = ms - int(Seconds(start) * 1e3);
        pollfd ready { m_out, POLLIN, 0 };
        if (m_out < 0 || left <= 0 || poll(&ready, 1, left) <= 0)
            return false;
        char bytes[256];
        const ssize_t n = read(m_out, bytes, sizeof bytes);
        // Zero means the child closed its output; a partial line stays in m_read.
        if (n <= 0)
            return false;
        m_read.append(bytes, size_t(n));
    }
}

std::string TalkingProgram::Ask(const std::string& request, int ms)
{
    const std::string line = request + "\n";
    std::string answer;
    if (m_in < 0 || write(m_in, line.data(), line.size()) != ssize_t(line.size()) || !ReadLine(answer, ms))
        return "";
    return answer;
}

void TalkingProgram::End(int ms)
{
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
    m_in = m_out = -1;
    if (m_pid <= 0)
        return;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    // With ms 0, as in the destructor, a child still running is killed at the first check.
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (Seconds(start) * 1e3 >= ms) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    // A second End, such as the destructor's after an explicit call, then neither waits nor kills.
    m_pid = -1;
}

} // namespace bench_tree
