// What the explorer dialogs' tests share: a host window that records what
// the explorers tell it, simulated devices answering discovery on loopback,
// a registration server's FTP role, and the install folder with its
// registry values and tree file.
#pragma once

#include "explorer/ItemInfo.h"
#include "explorer/SuperGridCtrl.h"
#include "explorer/TreeFile.h"
#include "tests/explorer/FileDevices.h"
#include "tests/explorer/ScratchFolder.h"

#include "platform/base/Services.h"
#include "platform/base/Settings.h"
#include "platform/base/TestServices.h"
#include "platform/msg/WndBase.h"
#include "platform/ui/Wnd.h"
#include "sim/DiscoveryResponder.h"
#include "sim/FtpServer.h"
#include "tests/support/SuitePaths.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace explorer_test
{

struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    CString text; // the row text of a row's data
};

// The host program's window: keeps every explorer message it receives.
class ExplorerHost : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0x464 && message <= 0x479) {
            Notice n { message, wParam, lParam, {} };
            if ((message == 0x466 || message == 0x46A) && lParam)
                n.text = reinterpret_cast<const morrik::CItemInfo*>(lParam)->GetItemText();
            notices.push_back(n);
            if (onNotice)
                onNotice(n);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Notice> Of(UINT message) const
    {
        std::vector<Notice> found;
        for (const Notice& n : notices)
            if (n.message == message)
                found.push_back(n);
        return found;
    }
    std::vector<Notice> notices;
    // Called with each message as it comes, while its sender waits.
    std::function<void(const Notice&)> onNotice;
};

// The child row of `parent` with this text, or null.
inline morrik::CSuperGridCtrl::CTreeItem* Child(morrik::CSuperGridCtrl::CTreeItem* parent, const char* text)
{
    if (!parent)
        return nullptr;
    for (morrik::CSuperGridCtrl::CTreeItem* child : parent->m_listChild)
        if (child->m_lpNodeInfo->GetItemText() == text)
            return child;
    return nullptr;
}

// Where a person points at a shown row: just inside its label, in the
// tree's client coordinates.
inline CPoint RowPoint(morrik::CSuperGridCtrl* grid, const morrik::CSuperGridCtrl::CTreeItem* node)
{
    CRect label;
    grid->GetItemRect(grid->GetCurIndex(node), &label, LVIR_LABEL);
    return CPoint(label.left + 8, label.CenterPoint().y);
}

// A simulated DVR of the family at a loopback address.
inline sim::DiscoveryDevice SimDvr(uint32_t address, const char* model, uint16_t port)
{
    sim::DiscoveryDevice d;
    d.profile = sim::MakeProfile(4);
    d.profile.address = address;
    d.profile.model = model;
    const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x20, 0x30, uint8_t(address) };
    std::memcpy(d.profile.mac, mac, 6);
    d.profile.configPort = port;
    d.profile.serial = "DVRSN" + std::to_string(address & 0xFF);
    d.replyCommand = 0x1111;
    return d;
}

// A DVR saved in the tree file directly under "My DVR".
inline FILE_NODE SavedDvr(uint32_t no, const char* name, const char* serial)
{
    FILE_NODE node {};
    node.dwId = no;
    std::snprintf(node.szName, sizeof node.szName, "%s", name);
    std::snprintf(node.item.szSerial, sizeof node.item.szSerial, "%s", serial);
    node.item.byMac[5] = uint8_t(no);
    node.dwConfigPort = 8405;
    return node;
}

// A DVR saved in the tree file with its address, MAC and ports.
inline FILE_NODE SavedDvr(uint32_t no, const char* name, uint32_t ip, const uint8_t* mac, const char* serial)
{
    FILE_NODE node {};
    node.dwId = no;
    std::snprintf(node.szName, sizeof node.szName, "%s", name);
    node.item.dwIpAddress = ip;
    std::memcpy(node.item.byMac, mac, 6);
    std::snprintf(node.item.szSerial, sizeof node.item.szSerial, "%s", serial);
    std::snprintf(node.szAddress, sizeof node.szAddress, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF,
        (ip >> 8) & 0xFF, ip & 0xFF);
    node.dwConfigPort = 8405;
    node.dwStreamPort = 8105;
    node.dwHttpPort = 8001;
    return node;
}

// A folder saved in the tree file directly under "My DVR".
inline FILE_NODE SavedFolder(uint32_t no, const char* name)
{
    FILE_NODE node {};
    node.dwId = no;
    node.bFolder = 1;
    std::snprintf(node.szName, sizeof node.szName, "%s", name);
    return node;
}

