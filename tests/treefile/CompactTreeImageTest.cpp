// The compact copy of a tree file that a program keeps as the base of its
// next merge: whatever bytes it is given come back as they were, and a
// site's file of similar devices takes a small part of its size.
#include "treefile/CompactTreeImage.h"

#include "codecs/BitConverters.h"
#include "treefile/TreeFileFormat.h"

#include "tests/devtree/TreeFileFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

fixture::Device Site(uint32_t n)
{
    fixture::Device d;
    d.id = n + 1;
    d.name = "DVR " + std::to_string(n);
    d.serial = "SN" + std::to_string(10000000 + n);
    d.ip = 0x0A000000 | n;
    const uint8_t mac[6] = { 0x00, 0x1a, 0x2b, uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n) };
    std::copy(mac, mac + 6, d.mac);
    d.address = "10.0." + std::to_string(n >> 8 & 255) + "." + std::to_string(n & 255);
    d.login = { "admin", "password" };
    for (int i = 0; i < 10; ++i)
        d.tableA.push_back({ "user" + std::to_string(i), "0123456789abcdef" });
    d.http = 8001;
    d.stream = 8105;
    d.config = 8405;
    d.model = "DVR-16";
    d.version = "2.3.1";
    return d;
}

std::vector<uint8_t> SiteFile(uint32_t devices, uint32_t servers = 0)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(0x01000003, 1052, devices, 164, servers) };
    for (uint32_t n = 0; n < devices; ++n)
        parts.push_back(fixture::Version3Record(Site(n)));
    for (uint32_t n = 0; n < servers; ++n) {
        fixture::Server s;
        s.id = n + 1;
        s.name = "Server " + std::to_string(n);
        s.server = true;
        s.address = "reg" + std::to_string(n) + ".example";
        s.regId = "ID" + std::to_string(n);
        parts.push_back(fixture::ServerRecord(s));
    }
    return fixture::Join(parts);
}

std::vector<uint8_t> Noise(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = uint8_t(random() % 3 == 0 ? 0 : random());
    return bytes;
}

TEST(CompactTreeImageTest, GivesBackTheBytesItWasGiven)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    };
    std::vector<uint8_t> cut = SiteFile(3, 2);
    cut.resize(cut.size() - 500);
    std::vector<uint8_t> tail = SiteFile(2);
    tail.insert(tail.end(), { 1, 0, 0, 2, 3 });
    std::vector<uint8_t> overCounted = SiteFile(2);
    overCounted[120] = 0xff; // counts more records than the file holds
    overCounted[128] = 0xff;
    std::vector<uint8_t> sameRecords
        = fixture::Join({ fixture::Header(0x01000003, 1052, 3, 164, 0), fixture::Version3Record(Site(7)),
            fixture::Version3Record(Site(7)), fixture::Version3Record(Site(7)) });
    std::vector<uint8_t> noiseInRecords = Noise(132 + 40 * 1052, 1);
    noiseInRecords[120] = 40;
    noiseInRecords[121] = noiseInRecords[122] = noiseInRecords[123] = 0;
    const Case cases[] = {
        { "nothing", {} },
        { "less than a header", { 3, 0, 0, 1, 0, 0, 0, 0 } },
        { "a header alone", fixture::Header(0x01000003, 1052, 0, 164, 0) },
        { "devices and servers", SiteFile(20, 3) },
        { "a file cut in a record", cut },
        { "bytes after the last record", tail },
        { "counts past the end", overCounted },
        { "equal records", sameRecords },
        { "records of random bytes", noiseInRecords },
        { "random bytes", Noise(100000, 2) },
        { "zeros", std::vector<uint8_t>(70000, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCompactTreeImage compact;
        compact.Assign(c.image);
        EXPECT_EQ(compact.Image(), c.image);
    }
}

// The image of a file of whole records given piece by piece, as a program
// gives it while it encodes its tree: each record in memory of its own.
CCompactTreeImage InPieces(const std::vector<uint8_t>& image)
{
    CCompactTreeImage compact;
    compact.Clear();
    const uint32_t counts[2]
        = { GetLE32(&image[TreeFileOffset::NodeCount]), GetLE32(&image[TreeFileOffset::YemNodeCount]) };
    const size_t sizes[2] = { FILE_NODE_SIZE, FILE_YEM_NODE_SIZE };
    auto at = image.begin() + TREE_FILE_HEADER_SIZE;
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<uint8_t> previous;
        for (uint32_t i = 0; i < counts[kind]; ++i, at += std::ptrdiff_t(sizes[kind])) {
            std::vector<uint8_t> record(at, at + std::ptrdiff_t(sizes[kind]));
            compact.AppendRecord(record.data(), i == 0 ? nullptr : previous.data(), record.size());
            previous = std::move(record);
        }
    }
    // The header comes last, as from a writer that learns its counts on the way.
    compact.PutHeader(image.data(), TREE_FILE_HEADER_SIZE);
    compact.Finish();
    return compact;
}

TEST(CompactTreeImageTest, GivenPieceByPieceGivesBackTheWholeFile)
{
    std::vector<uint8_t> noiseInRecords = Noise(132 + 40 * 1052, 3);
    noiseInRecords[120] = 40;
    noiseInRecords[121] = noiseInRecords[122] = noiseInRecords[123] = 0;
    std::fill(noiseInRecords.begin() + 124, noiseInRecords.begin() + 132, 0);
    const struct {
        const char* what;
        std::vector<uint8_t> image;
    } cases[] = {
        { "a header alone", fixture::Header(0x01000003, 1052, 0, 164, 0) },
        { "devices and servers", SiteFile(20, 3) },
        { "servers alone", SiteFile(0, 4) },
        { "records of random bytes", noiseInRecords },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InPieces(c.image).Image(), c.image);
    }
    // Kept as small as the whole file given at once, near enough.
    const std::vector<uint8_t> site = SiteFile(1000);
    CCompactTreeImage whole;
    whole.Assign(site);
    EXPECT_LT(InPieces(site).PackedSize(), whole.PackedSize() + 2 * 1000);
}

TEST(CompactTreeImageTest, ASiteOfSimilarDevicesTakesLittleMemory)
{
    const std::vector<uint8_t> image = SiteFile(1000);
    CCompactTreeImage compact;
    compact.Assign(image);
    EXPECT_LT(compact.PackedSize(), image.size() / 8);
    EXPECT_EQ(compact.Image(), image);
}

} // namespace
