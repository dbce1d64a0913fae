// Pages 15 and 16 of the handheld assistant: the groups the handheld synchronises (add the open
// group, change its settings, or stop one), then the open group's accounts, short names and
// months; and the account choice behind the two lists of page 16.

#include "foundation/CPDialogServices.h"
#include "foundation/FileAliases.h"
#include "foundation/SystemUtilities.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/handheldsetup/VRLSynchroDazodoAssistant.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The first four values go in the first field of CPAssistPlacement and the last three in its
// fourth: one picks the horizontal rule, the other the vertical rule.
constexpr int16_t kSpanPage = 2;
constexpr int16_t kCentred = 1;
constexpr int16_t kFromPageLeft = 3;
constexpr int16_t kRightOfReference = 14;
constexpr int16_t kBelowCursor = 10;
constexpr int16_t kReferenceTop = 19;
constexpr int16_t kReferenceCentre = 12;

Str255 Text(const char* utf8)
{
    return Str255::FromUtf8(utf8);
}

// `text` with its first "^1" replaced by `argument`.
Str255 With(const char* utf8, ConstPStr argument)
{
    // The replacement is written into this local copy, so the literal stays untouched and can
    // serve again.
    Str255 text = Text(utf8);
    ReplacePlaceholder(text.GetPtr(), 1, argument);
    return text;
}

// The name shown on the handheld: every "Compte " taken out, case ignored.
Str255 DefaultShortName(ConstPStr name)
{
    Str255 shortName(name);
    const Str255 word = Text("Compte ");
    // The search restarts at the first character after each removal, so a word formed by joining
    // the two remaining halves is removed too. Positions count from 1, and 0 or less means not
    // found. "Compte joint Compte épargne" loses the word at 1, then at 7, and gives "joint
    // épargne". A name that is just "Compte", with no space after it, is kept, as the space is
    // part of the word.
    for (int16_t at = FindPString(shortName.GetPtr(), word.GetPtr(), false); at > 0;
         at = FindPString(shortName.GetPtr(), word.GetPtr(), false)) {
        std::string text(shortName.View());
        text.erase(size_t(at - 1), word.GetLength());
        shortName = Str255::FromBytes(text);
    }
    return shortName;
}

// The months kept on the handheld: 0 to 120, the range alert otherwise.
class MonthsField : public CPUserAssistLongEditText {
public:
    using CPUserAssistLongEditText::CPUserAssistLongEditText;
    bool Validate(Str255& message) override
    {
        // The number check comes first, so the range test below reads the field only once its text
        // has passed as a number. Both limits are accepted: 0 and kMaxHistoryLength pass, -1 does
        // not.
        if (!ValidateNumber(message))
            return false;
        const int32_t months = GetLong();
        if (months >= 0 && months <= kMaxHistoryLength)
            return true;
        CPDialogMinMaxLongTextItem::RangeMessage(0, kMaxHistoryLength, message);
        return false;
    }
};

} // namespace

// Puts every readable account of the open group on the synchronised side, in the group's order,
// with its file name and a default short name. This is the starting choice for a group just added,
// and the base that LoadAccountChoice then sorts. An account whose id or file cannot be obtained
// appears on neither side.
void VRLSynchroDazodoAssistant::ResetAccountChoice()
{
    SyncDizorod.RemoveAll();
    NoSyncDizorod.RemoveAll();
    for (int16_t n = 1; n <= groupe.GetCompteCount(); ++n) {
        VRLDazodoSynchroGroupeCompte compte;
        CPFileSpec file;
        if (!groupe.GetNthCompteId(n, compte.compteId) || !groupe.GetCompteRef(n, file, true))
            continue;
        CopyPString(compte.name, file.name);
        CopyPString(compte.shortName, DefaultShortName(file.name).GetPtr());
        SyncDizorod.AppendItem(compte);
    }
}

