// The explorer's tree files against files built field by field from their
// layout: what a write stores, what a read keeps, the upgrade of each old
// version, and the last cameras.
#include "explorer/TreeFile.h"
#include "explorer/TreeFileUpgrade.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "tests/explorer/ScratchFolder.h"

#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace
{

using namespace morrik;
using fixture::Device;

const uint8_t kMac1[6] = { 0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F };
const uint8_t kMac2[6] = { 0x10, 0x20, 0x30, 0x40, 0x50, 0x61 };

void SetEntry(PASSWORD_ENTRY& entry, const char* user, const char* password)
{
    std::memset(&entry, 0, sizeof entry);
    // A field may be filled to its end, without a terminator.
    std::memcpy(entry.szUser, user, strnlen(user, sizeof entry.szUser));
    std::memcpy(entry.byPassword, password, strnlen(password, sizeof entry.byPassword));
}

FILE_NODE Folder(uint32_t no, uint32_t parent, const char* name)
{
    FILE_NODE node {};
    node.dwId = no;
    node.dwParentId = parent;
    std::strcpy(node.szName, name);
    node.bFolder = 1;
    return node;
}

FILE_NODE DeviceNode(uint32_t no, uint32_t parent, const char* name, const char* serial, const uint8_t mac[6])
{
    FILE_NODE node {};
    node.dwId = no;
    node.dwParentId = parent;
    std::strcpy(node.szName, name);
    std::strncpy(node.item.szSerial, serial, sizeof node.item.szSerial);
    std::memcpy(node.item.byMac, mac, 6);
    node.item.dwIpAddress = 0x0A000001; // 10.0.0.1
    std::strcpy(node.szAddress, "10.0.0.1");
    node.dwHttpPort = 8001;
    node.dwStreamPort = 8105;
    node.dwConfigPort = 8405;
    return node;
}

// The same devices as the fixture describes them.

Device FixtureDevice(uint32_t id, uint32_t parent, const char* name, const char* serial, const uint8_t mac[6])
{
    Device d;
    d.id = id;
    d.parent = parent;
    d.name = name;
    d.serial = serial;
    std::memcpy(d.mac, mac, 6);
    d.ip = 0x0A000001;
    d.address = "10.0.0.1";
    d.http = 8001;
    d.stream = 8105;
    d.config = 8405;
    return d;
}

class TreeFileTest : public ::testing::Test
{
protected:
    ScratchFolder folder;
    std::string path = folder.Path("qarn.info");

    void Write(const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
    }
    std::vector<uint8_t> Bytes()
    {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes);
        return bytes;
    }
};

TEST_F(TreeFileTest, ANewFileIsAHeaderAlone)
{
    ASSERT_TRUE(ResetFileIfNoFileIs(path));
    EXPECT_EQ(fixture::Header(0x01000003, 1052, 0, 164, 0), Bytes());

    // An existing file is kept as it is.
    const auto before = fixture::Join({ fixture::Header(0x01000003, 1052, 1, 164, 0),
        fixture::Version3Record(fixture::Folder(1, 0, "Site")) });
    Write(before);
    ASSERT_TRUE(ResetFileIfNoFileIs(path));
    EXPECT_EQ(before, Bytes());
}

