/*
 * Watching a document records the time, size and digest of its two files; restoring reads them
 * again and sets the old time back where the content still matches. The noted list links both
 * steps, so Watch must come before anything writes the files and Restore after the last write.
 */
#include "sync/engine/UnchangedFileTimes.h"

#include "foundation/FourCharCode.h"
#include "port/sys/Files.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr FourCharCode kResourceFileType = FourCharLo(".RSC");

// FNV-1a over the file's bytes; false when it cannot be read.
bool DigestOf(const std::string& systemPath, uint64_t& digest, uint64_t& size)
{
    std::ifstream in(systemPath, std::ios::binary);
    if (!in)
        return false;
    digest = 14695981039346656037ull;
    size = 0;
    char block[65536];
    // The last, short read fails yet still delivers bytes, hence the gcount test: 70000 bytes come
    // as 65536, then 4464, then 0 ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        const std::streamsize count = in.gcount();
        for (std::streamsize i = 0; i < count; ++i)
            digest = (digest ^ uint8_t(block[i])) * 1099511628211ull;
        size += uint64_t(count);
    }
    return true;
}

std::string SystemPathOf(const CPFileSpec& file)
{
    uint8_t path[256] = {};
    FileSpecToPath(file, path);
    // The path is a Pascal string: its length in byte 0, its text from byte 1.
    return port::FindExistingPath(std::string(reinterpret_cast<const char*>(path + 1), path[0]));
}

} // namespace

void UnchangedFileTimes::Watch(const CPFileSpec& file)
{
    WatchPath(SystemPathOf(file));
    CPFileSpec resource = file;
    resource.type = kResourceFileType;
    WatchPath(SystemPathOf(resource));
}

void UnchangedFileTimes::WatchPath(const std::string& systemPath)
{
    // The first note wins; a later Watch would otherwise replace the original time with a newer
    // one.
    for (const Watched& w : mFiles)
        if (w.systemPath == systemPath)
            return;
    std::error_code error;
    Watched w;
    w.systemPath = systemPath;
    w.time = std::filesystem::last_write_time(systemPath, error);
    if (error || !DigestOf(systemPath, w.digest, w.size))
        return;
    mFiles.push_back(w);
}

void UnchangedFileTimes::Restore()
{
    for (const Watched& w : mFiles) {
        std::error_code error;
        const auto now = std::filesystem::last_write_time(w.systemPath, error);
        uint64_t digest = 0, size = 0;
        // An unmoved time ends the test before the file is read.
        if (error || now == w.time || !DigestOf(w.systemPath, digest, size) || digest != w.digest ||
            size != w.size)
            continue;
        std::filesystem::last_write_time(w.systemPath, w.time, error);
    }
    mFiles.clear();
}
