#pragma once
// The group document of the desktop program: the storage layer's group, made the active group
// as soon as it is built. Its window layer opens account files through the container, shows
// the accounts overview (one per group), builds the preferences window and passes the commands
// the group leaves to the container.

#include "platform/win/VRLWinUserPreferences.h"

class VRLMFCUserDizorod;

class VRLMFCUserPreferences : public VRLWinUserPreferences {
public:
    VRLMFCUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file);

    VRLCompte* OpenCompteFile(const CPFileSpec& file) override;
    // Brings the overview forward (shown again when hidden), or builds it.
    void ShowUserDizorod() override;
    VRLMFCUserDizorod* GetUserDizorod();
    // The eleven panes in number order, opened on the next pane; the pane shown last and the
    // window's place are remembered whether it was confirmed or cancelled.
    void RunPreferencesDialog(int32_t startHit) override;
    // The 'Modu' element that opens a group module by its code.
    bool MakeModuleCreator(CPModelObjectPtr& node) override;
    // The group schedule (2009): the registered one brought forward, else built; with Shift a
    // further one the group does not record.
    void OpenEcheancierModule() override;
    // "Trésorerie globale" (2011).
    void OpenTresorModule() override;
    // "Bilan global" (2012) and the group's expenses, income and savings balances (2017 to 2019):
    // Shift opens one more window of the kind, which the group does not record.
    void OpenBilanModule(int32_t subReport) override;
    // "Budget" (2016): the registered window brought forward, else built; Shift opens one more,
    // which stores nothing.
    void OpenBudgetModule() override;
    // "Bilan par affectations" (2026) and "Bilan croisé" (2027), the same way.
    void OpenAffectationsModule() override;
    void OpenBilanCroiseModule() override;
    // "Solde global" (2010) and "Portefeuille global" (2015, after offering to open the portfolio
    // accounts): the recorded window brought forward, else built; with Shift a further one the
    // group does not record.
    void OpenSoldesModule() override;
    void OpenTitresModule() override;
    // "Filtres globaux" (2013), after offering to open the accounts ticked for the filters.
    void OpenFiltresModule() override;
    // The ledger book (2150): its assistant, page setup and preview.
    void DoLivreDizorod() override;
    // The group's own answer first, then the container's.
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    // "Détail global..." (2014) and the search (2020) open a detail window of the group.
    bool CanOpenDetail() override { return true; }
    bool OpenDetailWithMask(const VRLSelectionMask& mask, const Str255& title, bool detailForm) override;
};
