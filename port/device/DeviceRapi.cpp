/*
 * Emulates a remote link to a device with local files, a tab-separated registry text and
 * dynamically loaded libraries. CeRapiInitEx reads the Link file and sets the process-wide
 * LinkState; opening keys or files, deleting, renaming and invoking need that link up, and
 * CeRapiUninit drops the open handles. Device paths pass through DeviceSystemPath before they
 * reach the OS. File calls leave their error in the shared state for CeGetLastError, while
 * registry calls return it directly. Nothing locks the shared state, so callers keep to one thread
 * at a time.
 */
#include "port/device/DeviceRapi.h"

#include "port/device/DeviceSettings.h"
#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace port::device {

namespace {

struct RegistryEntry {
    uint32_t hive = 0;
    std::string key;
    std::string name;
    std::string value;
};

// The counters and lastError outlive CeRapiUninit: a handle kept from an earlier link is then
// simply unknown to the next one, instead of naming another file or key.
struct LinkState {
    bool up = false;
    uint32_t lastError = 0;
    std::map<uint32_t, std::pair<uint32_t, std::string>> keys; // handle: hive, key
    // The map owns the OS descriptors; CeCloseHandle or CeRapiUninit closes them.
    std::map<RapiFile, int> files;
    uint32_t nextKey = 1;
    RapiFile nextFile = 1;
};

LinkState& Link()
{
    static LinkState link;
    return link;
}

// Folds ASCII letters only. The bytes of other UTF-8 characters pass unchanged, so "É" and "é"
// stay different names.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

std::string RegistryPath()
{
    return DeviceFolder() + "\\Registry.ini";
}

// A file that cannot be read gives an empty registry. A line with fewer than three tabs is
// skipped, so the next SaveRegistry does not write it back.
std::vector<RegistryEntry> LoadRegistry()
{
    std::vector<RegistryEntry> entries;
    std::string text;
    if (ReadFileContents(RegistryPath(), text) != kErrorNone)
        return entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // hive TAB key TAB name TAB value
        std::vector<std::string> fields;
        size_t start = 0;
        // Stops after three fields with `start` just past the third tab, so the value is the whole
        // rest of the line, even when empty.
        for (size_t at; fields.size() < 3 && (at = line.find('\t', start)) != std::string::npos;
             start = at + 1)
            fields.push_back(line.substr(start, at - start));
        if (fields.size() != 3)
            continue;
        RegistryEntry entry;
        // The hive is hexadecimal without a prefix, as SaveRegistry writes it: 80000002 stands for
        // kHkeyLocalMachine.
        entry.hive = uint32_t(std::strtoul(fields[0].c_str(), nullptr, 16));
        entry.key = fields[1];
        entry.name = fields[2];
        entry.value = line.substr(start);
        entries.push_back(std::move(entry));
    }
    return entries;
}

uint32_t SaveRegistry(const std::vector<RegistryEntry>& entries)
{
    std::ostringstream out;
    for (const RegistryEntry& e : entries)
        out << std::hex << e.hive << std::dec << '\t' << e.key << '\t' << e.name << '\t' << e.value << '\n';
    std::string folder = DeviceFolder();
    // Creates the parents from the top down; searching from 1 steps over the leading backslash.
    // "\a\b\c" creates "\a", "\a\b" and then the whole path. The results are ignored because a
    // level may already exist, and the answer is that of the file write.
    for (size_t at = folder.find('\\', 1); at != std::string::npos; at = folder.find('\\', at + 1))
        CreateFolder(folder.substr(0, at));
    CreateFolder(folder);
    return ReplaceFileContents(RegistryPath(), out.str());
}

bool SameKey(const RegistryEntry& e, uint32_t hive, std::string_view key)
{
    return e.hive == hive && Lower(e.key) == Lower(key);
}

// Answers false so that a caller can record the error and fail in one expression, as in `ok ||
// Fail(error)`.
bool Fail(uint32_t error)
{
    Link().lastError = error;
    return false;
}

// Gives -1 for an unknown handle. CeRapiUninit empties the map, so the calls using this need no
// separate check of the link.
int FileOf(RapiFile file)
{
    const auto found = Link().files.find(file);
    return found == Link().files.end() ? -1 : found->second;
}

// The name in `folder` matching `name` whatever its case, else `name` itself.
std::string MatchCase(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return name;
    std::string match = name;
    while (const dirent* entry = ::readdir(dir)) {
        // The first match in directory order wins, so names within one folder should differ by
        // more than case.
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            match = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return match;
}

} // namespace

