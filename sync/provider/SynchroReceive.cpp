// Handheld to desktop: the operations and split lines created, changed, moved or deleted on the
// handheld, and the cheque numbers used there, written into the desktop account files through
// the engine before the group is rebuilt from the desktop. Every change is journaled, so that a
// later run over the same pulled file makes none of them twice.

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "port/sys/Draws.h"
#include "port/sys/TextEncoding.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroExports.h"
#include "sync/provider/SynchroLog.h"
#include "sync/provider/SynchroRun.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Label(const uint8_t* pascal)
{
    return std::string(PStringView(pascal));
}

// The names of the fields in `fields`, as the trace gives them.
std::string FieldNames(uint16_t fields)
{
    static constexpr std::pair<uint16_t, const char*> kNames[] = {
        {kChangedLabel, "label"},       {kChangedNumero, "number"},          {kChangedAmount, "amount"},
        {kChangedDevise, "currency"},   {kChangedDate, "day"},               {kChangedDateValeur, "value date"},
        {kChangedMois, "budget month"}, {kChangedEtat, "state"},             {kChangedCategorie, "category"},
        {kChangedAffectation, "affectation"}, {kChangedMode, "mode"},
    };
    std::string names;
    for (const auto& [bit, name] : kNames)
        if ((fields & bit) != 0)
            names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// A handheld change is made field by field: the rule, told where the desktop held other values.
// A field the handheld did not change keeps the desktop's value; a field it changed takes the
// handheld's, also where the desktop changed it since (the sync that carries a change is the
// later of the two).
void TellFieldsMet(const DazodoOperation& record, uint16_t carried, uint16_t differed)
{
    if ((carried & kChangedKnown) == 0 || differed == 0)
        return;
    const uint16_t kept = uint16_t(differed & ~carried & kChangedFields);
    if (kept == 0)
        return;
    const uint16_t changed = uint16_t(carried & kChangedFields);
    std::string line = "  operation \"" + port::Win1252ToUtf8(DazodoText(record.libelle)) + "\": the handheld changed " +
                       (changed != 0 ? "its " + FieldNames(changed) : std::string("none of its fields")) +
                       "; the desktop's " + FieldNames(kept) +
                       " kept (a field the handheld did not change keeps the desktop's value; a field changed on "
                       "both sides takes the handheld's)";
    SyncTrace(line);
}

// A list entry the handheld named that the account no longer holds (merged or deleted in Virelle
// since the handheld's last sync) gave way to the account's entry of its name, to the entry it
// was merged into (the engine gives back its name), or to none: said.
void TellReference(const uint8_t* label, const char* what, int16_t sent, const uint8_t* name, int16_t stored,
                   const uint8_t* storedName)
{
    if (sent == stored)
        return;
    const auto utf8 = [](const uint8_t* text) { return port::Win1252ToUtf8(std::string(PStringView(text))); };
    const std::string named = utf8(name);
    std::string taken = "it has none";
    if (stored != 0 && PStringView(storedName) != PStringView(name))
        taken = "it was merged into \"" + utf8(storedName) + "\", which is taken";
    else if (stored != 0)
        taken = "the account's " + std::string(what) + " of that name is taken";
    SyncTrace("  \"" + utf8(label) + "\": the handheld's " + what + " \"" + named +
              "\" is no longer in the account (merged or deleted in Virelle): " + taken);
}
template <typename Exchange> void TellReferencesNotHeld(const Exchange& sent, const Exchange& stored)
{
    TellReference(sent.label, "category", sent.categoryId, sent.categoryName, stored.categoryId,
                  stored.categoryName);
    TellReference(sent.label, "affectation", sent.affectationId, sent.affectationName, stored.affectationId,
                  stored.affectationName);
    if constexpr (requires { sent.modeId; })
        TellReference(sent.label, "mode", sent.modeId, sent.modeName, stored.modeId, stored.modeName);
}

// Runs `work` with the run's state; outside a run (a caller testing one step) with a state of
// its own over the source.
template <typename Work> auto WithRun(const CDazodoDataFile& source, Work work)
{
    if (SynchroRun* run = CurrentSynchroRun())
        return work(*run);
    SynchroRun local;
    IndexSynchroSource(local, source);
    SetCurrentSynchroRun(&local);
    struct Reset {
        ~Reset() { SetCurrentSynchroRun(nullptr); }
    } reset;
    return work(local);
}

// One account's pass: the desktop side it needs, read once and only when a change needs it.
class ComptePass {
public:
    ComptePass(SynchroRun& run, uint32_t groupe, int32_t groupeHandle, uint32_t compte, int32_t compteHandle)
        : mRun(run), mGroupe(groupe), mGroupeHandle(groupeHandle), mCompte(compte),
          mCompteHandle(compteHandle)
    {
    }

    // Pending intents of this account left by a stopped run: an add found in the account is
    // completed with its desktop id, any other is dropped (it is made again).
    void ResolvePending()
    {
        // A change this run's failed write may have left on disk but not in the account as the
        // engine holds it: the next run looks for it in the file.
        if (!CompteStorable(mRun, mGroupe, mCompte))
            return;
        SynchroJournal& journal = mRun.journal;
        for (const int index : journal.Pending()) {
            const SynchroJournal::Entry& entry = journal.At(index);
            if (entry.key.groupe != mGroupe || entry.key.compte != mCompte)
                continue;
            uint32_t found = 0;
            if (entry.key.kind == SynchroJournal::kAddOperation)
                found = FindAddedOperation(entry);
            else if (entry.key.kind == SynchroJournal::kAddSousOperation)
                found = FindAddedSousOperation(entry);
            if (found != 0)
                journal.Complete(index, found);
            else
                journal.Drop(index);
        }
    }

    uint32_t Highest()
    {
        if (!mHighestKnown) {
            Walk([&](const VRLDazodoSynchroOperation& op, int) {
                const uint32_t number = op.number;
                mHighest = std::max(mHighest, number);
                return false;
            });
            mHighestKnown = true;
        }
        return mHighest;
    }
    void Added(uint32_t id) { mHighest = std::max(mHighest, id); }
    // What an add's intent records besides its mark: the floor its number lies above and the
    // number the account gives next.
    void KeepAddPlace(SynchroJournal::Entry& entry)
    {
        entry.highest = AddFloor();
        entry.number = Synchro().VRLSynchroGetNextOperationNumber(mGroupeHandle, mCompteHandle);
    }
    // What an add's intent records: a number its add takes lies above it. The account's highest
    // number, or below it the number the engine gives next (once the account's numbers ran out, a
    // number a deletion freed), so that a stopped run's add is found either way.
    uint32_t AddFloor()
    {
        const uint32_t highest = Highest();
        const uint32_t next = Synchro().VRLSynchroGetNextOperationNumber(mGroupeHandle, mCompteHandle);
        return next != 0 && next <= highest ? next - 1 : highest;
    }

private:
    // Walks the account's operations until `visit` answers true.
    template <typename Visit> void Walk(Visit visit)
    {
        const SynchroExports& e = Synchro();
        VRLDazodoSynchroOperation op;
        int cursor = 0;
        for (bool more = e.VRLSynchroGetFirstOperation(mGroupeHandle, mCompteHandle, &op, &cursor); more;
             more = e.VRLSynchroGetNextOperation(mGroupeHandle, mCompteHandle, &op, &cursor)) {
            if (visit(op, cursor))
                return;
            op = VRLDazodoSynchroOperation{};
        }
    }

    std::set<uint32_t> Claimed(char kind) const
    {
        std::set<uint32_t> claimed;
        const SynchroJournal& journal = mRun.journal;
        for (size_t i = 0; i < journal.Size(); ++i) {
            const SynchroJournal::Entry& e = journal.At(int(i));
            if (e.done && e.key.kind == kind && e.key.groupe == mGroupe && e.key.compte == mCompte)
                claimed.insert(e.desktopId);
        }
        return claimed;
    }

    // The block a stopped run's add made, by the mark the add wrote in it (whatever the desktop
    // changed in it since, whoever took a number after it); false when none carries it.
    bool FindMarked(const SynchroJournal::Entry& entry, uint32_t& number, uint32_t& line) const
    {
        return entry.mark != 0 &&
               Synchro().VRLSynchroFindAddMark(mGroupeHandle, mCompteHandle, entry.mark, &number, &line);
    }
    // A live block an add of a run marked: never what another add made, whoever wrote it.
    bool CarriesAMark(uint32_t number, uint32_t line) const
    {
        uint64_t mark = 0;
        return Synchro().VRLSynchroGetAddMark(mGroupeHandle, mCompteHandle, number, line, &mark) && mark != 0;
    }

    // A stopped run's operation add: the block its mark names, or none (an account takes a
    // command's blocks whole or not at all, the mark with the record: a marked add no block
    // carries never reached the file, and is made again). A line of an older journal carries no
    // mark: a live block above the number recorded, as the add asked it (label, day, amount),
    // that no other entry of the journal claimed and no add marked. Never a block because of the
    // number it holds or of when it was made, nor by its content for a marked add: another writer
    // (a handheld's sync, Virelle) may have made the same entry or taken that number since.
    uint32_t FindAddedOperation(const SynchroJournal::Entry& entry)
    {
        uint32_t number = 0, line = 0;
        if (FindMarked(entry, number, line))
            return line == 0 ? number : 0;
        if (entry.mark != 0)
            return 0;
        const std::set<uint32_t> claimed = Claimed(SynchroJournal::kAddOperation);
        uint32_t found = 0;
        Walk([&](const VRLDazodoSynchroOperation& op, int) {
            const int64_t amount = SignedFixedOf(op.amount, AmountDecimals());
            if (op.number > entry.highest && !claimed.count(op.number) && Label(op.label) == entry.label &&
                op.date == FromFileDate(entry.date) && amount == entry.amount &&
                !CarriesAMark(op.number, 0)) {
                found = op.number;
                return true;
            }
            return false;
        });
        return found;
    }

    // A stopped run's split-line add: the line its mark names under its operation, or none; for a
    // line of an older journal, one under that operation as the add asked it (label, amount),
    // unclaimed and marked by no add.
    uint32_t FindAddedSousOperation(const SynchroJournal::Entry& entry)
    {
        uint32_t number = 0, marked = 0;
        if (FindMarked(entry, number, marked))
            return marked != 0 && uint16_t(number) == uint16_t(entry.operation) ? marked : 0;
        if (entry.mark != 0)
            return 0;
        const SynchroExports& e = Synchro();
        const std::set<uint32_t> claimed = Claimed(SynchroJournal::kAddSousOperation);
        uint32_t found = 0;
        Walk([&](const VRLDazodoSynchroOperation& op, int cursor) {
            if (op.number != entry.operation)
                return false;
            VRLDazodoSynchroSousOp line;
            int lineCursor = 0;
            for (bool more = e.VRLSynchroGetFirstSousOperation(mGroupeHandle, mCompteHandle, cursor, op,
                                                               &line, &lineCursor);
                 more && found == 0; more = e.VRLSynchroGetNextSousOperation(
                                         mGroupeHandle, mCompteHandle, cursor, op, &line, &lineCursor)) {
                const int64_t amount = SignedFixedOf(line.amount, AmountDecimals());
                if (!claimed.count(line.number) && Label(line.label) == entry.label &&
                    amount == entry.amount && !CarriesAMark(uint16_t(op.number), line.number))
                    found = line.number;
            }
            return true;
        });
        return found;
    }

    SynchroRun& mRun;
    uint32_t mGroupe;
    int32_t mGroupeHandle;
    uint32_t mCompte;
    int32_t mCompteHandle;
    bool mHighestKnown = false;
    uint32_t mHighest = 0;
};

int64_t SignedFixed(uint64_t montant, uint8_t recette)
{
    return recette ? int64_t(montant) : -int64_t(montant);
}

// A mark no other add carries: of the journal (its device), the entry's place in it, what the entry
// is, and a draw. Never 0.
uint64_t NewAddMark(const SynchroJournal& journal, const SynchroJournal::Entry& entry)
{
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(journal.Path().data(), journal.Path().size());
    const uint64_t fields[] = {
        journal.Size(),    uint64_t(entry.key.kind), entry.key.groupe, entry.key.compte, entry.key.id,
        entry.key.idd,     entry.key.stamp,          entry.key.priop,  entry.key.digest, entry.key.home,
        port::DrawNumber()};
    mix(fields, sizeof fields);
    return hash != 0 ? hash : 1;
}

// Makes one desktop change unless the journal holds it: `apply` calls the engine and answers the
// desktop id (0 when it failed); a held change answers its recorded id without calling.
template <typename Apply>
bool Journaled(SynchroRun& run, SynchroJournal::Entry entry, const LogText& what, const uint8_t* label,
               uint32_t& desktopId, Apply apply)
{
    if (const SynchroJournal::Entry* done = run.journal.Done(entry.key)) {
        SynchroLog(3, {what, label, "Dazodo to Desktop", "Already applied"});
        desktopId = done->desktopId;
        return true;
    }
    // An account where a write failed takes no further change in the run: what follows would go
    // into a file in a state nobody knows.
    if (!CompteStorable(run, entry.key.groupe, entry.key.compte))
        return false;
    // An add is marked before its intent is written: the block it makes carries the mark, by
    // which a later run knows what this one made, whatever happens to the run or the entry.
    const bool add = entry.key.kind == SynchroJournal::kAddOperation ||
                     entry.key.kind == SynchroJournal::kAddSousOperation;
    if (add)
        entry.mark = NewAddMark(run.journal, entry);
    const int index = run.journal.Begin(entry);
    if (index < 0 && run.Stopped())
        return false; // its intent could not be written: the change is not made
    run.changeFailure = kSynchroReasonNone;
    if (add)
        Synchro().VRLSynchroMarkNextAdd(entry.mark);
    desktopId = apply();
    if (add)
        Synchro().VRLSynchroMarkNextAdd(0);
    if (desktopId == 0) {
        // Left pending: the next run looks for it in the file before it makes it again.
        NoteChangeFailure(run, entry.key.groupe, entry.key.compte);
        return false;
    }
    run.journal.Complete(index, desktopId);
    return true;
}

// Why the engine change just answered a failure, for the run's Journaled; read before any other
// export (each clears it). Answers whether the change raised one (a write that failed, not an
// operation the desktop no longer holds).
bool KeepChangeFailure()
{
    SynchroRun* run = CurrentSynchroRun();
    if (run == nullptr)
        return false;
    run->changeFailure = Synchro().VRLSynchroGetLastFailure();
    return run->changeFailure != kSynchroReasonNone;
}

SynchroJournal::Key OperationKey(SynchroRun& run, char kind, uint32_t groupe, uint32_t compte, size_t index,
                                 const DazodoOperation& record)
{
    SynchroJournal::Key key;
    key.kind = kind;
    key.groupe = groupe;
    key.compte = compte;
    key.id = run.originalIds[index];
    key.idd = run.originalIdd[index];
    key.stamp = record.hdr.stamp;
    key.digest = run.operationDigest[index];
    key.home = key.idd ? IdentityOf(run.pulledOperations[index]).compte : 0;
    return key;
}

// The category and affectation of an operation or split line, by the source's list of the
// record's own account, as VRLPocket showed and picked them: the group's and the other accounts'
// lists hold the same ids for other entries. An id that list does not hold reaches the desktop
// as none.
template <typename Record, typename Exchange>
void FillCategorieAffectation(const CDazodoDataFile& source, uint32_t groupe, const Record& record,
                              Exchange& exchange)
{
    size_t index = 0;
    const uint32_t compte = record.compte_id;
    DazodoCategorie categorie;
    if (source.FindCategorie(groupe, compte, record.categorie_id, categorie, index)) {
        exchange.categoryId = ToDesktopId(categorie.hdr.id);
        WideToPString(categorie.nom, exchange.categoryName);
    }
    DazodoAffectation affectation;
    if (source.FindAffectation(groupe, compte, record.affectation_id, affectation, index)) {
        exchange.affectationId = ToDesktopId(affectation.hdr.id);
        WideToPString(affectation.nom, exchange.affectationName);
    }
}

SynchroJournal::Entry EntryOf(const SynchroJournal::Key& key)
{
    SynchroJournal::Entry entry;
    entry.key = key;
    return entry;
}

// The journal's entry of an operation's change, with what an add is looked for by (its label,
// day and signed amount); `label` receives the operation's label as a Pascal string.
SynchroJournal::Entry OperationEntry(const SynchroJournal::Key& key, const DazodoOperation& op,
                                     uint8_t* label)
{
    SynchroJournal::Entry entry = EntryOf(key);
    WideToPString(op.libelle, label);
    entry.label = Label(label);
    entry.date = op.date;
    entry.amount = SignedFixed(op.montant, op.recette);
    return entry;
}

bool LeaveOperationFromDazodo(CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle,
                              int32_t compteHandle, DazodoOperation record, uint32_t number, uint32_t to,
                              uint32_t toNumber);

// The operation of source index `index` leaves the place `number` a stopped run gave it in
// `compte`, which the handheld has moved it out of since.
void LeavePlace(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle,
                uint32_t compte, int32_t compteHandle, size_t index, uint32_t number)
{
    const DazodoOperation& op = source.Data().operations[index];
    SynchroJournal::Entry entry =
        EntryOf(OperationKey(run, SynchroJournal::kDeleteMovedOperation, groupe, compte, index, op));
    entry.key.priop = number; // the number it leaves, beside the origin's own delete
    uint32_t id = 0;
    uint8_t label[256] = {};
    WideToPString(op.libelle, label);
    Journaled(run, entry, "Opération", label, id, [&]() -> uint32_t {
        return LeaveOperationFromDazodo(source, groupe, groupeHandle, compteHandle, op, number, 0, 0) ? number
                                                                                                      : 0;
    });
}

} // namespace

