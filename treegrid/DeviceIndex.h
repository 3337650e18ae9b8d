// Lookups of a tree's devices by MAC, serial number and address without
// walking the tree. Each node is filed under the keys its row data had when
// it was last (re)filed; whoever changes a device's MAC, serial, address,
// configuration port or folder flag re-files it, and a node taken out of the
// tree is taken out with its subtree. Lookups give candidates: keys are
// kept folded to 32 bits, and the caller applies its own rule to the row as
// it is now.
//
// The row data type tells its keys through `bool DeviceKeysOf(const Info&,
// DeviceKeys*)` (false: not a device), found beside the type.
//
// A record per device holds its node, its keys and, per key, its place in
// the chain of the devices that share that key: a key shared by thousands
// of devices (a site behind one router) costs each of them no more than a
// key of its own. Each key is one entry of a flat set of record numbers,
// hashed through the record.
#pragma once

#include <absl/container/flat_hash_set.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct DeviceKeys {
    uint64_t mac = 0; // the six bytes, first most significant; 0: none
    uint64_t serial = 0; // 0: none
    uint32_t ip = 0;
    uint32_t port = 0;

    static uint64_t Mac(const uint8_t mac[6])
    {
        uint64_t key = 0;
        for (int i = 0; i < 6; ++i)
            key = key << 8 | mac[i];
        return key;
    }
    // A hash of the text up to `width` characters (0: empty).
    static uint64_t Serial(const char* serial, size_t width)
    {
        if (!serial)
            return 0;
        uint64_t key = 14695981039346656037ull;
        size_t i = 0;
        for (; i < width && serial[i]; ++i)
            key = (key ^ uint8_t(serial[i])) * 1099511628211ull;
        return i == 0 ? 0 : key | 1;
    }
    static uint64_t Address(uint32_t ip, uint32_t port) { return uint64_t(ip) << 32 | port; }
    // The keys of a tree's row data with the fields both trees have, its
    // address given; false for a folder.
    template <class Info> static bool OfRow(const Info& info, uint32_t ip, DeviceKeys* keys)
    {
        if (info.m_bFolder)
            return false;
        keys->mac = Mac(info.m_byMac);
        keys->serial = Serial(info.m_szSerial, sizeof info.m_szSerial);
        keys->ip = ip;
        keys->port = info.m_dwConfigPort;
        return true;
    }
};

