// The merge of one program's change into a tree file that another program
// wrote meanwhile: what each side did survives, record by record and field
// by field.
#include "treefile/TreeFileMerge.h"

#include "codecs/BitConverters.h"
#include "tests/devtree/TreeFileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A folder with its lasting identity.
Device Kept(Device folder, uint16_t identity)
{
    folder.treeWord = identity;
    return folder;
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

// Each device record as "name<parent name>=serial:last MAC byte/config
// port", in file order.
std::vector<std::string> Identities(const std::vector<uint8_t>& image)
{
    std::vector<std::string> out;
    std::vector<std::string> names;
    for (size_t at = 132; at + 1052 <= image.size() && names.size() < GetLE32(image.data() + 120);
         at += 1052) {
        const uint8_t* r = image.data() + at;
        names.push_back(reinterpret_cast<const char*>(r + 8));
        if (r[58])
            continue;
        const uint32_t parent = GetLE32(r + 4);
        out.push_back(names.back() + "<" + (parent ? names[parent - 1] : "")
            + ">=" + reinterpret_cast<const char*>(r + 156) + ":" + std::to_string(r[189]) + "/"
            + std::to_string(GetLE32(r + 1000)));
    }
    return out;
}

// A device is still the device it was when either program fills in or
// changes what it is known by (serial, MAC, address, port): the other
// program's edit of it holds, and it is there once.
TEST(TreeFileMergeTest, ADeviceKeepsItsIdentityWhenWhatItIsKnownByChanges)
{
    auto device = [](const char* name, uint32_t ip, uint32_t config, const char* serial = "", uint8_t mac = 0,
                      const char* user = "") {
        Device d = Dvr(2, 1, name, "SN-", user);
        d.serial = serial;
        std::fill(std::begin(d.mac), std::end(d.mac), mac);
        d.ip = ip;
        d.config = config;
        return d;
    };
    const Device site = Folder(1, 0, "Site");
    const Device bare = device("Old", 0x0A000005, 8405), other = Dvr(3, 0, "N", "SNN");
    struct Case {
        const char* what;
        Device base, ours, theirs;
        std::vector<std::string> merged;
    };
    const Case cases[] = {
        { "serial and MAC learned here, renamed there", bare, device("Old", 0x0A000005, 8405, "SNX", 7),
            device("New", 0x0A000005, 8405), { "New<Site>=SNX:7/8405", "N<>=SNN:78/8405" } },
        { "serial and MAC learned there, renamed here", bare, device("New", 0x0A000005, 8405),
            device("Old", 0x0A000005, 8405, "SNX", 7), { "New<Site>=SNX:7/8405", "N<>=SNN:78/8405" } },
        { "MAC learned here, renamed there", bare, device("Old", 0x0A000005, 8405, "", 7),
            device("New", 0x0A000005, 8405), { "New<Site>=:7/8405", "N<>=SNN:78/8405" } },
        { "serial learned here where the MAC was known, renamed there",
            device("Old", 0x0A000005, 8405, "", 7), device("Old", 0x0A000005, 8405, "SNX", 7),
            device("New", 0x0A000005, 8405, "", 7), { "New<Site>=SNX:7/8405", "N<>=SNN:78/8405" } },
        { "address changed here, renamed there", bare, device("Old", 0x0A000009, 8405),
            device("New", 0x0A000005, 8405), { "New<Site>=:0/8405", "N<>=SNN:78/8405" } },
        { "port changed there, renamed here", bare, device("New", 0x0A000005, 8405),
            device("Old", 0x0A000005, 9000), { "New<Site>=:0/9000", "N<>=SNN:78/8405" } },
        { "serial changed here (another unit at the place), login given there",
            device("Old", 0x0A000005, 8405, "SNX", 7), device("Old", 0x0A000005, 8405, "SNY", 8),
            device("Old", 0x0A000005, 8405, "SNX", 7, "admin"),
            { "Old<Site>=SNY:8/8405", "N<>=SNN:78/8405" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> merged = MergeTreeFileImages(
            Image({ site, c.base, other }), Image({ site, c.ours, other }), Image({ site, c.theirs, other }));
        EXPECT_EQ(Identities(merged), c.merged);
    }
    // A login saved there while the MAC was not known, the MAC learned
    // here: the password is masked with the MAC the record now has.
    for (const bool learnedHere : { true, false }) {
        SCOPED_TRACE(learnedHere ? "MAC learned here" : "MAC learned there");
        const Device learned = device("Old", 0x0A000005, 8405, "SNX", 7);
        const Device login = device("Old", 0x0A000005, 8405, "", 0, "admin");
        const std::vector<uint8_t> merged = MergeTreeFileImages(Image({ site, bare, other }),
            Image({ site, learnedHere ? learned : login, other }),
            Image({ site, learnedHere ? login : learned, other }));
        ASSERT_EQ(Identities(merged).front(), "Old<Site>=SNX:7/8405");
        const uint8_t* record = merged.data() + 132 + 1052;
        ASSERT_STREQ(reinterpret_cast<const char*>(record + 318), "admin");
        uint8_t password[16];
        for (int i = 0; i < 16; ++i)
            password[i] = uint8_t(record[334 + i] ^ record[184 + i % 6]);
        const uint8_t pw[16] = { 'p', 'w' };
        EXPECT_EQ(std::memcmp(password, pw, 16), 0) << "unmasked with the merged record's MAC";
    }
    // Deleted there, its serial learned here: it stays deleted.
    EXPECT_EQ(Identities(MergeTreeFileImages(Image({ site, bare, other }),
                  Image({ site, device("Old", 0x0A000005, 8405, "SNX", 7), other }), Image({ site, other }))),
        std::vector<std::string> { "N<>=SNN:78/8405" });
}

// A folder is the folder it was when one program renames it and the other
// moves it, and a device put into it by one program lands in it wherever
// and however named the other program keeps it.
TEST(TreeFileMergeTest, AFolderKeepsItsIdentityThroughRenamesAndMoves)
{
    struct Case {
        const char* what;
        std::vector<Device> base, ours, theirs;
        std::vector<std::string> merged;
    };
    const Device fa = Folder(1, 0, "A"), fb = Folder(2, 0, "B"), d = Dvr(3, 1, "D", "SND");
    const Device e = Dvr(4, 0, "E", "SNE"), eInA = Dvr(4, 1, "E", "SNE");
    // A moved into B, with what it holds.
    const Device first = Folder(1, 0, "B"), aInB = Folder(2, 1, "A"), dInA = Dvr(3, 2, "D", "SND");
    const Device a7 = Kept(fa, 7), kitchen9 = Kept(Folder(2, 0, "Kitchen"), 9);
    const Case cases[] = {
        { "renamed here, moved there", { fa, fb, d }, { Folder(1, 0, "A2"), fb, d }, { first, aInB, dInA },
            { "B<>", "A2<B>", "D<A2>" } },
        { "moved here, renamed there", { fa, fb, d }, { first, aInB, dInA }, { Folder(1, 0, "A2"), fb, d },
            { "B<>", "A2<B>", "D<A2>" } },
        { "an empty folder renamed here, moved there", { fa, fb }, { Folder(1, 0, "A2"), fb },
            { first, aInB }, { "B<>", "A2<B>" } },
        { "a device dropped in here, its folder renamed there, holding what it held", { fa, fb, d, e },
            { fa, fb, d, eInA }, { Folder(1, 0, "A2"), fb, d, e }, { "A2<>", "D<A2>", "E<A2>", "B<>" } },
        { "a device dropped in here, its folder moved there", { fa, fb, e }, { fa, fb, eInA },
            { first, aInB, Dvr(3, 0, "E", "SNE") }, { "B<>", "A<B>", "E<A>" } },
        { "a device dropped in here, its folder renamed there beside a new folder, holding what it held",
            { fa, fb, Dvr(3, 2, "D", "SND"), e }, { fa, fb, Dvr(3, 2, "D", "SND"), Dvr(4, 2, "E", "SNE") },
            { fa, Folder(2, 0, "B2"), Dvr(3, 2, "D", "SND"), Folder(4, 0, "N"), e },
            { "A<>", "B2<>", "D<B2>", "E<B2>", "N<>" } },
        { "a device dropped in there, its folder renamed here", { fa, fb, e }, { Folder(1, 0, "A2"), fb, e },
            { fa, fb, eInA }, { "A2<>", "E<A2>", "B<>" } },
        { "renamed there and then moved there, a device dropped in here", { fa, fb, d, e },
            { fa, fb, d, eInA }, { first, Folder(2, 1, "A2"), dInA, e },
            { "B<>", "A2<B>", "D<A2>", "E<A2>" } },
        { "a folder renamed there, a folder in it renamed here",
            { fa, Folder(2, 1, "In"), Dvr(3, 2, "D", "SND") },
            { fa, Folder(2, 1, "In2"), Dvr(3, 2, "D", "SND") },
            { Folder(1, 0, "A2"), Folder(2, 1, "In"), Dvr(3, 2, "D", "SND") },
            { "A2<>", "In2<A2>", "D<In2>" } },
        { "renamed on both sides: ours", { fa, d }, { Folder(1, 0, "Ours"), d },
            { Folder(1, 0, "Theirs"), d }, { "Ours<>", "D<Ours>" } },
        { "renamed here, a new folder of its old name there", { fa, fb, d }, { Folder(1, 0, "A2"), fb, d },
            { fa, fb, d, Folder(4, 2, "A") }, { "A2<>", "D<A2>", "B<>", "A<B>" } },
        { "the same new folder on both sides: one", { fa }, { fa, Folder(2, 0, "N") },
            { fa, Folder(2, 0, "N") }, { "A<>", "N<>" } },
        // Folders that carry their identity are known by it, whatever
        // their names and places.
        { "a device dropped in here, its folder renamed there to a name unlike it beside a new folder",
            { a7, kitchen9, e }, { a7, kitchen9, Dvr(3, 2, "E", "SNE") },
            { a7, Kept(Folder(2, 0, "Zeta"), 9), Kept(Folder(3, 0, "N"), 4), e },
            { "A<>", "Zeta<>", "E<Zeta>", "N<>" } },
        { "a device dropped in there, its folder renamed here to a name unlike it beside a new folder",
            { a7, kitchen9, e }, { a7, Kept(Folder(2, 0, "Zeta"), 9), Kept(Folder(3, 0, "N"), 4), e },
            { a7, kitchen9, Dvr(3, 2, "E", "SNE") }, { "A<>", "Zeta<>", "E<Zeta>", "N<>" } },
        { "a device dropped in here, its folder renamed to a name unlike it and moved there",
            { a7, kitchen9, e }, { a7, kitchen9, Dvr(3, 2, "E", "SNE") },
            { a7, Kept(Folder(2, 1, "Zeta"), 9), Kept(Folder(3, 0, "N"), 4), e },
            { "A<>", "Zeta<A>", "E<Zeta>", "N<>" } },
        { "an identity two folders hold is no identity: another name is no certainty", { a7, Kept(fb, 7), e },
            { a7, Kept(fb, 7), Dvr(3, 2, "E", "SNE") }, { a7, Kept(Folder(2, 0, "Zeta"), 7), e },
            { "A<>", "Zeta<>", "E<>" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Records(MergeTreeFileImages(Image(c.base), Image(c.ours), Image(c.theirs))), c.merged);
    }
    // A folder of an older file given an identity by both programs: the
    // one in the file first holds, so that both come to keep one.
    const std::vector<uint8_t> merged
        = MergeTreeFileImages(Image({ fa }), Image({ Kept(Folder(1, 0, "A2"), 5) }), Image({ Kept(fa, 6) }));
    ASSERT_EQ(Records(merged), std::vector<std::string> { "A2<>" });
    EXPECT_EQ(GetLE16(merged.data() + 132 + 56), 6) << "the identity the file held";
}

// The other program deleted "Site" and made "Mike" beside it; a command
// aimed at "Site" by a program that has not read that yet does not land on
// "Mike", nor on what it holds. Two folders whose identities are known and
// differ are two folders, whatever their names, places and holdings.
TEST(TreeFileMergeTest, AFolderDeletedAndReplacedIsNotTheFolderMadeBesideIt)
{
    struct Case {
        const char* what;
        std::vector<Device> ours, theirs;
        std::vector<std::string> merged;
    };
    const Device other = Kept(Folder(1, 0, "Other"), 11), site = Kept(Folder(2, 0, "Site"), 22);
    const Device rec = Dvr(3, 0, "Rec", "SNR"), mike = Kept(Folder(2, 0, "Mike"), 33);
    const Device cam = Dvr(4, 2, "Cam", "SNC");
    const std::vector<Device> base { other, site, rec };
    const std::vector<Device> replaced { other, mike, cam, rec };
    const std::vector<std::string> theirsKept { "Other<>", "Mike<>", "Cam<Mike>", "Rec<>" };
    const Case cases[] = {
        { "deleted here", { other, rec }, replaced, theirsKept },
        { "a device dropped on it here", { other, site, Dvr(3, 2, "Rec", "SNR") }, replaced, theirsKept },
        { "renamed here", { other, Kept(Folder(2, 0, "Garage"), 22), rec }, replaced, theirsKept },
        { "moved here", { other, Kept(Folder(2, 1, "Site"), 22), rec }, replaced, theirsKept },
        { "deleted and replaced here, a device dropped on it there", replaced,
            { other, site, Dvr(3, 2, "Rec", "SNR") }, { "Other<>", "Rec<>", "Mike<>", "Cam<Mike>" } },
        { "made again under its name there, renamed here", { other, Kept(Folder(2, 0, "Garage"), 22), rec },
            { other, Kept(Folder(2, 0, "Site"), 33), rec }, { "Other<>", "Site<>", "Rec<>" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Records(MergeTreeFileImages(Image(base), Image(c.ours), Image(c.theirs))), c.merged);
    }
}

// The first merge after a file of an older build (no folder identities):
// the other program renamed "Site", or deleted it, and made a folder
// beside it; this one, which had not read that, acted on "Site". Nothing
// tells a folder renamed from one deleted and made anew when its name is
// another and it holds nothing "Site" held: what was done to "Site" is
// done to no other folder, a device dropped on it stays where it was, and
// the merge names "Site" for the person to be told. A folder that holds
// what "Site" held is "Site" renamed.
TEST(TreeFileMergeTest, ACommandOnAFolderOfAnOlderFileActsOnlyOnAFolderSurelyIt)
{
    const Device other = Folder(1, 0, "Other"), site = Folder(2, 0, "Site"), rec = Dvr(3, 0, "Rec", "SNR");
    const Device gate = Dvr(4, 2, "Gate", "SNG"), rec4 = Dvr(4, 0, "Rec", "SNR");
    struct Theirs {
        const char* what;
        std::vector<Device> records; // in tree order
    };
    // Each program gives the folders identities of its own at its save.
    const Theirs theirs[] = {
        { "deleted there, Mike made beside it",
            { Kept(other, 51), Kept(Folder(2, 0, "Mike"), 53), Folder(3, 2, "Lot"), rec4 } },
        { "renamed there to a name unlike it, Mike made beside it",
            { Kept(other, 51), Kept(Folder(2, 0, "Mike"), 53), Kept(Folder(3, 0, "Zulu"), 52), rec4 } },
        { "renamed there to a name unlike it, alone",
            { Kept(other, 51), Kept(Folder(2, 0, "Zulu"), 52), rec } },
        { "text added to its name there, Mike made beside it",
            { Kept(other, 51), Kept(Folder(2, 0, "Mike"), 53), Kept(Folder(3, 0, "Site North"), 52), rec4 } },
        { "most of its name kept there, Mike made beside it",
            { Kept(other, 51), Kept(Folder(2, 0, "Mike"), 53), Kept(Folder(3, 0, "Sire"), 52), rec4 } },
    };
    struct Ours {
        const char* what;
        std::vector<Device> records;
    };
    const Ours ours[] = {
        { "deleted here", { Kept(other, 41), rec } },
        { "a device dropped on it here", { Kept(other, 41), Kept(site, 42), Dvr(3, 2, "Rec", "SNR") } },
        { "renamed here", { Kept(other, 41), Kept(Folder(2, 0, "Garage"), 42), rec } },
        { "moved into Other here", { Kept(other, 41), Kept(Folder(2, 1, "Site"), 42), rec } },
        { "a folder made in it here",
            { Kept(other, 41), Kept(site, 42), Kept(Folder(3, 2, "New"), 43), rec } },
    };
    for (const Theirs& t : theirs)
        for (const Ours& o : ours) {
            SCOPED_TRACE(std::string(o.what) + ", " + t.what);
            std::vector<std::string> undone;
            const std::vector<uint8_t> merged = MergeTreeFileImages(Image({ other, site, rec }),
                Image(o.records), Image(t.records), TheirRemovals::Hold, &undone);
            // Theirs as it is, with what this side made (a folder made in
            // "Site" goes to the root).
            std::vector<std::string> expected = Records(Image(t.records));
            if (o.records.size() == 4)
                expected.push_back("New<>");
            std::vector<std::string> got = Records(merged);
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected);
            EXPECT_EQ(undone, std::vector<std::string> { "Site" });
        }
    // Holding what it held, the folder is "Site" renamed: a device dropped
    // on "Site" lands in it, and nothing is left undone.
    std::vector<std::string> undone;
    const std::vector<uint8_t> merged = MergeTreeFileImages(Image({ other, site, gate, rec }),
        Image({ Kept(other, 41), Kept(site, 42), gate, Dvr(3, 2, "Rec", "SNR") }),
        Image({ Kept(other, 51), Kept(Folder(2, 0, "Mike"), 53), Kept(Folder(4, 0, "Zulu"), 52),
            Dvr(5, 4, "Gate", "SNG"), rec }),
        TheirRemovals::Hold, &undone);
    EXPECT_EQ(Records(merged),
        (std::vector<std::string> { "Other<>", "Mike<>", "Zulu<>", "Gate<Zulu>", "Rec<Zulu>" }));
    EXPECT_TRUE(undone.empty());
}

// A file another program wrote anew from what it could read of a damaged
// one lacks records that were lost, not deleted: this program, which still
// holds them, keeps them, with its own changes. Its own deletions hold.
TEST(TreeFileMergeTest, RecordsMissingFromAFileRewrittenAfterDamageAreKept)
{
    const Device a = Dvr(1, 0, "A", "SNA"), b = Dvr(2, 0, "B", "SNB"), f = Folder(3, 0, "F");
    const Device c = Dvr(4, 3, "C", "SNC"), d = Dvr(5, 0, "D", "SND");
    const std::vector<Device> base { a, b, f, c, d };
    const std::vector<Device> ours { a, b, f, Dvr(4, 3, "C2", "SNC"), Dvr(6, 0, "N", "SNN") };
    const std::vector<Device> theirs { a };
    EXPECT_EQ(Records(MergeTreeFileImages(Image(base), Image(ours), Image(theirs), TheirRemovals::Ignored)),
        (std::vector<std::string> { "A<>", "B<>", "F<>", "C2<F>", "N<>" }));
    EXPECT_EQ(Records(MergeTreeFileImages(Image(base), Image(ours), Image(theirs), TheirRemovals::Hold)),
        (std::vector<std::string> { "A<>", "N<>" }))
        << "removals of a file written whole hold";
}

// Their last-device entry names B's copy of D; this program's change
// numbers the records afresh. The entry names that copy wherever it went,
// and none once this program removed it.
TEST(TreeFileMergeTest, TheLastDeviceEntryFollowsTheCopyItNames)
{
    struct Case {
        const char* what;
        std::vector<Device> ours;
        const char* named; // the record the entry names, "" none
    };
    const Device fx = Folder(1, 0, "X"), fa = Folder(2, 0, "A"), fb = Folder(4, 0, "B");
    // their file: X, A, A's copy of D, B, B's copy
    const Case cases[] = {
        { "a folder before it removed", { fa, Dvr(3, 2, "D", "SND"), fb, Dvr(5, 4, "D", "SND") }, "D<B>" },
        { "moved to the root, renamed, and X removed",
            { Dvr(1, 0, "Back", "SND"), Folder(2, 0, "A"), Dvr(3, 2, "D", "SND"), Folder(4, 0, "B") },
            "Back<>" },
        { "removed", { fx, fa, Dvr(3, 2, "D", "SND"), fb }, "" },
    };
    fixture::LastCam last;
    last.id = 5;
    last.serial = "SND";
    last.mac[5] = 'D';
    const std::vector<Device> base { fx, fa, Dvr(3, 2, "D", "SND"), fb, Dvr(5, 4, "D", "SND") };
    std::vector<uint8_t> theirs = Image(base);
    const std::vector<uint8_t> header = fixture::Header(0x01000003, 1052, 5, 164, 0, { last });
    std::copy(header.begin(), header.end(), theirs.begin());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> merged = MergeTreeFileImages(Image(base), Image(c.ours), theirs);
        const std::vector<std::string> records = Records(merged);
        const auto at = std::find(records.begin(), records.end(), c.named);
        ASSERT_TRUE(!c.named[0] || at != records.end());
        EXPECT_EQ(GetLE32(merged.data() + 8), c.named[0] ? uint32_t(at - records.begin() + 1) : 0u);
        EXPECT_EQ(0, std::memcmp(merged.data() + 12, theirs.data() + 12, 32)) << "its device";
    }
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
