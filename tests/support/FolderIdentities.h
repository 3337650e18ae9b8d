// What both programs' saves keep of folder identities, for the same tree:
// folders "A old" (no identity), "B kept" and "C twice" (one identity,
// held twice) and device "D" (word 0x55). `first`: the words after the
// first save; `second`: after a folder "E new" was made and saved.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

inline void ExpectFolderIdentitiesKept(
    const std::map<std::string, uint16_t>& first, std::map<std::string, uint16_t> second)
{
    EXPECT_EQ(first.at("B kept"), 0x4321);
    EXPECT_EQ(first.at("D"), 0x55) << "a device's word as read";
    const std::set<uint16_t> folders { first.at("A old"), first.at("B kept"), first.at("C twice") };
    EXPECT_EQ(folders.size(), 3u) << "each folder its own";
    EXPECT_EQ(folders.count(0), 0u);
    const uint16_t made = second.at("E new");
    second.erase("E new");
    EXPECT_EQ(second, first) << "kept through the next save";
    EXPECT_NE(made, 0);
    EXPECT_EQ(folders.count(made), 0u);
}
