/*
 * Finds the build's folders from the running program's own path, which it reads through Linux's
 * /proc/self/exe link.
 */
#include "tests/support/SuitePaths.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace suite
{

std::string ProgramDir()
{
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

std::string BuildDir()
{
    return fs::path(ProgramDir()).parent_path().string();
}

std::string SourceDir()
{
    // Returns the source folder from the CMake cache entry that names it, or an empty string when
    // the cache or the entry is missing.
    static const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    std::ifstream cache(fs::path(BuildDir()) / "CMakeCache.txt");
    for (std::string line; std::getline(cache, line);)
        if (line.compare(0, key.size(), key) == 0)
            return line.substr(key.size());
    return {};
}

} // namespace suite
