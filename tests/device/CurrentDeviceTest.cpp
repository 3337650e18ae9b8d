/*
 * Checks how SetCurrentDevice copies a SELECTED_DEVICE into the global g_CurrentDevice and what
 * ClearCurrentDevice leaves behind. Every test reads and writes that one global, so only the first
 * test zeroes it first. The clear test calls SetCurrentDevice before clearing, so it does not
 * depend on what earlier tests left.
 */
#include "device/CurrentDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Builds one filled record. The lookup flag decides whether the lookup host, address and key are
// copied at all, and macText decides whether the key comes from byMac or from szKey.
SELECTED_DEVICE Sample(bool lookup, bool macText)
{
    SELECTED_DEVICE d {};
    std::strcpy(d.szName, "Front door");
    std::strcpy(d.szModel, "4ch dvr");
    std::strcpy(d.szVersion2, "1.7.22");
    d.dwIpAddress = 0xC0A80005;
    const uint8_t mac[6] = { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e };
    std::memcpy(d.byMac, mac, 6);
    d.bPasswordSaved = 1;
    d.dwStreamPort = 8105;
    d.dwHttpPort = 8001;
    d.dwConfigPort = 8405;
    d.bMacText = macText;
    d.bLookup = lookup;
    std::strcpy(d.szLookupHost, "reg.example");
    d.dwLookup[2] = 7;
    std::strcpy(d.szKey, "key");
    std::strcpy(d.szAddress, "camera.example");
    d.dwFamily = 4;
    return d;
}

TEST(CurrentDevice, LookupFieldsAreCopiedOnlyForLookupDevices)
{
    // The global outlives each test, so it is zeroed here to make the empty-string checks below
    // mean "never copied".
    std::memset(&g_CurrentDevice, 0, sizeof g_CurrentDevice);
    SetCurrentDevice(Sample(false, true));
    EXPECT_STREQ(g_CurrentDevice.szName, "Front door");
    EXPECT_EQ(g_CurrentDevice.dwConfigPort, 8405u);
    EXPECT_EQ(g_CurrentDevice.dwFamily, 4u);
    // For a device without lookup, the lookup host, address and key stay empty even though the
    // sample fills them.
    EXPECT_STREQ(g_CurrentDevice.szLookupHost, "");
    EXPECT_STREQ(g_CurrentDevice.szAddress, "");
    EXPECT_STREQ(g_CurrentDevice.szKey, "");

    SetCurrentDevice(Sample(true, true));
    EXPECT_STREQ(g_CurrentDevice.szLookupHost, "reg.example");
    EXPECT_EQ(g_CurrentDevice.dwLookup[2], 7u);
    EXPECT_STREQ(g_CurrentDevice.szAddress, "camera.example");
    // With bMacText set, the key is the six MAC bytes as lower-case, colon-separated hex, not the
    // "key" text from szKey.
    EXPECT_STREQ(g_CurrentDevice.szKey, "00:1a:2b:3c:4d:5e");

    SetCurrentDevice(Sample(true, false));
    EXPECT_STREQ(g_CurrentDevice.szKey, "key");
}

TEST(CurrentDevice, UnterminatedTextsAreCutToTheirWidth)
{
    SELECTED_DEVICE d = Sample(true, false);
    // The fill leaves no terminator anywhere in the field, so the copy must stop at the field's
    // width.
    std::memset(d.szName, 'N', sizeof d.szName);
    std::memset(d.szAddress, 'A', sizeof d.szAddress);
    SetCurrentDevice(d);
    // One byte fewer than the width survives, which leaves room for the terminator.
    EXPECT_EQ(std::strlen(g_CurrentDevice.szName), sizeof d.szName - 1);
    EXPECT_EQ(std::strlen(g_CurrentDevice.szAddress), sizeof d.szAddress - 1);
}

TEST(CurrentDevice, ClearKeepsNamePortsLookupAndFamily)
{
    SetCurrentDevice(Sample(true, true));
    ClearCurrentDevice();
    // Model, versions, address, MAC and the saved-password and MAC-text flags are wiped, while the
    // name, ports, lookup host and family stay.
    EXPECT_STREQ(g_CurrentDevice.szModel, "");
    EXPECT_STREQ(g_CurrentDevice.szVersion2, "");
    EXPECT_EQ(g_CurrentDevice.dwIpAddress, 0u);
    EXPECT_EQ(g_CurrentDevice.byMac[1], 0);
    EXPECT_EQ(g_CurrentDevice.bPasswordSaved, 0);
    EXPECT_EQ(g_CurrentDevice.bMacText, 0);
    EXPECT_STREQ(g_CurrentDevice.szName, "Front door");
    EXPECT_EQ(g_CurrentDevice.dwHttpPort, 8001u);
    EXPECT_STREQ(g_CurrentDevice.szLookupHost, "reg.example");
    EXPECT_EQ(g_CurrentDevice.dwFamily, 4u);
}

} // namespace