// Rebuilds both sides from the group's current accounts and the device's stored list. The group
// decides which accounts exist, the stored list which of them are synchronised, so a stored entry
// whose account has left the group is dropped. With groupeId 0 or a failed read, the result of
// ResetAccountChoice stands: all accounts synchronised.
void VRLSynchroDazodoAssistant::LoadAccountChoice()
{
    ResetAccountChoice();
    VRLDazodoSynchroGroupeComptes stored;
    if (groupeId == 0 || !ReadDeviceGroupAccounts(DevicePlatform(), currentDevice.name, groupeId, GroupeHeader, stored))
        return;
    // The index advances only past a kept account, because removing one brings the next into the
    // same position. With accounts A, B, C and A and C stored: A is kept at 1, B is removed at 2,
    // C is then found at 2, and the loop ends at 3 with two accounts left.
    for (int32_t i = 1; i <= int32_t(SyncDizorod.GetCount());) {
        VRLDazodoSynchroGroupeCompte compte;
        SyncDizorod.GetItemAt(i, compte);
        bool found = false;
        for (int32_t k = 1; k <= int32_t(stored.GetCount()) && !found; ++k) {
            VRLDazodoSynchroGroupeCompte entry;
            stored.GetItemAt(k, entry);
            if (entry.compteId == compte.compteId) {
                // The stored entry replaces the fresh one whole, which brings back the short name
                // the user gave instead of the default.
                SyncDizorod.SetItemAt(i, entry);
                found = true;
            }
        }
        if (found) {
            ++i;
            continue;
        }
        SyncDizorod.RemoveItemAt(i);
        // This is the copy taken before the removal, so it is still valid here. It carries the
        // default short name, since the stored list had no entry for it.
        NoSyncDizorod.AppendItem(compte);
    }
}

// Empties and refills both lists from the two account collections. Row r, counted from 0, then
// shows item r + 1, counted from 1, and MoveBetweenLists relies on that match. A list that is not
// on screen has a null pointer and is skipped.
void VRLSynchroDazodoAssistant::RefreshAccountLists()
{
    const auto fill = [this](CPUserAssistList* list, VRLDazodoSynchroGroupeComptes& comptes) {
        if (list == nullptr)
            return;
        list->DeleteAllRows();
        for (int32_t i = 1; i <= int32_t(comptes.GetCount()); ++i) {
            VRLDazodoSynchroGroupeCompte compte;
            comptes.GetItemAt(i, compte);
            list->AddTextRow(Str255(ShowShortNames ? compte.shortName : compte.name));
        }
    };
    fill(SyncListItem, SyncDizorod);
    fill(NoSyncListItem, NoSyncDizorod);
}

// Handles a double-click on either side: toSync tells which way the account goes and so which list
// was clicked. Without Shift the account goes to the end of the other side; with Shift it stays
// where it is and its short name is asked for.
bool VRLSynchroDazodoAssistant::MoveBetweenLists(int16_t row, bool toSync)
{
    // The cast gives both branches the common base type, as the two list classes are unrelated
    // pointer types to the conditional operator.
    CPUserAssistList* list = toSync ? static_cast<CPUserAssistList*>(NoSyncListItem) : SyncListItem;
    VRLDazodoSynchroGroupeComptes& from = toSync ? NoSyncDizorod : SyncDizorod;
    VRLDazodoSynchroGroupeComptes& to = toSync ? SyncDizorod : NoSyncDizorod;
    // The unsigned comparison rejects a negative row with the same test as one past the end: -1
    // becomes 65535.
    if (list == nullptr || uint16_t(row) >= uint16_t(list->CountRows()))
        return false;
    VRLDazodoSynchroGroupeCompte compte;
    from.GetItemAt(row + 1, compte);
    if ((GetModifierKeys() & kModifierShift) == 0) {
        to.AppendItem(compte);
        from.RemoveItemAt(row + 1);
    } else {
        const char* prompt = toSync ? "Veuillez indiquer le nom court qui sera affiché sur le PDA, pour le compte ^1 :"
                                    : "Veuillez indiquer le nom court, affiché sur le PDA, pour ^1 :";
        Str255 shortName(compte.shortName);
        // The prompt opens with the current short name. If it is not confirmed, the account and
        // the display mode stay as they were.
        if (AskText(With(prompt, compte.name), shortName)) {
            CopyPString(compte.shortName, shortName.GetPtr());
            from.SetItemAt(row + 1, compte);
            // Short names are switched on so that the name just typed shows in the list. The check
            // box follows in RunGroupOptionsPage, which sets it again from this flag.
            ShowShortNames = true;
        }
    }
    RefreshAccountLists();
    return false;
}

bool VRLSynchroDazodoAssistant::MoveToSyncList(int16_t row)
{
    return MoveBetweenLists(row, true);
}

