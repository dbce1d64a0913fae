#include "modules/common/VRLCompteConvertDeviseAssistant.h"

#include "foundation/CPResourceSet.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>

namespace {

constexpr int16_t kConvertTextsList = 432;
constexpr int16_t kTextWindowTitle = 8; // 43208
constexpr int16_t kTextPageTitle = 9;
constexpr int16_t kTextIntroduction = 10;
constexpr int16_t kTextUseConverted = 11;
constexpr int16_t kTextPlaceNote = 12;
constexpr int16_t kTextNextNote = 13;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;
constexpr int16_t kCentred = 1;
constexpr int16_t kSpanPage = 2;
constexpr int16_t kBelowCursor = 10;

} // namespace

VRLCompteConvertDeviseAssistant::VRLCompteConvertDeviseAssistant(VRLCompte& account)
    : CPUserAssistant(Str255::FromStringTable(kConvertTextsList, kTextWindowTitle), kFontMSSansSerif,
                      kSizeEightPoints),
      mAccount(account)
{
}

VRLCompteConvertDeviseAssistant::~VRLCompteConvertDeviseAssistant() = default;

int16_t VRLCompteConvertDeviseAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunDevisePage();
    case 2:
        return RunFinishStep();
    default:
        return kQuitId;
    }
}

bool VRLCompteConvertDeviseAssistant::GetNextStep(int16_t& step)
{
    if (step != 1)
        return false;
    step = 2;
    return true;
}

bool VRLCompteConvertDeviseAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2)
        return false;
    step = 1;
    return true;
}

int16_t VRLCompteConvertDeviseAssistant::RunFinishStep()
{
    mDone = true;
    return kNextId;
}

int16_t VRLCompteConvertDeviseAssistant::RunDevisePage()
{
    GetTitleItem().SetText(Str255::FromStringTable(kConvertTextsList, kTextPageTitle));
    GetExplanationItem().SetText(Str255::FromStringTable(kConvertTextsList, kTextIntroduction));
    auto list =
        std::make_unique<CPUserAssistList>(this, CPAssistPlacement{kCentred, 0, 200, kBelowCursor, 8, 56}, 0);
    auto place = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 30},
        Str255::FromStringTable(kConvertTextsList, kTextPlaceNote));
    auto box = std::make_unique<CPUserAssistCheckBox>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 15},
        Str255::FromStringTable(kConvertTextsList, kTextUseConverted), mUseConverted);
    auto next = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 30},
        Str255::FromStringTable(kConvertTextsList, kTextNextNote));

    CPResourceSet* devises = CurrentGroupe != nullptr ? &CurrentGroupe->GetDevisesSet() : nullptr;
    if (devises != nullptr) {
        const int16_t own = CurrentGroupe->FindDeviseId(int32_t(mAccount.GetDeviseCode()));
        const int16_t count = devises->Count();
        for (int16_t position = 1; position <= count; ++position) {
            const int16_t id = devises->IdAt(position, true);
            if (id == own)
                continue;
            Str255 name;
            list->AddTextRow(devises->GetName(id, name));
        }
    }
    if (list->CountRows() > 0)
        list->SelectOnlyRow(0);

    int32_t hit = 0;
    for (;;) {
        int16_t row = 0;
        EnableControl(kNextId, list->GetFirstSelectedRow(row));
        hit = WaitItemHit();
        if (hit == kNextId) {
            if (devises == nullptr || !list->GetFirstSelectedRow(row))
                continue;
            Str255 name;
            list->GetRowText(row, name);
            mDeviseCode = uint32_t(CurrentGroupe->GetDeviseCode(devises->IdByName(name)));
        }
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    mUseConverted = box->IsChecked();
    return int16_t(hit);
}

bool RunCompteConvertDeviseAssistant(VRLCompte& account, VRLConvertDeviseChoice& choice)
{
    VRLCompteConvertDeviseAssistant assistant(account);
    if (!assistant.Run())
        return false;
    choice = assistant.GetChoice();
    return assistant.IsDone();
}
