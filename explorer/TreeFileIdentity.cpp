#include "explorer/TreeFileIdentity.h"

#include <cstring>

namespace morrik
{

void CutText(char* field, size_t size, const char* text)
{
    if (!size)
        return;
    size_t n = std::strlen(text);
    if (n >= size)
        n = TextCutLength(text, size);
    std::memcpy(field, text, n);
    std::memset(field + n, 0, size - n);
}

bool IsMacSet(const uint8_t mac[6])
{
    for (int i = 0; i < 6; ++i)
        if (mac[i])
            return true;
    return false;
}

bool IsSerialSet(const char serial[24])
{
    return serial[0] != 0;
}

bool SameSerial(const char a[24], const char b[24])
{
    return std::strncmp(a, b, 24) == 0;
}

void FormatMac(const uint8_t mac[6], char out[18])
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 6; ++i) {
        out[3 * i] = digits[mac[i] >> 4];
        out[3 * i + 1] = digits[mac[i] & 15];
        out[3 * i + 2] = i < 5 ? ':' : '\0';
    }
}

namespace
{

// The serial and MAC steps shared by every matching rule: 1 match, 0 no
// match, -1 neither applies.
int SerialOrMac(const char serialA[24], const uint8_t macA[6], const char serialB[24], const uint8_t macB[6])
{
    if (IsSerialSet(serialA) && IsSerialSet(serialB))
        return SameSerial(serialA, serialB) ? 1 : 0;
    if (IsMacSet(macA) && IsMacSet(macB))
        return std::memcmp(macA, macB, 6) == 0 ? 1 : 0;
    return -1;
}

} // namespace

bool CompareCAM(const FileItemType& item, const LastCamInfo& last)
{
    return SerialOrMac(item.szSerial, item.byMac, last.szSerial, last.byMac) == 1;
}

bool CompareDVR(const FileItemType& item, const char* recordAddress, uint32_t recordConfigPort,
    const RowIdentity& row, bool withPort)
{
    const int step = SerialOrMac(item.szSerial, item.byMac, row.szSerial, row.byMac);
    if (step >= 0)
        return step == 1;
    const size_t rowLength = strnlen(row.szAddress, sizeof row.szAddress);
    if (!recordAddress[0] || !rowLength || std::strlen(recordAddress) != rowLength
        || std::memcmp(recordAddress, row.szAddress, rowLength) != 0)
        return false;
    return !withPort || recordConfigPort == row.dwConfigPort;
}

bool CompareDVR(const FileItemType& item, const CAM_SERIAL_MAC_INFO& key)
{
    const int step = SerialOrMac(item.szSerial, item.byMac, key.szSerial, key.byMac);
    if (step >= 0)
        return step == 1;
    return item.dwIpAddress != 0 && item.dwIpAddress == key.dwIp;
}

} // namespace morrik
