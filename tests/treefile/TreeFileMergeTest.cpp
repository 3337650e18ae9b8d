// The merge of one program's change into a tree file that another program
// wrote meanwhile: what each side did survives, record by record and field
// by field.
#include "treefile/TreeFileMerge.h"

#include "codecs/BitConverters.h"
#include "tests/devtree/TreeFileFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using fixture::Device;
using fixture::Folder;

Device Dvr(uint32_t id, uint32_t parent, const char* name, const char* serial, const char* user = "")
{
    Device d;
    d.id = id;
    d.parent = parent;
    d.name = name;
    d.serial = serial;
    d.mac[5] = uint8_t(serial[2]);
    d.config = 8405;
    d.login = { user, user[0] ? "pw" : "" };
    return d;
}

std::vector<uint8_t> Image(const std::vector<Device>& devices)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(
        0x01000003, 1052, uint32_t(devices.size()), 164, 0) };
    for (const Device& d : devices)
        parts.push_back(fixture::Version3Record(d));
    return fixture::Join(parts);
}

// Each record as "name<parent name>" (the root: "") and its login user,
// in file order.
std::vector<std::string> Records(const std::vector<uint8_t>& image)
{
    std::vector<std::string> out;
    if (image.size() < 132)
        return out;
    const uint32_t count = GetLE32(image.data() + 120);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count && 132 + (i + 1) * 1052 <= image.size(); ++i) {
        const uint8_t* r = image.data() + 132 + i * 1052;
        names.push_back(reinterpret_cast<const char*>(r + 8));
        EXPECT_EQ(GetLE32(r), i + 1) << "numbered in tree order";
        const uint32_t parent = GetLE32(r + 4);
        EXPECT_LT(parent, i + 1) << "a parent comes before its children";
        std::string text = names.back() + "<" + (parent ? names[parent - 1] : "") + ">";
        if (r[318])
            text.append("@").append(reinterpret_cast<const char*>(r + 318));
        out.push_back(text);
    }
    return out;
}

