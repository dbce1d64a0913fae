// The events at opening of an account: what waits for it is collected up to a date (occurrences
// of automatic operations, forecast operations come due, transfer changes other accounts posted
// while it was closed, the securities price update), shown for the user's choice and carried out
// in one change, moving each source record on so that nothing is proposed twice.

#include "foundation/CPArray.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/OpenEventList.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VirementEventReading.h"
#include "model/group/VRLUserPreferences.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kTwelveMonths = 0xFFF;

// A schedule the collection and the processing can step: a period of at least one unit from
// days to years, and at least one month allowed. Other records (damaged data) are left alone.
bool IsSchedulable(const OperationAuto& automatic)
{
    return automatic.periodCount >= 1 && automatic.periodUnit >= kUnitDays &&
           automatic.periodUnit <= kUnitYears && (automatic.months & kTwelveMonths) != 0;
}

// 'next' one period on; false, the record unchanged, when it would not move forward (the end
// of the date window).
bool Advance(OperationAuto& automatic)
{
    const OperationAuto previous = automatic;
    const int32_t next = automatic.NextDate();
    if (next != kInvalidDate && CompareDateTimes(next, previous.next.Stored()) > 0)
        return true;
    automatic = previous;
    return false;
}

bool IsActive(const VRLOpenEvent& event)
{
    return event.deleted == 0 && event.postponed == 0;
}

void RemoveRecord(CPResourceSet& set, int16_t id)
{
    if (set.Exists(id))
        set.RemoveRecord(id, set.PositionOf(id));
}

// The data of a record as a stream at its start; a record without data gives an empty text.
void LoadRecordText(CPResourceSet& set, int16_t id, CPHandleStream& stream)
{
    Handle data = nullptr;
    if (set.ReadRecordToHandle(id, data))
        stream.SetHandle(data, true);
    else if (data != nullptr)
        DisposeHandle(data);
    stream.Seek(0, kSeekFromStart);
}

// The kind and the transfer link a pending transfer record names; false for a name that does
// not begin with A, M, C, D, F or E.
bool ParseVirementEvent(const Str255& name, uint8_t& kind, int32_t& link)
{
    uint8_t letter = 0;
    if (!ParseVirementEventName(name, letter, link))
        return false;
    switch (letter) {
    case kVirementEventCreation:
        kind = kOpenEventCreateVirement;
        return true;
    case kVirementEventModification:
        kind = kOpenEventModifyVirement;
        return true;
    case kVirementEventConversion:
        kind = kOpenEventConvertVirement;
        return true;
    case kVirementEventDeletion:
        kind = kOpenEventDeleteVirement;
        return true;
    case kTransferEventFollow:
        kind = kOpenEventFollowCounterpart;
        return true;
    case kTransferEventDeletion:
        kind = kOpenEventDeleteTransfer;
        return true;
    default:
        return false;
    }
}

void CopyLabel(uint8_t (&target)[256], ConstPStr source)
{
    std::memcpy(target, source, size_t(source[0]) + 1);
}

// The amount as the group writes it in the account's currency: with the currency's symbol, or
// after a blank its code when the currency has no symbol.
void SetAmountText(VRLOpenEvent& event, VRLCompte& compte, double amount)
{
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    const bool group = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    NumberToPString(amount, event.amount, uint16_t(decimals), group);
    if (CurrentGroupe == nullptr)
        return;
    int32_t code = int32_t(compte.GetDeviseCode());
    if (code == 0)
        code = CurrentGroupe->GetReferenceDeviseCode();
    uint8_t symbol[kPStringMax + 1];
    CurrentGroupe->GetDeviseSymbol(code, symbol);
    if (symbol[0] > 0 && CurrentGroupe->DeviseAmountToPString(amount, code, event.amount, decimals, group))
        return;
    uint8_t name[kPStringMax + 1];
    VRLUserPreferences::DeviseCodeToPString(code, name);
    if (name[0] > 0)
        SetPString(event.amount,
                   std::string(PStringView(event.amount)) + " " + std::string(PStringView(name)));
}

