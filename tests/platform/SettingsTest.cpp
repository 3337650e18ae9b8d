/*
 * Checks the settings store that offers registry-style calls backed by a text file.
 * SetSettingsFile points the store at a file and reads it afresh, so calling it again acts like
 * restarting the program. Each test works in its own temporary folder, and TearDown clears any
 * fault hook and deletes that folder. The write-fault hook makes chosen file operations (open,
 * read, rename) fail. This shows that a failed write leaves both the memory and the file
 * unchanged, that a file which cannot be read is never written over, and that a file cut short is
 * kept aside as ".damaged". The tests also cover lenient parsing of damaged lines and recording
 * the install folder.
 */
#include "platform/base/Settings.h"
#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const char* const kKey = "SOFTWARE\\Halvern\\Pellmoor";

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the Xs in place, and the result is copied into m_dir before pattern
        // goes out of scope.
        char pattern[] = "/tmp/settings-XXXXXX";
        m_dir = mkdtemp(pattern);
        // The folders between m_dir and the file do not exist yet. The first test writes without
        // creating them, so the store has to make them itself.
        m_file = m_dir + "/config/PellmoorTarnwick/registry.ini";
        // Every test starts by pointing the store at its own file, which does not exist yet.
        SetSettingsFile(m_file.c_str());
    }
    void TearDown() override
    {
        // The hook is cleared before the folder is removed, so a hook left set by a failed test
        // cannot reach later file work.
        SetSettingsWriteFaultHook(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    // Failure is reported with EXPECT, so the caller receives null and the test goes on.
    static HKEY Create(const char* path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        return key;
    }
    static LONG SetText(HKEY key, const char* name, const char* text)
    {
        return RegSetValueEx(
            key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(strlen(text) + 1));
    }
    std::string m_dir, m_file;
};

TEST_F(Settings, ValuesSurviveARestartOfTheProcess)
{
    // The bytes include characters the file format itself uses, such as '[', ']', '=', a line
    // break and '\\', as well as a zero and 0xFF. They come back unchanged only if the store
    // escapes them.
    const BYTE odd[] = { 'a', '\n', '=', ']', '[', 0, 0xFF, '\\', '@', ':' };
    // The child ends with _exit, which skips destructors and exit handlers. The values can
    // therefore only survive if each set call has already written them to the file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first process writes and ends without any clean-up.
        HKEY key = nullptr;
        bool ok
            = RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
            == ERROR_SUCCESS;
        const char* dir = "/home/user/Pellmoor Tarnwick";
        // Each step runs only if the steps before it succeeded, and any failure turns into exit
        // code 1, which the parent checks.
        ok = ok
            && RegSetValueEx(
                   key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir), DWORD(strlen(dir) + 1))
                == ERROR_SUCCESS;
        DWORD family = 4;
        ok = ok
            && RegSetValueEx(key, "LastTreeNo", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&family), 4)
                == ERROR_SUCCESS;
        ok = ok && RegSetValueEx(key, "Odd=Name]", 0, REG_BINARY, odd, sizeof odd) == ERROR_SUCCESS;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child must have exited normally, with code 0.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // This process reads the file afresh; names compare without case.
    SetSettingsFile(m_file.c_str());
    HKEY key = nullptr;
    // The key and value names are written in different case from when they were created, and they
    // still match.
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\HALVERN\\pellmoor", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // With no buffer, only the type and the size needed (length plus terminator) are returned.
    ASSERT_EQ(RegQueryValueEx(key, "installdir", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, strlen("/home/user/Pellmoor Tarnwick") + 1);
    char text[64] = {};
    size = sizeof text;
    ASSERT_EQ(RegQueryValueEx(key, "InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(text, "/home/user/Pellmoor Tarnwick");
    DWORD family = 0;
    size = sizeof family;
    ASSERT_EQ(RegQueryValueEx(key, "LastTreeNo", nullptr, &type, reinterpret_cast<BYTE*>(&family), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(family, 4u);
    BYTE back[16] = {};
    size = sizeof back;
    // The odd name containing '=' and ']' is found without regard to case, and all 10 bytes come
    // back as written.
    ASSERT_EQ(RegQueryValueEx(key, "odd=name]", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, sizeof odd);
    EXPECT_EQ(memcmp(back, odd, sizeof odd), 0);
    RegCloseKey(key);
}

TEST_F(Settings, QueriesFollowTheRegistryRules)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // A failed open leaves the handle null.
    EXPECT_EQ(key, nullptr);
    key = Create(kKey);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "InstallDir", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetText(key, "InstallDir", "/opt/pt"), ERROR_SUCCESS);
    char small[4];
    size = sizeof small;
    // "/opt/pt" needs 8 bytes and the buffer holds 4, so the call returns ERROR_MORE_DATA and size
    // reports 8.
    EXPECT_EQ(RegQueryValueEx(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    DWORD word = 1;
    // A DWORD value must be 4 bytes long; 2 bytes are rejected.
    EXPECT_EQ(
        RegSetValueEx(key, "Bad", 0, REG_DWORD, reinterpret_cast<BYTE*>(&word), 2), ERROR_INVALID_PARAMETER);
    // A parent with a subkey cannot be deleted; the leaf can.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern"), ERROR_ACCESS_DENIED);
    // A value can be deleted by a name in different case; deleting it again finds nothing.
    EXPECT_EQ(RegDeleteValue(key, "installdir"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "InstallDir"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, kKey), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(key, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST_F(Settings, AFailedWriteLeavesStoreAndFileAsTheyWere)
{
    HKEY key = Create(kKey);
    ASSERT_EQ(SetText(key, "InstallDir", "/opt/old"), ERROR_SUCCESS);
    SetSettingsWriteFaultHook([](FileOp op, const std::string&) { return op == FileOp::Rename; });
    EXPECT_EQ(SetText(key, "InstallDir", "/opt/new"), ERROR_WRITE_FAULT);
    SetSettingsWriteFaultHook(nullptr);
    char text[32] = {};
    DWORD size = sizeof text;
    ASSERT_EQ(RegQueryValueEx(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(text, "/opt/old");
    RegCloseKey(key);
    SetSettingsFile(m_file.c_str());
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    size = sizeof text;
    ASSERT_EQ(RegQueryValueEx(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(text, "/opt/old");
    RegCloseKey(key);
}

// One read error must not wipe the user's settings: a file that is there
// but cannot be read is never written over, while the store works on in
// memory; a missing file is simply a new store.
TEST_F(Settings, AnUnreadableFileIsNeverWrittenOver)
{
    HKEY key = Create(kKey);
    ASSERT_EQ(SetText(key, "InstallDir", "/opt/old"), ERROR_SUCCESS);
    RegCloseKey(key);
    // These bytes are the reference the file must still match after each failed load.
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(m_file, before));
    for (FileOp failing : { FileOp::Open, FileOp::Read }) {
        SCOPED_TRACE(static_cast<int>(failing));
        // The hook fails only the chosen operation, and only on the settings file itself.
        SetSettingsWriteFaultHook(
            [&](FileOp op, const std::string& path) { return op == failing && path == m_file; });
        SetSettingsFile(m_file.c_str());
        // The hook is cleared right after the load, so the writes that follow do not fail; the
        // file stays unchanged only because the store itself refuses to write it.
        SetSettingsWriteFaultHook(nullptr);
        EXPECT_TRUE(IsSettingsFileUnreadable());
        // Nothing was read; changes hold for this run.
        HKEY open = nullptr;
        // Nothing was read, so the store starts empty in memory.
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &open), ERROR_FILE_NOT_FOUND);
        key = Create(kKey);
        EXPECT_EQ(SetText(key, "LastTreeNo", "4"), ERROR_SUCCESS);
        char text[8] = {};
        DWORD size = sizeof text;
        EXPECT_EQ(RegQueryValueEx(key, "LastTreeNo", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
        EXPECT_EQ(RegDeleteValue(key, "LastTreeNo"), ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, kKey), ERROR_SUCCESS);
        std::vector<uint8_t> after;
        ASSERT_TRUE(ReadWholeFile(m_file, after));
        // Creating, setting and deleting values in memory left the file byte for byte as it was.
        EXPECT_EQ(after, before);
    }
    // Readable again: the old values are there, and writes reach the file.
    SetSettingsFile(m_file.c_str());
    EXPECT_FALSE(IsSettingsFileUnreadable());
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, "LastTreeNo", "4"), ERROR_SUCCESS);
    RegCloseKey(key);
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadWholeFile(m_file, after));
    // Once a load succeeds, writes reach the file again.
    EXPECT_NE(after, before);
    // A missing file is a new, writable store.
    std::filesystem::remove(m_file);
    SetSettingsFile(m_file.c_str());
    // A missing file is not unreadable; the first write creates it.
    EXPECT_FALSE(IsSettingsFileUnreadable());
    key = Create(kKey);
    EXPECT_EQ(SetText(key, "InstallDir", "/opt/new"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(std::filesystem::exists(m_file));
}

// A store cut inside a line (a full disk, a crash) is damaged: the value
// cut short is not taken, the file is kept whole beside itself, and the
// store goes on with what could be read, written in its place. A store
// without end is read to a bound, and is one that cannot be read.
TEST_F(Settings, AStoreCutInsideALineIsKeptAsideWhole)
{
    HKEY key = Create(kKey);
    ASSERT_EQ(SetText(key, "InstallDir", "/home/person/.local/share/PellmoorTarnwick"), ERROR_SUCCESS);
    const DWORD four = 4;
    ASSERT_EQ(RegSetValueEx(key, "LastTreeNo", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&four), 4),
        ERROR_SUCCESS);
    RegCloseKey(key);
    std::vector<uint8_t> whole;
    ASSERT_TRUE(ReadWholeFile(m_file, whole));
    const std::string text(whole.begin(), whole.end());
    const size_t install = text.find("InstallDir=");
    ASSERT_NE(install, std::string::npos);
    // value is the offset of the first character after "InstallDir=sz:". The cut points are right
    // at that character, 10 characters into it, at the "\\x00" that ends the string, and just
    // before the line's newline. Every cut falls inside the InstallDir line.
    const size_t value = install + std::strlen("InstallDir=sz:");
    for (const size_t end : { value, value + 10, text.find("\\x00", install), text.find('\n', install) }) {
        SCOPED_TRACE(end);
        const std::string cut = text.substr(0, end);
        // The folder is recreated on each pass so a ".damaged" file left by the previous pass
        // cannot satisfy this pass's checks.
        std::filesystem::remove_all(std::filesystem::path(m_file).parent_path());
        std::filesystem::create_directories(std::filesystem::path(m_file).parent_path());
        ASSERT_TRUE(WriteFileAtomic(m_file, cut.data(), cut.size()));
        SetSettingsFile(m_file.c_str());
        // A file that was cut short is still read, so it does not count as unreadable.
        EXPECT_FALSE(IsSettingsFileUnreadable());
        const std::string aside = SettingsFileKeptAside().GetString();
        // The damaged file is kept next to the original, under the same name with ".damaged"
        // added, and holds exactly the cut text.
        ASSERT_EQ(aside, m_file + ".damaged");
        std::vector<uint8_t> kept, now;
        ASSERT_TRUE(ReadWholeFile(aside, kept));
        EXPECT_EQ(std::string(kept.begin(), kept.end()), cut);
        // No part of the cut value is taken; what came before it is.
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        DWORD size = 0;
        // The value is missing even for the cut before the newline, where the text looks complete
        // but its line was never ended.
        EXPECT_EQ(RegQueryValueEx(key, "InstallDir", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
        // The store writes its file again.
        ASSERT_EQ(SetText(key, "InstallDir", "/elsewhere"), ERROR_SUCCESS);
        RegCloseKey(key);
        ASSERT_TRUE(ReadWholeFile(m_file, now));
        // The store wrote its file again instead of leaving it untouched.
        EXPECT_NE(std::string(now.begin(), now.end()).find("InstallDir=sz:/elsewhere"), std::string::npos);
        // Whole again: nothing more is kept aside.
        SetSettingsFile(m_file.c_str());
        // Reading the file that was just written finds it whole, so nothing is reported as kept
        // aside.
        EXPECT_EQ(SettingsFileKeptAside(), "");
    }
    // A file that can be read whole is no damage, nor is a last line with
    // nothing on it.
    const std::string blank = text + "\n; end";
    ASSERT_TRUE(WriteFileAtomic(m_file, blank.data(), blank.size()));
    SetSettingsFile(m_file.c_str());
    EXPECT_EQ(SettingsFileKeptAside(), "");
    // One that cannot be kept aside is never written over.
    const std::string cut = text.substr(0, value + 3);
    ASSERT_TRUE(WriteFileAtomic(m_file, cut.data(), cut.size()));
    // Because the rename fails, the damaged file cannot be kept aside. The store then marks the
    // file unreadable and leaves it exactly as it was.
    SetSettingsWriteFaultHook([](FileOp op, const std::string&) { return op == FileOp::Rename; });
    SetSettingsFile(m_file.c_str());
    SetSettingsWriteFaultHook(nullptr);
    EXPECT_EQ(SettingsFileKeptAside(), "");
    EXPECT_TRUE(IsSettingsFileUnreadable());
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadWholeFile(m_file, after));
    EXPECT_EQ(std::string(after.begin(), after.end()), cut);

    // A store that links to a file without end.
    std::filesystem::remove(m_file);
    // Reading this link never reaches an end, so reading stops at a limit. The store is then
    // unreadable and keeps nothing aside.
    std::filesystem::create_symlink("/proc/self/pagemap", m_file);
    SetSettingsFile(m_file.c_str());
    EXPECT_TRUE(IsSettingsFileUnreadable());
    EXPECT_EQ(SettingsFileKeptAside(), "");
}

TEST_F(Settings, DamagedLinesAreSkippedAndTheRestIsRead)
{
    // Only the first value line and the CRLF-ended value under the second key are well formed. The
    // malformed lines are skipped one by one, and Orphan is dropped because it follows a header
    // with no closing ']'.
    std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvern\\Pellmoor]\n"
                       "LastTreeNo=dword:00000004\n"
                       "Broken=dword:12\n"
                       "NoEquals\n"
                       "Bad=hex(3):ABC\n"
                       "Huge=hex(99999999999):00\n"
                       "[unterminated\n"
                       "Orphan=sz:x\n"
                       "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
                       "WheelScrollLines=sz:3\\x00\r\n";
    // WriteFileAtomic needs the folder to exist before it writes.
    std::filesystem::create_directories(std::filesystem::path(m_file).parent_path());
    ASSERT_TRUE(WriteFileAtomic(m_file, text.data(), text.size()));
    SetSettingsFile(m_file.c_str());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "LastTreeNo", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(value, 4u);
    for (const char* name : { "Broken", "NoEquals", "Bad", "Huge", "Orphan" })
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND) << name;
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key), ERROR_SUCCESS);
    char lines[8] = {};
    size = sizeof lines;
    EXPECT_EQ(
        RegQueryValueEx(key, "WheelScrollLines", nullptr, nullptr, reinterpret_cast<BYTE*>(lines), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(lines, "3");
    // The size is 2: the character "3" plus its terminator.
    EXPECT_EQ(size, 2u);
    RegCloseKey(key);
}

TEST_F(Settings, InstallFolderIsCreatedAndRecordedOnce)
{
    std::string folder = m_dir + "/data/PellmoorTarnwick";
    SetInstallFolder(folder.c_str());
    // With no InstallDir recorded yet, this call creates the folder and records its path.
    ASSERT_TRUE(EnsureInstallFolder());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    char text[256] = {};
    DWORD size = sizeof text;
    ASSERT_EQ(RegQueryValueEx(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(std::string(text), folder);
    // A folder the store already names is kept.
    ASSERT_EQ(SetText(key, "InstallDir", "/elsewhere"), ERROR_SUCCESS);
    ASSERT_TRUE(EnsureInstallFolder());
    size = sizeof text;
    RegQueryValueEx(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    EXPECT_STREQ(text, "/elsewhere");
    RegCloseKey(key);
    // The folder is cleared so later tests do not see the one set here.
    SetInstallFolder("");
}

} // namespace
