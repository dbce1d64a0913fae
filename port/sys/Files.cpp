#include "port/sys/Files.h"

#include "port/sys/TextEncoding.h"
#include "port/sys/WriteFaults.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unistd.h>

namespace port {

namespace {

WriteFaults* gWriteFaults = nullptr;
// Handles opened for writing on files the installed knob affects.
std::vector<int> gFaultHandles;

bool FaultAffects(const std::string& systemPath)
{
    return gWriteFaults != nullptr && (gWriteFaults->affects == nullptr || gWriteFaults->affects(systemPath));
}

// One write point of an affected file: the error the knob makes it answer, else none.
uint32_t FaultPoint()
{
    WriteFaults& faults = *gWriteFaults;
    ++faults.counted;
    const bool fails = faults.failAt > 0 && (faults.lasting ? faults.counted >= faults.failAt
                                                            : faults.counted == faults.failAt);
    return fails ? faults.error : kErrorNone;
}

uint32_t PathFaultPoint(const std::string& systemPath)
{
    return FaultAffects(systemPath) ? FaultPoint() : kErrorNone;
}

// A rename or a delete: a point unless the knob lets them through, as a full disk does.
bool NamesFault()
{
    return gWriteFaults != nullptr && gWriteFaults->namesFail;
}

uint32_t HandleFaultPoint(int handle)
{
    if (gWriteFaults == nullptr ||
        std::find(gFaultHandles.begin(), gFaultHandles.end(), handle) == gFaultHandles.end())
        return kErrorNone;
    return FaultPoint();
}

// The bytes of a failing write of `count` that still reach the file (the knob's `partial`, once).
uint32_t PartialOfFailingWrite(uint32_t count)
{
    if (gWriteFaults == nullptr || gWriteFaults->partial == 0)
        return 0;
    const uint32_t put = std::min(count, gWriteFaults->partial);
    gWriteFaults->partial = 0;
    return put;
}

constexpr uint32_t kErrorAlreadyExists = 183; // what folder creation answers for an existing entry
constexpr size_t kCopyBlock = 64 * 1024;

struct ErrnoMapping {
    int errnoValue;
    uint32_t error;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {0, kErrorNone},
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {ELOOP, kErrorPathNotFound},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EROFS, kErrorAccessDenied},
    {EBADF, kErrorInvalidHandle},
    {ENOMEM, kErrorNotEnoughMemory},
    {EXDEV, kErrorNotSameDevice},
    {EBUSY, kErrorSharingViolation},
    {ETXTBSY, kErrorSharingViolation},
    {EWOULDBLOCK, kErrorSharingViolation},
    {EEXIST, kErrorFileExists},
    {EINVAL, kErrorInvalidParameter},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {EFBIG, kErrorDiskFull},
    {ENOTEMPTY, kErrorDirNotEmpty},
    {ENAMETOOLONG, kErrorFilenameTooLong},
    {EIO, kErrorIoDevice},
};

bool EntryExists(const std::string& systemPath)
{
    struct stat st;
    return ::lstat(systemPath.c_str(), &st) == 0;
}

std::string ParentOf(const std::string& systemPath)
{
    const size_t slash = systemPath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return systemPath.substr(0, slash);
}

std::string LastPartOf(const std::string& systemPath)
{
    const size_t slash = systemPath.find_last_of('/');
    return slash == std::string::npos ? systemPath : systemPath.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder == ".")
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A missing file answers 2, a missing folder on the way 3, as Windows tells them apart.
uint32_t PathError(int errnoValue, const std::string& systemPath)
{
    if (errnoValue == ENOENT && !EntryExists(ParentOf(systemPath)))
        return kErrorPathNotFound;
    return ErrorFromErrno(errnoValue);
}

uint32_t LastPathError(const std::string& systemPath)
{
    return PathError(errno, systemPath);
}

uint32_t LastError()
{
    return ErrorFromErrno(errno);
}

// A name as Windows compares it without regard to case, losing nothing: composed (NFC), then each
// character in its upper case, whatever its alphabet. A character Windows-1252 lacks stays itself,
// so "Livret 🐷" and "Livret 🏠", or "Банк" and "Счёт", never fold to one name.
std::string FoldName(std::string_view systemName)
{
    const std::string composed = ComposedUtf8(systemName);
    std::string folded;
    folded.reserve(composed.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(composed.data());
    const int32_t length = int32_t(composed.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            folded += '?';
            continue;
        }
        const UChar32 upper = u_toupper(c);
        char encoded[U8_MAX_LENGTH];
        int32_t n = 0;
        UBool failed = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(encoded), n, int32_t(sizeof encoded), upper, failed);
        if (!failed)
            folded.append(encoded, size_t(n));
    }
    return folded;
}

