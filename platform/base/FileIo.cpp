#include "platform/base/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::mutex g_hookMutex;
FileFaultHook g_hook;

bool Faulted(FileOp op, const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_hook && g_hook(op, path);
}

bool WriteAll(int fd, const uint8_t* p, size_t n)
{
    while (n) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Writes and flushes the bytes into a new temporary file beside `path`,
// made with a unique name; its name goes to `temp`. Nothing is left behind
// on failure. The user's files hold saved device passwords: the file is the
// user's alone from its creation (mkostemp makes it 0600), a narrower mode
// of the file it replaces is kept, and a wider one is not.
bool WriteTemporaryFile(const std::string& path, const void* data, size_t size, std::string& temp)
{
    std::string pattern = path + kTemporaryMark + "XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temp = pattern;
    struct stat st;
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & kPrivateFileMode) : kPrivateFileMode;
    bool ok = !Faulted(FileOp::Open, temp) && (mode == kPrivateFileMode || ::fchmod(fd, mode) == 0);
    ok = ok && !Faulted(FileOp::Write, temp) && WriteAll(fd, static_cast<const uint8_t*>(data), size);
    ok = ok && !Faulted(FileOp::Flush, temp) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace

void SetFileFaultHook(FileFaultHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

bool FileFaultInjected(FileOp op, const std::string& path)
{
    return Faulted(op, path);
}

FileReader::~FileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileReadResult FileReader::Open(const std::string& path)
{
    if (Faulted(FileOp::Open, path))
        return FileReadResult::Unreadable;
    // Opened without waiting: a fifo in the file's place would hold the
    // open until something writes to it. Only a regular file is read, as a
    // folder there cannot be: a fifo or a device is no file of the user's.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Unreadable;
    struct stat st;
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0
        || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return FileReadResult::Unreadable;
    }
    m_failing = Faulted(FileOp::Read, path);
    return FileReadResult::Read;
}

size_t FileReader::Size() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
        return 0;
    return static_cast<size_t>(st.st_size);
}

bool FileReader::Read(void* buffer, size_t size, size_t& got)
{
    got = 0;
    if (m_fd < 0 || m_failing || m_taken > kFileReadBound)
        return false;
    // Never far past the bound: a byte past it tells a file that goes on.
    size = std::min(size, kFileReadBound + 1 - m_taken);
    uint8_t* p = static_cast<uint8_t*>(buffer);
    while (got < size) {
        ssize_t r = ::read(m_fd, p + got, size - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return false;
        if (r == 0)
            break;
        got += static_cast<size_t>(r);
    }
    m_taken += got;
    return m_taken <= kFileReadBound;
}

FileReadResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, size_t limit)
{
    bytes.clear();
    FileReader file;
    const FileReadResult opened = file.Open(path);
    if (opened != FileReadResult::Read)
        return opened;
    // Room for the whole file, reserved but not filled: the bytes come
    // through a small buffer that stays in the cache, so that a large file's
    // memory is written once (growing the vector would zero it first). A
    // file that grows meanwhile is read on to its end.
    // The buffer is no larger than the read needs (one byte past the end
    // tells the end): small files are read often, and a 256 KiB block each
    // time cost more than their read.
    bytes.reserve(std::min(limit, file.Size()));
    const size_t chunkSize = std::clamp<size_t>(std::min(limit, file.Size() + 1), 4096, 256 * 1024);
    const auto chunk = std::make_unique_for_overwrite<uint8_t[]>(chunkSize);
    while (bytes.size() < limit) {
        const size_t want = std::min(chunkSize, limit - bytes.size());
        size_t n = 0;
        if (!file.Read(chunk.get(), want, n)) {
            bytes.clear();
            return FileReadResult::Unreadable;
        }
        bytes.insert(bytes.end(), chunk.get(), chunk.get() + n);
        if (n < want) // the end of the file
            break;
    }
    return FileReadResult::Read;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    return ReadFileBytes(path, bytes) == FileReadResult::Read;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size)
{
    if (Faulted(FileOp::Open, path))
        return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0)
        return false;
    bool ok = !Faulted(FileOp::Write, path) && WriteAll(fd, static_cast<const uint8_t*>(data), size);
    ok = ok && !Faulted(FileOp::Flush, path) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

