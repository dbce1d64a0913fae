// The cash-flow module's simulation items: built once from the account's automatic operations,
// categories and SIMU records, kept in step with those sets, enabled, created and deleted.
// Invariant: an item's amounts are in the simulation curve exactly while its flag is set.
#include "modules/treasury/VRLCompteTresor.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "modules/treasury/VRLCompteTresorPanes.h"
#include "port/sys/Beep.h"

#include <vector>

namespace {

constexpr int16_t kTresorTextList = 353;
constexpr int16_t kTextComputingSimulation = 90; // 35390 "Calcul de la courbe de simulation..."

} // namespace

// Resets all fields at once, so a caller sets just those its kind of item needs. The reference
// returned is the argument itself.
TresorSimuDataItem& InitTresorSimuDataItem(TresorSimuDataItem& item)
{
    item = TresorSimuDataItem{};
    return item;
}

// The item is appended disabled or enabled as asked, and its amounts are projected only when
// enabled, which keeps the flag and the curve in step. The index returned counts from 1, as in
// FindItem, so 0 stays free to mean no item.
int32_t VRLCompteTresor::AddOpAutoItem(int16_t id, const OperationAuto& record, bool enabled)
{
    TresorSimuDataItem item;
    InitTresorSimuDataItem(item);
    item.kind = kSimuItemOpAuto;
    item.enabled = enabled ? 1 : 0;
    item.linkId = id;
    item.automatic = record;
    int32_t index = 0;
    mItems.AppendItem(item, &index);
    if (enabled)
        ProjectItem(item, true);
    return index;
}

// Of the category, the item keeps just the id and the objective, the latter counted with a unit of
// weeks. A changed objective therefore has to be copied in again, which UpdateItemForRecord does.
int32_t VRLCompteTresor::AddCategorieItem(int16_t id, const Categorie& record, bool enabled)
{
    TresorSimuDataItem item;
    InitTresorSimuDataItem(item);
    item.kind = kSimuItemCategorie;
    item.enabled = enabled ? 1 : 0;
    item.linkId = id;
    item.objective = record.objective;
    item.unit = kUnitWeeks;
    int32_t index = 0;
    mItems.AppendItem(item, &index);
    if (enabled)
        ProjectItem(item, true);
    return index;
}

// A SIMU record plays one of two parts. With an automatic operation or category kind, it holds the
// on/off state of an item already in the list, and no item is added; 0 is returned when that
// linked item is absent. With another kind, it becomes an item of its own, carrying a copy of the
// record.
int32_t VRLCompteTresor::AddSimulationItem(int16_t id, const Simulation& record)
{
    if (record.kind == kSimuItemOpAuto || record.kind == kSimuItemCategorie) {
        int32_t index = 0;
        if (!FindItem(record.kind, record.link, index))
            return 0;
        TresorSimuDataItem item = mItems.GetItem(uint32_t(index));
        const bool was = item.enabled != 0;
        const bool now = record.enabled != 0;
        item.simulationId = id;
        item.enabled = now ? 1 : 0;
        mItems.SetItemAt(uint32_t(index), item);
        // The curve is touched on a change of state alone. An item already enabled whose record
        // also says enabled would otherwise have its amounts counted twice.
        if (now != was)
            ProjectItem(item, now);
        return index;
    }
    TresorSimuDataItem item;
    InitTresorSimuDataItem(item);
    item.kind = record.kind;
    item.enabled = record.enabled != 0 ? 1 : 0;
    item.simulationId = id;
    item.simulation = record;
    int32_t index = 0;
    mItems.AppendItem(item, &index);
    if (item.enabled != 0)
        ProjectItem(item, true);
    return index;
}