static_assert(kChangedLabel == kSynchroFieldLabel && kChangedNumero == kSynchroFieldNoPiece &&
              kChangedAmount == kSynchroFieldAmount && kChangedDevise == kSynchroFieldDevise &&
              kChangedDate == kSynchroFieldDate && kChangedDateValeur == kSynchroFieldPointedDate &&
              kChangedMois == kSynchroFieldMonth && kChangedEtat == kSynchroFieldState &&
              kChangedCategorie == kSynchroFieldCategory && kChangedAffectation == kSynchroFieldAffectation &&
              kChangedMode == kSynchroFieldMode && kChangedKnown == kSynchroFieldsKnown,
              "the handheld's changed fields pass to the engine as they are");

void RecordToOperation(const CDazodoDataFile& source, uint32_t groupeRecordId, const DazodoOperation& record,
                       VRLDazodoSynchroOperation& operation)
{
    operation.number = record.hdr.id;
    // A change made on the handheld carries the fields it touched (an add takes them all).
    if ((record.hdr.flags & OHF_NEW) == 0 && (record.changed & kChangedKnown) != 0)
        operation.fields = uint16_t(record.changed & (kChangedKnown | kChangedFields));
    WideToPString(record.libelle, operation.label);
    WideToPString(record.numero, operation.noPiece);
    operation.amount = AmountOf(record.montant, record.recette == 0 ? 1 : 0, AmountDecimals());
    operation.devise = record.devise_code;
    operation.date = FromFileDate(record.date);
    operation.pointedDate = FromFileDate(record.date_valeur);
    operation.month = uint32_t(int32_t(int8_t(record.mois)));
    operation.state = record.etat <= 2 ? uint32_t(record.etat + 1) : 0;
    FillCategorieAffectation(source, groupeRecordId, record, operation);
    size_t index = 0;
    DazodoMode mode;
    if (source.FindMode(groupeRecordId, record.compte_id, record.mode_id, mode, index)) {
        operation.modeId = ToDesktopId(mode.hdr.id);
        WideToPString(mode.nom, operation.modeName);
    }
    if (record.opliee_id != 0) {
        operation.transferFlag = 1;
        operation.transferCompte = ToDesktopId(record.compteopliee_id);
        operation.transferOperation = record.opliee_id;
    }
}

void RecordToSousOperation(const CDazodoDataFile& source, uint32_t groupeRecordId,
                           const DazodoSousOperation& record, VRLDazodoSynchroSousOp& sousOperation)
{
    sousOperation.number = record.hdr.id;
    sousOperation.operationNumber = record.priop_id;
    // A line's change carries the fields it touched, as its operation's does.
    if ((record.hdr.flags & OHF_NEW) == 0 && (record.changed & kChangedKnown) != 0)
        sousOperation.fields = uint16_t(record.changed & (kChangedKnown | kChangedFields));
    WideToPString(record.libelle, sousOperation.label);
    sousOperation.amount = AmountOf(record.montant, record.recette == 0 ? 1 : 0, AmountDecimals());
    sousOperation.devise = record.devise_code;
    sousOperation.month = uint32_t(int32_t(int8_t(record.mois)));
    FillCategorieAffectation(source, groupeRecordId, record, sousOperation);
}

bool AddOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                            uint32_t compteRecordId, int32_t compteHandle, DazodoOperation& record,
                            bool writtenBack)
{
    (void)compteRecordId;
    VRLDazodoSynchroOperation operation;
    RecordToOperation(source, groupeRecordId, record, operation);
    SynchroLog(3, {"Opération", operation.label, "Dazodo to Desktop", "Added"});
    int cursor = 0;
    const auto add = writtenBack ? Synchro().VRLSynchroRestoreOperation : Synchro().VRLSynchroAddOperation;
    const VRLDazodoSynchroOperation sent = operation;
    if (!add(groupeHandle, compteHandle, &operation, &cursor)) {
        KeepChangeFailure();
        SynchroLog(3, {"Opération", operation.label, "Dazodo to Desktop", "Can't be added"});
        return false;
    }
    TellReferencesNotHeld(sent, operation);
    record.hdr.id = operation.number;
    record.hdr.flags |= OHF_IDD;
    return true;
}

