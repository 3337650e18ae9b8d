/*
 * Converts the camera channel block to and from what the pages keep. TakeChannelBlock copies the
 * model names first, then clamps each entry's motion threshold and unpacks its PTZ fields against
 * the model count it just copied. PackPtzSetting rebuilds an entry's PTZ bytes from scratch.
 * MergePtzSetting and MergeExtDevices write back only what changed from what was shown, so bytes
 * and bits no setting names keep their held values. The external-device block goes through a small
 * table of byte and bit positions per layout, and the one-per-byte layout is handled apart from
 * the table.
 */
#include "link/ChannelSettings.h"

#include <algorithm>
#include <cstring>

void CopyPtzModels(const CFG_CHANNEL_CONFIG& block, PtzModelList* models)
{
    *models = PtzModelList();
    // A block claiming 25 names keeps only 20, the most the list holds.
    models->count = std::min<int>(block.byPtzModels, kMaxPtzModels);
    for (int i = 0; i < models->count; ++i) {
        std::memcpy(models->names[i], block.szPtzModel[i], sizeof models->names[i]);
        // The last byte is forced to zero, so a name filling all 32 bytes with no terminator reads
        // as 31 characters.
        models->names[i][sizeof models->names[i] - 1] = '\0';
    }
}

void TakeChannelBlock(const CFG_CHANNEL_CONFIG& block, PtzModelList* models,
    CFG_CHANNEL_ENTRY entries[kChannelEntries], tagPtzSetting settings[kChannelEntries])
{
    // This must run before the loop, because UnpackPtzSetting needs the model count it sets.
    CopyPtzModels(block, models);
    for (int entry = 0; entry < kChannelEntries; ++entry) {
        entries[entry] = block.entries[entry];
        // Only the threshold is replaced: a read value of 1000 is stored as 0. Every other field
        // stays as read.
        entries[entry].wMotion = uint16_t(MotionThreshold(block.entries[entry]));
        settings[entry] = UnpackPtzSetting(block.entries[entry], models->count);
    }
}

void CommittedChannels(const CFG_CHANNEL_CONFIG& block, uint8_t committed[kChannelEntries])
{
    auto on = [&](int entry) { return (block.entries[entry].byFlags & CHANNEL_ENABLED) != 0; };
    // Entries 0 and 1 are both channel 1. When both are on, only entry 0 is committed: flags on in
    // both give {1, 0, ...}.
    committed[0] = on(0);
    committed[1] = !on(0) && on(1);
    for (int entry = 2; entry < kChannelEntries; ++entry)
        committed[entry] = on(entry);
}

const char* PtzModelText(const PtzModelList& models, int model)
{
    // Model numbers start at 1, so model 1 is names[0]. 0 and any number above count give null.
    return model >= 1 && model <= models.count ? models.names[model - 1] : nullptr;
}

tagPtzSetting UnpackPtzSetting(const CFG_CHANNEL_ENTRY& entry, int modelCount)
{
    tagPtzSetting setting {};
    // With 5 models, a stored 7 reads as 0. MergePtzSetting relies on this, so that the held 7
    // survives when the model is not changed.
    setting.nModel = entry.byValue1 <= modelCount ? entry.byValue1 : 0;
    const int line = entry.byValue5;
    // When both interface bits are set, RS232 wins: a line byte of 0x84 reads as PTZ_RS232. With
    // neither set, the result is 0, which is PTZ_RS485.
    setting.nInterface = (line & PTZ_RS232) ? PTZ_RS232 : (line & PTZ_RS422);
    setting.nBaudRate = int(entry.dwValue3);
    setting.nParity = line & (PTZ_PARITY_EVEN | PTZ_PARITY_ODD);
    setting.nStopBits = entry.byValue4;
    setting.nAddress = entry.wValue2;
    // Bit 0 of the line byte marks seven data bits.
    setting.nDataBits7 = line & 0x01;
    return setting;
}

void PackPtzSetting(const tagPtzSetting& setting, CFG_CHANNEL_ENTRY* entry)
{
    entry->byValue1 = uint8_t(setting.nModel);
    entry->wValue2 = uint16_t(setting.nAddress);
    entry->dwValue3 = uint32_t(setting.nBaudRate);
    entry->byValue4 = uint8_t(setting.nStopBits);
    // The line byte is rebuilt whole, so any bit outside interface, parity and bit 0 is cleared
    // here.
    entry->byValue5 = uint8_t(setting.nInterface | setting.nParity | (setting.nDataBits7 ? 0x01 : 0));
}