// How an entry of a folder is looked for by name.
enum class NameMatch {
    kSpelling,   // the same name, its accents however composed
    kAnyCase,    // that first, else the same name without regard to case
};

// A name of ASCII characters alone is its own composed form, and its fold is its ASCII upper case:
// most names of a folder need no Unicode work to be compared.
bool IsAsciiName(const char* name)
{
    for (; *name != '\0'; ++name) {
        if ((static_cast<unsigned char>(*name) & 0x80) != 0)
            return false;
    }
    return true;
}

bool AsciiFoldEquals(const char* name, const std::string& folded)
{
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i == folded.size())
            return false;
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != folded[i])
            return false;
    }
    return i == folded.size();
}

// The entry of `folder` whose name is `name` as `match` asks, or empty.
std::string FindInFolder(const std::string& folder, const std::string& name, NameMatch match = NameMatch::kAnyCase)
{
    if (name.empty() || name == "." || name == "..")
        return {};
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return {};
    const std::string spelled = ComposedUtf8(name);
    const std::string wanted = FoldName(name);
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const bool ascii = IsAsciiName(entry->d_name);
        if (ascii ? spelled == entry->d_name : ComposedUtf8(entry->d_name) == spelled) {
            found = entry->d_name;
            break;
        }
        if (match == NameMatch::kAnyCase && found.empty() &&
            (ascii ? AsciiFoldEquals(entry->d_name, wanted) : FoldName(entry->d_name) == wanted))
            found = entry->d_name;
    }
    ::closedir(dir);
    return found;
}

// The existing entry `systemPath` names, each part missing as spelled found in its folder without
// regard to case; empty when a part is in no case there. The look goes up from the end only as far
// as the path is missing: a path asked for and missing mostly misses its last part alone.
std::string FindExistingEntry(const std::string& systemPath)
{
    if (EntryExists(systemPath))
        return systemPath;
    const size_t slash = systemPath.find_last_of('/');
    const std::string name = slash == std::string::npos ? systemPath : systemPath.substr(slash + 1);
    std::string folder;
    if (slash != std::string::npos) {
        folder = FindExistingEntry(slash == 0 ? "/" : systemPath.substr(0, slash));
        if (folder.empty())
            return {};
    }
    if (name.empty())
        return folder;
    const std::string candidate = Join(folder, name);
    if (candidate != systemPath && EntryExists(candidate))
        return candidate;
    const std::string match = FindInFolder(folder, name);
    return match.empty() ? std::string() : Join(folder, match);
}

std::string ResolveSystemPath(const std::string& systemPath)
{
    if (systemPath.empty())
        return systemPath;
    std::string found = FindExistingEntry(systemPath);
    return found.empty() ? systemPath : found;
}

// FindExistingPath's answer for `path` in `systemPath` and, when an entry answers, its status
// (links followed) in `st`; false with errno set when none does. An entry named exactly as asked is
// the one the search finds first: one stat then answers both, as it does for most paths asked.
bool StatExistingPath(std::string_view path, std::string& systemPath, struct stat& st)
{
    systemPath = ToSystemPath(path);
    if (::stat(systemPath.c_str(), &st) == 0)
        return true;
    systemPath = ResolveSystemPath(systemPath);
    return ::stat(systemPath.c_str(), &st) == 0;
}

// The OS path of an entry about to be created or replaced: its folder found without regard to
// case, and the name of an existing entry that differs only in case, when there is one.
struct Target {
    std::string path; // the existing entry, else the new one
    bool exists = false;
    std::string asked; // the folder found, with the name as asked
};

Target ResolveTarget(std::string_view path)
{
    const std::string systemPath = ToSystemPath(path);
    if (EntryExists(systemPath))
        return {systemPath, true, systemPath};
    const std::string name = LastPartOf(systemPath);
    const std::string folder =
        systemPath.find('/') == std::string::npos ? std::string() : ResolveSystemPath(ParentOf(systemPath));
    const std::string match = FindInFolder(folder, name);
    const std::string asked = Join(folder, name);
    if (!match.empty())
        return {Join(folder, match), true, asked};
    return {asked, false, asked};
}

// The folder of `systemPath` found without regard to case, and its name as asked.
void SplitResolved(const std::string& systemPath, std::string& folder, std::string& name)
{
    name = LastPartOf(systemPath);
    folder = systemPath.find('/') == std::string::npos ? std::string() : ResolveSystemPath(ParentOf(systemPath));
}

// The file a link at `systemPath` leads to, through every link on the way; the path itself when
// it is no link. A link that leads nowhere gives the place it names.
std::string FollowLinks(const std::string& systemPath)
{
    std::string path = systemPath;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string linked(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), linked.data(), linked.size());
        if (length < 0)
            return path;
        linked.resize(size_t(length));
        path = linked.front() == '/' ? linked : Join(ParentOf(path), linked);
    }
    return path;
}

