/*
 * Keeps the program-wide session state: the selected device record, its dial-up copy, the session
 * password, the recorder class and the device revision. SetCurrentDevice fills g_CurrentDevice
 * from a tree selection. SetCurrentAddress later replaces its address number and text together.
 * ClearCurrentDevice wipes what a login learned and keeps the selection's identity.
 */
#include "device/CurrentDevice.h"

#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"

#include <cstring>

SELECTED_DEVICE g_CurrentDevice {};
SELECTED_DEVICE g_DialUpDevice {};
std::string g_strDevicePassword;
int32_t g_nRecorderModel = 0;
uint16_t g_nDeviceRevision = 0;

void SetCurrentDevice(const SELECTED_DEVICE& d)
{
    SELECTED_DEVICE& c = g_CurrentDevice;
    CopyField(c.szName, d.szName);
    c.wTreeWord = d.wTreeWord;
    CopyField(c.szModel, d.szModel);
    CopyField(c.szVersion1, d.szVersion1);
    CopyField(c.szVersion2, d.szVersion2);
    // A 24-character serial fills its field without a terminator.
    CopyFullField(c.szSerial, sizeof c.szSerial, d.szSerial, sizeof d.szSerial);
    c.dwIpAddress = d.dwIpAddress;
    std::memcpy(c.byMac, d.byMac, sizeof c.byMac);
    CopyField(c.szInfo, d.szInfo);
    std::memcpy(c.byPassword, d.byPassword, sizeof c.byPassword);
    c.bPasswordSaved = d.bPasswordSaved;
    c.dwStreamPort = d.dwStreamPort;
    c.dwHttpPort = d.dwHttpPort;
    c.dwConfigPort = d.dwConfigPort;
    c.bMacText = d.bMacText;
    c.bLookup = d.bLookup;
    // The lookup host, lookup words, address text and key are copied only for a looked-up device;
    // otherwise g_CurrentDevice keeps whatever it already held in them.
    if (d.bLookup) {
        CopyField(c.szLookupHost, d.szLookupHost);
        std::memcpy(c.dwLookup, d.dwLookup, sizeof c.dwLookup);
        CopyField(c.szAddress, d.szAddress);
        // A discovered device's key is rebuilt from its MAC as lowercase hex with colons: bytes 00
        // 1a 2b 3c 4d 5e give "00:1a:2b:3c:4d:5e", 17 characters and a terminator in the 24-byte
        // field.
        if (d.bMacText)
            FormatMacText(d.byMac, c.szKey, sizeof c.szKey);
        else
            CopyField(c.szKey, d.szKey);
    }
    c.dwFamily = d.dwFamily;
}

void SetCurrentAddress(uint32_t address)
{
    g_CurrentDevice.dwIpAddress = address;
    const std::string text = FormatIpAddress(address);
    CopyFixedText(g_CurrentDevice.szAddress, sizeof g_CurrentDevice.szAddress, text.c_str(), text.size());
}

void ClearCurrentDevice()
{
    SELECTED_DEVICE& c = g_CurrentDevice;
    std::memset(c.szModel, 0, sizeof c.szModel);
    std::memset(c.szVersion1, 0, sizeof c.szVersion1);
    std::memset(c.szVersion2, 0, sizeof c.szVersion2);
    std::memset(c.szSerial, 0, sizeof c.szSerial);
    c.dwIpAddress = 0;
    std::memset(c.byMac, 0, sizeof c.byMac);
    std::memset(c.szInfo, 0, sizeof c.szInfo);
    std::memset(c.byPassword, 0, sizeof c.byPassword);
    c.bPasswordSaved = 0;
    c.bMacText = 0;
}
