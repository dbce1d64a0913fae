// Transfers between accounts: the counterpart of a transfer in its destination account is made,
// updated, converted to engagé and deleted with it, at once when the destination is open, as a
// pending event in its files when it is closed. Destinations are DEST records holding an alias
// to the other account's file.

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPImExStructure.h"
#include "foundation/FileAliases.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/OperationIndex.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Draws.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kCompteMessagesList = 353;
constexpr int16_t kTextCreerContrepartie = 32;     // 35332
constexpr int16_t kTextMettreAJour = 33;           // 35333
constexpr int16_t kTextSupprimerContrepartie = 34; // 35334
constexpr int16_t kTextConvertir = 35;             // 35335
constexpr int16_t kTextPosterCreation = 36;        // 35336
constexpr int16_t kTextPosterModification = 37;    // 35337
constexpr int16_t kTextPosterSuppression = 38;     // 35338
constexpr int16_t kTextPosterConversion = 39;      // 35339
constexpr int16_t kGroupMessagesList = 268;
constexpr int16_t kTextLocateFile = 14; // 26814
constexpr int16_t kRegisterMessagesList = 407;
constexpr int16_t kTextApartFromGroupe = 31; // 40731

constexpr FourCharCode kTransferCompteFileType = FourCharLo(".CPT");

// Set while a transfer left as it was has its missing counterpart offered again: declined, that
// is no change of the pair.
bool sOfferedAgain = false;
// Set while a change whose split lines differ is carried: a transfer whose own record is as it was
// still reaches its counterpart, for the lines to follow.
bool sLinesChanged = false;

// How many pairs of a chain one change or deletion has gone through; a ring of chains ends once it
// has gone round the group's accounts.
int sChainDepth = 0;
constexpr int kChainDepthMax = 8;

struct ChainStep {
    ChainStep() { ++sChainDepth; }
    ~ChainStep() { --sChainDepth; }
    ChainStep(const ChainStep&) = delete;
    ChainStep& operator=(const ChainStep&) = delete;
};

Str255 Question(int16_t index, ConstPStr label, ConstPStr destination)
{
    Str255 question = Str255::FromStringTable(kCompteMessagesList, index);
    ReplacePlaceholder(question.GetPtr(), 1, label);
    ReplacePlaceholder(question.GetPtr(), 2, destination);
    return question;
}

// Changes made at once in an open destination are asked with OK/Cancel, pending events Yes/No.
bool Ask(int16_t index, ConstPStr label, ConstPStr destination)
{
    return AskYesNo(Question(index, label, destination));
}

bool Confirm(int16_t index, ConstPStr label, ConstPStr destination)
{
    return AskConfirm(Question(index, label, destination));
}

// The opposite amount; a zero stays +0.0, as a person reads it.
double Negated(double amount)
{
    return 0.0 - amount;
}

// The open account of that file, none when it is closed.
VRLCompte* OpenDocumentOf(const CPFileSpec& file)
{
    VRLCompte* document = nullptr;
    if (TheContainer == nullptr || !TheContainer->FindDocument(file, document))
        return nullptr;
    return document;
}

// The id of the record of `to` named as `from`'s record `id`; when `to` has none, what
// `fromGroupe` answers for the name (the group's record of that name copied in, 0 when the group
// has none); else 0. Never another record's id: ids of two accounts name different records.
template <typename FromGroupe>
int16_t MatchByName(CPResourceSet& from, CPResourceSet& to, int16_t id, FromGroupe fromGroupe)
{
    if (id == 0 || !from.Exists(id))
        return 0;
    Str255 name;
    from.GetName(id, name);
    if (to.NameExists(name))
        return to.IdByName(name);
    return fromGroupe(name);
}

// VAT rates are the account's own: the group has none to copy in.
int16_t MatchByName(CPResourceSet& from, CPResourceSet& to, int16_t id)
{
    return MatchByName(from, to, id, [](const Str255&) { return int16_t(0); });
}

// Categories, affectations and modes, which the group shares: when `destination` has no record
// of the name, the group's record of that name copied in (`fromGroupe`), 0 when the group has none.
template <typename GroupSet>
int16_t MatchShared(CPResourceSet& from, VRLCompte& destination, CPResourceSet& to, int16_t id,
                    GroupSet& (VRLUserPreferences::*groupSet)(),
                    int16_t (VRLCompte::*fromGroupe)(int16_t, bool))
{
    return MatchByName(from, to, id, [&](const Str255& name) -> int16_t {
        if (CurrentGroupe == nullptr)
            return 0;
        CPResourceSet& records = (CurrentGroupe->*groupSet)();
        if (!records.NameExists(name))
            return 0;
        return (destination.*fromGroupe)(records.IdByName(name), true);
    });
}

int16_t MatchCategorie(VRLCompte& source, VRLCompte& destination, int16_t id)
{
    return MatchShared(source.GetCategoriesSet(), destination, destination.GetCategoriesSet(), id,
                       &VRLUserPreferences::GetCategoriesSet, &VRLCompte::CategorieFromGroupe);
}

int16_t MatchAffectation(VRLCompte& source, VRLCompte& destination, int16_t id)
{
    return MatchShared(source.GetAffectationsSet(), destination, destination.GetAffectationsSet(), id,
                       &VRLUserPreferences::GetAffectationsSet, &VRLCompte::AffectationFromGroupe);
}

int16_t MatchMode(VRLCompte& source, VRLCompte& destination, int16_t id)
{
    return MatchShared(source.GetModesSet(), destination, destination.GetModesSet(), id,
                       &VRLUserPreferences::GetModesSet, &VRLCompte::ModeFromGroupe);
}

// The file of the account a transfer of `source` reaches (VRLCompte::ReachedDestination), never
// asking where it lies nor telling anything; false when it names none, its file is not found, or
// `source` is apart from the group.
bool DestinationFileOf(VRLCompte& source, const OperationRecord& operation, CPFileSpec& file)
{
    return operation.targetId != 0 && source.ReachedDestination(operation.targetId, file, false, false);
}

// The open account a transfer of `source` names; none when it is closed or its file is not found
// (`found` false then).
VRLCompte* OpenDestinationOf(VRLCompte& source, const OperationRecord& operation, bool& found)
{
    CPFileSpec file;
    found = DestinationFileOf(source, operation, file);
    return found ? OpenDocumentOf(file) : nullptr;
}

// The transfer's destination is open and holds no counterpart of its link.
// A follow or deletion its counterpart's own change posted into the transfer's account, met by a
// later change of the pair that reached both halves: it would bring back what that change replaced.
void DropTransferEvents(VRLCompte& compte, int32_t link)
{
    if (link != 0 && HasTransferEventRecords(compte.GetEventsSet(), link))
        RemoveTransferEventRecords(compte.GetEventsSet(), link);
}

