#include "treefile/TreeFileMerge.h"

#include "codecs/BitConverters.h"
#include "treefile/DeviceIdentity.h"
#include "treefile/PasswordMask.h"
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

std::string Text(const uint8_t* field, size_t size)
{
    return std::string(
        reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), size));
}

constexpr size_t kRoot = size_t(-1);

// The key of a folder record: the path of names down to it. Built by
// appends (gcc takes a literal + a temporary string for an overlapping
// copy).
std::string FolderKey(const std::string& parentKey, const std::string& name)
{
    std::string key("F");
    key.append(parentKey).append("/").append(name);
    return key;
}

struct Record {
    std::string key;
    std::string parentKey; // "" for a record under the root
    std::string device; // a device's identity; "" for a folder
    size_t parent = kRoot; // the index of its parent among its kind's records
    // The record's bytes: in the image it was read from, which outlives the
    // merge, until the merge changes them; then its own copy. Most records
    // of a large file pass through unchanged, and copying each of them
    // several times made the merge's time grow faster than the file.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    std::vector<uint8_t> own;

    Record() = default;
    Record(const Record& other) { *this = other; }
    Record(Record&&) noexcept = default;
    Record& operator=(Record&&) noexcept = default;
    Record& operator=(const Record& other)
    {
        key = other.key;
        parentKey = other.parentKey;
        device = other.device;
        parent = other.parent;
        size = other.size;
        own = other.own;
        bytes = own.empty() ? other.bytes : own.data();
        return *this;
    }
    uint8_t* Changeable()
    {
        if (own.empty()) {
            own.assign(bytes, bytes + size);
            bytes = own.data();
        }
        return own.data();
    }
    bool Folder() const { return device.empty(); }
    std::string Name() const { return Text(bytes + at::Name, at::NameSize); }
    uint16_t Identity() const { return uint16_t(GetLE16(bytes + at::TreeWord)); }
};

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
        rec.bytes = r;
        rec.size = size;
        const uint32_t parent = GetLE32(r + at::ParentId);
        auto p = parent ? byId.find(parent) : byId.end();
        if (p != byId.end()) {
            rec.parent = p->second.index;
            rec.parentKey = out[rec.parent].key;
        }
        std::string key;
        if (!devices) {
            key = std::string("Y") + char('0' + (r[at::YemServerFlag] != 0))
                + char('0' + (r[at::YemGroupFlag] != 0)) + rec.parentKey + "/"
                + Text(r + at::Name, at::NameSize);
        } else if (r[at::Folder]) {
            key = FolderKey(rec.parentKey, Text(r + at::Name, at::NameSize));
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

// Whether two device records are one device by the rule both programs
// match devices by: serial numbers when both have one, else MACs when both
// are set, else IPv4 number and configuration port.
bool SameDevice(const Record& a, const Record& b)
{
    const uint8_t *x = a.bytes, *y = b.bytes;
    const int same = CompareSerialOrMac(reinterpret_cast<const char*>(x + at::Serial), x + at::Mac,
        reinterpret_cast<const char*>(y + at::Serial), y + at::Mac);
    if (same >= 0)
        return same == 1;
    auto port = [](const uint8_t* r) {
        const uint32_t p = GetLE32(r + at::ConfigPort);
        return p ? p : kDefaultConfigPort;
    };
    return GetLE32(x + at::IpAddress) && GetLE32(x + at::IpAddress) == GetLE32(y + at::IpAddress)
        && port(x) == port(y);
}

// How many bytes of one name the other keeps at its start and its end.
size_t NameKept(const std::string& a, const std::string& b)
{
    const size_t most = std::min(a.size(), b.size());
    size_t start = 0, end = 0;
    while (start < most && a[start] == b[start])
        ++start;
    while (start + end < most && a[a.size() - 1 - end] == b[b.size() - 1 - end])
        ++end;
    return start + end;
}

// Whether one name is plainly the other renamed: what it keeps of the
// other's start and end is the whole of the shorter (text added to it), or
// more than half of the longer. A letter or two in common is no likeness.
bool Alike(const std::string& a, const std::string& b)
{
    const size_t kept = NameKept(a, b);
    return kept > 0 && (kept == std::min(a.size(), b.size()) || kept * 2 > std::max(a.size(), b.size()));
}

// The parent keys of a side's records from its parents' keys, once these
// are the base's.
void ReParent(std::vector<Record>& side)
{
    for (Record& r : side)
        r.parentKey = r.parent < side.size() ? side[r.parent].key : std::string();
}

// The folders of a side by their identity, where one folder alone holds it.
ByText<Slot> ByIdentity(const std::vector<Record>& records)
{
    ByText<Slot> out;
    ByText<Count> held;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].Folder() && records[i].Identity()) {
            const std::string id = Number(records[i].Identity());
            out.insert({ id, Slot { i } });
            ++held[id].n;
        }
    for (const auto& [id, count] : held)
        if (count.n > 1)
            out.erase(id);
    return out;
}

