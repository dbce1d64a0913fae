/*
 * Plays queued test steps in place of the edit dialogs. Accept, Cancel and OpenEvents append
 * steps; a dialog method packs what it was given into a VRLEditDialogCall and hands it to Play,
 * which takes the oldest step, runs its change on the call, logs the call and returns the answer.
 * Most dialogs give the step pointers to the caller's own variables, so a change is in place at
 * once; the colour chooser and the list actions work on copies written back only on acceptance.
 * Steps must be queued in the order the dialogs will open, since nothing ties a step to a kind of
 * dialog.
 */
#include "model/account/VRLScriptedEditDialogServices.h"

#include "foundation/CPArray.h"
#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"

#include <utility>

namespace {

// The call keeps two views of the name: nameUtf8 is a copy taken now, so it still shows the
// opening name after a step has renamed the record, while the pointer reaches the caller's string
// for the step to edit. The record loses its type here; a step casts it back according to the
// kind.
VRLEditDialogCall NamedCall(VRLEditDialogKind kind, Str255& name, void* record)
{
    VRLEditDialogCall call;
    call.kind = kind;
    call.nameUtf8 = name.ToUtf8();
    call.name = &name;
    call.record = record;
    return call;
}

} // namespace

// SetEditDialogServices hands back the services it replaces, and they are kept for the destructor.
// Nested instances must therefore be destroyed in the reverse order of their building, or a
// destructor reinstates services that should no longer be current.
VRLScriptedEditDialogServices::VRLScriptedEditDialogServices() : mPrevious(SetEditDialogServices(this)) {}

VRLScriptedEditDialogServices::~VRLScriptedEditDialogServices()
{
    SetEditDialogServices(mPrevious);
}

VRLScriptedEditDialogServices& VRLScriptedEditDialogServices::Accept(Step change)
{
    // An empty change is allowed: Play tests it before running it, and the dialog then accepts its
    // values as they stand.
    mSteps.push_back({true, std::move(change)});
    return *this;
}

VRLScriptedEditDialogServices& VRLScriptedEditDialogServices::Cancel()
{
    mSteps.push_back({false, {}});
    return *this;
}

VRLScriptedEditDialogServices&
VRLScriptedEditDialogServices::OpenEvents(std::vector<VRLOpenEventsPress> presses, bool ok)
{
    // The presses are moved into the step because it runs later, when the dialog opens. It
    // dereferences call.events, which RunOpenEventsDialog alone fills in, so this step must be the
    // one that dialog meets. The marks are made even when ok is false: the list is the caller's
    // own, and ending with "Plus-tard" does not undo them.
    mSteps.push_back({ok, [presses = std::move(presses)](VRLEditDialogCall& call) {
                          for (const VRLOpenEventsPress& press : presses)
                              MarkOpenEvents(*call.events, press.items, press.mark);
                      }});
    return *this;
}

// The call is taken by value, so the log has its own entry, but the pointers in it still lead to
// the caller's variables or to locals of the method that opened the dialog. Count on them only
// while the step runs; afterwards read the plain values, such as kind, nameUtf8 or mode.
bool VRLScriptedEditDialogServices::Play(VRLEditDialogCall call)
{
    // With the queue empty the caller sees an ordinary cancel; accepted keeps its default of
    // false, and only the unexpected flag tells this case from a queued Cancel.
    if (mSteps.empty()) {
        call.unexpected = true;
        mCalls.push_back(call);
        return false;
    }
    // The step leaves the queue before its change runs, so a change that itself opens a dialog
    // takes the following step instead of meeting its own again. In that case the inner dialog is
    // logged first, since the outer call is logged after its change.
    Answer answer = std::move(mSteps.front());
    mSteps.pop_front();
    if (answer.change) {
        answer.change(call);
    }
    call.accepted = answer.accept;
    // Logging after the change means that plain members the step altered in the call appear in the
    // log as altered.
    mCalls.push_back(call);
    return answer.accept;
}

// The budget line is passed by address, so a step sets it through call.poste and the caller reads
// it back from the same variable. The display format is not recorded.
bool VRLScriptedEditDialogServices::EditCategorie(Str255& name, Categorie& record, bool offerPoste,
                                                  CPResourceSet* postes, int16_t& poste,
                                                  const VRLEditDialogFormat&)
{
    VRLEditDialogCall call = NamedCall(VRLEditDialogKind::kCategorie, name, &record);
    call.offerPoste = offerPoste;
    call.postes = postes;
    call.poste = &poste;
    return Play(call);
}

