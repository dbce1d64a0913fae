#pragma once
// The edit dialogs that the record sets of the account and of the group open on a record, the
// selection dialog and the colour chooser. The dialog layer installs its implementation at
// start-up; without one every dialog answers Cancel, so record sets create and change nothing.
// Tests install VRLScriptedEditDialogServices.

#include "model/account/AccountRecords.h"

#include <cstdint>

class CPResourceSet;
class CPResourceStorage;
class Str255;
class VRLCompte;
class VRLUserPreferences;
struct Affectation;
struct Categorie;
struct Chequier;
struct CPFileSpec;
struct Devise;
struct LibelleTelematique;
struct Mode;
struct OperationAuto;
struct OpPredefinie;
struct PlacementEmprunt;
struct Poste;
struct Simulation;
struct SousOpPredefinie;
struct Titre;
struct UserCompte;
struct VRLSelectionMask;
struct VRLOpenEvent;
struct ApplyOptions;
struct VRLCompteListPrefs;
struct WindowPosition;
template <typename X> class CPArray_T;

// What the amount fields of a dialog are shown with, and where it opens.
struct VRLEditDialogFormat {
    int16_t amountDecimals = 2;
    bool thousandsSeparator = false;
    const WindowPosition* position = nullptr; // none: centred
    // The currency a record's amounts are kept in and the one the window that opened the dialog
    // shows (group currency codes): the dialog asks them in the shown one and names it.
    int32_t keptDevise = 0;
    int32_t shownDevise = 0;
};

// Options of the selection dialog run on a filter or a saved selection.
struct VRLSelectionDialogOptions {
    explicit VRLSelectionDialogOptions(bool isNamed = false) : named(isNamed) {}

    bool named = false;             // a saved selection (its name is edited too)
    bool listModes = false;         // the search modes of the register's list
    bool offerSplitLines = true;    // the split-line option is shown...
    bool splitLinesDefault = false; // ...and starts off
};

// One value per operation of the services: what `Offers` is asked about.
enum class VRLEditDialogKind {
    kCategorie,
    kAffectation,
    kMode,
    kChequier,
    kDevise,
    kLibelleTelematique,
    kOperationAuto,
    kOpPredefinie,
    kSousOpPredefinie,
    kPlacementEmprunt,
    kSimulation,
    kTitre,
    kPoste,
    kUserCompte,
    kAccountSelection,
    kGroupSelection,
    kColor,
    kOpenEvents,
    kChooseChequier,
    kChooseDestination,
    kReglement,
    kPointage,
    kRemise,
    kGrouping,
    kApplyTo,
    kVirement,
};

// What the register's list actions hand their dialogs. "in" values are read, "out" values are
// written only when the dialog answers true.
struct VRLReglementValues {
    int16_t count = 0;         // in: the operations settled
    double amount = 0.0;       // in: their signed sum (an expense is negative)
    int16_t mode = 0;          // in/out: payment mode id, 0 none
    int16_t chequier = 0;      // out: the cheque book of the number proposed, 0 none
    uint8_t number[8] = {};    // out: cheque or piece number, at most 7 characters
    double settled = 0.0;      // out: the amount settled, on the side of `amount`
    bool partial = false;      // out: "Acompte de" rather than "Solde"
    int32_t estimatedDate = 0; // out: the estimated ticking date, 0 none
};

struct VRLPointageValues {
    int32_t date = 0;     // in: proposed ticking date
    double amount = 0.0;  // in: signed sum of the operations ticked
    int16_t count = 0;    // in
    double entered = 0.0; // out: the amount the statement shows, on the side of `amount`
};

// The deposit: the number and the four options are the account's deposit settings.
struct VRLRemiseValues {
    uint32_t count = 0;      // in, not shown
    double total = 0.0;      // in: shown
    RemiseSettings settings; // in/out
    uint8_t label[100] = {}; // in/out: the merged operation's label, at most 99 characters
    int32_t date = 0;        // in/out, 0 none
    int16_t mode = 0;        // out
};

struct VRLGroupingValues {
    uint32_t count = 0;      // in, not shown
    double total = 0.0;      // in, not shown
    uint8_t label[100] = {}; // in/out: at most 99 characters; also the window title
    int32_t date = 0;        // in/out, 0 none
    int16_t mode = 0;        // in/out, 0 none
};

// The transfer's options: one byte each, any non-zero value on; written back 0 or 1.
struct VRLVirementOptions {
    uint8_t sameAmounts = 0; // the entries keep their amounts (never linked then)
    uint8_t keepLink = 1;    // the source operations stay linked to their counterparts
};

// The security dialog's field that has the focus when it opens: what the person came to change
// (the portfolio's "Cours" cell opens on the sell price, its first lines on the opening position).
constexpr int16_t kTitreFocusName = 0;
constexpr int16_t kTitreFocusSellPrice = 1;
constexpr int16_t kTitreFocusInitialQuantity = 2;
constexpr int16_t kTitreFocusInitialBalance = 3;

