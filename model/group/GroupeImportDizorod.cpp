// The accounts of a group transfer text ("DIZOROD"): each account's reference joins the group
// and its own content is read into a new file pair beside the group file, which the reference
// then names. An account never takes the place of a file or reference the group folder holds.

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/XmdTransferText.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLUserCompteDataStructure.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/GroupeImportState.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::string_view kTagCompte = "COMPTE";
constexpr std::string_view kTagId = "ID";
constexpr std::string_view kTagName = "NAME";
constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr FourCharCode kResourceFileType = FourCharLo(".RSC");
// The type that a full path adds after the name.
constexpr size_t kTypeLength = 4;

// The name as a file name in the group folder: folder separators, ':' and control characters
// are dropped, so that the name can only name a file of that folder. Empty for a name that
// cannot be a file's ("", ".", "..").
std::string FileNameOf(const Str255& name)
{
    std::string kept;
    for (const char c : name.View()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127 || c == '\\' || c == '/' || c == ':')
            continue;
        kept += c;
    }
    if (kept == "." || kept == "..")
        return {};
    return kept;
}

bool FileExists(const CPFileSpec& folder, const std::string& name, FourCharCode type)
{
    CPFileSpec spec = folder;
    SetPString(spec.name, name);
    spec.type = type;
    CPFileStream stream(spec);
    return stream.Exists();
}

// The first of name, "name 1", "name 2"… that no reference of the group bears and that names
// neither a ".CPT" nor a ".RSC" of the folder; cut to what a reference's name keeps, so that the
// file and its reference bear one name, and so that the full path keeps its type.
std::string FreeCompteName(VRLUserPreferences& group, const CPFileSpec& folder, const std::string& name)
{
    const size_t pathRoom =
        kPStringMax - std::min<size_t>(PStringView(folder.folder).size() + kTypeLength, kPStringMax);
    const size_t room = std::min<size_t>(pathRoom, kResourceNameMax);
    CPResourceSet& references = group.GetDizorodSet();
    for (int32_t suffix = 0;; ++suffix) {
        std::string tail = suffix == 0 ? std::string() : " " + std::to_string(suffix);
        if (tail.size() > room)
            return {};
        std::string candidate = name.substr(0, room - tail.size()) + tail;
        if (!references.NameExists(Str255::FromBytes(candidate)) &&
            !FileExists(folder, candidate, kCompteFileType) &&
            !FileExists(folder, candidate, kResourceFileType))
            return candidate;
    }
}

// One "COMPTE" block of the list.
bool ReadCompteEntry(GroupeImportState& state)
{
    VRLUserPreferences& group = state.groupe;
    VRLUserDizorodSet& references = group.GetDizorodSet();
    if (!state.ExpectOpening(kTagCompte) || !state.ExpectKey(kTagId))
        return false;
    int16_t id = 0;
    if (!ParseXmdRecordId(state.value, id) || !state.ExpectKey(kTagName))
        return false;
    const std::string fileName = FileNameOf(state.value);
    if (fileName.empty() || CurrentGroupe != &group || TheContainer == nullptr)
        return false;

    CPFileSpec groupFile;
    group.GetFileSpec(groupFile);
    CPFileSpec file;
    std::memcpy(file.folder, groupFile.folder, sizeof file.folder);
    const std::string name = FreeCompteName(group, file, fileName);
    if (name.empty())
        return false;
    SetPString(file.name, name);
    file.type = kCompteFileType;

    // A reference the group holds keeps its id; the account gets a new one.
    if (references.Exists(id))
        id = references.NewUniqueId();
    UserCompte record;
    InitUserCompte(record);
    Str255 referenceName = Str255::FromBytes(name);
    references.AddRecord(id, referenceName, record, nullptr);
    if (state.atEnd)
        return false;
    const VRLUserCompteDataStructure fields(references);
    if (!ReadXmdData(state.stream, &id, fields, state.form, &state.atEnd))
        return false;

    VRLCompte* made = nullptr;
    if (!TheContainer->CreateCompteFile(file, made) || made == nullptr)
        return false;
    std::unique_ptr<VRLCompte> compte(made);
    const bool read = compte->ImportFromText(state.stream, uint8_t(state.form));
    state.NoteStreamPosition();
    // The reference names its file before the account closes: closing refreshes the group's
    // copy of the account's balances, which the overview shows.
    int16_t position = 0;
    if (read && group.GetCompteRefPosition(id, position))
        group.SetCompteRefFile(position, file);
    compte.reset();
    if (!read)
        return false;
    return state.ExpectClosing(kTagCompte);
}

} // namespace

ImportOutcome ImportDizorodFromText(GroupeImportState& state, int)
{
    int32_t count = 0;
    if (!state.ReadCount(count))
        return ImportOutcome::kFailed;
    for (int32_t entry = 1; entry <= count; ++entry) {
        if (!ReadCompteEntry(state))
            return ImportOutcome::kFailed;
    }
    return ImportOutcome::kGoOn;
}