bool VRLSynchroDazodoAssistant::MoveToNoSyncList(int16_t row)
{
    return MoveBetweenLists(row, false);
}

// Repeats in SyncDizorod a row move made in the list. Both arguments count from 0, and the target
// is applied after the account has been taken out. With A, B, C, D, moving 0 to 1 inserts A at
// item 2 and gives B, A, C, D; moving 0 to 3 finds 4 greater than the 3 left, so A is appended.
void VRLSynchroDazodoAssistant::MoveSyncAccount(int16_t from, int16_t to)
{
    if (from < 0 || from >= int32_t(SyncDizorod.GetCount()))
        return;
    VRLDazodoSynchroGroupeCompte compte;
    SyncDizorod.GetItemAt(from + 1, compte);
    SyncDizorod.RemoveItemAt(from + 1);
    if (uint32_t(to + 1) > SyncDizorod.GetCount())
        SyncDizorod.AppendItem(compte);
    else
        SyncDizorod.InsertItemAt(std::max(to + 1, 1), compte);
}

// Tells whether the lists still hold the choice left by Back on the options page. The group id
// alone is not enough, since groups are read per device: the device name must match too. Id 0
// stands for no choice kept.
bool VRLSynchroDazodoAssistant::HoldsChoiceForGroup() const
{
    return mChoiceGroupeId != 0 && mChoiceGroupeId == groupeId &&
           mChoiceDevice.View() == Str255(currentDevice.name).View();
}

// Fills the pop-up with the device's groups, preselects adding or modifying according to whether
// the open group is among them, and carries out the chosen action when Next is hit. It leaves
// groupeId and the two account lists ready for RunGroupOptionsPage, and groupeAction as 1 for add,
// 2 for modify or 3 for stop.
int16_t VRLSynchroDazodoAssistant::RunGroupesStep()
{
    GetTitleItem().SetText(With("Synchronisation avec l'assistant ^1", currentDevice.name));
    GetExplanationItem().SetText(Text("Vous pouvez synchroniser un ou plusieurs groupes de comptes."));
    auto intro = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 0, 30},
        Text("Choisissez d'ajouter, de modifier ou de supprimer un groupe synchronisé :"));
    auto add = std::make_unique<CPUserAssistRadioBtn>(this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 20},
                                                      Text("Synchroniser le groupe de comptes actuel"), 1, 3, false);
    auto modify = std::make_unique<CPUserAssistRadioBtn>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 20},
        Text("Modifier les réglages de synchronisation du groupe de comptes"), 2, 3, false);
    auto stop = std::make_unique<CPUserAssistRadioBtn>(this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 20},
                                                       Text("Ne plus synchroniser le groupe de comptes suivant :"), 3,
                                                       3, false);
    auto groupes = std::make_unique<CPUserAssistPopUp>(this, CPAssistPlacement{kCentred, 0, 200, kBelowCursor, 5, 20});

    const uint16_t platform = DevicePlatform();
    // Runs parallel to the pop-up: ids[k - 1] belongs to item k. A group that cannot be read is
    // added to neither, so the two stay in step.
    std::vector<int16_t> ids;
    int16_t found = 0;
    // Cleared on each visit and set again only if the open group is found on this device, so that
    // an id from another device or an earlier visit does not survive.
    groupeId = 0;
    int32_t count = 0;
    if (GetDeviceGroupCount(platform, currentDevice.name, count)) {
        for (int32_t n = 1; n <= count; ++n) {
            CPFileSpec file;
            int16_t id = 0;
            if (!GetNthDeviceGroup(platform, currentDevice.name, n, file, id))
                continue;
            const Str255 name(file.name);
            groupes->AppendItem(&name);
            ids.push_back(id);
            if (IsSameFile(file, groupeFile)) {
                found = int16_t(ids.size());
                groupeId = id;
            }
        }
    }
    // Adding and modifying exclude each other: a group already on the device can only be modified,
    // one that is not there can only be added.
    add->SetEnabled(groupeId == 0);
    modify->SetEnabled(groupeId != 0);
    stop->SetEnabled(!ids.empty());
    groupes->SetSelection(found != 0 ? found : 1);
    (groupeId == 0 ? add : modify)->SetSelected(true);

    int32_t hit = 0;
    for (;;) {
        EnableControl(kNextId, add->IsSelected() || modify->IsSelected() || (stop->IsSelected() && !ids.empty()));
        hit = WaitItemHit();
        if (hit == kNextId && add->IsSelected()) {
            int16_t id = 0;
            if (AddDeviceGroup(platform, currentDevice.name, groupeFile, id)) {
                groupeId = id;
            } else {
                ShowAlert(Text("Désolé, impossible d'ajouter le groupe actuel aux groupes synchronisés !"));
                // A zero hit fails the exit test at the end of the loop, so the page stays open
                // after the alert.
                hit = 0;
            }
            ResetAccountChoice();
            groupeAction = 1;
        } else if (hit == kNextId && modify->IsSelected()) {
            // After Back from the options page, the unsaved lists are kept as the user left them.
            // Reloading here would replace them with what the device has stored.
            if (!HoldsChoiceForGroup())
                LoadAccountChoice();
            groupeAction = 2;
        } else if (hit == kNextId && stop->IsSelected()) {
            Str255 name;
            const int16_t selected = groupes->GetSelection();
            groupes->GetItemText(selected, name);
            if (selected >= 1 && AskConfirm(With("Vous confirmez ne plus vouloir synchroniser ^1 ?", name.GetPtr()))) {
                if (RemoveDeviceGroup(platform, currentDevice.name, ids[size_t(selected - 1)])) {
                    // A choice kept for the removed group is forgotten, so that
                    // HoldsChoiceForGroup no longer answers true for its id.
                    if (ids[size_t(selected - 1)] == mChoiceGroupeId)
                        mChoiceGroupeId = 0;
                    ShowAlert(Text("Le groupe de comptes ne sera plus synchronisé !"));
                } else {
                    ShowAlert(Text("Désolé, impossible de retirer le groupe sélectionné des groupes synchronisés !"));
                    hit = 0;
                }
            }
            groupeAction = 3;
        }
        if (hit == kBackId || (hit != 0 && IsExitHit(hit)))
            break;
    }
    groupes.reset();
    stop.reset();
    modify.reset();
    add.reset();
    intro.reset();
    return int16_t(hit);
}

