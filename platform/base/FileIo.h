// Whole-file reads and atomic writes of the user's files, with a seam that
// lets tests make any step fail.
#pragma once

#include "platform/base/PlatformApi.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class FileOp { Open, Write, Flush, Rename, Remove, Read };

// Test seam: when set and it gives true for an operation on a path, that
// operation fails as the system would see a disk failure. The writes of a
// replacement file report the temporary file's path (see kTemporaryMark)
// for Open, Write and Flush, and the target's path for Rename.
using FileFaultHook = std::function<bool(FileOp op, const std::string& path)>;
PLATFORM_API void SetFileFaultHook(FileFaultHook hook);
// Whether the seam fails this operation: asked by readers of a file's bytes
// that a program keeps packed in memory, which fail as a read of the disk
// would when memory runs short.
PLATFORM_API bool FileFaultInjected(FileOp op, const std::string& path);

// A file that is not there is something else than a file that is there but
// cannot be read: the first may be created, the second must not be
// written over.
enum class FileReadResult { Read, Missing, Unreadable };

// The most bytes any read of a file takes: no file the programs keep comes
// near it (a tree file of 100,000 devices is 105 MB), while a file that
// never ends (a link to one of the kernel's endless files, as a regular file
// of size 0) would be read until memory runs out. A read that would pass it
// fails, as a read error does: such a file is one that cannot be read.
constexpr size_t kFileReadBound = size_t(128) << 20;

// A file read from its start, piece by piece, for readers that take the
// bytes as they come (a large file then passes through a buffer that stays
// in the cache instead of being held whole).
class PLATFORM_API FileReader
{
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    FileReadResult Open(const std::string& path);
    // The size the file has now; 0 when it has none (not a regular file).
    size_t Size() const;
    // Fills `buffer` with the next `size` bytes, fewer only at the end of
    // the file; their number goes to `got`. False when the read fails, or
    // the file goes on past kFileReadBound.
    bool Read(void* buffer, size_t size, size_t& got);

private:
    int m_fd = -1;
    bool m_failing = false; // the test seam fails every read
    size_t m_taken = 0; // bytes read so far
};

// Reads a file, or its first `limit` bytes; a file of more than
// kFileReadBound bytes read whole is Unreadable.
PLATFORM_API FileReadResult ReadFileBytes(
    const std::string& path, std::vector<uint8_t>& bytes, size_t limit = SIZE_MAX);
// Reads a whole file; false when it cannot be opened or read.
PLATFORM_API bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// Writes `path` so that it holds either its old bytes or all of the new
// ones: a temporary file of its own beside it is written, flushed and
// renamed over it, so that two savers of one file never share a temporary
// file. On failure the temporary file is removed and `path` is untouched.
// The file is written kPrivateFileMode, or narrower when it was so. A
// symbolic link stays: the file it links to is replaced (or made, when the
// link leads to nothing), its temporary file beside it.
PLATFORM_API bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
// Writes `path` as WriteFileAtomic does while the file it replaces stays,
// whole, at `keptAs` (a name beside it that no file has): a file is at
// `path` at every moment, the old one until the new one is in its place.
// The new bytes are written to a temporary file first; the old file is then
// given its second name (FileOp::Rename of `keptAs` to the seam) and the
// new one renamed over it (FileOp::Rename of the file). Where the file
// system has no second names for a file, the old one is renamed to `keptAs`
// just before the new one takes its place. False, with `path` as it was and
// nothing at `keptAs`, on failure.
PLATFORM_API bool ReplaceFileKeeping(
    const std::string& linkOrFile, const std::string& keptAs, const void* data, size_t size);
// The file that `path` names through any symbolic links: a person who keeps
// a file on another disk leaves a link in its place, and a save replaces
// the file linked to, beside it, not the link. A link to nothing names the
// file it would link to. Empty for a loop of links.
PLATFORM_API std::string LinkTarget(const std::string& path);
// Creates `path` with these bytes, whole, only when there is no such file:
// an existing file is never replaced, even one made meanwhile by another
// program. False when the file exists or cannot be made. Made through a
// symbolic link to nothing, at the link's target.
PLATFORM_API bool WriteNewFile(const std::string& path, const void* data, size_t size);
// The temporary file of a write of "<path>" is "<path>.saving-" and six
// random letters and digits: the mark makes the temporaries that a write cut
// by a crash leaves known for sure, whatever the random part, and no file of
// the user's is taken for one.
constexpr char kTemporaryMark[] = ".saving-";
// Whether `name` (a name in a folder, no path) is the name of a temporary
// file of a write of the file named `base` in that folder.
PLATFORM_API bool IsTemporaryFileName(const std::string& name, const std::string& base);
// The modes of the user's files and of the program's folders: they hold
// saved device passwords, which no other local user may read.
constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kPrivateFolderMode = 0700;
// Creates a folder and every missing folder above it, each with
// kPrivateFolderMode; folders that are there are left as they are. False
// when the folder is not there afterwards.
PLATFORM_API bool CreateFolders(const std::string& path);
// Writes a file in place (creating it), flushed; used for scratch files.
PLATFORM_API bool WriteWholeFile(const std::string& path, const void* data, size_t size);
PLATFORM_API bool RenameFile(const std::string& from, const std::string& to);
// The name under which a copy of the file `path` is kept beside it: "<path>"
// and `mark`, then `mark`-2, -3 ... (an earlier copy is never replaced).
// Empty when a thousand are taken.
PLATFORM_API std::string FreeAsideName(const std::string& path, const char* mark);
PLATFORM_API bool RemoveFile(const std::string& path);
PLATFORM_API bool FileExists(const std::string& path);
