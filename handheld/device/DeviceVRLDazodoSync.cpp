/*
 * Answers a device sync manager's calls about a single placeholder file in the device's root. The
 * exported C functions compare the type name, then hand over to one process-wide type object,
 * which creates handlers and fills in the caller's records. A handler moves the file's bytes:
 * Setup comes first, then GetPacket or SetPacket, then Reset, which after a write stores the new
 * id and time in a small state file. The file system is the sole index of objects, since an id is
 * derived from the file's inode and looked up again by scanning the root. The chosen partner is
 * shared state, set when a handler is created and read when a synchronisation is recorded.
 */
#include "handheld/device/DeviceVRLDazodoSync.h"

#include "port/device/DeviceRapi.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

#define DEVICE_EXPORT __attribute__((visibility("default")))

namespace {

constexpr const char16_t* kPlaceholder = u"\\sample.txt";
constexpr const char16_t* kStateFile = u"\\sample.dat";
// Failure codes have the top bit set and so are negative as int32_t, while kLastPacket is positive
// and carries data with it.
constexpr int32_t kObjectNotReadable = int32_t(0x80140101);
constexpr int32_t kObjectNotWritable = int32_t(0x80140100);
constexpr int32_t kLastPacket = 0x00140001;

// Built on the first call and kept until the process ends, so the partner chosen through
// InitObjType still holds when a later ObjectNotify records the state.
CDeviceObjType& TheType()
{
    static CDeviceObjType type;
    return type;
}

// A path that cannot be mapped becomes an empty string; callers test for it or let the system call
// fail on it.
std::string SystemPath(const char16_t* devicePath)
{
    return port::device::DeviceSystemPath(devicePath).value_or(std::string());
}

// The last-write time of a device file as a FILETIME (100 ns units since 1601).
bool LastWrite(const char16_t* devicePath, uint64_t& time, uint32_t* size = nullptr)
{
    // Only a regular file counts, so a directory of the same name reads as no placeholder. On
    // failure time and size keep the caller's values.
    struct stat info {};
    const std::string path = SystemPath(devicePath);
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // 11644473600 is the number of seconds from 1601 to 1970: a file written at 1970-01-01
    // 00:00:00 gives 116444736000000000.
    time =
        (uint64_t(info.st_mtim.tv_sec) + 11644473600ULL) * 10000000ULL + uint64_t(info.st_mtim.tv_nsec) / 100;
    if (size != nullptr)
        *size = uint32_t(info.st_size);
    return true;
}

bool SameName(const char16_t* a, const char16_t* b)
{
    // Two null names do not match, so a record without a type name is never taken for this type.
    if (a == nullptr || b == nullptr)
        return false;
    return std::u16string_view(a) == std::u16string_view(b);
}

} // namespace

uint32_t DeviceObjectId(const char16_t* devicePath)
{
    struct stat info {};
    const std::string path = SystemPath(devicePath);
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return 0;
    // The id is the low 32 bits of the inode. Zero is kept for "no such file", so an inode whose
    // low bits are all zero is given 1.
    return uint32_t(info.st_ino) == 0 ? 1 : uint32_t(info.st_ino);
}

