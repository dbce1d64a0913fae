// The entry screen's working record through its life: opened new or on an operation, dated,
// validated and cleared for the next one, cancelled, kept as the template a close or a minimise
// stores, and kept by the ids of what it names across a sync's reload.

#include "handheld/app/CDazodoDataStore.h"

#include "port/sys/Files.h"
#include "sync/provider/datafile/DazodoRenumbered.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameDay(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

// The entry's account for the time of a lookup: the per-account lists follow it.
class AccountScope {
public:
    AccountScope(SaisieEntry& entry, int16_t position) : mEntry(entry), mSaved(entry.comptePos)
    {
        mEntry.comptePos = position;
    }
    ~AccountScope() { mEntry.comptePos = mSaved; }
    AccountScope(const AccountScope&) = delete;
    AccountScope& operator=(const AccountScope&) = delete;

private:
    SaisieEntry& mEntry;
    int16_t mSaved;
};

} // namespace

uint32_t CDazodoDataStore::NewEntryDate(uint32_t now) const
{
    const SaisieEntry& last = mData.global.lastEntry;
    return (mData.global.options & kOptionKeepEntryDate) != 0 && last.date != 0 ? last.date : now;
}

void CDazodoDataStore::BeginNewEntry(uint32_t now)
{
    mSplitItems.clear();
    mTarget = EntryTarget{};
    // The template's choices are its own account's (AimNewEntryAt keeps them so), whatever
    // operation the entry showed before.
    SaisieEntry& last = mData.global.lastEntry;
    if (mOwnSide < 0)
        mOwnSide = last.recette;
    if (mOwnState < 0)
        mOwnState = last.etat;
    const uint32_t dated = NewEntryDate(now);
    mEntry = last;
    if (!SameDay(LocalOf(mEntry.date), LocalOf(dated)) || mEntry.date == 0)
        mEntry.mois = int16_t(LocalOf(dated).tm_mon);
    const uint32_t oldDate = mEntry.date;
    mEntry.date = dated;
    FollowEntryDate(oldDate);
}

void CDazodoDataStore::FollowEntryDate(uint32_t oldDate)
{
    SaisieEntry& e = mEntry;
    const int mode = EntryRecordIndex(kKindMode, e.modePos);
    if (mode < 0) {
        e.dateValeur = e.date;
        return;
    }
    const uint32_t before = e.dateValeur;
    ComputeValueDate(e.date, e.recette != 0, mData.modes[size_t(mode)], e.dateValeur);
    // A mode whose rule names no value date leaves it where it was: one that was the entry's day
    // moves with it, never left on a day before the operation.
    if (e.dateValeur == before && before == oldDate)
        e.dateValeur = e.date;
}

void CDazodoDataStore::BeginExistingEntry(int operationIndex)
{
    if (operationIndex < 0 || size_t(operationIndex) >= mData.operations.size()) {
        mTarget = EntryTarget{};
        mTarget.index = kEntryGone;
        return;
    }
    const DazodoOperation& op = mData.operations[size_t(operationIndex)];
    mTarget = IdentityAt(operationIndex);
    LoadEntry(op, mEntry);
    mLoaded = mEntry;
    mConflicts.clear();
}

EntryTarget CDazodoDataStore::IdentityAt(int operationIndex) const
{
    EntryTarget target;
    target.index = kEntryGone;
    if (operationIndex < 0 || size_t(operationIndex) >= mData.operations.size())
        return target;
    const DazodoOperation& op = mData.operations[size_t(operationIndex)];
    return {op.hdr.id, op.hdr.flags & OHF_IDD, op.compte_id, operationIndex};
}

int CDazodoDataStore::FindHeld(EntryTarget& target) const
{
    if (target.index == -1 || target.index == kEntryGone)
        return target.index;
    auto same = [&](const DazodoOperation& op) {
        return op.hdr.id == target.id && (op.hdr.flags & OHF_IDD) == target.idd &&
               op.compte_id == target.compte && !(op.hdr.flags & OHF_DELETED);
    };
    const auto& ops = mData.operations;
    if (size_t(target.index) < ops.size() && same(ops[size_t(target.index)]))
        return target.index;
    for (size_t i = 0; i < ops.size(); ++i)
        if (same(ops[i]))
            return target.index = int32_t(i);
    return target.index = kEntryGone;
}