bool VRLScriptedEditDialogServices::EditAffectation(Str255& name, Affectation& record,
                                                    const VRLEditDialogFormat&)
{
    return Play(NamedCall(VRLEditDialogKind::kAffectation, name, &record));
}

bool VRLScriptedEditDialogServices::EditMode(VRLCompte&, Str255& name, Mode& record,
                                             const VRLEditDialogFormat&)
{
    return Play(NamedCall(VRLEditDialogKind::kMode, name, &record));
}

bool VRLScriptedEditDialogServices::EditChequier(Str255& name, Chequier& record)
{
    return Play(NamedCall(VRLEditDialogKind::kChequier, name, &record));
}

bool VRLScriptedEditDialogServices::EditDevise(Str255& name, Devise& record, bool)
{
    return Play(NamedCall(VRLEditDialogKind::kDevise, name, &record));
}

bool VRLScriptedEditDialogServices::EditLibelleTelematique(VRLCompte&, Str255& name,
                                                           LibelleTelematique& record)
{
    return Play(NamedCall(VRLEditDialogKind::kLibelleTelematique, name, &record));
}

// The split lines, the loan flag and the loan are separate from the record. A step that adds a
// loan has to set both *call.hasLoan and *call.loan, because nothing here derives one from the
// other.
bool VRLScriptedEditDialogServices::EditOperationAuto(VRLCompte&, Str255& name, OperationAuto& record,
                                                      CPArray_T<int16_t>& splitLines, bool& hasLoan,
                                                      PlacementEmprunt& loan)
{
    VRLEditDialogCall call = NamedCall(VRLEditDialogKind::kOperationAuto, name, &record);
    call.splitLines = &splitLines;
    call.hasLoan = &hasLoan;
    call.loan = &loan;
    return Play(call);
}

bool VRLScriptedEditDialogServices::EditOpPredefinie(VRLCompte&, Str255& name, OpPredefinie& record,
                                                     CPArray_T<int16_t>& splitLines)
{
    VRLEditDialogCall call = NamedCall(VRLEditDialogKind::kOpPredefinie, name, &record);
    call.splitLines = &splitLines;
    return Play(call);
}

bool VRLScriptedEditDialogServices::EditSousOpPredefinie(VRLCompte&, Str255& name, SousOpPredefinie& record)
{
    return Play(NamedCall(VRLEditDialogKind::kSousOpPredefinie, name, &record));
}

// A loan has no name of its own, so the call is built without NamedCall: name stays null and
// nameUtf8 empty. A step shared between dialogs must not dereference name here.
bool VRLScriptedEditDialogServices::EditPlacementEmprunt(PlacementEmprunt& record, int16_t)
{
    VRLEditDialogCall call;
    call.kind = VRLEditDialogKind::kPlacementEmprunt;
    call.record = &record;
    return Play(call);
}

bool VRLScriptedEditDialogServices::EditSimulation(VRLCompte&, Str255& name, Simulation& record)
{
    return Play(NamedCall(VRLEditDialogKind::kSimulation, name, &record));
}

bool VRLScriptedEditDialogServices::EditTitre(VRLCompte&, Str255& name, Titre& record, int16_t mode)
{
    VRLEditDialogCall call = NamedCall(VRLEditDialogKind::kTitre, name, &record);
    call.mode = mode;
    return Play(call);
}

bool VRLScriptedEditDialogServices::EditPoste(Str255& name, Poste& record, const WindowPosition*)
{
    return Play(NamedCall(VRLEditDialogKind::kPoste, name, &record));
}

bool VRLScriptedEditDialogServices::EditUserCompte(Str255& name, CPResourceStorage&, const CPFileSpec&,
                                                   UserCompte& record)
{
    return Play(NamedCall(VRLEditDialogKind::kUserCompte, name, &record));
}

