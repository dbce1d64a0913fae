/*
 * Keeps the settings in the user's profile as UTF-8 while the program works in Windows-1252;
 * ReadText and WriteText convert the texts between the two. The last group is stored as a folder
 * and a file name with its type attached, which Load takes apart and SaveLastGroupe puts together.
 * A failed write is reported on stderr and does not interrupt the caller.
 */
#include "platform/win/VRLWinGlobalPreferences.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");
constexpr int16_t kQuestionsList = 353;
constexpr int16_t kTextWhereIsGroupe = 1; // 35301

bool FileExists(const CPFileSpec& spec)
{
    CPFileStream stream(spec);
    return stream.Exists();
}

} // namespace

VRLWinGlobalPreferences::VRLWinGlobalPreferences() : mProfile(kProfileCompany, kProfileProgram) {}

Str255 VRLWinGlobalPreferences::ReadText(const char* name) const
{
    // A value missing from the profile reads as an empty text, so callers can't tell it from one
    // stored empty.
    const auto text = mProfile.GetString(kProfileSection, name);
    return Str255::FromBytes(text ? port::Utf8ToWin1252(*text) : std::string());
}

void VRLWinGlobalPreferences::WriteText(const char* name, std::string_view win1252)
{
    if (mProfile.SetString(kProfileSection, name, port::Win1252ToUtf8(win1252)) != 0)
        std::fprintf(stderr, "Virelle: writing the profile value %s failed\n", name);
}

void VRLWinGlobalPreferences::Load()
{
    const Str255 folder = ReadText("Groupe_FilePath");
    const Str255 fileName = ReadText("Groupe_FileName");
    CPFileSpec spec;
    SetPString(spec.folder, folder.View());
    spec.type = kGroupeFileType;
    std::string_view name = fileName.View();
    // A dot four characters from the end marks a type: "Maison.GDC" gives the name "Maison" and
    // the type ".GDC". Without one, the whole text is the name and the type set above stays.
    if (name.size() >= 4 && name[name.size() - 4] == '.') {
        spec.type = Str255::FromBytes(name.substr(name.size() - 4)).ToFourCharCode();
        name.remove_suffix(4);
    }
    SetPString(spec.name, name);
    // This calls the override below, so the values just read are also written back to the profile.
    if (folder.GetLength() != 0 && fileName.GetLength() != 0 && FileExists(spec))
        SetLastGroupe(spec);
}

bool VRLWinGlobalPreferences::GetStartGroupe(CPFileSpec& spec)
{
    // The file is checked again because it may have gone since Load.
    if (mHasLastGroupe && FileExists(mLastGroupe)) {
        spec = mLastGroupe;
        return true;
    }
    // This choice and the one below fill mLastGroupe without writing the profile; the group's Open
    // does that through SetLastGroupe once the group is whole.
    if (GetExampleGroupe(mLastGroupe)) {
        spec = mLastGroupe;
        return true;
    }
    const Str255 prompt = Str255::FromStringTable(kQuestionsList, kTextWhereIsGroupe);
    if (!AskOpenFileSpec(prompt, nullptr, &kGroupeFileType, 1, mLastGroupe))
        return false;
    spec = mLastGroupe;
    return true;
}

void VRLWinGlobalPreferences::SetLastGroupe(const CPFileSpec& spec)
{
    // The base call comes first because SaveLastGroupe writes from mLastGroupe.
    VRLGlobalPreferences::SetLastGroupe(spec);
    SaveLastGroupe();
}

bool VRLWinGlobalPreferences::GetLastGroupe(CPFileSpec& spec)
{
    // Unlike GetStartGroupe, this doesn't check that the file still exists.
    if (!mHasLastGroupe)
        return false;
    spec = mLastGroupe;
    return true;
}

void VRLWinGlobalPreferences::SaveLastGroupe()
{
    WriteText("Groupe_FilePath", PStringView(mLastGroupe.folder));
    const Str255 type = Str255::FromFourCharCode(mLastGroupe.type);
    std::string fileName(PStringView(mLastGroupe.name));
    fileName += type.View();
    // Name and type together are cut to what a Pascal string holds, since ReadText brings the
    // value back in a Str255.
    fileName.resize(std::min<size_t>(fileName.size(), kPStringMax));
    WriteText("Groupe_FileName", fileName);
}

void VRLWinGlobalPreferences::SetEnvGraphActif(bool shown)
{
    if (mProfile.SetInteger(kProfileSection, "EnvGraph_Actif", shown ? 1 : 0) != 0)
        std::fprintf(stderr, "Virelle: writing the profile value EnvGraph_Actif failed\n");
}

bool VRLWinGlobalPreferences::IsEnvGraphActif()
{
    // The environment counts as shown until a 0 has been stored.
    return mProfile.GetInteger(kProfileSection, "EnvGraph_Actif").value_or(1) != 0;
}

void VRLWinGlobalPreferences::SetEnvGraphCouleur(ConstPStr style)
{
    WriteText("EnvGraph_Couleur", PStringView(style));
}

bool VRLWinGlobalPreferences::GetEnvGraphCouleur(Str255& style)
{
    // An empty text means no style was chosen; the caller's style is then emptied as well as false
    // answered.
    style = ReadText("EnvGraph_Couleur");
    return style.GetLength() != 0;
}