bool ModifyOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                               uint32_t compteRecordId, int32_t compteHandle, DazodoOperation& record)
{
    (void)compteRecordId;
    VRLDazodoSynchroOperation operation;
    RecordToOperation(source, groupeRecordId, record, operation);
    SynchroLog(3, {"Opération", operation.label, "Dazodo to Desktop", "Modified"});
    // An entry made on the handheld that a run cut short already added: its change is the fields
    // the handheld changed since (none when it was not changed again). A record that names no
    // fields (a program that does not keep them) changed every field.
    if ((record.hdr.flags & OHF_NEW) != 0 && (record.changed & kChangedKnown) != 0)
        operation.fields = uint16_t(record.changed & (kChangedKnown | kChangedFields));
    // A desktop operation the handheld moved, whose new place a stopped run stored: that place
    // holds the handheld's copy as it stood then, so what the change did not carry is the pair's
    // as the desktop holds it now, never that copy's old amount, day or label.
    if (IsMoved(record) && (record.hdr.flags & OHF_NEW) == 0)
        operation.fromPair = 1;
    const uint16_t carried = operation.fields;
    const VRLDazodoSynchroOperation sent = operation;
    if (!Synchro().VRLSynchroModifyOperation(groupeHandle, compteHandle, &operation)) {
        KeepChangeFailure();
        SynchroLog(3, {"Opération", operation.label, "Dazodo to Desktop", "Can't be modified"});
        return false;
    }
    TellReferencesNotHeld(sent, operation);
    TellFieldsMet(record, carried, operation.fields);
    record.hdr.id = operation.number;
    record.hdr.flags |= OHF_IDD;
    return true;
}

bool DeleteOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                               uint32_t compteRecordId, int32_t compteHandle, DazodoOperation& record)
{
    (void)compteRecordId;
    VRLDazodoSynchroOperation operation;
    RecordToOperation(source, groupeRecordId, record, operation);
    SynchroLog(3, {"Opération", operation.label, "Dazodo to Desktop", "Deleted"});
    if (!(record.hdr.flags & OHF_IDD)) {
        SynchroLog(3, {"Opération", operation.label, "Dazodo to Desktop", "Can't be deleted"});
        return false;
    }
    // An operation the desktop no longer holds is not told; a delete the file did not take is.
    return Synchro().VRLSynchroDeleteOperation(groupeHandle, compteHandle, record.hdr.id) ||
           !KeepChangeFailure();
}

namespace {

// The handheld's operation leaves its place `number` in the account of `compteHandle` for the one
// it holds now (`to`, `toNumber`; 0: none): the desktop passes its side of a transfer's pair on.
bool LeaveOperationFromDazodo(CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle,
                              int32_t compteHandle, DazodoOperation record, uint32_t number, uint32_t to,
                              uint32_t toNumber)
{
    record.hdr.id = number;
    VRLDazodoSynchroOperation operation;
    RecordToOperation(source, groupe, record, operation);
    SynchroLog(3, {"Opération", operation.label, "Dazodo to Desktop", "Deleted"});
    // An operation the desktop no longer holds is not told; a delete the file did not take is.
    return Synchro().VRLSynchroLeaveOperation(groupeHandle, compteHandle, number, ToDesktopId(to),
                                              toNumber) ||
           !KeepChangeFailure();
}

} // namespace

bool AddSousOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                                uint32_t compteRecordId, int32_t compteHandle, uint32_t operationId,
                                DazodoSousOperation& record)
{
    (void)compteRecordId;
    VRLDazodoSynchroSousOp line;
    RecordToSousOperation(source, groupeRecordId, record, line);
    const Str255 digits = Str255::FromBytes(std::to_string(record.montant));
    SynchroLog(3, {"Sous-opération", line.label, digits, "Dazodo to Desktop", "Added"});
    int cursor = 0;
    const VRLDazodoSynchroSousOp sent = line;
    if (!Synchro().VRLSynchroAddSousOperation(groupeHandle, compteHandle, operationId, &line, &cursor)) {
        KeepChangeFailure();
        SynchroLog(3, {"Sous-opération", line.label, "Dazodo to Desktop", "Can't be added"});
        return false;
    }
    TellReferencesNotHeld(sent, line);
    record.hdr.id = line.number;
    record.hdr.flags |= OHF_IDD;
    return true;
}

bool ModifySousOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                                   uint32_t compteRecordId, int32_t compteHandle, uint32_t operationId,
                                   DazodoSousOperation& record)
{
    (void)compteRecordId;
    VRLDazodoSynchroSousOp line;
    RecordToSousOperation(source, groupeRecordId, record, line);
    Str255 amount;
    NumberToPString(line.amount, amount.GetPtr(), 2, false);
    SynchroLog(3, {"Sous-opération", line.label, amount, "Dazodo to Desktop", "Modified"});
    const VRLDazodoSynchroSousOp sent = line;
    if (!Synchro().VRLSynchroModifySousOperation(groupeHandle, compteHandle, operationId, &line)) {
        KeepChangeFailure();
        SynchroLog(3, {"Sous-opération", line.label, "Dazodo to Desktop", "Can't be modified"});
        return false;
    }
    TellReferencesNotHeld(sent, line);
    record.hdr.id = line.number;
    record.hdr.flags |= OHF_IDD;
    return true;
}

bool DeleteSousOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                                   uint32_t compteRecordId, int32_t compteHandle, uint32_t operationId,
                                   DazodoSousOperation& record)
{
    (void)compteRecordId;
    VRLDazodoSynchroSousOp line;
    RecordToSousOperation(source, groupeRecordId, record, line);
    if (!(record.hdr.flags & OHF_IDD)) {
        SynchroLog(3, {"Sous-opération", line.label, "Dazodo to Desktop", "Can't be deleted"});
        return false;
    }
    SynchroLog(3, {"Sous-opération", line.label, "Dazodo to Desktop", "Deleted"});
    // As for an operation: a line the desktop no longer holds is not told.
    return Synchro().VRLSynchroDeleteSousOperation(groupeHandle, compteHandle, operationId, record.hdr.id) ||
           !KeepChangeFailure();
}

bool ReceiveChequier(int32_t groupeHandle, int32_t compteHandle, const DazodoChequier& record)
{
    VRLDazodoSynchroChequier chequier;
    chequier.id = ToDesktopId(record.hdr.id);
    chequier.firstNumber = record.premier;
    chequier.count = int32_t(record.nombre);
    chequier.next = int32_t(record.dernier - record.premier + 1);
    if (Synchro().VRLSynchroSetCompteChequier(groupeHandle, compteHandle, chequier))
        return true;
    KeepChangeFailure();
    SynchroLog(3, {"Chéquier", chequier.name, "Dazodo to Desktop", "Cant be Modified"});
    return false;
}

namespace {

enum class Action { kNone, kSkip, kAdd, kModify, kDelete, kMovedAway };

// One split line of an operation that reached the desktop in this account. True when the desktop
// refused the line's add or change while the account takes writes.
bool ApplySousOperation(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle,
                        uint32_t compte, int32_t compteHandle, size_t opIndex, const DazodoOperation& op,
                        bool created, bool moved, size_t lineIndex)
{
    if (run.restoredLine[lineIndex])
        return false;
    DazodoSousOperation line = source.Data().sousOperations[lineIndex];
    if (created) {
        TieLineToDesktop(line, op.hdr.id, compte);
        source.Data().sousOperations[lineIndex] = line;
    }
    const uint32_t flags = line.hdr.flags;
    SynchroJournal::Entry entry;
    entry.key.groupe = groupe;
    entry.key.compte = compte;
    entry.key.id = line.hdr.id;
    entry.key.idd = (flags & OHF_IDD) ? 1 : 0;
    entry.key.stamp = line.hdr.stamp;
    entry.key.priop = run.originalIds[opIndex];
    entry.key.priopIdd = run.originalIdd[opIndex];
    entry.key.digest = run.lineDigest[lineIndex];
    bool ok = false;
    uint32_t desktopId = 0;
    char kind = 0;
    if (moved)
        kind =
            (flags & OHF_DELETED) ? SynchroJournal::kDeleteSousOperation : SynchroJournal::kAddSousOperation;
    else if (flags & OHF_DELETED)
        kind = SynchroJournal::kDeleteSousOperation;
    else if (flags & OHF_NEW)
        kind = SynchroJournal::kAddSousOperation;
    else if (flags & OHF_MODIFIED)
        kind = SynchroJournal::kModifySousOperation;
    if (kind == 0)
        return false;
    // A line a run cut short already added (the handheld still holds it as new, or under its moved
    // operation) and that the handheld changed or deleted since: it is that desktop line.
    if (!(flags & OHF_IDD) || moved) {
        SynchroJournal::Key added = entry.key;
        added.kind = SynchroJournal::kAddSousOperation;
        const SynchroJournal::Entry* earlier = run.journal.AddedEarlier(added);
        if (earlier != nullptr && run.journal.Done(added) == nullptr) {
            line.hdr.id = earlier->desktopId;
            line.hdr.flags |= OHF_IDD;
            TieLineToDesktop(line, op.hdr.id, compte);
            source.Data().sousOperations[lineIndex] = line;
            kind = (flags & OHF_DELETED) ? SynchroJournal::kDeleteSousOperation
                                         : SynchroJournal::kModifySousOperation;
        }
    }
    entry.key.kind = kind;
    uint8_t label[256] = {};
    WideToPString(line.libelle, label);
    entry.label = Label(label);
    entry.amount = SignedFixed(line.montant, line.recette);
    entry.operation = op.hdr.id;
    DazodoSousOperation changed = line;
    ok = Journaled(run, entry, "Sous-opération", label, desktopId, [&]() -> uint32_t {
        bool done = false;
        if (kind == SynchroJournal::kAddSousOperation)
            done = AddSousOperationFromDazodo(source, groupe, groupeHandle, compte, compteHandle, op.hdr.id,
                                              changed);
        else if (kind == SynchroJournal::kModifySousOperation)
            done = ModifySousOperationFromDazodo(source, groupe, groupeHandle, compte, compteHandle,
                                                 op.hdr.id, changed);
        else
            done = DeleteSousOperationFromDazodo(source, groupe, groupeHandle, compte, compteHandle,
                                                 op.hdr.id, changed);
        return done ? (changed.hdr.id != 0 ? changed.hdr.id : 1) : 0;
    });
    if (!ok) {
        if (!CompteStorable(run, groupe, compte)) {
            run.notStoredLines.push_back(lineIndex);
            return false;
        }
        return kind != SynchroJournal::kDeleteSousOperation;
    }
    run.appliedLine[lineIndex] = 1;
    if (kind == SynchroJournal::kAddSousOperation) {
        changed.hdr.id = desktopId;
        changed.hdr.flags |= OHF_IDD;
        TieLineToDesktop(changed, op.hdr.id, compte);
    }
    source.Data().sousOperations[lineIndex] = changed;
    return false;
}

// What the handheld holds of an account that no block of its file holds any more, written back
// as the handheld holds it: each operation with its split lines, and the split lines lost under
// an operation that stayed. A deletion made on the desktop keeps its block, so nothing written
// back here was deleted by a person; the handheld's own deletions are not written back.
class DamagedPartRestore {
public:
    DamagedPartRestore(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle,
                       uint32_t compte, int32_t compteHandle)
        : mRun(run), mSource(source), mGroupe(groupe), mGroupeHandle(groupeHandle), mCompte(compte),
          mCompteHandle(compteHandle), mPass(run, groupe, groupeHandle, compte, compteHandle)
    {
    }

