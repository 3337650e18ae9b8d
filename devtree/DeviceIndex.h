// Lookups of the tree's devices by MAC, serial number and address without
// walking the tree. Each node is filed under the keys its item had when it
// was last (re)indexed; whoever changes an item's MAC, serial, address,
// configuration port or folder flag re-files it, and a deleted node is
// taken out with its subtree. Lookups give candidates: the caller still
// applies its own rule to the item as it is now.
#pragma once

#include "devtree/DeviceKeyTable.h"
#include "devtree/ItemInfo.h"

#include <cstdint>
#include <vector>

template <class Node> class CDeviceIndex
{
public:
    void Add(Node* node)
    {
        // A node is filed once, under the keys it has now.
        Remove(node);
        File(node, node->m_lpNodeInfo);
    }
    void Remove(Node* node)
    {
        const Filed* filed = m_keys.Find(PointerKey(node), SameNode(node));
        if (!filed)
            return;
        const Keys k = filed->keys;
        auto same = [node](Node* n) { return n == node; };
        if (k.mac)
            m_byMac.Remove(k.mac, same);
        if (k.serial)
            m_bySerial.Remove(k.serial, same);
        m_byAddress.Remove(k.address, same);
        m_byIp.Remove(k.ip, same);
        m_nodeOf.Remove(PointerKey(k.info), same);
        m_keys.Remove(PointerKey(node), SameNode(node));
    }
    // A device that answers as before keeps its place: only changed keys
    // re-file it.
    void Update(Node* node)
    {
        const CItemInfo* info = node->m_lpNodeInfo;
        const Filed* filed = m_keys.Find(PointerKey(node), SameNode(node));
        if (filed && info && !info->m_bFolder && filed->keys == KeysOf(info))
            return;
        Remove(node);
        Add(node);
    }
    void Clear()
    {
        m_keys.Clear();
        m_byMac.Clear();
        m_bySerial.Clear();
        m_byAddress.Clear();
        m_byIp.Clear();
        m_nodeOf.Clear();
    }
    // The filed node of an item, or null.
    Node* NodeOf(const CItemInfo* info) const
    {
        Node* const* node = m_nodeOf.Find(PointerKey(info), [](Node*) { return true; });
        return node ? *node : nullptr;
    }

    // Devices with that MAC (all six bytes zero: none).
    std::vector<Node*> ByMac(const uint8_t mac[6]) const { return Find(m_byMac, MacKey(mac)); }
    // Devices with that serial number (empty: none); the text is read up to
    // `width` characters.
    std::vector<Node*> BySerial(const char* serial, size_t width) const
    {
        const uint64_t key = SerialKey(serial, width);
        return key ? Find(m_bySerial, key) : std::vector<Node*>();
    }
    std::vector<Node*> ByAddress(uint32_t ipAddress, uint32_t configPort) const
    {
        return Find(m_byAddress, AddressKey(ipAddress, configPort));
    }
    std::vector<Node*> ByIp(uint32_t ipAddress) const { return Find(m_byIp, ipAddress); }
    size_t Size() const { return m_keys.Size(); }

private:
    struct Keys {
        uint64_t mac = 0;
        uint64_t serial = 0;
        uint64_t address = 0;
        uint32_t ip = 0;
        const CItemInfo* info = nullptr;
        bool operator==(const Keys& o) const
        {
            return mac == o.mac && serial == o.serial && address == o.address && ip == o.ip && info == o.info;
        }
    };
    struct Filed {
        Node* node = nullptr;
        Keys keys;
    };
    static uint64_t PointerKey(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p)); }
    static auto SameNode(const Node* node)
    {
        return [node](const Filed& filed) { return filed.node == node; };
    }

    static uint64_t MacKey(const uint8_t mac[6])
    {
        uint64_t key = 0;
        for (int i = 0; i < 6; ++i)
            key = key << 8 | mac[i];
        return key;
    }
    // A hash of the text (0: empty); two serials may share one, which the
    // callers' own rule sorts out.
    static uint64_t SerialKey(const char* serial, size_t width)
    {
        if (!serial)
            return 0;
        uint64_t key = 14695981039346656037ull;
        size_t i = 0;
        for (; i < width && serial[i]; ++i)
            key = (key ^ uint8_t(serial[i])) * 1099511628211ull;
        return i == 0 ? 0 : key | 1;
    }
    static uint64_t AddressKey(uint32_t ip, uint32_t port) { return uint64_t(ip) << 32 | port; }
    static Keys KeysOf(const CItemInfo* info)
    {
        Keys k;
        k.mac = MacKey(info->m_byMac);
        k.serial = SerialKey(info->m_szSerial, sizeof(info->m_szSerial));
        k.address = AddressKey(info->m_dwIpAddress, info->m_dwConfigPort);
        k.ip = info->m_dwIpAddress;
        k.info = info;
        return k;
    }

    void File(Node* node, const CItemInfo* info)
    {
        // Folders are never devices; their keys would all be zero.
        if (!info || info->m_bFolder)
            return;
        const Keys k = KeysOf(info);
        m_nodeOf.Add(PointerKey(info), node);
        if (k.mac)
            m_byMac.Add(k.mac, node);
        if (k.serial)
            m_bySerial.Add(k.serial, node);
        m_byAddress.Add(k.address, node);
        m_byIp.Add(k.ip, node);
        m_keys.Add(PointerKey(node), { node, k });
    }
    static std::vector<Node*> Find(const DeviceKeyTable<Node*>& table, uint64_t key)
    {
        std::vector<Node*> found;
        table.ForEach(key, [&](Node* node) { found.push_back(node); });
        return found;
    }

    DeviceKeyTable<Filed> m_keys; // by node
    DeviceKeyTable<Node*> m_nodeOf; // by item
    DeviceKeyTable<Node*> m_byMac;
    DeviceKeyTable<Node*> m_bySerial;
    DeviceKeyTable<Node*> m_byAddress;
    DeviceKeyTable<Node*> m_byIp;
};