bool LacksOpenCounterpart(VRLCompte& source, const OperationRecord& operation)
{
    bool found = false;
    VRLCompte* destination = OpenDestinationOf(source, operation, found);
    OperationRecord counterpart;
    int32_t position = 0;
    return destination != nullptr &&
           (operation.transferLink == 0 ||
            !destination->FindOperationByLink(operation.transferLink, counterpart, position));
}

// What changes of transfers did to an open account's counterparts (CounterpartMemory.h).
struct CounterpartMemory {
    uint64_t stamp = 0;
    std::unordered_map<int32_t, uint64_t> reached; // link: the stamp of the last change that reached it
    bool toldApart = false; // the person was told that this account's transfers reach no account of the group
};

std::unordered_map<const VRLCompte*, CounterpartMemory>& Memories()
{
    static std::unordered_map<const VRLCompte*, CounterpartMemory> memories;
    return memories;
}

// A counterpart a change of its transfer took away, by its account's file: kept while the program
// runs, so that it comes back as it was (ticked, with its bank date) when the transfer's undo or
// redo brings the link back, its account open or closed and opened since.
struct KeptCounterpart {
    CPFileSpec file;
    int32_t link = 0;
    OperationRecord operation;
    std::vector<SousOperationRecord> lines;
    // Its deletion went one step further (an event carried out: its own counterpart too).
    bool carried = false;
    // A transfer its counterpart's deletion took along (`link` its transfer link), not a
    // counterpart: one link may name a transfer and a counterpart of one account.
    bool transfer = false;
};

std::vector<KeptCounterpart>& KeptCounterparts()
{
    static std::vector<KeptCounterpart> kept;
    return kept;
}

std::vector<KeptCounterpart>::iterator FindKept(const CPFileSpec& file, int32_t link, bool transfer = false)
{
    std::vector<KeptCounterpart>& kept = KeptCounterparts();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->link == link && it->transfer == transfer && FileSpecsEqual(it->file, file))
            return it;
    return kept.end();
}

// The counterpart of `link` kept in the account of `file`: one its transfer took away, else the
// middle of a chain its own counterpart's deletion took along (a transfer kept under its own link
// that is the counterpart of `link`), which comes back as that counterpart.
std::vector<KeptCounterpart>::iterator FindKeptCounterpart(const CPFileSpec& file, int32_t link)
{
    std::vector<KeptCounterpart>& kept = KeptCounterparts();
    auto middle = kept.end();
    // One pass: the counterpart kept under the link wins over a middle.
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        const bool counterpart = !it->transfer && it->link == link;
        const bool chained = it->transfer && it->operation.counterpartNumber == link && middle == kept.end();
        if ((counterpart || chained) && FileSpecsEqual(it->file, file)) {
            if (counterpart)
                return it;
            middle = it;
        }
    }
    return middle;
}

const CounterpartMemory* FindMemory(const VRLCompte& compte)
{
    const auto found = Memories().find(&compte);
    return found == Memories().end() ? nullptr : &found->second;
}

// A counterpart that is itself a transfer (a chain) changed or taken away here: its own
// counterpart stays as it is (the open path stops after one step), but the account that holds it,
// open, learns that its transfer changed, so that its undo never brings back a side alone.
void NoteChainReached(VRLCompte& compte, const OperationRecord& counterpart)
{
    if (counterpart.targetId == 0 || counterpart.transferLink == 0)
        return;
    bool found = false;
    if (VRLCompte* next = OpenDestinationOf(compte, counterpart, found))
        NoteVirementLinkReached(*next, counterpart.transferLink);
}

OperationRecord ComparableContent(const OperationRecord& record)
{
    OperationRecord content = record;
    content.header.created = 0;
    content.header.modified = 0;
    // -0.0 + 0.0 is +0.0: a zero written either way compares alike.
    content.amount += 0.0;
    content.tvaAmount += 0.0;
    content.splitSum += 0.0;
    content.quantity += 0.0;
    content.splitTvaSum += 0.0;
    content.entryAmount += 0.0;
    return content;
}

} // namespace

bool SameOperationContent(const OperationRecord& a, const OperationRecord& b)
{
    const OperationRecord first = ComparableContent(a);
    const OperationRecord second = ComparableContent(b);
    return std::memcmp(&first, &second, sizeof first) == 0;
}

uint64_t GetVirementStamp(const VRLCompte& compte)
{
    const CounterpartMemory* memory = FindMemory(compte);
    return memory == nullptr ? 0 : memory->stamp;
}

bool IsVirementLinkReachedSince(const VRLCompte& compte, int32_t link, uint64_t stamp)
{
    const CounterpartMemory* memory = FindMemory(compte);
    if (memory == nullptr || link == 0)
        return false;
    const auto found = memory->reached.find(link);
    return found != memory->reached.end() && found->second > stamp;
}

void NoteVirementLinkReached(const VRLCompte& compte, int32_t link)
{
    if (link == 0)
        return;
    CounterpartMemory& memory = Memories()[&compte];
    memory.reached[link] = ++memory.stamp;
}

namespace {

// The kept record added again under its own number unless another operation holds it now, its
// split lines under it; `position` where it is.
void AddKeptBack(VRLCompte& compte, const KeptCounterpart& kept, int32_t& position)
{
    OperationRecord record = kept.operation;
    OperationRecord holder;
    int32_t holderPosition = 0;
    const bool keepNumber = !compte.FindOperation(record.header.number, holder, holderPosition);
    compte.AddOperation(record, position, keepNumber);
    for (const SousOperationRecord& each : kept.lines) {
        SousOperationRecord line = each;
        int32_t linePosition = 0;
        compte.AddSousOperation(position, line, linePosition, keepNumber);
    }
}

std::vector<SousOperationRecord> LinesOf(VRLCompte& compte, int32_t number, std::vector<int32_t>* positions)
{
    std::vector<SousOperationRecord> lines;
    SousOperationRecord line;
    int32_t linePosition = 0;
    for (bool more = compte.GetFirstSousOperation(number, line, linePosition); more;
         more = compte.GetNextSousOperation(number, line, linePosition)) {
        lines.push_back(line);
        if (positions != nullptr)
            positions->push_back(linePosition);
    }
    return lines;
}

} // namespace

