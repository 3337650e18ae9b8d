/*
 * Adapts the shared tree-file upgrade to Setup: it maps the shared converter's outcomes onto
 * TreeFileConversion and upgrades in place only the DVR family's file, found in the install
 * folder.
 */
#include "devtree/TreeFileUpgrade.h"

#include "devtree/TreeFilePaths.h"
#include "treefile/TreeFileUpgrade.h"

TreeFileConversion ConvertTreeFileImage(const std::vector<uint8_t>& old, std::vector<uint8_t>* current)
{
    switch (ConvertTreeFileBytes(old, current, SETUP_UPGRADE)) {
    case TreeFileUpgrade::Current:
        return TreeFileConversion::Current;
    case TreeFileUpgrade::Converted:
        return TreeFileConversion::Converted;
    case TreeFileUpgrade::Damaged:
        return TreeFileConversion::Damaged;
    case TreeFileUpgrade::Empty:
    // An empty file and a short one both lack a whole header, so both are reported as unreadable.
    case TreeFileUpgrade::Short:
        return TreeFileConversion::Unreadable;
    case TreeFileUpgrade::BadVersion:
        return TreeFileConversion::BadVersion;
    case TreeFileUpgrade::Unknown:
        break;
    }
    // Unknown, and any outcome the switch does not name, ends here.
    return TreeFileConversion::Unknown;
}

int UpgradeTreeFile(int family, const std::string& installDir, TreeFileMovedAside* moved)
{
    // Other families have nothing to upgrade; 0 means nothing was done.
    if (family != TREE_FAMILY_DVR)
        return 0;
    const std::string path = TreeFilePath(installDir, family);
    if (path.empty())
        return 0;
    return UpgradeTreeFileAt(path, SETUP_UPGRADE, moved);
}
