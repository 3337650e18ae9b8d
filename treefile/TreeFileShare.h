// What every program that writes a tree file shares with the others: one
// lock for each write, the stamp by which a program sees that the file
// changed since it last read or wrote it, and the removal of temporary
// files that a write cut by a crash left beside it.
//
// Setup and the programs that embed the explorer keep the same file (the
// DVR tree, "qarn.info") and each writes it whole from its own tree. The
// lock makes each write (and each read-modify-write of single records) one
// step; the stamp tells a program to merge its change into what another
// wrote meanwhile instead of writing over it.
#pragma once

#include "treefile/CompactTreeImage.h"
#include "treefile/TreeFileRecords.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct TreeRowPlace;

// Identity and state of a file as the file system reports it: a write
// replaces the file by a rename, so any write gives another stamp.
struct TreeFileStamp {
    bool present = false;
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const TreeFileStamp&) const = default;
};
TreeFileStamp StampOfFile(const std::string& path);

// The write lock of a tree file: an advisory lock on the folder that holds
// it (no lock file is left among the user's files), held while the object
// lives. It waits a bounded time for another
// program's write to end; Held() is false when it could not be had. Taken
// again by the same thread while held, it only counts (the whole save holds
// it around the write of the records).
class CTreeFileWriteLock
{
public:
    explicit CTreeFileWriteLock(const std::string& treePath);
    ~CTreeFileWriteLock();
    CTreeFileWriteLock(const CTreeFileWriteLock&) = delete;
    CTreeFileWriteLock& operator=(const CTreeFileWriteLock&) = delete;
    bool Held() const { return m_bHeld; }
    // Not had because another program held it all the wait (it writes, or
    // hangs): a write that met only this may be made again later.
    bool Busy() const { return m_bBusy; }

private:
    std::string m_path; // of the folder locked
    bool m_bHeld = false;
    bool m_bBusy = false;
};

// Whether the file was written since a tree saw it with stamp `seen`. A
// tree follows its own writes (CSharedTreeFile), so that every other
// write counts: another program's, and another tree's of this process
// (a host may show the explorer's pane and its camera explorer at once).
bool ChangedByOthers(const std::string& path, const TreeFileStamp& seen);

// Removes the temporary files of replacements of `treePath` (named with
// kTemporaryMark; of earlier copies, "<file>." and six letters and digits,
// not all small letters) that a write cut by a crash left beside it.
// Taken under the write lock, so that no write in progress loses its file.
// Gives the number removed.
int RemoveStaleTemporaries(const std::string& treePath);

// A save that found the file held by another program all its wait is made
// again this much later (on the tree's TIMER_SAVE_AGAIN); the person is
// told once this many such saves in a row failed. As the tree closes, the
// last save is tried this many times while the lock stays held.
constexpr unsigned kSaveAgainMs = 1000;
constexpr int kSavesMetLockUntold = 6;
constexpr int kExitSaveTries = 3;
// A file read with more or fewer records than its header counts, and
// written meanwhile by another (a copy in place, being made), is read
// again this much later, up to this many reads in all.
constexpr unsigned kTreeFileReadAgainMs = 250;
constexpr int kTreeFileReads = 8;

// What one tree knows of a tree file it keeps together with others: the
// file's stamp and the bytes of the tree as it last read or wrote them
// (kept compactly: they are read again only for a merge). Each tree has
// its own: a write of another tree counts as another writer's, in this
// process as in another.
class CSharedTreeFile
{
public:
    // This tree changed the record of a row's place in the file in place
    // (PatchRowRecord, with the file's lock still held), to values it
    // holds: the base takes the same change, so that the next save does not
    // count those values as a change of its own and write them over what
    // another wrote since; and when nobody else wrote the file before, the
    // write is the tree's own, and no reason to merge.
    void PatchedInPlace(const TreeRowPlace& place, const std::function<void(uint8_t* record)>& patch);
    // Before the file is read, so that a write of another meanwhile shows
    // as a change at the next save.
    void BeforeRead(const std::string& path);
    // Whether the file was written since BeforeRead.
    bool ChangedSinceRead() const { return ChangedByOthers(m_path, m_seen); }
    // The bytes of the tree as read: the base of this tree's next change.
    void Read(const std::vector<uint8_t>& image) { m_base.Assign(image); }
    // The same base, for a reader that packs it as it makes the bytes.
    CCompactTreeImage& BaseToRead() { return m_base; }
    const CCompactTreeImage& Base() const { return m_base; }
    // One save, under the write lock. When another wrote the file since
    // this tree last read or wrote it, this tree's change (from the
    // base to `ours()`) is merged into the file as it is, and `reload` gets
    // the result (the program shows it and builds what it writes from it;
    // false fails the save). Then `write` writes the tree and gives the
    // bytes written. False, with the file as it was, on any failure. A file
    // removed since this tree read or wrote it is written anew, whole. A save that found the lock
    // held by another program all its wait did nothing: MetLock() says so,
    // and the caller makes it again later rather than lose the change.
    // A file that another wrote anew from what it could read of a damaged
    // one (a copy kept aside since this tree last looked) lacks records
    // that were lost, not deleted: the merge keeps this tree's.
    bool Save(const std::string& path, const std::function<std::vector<uint8_t>()>& ours,
        const std::function<bool(const std::vector<uint8_t>& merged)>& reload,
        const std::function<bool(std::vector<uint8_t>* written)>& write);

    bool MetLock() const { return m_bMetLock; }
    // The folders of this tree whose change the last save's merge did not
    // carry out: the other program's file has no folder that is surely
    // theirs (MergeTreeFileImages). The person is told.
    const std::vector<std::string>& Undone() const { return m_undone; }

    // The file this tree read (BeforeRead) held more or fewer records than
    // its header counts, and the base is what could be read. Under the
    // write lock the file is moved aside whole (MoveTreeFileAside: `aside`
    // gets where) and a file of the base, with the last-device entries of
    // `lastCam`, takes its place, so that no save writes the part read over
    // the whole. Replaced: another wrote the file since (and kept the
    // damaged one aside itself); this tree's next save merges into what is
    // there, and the tree is best read again, as the part read may be
    // one of a file being written (a copy in place). Failed: the file
    // stays as it is, and must not be written. A tree file stays on disk
    // at every moment (KeepTreeFileAside), and behind a symbolic link the
    // link stays: the file it names is kept aside beside itself.
    enum class Aside { Moved, Replaced, Failed };
    Aside SetDamagedAside(const LastCamInfo (&lastCam)[LAST_CAM_SLOTS], std::string* aside);

private:
    std::string m_path;
    TreeFileStamp m_seen;
    bool m_bMetLock = false;
    CCompactTreeImage m_base;
    std::set<std::string> m_kept; // the copies kept aside, as last seen
    std::vector<std::string> m_undone;
};