namespace {

// What the sync gives back of an entry it took to the desktop: its label, amount, side and date.
bool LooksTheSame(const DazodoOperation& a, const DazodoOperation& b)
{
    return a.hdr.groupe_id == b.hdr.groupe_id && a.compte_id == b.compte_id && a.montant == b.montant &&
           (a.recette == b.recette || a.montant == 0) && a.date == b.date &&
           std::memcmp(a.libelle, b.libelle, sizeof(a.libelle)) == 0;
}

bool Live(const DazodoOperation& op)
{
    return !(op.hdr.flags & OHF_DELETED);
}

} // namespace

void CDazodoDataStore::KeepHeldEntries()
{
    // A sync gives each entry made here, and each moved here into another account, a new desktop
    // number; the file it gives keeps nothing of the number it had, the record beside it does. A sync of
    // before left no record: the entry is then the account's one with a number the account did not hold, that
    // looks the same. That sync added the account's entries in the file's order and the desktop numbered them
    // upwards, so of entries that look the same the k-th made here is the k-th new number.
    mHeldEntries.clear();
    std::vector<EntryTarget*> targets{&mTarget};
    for (OperationHold* hold : mHolds)
        targets.push_back(&hold->mTarget);
    const auto& ops = mData.operations;
    for (EntryTarget* target : targets) {
        const int index = FindHeld(*target);
        if (index < 0)
            continue;
        HeldEntry held;
        held.target = target;
        held.record = ops[size_t(index)];
        for (size_t i = 0; i < ops.size() && target->idd == 0; ++i) {
            const DazodoOperation& op = ops[i];
            if (op.hdr.groupe_id != held.record.hdr.groupe_id || op.compte_id != held.record.compte_id)
                continue;
            if (op.hdr.flags & OHF_IDD)
                held.desktopIds.push_back(op.hdr.id);
            else if (i < size_t(index) && Live(op) && LooksTheSame(op, held.record))
                ++held.rank;
        }
        std::sort(held.desktopIds.begin(), held.desktopIds.end());
        mHeldEntries.push_back(std::move(held));
    }
}

bool CDazodoDataStore::FindRenumbered(const HeldEntry& held, EntryTarget& target) const
{
    std::vector<std::pair<uint32_t, size_t>> found; // new desktop number, index
    const auto& ops = mData.operations;
    for (size_t i = 0; i < ops.size(); ++i) {
        const DazodoOperation& op = ops[i];
        if ((op.hdr.flags & OHF_IDD) && Live(op) && LooksTheSame(op, held.record) &&
            !std::binary_search(held.desktopIds.begin(), held.desktopIds.end(), op.hdr.id))
            found.emplace_back(op.hdr.id, i);
    }
    std::sort(found.begin(), found.end());
    if (held.rank >= found.size())
        return false;
    const auto& [id, index] = found[held.rank];
    target.id = id;
    target.idd = OHF_IDD;
    target.index = int32_t(index);
    return true;
}

int CDazodoDataStore::EditedOperation()
{
    return FindHeld(mTarget);
}

bool CDazodoDataStore::TakeRenumbered(DazodoRenumbered& renumbered)
{
    const std::string beside = DazodoRenumberedPath(mFilePath);
    std::string text, bytes;
    if (!mFileOpen || port::ReadFileContents(beside, text) != port::kErrorNone)
        return false;
    // Read once: the next save changes the file it belongs to.
    port::DeleteFile(beside);
    return port::ReadFileContents(mFilePath, bytes) == port::kErrorNone &&
           ReadDazodoRenumbered(text, bytes, renumbered);
}

void CDazodoDataStore::FindHeldAgain(const DazodoRenumbered* renumbered)
{
    ++mReloads;
    for (const HeldEntry& held : mHeldEntries) {
        EntryTarget& target = *held.target;
        if (FindHeld(target) != kEntryGone)
            continue;
        if (renumbered == nullptr) {
            if (target.idd == 0)
                FindRenumbered(held, target);
            continue;
        }
        EntryTarget desktop = target;
        desktop.id = renumbered->DesktopOf(DazodoRenumbered::kOperation, held.record.hdr.groupe_id,
                                           target.compte, target.id, target.idd);
        desktop.idd = OHF_IDD;
        desktop.index = 0;
        if (desktop.id != 0 && FindHeld(desktop) >= 0)
            target = desktop;
    }
    mHeldEntries.clear();
    const std::vector<OperationHold*> holds = mHolds;
    for (OperationHold* hold : holds)
        if (hold->mShown != nullptr)
            hold->mShown->ShowAgain(FindHeld(hold->mTarget));
}

