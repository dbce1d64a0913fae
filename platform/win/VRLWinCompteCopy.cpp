// Copying an account into a new file pair.

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/Str255.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinCompteCopyMaker.h"

#include <string>

namespace {

CPFileSpec WithType(CPFileSpec spec, FourCharCode type)
{
    spec.type = type;
    return spec;
}

// Deletes the pair's files that exist, the resource file first.
void DeletePair(const CPFileSpec& compteFile)
{
    for (FourCharCode type : {kCompteResourceType, kCompteFileType}) {
        CPFileStream stream(WithType(compteFile, type));
        if (stream.Exists())
            stream.Delete();
    }
}

// Raises the system's error (32 when another opening holds it) unless both existing files of
// the pair can be held exclusively now.
void RequireFree(const CPFileSpec& compteFile)
{
    for (FourCharCode type : {kCompteFileType, kCompteResourceType}) {
        CPFileStream stream(WithType(compteFile, type));
        if (stream.Exists())
            stream.Open(kPermissionReadWrite);
    }
}

// The name the copy is written under beside the target until it is complete.
CPFileSpec TemporarySpec(const CPFileSpec& target)
{
    CPFileSpec spec = target;
    std::string name(PStringView(target.name));
    name = name.substr(0, kPStringMax - 8) + "~copie~";
    SetPString(spec.name, name);
    return spec;
}

} // namespace

void VRLWinCompte::SaveCopyTo(const CPFileSpec& target, CPDialDialog* progress, FourCharCode currency,
                              int32_t historyDate)
{
    CPFileSpec compteTarget = WithType(target, kCompteFileType);
    if (IsFile(compteTarget))
        throw CPException(Str255::FromStringTable(kWinCompteFilesList, kTextCopyOntoItself).GetPtr());
    RequireFree(compteTarget);

    const CPFileSpec temporary = TemporarySpec(compteTarget);
    DeletePair(temporary);
    try {
        {
            VRLWinCompte copy(GetOwner(), temporary, false);
            copy.Initialise(true, false);
            CopyInto(copy, progress, currency, historyDate);
        }
        // Only a complete copy replaces the target.
        DeletePair(compteTarget);
        for (FourCharCode type : {kCompteFileType, kCompteResourceType}) {
            CPFileStream stream(WithType(temporary, type));
            stream.Rename(compteTarget.name);
        }
    } catch (...) {
        try {
            DeletePair(temporary);
        } catch (...) {
        }
        throw;
    }
}

void VRLWinCompte::CopyInto(VRLWinCompte& destination, CPDialDialog* progress, FourCharCode currency,
                            int32_t historyDate)
{
    VRLWinCompteCopyMaker maker(*this, progress);
    maker.Copy(destination, currency, historyDate);
}