TEST_F(TreeFileTest, AWriteStoresEveryFieldByTheLayout)
{
    TreeFileLists lists;
    lists.nodes.push_back(Folder(1, 0, "Site"));
    FILE_NODE dvr = DeviceNode(2, 1, "Gate", "SN-0001", kMac1);
    SetEntry(dvr.login, "admin", "secret");
    SetEntry(dvr.tableA[0], "u1", "p1");
    SetEntry(dvr.tableA[1], "u2", "p2");
    SetEntry(dvr.tableA[3], "late", "never"); // after the gap: not stored
    SetEntry(dvr.tableB[0], "v1", "q1");
    std::strcpy(dvr.szModel, "KX-16");
    std::strcpy(dvr.szVersion2, "2.10");
    lists.nodes.push_back(dvr);
    // A device named like a channel row is a device and is stored.
    FILE_NODE ch = DeviceNode(4, 0, "CH01", "", kMac2);
    SetEntry(ch.login, "", "ignored"); // no user: 32 zero bytes
    lists.nodes.push_back(ch);
    FILE_YEM_NODE server {};
    server.dwId = 1;
    std::strcpy(server.szName, "Directory");
    server.bServer = 1;
    std::strcpy(server.szServerAddress, "192.168.0.9");
    std::memcpy(server.byRegId, "group-0001", 10);
    lists.yemNodes.push_back(server);
    ResetFileIfNoFileIs(path);
    ASSERT_TRUE(ReadLlistAndUpdateFile(path, lists, true));

    Device gate = FixtureDevice(2, 1, "Gate", "SN-0001", kMac1);
    gate.login = { "admin", "secret" };
    gate.tableA = { { "u1", "p1" }, { "u2", "p2" }, {}, { "late", "never" } };
    gate.tableB = { { "v1", "q1" } };
    gate.model = "KX-16";
    gate.version = "2.10";
    fixture::Server s;
    s.id = 1;
    s.name = "Directory";
    s.server = true;
    s.address = "192.168.0.9";
    s.regId = "group-0001";
    const auto expected = fixture::Join({ fixture::Header(0x01000003, 1052, 3, 164, 1),
        fixture::Version3Record(fixture::Folder(1, 0, "Site")), fixture::Version3Record(gate),
        fixture::Version3Record(FixtureDevice(4, 0, "CH01", "", kMac2)), fixture::ServerRecord(s) });
    const auto bytes = Bytes();
    ASSERT_EQ(expected.size(), bytes.size());
    EXPECT_EQ(expected, bytes);
    // 10.0.0.1 with the first octet most significant.
    EXPECT_EQ(0x01, bytes[132 + 1052 + 180]);
    EXPECT_EQ(0x0A, bytes[132 + 1052 + 183]);

    // Read back: passwords plain, the list cut at its first gap.
    TreeFileLists back;
    ASSERT_EQ(TreeFileStatus::Current, ReadTreeFileAndConsistLlist(path, &back));
    ASSERT_EQ(3u, back.nodes.size());
    ASSERT_EQ(1u, back.yemNodes.size());
    EXPECT_STREQ("Gate", back.nodes[1].szName);
    EXPECT_EQ(0, std::memcmp("secret", back.nodes[1].login.byPassword, 7));
    EXPECT_STREQ("u2", back.nodes[1].tableA[1].szUser);
    EXPECT_EQ(0, back.nodes[1].tableA[3].szUser[0]);
    EXPECT_EQ(0, std::memcmp("p2", back.nodes[1].tableA[1].byPassword, 3));
    EXPECT_STREQ("CH01", back.nodes[2].szName);
    EXPECT_EQ(0, std::memcmp(back.yemNodes[0].byRegId, "group-0001", 10));
    EXPECT_STREQ("192.168.0.9", back.yemNodes[0].szServerAddress);

    // Without the registration-server branch no such record is written.
    ASSERT_TRUE(ReadLlistAndUpdateFile(path, back, false));
    EXPECT_EQ(132u + 3 * 1052, Bytes().size());
}

TEST_F(TreeFileTest, TextsAreCutToTheirFields)
{
    TreeFileLists lists;
    // 46 letters and a two-byte character: the character does not fit.
    std::string name(46, 'n');
    name += "\xC3\xA9";
    FILE_NODE node = DeviceNode(1, 0, "", "", kMac1);
    std::memcpy(node.szName, name.data(), 48);
    std::strcpy(node.szAddress, "camera-at-the-north-gate.example.net");
    lists.nodes.push_back(node);
    ResetFileIfNoFileIs(path);
    ASSERT_TRUE(ReadLlistAndUpdateFile(path, lists, true));
    const auto bytes = Bytes();
    const uint8_t* record = bytes.data() + 132;
    EXPECT_EQ(std::string(46, 'n'), std::string(reinterpret_cast<const char*>(record + 8)));
    EXPECT_EQ(0, record[8 + 46]);
    EXPECT_EQ(0, record[8 + 47]);
    // Only the first 24 bytes of the address text are stored.
    EXPECT_EQ(0, std::memcmp(record + 190, "camera-at-the-north-gate", 24));
    for (int i = 214; i < 318; ++i)
        ASSERT_EQ(0, record[i]) << i;
}