OperationHold::OperationHold(CDazodoDataStore& store, int operationIndex, OperationShown* shown)
    : mStore(store), mTarget(store.IdentityAt(operationIndex)), mShown(shown)
{
    mStore.mHolds.push_back(this);
}

OperationHold::~OperationHold()
{
    auto& holds = mStore.mHolds;
    holds.erase(std::remove(holds.begin(), holds.end(), this), holds.end());
}

int OperationHold::Index()
{
    return mStore.FindHeld(mTarget);
}

void CDazodoDataStore::AimNewEntryAt(int comptePos)
{
    SaisieEntry& last = mData.global.lastEntry;
    if (last.comptePos == comptePos)
        return;
    // The mode, category and affectation name records of the account they were picked in.
    last.comptePos = int16_t(comptePos);
    last.modePos = last.categoriePos = last.affectationPos = 0;
    last.virement = 0;
    last.compteDestPos = -1;
}

void CDazodoDataStore::PickEntrySide(int recette)
{
    mEntry.recette = int16_t(recette);
    if (!EditingExisting())
        mOwnSide = int16_t(recette);
}

void CDazodoDataStore::PickEntryState(int etat)
{
    mEntry.etat = int16_t(etat);
    if (!EditingExisting())
        mOwnState = int16_t(etat);
}

void CDazodoDataStore::PickEntryDate(uint32_t date, uint32_t now)
{
    SaisieEntry& e = mEntry;
    const uint32_t oldDate = e.date;
    const std::tm old = LocalOf(e.date);
    e.date = date;
    const std::tm picked = LocalOf(date);
    // Only a new entry's day is the person's choice for the next new entries.
    if (!EditingExisting()) {
        uint32_t& options = mData.global.options;
        options = SameDay(picked, LocalOf(now)) ? options & ~kOptionKeepEntryDate : options | kOptionKeepEntryDate;
    }
    if (e.etat != kEtatPointe)
        FollowEntryDate(oldDate);
    if (e.mois == old.tm_mon)
        e.mois = int16_t(picked.tm_mon);
}

void CDazodoDataStore::PickEntryCategory(int position)
{
    mEntry.categoriePos = int16_t(position);
    const int index = EntryRecordIndex(kKindCategorie, position);
    // A category gives the side it has: one of no type gives none, and a transfer's half keeps
    // the transfer's direction (the other half follows this one's side).
    if (index < 0 || mEntry.virement != 0)
        return;
    const DazodoCategorie& categorie = mData.categories[size_t(index)];
    if (categorie.sans_type == 0)
        mEntry.recette = categorie.type == 0 ? 0 : 1;
}

void CDazodoDataStore::EndValidatedEntry(uint32_t now)
{
    SaisieEntry& e = mEntry;
    e.montant = 0;
    std::memset(e.libelle, 0, sizeof(e.libelle));
    std::memset(e.numero, 0, sizeof(e.numero));
    e.virement = 0;
    e.compteDestPos = 0;
    e.modePos = e.categoriePos = e.affectationPos = 0;
    if ((mData.global.options & kOptionKeepEntryDate) == 0)
        e.date = now;
    e.dateValeur = e.date;
    e.mois = int16_t(LocalOf(e.date).tm_mon);
    if (!EditingExisting()) {
        mGone.clear();
        // A side a category set and a state a predefined operation brought were this entry's.
        if (mOwnSide >= 0)
            e.recette = mOwnSide;
        if (mOwnState >= 0)
            e.etat = mOwnState;
        mData.global.lastEntry = e;
        dirty = true;
    }
}

void CDazodoDataStore::CancelNewEntry(uint32_t now)
{
    SaisieEntry& last = mData.global.lastEntry;
    last = SaisieEntry{};
    last.compteDestPos = -1;
    last.date = last.dateValeur = now;
    last.etat = kEtatEngage;
    last.mois = int16_t(LocalOf(now).tm_mon);
    // The day picked went with the entry: the next ones are dated the day they are made.
    mData.global.options &= ~kOptionKeepEntryDate;
    mGone.clear();
    mEntry = last;
    mOwnSide = last.recette;
    mOwnState = last.etat;
    mSplitItems.clear();
    dirty = true;
}

void CDazodoDataStore::KeepTypedEntry()
{
    if (EditingExisting())
        return;
    SaisieEntry& last = mData.global.lastEntry;
    if (std::memcmp(&last, &mEntry, sizeof(last)) == 0)
        return;
    last = mEntry;
    dirty = true;
}

