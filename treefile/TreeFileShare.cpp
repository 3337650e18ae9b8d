#include "treefile/TreeFileShare.h"

#include "platform/base/FileIo.h"
#include "platform/base/Services.h"
#include "treefile/TreeFileAside.h"
#include "treefile/TreeFileMerge.h"
#include "treefile/TreeFileRecords.h"
#include "treefile/TreeFileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Another program's write of a large tree takes well under a second. The
// wait is on the program's clock, as every other wait of the program.
constexpr DWORD kLockWaitMs = 5000;
constexpr DWORD kLockPollMs = 5;

// The locks this copy of the code holds, by lock file: a nested take only
// counts, since a second flock of the same file would wait for the first.
struct HeldLock {
    int fd = -1;
    int depth = 0;
    std::string treePath; // the tree file it was taken for
    TreeFileStamp before; // of that file when the lock was taken
};
std::mutex g_heldMutex;
std::map<std::string, HeldLock> g_held;

// The folder that holds the tree file: its lock guards every tree file in
// it, and no lock file is left beside the user's files.
std::string LockPath(const std::string& treePath)
{
    struct stat st;
    if (::stat(treePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return treePath;
    const size_t slash = treePath.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : treePath.substr(0, slash);
}

// The stamp `treePath` had when this program took the lock it holds on it
// now; false when it holds none.
bool StampWhenLocked(const std::string& treePath, TreeFileStamp* before)
{
    std::lock_guard<std::mutex> guard(g_heldMutex);
    const auto it = g_held.find(LockPath(treePath));
    if (it == g_held.end() || it->second.depth == 0 || it->second.treePath != treePath)
        return false;
    *before = it->second.before;
    return true;
}

bool IsTemporaryName(const std::string& name, const std::string& base)
{
    if (IsTemporaryFileName(name, base))
        return true;
    // Saves of earlier copies named their temporaries "<file>." and six
    // random letters and digits, with no mark of their own. A name of six
    // small letters ("qarn.info.backup") is more likely the user's own, so
    // such a temporary stays; a temporary name mostly mixes cases and digits.
    if (name.size() != base.size() + 7 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return false;
    bool lowerOnly = true;
    for (size_t i = base.size() + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
        lowerOnly = lowerOnly && c >= 'a' && c <= 'z';
    }
    return !lowerOnly;
}

// A tree file with a new header and no records, made only where none is.
bool MakeEmptyTreeFile(const std::string& path)
{
    uint8_t header[TREE_FILE_HEADER_SIZE];
    EncodeTreeFileHeader(NewTreeFileHeader(), header);
    return WriteNewFile(path, header, sizeof header);
}

} // namespace

TreeFileStamp StampOfFile(const std::string& path)
{
    TreeFileStamp stamp;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.present = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = uint64_t(st.st_size);
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

CTreeFileWriteLock::CTreeFileWriteLock(const std::string& treePath)
    : m_path(LockPath(treePath))
{
    std::lock_guard<std::mutex> guard(g_heldMutex);
    auto slot = g_held.find(m_path);
    if (slot == g_held.end())
        slot = g_held.insert({ m_path, HeldLock {} }).first;
    HeldLock& held = slot->second;
    if (held.depth > 0) {
        ++held.depth;
        m_bHeld = true;
        return;
    }
    held.fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held.fd < 0) {
        g_held.erase(m_path);
        return;
    }
    const DWORD start = GetTickCount();
    for (;;) {
        if (::flock(held.fd, LOCK_EX | LOCK_NB) == 0) {
            held.depth = 1;
            held.treePath = treePath;
            held.before = StampOfFile(treePath);
            m_bHeld = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (GetTickCount() - start >= kLockWaitMs) {
            m_bBusy = true;
            break;
        }
        Sleep(kLockPollMs);
    }
    ::close(held.fd);
    g_held.erase(m_path);
}

CTreeFileWriteLock::~CTreeFileWriteLock()
{
    if (!m_bHeld)
        return;
    std::lock_guard<std::mutex> guard(g_heldMutex);
    auto it = g_held.find(m_path);
    if (it == g_held.end() || --it->second.depth > 0)
        return;
    // Closing the descriptor releases the lock.
    ::close(it->second.fd);
    g_held.erase(it);
}

int RemoveStaleTemporaries(const std::string& treePath)
{
    const size_t slash = treePath.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : treePath.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? treePath : treePath.substr(slash + 1);
    CTreeFileWriteLock lock(treePath);
    if (!lock.Held())
        return 0;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return 0;
    int removed = 0;
    // The folder stream is this call's own, so readdir shares nothing.
    while (const dirent* entry = ::readdir(folder)) { // NOLINT(concurrency-mt-unsafe)
        const std::string name = entry->d_name;
        if (IsTemporaryName(name, base) && RemoveFile((slash == std::string::npos ? "" : dir) + name))
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

bool ChangedByOthers(const std::string& path, const TreeFileStamp& seen)
{
    return StampOfFile(path) != seen;
}

void CSharedTreeFile::BeforeRead(const std::string& path)
{
    m_path = path;
    m_seen = StampOfFile(path);
    m_kept = KeptTreeFileCopies(path);
}

void CSharedTreeFile::PatchedInPlace(
    const TreeRowPlace& place, const std::function<void(uint8_t* record)>& patch)
{
    // Written under the lock held now: when nobody wrote the file between
    // this tree's last look and the lock, the file is as this tree left it.
    TreeFileStamp before;
    if (StampWhenLocked(m_path, &before) && before == m_seen)
        m_seen = StampOfFile(m_path);
    CTreeFileImage base;
    if (!base.Assign(m_base.Image()))
        return;
    // The row's place as this program last read or wrote the file; a place
    // that is not there yet (a change not saved) leaves the base as it is.
    const long at = FindRowRecord(base, place);
    if (at < 0)
        return;
    patch(base.Record(size_t(at)));
    m_base.Assign(base.Bytes());
}

bool CSharedTreeFile::Save(const std::string& path, const std::function<std::vector<uint8_t>()>& ours,
    const std::function<bool(const std::vector<uint8_t>& merged)>& reload,
    const std::function<bool(std::vector<uint8_t>* written)>& write)
{
    // One write at a time among every program that keeps this file.
    CTreeFileWriteLock lock(path);
    m_path = path;
    m_bMetLock = lock.Busy();
    m_undone.clear();
    if (!lock.Held())
        return false;
    if (ChangedByOthers(path, m_seen)) {
        std::vector<uint8_t> theirs;
        const FileReadResult read = ReadFileBytes(path, theirs);
        if (read == FileReadResult::Unreadable)
            return false;
        // A file removed meanwhile (by the person, or a cleaner) has nothing
        // to merge: the tree this program holds is all that is left of it,
        // and is written whole into a new file. A file that was never
        // there is not made by a save.
        if (read == FileReadResult::Missing && (!m_seen.present || !MakeEmptyTreeFile(path)))
            return false;
        if (read == FileReadResult::Read) {
            // Damaged since this tree read it: the merge would take the part
            // its counts give and write that over the whole.
            TREE_FILE_HEADER header {};
            if (ClassifyTreeFileHead(theirs.data(), theirs.size(), &header) == TreeFileHead::Current
                && IsMiscountedTreeFile(theirs.size(), header))
                return false;
            // A tree that never read the file (it made it) changed an empty
            // one: all it holds is its own addition.
            std::vector<uint8_t> base = m_base.Image();
            if (base.empty()) {
                base.resize(TREE_FILE_HEADER_SIZE);
                EncodeTreeFileHeader(NewTreeFileHeader(), base.data());
            }
            const std::set<std::string> kept = KeptTreeFileCopies(path);
            const bool rewritten = std::any_of(
                kept.begin(), kept.end(), [&](const std::string& copy) { return !m_kept.count(copy); });
            const std::vector<uint8_t> merged = MergeTreeFileImages(
                base, ours(), theirs, rewritten ? TheirRemovals::Ignored : TheirRemovals::Hold, &m_undone);
            if (merged.empty() || !reload(merged))
                return false;
            m_kept = kept;
        }
    }
    std::vector<uint8_t> written;
    if (!write(&written))
        return false;
    m_base.Assign(written);
    m_seen = StampOfFile(path);
    return true;
}

CSharedTreeFile::Aside CSharedTreeFile::SetDamagedAside(
    const LastCamInfo (&lastCam)[LAST_CAM_SLOTS], std::string* aside)
{
    aside->clear();
    CTreeFileWriteLock lock(m_path);
    if (!lock.Held())
        return Aside::Failed;
    const TreeFileStamp now = StampOfFile(m_path);
    if (now != m_seen)
        return now.present ? Aside::Replaced : Aside::Failed;
    CTreeFileImage readable;
    if (!readable.Assign(m_base.Image()))
        return Aside::Failed;
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot)
        readable.PutLastCam(slot, lastCam[slot]);
    *aside = KeepTreeFileAside(m_path, readable.Bytes());
    if (aside->empty())
        return Aside::Failed;
    m_seen = StampOfFile(m_path);
    m_kept = KeptTreeFileCopies(m_path);
    return Aside::Moved;
}
