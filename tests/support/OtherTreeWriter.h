// Another program that writes a tree file, as tests play it: a process of
// its own that takes the folder's write lock as every writer of the file
// does.
#pragma once

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Another program that writes the tree file, in a process of its own: it
// takes the install folder's lock as every writer of the file does, holds
// it until `holdMs` have passed or it is told to go, then (given bytes)
// replaces the file by them as a save does, and lets the lock go by ending.
class COtherWriter
{
public:
    COtherWriter(const std::string& folder, const std::string& tree, std::vector<uint8_t> bytes, int holdMs)
    {
        int locked[2], release[2];
        if (::pipe(locked) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(locked[0]);
            ::close(release[1]);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(2);
            const char byte = 'L';
            if (::write(locked[1], &byte, 1) != 1)
                ::_exit(3);
            pollfd told { release[0], POLLIN, 0 };
            ::poll(&told, 1, holdMs);
            if (!bytes.empty()) {
                const std::string temp = tree + ".other";
                const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (out < 0 || ::write(out, bytes.data(), bytes.size()) != ssize_t(bytes.size())
                    || ::fsync(out) != 0 || ::close(out) != 0 || ::rename(temp.c_str(), tree.c_str()) != 0)
                    ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(locked[1]);
        ::close(release[0]);
        m_release = release[1];
        char byte = 0;
        m_bLocked = m_pid > 0 && ::read(locked[0], &byte, 1) == 1 && byte == 'L';
        ::close(locked[0]);
    }
    ~COtherWriter()
    {
        if (m_pid > 0 && !m_bEnded) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_release >= 0)
            ::close(m_release);
    }
    // Whether it holds the lock now.
    bool Locked() const { return m_bLocked; }
    // Tells it to go on at once, and gives its exit status once it ended.
    int End()
    {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        int status = -1;
        if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid)
            m_bEnded = true;
        return m_bEnded && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_bLocked = false;
    bool m_bEnded = false;
};