// The transfer of this account that holds `link`; one the history part keeps is read there, and
// taken into the working area when `take` (to be changed).
bool FindTransferOfLink(VRLCompte& compte, int32_t link, OperationRecord& transfer, int32_t& position,
                        bool take = false)
{
    for (bool more = compte.FindOperationByTransferLink(link, transfer, position); more;
         more = compte.FindOperationByTransferLink(link, transfer, position, true))
        if (transfer.targetId != 0)
            return true;
    if (!compte.FindHistoryTransfer(link, transfer) || transfer.targetId == 0)
        return false;
    return !take || compte.TakeOperationFromHistory(transfer.header.number, transfer, position);
}

// The fields a transfer's follow of its counterpart takes; every one when its text does not say.
std::string FollowedFields(VRLCompte& compte, CPStream& text)
{
    const VRLOpDataStructure description(compte);
    const CPImExStructure layout(&description);
    Str255 fields;
    Str255 unused;
    if (!ReadCounterpartTicking(text, layout.GetColumnCount(), fields, unused))
        return {char(kFollowedLabel), char(kFollowedDate), char(kFollowedAmount)};
    return std::string(fields.View());
}

// A follow that changes nothing (a counterpart brought back by an undo, whose transfer's deletion
// it took the place of): nothing to list.
bool FollowsNoField(VRLCompte& compte, CPStream& text)
{
    return FollowedFields(compte, text).empty();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Collection
// ---------------------------------------------------------------------------------------------

namespace {

void CollectAutoOccurrences(VRLCompte& compte, int32_t limitDate, CPArray_T<VRLOpenEvent>& events)
{
    VRLCompteOpAutosSet& autos = compte.GetOpAutosSet();
    const int16_t count = autos.Count();
    OperationRecord operation;
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = autos.IdAt(position, true);
        OperationAuto automatic;
        autos.ReadRecord(id, automatic);
        if (!IsSchedulable(automatic))
            continue;
        VRLOpenEvent event;
        event.source = kOpenEventAuto;
        event.recordId = id;
        while (automatic.IsWithinLimits()) {
            const int32_t date = automatic.next.Stored();
            const bool due = CompareDateTimes(date, limitDate) <= 0;
            if (!due) {
                if (automatic.hasAdvance == 0)
                    break;
                const int32_t ahead = AddPeriods(date, int16_t(-automatic.advance), automatic.advanceUnit);
                if (ahead == kInvalidDate || CompareDateTimes(ahead, limitDate) > 0)
                    break;
            }
            InitOperationForCompte(operation, compte, false);
            const uint8_t state = due ? kStateEngage : kStatePrevu;
            if (!compte.MakeOperationFromAuto(automatic, operation, state, false))
                break;
            event.kind = due ? kOpenEventCreateEngage : kOpenEventCreatePrevu;
            event.state = state;
            event.date = StoredDate(date);
            CopyLabel(event.label, operation.label);
            // An occurrence in a month the schedule leaves out is skipped and does not count.
            if (automatic.IsMonthEnabled(GetMonthOfDate(date))) {
                InsertOpenEvent(events, event);
                ++automatic.doneCount;
            }
            if (!Advance(automatic))
                break;
            event.follows = 1;
        }
    }
}

// The operations waited for that the working area does not hold, looked for in the history part.
class GeneratedInHistory : public VRLCompte::HistoryPartVisitor {
public:
    GeneratedInHistory(std::unordered_map<int32_t, OperationRecord>& operations,
                       std::unordered_map<int32_t, bool>& found)
        : mOperations(operations), mFound(found)
    {
        for (const auto& each : mOperations)
            mMissing += found[each.first] ? 0 : 1;
    }
    size_t Missing() const { return mMissing; }
    VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
    {
        const int32_t number = operation.header.number; // packed: looked up by value
        const auto wanted = mOperations.find(number);
        if (wanted != mOperations.end() && !mFound[number]) {
            wanted->second = operation;
            mFound[number] = true;
            if (--mMissing == 0)
                return VRLCompte::HistoryVisit::kStop;
        }
        return VRLCompte::HistoryVisit::kGoOn;
    }
    VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord&) override
    {
        return VRLCompte::HistoryVisit::kGoOn;
    }

private:
    std::unordered_map<int32_t, OperationRecord>& mOperations;
    std::unordered_map<int32_t, bool>& mFound;
    size_t mMissing = 0;
};

