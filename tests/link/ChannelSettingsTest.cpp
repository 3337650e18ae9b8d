// The channel block codec: PTZ settings in and out of an entry, the model
// list's bound and the external devices of each family.
#include "link/ChannelSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{

// Each line byte is unpacked and then packed into an entry that keeps only the flags and motion
// value. Read from these cases, 0x20 is even parity, 0x40 is odd parity and 0x01 is seven data
// bits, and a byte with neither 0x80 nor 0x04 reads as RS-485.
TEST(ChannelBlock, PtzSettingsUnpackAndPackBackUnchanged)
{
    struct Case {
        uint8_t line;
        int interface, parity, seven;
    } cases[] = {
        { 0x80, PTZ_RS232, 0, 0 }, { 0x04 | 0x20, PTZ_RS422, PTZ_PARITY_EVEN, 0 },
        { 0x40 | 0x01, PTZ_RS485, PTZ_PARITY_ODD, 1 },
        { 0x80 | 0x04, PTZ_RS232, 0, 0 }, // RS-232 wins over RS-422
    };
    for (const Case& c : cases) {
        // The entry's fields in order are flags, model, address, baud rate, stop bits, line byte
        // and motion value.
        CFG_CHANNEL_ENTRY entry { 0x90, 2, 31, 9600, 2, c.line, 250 };
        // The second argument bounds the model: model 2 reads through here, while a model of 3
        // against the same bound reads as 0 in the next test.
        const tagPtzSetting setting = UnpackPtzSetting(entry, 2);
        EXPECT_EQ(setting.nModel, 2);
        EXPECT_EQ(setting.nInterface, c.interface) << int(c.line);
        EXPECT_EQ(setting.nParity, c.parity) << int(c.line);
        EXPECT_EQ(setting.nDataBits7, c.seven) << int(c.line);
        EXPECT_EQ(setting.nBaudRate, 9600);
        EXPECT_EQ(setting.nStopBits, 2);
        EXPECT_EQ(setting.nAddress, 31);
        CFG_CHANNEL_ENTRY packed { 0x90, 0, 0, 0, 0, 0, 250 };
        PackPtzSetting(setting, &packed);
        EXPECT_EQ(packed.byFlags, 0x90);
        EXPECT_EQ(packed.wMotion, 250);
        // When both interface bits are set, only the RS-232 bit comes back, because the setting
        // holds a single interface.
        EXPECT_EQ(packed.byValue5, c.line == (0x80 | 0x04) ? 0x80 : c.line);
        EXPECT_EQ(packed.dwValue3, 9600u);
    }
}

// The block holds 25 names, but the copy keeps only kMaxPtzModels of them. PtzModelText counts
// from 1, so index 0 and any index past the count give nullptr.
TEST(ChannelBlock, ModelsBeyondTheListReadAsNone)
{
    CFG_CHANNEL_CONFIG block {};
    block.byPtzModels = 25;
    for (int i = 0; i < 25; ++i)
        std::snprintf(block.szPtzModel[i], 32, "Model %d", i + 1);
    // Slot 1 is model 2 to PtzModelText. Filling all 32 bytes leaves it without a terminator, and
    // the copy keeps its first 31 characters.
    std::memset(block.szPtzModel[1], 'x', 32); // no terminator
    PtzModelList models;
    CopyPtzModels(block, &models);
    EXPECT_EQ(models.count, kMaxPtzModels);
    EXPECT_STREQ(PtzModelText(models, 20), "Model 20");
    EXPECT_EQ(std::strlen(PtzModelText(models, 2)), 31u) << "a name without terminator is cut";
    EXPECT_EQ(PtzModelText(models, 0), nullptr);
    EXPECT_EQ(PtzModelText(models, 21), nullptr);

    CFG_CHANNEL_ENTRY entry {};
    entry.byValue1 = 3;
    EXPECT_EQ(UnpackPtzSetting(entry, 2).nModel, 0);
    entry.wMotion = 1000;
    // A motion value of 1000 reads as 0, while 999 passes through unchanged.
    EXPECT_EQ(MotionThreshold(entry), 0);
    entry.wMotion = 999;
    EXPECT_EQ(MotionThreshold(entry), 999);
}