// Edits the two lists filled by RunGroupesStep and the months, and needs the groupeId set there.
// Only Next writes to the device's settings. Back keeps the choice in memory, and any other exit
// leaves without doing either.
int16_t VRLSynchroDazodoAssistant::RunGroupOptionsPage()
{
    const uint16_t platform = DevicePlatform();
    VRLDazodoSynchroGroupePrefs prefs;
    ReadDeviceGroupPrefs(platform, currentDevice.name, groupeId, prefs);
    // The months left by an earlier Back take precedence over the stored ones; a negative value
    // means there were none worth keeping.
    if (HoldsChoiceForGroup() && mChoiceMonths >= 0)
        prefs.historyLength = mChoiceMonths;
    GetTitleItem().SetText(With("Options de synchronisation de ^1", groupeFile.name));
    GetExplanationItem().SetText(Str255());

    auto noSyncTitle = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kFromPageLeft, 0, 160, kBelowCursor, -20, 15}, Text("Dizorod non synchronisés :"));
    auto syncTitle = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kRightOfReference, 15, 160, kReferenceTop, 0, 15}, Text("Dizorod synchronisés :"));
    auto noSync = std::make_unique<VRLSynchroDazodoNoSyncList>(
        *this, CPAssistPlacement{kFromPageLeft, 0, 160, kBelowCursor, 5, 56});
    auto sync = std::make_unique<VRLSynchroDazodoSyncList>(
        *this, CPAssistPlacement{kRightOfReference, 15, 160, kReferenceTop, 0, 56});
    auto help = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 30},
        Text("Double-cliquez sur les comptes pour les passer de gauche à droite et vice versa. Maintenez la touche "
             "Majuscule enfoncée pour donner un nom court."));
    auto shortNames = std::make_unique<CPUserAssistCheckBox>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 15},
        Text("Montrer les noms courts affichés sur l'assistant"), ShowShortNames);
    auto monthsTitle = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kFromPageLeft, 0, 305, kBelowCursor, 10, 15},
        Text("Nombre de mois d'opérations à conserver sur l'assistant ?"));
    auto months = std::make_unique<MonthsField>(
        this, CPAssistPlacement{kRightOfReference, 5, 20, kReferenceCentre, 1, 19}, prefs.historyLength, true);
    // The rule a sync applies to an operation changed on both sides.
    auto bothSides = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 4, 15},
        Text("Un champ changé des deux côtés prend la valeur de l'assistant."));
    // Must come after both lists are built: their constructors set the pointers this call fills
    // through.
    RefreshAccountLists();

    int32_t hit = 0;
    for (;;) {
        // Tests the hit of the previous pass, as the loop comes back here after any hit that does
        // not leave the page. On the first pass the hit is 0 and the lists are already filled.
        if (hit == shortNames->GetControlId()) {
            ShowShortNames = shortNames->IsChecked();
            RefreshAccountLists();
        }
        shortNames->SetChecked(ShowShortNames);
        hit = WaitItemHit();
        if (hit == kBackId) {
            // The lists and the months as chosen come back when page 15 leads here again.
            mChoiceGroupeId = groupeId;
            mChoiceDevice = Str255(currentDevice.name);
            const int32_t typed = months->GetLong();
            // Back does not refuse an out-of-range number, it just does not keep it. 12 is
            // remembered as 12, while 200 becomes -1 and the stored months show on the next visit.
            mChoiceMonths = typed >= 0 && typed <= kMaxHistoryLength ? typed : -1;
            break;
        }
        if (!IsExitHit(hit))
            continue;
        if (hit != kNextId)
            break;
        // Nothing is finished that could not be stored: the page stays and says so.
        prefs.historyLength = months->GetLong();
        bool stored = false;
        try {
            // The accounts are written only if the preferences were. When either write fails the
            // page stays open, and the next press of Next writes both again.
            stored = WriteDeviceGroupPrefs(platform, currentDevice.name, groupeId, groupeFile.name, prefs) &&
                     WriteDeviceGroupAccounts(platform, currentDevice.name, groupeId, groupeFile.name, GroupeHeader,
                                              SyncDizorod);
        } catch (...) {
            ShowCaughtFailure(true);
            // Without this the loop would go on with Next still recorded as the hit.
            hit = 0;
            continue;
        }
        if (stored)
            break;
        ShowAlert(Text("Désolé, impossible d'enregistrer les réglages de synchronisation du groupe !"));
        hit = 0;
    }
    months.reset();
    monthsTitle.reset();
    shortNames.reset();
    help.reset();
    // Destroying the lists sets SyncListItem and NoSyncListItem back to null, so a later refresh
    // does not reach a control that is gone.
    sync.reset();
    noSync.reset();
    syncTitle.reset();
    noSyncTitle.reset();
    return int16_t(hit);
}

