/*
 * Decides whether a tree-file record and a device are one device, trying serial numbers, then MAC
 * addresses, then address text or IPv4 number, each step applying only when both sides hold a
 * value.
 */
#include "treefile/DeviceIdentity.h"

#include <cstring>
#include <strings.h>

bool IsMacAddressSet(const uint8_t mac[6])
{
    for (int i = 0; i < 6; ++i)
        if (mac[i])
            return true;
    return false;
}

int CompareSerialOrMac(const char* serialA, const uint8_t* macA, const char* serialB, const uint8_t* macB)
{
    // Serials compare over at most 24 bytes; an empty serial on either side passes the decision to
    // the MAC step.
    if (serialA[0] && serialB[0])
        return std::strncmp(serialA, serialB, 24) == 0 ? 1 : 0;
    if (IsMacAddressSet(macA) && IsMacAddressSet(macB))
        return std::memcmp(macA, macB, 6) == 0 ? 1 : 0;
    return -1;
}

bool SameAddressText(const char* recordAddress, const char (&itemAddress)[128])
{
    return recordAddress[0] && std::strncmp(recordAddress, itemAddress, sizeof itemAddress) == 0;
}

bool IsHostNameText(const char* text, size_t size)
{
    for (size_t i = 0; i < size && text[i]; ++i)
        if ((text[i] < '0' || text[i] > '9') && text[i] != '.')
            return true;
    return false;
}

bool CompareCAM(const FileItemType& item, const LastCamInfo& lastCam)
{
    return CompareSerialOrMac(item.szSerial, item.byMac, lastCam.szSerial, lastCam.byMac) == 1;
}

bool CompareDVR(const FileItemType& item, const CAM_SERIAL_MAC_INFO& key)
{
    const int same = CompareSerialOrMac(item.szSerial, item.byMac, key.szSerial, key.byMac);
    // A 0 or 1 is final, so equal serials or MACs decide even when the IPv4 numbers differ; an
    // IPv4 number of 0 never matches.
    if (same >= 0)
        return same == 1;
    return item.dwIpAddress != 0 && item.dwIpAddress == key.dwIpAddress;
}

bool TakesLookupAnswer(
    bool lookedUp, const char* rowServer, const char* rowKey, const char* answerServer, const char* answerKey)
{
    return lookedUp && answerKey[0] && answerServer[0] && std::strncmp(rowServer, answerServer, 64) == 0
        && strncasecmp(rowKey, answerKey, 24) == 0;
}