// A side's folders matched to the base's, so that a folder renamed or
// moved (by either program, or renamed by one and moved by the other) is
// still the folder it was. A folder is first the base's folder of its
// identity, where one folder on each side holds it. Two folders whose
// identities are known (each held by one folder of its side) and differ
// are two folders, whatever their names, places and holdings: a folder
// the other program deleted is not the one it made beside it. Where an
// identity is unknown (files of older builds hold none) a folder is else
// had from the base: the base's folder of its name under the same
// (matched) parent; else the one that held what it holds (devices and
// folders by name); else, where one folder of a parent or of a name is
// left over on both sides, that one; else of several left over in a
// parent, the one whose name is plainly its name renamed, when one is
// likest. What is left after that is new here, under a key no base record
// has. Parents come before their children in a file, and each step is
// tried over the whole tree before the next.
//
// A pair found only by what is left over or by likeness of names (another
// name, no identity known on both sides) is a guess: `guessed` notes the
// base's folders so paired, and those marked in `noGuess` are paired by no
// guess (they stay apart, the side's folder new). `paired` gets the base's
// folders paired with one of the side's.
void MatchFolders(const std::vector<Record>& base, std::vector<Record>& side,
    const std::vector<uint8_t>* noGuess = nullptr, std::vector<uint8_t>* guessed = nullptr,
    std::vector<uint8_t>* paired = nullptr)
{
    ByText<Slot> baseFolder; // by key
    ByText<std::vector<size_t>> holders; // base folders by what they hold
    auto token = [](const Record& child) { return child.Folder() ? "N" + child.Name() : "D" + child.device; };
    for (size_t i = 0; i < base.size(); ++i) {
        if (base[i].Folder())
            baseFolder.insert({ base[i].key, Slot { i } });
        if (base[i].parent < base.size() && base[base[i].parent].Folder())
            holders[token(base[i])].push_back(base[i].parent);
    }
    std::vector<std::vector<size_t>> children(side.size());
    for (size_t j = 0; j < side.size(); ++j)
        if (side[j].parent < j)
            children[side[j].parent].push_back(j);
    std::vector<uint8_t> taken(base.size(), 0), matched(side.size(), 0);
    auto match = [&](size_t j, size_t i) {
        taken[i] = matched[j] = 1;
        side[j].key = base[i].key;
    };
    // A pair the steps below guess: not for a folder that must not be
    // guessed; one of the same name is no guess.
    auto guess = [&](size_t j, size_t i) {
        const bool sameName = base[i].Name() == side[j].Name();
        if (!sameName && noGuess && (*noGuess)[i])
            return false;
        match(j, i);
        if (!sameName && guessed)
            (*guessed)[i] = 1;
        return true;
    };
    const ByText<Slot> baseById = ByIdentity(base), sideById = ByIdentity(side);
    for (const auto& [id, j] : sideById)
        if (auto b = baseById.find(id); b != baseById.end())
            match(j.index, b->second.index);
    // Whether the other steps may pair them: not two known identities that
    // differ.
    auto knownOf = [](const std::vector<Record>& records, const ByText<Slot>& byId) {
        std::vector<uint8_t> known(records.size(), 0);
        for (const auto& [id, r] : byId)
            known[r.index] = 1;
        return known;
    };
    const std::vector<uint8_t> baseKnown = knownOf(base, baseById), sideKnown = knownOf(side, sideById);
    auto mayPair = [&](size_t j, size_t i) {
        return !baseKnown[i] || !sideKnown[j] || base[i].Identity() == side[j].Identity();
    };
    // Under the root, or under a folder matched already.
    auto placed = [&](size_t j) { return side[j].parent >= j || matched[side[j].parent]; };
    auto parentKey = [&](size_t j) { return side[j].parent < j ? side[side[j].parent].key : std::string(); };
    auto byPath = [&] {
        for (size_t j = 0; j < side.size(); ++j) {
            if (!side[j].Folder() || matched[j] || !placed(j))
                continue;
            auto b = baseFolder.find(FolderKey(parentKey(j), side[j].Name()));
            if (b != baseFolder.end() && !taken[b->second.index] && mayPair(j, b->second.index))
                match(j, b->second.index);
        }
    };
    byPath();
    // By what they hold, the closest pairs first.
    struct Pair {
        int score;
        bool sameName;
        size_t j, i;
    };
    std::vector<Pair> pairs;
    for (size_t j = 0; j < side.size(); ++j) {
        if (!side[j].Folder() || matched[j])
            continue;
        ByText<Count> score; // by base folder key
        for (size_t c : children[j])
            if (auto h = holders.find(token(side[c])); h != holders.end())
                for (size_t i : h->second)
                    if (!taken[i] && mayPair(j, i) && ++score[base[i].key].n == 1)
                        pairs.push_back({ 0, base[i].Name() == side[j].Name(), j, i });
        for (size_t k = pairs.size(); k-- > 0 && pairs[k].j == j;)
            pairs[k].score = score[base[pairs[k].i].key].n;
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return a.score != b.score ? a.score > b.score : a.sameName > b.sameName;
    });
    for (const Pair& p : pairs)
        if (!matched[p.j] && !taken[p.i])
            match(p.j, p.i);
    byPath();
    // One left over on both sides among a parent's folders (renamed), else
    // among the folders of a name (moved).
    ByText<std::vector<size_t>> leftIn, leftNamed;
    for (size_t i = 0; i < base.size(); ++i)
        if (base[i].Folder() && !taken[i]) {
            leftIn["P" + base[i].parentKey].push_back(i);
            leftNamed[base[i].Name()].push_back(i);
        }
    ByText<Count> sideIn, sideNamed;
    for (size_t j = 0; j < side.size(); ++j)
        if (side[j].Folder() && !matched[j]) {
            if (placed(j))
                ++sideIn["P" + parentKey(j)].n;
            ++sideNamed[side[j].Name()].n;
        }
    for (size_t j = 0; j < side.size(); ++j) {
        if (!side[j].Folder() || matched[j])
            continue;
        const std::string in = "P" + parentKey(j);
        auto l = leftIn.find(in);
        if (placed(j) && l != leftIn.end() && l->second.size() == 1 && sideIn[in].n == 1
            && !taken[l->second[0]] && mayPair(j, l->second[0]) && guess(j, l->second[0]))
            continue;
        auto n = leftNamed.find(side[j].Name());
        if (n != leftNamed.end() && n->second.size() == 1 && sideNamed[side[j].Name()].n == 1
            && !taken[n->second[0]] && mayPair(j, n->second[0]))
            guess(j, n->second[0]);
    }
    // A parent with one folder left over on one side and several on the
    // other (one renamed there while another was added beside it): of the
    // pairs whose names are plainly one renamed, the one whose names keep
    // the most of each other's start and end, when one pair keeps the
    // most. Where none is, nothing tells which it became: the folder is
    // left apart, and what was put into it here stays where it was. Their
    // order among their siblings says nothing, as siblings are written in
    // name order.
    ByText<std::vector<size_t>> baseLeft, sideLeft;
    for (size_t i = 0; i < base.size(); ++i)
        if (base[i].Folder() && !taken[i])
            baseLeft["P" + base[i].parentKey].push_back(i);
    for (size_t j = 0; j < side.size(); ++j)
        if (side[j].Folder() && !matched[j] && placed(j))
            sideLeft["P" + parentKey(j)].push_back(j);
    for (const auto& [in, js] : sideLeft) {
        auto l = baseLeft.find(in);
        if (l == baseLeft.end() || (l->second.size() != 1 && js.size() != 1))
            continue;
        size_t best = 0, bestI = 0, bestJ = 0;
        bool tie = false;
        for (size_t i : l->second)
            for (size_t j : js) {
                if (!mayPair(j, i) || !Alike(base[i].Name(), side[j].Name()))
                    continue;
                const size_t kept = NameKept(base[i].Name(), side[j].Name());
                if (kept == best)
                    tie = true;
                else if (kept > best)
                    best = kept, bestI = i, bestJ = j, tie = false;
            }
        if (best > 0 && !tie)
            guess(bestJ, bestI);
    }
    byPath();
    // New here: both sides' new folder of one name in one folder is one.
    ByText<Count> added;
    for (size_t j = 0; j < side.size(); ++j) {
        if (!side[j].Folder() || matched[j])
            continue;
        std::string key = FolderKey(parentKey(j), side[j].Name()) + "+";
        key += Number(uint32_t(added[key].n++));
        side[j].key = key;
    }
    ReParent(side);
    if (paired)
        *paired = std::move(taken);
}