std::optional<std::string> DeviceSystemPath(std::u16string_view devicePath)
{
    if (devicePath.empty() || devicePath.front() != u'\\')
        return std::nullopt;
    std::string path = ToSystemPath(DeviceFileRoot());
    size_t start = 1;
    // For "\Docs\a.txt" the parts are "Docs" and "a.txt", each matched inside the path built so
    // far. For "\" alone the single part is empty and the result is the root. A name not found
    // keeps its given spelling, which lets a new file be created.
    while (start <= devicePath.size()) {
        size_t end = devicePath.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = devicePath.size();
        const std::u16string_view part = devicePath.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue; // a doubled backslash names the same folder
        // A ".." would let the result climb above the device root.
        if (part == u"." || part == u"..")
            return std::nullopt;
        // The OS would take a "/" inside a part as one more separator, which this loop has not
        // checked.
        for (char16_t c : part)
            if (c < 0x20 || c == u':' || c == u'/')
                return std::nullopt;
        path += '/' + MatchCase(path, Utf16ToUtf8(part));
    }
    return path;
}

// Any link text that does not begin with "down", the empty text included, brings the link up. A
// link that stays down still answers 0 here; the caller learns of it from WaitForRapiEvent.
int32_t CeRapiInitEx(RapiInit& init)
{
    if (init.cbSize != 12 || Link().up)
        return int32_t(0x80004005);
    std::string state;
    ReadFileContents(DeviceFolder() + "\\Link", state);
    init.signalled = state.rfind("down", 0) != 0;
    init.hrRapiInit = 0;
    Link().up = init.signalled;
    return 0;
}

uint32_t WaitForRapiEvent(const RapiInit& init, uint32_t)
{
    return init.signalled ? 0 : 258;
}

int32_t CeRapiUninit()
{
    LinkState& link = Link();
    // The handles are released before the link is tested, so this clean-up happens even when the
    // answer is an error.
    for (auto& [handle, fd] : link.files)
        ::close(fd);
    link.files.clear();
    link.keys.clear();
    if (!link.up)
        return int32_t(0x8007048F);
    link.up = false;
    return 0;
}

bool RapiLinkUp()
{
    return Link().up;
}

uint32_t CeRegOpenKeyEx(uint32_t hive, std::u16string_view subKey, uint32_t& key)
{
    key = 0;
    if (!Link().up)
        return kRapiErrorNotConnected;
    const std::string name = Utf16ToUtf8(subKey);
    // A key exists only through its values: one without values is not found, nor is the mere
    // parent of a stored key, since the whole key text is compared. On failure `key` stays 0,
    // which is not a handle given out at the start since numbering begins at 1.
    for (const RegistryEntry& e : LoadRegistry()) {
        if (SameKey(e, hive, name)) {
            key = Link().nextKey++;
            Link().keys[key] = {hive, name};
            return 0;
        }
    }
    return kRapiErrorFileNotFound;
}

// The handle stands for a hive and key text, not for a snapshot: the registry file is read again
// on each query, so a value changed after the open is seen.
uint32_t CeRegQueryValueEx(uint32_t key, std::u16string_view name, uint32_t* type, uint8_t* data,
                           uint32_t* size)
{
    const auto open = Link().keys.find(key);
    if (!Link().up || open == Link().keys.end())
        return kRapiErrorInvalidHandle;
    const std::string wanted = Lower(Utf16ToUtf8(name));
    for (const RegistryEntry& e : LoadRegistry()) {
        if (!SameKey(e, open->second.first, open->second.second) || Lower(e.name) != wanted)
            continue;
        const std::u16string text = Utf8ToUtf16(e.value);
        // Bytes of UTF-16 with the terminator: "abc" needs (3 + 1) * 2 = 8.
        const uint32_t needed = uint32_t((text.size() + 1) * 2);
        if (type != nullptr)
            *type = 1; // a string
        if (size == nullptr)
            return 0;
        // A null buffer is a question about the size and succeeds; a short one fails. Both report
        // the needed size and leave the buffer untouched.
        if (data == nullptr || *size < needed) {
            *size = needed;
            return data == nullptr ? 0 : kRapiErrorMoreData;
        }
        // Runs one step past the text to write the terminator. Writing byte by byte fixes the low
        // byte first and asks no alignment of the caller's buffer.
        for (size_t i = 0; i <= text.size(); ++i) {
            const char16_t c = i < text.size() ? text[i] : u'\0';
            data[2 * i] = uint8_t(c & 0xFF);
            data[2 * i + 1] = uint8_t(c >> 8);
        }
        *size = needed;
        return 0;
    }
    return kRapiErrorFileNotFound;
}