KeptEntry::Names CDazodoDataStore::NamesOf(const SaisieEntry& entry)
{
    KeptEntry::Names names;
    const AccountScope scope(mEntry, entry.comptePos);
    const int compte = IndexOfNth(kKindCompte, entry.comptePos);
    if (compte >= 0) {
        names.compte.id = mData.comptes[size_t(compte)].hdr.id;
        names.compte.name = DazodoText(mData.comptes[size_t(compte)].nom);
    }
    names.virement = entry.virement != 0 ? 1 : 0;
    if (entry.virement != 0 && entry.compteDestPos >= 0 &&
        size_t(entry.compteDestPos) < mData.comptes.size()) {
        names.destination.id = mData.comptes[size_t(entry.compteDestPos)].hdr.id;
        names.destination.name = DazodoText(mData.comptes[size_t(entry.compteDestPos)].nom);
    }
    const int devise = IndexOfNth(kKindDevise, entry.devisePos);
    if (devise >= 0)
        names.devise = mData.devises[size_t(devise)].code;
    auto name = [&](int kind, int position, KeptReference& to) {
        const int index = EntryRecordIndex(kind, position);
        if (index < 0)
            return;
        uint32_t flags = 0;
        GetRecordId(kind, index, to.id, flags);
        to.owner = names.compte.id;
        to.name = kind == kKindMode        ? DazodoText(mData.modes[size_t(index)].nom)
                  : kind == kKindCategorie ? DazodoText(mData.categories[size_t(index)].nom)
                                           : DazodoText(mData.affectations[size_t(index)].nom);
    };
    name(kKindMode, entry.modePos, names.mode);
    name(kKindCategorie, entry.categoriePos, names.categorie);
    name(kKindAffectation, entry.affectationPos, names.affectation);
    return names;
}

void CDazodoDataStore::PlaceNames(const KeptEntry::Names& names, SaisieEntry& entry,
                                  std::vector<GoneChoice>* gone)
{
    auto say = [&](EntryField field, const KeptReference& was) {
        if (gone != nullptr)
            gone->push_back({field, was.name});
    };
    const int compte = FindById(kKindCompte, names.compte.id, 0, 0);
    entry.comptePos = int16_t(compte < 0 ? 0 : PositionOf(kKindCompte, compte));
    if (compte < 0 && names.compte.id != 0)
        say(kFieldCompte, names.compte);
    // The tick goes with its destination: the group's selection cleared both.
    const int destination = FindById(kKindCompte, names.destination.id, 0, 0);
    entry.compteDestPos = int16_t(destination);
    entry.virement = names.virement;
    if (names.virement != 0 && destination < 0) {
        say(kFieldVirement, names.destination);
        // Without somewhere to go, a tick is kept only where the person is told of it.
        if (gone == nullptr)
            entry.virement = 0;
    }
    const int devise = FindCurrencyByCode(names.devise);
    entry.devisePos = int16_t(devise < 0 ? 0 : PositionOf(kKindDevise, devise));
    const AccountScope scope(mEntry, entry.comptePos);
    const uint32_t owner = CurrentCompteId();
    auto place = [&](int kind, const KeptReference& from, EntryField field) {
        const int index = from.id == 0 || from.owner != owner ? -1 : FindById(kind, from.id, 0, owner);
        if (from.id != 0 && index < 0)
            say(field, from);
        return int16_t(index < 0 ? 0 : EntryPosition(kind, index));
    };
    entry.modePos = place(kKindMode, names.mode, kFieldMode);
    entry.categoriePos = place(kKindCategorie, names.categorie, kFieldCategorie);
    entry.affectationPos = place(kKindAffectation, names.affectation, kFieldAffectation);
}

namespace {

// An entry holds something the person typed or picked (its choices named by position or by id).
bool Typed(const SaisieEntry& e, bool choices)
{
    return e.montant != 0 || !DazodoText(e.libelle).empty() || !DazodoText(e.numero).empty() || choices;
}

} // namespace

bool CDazodoDataStore::TakeTemplateAccount()
{
    SaisieEntry& last = mData.global.lastEntry;
    if (last.comptePos != kSaisieNoCompte)
        return false;
    last.comptePos = 0;
    const bool typed = Typed(last, last.virement != 0 || last.modePos != 0 || last.categoriePos != 0 ||
                                       last.affectationPos != 0);
    if (typed &&
        !std::any_of(mGone.begin(), mGone.end(), [](const GoneChoice& g) { return g.field == kFieldCompte; }))
        mGone.push_back({kFieldCompte, {}});
    return typed;
}