std::string LinkTarget(const std::string& path)
{
    constexpr int kMostLinks = 40; // as the kernel follows
    std::string at = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        std::string to(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n <= 0 || size_t(n) >= to.size())
            return {};
        to.resize(size_t(n));
        if (to[0] != '/') {
            const size_t slash = at.rfind('/');
            if (slash != std::string::npos)
                to = at.substr(0, slash + 1) + to;
        }
        at = to;
    }
    return {};
}

bool WriteFileAtomic(const std::string& linkOrFile, const void* data, size_t size)
{
    const std::string path = LinkTarget(linkOrFile);
    std::string temp;
    if (path.empty() || !WriteTemporaryFile(path, data, size, temp))
        return false;
    if (!RenameFile(temp, path)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool WriteNewFile(const std::string& linkOrFile, const void* data, size_t size)
{
    const std::string path = LinkTarget(linkOrFile);
    std::string temp;
    if (path.empty() || !WriteTemporaryFile(path, data, size, temp))
        return false;
    // A hard link is made only where no file is: the check and the creation
    // are one step.
    bool ok = !Faulted(FileOp::Rename, path) && ::link(temp.c_str(), path.c_str()) == 0;
    ::unlink(temp.c_str());
    return ok;
}

bool ReplaceFileKeeping(
    const std::string& linkOrFile, const std::string& keptAs, const void* data, size_t size)
{
    const std::string path = LinkTarget(linkOrFile);
    std::string temp;
    if (path.empty() || !WriteTemporaryFile(path, data, size, temp))
        return false;
    bool kept = false, moved = false;
    if (!Faulted(FileOp::Rename, keptAs)) {
        // A second name for the old file: it stays at its own name too.
        kept = ::link(path.c_str(), keptAs.c_str()) == 0;
        // No second names there (some shared and removable disks): the
        // old file moves, where no file of that name is.
        const bool noLinks
            = !kept && (errno == EPERM || errno == ENOTSUP || errno == EMLINK || errno == EXDEV);
        moved = noLinks && !FileExists(keptAs) && std::rename(path.c_str(), keptAs.c_str()) == 0;
    }
    if ((kept || moved) && RenameFile(temp, path))
        return true;
    if (moved)
        std::rename(keptAs.c_str(), path.c_str());
    else if (kept)
        ::unlink(keptAs.c_str());
    ::unlink(temp.c_str());
    return false;
}

bool IsTemporaryFileName(const std::string& name, const std::string& base)
{
    const size_t mark = std::strlen(kTemporaryMark);
    if (name.size() != base.size() + mark + 6 || name.compare(0, base.size(), base) != 0
        || name.compare(base.size(), mark, kTemporaryMark) != 0)
        return false;
    // mkostemp's letters and digits.
    return std::all_of(name.begin() + std::ptrdiff_t(base.size() + mark), name.end(),
        [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool RenameFile(const std::string& from, const std::string& to)
{
    if (Faulted(FileOp::Rename, to))
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string FreeAsideName(const std::string& path, const char* mark)
{
    // Bounded: a folder full of earlier ones is no reason to loop for ever.
    constexpr int kMostAside = 1000;
    for (int n = 1; n <= kMostAside; ++n) {
        std::string aside = path + mark;
        if (n > 1) {
            aside += '-';
            aside += std::to_string(n);
        }
        if (!FileExists(aside))
            return aside;
    }
    return {};
}

bool RemoveFile(const std::string& path)
{
    if (Faulted(FileOp::Remove, path))
        return false;
    return ::unlink(path.c_str()) == 0;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool CreateFolders(const std::string& path)
{
    if (path.empty())
        return false;
    // Each missing folder from the top down; one made meanwhile by another
    // program is as good as one made here.
    struct stat st;
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        if (folder.back() != '/' && ::stat(folder.c_str(), &st) != 0
            && ::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
