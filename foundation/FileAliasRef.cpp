/*
 * Passes the held storage and id on to the alias functions and caches nothing about the alias
 * itself, so each call sees the storage as it is then.
 */
#include "foundation/FileAliasRef.h"

#include "foundation/FileAliases.h"

bool FileAliasRef::Exists() const
{
    return mId != 0 && FileAliasExists(*mStorage, mId);
}

bool FileAliasRef::SetTarget(const CPFileSpec* document, const CPFileSpec& target)
{
    if (mId == 0) {
        // mId changes only when the alias was stored: after a failure it is still 0, and the next
        // call adds again.
        return AddFileAlias(document, target, *mStorage, mId);
    }
    return UpdateFileAlias(document, target, *mStorage, mId);
}

bool FileAliasRef::ReplaceTarget(const CPFileSpec* document, const CPFileSpec& target)
{
    return ReplaceFileAliasTarget(*mStorage, mId, document, target);
}

bool FileAliasRef::Remove()
{
    return RemoveFileAlias(*mStorage, mId);
}

bool FileAliasRef::Resolve(bool askUser, const Str255* prompt, const FourCharCode* fileTypes,
                           int16_t typeCount, const CPFileSpec* document, CPFileSpec& target)
{
    return ResolveFileAlias(*mStorage, mId, askUser, prompt, fileTypes, typeCount, document, target);
}
