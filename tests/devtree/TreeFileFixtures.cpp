/*
 * Builds tree-file bytes field by field, as little-endian appends that are independent of the
 * writer under test. Bytes chains fixed-width writes. Header, Version3Record, UpgradedRecord,
 * OldRecord and ServerRecord each lay out one part, and Join concatenates the parts into a file.
 * The device records share FixedPart and then add an address, a login and two password tables.
 * Folder device records stop after the fixed part and are zero-filled up to 1052 bytes.
 */
#include "tests/devtree/TreeFileFixtures.h"

#include <algorithm>

namespace fixture
{

Bytes& Bytes::U8(uint8_t v)
{
    b.push_back(v);
    return *this;
}

Bytes& Bytes::U16(uint16_t v)
{
    // Low byte first: 0x1234 appends 0x34 and then 0x12.
    return U8(v & 0xFF).U8(v >> 8);
}

Bytes& Bytes::U32(uint32_t v)
{
    return U16(v & 0xFFFF).U16(v >> 16);
}

Bytes& Bytes::Text(const std::string& text, size_t width)
{
    // Cuts to width and pads with zeros: "abc" at width 5 gives a b c 0 0. A text of exactly width
    // bytes keeps no terminator.
    size_t n = std::min(text.size(), width);
    b.insert(b.end(), text.begin(), text.begin() + static_cast<long>(n));
    return Zero(width - n);
}

Bytes& Bytes::Raw(const std::vector<uint8_t>& bytes)
{
    b.insert(b.end(), bytes.begin(), bytes.end());
    return *this;
}

Bytes& Bytes::Zero(size_t n)
{
    b.insert(b.end(), n, 0);
    return *this;
}

namespace
{

std::vector<uint8_t> Password(const std::string& password, const uint8_t* mac)
{
    // The password is cut or zero-padded to 16 bytes. With a mac, byte i is XORed with mac[i % 6],
    // so byte 7 uses mac[1] and the padding bytes become mac bytes.
    std::vector<uint8_t> bytes(16, 0);
    std::copy_n(password.begin(), std::min<size_t>(password.size(), 16), bytes.begin());
    for (size_t i = 0; mac && i < 16; ++i)
        bytes[i] ^= mac[i % 6];
    return bytes;
}

// The ten entries of a table. Entries up to the first one without a user
// name are masked with `mac` (when given); the later ones are zero
// (`zeroTail`) or kept as they are.
void Table(Bytes& out, const std::vector<Entry>& table, const uint8_t* mac, bool zeroTail)
{
    // Once set, gap stays set, so every entry after the first empty user name counts as tail.
    bool gap = false;
    // Always ten entries of 32 bytes (16 user, 16 password), which is 320 bytes. Entries beyond
    // table.size() are empty.
    for (size_t i = 0; i < 10; ++i) {
        const Entry entry = i < table.size() ? table[i] : Entry {};
        gap = gap || entry.user.empty();
        if (gap && zeroTail)
            out.Zero(32);
        else
            out.Text(entry.user, 16).Raw(Password(entry.password, gap ? nullptr : mac));
    }
}

void FixedPart(Bytes& out, const Device& d)
{
    // Offsets run name 8, treeWord 56, lookupHost 60, lookup words 124, zeros 140, serial 156, ip
    // 180 and mac 184. The part ends at 190.
    out.U32(d.id)
        .U32(d.parent)
        .Text(d.name, 48)
        .U16(d.treeWord)
        .U8(d.folder)
        .U8(d.lookup)
        .Text(d.lookupHost, 64);
    for (uint32_t w : d.lookupWords)
        out.U32(w);
    out.Zero(16);
    out.Text(d.serial, 24).U32(d.ip).Raw(std::vector<uint8_t>(d.mac, d.mac + 6));
}

void Login(Bytes& out, const Device& d, const uint8_t* mac)
{
    // An empty user name leaves the password unmasked.
    out.Text(d.login.user, 16).Raw(Password(d.login.password, d.login.user.empty() ? nullptr : mac));
}

} // namespace

std::vector<uint8_t> Header(uint32_t version, uint32_t nodeSize, uint32_t nodeCount, uint32_t yemSize,
    uint32_t yemCount, const std::vector<LastCam>& lastCams)
{
    Bytes out;
    // 132 is the header size: 8 bytes, three 36-byte slots (4+24+6+2) and four counts.
    out.U32(version).U32(132);
    for (size_t i = 0; i < 3; ++i) {
        LastCam cam = i < lastCams.size() ? lastCams[i] : LastCam {};
        out.U32(cam.id).Text(cam.serial, 24).Raw(std::vector<uint8_t>(cam.mac, cam.mac + 6)).Zero(2);
    }
    out.U32(nodeSize).U32(nodeCount).U32(yemSize).U32(yemCount);
    return out.b;
}

std::vector<uint8_t> Version3Record(const Device& d)
{
    Bytes out;
    FixedPart(out, d);
    if (d.folder)
        return out.ZeroTo(1052).b;
    // From 190 the record holds the address to 318, the login to 350, the tables to 670 and 990,
    // two zeros, the ports at 992, the model at 1004 and the version at 1020, ending at 1052.
    out.Text(d.address, 128);
    if (d.login.user.empty())
        out.Zero(32);
    else
        Login(out, d, d.mac);
    Table(out, d.tableA, d.mac, true);
    Table(out, d.tableB, d.mac, true);
    out.Zero(2).U32(d.http).U32(d.stream).U32(d.config).Text(d.model, 16).Text(d.version, 32);
    return out.b;
}

std::vector<uint8_t> UpgradedRecord(const Device& d, bool fromVersion2)
{
    Bytes out;
    FixedPart(out, d);
    if (d.folder)
        return out.ZeroTo(1052).b;
    // The address is cut to 24 bytes, but the field still spans 128.
    out.Text(d.address, 24).Zero(104);
    Login(out, d, d.mac);
    Table(out, d.tableA, d.mac, false);
    Table(out, d.tableB, d.mac, false);
    out.Zero(2).U32(d.http).U32(d.stream);
    if (fromVersion2)
        out.U32(d.config).Text(d.model, 16).Text(d.version, 32);
    else
        out.U32(8405).Zero(48);
    return out.b;
}

std::vector<uint8_t> OldRecord(const Device& d, uint32_t version, size_t size)
{
    Bytes out;
    FixedPart(out, d);
    if (!d.folder) {
        // Passwords are masked only from version 0x01000001 on.
        const uint8_t* mac = version >= 0x01000001 ? d.mac : nullptr;
        out.Text(d.address, 24);
        Login(out, d, mac);
        Table(out, d.tableA, mac, false);
        Table(out, d.tableB, mac, false);
        out.Zero(2).U32(d.http).U32(d.stream);
        if (version == 0x01000002)
            out.U32(d.config).Text(d.model, 16).Text(d.version, 32);
    }
    // Pads to 1052, then cuts or extends to size.
    out.ZeroTo(1052).b.resize(size);
    return out.b;
}

std::vector<uint8_t> ServerRecord(const Server& s, bool port8405, size_t size)
{
    Bytes out;
    // The fields end at 164: 61 bytes up to group, 64 for the address, 32 for registration, 3
    // zeros and the port.
    out.U32(s.id).U32(s.parent).Text(s.name, 48).U16(s.word).U8(0).U8(s.server).U8(s.group);
    out.Text(s.address, 64).Text(s.regId, 16).Text(s.regPassword, 16).Zero(3).U32(port8405 ? 8405 : 0);
    out.b.resize(size);
    return out.b;
}

std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Device Folder(uint32_t id, uint32_t parent, const std::string& name)
{
    Device d;
    d.id = id;
    d.parent = parent;
    d.name = name;
    d.folder = true;
    return d;
}

} // namespace fixture
