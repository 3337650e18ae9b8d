#include "treefile/TreeFileAside.h"

#include "platform/base/FileIo.h"

std::string MoveTreeFileAside(const std::string& treePath)
{
    // Bounded: a folder full of earlier ones is no reason to loop for ever.
    constexpr int kMostAside = 1000;
    for (int n = 1; n <= kMostAside; ++n) {
        std::string aside = treePath + ".unreadable";
        if (n > 1)
            aside += "-" + std::to_string(n);
        if (FileExists(aside))
            continue;
        return RenameFile(treePath, aside) ? aside : std::string();
    }
    return {};
}