void CollectGeneratedOperations(VRLCompte& compte, int32_t limitDate, CPArray_T<VRLOpenEvent>& events)
{
    VRLCompteOpGeneratesSet& generated = compte.GetOpGeneratesSet();
    const int16_t count = generated.Count();
    std::vector<int16_t> waiting;
    std::unordered_map<int32_t, OperationRecord> operations;
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = generated.IdAt(position, true);
        GenerateAuto record;
        generated.ReadRecord(id, record);
        if (record.done == 0) {
            waiting.push_back(id);
            operations.emplace(record.number, OperationRecord{});
        }
    }
    if (waiting.empty())
        return;
    // One walk finds the first live operation of every number waited for.
    std::unordered_map<int32_t, bool> found;
    OperationRecord operation;
    int32_t walk = 0;
    for (bool more = compte.GetFirstOperation(operation, walk); more;
         more = compte.GetNextOperation(operation, walk)) {
        const int32_t number = operation.header.number; // packed: looked up by value
        const auto wanted = operations.find(number);
        if (wanted != operations.end() && !found[number]) {
            wanted->second = operation;
            found[number] = true;
        }
    }
    // One the history date has since passed is in the history part, still to be committed.
    GeneratedInHistory history(operations, found);
    if (history.Missing() > 0)
        compte.VisitHistoryPart(history);

    for (const int16_t id : waiting) {
        GenerateAuto record;
        generated.ReadRecord(id, record);
        const int32_t number = record.number; // packed: looked up by value
        const OperationRecord& current = operations[number];
        if (!found[number] || current.header.flag != kBlockLive || current.state != kStatePrevu) {
            record.done = 1;
            generated.WriteRecord(id, record);
            continue;
        }
        if (current.date != record.date) {
            record.date = current.date;
            generated.WriteRecord(id, record);
        }
        if (CompareDateTimes(record.date.Stored(), limitDate) > 0)
            continue;
        VRLOpenEvent event;
        event.source = kOpenEventAuto;
        event.kind = kOpenEventConvertAuto;
        event.state = kStateEngage;
        event.date = record.date;
        event.recordId = id;
        CopyLabel(event.label, record.label);
        InsertOpenEvent(events, event);
    }
}

// The counterpart of `link` here is the middle of a chain whose far end was deleted after this
// pair's change was posted (a change posted later withdraws the deletion, docs/platform-win.md):
// the deletion waiting here takes the whole chain, this pair with it. Carried out beside it, the
// change would carry the chain on again and make the far end anew, or leave the middle without
// its transfer, so it goes.
bool GoesWithItsChain(VRLCompte& compte, int32_t link)
{
    OperationRecord middle;
    int32_t position = 0;
    return link != 0 && compte.FindOperationByLink(link, middle, position) && middle.transferLink != 0 &&
           compte.GetEventsSet().NameExists(
               MakeVirementEventName(kTransferEventDeletion, middle.transferLink));
}

