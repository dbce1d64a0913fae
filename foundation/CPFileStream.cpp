#include "foundation/CPFileStream.h"

#include "foundation/CPException.h"
#include "foundation/CPFileChangedBehind.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The open streams written since the last stamp, in the order of their first write.
std::vector<CPFileStream*>& StampsDue()
{
    static std::vector<CPFileStream*> due;
    return due;
}

constexpr int64_t kSecondsPerDay = 86400;

constexpr int16_t kFileErrorsList = 490;
constexpr int16_t kTextPathTooLong = 71; // 49071 "Le chemin du fichier « ^1 » est trop long…"

// The file's path; one too long to be held whole is refused with that cause, never cut into the
// name of another file.
std::string StreamPathOf(const CPFileSpec& spec)
{
    if (FileSpecPathLength(spec) > size_t(kPStringMax))
        throw CPException(TextNamingFile(kFileErrorsList, kTextPathTooLong, spec).GetPtr());
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(spec, path);
    return std::string(PStringView(path));
}

constexpr int16_t kTextReadOnlyFile = 70; // 49070 "Le fichier « ^1 » est en lecture seule…"

// A file refused for writing that can be read: its disk, its folder or the file itself is
// read-only, which the person is told in words, naming the file.
bool IsReadOnlyPlace(const std::string& path)
{
    port::FileHandle handle = port::kInvalidFileHandle;
    const bool readable = port::OpenExistingFile(path, port::kAccessRead, port::kShareReadWrite, handle) ==
                          port::kErrorNone;
    port::CloseFile(handle);
    return readable;
}

// A failed system call with a number raises it; without one the call counts as done.
void Check(uint32_t error)
{
    if (error != port::kErrorNone)
        throw CPException(int32_t(error), kErrorTextList, kTextGeneralError);
}

// The same for a write (a length change, a write, a creation, a flush) of `file`: the failure is
// noted for the making that watches (NotStoredTexts.h) and raised naming the file.
void CheckWrite(uint32_t error, const CPFileSpec& file)
{
    if (error == port::kErrorNone)
        return;
    NoteFileFailure(int32_t(error), file);
    throw CPFileFailure(int32_t(error), file);
}

struct OpenMode {
    uint32_t access;
    uint32_t share;
};

OpenMode ModeOf(uint8_t permission)
{
    switch (permission) {
    case kPermissionReadWrite:
        return {port::kAccessRead | port::kAccessWrite, port::kShareNone};
    case kPermissionRead:
        return {port::kAccessRead, port::kShareNone};
    case kPermissionWrite:
        return {port::kAccessWrite, port::kShareNone};
    case kPermissionShared:
        return {port::kAccessRead | port::kAccessWrite, port::kShareReadWrite};
    default:
        return {0, port::kShareNone};
    }
}

// The date of the local midnight of the day holding `time`, counted without a zone so that
// every day has 86 400 seconds; past 2038 it wraps into the stored 32-bit form.
int32_t LocalDayDate(int64_t time)
{
    const std::time_t t = std::time_t(time);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        throw CPException(int32_t(port::kErrorInvalidParameter), kErrorTextList, kTextGeneralError);
    const std::chrono::year_month_day day{std::chrono::year(local.tm_year + 1900),
                                          std::chrono::month(unsigned(local.tm_mon + 1)),
                                          std::chrono::day(unsigned(local.tm_mday))};
    const int64_t days = std::chrono::sys_days(day).time_since_epoch().count();
    return int32_t(uint32_t(days * kSecondsPerDay));
}

} // namespace

CPFileStream::CPFileStream(const CPFileSpec& spec) : mSpec(spec) {}

CPFileStream::CPFileStream(const CPFileSpec& folder, ConstPStr name)
{
    MakeFileSpecInFolder(folder, name, mSpec, 0);
}

CPFileStream::~CPFileStream()
{
    try {
        Close();
    } catch (const CPException& e) {
        std::fprintf(stderr, "Virelle: closing a file failed with error %d\n", int(e.GetCode()));
    }
}

void CPFileStream::Seek(int32_t offset, uint8_t mode)
{
    int64_t position = 0;
    mPosition = -1;
    Check(port::SeekFile(mHandle, offset, mode, position));
    mPosition = position;
}

int32_t CPFileStream::GetPos()
{
    int64_t position = 0;
    Check(port::SeekFile(mHandle, 0, kSeekFromCurrent, position));
    mPosition = position;
    return int32_t(position);
}

void CPFileStream::SetLength(int32_t length)
{
    int64_t position = 0;
    LookBeforeWrite();
    mPosition = -1;
    Check(port::SeekFile(mHandle, length, kSeekFromStart, position));
    mPosition = position;
    AtWritePoint();
    mWritten = true;
    const uint32_t error = port::SetEndOfFile(mHandle);
    OwnWriteDue();
    if (error == port::kErrorNone)
        mKnownLength = length;
    CheckWrite(error, mSpec);
}

