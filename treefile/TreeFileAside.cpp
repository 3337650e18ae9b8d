#include "treefile/TreeFileAside.h"

#include "platform/base/FileIo.h"

#include <cstring>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>

namespace
{

constexpr char kAsideMark[] = ".unreadable";

// A kept copy of `target` under the first free name, made by `keep`.
std::string KeepUnderFreeName(const std::string& target, const std::function<bool(const std::string&)>& keep)
{
    const std::string aside = FreeAsideName(target, kAsideMark);
    return !aside.empty() && keep(aside) ? aside : std::string();
}

} // namespace

std::string MoveTreeFileAside(const std::string& treePath)
{
    const std::string target = LinkTarget(treePath);
    if (target.empty())
        return {};
    return KeepUnderFreeName(target, [&](const std::string& aside) { return RenameFile(target, aside); });
}

std::string KeepTreeFileAside(const std::string& treePath, const std::vector<uint8_t>& readable)
{
    const std::string target = LinkTarget(treePath);
    if (target.empty())
        return {};
    return KeepUnderFreeName(target, [&](const std::string& aside) {
        return ReplaceFileKeeping(treePath, aside, readable.data(), readable.size());
    });
}

std::set<std::string> KeptTreeFileCopies(const std::string& treePath)
{
    std::set<std::string> kept;
    const std::string target = LinkTarget(treePath);
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string stem = (slash == std::string::npos ? target : target.substr(slash + 1)) + kAsideMark;
    if (target.empty())
        return kept;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return kept;
    // The folder stream is this call's own, so readdir shares nothing.
    while (const dirent* entry = ::readdir(folder)) { // NOLINT(concurrency-mt-unsafe)
        const std::string name = entry->d_name;
        if (name.compare(0, stem.size(), stem) != 0)
            continue;
        // "<file>.unreadable", or with "-" and a number.
        const std::string rest = name.substr(stem.size());
        if (rest.empty()
            || (rest.size() > 1 && rest[0] == '-'
                && rest.find_first_not_of("0123456789", 1) == std::string::npos))
            kept.insert((slash == std::string::npos ? "" : dir) + name);
    }
    ::closedir(folder);
    return kept;
}

std::string KeptCopyInPlaceOfTreeFile(const std::string& treePath)
{
    if (FileExists(treePath))
        return {};
    std::string last;
    int64_t lastNs = 0;
    for (const std::string& copy : KeptTreeFileCopies(treePath)) {
        struct stat st;
        if (::stat(copy.c_str(), &st) != 0)
            continue;
        const int64_t ns = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        if (last.empty() || ns > lastNs) {
            last = copy;
            lastNs = ns;
        }
    }
    return last;
}
