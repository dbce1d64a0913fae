#pragma once
// The desktop's in-memory form of one handheld data file: the global data and the ten record
// arrays, appended record by record, read and written through the data file's one reader and
// writer. A run uses two: the source (the working copy pulled from the device) and the target
// (rebuilt by the merge, checked, then saved over the working copy).

#include "sync/provider/datafile/DazodoDataFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CDazodoDataFile {
public:
    CDazodoDataFile();

    // The global data of a new file.
    void InitGlobalData();
    // A new record of the kind `tag`: its size zeroed, every id a desktop id (flags 0x0FFF0001),
    // rates 1.0 for a currency, no value-date rule for a mode. Another tag sets only the flags.
    static void InitRecord(uint32_t tag, void* record);
    template <typename Record> static Record NewRecord()
    {
        Record record;
        InitRecord(Record::kTag, &record);
        return record;
    }
    // Appends a copy of the record and marks the container changed; 'DDDD' copies the 352 bytes
    // of global data without marking it; another tag only marks it.
    void PutRecord(uint32_t tag, const void* record);
    template <typename Record> void Put(const Record& record) { PutRecord(Record::kTag, &record); }

    // The file, in the program's path form (Windows-1252, '\' separators).
    void SetPath(std::u16string_view path);
    void SetPath(std::string_view path) { mPath = path; }
    const std::string& Path() const { return mPath; }

    // 0 read (an empty file too, which leaves the settings block as it was), 1 no file or a header
    // shorter than 360 bytes, 2 another version.
    int Load();
    // Whether the last Load read the whole file: 0 bytes, or the header and the ten chunks
    // complete, with nothing else.
    bool LoadedWhole() const { return mWhole; }
    // Writes when changed and the file exists (never creates it); then unchanged. Answers
    // whether nothing is left unwritten.
    bool Save();
    // The system error of the last Save that failed (0 after one that wrote).
    uint32_t SaveError() const { return mSaveError; }
    void Clear();
    void Close() { Clear(); }
    bool Dirty() const { return mDirty; }
    // The next Save writes, even a file that received no record (a rebuilt file left empty).
    void MarkChanged() { mDirty = true; }

    // Lookups by file id; the index of the first match.
    bool FindGroupe(uint32_t id, size_t& index) const;
    bool FindCompte(uint32_t groupeId, uint32_t id, size_t& index) const;
    // The entry of one list: the account's (compteId; 0 the group's own categories), whatever
    // its origin bit. Ids are local to their list: another account's or the group's list may
    // hold the same id for another entry.
    bool FindCategorie(uint32_t groupeId, uint32_t compteId, uint32_t id, DazodoCategorie& record,
                       size_t& index) const;
    bool FindAffectation(uint32_t groupeId, uint32_t compteId, uint32_t id, DazodoAffectation& record,
                         size_t& index) const;
    bool FindMode(uint32_t groupeId, uint32_t compteId, uint32_t id, DazodoMode& record, size_t& index) const;

    // Logs every record whose ids are not all desktop ids, or are 0 (the run's log).
    void CheckData() const;

    DazodoGlobalData& Global() { return mData.global; }
    const DazodoGlobalData& Global() const { return mData.global; }
    DazodoDataContents& Data() { return mData; }
    const DazodoDataContents& Data() const { return mData; }

private:
    DazodoDataContents mData;
    std::string mPath;
    bool mDirty = false;
    uint32_t mSaveError = 0;
    bool mWhole = true;
};

// Text of the system code page (Windows-1252) to UTF-16 and back, at most `capacity` units or
// bytes with the terminator; characters the code page lacks become '?'.
void AnsiToWide(const char* text, char16_t* out, size_t capacity);
void WideToAnsi(const char16_t* text, char* out, size_t capacity);