TEST(TreeFileMergeTest, EachSidesChangeSurvives)
{
    struct Case {
        const char* what;
        std::vector<Device> base, ours, theirs;
        std::vector<std::string> merged;
    };
    const Device a = Dvr(1, 0, "A", "SNA"), b = Dvr(2, 0, "B", "SNB");
    const Case cases[] = {
        { "both add: theirs first, then ours", { a }, { a, Dvr(2, 0, "Ours", "SNO") },
            { a, Dvr(2, 0, "Theirs", "SNT") }, { "A<>", "Theirs<>", "Ours<>" } },
        { "removed here, changed there: gone", { a, b }, { a }, { a, Dvr(2, 0, "B", "SNB", "admin") },
            { "A<>" } },
        { "changed there, untouched here: theirs", { a, b }, { a, b }, { a, Dvr(2, 0, "B", "SNB", "admin") },
            { "A<>", "B<>@admin" } },
        { "different fields of one device: both", { a }, { Dvr(1, 0, "A2", "SNA") },
            { Dvr(1, 0, "A", "SNA", "admin") }, { "A2<>@admin" } },
        { "moved into a folder here; a device added there stays at the root",
            { Folder(1, 0, "F"), Dvr(2, 0, "A", "SNA") }, { Folder(1, 0, "F"), Dvr(2, 1, "A", "SNA") },
            { Folder(1, 0, "F"), Dvr(2, 0, "A", "SNA"), Dvr(3, 0, "C", "SNC") }, { "F<>", "A<F>", "C<>" } },
        { "a folder removed here: what they put in it goes to the root",
            { Folder(1, 0, "F"), Dvr(2, 0, "A", "SNA") }, { a },
            { Folder(1, 0, "F"), Dvr(2, 1, "C", "SNC"), Dvr(3, 0, "A", "SNA") }, { "C<>", "A<>" } },
        { "nothing changed there: ours", { a, b }, { b, Dvr(2, 0, "N", "SNN") }, { a, b }, { "B<>", "N<>" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Records(MergeTreeFileImages(Image(c.base), Image(c.ours), Image(c.theirs))), c.merged);
    }
}

// One recorder saved in two folders: each copy is the one in its folder, and
// a copy that moved is still the copy it was.
TEST(TreeFileMergeTest, CopiesOfOneDeviceKeepTheirFolders)
{
    struct Case {
        const char* what;
        std::vector<Device> ours, theirs;
        std::vector<std::string> merged;
    };
    const Device fa = Folder(1, 0, "A"), fb = Folder(2, 0, "B"), fc = Folder(3, 0, "C");
    const std::vector<Device> base { fa, fb, fc, Dvr(4, 1, "D", "SND"), Dvr(5, 2, "D", "SND") };
    const Case cases[] = {
        { "A's copy deleted here, B's renamed there", { fa, fb, fc, Dvr(4, 2, "D", "SND") },
            { fa, fb, fc, Dvr(4, 1, "D", "SND"), Dvr(5, 2, "D-B", "SND") },
            { "A<>", "B<>", "D-B<B>", "C<>" } },
        { "A's copy deleted there, B's renamed here",
            { fa, fb, fc, Dvr(4, 1, "D", "SND"), Dvr(5, 2, "D-B", "SND") },
            { fa, fb, fc, Dvr(4, 2, "D", "SND") }, { "A<>", "B<>", "D-B<B>", "C<>" } },
        { "A's copy moved to C here, renamed there",
            { fa, fb, fc, Dvr(4, 2, "D", "SND"), Dvr(5, 3, "D", "SND") },
            { fa, fb, fc, Dvr(4, 1, "D-A", "SND"), Dvr(5, 2, "D", "SND") },
            { "A<>", "B<>", "D<B>", "C<>", "D-A<C>" } },
        { "B's copy renamed here, A's given a login there",
            { fa, fb, fc, Dvr(4, 1, "D", "SND"), Dvr(5, 2, "D-B", "SND") },
            { fa, fb, fc, Dvr(4, 1, "D", "SND", "admin"), Dvr(5, 2, "D", "SND") },
            { "A<>", "D<A>@admin", "B<>", "D-B<B>", "C<>" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Records(MergeTreeFileImages(Image(base), Image(c.ours), Image(c.theirs))), c.merged);
    }
}

// Copies of one recorder in one folder are told apart by their names: a
// copy dropped (or renamed) beside another, which the programs then show
// and write before it, does not take the other's edits.
TEST(TreeFileMergeTest, CopiesInOneFolderKeepTheirOwnEdits)
{
    struct Case {
        const char* what;
        std::vector<Device> base, ours, theirs;
        std::vector<std::string> merged;
    };
    const Device fa = Folder(1, 0, "A"), fb = Folder(2, 0, "B");
    const Case cases[] = {
        { "B's copy dropped before A's here, A's given a login there",
            { fa, fb, Dvr(3, 1, "Twin", "SND"), Dvr(4, 2, "Sub", "SND") },
            { fa, fb, Dvr(3, 1, "Sub", "SND"), Dvr(4, 1, "Twin", "SND") },
            { fa, fb, Dvr(3, 1, "Twin", "SND", "admin"), Dvr(4, 2, "Sub", "SND") },
            { "A<>", "Twin<A>@admin", "Sub<A>", "B<>" } },
        { "B's copy dropped before A's there, A's given a login here",
            { fa, fb, Dvr(3, 1, "Twin", "SND"), Dvr(4, 2, "Sub", "SND") },
            { fa, fb, Dvr(3, 1, "Twin", "SND", "admin"), Dvr(4, 2, "Sub", "SND") },
            { fa, fb, Dvr(3, 1, "Sub", "SND"), Dvr(4, 1, "Twin", "SND") },
            { "A<>", "Sub<A>", "Twin<A>@admin", "B<>" } },
        { "the first copy renamed past the second there, the second given a login here",
            { fa, Dvr(2, 1, "D1", "SND"), Dvr(3, 1, "D2", "SND") },
            { fa, Dvr(2, 1, "D1", "SND"), Dvr(3, 1, "D2", "SND", "admin") },
            { fa, Dvr(2, 1, "D2", "SND"), Dvr(3, 1, "D3", "SND") }, { "A<>", "D2<A>@admin", "D3<A>" } },
        { "a new copy beside the old one here, the old one given a login there",
            { fa, Dvr(2, 1, "X", "SND") }, { fa, Dvr(2, 1, "W", "SND"), Dvr(3, 1, "X", "SND") },
            { fa, Dvr(2, 1, "X", "SND", "admin") }, { "A<>", "X<A>@admin", "W<A>" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Records(MergeTreeFileImages(Image(c.base), Image(c.ours), Image(c.theirs))), c.merged);
    }
}

// A device known by its address alone, whose record had no address text and
// no configuration port: each program shows it at the dotted form of its
// IPv4 number and writes it so. Deleted by one program, it stays deleted
// when the other saves, and an edit of it is still an edit of that device.
TEST(TreeFileMergeTest, ADeviceKnownByItsAddressIsTheSameWhateverItsAddressTextAndPort)
{
    auto bare = [](const char* name, const std::string& address, uint32_t config) {
        Device d;
        d.id = 1;
        d.name = name;
        d.ip = 0x0A000005;
        d.address = address;
        d.config = config;
        return d;
    };
    const Device written = bare("D", "", 0), shown = bare("D", "10.0.0.5", 0);
    const Device other = Dvr(2, 0, "N", "SNN");
    EXPECT_EQ(Records(MergeTreeFileImages(Image({ written }), Image({ shown, other }), Image({}))),
        std::vector<std::string> { "N<>" })
        << "deleted there, written again here";
    EXPECT_EQ(Records(MergeTreeFileImages(Image({ written }), Image({ bare("D2", "10.0.0.5", 8405) }),
                  Image({ bare("D", "", 0), other }))),
        (std::vector<std::string> { "D2<>", "N<>" }))
        << "renamed here with the port filled in";
}

TEST(TreeFileMergeTest, TheirHeaderStaysWithTheNewCounts)
{
    fixture::LastCam last;
    last.id = 2;
    last.serial = "SNB";
    std::vector<uint8_t> theirs = Image({ Dvr(1, 0, "A", "SNA"), Dvr(2, 0, "B", "SNB") });
    const std::vector<uint8_t> header = fixture::Header(0x01000003, 1052, 2, 164, 0, { last });
    std::copy(header.begin(), header.end(), theirs.begin());
    const std::vector<uint8_t> merged
        = MergeTreeFileImages(Image({}), Image({ Dvr(1, 0, "C", "SNC") }), theirs);
    ASSERT_EQ(merged.size(), 132u + 3 * 1052);
    EXPECT_EQ(0, std::memcmp(merged.data() + 8, theirs.data() + 8, 108)) << "the last cameras";
    EXPECT_EQ(GetLE32(merged.data() + 120), 3u);
    EXPECT_TRUE(MergeTreeFileImages({}, Image({}), Image({})).empty());
}

} // namespace
