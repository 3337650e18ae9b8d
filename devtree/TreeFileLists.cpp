#include "devtree/TreeFileLists.h"

#include <algorithm>
#include <new>

namespace
{

constexpr size_t BLOCK_NODES = 256;
// The records read into free nodes fit in their memory.
static_assert(sizeof(tagLinkedListNode) >= FILE_NODE_SIZE);

template <class ListNode> void Link(ListNode*& head, ListNode*& tail, bool& first, ListNode* node)
{
    node->pNext = nullptr;
    if (first) {
        head = node;
        first = false;
    } else {
        tail->pNext = node;
    }
    tail = node;
}

} // namespace

template <class ListNode> ListNode* CTreeFileLists::Pool<ListNode>::Free(size_t& count)
{
    if (blocks.empty() || used == LastRoom()) {
        // The first block holds no more than the first request asks for: a
        // file of a few records (or a tree saved node by node, whose later
        // blocks are whole) then costs no block of a thousand records'
        // room. Not zeroed: every node is filled whole before it is used.
        const size_t room = blocks.empty() ? std::clamp<size_t>(count, 1, BLOCK_NODES) : BLOCK_NODES;
        std::unique_ptr<ListNode[]> block(new (std::nothrow) ListNode[room]);
        if (!block)
            return nullptr;
        if (blocks.empty())
            firstRoom = room;
        blocks.push_back(std::move(block));
        used = 0;
    }
    count = std::clamp<size_t>(count, 1, LastRoom() - used);
    return &blocks.back()[used];
}

template <class ListNode> size_t CTreeFileLists::Pool<ListNode>::LastRoom() const
{
    return blocks.size() == 1 ? firstRoom : BLOCK_NODES;
}

template <class ListNode> ListNode* CTreeFileLists::Pool<ListNode>::Take()
{
    size_t one = 1;
    ListNode* node = Free(one);
    if (node)
        ++used;
    return node;
}

FILE_NODE* CTreeFileLists::AppendLlist()
{
    tagLinkedListNode* node = m_nodes.Take();
    if (!node)
        return nullptr;
    Link(m_pHead, m_pTail, m_bFirstNode, node);
    return &node->node;
}

FILE_YEM_NODE* CTreeFileLists::AppendYemLlist()
{
    tagLinkedYemListNode* node = m_yemNodes.Take();
    if (!node)
        return nullptr;
    Link(m_pYemHead, m_pYemTail, m_bFirstYemNode, node);
    return &node->node;
}

tagLinkedListNode* CTreeFileLists::LlistRoom(size_t& count)
{
    return m_nodes.Free(count);
}

void CTreeFileLists::AppendLlistRoom(size_t count)
{
    if (!count)
        return;
    tagLinkedListNode* nodes = m_nodes.Free(count);
    for (size_t i = 0; i + 1 < count; ++i)
        nodes[i].pNext = &nodes[i + 1];
    nodes[count - 1].pNext = nullptr;
    if (m_bFirstNode) {
        m_pHead = nodes;
        m_bFirstNode = false;
    } else {
        m_pTail->pNext = nodes;
    }
    m_pTail = &nodes[count - 1];
    m_nodes.Used(count);
}

bool CTreeFileLists::AllocLlist(const FILE_NODE& node)
{
    FILE_NODE* slot = AppendLlist();
    if (slot)
        *slot = node;
    return slot != nullptr;
}

bool CTreeFileLists::AllocYemLlist(const FILE_YEM_NODE& node)
{
    FILE_YEM_NODE* slot = AppendYemLlist();
    if (slot)
        *slot = node;
    return slot != nullptr;
}

void CTreeFileLists::RestartLlist()
{
    m_pHead = m_pTail = nullptr;
    m_bFirstNode = true;
    if (m_nodes.blocks.size() > 1)
        m_nodes.blocks.resize(1);
    m_nodes.used = 0;
}

void CTreeFileLists::DeleteLlist()
{
    m_pHead = m_pTail = nullptr;
    m_bFirstNode = true;
    m_pYemHead = m_pYemTail = nullptr;
    m_bFirstYemNode = true;
    m_nodes = {};
    m_yemNodes = {};
}