// The order of the three passes matters: operations and categories are first added disabled, then
// the SIMU records find them by link and switch on those marked enabled. Read earlier, a linked
// record would find no item and be taken for an orphan.
void VRLCompteTresor::BuildSimulationItems()
{
    // A second run would append each item again, and project the enabled ones twice.
    if (mItemsBuilt)
        return;
    VRLCompte& compte = *GetCompte();
    CPDialDialog progress(kTresorTextList, kTextComputingSimulation, 0, 1);
    const int32_t now = GetCurrentDateTime();
    mHorizon = CPPeriod(now, WindowDateOfSeconds(DateToSeconds(now) + kTresorHorizonSeconds));
    BeginProjectionBatch();

    // Each set's records are read together before its items are made.
    progress.SetRange(0, 33);
    const auto autos = compte.GetOpAutosSet().ReadRecordsInOrder(true);
    for (size_t i = 0; i < autos.size(); ++i) {
        if (autos[i].found)
            AddOpAutoItem(autos[i].id, autos[i].record, false);
        // Percentage of this pass done: with 4 records it gives 25, 50, 75, 100. An empty set
        // skips the loop, so the division by its size is not reached.
        progress.SetProgress(int16_t((i + 1) * 100 / autos.size()));
    }
    progress.SetRange(34, 66);
    const auto categories = compte.GetCategoriesSet().ReadRecordsInOrder(true);
    for (size_t i = 0; i < categories.size(); ++i) {
        if (categories[i].found)
            AddCategorieItem(categories[i].id, categories[i].record, false);
        progress.SetProgress(int16_t((i + 1) * 100 / categories.size()));
    }
    auto& simulations = compte.GetSimulationsSet();
    progress.SetRange(67, 100);
    // Ids of the records whose linked operation or category has no item. They are set aside here
    // and removed after the loop, once the list is complete.
    std::vector<int16_t> orphans;
    const auto records = simulations.ReadRecordsInOrder(true);
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].found && AddSimulationItem(records[i].id, records[i].record) == 0)
            orphans.push_back(records[i].id);
        progress.SetProgress(int16_t((i + 1) * 100 / records.size()));
    }
    EndProjectionBatch();
    // Marked built first: the removals' messages are then followed as any later change.
    mItemsBuilt = true;
    for (int16_t id : orphans)
        if (simulations.Exists(id))
            simulations.RemoveRecord(id, simulations.PositionOf(id));
}

// Linear search from 1, returning the first match, with index set to 0 on failure. For the
// simulation kind the SIMU id is compared whatever the item's own kind, so the record holding a
// category's state leads to that category's item. Other kinds compare kind and linked id.
bool VRLCompteTresor::FindItem(uint8_t kind, int16_t id, int32_t& index)
{
    const int32_t count = int32_t(mItems.GetCount());
    for (int32_t i = 1; i <= count; ++i) {
        const TresorSimuDataItem item = mItems.GetItem(uint32_t(i));
        const bool match =
            kind == kSimuItemSimulation ? item.simulationId == id : item.kind == kind && item.linkId == id;
        // An id of 0 matches nothing: items without a SIMU record hold 0 there, and a search for 0
        // would stop at the first of them.
        if (match && id != 0) {
            index = i;
            return true;
        }
    }
    index = 0;
    return false;
}

// For a simulation the state comes from its record and the enabled argument is not used. For an
// operation or a category, an item already listed is left as it is; a new one gets its state saved
// to a SIMU record.
void VRLCompteTresor::AddItemForRecord(uint8_t kind, int16_t id, bool enabled)
{
    VRLCompte& compte = *GetCompte();
    switch (kind) {
    case kSimuItemSimulation: {
        Simulation record;
        if (compte.GetSimulationsSet().ReadRecordIfExists(id, record))
            AddSimulationItem(id, record);
        break;
    }
    case kSimuItemOpAuto: {
        OperationAuto record;
        int32_t index = 0;
        if (!FindItem(kind, id, index) && compte.GetOpAutosSet().ReadRecordIfExists(id, record)) {
            index = AddOpAutoItem(id, record, enabled);
            TresorSimuDataItem item = mItems.GetItem(uint32_t(index));
            SaveSimulationState(item);
        }
        break;
    }
    case kSimuItemCategorie: {
        Categorie record;
        int32_t index = 0;
        if (!FindItem(kind, id, index) && compte.GetCategoriesSet().ReadRecordIfExists(id, record)) {
            index = AddCategorieItem(id, record, enabled);
            TresorSimuDataItem item = mItems.GetItem(uint32_t(index));
            SaveSimulationState(item);
        }
        break;
    }
    default:
        break;
    }
    RecomputeCurve();
}