TEST_F(TreeFileTest, ReadDropsNamelessFoldersAndStopsAtAPartialRecord)
{
    const auto full = fixture::Join(
        { fixture::Header(0x01000003, 1052, 4, 164, 1), fixture::Version3Record(fixture::Folder(1, 0, "")),
            fixture::Version3Record(fixture::Folder(2, 0, "Kept")),
            fixture::Version3Record(FixtureDevice(3, 2, "Dvr", "S3", kMac1)),
            fixture::Version3Record(FixtureDevice(4, 2, "Cut", "S4", kMac2)) });
    auto cut = full;
    cut.resize(full.size() - 100);
    Write(cut);
    TreeFileLists lists;
    // Cut short, the file is damaged: what it holds whole is read.
    ASSERT_EQ(TreeFileStatus::Miscounted, ReadTreeFileAndConsistLlist(path, &lists));
    ASSERT_EQ(2u, lists.nodes.size());
    EXPECT_STREQ("Kept", lists.nodes[0].szName);
    EXPECT_STREQ("Dvr", lists.nodes[1].szName);
    EXPECT_TRUE(lists.yemNodes.empty());
}

// What the reader keeps of a record, field by field from the layout: each
// text up to its first NUL or, when it fills its field, cut to one byte
// less without splitting a character; a folder keeps no device fields; an
// account list ends at its first entry without a user name.
size_t CutLength(const uint8_t* text, size_t size)
{
    size_t n = strnlen(reinterpret_cast<const char*>(text), size);
    if (n == size) {
        n = size - 1;
        while (n > 0 && (text[n] & 0xC0) == 0x80)
            --n;
    }
    return n;
}

void ExpectedText(char* field, size_t size, const uint8_t* text)
{
    std::memcpy(field, text, CutLength(text, size));
}

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void ExpectedAccount(PASSWORD_ENTRY& entry, const uint8_t* in, const uint8_t* mac)
{
    std::memcpy(entry.szUser, in, 16);
    for (int i = 0; i < 16; ++i)
        entry.byPassword[i] = uint8_t(in[16 + i] ^ mac[i % 6]);
}

FILE_NODE ExpectedNode(const uint8_t* r)
{
    FILE_NODE n;
    std::memset(&n, 0, sizeof n);
    n.dwId = Le32(r);
    n.dwParentId = Le32(r + 4);
    ExpectedText(n.szName, sizeof n.szName, r + 8);
    n.wKept = uint16_t(r[56] | r[57] << 8);
    n.bFolder = r[58];
    n.bLookup = r[59];
    ExpectedText(n.szLookupHost, sizeof n.szLookupHost, r + 60);
    std::memcpy(n.dwLookup, r + 124, 16);
    std::memcpy(n.byGroupRest, r + 140, 16);
    ExpectedText(n.szAddress, sizeof n.szAddress, r + 190);
    if (n.bFolder)
        return n;
    std::memcpy(n.item.szSerial, r + 156, 24);
    n.item.dwIpAddress = Le32(r + 180);
    std::memcpy(n.item.byMac, r + 184, 6);
    if (r[318])
        ExpectedAccount(n.login, r + 318, n.item.byMac);
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES && r[350 + 32 * i]; ++i)
        ExpectedAccount(n.tableA[i], r + 350 + 32 * i, n.item.byMac);
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES && r[670 + 32 * i]; ++i)
        ExpectedAccount(n.tableB[i], r + 670 + 32 * i, n.item.byMac);
    n.dwHttpPort = Le32(r + 992);
    n.dwStreamPort = Le32(r + 996);
    n.dwConfigPort = Le32(r + 1000);
    std::memcpy(n.szModel, r + 1004, 16);
    std::memcpy(n.szVersion2, r + 1020, 32);
    return n;
}

