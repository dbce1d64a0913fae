#pragma once
// The link that a record or object keeps to a file: the document's storage and the id of an
// alias in it (0 until the first target is set). The owner stores the id with its own data.

#include "foundation/FourCharCode.h"

#include <cstdint>

class CPResourceStorage;
class Str255;
struct CPFileSpec;

class FileAliasRef {
public:
    // The storage is not owned and outlives the reference.
    explicit FileAliasRef(CPResourceStorage& storage, int16_t id = 0) : mStorage(&storage), mId(id) {}

    int16_t GetId() const { return mId; }
    // False for id 0 without asking the storage.
    bool Exists() const;
    // Id 0 adds an alias and takes its id; any other id writes the alias under it.
    bool SetTarget(const CPFileSpec* document, const CPFileSpec& target);
    bool ReplaceTarget(const CPFileSpec* document, const CPFileSpec& target);
    // The reference keeps its id.
    bool Remove();
    bool Resolve(bool askUser, const Str255* prompt, const FourCharCode* fileTypes, int16_t typeCount,
                 const CPFileSpec* document, CPFileSpec& target);

private:
    CPResourceStorage* mStorage;
    int16_t mId;
};