// Works by withdrawing the item's amounts, replacing its data, then projecting again if it is
// still enabled.
void VRLCompteTresor::UpdateItemForRecord(uint8_t kind, int16_t id)
{
    VRLCompte& compte = *GetCompte();
    int32_t index = 0;
    if (!FindItem(kind, id, index)) {
        // Every category has an item, whatever its objective, as the list's build gives it.
        Categorie record;
        if (kind == kSimuItemCategorie && compte.GetCategoriesSet().ReadRecordIfExists(id, record))
            AddCategorieItem(id, record, false);
        return;
    }
    // This copy still holds the old amounts. They must leave the curve before the record is read
    // over them, since withdrawing with the new figures would leave the difference behind: 100
    // projected and 150 withdrawn gives -50.
    TresorSimuDataItem item = mItems.GetItem(uint32_t(index));
    if (item.enabled != 0)
        ProjectItem(item, false);
    bool gone = false;
    switch (kind) {
    case kSimuItemSimulation: {
        Simulation record;
        if (compte.GetSimulationsSet().ReadRecordIfExists(id, record)) {
            // When the SIMU record merely holds the state of an operation or category, its flag is
            // taken and the rest ignored.
            if (item.kind == kSimuItemSimulation)
                item.simulation = record;
            item.enabled = record.enabled != 0 ? 1 : 0;
        }
        break;
    }
    case kSimuItemOpAuto:
        compte.GetOpAutosSet().ReadRecordIfExists(id, item.automatic);
        break;
    case kSimuItemCategorie: {
        Categorie record;
        // An objective of 0 keeps its item: the next opening lists every category.
        gone = !compte.GetCategoriesSet().ReadRecordIfExists(id, record);
        if (!gone)
            item.objective = record.objective;
        break;
    }
    default:
        break;
    }
    // The amounts were already withdrawn above, so the entry can simply go.
    if (gone) {
        mItems.RemoveItemAt(uint32_t(index));
    } else {
        // The flag is read again from the SIMU record, which decides over the value held in the
        // list.
        Simulation state;
        if (item.simulationId != 0 && compte.GetSimulationsSet().ReadRecordIfExists(item.simulationId, state))
            item.enabled = state.enabled != 0 ? 1 : 0;
        mItems.SetItemAt(uint32_t(index), item);
        if (item.enabled != 0)
            ProjectItem(item, true);
    }
    RecomputeCurve();
}

void VRLCompteTresor::PurgeItems()
{
    VRLCompte& compte = *GetCompte();
    auto& simulations = compte.GetSimulationsSet();
    auto& autos = compte.GetOpAutosSet();
    auto& categories = compte.GetCategoriesSet();
    bool changed = false;
    // The index moves on only past a kept item. With item 2 of 3 removed, the former third becomes
    // the second and is looked at next, with the count read again at each turn.
    for (int32_t i = 1; i <= int32_t(mItems.GetCount());) {
        const TresorSimuDataItem item = mItems.GetItem(uint32_t(i));
        bool gone = false;
        switch (item.kind) {
        case kSimuItemSimulation:
            gone = !simulations.Exists(item.simulationId);
            break;
        case kSimuItemOpAuto:
            gone = !autos.Exists(item.linkId);
            break;
        case kSimuItemCategorie:
            gone = !categories.Exists(item.linkId);
            break;
        default:
            break;
        }
        if (!gone) {
            ++i;
            continue;
        }
        // A removed item takes its amounts with it.
        if (item.enabled != 0)
            ProjectItem(item, false);
        mItems.RemoveItemAt(uint32_t(i));
        changed = true;
    }
    if (changed)
        RecomputeCurve();
}

// An existing record is read first so that its other fields survive the write. Otherwise a new one
// is added under a fresh id, which the caller finds in item.simulationId.
void VRLCompteTresor::SaveSimulationState(TresorSimuDataItem& item)
{
    auto& simulations = GetCompte()->GetSimulationsSet();
    Simulation record;
    if (item.simulationId != 0 && simulations.ReadRecordIfExists(item.simulationId, record)) {
        record.enabled = item.enabled;
        simulations.WriteRecord(item.simulationId, record);
        return;
    }
    simulations.InitRecord(0, record);
    record.kind = item.kind;
    record.enabled = item.enabled;
    // A simulation of its own links to nothing; the others name the operation or category whose
    // state they hold.
    record.link = item.kind == kSimuItemSimulation ? 0 : item.linkId;
    const int16_t id = simulations.NewUniqueId();
    item.simulationId = id;
    Str255 name;
    simulations.AddRecord(id, name, record, nullptr);
}

