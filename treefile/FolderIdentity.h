// A folder's lasting identity: the 16-bit word of its record, which the
// file leaves to the programs. Names and places change by either program
// between two merges; the word does not, so a merge pairs folders by it
// before it guesses from names. 0 is no identity (files of older builds),
// and every folder of one tree holds an identity of its own.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class CCompactTreeImage;

class CFolderIds
{
public:
    // Every identity held in the tree first, so that none given out later
    // is one of them.
    void Note(uint16_t id)
    {
        if (id)
            m_used[id] = true;
    }
    // Then each folder in tree order: its own identity the first time it is
    // met; else (none, or a copy's) a fresh one.
    uint16_t Keep(uint16_t id)
    {
        if (id && !m_kept[id]) {
            m_kept[id] = true;
            return id;
        }
        return Fresh();
    }
    // A random identity that no folder noted holds; 0 when all are held.
    uint16_t Fresh();

private:
    std::vector<bool> m_used = std::vector<bool>(65536), m_kept = std::vector<bool>(65536);
};

// The identities the folders of a file hold, each held by one folder
// there: for a program, those of the file as it last read or wrote it.
std::set<uint16_t> FolderIdsHeldOnce(const CCompactTreeImage& image);

// `word`(node) gives the identity of a folder to keep in, null for any
// other row; the rows are the nodes under `root` (m_listChild).
template <class Node, class Word, class Visit> void VisitFolderIds(const Node* root, Word word, Visit visit)
{
    auto walk = [&](auto& self, const Node* parent) -> void {
        for (Node* child : parent->m_listChild) {
            if (uint16_t* id = word(child))
                visit(*id);
            self(self, child);
        }
    };
    if (root)
        walk(walk, root);
}

// Before a save: every folder under `root` keeps its identity, and one
// that has none, or whose identity a folder before it holds, gets a
// fresh one, which it keeps from then on.
template <class Node, class Word> void KeepFolderIds(const Node* root, Word word)
{
    CFolderIds ids;
    VisitFolderIds(root, word, [&](uint16_t& id) { ids.Note(id); });
    VisitFolderIds(root, word, [&](uint16_t& id) { id = ids.Keep(id); });
}

// The identity of a folder made under `root` now.
template <class Node, class Word> uint16_t NewFolderId(const Node* root, Word word)
{
    CFolderIds ids;
    VisitFolderIds(root, word, [&](uint16_t& id) { ids.Note(id); });
    return ids.Fresh();
}
