#include "platform/base/FileIo.h"
#include "tests/support/FileModes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace
{

class FileIo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/fileio-XXXXXX";
        m_dir = mkdtemp(pattern);
        m_path = m_dir + "/tree.info";
    }
    void TearDown() override
    {
        SetFileFaultHook(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    std::vector<uint8_t> Read()
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadWholeFile(m_path, bytes));
        return bytes;
    }
    // No temporary file is left beside the file.
    bool NothingButTheFile() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            if (entry.path() != m_path)
                return false;
        return true;
    }
    std::string m_dir, m_path;
};

TEST_F(FileIo, AtomicWriteReplacesTheWholeFile)
{
    const std::vector<uint8_t> first { 1, 2, 3, 4, 5 }, second { 9 };
    ASSERT_TRUE(WriteFileAtomic(m_path, first.data(), first.size()));
    EXPECT_EQ(Read(), first);
    ASSERT_TRUE(WriteFileAtomic(m_path, second.data(), second.size()));
    EXPECT_EQ(Read(), second);
    EXPECT_TRUE(NothingButTheFile());
}

TEST_F(FileIo, AFailedStepLeavesTheOldBytesAndNoTemporaryFile)
{
    const std::vector<uint8_t> old { 1, 2, 3 }, fresh { 7, 7, 7, 7 };
    ASSERT_TRUE(WriteFileAtomic(m_path, old.data(), old.size()));
    for (FileOp failing : { FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Rename }) {
        SetFileFaultHook([failing](FileOp op, const std::string&) { return op == failing; });
        EXPECT_FALSE(WriteFileAtomic(m_path, fresh.data(), fresh.size()));
        EXPECT_FALSE(WriteNewFile(m_dir + "/new.info", fresh.data(), fresh.size()));
        SetFileFaultHook(nullptr);
        EXPECT_EQ(Read(), old);
        EXPECT_TRUE(NothingButTheFile());
    }
}

// A temporary file is known by its mark whatever its random part draws, so
// that those of writes cut by a crash can be removed, and the user's own
// files beside it are not taken for them.
TEST_F(FileIo, TheTemporaryFileOfAWriteIsKnownByItsName)
{
    std::vector<std::string> temporaries;
    SetFileFaultHook([&](FileOp op, const std::string& path) {
        if (op == FileOp::Open)
            temporaries.push_back(path);
        return false;
    });
    const std::vector<uint8_t> bytes { 1, 2 };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WriteFileAtomic(m_path, bytes.data(), bytes.size()));
    ASSERT_TRUE(WriteNewFile(m_dir + "/new.info", bytes.data(), bytes.size()));
    SetFileFaultHook(nullptr);
    ASSERT_EQ(temporaries.size(), 4u);
    for (const std::string& temp : temporaries) {
        const std::string name = std::filesystem::path(temp).filename().string();
        const std::string base = temp.rfind(m_path, 0) == 0 ? "tree.info" : "new.info";
        EXPECT_TRUE(IsTemporaryFileName(name, base)) << name;
        EXPECT_FALSE(IsTemporaryFileName(name, "tree")) << name;
    }

    EXPECT_TRUE(IsTemporaryFileName(std::string("tree.info") + kTemporaryMark + "abcdef", "tree.info"));
    EXPECT_TRUE(IsTemporaryFileName(std::string("tree.info") + kTemporaryMark + "Q9w2E0", "tree.info"));
    for (const char* other : { "tree.info", "tree.info.backup", "tree.info.aB3xYz", "tree.info.saving",
             "tree.info.saving-abcde", "tree.info.saving-abcdefg", "tree.info.saving-abc.ef",
             "tree.info.saving-abc/ef", "tree.infx.saving-abcdef", "xtree.info.saving-abcdef" })
        EXPECT_FALSE(IsTemporaryFileName(other, "tree.info")) << other;
}

