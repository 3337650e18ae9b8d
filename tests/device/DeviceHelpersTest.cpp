/*
 * Checks the device helpers: parsing and formatting address and MAC texts, resolving host names,
 * comparing the current device's software version, mapping model names to recorder classes, the
 * feature gate and the password scramble. The version and feature checks read g_CurrentDevice and
 * g_nRecorderModel, so each case writes those globals before it calls the helper.
 */
#include "device/DeviceHelpers.h"

#include "device/CurrentDevice.h"
#include "device/DeviceGates.h"
#include "link/HostName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// strncpy stops one byte short of each field and writes no terminator when the text fills it. The
// last byte must therefore already be zero, which the version loop ensures by zeroing the global
// first.
void SetVersions(const char* hardware, const char* software)
{
    std::strncpy(g_CurrentDevice.szVersion1, hardware, sizeof g_CurrentDevice.szVersion1 - 1);
    std::strncpy(g_CurrentDevice.szVersion2, software, sizeof g_CurrentDevice.szVersion2 - 1);
}

TEST(DeviceHelpers, AddressTexts)
{
    // The test pairs this text with that number, so the first part lands in the top byte.
    EXPECT_EQ(ParseIpAddress("192.168.0.5"), 0xC0A80005u);
    EXPECT_EQ(ParseIpAddress("localhost"), 0x7F000001u);
    // Each missing part reads as 0, so "10.1" fills only the top two bytes.
    EXPECT_EQ(ParseIpAddress("10.1"), 0x0A010000u) << "missing parts read as 0";
    EXPECT_EQ(ParseIpAddress(""), 0u);
    EXPECT_EQ(ParseIpAddress("no-such-host.invalid"), 0u) << "an unresolved name has no digits";
    EXPECT_EQ(FormatIpAddress(0xC0A80005u), "192.168.0.5");
    EXPECT_EQ(FormatIpAddress(0x000A64FFu), "0.10.100.255");
    EXPECT_EQ(FormatIpAddress(0x09636509u), "9.99.101.9");

    const uint8_t mac[6] = { 0x00, 0x1c, 0xA3, 0x0f, 0xf0, 0xFF };
    // 24 and 18 both hold all 17 characters and the terminator, while 9 keeps only the first 8.
    // The 'x' fill shows that FormatMacText writes its own terminator inside the room it is given.
    for (size_t room : { size_t(24), size_t(18), size_t(9) }) {
        char text[24];
        std::memset(text, 'x', sizeof text);
        FormatMacText(mac, text, room);
        EXPECT_EQ(std::string(text), std::string("00:1c:a3:0f:f0:ff").substr(0, room - 1)) << room;
    }

    EXPECT_FALSE(HasLetter("10.0.0.1"));
    EXPECT_FALSE(HasLetter(""));
    EXPECT_FALSE(HasLetter(nullptr));
    EXPECT_TRUE(HasLetter("camera1"));

    char out[128];
    // A numeric address is copied to out unchanged and gives 0.
    EXPECT_EQ(ResolveHostName("10.0.0.1", out), 0);
    EXPECT_STREQ(out, "10.0.0.1");
    // An unresolved name gives -1 but still leaves the name in out.
    EXPECT_EQ(ResolveHostName("no-such-host.invalid", out), -1);
    EXPECT_STREQ(out, "no-such-host.invalid");
    // out holds 128 bytes, so a 300-character input is cut to 127 characters plus the terminator.
    EXPECT_EQ(ResolveHostName(std::string(300, '7').c_str(), out), 0);
    EXPECT_EQ(std::strlen(out), 127u);
}

