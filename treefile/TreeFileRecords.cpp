/*
 * Converts tree file records between the file's little-endian byte layout and the program's
 * structs: the header with its last-camera slots, the device and folder records, and the
 * registration-server records. Encoders zero a whole record and then write each field at its
 * offset, with text fields cut by TextCutLength. Decoders first widen a record cut short by the
 * end of the file to its full size with zeros. A device or folder record may be decoded into a
 * node whose bytes lie over the record itself; the static_asserts and the field order of
 * DecodeWholeFileNode make that possible. RecordRules set, for each program, whether fields are
 * kept whole, whether the group settings and a folder's address are written, and how much room the
 * address gets.
 */
#include "treefile/TreeFileRecords.h"

#include "codecs/BitConverters.h"
#include "codecs/ByteOrder.h"
#include "treefile/RecordChunk.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The records move field by field as they lie in the file: little-endian
// hosts only.
static_assert(std::endian::native == std::endian::little, "tree files are little-endian");

namespace
{

namespace at = TreeFileOffset;
using namespace record_chunk;

// The node keeps the file's order of fields, each at or before its place
// in the record (the rest of the group settings aside, which the decoder
// takes first), so that a record decodes into a node that lies over it.
static_assert(offsetof(FILE_NODE, dwParentId) == at::ParentId && offsetof(FILE_NODE, szName) == at::Name
    && offsetof(FILE_NODE, wKept) == at::TreeWord && offsetof(FILE_NODE, bFolder) == at::Folder
    && offsetof(FILE_NODE, bLookup) == at::LookupFlag && offsetof(FILE_NODE, szLookupHost) == at::LookupHost
    && offsetof(FILE_NODE, dwLookup) == at::Lookup);
static_assert(sizeof(PASSWORD_ENTRY) == 32 && offsetof(FileItemType, dwIpAddress) == at::IpAddress - at::Item
    && offsetof(FileItemType, byMac) == at::Mac - at::Item
    && sizeof(FileItemType) == at::Address - at::Item + 2);
// Each node field starts at or before its offset in the record. Moving the fields towards the
// start in field order therefore never writes over bytes that a later field still has to read.
static_assert(offsetof(FILE_NODE, item) <= at::Item && offsetof(FILE_NODE, szAddress) <= at::Address
    && offsetof(FILE_NODE, login) <= at::Login && offsetof(FILE_NODE, dwHttpPort) <= at::HttpPort
    && offsetof(FILE_NODE, szModel) <= at::Model && offsetof(FILE_NODE, szVersion2) <= at::FirmwareVersion);
// The login and both tables are one block in each; so are the three ports.
static_assert(offsetof(FILE_NODE, tableA) - offsetof(FILE_NODE, login) == at::TableA - at::Login
    && offsetof(FILE_NODE, tableB) - offsetof(FILE_NODE, login) == at::TableB - at::Login
    && offsetof(FILE_NODE, dwConfigPort) - offsetof(FILE_NODE, dwHttpPort) == at::ConfigPort - at::HttpPort);
// Equal sizes let a node lie over memory that holds one whole record, such as the memory NodeRoom
// hands the reader.
static_assert(sizeof(FILE_NODE) == FILE_NODE_SIZE);

// TextCutLength over an N-byte field, a chunk at a time.
template <int N> int CutLength(const uint8_t* text)
{
    const int zero = FirstZero<N>(text);
    // Where FirstZero finds no zero below N, the field is full. The cut then keeps at most N - 1
    // bytes and steps back over bytes of the form 10xxxxxx, matching TextCutLength.
    if (zero < N)
        return zero;
    int n = N - 1;
    while (n > 0 && (text[n] & 0xC0) == 0x80)
        --n;
    return n;
}

// A text field moved with its tail zero, `whole` keeping every byte.
template <int N> void MoveField(uint8_t* to, const uint8_t* from, bool whole)
{
    MoveText<N>(to, from, whole ? N : CutLength<N>(from));
}

template <int N> void MoveCutText(uint8_t* to, const uint8_t* from)
{
    MoveField<N>(to, from, false);
}

template <class T> uint8_t* BytesOf(T* p)
{
    return reinterpret_cast<uint8_t*>(p);
}

// See DecodeFileNode: the fields move towards the start in field order,
// each read whole before it is written, so that none overwrites bytes still
// to be read; the flag, the MAC and the rest of the group settings are
// taken before anything moves.
void DecodeWholeFileNode(const uint8_t* p, FILE_NODE* node, const RecordRules& rules)
{
    uint8_t* const n = BytesOf(node);
    // The folder flag, the MAC mask and the group rest are read before the first move. When node
    // and record share memory, the moves may overwrite those record bytes.
    const bool folder = p[at::Folder] != 0;
    const Chunk mask = MaskOfMac(p + at::Mac);
    const Chunk groupRest = rules.groupRest ? LoadChunk(p + at::GroupRest) : ZeroChunk();
    MoveBytes<8>(n, p); // the two ids
    MoveCutText<48>(n + offsetof(FILE_NODE, szName), p + at::Name);
    MoveBytes<4>(n + offsetof(FILE_NODE, wKept), p + at::TreeWord); // and both flags
    MoveCutText<64>(n + offsetof(FILE_NODE, szLookupHost), p + at::LookupHost);
    MoveBytes<16>(n + offsetof(FILE_NODE, dwLookup), p + at::Lookup);
    uint8_t* const item = n + offsetof(FILE_NODE, item);
    if (folder) {
        // A folder keeps no device fields, only its address text.
        std::memset(item, 0, sizeof node->item);
        MoveCutText<128>(n + offsetof(FILE_NODE, szAddress), p + at::Address);
        // Everything from the login up to the group settings is cleared, and the saved group rest
        // is stored back. A folder's node thus holds only its head fields, its lookup data, its
        // address and those settings.
        std::memset(&node->login, 0, offsetof(FILE_NODE, byGroupRest) - offsetof(FILE_NODE, login));
        StoreChunk(node->byGroupRest, groupRest);
        return;
    }
    // The serial number may fill its field; then the IPv4 number, the MAC
    // and the item's own padding (zero).
    const Chunk serialHead = LoadChunk(p + at::Item);
    const Chunk rest = LoadChunk(p + at::Item + 16); // up to the MAC's fourth byte
    // With wholeFields the serial keeps its whole field. Otherwise its length is the lowest set
    // bit of the ZeroBytes masks of the two overlapping loads, and 1u << 24 caps it at 24 when no
    // bit lies below.
    int serial = at::SerialSize;
    if (!rules.wholeFields) {
        const Chunk serialTail = LoadChunk(p + at::Item + 8);
        serial = std::countr_zero((ZeroBytes(serialHead) | ZeroBytes(serialTail) << 8) | 1u << 24);
    }
    // The MAC's last two bytes are saved first because the chunk stores below may overwrite them
    // when the buffer is shared.
    uint8_t macEnd[2];
    std::memcpy(macEnd, p + at::Mac + 4, 2);
    const Chunk length = Limit(serial);
    StoreChunk(item, And(serialHead, BytesBelow(length, 0)));
    StoreChunk(item + 16, And(rest, Or(BytesBelow(length, 16), MaskChunk(0, ~uint64_t(0)))));
    const uint8_t end[4] = { macEnd[0], macEnd[1], 0, 0 };
    std::memcpy(item + 32, end, 4);
    MoveCutText<128>(n + offsetof(FILE_NODE, szAddress), p + at::Address);
    uint8_t* const login = n + offsetof(FILE_NODE, login);
    // Each password block goes through MovePasswords with the mask taken from the record's MAC
    // before anything moved. EncodeFileNode does the same with the node's MAC.
    MovePasswords(login, p + at::Login, 1, mask);
    MovePasswords(login + (at::TableA - at::Login), p + at::TableA, PASSWORD_TABLE_ENTRIES, mask);
    MovePasswords(login + (at::TableB - at::Login), p + at::TableB, PASSWORD_TABLE_ENTRIES, mask);
    MoveBytes<12>(n + offsetof(FILE_NODE, dwHttpPort), p + at::HttpPort);
    // Model and firmware text keep every byte under wholeFields. Otherwise they are cut at the
    // first zero or before a partly kept character.
    MoveField<16>(n + offsetof(FILE_NODE, szModel), p + at::Model, rules.wholeFields);
    MoveField<32>(n + offsetof(FILE_NODE, szVersion2), p + at::FirmwareVersion, rules.wholeFields);
    StoreChunk(node->byGroupRest, groupRest);
}

// A record of `size` bytes (at most `whole`) widened with zeros.
template <size_t Whole> const uint8_t* Widened(const uint8_t* data, size_t size, uint8_t (&buffer)[Whole])
{
    // A record shorter than Whole, such as one cut by the end of the file, is copied into the
    // buffer with its missing bytes zero. A whole record is used where it lies, without a copy.
    if (size >= Whole)
        return data;
    std::memset(buffer, 0, Whole);
    std::memcpy(buffer, data, size);
    return buffer;
}

void PutCutText(uint8_t* out, const char* text, size_t width)
{
    // Only the cut length is copied, so the rest of the field keeps the zeros PutHead wrote.
    std::memcpy(out, text, TextCutLength(text, width));
}

void GetCutText(char* field, const uint8_t* in, size_t width)
{
    const size_t n = TextCutLength(reinterpret_cast<const char*>(in), width);
    std::memcpy(field, in, n);
    // TextCutLength returns less than any nonzero width, so the field always ends with at least
    // one zero.
    std::memset(field + n, 0, width - n);
}

// The fields that both kinds of record begin with, the rest zero.
static_assert(at::TreeWord == at::YemWord);
template <class Node> void PutHead(const Node& node, uint8_t* out, uint32_t size)
{
    // Zeroing the whole record first leaves every field the encoder does not write at zero.
    std::memset(out, 0, size);
    PutLE32(node.dwId, out + at::Id);
    PutLE32(node.dwParentId, out + at::ParentId);
    PutCutText(out + at::Name, node.szName, sizeof node.szName);
    PutLE16(node.wKept, out + at::TreeWord);
}

} // namespace