// Turns an id back into a path by computing the id of each root entry until one matches.
// Subfolders are not entered, and devicePath is written only on success.
bool DescribeDeviceObject(uint32_t oid, std::u16string& devicePath)
{
    if (oid == 0)
        return false;
    const std::string root = SystemPath(u"\\");
    DIR* dir = ::opendir(root.c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // A backslash inside a host file name would read as a separator in the device path, so
        // such entries are passed over.
        if (name == "." || name == ".." || name.find_first_of(":\\") != std::string::npos)
            continue;
        std::u16string candidate = u"\\";
        for (unsigned char c : name)
            candidate += char16_t(c); // names of the root are ASCII on the device emulation
        if (DeviceObjectId(candidate.c_str()) == oid) {
            devicePath = candidate;
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Rewrites the 28-byte record: the id at 0, two 4-byte flags at 4 and 8, two 8-byte times at 12
// and 20. Partner 1 therefore sets the flag at 8 and the time at 20. The old record is read first
// so that the other partner's flag and time survive.
void CDeviceObjType::MarkSynchronised(uint32_t oid)
{
    // The state record: placeholder id, synchronised flag and last-write time of each partner.
    uint8_t state[28] = {};
    const std::string path = SystemPath(kStateFile);
    if (path.empty())
        return;
    if (const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        // A short record is dropped as a whole, so that no half-read flag or time is written back.
        if (::read(fd, state, sizeof state) != ssize_t(sizeof state))
            std::memset(state, 0, sizeof state);
        ::close(fd);
    }
    uint64_t time = 0;
    // When there is no placeholder, time stays 0 and that is what gets stored.
    LastWrite(kPlaceholder, time);
    std::memcpy(state, &oid, 4);
    const uint32_t one = 1;
    std::memcpy(state + 4 + 4 * partner, &one, 4);
    std::memcpy(state + 12 + 8 * partner, &time, 8);
    if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, state, sizeof state);
        ::close(fd);
    }
}

// The new handler starts with one reference, which belongs to the caller. The partner changes only
// once the allocation has succeeded.
bool CDeviceObjType::CreateObjHandler(CDeviceObjHandler** out, uint32_t partnerBit)
{
    if (out == nullptr)
        return false;
    *out = new (std::nothrow) CDeviceObjHandler(this);
    if (*out == nullptr)
        return false;
    // The partner is an index into the state record, which has room for two, so it must stay 0 or
    // 1.
    if ((partnerBit & 1) != 0)
        partner = 0;
    else if ((partnerBit & 2) != 0)
        partner = 1;
    return true;
}

// The order of the tests matters: a clear request is answered before the file flag and the object
// id are looked at, so it needs neither.
bool CDeviceObjType::NotifyObject(OBJNOTIFY* notify)
{
    if (notify->cbStruct < kObjNotifyMinimumSize)
        return false;
    uint64_t time = 0;
    if ((notify->uFlags & ONF_CLEAR_CHANGE) != 0) {
        // Kept as the device manager expects it: false once the placeholder is recorded.
        if (!LastWrite(kPlaceholder, time))
            return true;
        MarkSynchronised(DeviceObjectId(kPlaceholder));
        return false;
    }
    if ((notify->uFlags & ONF_FILE) == 0)
        return false;
    std::u16string path;
    if (!DescribeDeviceObject(notify->oidObject, path) || path != kPlaceholder)
        return false;
    // The id list has one element and points into the caller's own record, so nothing is allocated
    // and it lives as long as that record.
    notify->poid = &notify->oidObject;
    if ((notify->uFlags & ONF_DELETED) != 0) {
        notify->cOidDel = 1;
        return true;
    }
    if ((notify->uFlags & ONF_CHANGED) != 0) {
        notify->cOidChg = 1;
        return true;
    }
    // With neither a delete nor a change flag, the file itself decides which of the two counts
    // becomes 1.
    const bool exists = LastWrite(kPlaceholder, time);
    notify->cOidDel = exists ? 0 : 1;
    notify->cOidChg = exists ? 1 : 0;
    return true;
}

bool CDeviceObjType::FillObjTypeInfo(OBJTYPEINFO* info)
{
    info->cObjects = 0;
    info->cbAllObj = 0;
    std::memset(info->szName, 0, sizeof info->szName);
    // Copies 11 characters, 22 bytes, without a terminator; the zeroing just before supplies it.
    std::memcpy(info->szName, kPlaceholder, std::char_traits<char16_t>::length(kPlaceholder) * 2);
    uint64_t time = 0;
    uint32_t size = 0;
    // Without a placeholder the counts stay 0 and the two time fields are left as the caller
    // passed them.
    if (LastWrite(kPlaceholder, time, &size)) {
        info->cObjects = 1;
        info->cbAllObj = size;
        info->ftLastModifiedLow = uint32_t(time);
        info->ftLastModifiedHigh = uint32_t(time >> 32);
    }
    return true;
}

int32_t CDeviceObjHandler::QueryInterface(const port::device::Guid& iid, void** out)
{
    if (out == nullptr)
        return port::device::kE_INVALIDARG;
    if (!(iid == port::device::kIID_IUnknown) && !(iid == port::device::kIID_IReplObjHandler)) {
        *out = nullptr;
        return port::device::kE_NOINTERFACE;
    }
    *out = this;
    // The pointer handed out counts as a reference of its own and needs its own Release.
    AddRef();
    return 0;
}

uint32_t CDeviceObjHandler::AddRef()
{
    return uint32_t(__atomic_add_fetch(&mReferences, 1, __ATOMIC_SEQ_CST));
}

uint32_t CDeviceObjHandler::Release()
{
    const int32_t left = __atomic_sub_fetch(&mReferences, 1, __ATOMIC_SEQ_CST);
    if (left == 0)
        delete this;
    return uint32_t(left);
}

// Keeps the caller's pointer, not a copy: GetPacket reads oid through it and SetPacket writes
// oidNew, so the record must outlive the transfer. Only a read allocates the packet buffer.
int32_t CDeviceObjHandler::Setup(DEVICEREPLSETUP* setup)
{
    if (setup == nullptr)
        return int32_t(0x80070057);
    if (setup->fRead != 0) {
        mReadSetup = setup;
        mPacket.reset(new (std::nothrow) char[kPacketSize]);
        if (!mPacket)
            return int32_t(0x8007000E);
    } else {
        mWriteSetup = setup;
    }
    return 0;
}

int32_t CDeviceObjHandler::Reset(DEVICEREPLSETUP* setup)
{
    if (setup == nullptr)
        return int32_t(0x80070057);
    // The record's address tells which transfer ends. Once the buffer is freed, GetPacket answers
    // kObjectNotReadable until the next read Setup.
    if (setup == mReadSetup)
        mPacket.reset();
    if (setup == mWriteSetup)
        mType->MarkSynchronised(setup->oidNew);
    return 0;
}

int32_t CDeviceObjHandler::GetPacket(const char** data, uint32_t* size, uint32_t)
{
    if (data == nullptr || size == nullptr)
        return int32_t(0x80070057);
    *data = nullptr;
    *size = 0;
    std::u16string path;
    if (mReadSetup == nullptr || !mPacket || !DescribeDeviceObject(mReadSetup->oid, path))
        return kObjectNotReadable;
    const int fd = ::open(SystemPath(path.c_str()).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return kObjectNotReadable;
    // One read of at most kPacketSize bytes makes up the whole transfer, hence the last-packet
    // answer. The data stays in the handler's buffer and is valid until Reset or the next Setup
    // for reading.
    const ssize_t n = ::read(fd, mPacket.get(), kPacketSize);
    ::close(fd);
    if (n < 0)
        return kObjectNotReadable;
    *data = mPacket.get();
    *size = uint32_t(n);
    return kLastPacket;
}

int32_t CDeviceObjHandler::SetPacket(const char* data, uint32_t size)
{
    if (data == nullptr)
        return int32_t(0x80070057);
    const std::string path = SystemPath(kPlaceholder);
    // Each call replaces the whole content. Truncating in place keeps the inode of an existing
    // file, and with it the object id.
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return kObjectNotWritable;
    const bool written = ::write(fd, data, size) == ssize_t(size);
    ::close(fd);
    if (!written)
        return kObjectNotWritable;
    const uint32_t oid = DeviceObjectId(kPlaceholder);
    if (oid == 0)
        return int32_t(0x80070002);
    // Reset later passes this id to MarkSynchronised, so it has to be set while the transfer is
    // still open.
    if (mWriteSetup != nullptr)
        mWriteSetup->oidNew = oid;
    return 0;
}

int32_t CDeviceObjHandler::DeleteObj(DEVICEREPLSETUP* setup)
{
    if (setup == nullptr)
        return int32_t(0x80070057);
    std::u16string path;
    if (!DescribeDeviceObject(setup->oid, path))
        return kObjectNotReadable;
    ::unlink(SystemPath(path.c_str()).c_str());
    return 0;
}

extern "C" {

// A null type asks to close and answers 1. The handler pointer is cleared before the name is
// compared, so a foreign type leaves the caller with null.
DEVICE_EXPORT int32_t InitObjType(const char16_t* type, CDeviceObjHandler** handler, uint32_t partnerBit)
{
    if (type == nullptr) {
        TheType().CloseObjType();
        return 1;
    }
    if (handler != nullptr)
        *handler = nullptr;
    if (!SameName(type, TheType().GetObjTypeName()))
        return 0;
    return TheType().CreateObjHandler(handler, partnerBit) ? 1 : 0;
}

DEVICE_EXPORT int32_t ObjectNotify(OBJNOTIFY* notify)
{
    if (notify == nullptr || !SameName(notify->szObjType, TheType().GetObjTypeName()))
        return 0;
    return TheType().NotifyObject(notify) ? 1 : 0;
}

DEVICE_EXPORT int32_t GetObjTypeInfo(OBJTYPEINFO* info)
{
    if (info == nullptr || !SameName(info->szObjType, TheType().GetObjTypeName()))
        return 0;
    return TheType().FillObjTypeInfo(info) ? 1 : 0;
}

DEVICE_EXPORT int32_t ReportStatus(const char16_t*, uint32_t code, uint32_t)
{
    // Code 2 removes the state record and the placeholder, so the next GetObjTypeInfo counts no
    // object. Other codes change nothing, and the answer is 1 in either case.
    if (code == 2) {
        for (const char16_t* file : {kStateFile, kPlaceholder}) {
            const std::string path = SystemPath(file);
            if (!path.empty())
                ::unlink(path.c_str());
        }
    }
    return 1;
}
}
