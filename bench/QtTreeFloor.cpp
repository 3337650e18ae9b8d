/*
 * Builds a plain QTreeWidget with three fixed top rows, then fills "My DVR" from the tree file:
 * after a header of TREE_FILE_HEADER_SIZE bytes, each FILE_NODE_SIZE record holds an id at offset
 * 0, a parent id at 4 and a name of at most 48 Latin-1 bytes at 8. The tree is expanded, shown and
 * grabbed once, so its first paint is part of the work measured.
 */
#include "QtTreeFloor.h"

#include "platform/base/FileIo.h"
#include "treefile/TreeFileRecords.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace bench_tree
{

std::unique_ptr<QTreeWidget> StartQtTree(QWidget* parent, const std::string& treeFile, int width, int height)
{
    auto tree = std::make_unique<QTreeWidget>(parent);
    tree->setHeaderHidden(true);
    tree->resize(width, height);
    std::vector<uint8_t> bytes;
    ReadWholeFile(treeFile, bytes);
    auto* my = new QTreeWidgetItem(tree.get(), QStringList(QStringLiteral("My DVR")));
    new QTreeWidgetItem(tree.get(), QStringList(QStringLiteral("Local Area DVR")));
    new QTreeWidgetItem(tree.get(), QStringList(QStringLiteral("ZPT")));
    std::unordered_map<uint32_t, QTreeWidgetItem*> byId;
    // A short trailing record is dropped; a file shorter than the header adds no rows.
    for (size_t at = TREE_FILE_HEADER_SIZE; at + FILE_NODE_SIZE <= bytes.size(); at += FILE_NODE_SIZE) {
        uint32_t id, parentId;
        std::memcpy(&id, &bytes[at], 4);
        std::memcpy(&parentId, &bytes[at + 4], 4);
        const char* name = reinterpret_cast<const char*>(&bytes[at + 8]);
        auto it = byId.find(parentId);
        // A parent must come earlier in the file to be found; a zero or not-yet-seen parent id
        // puts the row straight under "My DVR".
        auto* item = new QTreeWidgetItem(parentId && it != byId.end() ? it->second : my,
            QStringList(QString::fromLatin1(name, int(strnlen(name, 48)))));
        // With a duplicate id, emplace keeps the first item, so later children attach to it.
        byId.emplace(id, item);
    }
    my->setExpanded(true);
    tree->show();
    benchmark::DoNotOptimize(tree->grab());
    return tree;
}

} // namespace bench_tree