// Records of random bytes (texts that fill their fields and end inside a
// character, bytes after a text's NUL, accounts after a gap, device bytes
// in folders), more than one block of the reader's, the file cut inside
// the last: the read keeps exactly what the layout says, padding zero,
// from the file as from its bytes.
TEST_F(TreeFileTest, ReadKeepsEveryFieldOfAnyRecordByTheLayout)
{
    std::mt19937 random(37);
    auto byte = [&] { return uint8_t(random()); };
    constexpr uint32_t kRecords = 700;
    std::vector<uint8_t> file = fixture::Header(0x01000003, 1052, kRecords, 164, 2);
    file.resize(132 + kRecords * 1052 + 2 * 164);
    for (uint32_t i = 0; i < kRecords; ++i) {
        uint8_t* r = file.data() + 132 + i * 1052;
        for (uint32_t b = 0; b < 1052; ++b)
            r[b] = byte();
        const uint32_t kind = random() % 8;
        r[58] = kind == 0 ? 1 : 0; // some folders
        if (kind == 1) {
            r[58] = 1; // a folder without a name: dropped
            r[8] = 0;
        }
        if (kind == 2) {
            // Texts that fill their fields and end on the lead byte or
            // inside a two-byte character; the name a text with a NUL.
            r[60 + 62] = 0xC3;
            r[60 + 63] = 0xA9;
            r[190 + 127] = 0xC3;
            r[8 + 5] = 0;
        }
        if (kind == 3) {
            r[318] = 0; // no login
            r[350 + 32 * 4] = 0; // a gap in each list
            r[670] = 0;
        }
        if (kind == 4)
            std::memset(r + 8, 'x', 48); // a name of ASCII that fills its field
    }
    for (size_t b = 132 + kRecords * 1052; b < file.size(); ++b)
        file[b] = byte();

    std::vector<FILE_NODE> expected;
    for (uint32_t i = 0; i < kRecords; ++i) {
        const uint8_t* r = file.data() + 132 + i * 1052;
        if (!(r[58] && r[8] == 0))
            expected.push_back(ExpectedNode(r));
    }
    auto expectSame = [&](const TreeFileLists& lists, size_t nodes) {
        ASSERT_EQ(nodes, lists.nodes.size());
        for (size_t i = 0; i < nodes; ++i)
            ASSERT_EQ(0, std::memcmp(&expected[i], &lists.nodes[i], sizeof(FILE_NODE))) << "node " << i;
    };

    Write(file);
    TreeFileLists lists;
    ASSERT_EQ(TreeFileStatus::Current, ReadTreeFileAndConsistLlist(path, &lists));
    expectSame(lists, expected.size());
    ASSERT_EQ(2u, lists.yemNodes.size());
    TreeFileLists fromBytes;
    ASSERT_EQ(TreeFileStatus::Current, ConsistLlistFromBytes(file, &fromBytes));
    expectSame(fromBytes, expected.size());
    ASSERT_EQ(2u, fromBytes.yemNodes.size());
    EXPECT_EQ(0, std::memcmp(&lists.yemNodes[1], &fromBytes.yemNodes[1], sizeof(FILE_YEM_NODE)));

    // Cut inside record 600: the 599 before it, no server records.
    file.resize(132 + 599 * 1052 + 500);
    size_t before = 0;
    for (uint32_t i = 0; i < 599; ++i) {
        const uint8_t* r = file.data() + 132 + i * 1052;
        before += !(r[58] && r[8] == 0);
    }
    Write(file);
    ASSERT_EQ(TreeFileStatus::Miscounted, ReadTreeFileAndConsistLlist(path, &lists));
    expectSame(lists, before);
    EXPECT_TRUE(lists.yemNodes.empty());
}

// What a write stores of a node, field by field from the layout: the name
// cut as the reader cuts it, the look-up server up to 63 bytes, the first
// 24 bytes of the address text; for a device the key, the accounts up to
// the first without a user name scrambled with the MAC, the ports and the
// model and version fields whole; every other byte zero.
void PutLe32(std::vector<uint8_t>& r, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        r[at + i] = uint8_t(v >> (8 * i));
}

void ExpectedAccountBytes(std::vector<uint8_t>& r, size_t at, const PASSWORD_ENTRY& entry, const uint8_t* mac)
{
    std::memcpy(&r[at], entry.szUser, 16);
    for (int i = 0; i < 16; ++i)
        r[at + 16 + i] = uint8_t(entry.byPassword[i] ^ mac[i % 6]);
}