void CollectPostedVirements(VRLCompte& compte, CPArray_T<VRLOpenEvent>& events)
{
    VRLCompteEventsSet& posted = compte.GetEventsSet();
    const int16_t count = posted.Count();
    std::vector<int16_t> idle;
    // The events to list, in order, and the creations among them whose transfers are looked at
    // together once every record is read.
    std::vector<VRLOpenEvent> listed;
    std::vector<PostedCreation> creations;
    std::vector<size_t> creationAt;
    int16_t columns = 0; // the descriptor's, once a creation asks
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = posted.IdAt(position, true);
        Str255 name;
        posted.GetName(id, name);
        // Each event starts afresh: a record that names no kind is not listed and stays.
        VRLOpenEvent event;
        int32_t link = 0;
        if (!ParseVirementEvent(name, event.kind, link))
            continue;
        event.source = kOpenEventVirement;
        event.recordId = id;
        // The row names the operation the event acts on: the counterpart a conversion or a
        // deletion finds here, else what the event's text makes of it. An event with nothing to
        // act on (a deletion or conversion whose counterpart is not here, a text that names no
        // operation) would change nothing: it is not listed, and goes.
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        int32_t counterpart = 0;
        const bool actsOnCounterpart =
            event.kind == kOpenEventConvertVirement || event.kind == kOpenEventDeleteVirement;
        bool named = false;
        if (event.kind == kOpenEventFollowCounterpart || event.kind == kOpenEventDeleteTransfer) {
            // Acts on this account's transfer of the link: the row shows it as the change leaves it.
            int32_t position = 0;
            named = FindTransferOfLink(compte, link, operation, position);
            if (named && event.kind == kOpenEventFollowCounterpart) {
                CPHandleStream text(true, true);
                LoadRecordText(posted, id, text);
                named = compte.ReadVirementEvent(text, operation) && !FollowsNoField(compte, text);
            }
        } else if (actsOnCounterpart) {
            named = compte.FindOperationByLink(link, operation, counterpart);
        } else if (GoesWithItsChain(compte, link)) {
            named = false;
        } else {
            CPHandleStream text(true, true);
            LoadRecordText(posted, id, text);
            named = compte.ReadVirementEvent(text, operation);
            // A modification whose counterpart is not here makes one as a creation does.
            OperationRecord held;
            int32_t heldAt = 0;
            if (named && link != 0 &&
                (event.kind == kOpenEventCreateVirement || !compte.FindOperationByLink(link, held, heldAt))) {
                PostedCreation creation;
                creation.link = link;
                if (columns == 0) {
                    const VRLOpDataStructure description(compte);
                    columns = CPImExStructure(&description).GetColumnCount();
                }
                ReadPostedSource(text, columns, creation.source);
                creation.counterpart = operation;
                creations.push_back(creation);
                creationAt.push_back(listed.size());
            }
        }
        if (!named) {
            idle.push_back(id);
            continue;
        }
        event.date = operation.date;
        event.state = operation.state;
        CopyLabel(event.label, operation.label);
        SetAmountText(event, compte, operation.amount);
        listed.push_back(event);
    }
    // A counterpart made from a transfer its account no longer holds would be money from nothing:
    // named, and not carried out. One whose transfer goes with the counterpart's own deletion,
    // waiting there, would be left without it: it changes nothing, and goes unlisted.
    if (!creations.empty())
        compte.PostedTransfersHeld(creations);
    std::vector<bool> dropped(listed.size(), false);
    for (size_t n = 0; n < creations.size(); ++n)
        if (!creations[n].held || creations[n].going) {
            dropped[creationAt[n]] = true;
            idle.push_back(listed[creationAt[n]].recordId);
        }
    for (size_t n = 0; n < listed.size(); ++n)
        if (!dropped[n])
            InsertOpenEvent(events, listed[n]);
    for (const int16_t id : idle)
        RemoveRecord(posted, id);
}

void CollectTitresUpdate(VRLCompte& compte, CPArray_T<VRLOpenEvent>& events)
{
    VRLCompteTitresPrefs prefs;
    if (compte.GetTitresPrefs(prefs).byte8 == 0)
        return;
    VRLOpenEvent event;
    event.source = kOpenEventTitres;
    event.date = StoredDate(GetCurrentDateTime());
    InsertOpenEvent(events, event);
}

} // namespace

void VRLCompte::CollectOpeningEvents(bool, int32_t limitDate, CPArray_T<VRLOpenEvent>& events)
{
    events.RemoveAll();
    CollectAutoOccurrences(*this, limitDate, events);
    CollectGeneratedOperations(*this, limitDate, events);
    CollectPostedVirements(*this, events);
    CollectTitresUpdate(*this, events);
}

void VRLCompte::PostedTransfersHeld(std::span<PostedCreation>) {}

