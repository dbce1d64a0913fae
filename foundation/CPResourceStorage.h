#pragma once
// A store of byte blocks (resources) addressed by a four-character type and an int16 id, each
// with a name. Record sets read and write their records through it. Every operation of this
// base does nothing and answers 0, false or an empty name: a storage that holds nothing.

#include <cstdint>

class Str255;

// The longest name a storage keeps; longer names are cut when stored.
constexpr int kResourceNameMax = 99;

class CPResourceStorage {
public:
    CPResourceStorage() = default;
    virtual ~CPResourceStorage() = default;
    CPResourceStorage(const CPResourceStorage&) = delete;
    CPResourceStorage& operator=(const CPResourceStorage&) = delete;

    // The key under which the storage knows a type; passed to every later call.
    virtual uint32_t MapType(uint32_t type);
    virtual void ReleaseType(uint32_t key);
    // An id (never 0) that no record of the key uses yet.
    virtual int16_t NewUniqueId(uint32_t key);
    virtual bool Exists(uint32_t key, int16_t id);
    // Names compare without regard to case.
    virtual bool ExistsNamed(uint32_t key, const Str255& name);
    // Raises the integer code kErrAlreadyPresent when (key, id) is taken. `result` is left alone
    // by the stream storage.
    virtual void Add(uint32_t key, int16_t id, const Str255& name, const void* data, uint32_t size,
                     int16_t* result);
    virtual void Remove(uint32_t key, int16_t id);
    virtual int16_t Count(uint32_t key);
    virtual uint32_t GetSize(uint32_t key, int16_t id);
    // Copies the first min(bufferSize, stored size) bytes.
    virtual void Read(uint32_t key, int16_t id, void* buffer, uint32_t bufferSize);
    // Id 0 gives the empty name.
    virtual Str255& GetName(uint32_t key, int16_t id, Str255& name);
    // The record of that name (case ignored) with the lowest id.
    virtual int16_t IdByName(uint32_t key, const Str255& name);
    // The id of the n-th record of the key (from 1) in ascending order of the ids.
    virtual int16_t IdAt(uint32_t key, int16_t n);
    virtual void Write(uint32_t key, int16_t id, const void* data, uint32_t size);
    virtual void SetName(uint32_t key, int16_t id, const Str255& name);

    // For a caller about to read these records of the key one after the other: the storage may
    // fetch their bytes together now and answer the reads from them until EndReadAhead (or its
    // own next change). A caller ends it before anything else runs, so nothing read is kept
    // past the reads it was made for. This base reads each record when asked.
    virtual void BeginReadAhead(uint32_t key, const int16_t* ids, int32_t count);
    virtual void EndReadAhead();

    // A number that is new after every change of the records of that type and that no other
    // storage of the process has had, so that a reader may keep what it read of the type while
    // the number stays the same. 0 (this base) promises nothing: such a storage's records are
    // read again each time.
    virtual uint64_t GetChangeStamp(uint32_t key) const;

    // A run of changes outside a command (an import, a list's many records): the storage may
    // keep what the changes share (its index) in memory and write it once, when the outermost run
    // ends, with the run's overwrites through one journal, so that each change costs what it
    // changes. A change that fails inside a run is taken back alone. Runs nest. This base writes
    // each change as it comes. Use CPResourceChangeRun.
    virtual void BeginChangeRun();
    // Writes what the run left unwritten; when that fails, the run's changes are taken back and
    // the error passes on.
    virtual void EndChangeRun();
    // Ends a run whose changes are not to be kept: the outermost takes back every change of the
    // run, in memory and in the file (an inner one marks the outermost so). This base, which
    // writes each change as it comes, only ends it. Use CPResourceWholeChange.
    virtual void DropChangeRun();

protected:
    // A number never given before in this process (never 0).
    static uint64_t NewChangeStamp();
};

// A run of changes over a storage, for its scope: End writes what it left unwritten and raises
// when that fails; a run left by an error writes it at its destruction, where a failure is
// logged (the run's changes are then taken back, and the error that left goes on).
class CPResourceChangeRun {
public:
    explicit CPResourceChangeRun(CPResourceStorage& storage) : CPResourceChangeRun(storage, false) {}
    ~CPResourceChangeRun();
    CPResourceChangeRun(const CPResourceChangeRun&) = delete;
    CPResourceChangeRun& operator=(const CPResourceChangeRun&) = delete;
    void End();

protected:
    // `whole`: a run left by an error takes back every change of it instead.
    CPResourceChangeRun(CPResourceStorage& storage, bool whole);

private:
    CPResourceStorage* mStorage;
    bool mWhole;
};

// Changes over a storage that reach its file together or not at all (a budget cell's amount and
// its formula, an account's reference and what goes with it): End writes them whole, or raises
// with every change taken back; a failure that leaves the scope before End takes them all back.
class CPResourceWholeChange : public CPResourceChangeRun {
public:
    explicit CPResourceWholeChange(CPResourceStorage& storage) : CPResourceChangeRun(storage, true) {}
};