void CPFileStream::OwnWriteDue()
{
    if (mStampDue)
        return;
    mStampDue = true;
    StampsDue().push_back(this);
}

void CPFileStream::StampOwnWrite()
{
    mStampDue = false;
    int64_t size = 0;
    int64_t modified = 0;
    if (port::GetOpenFileStamp(mHandle, size, modified) == port::kErrorNone && size == mKnownLength)
        mKnownModified = modified;
}

void CPFileStream::ForgetStampDue()
{
    if (!mStampDue)
        return;
    mStampDue = false;
    std::vector<CPFileStream*>& due = StampsDue();
    due.erase(std::find(due.begin(), due.end(), this));
}

void CPFileStream::StampOwnWrites()
{
    std::vector<CPFileStream*>& due = StampsDue();
    for (CPFileStream* stream : due)
        stream->StampOwnWrite();
    due.clear();
    ++sDoorWork;
}

CPFileStanding CPFileStream::WrittenBehind()
{
    if (mWrittenBehind == CPFileStanding::kInPlace && mLookedInWork != sDoorWork)
        Standing();
    return mWrittenBehind;
}

void CPFileStream::LookBeforeWrite()
{
    if (WrittenBehind() != CPFileStanding::kInPlace)
        throw CPFileChangedBehind(*this);
}

int32_t CPFileStream::GetLength()
{
    int64_t size = 0;
    Check(port::GetFileSize(mHandle, size));
    return int32_t(size);
}

void CPFileStream::Write(const void* bytes, int32_t& count)
{
    LookBeforeWrite();
    AtWritePoint();
    mWritten = true;
    uint32_t done = 0;
    const uint32_t error = count > 0 ? port::WriteFile(mHandle, bytes, uint32_t(count), done) : 0;
    count = int32_t(done);
    if (mPosition >= 0) {
        mPosition += done;
    } else if (done > 0) {
        int64_t position = 0;
        if (port::SeekFile(mHandle, 0, kSeekFromCurrent, position) == port::kErrorNone)
            mPosition = position;
    }
    if (done > 0 && mPosition >= 0)
        mKnownLength = std::max(mKnownLength, mPosition);
    OwnWriteDue();
    CheckWrite(error, mSpec);
}

void CPFileStream::WriteAt(int32_t offset, const void* bytes, int32_t& count)
{
    LookBeforeWrite();
    AtWritePoint();
    mWritten = true;
    uint32_t done = 0;
    const uint32_t error = count > 0 ? port::WriteFileAt(mHandle, offset, bytes, uint32_t(count), done) : 0;
    count = int32_t(done);
    if (done > 0)
        mKnownLength = std::max(mKnownLength, int64_t(offset) + int64_t(done));
    OwnWriteDue();
    CheckWrite(error, mSpec);
}

void CPFileStream::ReadAt(int32_t offset, void* bytes, int32_t& count)
{
    uint32_t done = 0;
    const uint32_t error = count > 0 ? port::ReadFileAt(mHandle, offset, bytes, uint32_t(count), done) : 0;
    count = int32_t(done);
    Check(error);
}

void CPFileStream::Read(void* bytes, int32_t& count)
{
    uint32_t done = 0;
    const uint32_t error = count > 0 ? port::ReadFile(mHandle, bytes, uint32_t(count), done) : 0;
    count = int32_t(done);
    if (mPosition >= 0)
        mPosition += done;
    Check(error);
}

void CPFileStream::Create(FourCharCode creator, FourCharCode type, bool replace)
{
    mSpec.type = type;
    const std::string path = StreamPathOf(mSpec);
    if (replace && Exists())
        Check(port::DeleteFile(path));
    port::FileHandle handle = port::kInvalidFileHandle;
    CheckWrite(port::CreateNewFile(path, port::kAccessRead | port::kAccessWrite, port::kShareNone, handle),
               mSpec);
    Check(port::CloseFile(handle));
}

CPFileStanding CPFileStream::Standing() const
{
    if (mHandle == kClosed)
        return CPFileStanding::kInPlace;
    mLookedInWork = sDoorWork;
    port::OpenFileLook look;
    // A handle the system cannot look at is no file of ours any more.
    if (port::LookAtOpenFile(mHandle, StreamPathOf(mSpec), look) != port::kErrorNone || !look.atPath)
        return CPFileStanding::kMoved;
    if (look.size < mKnownLength)
        return mWrittenBehind = CPFileStanding::kCut;
    if (look.size != mKnownLength || (!mStampDue && look.modified != mKnownModified))
        return mWrittenBehind = CPFileStanding::kRewritten;
    return look.readOnly ? CPFileStanding::kReadOnly : CPFileStanding::kInPlace;
}

