#pragma once
// The one reader and writer of the handheld data file: the global data and the ten record
// arrays, in file order. The reader tolerates a damaged file: it keeps what it could read and
// says whether the file was whole.

#include "sync/provider/datafile/DazodoData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DazodoDataContents {
    DazodoGlobalData global;
    std::vector<DazodoGroupe> groupes;
    std::vector<DazodoCompte> comptes;
    std::vector<DazodoOperation> operations;
    std::vector<DazodoSousOperation> sousOperations;
    std::vector<DazodoDevise> devises;
    std::vector<DazodoCategorie> categories;
    std::vector<DazodoAffectation> affectations;
    std::vector<DazodoMode> modes;
    std::vector<DazodoPredefinie> predefinies;
    std::vector<DazodoChequier> chequiers;

    // Empties every array and zeroes the global data.
    void Clear();
};

// Load results.
constexpr int kDazodoLoadOk = 0;
constexpr int kDazodoLoadMissing = 1; // no file, or a header shorter than 360 bytes
constexpr int kDazodoLoadVersion = 2; // a version other than 1

struct DazodoReadResult {
    int result = kDazodoLoadOk;
    // 0 bytes, or the header and the ten known chunks each complete and nothing else.
    bool whole = true;
    // The 360-byte header was read: a file of no byte has no settings block of its own.
    bool header = false;
};

// Reads a whole file image into `contents` (emptied first). Counts are bounded by the bytes
// left, so a damaged count allocates nothing beyond the file; records cut by the end of the
// file are zero-filled; a chunk of an unknown tag is skipped with its records.
DazodoReadResult ReadDazodoData(std::string_view bytes, DazodoDataContents& contents);

// The file image: header, then the ten chunks in their fixed order, every kind written.
std::string WriteDazodoData(const DazodoDataContents& contents);

// The record size of a known tag, 0 for any other.
uint32_t DazodoRecordSize(uint32_t tag);

// Files by path (program form). Loading a missing or unreadable file answers kDazodoLoadMissing.
DazodoReadResult LoadDazodoDataFile(std::string_view path, DazodoDataContents& contents);
// Replaces an existing file whole (a crash leaves the old or the new file); never creates one.
// Answers a port/sys error number, 0 on success.
uint32_t SaveDazodoDataFile(std::string_view path, const DazodoDataContents& contents);
