// The floor of the device tree's start-up: a plain Qt tree window that
// reads the DVR tree file and shows the same rows ("My DVR" open with its
// devices and folders, "Local Area DVR", "ZPT"), painted once.
#pragma once

#include <QTreeWidget>

#include <memory>
#include <string>

namespace bench_tree
{

std::unique_ptr<QTreeWidget> StartQtTree(QWidget* parent, const std::string& treeFile, int width, int height);

} // namespace bench_tree
