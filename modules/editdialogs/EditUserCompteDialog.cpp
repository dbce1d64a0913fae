/*
 * Edits an account reference of the group: the file it points to and the eight module flags. The
 * file is settled before the dialog is built, as its name becomes the title. The user can then
 * pick another file, which is held in a local until OK binds the alias to it. ModuleFlags ties
 * boxes to fields both when filling them and when reading them back.
 */
#include "modules/editdialogs/EditUserCompteDialog.h"
#include "modules/editdialogs/EditDialogHelpers.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileAliases.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPStackDialogPos.h"

#include <array>
#include <memory>
#include <string>

namespace {

constexpr int32_t kTemplateId = 1010;
constexpr int32_t kFiles = 3;
constexpr int32_t kFirstBox = 5;
constexpr FourCharCode kCompteType = FourCharLo(".CPT");
constexpr int16_t kAliasTextList = 268;
constexpr int16_t kTextLocate = 14; // 26814 "Indiquez où se trouve "^1""
constexpr int16_t kQuestionTextList = 353;
constexpr int16_t kTextAskCompte = 85; // 35385 "Veuillez indiquer le compte :"

// The module flags in the order of the boxes 5 to 12.
std::array<uint8_t*, 8> ModuleFlags(UserCompte& record)
{
    // The position in this list is the link to the box: index 0 is box 5, index 7 is box 12. The
    // pointers lead into `record`, so they are valid only while that object lives.
    return {&record.soldes,       &record.tresorerie, &record.bilan,      &record.filtres,
            &record.portefeuille, &record.budget,     &record.echeancier, &record.moduleFlag6};
}

Str255 LocatePrompt(const Str255& name)
{
    std::string text(Str255::FromStringTable(kAliasTextList, kTextLocate).View());
    const size_t at = text.find("^1");
    // Only the first mark is replaced; a text without one is used as it stands.
    if (at != std::string::npos)
        text.replace(at, 2, name.View());
    return Str255::FromBytes(text);
}

// Another reference of the open group names the file already: the person is told, and the
// reference keeps its file (no two references name one file).
bool ListedElsewhere(const CPFileSpec& file, int16_t aliasId)
{
    int16_t position = 0;
    UserCompte listed;
    InitUserCompte(listed);
    // An `aliasId` of 0 exempts no reference. Any other value exempts the reference holding that
    // alias, so choosing its own file again is not refused.
    if (CurrentGroupe == nullptr || !CurrentGroupe->FindCompteRefOfFile(file, position) ||
        !CurrentGroupe->ReadCompteRefAt(position, listed) || (aliasId != 0 && listed.int4 == aliasId))
        return false;
    VRLUserPreferences::ShowCompteListedAlert(file);
    return true;
}

// The reference's file; a moved or missing one is asked for, and refused when another
// reference names it already. A moved file located stays located, whatever the dialog's end.
bool FindCompteFile(const Str255& name, CPResourceStorage& storage, const CPFileSpec& groupFile,
                    const UserCompte& record, CPFileSpec& file)
{
    const bool hasAlias = FileAliasExists(storage, record.int4);
    // A file the alias still leads to is accepted without asking the user.
    if (hasAlias && ResolveFileAlias(storage, record.int4, false, nullptr, &kCompteType, 1, &groupFile, file))
        return true;
    const Str255 prompt =
        hasAlias ? LocatePrompt(name) : Str255::FromStringTable(kQuestionTextList, kTextAskCompte);
    // The duplicate test runs only once a file has been picked. Cancelling the question and
    // picking a file already listed both end in false.
    if (!AskOpenFileSpecForType(prompt, hasAlias ? &groupFile : nullptr, &kCompteType, 1, file) ||
        ListedElsewhere(file, 0))
        return false;
    // Without an alias nothing is stored yet, and OK adds one. With one, the new target is written
    // now, and a failure keeps the dialog from opening.
    return !hasAlias || ReplaceFileAliasTarget(storage, record.int4, &groupFile, file);
}

} // namespace

bool EditUserCompteDialog(Str255& name, CPResourceStorage& storage, const CPFileSpec& groupFile,
                          UserCompte& record)
{
    CPFileSpec file;
    file.type = kCompteType;
    if (!FindCompteFile(name, storage, groupFile, record, file))
        return false;

    CPDialog dialog(kTemplateId);
    // Declared after the dialog, so the boxes are destroyed before the dialog they belong to.
    std::array<std::unique_ptr<CPDialogCheckBox>, 8> boxes;
    int32_t id = kFirstBox;
    for (uint8_t* flag : ModuleFlags(record)) {
        boxes[size_t(id - kFirstBox)] = std::make_unique<CPDialogCheckBox>(&dialog, id, *flag != 0);
        ++id;
    }
    CPStackDialogPos placing(&dialog, GroupWindowPosition3());
    dialog.SetTitle(Str255(file.name));
    dialog.Show();

    for (;;) {
        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            if (!dialog.ValidateAllItems())
                continue;
            // The flags are set in a copy, so the caller's record changes in one assignment.
            UserCompte result = record;
            size_t box = 0;
            for (uint8_t* flag : ModuleFlags(result))
                *flag = boxes[box++]->IsChecked() ? 1 : 0;
            int16_t aliasId = result.int4;
            bool bound = false;
            // An existing alias keeps its id and gets a new target; otherwise AddFileAlias
            // supplies the id through `aliasId`, which is then stored in the record.
            if (FileAliasExists(storage, aliasId))
                bound = ReplaceFileAliasTarget(storage, aliasId, &groupFile, file);
            else
                bound = AddFileAlias(&groupFile, file, storage, aliasId);
            result.int4 = aliasId;
            record = result;
            // The name follows the file only when the alias was bound, so it does not name a file
            // the reference fails to point to.
            if (bound)
                name = Str255(file.name);
            return true;
        }
        if (hit == kFiles) {
            CPFileSpec chosen;
            // The choice goes into a separate variable, so a cancelled or refused one leaves the
            // current file and title in place.
            if (CurrentGroupe != nullptr && CurrentGroupe->AskCompteFileSpec(chosen) &&
                !ListedElsewhere(chosen, record.int4)) {
                file = chosen;
                dialog.SetTitle(Str255(file.name));
            }
            continue;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