// A side's copies of a device matched to the base's, each copy to one of
// the base's: first the copy of that name in the same folder (names in a
// folder are apart, and siblings are shown and written in name order, so a
// copy dropped beside another must not take its place by its order), then
// one in the same folder in order, then (moved) the base's copies left
// over, in order. At each of these steps a record whose serial, MAC,
// address or port one program filled in or changed is still the device it
// was when the rule by which both programs match devices says so; and
// after them, one of the same name in the same folder is the device it was
// whatever it is known by now. What is left after that was added here,
// under a key no base record has.
void MatchCopies(const std::vector<Record>& base, std::vector<Record>& side)
{
    ByText<std::vector<size_t>> copies; // the base's copies of each device, in file order
    ByText<std::vector<size_t>> known; // the base's devices by serial, MAC and address
    ByText<std::vector<size_t>> named; // the base's devices by folder and name
    auto knownBy = [](const Record& r) {
        const uint8_t* b = r.bytes;
        std::vector<std::string> keys;
        if (b[at::Serial])
            keys.push_back("S" + Text(b + at::Serial, at::SerialSize));
        if (IsMacAddressSet(b + at::Mac))
            keys.push_back("M" + std::string(reinterpret_cast<const char*>(b + at::Mac), 6));
        if (const uint32_t ip = GetLE32(b + at::IpAddress))
            keys.push_back("A" + Number(ip));
        return keys;
    };
    for (size_t i = 0; i < base.size(); ++i) {
        if (base[i].Folder())
            continue;
        copies[base[i].device].push_back(i);
        for (const std::string& k : knownBy(base[i]))
            known[k].push_back(i);
        named[base[i].parentKey + "/" + base[i].Name()].push_back(i);
    }
    std::vector<uint8_t> taken(base.size(), 0);
    std::vector<std::string> keyOf(side.size());
    auto sameName = [](const Record& a, const Record& b) {
        return std::memcmp(a.bytes + at::Name, b.bytes + at::Name, at::NameSize) == 0;
    };
    auto take = [&](size_t j, const std::vector<size_t>& candidates, auto fits) {
        for (size_t i : candidates)
            if (!taken[i] && fits(base[i], side[j])) {
                taken[i] = 1;
                keyOf[j] = base[i].key;
                return;
            }
    };
    // Each place in turn: by identity, then by the matching rule.
    auto pass = [&](auto place) {
        for (size_t j = 0; j < side.size(); ++j) {
            if (side[j].Folder() || !keyOf[j].empty())
                continue;
            if (auto c = copies.find(side[j].device); c != copies.end())
                take(j, c->second, place);
        }
        for (size_t j = 0; j < side.size(); ++j) {
            if (side[j].Folder() || !keyOf[j].empty())
                continue;
            for (const std::string& k : knownBy(side[j]))
                if (auto c = known.find(k); c != known.end() && keyOf[j].empty())
                    take(j, c->second,
                        [&](const Record& b, const Record& r) { return place(b, r) && SameDevice(b, r); });
        }
    };
    pass([&](const Record& b, const Record& r) { return b.parentKey == r.parentKey && sameName(b, r); });
    pass([](const Record& b, const Record& r) { return b.parentKey == r.parentKey; });
    pass([](const Record&, const Record&) { return true; });
    for (size_t j = 0; j < side.size(); ++j)
        if (!side[j].Folder() && keyOf[j].empty())
            if (auto c = named.find(side[j].parentKey + "/" + side[j].Name()); c != named.end())
                take(j, c->second, [](const Record&, const Record&) { return true; });
    ByText<Count> added; // copies of a device added here, by folder
    for (size_t j = 0; j < side.size(); ++j) {
        Record& r = side[j];
        if (r.Folder())
            continue;
        std::string key = keyOf[j];
        if (key.empty()) {
            // Both sides' first new copy in a folder is one record.
            key = r.device + "@" + r.parentKey + "+";
            key += Number(uint32_t(added[key].n++));
        }
        r.key = key;
    }
    // Records named under a copy follow its key.
    ReParent(side);
}