void DeleteCounterpart(VRLCompte& compte, int32_t position, const OperationRecord& counterpart, bool ask)
{
    KeptCounterpart kept;
    compte.GetFileSpec(kept.file);
    kept.link = counterpart.counterpartNumber;
    kept.operation = counterpart;
    // The middle of a chain is a half of two pairs: its going takes its own counterpart too, and
    // its return brings that back.
    const bool middle = counterpart.targetId != 0 && counterpart.transferLink != 0;
    kept.carried = middle;
    kept.lines = LinesOf(compte, counterpart.header.number, nullptr);
    compte.DeleteOperation(position);
    NoteChainReached(compte, counterpart);
    if (kept.link != 0) {
        const auto previous = FindKept(kept.file, kept.link);
        if (previous != KeptCounterparts().end())
            *previous = std::move(kept);
        else
            KeptCounterparts().push_back(std::move(kept));
    }
    if (middle && sChainDepth <= kChainDepthMax) {
        const ChainStep step;
        compte.PropagateVirementDelete(counterpart, ask);
    }
}

bool RestoreCounterpart(VRLCompte& compte, int32_t link,
                        const std::function<void(OperationRecord&)>& upToDate, OperationRecord& counterpart,
                        int32_t& position)
{
    if (link == 0)
        return false;
    CPFileSpec file;
    compte.GetFileSpec(file);
    const auto found = FindKeptCounterpart(file, link);
    if (found == KeptCounterparts().end())
        return false;
    KeptCounterpart kept = std::move(*found);
    KeptCounterparts().erase(found);
    // A middle whose own pair went comes back as the counterpart alone.
    if (kept.transfer) {
        kept.operation.targetId = 0;
        kept.operation.transferLink = 0;
        kept.transfer = false;
    }
    // The pair is decided from what the change holds: the middle of a chain carries it on below.
    upToDate(kept.operation);
    // Its own number, so that the account's own undo still finds it.
    AddKeptBack(compte, kept, position);
    compte.GetOperationAt(position, counterpart);
    // A chain whose deletion went one step further comes back whole: the counterpart's own
    // counterpart, where it is missing or waits in a closed account, returns with it.
    bool resolved = false;
    if (kept.carried && counterpart.targetId != 0 && counterpart.transferLink != 0 &&
        (LacksOpenCounterpart(compte, counterpart) ||
         (OpenDestinationOf(compte, counterpart, resolved) == nullptr && resolved))) {
        OperationRecord propagated = counterpart;
        if (compte.PropagateVirement(propagated, true, false, true, false) &&
            propagated.transferLink != counterpart.transferLink)
            compte.ModifyOperation(position, propagated);
        compte.GetOperationAt(position, counterpart);
    }
    return true;
}


void DeleteTransferOfCounterpart(VRLCompte& source, int32_t position, const OperationRecord& transfer, bool ask)
{
    KeptCounterpart kept;
    source.GetFileSpec(kept.file);
    kept.link = transfer.transferLink;
    kept.operation = transfer;
    kept.transfer = true;
    std::vector<int32_t> positions;
    kept.lines = LinesOf(source, transfer.header.number, &positions);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        source.DeleteSousOperation(position, *it);
    source.DeleteOperation(position);
    if (kept.link != 0) {
        const auto previous = FindKept(kept.file, kept.link, true);
        if (previous != KeptCounterparts().end())
            *previous = std::move(kept);
        else
            KeptCounterparts().push_back(std::move(kept));
    }
    // The middle of a chain is the counterpart of another transfer too: that one goes with it.
    if (transfer.counterpartNumber != 0 && sChainDepth <= kChainDepthMax) {
        const ChainStep step;
        source.PropagateCounterpartChange(transfer, nullptr, ask);
    }
}

namespace {

bool FindTransferInto(VRLCompte& source, VRLCompte& destination, int32_t link, OperationRecord& transfer,
                      int32_t& position, bool& inHistory);
void FollowCounterpart(VRLCompte& source, OperationRecord& transfer, const OperationRecord& counterpart,
                       FourCharCode counterpartDevise, const Str255& fields);

// The kept transfer `back` into `source` again, if it names `destination`. Where `source` holds a
// transfer of that link into `destination` again (its files put back from a copy, a sync), that
// one is the pair's: it takes the counterpart's label, day and amount, and none is added beside it.
bool AddTransferBack(VRLCompte& source, VRLCompte& destination, const KeptCounterpart& back)
{
    bool found = false;
    if (OpenDestinationOf(source, back.operation, found) != &destination)
        return false;
    NoteVirementLinkReached(source, back.link);
    int32_t position = 0;
    OperationRecord held;
    bool inHistory = false;
    if (FindTransferInto(source, destination, back.link, held, position, inHistory)) {
        OperationRecord counterpart;
        int32_t at = 0;
        if (!inHistory && destination.FindOperationByLink(back.link, counterpart, at)) {
            OperationRecord followed = held;
            FollowCounterpart(source, followed, counterpart, destination.GetDeviseCode(),
                              Str255::FromBytes(std::string{char(kFollowedLabel), char(kFollowedDate),
                                                            char(kFollowedAmount)}));
            if (!SameOperationContent(followed, held))
                source.ModifyOperation(position, followed);
        }
        return true;
    }
    AddKeptBack(source, back, position);
    // The middle of a chain brings back the transfer its going took along.
    if (back.operation.counterpartNumber != 0) {
        OperationRecord middle;
        source.GetOperationAt(position, middle);
        source.PropagateCounterpartReturn(middle);
    }
    return true;
}

} // namespace

bool RestoreTransferOfCounterpart(VRLCompte& destination, int32_t link)
{
    std::vector<KeptCounterpart>& kept = KeptCounterparts();
    for (auto it = kept.begin(); link != 0 && it != kept.end(); ++it) {
        if (!it->transfer || it->link != link)
            continue;
        if (VRLCompte* source = OpenDocumentOf(it->file)) {
            if (!AddTransferBack(*source, destination, *it))
                continue;
            kept.erase(it);
            return true;
        }
        // Its account closed since (a close changes no pair): opened for the step and closed
        // again, the transfer back in its files with its number and lines, stored with the step.
        bool back = false;
        const CPFileSpec file = it->file;
        const KeptCounterpart transfer = *it;
        destination.WithClosedCompteOpened(
            file, [&](VRLCompte& source) { back = AddTransferBack(source, destination, transfer); });
        if (!back)
            continue;
        // The opening may have walked the kept list: the entry is found again.
        const auto taken = FindKept(file, link, true);
        if (taken != kept.end())
            kept.erase(taken);
        return true;
    }
    return false;
}

bool KeepsTransferTakenAlong(const CPFileSpec& file, int32_t link)
{
    return link != 0 && FindKept(file, link, true) != KeptCounterparts().end();
}

