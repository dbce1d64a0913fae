/*
 * Keeps which group file to open at start and carries it through a stream. SetLastGroupe sets a
 * flag and the file together, WriteTo saves them behind a version number, and ReadFrom restores
 * them. GetStartGroupe prefers that recorded file and otherwise tries the virtual sources in turn.
 */
#include "model/group/VRLGlobalPreferences.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPStream.h"
#include "foundation/FileFunctions.h"
#include "model/group/VRLContainer.h"

VRLGlobalPreferences* TheGlobalPreferences = nullptr;

namespace {

constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");
constexpr int16_t kMessagesList = 351;
constexpr int16_t kTextPreferencesUnreadable = 7; // 35107

} // namespace

VRLGlobalPreferences::VRLGlobalPreferences() : CPStandardFunctions(nullptr) {}

void VRLGlobalPreferences::ReadFrom(CPStream& stream)
{
    int32_t version = 0;
    stream.ReadLong(version);
    // The unsigned comparison also refuses negative versions: -1 becomes 4294967295, above 1.
    // Being outside the try, this error reaches the caller, while a later CPErrorCode is only
    // shown to the user.
    if (uint32_t(version) > uint32_t(kGlobalPreferencesVersion))
        ThrowErrorCode(kErrStreamVersion);
    try {
        uint8_t recorded = 0;
        stream.ReadByte(recorded);
        mHasLastGroupe = recorded != 0;
        if (mHasLastGroupe) {
            CPFileSpec spec;
            stream.ReadBytes(&spec, sizeof(spec));
            mLastGroupe = spec;
        }
    } catch (const CPErrorCode& error) {
        ShowErrorById(error.code, kMessagesList, kTextPreferencesUnreadable);
    }
}

void VRLGlobalPreferences::WriteTo(CPStream& stream) const
{
    stream.WriteLong(kGlobalPreferencesVersion);
    stream.WriteByte(mHasLastGroupe ? 1 : 0);
    // The file follows only a flag byte of 1; ReadFrom relies on the same condition.
    if (mHasLastGroupe)
        stream.WriteBytes(&mLastGroupe, sizeof(mLastGroupe));
}

bool VRLGlobalPreferences::GetStartGroupe(CPFileSpec& spec)
{
    if (mHasLastGroupe) {
        spec = mLastGroupe;
        return true;
    }
    // Stops at the first source that answers; GetLastGroupe answers false unless overridden.
    if (GetLastGroupe(spec) || GetExampleGroupe(spec))
        return true;
    return GetFallbackGroupe(spec);
}

void VRLGlobalPreferences::SetLastGroupe(const CPFileSpec& spec)
{
    mHasLastGroupe = true;
    mLastGroupe = spec;
}

bool VRLGlobalPreferences::GetExampleGroupe(CPFileSpec& spec)
{
    CPFileSpec examples;
    if (TheContainer != nullptr)
        TheContainer->GetExemplesFolder(examples);
    const Str255 name = Str255::FromStringTable(kApplicationTextsList, kTextExampleGroupe);
    return MakeFileSpecInFolder(examples, name.GetPtr(), spec, kGroupeFileType);
}