uint32_t CeRegCloseKey(uint32_t key)
{
    return Link().keys.erase(key) == 1 ? 0 : kRapiErrorInvalidHandle;
}

RapiFile CeCreateFile(std::u16string_view path, uint32_t access, uint32_t, uint32_t disposition)
{
    if (!Link().up)
        return Fail(kRapiErrorNotConnected), kRapiInvalidFile;
    const std::optional<std::string> system = DeviceSystemPath(path);
    if (!system)
        return Fail(kRapiErrorInvalidName), kRapiInvalidFile;
    // Without the write bit the file is opened for reading, even if the read bit is absent too.
    int flags = (access & kRapiWrite) != 0 ? ((access & kRapiRead) != 0 ? O_RDWR : O_WRONLY) : O_RDONLY;
    if (disposition == kRapiCreateAlways)
        flags |= O_CREAT | O_TRUNC;
    else if (disposition != kRapiOpenExisting)
        return Fail(87), kRapiInvalidFile;
    const int fd = ::open(system->c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(errno == ENOENT    ? kRapiErrorFileNotFound
             : errno == ENOTDIR ? kRapiErrorPathNotFound
                                : kRapiErrorAccessDenied);
        return kRapiInvalidFile;
    }
    struct stat info {};
    // Opening a folder for reading succeeds at the OS level, so the type is checked afterwards and
    // only regular files get a handle.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(kRapiErrorAccessDenied), kRapiInvalidFile;
    }
    const RapiFile handle = Link().nextFile++;
    Link().files[handle] = fd;
    return handle;
}

bool CeReadFile(RapiFile file, void* bytes, uint32_t count, uint32_t& done)
{
    done = 0;
    const int fd = FileOf(file);
    if (fd < 0)
        return Fail(kRapiErrorInvalidHandle);
    // A single read, so `done` may be less than `count`. At the end of the file it is 0 and the
    // call still succeeds.
    const ssize_t n = ::read(fd, bytes, count);
    if (n < 0)
        return Fail(kRapiErrorAccessDenied);
    done = uint32_t(n);
    return true;
}

bool CeWriteFile(RapiFile file, const void* bytes, uint32_t count, uint32_t& done)
{
    done = 0;
    const int fd = FileOf(file);
    if (fd < 0)
        return Fail(kRapiErrorInvalidHandle);
    // Counted once per call and before the first byte, so a kill here leaves the file without any
    // of this call's data.
    CountFaultPoint();
    const char* at = static_cast<const char*>(bytes);
    // The OS may take fewer bytes than asked. `done` is also the offset of the next piece, and
    // after a failure it tells how much was written.
    while (done < count) {
        const ssize_t n = ::write(fd, at + done, count - done);
        if (n <= 0)
            return Fail(kRapiErrorAccessDenied);
        done += uint32_t(n);
    }
    return true;
}

bool CeFlushFileBuffers(RapiFile file)
{
    const int fd = FileOf(file);
    if (fd < 0)
        return Fail(kRapiErrorInvalidHandle);
    return ::fsync(fd) == 0 || Fail(kRapiErrorAccessDenied);
}

bool CeCloseHandle(RapiFile file)
{
    const int fd = FileOf(file);
    if (fd < 0)
        return Fail(kRapiErrorInvalidHandle);
    // The handle is forgotten before the close, so a failed close cannot lead CeRapiUninit to
    // close the same descriptor number again.
    Link().files.erase(file);
    return ::close(fd) == 0 || Fail(kRapiErrorAccessDenied);
}

bool CeDeleteFile(std::u16string_view path)
{
    if (!Link().up)
        return Fail(kRapiErrorNotConnected);
    const std::optional<std::string> system = DeviceSystemPath(path);
    if (!system)
        return Fail(kRapiErrorInvalidName);
    return ::unlink(system->c_str()) == 0 ||
           Fail(errno == ENOENT ? kRapiErrorFileNotFound : kRapiErrorAccessDenied);
}