bool FindKeptCounterpartOf(VRLCompte& source, const OperationRecord& transfer, OperationRecord& counterpart)
{
    CPFileSpec file;
    if (transfer.transferLink == 0 || !DestinationFileOf(source, transfer, file))
        return false;
    const auto found = FindKeptCounterpart(file, transfer.transferLink);
    if (found == KeptCounterparts().end())
        return false;
    counterpart = found->operation;
    return true;
}

VRLCompte* FindOpenTransferOf(VRLCompte& destination, int32_t link)
{
    if (TheContainer == nullptr || link == 0)
        return nullptr;
    for (int16_t n = 1; n <= TheContainer->CountDocuments(); ++n) {
        VRLCompte* source = TheContainer->GetNthDocument(n);
        if (source == nullptr || source == &destination)
            continue;
        // One look in its index: an account no operation of which holds the link is passed over;
        // the one that holds it is most often the transfer. Else (the link held by an operation
        // that is no transfer of it, a part left by "Acompte") its operations are walked.
        OperationRecord current;
        int32_t walk = 0;
        bool found = false;
        // A transfer the account keeps in its history part (before its working history date) is
        // its transfer as well: one look in that part's index.
        if (source->FindHistoryTransfer(link, current) &&
            OpenDestinationOf(*source, current, found) == &destination)
            return source;
        if (!source->FindOperationByTransferLink(link, current, walk))
            continue;
        if (current.targetId != 0 && OpenDestinationOf(*source, current, found) == &destination)
            return source;
        for (bool more = source->GetFirstOperation(current, walk); more;
             more = source->GetNextOperation(current, walk)) {
            if (current.transferLink == link && current.targetId != 0 &&
                OpenDestinationOf(*source, current, found) == &destination)
                return source;
        }
    }
    return nullptr;
}

void ForgetCounterpartMemory(const VRLCompte& compte)
{
    Memories().erase(&compte);
}

void ForgetKeptCounterparts()
{
    KeptCounterparts().clear();
}

bool VRLCompte::LocateDestination(int16_t targetId, CPFileSpec& file, bool mayAsk, Str255* name)
{
    CompteTarget target;
    if (targetId == 0 || !GetTargetsSet().ReadRecordIfExists(targetId, target))
        return false;
    Str255 destinationName;
    GetTargetsSet().GetName(targetId, destinationName);
    if (name != nullptr)
        *name = destinationName;
    // One account, one file: the account the group holds for that file (the converted one, when a
    // conversion replaced it), never the file the group dropped, there or gone.
    CPFileSpec held;
    if (!LocateTarget(target, destinationName, file, mayAsk)) {
        CPFileSpec own;
        GetFileSpec(own);
        CPFileSpec named;
        if (CurrentGroupe == nullptr || !ReadFileAliasTarget(GetStorage(), target.value, &own, named) ||
            !CurrentGroupe->FindHeldCompteFile(named, held))
            return false;
        file = held;
        return true;
    }
    if (CurrentGroupe != nullptr && CurrentGroupe->FindHeldCompteFile(file, held))
        file = held;
    return true;
}

bool VRLCompte::ReachedDestination(int16_t targetId, CPFileSpec& file, bool mayLocate, bool tell,
                                   Str255* name)
{
    Str255 destinationName;
    if (!LocateDestination(targetId, file, mayLocate, &destinationName))
        return false;
    if (name != nullptr)
        *name = destinationName;
    if (CurrentGroupe == nullptr)
        return true;
    // Which account a file is, is told by the identity it carries: a copy of one of the group's
    // accounts (whoever made it, under whatever name) or the file a conversion replaced reaches
    // no account, whatever the destination's place in the group; a transfer reaches no copy, nor
    // the file of an account the group no longer holds. An account apart from the group reaches
    // the group's accounts as before.
    CPFileSpec own;
    CPFileSpec held;
    GetFileSpec(own);
    Str255 apartName;
    const CompteFileStanding standing = CurrentGroupe->FindCompteFileStanding(own, GetIdentity(), held);
    if (standing == CompteFileStanding::kCopy || standing == CompteFileStanding::kReplaced) {
        GetFileName(apartName);
    } else {
        const CompteFileStanding reached = CurrentGroupe->FindCompteFileStanding(file, held);
        if (reached != CompteFileStanding::kCopy && reached != CompteFileStanding::kReplaced)
            return true;
        apartName = Str255(file.name);
    }
    if (tell) {
        CounterpartMemory& memory = Memories()[this];
        if (!std::exchange(memory.toldApart, true)) {
            Str255 text = Str255::FromStringTable(kRegisterMessagesList, kTextApartFromGroupe);
            ReplacePlaceholder(text.GetPtr(), 1, apartName.GetPtr());
            ReplacePlaceholder(text.GetPtr(), 2, destinationName.GetPtr());
            ShowAlert(text);
        }
    }
    return false;
}

bool VRLCompte::LocateTarget(const CompteTarget& record, const Str255& destinationName, CPFileSpec& file,
                             bool mayAsk)
{
    CPFileSpec own;
    GetFileSpec(own);
    Str255 prompt = Str255::FromStringTable(kGroupMessagesList, kTextLocateFile);
    ReplacePlaceholder(prompt.GetPtr(), 1, destinationName.GetPtr());
    CPResourceStorage& storage = GetStorage();
    if (!FileAliasExists(storage, record.value))
        return false;
    return ResolveFileAlias(storage, record.value, mayAsk, &prompt, &kTransferCompteFileType, 1, &own, file);
}

bool VRLCompte::GetModeTarget(int16_t modeId, int16_t& destination, WindowPosition& position, bool mayAsk)
{
    Mode mode;
    if (modeId == 0 || !GetModesSet().ReadRecordIfExists(modeId, mode))
        return false;
    if (mode.byte4 == 0) {
        if (mode.int6 == 0)
            return false;
        if (GetTargetsSet().Exists(mode.int6)) {
            destination = mode.int6;
            return true;
        }
    }
    int16_t chosen = mode.int6;
    if (!ChooseTarget(chosen, position, mayAsk))
        return false;
    destination = chosen;
    return true;
}

bool VRLCompte::ChooseTarget(int16_t& destination, WindowPosition& position, bool mayAsk)
{
    destination = 0;
    if (!mayAsk)
        return false;
    return GetEditDialogServices().ChooseDestinationDialog(*this, false, destination, position);
}

bool VRLCompte::AddTarget(const CPFileSpec& file, const Str255& name, int16_t& destination,
                          CompteTarget& record)
{
    CPFileSpec own;
    GetFileSpec(own);
    if (!AddFileAlias(&own, file, GetStorage(), record.value))
        return false;
    VRLCompteTargetsSet& targets = GetTargetsSet();
    destination = targets.NewUniqueId();
    Str255 recordName = name;
    targets.AddRecord(destination, recordName, record, nullptr);
    return true;
}