// What a replace or a delete of `path` reaches: the entry of that exact name (its accents however
// composed) in its folder, which is found without regard to case. A name found only in another
// letter case is another file, never one to replace or delete: `otherCase` holds it then.
struct Replaced {
    std::string entry;     // the exact entry, else the new one (the folder found, the name asked)
    bool exists = false;
    std::string otherCase; // the entry of another letter case, when the exact one is missing
};

Replaced ResolveReplaced(std::string_view path)
{
    std::string folder, name;
    SplitResolved(ToSystemPath(path), folder, name);
    Replaced replaced;
    replaced.entry = Join(folder, name);
    if (EntryExists(replaced.entry)) {
        replaced.exists = true;
        return replaced;
    }
    const std::string spelled = FindInFolder(folder, name, NameMatch::kSpelling);
    if (!spelled.empty()) {
        replaced.entry = Join(folder, spelled);
        replaced.exists = true;
        return replaced;
    }
    const std::string other = FindInFolder(folder, name);
    if (!other.empty())
        replaced.otherCase = Join(folder, other);
    return replaced;
}

bool SameEntry(const std::string& a, const std::string& b)
{
    struct stat sa;
    struct stat sb;
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Refused with 32 while an open of the file holds a lock that `operation` conflicts with.
uint32_t CheckNotHeld(const std::string& systemPath, int operation)
{
    const int fd = ::open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return kErrorNone; // not a file we can see the locks of: nothing holds it for us
    const bool held = ::flock(fd, operation | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held ? kErrorSharingViolation : kErrorNone;
}

uint32_t AttributesOf(const std::string& name, const struct stat& st, bool writable)
{
    uint32_t attributes = 0;
    if (!writable)
        attributes |= kAttributeReadOnly;
    // Dot-named files are hidden; dot-named folders (~/.config) hold what Windows keeps visible.
    if (name.size() > 1 && name.front() == '.' && !S_ISDIR(st.st_mode))
        attributes |= kAttributeHidden;
    if (S_ISDIR(st.st_mode))
        attributes |= kAttributeDirectory;
    return attributes == 0 ? kAttributeNormal : attributes;
}

int OpenFlags(uint32_t access)
{
    if ((access & kAccessRead) && (access & kAccessWrite))
        return O_RDWR;
    if (access & kAccessWrite)
        return O_WRONLY;
    return O_RDONLY;
}

// Full sharing is a shared lock, anything less an exclusive one; an open without access
// (attribute queries) takes none, as Windows checks no sharing for it.
uint32_t LockForSharing(int fd, uint32_t access, uint32_t share)
{
    if (access == 0)
        return kErrorNone;
    const int operation = share == kShareReadWrite ? LOCK_SH : LOCK_EX;
    if (::flock(fd, operation | LOCK_NB) == 0)
        return kErrorNone;
    return errno == EWOULDBLOCK ? kErrorSharingViolation : LastError();
}

uint32_t FinishOpen(int fd, uint32_t access, uint32_t share, FileHandle& handle)
{
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return kErrorAccessDenied;
    }
    if (const uint32_t error = LockForSharing(fd, access, share)) {
        ::close(fd);
        return error;
    }
    handle = fd;
    return kErrorNone;
}

uint32_t CopyContents(int from, int to)
{
    std::vector<char> buffer(kCopyBlock);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastError();
        if (n == 0)
            return kErrorNone;
        uint32_t done = 0;
        if (const uint32_t error = WriteFile(to, buffer.data(), uint32_t(n), done))
            return error;
    }
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file's last write in nanoseconds since 1970.
int64_t ModifiedOf(const struct stat& st)
{
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// `path` (a new file, ours) takes the owner, group and mode `kept` has. The owner first: a change
// of owner drops the set-id bits, which the mode then gives back.
uint32_t KeepOwnerAndMode(const std::string& path, const struct stat& kept)
{
    struct stat now;
    if (::stat(path.c_str(), &now) != 0)
        return LastPathError(path);
    if (now.st_uid != kept.st_uid || now.st_gid != kept.st_gid) {
        const uid_t owner = now.st_uid != kept.st_uid ? kept.st_uid : uid_t(-1);
        if (::chown(path.c_str(), owner, kept.st_gid) != 0)
            return errno == EPERM ? kErrorInvalidOwner : LastPathError(path);
    }
    if ((now.st_mode & 07777) != (kept.st_mode & 07777) && ::chmod(path.c_str(), kept.st_mode & 07777) != 0)
        return LastPathError(path);
    return kErrorNone;
}

// A replace writes ".<name>.XXXXXX" beside its target, XXXXXX six letters or digits.
constexpr char kReplaceTemporarySuffix[] = ".XXXXXX";
constexpr size_t kReplaceRandomLength = 6;

bool IsReplaceTemporaryOf(std::string_view entry, std::string_view name)
{
    if (entry.size() != name.size() + 2 + kReplaceRandomLength || entry.front() != '.' ||
        entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.')
        return false;
    const std::string_view random = entry.substr(name.size() + 2);
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// A replace in progress holds its temporary file locked: only a plain file nobody holds, still
// under that name, is removed.
bool RemoveUnlessWritten(int dirFd, const std::string& name)
{
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat opened, named;
    const bool removed =
        ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino && ::unlinkat(dirFd, name.c_str(), 0) == 0;
    ::close(fd);
    return removed;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

uint32_t ErrorFromErrno(int errnoValue)
{
    for (const ErrnoMapping& mapping : kErrnoMappings) {
        if (mapping.errnoValue == errnoValue)
            return mapping.error;
    }
    return kErrorGeneralFailure;
}

std::string ToSystemPath(std::string_view path)
{
    std::string systemPath = Win1252ToUtf8(path);
    std::replace(systemPath.begin(), systemPath.end(), '\\', '/');
    return systemPath;
}

std::string FromSystemPath(std::string_view systemPath)
{
    std::string path = Utf8ToWin1252(systemPath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool ProgramPathOf(std::string_view systemPath, std::string& path)
{
    path = FromSystemPath(systemPath);
    // A character Windows-1252 lacks came back as '?': the program's form names another file.
    if (ToSystemPath(path) != ComposedUtf8(systemPath))
        return false;
    // Written apart, the name's composed form (which the program holds) may reach another entry of
    // the folder that has the composed spelling.
    if (ComposedUtf8(systemPath) == systemPath)
        return true;
    struct stat handed;
    struct stat held;
    const std::string systemForm(systemPath);
    if (::stat(systemForm.c_str(), &handed) != 0)
        return true;
    return ::stat(FindExistingPath(path).c_str(), &held) == 0 && held.st_dev == handed.st_dev &&
           held.st_ino == handed.st_ino;
}

bool SameFileEntry(std::string_view a, std::string_view b)
{
    struct stat sa;
    struct stat sb;
    std::string pathA;
    std::string pathB;
    const bool existsA = StatExistingPath(a, pathA, sa);
    const bool existsB = StatExistingPath(b, pathB, sb);
    if (pathA == pathB)
        return true;
    if (existsA || existsB)
        return existsA && existsB && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (FoldName(LastPartOf(pathA)) != FoldName(LastPartOf(pathB)))
        return false;
    return ::stat(ParentOf(pathA).c_str(), &sa) == 0 && ::stat(ParentOf(pathB).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string FindExistingPath(std::string_view path)
{
    return ResolveSystemPath(ToSystemPath(path));
}

uint32_t GetFileAttributes(std::string_view path, uint32_t& attributes)
{
    attributes = kInvalidAttributes;
    std::string systemPath;
    struct stat st;
    if (!StatExistingPath(path, systemPath, st))
        return LastPathError(systemPath);
    const bool writable = ::access(systemPath.c_str(), W_OK) == 0;
    attributes = AttributesOf(LastPartOf(systemPath), st, writable);
    return kErrorNone;
}

uint32_t GetFileTimes(std::string_view path, FileTimes& times)
{
    const std::string systemPath = FindExistingPath(path);
    struct statx stx;
    if (::statx(AT_FDCWD, systemPath.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) != 0)
        return LastPathError(systemPath);
    times.modification = stx.stx_mtime.tv_sec;
    times.creation = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime.tv_sec : stx.stx_mtime.tv_sec;
    return kErrorNone;
}

uint32_t OpenExistingFile(std::string_view path, uint32_t access, uint32_t share, FileHandle& handle)
{
    handle = kInvalidFileHandle;
    const std::string systemPath = FindExistingPath(path);
    const bool counted = (access & kAccessWrite) != 0 && FaultAffects(systemPath);
    if (counted)
        if (const uint32_t error = FaultPoint(); error != kErrorNone && gWriteFaults->opensFail)
            return error;
    const int fd = ::open(systemPath.c_str(), OpenFlags(access) | O_CLOEXEC);
    if (fd < 0)
        return LastPathError(systemPath);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    const uint32_t error = FinishOpen(fd, access, share, handle);
    if (error == kErrorNone && counted)
        gFaultHandles.push_back(handle);
    return error;
}

uint32_t CreateNewFile(std::string_view path, uint32_t access, uint32_t share, FileHandle& handle)
{
    handle = kInvalidFileHandle;
    const Target target = ResolveTarget(path);
    if (target.exists)
        return kErrorFileExists;
    const bool counted = FaultAffects(target.path);
    if (counted)
        if (const uint32_t error = FaultPoint())
            return error;
    const int fd = ::open(target.path.c_str(), OpenFlags(access) | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return LastPathError(target.path);
    const uint32_t error = FinishOpen(fd, access, share, handle);
    if (error == kErrorNone && counted && (access & kAccessWrite) != 0)
        gFaultHandles.push_back(handle);
    return error;
}

uint32_t CloseFile(FileHandle& handle)
{
    if (handle == kInvalidFileHandle)
        return kErrorNone;
    std::erase(gFaultHandles, handle);
    const int result = ::close(handle);
    handle = kInvalidFileHandle;
    return result == 0 || errno == EINTR ? kErrorNone : LastError();
}

uint32_t FlushFile(FileHandle handle)
{
    // Nothing was written through a handle opened for reading: syncing it would only wait for what
    // other writers left to the disk (an opening's read of a file the last closing rewrote).
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags != -1 && (flags & O_ACCMODE) == O_RDONLY)
        return kErrorNone;
    if (const uint32_t error = HandleFaultPoint(handle))
        return error;
    if (::fsync(handle) == 0 || errno == EINVAL || errno == EROFS)
        return kErrorNone;
    return LastError();
}

uint32_t SeekFile(FileHandle handle, int64_t offset, int origin, int64_t& position)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return kErrorInvalidParameter;
    const off_t result = ::lseek(handle, off_t(offset), kWhence[origin]);
    if (result < 0)
        return errno == EINVAL ? kErrorNegativeSeek : LastError();
    position = int64_t(result);
    return kErrorNone;
}

namespace {

// Reads until `count` bytes are done, the end of the file or an error; `readSome(to, n, at)`
// reads once, `at` bytes being done so far.
template <typename ReadSome>
uint32_t ReadFully(void* bytes, uint32_t count, uint32_t& done, ReadSome readSome)
{
    done = 0;
    auto* destination = static_cast<char*>(bytes);
    while (done < count) {
        const ssize_t n = readSome(destination + done, count - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastError();
        if (n == 0)
            break;
        done += uint32_t(n);
    }
    return kErrorNone;
}

} // namespace

uint32_t ReadFile(FileHandle handle, void* bytes, uint32_t count, uint32_t& done)
{
    return ReadFully(bytes, count, done,
                     [handle](char* to, uint32_t n, uint32_t) { return ::read(handle, to, n); });
}

uint32_t ReadFileAt(FileHandle handle, int64_t offset, void* bytes, uint32_t count, uint32_t& done)
{
    done = 0;
    if (offset < 0)
        return kErrorNegativeSeek;
    return ReadFully(bytes, count, done, [handle, offset](char* to, uint32_t n, uint32_t at) {
        return ::pread(handle, to, n, off_t(offset + at));
    });
}

uint32_t WriteFile(FileHandle handle, const void* bytes, uint32_t count, uint32_t& done)
{
    done = 0;
    uint32_t fitting = count;
    const uint32_t fault = HandleFaultPoint(handle);
    if (fault != kErrorNone && (fitting = PartialOfFailingWrite(count)) == 0)
        return fault;
    const auto* source = static_cast<const char*>(bytes);
    while (done < fitting) {
        const ssize_t n = ::write(handle, source + done, fitting - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastError();
        done += uint32_t(n);
    }
    return fault;
}

uint32_t WriteFileAt(FileHandle handle, int64_t offset, const void* bytes, uint32_t count, uint32_t& done)
{
    done = 0;
    if (offset < 0)
        return kErrorNegativeSeek;
    uint32_t fitting = count;
    const uint32_t fault = HandleFaultPoint(handle);
    if (fault != kErrorNone && (fitting = PartialOfFailingWrite(count)) == 0)
        return fault;
    const auto* source = static_cast<const char*>(bytes);
    while (done < fitting) {
        const ssize_t n = ::pwrite(handle, source + done, fitting - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastError();
        done += uint32_t(n);
    }
    return fault;
}

uint32_t SetEndOfFile(FileHandle handle)
{
    const off_t position = ::lseek(handle, 0, SEEK_CUR);
    // A full disk still shortens a file: that gives room back.
    struct stat status {};
    const bool shortens = position >= 0 && ::fstat(handle, &status) == 0 && position < status.st_size;
    if (const uint32_t error = HandleFaultPoint(handle); error != kErrorNone && !(shortens && error == kErrorDiskFull))
        return error;
    if (position < 0 || ::ftruncate(handle, position) != 0)
        return LastError();
    return kErrorNone;
}

uint32_t GetFileSize(FileHandle handle, int64_t& size)
{
    struct stat st;
    if (::fstat(handle, &st) != 0)
        return LastError();
    size = int64_t(st.st_size);
    return kErrorNone;
}

uint32_t GetOpenFileStamp(FileHandle handle, int64_t& size, int64_t& modified)
{
    struct stat open;
    if (::fstat(handle, &open) != 0)
        return LastError();
    size = int64_t(open.st_size);
    modified = ModifiedOf(open);
    return kErrorNone;
}

uint32_t LookAtOpenFile(FileHandle handle, std::string_view path, OpenFileLook& look)
{
    struct stat open;
    if (::fstat(handle, &open) != 0)
        return LastError();
    look.size = int64_t(open.st_size);
    look.modified = ModifiedOf(open);
    const std::string named = FindExistingPath(path);
    struct stat entry;
    look.atPath = ::stat(named.c_str(), &entry) == 0 && open.st_dev == entry.st_dev && open.st_ino == entry.st_ino;
    look.readOnly = open.st_uid == ::geteuid()
                        ? (open.st_mode & S_IWUSR) == 0
                        : look.atPath && ::faccessat(AT_FDCWD, named.c_str(), W_OK, AT_EACCESS) != 0;
    return kErrorNone;
}

uint32_t MoveFile(std::string_view from, std::string_view to)
{
    const std::string source = FindExistingPath(from);
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0)
        return LastPathError(source);
    if (S_ISREG(st.st_mode)) {
        if (const uint32_t error = CheckNotHeld(source, LOCK_EX))
            return error;
    }
    const Target target = ResolveTarget(to);
    if (target.exists && !SameEntry(source, target.path))
        return kErrorFileExists;
    if (NamesFault() && (FaultAffects(source) || FaultAffects(target.path)))
        if (const uint32_t error = FaultPoint())
            return error;
    // A case-only rename of the same entry may replace it; anything else must not.
    const unsigned flags = target.exists ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.asked.c_str(), flags) == 0)
        return kErrorNone;
    if (errno == EINVAL && flags != 0) {
        // File systems without the no-replace rename.
        if (EntryExists(target.path))
            return kErrorFileExists;
        if (::rename(source.c_str(), target.path.c_str()) == 0)
            return kErrorNone;
    }
    if (errno == EXDEV && S_ISREG(st.st_mode)) {
        if (const uint32_t error = CopyFile(from, to, true))
            return error;
        return ::unlink(source.c_str()) == 0 ? kErrorNone : LastError();
    }
    return LastPathError(target.path);
}

namespace {

// Writes the file `source` (open as `in`) under a hidden temporary name beside `target`, on the
// file system `target` is on, and renames it over `target` there.
uint32_t CopyOver(int in, const std::string& target)
{
    std::string temporary = Join(ParentOf(target), "." + LastPartOf(target) + kReplaceTemporarySuffix);
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0)
        return LastPathError(temporary);
    ::flock(out, LOCK_EX | LOCK_NB);
    struct stat st;
    uint32_t error = kErrorNone;
    if (::stat(target.c_str(), &st) == 0)
        error = KeepOwnerAndMode(temporary, st);
    else if (::fstat(in, &st) == 0)
        ::fchmod(out, st.st_mode & 07777);
    if (error == kErrorNone)
        error = CopyContents(in, out);
    if (error == kErrorNone && ::fsync(out) != 0)
        error = LastError();
    if (error == kErrorNone && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = LastPathError(target);
    if (error != kErrorNone)
        ::unlink(temporary.c_str());
    ::close(out);
    return error;
}

} // namespace

std::string FindOtherCaseEntry(std::string_view path)
{
    const Replaced replaced = ResolveReplaced(path);
    return replaced.otherCase.empty() ? std::string() : FromSystemPath(replaced.otherCase);
}

uint32_t ReplaceFile(std::string_view from, std::string_view to)
{
    const std::string source = FindExistingPath(from);
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0)
        return LastPathError(source);
    if (!S_ISREG(st.st_mode))
        return kErrorAccessDenied;
    if (const uint32_t error = CheckNotHeld(source, LOCK_EX))
        return error;
    const Replaced replaced = ResolveReplaced(to);
    if (!replaced.exists && !replaced.otherCase.empty())
        return kErrorFileExists;
    // A link stays a link: the file it leads to is the one replaced.
    const std::string target = replaced.exists ? FollowLinks(replaced.entry) : replaced.entry;
    if (replaced.exists)
        if (const uint32_t error = CheckNotHeld(target, LOCK_EX))
            return error;
    if (NamesFault() && (FaultAffects(source) || FaultAffects(target)))
        if (const uint32_t error = FaultPoint())
            return error;
    struct stat replacedStat;
    if (::stat(target.c_str(), &replacedStat) == 0)
        if (const uint32_t error = KeepOwnerAndMode(source, replacedStat))
            return error;
    const unsigned flags = EntryExists(target) ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), flags) == 0) {
        SyncFolder(ParentOf(target));
        return kErrorNone;
    }
    if (errno != EXDEV)
        return LastPathError(target);
    // The link leads to another file system: the file is copied there, then renamed into place.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return LastPathError(source);
    const uint32_t error = CopyOver(in, target);
    ::close(in);
    if (error != kErrorNone)
        return error;
    SyncFolder(ParentOf(target));
    return ::unlink(source.c_str()) == 0 ? kErrorNone : LastPathError(source);
}

uint32_t TakeOwnerAndMode(std::string_view from, std::string_view to)
{
    const Replaced replaced = ResolveReplaced(to);
    struct stat kept;
    if (!replaced.exists || ::stat(FollowLinks(replaced.entry).c_str(), &kept) != 0)
        return kErrorNone;
    return KeepOwnerAndMode(FindExistingPath(from), kept);
}

uint32_t DeleteFile(std::string_view path)
{
    // Another letter case of the name is another file: it is never deleted for this one.
    const Replaced replaced = ResolveReplaced(path);
    const std::string& systemPath = replaced.entry;
    struct stat st;
    if (::lstat(systemPath.c_str(), &st) != 0)
        return LastPathError(systemPath);
    if (S_ISDIR(st.st_mode))
        return kErrorAccessDenied;
    if (const uint32_t error = CheckNotHeld(systemPath, LOCK_EX))
        return error;
    if (NamesFault())
        if (const uint32_t error = PathFaultPoint(systemPath))
            return error;
    return ::unlink(systemPath.c_str()) == 0 ? kErrorNone : LastPathError(systemPath);
}

uint32_t CopyFile(std::string_view from, std::string_view to, bool failIfExists)
{
    const std::string source = FindExistingPath(from);
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return LastPathError(source);
    struct stat st;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return kErrorAccessDenied;
    }
    if (::flock(in, LOCK_SH | LOCK_NB) != 0) {
        ::close(in);
        return kErrorSharingViolation;
    }
    const Target target = ResolveTarget(to);
    if (target.exists && (failIfExists || SameEntry(source, target.path))) {
        ::close(in);
        return failIfExists ? kErrorFileExists : kErrorSharingViolation;
    }
    if (const uint32_t error = PathFaultPoint(target.path)) {
        ::close(in);
        return error;
    }
    const int createFlags = target.exists ? O_TRUNC : O_CREAT | O_EXCL;
    const int out = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | createFlags, st.st_mode & 0777);
    if (out < 0) {
        const uint32_t error = LastPathError(target.path);
        ::close(in);
        return error;
    }
    uint32_t error = CopyContents(in, out);
    if (error == kErrorNone) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    if (::close(out) != 0 && error == kErrorNone)
        error = LastError();
    ::close(in);
    // A copy that failed half-way leaves no half file behind.
    if (error != kErrorNone && !target.exists)
        ::unlink(target.path.c_str());
    return error;
}

uint32_t CreateFolder(std::string_view path)
{
    const Target target = ResolveTarget(path);
    if (target.exists)
        return kErrorAlreadyExists;
    if (::mkdir(target.path.c_str(), 0777) == 0)
        return kErrorNone;
    return errno == EEXIST ? kErrorAlreadyExists : LastPathError(target.path);
}

uint32_t RemoveEmptyFolder(std::string_view path)
{
    const std::string systemPath = FindExistingPath(path);
    if (NamesFault())
        if (const uint32_t error = PathFaultPoint(systemPath))
            return error;
    if (::rmdir(systemPath.c_str()) == 0)
        return kErrorNone;
    return errno == ENOTEMPTY || errno == EEXIST ? kErrorDirNotEmpty : LastPathError(systemPath);
}

namespace {

// Whether the entry may be written. An entry of ours with the owner's write bit on a writable
// file system is, as access() would answer; the others are asked.
bool IsWritableEntry(int dirFd, const char* name, const struct stat& st, bool readOnlyFileSystem)
{
    if (readOnlyFileSystem)
        return false;
    if (st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) != 0)
        return true;
    return ::faccessat(dirFd, name, W_OK, AT_EACCESS) == 0;
}

} // namespace

uint32_t ListFolder(std::string_view path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    const std::string systemPath = FindExistingPath(path);
    DIR* dir = ::opendir(systemPath.c_str());
    if (dir == nullptr)
        return LastPathError(systemPath);
    const int dirFd = ::dirfd(dir);
    struct statvfs volume;
    const bool readOnly = ::fstatvfs(dirFd, &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
    // One stat per entry (following links, else the link itself) and each sort key made once.
    struct Keyed {
        int rank;
        std::string folded;
        FolderEntry entry;
    };
    std::vector<Keyed> keyed;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st;
        if (::fstatat(dirFd, entry->d_name, &st, 0) != 0 &&
            ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished while listed
        const bool writable = IsWritableEntry(dirFd, entry->d_name, st, readOnly);
        const std::string_view name(entry->d_name);
        const int rank = name == "." ? 0 : name == ".." ? 1 : 2;
        FolderEntry listed{FromSystemPath(name), AttributesOf(entry->d_name, st, writable)};
        std::string folded = FoldName(Win1252ToUtf8(listed.name));
        keyed.push_back({rank, std::move(folded), std::move(listed)});
    }
    ::closedir(dir);
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.folded != b.folded ? a.folded < b.folded : a.entry.name < b.entry.name;
    });
    entries.reserve(keyed.size());
    for (Keyed& item : keyed)
        entries.push_back(std::move(item.entry));
    return kErrorNone;
}

