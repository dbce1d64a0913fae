#pragma once
// The scripted user of the edit dialogs for tests: each dialog takes the next step of a queue
// (accept, possibly changing what the dialog edits, or cancel) and is recorded. Building one
// installs it; destroying it puts the previous services back. A dialog with no step left
// cancels and is recorded as unexpected.

#include "model/account/OpenEventList.h"
#include "model/account/VRLEditDialogServices.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// One dialog as it was opened: what it edits, reachable by the step that plays it.
struct VRLEditDialogCall {
    VRLEditDialogKind kind = VRLEditDialogKind::kCategorie;
    std::string nameUtf8;                      // the name the dialog opened with
    Str255* name = nullptr;                    // the edited name (none for loans and colours)
    void* record = nullptr;                    // the edited record, of the dialog's record type
    CPArray_T<int16_t>* splitLines = nullptr;  // automatic and predefined operations
    bool* hasLoan = nullptr;                   // automatic operations
    PlacementEmprunt* loan = nullptr;          // automatic operations
    int16_t* poste = nullptr;                  // categories: the budget line in/out
    bool offerPoste = false;                   // categories
    CPResourceSet* postes = nullptr;           // categories
    VRLSelectionDialogOptions selection;       // selection dialogs
    uint8_t* color = nullptr;                  // colour chooser: red, green, blue
    CPArray_T<VRLOpenEvent>* events = nullptr; // events at opening (the name is the account's)
    VRLCompteListPrefs* listPrefs = nullptr;   // settling and ticking: the register's record
    int16_t mode = 0;                          // the security dialog: the field focused
    bool accepted = false;
    bool unexpected = false;
};

// A button of the events dialog pressed on items of its list (1-based).
struct VRLOpenEventsPress {
    VRLOpenEventMark mark;
    std::vector<uint32_t> items;
};

class VRLScriptedEditDialogServices : public VRLEditDialogServices {
public:
    using Step = std::function<void(VRLEditDialogCall& call)>;

    VRLScriptedEditDialogServices();
    ~VRLScriptedEditDialogServices() override;
    VRLScriptedEditDialogServices(const VRLScriptedEditDialogServices&) = delete;
    // The scripted user stands in for every dialog.
    bool Offers(VRLEditDialogKind) const override { return true; }
    VRLScriptedEditDialogServices& operator=(const VRLScriptedEditDialogServices&) = delete;

    // The next dialog answers OK after `change` (if any) has edited what it shows.
    VRLScriptedEditDialogServices& Accept(Step change = {});
    VRLScriptedEditDialogServices& Cancel();
    // The next events dialog: the buttons pressed in turn, then "OK" (`ok`) or "Plus-tard".
    VRLScriptedEditDialogServices& OpenEvents(std::vector<VRLOpenEventsPress> presses, bool ok);

    const std::vector<VRLEditDialogCall>& Calls() const { return mCalls; }
    size_t PendingSteps() const { return mSteps.size(); }

    bool EditCategorie(Str255& name, Categorie& record, bool offerPoste, CPResourceSet* postes,
                       int16_t& poste, const VRLEditDialogFormat& format) override;
    bool EditAffectation(Str255& name, Affectation& record, const VRLEditDialogFormat& format) override;
    bool EditMode(VRLCompte& account, Str255& name, Mode& record, const VRLEditDialogFormat& format) override;
    bool EditChequier(Str255& name, Chequier& record) override;
    bool EditDevise(Str255& name, Devise& record, bool thousandsSeparator) override;
    bool EditLibelleTelematique(VRLCompte& account, Str255& name, LibelleTelematique& record) override;
    bool EditOperationAuto(VRLCompte& account, Str255& name, OperationAuto& record,
                           CPArray_T<int16_t>& splitLines, bool& hasLoan, PlacementEmprunt& loan) override;
    bool EditOpPredefinie(VRLCompte& account, Str255& name, OpPredefinie& record,
                          CPArray_T<int16_t>& splitLines) override;
    bool EditSousOpPredefinie(VRLCompte& account, Str255& name, SousOpPredefinie& record) override;
    bool EditPlacementEmprunt(PlacementEmprunt& record, int16_t mode) override;
    bool EditSimulation(VRLCompte& account, Str255& name, Simulation& record) override;
    bool EditTitre(VRLCompte& account, Str255& name, Titre& record, int16_t mode) override;
    bool EditPoste(Str255& name, Poste& record, const WindowPosition* position) override;
    bool EditUserCompte(Str255& name, CPResourceStorage& storage, const CPFileSpec& groupFile,
                        UserCompte& record) override;
    bool RunAccountSelection(VRLCompte& account, Str255& name, VRLSelectionMask& mask,
                             const VRLSelectionDialogOptions& options) override;
    bool RunGroupSelection(VRLUserPreferences& group, Str255& name, VRLSelectionMask& mask,
                           const VRLSelectionDialogOptions& options) override;
    bool ChooseColor(uint8_t& red, uint8_t& green, uint8_t& blue) override;
    bool RunOpenEventsDialog(VRLCompte& account, CPArray_T<VRLOpenEvent>& events) override;
    // The list actions' dialogs play on copies: a cancelled step changes nothing of the caller's.
    bool RunReglementDialog(VRLCompte& account, VRLCompteListPrefs& params,
                            VRLReglementValues& values) override;
    bool RunPointageDialog(VRLCompteListPrefs& params, VRLPointageValues& values) override;
    bool RunRemiseDialog(VRLCompte& account, VRLRemiseValues& values) override;
    bool RunGroupingDialog(VRLCompte& account, VRLGroupingValues& values) override;
    bool RunApplyToDialog(VRLCompte& account, ApplyOptions& options) override;
    bool RunVirementDialog(VRLVirementOptions& options) override;

private:
    struct Answer {
        bool accept;
        Step change; // run before the answer, whatever it is
    };
    // Plays the next step on the call and records it.
    bool Play(VRLEditDialogCall call);
    // Plays a call on a copy of `values` (and of the register's record) and writes them back on OK.
    template <typename Values>
    bool PlayOnCopy(VRLEditDialogKind kind, Values& values, VRLCompteListPrefs* params = nullptr);

    std::deque<Answer> mSteps;
    std::vector<VRLEditDialogCall> mCalls;
    VRLEditDialogServices* mPrevious;
};