bool VRLCompte::FindOperationByLink(int32_t link, OperationRecord& record, int32_t& position)
{
    if (link == 0)
        return false;
    return FindIndexed(VRLOperationIndex::kByCounterpartLink, link, record, position) ||
           TakeCounterpartFromHistory(link, record, position);
}

bool VRLCompte::FindLoadedOperationByLink(int32_t link, OperationRecord& record, int32_t& position, bool next)
{
    return link != 0 && FindIndexed(VRLOperationIndex::kByCounterpartLink, link, record, position, next);
}

bool VRLCompte::TakeCounterpartFromHistory(int32_t, OperationRecord&, int32_t&)
{
    return false;
}

bool VRLCompte::IsVirementLinkUsed(int32_t link)
{
    OperationRecord found;
    int32_t position = 0;
    return FindOperationByTransferLink(link, found, position) || FindHistoryTransfer(link, found) ||
           FindOperationByLink(link, found, position);
}

int32_t VRLCompte::NewVirementLink()
{
    return DrawVirementLink(nullptr);
}

int32_t VRLCompte::DrawVirementLink(VRLCompte* destination)
{
    // Drawn at random and checked, so that a link repeats neither across runs nor within the
    // accounts it joins, and is never 0 (which links nothing).
    OperationRecord found;
    int32_t position = 0;
    for (;;) {
        const int32_t link = int32_t(port::DrawNumber() % uint64_t(INT32_MAX)) + 1;
        if (IsVirementLinkUsed(link))
            continue;
        if (destination != nullptr && destination->FindOperationByLink(link, found, position))
            continue;
        return link;
    }
}

bool VRLCompte::MakeCounterpart(VRLCompte& source, const OperationRecord& operation,
                                OperationRecord& counterpart, bool negate)
{
    const OperationRecord working = operation;
    CopyOperationFrom(working, counterpart, source.GetDeviseCode());
    if (negate) {
        counterpart.amount = Negated(counterpart.amount);
        counterpart.tvaAmount = Negated(counterpart.tvaAmount);
        counterpart.entryAmount = Negated(counterpart.entryAmount);
    }
    counterpart.modeId = MatchMode(source, *this, operation.modeId);
    counterpart.tvaId = MatchByName(source.GetTauxTVASet(), GetTauxTVASet(), operation.tvaId);
    counterpart.categoryId = MatchCategorie(source, *this, operation.categoryId);
    counterpart.affectationId = MatchAffectation(source, *this, operation.affectationId);
    return true;
}

void VRLCompte::KeepCounterpartTicking(const OperationRecord& previous, OperationRecord& counterpart)
{
    // The bank date is the counterpart's own too, ticked or not.
    counterpart.pointedDate = previous.pointedDate;
    if (previous.state != kStatePointe)
        return;
    counterpart.state = kStatePointe;
    counterpart.pointedDate = previous.pointedDate;
}

bool VRLCompte::UpdateCounterpart(VRLCompte& source, const OperationRecord& operation,
                                  OperationRecord& counterpart, bool negate)
{
    const OperationRecord previous = counterpart;
    const bool made = MakeCounterpart(source, operation, counterpart, negate);
    // The counterpart's own ticking stays with it: ticked here, or not ticked however the
    // transfer is.
    if (operation.state == kStatePointe && previous.state != kStatePointe)
        counterpart.state = previous.state;
    KeepCounterpartTicking(previous, counterpart);
    return made;
}

bool VRLCompte::MakeSousOpCounterpart(VRLCompte& source, const SousOperationRecord& sourceLine,
                                      SousOperationRecord& line, bool negate)
{
    const SousOperationRecord working = sourceLine;
    CopySousOperationFrom(working, line, source.GetDeviseCode());
    if (negate) {
        line.amount = Negated(line.amount);
        line.tvaAmount = Negated(line.tvaAmount);
        line.entryAmount = Negated(line.entryAmount);
    }
    line.tvaId = MatchByName(source.GetTauxTVASet(), GetTauxTVASet(), sourceLine.tvaId);
    line.categoryId = MatchCategorie(source, *this, sourceLine.categoryId);
    line.affectationId = MatchAffectation(source, *this, sourceLine.affectationId);
    return true;
}

namespace {

// The counterpart just changed in `destination` (at `position`, `previous` before) that is itself a
// transfer (the middle of a chain): its own pair follows in the same step, by the same rule, so
// that a chain's first transfer changed reaches the far end (open, or as an event in its files).
void CarryChainOn(VRLCompte& destination, int32_t position, const OperationRecord& previous,
                  OperationRecord& counterpart, bool convert, bool lines, bool ask)
{
    if (counterpart.targetId == 0 || counterpart.transferLink == 0 || sChainDepth > kChainDepthMax)
        return;
    const ChainStep step;
    bool relinked = false;
    if (convert) {
        OperationRecord converted = counterpart;
        relinked = destination.PropagateVirement(converted, true, true, ask, true) &&
                   converted.transferLink != counterpart.transferLink;
        counterpart = converted;
    } else {
        relinked = lines ? PropagateVirementLinesChange(destination, &previous, &counterpart, true, ask)
                         : destination.PropagateVirementChange(&previous, &counterpart, true, ask);
    }
    if (relinked)
        destination.ModifyOperation(position, counterpart);
}

} // namespace

bool VRLCompte::PropagateVirement(OperationRecord& operation, bool negate, bool convert, bool ask,
                                  bool mayLocate)
{
    const int32_t entryLink = operation.transferLink;
    try {
        if (PropagateVirementSteps(operation, negate, convert, ask, mayLocate))
            return true;
    } catch (...) {
        // The caller's record must not keep a link that nothing stored.
        operation.transferLink = entryLink;
        throw;
    }
    operation.transferLink = entryLink;
    return false;
}

