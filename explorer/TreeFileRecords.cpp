#include "explorer/TreeFileRecords.h"

#include "codecs/BitConverters.h"
#include "treefile/RecordChunk.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

// The reader moves fields as they lie in the file: little-endian hosts only.
static_assert(std::endian::native == std::endian::little, "tree files are little-endian");

namespace morrik
{

namespace
{

// Field copies at fixed offsets: the structs are never written as memory.
void PutText(uint8_t* out, uint32_t offset, const char* text, size_t width, size_t room)
{
    const size_t n = strnlen(text, width);
    std::memcpy(out + offset, text, n < room ? n : room);
}

void GetText(const uint8_t* in, uint32_t offset, char* field, size_t size)
{
    char bounded[256] = {};
    std::memcpy(bounded, in + offset, size);
    CutText(field, size, bounded);
}

} // namespace

TREE_FILE_HEADER NewTreeFileHeader()
{
    TREE_FILE_HEADER header {};
    header.dwVersion = TREE_FILE_VERSION;
    header.dwHeaderSize = TREE_FILE_HEADER_SIZE;
    header.dwNodeSize = FILE_NODE_SIZE;
    header.dwYemNodeSize = FILE_YEM_NODE_SIZE;
    return header;
}

void EncodeLastCamInfo(const LastCamInfo& entry, uint8_t out[36])
{
    std::memset(out, 0, 36);
    PutLE32(static_cast<uint32_t>(entry.nRecord), out);
    std::memcpy(out + 4, entry.szSerial, 24);
    std::memcpy(out + 28, entry.byMac, 6);
}

void EncodeTreeFileHeader(const TREE_FILE_HEADER& header, uint8_t out[TREE_FILE_HEADER_SIZE])
{
    PutLE32(header.dwVersion, out + TreeFileOffset::Version);
    PutLE32(header.dwHeaderSize, out + 4);
    for (int i = 0; i < LAST_CAM_COUNT; ++i)
        EncodeLastCamInfo(header.lastCam[i], out + TreeFileOffset::LastCam + TreeFileOffset::LastCamSize * i);
    PutLE32(header.dwNodeSize, out + TreeFileOffset::NodeSize);
    PutLE32(header.dwNodeCount, out + TreeFileOffset::NodeCount);
    PutLE32(header.dwYemNodeSize, out + TreeFileOffset::YemNodeSize);
    PutLE32(header.dwYemNodeCount, out + TreeFileOffset::YemNodeCount);
}

TREE_FILE_HEADER DecodeTreeFileHeader(const uint8_t in[TREE_FILE_HEADER_SIZE])
{
    TREE_FILE_HEADER header {};
    header.dwVersion = GetLE32(in + TreeFileOffset::Version);
    header.dwHeaderSize = GetLE32(in + 4);
    for (int i = 0; i < LAST_CAM_COUNT; ++i) {
        const uint8_t* entry = in + TreeFileOffset::LastCam + TreeFileOffset::LastCamSize * i;
        header.lastCam[i].nRecord = static_cast<int32_t>(GetLE32(entry));
        std::memcpy(header.lastCam[i].szSerial, entry + 4, 24);
        std::memcpy(header.lastCam[i].byMac, entry + 28, 6);
    }
    header.dwNodeSize = GetLE32(in + TreeFileOffset::NodeSize);
    header.dwNodeCount = GetLE32(in + TreeFileOffset::NodeCount);
    header.dwYemNodeSize = GetLE32(in + TreeFileOffset::YemNodeSize);
    header.dwYemNodeCount = GetLE32(in + TreeFileOffset::YemNodeCount);
    return header;
}

namespace
{

// Where the fields of a record lie in the node: up to the key as in the
// file; from the address on two bytes later (the key has two
// bytes of padding in memory); the ports and texts as in the file again.
namespace layout
{
namespace at = TreeFileOffset;
static_assert(offsetof(FILE_NODE, dwParentNo) == 4 && offsetof(FILE_NODE, szName) == at::Name
    && offsetof(FILE_NODE, wKept) == 56 && offsetof(FILE_NODE, bFolder) == at::Folder
    && offsetof(FILE_NODE, bLookup) == at::LookupFlag && offsetof(FILE_NODE, szLookupServer) == at::LookupHost
    && offsetof(FILE_NODE, byGroupId) == at::Lookup && offsetof(FILE_NODE, byGroupRest) == at::GroupRest
    && offsetof(FILE_NODE, item) == at::Serial);
static_assert(offsetof(FileItemType, dwIp) == at::IpAddress - at::Serial
    && offsetof(FileItemType, byMac) == at::Mac - at::Serial
    && sizeof(FileItemType) == at::Address - at::Serial + 2);
static_assert(offsetof(FILE_NODE, szAddress) == at::Address + 2 && offsetof(FILE_NODE, login) == at::Login + 2
    && offsetof(FILE_NODE, service1) == at::TableA + 2 && offsetof(FILE_NODE, service2) == at::TableB + 2
    && sizeof(ACCOUNT_ENTRY) == 32);
static_assert(offsetof(FILE_NODE, dwService2Port) == at::HttpPort
    && offsetof(FILE_NODE, dwService1Port) == at::StreamPort
    && offsetof(FILE_NODE, dwConfigPort) == at::ConfigPort && offsetof(FILE_NODE, szModel) == at::Model
    && offsetof(FILE_NODE, szVersion2) == at::FirmwareVersion && sizeof(FILE_NODE) == FILE_NODE_SIZE);
}

using namespace record_chunk;

// The length CutText gives an N-byte text field: up to its first NUL, or,
// when the field has none, N - 1 bytes not ending inside a character.
template <int N> int CutLength(const uint8_t* text)
{
    const int zero = FirstZero<N>(text);
    if (zero < N)
        return zero;
    int n = N - 1;
    while (n > 0 && (text[n] & 0xC0) == 0x80)
        --n;
    return n;
}

template <int N> void MoveCutText(uint8_t* to, const uint8_t* from)
{
    MoveText<N>(to, from, CutLength<N>(from));
}

// Fields 0 to 155, which lie alike in record and node: the numbers, the
// name (cut), the kept word and flags, `lookupLength` bytes of the look-up
// server text, the group settings.
void MoveHead(uint8_t* to, const uint8_t* from, int lookupLength)
{
    namespace at = TreeFileOffset;
    MoveBytes<8>(to, from);
    MoveCutText<TREE_NAME_SIZE>(to + at::Name, from + at::Name);
    MoveBytes<4>(to + 56, from + 56);
    MoveText<64>(to + at::LookupHost, from + at::LookupHost, lookupLength);
    StoreChunk(to + at::Lookup, LoadChunk(from + at::Lookup));
    StoreChunk(to + at::GroupRest, LoadChunk(from + at::GroupRest));
}

// Zeros from `at` (a multiple of 16 bytes long).
void ZeroChunks(uint8_t* at, size_t size)
{
    for (size_t i = 0; i < size; i += 16)
        StoreChunk(at + i, ZeroChunk());
}

} // namespace

// Every byte of the record is written, as DecodeFileNode reads them: the
// fields in sixteen-byte pieces, each text cut and its tail zeroed on the
// way, the passwords scrambled.
void EncodeFileNode(const FILE_NODE& node, uint8_t out[FILE_NODE_SIZE])
{
    namespace at = TreeFileOffset;
    const uint8_t* const n = reinterpret_cast<const uint8_t*>(&node);
    MoveHead(out, n, TextLength<64>(n + at::LookupHost));
    // Only the first bytes of the address text are stored; a folder stores
    // no device fields.
    const uint8_t* const address = n + offsetof(FILE_NODE, szAddress);
    const int addressLength = std::min<int>(FirstZero<32>(address), ADDRESS_TEXT_WRITTEN);
    if (node.bFolder) {
        std::memset(out + at::Serial, 0, FILE_NODE_SIZE - at::Serial);
        MoveText<32>(out + at::Address, address, addressLength);
        return;
    }
    const uint8_t* const item = n + offsetof(FILE_NODE, item);
    StoreChunk(out + at::Serial, LoadChunk(item));
    StoreChunk(out + at::Serial + 16, LoadChunk(item + 16)); // up to the MAC's fourth byte
    MoveBytes<2>(out + at::Mac + 4, item + 32);
    MoveText<32>(out + at::Address, address, addressLength);
    ZeroChunks(out + at::Address + 32, at::Login - at::Address - 32);
    const Chunk mask = MaskOfMac(item + (at::Mac - at::Serial));
    MovePasswords(out + at::Login, n + offsetof(FILE_NODE, login), 1, mask);
    MovePasswords(out + at::TableA, n + offsetof(FILE_NODE, service1), ACCOUNT_COUNT, mask);
    MovePasswords(out + at::TableB, n + offsetof(FILE_NODE, service2), ACCOUNT_COUNT, mask);
    // Two bytes of nothing, the ports, the model and version texts.
    const uint8_t nothing[2] = {};
    std::memcpy(out + at::HttpPort - 2, nothing, 2);
    MoveBytes<12>(out + at::HttpPort, n + at::HttpPort);
    for (uint32_t off = at::Model; off < FILE_NODE_SIZE; off += 16)
        StoreChunk(out + off, LoadChunk(n + off));
}

bool IsDroppedRecord(const uint8_t in[FILE_NODE_SIZE])
{
    return IsFolderRecord(in) && in[TreeFileOffset::Name] == 0;
}

// Every byte of the node is written: the fields in sixteen-byte pieces,
// each text cut and its tail zeroed on the way, the passwords unscrambled.
void DecodeFileNode(const uint8_t in[FILE_NODE_SIZE], FILE_NODE* node)
{
    namespace at = TreeFileOffset;
    uint8_t* const n = reinterpret_cast<uint8_t*>(node);
    MoveHead(n, in, CutLength<64>(in + at::LookupHost));
    uint8_t* const address = n + offsetof(FILE_NODE, szAddress);
    MoveCutText<128>(address, in + at::Address);
    uint8_t* const item = n + offsetof(FILE_NODE, item);
    if (in[at::Folder]) {
        // A folder keeps no device fields.
        std::memset(item, 0, sizeof node->item);
        std::memset(&node->login, 0, sizeof *node - offsetof(FILE_NODE, login));
        return;
    }
    // Serial, address number and MAC, then the key's padding (zero).
    StoreChunk(item, LoadChunk(in + at::Serial));
    StoreChunk(item + 16, LoadChunk(in + at::Serial + 16)); // up to the MAC's fourth byte
    const uint8_t macEnd[4] = { in[at::Mac + 4], in[at::Mac + 5], 0, 0 };
    std::memcpy(item + 32, macEnd, 4);
    const Chunk mask = MaskOfMac(in + at::Mac);
    MovePasswords(n + offsetof(FILE_NODE, login), in + at::Login, 1, mask);
    MovePasswords(n + offsetof(FILE_NODE, service1), in + at::TableA, ACCOUNT_COUNT, mask);
    MovePasswords(n + offsetof(FILE_NODE, service2), in + at::TableB, ACCOUNT_COUNT, mask);
    // Ports, model and version texts.
    MoveBytes<12>(n + at::HttpPort, in + at::HttpPort);
    for (uint32_t off = at::Model; off < FILE_NODE_SIZE; off += 16)
        StoreChunk(n + off, LoadChunk(in + off));
}

void EncodeFileYemNode(const FILE_YEM_NODE& node, uint8_t out[FILE_YEM_NODE_SIZE])
{
    std::memset(out, 0, FILE_YEM_NODE_SIZE);
    PutLE32(node.dwNo, out);
    PutLE32(node.dwParentNo, out + 4);
    char name[TREE_NAME_SIZE];
    char bounded[TREE_NAME_SIZE + 1] = {};
    std::memcpy(bounded, node.szName, TREE_NAME_SIZE);
    CutText(name, bounded);
    PutText(out, 8, name, sizeof name, sizeof name);
    PutLE16(node.wKept, out + 56);
    out[58] = node.bLookup;
    out[59] = node.bServerFolder;
    out[60] = node.bGroupFolder;
    PutText(out, 61, node.szServer, 63, 63);
    // Eight 32-bit values at unaligned offsets.
    for (int i = 0; i < 8; ++i)
        PutLE32(GetLE32(node.byGroup + 4 * i), out + 125 + 4 * i);
}

void DecodeFileYemNode(const uint8_t in[FILE_YEM_NODE_SIZE], FILE_YEM_NODE* node)
{
    std::memset(node, 0, sizeof *node);
    node->dwNo = GetLE32(in);
    node->dwParentNo = GetLE32(in + 4);
    GetText(in, 8, node->szName, sizeof node->szName);
    node->wKept = static_cast<uint16_t>(GetLE16(in + 56));
    node->bLookup = in[58];
    node->bServerFolder = in[59];
    node->bGroupFolder = in[60];
    GetText(in, 61, node->szServer, sizeof node->szServer);
    for (int i = 0; i < 8; ++i)
        PutLE32(GetLE32(in + 125 + 4 * i), node->byGroup + 4 * i);
}

FileItemType RecordItemType(const uint8_t* record)
{
    FileItemType item {};
    std::memcpy(item.szSerial, record + TreeFileOffset::Serial, 24);
    item.dwIp = GetLE32(record + TreeFileOffset::IpAddress);
    std::memcpy(item.byMac, record + TreeFileOffset::Mac, 6);
    return item;
}

void RecordAddress(const uint8_t* record, char out[128])
{
    GetText(record, TreeFileOffset::Address, out, 128);
}

void CutText(char* field, size_t size, const char* text)
{
    if (!size)
        return;
    size_t n = std::strlen(text);
    if (n > size - 1) {
        n = size - 1;
        // Back to the first byte of a UTF-8 character that would be split.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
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
    return item.dwIp != 0 && item.dwIp == key.dwIp;
}

} // namespace morrik