bool VRLCompte::ShowOpeningEvents(CPArray_T<VRLOpenEvent>& events)
{
    return GetEditDialogServices().RunOpenEventsDialog(*this, events);
}

void VRLCompte::RunOpeningEvents(bool checkSetting, int32_t limitDate)
{
    if (checkSetting && !GetGenererAuto())
        return;
    CPArray_T<VRLOpenEvent> events;
    CollectOpeningEvents(checkSetting, limitDate, events);
    if (events.GetCount() > 0 && ShowOpeningEvents(events))
        ApplyOpeningEvents(events);
}

// ---------------------------------------------------------------------------------------------
// Carrying out
// ---------------------------------------------------------------------------------------------

namespace {

// Stores the operation again when its propagation changed it (a new counterpart link).
// Whether what the events carried out reach further asks the person: not when a change made
// without a word (a sync's) carries them out first (`CarryOutPostedVirements`).
bool sEventsAsk = true;

void Propagate(VRLCompte& compte, int32_t position, OperationRecord& operation, bool convert)
{
    if (compte.PropagateVirement(operation, true, convert, sEventsAsk, true))
        compte.ModifyOperation(position, operation);
}

void ApplyAutoOccurrence(VRLCompte& compte, const VRLOpenEvent& event)
{
    VRLCompteOpAutosSet& autos = compte.GetOpAutosSet();
    const int16_t id = int16_t(event.recordId);
    OperationAuto automatic;
    if (!autos.ReadRecordIfExists(id, automatic) || !IsSchedulable(automatic))
        return;
    // 'next' leaves the months the schedule does not want, whatever the user chose.
    bool moved = false;
    while (!automatic.IsMonthEnabled(GetMonthOfDate(automatic.next.Stored()))) {
        if (!Advance(automatic))
            return;
        moved = true;
    }
    if (event.deleted != 0) {
        if (Advance(automatic) || moved)
            autos.WriteRecord(id, automatic);
        return;
    }
    OperationRecord operation;
    InitOperationForCompte(operation, compte, false);
    const uint8_t state = event.kind == kOpenEventCreatePrevu ? kStatePrevu : kStateEngage;
    // An occurrence whose amount does not evaluate is not made: it stays due.
    if (event.postponed != 0 || !compte.MakeOperationFromAuto(automatic, operation, state, true)) {
        if (moved)
            autos.WriteRecord(id, automatic);
        return;
    }
    int32_t position = 0;
    compte.AddOperation(operation, position, false);
    CPArray_T<int16_t> splitLines;
    compte.GetAutoSousOperations(automatic.splitListId, splitLines);
    compte.AddPredefinedSousOperations(position, splitLines);

    if (event.kind == kOpenEventCreatePrevu) {
        VRLCompteOpGeneratesSet& generated = compte.GetOpGeneratesSet();
        GenerateAuto record;
        record.date = automatic.next;
        record.created = 1;
        record.number = uint16_t(operation.header.number);
        std::memcpy(record.label, operation.label, size_t(operation.label[0]) + 1);
        Str255 name(operation.label);
        generated.AddRecord(generated.NewUniqueId(), name, record, nullptr);
    }
    Advance(automatic);
    ++automatic.doneCount;
    autos.WriteRecord(id, automatic);
    // The stored operation carries its split lines' count and sums now.
    compte.GetOperationAt(position, operation);
    Propagate(compte, position, operation, false);
}

void ApplyGeneratedOperation(VRLCompte& compte, const VRLOpenEvent& event)
{
    VRLCompteOpGeneratesSet& generated = compte.GetOpGeneratesSet();
    const int16_t id = int16_t(event.recordId);
    GenerateAuto record;
    if (!generated.ReadRecordIfExists(id, record) || (event.postponed != 0 && event.deleted == 0))
        return;
    if (event.deleted == 0) {
        OperationRecord operation;
        int32_t position = 0;
        // Found in the history part, it is taken into the working area first (the balance as it
        // was), so that its change leaves the opening balances alone.
        const bool held = compte.FindOperation(record.number, operation, position) ||
                          compte.TakeOperationFromHistory(record.number, operation, position);
        if (held && operation.header.flag == kBlockLive && operation.state == kStatePrevu) {
            operation.state = kStateEngage;
            compte.ModifyOperation(position, operation);
            Propagate(compte, position, operation, true);
        }
    }
    RemoveRecord(generated, id);
}

// The split-line rows of a posted transfer (lines 2 and after), each read into `operation` and
// made a split line of it.
std::vector<SousOperationRecord> ReadPostedSplitLines(VRLCompte& compte, CPHandleStream& text,
                                                      OperationRecord& operation)
{
    std::vector<SousOperationRecord> found;
    CPTabCrStream reader(text, true);
    text.Seek(0, kSeekFromStart);
    const int32_t lines = reader.CountLines(true);
    if (lines < 2 || !reader.GoToLine(2))
        return found;
    bool endOfStream = false;
    const int16_t columns = reader.CountFields(true, endOfStream);
    const VRLOpDataStructure description(compte);
    const CPImExStructure layout(&description);
    const FourCharCode reference =
        CurrentGroupe != nullptr ? FourCharCode(CurrentGroupe->GetReferenceDeviseCode()) : 0;
    for (int32_t line = 2; line <= lines; ++line) {
        if (!reader.GoToLine(line))
            continue;
        ReadVirementEventLine(reader, columns, description, layout, operation, true);
        SousOperationRecord& sousOperation = found.emplace_back();
        InitSousOperationOf(sousOperation, operation);
        compte.CopyOperationToSousOperation(operation, sousOperation, reference);
    }
    return found;
}

// Reads the split-line rows of a created transfer into `operation`, each giving one split line of
// the operation at `position`.
void AddPostedSplitLines(VRLCompte& compte, CPHandleStream& text, OperationRecord& operation,
                         int32_t position)
{
    for (SousOperationRecord& each : ReadPostedSplitLines(compte, text, operation)) {
        int32_t linePosition = 0;
        compte.AddSousOperation(position, each, linePosition);
    }
}

// The split lines of the counterpart at `position` replaced by the text's, when they differ in
// count or amounts.
void FollowPostedSplitLines(VRLCompte& compte, CPHandleStream& text, const OperationRecord& counterpart,
                            int32_t position)
{
    std::vector<int32_t> held;
    std::vector<double> heldAmounts;
    SousOperationRecord line;
    int32_t walk = 0;
    for (bool more = compte.GetFirstSousOperation(counterpart.header.number, line, walk); more;
         more = compte.GetNextSousOperation(counterpart.header.number, line, walk)) {
        held.push_back(walk);
        heldAmounts.push_back(line.amount);
    }
    OperationRecord scratch = counterpart;
    std::vector<SousOperationRecord> wanted = ReadPostedSplitLines(compte, text, scratch);
    bool same = wanted.size() == held.size();
    for (size_t i = 0; same && i < wanted.size(); ++i)
        same = wanted[i].amount == heldAmounts[i];
    if (same)
        return;
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        compte.DeleteSousOperation(position, *it);
    for (SousOperationRecord& each : wanted) {
        int32_t linePosition = 0;
        compte.AddSousOperation(position, each, linePosition);
    }
}

// A counterpart its transfer took away and a posted change brings back, made again after a new
// start (nothing kept of it): pointé with its bank date when it was, as the text carries it.
void KeepPostedTicking(VRLCompte& compte, CPHandleStream& text, OperationRecord& operation)
{
    const VRLOpDataStructure description(compte);
    const CPImExStructure layout(&description);
    Str255 state;
    Str255 bankDate;
    if (!ReadCounterpartTicking(text, layout.GetColumnCount(), state, bankDate) || state.GetLength() == 0)
        return;
    OperationRecord previous = operation;
    try {
        description.SetFieldFromText(&previous, kOpFieldStatut, state);
        if (previous.state != kStatePointe)
            return;
        description.SetFieldFromText(&previous, kOpFieldDatePointe, bankDate);
    } catch (const CPErrorCode&) {
        return; // not a state and date this version reads: nothing carried
    }
    VRLCompte::KeepCounterpartTicking(previous, operation);
}

// A posted creation or modification: the counterpart of `link` rewritten from the text when the
// account holds it (a creation posted again, a change of a counterpart already made), else made
// from it with the split lines of the text (a modification whose counterpart was deleted here,
// or whose transfer changed destination): one link never gives two counterparts, and none is
// lost. A new counterpart is not propagated: it has no destination of its own. Link 0 links
// nothing: a creation under it is made unlinked, a modification under it finds nothing.
void ApplyPostedCounterpart(VRLCompte& compte, CPHandleStream& text, int32_t link, bool creation)
{
    OperationRecord operation;
    InitOperationForCompte(operation, compte, false);
    int32_t position = 0;
    if (compte.FindOperationByLink(link, operation, position)) {
        const OperationRecord previous = operation;
        if (compte.ReadVirementEvent(text, operation)) {
            VRLCompte::KeepCounterpartTicking(previous, operation);
            operation.counterpartNumber = link;
            compte.ModifyOperation(position, operation);
            // Its split lines are the transfer's as the text gives them.
            FollowPostedSplitLines(compte, text, operation, position);
            compte.GetOperationAt(position, operation);
            Propagate(compte, position, operation, false);
        }
        return;
    }
    // The counterpart a change of its transfer took away comes back as it was (ticked, with its
    // bank date), brought up to date from the text.
    const auto upToDate = [&](OperationRecord& kept) {
        OperationRecord read = kept;
        if (!compte.ReadVirementEvent(text, read))
            return;
        VRLCompte::KeepCounterpartTicking(kept, read);
        read.counterpartNumber = link;
        kept = read;
    };
    if (RestoreCounterpart(compte, link, upToDate, operation, position))
        return;
    if ((link == 0 && !creation) || !compte.ReadVirementEvent(text, operation))
        return;
    // A change whose counterpart is gone makes it again only while its transfer is there: where
    // the counterpart's deletion took the transfer along, made again it would have none (one whose
    // deletion waits there to take it was not listed: CollectPostedVirements).
    CPFileSpec file;
    OperationRecord transfer;
    if (!creation && FindOpenTransferOf(compte, link) == nullptr &&
        !compte.FindClosedTransferOf(link, file, transfer))
        return;
    KeepPostedTicking(compte, text, operation);
    operation.counterpartNumber = link;
    compte.AddOperation(operation, position, false);
    AddPostedSplitLines(compte, text, operation, position);
}

void ApplyPostedVirement(VRLCompte& compte, const VRLOpenEvent& event)
{
    VRLCompteEventsSet& posted = compte.GetEventsSet();
    const int16_t id = int16_t(event.recordId);
    if (!posted.Exists(id))
        return;
    Str255 name;
    posted.GetName(id, name);
    uint8_t kind = 0;
    int32_t link = 0;
    const bool parsed = ParseVirementEvent(name, kind, link);
    if (event.postponed != 0 && event.deleted == 0 && name.GetLength() > 0)
        return;
    // Carried out or dropped: the transfer's change reached the account.
    if (parsed)
        NoteVirementLinkReached(compte, link);
    if (event.deleted == 0 && name.GetLength() > 0) {
        CPHandleStream text(true, true);
        LoadRecordText(posted, id, text);
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        int32_t position = 0;
        switch (event.kind) {
        case kOpenEventCreateVirement:
        case kOpenEventModifyVirement:
            ApplyPostedCounterpart(compte, text, link, event.kind == kOpenEventCreateVirement);
            break;
        case kOpenEventConvertVirement:
            if (compte.FindOperationByLink(link, operation, position) && operation.state == kStatePrevu) {
                operation.state = kStateEngage;
                compte.ModifyOperation(position, operation);
                Propagate(compte, position, operation, true);
            }
            break;
        case kOpenEventDeleteVirement:
            if (compte.FindOperationByLink(link, operation, position)) {
                DeleteCounterpart(compte, position, operation, sEventsAsk);
            }
            break;
        case kOpenEventFollowCounterpart:
            if (FindTransferOfLink(compte, link, operation, position, true)) {
                OperationRecord followed = operation;
                if (compte.ReadVirementEvent(text, followed)) {
                    // Only the fields the counterpart's change changed.
                    const std::string which = FollowedFields(compte, text);
                    const auto takes = [&](uint8_t field) {
                        return which.find(char(field)) != std::string::npos;
                    };
                    const OperationRecord before = operation;
                    if (takes(kFollowedLabel))
                        std::memcpy(operation.label, followed.label, size_t(followed.label[0]) + 1);
                    if (takes(kFollowedDate))
                        operation.date = followed.date;
                    if (takes(kFollowedAmount)) {
                        operation.amount = followed.amount;
                        operation.entryCurrency = followed.entryCurrency;
                        operation.entryAmount = followed.entryAmount;
                    }
                    compte.ModifyOperation(position, operation);
                    // The middle of a chain: the pair it is the counterpart of follows too.
                    if (operation.counterpartNumber != 0)
                        compte.PropagateCounterpartChange(before, &operation, sEventsAsk);
                }
            }
            break;
        case kOpenEventDeleteTransfer:
            if (FindTransferOfLink(compte, link, operation, position, true))
                DeleteTransferOfCounterpart(compte, position, operation, sEventsAsk);
            break;
        default:
            break;
        }
    }
    RemoveRecord(posted, id);
}

} // namespace