size_t TextCutLength(const char* text, size_t size)
{
    if (!size)
        return 0;
    size_t n = strnlen(text, size);
    if (n < size)
        return n;
    // A full field keeps size - 1 bytes, then steps back over continuation bytes. For width 4
    // holding 'a','b',0xC3,0xA9, n starts at 3, steps past 0xA9 to 2 and stops at 0xC3, so the cut
    // keeps "ab".
    n = size - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

TREE_FILE_HEADER NewTreeFileHeader()
{
    // The counts and the last-camera slots stay zero; only the version and the three sizes are
    // set.
    TREE_FILE_HEADER header {};
    header.dwVersion = TREE_FILE_VERSION;
    header.dwHeaderSize = TREE_FILE_HEADER_SIZE;
    header.dwNodeSize = FILE_NODE_SIZE;
    header.dwYemNodeSize = FILE_YEM_NODE_SIZE;
    return header;
}

void EncodeLastCamInfo(const LastCamInfo& entry, uint8_t* out)
{
    // The slot is zeroed first, so any bytes between its fields are written as zero.
    std::memset(out, 0, at::LastCamSize);
    PutLE32(entry.dwId, out + at::LastCamId);
    std::memcpy(out + at::LastCamSerial, entry.szSerial, sizeof entry.szSerial);
    std::memcpy(out + at::LastCamMac, entry.byMac, 6);
}

void EncodeTreeFileHeader(const TREE_FILE_HEADER& header, uint8_t out[TREE_FILE_HEADER_SIZE])
{
    PutLE32(header.dwVersion, out + at::Version);
    PutLE32(header.dwHeaderSize, out + at::HeaderSize);
    for (int i = 0; i < LAST_CAM_SLOTS; ++i)
        EncodeLastCamInfo(header.lastCam[i], out + at::LastCam + at::LastCamSize * i);
    PutLE32(header.dwNodeSize, out + at::NodeSize);
    PutLE32(header.dwNodeCount, out + at::NodeCount);
    PutLE32(header.dwYemNodeSize, out + at::YemNodeSize);
    PutLE32(header.dwYemNodeCount, out + at::YemNodeCount);
}

TREE_FILE_HEADER DecodeTreeFileHeader(const uint8_t in[TREE_FILE_HEADER_SIZE])
{
    TREE_FILE_HEADER header {};
    header.dwVersion = GetLE32(in + at::Version);
    header.dwHeaderSize = GetLE32(in + at::HeaderSize);
    for (int i = 0; i < LAST_CAM_SLOTS; ++i) {
        const uint8_t* entry = in + at::LastCam + at::LastCamSize * i;
        header.lastCam[i].dwId = GetLE32(entry + at::LastCamId);
        // The serial is copied as stored, all 24 bytes with no cut, unlike the text fields of the
        // records.
        std::memcpy(header.lastCam[i].szSerial, entry + at::LastCamSerial, 24);
        std::memcpy(header.lastCam[i].byMac, entry + at::LastCamMac, 6);
    }
    header.dwNodeSize = GetLE32(in + at::NodeSize);
    header.dwNodeCount = GetLE32(in + at::NodeCount);
    header.dwYemNodeSize = GetLE32(in + at::YemNodeSize);
    header.dwYemNodeCount = GetLE32(in + at::YemNodeCount);
    return header;
}

void EncodeFileNode(const FILE_NODE& node, uint8_t* out, const RecordRules& rules)
{
    PutHead(node, out, FILE_NODE_SIZE);
    out[at::Folder] = node.bFolder;
    out[at::LookupFlag] = node.bLookup;
    PutCutText(out + at::LookupHost, node.szLookupHost, sizeof node.szLookupHost);
    std::memcpy(out + at::Lookup, node.dwLookup, sizeof node.dwLookup);
    if (rules.groupRest)
        std::memcpy(out + at::GroupRest, node.byGroupRest, sizeof node.byGroupRest);
    // The address is cut and then limited to rules.addressRoom bytes, for folders and devices
    // alike.
    const size_t address
        = std::min<size_t>(TextCutLength(node.szAddress, sizeof node.szAddress), rules.addressRoom);
    if (node.bFolder) {
        // A folder's address is written only when the rules ask for it. Its device fields stay
        // zero from PutHead.
        if (rules.folderAddress)
            std::memcpy(out + at::Address, node.szAddress, address);
        return;
    }
    // Under wholeFields every serial byte is written. Otherwise it is written up to its first
    // zero, without stepping back over continuation bytes.
    const size_t serial = rules.wholeFields ? at::SerialSize : strnlen(node.item.szSerial, at::SerialSize);
    std::memcpy(out + at::Serial, node.item.szSerial, serial);
    PutLE32(node.item.dwIpAddress, out + at::IpAddress);
    std::memcpy(out + at::Mac, node.item.byMac, 6);
    std::memcpy(out + at::Address, node.szAddress, address);
    const Chunk mask = MaskOfMac(node.item.byMac);
    const uint8_t* const login = reinterpret_cast<const uint8_t*>(&node.login);
    MovePasswords(out + at::Login, login, 1, mask);
    MovePasswords(out + at::TableA, login + (at::TableA - at::Login), PASSWORD_TABLE_ENTRIES, mask);
    MovePasswords(out + at::TableB, login + (at::TableB - at::Login), PASSWORD_TABLE_ENTRIES, mask);
    PutLE32(node.dwHttpPort, out + at::HttpPort);
    PutLE32(node.dwStreamPort, out + at::StreamPort);
    PutLE32(node.dwConfigPort, out + at::ConfigPort);
    const auto field = [&](uint32_t offset, const char* text, size_t width) {
        std::memcpy(out + offset, text, rules.wholeFields ? width : TextCutLength(text, width));
    };
    field(at::Model, node.szModel, sizeof node.szModel);
    field(at::FirmwareVersion, node.szVersion2, sizeof node.szVersion2);
}

void DecodeFileNode(const uint8_t* data, size_t size, FILE_NODE* node, const RecordRules& rules)
{
    uint8_t whole[FILE_NODE_SIZE];
    DecodeWholeFileNode(Widened(data, size, whole), node, rules);
}

void EncodeFileYemNode(const FILE_YEM_NODE& node, uint8_t out[FILE_YEM_NODE_SIZE])
{
    PutHead(node, out, FILE_YEM_NODE_SIZE);
    out[at::YemTransient] = node.bTransient;
    out[at::YemServerFlag] = node.bServer;
    out[at::YemGroupFlag] = node.bGroupId;
    PutCutText(out + at::YemServerAddress, node.szServerAddress, sizeof node.szServerAddress);
    std::memcpy(out + at::YemRegId, node.byRegId, sizeof node.byRegId);
    std::memcpy(out + at::YemRegPassword, node.byRegPassword, sizeof node.byRegPassword);
}

void DecodeFileYemNode(const uint8_t* data, size_t size, FILE_YEM_NODE* node)
{
    uint8_t whole[FILE_YEM_NODE_SIZE];
    const uint8_t* in = Widened(data, size, whole);
    node->dwId = GetLE32(in + at::Id);
    node->dwParentId = GetLE32(in + at::ParentId);
    GetCutText(node->szName, in + at::Name, sizeof node->szName);
    node->wKept = static_cast<uint16_t>(GetLE16(in + at::YemWord));
    node->bTransient = in[at::YemTransient];
    node->bServer = in[at::YemServerFlag];
    node->bGroupId = in[at::YemGroupFlag];
    GetCutText(node->szServerAddress, in + at::YemServerAddress, sizeof node->szServerAddress);
    std::memcpy(node->byRegId, in + at::YemRegId, sizeof node->byRegId);
    std::memcpy(node->byRegPassword, in + at::YemRegPassword, sizeof node->byRegPassword);
}

bool IsDroppedRecord(const uint8_t* record, size_t size)
{
    // A record too short to reach the folder flag is never dropped. A folder whose name begins
    // with a zero byte is dropped, and ReadFrom skips it before asking for a node.
    return size > at::Folder && IsFolderRecord(record) && record[at::Name] == 0;
}

FileItemType RecordItemType(const uint8_t* record, size_t size)
{
    uint8_t whole[FILE_NODE_SIZE];
    const uint8_t* in = Widened(record, size, whole);
    FileItemType item {};
    CopyFullField(
        item.szSerial, sizeof item.szSerial, reinterpret_cast<const char*>(in + at::Serial), at::SerialSize);
    item.dwIpAddress = GetLE32(in + at::IpAddress);
    std::memcpy(item.byMac, in + at::Mac, 6);
    return item;
}

void RecordAddress(const uint8_t* record, char out[128], size_t size)
{
    uint8_t whole[FILE_NODE_SIZE];
    // A short record is read as if widened with zeros, and the address is cut and zero-filled into
    // out.
    GetCutText(out, Widened(record, size, whole) + at::Address, at::AddressSize);
}
