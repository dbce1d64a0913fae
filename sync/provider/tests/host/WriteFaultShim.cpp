// Loaded into a program run as a child process (LD_PRELOAD), it cuts that program's writes from
// outside as a system does: every write point of a file whose path holds VIRELLE_SHIM_PATH and
// none of VIRELLE_SHIM_SKIP's parts, separated by '|' (an open for writing, a write, a length change, a
// flush, a rename, a delete) counts; at point VIRELLE_SHIM_AT the process is killed (VIRELLE_SHIM_MODE
// "kill"), or from that point on each call answers an I/O error and writes nothing ("eio"), or the
// disk is full ("full": writes, length changes and flushes answer ENOSPC, the first of them still
// writing VIRELLE_SHIM_PARTIAL bytes; opens count and open, renames and deletes neither count nor
// fail). The points counted are written to VIRELLE_SHIM_COUNT, when given, as the program ends.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxHandles = 4096;
bool gCounted[kMaxHandles] = {};
long gPoints = 0;
const char* gWhat = "";
char gPaths[kMaxHandles][200] = {};

const char* Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool Affected(const char* path)
{
    gWhat = path != nullptr ? path : "";
    const char* part = Setting("VIRELLE_SHIM_PATH");
    const char* skip = Setting("VIRELLE_SHIM_SKIP");
    if (path == nullptr || part == nullptr || std::strstr(path, part) == nullptr)
        return false;
    // The parts to leave out, separated by '|'.
    for (const char* at = skip; at != nullptr && *at != '\0';) {
        const char* end = std::strchr(at, '|');
        const size_t length = end != nullptr ? size_t(end - at) : std::strlen(at);
        for (const char* p = path; length > 0 && *p != '\0'; ++p)
            if (std::strncmp(p, at, length) == 0)
                return false;
        at = end != nullptr ? end + 1 : nullptr;
    }
    return true;
}

bool Full()
{
    const char* mode = Setting("VIRELLE_SHIM_MODE");
    return mode != nullptr && std::strcmp(mode, "full") == 0;
}

// Counts a point; answers whether it fails (the process is killed before it answers "kill").
bool Fails()
{
    ++gPoints;
    // VIRELLE_SHIM_LOG: each point counted, for a person finding where a run is cut.
    if (const char* log = Setting("VIRELLE_SHIM_LOG"))
        if (const char* what = gWhat; FILE* file = std::fopen(log, "a")) {
            std::fprintf(file, "%ld %s\n", gPoints, what);
            std::fclose(file);
        }
    const char* at = Setting("VIRELLE_SHIM_AT");
    const long from = at != nullptr ? std::strtol(at, nullptr, 10) : 0;
    if (from <= 0 || gPoints < from)
        return false;
    const char* mode = Setting("VIRELLE_SHIM_MODE");
    if (mode != nullptr && std::strcmp(mode, "kill") == 0)
        ::raise(SIGKILL);
    errno = Full() ? ENOSPC : EIO;
    return true;
}

// A full disk's first failing write still takes what it had room for: the bytes it keeps of
// `size` (0 once used).
size_t PartialOf(size_t size)
{
    static bool used = false;
    const char* partial = Setting("VIRELLE_SHIM_PARTIAL");
    if (!Full() || used || partial == nullptr)
        return 0;
    used = true;
    const size_t kept = size_t(std::strtoul(partial, nullptr, 10));
    return kept < size ? kept : size;
}

bool CountedHandle(int fd)
{
    if (fd < 0 || fd >= kMaxHandles || !gCounted[fd])
        return false;
    gWhat = gPaths[fd];
    return true;
}

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int Opened(int fd, const char* path, int flags)
{
    if (fd >= 0 && fd < kMaxHandles) {
        gCounted[fd] = (flags & (O_WRONLY | O_RDWR)) != 0 && Affected(path);
        std::snprintf(gPaths[fd], sizeof gPaths[fd], "%s", path);
    }
    return fd;
}

// A full disk still opens.
bool OpenFails(const char* path, int flags)
{
    return (flags & (O_WRONLY | O_RDWR)) != 0 && Affected(path) && Fails() && !Full();
}
// A full disk still renames and deletes, uncounted.
bool NameFails(const char* path)
{
    return !Full() && Affected(path) && Fails();
}

// The mode an open that creates is given, from its variable arguments.
mode_t ModeArgument(int flags, va_list list)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode_t(va_arg(list, unsigned)) : 0;
}

// Every open of the program: a counted open for writing may fail; the handle is then known.
int Open(int dir, const char* path, int flags, mode_t mode)
{
    if (OpenFails(path, flags))
        return -1;
    return Opened(Next<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode), path, flags);
}