bool SameFields(const Record& a, const Record& b, const Field* fields, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (std::memcmp(a.bytes + fields[i].at, b.bytes + fields[i].at, fields[i].size) != 0)
            return false;
    return a.parentKey == b.parentKey;
}

// The base's folders this program acted on: deleted, renamed, moved, or
// a record moved or added into. The lasting identity a save gives the
// folders of an older file is no act on them.
std::vector<uint8_t> FoldersActedOn(const std::vector<Record>& base, const std::vector<Record>& ours)
{
    std::vector<uint8_t> acted(base.size(), 0);
    ByText<Slot> inBase, inOurs;
    for (size_t i = 0; i < base.size(); ++i)
        inBase.insert({ base[i].key, Slot { i } });
    for (size_t j = 0; j < ours.size(); ++j)
        inOurs.insert({ ours[j].key, Slot { j } });
    for (size_t i = 0; i < base.size(); ++i)
        if (base[i].Folder() && !inOurs.count(base[i].key))
            acted[i] = 1;
    for (const Record& o : ours) {
        auto b = inBase.find(o.key);
        if (b != inBase.end() && base[b->second.index].Folder()) {
            const Record& was = base[b->second.index];
            for (const Field& f : kNodeFields)
                if (f.at != at::TreeWord && std::memcmp(o.bytes + f.at, was.bytes + f.at, f.size) != 0)
                    acted[b->second.index] = 1;
            if (o.parentKey != was.parentKey)
                acted[b->second.index] = 1;
        }
        if (o.parentKey.empty())
            continue;
        auto p = inBase.find(o.parentKey);
        if (p != inBase.end() && (b == inBase.end() || base[b->second.index].parentKey != o.parentKey))
            acted[p->second.index] = 1;
    }
    return acted;
}

