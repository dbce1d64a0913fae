#pragma once
// Files and folders for the program, named by paths in the program's form (Windows-1252,
// '\' between folders; /home/a is held as \home\a), with the Windows meaning the program
// relies on: a rename never replaces, exclusive opens refuse each other, Windows error numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace port {

// The Windows error numbers that the program shows. 0 is success.
constexpr uint32_t kErrorNone = 0;
constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorPathNotFound = 3;
constexpr uint32_t kErrorTooManyOpenFiles = 4;
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorInvalidHandle = 6;
constexpr uint32_t kErrorNotEnoughMemory = 8;
constexpr uint32_t kErrorNotSameDevice = 17;
constexpr uint32_t kErrorGeneralFailure = 31;
constexpr uint32_t kErrorSharingViolation = 32;
constexpr uint32_t kErrorFileExists = 80;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorDiskFull = 112;
constexpr uint32_t kErrorNegativeSeek = 131;
constexpr uint32_t kErrorDirNotEmpty = 145;
constexpr uint32_t kErrorFilenameTooLong = 206;
constexpr uint32_t kErrorIoDevice = 1117;
// The owner or group of a file that the system does not let this user give to another file.
constexpr uint32_t kErrorInvalidOwner = 1307;

// The one translation of a C library error number (ENOENT gives kErrorFileNotFound).
uint32_t ErrorFromErrno(int errnoValue);

// Program form <-> the OS form ('/' and UTF-8).
std::string ToSystemPath(std::string_view path);
std::string FromSystemPath(std::string_view systemPath);
// The program form of a path the person hands the program (given to it, dropped on it, chosen),
// when that form names the entry exactly; false when a character of it is one Windows-1252 lacks
// ("Livret 🐷", "Банк": the form would hold '?' there), or when its accents are written apart and
// the folder also holds the composed spelling, another entry the program's form would reach.
bool ProgramPathOf(std::string_view systemPath, std::string& path);

// The OS form of an existing entry: the exact name when it is there, otherwise each missing
// part of the path found without regard to case. A path that cannot be found is only converted.
std::string FindExistingPath(std::string_view path);

// True when the two paths name one file however they are spelled: through a link to the file or
// to a folder above it, a bind mount, another letter case or a second hard link (the device and
// inode of what each reaches). Two paths to no file are one when their folders are one folder and
// their names the same without regard to case; an existing file and a missing one never are.
bool SameFileEntry(std::string_view a, std::string_view b);

// Entry attributes, with the Windows bit values.
constexpr uint32_t kAttributeReadOnly = 1;
constexpr uint32_t kAttributeHidden = 2; // a file (not a folder) named with a leading '.'
constexpr uint32_t kAttributeSystem = 4; // never set here
constexpr uint32_t kAttributeDirectory = 16;
constexpr uint32_t kAttributeNormal = 128;
constexpr uint32_t kInvalidAttributes = 0xFFFFFFFFu;

// On failure `attributes` is kInvalidAttributes.
uint32_t GetFileAttributes(std::string_view path, uint32_t& attributes);

// Seconds since 1970 in universal time.
struct FileTimes {
    int64_t creation = 0; // birth time where the file system keeps it, else the last write
    int64_t modification = 0;
};
uint32_t GetFileTimes(std::string_view path, FileTimes& times);

// Open files. Access and sharing as in Windows: an open is refused with kErrorSharingViolation
// while another open of the file (in this process or another) does not share with it.
using FileHandle = int;
constexpr FileHandle kInvalidFileHandle = -1;
constexpr uint32_t kAccessRead = 1;
constexpr uint32_t kAccessWrite = 2;
constexpr uint32_t kShareNone = 0;
constexpr uint32_t kShareReadWrite = 3;

