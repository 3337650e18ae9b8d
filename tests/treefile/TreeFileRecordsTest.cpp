// What the record codec keeps of a text that fills its field in the file
// (no terminator, a two-byte character across its last byte): the text up
// to that character, whichever program reads it, never half of it.
#include "treefile/TreeFileRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

namespace at = TreeFileOffset;

// `width - 2` letters, then "é" (0xC3 0xA9) in the field's last two bytes.
void FillWithCutCharacter(uint8_t* field, size_t width)
{
    std::memset(field, 'x', width - 2);
    field[width - 2] = 0xC3;
    field[width - 1] = 0xA9;
}

std::string Letters(size_t width)
{
    return std::string(width - 2, 'x');
}

struct Rules {
    const char* program;
    const RecordRules& rules;
};
const Rules kPrograms[] = { { "Setup", SETUP_RECORDS }, { "explorer", EXPLORER_RECORDS } };

TEST(TreeFileRecords, ATextThatFillsItsFieldComesBackBeforeTheCharacterItsEndCuts)
{
    for (const uint8_t folder : { 0, 1 }) {
        uint8_t record[FILE_NODE_SIZE] = {};
        record[at::Folder] = folder;
        FillWithCutCharacter(record + at::Name, at::NameSize);
        FillWithCutCharacter(record + at::LookupHost, 64);
        FillWithCutCharacter(record + at::Address, at::AddressSize);
        for (const Rules& program : kPrograms) {
            SCOPED_TRACE(std::string(program.program) + (folder ? " folder" : " device"));
            FILE_NODE node;
            DecodeFileNode(record, sizeof record, &node, program.rules);
            EXPECT_EQ(Letters(at::NameSize), node.szName);
            EXPECT_EQ(Letters(64), node.szLookupHost);
            EXPECT_EQ(Letters(at::AddressSize), node.szAddress);
        }
    }

    uint8_t record[FILE_YEM_NODE_SIZE] = {};
    FillWithCutCharacter(record + at::Name, at::NameSize);
    FillWithCutCharacter(record + at::YemServerAddress, 64);
    FILE_YEM_NODE node;
    DecodeFileYemNode(record, sizeof record, &node);
    EXPECT_EQ(Letters(at::NameSize), node.szName);
    EXPECT_EQ(Letters(64), node.szServerAddress);
}

} // namespace