    void Run()
    {
        // A stopped run's add that reached the file is completed first: it is not made twice.
        mPass.ResolvePending();
        FindLost();
        for (const size_t index : mLostOperations)
            RestoreOperation(index);
        for (const auto& [opIndex, lineIndex] : mLostLines)
            RestoreLine(opIndex, lineIndex, mSource.Data().operations[opIndex].hdr.id);
        // Every lost operation is back: a cut history part's mark goes (one not written back
        // keeps it, so that it leaves the opening balances when a later run writes it back).
        if (mOperations.size() == mLostOperations.size())
            Synchro().VRLSynchroEndRestore(mGroupeHandle, mCompteHandle);
    }
    const std::vector<size_t>& Operations() const { return mOperations; }
    const std::vector<size_t>& Lines() const { return mLines; }
    // Lost operations the account did not take back (a write-back its file cannot place).
    const std::vector<size_t>& Refused() const { return mRefused; }
    const std::vector<size_t>& RefusedLines() const { return mRefusedLines; }

private:
    int StoredState(uint32_t number, uint32_t line) const
    {
        return Synchro().VRLSynchroGetStoredState(mGroupeHandle, mCompteHandle, number, line);
    }
    static bool Held(uint32_t flags) { return (flags & OHF_IDD) && !(flags & OHF_DELETED); }

    // Looked for before anything is written back: what is written gets numbers of its own.
    void FindLost()
    {
        const std::vector<DazodoOperation>& operations = mSource.Data().operations;
        const std::vector<DazodoSousOperation>& lines = mSource.Data().sousOperations;
        for (size_t i = 0; i < operations.size(); ++i) {
            const DazodoOperation& op = operations[i];
            const bool moved = op.compteorig_id != 0 && op.compteorig_id != op.compte_id;
            if (op.hdr.groupe_id != mGroupe || op.compte_id != mCompte || moved || !mRun.originalIdd[i] ||
                (op.hdr.flags & OHF_DELETED) || mRun.restored[i])
                continue;
            const int state = StoredState(mRun.originalIds[i], 0);
            if (state == kSynchroStoredNone) {
                mLostOperations.push_back(i);
                continue;
            }
            if (state != kSynchroStoredLive)
                continue;
            for (const size_t l : mRun.children[i]) {
                if (Held(lines[l].hdr.flags) && !mRun.restoredLine[l] &&
                    StoredState(mRun.originalIds[i], lines[l].hdr.id) == kSynchroStoredNone)
                    mLostLines.emplace_back(i, l);
            }
        }
    }

    void RestoreOperation(size_t index)
    {
        DazodoOperation op = mSource.Data().operations[index];
        uint8_t label[256] = {};
        SynchroJournal::Entry entry = OperationEntry(
            OperationKey(mRun, SynchroJournal::kAddOperation, mGroupe, mCompte, index, op), op, label);
        mPass.KeepAddPlace(entry);
        uint32_t desktopId = 0;
        const bool ok = Journaled(mRun, entry, "Opération", label, desktopId, [&]() -> uint32_t {
            DazodoOperation added = op;
            return AddOperationFromDazodo(mSource, mGroupe, mGroupeHandle, mCompte, mCompteHandle, added,
                                          true)
                       ? added.hdr.id
                       : 0;
        });
        if (!ok && !CompteStorable(mRun, mGroupe, mCompte)) {
            // Not stored: it stays on the handheld and comes back at the next sync.
            mRun.notStored.push_back(index);
            return;
        }
        if (!ok) {
            mRefused.push_back(index);
            for (const size_t line : mRun.children[index])
                if (!(mSource.Data().sousOperations[line].hdr.flags & OHF_DELETED))
                    mRefusedLines.push_back(line);
            return;
        }
        op.hdr.id = desktopId;
        op.hdr.flags |= OHF_IDD;
        mSource.Data().operations[index] = op;
        mRun.restored[index] = 1;
        mPass.Added(desktopId);
        mOperations.push_back(index);
        for (const size_t line : mRun.children[index]) {
            if (!(mSource.Data().sousOperations[line].hdr.flags & OHF_DELETED))
                RestoreLine(index, line, desktopId);
        }
    }

    void RestoreLine(size_t opIndex, size_t lineIndex, uint32_t operation)
    {
        DazodoSousOperation line = mSource.Data().sousOperations[lineIndex];
        SynchroJournal::Entry entry;
        entry.key.kind = SynchroJournal::kAddSousOperation;
        entry.key.groupe = mGroupe;
        entry.key.compte = mCompte;
        entry.key.id = line.hdr.id;
        entry.key.idd = (line.hdr.flags & OHF_IDD) ? 1 : 0;
        entry.key.stamp = line.hdr.stamp;
        entry.key.priop = mRun.originalIds[opIndex];
        entry.key.priopIdd = mRun.originalIdd[opIndex];
        entry.key.digest = mRun.lineDigest[lineIndex];
        uint8_t label[256] = {};
        WideToPString(line.libelle, label);
        entry.label = Label(label);
        entry.amount = SignedFixed(line.montant, line.recette);
        entry.operation = operation;
        uint32_t desktopId = 0;
        const bool ok = Journaled(mRun, entry, "Sous-opération", label, desktopId, [&]() -> uint32_t {
            DazodoSousOperation added = line;
            return AddSousOperationFromDazodo(mSource, mGroupe, mGroupeHandle, mCompte, mCompteHandle,
                                              operation, added)
                       ? added.hdr.id
                       : 0;
        });
        if (!ok) {
            if (!CompteStorable(mRun, mGroupe, mCompte))
                mRun.notStoredLines.push_back(lineIndex);
            return;
        }
        line.hdr.id = desktopId;
        line.hdr.flags |= OHF_IDD;
        TieLineToDesktop(line, operation, mCompte);
        mSource.Data().sousOperations[lineIndex] = line;
        mRun.restoredLine[lineIndex] = 1;
        mLines.push_back(lineIndex);
    }

    SynchroRun& mRun;
    CDazodoDataFile& mSource;
    uint32_t mGroupe;
    int32_t mGroupeHandle;
    uint32_t mCompte;
    int32_t mCompteHandle;
    ComptePass mPass;
    std::vector<size_t> mLostOperations;
    std::vector<std::pair<size_t, size_t>> mLostLines;
    std::vector<size_t> mOperations;
    std::vector<size_t> mLines;
    std::vector<size_t> mRefused;
    std::vector<size_t> mRefusedLines;
};

} // namespace

void MendVirements(const CDazodoDataFile& source, int32_t groupeHandle, int32_t compteHandle,
                   CompteRepairReport& report)
{
    const DazodoDataContents& d = source.Data();
    std::vector<unsigned int> numbers;
    for (const size_t index : report.operations)
        numbers.push_back(d.operations[index].hdr.id);
    std::vector<short> relinkedTo(numbers.size(), 0);
    std::vector<unsigned char> asCounterpart(numbers.size(), 0);
    std::vector<VRLDazodoSynchroCounterpart> left(16);
    int count = Synchro().VRLSynchroMendVirements(groupeHandle, compteHandle, numbers.data(),
                                                  relinkedTo.data(), asCounterpart.data(),
                                                  int(numbers.size()), left.data(), int(left.size()));
    if (count > int(left.size())) {
        // What was joined stays joined: the second call only lists what is left, whole.
        left.resize(size_t(count));
        std::vector<short> again(numbers.size(), 0);
        count =
            Synchro().VRLSynchroMendVirements(groupeHandle, compteHandle, numbers.data(), again.data(),
                                              nullptr, int(numbers.size()), left.data(), int(left.size()));
    }
    left.resize(size_t(std::clamp(count, 0, int(left.size()))));
    report.left = left;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (relinkedTo[i] == 0)
            continue;
        // The other account's name as the handheld holds it, else its number.
        std::string name = std::to_string(relinkedTo[i]);
        for (const DazodoCompte& compte : d.comptes)
            if (ToDesktopId(compte.hdr.id) == relinkedTo[i] && !DazodoText(compte.nom).empty())
                name = DazodoText(compte.nom);
        report.relinked.push_back({report.operations[i], name, asCounterpart[i] != 0});
    }
}

namespace {

// Every operation number the handheld's file and the journal name, of any account: more than
// the device holds of one account, never less.
std::vector<unsigned int> NumbersTheHandheldMayHold(const SynchroRun& run, const CDazodoDataFile& source)
{
    const DazodoDataContents& d = source.Data();
    std::vector<unsigned int> numbers(run.originalIds.begin(), run.originalIds.end());
    for (const DazodoOperation& op : d.operations)
        numbers.insert(numbers.end(), {op.hdr.id, op.opliee_id});
    for (const DazodoSousOperation& line : d.sousOperations)
        numbers.insert(numbers.end(), {line.hdr.id, line.priop_id, line.opliee_id});
    for (size_t i = 0; i < run.journal.Size(); ++i) {
        const SynchroJournal::Entry& entry = run.journal.At(int(i));
        numbers.insert(numbers.end(), {entry.key.id, entry.key.priop, entry.operation, entry.desktopId});
    }
    return numbers;
}

// Every operation number a data file names.
void AddFileNumbers(const CDazodoDataFile& file, std::vector<unsigned int>& numbers)
{
    const DazodoDataContents& d = file.Data();
    for (const DazodoOperation& op : d.operations)
        numbers.insert(numbers.end(), {op.hdr.id, op.opliee_id, op.compteorig_id != 0 ? op.hdr.id : 0});
    for (const DazodoSousOperation& line : d.sousOperations)
        numbers.insert(numbers.end(), {line.hdr.id, line.priop_id, line.opliee_id});
}

// Whether the file holds an account whose file the engine was not given in the run.
bool HoldsUnidentifiedCompte(const SynchroRun& run, const CDazodoDataFile& file)
{
    const DazodoDataContents& d = file.Data();
    const auto unknown = [&run](uint32_t groupe, uint32_t compte) {
        return run.identified.count({groupe, compte}) == 0;
    };
    return std::any_of(d.comptes.begin(), d.comptes.end(),
                       [&](const DazodoCompte& c) { return unknown(c.hdr.groupe_id, c.hdr.id); }) ||
           std::any_of(d.operations.begin(), d.operations.end(), [&](const DazodoOperation& op) {
               return unknown(op.hdr.groupe_id, op.compte_id) ||
                      (op.compteorig_id != 0 && unknown(op.hdr.groupe_id, op.compteorig_id));
           });
}

struct PushedNumbers {
    uint16_t platform = 0;
    std::string device;
    std::vector<unsigned int> numbers;
    bool anyCompte = true;
};

std::optional<PushedNumbers>& PendingPushedNumbers()
{
    static std::optional<PushedNumbers> pending;
    return pending;
}

} // namespace

