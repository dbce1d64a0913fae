#include "sync/engine/UnchangedFiles.h"

#include "foundation/FourCharCode.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr FourCharCode kResourceFileType = FourCharLo(".RSC");

bool ReadBytes(const std::string& systemPath, std::string& bytes)
{
    std::ifstream in(systemPath, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

std::string SystemPathOf(const CPFileSpec& file)
{
    uint8_t path[256] = {};
    FileSpecToPath(file, path);
    return port::FindExistingPath(std::string(reinterpret_cast<const char*>(path + 1), path[0]));
}

} // namespace

void UnchangedFiles::Watch(const CPFileSpec& file, bool groupe)
{
    const std::string document = SystemPathOf(file);
    WatchPath(document, document, groupe);
    CPFileSpec resource = file;
    resource.type = kResourceFileType;
    WatchPath(SystemPathOf(resource), document, groupe);
}

void UnchangedFiles::Changed(const CPFileSpec& file)
{
    const std::string document = SystemPathOf(file);
    for (Watched& w : mFiles)
        if (w.documentPath == document)
            w.changed = true;
}

void UnchangedFiles::WatchPath(const std::string& systemPath, const std::string& documentPath, bool groupe)
{
    for (const Watched& w : mFiles)
        if (w.systemPath == systemPath)
            return;
    std::error_code error;
    Watched w;
    w.systemPath = systemPath;
    w.documentPath = documentPath;
    w.groupe = groupe;
    w.time = std::filesystem::last_write_time(systemPath, error);
    if (error || !ReadBytes(systemPath, w.bytes))
        return;
    // A put-back (or any other replace) of this file that a kill cut short left its temporary
    // copy beside it; the run takes it away whether or not it puts the file back this time.
    port::RemoveReplaceLeftovers(port::FromSystemPath(systemPath));
    mFiles.push_back(std::move(w));
}

// The file as it was, replaced whole (a crash leaves the run's file or the old one) unless an
// open holds it; then its time.
void UnchangedFiles::PutBack(const Watched& file)
{
    if (port::ReplaceFileContents(port::FromSystemPath(file.systemPath), file.bytes) != port::kErrorNone)
        return;
    std::error_code error;
    std::filesystem::last_write_time(file.systemPath, file.time, error);
}

void UnchangedFiles::Restore()
{
    const bool anyChanged =
        std::any_of(mFiles.begin(), mFiles.end(), [](const Watched& w) { return w.changed; });
    for (const Watched& w : mFiles) {
        std::error_code error;
        const auto now = std::filesystem::last_write_time(w.systemPath, error);
        if (error || now == w.time)
            continue;
        std::string bytes;
        if (!ReadBytes(w.systemPath, bytes))
            continue;
        if (bytes == w.bytes)
            std::filesystem::last_write_time(w.systemPath, w.time, error);
        else if (!w.changed && !(w.groupe && anyChanged))
            PutBack(w);
    }
    mFiles.clear();
}
