#pragma once
// A byte stream on a disk file named by a CPFileSpec, with the file operations the documents
// need: create with a type, open with a permission, rename, delete, attributes and dates.
// Failures of the system raise CPException with the system's error number.

#include "foundation/CPFileSpec.h"
#include "foundation/CPStream.h"

#include <cstdint>

// Open permissions.
constexpr uint8_t kPermissionReadWrite = 1; // read and write, shared with nobody
constexpr uint8_t kPermissionRead = 2;      // read, shared with nobody
constexpr uint8_t kPermissionWrite = 3;     // write, shared with nobody
constexpr uint8_t kPermissionShared = 4;    // read and write, shared for reading and writing

// Told of each file a stream is about to let go, while the stream still holds it, so that no other
// open can have written it yet: the sync engine notes what its run's close left in a file.
class CPFileCloseWatcher {
public:
    virtual ~CPFileCloseWatcher() = default;
    // Must not throw.
    virtual void FileClosing(const CPFileSpec& spec) = 0;
};

// Ordered from the least to the most serious: a file both cut and moved is moved.
enum class CPFileStanding : uint8_t {
    kInPlace,
    kReadOnly, // may no longer be written
    kCut,      // shorter than this stream has known it (emptied or cut by another program)
    // written in place by another program (another version copied over it, longer, as long or
    // older): its bytes are no longer those this stream wrote
    kRewritten,
    kMoved,    // the path now names another file, or none
};

class CPFileStream : public CPStream {
public:
    using OSHandle = int;
    static constexpr OSHandle kClosed = -1;

    explicit CPFileStream(const CPFileSpec& spec);
    // The file of that name, type 0, inside the folder that `folder` names.
    CPFileStream(const CPFileSpec& folder, ConstPStr name);
    ~CPFileStream() override;

    void Seek(int32_t offset, uint8_t mode) override;
    int32_t GetPos() override;
    void SetLength(int32_t length) override;
    int32_t GetLength() override;
    void Write(const void* bytes, int32_t& count) override;
    void Read(void* bytes, int32_t& count) override;
    // Writes at `offset` in one call, leaving the stream's position where it was; `count` comes
    // back as the bytes written.
    void WriteAt(int32_t offset, const void* bytes, int32_t& count);
    // Reads at `offset` in one call, leaving the stream's position where it was; `count` comes
    // back as the bytes read (fewer at the end of the file).
    void ReadAt(int32_t offset, void* bytes, int32_t& count) override;

    // Creates a new empty file of that type (deleting an existing one when `replace`); the
    // stream stays closed.
    virtual void Create(FourCharCode creator, FourCharCode type, bool replace);
    // Opens the existing file; a stream already open closes its earlier file first.
    virtual OSHandle Open(uint8_t permission);
    virtual void Close();
    virtual bool Exists();
    virtual bool IsInUse() { return false; }
    virtual void Rename(ConstPStr name);
    virtual void Delete();
    // True as well when the file cannot be reached.
    virtual bool IsReadOnly();
    virtual bool IsLocked() { return false; }
    virtual void GetSpec(CPFileSpec& spec) { spec = mSpec; }
    // Whoever takes the handle may move its position: the stream asks the system for it again.
    virtual OSHandle GetOSHandle()
    {
        mPosition = -1;
        return mHandle;
    }
    // What another program did to the open file since this stream opened it, in one look: renamed
    // another file over it or removed it, wrote into it (its length or last write not as this
    // stream's own writes left them), made it shorter than this stream has known it, or made it
    // read-only. A stream that is not open is in place. Its own writes since the last stamp
    // (StampOwnWrites) are known by the length they left: their last write is not asked.
    CPFileStanding Standing() const;
    // Where a door's work ends (a command stored, a write outside a command, an event): takes the
    // last write of every file written since the last stamp as the program's own, one look per
    // file, so that a write is never followed by a system call of its own. A file whose length is
    // not the one its own writes left keeps its earlier stamp: the next look sees another program.
    static void StampOwnWrites();
    // Whether another program wrote into the open file in place or cut it (kRewritten or kCut),
    // looked at once in a door's work (the first ask, look or write since the last stamp): such a
    // file takes no write of this stream any more, each refused in words naming it (49060 with
    // 49079 or 49043) before any byte.
    CPFileStanding WrittenBehind();
    virtual FourCharCode GetFileType(bool upperCase);
    // Renames the file to the new extension.
    virtual void SetFileType(FourCharCode type);
    virtual FourCharCode GetCreator() { return 0; }
    virtual void SetCreator(FourCharCode creator) {}
    // The local calendar day of the file's time, as the date of its midnight.
    virtual int32_t GetCreationDate();
    virtual int32_t GetModificationDate();

    // One watcher at a time; nullptr removes it.
    static void SetCloseWatcher(CPFileCloseWatcher* watcher) { sCloseWatcher = watcher; }
    static CPFileCloseWatcher* GetCloseWatcher() { return sCloseWatcher; }
    // Called before each write, length change and close of a file, and by other writers of the
    // documents' files (nullptr: none): a test stops the process there to see what an
    // interrupted writer leaves, or raises the system's error there (CPException) to see what a
    // failed write leaves: the write, length change or move does not happen; at a close the file
    // is closed and the error is the flush's (of a file written since it was opened).
    static void SetWritePointHook(void (*hook)()) { sWritePointHook = hook; }
    static void AtWritePoint()
    {
        ++sWritePoints;
        if (sWritePointHook != nullptr)
            sWritePointHook();
    }
    // The write points met so far by every file: a store that met none wrote nothing.
    static uint64_t WritePoints() { return sWritePoints; }

private:
    void MoveTo(const CPFileSpec& target);

    CPFileSpec mSpec;
    OSHandle mHandle = kClosed;
    bool mWritten = false; // written since it was opened: its close flushes something
    // The length the file had at the opening and has had since through this stream's own writes
    // and length changes: another program's cut shows against it.
    int64_t mKnownLength = 0;
    // The file's last write as the opening and this stream's own writes left it: another program's
    // write in place shows against it.
    int64_t mKnownModified = 0;
    // Written since its last write was stamped: listed among the streams due until the door's end.
    bool mStampDue = false;
    // The door's work in which the file was last looked at, and whether a look found it written
    // in place by another program (for good: its bytes are no longer the program's).
    mutable uint64_t mLookedInWork = 0;
    mutable CPFileStanding mWrittenBehind = CPFileStanding::kInPlace;
    void LookBeforeWrite();
    void OwnWriteDue();
    void StampOwnWrite();
    void ForgetStampDue();
    // The handle's position as this stream's own reads, writes and seeks left it (-1: not known),
    // so that a write learns the length it made without asking the system.
    int64_t mPosition = -1;
    static inline CPFileCloseWatcher* sCloseWatcher = nullptr;
    static inline void (*sWritePointHook)() = nullptr;
    static inline uint64_t sWritePoints = 0;
    // Counts the doors' works: each stamp ends one.
    static inline uint64_t sDoorWork = 1;
};

// Stamps the program's own writes when it goes out of scope: a door's work ends there, whichever
// way it leaves.
class OwnWritesStamp {
public:
    OwnWritesStamp() = default;
    ~OwnWritesStamp() { CPFileStream::StampOwnWrites(); }
    OwnWritesStamp(const OwnWritesStamp&) = delete;
    OwnWritesStamp& operator=(const OwnWritesStamp&) = delete;
};

// The more serious standing of a document's two open files (either may be null), and in `file`
// the one that has it (the main file when both stand alike).
CPFileStanding PairStanding(CPFileStream* main, CPFileStream* companion, CPFileSpec& file);