bool KeepHandheldNumbers(const SynchroRun& run, const CDazodoDataFile& source, const CDazodoDataFile& target)
{
    // Until the push, the device holds the pulled file or the merged one.
    std::vector<unsigned int> numbers = NumbersTheHandheldMayHold(run, source);
    AddFileNumbers(target, numbers);
    const bool anyCompte = HoldsUnidentifiedCompte(run, source) || HoldsUnidentifiedCompte(run, target);
    if (!Synchro().VRLSynchroKeepHeldNumbers(run.platform, run.device.GetPtr(), numbers.data(),
                                             int(numbers.size()), anyCompte))
        return false;
    PushedNumbers pushed;
    pushed.platform = run.platform;
    pushed.device = std::string(run.device.View());
    AddFileNumbers(target, pushed.numbers);
    pushed.anyCompte = HoldsUnidentifiedCompte(run, target);
    PendingPushedNumbers() = std::move(pushed);
    return true;
}

void KeepPushedHandheldNumbers(uint16_t platform, std::string_view deviceName)
{
    std::optional<PushedNumbers>& pending = PendingPushedNumbers();
    if (!pending || pending->platform != platform || pending->device != deviceName ||
        Synchro().VRLSynchroKeepHeldNumbers == nullptr)
        return;
    const Str255 device = Str255::FromBytes(deviceName);
    Synchro().VRLSynchroKeepHeldNumbers(platform, device.GetPtr(), pending->numbers.data(),
                                        int(pending->numbers.size()), pending->anyCompte);
    pending.reset();
}

bool OpenSynchroCompte(CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle, uint32_t compte,
                       VRLDazodoSynchroCompte& record, int& compteHandle)
{
    const SynchroExports& e = Synchro();
    SynchroRun* run = CurrentSynchroRun();
    const bool first = run != nullptr && run->opened.emplace(groupe, compte).second;
    if (first)
        run->journal.Opening(groupe, compte);
    if (!e.VRLSynchroOpenCompte(ToDesktopId(groupe), groupeHandle, ToDesktopId(compte), &record,
                                &compteHandle)) {
        if (run != nullptr && e.VRLSynchroGetLastFailure() != kSynchroReasonNone)
            run->openFailures[{groupe, compte}] = e.VRLSynchroGetLastFailure();
        if (first)
            run->journal.Opened(groupe, compte, false, false);
        return false;
    }
    if (!first)
        return true;
    // A stopped run of this sync that was changing the account explains a header that counts
    // more than the blocks hold (a deletion flagged, its count not yet written): nothing was lost.
    bool stoppedInside = false;
    for (const int index : run->journal.Pending()) {
        const SynchroJournal::Key& key = run->journal.At(index).key;
        stoppedInside = stoppedInside || (key.groupe == groupe && key.compte == compte);
    }
    CompteRepairReport report;
    VRLDazodoSynchroRepair repair;
    const bool repaired = e.VRLSynchroGetCompteRepair(groupeHandle, compteHandle, &repair);
    const bool lostHere =
        repaired && !stoppedInside &&
        (repair.headerCount > repair.blockCount || repair.cutBytes > 0 || repair.historyBytes > 0);
    // The desktop program's repair that found entries gone, since the last sync: what it left
    // without the other side of its transfer is named now. The journal keeps it before the mark
    // goes, for a run that completes this one.
    const bool desktopLost = e.VRLSynchroTakeDesktopRepair(groupeHandle, compteHandle, false);
    run->journal.Opened(groupe, compte, repaired || desktopLost, lostHere || desktopLost);
    if (desktopLost)
        e.VRLSynchroTakeDesktopRepair(groupeHandle, compteHandle, true);
    const SynchroJournal::EarlierOpening earlier = run->journal.Earlier(groupe, compte);
    // Whoever repaired the file (this opening, a stopped run, the desktop program at its opening
    // answered Yes) and whenever: what the handheld holds that no block holds was lost, never
    // deleted by a person, and is written back as the handheld holds it.
    DamagedPartRestore restore(*run, source, groupe, groupeHandle, compte, compteHandle);
    restore.Run();
    report.repair = repaired ? &repair : nullptr;
    report.earlierRun = earlier != SynchroJournal::EarlierOpening::kSound;
    report.desktopRepair = desktopLost;
    report.operations = restore.Operations();
    report.lines = restore.Lines();
    report.refused = restore.Refused();
    report.refusedLines = restore.RefusedLines();
    report.lost = lostHere || desktopLost || earlier == SynchroJournal::EarlierOpening::kLost;
    if (!report.operations.empty() || report.lost)
        MendVirements(source, groupeHandle, compteHandle, report);
    // An opening a stopped run did not come back from may have repaired nothing: it is told only
    // when something had to be written back.
    const bool earlierRepair = earlier == SynchroJournal::EarlierOpening::kRepaired ||
                               earlier == SynchroJournal::EarlierOpening::kLost;
    if (repaired || earlierRepair || desktopLost || !report.operations.empty() || !report.lines.empty() ||
        !report.refused.empty())
        ReportCompteRepaired(source, groupe, compte, report);
    // What the desktop deleted and this handheld no longer holds reached it: when no other device
    // may hold it either, its number may serve a new operation (the engine decides, only for an
    // account whose numbers ran out). Asked after what a damage took was written back, so that
    // a lost entry is told from a deleted one first.
    const std::vector<unsigned int> held = NumbersTheHandheldMayHold(*run, source);
    if (e.VRLSynchroFreeDeletedNumbers(groupeHandle, compteHandle, held.data(), int(held.size())) >= 0)
        run->identified.emplace(groupe, compte);
    return true;
}

namespace {

// The other half of a transfer, by the link the handheld gave it (the source index): the record
// as the run has re-keyed it so far, or as pulled (a moved half the run added in its new place has
// its new number there, while the other half names the one the handheld knew). The record that
// holds the number in that account now comes first, then one moved out of it under that number:
// the account may have given the number of an operation that left it to a new one since.
std::optional<size_t> LinkedHalfOf(const SynchroRun& run, const CDazodoDataFile& source, const DazodoOperation& half)
{
    if (half.opliee_id == 0)
        return std::nullopt;
    const DazodoOperationIdentity named = LinkedIdentityOf(half);
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    std::optional<size_t> movedOut;
    for (size_t k = 0; k < operations.size(); ++k) {
        if (&operations[k] == &half || IdentityOf(operations[k]) != named)
            continue;
        if (!IsMoved(operations[k]))
            return k;
        if (!movedOut)
            movedOut = k;
    }
    if (movedOut)
        return movedOut;
    for (size_t k = 0; k < operations.size(); ++k) {
        const DazodoOperation& other = operations[k];
        if (&other == &half)
            continue;
        DazodoOperationIdentity pulled = IdentityOf(other);
        pulled.id = run.originalIds[k];
        pulled.desktop = run.originalIdd[k] != 0;
        pulled.compte = pulled.desktop ? (IsMoved(other) ? other.compteorig_id : other.compte_id) : 0;
        if (pulled == named)
            return k;
    }
    return std::nullopt;
}

// A half of a transfer deleted on the handheld while it keeps the other half (a transfer made there,
// or one the rebuild gave as a pair): the person answered Non to deleting the linked half, so the
// pair ends and the other half stays, also when a stopped run already linked them on the desktop.
bool KeepsLinkedHalf(const SynchroRun& run, const CDazodoDataFile& source, const DazodoOperation& deleted)
{
    if (!(deleted.hdr.flags & OHF_IDD))
        return false;
    const std::optional<size_t> other = LinkedHalfOf(run, source, deleted);
    return other && !(source.Data().operations[*other].hdr.flags & OHF_DELETED);
}

// A desktop operation the handheld held plain that is a half of a transfer on the desktop (its
// other half was not given to the handheld: its account not chosen for the device, older than the
// handheld's window, or kept as pulled; or it came back without its link): VRLPocket asked nothing
// at its deletion, so the person deleted that entry alone and the other half stays, plain.
bool HeldPlainHalf(int32_t groupeHandle, int32_t compteHandle, const DazodoOperation& deleted,
                   uint32_t number)
{
    return (deleted.hdr.flags & OHF_IDD) && deleted.opliee_id == 0 &&
           Synchro().VRLSynchroIsPairHalf(groupeHandle, compteHandle, number);
}

void TellOtherHalfKept(const DazodoOperation& deleted, const VRLDazodoSynchroCompte& compte)
{
    SyncTrace("  operation \"" + port::Win1252ToUtf8(DazodoText(deleted.libelle)) + "\" of account \"" +
              port::Win1252ToUtf8(std::string(PStringView(compte.name))) +
              "\" was deleted on the handheld, which did not hold it as a transfer's half: its other half is "
              "kept, as a plain operation");
}

// The deleted half's every pair ends: a chain's middle, which the handheld links to one half only,
// leaves both of its other halves plain, the one the handheld did not hold found on the desktop.
void TellLinkedHalfKept(const DazodoOperation& deleted, const VRLDazodoSynchroCompte& compte)
{
    SyncTrace("  operation \"" + port::Win1252ToUtf8(DazodoText(deleted.libelle)) + "\" of account \"" +
              port::Win1252ToUtf8(std::string(PStringView(compte.name))) +
              "\" was deleted alone on the handheld (Non to its linked half): the other half of each of its "
              "pairs is kept, as a plain operation");
}

// Whether the handheld holds `other` as stored, with no change waiting: a stopped run that made
// its change gave it back to the handheld without marks.
bool StoredUnmarked(const DazodoOperation& other)
{
    return (other.hdr.flags & (OHF_NEW | OHF_MODIFIED | OHF_DELETED)) == 0;
}

// A half the handheld changed only by the amount (and its currency) that the person gave the
// other half: VRLPocket makes the other half of a pair follow the amount. The other half carries
// it as changed on the handheld (this run makes it), or as stored with it (a stopped run made it
// and left this half waiting in an account it could not finish).
bool FollowsItsPair(const SynchroRun& run, const CDazodoDataFile& source, const DazodoOperation& half)
{
    if ((HandheldChangedFields(half) & ~(kChangedAmount | kChangedDevise)) != 0)
        return false;
    const std::optional<size_t> other = LinkedHalfOf(run, source, half);
    if (!other)
        return false;
    const DazodoOperation& changed = source.Data().operations[*other];
    if (changed.montant != half.montant)
        return false;
    return StoredUnmarked(changed) || ((changed.hdr.flags & (OHF_MODIFIED | OHF_DELETED)) == OHF_MODIFIED &&
                                       (HandheldChangedFields(changed) & kChangedAmount) != 0);
}

} // namespace

namespace {

// Whether this handheld deleted a desktop operation of the group in this sync: that deletion's
// pair rule may take another operation the handheld changed along with it, in this run or in a
// stopped one, which is the handheld's own doing and no change lost.
bool HandheldDeletedDesktopOperations(const SynchroRun& run, const CDazodoDataFile& source, uint32_t groupe)
{
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    for (size_t i = 0; i < operations.size(); ++i)
        if (operations[i].hdr.groupe_id == groupe && run.originalIdd[i] &&
            (operations[i].hdr.flags & OHF_DELETED))
            return true;
    return false;
}

} // namespace