bool VRLCompte::PropagateVirementSteps(OperationRecord& operation, bool negate, bool convert, bool ask,
                                       bool mayLocate)
{
    Str255 destinationName;
    CPFileSpec file;
    if (operation.targetId == 0 ||
        !ReachedDestination(operation.targetId, file, mayLocate, true, &destinationName))
        return false;

    VRLCompte* destination = OpenDocumentOf(file);
    if (destination == nullptr)
        return PostVirementEvent(file, destinationName, operation, negate, convert, ask);

    Str255 destinationFile;
    destination->GetFileName(destinationFile);
    // Whatever comes of it, the destination's undo must know the transfer changed; a transfer
    // left as it was, whose counterpart is only offered again, changes the pair only once made.
    const bool offeredAgain = std::exchange(sOfferedAgain, false);
    if (!offeredAgain)
        NoteVirementLinkReached(*destination, operation.transferLink);
    OperationRecord counterpart;
    InitOperationForCompte(counterpart, *destination, false);
    int32_t position = 0;
    if (operation.transferLink == 0 ||
        !destination->FindOperationByLink(operation.transferLink, counterpart, position)) {
        if (ask && !Confirm(kTextCreerContrepartie, operation.label, destinationFile.GetPtr())) {
            SettleVirementEvents(*destination, kVirementEventCreation, operation, negate, false);
            return false;
        }
        if (offeredAgain)
            NoteVirementLinkReached(*destination, operation.transferLink);
        // The link back (an undo or redo here): the counterpart it took away there returns as it
        // was, brought up to date.
        const auto upToDate = [&](OperationRecord& kept) {
            destination->UpdateCounterpart(*this, operation, kept, negate);
        };
        if (RestoreCounterpart(*destination, operation.transferLink, upToDate, counterpart, position)) {
            SettleVirementEvents(*destination, kVirementEventCreation, operation, negate, true);
            return false;
        }
        destination->MakeCounterpart(*this, operation, counterpart, negate);
        if (operation.transferLink == 0)
            operation.transferLink = DrawVirementLink(destination);
        counterpart.counterpartNumber = operation.transferLink;
        counterpart.targetId = 0;
        counterpart.transferLink = 0;
        if (counterpart.entryCurrency == uint32_t(destination->GetDeviseCode())) {
            counterpart.entryCurrency = 0;
            counterpart.entryAmount = 0.0;
        }
        destination->AddOperation(counterpart, position, false);
        if (operation.splitCount > 0)
            CopySplitLines(*destination, operation, counterpart, position, negate);
        SettleVirementEvents(*destination, kVirementEventCreation, operation, negate, true);
        return true;
    }

    if (convert) {
        // A counterpart no longer prévu needs no conversion: as good as made.
        const bool made = counterpart.state != kStatePrevu || !ask ||
                          Confirm(kTextConvertir, operation.label, destinationFile.GetPtr());
        if (made && counterpart.state == kStatePrevu) {
            const OperationRecord previous = counterpart;
            counterpart.state = kStateEngage;
            destination->ModifyOperation(position, counterpart);
            CarryChainOn(*destination, position, previous, counterpart, true, false, ask);
        }
        SettleVirementEvents(*destination, kVirementEventConversion, operation, negate, made);
        return false;
    }
    if (ask && !Ask(kTextMettreAJour, operation.label, destinationFile.GetPtr())) {
        SettleVirementEvents(*destination, kVirementEventModification, operation, negate, false);
        return false;
    }
    const OperationRecord previous = counterpart;
    if (destination->UpdateCounterpart(*this, operation, counterpart, negate)) {
        destination->ModifyOperation(position, counterpart);
        const bool lines = FollowSplitLines(*destination, operation, position, negate);
        if (lines || !SameOperationContent(previous, counterpart))
            CarryChainOn(*destination, position, previous, counterpart, false, lines, ask);
    }
    SettleVirementEvents(*destination, kVirementEventModification, operation, negate, true);
    return false;
}

void VRLCompte::SettleVirementEvents(VRLCompte& destination, uint8_t kind, const OperationRecord& operation,
                                     bool negate, bool made)
{
    // An event waiting in the open destination (postponed there) is older than this change:
    // carried out later, it would bring back what the change replaced.
    CPResourceSet& events = destination.GetEventsSet();
    const int32_t link = operation.transferLink;
    // Likewise what the counterpart's own change posted here and the person postponed: the
    // transfer's change the counterpart took decides the pair.
    if (made && kind != kVirementEventConversion)
        DropTransferEvents(*this, link);
    if (link == 0 || !HasVirementEventRecords(events, link))
        return;
    if (!made) {
        // Refused here: the change waits with them, for the person to choose at the next opening.
        RecordVirementEvent(events, kind, operation, negate);
        return;
    }
    if (kind != kVirementEventConversion) {
        RemoveVirementEventRecords(events, link);
        return;
    }
    // A conversion changes the state alone: a creation or modification still waiting takes the
    // transfer as it is now.
    RemoveVirementEventRecords(events, link, kVirementEventConversion);
    if (HasVirementEventRecords(events, link))
        RecordVirementEvent(events, kVirementEventModification, operation, negate);
}

void VRLCompte::CopySplitLines(VRLCompte& destination, const OperationRecord& operation,
                               const OperationRecord& counterpart, int32_t counterpartPosition, bool negate)
{
    SousOperationRecord line;
    InitSousOperationOf(line, counterpart);
    const uint32_t destinationCurrency = uint32_t(destination.GetDeviseCode());
    SousOperationRecord sourceLine;
    int32_t sourcePosition = 0;
    for (bool more = GetFirstSousOperation(operation.header.number, sourceLine, sourcePosition); more;
         more = GetNextSousOperation(operation.header.number, sourceLine, sourcePosition)) {
        destination.MakeSousOpCounterpart(*this, sourceLine, line, negate);
        if (line.entryCurrency == destinationCurrency) {
            line.entryCurrency = 0;
            line.entryAmount = 0.0;
        }
        int32_t linePosition = 0;
        destination.AddSousOperation(counterpartPosition, line, linePosition);
    }
}

bool VRLCompte::FollowSplitLines(VRLCompte& destination, const OperationRecord& operation,
                                 int32_t counterpartPosition, bool negate)
{
    OperationRecord counterpart;
    destination.GetOperationAt(counterpartPosition, counterpart);
    const uint32_t destinationCurrency = uint32_t(destination.GetDeviseCode());
    std::vector<SousOperationRecord> wanted;
    SousOperationRecord sourceLine;
    int32_t walk = 0;
    for (bool more = GetFirstSousOperation(operation.header.number, sourceLine, walk); more;
         more = GetNextSousOperation(operation.header.number, sourceLine, walk)) {
        SousOperationRecord line;
        InitSousOperationOf(line, counterpart);
        destination.MakeSousOpCounterpart(*this, sourceLine, line, negate);
        if (line.entryCurrency == destinationCurrency) {
            line.entryCurrency = 0;
            line.entryAmount = 0.0;
        }
        wanted.push_back(line);
    }
    std::vector<std::pair<int32_t, SousOperationRecord>> held;
    SousOperationRecord line;
    for (bool more = destination.GetFirstSousOperation(counterpart.header.number, line, walk); more;
         more = destination.GetNextSousOperation(counterpart.header.number, line, walk))
        held.emplace_back(walk, line);
    bool same = held.size() == wanted.size();
    for (size_t i = 0; same && i < held.size(); ++i) {
        const SousOperationRecord& a = held[i].second;
        const SousOperationRecord& b = wanted[i];
        same = std::memcmp(a.label, b.label, size_t(a.label[0]) + 1) == 0 && a.amount == b.amount &&
               a.tvaAmount == b.tvaAmount && a.tvaId == b.tvaId && a.categoryId == b.categoryId &&
               a.affectationId == b.affectationId && a.month == b.month && a.entryCurrency == b.entryCurrency &&
               a.entryAmount == b.entryAmount;
    }
    if (same)
        return false;
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        destination.DeleteSousOperation(counterpartPosition, it->first);
    for (SousOperationRecord& each : wanted) {
        int32_t linePosition = 0;
        destination.AddSousOperation(counterpartPosition, each, linePosition);
    }
    return true;
}

