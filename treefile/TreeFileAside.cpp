#include "treefile/TreeFileAside.h"

#include "platform/base/FileIo.h"

#include <cstdio>

std::string MoveTreeFileAside(const std::string& treePath)
{
    // Bounded: a folder full of earlier ones is no reason to loop for ever.
    constexpr int kMostAside = 1000;
    for (int n = 1; n <= kMostAside; ++n) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, n > 1 ? ".unreadable-%d" : ".unreadable", n);
        const std::string aside = treePath + suffix;
        if (FileExists(aside))
            continue;
        return RenameFile(treePath, aside) ? aside : std::string();
    }
    return {};
}