VRLSynchroDazodoNoSyncList::VRLSynchroDazodoNoSyncList(VRLSynchroDazodoAssistant& assistant,
                                                       const CPAssistPlacement& placement)
    : CPUserAssistList(&assistant, placement, 0), mAssistant(assistant)
{
    // The assistant only borrows this pointer: the page owns the list, and the destructor clears
    // it again.
    mAssistant.NoSyncListItem = this;
}

VRLSynchroDazodoNoSyncList::~VRLSynchroDazodoNoSyncList()
{
    mAssistant.NoSyncListItem = nullptr;
}

bool VRLSynchroDazodoNoSyncList::DoubleClickRow(int16_t row)
{
    return mAssistant.MoveToSyncList(row);
}

VRLSynchroDazodoSyncList::VRLSynchroDazodoSyncList(VRLSynchroDazodoAssistant& assistant,
                                                   const CPAssistPlacement& placement)
    : CPUserAssistList(&assistant, placement, 0), mAssistant(assistant)
{
    mAssistant.SyncListItem = this;
    // Only this side lets its rows be moved, because the order of SyncDizorod is what gets written
    // for the device.
    SetMovableRows(true);
}

VRLSynchroDazodoSyncList::~VRLSynchroDazodoSyncList()
{
    mAssistant.SyncListItem = nullptr;
}

bool VRLSynchroDazodoSyncList::DoubleClickRow(int16_t row)
{
    return mAssistant.MoveToNoSyncList(row);
}

void VRLSynchroDazodoSyncList::MoveRow(int16_t from, int16_t to)
{
    // The visible row moves first, then the account behind it. Leaving out either would make a
    // double-click act on a different account from the one shown.
    CPUserAssistList::MoveRow(from, to);
    mAssistant.MoveSyncAccount(from, to);
}