bool CDazodoDataStore::EntryAccountGone() const
{
    return !EditingExisting() && std::any_of(mGone.begin(), mGone.end(),
                                             [](const GoneChoice& g) { return g.field == kFieldCompte; });
}

bool CDazodoDataStore::EntryHeldBack() const
{
    // A transfer with nowhere to go, whatever entry holds it.
    if (mEntry.virement != 0 &&
        (mEntry.compteDestPos < 0 || size_t(mEntry.compteDestPos) >= mData.comptes.size()))
        return true;
    return EntryAccountGone();
}

void CDazodoDataStore::PickedAgain(EntryField field)
{
    std::erase_if(mGone, [&](const GoneChoice& g) {
        // A new account's choices are its own: what the gone one named goes with it.
        return g.field == field ||
               (field == kFieldCompte &&
                (g.field == kFieldMode || g.field == kFieldCategorie || g.field == kFieldAffectation));
    });
}

KeptEntry CDazodoDataStore::KeepEntry()
{
    KeepHeldEntries();
    KeptEntry kept;
    kept.groupe = mCurrentGroupe.hdr.id;
    kept.entry = NamesOf(mEntry);
    kept.last = NamesOf(mData.global.lastEntry);
    if (EditingExisting())
        kept.loaded = NamesOf(mLoaded);
    for (const SaisieSplitItem& item : mSplitItems) {
        SaisieEntry line = item.entry;
        line.comptePos = mEntry.comptePos; // a line's category is its operation's account's
        kept.lines.push_back(NamesOf(line));
        KeptReference record;
        DazodoSousOperation copy;
        if (item.recordIndex >= 0 && size_t(item.recordIndex) < mData.sousOperations.size()) {
            copy = mData.sousOperations[size_t(item.recordIndex)];
            record = {copy.hdr.id, copy.compte_id, copy.hdr.flags & OHF_IDD, {}};
        }
        kept.lineRecords.push_back(record);
        kept.lineCopies.push_back(copy);
    }
    return kept;
}