// Each layout's bytes decode to checks and encode back to the same bytes. Where a case's arrays
// list fewer values, the rest are zero-initialised and so expected false.
TEST(ChannelBlock, ExternalDevicesSitWhereEachFamilyKeepsThem)
{
    struct Case {
        ExtDeviceLayout layout;
        uint8_t bytes[4];
        bool sensor[4];
        bool relay[4];
    } cases[] = {
        { EXT_ONE_PER_BYTE, { 1, 0, 1, 0 }, { true, false }, { true } },
        { EXT_MASKS, { 0x09, 0x02, 0, 0 }, { true, false, false, true }, { false, true } },
        // Sensor 1 and relay 1 of the three-channel page are bit 0x02.
        { EXT_THREE_CHANNEL, { 0x0A, 0, 0x04, 0 }, { true, false, true }, { false, true } },
        { EXT_THREE_CHANNEL_OPTION, { 0x02, 0x08, 0, 0 }, { true }, { false, false, true } },
    };
    for (const Case& c : cases) {
        CFG_EXT_DEVICE block {};
        std::memcpy(block.bySetting, c.bytes, 4);
        // Read from the cases, the one-per-byte layout keeps sensor 0 in byte 0 and relay 0 in
        // byte 2. The masks layout keeps sensors as bits of byte 0 (0x09 is sensors 0 and 3) and
        // relays as bits of byte 1. The option page puts relay 2 at bit 0x08 of byte 1.
        const ExtDevices devices = DecodeExtDevices(block, c.layout);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(devices.sensor[i], c.sensor[i]) << c.layout << " sensor " << i;
            EXPECT_EQ(devices.relay[i], c.relay[i]) << c.layout << " relay " << i;
        }
        const CFG_EXT_DEVICE back = EncodeExtDevices(devices, c.layout);
        EXPECT_EQ(std::memcmp(back.bySetting, c.bytes, 4), 0) << c.layout;
    }
    // With no layout, even every sensor checked encodes to four zero bytes.
    ExtDevices all;
    std::fill(std::begin(all.sensor), std::end(all.sensor), true);
    const CFG_EXT_DEVICE none = EncodeExtDevices(all, EXT_NONE);
    EXPECT_EQ(none.bySetting[0] | none.bySetting[1] | none.bySetting[2] | none.bySetting[3], 0);
}