void MergePtzSetting(const tagPtzSetting& setting, const tagPtzSetting& shown, CFG_CHANNEL_ENTRY* entry)
{
    if (setting.nModel != shown.nModel)
        entry->byValue1 = uint8_t(setting.nModel);
    if (setting.nAddress != shown.nAddress)
        entry->wValue2 = uint16_t(setting.nAddress);
    if (setting.nBaudRate != shown.nBaudRate)
        entry->dwValue3 = uint32_t(setting.nBaudRate);
    if (setting.nStopBits != shown.nStopBits)
        entry->byValue4 = uint8_t(setting.nStopBits);
    // Replaces only the bits in `bits` and keeps the rest of the line byte.
    auto line = [entry](int bits, int value) {
        entry->byValue5 = uint8_t((entry->byValue5 & ~bits) | (value & bits));
    };
    if (setting.nInterface != shown.nInterface)
        line(PTZ_RS232 | PTZ_RS422, setting.nInterface);
    if (setting.nParity != shown.nParity)
        line(PTZ_PARITY_EVEN | PTZ_PARITY_ODD, setting.nParity);
    if (setting.nDataBits7 != shown.nDataBits7)
        line(0x01, setting.nDataBits7 ? 0x01 : 0);
}

int MotionThreshold(const CFG_CHANNEL_ENTRY& entry)
{
    // 999 stays 999, and 1000 and above read as 0.
    return entry.wMotion > 999 ? 0 : entry.wMotion;
}

namespace
{

// The byte holding the sensors, the byte holding the relays, the bit of device 0 and the number of
// devices.
struct LayoutBits {
    int sensorByte, relayByte, firstBit, count;
};

LayoutBits BitsOf(ExtDeviceLayout layout)
{
    switch (layout) {
    case EXT_MASKS:
        return { 0, 1, 0, 4 };
    case EXT_THREE_CHANNEL:
        return { 0, 2, 1, 3 };
    case EXT_THREE_CHANNEL_OPTION:
        return { 0, 1, 1, 3 };
    default:
        // EXT_NONE lands here, and so would EXT_ONE_PER_BYTE, though its callers never pass it in.
        // A count of 0 leaves the loops with nothing to do.
        return { 0, 0, 0, 0 };
    }
}

} // namespace

ExtDevices DecodeExtDevices(const CFG_EXT_DEVICE& block, ExtDeviceLayout layout)
{
    ExtDevices devices;
    if (layout == EXT_ONE_PER_BYTE) {
        devices.sensor[0] = block.bySetting[0] == 1;
        devices.sensor[1] = block.bySetting[1] == 1;
        devices.relay[0] = block.bySetting[2] == 1;
        return devices;
    }
    const LayoutBits bits = BitsOf(layout);
    for (int i = 0; i < bits.count; ++i) {
        // For EXT_THREE_CHANNEL, device i is bit i+1. A byte 0 of 0x06 gives sensors 0 and 1 on
        // and sensor 2 off.
        devices.sensor[i] = (block.bySetting[bits.sensorByte] >> (bits.firstBit + i)) & 1;
        devices.relay[i] = (block.bySetting[bits.relayByte] >> (bits.firstBit + i)) & 1;
    }
    return devices;
}

CFG_EXT_DEVICE EncodeExtDevices(const ExtDevices& devices, ExtDeviceLayout layout)
{
    // Zero-initialised, so every bit not set below is 0, and EXT_NONE encodes as four zero bytes.
    CFG_EXT_DEVICE block {};
    if (layout == EXT_ONE_PER_BYTE) {
        block.bySetting[0] = devices.sensor[0] ? 1 : 0;
        block.bySetting[1] = devices.sensor[1] ? 1 : 0;
        block.bySetting[2] = devices.relay[0] ? 1 : 0;
        return block;
    }
    const LayoutBits bits = BitsOf(layout);
    for (int i = 0; i < bits.count; ++i) {
        if (devices.sensor[i])
            block.bySetting[bits.sensorByte] |= uint8_t(1u << (bits.firstBit + i));
        if (devices.relay[i])
            block.bySetting[bits.relayByte] |= uint8_t(1u << (bits.firstBit + i));
    }
    return block;
}

CFG_EXT_DEVICE MergeExtDevices(
    CFG_EXT_DEVICE held, const ExtDevices& shown, const ExtDevices& devices, ExtDeviceLayout layout)
{
    if (layout == EXT_ONE_PER_BYTE) {
        // The three devices in their byte order: sensor 1, sensor 2, relay.
        const bool now[3] = { devices.sensor[0], devices.sensor[1], devices.relay[0] };
        const bool was[3] = { shown.sensor[0], shown.sensor[1], shown.relay[0] };
        for (int i = 0; i < 3; ++i)
            if (now[i] != was[i])
                held.bySetting[i] = now[i] ? 1 : 0;
        return held;
    }
    const LayoutBits bits = BitsOf(layout);
    auto set = [&held](int byte, int bit, bool on) {
        const uint8_t mask = uint8_t(1u << bit);
        // Sets or clears one bit and leaves the byte's other bits as held.
        held.bySetting[byte] = uint8_t(on ? held.bySetting[byte] | mask : held.bySetting[byte] & ~mask);
    };
    for (int i = 0; i < bits.count; ++i) {
        if (devices.sensor[i] != shown.sensor[i])
            set(bits.sensorByte, bits.firstBit + i, devices.sensor[i]);
        if (devices.relay[i] != shown.relay[i])
            set(bits.relayByte, bits.firstBit + i, devices.relay[i]);
    }
    return held;
}
