// The modes of the user's files as another local user meets them: the
// files that hold saved passwords, their temporary files at every step of a
// write, and the program's folders.
#pragma once

#include "platform/base/FileIo.h"

#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

// The permission bits of a path; -1 when there is nothing there.
inline int ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Looks at each temporary file at every step of every write through the
// file seam (made, written, flushed) and keeps every bit of mode it had at
// any of them. Fails nothing.
class TemporaryModeWatch
{
public:
    TemporaryModeWatch()
    {
        SetFileFaultHook([this](FileOp, const std::string& path) {
            if (path.find(kTemporaryMark) == std::string::npos)
                return false;
            const int mode = ModeOf(path);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (mode >= 0) {
                ++m_looks;
                m_modes |= mode;
            }
            return false;
        });
    }
    ~TemporaryModeWatch() { SetFileFaultHook(nullptr); }
    TemporaryModeWatch(const TemporaryModeWatch&) = delete;
    TemporaryModeWatch& operator=(const TemporaryModeWatch&) = delete;

    // How many times a temporary file was looked at.
    int Looks() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_looks;
    }
    // The mode bits that any temporary file had at any step.
    int Modes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_modes;
    }

private:
    mutable std::mutex m_mutex;
    int m_looks = 0;
    int m_modes = 0;
};
