#include "treefile/TreeFileMerge.h"

#include "codecs/BitConverters.h"
#include "treefile/TreeFileFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace
{

namespace at = TreeFileOffset;

// The configuration port a device record of port 0 stands for.
constexpr uint32_t kDefaultConfigPort = 8405;

// The fields of each kind of record, merged one by one (ids and parents
// aside: they are positions, made afresh).
struct Field {
    size_t at, size;
};
constexpr Field kNodeFields[] = { { at::Name, at::NameSize }, { at::TreeWord, 2 }, { at::Folder, 1 },
    { at::LookupFlag, 1 }, { at::LookupHost, 64 }, { at::Lookup, 16 }, { at::GroupRest, 16 },
    { at::Serial, at::SerialSize }, { at::IpAddress, 4 }, { at::Mac, 6 }, { at::Address, at::AddressSize },
    { at::Login, 32 }, { at::TableA, 320 }, { at::TableB, 320 }, { at::TableB + 320, 2 }, { at::HttpPort, 4 },
    { at::StreamPort, 4 }, { at::ConfigPort, 4 }, { at::Model, 16 }, { at::FirmwareVersion, 32 } };
constexpr Field kYemFields[] = { { at::Name, at::NameSize }, { at::YemWord, 2 }, { at::YemTransient, 1 },
    { at::YemServerFlag, 1 }, { at::YemGroupFlag, 1 }, { at::YemServerAddress, 64 }, { at::YemRegId, 32 },
    { at::YemKept, FILE_YEM_NODE_SIZE - at::YemKept } };

// Hashes of this file's own, so that the tables are instances of this file
// alone and never leave a library that links it.
struct TextHash {
    size_t operator()(const std::string& text) const { return std::hash<std::string>()(text); }
};
struct IdHash {
    size_t operator()(uint32_t id) const { return id; }
};
template <class Value> using ByText = std::unordered_map<std::string, Value, TextHash>;
// Values of the tables, likewise this file's own.
struct Slot {
    size_t index = 0;
};
struct Count {
    int n = 0;
};
std::string Number(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

struct Record {
    std::string key;
    std::string parentKey; // "" for a record under the root
    std::string device; // a device's identity; "" for a folder
    std::vector<uint8_t> bytes;
};

std::string Text(const uint8_t* field, size_t size)
{
    return std::string(
        reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), size));
}

// The records of one kind, keyed. A folder's key is the path of names
// down to it; a device's its identity within its folder's path (a person
// may save one recorder in several folders). A second record with a key
// already taken, as copies in one folder have, gets the key with its count.
std::vector<Record> Keyed(const uint8_t* records, size_t count, size_t size, bool devices)
{
    std::vector<Record> out(count);
    std::unordered_map<uint32_t, Slot, IdHash> byId;
    ByText<Count> seen;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = records + i * size;
        Record& rec = out[i];
        rec.bytes.assign(r, r + size);
        const uint32_t parent = GetLE32(r + at::ParentId);
        auto p = parent ? byId.find(parent) : byId.end();
        rec.parentKey = p != byId.end() ? out[p->second.index].key : std::string();
        std::string key;
        if (!devices) {
            key = std::string("Y") + char('0' + (r[at::YemServerFlag] != 0))
                + char('0' + (r[at::YemGroupFlag] != 0)) + rec.parentKey + "/"
                + Text(r + at::Name, at::NameSize);
        } else if (r[at::Folder]) {
            key = "F" + rec.parentKey + "/" + Text(r + at::Name, at::NameSize);
        } else if (r[at::Serial]) {
            key = "S";
            key += Text(r + at::Serial, at::SerialSize);
        } else if (std::memcmp(r + at::Mac, "\0\0\0\0\0\0", 6) != 0) {
            key.assign("M").append(reinterpret_cast<const char*>(r + at::Mac), 6);
        } else {
            // Both programs show such a device at the dotted form of its
            // IPv4 number whatever address text the file held, and take a
            // configuration port of 0 as 8405: the key is what stays the
            // same when either program writes the record again.
            const uint32_t port = GetLE32(r + at::ConfigPort);
            key = "A";
            key += Number(GetLE32(r + at::IpAddress));
            key += ":";
            key += Number(port ? port : kDefaultConfigPort);
        }
        if (devices && !r[at::Folder]) {
            rec.device = key;
            key.append("@").append(rec.parentKey);
        }
        auto counted = seen.find(key);
        if (counted == seen.end())
            seen.insert({ key, Count { 1 } });
        else
            key.append("#").append(Number(uint32_t(counted->second.n++)));
        rec.key = key;
        byId.insert({ GetLE32(r + at::Id), Slot { i } });
    }
    return out;
}