bool VRLCompte::PostVirementEvent(const CPFileSpec& file, const Str255& destinationName,
                                  OperationRecord& operation, bool negate, bool convert, bool ask)
{
    if (operation.transferLink == 0) {
        if (ask && !Ask(kTextPosterCreation, operation.label, destinationName.GetPtr()))
            return false;
        operation.transferLink = NewVirementLink();
        PostCreationEvent(file, operation, negate);
        return true;
    }
    if (!convert) {
        if (ask && !Ask(kTextPosterModification, operation.label, destinationName.GetPtr()))
            return false;
        PostModificationEvent(file, operation, negate);
        DropTransferEvents(*this, operation.transferLink);
        return false;
    }
    if (ask && !Ask(kTextPosterConversion, operation.label, destinationName.GetPtr()))
        return false;
    PostConversionEvent(file, operation);
    return false;
}

void VRLCompte::PropagateVirementDelete(const OperationRecord& operation, bool ask)
{
    Str255 destinationName;
    CPFileSpec file;
    if (operation.targetId == 0 || operation.transferLink == 0 ||
        !ReachedDestination(operation.targetId, file, false, true, &destinationName))
        return;
    VRLCompte* destination = OpenDocumentOf(file);
    if (destination == nullptr) {
        if (!ask || Ask(kTextPosterSuppression, operation.label, destinationName.GetPtr())) {
            PostDeletionEvent(file, operation);
            DropTransferEvents(*this, operation.transferLink);
        }
        return;
    }
    NoteVirementLinkReached(*destination, operation.transferLink);
    OperationRecord counterpart;
    int32_t position = 0;
    // A deletion that finds no counterpart still takes away what waits for it (a creation
    // postponed there must not make one for a transfer that is gone).
    bool made = true;
    if (destination->FindOperationByLink(operation.transferLink, counterpart, position)) {
        Str255 destinationFile;
        destination->GetFileName(destinationFile);
        made = !ask || Confirm(kTextSupprimerContrepartie, operation.label, destinationFile.GetPtr());
        if (made)
            DeleteCounterpart(*destination, position, counterpart, ask);
    }
    SettleVirementEvents(*destination, kVirementEventDeletion, operation, false, made);
}

bool VRLCompte::PropagateVirementChange(const OperationRecord* before, OperationRecord* after, bool negate,
                                        bool ask)
{
    if (after == nullptr) {
        if (before != nullptr)
            PropagateVirementDelete(*before, ask);
        return false;
    }
    const int32_t storedLink = after->transferLink;
    const bool wasTransfer = before != nullptr && before->targetId != 0 && before->transferLink != 0;
    // A transfer that still names the same account keeps the link it held: its counterpart there
    // is the one to change, never a second one made beside it (an undo giving back the record of
    // before its counterpart was made).
    if (wasTransfer && before->targetId == after->targetId && after->transferLink == 0)
        after->transferLink = before->transferLink;
    // A transfer confirmed as it was touches nothing on the other side and asks nothing, unless
    // its open destination lacks the counterpart: then it is offered again.
    if (before != nullptr && SameOperationContent(*before, *after) && !sLinesChanged) {
        if (!LacksOpenCounterpart(*this, *after))
            return after->transferLink != storedLink;
        sOfferedAgain = true;
    }
    // A link given up (another destination, another link, no longer a transfer) takes its
    // counterpart away: one link, one counterpart, and none without its transfer.
    if (wasTransfer && (before->targetId != after->targetId || before->transferLink != after->transferLink)) {
        PropagateVirementDelete(*before, ask);
        if (after->transferLink == before->transferLink)
            after->transferLink = 0;
    }
    // An operation that is no longer a transfer keeps no link to a counterpart.
    if (after->targetId == 0)
        after->transferLink = 0;
    bool created = false;
    try {
        created = PropagateVirement(*after, negate, false, ask, true);
    } catch (...) {
        sOfferedAgain = false;
        throw;
    }
    sOfferedAgain = false;
    return created || after->transferLink != storedLink;
}

bool PropagateVirementLinesChange(VRLCompte& compte, const OperationRecord* before, OperationRecord* after,
                                  bool negate, bool ask)
{
    const bool previous = std::exchange(sLinesChanged, true);
    try {
        const bool changed = compte.PropagateVirementChange(before, after, negate, ask);
        sLinesChanged = previous;
        return changed;
    } catch (...) {
        sLinesChanged = previous;
        throw;
    }
}

namespace {

bool SameAmount(const OperationRecord& a, const OperationRecord& b)
{
    return a.amount == b.amount && a.entryCurrency == b.entryCurrency && a.entryAmount == b.entryAmount;
}

// The counterpart's fields its transfer takes back from it: label, date and amount.
bool SameFollowedFields(const OperationRecord& a, const OperationRecord& b)
{
    return std::memcmp(a.label, b.label, size_t(a.label[0]) + 1) == 0 && a.date == b.date && SameAmount(a, b);
}

// The transfer of `source` takes the counterpart's `fields` (`FollowedFieldsText`) from it: only
// those, so that a label edited never moves the amount a rate gave.
void FollowCounterpart(VRLCompte& source, OperationRecord& transfer, const OperationRecord& counterpart,
                       FourCharCode counterpartDevise, const Str255& fields)
{
    const auto takes = [&](uint8_t field) { return fields.View().find(char(field)) != std::string_view::npos; };
    if (takes(kFollowedLabel))
        std::memcpy(transfer.label, counterpart.label, size_t(counterpart.label[0]) + 1);
    if (takes(kFollowedDate))
        transfer.date = counterpart.date;
    if (takes(kFollowedAmount)) {
        // The money the other way, in the transfer's own currency.
        OperationRecord converted = transfer;
        source.CopyOperationFrom(counterpart, converted, counterpartDevise);
        transfer.amount = Negated(converted.amount);
        transfer.entryCurrency = converted.entryCurrency;
        transfer.entryAmount = converted.entryCurrency != 0 ? Negated(converted.entryAmount) : 0.0;
    }
}

// The transfer of `source` whose link is `link` and that reaches `destination`; `inHistory` when
// the history part keeps it (read there, not moved: `position` is then 0).
bool FindTransferInto(VRLCompte& source, VRLCompte& destination, int32_t link, OperationRecord& transfer,
                      int32_t& position, bool& inHistory)
{
    bool found = false;
    inHistory = false;
    for (bool more = source.FindOperationByTransferLink(link, transfer, position); more;
         more = source.FindOperationByTransferLink(link, transfer, position, true))
        if (transfer.targetId != 0 && OpenDestinationOf(source, transfer, found) == &destination)
            return true;
    position = 0;
    inHistory = source.FindHistoryTransfer(link, transfer) && transfer.targetId != 0 &&
                OpenDestinationOf(source, transfer, found) == &destination;
    return inHistory;
}

} // namespace

