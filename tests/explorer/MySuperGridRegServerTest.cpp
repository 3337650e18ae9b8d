// The device tree fed by the registration server itself: the download
// thread lists a group from the simulated server over FTP, and each device
// it posts is merged into the tree as the explorer dialogs hand it on.
#include "tests/explorer/MySuperGridFixture.h"

#include "explorer/ThreadZpt.h"
#include "platform/base/TestServices.h"
#include "platform/msg/WndBase.h"
#include "sim/FtpServer.h"
#include "tests/explorer/FileDevices.h"
#include "tests/support/OtherTreeWriter.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace morrik_test
{
namespace
{

constexpr char kServer[] = "127.0.0.1";

// Takes the posted devices as the explorer dialogs do: copy, free, merge.
class RecordOwner : public CWndBase
{
public:
    CMySuperGrid* grid = nullptr;
    int received = 0;

private:
    LRESULT OnRecord(WPARAM wParam, LPARAM)
    {
        auto* node = reinterpret_cast<morrik::ZPT_NODE*>(wParam);
        const morrik::ZPT_NODE copy = *node;
        std::free(node);
        ++received;
        grid->RetYemMsg(&copy);
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordOwner, CWndBase)
ON_MESSAGE(WM_REGSERVER_RECORD, OnRecord)
END_MESSAGE_MAP()

sim::RegisteredDevice GroupDevice(const char* group, int i)
{
    sim::RegisteredDevice d = sim::MakeRegisteredDevice(group, i);
    d.name = group;
    return d;
}

// The server lists group GRP-A (devices 0 to 2) to the grid, as the
// explorer asks it for the group; device 1 at `address1` when given.
void ListGroupA(CMySuperGrid& grid, const char* address1 = nullptr)
{
    sim::FtpServer server;
    for (int i = 0; i < 3; ++i) {
        sim::RegisteredDevice device = GroupDevice("GRP-A", i);
        if (i == 1 && address1)
            device.address = address1;
        server.AddDevice(device);
    }
    server.AddDevice(GroupDevice("GRP-B", 7));
    ASSERT_TRUE(server.Start(kServer, REGSERVER_FTP_PORT));
    RecordOwner owner;
    owner.grid = &grid;
    ASSERT_TRUE(owner.CreateMessageWindow());
    CThreadZpt* thread = nullptr;
    grid.SendYemMsg(); // no owner dialog: asks nothing
    ASSERT_TRUE(ReqFindMsg(thread, &owner, 0x502, kServer, "GRP-A", nullptr, nullptr));
    ASSERT_NE(nullptr, thread);
    EXPECT_TRUE(PumpMessagesUntil([&] { return owner.received >= 3; }, 20000));
    PumpWaitingMessages();
    thread->Stop();
    delete thread;
    owner.DestroyWindow();
    server.Stop();
}

// A saved recorder that is device 1 of the group.
FILE_NODE GroupDevice1(uint32_t no, uint32_t parent, const char* name)
{
    FILE_NODE saved = FileNode(no, parent, name, false, 1);
    saved.item.byMac[2] = 0x9E;
    return saved;
}

TEST_F(MySuperGridTest, AGroupListedByTheServerFillsItsFolder)
{
    OpenWith({ GroupDevice1(1, 0, "Front desk") });
    ASSERT_NO_FATAL_FAILURE(ListGroupA(grid));

    const Item* group = Find("GRP-A");
    ASSERT_EQ(3u, group->m_listChild.size());
    const CItemInfo* first = Find("GRP-A-00:1B:9E:00:00:00")->m_lpNodeInfo;
    EXPECT_STREQ("198.51.0.0", first->m_szAddress);
    EXPECT_STREQ("key00000", first->m_szSerial);
    EXPECT_EQ(1, first->m_bLookup);
    EXPECT_EQ(0x9E, first->m_byMac[2]);

    // The saved recorder takes the address the server holds for it, in the
    // tree and in its file.
    const CItemInfo* desk = Find("Front desk")->m_lpNodeInfo;
    EXPECT_EQ(1, desk->m_bLookup);
    EXPECT_STREQ("198.51.0.1", desk->m_szAddress);
    EXPECT_EQ(0xC6330001u, desk->m_dwIp);
    const TreeFileLists file = ReadFile();
    ASSERT_EQ(1u, file.nodes.size());
    EXPECT_EQ(1, file.nodes[0].bLookup);
    EXPECT_EQ(0xC6330001u, file.nodes[0].item.dwIpAddress);
    EXPECT_STREQ("GRP-A", reinterpret_cast<const char*>(file.nodes[0].dwLookup));
}

// One recorder saved in two folders: "LAN/Rec" at its own address, and
// "Away/Rec", whose address the server looks up. Another program keeps
// "LAN/Rec" first in the file. The server's answer for the recorder goes to
// the row it changes ("Away/Rec", the first in the tree), and to that
// copy's record alone, wherever the file keeps it.
TEST_F(MySuperGridTest, TheServersAddressChangesTheRecordOfTheCopyItChanges)
{
    FILE_NODE lan = GroupDevice1(2, 1, "Rec");
    FILE_NODE away = GroupDevice1(4, 3, "Rec");
    away.bLookup = 1;
    away.item.dwIpAddress = 0x7F000063;
    away.dwConfigPort = 18405;
    TreeFileLists lists;
    lists.nodes = { FileNode(1, 0, "LAN", true), lan, FileNode(3, 0, "Away", true), away };
    OpenWith(lists.nodes);
    ASSERT_NO_FATAL_FAILURE(ListGroupA(grid));
    // The other program's save, with the address the server gave.
    away.item.dwIpAddress = 0xC6330001u;
    lists.nodes[3] = away;
    lists.yemNodes = ReadFile().yemNodes;
    ASSERT_NO_FATAL_FAILURE(WriteFile(lists));
    ASSERT_NO_FATAL_FAILURE(ListGroupA(grid));

    std::map<std::string, FILE_NODE> copies = explorer_test::DevicesByPath(ReadFile());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies["LAN/Rec"].item.dwIpAddress, lan.item.dwIpAddress) << "the other copy's record";
    EXPECT_EQ(copies["LAN/Rec"].dwConfigPort, lan.dwConfigPort);
    EXPECT_EQ(copies["Away/Rec"].item.dwIpAddress, 0xC6330001u);
    EXPECT_EQ(copies["Away/Rec"].dwConfigPort, 18405u);
}

// The server gives a looked-up recorder a new address while another
// program, in a process of its own, holds the tree file's lock past the
// grid's bounded wait, and lets it go. The address, which no later save of
// the person would carry, is written a moment later.
TEST_F(MySuperGridTest, AServersAddressThatMetTheOtherProgramsLockIsWrittenLater)
{
    ManualClock clock;
    ScopedService<IClock> clockScope(&clock);
    FILE_NODE away = GroupDevice1(2, 1, "Rec");
    away.bLookup = 1;
    away.item.dwIpAddress = 0x7F000063;
    OpenWith({ FileNode(1, 0, "Away", true), away });
    ASSERT_NO_FATAL_FAILURE(ListGroupA(grid));
    COtherWriter other(scratch.Dir(), Path(), {}, 60000);
    ASSERT_TRUE(other.Locked());
    ASSERT_NO_FATAL_FAILURE(ListGroupA(grid, "198.51.100.7"));
    EXPECT_EQ(other.End(), 0);
    clock.Advance(1000);
    PumpWaitingMessages();
    EXPECT_EQ(explorer_test::DevicesByPath(ReadFile())["Away/Rec"].item.dwIpAddress, 0xC6336407u);
}

// The server gives a looked-up recorder a new address, which the grid
// writes into its record in place; another program, in a process of its
// own, then saves another address for it. The grid's next save, made for a
// new folder, keeps the other program's address: what the grid wrote in
// place is no change of its own to make again.
TEST_F(MySuperGridTest, AnAddressWrittenInPlaceGivesWayToTheOtherProgramsLaterOne)
{
    FILE_NODE away = GroupDevice1(2, 1, "Rec");
    away.bLookup = 1;
    away.item.dwIpAddress = 0x7F000063;
    OpenWith({ FileNode(1, 0, "Away", true), away });
    ASSERT_NO_FATAL_FAILURE(ListGroupA(grid));
    ASSERT_NO_FATAL_FAILURE(ListGroupA(grid, "198.51.100.7"));
    ASSERT_EQ(explorer_test::DevicesByPath(ReadFile())["Away/Rec"].item.dwIpAddress, 0xC6336407u);

    constexpr uint32_t kLater = 0xCB007109; // 203.0.113.9
    TreeFileLists theirs = ReadFile();
    for (FILE_NODE& node : theirs.nodes)
        if (!node.bFolder) {
            node.item.dwIpAddress = kLater;
            std::snprintf(node.szAddress, sizeof node.szAddress, "203.0.113.9");
        }
    COtherWriter other(scratch.Dir(), Path(), BuildTreeFileBytes(NewTreeFileHeader(), theirs, true), 0);
    ASSERT_TRUE(other.Locked());
    ASSERT_EQ(other.End(), 0);

    ASSERT_NE(grid.HowToInsertFolder(grid.GetCurIndex(grid.m_pMyRoot), "New"), nullptr);
    const std::map<std::string, FILE_NODE> saved = explorer_test::DevicesByPath(ReadFile());
    ASSERT_EQ(saved.count("Away/Rec"), 1u);
    EXPECT_EQ(saved.at("Away/Rec").item.dwIpAddress, kLater) << "the other program's address holds";
}

} // namespace
} // namespace morrik_test