void ApplyDazodoOperations(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                           int32_t groupeHandle, uint32_t compteRecordId, int32_t compteHandle,
                           VRLDazodoSynchroCompte& compte)
{
    (void)target;
    WithRun(source, [&](SynchroRun& run) {
        const uint32_t g = groupeRecordId;
        const uint32_t a = compteRecordId;
        SynchroLog(3, {"Compte", compte.name, "Dazodo to Desktop", "Start"});
        ComptePass pass(run, g, groupeHandle, a, compteHandle);
        pass.ResolvePending();
        std::vector<DazodoOperation>& operations = source.Data().operations;
        for (size_t i = 0; i < operations.size(); ++i) {
            DazodoOperation op = operations[i];
            if (op.hdr.groupe_id != g || (op.compte_id != a && op.compteorig_id != a) || run.restored[i])
                continue;
            const uint32_t incoming = run.originalIds[i];
            const bool created = !run.originalIdd[i];
            const bool moved = op.compteorig_id != 0 && op.compteorig_id != op.compte_id;
            const uint32_t flags = op.hdr.flags;
            Action action = Action::kNone;
            if (moved) {
                if (op.compteorig_id == a)
                    action = (flags & OHF_MODIFIED) ? Action::kMovedAway : Action::kSkip;
                else if (flags & OHF_DELETED)
                    action = Action::kNone;
                else
                    action = Action::kAdd;
            } else if (flags & OHF_DELETED) {
                action = Action::kDelete;
            } else if (flags & OHF_NEW) {
                action = Action::kAdd;
            } else if (flags & OHF_MODIFIED) {
                action = Action::kModify;
            }
            // A record a run cut short already added to this account (the handheld still holds it as
            // new, or as moved here) and that the handheld changed or deleted since: it is that
            // desktop entry, changed or deleted once, never added again nor left behind.
            // A stopped run's move may also have taken it out of this account since (the handheld
            // moved it away, then back): that delete is finished (a kill may have left part of
            // the operation, one split line gone), and it enters again as a new operation with
            // its split lines, once.
            const SynchroJournal::Key self = OperationKey(run, SynchroJournal::kAddOperation, g, a, i, op);
            const bool takenAway = run.journal.MovedAwayFrom(self, a);
            const auto leaveWhatRemains = [&](uint32_t number) {
                if (Synchro().VRLSynchroGetStoredState(groupeHandle, compteHandle, number, 0) !=
                    kSynchroStoredLive)
                    return;
                LeavePlace(run, source, g, groupeHandle, a, compteHandle, i, number);
            };
            bool reentered = false;
            if (!moved && !created && op.compte_id == a && takenAway) {
                leaveWhatRemains(incoming);
                action = (flags & OHF_DELETED) ? Action::kNone : Action::kAdd;
                reentered = true;
            }
            if (op.compte_id == a && (created || moved)) {
                const SynchroJournal::Key& added = self;
                const SynchroJournal::Entry* earlier = run.journal.AddedEarlier(added);
                if (earlier != nullptr && run.journal.Done(added) == nullptr && takenAway) {
                    leaveWhatRemains(earlier->desktopId);
                } else if (earlier != nullptr && run.journal.Done(added) == nullptr) {
                    op.hdr.id = earlier->desktopId;
                    op.hdr.flags |= OHF_IDD;
                    operations[i] = op;
                    action = (flags & OHF_DELETED) ? Action::kDelete : Action::kModify;
                    run.added[i] = 1; // a moved one leaves its origin as after its add
                }
            }
            if (action == Action::kSkip)
                continue;
            if (action == Action::kMovedAway) {
                // Its delete in the origin waits for its add in the account it entered, unless
                // the handheld deleted it as well.
                if ((flags & OHF_DELETED) && run.originalIdd[i]) {
                    DazodoOperation original = op;
                    original.hdr.id = incoming;
                    original.hdr.flags |= OHF_IDD;
                    uint32_t id = 0;
                    uint8_t label[256] = {};
                    WideToPString(op.libelle, label);
                    // Non to the question of the linked half: the other half stays, plain.
                    // Held plain, its deletion asked nothing: the same.
                    const bool plain = HeldPlainHalf(groupeHandle, compteHandle, original, incoming);
                    const bool alone = plain || KeepsLinkedHalf(run, source, op);
                    Journaled(run,
                              EntryOf(OperationKey(run, SynchroJournal::kDeleteMovedOperation, g, a, i, op)),
                              "Opération", label, id, [&]() -> uint32_t {
                                  const bool done =
                                      alone ? LeaveOperationFromDazodo(source, g, groupeHandle, compteHandle,
                                                                       original, incoming, 0, 0)
                                            : DeleteOperationFromDazodo(source, g, groupeHandle, a, compteHandle,
                                                                        original);
                                  if (done && plain)
                                      TellOtherHalfKept(original, compte);
                                  else if (done && alone)
                                      TellLinkedHalfKept(original, compte);
                                  return done ? incoming : 0;
                              });
                }
                continue;
            }
            if (action == Action::kDelete && KeepsLinkedHalf(run, source, op)) {
                // Non to the question of the linked half: the half leaves once the pair is
                // settled, so that the half kept has first taken from it what the handheld did not
                // change of it (a move's label, day and amount; a stopped run's settle).
                run.leavesAfterSettle.emplace_back(i, a);
                continue;
            }
            bool ok = false;
            if (action != Action::kNone) {
                const char kind = action == Action::kAdd      ? SynchroJournal::kAddOperation
                                  : action == Action::kModify ? SynchroJournal::kModifyOperation
                                                              : SynchroJournal::kDeleteOperation;
                uint8_t label[256] = {};
                SynchroJournal::Entry entry = OperationEntry(OperationKey(run, kind, g, a, i, op), op, label);
                if (kind == SynchroJournal::kAddOperation)
                    pass.KeepAddPlace(entry);
                DazodoOperation changed = op;
                uint32_t desktopId = 0;
                ok = Journaled(run, entry, "Opération", label, desktopId, [&]() -> uint32_t {
                    bool done = false;
                    if (kind == SynchroJournal::kAddOperation)
                        done = AddOperationFromDazodo(source, g, groupeHandle, a, compteHandle, changed);
                    else if (kind == SynchroJournal::kModifyOperation)
                        done = ModifyOperationFromDazodo(source, g, groupeHandle, a, compteHandle, changed);
                    else if (HeldPlainHalf(groupeHandle, compteHandle, changed, changed.hdr.id)) {
                        done = LeaveOperationFromDazodo(source, g, groupeHandle, compteHandle, changed,
                                                        changed.hdr.id, 0, 0);
                        if (done)
                            TellOtherHalfKept(changed, compte);
                    } else
                        done = DeleteOperationFromDazodo(source, g, groupeHandle, a, compteHandle, changed);
                    return done ? changed.hdr.id : 0;
                });
                if (!ok && !CompteStorable(run, g, a))
                    run.notStored.push_back(i);
                if (ok) {
                    run.applied[i] = 1;
                    changed.hdr.id = desktopId;
                    changed.hdr.flags |= OHF_IDD;
                    op = changed;
                    operations[i] = op;
                    if (kind == SynchroJournal::kAddOperation) {
                        run.added[i] = 1;
                        pass.Added(desktopId);
                    }
                } else if (kind != SynchroJournal::kAddOperation && !created && CompteStorable(run, g, a) &&
                           Synchro().VRLSynchroGetStoredState(groupeHandle, compteHandle, incoming, 0) ==
                               kSynchroStoredLive) {
                    // Stored, but not among what the desktop walks: before the history date.
                    SyncTrace("  not carried: operation \"" + port::Win1252ToUtf8(DazodoText(op.libelle)) +
                              "\" of account \"" +
                              port::Win1252ToUtf8(std::string(PStringView(compte.name))) +
                              "\" is older than its working history date; the handheld's change to it is "
                              "not made");
                } else if (kind == SynchroJournal::kModifyOperation && !created &&
                           CompteStorable(run, g, a)) {
                    // The desktop no longer holds it here: the change is not lost without a word.
                    if (FollowsItsPair(run, source, op))
                        run.followsNotMade.emplace_back(i, a);
                    else
                        ReportChangeNotMade(source, g, a, i, HandheldDeletedDesktopOperations(run, source, g));
                }
                if (kind == SynchroJournal::kDeleteOperation && ok)
                    continue; // its split lines went with it
            }
            // Without a desktop id in this account its split lines cannot be applied.
            if (op.compte_id != a || !(op.hdr.flags & OHF_IDD) || (moved && (flags & OHF_DELETED)))
                continue;
            bool lineRefused = false;
            for (const size_t line : run.children[i])
                lineRefused = ApplySousOperation(run, source, g, groupeHandle, a, compteHandle, i, op,
                                                 created, moved || reentered, line) ||
                              lineRefused;
            // A line changed on the handheld whose operation the account no longer holds (deleted
            // there, or moved by another handheld's sync) is said as the operation's change is,
            // once.
            if (lineRefused && !created && !moved && !reentered && !(action == Action::kModify && !ok) &&
                Synchro().VRLSynchroGetStoredState(groupeHandle, compteHandle, op.hdr.id, 0) !=
                    kSynchroStoredLive)
                ReportChangeNotMade(source, g, a, i, HandheldDeletedDesktopOperations(run, source, g));
            if (created && ok) {
                for (size_t k = 0; k < operations.size(); ++k) {
                    DazodoOperation& other = operations[k];
                    if (k != i && !(other.hdr.flags & OHF_IDD_OPLIEE) && other.opliee_id == incoming) {
                        other.opliee_id = op.hdr.id;
                        other.compteopliee_id = op.compte_id; // the account that numbered it
                        other.hdr.flags |= OHF_IDD_OPLIEE;
                    }
                }
            }
        }
        for (const DazodoChequier& chequier : source.Data().chequiers) {
            if (chequier.hdr.groupe_id == g && chequier.compte_id == a &&
                (chequier.hdr.flags & OHF_MODIFIED) && CompteStorable(run, g, a) &&
                !ReceiveChequier(groupeHandle, compteHandle, chequier))
                NoteChangeFailure(run, g, a);
        }
        SynchroLog(3, {"Compte", compte.name, "Dazodo to Desktop", "End"});
        return 0;
    });
}