std::vector<uint8_t> ExpectedRecord(const FILE_NODE& n)
{
    std::vector<uint8_t> r(1052, 0);
    PutLe32(r, 0, n.dwId);
    PutLe32(r, 4, n.dwParentId);
    std::memcpy(&r[8], n.szName, CutLength(reinterpret_cast<const uint8_t*>(n.szName), 48));
    r[56] = uint8_t(n.wKept);
    r[57] = uint8_t(n.wKept >> 8);
    r[58] = n.bFolder;
    r[59] = n.bLookup;
    std::memcpy(&r[60], n.szLookupHost, strnlen(n.szLookupHost, 63));
    std::memcpy(&r[124], n.dwLookup, 16);
    std::memcpy(&r[140], n.byGroupRest, 16);
    std::memcpy(&r[190], n.szAddress, std::min<size_t>(strnlen(n.szAddress, 128), 24));
    if (n.bFolder)
        return r;
    std::memcpy(&r[156], n.item.szSerial, 24);
    PutLe32(r, 180, n.item.dwIpAddress);
    std::memcpy(&r[184], n.item.byMac, 6);
    if (n.login.szUser[0])
        ExpectedAccountBytes(r, 318, n.login, n.item.byMac);
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES && n.tableA[i].szUser[0]; ++i)
        ExpectedAccountBytes(r, 350 + 32 * i, n.tableA[i], n.item.byMac);
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES && n.tableB[i].szUser[0]; ++i)
        ExpectedAccountBytes(r, 670 + 32 * i, n.tableB[i], n.item.byMac);
    PutLe32(r, 992, n.dwHttpPort);
    PutLe32(r, 996, n.dwStreamPort);
    PutLe32(r, 1000, n.dwConfigPort);
    std::memcpy(&r[1004], n.szModel, 16);
    std::memcpy(&r[1020], n.szVersion2, 32);
    return r;
}

// Nodes of random bytes (texts without a terminator that end inside a
// character, accounts after a gap, device fields in folders): the file
// holds each as the layout says.
TEST_F(TreeFileTest, AWriteStoresAnyNodeByTheLayout)
{
    std::mt19937 random(38);
    TreeFileLists lists;
    for (int i = 0; i < 300; ++i) {
        FILE_NODE& node = lists.nodes.emplace_back();
        uint8_t* bytes = reinterpret_cast<uint8_t*>(&node);
        for (size_t b = 0; b < sizeof node; ++b)
            bytes[b] = uint8_t(random() % 3 == 0 ? 0 : random());
        const uint32_t kind = random() % 6;
        node.bFolder = kind == 0 ? 1 : 0;
        if (kind == 1) {
            std::memset(node.szName, 'n', 46);
            node.szName[46] = char(0xC3); // a character cut by the field's end
            node.szName[47] = char(0xA9);
            std::memset(node.szLookupHost, 'h', 64);
            std::memset(node.szAddress, 'a', 128);
        }
        if (kind == 2) {
            node.login.szUser[0] = 0;
            node.tableA[3].szUser[0] = 0;
            node.tableB[0].szUser[0] = 0;
        }
    }
    ResetFileIfNoFileIs(path);
    ASSERT_TRUE(ReadLlistAndUpdateFile(path, lists, false));
    const auto bytes = Bytes();
    ASSERT_EQ(132u + 300 * 1052, bytes.size());
    for (size_t i = 0; i < 300; ++i) {
        const std::vector<uint8_t> record(
            bytes.begin() + 132 + i * 1052, bytes.begin() + 132 + (i + 1) * 1052);
        ASSERT_EQ(ExpectedRecord(lists.nodes[i]), record) << "node " << i;
    }
}