// A side's copies of a device matched to the base's, each copy to one of
// the base's: first the copy of that name in the same folder (names in a
// folder are apart, and siblings are shown and written in name order, so a
// copy dropped beside another must not take its place by its order), then
// one in the same folder in order, then (moved, or their folder renamed)
// the base's copies left over, in order. What is left after that was added
// here, under a key no base record has. Records named under a copy follow
// its key.
void MatchCopies(const std::vector<Record>& base, std::vector<Record>& side)
{
    ByText<std::vector<size_t>> copies; // the base's copies of each device, in file order
    for (size_t i = 0; i < base.size(); ++i)
        if (!base[i].device.empty())
            copies[base[i].device].push_back(i);
    std::vector<uint8_t> taken(base.size(), 0);
    std::vector<std::string> keyOf(side.size());
    auto sameName = [](const Record& a, const Record& b) {
        return std::memcmp(a.bytes.data() + at::Name, b.bytes.data() + at::Name, at::NameSize) == 0;
    };
    auto pass = [&](auto fits) {
        for (size_t j = 0; j < side.size(); ++j) {
            if (side[j].device.empty() || !keyOf[j].empty())
                continue;
            auto c = copies.find(side[j].device);
            if (c == copies.end())
                continue;
            for (size_t i : c->second)
                if (!taken[i] && fits(base[i], side[j])) {
                    taken[i] = 1;
                    keyOf[j] = base[i].key;
                    break;
                }
        }
    };
    pass([&](const Record& b, const Record& r) { return b.parentKey == r.parentKey && sameName(b, r); });
    pass([](const Record& b, const Record& r) { return b.parentKey == r.parentKey; });
    pass([](const Record&, const Record&) { return true; });
    ByText<std::string> renamed;
    ByText<Count> added; // copies of a device added here, by folder
    for (size_t j = 0; j < side.size(); ++j) {
        Record& r = side[j];
        if (r.device.empty())
            continue;
        std::string key = keyOf[j];
        if (key.empty()) {
            // Both sides' first new copy in a folder is one record.
            key = r.device + "@" + r.parentKey + "+";
            key += Number(uint32_t(added[key].n++));
        }
        if (key != r.key)
            renamed.insert({ r.key, key });
        r.key = key;
    }
    if (renamed.empty())
        return;
    for (Record& r : side)
        if (auto p = renamed.find(r.parentKey); p != renamed.end())
            r.parentKey = p->second;
}

bool SameFields(const Record& a, const Record& b, const Field* fields, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (std::memcmp(a.bytes.data() + fields[i].at, b.bytes.data() + fields[i].at, fields[i].size) != 0)
            return false;
    return a.parentKey == b.parentKey;
}

// One kind of record merged, in the order of theirs with what this program
// added at the end.
std::vector<Record> MergeKind(const std::vector<Record>& base, const std::vector<Record>& ours,
    const std::vector<Record>& theirs, const Field* fields, size_t nFields)
{
    ByText<const Record*> inBase, inOurs;
    for (const Record& r : base)
        inBase.insert({ r.key, &r });
    for (const Record& r : ours)
        inOurs.insert({ r.key, &r });
    std::vector<Record> result;
    ByText<Slot> inResult;
    for (const Record& r : theirs) {
        // Removed here: gone, unless theirs is new (then it stays).
        if (inBase.count(r.key) && !inOurs.count(r.key))
            continue;
        inResult.insert({ r.key, Slot { result.size() } });
        result.push_back(r);
    }
    for (const Record& o : ours) {
        auto b = inBase.find(o.key);
        if (b != inBase.end() && SameFields(o, *b->second, fields, nFields))
            continue; // not changed here: theirs holds
        auto t = inResult.find(o.key);
        if (t == inResult.end() && b != inBase.end())
            continue; // removed there: a deletion holds over a change here
        if (t == inResult.end()) {
            inResult.insert({ o.key, Slot { result.size() } });
            result.push_back(o);
            continue;
        }
        Record& r = result[t->second.index];
        if (b == inBase.end()) {
            r = o; // added on both sides: this program's
            continue;
        }
        for (size_t i = 0; i < nFields; ++i) {
            const Field& f = fields[i];
            if (std::memcmp(o.bytes.data() + f.at, b->second->bytes.data() + f.at, f.size) != 0)
                std::memcpy(r.bytes.data() + f.at, o.bytes.data() + f.at, f.size);
        }
        if (o.parentKey != b->second->parentKey)
            r.parentKey = o.parentKey;
    }
    return result;
}

