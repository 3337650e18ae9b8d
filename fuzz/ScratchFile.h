// A file in a folder of its own under $TMPDIR (else /dev/shm, else /tmp)
// that a fuzz target writes its input to, for the code that reads and
// writes files by path. On a memory file system the flushes of every save
// cost next to nothing; on a disk they held a run to tens of inputs a
// second. The folder goes when the run ends normally; a run that stops at
// a crash leaves it beside the crashing input.
#pragma once

#include "platform/base/FileIo.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

inline std::string MakeScratchPath(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    struct stat shm;
    const bool memory
        = ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && ::access("/dev/shm", W_OK) == 0;
    const std::string base = tmp && *tmp ? tmp : memory ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/fuzz-scratch-XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    if (!dir)
        return base + "/" + name;
    // One folder a target: the path is kept in a static, and so is this.
    static const struct Remover {
        std::string dir;
        ~Remover()
        {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } remover { dir };
    return remover.dir + "/" + name;
}

inline std::vector<uint8_t> ReadScratch(const std::string& path)
{
    std::vector<uint8_t> bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

inline void WriteScratch(const std::string& path, const void* data, size_t size)
{
    if (!WriteWholeFile(path, data, size))
        std::abort();
}
