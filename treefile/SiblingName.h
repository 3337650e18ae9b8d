// The name a row takes among the rows of one folder, in both programs: the
// name itself when no sibling has it, else the first of "name(2)",
// "name(3)" ... that none has. Adding a device and reading a tree file
// (whose older writers could leave two siblings of one name) name alike.
#pragma once

#include "codecs/DecimalText.h"

#include <string>

template <class Taken> std::string FreeSiblingName(const std::string& name, Taken taken)
{
    std::string free = name;
    for (int n = 2; taken(free); ++n)
        free = name + "(" + DecimalText(static_cast<unsigned long>(n)) + ")";
    return free;
}