namespace {

// The account `compte` cannot be opened: the operations moved into it keep their move for the
// next run, so the accounts they left do not send them back meanwhile (the handheld would show
// them twice).
void HoldBackOrigins(SynchroRun& run, const CDazodoDataFile& source, uint32_t groupe, uint32_t compte)
{
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    for (size_t i = 0; i < operations.size(); ++i) {
        const DazodoOperation& op = operations[i];
        if (op.hdr.groupe_id == groupe && op.compte_id == compte && op.compteorig_id != 0 &&
            op.compteorig_id != compte && run.originalIdd[i] && (op.hdr.flags & OHF_MODIFIED) &&
            !(op.hdr.flags & OHF_DELETED) && !run.applied[i])
            run.heldBack.emplace(uint32_t(op.compteorig_id), run.originalIds[i]);
    }
}

// An operation the run stored and could not finish (a move that could not leave its origin, a
// transfer's half that could not be linked): the handheld keeps it as pulled, so that the next run
// finds what was made (the account's journal waits) and finishes it; the account does not send
// its new place back meanwhile (the handheld would show it twice).
void KeepPulled(SynchroRun& run, const CDazodoDataFile& source, size_t index, const std::string& why)
{
    const DazodoOperation& op = source.Data().operations[index];
    run.pulledBack.insert(index);
    run.heldBack.emplace(op.compte_id, op.hdr.id);
    run.journal.Keep(op.hdr.groupe_id, op.compte_id);
    SyncTrace("  operation \"" + port::Win1252ToUtf8(DazodoText(op.libelle)) + "\" " + why +
              ": it waits for the next sync");
}

void HoldMove(SynchroRun& run, const CDazodoDataFile& source, size_t index)
{
    KeepPulled(run, source, index, "entered its new account but could not leave the one it came from");
}

// A moved operation whose origin the desktop no longer holds leaves the place it entered.
void FollowOriginDeletion(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle,
                          size_t index)
{
    DazodoOperation op = source.Data().operations[index];
    VRLDazodoSynchroCompte place;
    int placeHandle = 0;
    if (!OpenSynchroCompte(source, groupe, groupeHandle, op.compte_id, place, placeHandle))
        return;
    uint32_t id = 0;
    uint8_t label[256] = {};
    WideToPString(op.libelle, label);
    Journaled(run, EntryOf(OperationKey(run, SynchroJournal::kDeleteOperation, groupe, op.compte_id, index, op)),
              "Opération", label, id, [&]() -> uint32_t {
                  return DeleteOperationFromDazodo(source, groupe, groupeHandle, op.compte_id, placeHandle, op)
                             ? op.hdr.id
                             : 0;
              });
    run.applied[index] = 0; // nothing of it is settled at the run's end
    Synchro().VRLSynchroCloseCompte(groupeHandle, placeHandle);
}

// Whether the handheld moved the desktop operation of source index `i` out of its account.
bool MovedOutOfDesktopPlace(const SynchroRun& run, const DazodoOperation& op, size_t i, uint32_t groupe)
{
    return op.compteorig_id != 0 && op.compteorig_id != op.compte_id && op.hdr.groupe_id == groupe &&
           run.originalIdd[i] && (op.hdr.flags & OHF_MODIFIED);
}

// Before the group's passes: the moved operations whose leave a stopped run began and did not
// complete while their origin is still there (`SynchroRun::leavesNotMade`).
void NoteLeavesNotMade(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle)
{
    const SynchroExports& e = Synchro();
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    for (size_t i = 0; i < operations.size() && !run.Stopped(); ++i) {
        const DazodoOperation& op = operations[i];
        if (!MovedOutOfDesktopPlace(run, op, i, groupe))
            continue;
        const SynchroJournal::Key leave =
            OperationKey(run, SynchroJournal::kDeleteMovedOperation, groupe, op.compteorig_id, i, op);
        if (!run.journal.MovedAwayFrom(leave, op.compteorig_id) || run.journal.Done(leave) != nullptr)
            continue;
        VRLDazodoSynchroCompte origin;
        int originHandle = 0;
        if (!OpenSynchroCompte(source, groupe, groupeHandle, op.compteorig_id, origin, originHandle))
            continue;
        if (e.VRLSynchroGetStoredState(groupeHandle, originHandle, run.originalIds[i], 0) ==
            kSynchroStoredLive)
            run.leavesNotMade.insert(i);
        e.VRLSynchroCloseCompte(groupeHandle, originHandle);
    }
}

// Moved operations that reached the account they entered leave the one they came from.
void DeleteMovedOperations(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle)
{
    const SynchroExports& e = Synchro();
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    for (size_t i = 0; i < operations.size(); ++i) {
        const DazodoOperation& op = operations[i];
        if (!MovedOutOfDesktopPlace(run, op, i, groupe) || !run.added[i])
            continue;
        VRLDazodoSynchroCompte origin;
        int originHandle = 0;
        if (!OpenSynchroCompte(source, groupe, groupeHandle, op.compteorig_id, origin, originHandle)) {
            HoldMove(run, source, i);
            continue;
        }
        DazodoOperation original = op;
        original.hdr.id = run.originalIds[i];
        original.hdr.flags |= OHF_IDD;
        uint32_t id = 0;
        uint8_t label[256] = {};
        WideToPString(op.libelle, label);
        const SynchroJournal::Key leave =
            OperationKey(run, SynchroJournal::kDeleteMovedOperation, groupe, op.compteorig_id, i, op);
        if (e.VRLSynchroGetStoredState(groupeHandle, originHandle, original.hdr.id, 0) ==
                kSynchroStoredDeleted &&
            (!run.journal.MovedAwayFrom(leave, op.compteorig_id) || run.leavesNotMade.count(i) != 0)) {
            // The origin was deleted, by the desktop or with its pair's other half in this run, and
            // not by a move of this sync (none began, or the one a stopped run began had not left
            // it when this run started): its deletion stands, and reaches the place it entered.
            e.VRLSynchroCloseCompte(groupeHandle, originHandle);
            FollowOriginDeletion(run, source, groupe, groupeHandle, i);
            continue;
        }
        if (!Journaled(run, EntryOf(leave), "Opération", label, id, [&]() -> uint32_t {
                return LeaveOperationFromDazodo(source, groupe, groupeHandle, originHandle, op, original.hdr.id,
                                                op.compte_id, op.hdr.id)
                           ? original.hdr.id
                           : 0;
            }))
            HoldMove(run, source, i);
        e.VRLSynchroCloseCompte(groupeHandle, originHandle);
    }
}

// The places stopped runs of this sync gave an operation in accounts the handheld has since moved
// it out of (a move after a cut run, a move back): once the operation holds its place in the
// account the handheld last put it in, or the handheld deleted it, it leaves each of them.
void DeleteStrayPlaces(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle)
{
    const SynchroExports& e = Synchro();
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    for (size_t i = 0; i < operations.size() && !run.Stopped(); ++i) {
        const DazodoOperation op = operations[i];
        const bool deleted = (op.hdr.flags & OHF_DELETED) != 0;
        if (op.hdr.groupe_id != groupe || !(op.hdr.flags & (OHF_NEW | OHF_MODIFIED | OHF_DELETED)) ||
            (!deleted && !run.applied[i] && !run.added[i]))
            continue;
        const SynchroJournal::Key self =
            OperationKey(run, SynchroJournal::kAddOperation, groupe, op.compte_id, i, op);
        std::vector<std::pair<uint32_t, uint32_t>> places; // (account, desktop number)
        for (const SynchroJournal::Entry* add : run.journal.AddsOf(self))
            if (add->key.compte != op.compte_id)
                places.emplace_back(add->key.compte, add->desktopId);
        for (const auto& [compte, number] : places) {
            VRLDazodoSynchroCompte place;
            int placeHandle = 0;
            if (!OpenSynchroCompte(source, groupe, groupeHandle, compte, place, placeHandle))
                continue;
            LeavePlace(run, source, groupe, groupeHandle, compte, placeHandle, i, number);
            e.VRLSynchroCloseCompte(groupeHandle, placeHandle);
        }
    }
}

// The two halves of a transfer made on the handheld, both added in the run and tied to each other
// by their desktop ids: linked as the desktop links its own transfers, so that the pair's rule
// holds for them from then on. A run over the same pulled file links them again or finds them
// linked.
void LinkHandheldTransfers(SynchroRun& run, const CDazodoDataFile& source, uint32_t groupe,
                           int32_t groupeHandle)
{
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    const auto half = [&](size_t i) {
        const DazodoOperation& op = operations[i];
        return op.hdr.groupe_id == groupe && !run.originalIdd[i] && run.applied[i] &&
               (op.hdr.flags & OHF_IDD) && !(op.hdr.flags & OHF_DELETED) && (op.hdr.flags & OHF_IDD_OPLIEE) &&
               op.opliee_id != 0 && CompteStorable(run, groupe, op.compte_id);
    };
    for (size_t i = 0; i < operations.size() && !run.Stopped(); ++i) {
        if (!half(i))
            continue;
        const DazodoOperation& op = operations[i];
        for (size_t k = i + 1; k < operations.size(); ++k) {
            const DazodoOperation& other = operations[k];
            if (!half(k) || other.hdr.id != op.opliee_id || other.compte_id != op.compteopliee_id ||
                other.opliee_id != op.hdr.id || other.compteopliee_id != op.compte_id)
                continue;
            if (Synchro().VRLSynchroHandleVirement(groupeHandle, ToDesktopId(op.compte_id), op.hdr.id,
                                                   ToDesktopId(other.compte_id), other.hdr.id))
                break;
            if (KeepChangeFailure()) {
                // A write failed: the next run links them.
                for (const size_t half : {i, k})
                    KeepPulled(run, source, half, "is a half of a transfer whose link the desktop could not write");
            } else {
                SyncTrace(
                    "  the transfer \"" + port::Win1252ToUtf8(DazodoText(op.libelle)) +
                    "\" made on the handheld stays two plain operations: its halves could not be linked (they no "
                    "longer tell the same day, label and amount, or one holds another link)");
            }
            break;
        }
    }
    // A half stored while its other half was not (that account took no write, or the run stopped
    // taking writes between them) goes back as pulled: the next run finds its add made and links
    // the two, where the rebuild would leave it plain for good.
    for (size_t i = 0; i < operations.size(); ++i) {
        const DazodoOperation& op = operations[i];
        if (op.hdr.groupe_id != groupe || run.originalIdd[i] || !run.applied[i] || !(op.hdr.flags & OHF_IDD) ||
            (op.hdr.flags & OHF_DELETED) || run.pulledBack.count(i))
            continue;
        const std::optional<size_t> k = LinkedHalfOf(run, source, op);
        if (!k || (operations[*k].hdr.flags & OHF_DELETED))
            continue;
        if (run.applied[*k] && CompteStorable(run, groupe, operations[*k].compte_id) &&
            CompteStorable(run, groupe, op.compte_id))
            continue;
        // Both halves go back alike, so that the next run stores and links them as one pair.
        for (const size_t each : {i, *k})
            if (run.applied[each] && !run.pulledBack.count(each))
                KeepPulled(run, source, each,
                           "is a half of a transfer whose other half the desktop could not store");
    }
}

// The pair's rule decides once per run, from the pair's final state: every desktop operation the
// handheld changed or moved, stored by this run or a stopped one, gives its pair the handheld's
// label, day and amount once more, in the order the handheld made the changes, so that the half
// changed last wins on both sides whatever the order of the accounts, the moves and the links.
// Each account is opened once for the whole settle, and a plain operation costs one look: nothing
// is journaled or written for it.
void SettleHandheldPairs(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle)
{
    const SynchroExports& e = Synchro();
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    std::vector<size_t> changed;
    for (size_t i = 0; i < operations.size(); ++i) {
        const DazodoOperation& op = operations[i];
        if (op.hdr.groupe_id == groupe && run.originalIdd[i] && run.applied[i] && (op.hdr.flags & OHF_IDD) &&
            (op.hdr.flags & OHF_MODIFIED) && !(op.hdr.flags & OHF_DELETED))
            changed.push_back(i);
    }
    std::stable_sort(changed.begin(), changed.end(),
                     [&](size_t a, size_t b) {
                         return FileDateMoment(operations[a].hdr.stamp) < FileDateMoment(operations[b].hdr.stamp);
                     });
    std::map<uint32_t, int> handles; // by account, 0 for one that could not be opened
    const auto handleOf = [&](uint32_t compte) {
        const auto [at, first] = handles.emplace(compte, 0);
        VRLDazodoSynchroCompte record;
        if (first && !OpenSynchroCompte(source, groupe, groupeHandle, compte, record, at->second)) {
            at->second = 0;
            const auto cause = run.openFailures.find({groupe, compte});
            if (cause != run.openFailures.end() && run.notSettledSaid.insert(compte).second)
                ReportNotStored(source, groupe, compte, cause->second);
        }
        return at->second;
    };
    for (const size_t i : changed) {
        if (run.Stopped())
            break;
        const DazodoOperation op = operations[i];
        // A pair not settled for a write that failed, or an account that took no more writes or
        // could not be opened again: the change goes back as pulled, so that the next run, which
        // finds it made, settles the pair.
        const auto unsettled = [&] {
            KeepPulled(run, source, i, "was stored but its transfer's other half may not follow it yet");
        };
        if (!CompteStorable(run, groupe, op.compte_id)) {
            unsettled();
            continue;
        }
        const int compteHandle = handleOf(op.compte_id);
        if (compteHandle == 0) {
            unsettled();
            continue;
        }
        VRLDazodoSynchroOperation operation;
        RecordToOperation(source, groupe, op, operation);
        if (!e.VRLSynchroIsPairHalf(groupeHandle, compteHandle, operation.number))
            continue;
        // Moved, its new place holds the handheld's copy: what the change did not touch is the
        // pair's as the desktop holds it.
        operation.fromPair = IsMoved(op) ? 1 : 0;
        uint8_t label[256] = {};
        WideToPString(op.libelle, label);
        uint32_t id = 0;
        bool failed = false;
        Journaled(run, EntryOf(OperationKey(run, SynchroJournal::kSettlePair, groupe, op.compte_id, i, op)),
                  "Opération", label, id, [&]() -> uint32_t {
                      if (e.VRLSynchroSettlePair(groupeHandle, compteHandle, &operation))
                          return op.hdr.id;
                      failed = KeepChangeFailure();
                      return 0;
                  });
        if (failed)
            unsettled();
    }
    for (const auto& [compte, handle] : handles)
        if (handle != 0)
            e.VRLSynchroCloseCompte(groupeHandle, handle);
}

// The halves the handheld deleted keeping their other half (Non to 174), left once every pair of
// the group is settled: the other half stays, plain, with what the settle gave it. A half whose
// account cannot be opened again goes back to the handheld as pulled, for the next run.
void LeaveKeptHalves(SynchroRun& run, CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle)
{
    const std::vector<std::pair<size_t, uint32_t>> leaves = std::move(run.leavesAfterSettle);
    run.leavesAfterSettle.clear();
    for (const auto& [i, compteId] : leaves) {
        if (run.Stopped())
            return;
        const DazodoOperation op = source.Data().operations[i];
        VRLDazodoSynchroCompte compte;
        int compteHandle = 0;
        if (!OpenSynchroCompte(source, groupe, groupeHandle, compteId, compte, compteHandle)) {
            KeepPulled(run, source, i,
                       "was deleted on the handheld but its account could not be opened again");
            continue;
        }
        uint8_t label[256] = {};
        const SynchroJournal::Entry entry = OperationEntry(
            OperationKey(run, SynchroJournal::kDeleteOperation, groupe, compteId, i, op), op, label);
        uint32_t desktopId = 0;
        const bool ok = Journaled(run, entry, "Opération", label, desktopId, [&]() -> uint32_t {
            return LeaveOperationFromDazodo(source, groupe, groupeHandle, compteHandle, op, op.hdr.id, 0, 0)
                       ? op.hdr.id
                       : 0;
        });
        if (ok) {
            run.applied[i] = 1;
            TellLinkedHalfKept(op, compte);
        } else if (!CompteStorable(run, groupe, compteId))
            run.notStored.push_back(i);
        Synchro().VRLSynchroCloseCompte(groupeHandle, compteHandle);
    }
}

// Accounts the handheld holds for the group that are no longer chosen for the device (taken out
// of the group or of the device's choice) and still carry handheld changes: the changes are
// written into the account's file while it can be opened, else they wait on the handheld.
void ReceiveLeftComptes(SynchroRun& run, CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupe,
                        int32_t groupeHandle, const std::set<uint32_t>& chosen)
{
    const SynchroExports& e = Synchro();
    if (run.Stopped())
        return;
    std::vector<uint32_t> left;
    for (const DazodoCompte& compte : source.Data().comptes) {
        const uint32_t id = compte.hdr.id;
        if (compte.hdr.groupe_id == groupe && (compte.hdr.flags & OHF_IDD) && !chosen.count(id) &&
            HasHandheldChanges(run, groupe, id) && std::find(left.begin(), left.end(), id) == left.end())
            left.push_back(id);
    }
    for (const uint32_t id : left) {
        if (run.Stopped())
            return;
        VRLDazodoSynchroCompte compte;
        int compteHandle = 0;
        if (!OpenSynchroCompte(source, groupe, groupeHandle, id, compte, compteHandle)) {
            HoldBackOrigins(run, source, groupe, id);
            ReportCompteLeft(source, groupe, id, false);
            continue;
        }
        ApplyDazodoOperations(source, target, groupe, groupeHandle, id, compteHandle, compte);
        e.VRLSynchroCloseCompte(groupeHandle, compteHandle);
        // A write that failed leaves what was not stored on the handheld, as an unopened file does.
        const bool stored = CompteStorable(run, groupe, id);
        if (!stored)
            HoldBackOrigins(run, source, groupe, id);
        ReportCompteLeft(source, groupe, id, stored);
        int32_t cause = kSynchroReasonNone;
        if (!stored && CompteWriteFailed(run, groupe, id, cause))
            ReportNotStored(source, groupe, id, cause);
    }
}

} // namespace

