/*
 * Runs the shared tree-file converter with the explorer's upgrade steps, either on a file image or
 * on a file in place, and renames its outcomes into the explorer's enum.
 */
#include "explorer/TreeFileUpgrade.h"

#include "treefile/TreeFileUpgrade.h"

namespace morrik
{

TreeFileConversion ConvertTreeFileImage(const std::vector<uint8_t>& old, std::vector<uint8_t>* current)
{
    switch (ConvertTreeFileBytes(old, current, EXPLORER_UPGRADE)) {
    case TreeFileUpgrade::Current:
        return TreeFileConversion::Current;
    case TreeFileUpgrade::Converted:
        return TreeFileConversion::Converted;
    case TreeFileUpgrade::Empty:
        return TreeFileConversion::Empty;
    case TreeFileUpgrade::Short:
        return TreeFileConversion::Corrupt;
    case TreeFileUpgrade::BadVersion:
        return TreeFileConversion::BadVersion;
    case TreeFileUpgrade::Damaged:
        return TreeFileConversion::Damaged;
    // Unknown, and any value the cases do not name, leaves the switch and becomes NoStep.
    case TreeFileUpgrade::Unknown:
        break;
    }
    return TreeFileConversion::NoStep;
}

int UpgradeTreeFile(const std::string& path, TreeFileMovedAside* moved)
{
    return UpgradeTreeFileAt(path, EXPLORER_UPGRADE, moved);
}

} // namespace morrik
