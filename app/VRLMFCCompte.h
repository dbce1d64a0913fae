#pragma once
// The account document of the desktop program: the storage layer's account over its file
// pair, which opens its module windows by the rules shared by every module kind (a single kind
// comes forward; a report kind opens one more window, which the account does not record, while
// Shift is held).

#include "platform/win/VRLWinCompte.h"

#include <functional>

class CPWindowOwner;

// Opens a module window of one kind. `recorded` is the module the document records for the
// kind (none when none is open); `build` makes a new one, told whether it is the first of its
// kind (the one the document records).
void OpenModuleOfKind(CPWindowOwner* recorded, bool multipleKind,
                      const std::function<void(bool first)>& build);

class VRLMFCCompte : public VRLWinCompte {
public:
    explicit VRLMFCCompte(const CPFileSpec& file);
    ~VRLMFCCompte() override;

    // The register: made when none is open, else brought forward; then it shows the balance
    // line asked (above 0). Command 1100 ("Liste") opens it.
    void OpenListModule(int32_t balancesLine) override;
    // "Relevés" (1103): Shift opens one more window, which the account does not record;
    // "Portefeuille" (1107) and "Notes" (1108): one window each.
    void OpenRelevesModule() override;
    void OpenTitresModule() override;
    // "Bilan général" (1104) and the expenses, income and savings balances (1116 to 1118).
    void OpenBilanModule(uint8_t kind) override;
    void OpenNotesModule() override;
    // "Bilan par affectations" (1119) and "Bilan croisé" (1120).
    void OpenAffectationsModule() override;
    void OpenBilanCroiseModule() override;
    // "Internet" (1102): the downloaded statements, one window.
    void OpenTelModule() override;
    // "Trésorerie" (1101): one window, brought forward when open.
    void OpenTresorModule() override;
    // "Filtres" (1105): Shift opens one more window, which the account does not record.
    void OpenFiltresModule() override;
    // "Détail..." (1106) and a statement's detail open a detail window of the account.
    bool CanOpenDetail() override { return true; }
    bool OpenDetailWithMask(const VRLSelectionMask& mask, const Str255& title) override;
    bool OpenReleveDetail(const Str255& releve) override;
};
