#include "modules/common/VRLNewCompteUserAssistant.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/FourCharCode.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/account/CompteIdentity.h"
#include "modules/common/VRLUserUserAssistant.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kAssistantList = 434;
constexpr int16_t kTextWindowTitle = 1; // 43401
constexpr int16_t kTextWelcome = 2;
constexpr int16_t kTextWelcomeNote = 3;
constexpr int16_t kTextChooseKind = 4;
constexpr int16_t kTextChooseKindNote = 5;
constexpr int16_t kTextKinds[] = {6, 7, 8};
constexpr int16_t kMessagesList = 448;
constexpr int16_t kTextCompteOpen = 1;      // 44801
constexpr int16_t kTextModeleNotCopied = 2; // 44802
constexpr int16_t kTextCompteOfGroupe = 3;  // 44803 "Le compte "^1" est un compte du groupe…"
constexpr int16_t kDialogTitlesList = 406;
constexpr int16_t kTextNewCompte = 3; // 40603
constexpr int16_t kRecordNamesList = 358;
constexpr int16_t kTextNewCompteName = 27; // 35827
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;

// Placement codes.
constexpr int16_t kCentredOnCursor = 7; // horizontal: centred on the cursor + offset
constexpr int16_t kCursorLeft = 8;      // horizontal: the cursor's left edge + offset
constexpr int16_t kInCursor = 7;        // vertical: the cursor's top + offset
constexpr int16_t kBelowCursor = 10;    // vertical: below the cursor, which moves to the bottom

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr FourCharCode kResourceFileType = FourCharLo(".RSC");

Str255 AssistantText(int16_t index)
{
    return Str255::FromStringTable(kAssistantList, index);
}

// The page's title with its first "^1" replaced by the file's name.
Str255 TitleWithName(int16_t index, const CPFileSpec& file)
{
    Str255 title = AssistantText(index);
    ReplacePlaceholder(title.GetPtr(), 1, file.name);
    return title;
}

// Whether an account of the container shows that file.
bool IsOpenCompteFile(const CPFileSpec& file)
{
    VRLCompte* document = nullptr;
    return TheContainer != nullptr && TheContainer->FindDocument(file, document);
}

CPFileSpec CompanionOf(const CPFileSpec& file)
{
    CPFileSpec companion = file;
    companion.type = kResourceFileType;
    return companion;
}

// Clears the place of the new account: both files of a replaced account go, unless that account
// is open or one of the open group's accounts (its files then stay untouched, the user is told
// and false answered).
bool ClearNewCompteFiles(const CPFileSpec& file)
{
    if (!CPFileStream(file).Exists())
        return true;
    int16_t position = 0;
    const bool open = IsOpenCompteFile(file);
    if (open || (CurrentGroupe != nullptr && CurrentGroupe->FindCompteRefOfFile(file, position))) {
        Str255 message = Str255::FromStringTable(kMessagesList, open ? kTextCompteOpen : kTextCompteOfGroupe);
        ReplacePlaceholder(message.GetPtr(), 1, file.name);
        ShowAlert(message);
        return false;
    }
    // The companion of another document of that name is never deleted with it.
    if (RefuseForeignPairFile(file))
        return false;
    for (const CPFileSpec& spec : {file, CompanionOf(file)}) {
        CPFileStream stream(spec);
        if (stream.Exists())
            stream.Delete();
    }
    return true;
}

void AddToCurrentGroupe(const CPFileSpec& file, bool add)
{
    if (add && CurrentGroupe != nullptr)
        CurrentGroupe->AddCompteRef(file);
}

// `from`'s bytes as the new file `to`; raises what the files answer.
void CopyFileBytes(const CPFileSpec& from, const CPFileSpec& to)
{
    CPFileStream source(from);
    source.Open(kPermissionRead);
    std::vector<uint8_t> bytes(size_t(std::max(source.GetLength(), int32_t(0))));
    int32_t count = int32_t(bytes.size());
    source.Read(bytes.data(), count);
    source.Close();
    CPFileStream target(to);
    target.Create(0, to.type, false);
    target.Open(kPermissionReadWrite);
    target.WriteBytes(bytes.data(), count);
    target.Close();
}