// The upgrade of each old version, against the current layout the fixture
// gives for it.
TEST_F(TreeFileTest, OldVersionsComeOutCurrent)
{
    Device dvr = FixtureDevice(2, 1, "Dvr", "SN-9", kMac1);
    dvr.login = { "admin", "pw" };
    dvr.tableA = { { "a", "1" }, { "b", "2" } };
    dvr.tableB = { { "c", "3" } };
    dvr.model = "M16";
    dvr.version = "v2";
    fixture::Server s;
    s.id = 1;
    s.name = "Dir";
    s.server = true;
    s.address = "dir.example";

    struct Case {
        uint32_t version;
        size_t nodeSize, yemSize;
        bool fromVersion2;
    } cases[] = {
        { 0x01000000, 1052, 164, false },
        { 0x01000001, 948, 160, false },
        { 0x01000002, 1052, 164, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Write(fixture::Join({ fixture::Header(c.version, uint32_t(c.nodeSize), 2, uint32_t(c.yemSize), 1),
            fixture::OldRecord(fixture::Folder(1, 0, "Site"), c.version, c.nodeSize),
            fixture::OldRecord(dvr, c.version, c.nodeSize), fixture::ServerRecord(s, false, c.yemSize) }));
        EXPECT_EQ(1, UpgradeTreeFile(path));
        const auto expected = fixture::Join({ fixture::Header(0x01000003, 1052, 2, 164, 1),
            fixture::UpgradedRecord(fixture::Folder(1, 0, "Site"), c.fromVersion2),
            fixture::UpgradedRecord(dvr, c.fromVersion2),
            fixture::ServerRecord(s, c.version != 0x01000002) });
        EXPECT_EQ(expected, Bytes());

        // Scrambled exactly once: the read gives the plain password back.
        TreeFileLists lists;
        ASSERT_EQ(TreeFileStatus::Current, ReadTreeFileAndConsistLlist(path, &lists));
        ASSERT_EQ(2u, lists.nodes.size());
        EXPECT_EQ(0, std::memcmp("pw", lists.nodes[1].login.byPassword, 3));
        EXPECT_STREQ("b", lists.nodes[1].tableA[1].szUser);
    }
}

TEST_F(TreeFileTest, EmptyFilesAreDeletedAndUnusableOnesKept)
{
    Write({});
    EXPECT_EQ(-1, UpgradeTreeFile(path));
    EXPECT_FALSE(FileExists(path));
    struct Case {
        std::vector<uint8_t> bytes;
        int result;
    };
    const std::vector<Case> cases = {
        { fixture::Header(0x80000000u, 1052, 0, 164, 0), 0 },
        { fixture::Header(0x99999999u, 1052, 0, 164, 0), 0 },
        { fixture::Header(0x00FFFFFFu, 1052, 0, 164, 0), 0 },
        { std::vector<uint8_t>(131, 0x01), -1 },
        { std::vector<uint8_t>(1, 0x03), -1 },
    };
    int kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes.size()));
        // A read in passing leaves it where it is, as it is.
        Write(c.bytes);
        EXPECT_EQ(c.result, UpgradeTreeFile(path));
        EXPECT_EQ(c.bytes, Bytes());
        // The start moves it aside, beside the new empty file, never over
        // one kept before.
        TreeFileMovedAside movedTo;
        EXPECT_TRUE(ResetFileIfNoFileIs(path, &movedTo));
        const std::string aside = path + ".unreadable" + (kept++ ? "-" + std::to_string(kept) : "");
        EXPECT_EQ(aside, movedTo.path);
        EXPECT_FALSE(movedTo.damaged);
        std::vector<uint8_t> moved;
        EXPECT_EQ(FileReadResult::Read, ReadFileBytes(aside, moved));
        EXPECT_EQ(c.bytes, moved);
        EXPECT_EQ(fixture::Header(0x01000003, 1052, 0, 164, 0), Bytes());
    }
}

TEST_F(TreeFileTest, LastCamerasFollowTheirDevicesThroughAWrite)
{
    fixture::LastCam cam0, cam1, cam2;
    cam0.id = 7; // renumbered by the write
    cam0.serial = "SN-B";
    cam1.id = 9; // its device is gone: the number stays
    cam1.serial = "SN-GONE";
    std::memcpy(cam2.mac, kMac1, 6); // by MAC
    Write(fixture::Header(0x01000003, 1052, 0, 164, 0, { cam0, cam1, cam2 }));

    TreeFileLists lists;
    lists.nodes.push_back(DeviceNode(1, 0, "A", "SN-A", kMac1));
    // Number 2 was a channel row: numbered, not written.
    lists.nodes.push_back(DeviceNode(3, 0, "B", "SN-B", kMac2));
    ASSERT_TRUE(ReadLlistAndUpdateFile(path, lists, true));
    const auto bytes = Bytes();
    const TREE_FILE_HEADER header = DecodeTreeFileHeader(bytes.data());
    EXPECT_EQ(3, int32_t(header.lastCam[0].dwId));
    EXPECT_EQ(9, int32_t(header.lastCam[1].dwId));
    EXPECT_EQ(1, int32_t(header.lastCam[2].dwId));

    FILE_NODE node {};
    ASSERT_TRUE(GetLastCam(path, 0, &node));
    EXPECT_STREQ("B", node.szName);
    CAM_SERIAL_MAC_INFO key {};
    ASSERT_TRUE(GetLastCamKey(path, 2, &key));
    EXPECT_EQ(0, std::memcmp(key.byMac, kMac1, 6));
    EXPECT_EQ(0, std::strncmp(key.szSerial, "SN-A", 24));
}