bool CDazodoDataStore::RestoreEntry(const KeptEntry& kept)
{
    mConflicts.clear();
    DazodoRenumbered renumbered;
    const bool recorded = TakeRenumbered(renumbered);
    FindHeldAgain(recorded ? &renumbered : nullptr);
    // Another group came in: what the entry named is not there (the group's selection reset it).
    if (kept.groupe != mCurrentGroupe.hdr.id) {
        mSplitItems.clear();
        return EditedOperation() != kEntryGone;
    }
    // What a typed new entry named and is no longer there is said and, for its account and its
    // destination, keeps it back; an entry with nothing typed just takes the first account.
    const bool existing = EditingExisting();
    auto typed = [](const SaisieEntry& e, const KeptEntry::Names& n) {
        return Typed(e, n.virement != 0 || n.mode.id != 0 || n.categorie.id != 0 || n.affectation.id != 0);
    };
    std::vector<GoneChoice> entryGone, lastGone;
    PlaceNames(kept.entry, mEntry, existing || typed(mEntry, kept.entry) ? &entryGone : nullptr);
    PlaceNames(kept.last, mData.global.lastEntry,
               existing && typed(mData.global.lastEntry, kept.last) ? &lastGone : nullptr);
    // The new entry's: held until the person picks again (the first account stands in for a gone
    // one and names nothing, so a later reload keeps it gone).
    mGoneNews.clear();
    for (const GoneChoice& g : existing ? lastGone : entryGone)
        if (std::find(mGone.begin(), mGone.end(), g) == mGone.end())
            mGone.push_back(g);
    for (const std::vector<GoneChoice>* list : {&entryGone, &lastGone})
        for (const GoneChoice& g : *list)
            if (std::find(mGoneNews.begin(), mGoneNews.end(), g) == mGoneNews.end())
                mGoneNews.push_back(g);
    const int operation = EditedOperation();
    if (operation >= 0) {
        PlaceNames(kept.loaded, mLoaded);
        MergeReloaded(mData.operations[size_t(operation)]);
    }
    for (size_t i = 0; i < mSplitItems.size() && i < kept.lines.size(); ++i) {
        SaisieSplitItem& item = mSplitItems[i];
        KeptEntry::Names names = kept.lines[i];
        names.compte = kept.entry.compte;
        const int16_t compte = mEntry.comptePos;
        PlaceNames(names, item.entry);
        item.entry.comptePos = compte;
        const KeptReference& record = kept.lineRecords[i];
        if (record.id == 0)
            continue;
        // A line written before is found again by its id among its operation's lines.
        item.recordIndex = -1;
        if (operation < 0)
            continue;
        const DazodoOperation& op = mData.operations[size_t(operation)];
        auto ofOperation = [&](const DazodoSousOperation& line) {
            return line.compte_id == record.owner && line.priop_id == op.hdr.id &&
                   line.hdr.groupe_id == op.hdr.groupe_id && !(line.hdr.flags & OHF_DELETED);
        };
        for (size_t r = 0; r < mData.sousOperations.size() && item.recordIndex < 0; ++r) {
            const DazodoSousOperation& line = mData.sousOperations[r];
            if (line.hdr.id == record.id && (line.hdr.flags & OHF_IDD) == record.idd && ofOperation(line))
                item.recordIndex = int32_t(r);
        }
        // A line made here that the sync took to the desktop under its operation: under the
        // number the sync gave it, or (a sync that left no record) the line of its number there
        // with its label and amount.
        const uint32_t desktop = recorded ? renumbered.DesktopOf(DazodoRenumbered::kLine, op.hdr.groupe_id,
                                                                 record.owner, record.id, record.idd)
                                          : 0;
        const bool look = recorded ? desktop != 0 : record.idd == 0;
        for (size_t r = 0; r < mData.sousOperations.size() && item.recordIndex < 0 && look; ++r) {
            const DazodoSousOperation& line = mData.sousOperations[r];
            const DazodoSousOperation& was = kept.lineCopies[i];
            const bool same = recorded
                                  ? line.hdr.id == desktop
                                  : line.numero_sousop == was.numero_sousop && line.montant == was.montant &&
                                        std::memcmp(line.libelle, was.libelle, sizeof(line.libelle)) == 0;
            if ((line.hdr.flags & OHF_IDD) && ofOperation(line) && same)
                item.recordIndex = int32_t(r);
        }
    }
    return operation != kEntryGone;
}

void CDazodoDataStore::MergeReloaded(const DazodoOperation& operation)
{
    SaisieEntry now = mEntry;
    LoadEntry(operation, now);
    SaisieEntry& typed = mEntry;
    const SaisieEntry& before = mLoaded;
    // Each field: what the person changed stays; what they left takes the record as it now is.
    auto merge = [&](EntryField field, auto member) {
        auto& mine = typed.*member;
        const auto& was = before.*member;
        const auto& is = now.*member;
        if (mine == was)
            mine = is;
        else if (is != was && is != mine)
            mConflicts.push_back(field);
    };
    // Texts by what they read, whatever the field holds past their end.
    auto mergeText = [&](EntryField field, auto member) {
        auto& text = typed.*member;
        const std::string mine = DazodoText(text), was = DazodoText(before.*member),
                          is = DazodoText(now.*member);
        if (mine == was)
            std::memcpy(text, now.*member, sizeof(text));
        else if (is != was && is != mine)
            mConflicts.push_back(field);
    };
    merge(kFieldCompte, &SaisieEntry::comptePos);
    mergeText(kFieldLibelle, &SaisieEntry::libelle);
    merge(kFieldDate, &SaisieEntry::date);
    merge(kFieldVirement, &SaisieEntry::virement);
    merge(kFieldVirement, &SaisieEntry::compteDestPos);
    merge(kFieldCote, &SaisieEntry::recette);
    merge(kFieldMontant, &SaisieEntry::montant);
    merge(kFieldDevise, &SaisieEntry::devisePos);
    merge(kFieldMode, &SaisieEntry::modePos);
    mergeText(kFieldNumero, &SaisieEntry::numero);
    merge(kFieldEtat, &SaisieEntry::etat);
    merge(kFieldCategorie, &SaisieEntry::categoriePos);
    merge(kFieldMois, &SaisieEntry::mois);
    merge(kFieldAffectation, &SaisieEntry::affectationPos);
    merge(kFieldValeur, &SaisieEntry::dateValeur);
    mConflicts.erase(std::unique(mConflicts.begin(), mConflicts.end()), mConflicts.end());
    mLoaded = now;
}