// Copies the model's two files under the new name, with an identity of its own, written aside
// and switched into place whole: a copy that fails leaves nothing behind and is said, naming the
// account and why. A companion file left at the new name is never overwritten.
bool CopyModele(const CPFileSpec& modele, const CPFileSpec& file)
{
    if (!CPFileStream(CompanionOf(file)).Exists() && CPFileStream(modele).Exists() &&
        CPFileStream(CompanionOf(modele)).Exists() && !CPFileStream(file).Exists()) {
        const FileFailureWatch watch;
        try {
            WritePairInPlace(file, [&](const CPFileSpec& temporary) {
                CopyFileBytes(modele, temporary);
                CopyFileBytes(CompanionOf(modele), CompanionOf(temporary));
                // An account of its own, never one with the model's identity.
                StampCompteFileIdentity(temporary, NewCompteIdentity());
            });
            return true;
        } catch (...) {
            try {
                RaiseNotMade(file, watch);
            } catch (const CPException& failure) {
                ReportException(failure);
                return false;
            } catch (...) {
            }
        }
    }
    Str255 message = Str255::FromStringTable(kMessagesList, kTextModeleNotCopied);
    ReplacePlaceholder(message.GetPtr(), 1, modele.name);
    ShowAlert(message);
    return false;
}

} // namespace

VRLNewCompteUserAssistant::VRLNewCompteUserAssistant()
    : CPUserAssistant(AssistantText(kTextWindowTitle), kFontMSSansSerif, kSizeEightPoints)
{
}

VRLNewCompteUserAssistant::~VRLNewCompteUserAssistant() = default;

int16_t VRLNewCompteUserAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return StepWelcome();
    case 2:
        return StepChooseKind();
    case 3:
        return StepCreateEmpty();
    case 4:
        return StepCreateWithSetup();
    case 5:
        return StepCreateFromModel();
    case 6:
        return StepEnd();
    default:
        return kQuitId;
    }
}

bool VRLNewCompteUserAssistant::GetNextStep(int16_t& step)
{
    if (step == 1) {
        step = 2;
        return true;
    }
    if (step == 2) {
        step = int16_t(2 + mAssistanceKind);
        return true;
    }
    if (step >= 3 && step <= 5) {
        step = 6;
        return true;
    }
    return false;
}

bool VRLNewCompteUserAssistant::GetPreviousStep(int16_t& step)
{
    if (step == 2 || (step >= 3 && step <= 5)) {
        step = int16_t(step == 2 ? 1 : 2);
        return true;
    }
    if (step == 6) {
        step = int16_t(2 + mAssistanceKind);
        return true;
    }
    return false;
}