// Returns the state before the call, or false for an index outside 1 to the count. Asking for the
// state already held writes nothing.
bool VRLCompteTresor::SetSimulationEnabled(int32_t index, bool enabled)
{
    if (index < 1 || index > int32_t(mItems.GetCount()))
        return false;
    TresorSimuDataItem item = mItems.GetItem(uint32_t(index));
    const bool previous = item.enabled != 0;
    if (previous == enabled)
        return previous;
    TresorSimuDataItem wanted = item;
    wanted.enabled = enabled ? 1 : 0;
    // The set's message takes the state in: the item is projected or unprojected there.
    SaveSimulationState(wanted);
    // The item is looked up again by its SIMU id, as handling the message may have changed the
    // list. If its flag already has the wanted value, its amounts are not projected a second time.
    int32_t now = 0;
    if (FindItem(kSimuItemSimulation, wanted.simulationId, now)) {
        item = mItems.GetItem(uint32_t(now));
        if ((item.enabled != 0) != enabled) {
            // The message was not followed (items not built): apply the change here.
            item.enabled = enabled ? 1 : 0;
            ProjectItem(item, enabled);
        }
        item.simulationId = wanted.simulationId;
        mItems.SetItemAt(uint32_t(now), item);
    } else {
        item.enabled = wanted.enabled;
        item.simulationId = wanted.simulationId;
        ProjectItem(item, enabled);
        mItems.SetItemAt(uint32_t(index), item);
    }
    RecomputeCurve();
    return previous;
}

void VRLCompteTresor::NewSimulation()
{
    auto& simulations = GetCompte()->GetSimulationsSet();
    // The dialog asks the amount in the currency the forecast shows.
    VRLCompte::ShownDeviseScope shown(*GetCompte(), GetSymbolDevise());
    Str255 name;
    simulations.GetUntitledName(name);
    int16_t id = 0;
    simulations.CreateRecord(id, name, nullptr);
}

bool VRLCompteTresor::HasSimulationSelection()
{
    return TresorSimuHasSelection(*this);
}

void VRLCompteTresor::DeleteSelectedSimulations()
{
    // One slot more than the items, so the buffer is not empty even for an empty list. It is then
    // cut to the rows actually selected: 3 items and 2 selected give 4 slots, then 2.
    std::vector<int32_t> rows(mItems.GetCount() + 1);
    int32_t count = 0;
    TresorSimuSelection(*this, rows.data(), count, int32_t(rows.size()));
    rows.resize(size_t(count));
    DeleteSimulations(rows);
}

void VRLCompteTresor::DeleteSimulations(const std::vector<int32_t>& rows)
{
    // Items are copied before anything is removed, because each removal can shift the rows. With
    // rows 2 and 5 chosen, removing 2 would turn the old row 5 into row 4, while its SIMU id still
    // finds it.
    std::vector<TresorSimuDataItem> copies;
    for (int32_t row : rows)
        if (row >= 1 && row <= int32_t(mItems.GetCount()))
            copies.push_back(mItems.GetItem(uint32_t(row)));
    auto& simulations = GetCompte()->GetSimulationsSet();
    for (TresorSimuDataItem& copy : copies) {
        // Items of operations and categories cannot be deleted from here: they beep and the loop
        // goes on with the next row.
        if (copy.kind != kSimuItemSimulation || !simulations.Exists(copy.simulationId)) {
            port::Beep();
            continue;
        }
        // The amounts leave with the item, whatever removes it.
        int32_t index = 0;
        if (FindItem(kSimuItemSimulation, copy.simulationId, index)) {
            TresorSimuDataItem item = mItems.GetItem(uint32_t(index));
            if (item.enabled != 0) {
                ProjectItem(item, false);
                // With the flag cleared in the list, code that later removes the item, such as
                // PurgeItems, does not withdraw its amounts again.
                item.enabled = 0;
                mItems.SetItemAt(uint32_t(index), item);
            }
        }
        simulations.RemoveRecord(copy.simulationId, simulations.PositionOf(copy.simulationId));
    }
    RecomputeCurve();
}
