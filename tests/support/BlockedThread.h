// Lets a test wait until another thread has reached a blocking call (it
// sleeps in the kernel) instead of sleeping for a while and hoping it has.
#pragma once

#include <atomic>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// The calling thread's kernel id, for WaitUntilBlocked.
inline pid_t CurrentThreadKernelId()
{
    return pid_t(::syscall(SYS_gettid));
}

// True when the thread sleeps in the kernel (state S).
inline bool Sleeps(pid_t threadId)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(threadId) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S';
}

// Waits until the thread with the id that `threadId` will hold sleeps.
inline void WaitUntilBlocked(const std::atomic<pid_t>& threadId)
{
    while (!(threadId && Sleeps(threadId)))
        std::this_thread::yield();
}
