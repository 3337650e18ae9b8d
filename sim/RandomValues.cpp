// The settings of a device seeded from a random generator: every byte of a
// stored record drawn anew, but for the bytes that make it a record the
// device could hold (its key, the counts that size it), the hardware it has
// (cameras, sensors, serial device types), where it listens and the
// administrator's own account, by which the client logs in.
#include "sim/CommandGroup.h"

#include <algorithm>
#include <random>

namespace sim
{

namespace
{

struct Kept {
    uint16_t get;
    size_t from;
    size_t to; // SIZE_MAX: to the end
};

const Kept kKept[] = {
    { 0x0301, 0, 4 }, // the address the device listens at
    { 0x0A03, 0, SIZE_MAX }, // its firewall port
    { 0x0403, 0, SIZE_MAX }, // the cameras it has
    { 0x0B01, 0, SIZE_MAX }, // its sensors and relays
    { 0x0110, 0, SIZE_MAX }, // what it is
    { 0x010C, 0, SIZE_MAX },
    { 0x0401, 60, SIZE_MAX }, // the PTZ models' count and names
    { 0x0201, 5, 37 }, // the administrator's ID and password
    { 0x0203, 10, 42 },
    { 0x0201, 0, 1 }, // and every right, as a device's administrator has
    { 0x0201, 165, 166 },
    { 0x0203, 0, 2 },
    { 0x0203, 170, 178 },
    { 0x0205, 0, 36 }, // the accounts' count, the administrator's
    { 0x0310, 0, 5 }, // key and length of the list behind
    { 0x0331, 0, 8 }, // counts of the table behind
    { 0x0333, 0, 8 },
};

// The group counts of the PTZ tables stay, so that the table keeps its size.
void KeepPtzCounts(uint16_t get, const Bytes& body, std::vector<bool>& kept)
{
    const size_t entry = get == 0x0324 ? 25 : 29;
    size_t at = 0;
    if (at < body.size()) {
        const uint8_t groups = body[at];
        kept[at++] = true;
        for (int g = 0; g < groups && at < body.size(); ++g) {
            const uint8_t m = body[at];
            kept[at++] = true;
            at += m * entry;
        }
    }
}

void Scramble(Bytes& body, const std::vector<bool>& kept, std::mt19937& random)
{
    for (size_t i = 0; i < body.size(); ++i)
        if (!kept[i])
            body[i] = static_cast<uint8_t>(random() & 0xFF);
}

void ScrambleValue(uint16_t get, Bytes& body, std::mt19937& random)
{
    std::vector<bool> kept(body.size(), false);
    std::fill_n(kept.begin(), std::min(body.size(), StoredKeyBytes(get)), true);
    for (const Kept& k : kKept)
        if (k.get == get)
            for (size_t i = k.from; i < std::min(k.to, body.size()); ++i)
                kept[i] = true;
    if (get == 0x0324 || get == 0x0326)
        KeepPtzCounts(get, body, kept);
    Scramble(body, kept, random);
}

} // namespace

void ScrambleValues(StoreState& state, uint32_t seed)
{
    std::mt19937 random(seed);
    for (auto& [key, body] : state.values)
        ScrambleValue(key.first, body, random);
    for (auto& [key, data] : state.params) {
        // The serial device types a recorder knows stay: a list, not a value.
        if (key.first == 3 && key.second == 0xFFFF)
            continue;
        Scramble(data, std::vector<bool>(data.size(), false), random);
    }
    // The network-camera item and the camera counts' switch are one setting.
    auto item = state.values.find({ 0x0310, 1 });
    auto counts = state.values.find({ 0x0403, 0 });
    if (item != state.values.end() && counts != state.values.end() && item->second.size() >= 6
        && counts->second.size() >= 3)
        counts->second[2] = item->second[5];
}

void ScrambleKeyedValue(const StoreState& state, uint16_t get, uint32_t key, Bytes& body)
{
    // Drawn from the device's seed and the record's place, so that a record
    // first read later is the same whenever it is read.
    std::seed_seq seeds { state.profile.randomValues, uint32_t { get }, key };
    std::mt19937 random(seeds);
    ScrambleValue(get, body, random);
}

} // namespace sim