// The target is also matched whatever its case: moving onto "\A.TXT" when "a.txt" exists replaces
// that file and keeps the spelling "a.txt".
bool CeMoveFileReplace(std::u16string_view from, std::u16string_view to)
{
    if (!Link().up)
        return Fail(kRapiErrorNotConnected);
    const std::optional<std::string> source = DeviceSystemPath(from);
    const std::optional<std::string> target = DeviceSystemPath(to);
    if (!source || !target)
        return Fail(kRapiErrorInvalidName);
    // A kill at this point leaves both names as they were.
    CountFaultPoint();
    if (::rename(source->c_str(), target->c_str()) != 0)
        return Fail(errno == ENOENT ? kRapiErrorFileNotFound : kRapiErrorAccessDenied);
    // The rename itself made durable: the folder's entry.
    const std::string folder = target->substr(0, target->rfind('/'));
    // A failure to open or flush the folder does not change the answer, because the rename has
    // already taken place.
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

uint32_t CeGetLastError()
{
    return Link().lastError;
}

int32_t CeRapiInvoke(std::u16string_view dllPath, std::string_view function, std::string_view input,
                     std::string* output)
{
    if (output != nullptr)
        output->clear();
    // Failures of the link itself are put in HRESULT form: error 55 becomes 0x80070037. The
    // function's own answer is returned unchanged.
    if (!Link().up)
        return int32_t(0x80070000 | kRapiErrorNotConnected);
    const std::optional<std::string> system = DeviceSystemPath(dllPath);
    if (!system)
        return int32_t(0x80070000 | kRapiErrorInvalidName);
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load rather
    // than the call. Each load failure is reported as file not found.
    void* library = ::dlopen(system->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return int32_t(0x80070000 | kRapiErrorFileNotFound);
    using Entry = int32_t (*)(uint32_t, uint8_t*, uint32_t*, uint8_t**, void*);
    const auto entry = reinterpret_cast<Entry>(::dlsym(library, std::string(function).c_str()));
    if (entry == nullptr) {
        ::dlclose(library);
        return int32_t(0x80070000 | kRapiErrorProcNotFound);
    }
    // The input is the caller's to give away: the function may keep or free nothing of it.
    std::string in(input);
    uint32_t cbOut = 0;
    uint8_t* out = nullptr;
    const int32_t answer =
        entry(uint32_t(in.size()), reinterpret_cast<uint8_t*>(in.data()), &cbOut, &out, nullptr);
    // The function must allocate its output with malloc, since it is released with free, and must
    // set `cbOut` to its length. The buffer is freed even when the caller wants no output.
    if (out != nullptr) {
        if (output != nullptr)
            output->assign(reinterpret_cast<const char*>(out), cbOut);
        std::free(out);
    }
    ::dlclose(library);
    return answer;
}

uint32_t SetDeviceRegistryString(uint32_t hive, std::string_view key, std::string_view name,
                                 std::string_view value)
{
    // A tab would shift the fields of the stored line, and a line break would split it into two
    // records.
    for (std::string_view text : {key, name, value})
        if (text.find_first_of("\t\n\r") != std::string_view::npos)
            return kRapiErrorInvalidName;
    std::vector<RegistryEntry> entries = LoadRegistry();
    for (RegistryEntry& e : entries) {
        if (SameKey(e, hive, key) && Lower(e.name) == Lower(name)) {
            // Only the value changes; the key and name keep the spelling they were first stored
            // with.
            e.value = value;
            return SaveRegistry(entries);
        }
    }
    entries.push_back({hive, std::string(key), std::string(name), std::string(value)});
    return SaveRegistry(entries);
}

uint32_t DeleteDeviceRegistryValue(uint32_t hive, std::string_view key, std::string_view name)
{
    std::vector<RegistryEntry> entries = LoadRegistry();
    // Removing a value that does not exist is no error; the file is rewritten all the same.
    std::erase_if(entries, [&](const RegistryEntry& e) {
        return SameKey(e, hive, key) && Lower(e.name) == Lower(name);
    });
    return SaveRegistry(entries);
}

std::optional<std::string> GetDeviceRegistryString(uint32_t hive, std::string_view key, std::string_view name)
{
    for (const RegistryEntry& e : LoadRegistry())
        if (SameKey(e, hive, key) && Lower(e.name) == Lower(name))
            return e.value;
    return std::nullopt;
}

// Takes effect at the next CeRapiInitEx; a link already up does not read the file again.
uint32_t SetDeviceLinkUp(bool up)
{
    return ReplaceFileContents(DeviceFolder() + "\\Link", up ? "up\n" : "down\n");
}

void CountFaultPoint()
{
    static long count = 0;
    const char* at = std::getenv("VIRELLE_DEVICE_KILL_AT");
    // The count advances only while the variable is set. With the value 3 the third call kills the
    // process; a text that is not a number reads as 0 and never matches, as the count starts at 1.
    // SIGKILL cannot be caught, so no destructor or buffer flush runs.
    if (at != nullptr && ++count == std::strtol(at, nullptr, 10))
        ::raise(SIGKILL);
}

} // namespace port::device