TEST_F(FileIo, MissingFilesAndFolders)
{
    std::vector<uint8_t> bytes { 1 };
    EXPECT_FALSE(ReadWholeFile(m_dir + "/missing", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(WriteFileAtomic(m_dir + "/no/such/folder", bytes.data(), 1));
    EXPECT_FALSE(RemoveFile(m_dir + "/missing"));
}

// A file that is there but cannot be read must not be taken for a missing
// one, which its owner would then create anew over it.
TEST_F(FileIo, AMissingFileIsNotAnUnreadableOne)
{
    const std::vector<uint8_t> old(200000, 0x5A);
    ASSERT_TRUE(WriteFileAtomic(m_path, old.data(), old.size()));
    std::filesystem::create_directory(m_dir + "/folder");
    ASSERT_EQ(::mkfifo((m_dir + "/fifo").c_str(), 0600), 0);
    // A regular file of size 0 to the system that never ends.
    std::filesystem::create_symlink("/proc/self/pagemap", m_dir + "/endless");
    struct Case {
        const char* what;
        std::string path;
        FileOp failing;
        FileReadResult result;
    };
    const Case cases[] = {
        { "missing", m_dir + "/missing", FileOp::Remove, FileReadResult::Missing },
        { "in a missing folder", m_dir + "/none/tree.info", FileOp::Remove, FileReadResult::Missing },
        { "a folder", m_dir + "/folder", FileOp::Remove, FileReadResult::Unreadable },
        // Not waited on until something writes to it.
        { "a fifo", m_dir + "/fifo", FileOp::Remove, FileReadResult::Unreadable },
        { "cannot be opened", m_path, FileOp::Open, FileReadResult::Unreadable },
        { "read fails", m_path, FileOp::Read, FileReadResult::Unreadable },
        // Read as far as the bound, and no further.
        { "without end", m_dir + "/endless", FileOp::Remove, FileReadResult::Unreadable },
        { "readable", m_path, FileOp::Remove, FileReadResult::Read },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFileFaultHook([&](FileOp op, const std::string&) { return op == c.failing; });
        std::vector<uint8_t> bytes { 1 };
        EXPECT_EQ(ReadFileBytes(c.path, bytes), c.result);
        SetFileFaultHook(nullptr);
        EXPECT_EQ(bytes.size(), c.result == FileReadResult::Read ? old.size() : 0u);
    }
    // The first bytes only.
    std::vector<uint8_t> head;
    EXPECT_EQ(ReadFileBytes(m_path, head, 132), FileReadResult::Read);
    EXPECT_EQ(head, std::vector<uint8_t>(old.begin(), old.begin() + 132));
}

// A file is read through a buffer a fraction of a large file's size: every
// byte comes in its place, whole or up to a limit that ends mid-buffer, and
// for files of the buffer's size and one byte either side of it.
TEST_F(FileIo, LargeFilesAreReadWholeAndInOrder)
{
    for (const size_t size : { size_t(262143), size_t(262144), size_t(262145), size_t(1000003) }) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> old(size);
        for (size_t i = 0; i < size; ++i)
            old[i] = uint8_t(i * 131 + i / 251);
        ASSERT_TRUE(WriteFileAtomic(m_path, old.data(), old.size()));
        EXPECT_EQ(Read(), old);
        std::vector<uint8_t> head;
        EXPECT_EQ(ReadFileBytes(m_path, head, 300001), FileReadResult::Read);
        EXPECT_EQ(head,
            std::vector<uint8_t>(old.begin(), old.begin() + std::ptrdiff_t(std::min<size_t>(size, 300001))));
    }
}

// The user's files hold saved device passwords: each way of writing one
// leaves it to the user alone, tightens a wider mode, keeps a narrower one,
// and its temporary file is the user's alone from the moment it is made.
TEST_F(FileIo, WrittenFilesAreTheUsersAlone)
{
    using Write = bool (*)(const std::string&, const void*, size_t);
    struct Case {
        const char* what;
        Write write;
        int before; // -1: no file yet
        int after;
    };
    const Case cases[] = {
        { "atomic, new file", WriteFileAtomic, -1, 0600 },
        { "atomic, readable by all", WriteFileAtomic, 0644, 0600 },
        { "atomic, writable by all", WriteFileAtomic, 0666, 0600 },
        { "atomic, read by the group", WriteFileAtomic, 0640, 0600 },
        { "atomic, the user's alone", WriteFileAtomic, 0600, 0600 },
        { "atomic, read-only", WriteFileAtomic, 0400, 0400 },
        { "new file", WriteNewFile, -1, 0600 },
        { "in place, new file", WriteWholeFile, -1, 0600 },
    };
    const std::vector<uint8_t> bytes { 1, 2, 3 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(m_path);
        if (c.before >= 0) {
            ASSERT_TRUE(WriteWholeFile(m_path, bytes.data(), bytes.size()));
            ASSERT_EQ(::chmod(m_path.c_str(), mode_t(c.before)), 0);
        }
        TemporaryModeWatch watch;
        ASSERT_TRUE(c.write(m_path, bytes.data(), bytes.size()));
        EXPECT_EQ(ModeOf(m_path), c.after);
        EXPECT_EQ(watch.Modes() & 077, 0) << "a temporary file was open to others";
        EXPECT_EQ(Read(), bytes);
    }
}

// The folders that hold those files: every missing one is made for the
// user alone; one that is there is left as it is.
TEST_F(FileIo, FoldersAreMadeForTheUserAlone)
{
    ASSERT_EQ(::mkdir((m_dir + "/shared").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((m_dir + "/shared").c_str(), 0755), 0);
    const std::string deep = m_dir + "/shared/config/PellmoorTarnwick";
    ASSERT_TRUE(CreateFolders(deep));
    EXPECT_EQ(ModeOf(m_dir + "/shared"), 0755);
    EXPECT_EQ(ModeOf(m_dir + "/shared/config"), 0700);
    EXPECT_EQ(ModeOf(deep), 0700);
    EXPECT_TRUE(CreateFolders(deep)) << "a folder that is there";
    EXPECT_TRUE(CreateFolders(deep + "/")) << "a trailing slash";
    ASSERT_TRUE(WriteWholeFile(m_path, "x", 1));
    EXPECT_FALSE(CreateFolders(m_path)) << "a file stands there";
    EXPECT_FALSE(CreateFolders(m_path + "/below"));
}

TEST_F(FileIo, ANewFileNeverReplacesOneThatIsThere)
{
    const std::vector<uint8_t> old { 1, 2, 3 }, fresh { 4 };
    EXPECT_TRUE(WriteNewFile(m_path, old.data(), old.size()));
    EXPECT_FALSE(WriteNewFile(m_path, fresh.data(), fresh.size()));
    EXPECT_EQ(Read(), old);
    EXPECT_TRUE(NothingButTheFile());
}

// Two programs saving one file at once: each save has a temporary file of
// its own, so a reader sees one whole version or the other, never an empty
// or torn file, and no save fails because the other took its temporary file.
TEST_F(FileIo, TwoSaversAtOnceNeverLeaveATornFile)
{
    const std::vector<uint8_t> a(40000, 'a'), b(90000, 'b');
    ASSERT_TRUE(WriteFileAtomic(m_path, a.data(), a.size()));
    std::atomic<bool> done { false };
    std::atomic<int> failedSaves { 0 }, badReads { 0 };
    auto saver = [&](const std::vector<uint8_t>& bytes) {
        for (int i = 0; i < 300; ++i)
            if (!WriteFileAtomic(m_path, bytes.data(), bytes.size()))
                ++failedSaves;
    };
    std::thread reader([&] {
        std::vector<uint8_t> bytes;
        while (!done) {
            if (!ReadWholeFile(m_path, bytes) || (bytes != a && bytes != b))
                ++badReads;
        }
    });
    std::thread first(saver, std::cref(a)), second(saver, std::cref(b));
    first.join();
    second.join();
    done = true;
    reader.join();
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(badReads, 0);
    EXPECT_TRUE(NothingButTheFile());
}

// A file kept on another disk with a link in its place: a save writes the
// file linked to, for the user alone, and the link stays a link. Through a
// link to a link, a relative link, and a link whose file is gone (made
// anew there); a loop of links is refused.
TEST_F(FileIo, ASaveThroughALinkWritesTheLinkedFileAndKeepsTheLink)
{
    namespace fs = std::filesystem;
    const std::string elsewhere = m_dir + "/other-disk";
    fs::create_directories(elsewhere);
    const std::string target = elsewhere + "/kept.info";
    struct Case {
        const char* what;
        std::string link; // what m_path links to
        std::string middle; // a second link on the way, when given
        int before; // mode of the linked file; -1: not there
    };
    const Case cases[] = {
        { "absolute link", target, "", 0644 },
        { "relative link", "other-disk/kept.info", "", 0600 },
        { "link to a link", m_dir + "/middle", "other-disk/kept.info", 0640 },
        { "linked file gone", target, "", -1 },
    };
    using Write = bool (*)(const std::string&, const void*, size_t);
    for (Write write : { Write(WriteFileAtomic), Write(WriteNewFile) }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const bool atomic = write == Write(WriteFileAtomic);
            if (!atomic && c.before >= 0)
                continue; // a new file is made only where none is
            fs::remove(m_path);
            fs::remove(m_dir + "/middle");
            fs::remove(target);
            const std::vector<uint8_t> old { 1, 2 }, fresh { 3, 4, 5 };
            if (c.before >= 0) {
                ASSERT_TRUE(WriteWholeFile(target, old.data(), old.size()));
                ASSERT_EQ(::chmod(target.c_str(), mode_t(c.before)), 0);
            }
            fs::create_symlink(c.link, m_path);
            if (!c.middle.empty())
                fs::create_symlink(c.middle, m_dir + "/middle");
            ASSERT_TRUE(write(m_path, fresh.data(), fresh.size()));
            EXPECT_TRUE(fs::is_symlink(m_path));
            EXPECT_EQ(fs::read_symlink(m_path).string(), c.link);
            EXPECT_EQ(Read(), fresh);
            std::vector<uint8_t> there;
            ASSERT_TRUE(ReadWholeFile(target, there));
            EXPECT_EQ(there, fresh);
            EXPECT_EQ(ModeOf(target), 0600);
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(elsewhere))
                names.insert(entry.path().filename().string());
            EXPECT_EQ(names, std::set<std::string> { "kept.info" }) << "a temporary file was left";
        }
    }
    fs::remove(m_path);
    fs::remove(m_dir + "/middle");
    fs::create_symlink("middle", m_path);
    fs::create_symlink("tree.info", m_dir + "/middle");
    EXPECT_FALSE(WriteFileAtomic(m_path, "x", 1)) << "a loop of links";
    EXPECT_TRUE(fs::is_symlink(m_path));
}

} // namespace
