// Between a branch of the tree-grid and the lists of its tree file: the
// rows built from the records, and the records built from the rows.
#pragma once

#include "explorer/SuperGridCtrl.h"
#include "explorer/TreeFile.h"
#include "morrikExport.h"

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace morrik
{

// The pre-order walk of a branch: rows numbered 1, 2, 3 ... each with its
// parent's number (0 under the root). Channel rows take a number but give
// no record: a channel row is known by its own data, never by its name.
// False when the saved accounts of a row could not be read: the lists then
// lack them and must not be written. `lastCams`, when given, are the rows
// the last-device entries follow: their numbers go to the lists.
MORRIK_EXPORT bool ConsistLlist(const CSuperGridCtrl& grid, const CSuperGridCtrl::CTreeItem* root,
    TreeFileLists* lists, const CSuperGridCtrl::CTreeItem* const* lastCams = nullptr);
// The rows ConsistLlist makes records of, in the same order.
MORRIK_EXPORT std::vector<CItemInfo*> RecordRows(
    const CSuperGridCtrl& grid, const CSuperGridCtrl::CTreeItem* root);
// The same for the registration-server branch.
MORRIK_EXPORT void ConsistYemLlist(
    const CSuperGridCtrl& grid, const CSuperGridCtrl::CTreeItem* root, TreeFileLists* lists);

// The row of a device or folder record as the tree shows it after a read:
// folders closed, devices not seen yet with their three sub-items. With a
// store the row reads its accounts from record `place` there; else it
// keeps the record's.
MORRIK_EXPORT CItemInfo* NewRowOfFileNode(const FILE_NODE& node, int tree,
    const std::shared_ptr<const CRecordStore>& store = nullptr, uint32_t place = 0);
// The row of a registration-server or group-id record: a container with
// the record's flags, server text (as stored) and group settings.
MORRIK_EXPORT CItemInfo* NewRowOfYemNode(const FILE_YEM_NODE& node, int tree);

// Rows under `root` from records in file order, one at a time as a read
// hands them on, each under the row of its parent number (0: the root):
// `insert`(parent, record) makes the row, null when it refuses it. The
// first record whose parent is not there ends the branch.
class BranchBuilder
{
public:
    explicit BranchBuilder(CSuperGridCtrl::CTreeItem* root)
        : m_root(root)
    {
    }
    template <class Node, class Insert> CSuperGridCtrl::CTreeItem* Add(const Node& node, Insert insert)
    {
        ++m_records;
        if (m_ended)
            return nullptr;
        CSuperGridCtrl::CTreeItem* parent = m_root;
        if (node.dwParentId) {
            const auto it = m_byNumber.find(node.dwParentId);
            if (it == m_byNumber.end()) {
                m_ended = true;
                return nullptr;
            }
            parent = it->second;
        }
        CSuperGridCtrl::CTreeItem* item = insert(parent, node);
        if (item) {
            m_byNumber.emplace(node.dwId, item);
            ++m_made;
        }
        return item;
    }
    int Made() const { return m_made; }
    size_t Records() const { return m_records; }

private:
    CSuperGridCtrl::CTreeItem* m_root;
    // One block, given back whole once the branch is built: a large tree
    // leaves no small holes between its rows.
    absl::flat_hash_map<uint32_t, CSuperGridCtrl::CTreeItem*> m_byNumber;
    bool m_ended = false;
    int m_made = 0;
    size_t m_records = 0;
};

// The same over a list of records; gives the number of rows made.
template <class Node, class Insert>
int BuildBranch(CSuperGridCtrl::CTreeItem* root, const std::vector<Node>& nodes, Insert insert)
{
    BranchBuilder branch(root);
    for (const Node& node : nodes)
        branch.Add(node, insert);
    return branch.Made();
}

// Rows under `root` from the device list: each under the row whose record
// number is its parent's (the root for 0); the first record whose parent is
// not there ends the branch. Folders get the closed image, devices the
// not-seen image and their three sub-items. Gives the number of rows made.
MORRIK_EXPORT int CreateBranch(
    CSuperGridCtrl& grid, CSuperGridCtrl::CTreeItem* root, const TreeFileLists& lists);

} // namespace morrik
