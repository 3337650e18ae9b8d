// When a record of the tree file and a device are the same device, in both
// programs: by serial numbers when both are non-empty, else by MAC
// addresses when both are set, else by address text (against a tree item
// or row) or IPv4 number (against a CAM_SERIAL_MAC_INFO).
#pragma once

#include "treefile/TreeFileRecords.h"

#include <cstddef>
#include <cstdint>

// A remembered device: what a login or the last-device entry knows of it.
struct CAM_SERIAL_MAC_INFO {
    char szSerial[24];
    uint8_t byMac[6];
    uint32_t dwIpAddress; // first octet in the most significant byte; only CompareDVR reads it
};

// False when all six bytes are zero.
bool IsMacAddressSet(const uint8_t mac[6]);
// The first two steps of every rule: 1 same, 0 different, -1 neither
// applies. Serial numbers compare over their 24-byte field.
int CompareSerialOrMac(const char* serialA, const uint8_t* macA, const char* serialB, const uint8_t* macB);
// The address step against a tree item: both texts non-empty and equal
// (the item's over its 128-byte field).
bool SameAddressText(const char* recordAddress, const char (&itemAddress)[128]);
// Whether an address text names a host ("localhost", a dynamic-DNS name)
// rather than giving a dotted address: such a text is kept as the person
// typed it, and the device is matched by the number it resolved to, kept
// beside it. Reads up to `size` bytes or the first zero.
bool IsHostNameText(const char* text, size_t size);
// A record against a header entry: serial numbers, then MACs; false when
// neither applies.
bool CompareCAM(const FileItemType& item, const LastCamInfo& lastCam);
// A record against a remembered device.
bool CompareDVR(const FileItemType& item, const CAM_SERIAL_MAC_INFO& key);

// Of the saved copies of one device that a discovery reply matches, the
// one it answers for, in both programs: the first at the address the reply
// came from, so that another copy (a router's address with its forwarded
// ports, a looked-up one) keeps its own; only when no copy is there did
// the device move, and the first copy takes it. `first(at)` gives the first
// matching row whose IPv4 number `at` accepts.
template <class First> auto CopyAnsweringReply(uint32_t replyAddress, First first)
{
    if (auto there = first([&](uint32_t rowAddress) { return rowAddress == replyAddress; }))
        return there;
    return first([](uint32_t) { return true; });
}

// Whether a saved device row takes a registration server's answer of where
// a device is now, in both programs: a row whose address that server looks
// up (`lookedUp`, its server text `rowServer`) for that device (its key,
// the MAC as text, compared without case). Every such row asked the server
// the same question, so each takes the answer into its own record. A copy
// of the device saved with an address of its own (the recorder on the LAN,
// a router's forwarded address) is not looked up and keeps it. Server texts
// are fields of 64 bytes, keys of 24, each ending at its first zero.
bool TakesLookupAnswer(bool lookedUp, const char* rowServer, const char* rowKey, const char* answerServer,
    const char* answerKey);