// Opens an existing file, never creates one.
uint32_t OpenExistingFile(std::string_view path, uint32_t access, uint32_t share, FileHandle& handle);
// Creates a file that must not exist yet (kErrorFileExists otherwise, whatever the case).
uint32_t CreateNewFile(std::string_view path, uint32_t access, uint32_t share, FileHandle& handle);
// Closes and invalidates the handle; closing kInvalidFileHandle does nothing.
uint32_t CloseFile(FileHandle& handle);
// Writes what was written through the handle to the disk; a handle opened for reading has nothing
// to write.
uint32_t FlushFile(FileHandle handle);
// origin 0 from the start, 1 from the current position, 2 from the end.
uint32_t SeekFile(FileHandle handle, int64_t offset, int origin, int64_t& position);
uint32_t ReadFile(FileHandle handle, void* bytes, uint32_t count, uint32_t& done);
// Reads from a byte offset of the file in one call, leaving the file position where it was;
// `done` stops short at the end of the file.
uint32_t ReadFileAt(FileHandle handle, int64_t offset, void* bytes, uint32_t count, uint32_t& done);
uint32_t WriteFile(FileHandle handle, const void* bytes, uint32_t count, uint32_t& done);
// Writes at a byte offset of the file in one call, leaving the file position where it was.
uint32_t WriteFileAt(FileHandle handle, int64_t offset, const void* bytes, uint32_t count, uint32_t& done);
// Cuts or extends the file at the current position.
uint32_t SetEndOfFile(FileHandle handle);
uint32_t GetFileSize(FileHandle handle, int64_t& size);
// The open file's length and last write (nanoseconds since 1970) in one look.
uint32_t GetOpenFileStamp(FileHandle handle, int64_t& size, int64_t& modified);
// What another program may have done to an open file, seen in one look.
struct OpenFileLook {
    // The entry the path names now is the open file (the same device and inode): false once
    // another program has renamed another file over it or removed it.
    bool atPath = false;
    int64_t size = 0;
    // The open file may no longer be written: for a file of ours, its owner's write bit is off
    // (as "chmod a-w" leaves it, whoever runs the program); for another's, we may not write it.
    bool readOnly = false;
    // The last write to the file, in nanoseconds since 1970: another program's write in place moves
    // it away from what this program's own writes left.
    int64_t modified = 0;
};
uint32_t LookAtOpenFile(FileHandle handle, std::string_view path, OpenFileLook& look);

// Moves or renames a file or folder; an existing target is never replaced (kErrorFileExists),
// except by the same entry under another case.
uint32_t MoveFile(std::string_view from, std::string_view to);
// Deletes the file of that exact name (its accents however composed); another letter case of the
// name is another file, never deleted for it (kErrorFileNotFound).
uint32_t DeleteFile(std::string_view path);
// Puts the file `from` in the place of `to` in one step, `from` gone after; `to` need not exist.
// Only the exact name `to` is replaced: when it is missing and another letter case of it is there,
// nothing is done (kErrorFileExists; `FindOtherCaseEntry` names it). A link at `to` stays a link:
// the file it leads to is replaced, on its own file system when that is another one.
uint32_t ReplaceFile(std::string_view from, std::string_view to);
// Gives the file `from` the owner, group and mode of the file at `to` (through links) when there is
// one, so that the people who share a folder keep reaching the file that takes its place:
// kErrorInvalidOwner, nothing changed, when the system does not let this user give them.
// ReplaceFile and ReplaceFileContents do it themselves; a pair asks it of both files before either
// is put in place.
uint32_t TakeOwnerAndMode(std::string_view from, std::string_view to);
// The entry that another letter case of the name reaches when the exact name (its accents however
// composed) is missing; empty otherwise. Program form.
std::string FindOtherCaseEntry(std::string_view path);
// Copies contents, permissions and last-write time.
uint32_t CopyFile(std::string_view from, std::string_view to, bool failIfExists);
uint32_t CreateFolder(std::string_view path);
// Removes an empty folder (a delete: a point of the write faults when names fail).
uint32_t RemoveEmptyFolder(std::string_view path);

// A folder's entries, "." and ".." first, then the others by name.
struct FolderEntry {
    std::string name; // program form
    uint32_t attributes = 0;
};
uint32_t ListFolder(std::string_view path, std::vector<FolderEntry>& entries);

// Replaces the whole file safely: the data goes to a temporary file beside it (".<name>.XXXXXX",
// hidden), reaches the disk, and is renamed into place, so a crash leaves either the old or the
// new file. A link stays a link: the file it leads to is replaced. A replace that succeeds removes what interrupted replaces of the same file left.
uint32_t ReplaceFileContents(std::string_view path, std::string_view data);
// Removes the temporary files that replaces of `path` left when they were cut short (a kill),
// never one that a replace still writes; answers how many.
int RemoveReplaceLeftovers(std::string_view path);
// The same for every file of the folder that holds `path` (a leftover whose file is not there
// stays); answers how many.
int RemoveReplaceLeftoversBeside(std::string_view path);
uint32_t ReadFileContents(std::string_view path, std::string& data);

} // namespace port
