#pragma once
// Names every file and folder of the system: a name without extension, a file type that is
// the extension with its dot (first character in the lowest byte) and the folder holding it.
// Also stored as it lies in memory (file alias records), hence the fixed layout.

#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"

#include <cstddef>
#include <cstdint>

class Str255;

#pragma pack(push, 1)
struct CPFileSpec {
    uint8_t name[kPStringMax + 1] = {};   // Pascal string, no extension
    FourCharCode type = 0;                // ".CPT" in memory order; 0 for none
    uint8_t folder[kPStringMax + 1] = {}; // Pascal string ending with '\', or empty
};
#pragma pack(pop)

static_assert(sizeof(CPFileSpec) == 516);
static_assert(offsetof(CPFileSpec, name) == 0);
static_assert(offsetof(CPFileSpec, type) == 256);
static_assert(offsetof(CPFileSpec, folder) == 260);

// Splits a '\' path into folder (up to the last '\'), name and a four-character extension.
bool MakeFileSpecFromPath(ConstPStr path, CPFileSpec& spec);
// The full path, cut to 255 characters, without any '/'; returns `path`.
PStr FileSpecToPath(const CPFileSpec& spec, PStr path, bool withoutType = false);
// The text of the string table with "^1" replaced by the file's name and type, without its
// folder, as the folder shows it.
Str255 TextNamingFile(int16_t list, int16_t index, const CPFileSpec& spec);
// Same type, and folder and name equal in the user's collation, case counting.
// The length of the file's whole path (folder, name and type), which `FileSpecToPath` cuts at
// 255 characters: a longer one names no file.
size_t FileSpecPathLength(const CPFileSpec& spec);
bool FileSpecsEqual(const CPFileSpec& a, const CPFileSpec& b);
// One file on disk: the same path, or two paths (the type included) that reach one file through a
// link, in other letters, by a second hard link. The one test of whether two paths are one file.
bool IsSameFile(const CPFileSpec& a, const CPFileSpec& b);
// The folder holding the file, as an empty name and the folder's path.
bool FolderSpecOf(const CPFileSpec& spec, CPFileSpec& folder);
