#include "app/VRLMFCCompte.h"

#include "app/VRLMFCCompteAffectations.h"
#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCCompteList.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCCompteNotes.h"
#include "app/VRLMFCCompteReleves.h"
#include "app/VRLMFCCompteTel.h"
#include "app/VRLMFCCompteTitres.h"
#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCDetail.h"
#include "model/account/VRLCompteRegister.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/reports/VRLCompteDetailFilter.h"

#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPWindowOwner.h"


void OpenModuleOfKind(CPWindowOwner* recorded, bool multipleKind,
                      const std::function<void(bool first)>& build)
{
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    if (recorded != nullptr && !(multipleKind && shift)) {
        recorded->ShowWindow();
        return;
    }
    build(recorded == nullptr);
}

VRLMFCCompte::VRLMFCCompte(const CPFileSpec& file) : VRLWinCompte(CurrentGroupe, file, false) {}

// The storage layer deletes the modules (and stores their windows' places) before it frees
// the record sets they write to.
VRLMFCCompte::~VRLMFCCompte() = default;

void VRLMFCCompte::OpenListModule(int32_t balancesLine)
{
    if (GetListModule() == nullptr)
        new VRLMFCCompteList(this); // the account deletes it with its other modules
    else
        GetListModule()->ShowWindow();
    VRLWinCompte::OpenListModule(balancesLine);
}

// The statements, securities and notes windows; the account deletes them with its other modules.
void VRLMFCCompte::OpenRelevesModule()
{
    OpenModuleOfKind(GetRelevesModule(), true, [this](bool first) { new VRLMFCCompteReleves(this, first); });
}

void VRLMFCCompte::OpenTitresModule()
{
    OpenModuleOfKind(GetTitresModule(), false, [this](bool) { new VRLMFCCompteTitres(this); });
}

// The four balances: Shift opens one more window of the kind, which the account does not record.
void VRLMFCCompte::OpenBilanModule(uint8_t kind)
{
    if (kind > kBilanEpargne)
        return;
    OpenModuleOfKind(GetBilanModule(kind), true, [this, kind](bool first) {
        if (kind == kBilanGeneral)
            new VRLMFCCompteBilan(this, first);
        else
            new VRLMFCDizoroDubBilan(this, kind, first);
    });
}

// The allocation report and the cross balance: Shift opens one more window, which the account
// does not record.
void VRLMFCCompte::OpenAffectationsModule()
{
    OpenModuleOfKind(GetAffectationsModule(), true,
                     [this](bool first) { new VRLMFCCompteAffectations(this, first); });
}

void VRLMFCCompte::OpenBilanCroiseModule()
{
    OpenModuleOfKind(GetBilanCroiseModule(), true,
                     [this](bool first) { new VRLMFCCompteBilanCroise(this, first); });
}

// "Internet" (1102): one window, brought forward when open.
void VRLMFCCompte::OpenTelModule()
{
    OpenModuleOfKind(GetTelModule(), false, [this](bool) { new VRLMFCCompteTel(this); });
}

// "Trésorerie" (1101): the account's one cash-flow window.
void VRLMFCCompte::OpenTresorModule()
{
    OpenModuleOfKind(GetTresorModule(), false, [this](bool) { new VRLMFCCompteTresor(this, true); });
}

void VRLMFCCompte::OpenFiltresModule()
{
    OpenModuleOfKind(GetFiltresModule(), true, [this](bool first) { new VRLMFCCompteFiltres(this, first); });
}

void VRLMFCCompte::OpenNotesModule()
{
    OpenModuleOfKind(GetNotesModule(), false, [this](bool) { new VRLMFCCompteNotes(this); });
}

bool VRLMFCCompte::OpenDetailWithMask(const VRLSelectionMask& mask, const Str255& title)
{
    Handle criteria = nullptr;
    mask.EncodeWithDizoroDets(criteria, *this);
    if (criteria == nullptr)
        return false;
    auto* filter = new VRLDizoroDelectionDetailFilter(*this, false, 7, 2, criteria, title);
    return OpenCompteDetailModule(*this, filter, 0, &GetPageSetupSet(), true) != nullptr;
}

bool VRLMFCCompte::OpenReleveDetail(const Str255& releve)
{
    auto* filter = new VRLCompteReleveDetailFilter(*this, false, releve);
    return OpenCompteDetailModule(*this, filter, 0, &GetPageSetupSet(), true) != nullptr;
}
