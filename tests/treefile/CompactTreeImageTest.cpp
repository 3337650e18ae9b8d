// The compact copy of a tree file that a program keeps as the base of its
// next merge: whatever bytes it is given come back as they were, and a
// site's file of similar devices takes a small part of its size. Its zstd
// frame, damaged, is refused and never read outside its bytes.
#include "treefile/CompactTreeImage.h"
#include "treefile/ZstdFrame.h"

#include "codecs/BitConverters.h"
#include "treefile/TreeFileFormat.h"

#include "tests/devtree/TreeFileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        { "many devices", SiteFile(5000, 100) },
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
    // Packed as they are, without their differences, the records take
    // about a thirtieth of their size.
    const std::vector<uint8_t> image = SiteFile(1000);
    CCompactTreeImage compact;
    compact.Assign(image);
    EXPECT_LT(compact.PackedSize(), image.size() / 60);
    EXPECT_EQ(compact.Image(), image);
}

TEST(CompactTreeImageTest, GivesNoBytesUntilFinishedAndCopiesWhatItHolds)
{
    const std::vector<uint8_t> site = SiteFile(50, 2);
    CCompactTreeImage pending;
    pending.Clear();
    const std::vector<uint8_t> record(site.begin() + TREE_FILE_HEADER_SIZE,
        site.begin() + TREE_FILE_HEADER_SIZE + std::ptrdiff_t(FILE_NODE_SIZE));
    pending.AppendRecord(record.data(), nullptr, record.size());
    pending.PutHeader(site.data(), TREE_FILE_HEADER_SIZE);
    EXPECT_TRUE(pending.Image().empty()) << "not finished";
    const CCompactTreeImage copyOfPending = pending;
    EXPECT_TRUE(copyOfPending.Image().empty()) << "a copy of one not finished";

    CCompactTreeImage finished = InPieces(site);
    const CCompactTreeImage copy = finished;
    CCompactTreeImage assigned;
    assigned = copy;
    const CCompactTreeImage moved = std::move(finished);
    const CCompactTreeImage* const images[] = { &copy, &assigned, &moved };
    for (const CCompactTreeImage* image : images)
        EXPECT_EQ(image->Image(), site);
}

TEST(CompactTreeImageTest, GivesItsDeviceRecordsOneByOneAsFarAsAsked)
{
    const std::vector<uint8_t> site = SiteFile(300, 2);
    const struct {
        const char* what;
        CCompactTreeImage image;
    } cases[] = {
        { "given whole",
            [&] {
                CCompactTreeImage image;
                image.Assign(site);
                return image;
            }() },
        { "given piece by piece", InPieces(site) },
    };
    auto record = [&](size_t i) {
        const auto at = site.begin() + std::ptrdiff_t(TREE_FILE_HEADER_SIZE + i * FILE_NODE_SIZE);
        return std::vector<uint8_t>(at, at + std::ptrdiff_t(FILE_NODE_SIZE));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        size_t seen = 0;
        EXPECT_TRUE(c.image.VisitNodeRecords([&](size_t i, const uint8_t* bytes) {
            EXPECT_EQ(seen, i);
            EXPECT_EQ(record(i), std::vector<uint8_t>(bytes, bytes + FILE_NODE_SIZE)) << "record " << i;
            return ++seen < 300;
        }));
        EXPECT_EQ(300u, seen) << "every device record, and none of the servers";
        seen = 0;
        EXPECT_TRUE(c.image.VisitNodeRecords([&](size_t i, const uint8_t* bytes) {
            seen = i + 1;
            EXPECT_EQ(record(i), std::vector<uint8_t>(bytes, bytes + FILE_NODE_SIZE));
            return i < 41;
        }));
        EXPECT_EQ(42u, seen) << "stops where it is told";
    }

    // A header that counts more records than there are gives those there
    // are; an image not finished, or of no header, gives none.
    std::vector<uint8_t> cut(
        site.begin(), site.begin() + std::ptrdiff_t(TREE_FILE_HEADER_SIZE + 5 * FILE_NODE_SIZE));
    CCompactTreeImage shorter;
    shorter.Assign(cut);
    size_t count = 0;
    EXPECT_TRUE(shorter.VisitNodeRecords([&](size_t, const uint8_t*) { return ++count > 0; }));
    EXPECT_EQ(5u, count);
    CCompactTreeImage pending;
    pending.Clear();
    pending.PutHeader(site.data(), TREE_FILE_HEADER_SIZE);
    const std::vector<uint8_t> first = record(0);
    pending.AppendRecord(first.data(), nullptr, first.size());
    count = 0;
    EXPECT_FALSE(pending.VisitNodeRecords([&](size_t, const uint8_t*) { return ++count > 0; }));
    EXPECT_EQ(0u, count);
    CCompactTreeImage empty;
    EXPECT_TRUE(empty.VisitNodeRecords([&](size_t, const uint8_t*) { return ++count > 0; }));
    EXPECT_EQ(0u, count);
}

// A frame of the differences of a site's records, as the compact image
// packs them.
std::vector<uint8_t> SiteFrame(const std::vector<uint8_t>& bytes)
{
    CZstdFramePacker packer;
    for (size_t at = 0; at < bytes.size(); at += FILE_NODE_SIZE)
        packer.Put(bytes.data() + at, std::min<size_t>(FILE_NODE_SIZE, bytes.size() - at));
    return packer.Finish();
}

