// Building a tree anew from what its file says while the rows that stay keep
// their nodes and row data (a command, or a host, may hold either). Before
// the rebuild the nodes under the roots are taken off, by key; after it each
// new node whose key an old one had gives its place, children and record to
// that old node; old nodes left over go. Open branches, the selection and
// the top row come back as the person left them.
#pragma once

#include "treegrid/TreeGrid.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

template <class Grid> class CTreeGraft
{
public:
    using Node = typename Grid::CTreeItem;

    CTreeGraft(Grid& grid, std::vector<Node*> roots)
        : m_grid(grid)
    {
        for (Node* root : roots)
            if (root)
                m_roots.push_back(root);
    }

    // Before the rebuild: notes what is open, selected and at the top, and
    // takes every node off the roots; `key` names a node that may be kept
    // ("" for one that never is).
    template <class Key> void TakeOff(Key key)
    {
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
            Walk(root, [&](Node* node) {
                m_old.push_back(node);
                const std::string k = key(node);
                if (!k.empty())
                    m_kept.emplace(k, node);
            });
            root->m_listChild.clear();
        }
        for (Node* node : m_old) {
            node->m_listChild.clear();
            node->m_nIndex = -1;
        }
    }

    // After the rebuild: each new node with an old one's key gives way to
    // it; `adopt`(old, new) takes over the new record as the program wants,
    // before the new node goes.
    template <class Key, class Adopt> void Graft(Key key, Adopt adopt)
    {
        for (Node* root : m_roots)
            m_grid.CollapseNode(root);
        std::vector<std::pair<Node*, std::string>> built;
        for (Node* root : m_roots)
            Walk(root, [&](Node* node) { built.push_back({ node, key(node) }); });
        for (auto& [fresh, k] : built) {
            auto it = m_kept.find(k);
            if (it == m_kept.end())
                continue;
            Node* node = it->second;
            m_kept.erase(it);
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
            delete fresh->m_lpNodeInfo;
            fresh->m_lpNodeInfo = nullptr;
            delete fresh;
        }
    }

    // The old nodes the rebuild did not keep go; `forget`(node) clears what
    // of the program still points at one.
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
            delete node->m_lpNodeInfo;
            delete node;
        }
        m_old.clear();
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
    void RestoreTop()
    {
        const int topRow = m_topRow ? m_grid.RowOfNode(m_topRow) : -1;
        m_grid.SetTopIndex(topRow >= 0 ? topRow : m_top);
    }

private:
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
    std::vector<Node*> m_roots;
    std::vector<Node*> m_old;
    std::multimap<std::string, Node*> m_kept;
    std::set<Node*> m_reused;
    std::set<Node*> m_open;
    Node* m_selected = nullptr;
    Node* m_topRow = nullptr;
    int m_top = 0;
};