// Only the PTZ fields that differ from what was shown are written; the line
// bits of a field that did not change, and those no setting names, stay.
TEST(ChannelBlock, PtzSettingsMergeOnlyWhatChanged)
{
    // The line byte sets both the RS-232 and RS-422 bits together with 0x10 and 0x02, which no
    // setting names. The "nothing" case shows that every field left as shown keeps its held value,
    // model 7 included. In the interface case, switching to RS-485 clears 0x80 and 0x04 but keeps
    // 0x10 and 0x02.
    const CFG_CHANNEL_ENTRY held { 0xC2, 7, 0x1234, 0xABCDEF, 9, 0x80 | 0x04 | 0x10 | 0x02, 10000 };
    const tagPtzSetting shown = UnpackPtzSetting(held, 2);
    struct Case {
        const char* what;
        void (*edit)(tagPtzSetting&);
        CFG_CHANNEL_ENTRY expected;
    } cases[] = {
        { "nothing", [](tagPtzSetting&) {}, held },
        { "model", [](tagPtzSetting& s) { s.nModel = 1; },
            { 0xC2, 1, 0x1234, 0xABCDEF, 9, 0x80 | 0x04 | 0x10 | 0x02, 10000 } },
        { "address", [](tagPtzSetting& s) { s.nAddress = 5; },
            { 0xC2, 7, 5, 0xABCDEF, 9, 0x80 | 0x04 | 0x10 | 0x02, 10000 } },
        { "interface", [](tagPtzSetting& s) { s.nInterface = PTZ_RS485; },
            { 0xC2, 7, 0x1234, 0xABCDEF, 9, 0x10 | 0x02, 10000 } },
        { "parity", [](tagPtzSetting& s) { s.nParity = PTZ_PARITY_ODD; },
            { 0xC2, 7, 0x1234, 0xABCDEF, 9, 0x80 | 0x04 | 0x40 | 0x10 | 0x02, 10000 } },
        { "data bits", [](tagPtzSetting& s) { s.nDataBits7 = 1; },
            { 0xC2, 7, 0x1234, 0xABCDEF, 9, 0x80 | 0x04 | 0x10 | 0x02 | 0x01, 10000 } },
    };
    for (const Case& c : cases) {
        tagPtzSetting setting = shown;
        c.edit(setting);
        CFG_CHANNEL_ENTRY entry = held;
        // Each field of setting is compared with the same field of shown, and only the fields that
        // differ are written into the entry copied from held.
        MergePtzSetting(setting, shown, &entry);
        EXPECT_EQ(entry.byValue1, c.expected.byValue1) << c.what;
        EXPECT_EQ(entry.wValue2, c.expected.wValue2) << c.what;
        EXPECT_EQ(entry.dwValue3, c.expected.dwValue3) << c.what;
        EXPECT_EQ(entry.byValue4, c.expected.byValue4) << c.what;
        EXPECT_EQ(entry.byValue5, c.expected.byValue5) << c.what;
        // The merge never writes the flags or the motion value.
        EXPECT_EQ(entry.byFlags, held.byFlags) << c.what;
        EXPECT_EQ(entry.wMotion, held.wMotion) << c.what;
    }
}

// A device whose check changed is written; every other byte and bit stays,
// values no check shows among them.
TEST(ChannelBlock, ExternalDevicesMergeOnlyTheChecksThatChanged)
{
    // Each case toggles the first sensor, the first relay or both from what the held bytes decode
    // to. In the one-per-byte layout, 4 and 9 read as unchecked, so toggling writes 1 over them,
    // while 7 and 0x55 stay as they are.
    struct Case {
        ExtDeviceLayout layout;
        uint8_t held[4];
        bool sensor, relay; // the first sensor and the first relay, as changed
        uint8_t expected[4];
    } cases[] = {
        { EXT_ONE_PER_BYTE, { 4, 7, 0, 0x55 }, true, false, { 1, 7, 0, 0x55 } },
        { EXT_ONE_PER_BYTE, { 4, 7, 9, 0x55 }, false, true, { 4, 7, 1, 0x55 } },
        { EXT_MASKS, { 0xF0, 0xA2, 0x33, 0x44 }, true, true, { 0xF1, 0xA3, 0x33, 0x44 } },
        { EXT_THREE_CHANNEL, { 0x83, 0x11, 0x01, 0x22 }, true, true, { 0x81, 0x11, 0x03, 0x22 } },
        { EXT_NONE, { 1, 2, 3, 4 }, true, true, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        CFG_EXT_DEVICE held {};
        std::memcpy(held.bySetting, c.held, 4);
        const ExtDevices shown = DecodeExtDevices(held, c.layout);
        ExtDevices devices = shown;
        if (c.sensor)
            devices.sensor[0] = !devices.sensor[0];
        if (c.relay)
            devices.relay[0] = !devices.relay[0];
        // In the three-channel layout, bit 0x02 of byte 0 is the first sensor and bit 0x02 of byte
        // 2 is the first relay. So 0x83 loses that bit and becomes 0x81, and 0x01 gains it and
        // becomes 0x03. With EXT_NONE, all four bytes stay as held.
        const CFG_EXT_DEVICE merged = MergeExtDevices(held, shown, devices, c.layout);
        EXPECT_EQ(std::memcmp(merged.bySetting, c.expected, 4), 0)
            << c.layout << ": " << int(merged.bySetting[0]) << " " << int(merged.bySetting[1]) << " "
            << int(merged.bySetting[2]) << " " << int(merged.bySetting[3]);
    }
}

} // namespace