template <class Node> class CDeviceIndex
{
public:
    CDeviceIndex() = default;
    // The sets hash through this object.
    CDeviceIndex(const CDeviceIndex&) = delete;
    CDeviceIndex& operator=(const CDeviceIndex&) = delete;

    // Files the node under the keys it has now (a folder: under none).
    void Add(Node* node)
    {
        Remove(node);
        DeviceKeys keys;
        if (!node || !node->m_lpNodeInfo || !DeviceKeysOf(*node->m_lpNodeInfo, &keys))
            return;
        const uint32_t r = NewRecord(node);
        const uint64_t folded[kKeyKinds]
            = { keys.mac, keys.serial, DeviceKeys::Address(keys.ip, keys.port), keys.ip };
        for (int kind = 0; kind < kKeyKinds; ++kind) {
            Record& record = m_records[r];
            record.key[kind] = Fold(folded[kind]);
            // No MAC or serial: not filed by it. The address always is.
            if (kind < kAddress && folded[kind] == 0)
                record.prev[kind] = kUnfiled;
            else
                Link(kind, r);
        }
        m_byNode.insert(r);
    }
    void Remove(Node* node)
    {
        auto it = m_byNode.find(NodeKey { node });
        if (it == m_byNode.end())
            return;
        const uint32_t r = *it;
        m_byNode.erase(it);
        for (int kind = 0; kind < kKeyKinds; ++kind)
            Unlink(kind, r);
        FreeRecord(r);
    }
    // The node and every node under it.
    void RemoveSubtree(Node* node)
    {
        if (!node || m_byNode.empty())
            return;
        std::vector<Node*> pending { node };
        while (!pending.empty()) {
            Node* next = pending.back();
            pending.pop_back();
            Remove(next);
            pending.insert(pending.end(), next->m_listChild.begin(), next->m_listChild.end());
        }
    }
    // A device that answers as before keeps its place: only changed keys
    // re-file it.
    void Update(Node* node)
    {
        auto it = m_byNode.find(NodeKey { node });
        DeviceKeys keys;
        if (it != m_byNode.end() && node->m_lpNodeInfo && DeviceKeysOf(*node->m_lpNodeInfo, &keys)) {
            const Record& record = m_records[*it];
            const uint64_t folded[kKeyKinds]
                = { keys.mac, keys.serial, DeviceKeys::Address(keys.ip, keys.port), keys.ip };
            bool same = true;
            for (int kind = 0; kind < kKeyKinds && same; ++kind)
                same = record.key[kind] == Fold(folded[kind])
                    && (record.prev[kind] == kUnfiled) == (kind < kAddress && folded[kind] == 0);
            if (same)
                return;
        }
        Add(node);
    }
    void Clear()
    {
        for (auto& set : m_byKey)
            set.clear();
        m_byNode.clear();
        m_records.clear();
        m_free = kNone;
    }

    // Devices with that MAC (all six bytes zero: none).
    std::vector<Node*> ByMac(const uint8_t mac[6]) const
    {
        const uint64_t key = DeviceKeys::Mac(mac);
        return key ? Find(kMac, key) : std::vector<Node*>();
    }
    // Devices with that serial number (empty: none), read up to `width`
    // characters.
    std::vector<Node*> BySerial(const char* serial, size_t width) const
    {
        const uint64_t key = DeviceKeys::Serial(serial, width);
        return key ? Find(kSerial, key) : std::vector<Node*>();
    }
    std::vector<Node*> ByAddress(uint32_t ipAddress, uint32_t configPort) const
    {
        return Find(kAddress, DeviceKeys::Address(ipAddress, configPort));
    }
    std::vector<Node*> ByIp(uint32_t ipAddress) const { return Find(kIp, ipAddress); }
    size_t Size() const { return m_byNode.size(); }
    // The memory it holds, for the benchmarks.
    size_t Bytes() const
    {
        size_t bytes = SetBytes(m_byNode);
        for (const auto& set : m_byKey)
            bytes += SetBytes(set);
        // The deque's blocks, of 512 bytes or one record.
        const size_t perBlock = sizeof(Record) < 512 ? 512 / sizeof(Record) : 1;
        const size_t blocks = (m_records.size() + perBlock - 1) / perBlock;
        return bytes + blocks * perBlock * sizeof(Record) + blocks * sizeof(void*);
    }

private:
    enum Kind { kMac, kSerial, kAddress, kIp, kKeyKinds, kNode = kKeyKinds };
    static constexpr uint32_t kNone = ~uint32_t(0);
    static constexpr uint32_t kUnfiled = kNone - 1;

    struct Record {
        Node* node = nullptr;
        uint32_t key[kKeyKinds] = {};
        // The chain of each key; the first of a chain is the one in the set,
        // with no previous one. A free record's next[0] is the next free one.
        uint32_t next[kKeyKinds] = {};
        uint32_t prev[kKeyKinds] = {};
    };
    struct NodeKey {
        const Node* node;
    };
    struct Key {
        uint32_t key;
    };

    // A record is hashed and compared by the key of the set's kind it holds.
    class ByKind
    {
    public:
        using is_transparent = void;
        ByKind(const CDeviceIndex* index = nullptr, int kind = 0)
            : m_index(index)
            , m_kind(kind)
        {
        }

    protected:
        uint64_t KeyOf(uint32_t r) const { return m_index->KeyOf(m_kind, r); }
        const Node* NodeOf(uint32_t r) const { return m_index->m_records[r].node; }

    private:
        const CDeviceIndex* m_index;
        int m_kind;
    };
    struct Hash : ByKind {
        using ByKind::ByKind;
        size_t operator()(uint32_t r) const { return Mix(this->KeyOf(r)); }
        size_t operator()(Key k) const { return Mix(k.key); }
        size_t operator()(NodeKey k) const { return Mix(uint64_t(reinterpret_cast<uintptr_t>(k.node))); }
    };
    struct Same : ByKind {
        using ByKind::ByKind;
        bool operator()(uint32_t a, uint32_t b) const { return this->KeyOf(a) == this->KeyOf(b); }
        bool operator()(uint32_t a, Key k) const { return this->KeyOf(a) == k.key; }
        bool operator()(Key k, uint32_t a) const { return (*this)(a, k); }
        bool operator()(uint32_t a, NodeKey k) const { return this->NodeOf(a) == k.node; }
        bool operator()(NodeKey k, uint32_t a) const { return (*this)(a, k); }
    };
    using Set = absl::flat_hash_set<uint32_t, Hash, Same>;

    static uint64_t Mix(uint64_t key)
    {
        // Addresses and pointers differ in few bits: mixed, they spread.
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        key *= 0xc4ceb9fe1a85ec53ull;
        key ^= key >> 33;
        return key;
    }
    static uint32_t Fold(uint64_t key) { return uint32_t(Mix(key)); }
    uint64_t KeyOf(int kind, uint32_t r) const
    {
        const Record& record = m_records[r];
        return kind == kNode ? uint64_t(reinterpret_cast<uintptr_t>(record.node)) : record.key[kind];
    }
    template <class S> static size_t SetBytes(const S& set)
    {
        return set.capacity() ? (set.capacity() + 1) * (sizeof(uint32_t) + 1) : 0;
    }

    uint32_t NewRecord(Node* node)
    {
        uint32_t r = m_free;
        if (r != kNone) {
            m_free = m_records[r].next[0];
        } else {
            r = uint32_t(m_records.size());
            m_records.emplace_back();
        }
        m_records[r] = Record();
        m_records[r].node = node;
        return r;
    }
    void FreeRecord(uint32_t r)
    {
        m_records[r].node = nullptr;
        m_records[r].next[0] = m_free;
        m_free = r;
    }
    void Link(int kind, uint32_t r)
    {
        Record& record = m_records[r];
        record.prev[kind] = record.next[kind] = kNone;
        Set& set = m_byKey[kind];
        auto it = set.find(Key { record.key[kind] });
        if (it == set.end()) {
            set.insert(r);
            return;
        }
        // After the first of the chain: the set stays as it is.
        Record& first = m_records[*it];
        record.prev[kind] = *it;
        record.next[kind] = first.next[kind];
        if (first.next[kind] != kNone)
            m_records[first.next[kind]].prev[kind] = r;
        first.next[kind] = r;
    }
    void Unlink(int kind, uint32_t r)
    {
        Record& record = m_records[r];
        if (record.prev[kind] == kUnfiled)
            return;
        const uint32_t next = record.next[kind];
        if (record.prev[kind] != kNone) {
            m_records[record.prev[kind]].next[kind] = next;
            if (next != kNone)
                m_records[next].prev[kind] = record.prev[kind];
            return;
        }
        // The first of its chain: the next one takes its place in the set.
        Set& set = m_byKey[kind];
        set.erase(set.find(r));
        if (next != kNone) {
            m_records[next].prev[kind] = kNone;
            set.insert(next);
        }
    }
    std::vector<Node*> Find(int kind, uint64_t key) const
    {
        std::vector<Node*> found;
        const Set& set = m_byKey[kind];
        auto it = set.find(Key { Fold(key) });
        if (it == set.end())
            return found;
        for (uint32_t r = *it; r != kNone; r = m_records[r].next[kind])
            found.push_back(m_records[r].node);
        return found;
    }

    std::deque<Record> m_records;
    uint32_t m_free = kNone;
    Set m_byKey[kKeyKinds]
        = { Set(0, Hash(this, kMac), Same(this, kMac)), Set(0, Hash(this, kSerial), Same(this, kSerial)),
              Set(0, Hash(this, kAddress), Same(this, kAddress)), Set(0, Hash(this, kIp), Same(this, kIp)) };
    Set m_byNode { 0, Hash(this, kNode), Same(this, kNode) };
};