uint32_t ReplaceFileContents(std::string_view path, std::string_view data)
{
    // Through a link, the file it leads to: the link stays.
    Target target = ResolveTarget(path);
    if (target.exists)
        target.path = FollowLinks(target.path);
    // Replacing a file that an open holds is refused, as deleting it is.
    if (const uint32_t error = CheckNotHeld(target.path, LOCK_EX))
        return error;
    if (const uint32_t error = PathFaultPoint(target.path))
        return error;
    const std::string folder = ParentOf(target.path);
    std::string temporary = Join(folder, "." + LastPartOf(target.path) + kReplaceTemporarySuffix);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return LastPathError(temporary);
    // Locked until it is renamed, so that the clean-up of another replace never takes it for a
    // leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat st;
    uint32_t error = kErrorNone;
    if (::stat(target.path.c_str(), &st) == 0)
        error = KeepOwnerAndMode(temporary, st);
    else
        ::fchmod(fd, NewFileMode());
    uint32_t done = 0;
    if (error == kErrorNone)
        error = WriteFile(fd, data.data(), uint32_t(data.size()), done);
    if (error == kErrorNone && ::fsync(fd) != 0)
        error = LastError();
    if (error == kErrorNone && ::rename(temporary.c_str(), target.path.c_str()) != 0)
        error = LastPathError(target.path);
    if (error != kErrorNone)
        ::unlink(temporary.c_str());
    ::close(fd);
    if (error != kErrorNone)
        return error;
    SyncFolder(folder);
    RemoveReplaceLeftovers(path);
    return kErrorNone;
}

