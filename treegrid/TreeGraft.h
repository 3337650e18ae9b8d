// Building a tree anew from what its file says while the rows that stay keep
// their nodes and row data (a command, or a host, may hold either). Before
// the rebuild the nodes under the roots are taken off, by identity; after
// it each new node whose identity an old one had gives its place, children
// and record to that old node; old nodes left over leave the tree (their
// memory goes once no command holds the tree). Open branches, the
// selection and the top row come back as the person left them.
//
// A node's identity does not change with its fields, its neighbours or
// what another program changed elsewhere: a folder is the folder of its
// lasting identity (the record's word), else the path of folder names
// down to it, or, renamed or moved by the other program, the one folder
// left over among its parent's (when it holds something the old one held,
// or keeps its name: else nothing tells it from a folder deleted and one
// made beside it) or of its name; two folders whose lasting
// identities are known and differ are two folders (the other program
// deleted one and made the other), whatever their paths; a device is its
// device key (how the program matches devices) within its folder's path,
// and copies of one device in one folder are told apart by their names
// (siblings are apart by name and sorted by it, so a copy dropped or
// renamed beside another moves in the order), then by their order there.
#pragma once

#include "codecs/DecimalText.h"

#include "treegrid/TreeGrid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The device key of the tree's matching rules: the serial number when it
// has one, else the MAC when set, else the address and configuration port.
inline std::string TreeDeviceKey(
    const char* serial, size_t serialSize, const uint8_t mac[6], const std::string& address, uint32_t port)
{
    const size_t serialLength = strnlen(serial, serialSize);
    if (serialLength)
        return std::string("S").append(serial, serialLength);
    if (std::any_of(mac, mac + 6, [](uint8_t b) { return b != 0; }))
        return std::string("M").append(reinterpret_cast<const char*>(mac), 6);
    return std::string("A").append(address).append(":").append(DecimalText(port));
}

