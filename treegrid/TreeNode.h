// One node of a tree shown in a report list: its children in display order,
// its row while shown, and the row data it owns.
#pragma once

#include <vector>

template <class Info> class CTreeNode
{
public:
    CTreeNode() = default;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;
    // Deletes the children with their row data.
    virtual ~CTreeNode()
    {
        for (CTreeNode* child : m_listChild) {
            delete child->m_lpNodeInfo;
            delete child;
        }
        m_listChild.clear();
    }

    std::vector<CTreeNode*> m_listChild; // display order
    CTreeNode* m_pParent = nullptr;
    Info* m_lpNodeInfo = nullptr; // owned
    int m_bHideChildren = 0; // collapsed
    int m_nIndex = -1; // last known row: RowOfNode checks it
    int m_nIndent = -1;
    int m_bSetChildFlag = -1; // not -1: counts as having children
};