// The saved passwords of a device merged from two records are masked with
// the MAC of the record they came from: where that is not the merged
// record's (one program learned the MAC, the other saved a login), they
// are masked again with the merged record's own. Each entry is masked up
// to the first without a user name.
void MaskAfresh(Record& merged, const Record& theirs, const Record& ours)
{
    uint8_t* m = merged.Changeable();
    for (const auto& [field, entries] : { std::pair { at::Login, 1 }, { at::TableA, PASSWORD_TABLE_ENTRIES },
             { at::TableB, PASSWORD_TABLE_ENTRIES } }) {
        const size_t size = size_t(entries) * 32;
        const Record& from = std::memcmp(m + field, ours.bytes + field, size) == 0 ? ours : theirs;
        const uint8_t* mac = from.bytes + at::Mac;
        if (std::memcmp(mac, m + at::Mac, 6) == 0)
            continue;
        for (int e = 0; e < entries && m[field + e * 32]; ++e) {
            MaskWithMac(m + field + e * 32 + 16, 16, mac);
            MaskWithMac(m + field + e * 32 + 16, 16, m + at::Mac);
        }
    }
}

// One kind of record merged, in the order of theirs with what this program
// added at the end.
std::vector<Record> MergeKind(const std::vector<Record>& base, const std::vector<Record>& ours,
    const std::vector<Record>& theirs, const Field* fields, size_t nFields, bool nodes,
    TheirRemovals removals)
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
    // Records this program moved, with the parent theirs gave them: where
    // the folder it moved one into is gone, the move is not made.
    std::vector<std::pair<size_t, std::string>> moved;
    for (const Record& o : ours) {
        auto b = inBase.find(o.key);
        auto t = inResult.find(o.key);
        if (t == inResult.end() && b != inBase.end() && removals == TheirRemovals::Ignored) {
            // Not there since a rewrite of what could be read: this
            // program still holds it.
            inResult.insert({ o.key, Slot { result.size() } });
            result.push_back(o);
            continue;
        }
        if (b != inBase.end() && SameFields(o, *b->second, fields, nFields))
            continue; // not changed here: theirs holds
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
        const Record their = r;
        // A folder of an older file given an identity on both sides keeps
        // the one written first, which the other program then takes over.
        const bool theirIdentity = nodes && r.Folder() && !b->second->Identity() && r.Identity();
        for (size_t i = 0; i < nFields; ++i) {
            const Field& f = fields[i];
            if (f.at == at::TreeWord && theirIdentity)
                continue;
            if (std::memcmp(o.bytes + f.at, b->second->bytes + f.at, f.size) != 0)
                std::memcpy(r.Changeable() + f.at, o.bytes + f.at, f.size);
        }
        if (nodes)
            MaskAfresh(r, their, o);
        if (o.parentKey != b->second->parentKey) {
            moved.emplace_back(t->second.index, r.parentKey);
            r.parentKey = o.parentKey;
        }
    }
    for (const auto& [index, theirParent] : moved)
        if (!result[index].parentKey.empty() && !inResult.count(result[index].parentKey))
            result[index].parentKey = theirParent;
    return result;
}