template <class Grid> class CTreeGraft
{
public:
    using Node = typename Grid::CTreeItem;

    // `known`: the lasting identities of the file as the program last read
    // or wrote it, each held by one folder there. An old folder's identity
    // outside them is one the program gave since (to a folder of an older
    // file, which the merge may have given the other program's), and
    // decides nothing.
    CTreeGraft(Grid& grid, std::vector<Node*> roots, std::set<uint16_t> known)
        : m_grid(grid)
        , m_known(std::move(known))
    {
        for (Node* root : roots)
            if (root)
                m_roots.push_back(root);
    }

    // Before the rebuild: notes what is open, selected and at the top, and
    // takes every node off the roots; `deviceKey`(info) gives a device's
    // key ("" for a row that is never kept).
    template <class DeviceKey> void TakeOff(DeviceKey deviceKey)
    {
        const std::vector<Identity> ids = Identities(deviceKey);
        for (const Identity& id : ids) {
            if (id.group.empty())
                continue;
            m_kept.emplace(id.group, id.node); // copies in their order
            if (id.folder)
                m_folderId.emplace(id.node, id.id);
            else
                m_placed.emplace(id.place, id.node);
        }
        m_byLasting = ByLastingIdentity(ids);
        for (const Identity& id : ids)
            if (id.folder && !id.group.empty())
                m_holds[id.node] = Holdings(id.node, deviceKey);
        m_top = m_grid.GetTopIndex();
        m_topRow = m_grid.NodeAtRow(m_top);
        m_selected = m_grid.NodeAtRow(m_grid.SelectedRow());
        auto noteOpen = [&](Node* node) {
            if (m_grid.HasChildren(node) && !node->m_bHideChildren && m_grid.RowOfNode(node) >= 0)
                m_open.insert(node);
        };
        for (Node* root : m_roots) {
            noteOpen(root);
            Walk(root, noteOpen);
            m_grid.CollapseNode(root); // its rows go; its nodes stay
            Walk(root, [&](Node* node) { m_old.push_back(node); });
            root->m_listChild.clear();
        }
        for (Node* node : m_old) {
            node->m_listChild.clear();
            node->m_nIndex = -1;
        }
    }

    // After the rebuild: each new node with an old one's key gives way to
    // it; `adopt`(old, new) takes over the new record as the program wants,
    // before the new node goes (out of the device index too).
    template <class DeviceKey, class Adopt> void Graft(DeviceKey deviceKey, Adopt adopt)
    {
        for (Node* root : m_roots)
            m_grid.CollapseNode(root);
        std::vector<Identity> built;
        const std::map<const Node*, Node*> folderOf = MatchFolders(deviceKey, built);
        // Each new node's old one: a folder's as matched; a device's first
        // a copy of its name, then the first copy left.
        std::vector<Node*> oldOf(built.size(), nullptr);
        for (size_t i = 0; i < built.size(); ++i)
            if (auto f = folderOf.find(built[i].node); built[i].folder && f != folderOf.end()) {
                oldOf[i] = f->second;
                Unkeep(built[i].group, f->second);
            }
        for (const bool byName : { true, false })
            for (size_t i = 0; i < built.size(); ++i) {
                if (built[i].group.empty() || built[i].folder || oldOf[i])
                    continue;
                auto [first, last] = m_kept.equal_range(built[i].group);
                for (auto it = first; it != last; ++it)
                    if (!byName
                        || it->second->m_lpNodeInfo->GetItemText()
                            == built[i].node->m_lpNodeInfo->GetItemText()) {
                        oldOf[i] = it->second;
                        m_kept.erase(it);
                        break;
                    }
            }
        // A device whose key the other program changed (its serial or MAC
        // learned, its address or port edited): the one of its name in its
        // folder left over.
        std::set<const Node*> taken(oldOf.begin(), oldOf.end());
        for (size_t i = 0; i < built.size(); ++i) {
            if (built[i].group.empty() || built[i].folder || oldOf[i])
                continue;
            auto [first, last] = m_placed.equal_range(built[i].place);
            for (auto it = first; it != last; ++it)
                if (!taken.count(it->second)) {
                    oldOf[i] = it->second;
                    taken.insert(it->second);
                    break;
                }
        }
        for (size_t i = 0; i < built.size(); ++i) {
            Node* fresh = built[i].node;
            Node* node = oldOf[i];
            if (!node)
                continue;
            m_reused.insert(node);
            auto& siblings = fresh->m_pParent->m_listChild;
            *std::find(siblings.begin(), siblings.end(), fresh) = node;
            node->m_pParent = fresh->m_pParent;
            node->m_nIndent = fresh->m_nIndent;
            node->m_bHideChildren = fresh->m_bHideChildren;
            node->m_bSetChildFlag = fresh->m_bSetChildFlag;
            node->m_listChild = std::move(fresh->m_listChild);
            fresh->m_listChild.clear();
            for (Node* child : node->m_listChild)
                child->m_pParent = node;
            adopt(node, fresh);
            // The index follows the tree here, whatever the program's
            // adopt does: the new node goes, and the kept one is filed
            // under the keys it took over.
            m_grid.UnindexNode(fresh);
            m_grid.ReindexNode(node);
            delete fresh->m_lpNodeInfo;
            fresh->m_lpNodeInfo = nullptr;
            delete fresh;
        }
    }

    // The old nodes the rebuild did not keep leave the tree; `forget`(node)
    // clears what of the program, beyond the watched members, still files
    // one.
    template <class Forget> void DropUnused(Forget forget)
    {
        for (Node* node : m_old) {
            if (m_reused.count(node))
                continue;
            forget(node);
            if (m_selected == node)
                m_selected = nullptr;
            if (m_topRow == node)
                m_topRow = nullptr;
            m_open.erase(node);
            m_grid.TakeOutNode(node);
        }
        m_old.clear();
    }
    void DropUnused()
    {
        DropUnused([](Node*) {});
    }

    // What was open opens again, from the roots down; gives the node
    // selected before (null when it went), for the program to select its
    // way.
    Node* Reopen()
    {
        for (Node* root : m_roots)
            Reopen(root);
        return m_selected;
    }
    // The row at the top comes back, or the top row number when it went.
    // An open edit moves with its row.
    void RestoreTop()
    {
        const int topRow = m_topRow ? m_grid.RowOfNode(m_topRow) : -1;
        m_grid.SetTopIndex(topRow >= 0 ? topRow : m_top);
        m_grid.FollowEditRow();
    }

private:
    // A node's identity: the path its children are named under, and the
    // group of nodes it may be (a folder's path; the copies of a device in
    // its folder); "" for a row never kept and everything below it.
    struct Identity {
        Node* node;
        std::string id, group;
        bool folder = false;
        std::string place; // a device's folder path and name
        size_t root = 0; // the index of its root
    };
    // Each new folder's old one: by its lasting identity (`m_wKept` of its
    // row, within its root), else by its path (under its parent as matched),
    // else, where one folder of a parent or of a name is left over on both
    // sides, that one (renamed, or moved, by the other program); the steps
    // after the first pair no two folders whose identities are known and
    // differ. A folder matched takes its old one's identity, so that what
    // it holds is matched under the path it had.
    template <class DeviceKey>
    std::map<const Node*, Node*> MatchFolders(DeviceKey deviceKey, std::vector<Identity>& built)
    {
        std::map<const Node*, Node*> folderOf;
        std::set<const Node*> taken, knownFresh;
        // Whether a new folder may be an old one by its path or by what is
        // left over: not when both identities are known and differ.
        auto mayPair = [&](const Node* fresh, const Node* old) {
            const uint16_t was = old->m_lpNodeInfo->m_wKept, is = fresh->m_lpNodeInfo->m_wKept;
            return was == is || !m_known.count(was) || !knownFresh.count(fresh);
        };
        // A folder of the path an old one had. A folder matched so keeps
        // the identity it was given, and so do the folders in it.
        auto byPath = [&] {
            for (const Identity& b : built) {
                if (!b.folder || folderOf.count(b.node))
                    continue;
                auto [first, last] = m_kept.equal_range(b.group);
                for (auto it = first; it != last; ++it)
                    if (m_folderId.count(it->second) && !taken.count(it->second)
                        && mayPair(b.node, it->second)) {
                        folderOf[b.node] = it->second;
                        taken.insert(it->second);
                        break;
                    }
            }
        };
        built = Identities(deviceKey, &folderOf);
        // By the lasting identity the file keeps, where one folder holds it
        // on each side; a folder of an older file has none.
        bool lasting = false;
        for (const auto& [id, node] : ByLastingIdentity(built)) {
            knownFresh.insert(node);
            if (auto old = m_byLasting.find(id); old != m_byLasting.end()) {
                folderOf[node] = old->second;
                taken.insert(old->second);
                lasting = true;
            }
        }
        if (lasting)
            built = Identities(deviceKey, &folderOf);
        byPath();
        std::vector<const Node*> fresh;
        for (const Identity& b : built)
            if (b.folder && !folderOf.count(b.node))
                fresh.push_back(b.node);
        if (fresh.empty())
            return folderOf;
        // The parent of a new folder as matched (an old folder, or a root).
        auto parentOf = [&](const Node* node) -> const Node* {
            auto p = folderOf.find(node->m_pParent);
            return p != folderOf.end() ? p->second : node->m_pParent;
        };
        auto name
            = [](const Node* node) { return std::string(node->m_lpNodeInfo->GetItemText().GetString()); };
        for (const bool byParent : { true, false })
            for (const Node* node : fresh) {
                if (folderOf.count(node))
                    continue;
                Node* only = nullptr;
                int olds = 0, news = 0;
                for (const auto& [old, id] : m_folderId)
                    if (!taken.count(old) && mayPair(node, old)
                        && (byParent ? old->m_pParent == parentOf(node) : name(old) == name(node))) {
                        only = old;
                        ++olds;
                    }
                for (const Node* other : fresh)
                    if (!folderOf.count(other)
                        && (byParent ? parentOf(other) == parentOf(node) : name(other) == name(node)))
                        ++news;
                // Of another name, and no identity known on both sides: a
                // folder renamed looks as one deleted with another made
                // beside it. It is the old one only when it holds
                // something the old one held.
                if (olds == 1 && news == 1
                    && (name(only) == name(node) || SharesHoldings(only, node, deviceKey))) {
                    folderOf[node] = only;
                    taken.insert(only);
                }
            }
        built = Identities(deviceKey, &folderOf);
        byPath();
        return folderOf;
    }
    // What a folder holds, each child by what it is known by among its
    // siblings: a device by its key, a folder by its name.
    template <class DeviceKey> static std::set<std::string> Holdings(const Node* folder, DeviceKey deviceKey)
    {
        std::set<std::string> out;
        for (const Node* child : folder->m_listChild)
            if (const auto* info = child->m_lpNodeInfo)
                out.insert(info->m_bFolder ? std::string("F").append(info->GetItemText().GetString())
                                           : std::string("D").append(deviceKey(info)));
        return out;
    }
    template <class DeviceKey>
    bool SharesHoldings(const Node* old, const Node* fresh, DeviceKey deviceKey) const
    {
        auto held = m_holds.find(const_cast<Node*>(old));
        if (held == m_holds.end())
            return false;
        for (const std::string& token : Holdings(fresh, deviceKey))
            if (token != "D" && held->second.count(token))
                return true;
        return false;
    }
    // The folders by their lasting identity within their root, where one
    // folder alone holds it.
    static std::map<std::string, Node*> ByLastingIdentity(const std::vector<Identity>& ids)
    {
        std::map<std::string, Node*> out;
        std::set<std::string> twice;
        for (const Identity& id : ids)
            if (const uint16_t word = id.folder ? id.node->m_lpNodeInfo->m_wKept : 0) {
                std::string key = DecimalText(id.root).append(":").append(DecimalText(word));
                if (!out.emplace(key, id.node).second)
                    twice.insert(std::move(key));
            }
        for (const std::string& key : twice)
            out.erase(key);
        return out;
    }
    // Takes `node` out of the nodes kept under `group`.
    void Unkeep(const std::string& group, const Node* node)
    {
        auto [first, last] = m_kept.equal_range(group);
        for (auto it = first; it != last; ++it)
            if (it->second == node) {
                m_kept.erase(it);
                return;
            }
    }
    template <class DeviceKey>
    std::vector<Identity> Identities(
        DeviceKey deviceKey, const std::map<const Node*, Node*>* folderOf = nullptr) const
    {
        std::vector<Identity> out;
        size_t root = 0;
        auto walk = [&](auto& self, const Node* parent, const std::string& path) -> void {
            // A count of this function's own type: a map of standard types
            // alone would be exported by the libraries that use it.
            struct CopyCount {
                int n = 0;
            };
            std::map<std::string, CopyCount> copies;
            for (Node* child : parent->m_listChild) {
                const auto* info = child->m_lpNodeInfo;
                // Built by appends: the names are apart by a character no
                // name holds.
                std::string id, group, place;
                const bool folder = info && !path.empty() && info->m_bFolder;
                Node* matched = nullptr;
                if (folder && folderOf)
                    if (auto f = folderOf->find(child); f != folderOf->end())
                        matched = f->second;
                if (info && !path.empty()) {
                    if (matched) {
                        id = m_folderId.at(matched);
                        group = id;
                    } else if (folder) {
                        id.append(path)
                            .append("\x1f"
                                    "F")
                            .append(info->GetItemText().GetString());
                        group = id;
                    } else if (std::string key = deviceKey(info); !key.empty()) {
                        const int copy = copies[key].n++;
                        group.append(path)
                            .append("\x1f"
                                    "D")
                            .append(key);
                        id.append(group).append("#").append(DecimalText(copy));
                        place.append(path)
                            .append("\x1f"
                                    "N")
                            .append(info->GetItemText().GetString());
                    }
                }
                out.push_back({ child, id, group, folder, place, root });
                self(self, child, id);
            }
        };
        for (root = 0; root < m_roots.size(); ++root)
            walk(walk, m_roots[root], std::string("R").append(DecimalText(root)));
        return out;
    }
    // Every node under `root` in depth-first order, root not included.
    template <class Fn> static void Walk(Node* root, Fn fn)
    {
        for (size_t i = 0; i < root->m_listChild.size(); ++i) {
            fn(root->m_listChild[i]);
            Walk(root->m_listChild[i], fn);
        }
    }
    void Reopen(Node* node)
    {
        const int row = m_grid.RowOfNode(node);
        if (!m_open.count(node) || row < 0)
            return;
        node->m_bHideChildren = 1;
        m_grid.ExpandNode(node, row);
        for (size_t i = 0; i < node->m_listChild.size(); ++i)
            Reopen(node->m_listChild[i]);
    }

    Grid& m_grid;
    std::set<uint16_t> m_known; // the identities the file held as last read or written
    std::vector<Node*> m_roots;
    std::vector<Node*> m_old;
    std::multimap<std::string, Node*> m_kept;
    std::map<Node*, std::string> m_folderId; // the old folders' identities
    std::map<std::string, Node*> m_byLasting; // the old folders by their lasting identity
    std::multimap<std::string, Node*> m_placed; // the old devices by folder and name
    std::map<Node*, std::set<std::string>> m_holds; // what each old folder held
    std::set<Node*> m_reused;
    std::set<Node*> m_open;
    Node* m_selected = nullptr;
    Node* m_topRow = nullptr;
    int m_top = 0;
};