void VRLCompte::PropagateCounterpartChange(const OperationRecord& before, const OperationRecord* after,
                                           bool ask)
{
    const int32_t link = before.counterpartNumber;
    // The middle of a chain (a counterpart made a transfer on) is two pairs: its day, label or
    // amount reaches the transfer it is the counterpart of as well, and its deletion takes that
    // transfer as it takes its own counterpart.
    if (link == 0)
        return;
    if (after != nullptr && (after->counterpartNumber != link || SameFollowedFields(before, *after)))
        return;
    // A ring of chains ends once it has gone round the group's accounts.
    if (sChainDepth > kChainDepthMax)
        return;
    if (VRLCompte* source = FindOpenTransferOf(*this, link)) {
        OperationRecord transfer;
        int32_t position = 0;
        bool inHistory = false;
        if (!FindTransferInto(*source, *this, link, transfer, position, inHistory))
            return;
        Str255 sourceFile;
        source->GetFileName(sourceFile);
        // Once the person said yes: a transfer the history part keeps is taken out of it to change.
        const auto take = [&] {
            return !inHistory || source->TakeOperationFromHistory(transfer.header.number, transfer, position);
        };
        // What this counterpart posted there earlier and the person postponed is older than this
        // change: the change decides the pair, the fields the waiting follow named included.
        CPResourceSet& posted = source->GetEventsSet();
        const bool waits = HasTransferEventRecords(posted, link);
        if (after == nullptr) {
            // A transfer that is itself the counterpart of another (the middle of a chain) takes
            // that pair along too (DeleteTransferOfCounterpart), one question a pair.
            if ((ask && !Confirm(kTextSupprimerContrepartie, transfer.label, sourceFile.GetPtr())) || !take())
                return;
            NoteVirementLinkReached(*source, link);
            if (waits)
                RemoveTransferEventRecords(posted, link);
            // What waits here for the transfer (postponed) is older than its going.
            if (HasVirementEventRecords(GetEventsSet(), link))
                RemoveVirementEventRecords(GetEventsSet(), link);
            DeleteTransferOfCounterpart(*source, position, transfer, ask);
            return;
        }
        if ((ask && !Ask(kTextMettreAJour, transfer.label, sourceFile.GetPtr())) || !take())
            return;
        Str255 fields = FollowedFieldsText(before, *after);
        if (waits) {
            const VRLOpDataStructure description(*this);
            const CPImExStructure layout(&description);
            fields = MergedFollowedFields(fields, WaitingFollowedFields(posted, link, layout.GetColumnCount()));
        }
        const OperationRecord previous = transfer;
        FollowCounterpart(*source, transfer, *after, GetDeviseCode(), fields);
        NoteVirementLinkReached(*source, link);
        source->ModifyOperation(position, transfer);
        if (waits)
            RemoveTransferEventRecords(posted, link);
        // A transfer that is the middle of a chain is the counterpart of another: that pair
        // follows too.
        if (transfer.counterpartNumber != 0) {
            const ChainStep step;
            source->PropagateCounterpartChange(previous, &transfer, ask);
        }
        // A change of the transfer still waiting here (postponed) takes the transfer as it is now,
        // never the one before the counterpart's change.
        if (HasVirementEventRecords(GetEventsSet(), link))
            source->RecordVirementEvent(GetEventsSet(), kVirementEventModification, transfer, true);
        return;
    }
    CPFileSpec file;
    OperationRecord transfer;
    if (!FindClosedTransferOf(link, file, transfer))
        return;
    const Str255 name(file.name);
    if (after == nullptr) {
        if (!ask || Ask(kTextPosterSuppression, before.label, name.GetPtr()))
            PostTransferDeletionEvent(file, before);
        return;
    }
    if (!ask || Ask(kTextPosterModification, after->label, name.GetPtr())) {
        PostTransferFollowEvent(file, before, *after);
        MeetWaitingChangeOfTransfer(*this, before, *after);
    }
}

bool VRLCompte::PropagatePairChange(const OperationRecord* before, OperationRecord* after, bool ask,
                                    bool linesChanged, const OperationRecord* paired)
{
    const OperationRecord* asCounterpart = paired != nullptr ? paired : before;
    const bool wasTransfer = before != nullptr && before->targetId != 0;
    if (!wasTransfer && (after == nullptr || after->targetId == 0)) {
        // A counterpart changed or deleted in its own account: its transfer follows.
        if (asCounterpart != nullptr && asCounterpart->counterpartNumber != 0)
            PropagateCounterpartChange(*asCounterpart, after, ask);
        return false;
    }
    const bool relinked = linesChanged ? PropagateVirementLinesChange(*this, before, after, true, ask)
                                       : PropagateVirementChange(before, after, true, ask);
    // The middle of a chain is the counterpart of another transfer too: that pair follows it and
    // goes with it.
    if (asCounterpart != nullptr && asCounterpart->targetId != 0 && asCounterpart->counterpartNumber != 0)
        PropagateCounterpartChange(*asCounterpart, after, ask);
    return relinked;
}

void VRLCompte::PropagateCounterpartReturn(const OperationRecord& counterpart)
{
    const int32_t link = counterpart.counterpartNumber;
    if (link == 0)
        return;
    // Its deletion posted there and postponed goes: the follow it took the place of waits again.
    if (VRLCompte* source = FindOpenTransferOf(*this, link)) {
        if (HasTransferEventRecords(source->GetEventsSet(), link))
            WithdrawTransferDeletion(source->GetEventsSet(), link);
        return;
    }
    // The transfer its deletion took along in an open account comes back with it.
    if (RestoreTransferOfCounterpart(*this, link))
        return;
    CPFileSpec file;
    OperationRecord transfer;
    if (FindClosedTransferOf(link, file, transfer))
        WithdrawTransferDeletionEvent(file, link);
}