int16_t VRLNewCompteUserAssistant::StepWelcome()
{
    GetTitleItem().SetText(AssistantText(kTextWelcome));
    GetExplanationItem().SetText(AssistantText(kTextWelcomeNote));
    int32_t hit = 0;
    do {
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    return int16_t(hit);
}

int16_t VRLNewCompteUserAssistant::StepChooseKind()
{
    GetTitleItem().SetText(AssistantText(kTextChooseKind));
    GetExplanationItem().SetText(AssistantText(kTextChooseKindNote));
    std::array<std::unique_ptr<CPUserAssistRadioBtn>, 3> radios;
    for (size_t index = 0; index < radios.size(); ++index) {
        const auto value = int16_t(index + 1);
        radios[index] = std::make_unique<CPUserAssistRadioBtn>(
            this, CPAssistPlacement{kCursorLeft, 0, 300, kBelowCursor, 4, 18},
            AssistantText(kTextKinds[index]), value, int16_t(radios.size()), value == mAssistanceKind);
    }
    CPUserAssistList list(this, {kCentredOnCursor, -40, 200, kInCursor, 5, 82}, 0);
    list.SetSelectionMode(CPDialogListItem::kSingleSelection);
    std::vector<CPFileSpec> modeles;
    VRLUserUserAssistant::ListModelFiles(kModeleDizorod, modeles, list, kCompteFileType);
    list.DeselectAll();
    int16_t chosen = 0;
    if (mModeleFile.name[0] != 0 && list.FindRowByName(Str255(mModeleFile.name), chosen))
        list.SelectRow(chosen, true);

    CPUserAssistRadioBtn& modeleRadio = *radios.back();
    int32_t hit = 0;
    for (;;) {
        int16_t row = 0;
        const bool canGoOn = !modeleRadio.IsSelected() || list.GetFirstSelectedRow(row);
        EnableControl(kNextId, canGoOn);
        hit = WaitItemHit();
        // A model chosen in the list chooses its kind; a key that chose no row (an empty list's
        // Space or arrow) chooses nothing.
        if (hit == list.GetAssistControlId() && !modeleRadio.IsSelected() && list.GetFirstSelectedRow(row))
            modeleRadio.SetSelected(true);
        // Return reaches "Suite" even while it is disabled: it does nothing then.
        if (hit == kNextId && !canGoOn)
            continue;
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    for (size_t index = 0; index < radios.size(); ++index)
        if (radios[index]->IsSelected())
            mAssistanceKind = int16_t(index + 1);
    int16_t row = 0;
    if (list.GetFirstSelectedRow(row) && size_t(row) < modeles.size())
        mModeleFile = modeles[size_t(row)];
    return int16_t(hit);
}

int16_t VRLNewCompteUserAssistant::RunCreationPage(int16_t title, int16_t explanation, int16_t checkBox)
{
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kDialogTitlesList, kTextNewCompte),
                         Str255::FromStringTable(kRecordNamesList, kTextNewCompteName), nullptr,
                         kCompteFileType, mNewCompteFile, exists))
        return kQuitId;
    GetTitleItem().SetText(TitleWithName(title, mNewCompteFile));
    GetExplanationItem().SetText(AssistantText(explanation));
    CPUserAssistCheckBox box(this, {kCursorLeft, 0, 300, kInCursor, 4, 18}, AssistantText(checkBox), true);
    int32_t hit = 0;
    do {
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    mAddToGroupe = box.IsChecked();
    return int16_t(hit);
}

int16_t VRLNewCompteUserAssistant::StepCreateEmpty()
{
    return RunCreationPage(9, 10, 11);
}

int16_t VRLNewCompteUserAssistant::StepCreateWithSetup()
{
    return RunCreationPage(12, 13, 14);
}

int16_t VRLNewCompteUserAssistant::StepCreateFromModel()
{
    return RunCreationPage(15, 16, 17);
}

int16_t VRLNewCompteUserAssistant::StepEnd()
{
    return kNextId;
}

bool RunNewCompteAssistant(VRLCompte*& made)
{
    int16_t kind = 0;
    CPFileSpec file;
    CPFileSpec modele;
    bool addToGroupe = false;
    {
        VRLNewCompteUserAssistant assistant;
        if (!assistant.Run())
            return false;
        kind = assistant.GetAssistanceKind();
        file = assistant.GetNewCompteFile();
        modele = assistant.GetModeleFile();
        addToGroupe = assistant.GetAddToGroupe();
    }
    if (TheContainer == nullptr || !ClearNewCompteFiles(file))
        return false;
    if (kind == VRLNewCompteUserAssistant::kModeleCompte) {
        if (!CopyModele(modele, file))
            return false;
        AddToCurrentGroupe(file, addToGroupe);
        if (CurrentGroupe != nullptr)
            CurrentGroupe->OpenCompteFile(file);
        return true;
    }
    if (!TheContainer->CreateCompteDocument(file, made))
        return false;
    AddToCurrentGroupe(file, addToGroupe);
    if (kind == VRLNewCompteUserAssistant::kEmptyCompteWithSetup && made != nullptr)
        GetAccountModuleServices().RunDizoroDetupAssistant(*made);
    return true;
}