// The records in tree order (each after its parent, children in their
// order), numbered 1, 2, ... with their parents' numbers.
void PutInTreeOrder(std::vector<Record>& records, std::vector<uint8_t>& out)
{
    ByText<Slot> byKey;
    for (size_t i = 0; i < records.size(); ++i)
        byKey.insert({ records[i].key, Slot { i } });
    std::vector<std::vector<size_t>> children(records.size() + 1); // the last: the root's
    for (size_t i = 0; i < records.size(); ++i) {
        auto p = records[i].parentKey.empty() ? byKey.end() : byKey.find(records[i].parentKey);
        children[p == byKey.end() || p->second.index == i ? records.size() : p->second.index].push_back(i);
    }
    uint32_t next = 0;
    std::vector<uint8_t> placed(records.size(), 0);
    auto place = [&](auto& self, size_t parent, uint32_t parentNo) -> void {
        for (size_t i : children[parent]) {
            if (placed[i])
                continue;
            placed[i] = 1;
            const uint32_t no = ++next;
            PutLE32(no, records[i].bytes.data() + at::Id);
            PutLE32(parentNo, records[i].bytes.data() + at::ParentId);
            out.insert(out.end(), records[i].bytes.begin(), records[i].bytes.end());
            self(self, i, no);
        }
    };
    place(place, records.size(), 0);
    // Records in a loop of parents reach no root: under the root.
    for (size_t i = 0; i < records.size(); ++i) {
        if (placed[i])
            continue;
        records[i].parentKey.clear();
        children[records.size()] = { i };
        place(place, records.size(), 0);
    }
}

struct Image {
    std::vector<Record> nodes, yems;
};

bool Split(const std::vector<uint8_t>& bytes, Image* image)
{
    if (bytes.size() < TREE_FILE_HEADER_SIZE)
        return false;
    const size_t nodes = std::min<size_t>(
        GetLE32(bytes.data() + at::NodeCount), (bytes.size() - TREE_FILE_HEADER_SIZE) / FILE_NODE_SIZE);
    const size_t yemAt = TREE_FILE_HEADER_SIZE + nodes * FILE_NODE_SIZE;
    const size_t yems = std::min<size_t>(
        GetLE32(bytes.data() + at::YemNodeCount), (bytes.size() - yemAt) / FILE_YEM_NODE_SIZE);
    image->nodes = Keyed(bytes.data() + TREE_FILE_HEADER_SIZE, nodes, FILE_NODE_SIZE, true);
    image->yems = Keyed(bytes.data() + yemAt, yems, FILE_YEM_NODE_SIZE, false);
    return true;
}

} // namespace

std::vector<uint8_t> MergeTreeFileImages(
    const std::vector<uint8_t>& base, const std::vector<uint8_t>& ours, const std::vector<uint8_t>& theirs)
{
    Image b, o, t;
    if (!Split(base, &b) || !Split(ours, &o) || !Split(theirs, &t))
        return {};
    MatchCopies(b.nodes, o.nodes);
    MatchCopies(b.nodes, t.nodes);
    std::vector<Record> nodes = MergeKind(b.nodes, o.nodes, t.nodes, kNodeFields, std::size(kNodeFields));
    std::vector<Record> yems = MergeKind(b.yems, o.yems, t.yems, kYemFields, std::size(kYemFields));
    std::vector<uint8_t> out(theirs.begin(), theirs.begin() + TREE_FILE_HEADER_SIZE);
    PutInTreeOrder(nodes, out);
    const size_t nodeCount = (out.size() - TREE_FILE_HEADER_SIZE) / FILE_NODE_SIZE;
    PutInTreeOrder(yems, out);
    PutLE32(uint32_t(nodeCount), out.data() + at::NodeCount);
    PutLE32(uint32_t(yems.size()), out.data() + at::YemNodeCount);
    return out;
}
