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

UnchangedFiles::UnchangedFiles() : mPreviousWatcher(CPFileStream::GetCloseWatcher())
{
    CPFileStream::SetCloseWatcher(this);
}

UnchangedFiles::~UnchangedFiles()
{
    if (CPFileStream::GetCloseWatcher() == this)
        CPFileStream::SetCloseWatcher(mPreviousWatcher);
}

void UnchangedFiles::FileClosing(const CPFileSpec& spec)
{
    if (mFiles.empty())
        return;
    try {
        const std::string path = SystemPathOf(spec);
        for (Watched& w : mFiles) {
            if (w.systemPath != path)
                continue;
            std::error_code error;
            w.closedTime = std::filesystem::last_write_time(path, error);
            w.closedSeen = !error && ReadBytes(path, w.closedBytes);
        }
    } catch (...) {
        // Unnoted, the file is simply never put back.
    }
}

void UnchangedFiles::Watch(const CPFileSpec& file, bool groupe)
{
    const std::string document = SystemPathOf(file);
    WatchPath(document, file, document, groupe);
    CPFileSpec resource = file;
    resource.type = kResourceFileType;
    WatchPath(SystemPathOf(resource), file, document, groupe);
}

void UnchangedFiles::Changed(const CPFileSpec& file)
{
    const std::string document = SystemPathOf(file);
    for (Watched& w : mFiles)
        if (w.documentPath == document) {
            w.changed = true;
            mAnyChanged = true;
        }
}

bool UnchangedFiles::Closed(const CPFileSpec& file, const std::function<bool()>& asLeft)
{
    const std::string document = SystemPathOf(file);
    const auto closed = [&](const Watched& w) { return w.documentPath == document && !w.groupe; };
    if (sBeforeSettle) {
        // A copy: the hook may take itself away.
        const std::function<void()> hook = sBeforeSettle;
        hook();
    }
    // The caller's look at the files is no close of the run's: what the run left stays noted.
    bool left = false;
    if (asLeft) {
        CPFileCloseWatcher* const watcher = CPFileStream::GetCloseWatcher();
        CPFileStream::SetCloseWatcher(nullptr);
        try {
            left = asLeft();
        } catch (...) {
        }
        CPFileStream::SetCloseWatcher(watcher);
    }
    for (const Watched& w : mFiles)
        if (closed(w))
            Settle(w, mAnyChanged);
    mFiles.erase(std::remove_if(mFiles.begin(), mFiles.end(), closed), mFiles.end());
    return left;
}

std::vector<CPFileSpec> UnchangedFiles::Comptes() const
{
    std::vector<CPFileSpec> comptes;
    for (const Watched& w : mFiles)
        if (!w.groupe && std::none_of(comptes.begin(), comptes.end(), [&w](const CPFileSpec& one) {
                return FileSpecsEqual(one, w.document);
            }))
            comptes.push_back(w.document);
    return comptes;
}

void UnchangedFiles::SweepLeftovers(const std::vector<CPFileSpec>& files)
{
    std::vector<std::string> folders;
    for (const CPFileSpec& file : files) {
        const std::string path = SystemPathOf(file);
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (path.empty() || std::find(folders.begin(), folders.end(), folder) != folders.end())
            continue;
        folders.push_back(folder);
        port::RemoveReplaceLeftoversBeside(port::FromSystemPath(path));
    }
}

void UnchangedFiles::WatchPath(const std::string& systemPath, const CPFileSpec& document,
                               const std::string& documentPath, bool groupe)
{
    for (const Watched& w : mFiles)
        if (w.systemPath == systemPath)
            return;
    std::error_code error;
    Watched w;
    w.systemPath = systemPath;
    w.documentPath = documentPath;
    w.document = document;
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
// open holds it or it no longer holds what the run's last close of it left; else its time.
void UnchangedFiles::Settle(const Watched& w, bool anyChanged)
{
    // The bytes are looked at even where the file's time did not move: the system stamps a
    // write with a coarse clock, so a write just after the watch can keep its time.
    std::error_code error;
    const auto now = std::filesystem::last_write_time(w.systemPath, error);
    if (error)
        return;
    std::string bytes;
    if (!ReadBytes(w.systemPath, bytes))
        return;
    if (bytes == w.bytes) {
        if (now != w.time) {
            CPFileStream::AtWritePoint();
            std::filesystem::last_write_time(w.systemPath, w.time, error);
        }
        return;
    }
    if (w.changed || (w.groupe && anyChanged))
        return;
    // Only what the run's own close left is replaced: a write by another program since then (the
    // file's bytes or time moved), or a file the run never let go of, is kept.
    if (!w.closedSeen || now != w.closedTime || bytes != w.closedBytes)
        return;
    const auto size = std::filesystem::file_size(w.systemPath, error);
    if (error || size != bytes.size() || std::filesystem::last_write_time(w.systemPath, error) != now || error)
        return;
    CPFileStream::AtWritePoint();
    if (port::ReplaceFileContents(port::FromSystemPath(w.systemPath), w.bytes) != port::kErrorNone)
        return;
    CPFileStream::AtWritePoint();
    std::filesystem::last_write_time(w.systemPath, w.time, error);
}

void UnchangedFiles::Restore()
{
    for (const Watched& w : mFiles)
        Settle(w, mAnyChanged);
    mFiles.clear();
    mAnyChanged = false;
}