class VRLEditDialogServices {
public:
    virtual ~VRLEditDialogServices() = default;

    // Whether the dialog of that operation can be shown: a button or command that would open a
    // dialog not offered is disabled. The headless services offer none.
    virtual bool Offers(VRLEditDialogKind kind) const;

    // Each answers true on OK with the record (and its name) changed, false on Cancel with both
    // as they were.
    virtual bool EditCategorie(Str255& name, Categorie& record, bool offerPoste, CPResourceSet* postes,
                               int16_t& poste, const VRLEditDialogFormat& format);
    virtual bool EditAffectation(Str255& name, Affectation& record, const VRLEditDialogFormat& format);
    virtual bool EditMode(VRLCompte& account, Str255& name, Mode& record, const VRLEditDialogFormat& format);
    virtual bool EditChequier(Str255& name, Chequier& record);
    virtual bool EditDevise(Str255& name, Devise& record, bool thousandsSeparator);
    virtual bool EditLibelleTelematique(VRLCompte& account, Str255& name, LibelleTelematique& record);
    // `splitLines` holds the ids of the predefined split lines; `hasLoan` and `loan` the
    // investment or loan that goes with the operation.
    virtual bool EditOperationAuto(VRLCompte& account, Str255& name, OperationAuto& record,
                                   CPArray_T<int16_t>& splitLines, bool& hasLoan, PlacementEmprunt& loan);
    virtual bool EditOpPredefinie(VRLCompte& account, Str255& name, OpPredefinie& record,
                                  CPArray_T<int16_t>& splitLines);
    virtual bool EditSousOpPredefinie(VRLCompte& account, Str255& name, SousOpPredefinie& record);
    virtual bool EditPlacementEmprunt(PlacementEmprunt& record, int16_t mode);
    virtual bool EditSimulation(VRLCompte& account, Str255& name, Simulation& record);
    // `mode`: the field that has the focus when the dialog opens (kTitreFocus...).
    virtual bool EditTitre(VRLCompte& account, Str255& name, Titre& record, int16_t mode);
    virtual bool EditPoste(Str255& name, Poste& record, const WindowPosition* position);
    virtual bool EditUserCompte(Str255& name, CPResourceStorage& storage, const CPFileSpec& groupFile,
                                UserCompte& record);
    // The selection dialog on a filter or a saved selection of an account or of the group.
    virtual bool RunAccountSelection(VRLCompte& account, Str255& name, VRLSelectionMask& mask,
                                     const VRLSelectionDialogOptions& options);
    virtual bool RunGroupSelection(VRLUserPreferences& group, Str255& name, VRLSelectionMask& mask,
                                   const VRLSelectionDialogOptions& options);
    // The system colour dialog opened in full on an 8-bit colour; true with the chosen one.
    virtual bool ChooseColor(uint8_t& red, uint8_t& green, uint8_t& blue);
    // Lets the user pick one of the account's cheque books; false when none was chosen.
    virtual bool ChooseChequier(VRLCompte& account, int16_t& chequierId);
    // The destination-choice dialog of the account: an existing DEST id, or one it has just
    // added through VRLCompte::AddTarget; false on cancel.
    virtual bool ChooseDestinationDialog(VRLCompte& account, bool modeForm, int16_t& destination,
                                         WindowPosition& position);
    // The events at opening of the account ("Evénements pour ^1"): the user marks the events,
    // whose `deleted` and `postponed` flags change in place; true on "OK", false on "Plus-tard".
    virtual bool RunOpenEventsDialog(VRLCompte& account, CPArray_T<VRLOpenEvent>& events);

    // The dialogs of the register's list actions. Settling and ticking also read and, on true,
    // change the register's record (remember flag and date; ticking: hide flag and statement
    // too), which the register then stores with its setters.
    virtual bool RunReglementDialog(VRLCompte& account, VRLCompteListPrefs& params,
                                    VRLReglementValues& values);
    virtual bool RunPointageDialog(VRLCompteListPrefs& params, VRLPointageValues& values);
    virtual bool RunRemiseDialog(VRLCompte& account, VRLRemiseValues& values);
    virtual bool RunGroupingDialog(VRLCompte& account, VRLGroupingValues& values);
    // The fields to give every selected line, and their values.
    virtual bool RunApplyToDialog(VRLCompte& account, ApplyOptions& options);
    virtual bool RunVirementDialog(VRLVirementOptions& options);
};

// The installed services are not owned; installing none restores the headless default, which
// cancels every dialog. Answers the services installed before.
VRLEditDialogServices* SetEditDialogServices(VRLEditDialogServices* services);
VRLEditDialogServices& GetEditDialogServices();