namespace {

// The follows of a pair's other half the account no longer held: the amount reached the half
// through its pair when the desktop took the other half's change, in this run or in a stopped
// one; else the change is said, as any change not made.
void TellFollowsNotMade(SynchroRun& run, const CDazodoDataFile& source, uint32_t groupe)
{
    const std::vector<DazodoOperation>& operations = source.Data().operations;
    for (const auto& [i, compte] : run.followsNotMade) {
        if (operations[i].hdr.groupe_id != groupe)
            continue;
        const std::optional<size_t> other = LinkedHalfOf(run, source, operations[i]);
        if (other && (run.applied[*other] || StoredUnmarked(operations[*other]))) {
            SyncTrace("  operation \"" + port::Win1252ToUtf8(DazodoText(operations[i].libelle)) +
                      "\": the account no longer holds it; the amount the handheld gave it with its transfer's "
                      "other half reached it through that half");
            continue;
        }
        ReportChangeNotMade(source, groupe, compte, i, HandheldDeletedDesktopOperations(run, source, groupe));
    }
}

} // namespace

void ReceiveFromWithdrawnGroupe(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                                int32_t groupeHandle)
{
    SynchroLog(2, {"Dazodo to Desktop", "Start"});
    WithRun(source, [&](SynchroRun& run) {
        ReceiveLeftComptes(run, source, target, groupeRecordId, groupeHandle, {});
        DeleteMovedOperations(run, source, groupeRecordId, groupeHandle);
        DeleteStrayPlaces(run, source, groupeRecordId, groupeHandle);
        LeaveKeptHalves(run, source, groupeRecordId, groupeHandle);
        TellFollowsNotMade(run, source, groupeRecordId);
        return 0;
    });
    SynchroLog(2, {"Dazodo to Desktop", "End"});
}


void ReceiveFromDazodo(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                       int32_t groupeHandle)
{
    const SynchroExports& e = Synchro();
    const int16_t groupeId = ToDesktopId(groupeRecordId);
    SynchroLog(2, {"Dazodo to Desktop", "Start"});
    WithRun(source, [&](SynchroRun& run) {
        const int n = e.VRLSynchroGetNbOfDizorod(groupeId, groupeHandle);
        // Accounts the settings could not be read for are never taken for accounts that left.
        if (!DeviceSettingsRead(run))
            return 0;
        NoteLeavesNotMade(run, source, groupeRecordId, groupeHandle);
        std::set<uint32_t> chosen;
        for (int i = 1; i <= n; ++i) {
            if (run.Stopped())
                return 0;
            short compteId = 0;
            size_t index = 0;
            if (!e.VRLSynchroGetNthCompte(groupeId, groupeHandle, i, &compteId)) {
                if (!DeviceSettingsRead(run))
                    return 0;
                continue;
            }
            chosen.insert(ToFileId(compteId));
            if (!source.FindCompte(groupeRecordId, ToFileId(compteId), index))
                continue;
            if (!HasHandheldChanges(run, groupeRecordId, ToFileId(compteId))) {
                // Nothing to write: the account is not opened twice in the run.
                uint8_t name[256] = {};
                WideToPString(source.Data().comptes[index].nom, name);
                SynchroLog(3, {"Compte", name, "Dazodo to Desktop", "Start"});
                SynchroLog(3, {"Compte", name, "Dazodo to Desktop", "End"});
                continue;
            }
            VRLDazodoSynchroCompte compte;
            int compteHandle = 0;
            if (!OpenSynchroCompte(source, groupeRecordId, groupeHandle, ToFileId(compteId), compte,
                                   compteHandle)) {
                HoldBackOrigins(run, source, groupeRecordId, ToFileId(compteId));
                run.receiveSkipped.emplace(groupeRecordId, ToFileId(compteId));
                continue;
            }
            ApplyDazodoOperations(source, target, groupeRecordId, groupeHandle, ToFileId(compteId),
                                  compteHandle, compte);
            e.VRLSynchroCloseCompte(groupeHandle, compteHandle);
            if (!CompteStorable(run, groupeRecordId, ToFileId(compteId)))
                HoldBackOrigins(run, source, groupeRecordId, ToFileId(compteId));
        }
        ReceiveLeftComptes(run, source, target, groupeRecordId, groupeHandle, chosen);
        DeleteMovedOperations(run, source, groupeRecordId, groupeHandle);
        DeleteStrayPlaces(run, source, groupeRecordId, groupeHandle);
        LinkHandheldTransfers(run, source, groupeRecordId, groupeHandle);
        SettleHandheldPairs(run, source, groupeRecordId, groupeHandle);
        LeaveKeptHalves(run, source, groupeRecordId, groupeHandle);
        TellFollowsNotMade(run, source, groupeRecordId);
        TellPostedChanges();
        return 0;
    });
    SynchroLog(2, {"Dazodo to Desktop", "End"});
}
