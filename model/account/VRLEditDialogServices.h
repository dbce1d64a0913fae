#pragma once
// The edit dialogs that the record sets of the account and of the group open on a record, the
// selection dialog and the colour chooser. The dialog layer installs its implementation at
// start-up; without one every dialog answers Cancel, so record sets create and change nothing.
// Tests install VRLScriptedEditDialogServices.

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
struct WindowPosition;
template <typename X> class CPArray_T;

// What the amount fields of a dialog are shown with, and where it opens.
struct VRLEditDialogFormat {
    int16_t amountDecimals = 2;
    bool thousandsSeparator = false;
    const WindowPosition* position = nullptr; // none: centred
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
};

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
};

// The installed services are not owned; installing none restores the headless default, which
// cancels every dialog. Answers the services installed before.
VRLEditDialogServices* SetEditDialogServices(VRLEditDialogServices* services);
VRLEditDialogServices& GetEditDialogServices();