// The records in tree order (each after its parent, children in their
// order), numbered 1, 2, ... with their parents' numbers; each record's
// number goes to `numbers` when given.
void PutInTreeOrder(
    std::vector<Record>& records, std::vector<uint8_t>& out, std::vector<uint32_t>* numbers = nullptr)
{
    if (numbers)
        numbers->assign(records.size(), 0);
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
            if (numbers)
                (*numbers)[i] = no;
            const size_t start = out.size();
            out.insert(out.end(), records[i].bytes, records[i].bytes + records[i].size);
            PutLE32(no, out.data() + start + at::Id);
            PutLE32(parentNo, out.data() + start + at::ParentId);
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

std::vector<uint8_t> MergeTreeFileImages(const std::vector<uint8_t>& base, const std::vector<uint8_t>& ours,
    const std::vector<uint8_t>& theirs, TheirRemovals removals, std::vector<std::string>* undone)
{
    Image b, o, t;
    if (!Split(base, &b) || !Split(ours, &o) || !Split(theirs, &t))
        return {};
    MatchFolders(b.nodes, o.nodes);
    MatchCopies(b.nodes, o.nodes);
    // Theirs: a folder this program acted on is theirs only for certain.
    // Where only a guess pairs it (another name, no identity known on both
    // sides: deleted there and another made beside it looks as renamed),
    // the two stay apart, and what was done to it here is not done to
    // the other.
    std::vector<uint8_t> guessed(b.nodes.size(), 0), paired;
    MatchFolders(b.nodes, t.nodes, nullptr, &guessed, &paired);
    const std::vector<uint8_t> touched = FoldersActedOn(b.nodes, o.nodes);
    std::vector<uint8_t> refused(b.nodes.size(), 0);
    bool anyRefused = false;
    for (size_t i = 0; i < b.nodes.size(); ++i)
        if (guessed[i] && touched[i])
            refused[i] = anyRefused = true;
    if (anyRefused) {
        Split(theirs, &t);
        MatchFolders(b.nodes, t.nodes, &refused, nullptr, &paired);
    }
    // A folder acted on here that theirs has no folder surely of, and
    // that held no identity of its own to tell that it was deleted there:
    // the person is told that what was done was not carried out.
    const ByText<Slot> identified = ByIdentity(b.nodes);
    std::vector<uint8_t> known(b.nodes.size(), 0);
    for (const auto& [id, slot] : identified)
        known[slot.index] = 1;
    for (size_t i = 0; i < b.nodes.size() && undone; ++i)
        if (touched[i] && !paired[i] && !known[i])
            undone->push_back(b.nodes[i].Name());
    MatchCopies(b.nodes, t.nodes);
    // The copy each last-device entry of theirs names, by its key: the
    // entry follows it to its new number.
    TREE_FILE_HEADER header = DecodeTreeFileHeader(theirs.data());
    std::string named[LAST_CAM_SLOTS];
    for (const Record& r : t.nodes)
        for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot)
            if (!r.Folder() && header.lastCam[slot].dwId
                && GetLE32(r.bytes + at::Id) == header.lastCam[slot].dwId
                && CompareCAM(RecordItemType(r.bytes), header.lastCam[slot]))
                named[slot] = r.key;
    std::vector<Record> nodes
        = MergeKind(b.nodes, o.nodes, t.nodes, kNodeFields, std::size(kNodeFields), true, removals);
    std::vector<Record> yems
        = MergeKind(b.yems, o.yems, t.yems, kYemFields, std::size(kYemFields), false, removals);
    std::vector<uint8_t> out(theirs.begin(), theirs.begin() + TREE_FILE_HEADER_SIZE);
    out.reserve(TREE_FILE_HEADER_SIZE + nodes.size() * FILE_NODE_SIZE + yems.size() * FILE_YEM_NODE_SIZE);
    std::vector<uint32_t> numbers;
    PutInTreeOrder(nodes, out, &numbers);
    // A copy removed here leaves its entry naming none.
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
        if (!header.lastCam[slot].dwId)
            continue;
        header.lastCam[slot].dwId = 0;
        for (size_t i = 0; i < nodes.size() && !named[slot].empty(); ++i)
            if (nodes[i].key == named[slot])
                header.lastCam[slot].dwId = numbers[i];
        EncodeLastCamInfo(header.lastCam[slot], out.data() + at::LastCam + at::LastCamSize * slot);
    }
    const size_t nodeCount = (out.size() - TREE_FILE_HEADER_SIZE) / FILE_NODE_SIZE;
    PutInTreeOrder(yems, out);
    PutLE32(uint32_t(nodeCount), out.data() + at::NodeCount);
    PutLE32(uint32_t(yems.size()), out.data() + at::YemNodeCount);
    return out;
}
