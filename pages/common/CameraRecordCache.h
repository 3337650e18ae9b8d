// The per-camera records of a recorder page: a camera's record is read the
// first time it is shown and kept until the page is activated again; each
// changed one is sent on its own, and a camera counts as written only when
// its writes succeeded, so that a later Apply sends it again. A camera whose
// read failed is never written.
#pragma once

#include "link/ConfigSession.h"

#include <map>

template <class Record> class CameraRecordCache
{
public:
    struct Entry {
        bool read = false; // read from the device
        bool changed = false; // edited and not yet written
        int index = 0; // over all cameras, analogue first
        bool analogue = false;
        Record record {};
    };

    void Clear() { m_entries.clear(); }
    Entry* Find(int index)
    {
        auto it = m_entries.find(index);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    // The camera's entry, made zero-filled when it has none.
    Entry& Get(int index, bool analogue)
    {
        auto [it, made] = m_entries.try_emplace(index);
        if (made) {
            it->second.index = index;
            it->second.analogue = analogue;
        }
        return it->second;
    }
    bool AnyChanged() const
    {
        for (const auto& [index, entry] : m_entries)
            if (entry.changed)
                return true;
        return false;
    }
    // `write(entry)` sends camera `index`'s writes when it was read and
    // changed, and gives their outcome; a camera whose writes did not all
    // succeed stays changed.
    template <class Write> ConfigResult WriteChanged(int index, Write write)
    {
        Entry* entry = Find(index);
        // What was never read is not the device's: it is not written.
        if (!entry || !entry->changed || !entry->read)
            return CONFIG_DONE;
        const ConfigResult result = write(*entry);
        if (result == CONFIG_DONE)
            entry->changed = false;
        return result;
    }

private:
    std::map<int, Entry> m_entries; // in camera order
};