bool VRLCompte::CarryOutPostedVirements(int32_t link, bool ofTransfer, bool ask)
{
    if (link == 0)
        return false;
    const bool asked = std::exchange(sEventsAsk, ask);
    const struct Restore {
        bool value;
        ~Restore() { sEventsAsk = value; }
    } restore{asked};
    if (ofTransfer) {
        CPResourceSet& posted = GetEventsSet();
        const Str255 gone = MakeVirementEventName(kTransferEventDeletion, link);
        if (posted.NameExists(gone))
            posted.RemoveRecordById(posted.IdByName(gone));
        if (!posted.NameExists(MakeVirementEventName(kTransferEventFollow, link)))
            return false;
    } else if (!HasVirementEventRecords(GetEventsSet(), link)) {
        return false;
    }
    CPArray_T<VRLOpenEvent> events;
    CollectPostedVirements(*this, events);
    CompteChangeScope scope(*this);
    bool made = false;
    for (uint32_t i = 1; i <= events.GetCount(); ++i) {
        VRLOpenEvent event;
        events.GetItemAt(i, event);
        Str255 name;
        GetEventsSet().GetName(int16_t(event.recordId), name);
        uint8_t kind = 0;
        int32_t named = 0;
        if (!ParseVirementEvent(name, kind, named) || named != link ||
            (kind == kOpenEventFollowCounterpart || kind == kOpenEventDeleteTransfer) != ofTransfer)
            continue;
        ApplyPostedVirement(*this, event);
        made = true;
    }
    return made;
}

void VRLCompte::ApplyOpeningEvents(const CPArray_T<VRLOpenEvent>& events)
{
    CompteChangeScope scope(*this);
    for (uint32_t i = 1; i <= events.GetCount(); ++i) {
        VRLOpenEvent event;
        events.GetItemAt(i, event);
        switch (event.source) {
        case kOpenEventAuto:
            if (event.kind == kOpenEventCreatePrevu || event.kind == kOpenEventCreateEngage)
                ApplyAutoOccurrence(*this, event);
            else if (event.kind == kOpenEventConvertAuto)
                ApplyGeneratedOperation(*this, event);
            break;
        case kOpenEventVirement:
            ApplyPostedVirement(*this, event);
            break;
        case kOpenEventTitres:
            if (IsActive(event)) {
                VRLCompteTitresPrefs prefs;
                UpdateTitresFromLinkedFile(GetTitresPrefs(prefs));
            }
            break;
        default:
            break;
        }
    }
}