CPFileStanding PairStanding(CPFileStream* main, CPFileStream* companion, CPFileSpec& file)
{
    CPFileStanding worst = CPFileStanding::kInPlace;
    for (CPFileStream* stream : {main, companion}) {
        if (stream == nullptr)
            continue;
        const CPFileStanding standing = stream->Standing();
        if (standing > worst) {
            worst = standing;
            stream->GetSpec(file);
        }
    }
    return worst;
}

CPFileStream::OSHandle CPFileStream::Open(uint8_t permission)
{
    // An earlier file of this stream would otherwise stay open, and locked, for good.
    Close();
    const OpenMode mode = ModeOf(permission);
    port::FileHandle handle = port::kInvalidFileHandle;
    const std::string path = StreamPathOf(mSpec);
    const uint32_t error = port::OpenExistingFile(path, mode.access, mode.share, handle);
    const bool writing = (mode.access & port::kAccessWrite) != 0;
    if (error == port::kErrorAccessDenied && writing && IsReadOnlyPlace(path)) {
        // Worded naming this file; a making that watches still sees its cause.
        NoteFileFailure(int32_t(error), mSpec);
        throw CPException(TextNamingFile(kFileErrorsList, kTextReadOnlyFile, mSpec).GetPtr());
    }
    if (writing)
        CheckWrite(error, mSpec);
    else
        Check(error);
    mHandle = handle;
    mPosition = 0;
    mKnownLength = 0;
    port::GetOpenFileStamp(mHandle, mKnownLength, mKnownModified);
    mLookedInWork = sDoorWork;
    mWrittenBehind = CPFileStanding::kInPlace;
    return mHandle;
}

void CPFileStream::Close()
{
    if (mHandle == kClosed)
        return;
    // A failure at this write point (a test's) is the flush's, for a file written since it was
    // opened: the file is closed all the same.
    uint32_t flushError = port::kErrorNone;
    try {
        AtWritePoint();
    } catch (const CPException& failure) {
        if (mWritten)
            flushError = uint32_t(failure.GetCode());
    }
    mWritten = false;
    ForgetStampDue();
    port::FileHandle handle = mHandle;
    mHandle = kClosed;
    mPosition = -1;
    // The file is closed whatever the flush answers; its failure is still reported.
    if (flushError == port::kErrorNone)
        flushError = port::FlushFile(handle);
    if (sCloseWatcher != nullptr)
        sCloseWatcher->FileClosing(mSpec);
    const uint32_t closeError = port::CloseFile(handle);
    CheckWrite(flushError, mSpec);
    Check(closeError);
}

bool CPFileStream::Exists()
{
    // A path too long to be held names no file (its cut form would name another).
    if (FileSpecPathLength(mSpec) > size_t(kPStringMax))
        return false;
    uint32_t attributes = port::kInvalidAttributes;
    return port::GetFileAttributes(StreamPathOf(mSpec), attributes) == port::kErrorNone;
}

void CPFileStream::MoveTo(const CPFileSpec& target)
{
    Check(port::MoveFile(StreamPathOf(mSpec), StreamPathOf(target)));
    mSpec = target;
}

void CPFileStream::Rename(ConstPStr name)
{
    CPFileSpec target = mSpec;
    CopyPString(target.name, name);
    MoveTo(target);
}

void CPFileStream::SetFileType(FourCharCode type)
{
    CPFileSpec target = mSpec;
    target.type = type;
    MoveTo(target);
}

void CPFileStream::Delete()
{
    Check(port::DeleteFile(StreamPathOf(mSpec)));
}

bool CPFileStream::IsReadOnly()
{
    if (FileSpecPathLength(mSpec) > size_t(kPStringMax))
        return true;
    uint32_t attributes = port::kInvalidAttributes;
    port::GetFileAttributes(StreamPathOf(mSpec), attributes);
    return (attributes & port::kAttributeReadOnly) != 0;
}

FourCharCode CPFileStream::GetFileType(bool upperCase)
{
    FourCharCode type = mSpec.type;
    if (!upperCase)
        return type;
    for (int i = 1; i < 4; ++i) {
        const uint8_t c = uint8_t(type >> (8 * i));
        if (c >= 'a' && c <= 'z')
            type = (type & ~(FourCharCode(0xFF) << (8 * i))) | (FourCharCode(c - 'a' + 'A') << (8 * i));
    }
    return type;
}

int32_t CPFileStream::GetCreationDate()
{
    port::FileTimes times;
    Check(port::GetFileTimes(StreamPathOf(mSpec), times));
    return LocalDayDate(times.creation);
}

int32_t CPFileStream::GetModificationDate()
{
    port::FileTimes times;
    Check(port::GetFileTimes(StreamPathOf(mSpec), times));
    return LocalDayDate(times.modification);
}
