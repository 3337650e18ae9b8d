/*
 * Copies serial fields whole and matches a record to a tree item: serial or MAC decide when they
 * can, otherwise address text.
 */
#include "devtree/TreeFileIdentity.h"

#include "codecs/ByteOrder.h"

void CopySerial(char (&dst)[24], const char (&src)[24])
{
    CopyFullField(dst, sizeof dst, src, sizeof src);
}

bool CompareDVR(const FileItemType& item, const char* address, const TreeItemKey& key)
{
    const int same = CompareSerialOrMac(item.szSerial, item.byMac, key.szSerial, key.byMac);
    if (same >= 0)
        return same == 1;
    return SameAddressText(address, key.szAddress);
}
