// What a start-up program of the benchmarks says of itself at its first
// paint: "painted <cpu ms>" at once, then, three seconds later, "held <kB>
// <peak kB>" (its resident size then, and the largest it had), after which
// the process ends. The benchmark times the first line; what a program keeps
// once started is the second.
#pragma once

#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bench_tree
{

// A size line of /proc/self/status ("VmRSS", "VmHWM"), in kB.
inline long StatusKb(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::stol(line.substr(length + 1));
    return 0;
}

constexpr int kHeldAfterMs = 3000;

// Called once, from the paint that shows every row.
inline void ReportFirstPaint()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    std::printf("painted %.3f\n", double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6);
    std::fflush(stdout);
    QTimer::singleShot(kHeldAfterMs, [] {
        std::printf("held %ld %ld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
        std::fflush(stdout);
        _exit(0);
    });
}

} // namespace bench_tree