TEST(ZstdFrameTest, RefusesAFrameThatIsCutLongerOrOfAnotherSize)
{
    const std::vector<uint8_t> bytes = SiteFile(300, 2);
    const std::vector<uint8_t> frame = SiteFrame(bytes);
    CZstdFramePacker withSize(bytes.size());
    withSize.Put(bytes.data(), bytes.size());
    const std::vector<uint8_t> saysItsSize = withSize.Finish();
    auto cut = [&](size_t keep) {
        return std::vector<uint8_t>(frame.begin(), frame.begin() + std::ptrdiff_t(keep));
    };
    auto joined = [&](const std::vector<uint8_t>& after) {
        std::vector<uint8_t> both = frame;
        both.insert(both.end(), after.begin(), after.end());
        return both;
    };
    std::vector<uint8_t> otherMagic = frame;
    otherMagic[0] ^= 0x01;
    const struct {
        const char* what;
        std::vector<uint8_t> frame;
        size_t size;
    } cases[] = {
        { "no frame", {}, bytes.size() },
        { "its first byte alone", cut(1), bytes.size() },
        { "its frame header alone", cut(6), bytes.size() },
        { "cut in half", cut(frame.size() / 2), bytes.size() },
        { "its last byte lost", cut(frame.size() - 1), bytes.size() },
        { "a byte after it", joined({ 0 }), bytes.size() },
        { "a second frame after it", joined(frame), bytes.size() },
        { "not a zstd frame", otherMagic, bytes.size() },
        { "random bytes", Noise(frame.size(), 4), bytes.size() },
        { "a byte more than it holds", frame, bytes.size() + 1 },
        { "a byte less than it holds", frame, bytes.size() - 1 },
        { "nothing expected", frame, 0 },
        { "a frame of its size, a byte short", saysItsSize, bytes.size() - 1 },
        { "a frame of its size, a byte more", saysItsSize, bytes.size() + 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly as large as asked: a write past it is the sanitizer's to see.
        std::vector<uint8_t> out(c.size);
        EXPECT_FALSE(UnpackZstdFrame(c.frame.data(), c.frame.size(), out.data(), out.size()));
    }
    for (const std::vector<uint8_t>* whole : { &frame, &saysItsSize }) {
        std::vector<uint8_t> out(bytes.size());
        EXPECT_TRUE(UnpackZstdFrame(whole->data(), whole->size(), out.data(), out.size()));
        EXPECT_EQ(out, bytes);
    }
}

// Any byte of the frame changed: refused, or bytes as many as asked (a
// changed literal reads as another byte: the frame never leaves memory and
// carries no checksum); never a read or write outside the buffers.
TEST(ZstdFrameTest, ReadsAFramePieceByPieceAndStopsAtItsEndOrDamage)
{
    const std::vector<uint8_t> bytes = SiteFile(40, 1);
    const std::vector<uint8_t> frame = SiteFrame(bytes);
    // In pieces of a record and of a few bytes, to the end and not past it.
    for (const size_t piece : { size_t(FILE_NODE_SIZE), size_t(7) }) {
        SCOPED_TRACE(piece);
        CZstdFrameReader reader(frame.data(), frame.size());
        std::vector<uint8_t> out;
        std::vector<uint8_t> part(piece);
        while (out.size() + piece <= bytes.size()) {
            ASSERT_TRUE(reader.Read(part.data(), piece));
            out.insert(out.end(), part.begin(), part.end());
        }
        EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin()));
        EXPECT_FALSE(reader.Read(part.data(), piece)) << "past the end";
        EXPECT_FALSE(reader.Read(part.data(), 1)) << "and nothing after that";
    }
    // A cut frame gives what it holds, then no more; damage never reads
    // outside the frame or the piece.
    CZstdFrameReader cut(frame.data(), frame.size() / 2);
    std::vector<uint8_t> all(bytes.size());
    EXPECT_FALSE(cut.Read(all.data(), all.size()));
    for (size_t at = 0; at < frame.size(); at += 3) {
        std::vector<uint8_t> damaged = frame;
        damaged[at] ^= 0x5a;
        CZstdFrameReader reader(damaged.data(), damaged.size());
        std::vector<uint8_t> part(FILE_NODE_SIZE);
        for (size_t read = 0; read < bytes.size() / FILE_NODE_SIZE && reader.Read(part.data(), part.size());
             ++read) { }
    }
}

TEST(ZstdFrameTest, ReadsAFrameWithAnyByteChangedWithinItsBuffers)
{
    const std::vector<uint8_t> bytes = SiteFile(40, 1);
    const std::vector<uint8_t> frame = SiteFrame(bytes);
    size_t refused = 0;
    for (size_t at = 0; at < frame.size(); ++at) {
        for (uint8_t flip : { 0x01, 0x80, 0xff }) {
            std::vector<uint8_t> damaged = frame;
            damaged[at] ^= flip;
            std::vector<uint8_t> out(bytes.size());
            if (!UnpackZstdFrame(damaged.data(), damaged.size(), out.data(), out.size()))
                ++refused;
        }
    }
    // Most damage is seen: the frame's header, block headers, tables and
    // matches all say how many bytes come.
    EXPECT_GT(refused, frame.size());
}

} // namespace