struct Report {
    ~Report()
    {
        if (const char* to = Setting("VIRELLE_SHIM_COUNT"))
            if (FILE* file = std::fopen(to, "w")) {
                std::fprintf(file, "%ld\n", gPoints);
                std::fclose(file);
            }
    }
} gReport;

} // namespace

extern "C" {

int openat(int dir, const char* path, int flags, ...)
{
    va_list list;
    va_start(list, flags);
    const mode_t mode = ModeArgument(flags, list);
    va_end(list);
    return Open(dir, path, flags, mode);
}
int openat64(int dir, const char* path, int flags, ...)
{
    va_list list;
    va_start(list, flags);
    const mode_t mode = ModeArgument(flags, list);
    va_end(list);
    return Open(dir, path, flags, mode);
}
int open(const char* path, int flags, ...)
{
    va_list list;
    va_start(list, flags);
    const mode_t mode = ModeArgument(flags, list);
    va_end(list);
    return Open(AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...)
{
    va_list list;
    va_start(list, flags);
    const mode_t mode = ModeArgument(flags, list);
    va_end(list);
    return Open(AT_FDCWD, path, flags, mode);
}
int __open_2(const char* path, int flags)
{
    return Open(AT_FDCWD, path, flags, 0);
}
int __open64_2(const char* path, int flags)
{
    return Open(AT_FDCWD, path, flags, 0);
}
FILE* fopen(const char* path, const char* how)
{
    const bool writes = std::strpbrk(how, "wa+") != nullptr;
    if (writes && Affected(path) && Fails() && !Full())
        return nullptr;
    FILE* file = Next<FILE* (*)(const char*, const char*)>("fopen")(path, how);
    if (file != nullptr)
        Opened(::fileno(file), path, writes ? O_WRONLY : O_RDONLY);
    return file;
}
FILE* fopen64(const char* path, const char* how)
{
    return fopen(path, how);
}
int close(int fd)
{
    if (fd >= 0 && fd < kMaxHandles)
        gCounted[fd] = false;
    return Next<int (*)(int)>("close")(fd);
}
ssize_t write(int fd, const void* data, size_t size)
{
    const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (CountedHandle(fd) && Fails()) {
        const size_t kept = PartialOf(size);
        return kept > 0 ? next(fd, data, kept) : -1;
    }
    return next(fd, data, size);
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t at)
{
    const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (CountedHandle(fd) && Fails()) {
        const size_t kept = PartialOf(size);
        return kept > 0 ? next(fd, data, kept, at) : -1;
    }
    return next(fd, data, size, at);
}
ssize_t pwrite64(int fd, const void* data, size_t size, off_t at)
{
    const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    if (CountedHandle(fd) && Fails()) {
        const size_t kept = PartialOf(size);
        return kept > 0 ? next(fd, data, kept, at) : -1;
    }
    return next(fd, data, size, at);
}
ssize_t writev(int fd, const struct iovec* parts, int count)
{
    if (CountedHandle(fd) && Fails()) {
        const size_t kept = count > 0 ? PartialOf(parts[0].iov_len) : 0;
        return kept > 0 ? Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, parts[0].iov_base, kept)
                        : -1;
    }
    return Next<ssize_t (*)(int, const struct iovec*, int)>("writev")(fd, parts, count);
}
int ftruncate(int fd, off_t length)
{
    if (CountedHandle(fd) && Fails())
        return -1;
    return Next<int (*)(int, off_t)>("ftruncate")(fd, length);
}
int ftruncate64(int fd, off_t length)
{
    if (CountedHandle(fd) && Fails())
        return -1;
    return Next<int (*)(int, off_t)>("ftruncate64")(fd, length);
}
int fsync(int fd)
{
    if (CountedHandle(fd) && Fails())
        return -1;
    return Next<int (*)(int)>("fsync")(fd);
}
int fdatasync(int fd)
{
    if (CountedHandle(fd) && Fails())
        return -1;
    return Next<int (*)(int)>("fdatasync")(fd);
}
int rename(const char* from, const char* to)
{
    if (!Full() && (Affected(from) || Affected(to)) && Fails())
        return -1;
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (!Full() && (Affected(from) || Affected(to)) && Fails())
        return -1;
    return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    if (!Full() && (Affected(from) || Affected(to)) && Fails())
        return -1;
    return Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir, to,
                                                                                    flags);
}
int unlink(const char* path)
{
    if (NameFails(path))
        return -1;
    return Next<int (*)(const char*)>("unlink")(path);
}
int unlinkat(int dir, const char* path, int flags)
{
    if (NameFails(path))
        return -1;
    return Next<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

} // extern "C"