// The record pointer leads to a VRLSelectionMask here, not to a set's record, and the options are
// copied into the call, so a test can still examine them once the dialog has closed.
bool VRLScriptedEditDialogServices::RunAccountSelection(VRLCompte&, Str255& name, VRLSelectionMask& mask,
                                                        const VRLSelectionDialogOptions& options)
{
    VRLEditDialogCall call = NamedCall(VRLEditDialogKind::kAccountSelection, name, &mask);
    call.selection = options;
    return Play(call);
}

bool VRLScriptedEditDialogServices::RunGroupSelection(VRLUserPreferences&, Str255& name,
                                                      VRLSelectionMask& mask,
                                                      const VRLSelectionDialogOptions& options)
{
    VRLEditDialogCall call = NamedCall(VRLEditDialogKind::kGroupSelection, name, &mask);
    call.selection = options;
    return Play(call);
}

// The step edits one array of three bytes, red first, instead of three separate references. The
// caller's components are assigned only after acceptance, so a refusal or an empty queue leaves
// the colour as it was.
bool VRLScriptedEditDialogServices::ChooseColor(uint8_t& red, uint8_t& green, uint8_t& blue)
{
    uint8_t color[3] = {red, green, blue};
    VRLEditDialogCall call;
    call.kind = VRLEditDialogKind::kColor;
    call.color = color;
    if (!Play(call)) {
        return false;
    }
    red = color[0];
    green = color[1];
    blue = color[2];
    return true;
}

// The name is a local copy of the account's file name, given for the log only: call.name stays
// null, so a step cannot rename the account. The events are the caller's list, edited in place.
bool VRLScriptedEditDialogServices::RunOpenEventsDialog(VRLCompte& account, CPArray_T<VRLOpenEvent>& events)
{
    Str255 name;
    account.GetFileName(name);
    VRLEditDialogCall call;
    call.kind = VRLEditDialogKind::kOpenEvents;
    call.nameUtf8 = name.ToUtf8();
    call.events = &events;
    return Play(call);
}

// Values may be any copyable type, and the step must cast call.record to that same type. The
// definition sits in this source file, ahead of the methods that use it, so the template is
// instantiated from here alone.
template <typename Values>
bool VRLScriptedEditDialogServices::PlayOnCopy(VRLEditDialogKind kind, Values& values,
                                               VRLCompteListPrefs* params)
{
    Values copy = values;
    VRLCompteListPrefs paramsCopy;
    if (params != nullptr)
        paramsCopy = *params;
    VRLEditDialogCall call;
    call.kind = kind;
    call.record = &copy;
    // Without register preferences the step gets a null pointer rather than the default-built
    // copy, so it can tell that this dialog has none.
    call.listPrefs = params != nullptr ? &paramsCopy : nullptr;
    if (!Play(call))
        return false;
    // The values and the register preferences are written back together, after Play has accepted;
    // on a refusal neither is touched.
    values = copy;
    if (params != nullptr)
        *params = paramsCopy;
    return true;
}

// A step for this dialog finds the settling values in call.record and the register preferences in
// call.listPrefs, and may change both.
bool VRLScriptedEditDialogServices::RunReglementDialog(VRLCompte&, VRLCompteListPrefs& params,
                                                       VRLReglementValues& values)
{
    return PlayOnCopy(VRLEditDialogKind::kReglement, values, &params);
}

bool VRLScriptedEditDialogServices::RunPointageDialog(VRLCompteListPrefs& params, VRLPointageValues& values)
{
    return PlayOnCopy(VRLEditDialogKind::kPointage, values, &params);
}

bool VRLScriptedEditDialogServices::RunRemiseDialog(VRLCompte&, VRLRemiseValues& values)
{
    return PlayOnCopy(VRLEditDialogKind::kRemise, values);
}

bool VRLScriptedEditDialogServices::RunGroupingDialog(VRLCompte&, VRLGroupingValues& values)
{
    return PlayOnCopy(VRLEditDialogKind::kGrouping, values);
}

bool VRLScriptedEditDialogServices::RunApplyToDialog(VRLCompte&, ApplyOptions& options)
{
    return PlayOnCopy(VRLEditDialogKind::kApplyTo, options);
}

bool VRLScriptedEditDialogServices::RunVirementDialog(VRLVirementOptions& options)
{
    return PlayOnCopy(VRLEditDialogKind::kVirement, options);
}
