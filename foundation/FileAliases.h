#pragma once
// Links from a document to other files, kept as 'FILR' records in the document's storage. A
// target in the document's folder or below it is remembered relative to that folder ("..\"),
// so a document moved together with its files still finds them.

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/FourCharCode.h"

#include <cstddef>
#include <cstdint>

class CPResourceStorage;
class Str255;

// A folder text that begins with this stands for the folder of the document holding the alias.
constexpr char kRelativeFolderMark[] = "..\\";

#pragma pack(push, 1)
// One stored alias: the target's CPFileSpec, then what the file stream says of it.
struct CPAliasResource {
    static constexpr uint32_t kResourceType = FourCharLo("FILR");

    CPFileSpec target;         // folder absolute, or relative to the document ("..\", "..\Sauvegardes\")
    FourCharCode creator = 0;  // always 0
    FourCharCode fileType = 0; // the target's type in upper case: offered when the user locates it
    uint8_t reserved1 = 0;
    uint8_t padding = 0;
    int16_t reserved2 = 0;
};
#pragma pack(pop)

static_assert(sizeof(CPAliasResource) == 528);
static_assert(offsetof(CPAliasResource, target) == 0);
static_assert(offsetof(CPAliasResource, creator) == 516);
static_assert(offsetof(CPAliasResource, fileType) == 520);
static_assert(offsetof(CPAliasResource, reserved1) == 524);
static_assert(offsetof(CPAliasResource, padding) == 525);
static_assert(offsetof(CPAliasResource, reserved2) == 526);

// The record set of the aliases of one storage.
using CPAliasResourceSet = CPResourceSet_T<CPAliasResource>;

// `document` is the CPFileSpec of the document holding the alias, or null: then the folder is kept
// absolute. The operations that store answer false when the record could not be stored.

// Stores the alias under a new id, which `id` receives only when the alias was stored.
bool AddFileAlias(const CPFileSpec* document, const CPFileSpec& target, CPResourceStorage& storage,
                  int16_t& id);
// Writes the alias under `id`, or adds it when there is none; named after the target's file.
bool UpdateFileAlias(const CPFileSpec* document, const CPFileSpec& target, CPResourceStorage& storage,
                     int16_t id);
// Changes the target of an existing alias, keeping its name and reserved fields; false, with
// nothing written, when there is no alias `id`.
bool ReplaceFileAliasTarget(CPResourceStorage& storage, int16_t id, const CPFileSpec* document,
                            const CPFileSpec& target);
bool FileAliasExists(CPResourceStorage& storage, int16_t id);
// False when there is no alias `id`.
bool RemoveFileAlias(CPResourceStorage& storage, int16_t id);
// The target's spec in `target` when the file is there. A missing file is offered to the user
// to locate when `askUser` (titled `prompt`, listing `fileTypes` or else the alias's own type);
// the alias then follows the chosen file, and the answer is false when that could not be
// stored (`target` holds the chosen file all the same). False, `target` untouched, for a missing
// alias, a missing file not asked for, or a cancelled dialog.
bool ResolveFileAlias(CPResourceStorage& storage, int16_t id, bool askUser, const Str255* prompt,
                      const FourCharCode* fileTypes, int16_t typeCount, const CPFileSpec* document,
                      CPFileSpec& target);

// The file the alias names, made absolute against the document, whether it is there or not;
// false for a missing alias.
bool ReadFileAliasTarget(CPResourceStorage& storage, int16_t id, const CPFileSpec* document, CPFileSpec& target);

// The record of an alias to `target`, its folder made relative to the document when it lies
// in the document's folder or below (letter case counting). `record` keeps its reserved fields.
void BuildFileAliasRecord(const CPFileSpec* document, const CPFileSpec& target, CPAliasResource& record);