TEST(DeviceHelpers, VersionComparison)
{
    struct Case {
        const char* version;
        int a, b, c;
        bool atLeast;
    };
    // Parts are compared in order, so a greater middle part wins whatever the last part is. 300
    // keeps only its low 8 bits, which is 44, so 1.44.0 passes and 1.45.0 does not.
    const Case cases[] = {
        { "1.2.25", 1, 2, 25, true }, { "1.2.25", 1, 1, 99, true }, { "1.2.25", 1, 3, 0, false },
        { "1.2.25", 2, 0, 0, false }, { "1.7.22", 1, 7, 22, true }, { "1.7.22", 1, 7, 23, false },
        { "1.10.0", 1, 7, 22, true }, { "1.300.0", 1, 44, 0, true }, // a part keeps its low 8 bits
        { "1.300.0", 1, 45, 0, false }, { "1.7", 1, 7, 0, true }, // missing parts read as 0
        { "1.7", 1, 7, 1, false }, { "", 0, 0, 0, true }, { "", 0, 0, 1, false },
        { "v2.x.1", 0, 0, 1, true }, // digit-less parts read as 0
        { "1.7.22.9", 1, 7, 22, true }, // a fourth part is not read
    };
    for (const auto& c : cases) {
        std::memset(&g_CurrentDevice, 0, sizeof g_CurrentDevice);
        SetVersions("", c.version);
        EXPECT_EQ(IsVersionAtLeast(c.a, c.b, c.c), c.atLeast)
            << c.version << " vs " << c.a << '.' << c.b << '.' << c.c;
    }
    // IsVersionAtLeast4 does read the fourth part, and a version with only three parts reads it as
    // 0.
    SetVersions("", "1.7.22.9");
    EXPECT_TRUE(IsVersionAtLeast4(1, 7, 22, 9));
    EXPECT_FALSE(IsVersionAtLeast4(1, 7, 22, 10));
    SetVersions("", "1.7.22");
    EXPECT_TRUE(IsVersionAtLeast4(1, 7, 22, 0));
    EXPECT_FALSE(IsVersionAtLeast4(1, 7, 22, 1));
}

TEST(DeviceHelpers, ModelMappingAndFeatureCheck)
{
    struct Case {
        const char* model;
        int recorderClass;
    };
    // The whole name must match while case is ignored: a trailing space, a missing word or an
    // extra leading letter all give -1.
    const Case models[] = {
        { "4ch dvr", 0 },
        { "PT-D4", 0 },
        { "8CH DVR", 1 },
        { "16ch dvr(120fps)", 2 },
        { "16ch dvr(60fps)", 3 },
        { "16Ch DVR(240fps)", 4 },
        { "4ch dvr ", -1 },
        { "4ch", -1 },
        { "x4ch dvr", -1 },
        { "", -1 },
    };
    for (const auto& m : models)
        EXPECT_EQ(ModelNameToRecorderModel(m.model), m.recorderClass) << m.model;

    struct Feature {
        int recorderClass;
        const char *hardware, *software;
        bool supported;
    };
    // The gate depends on the recorder class and on both versions together. Class 2 passes with
    // hardware "1.0" but needs a newer software version with "2.0", and class -1 fails even with a
    // high version.
    const Feature features[] = {
        { 0, "1.0", "1.7.22", true },
        { 1, "2.0", "1.7.21", false },
        { 3, "2.0", "1.7.22", true },
        { 2, "1.0", "1.7.22", true },
        { 2, "2.0", "1.7.22", false },
        { 2, "2.0", "2.3.22", true },
        { 4, "2.1", "2.3.21", false },
        { -1, "1.0", "9.9.9", false },
    };
    for (const auto& f : features) {
        g_nRecorderModel = f.recorderClass;
        SetVersions(f.hardware, f.software);
        EXPECT_EQ(IsFeatureSupported(), f.supported)
            << f.recorderClass << ' ' << f.hardware << ' ' << f.software;
    }
}

TEST(DeviceHelpers, PasswordScrambleIsReversible)
{
    // The 13 bytes not set are zero, and the expected vector shows that they scramble to 0x06
    // rather than staying zero.
    uint8_t field[16] = { 'a', 'b', 'c' };
    ScramblePassword(field);
    std::vector<uint8_t> expected { 0xC8, 0xCA, 0xCC };
    expected.resize(16, 0x06);
    EXPECT_EQ(std::vector<uint8_t>(field, field + 16), expected);
    UnscramblePassword(field);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field)), "abc");

    // Every byte value must come back unchanged after a scramble and an unscramble. 0xFD is the
    // value whose scrambled form is 0.
    for (int b = 0; b < 256; ++b) {
        uint8_t one[16] = { static_cast<uint8_t>(b) };
        ScramblePassword(one);
        if (b == 0xFD) {
            EXPECT_EQ(one[0], 0);
        }
        UnscramblePassword(one);
        EXPECT_EQ(one[0], b);
    }
}

} // namespace