// One recorder saved in two folders, each copy at its own address, ports
// and login: "LAN/Rec" at the recorder's address, "Remote/Rec" at its
// router's with the forwarded ports.
inline morrik::TreeFileLists RecorderCopies()
{
    morrik::TreeFileLists lists;
    const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x20, 0x30, 0x29 };
    auto copy = [&](uint32_t no, uint32_t parent, uint32_t ip, uint32_t portBase, const char* password) {
        FILE_NODE node = SavedDvr(no, "Rec", ip, mac, "DVRSN41");
        node.dwParentId = parent;
        node.dwHttpPort = portBase + 1;
        node.dwStreamPort = portBase + 105;
        node.dwConfigPort = portBase + 405;
        std::snprintf(node.login.szUser, sizeof node.login.szUser, "admin");
        std::snprintf(reinterpret_cast<char*>(node.login.byPassword), 16, "%s", password);
        std::snprintf(node.tableA[0].szUser, 16, "live");
        std::snprintf(reinterpret_cast<char*>(node.tableA[0].byPassword), 16, "%s", password);
        return node;
    };
    lists.nodes = { SavedFolder(1, "LAN"), SavedFolder(2, "Remote"), copy(3, 1, 0x7F000029, 8000, "lan-pw"),
        copy(4, 2, 0x7F000063, 18000, "remote-pw") };
    return lists;
}
// What a copy of a recorder keeps of its own: address, ports and accounts.
inline bool SameCopy(const FILE_NODE& a, const FILE_NODE& b)
{
    return a.item.dwIpAddress == b.item.dwIpAddress && std::strcmp(a.szAddress, b.szAddress) == 0
        && a.dwConfigPort == b.dwConfigPort && a.dwStreamPort == b.dwStreamPort
        && a.dwHttpPort == b.dwHttpPort && a.login == b.login
        && std::memcmp(a.tableA, b.tableA, sizeof a.tableA) == 0
        && std::memcmp(a.tableB, b.tableB, sizeof a.tableB) == 0;
}

// `count` DVRs "Branch 1" on under "My DVR", more than a tree shows at once.
inline morrik::TreeFileLists ManyBranches(uint32_t count)
{
    morrik::TreeFileLists lists;
    for (uint32_t no = 1; no <= count; ++no) {
        const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x20, 0x31, uint8_t(no) };
        lists.nodes.push_back(SavedDvr(no, ("Branch " + std::to_string(no)).c_str(), 0x7F000100 + no, mac,
            ("DVRSN" + std::to_string(no)).c_str()));
    }
    return lists;
}

class ExplorerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetSettingsFile((m_folder.Dir() + "/registry.ini").c_str());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern\\Pellmoor", 0, nullptr, 0,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueEx(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_folder.Dir().c_str()),
            DWORD(m_folder.Dir().size() + 1));
        RegCloseKey(key);
        // Discovery goes out from loopback to loopback's broadcast address.
        AdapterInfo adapter;
        adapter.name = "lo";
        adapter.ipAddress = "127.0.0.1";
        adapter.ipMask = "255.0.0.0";
        m_network.adapters = { adapter };
        m_network.broadcastTargets = { 0x7FFFFFFF };
        ASSERT_TRUE(m_host.CreateEx(
            0, "ExplorerHost", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 360, 480, nullptr, nullptr));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    std::string TreePath() const { return m_folder.Path("qarn.info"); }
    // The tree file the explorer opens.
    void WriteTree(const morrik::TreeFileLists& lists)
    {
        ASSERT_TRUE(morrik::ResetFileIfNoFileIs(TreePath()));
        ASSERT_TRUE(morrik::ReadLlistAndUpdateFile(TreePath(), lists, true));
    }
    morrik::TreeFileLists ReadTree() const
    {
        morrik::TreeFileLists lists;
        morrik::ReadTreeFileAndConsistLlist(TreePath(), &lists);
        return lists;
    }
    // Whether the tree file holds a device or folder of this name.
    bool InTreeFile(const char* name) const
    {
        for (const FILE_NODE& node : ReadTree().nodes)
            if (std::strcmp(node.szName, name) == 0)
                return true;
        return false;
    }
    static bool Pump(const std::function<bool()>& done, DWORD ms = 10000)
    {
        return PumpMessagesUntil(done, ms);
    }
    void SavePicture(QWidget* widget, const char* name)
    {
        const QImage image = widget->grab().toImage();
        const std::string dir = suite::BuildDir() + "/pictures";
        QDir().mkpath(QString::fromStdString(dir));
        ASSERT_TRUE(image.save(QString::fromStdString(dir + "/" + name)));
    }

    ScratchFolder m_folder;
    // Timers fire when a test moves the clock; sockets run in real time.
    ManualClock m_clock;
    ScopedService<IClock> m_clockScope { &m_clock };
    FixedNetworkEnvironment m_network;
    ScopedService<INetworkEnvironment> m_networkScope { &m_network };
    ScriptedMessageBoxPresenter m_boxes;
    ScopedService<IMessageBoxPresenter> m_boxScope { &m_boxes };
    sim::DiscoveryResponder m_responder;
    ExplorerHost m_host;
};

} // namespace explorer_test
