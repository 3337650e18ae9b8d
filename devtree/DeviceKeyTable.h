// A table of values filed under 64-bit keys, a key holding any number of
// values, in one flat array (open addressing): filing a device costs no
// allocation of its own, where a node-based map allocated for every key of
// every device that a site of thousands brought in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Value> class DeviceKeyTable
{
public:
    void Add(uint64_t key, const Value& value)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            Rebuild(std::max<size_t>(16, m_size * 4));
        size_t i = Home(key);
        while (m_slots[i].state == kFull)
            i = (i + 1) & (m_slots.size() - 1);
        if (m_slots[i].state == kEmpty)
            ++m_used;
        m_slots[i] = { key, value, kFull };
        ++m_size;
    }
    // Takes out the first value under the key for which `same` holds;
    // whether there was one.
    template <class Same> bool Remove(uint64_t key, Same same)
    {
        if (Slot* slot = FindSlot(key, same)) {
            slot->state = kRemoved;
            slot->value = Value();
            --m_size;
            return true;
        }
        return false;
    }
    // The first value under the key for which `same` holds, or null.
    template <class Same> Value* Find(uint64_t key, Same same)
    {
        Slot* slot = FindSlot(key, same);
        return slot ? &slot->value : nullptr;
    }
    template <class Same> const Value* Find(uint64_t key, Same same) const
    {
        return const_cast<DeviceKeyTable*>(this)->Find(key, same);
    }
    // Calls `each` with every value under the key.
    template <class Each> void ForEach(uint64_t key, Each each) const
    {
        if (m_slots.empty())
            return;
        for (size_t i = Home(key); m_slots[i].state != kEmpty; i = (i + 1) & (m_slots.size() - 1))
            if (m_slots[i].state == kFull && m_slots[i].key == key)
                each(m_slots[i].value);
    }
    size_t Size() const { return m_size; }
    void Clear()
    {
        m_slots.clear();
        m_used = m_size = 0;
    }

private:
    enum : uint8_t { kEmpty, kFull, kRemoved };
    struct Slot {
        uint64_t key = 0;
        Value value {};
        uint8_t state = kEmpty;
    };

    size_t Home(uint64_t key) const
    {
        // Addresses and pointers differ in few bits: mixed, they spread.
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return size_t(key) & (m_slots.size() - 1);
    }
    template <class Same> Slot* FindSlot(uint64_t key, Same same)
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = Home(key); m_slots[i].state != kEmpty; i = (i + 1) & (m_slots.size() - 1))
            if (m_slots[i].state == kFull && m_slots[i].key == key && same(m_slots[i].value))
                return &m_slots[i];
        return nullptr;
    }
    // A table of `wanted` slots at least (a power of two), without the
    // removed ones.
    void Rebuild(size_t wanted)
    {
        size_t capacity = 16;
        while (capacity < wanted)
            capacity *= 2;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
        m_used = m_size = 0;
        for (Slot& slot : old)
            if (slot.state == kFull)
                Add(slot.key, slot.value);
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0; // slots full or removed: an empty one ends every search
    size_t m_size = 0;
};