namespace {

// Removes the temporary copies that `isLeftover(folderFd, entryName)` picks in the folder (never
// one a replace still writes); answers how many.
template <typename Pick> int RemoveLeftoversIn(const std::string& folder, Pick isLeftover)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        if (isLeftover(::dirfd(dir), std::string_view(entry->d_name)))
            leftovers.emplace_back(entry->d_name);
    }
    int removed = 0;
    for (const std::string& leftover : leftovers)
        removed += RemoveUnlessWritten(::dirfd(dir), leftover) ? 1 : 0;
    ::closedir(dir);
    if (removed > 0)
        SyncFolder(folder);
    return removed;
}

} // namespace

int RemoveReplaceLeftovers(std::string_view path)
{
    const Target target = ResolveTarget(path);
    const std::string name = LastPartOf(target.path);
    return RemoveLeftoversIn(ParentOf(target.path),
                             [&](int, std::string_view entry) { return IsReplaceTemporaryOf(entry, name); });
}

int RemoveReplaceLeftoversBeside(std::string_view path)
{
    const Target target = ResolveTarget(path);
    constexpr size_t kExtra = 2 + kReplaceRandomLength;
    return RemoveLeftoversIn(ParentOf(target.path), [](int folder, std::string_view entry) {
        if (entry.size() <= kExtra || entry.front() != '.')
            return false;
        // The file whose replace left it must be there beside it, a plain file.
        const std::string name(entry.substr(1, entry.size() - kExtra));
        struct stat st;
        return IsReplaceTemporaryOf(entry, name) &&
               ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    });
}

uint32_t ReadFileContents(std::string_view path, std::string& data)
{
    data.clear();
    FileHandle handle = kInvalidFileHandle;
    if (const uint32_t error = OpenExistingFile(path, kAccessRead, kShareReadWrite, handle))
        return error;
    int64_t size = 0;
    uint32_t error = GetFileSize(handle, size);
    if (error == kErrorNone) {
        data.resize(size_t(size));
        uint32_t done = 0;
        error = ReadFile(handle, data.data(), uint32_t(data.size()), done);
        data.resize(done);
    }
    CloseFile(handle);
    return error;
}

void SetWriteFaults(WriteFaults* faults)
{
    gWriteFaults = faults;
    gFaultHandles.clear();
}

} // namespace port