TEST_F(TreeFileTest, GetLastCamByNumberAndByScan)
{
    TreeFileLists lists;
    lists.nodes.push_back(Folder(1, 0, "F"));
    lists.nodes.push_back(DeviceNode(2, 1, "A", "SN-A", kMac1));
    ResetFileIfNoFileIs(path);
    ASSERT_TRUE(ReadLlistAndUpdateFile(path, lists, true));
    FILE_NODE node {};

    // Below 1 there is no record to look at.
    for (int32_t number : { 0, -1 }) {
        ASSERT_TRUE(SetLastCam(path, 0, number, "SN-A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", kMac1));
        EXPECT_FALSE(GetLastCam(path, 0, &node)) << number;
    }
    // A folder at the number.
    SetLastCam(path, 0, 1, "SN-A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", kMac1);
    EXPECT_FALSE(GetLastCam(path, 0, &node));
    // Past the end: found by scan, and the number is stored.
    SetLastCam(path, 0, 40, "SN-A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", kMac1);
    ASSERT_TRUE(GetLastCam(path, 0, &node));
    EXPECT_STREQ("A", node.szName);
    EXPECT_EQ(2, int32_t(DecodeTreeFileHeader(Bytes().data()).lastCam[0].dwId));
    EXPECT_FALSE(GetLastCam(path, 3, &node));

    RowIdentity row {};
    std::strcpy(row.szSerial, "SN-A");
    EXPECT_EQ(2, ReadTreeFileAndFindNoOfMacAndSerial(path, row, false));
    CAM_SERIAL_MAC_INFO key {};
    key.dwIpAddress = 0x0A000001;
    EXPECT_EQ(2, ReadTreeFileAndFindNoOfMacAndSerial(path, key));
    key.dwIpAddress = 0x0A000002;
    EXPECT_EQ(-1, ReadTreeFileAndFindNoOfMacAndSerial(path, key));
}

TEST(TreeFileMatching, SerialThenMacThenAddress)
{
    FileItemType item {};
    std::strcpy(item.szSerial, "S1");
    std::memcpy(item.byMac, kMac1, 6);
    RowIdentity row {};
    std::strcpy(row.szSerial, "S2");
    std::memcpy(row.byMac, kMac1, 6);
    // Both serials set: they decide, even when the MACs are equal.
    EXPECT_FALSE(CompareDVR(item, "", 0, row, false));
    row.szSerial[0] = 0;
    EXPECT_TRUE(CompareDVR(item, "", 0, row, false));
    std::memset(row.byMac, 0, 6);
    std::strcpy(row.szAddress, "cam.example");
    row.dwConfigPort = 8405;
    // One serial alone does not decide: the address texts do.
    EXPECT_TRUE(CompareDVR(item, "cam.example", 8405, row, false));
    EXPECT_FALSE(CompareDVR(item, "cam.other", 8405, row, false));
    item.szSerial[0] = 0;
    EXPECT_TRUE(CompareDVR(item, "cam.example", 8405, row, true));
    EXPECT_FALSE(CompareDVR(item, "cam.example", 9000, row, true));
    EXPECT_TRUE(CompareDVR(item, "cam.example", 9000, row, false));
    // Zero bytes never match.
    RowIdentity empty {};
    FileItemType none {};
    EXPECT_FALSE(CompareDVR(none, "", 0, empty, true));
    LastCamInfo last {};
    EXPECT_FALSE(CompareCAM(none, last));
}

} // namespace
