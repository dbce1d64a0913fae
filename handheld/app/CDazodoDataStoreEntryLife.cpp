// The entry screen's working record through its life: opened new or on an operation, dated,
// validated and cleared for the next one, cancelled, kept as the template a close or a minimise
// stores, and kept by the ids of what it names across a sync's reload.

#include "handheld/app/CDazodoDataStore.h"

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
    SaisieEntry& last = mData.global.lastEntry;
    if (last.comptePos != mEntry.comptePos)
        last.modePos = last.categoriePos = last.affectationPos = 0;
    const uint32_t dated = NewEntryDate(now);
    mEntry = last;
    if (!SameDay(LocalOf(mEntry.date), LocalOf(dated)) || mEntry.date == 0)
        mEntry.mois = int16_t(LocalOf(dated).tm_mon);
    mEntry.date = dated;
    const int mode = EntryRecordIndex(kKindMode, mEntry.modePos);
    if (mode < 0)
        mEntry.dateValeur = mEntry.date;
    else
        ComputeValueDate(mEntry.date, mEntry.recette != 0, mData.modes[size_t(mode)], mEntry.dateValeur);
}

void CDazodoDataStore::BeginExistingEntry(int operationIndex)
{
    if (operationIndex < 0 || size_t(operationIndex) >= mData.operations.size()) {
        mTarget = EntryTarget{};
        mTarget.index = kEntryGone;
        return;
    }
    const DazodoOperation& op = mData.operations[size_t(operationIndex)];
    mTarget = {op.hdr.id, op.hdr.flags & OHF_IDD, op.compte_id, operationIndex};
    LoadEntry(op, mEntry);
}

int CDazodoDataStore::EditedOperation()
{
    if (mTarget.index == -1 || mTarget.index == kEntryGone)
        return mTarget.index;
    auto same = [&](const DazodoOperation& op) {
        return op.hdr.id == mTarget.id && (op.hdr.flags & OHF_IDD) == mTarget.idd &&
               op.compte_id == mTarget.compte && !(op.hdr.flags & OHF_DELETED);
    };
    const auto& ops = mData.operations;
    if (size_t(mTarget.index) < ops.size() && same(ops[size_t(mTarget.index)]))
        return mTarget.index;
    for (size_t i = 0; i < ops.size(); ++i)
        if (same(ops[i]))
            return mTarget.index = int32_t(i);
    return mTarget.index = kEntryGone;
}

void CDazodoDataStore::PickEntryDate(uint32_t date, uint32_t now)
{
    SaisieEntry& e = mEntry;
    const std::tm old = LocalOf(e.date);
    e.date = date;
    const std::tm picked = LocalOf(date);
    // Only a new entry's day is the person's choice for the next new entries.
    if (!EditingExisting()) {
        uint32_t& options = mData.global.options;
        options = SameDay(picked, LocalOf(now)) ? options & ~kOptionKeepEntryDate : options | kOptionKeepEntryDate;
    }
    if (e.etat != kEtatPointe) {
        const int mode = EntryRecordIndex(kKindMode, e.modePos);
        if (mode < 0)
            e.dateValeur = e.date;
        else
            ComputeValueDate(e.date, e.recette != 0, mData.modes[size_t(mode)], e.dateValeur);
    }
    if (e.mois == old.tm_mon)
        e.mois = int16_t(picked.tm_mon);
}

void CDazodoDataStore::PickEntryCategory(int position)
{
    mEntry.categoriePos = int16_t(position);
    const int index = EntryRecordIndex(kKindCategorie, position);
    if (index >= 0)
        mEntry.recette = mData.categories[size_t(index)].type == 0 ? 0 : 1;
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
    mEntry = last;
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
    if (compte >= 0)
        names.compte.id = mData.comptes[size_t(compte)].hdr.id;
    if (entry.virement != 0 && entry.compteDestPos >= 0 && size_t(entry.compteDestPos) < mData.comptes.size())
        names.destination.id = mData.comptes[size_t(entry.compteDestPos)].hdr.id;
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
    };
    name(kKindMode, entry.modePos, names.mode);
    name(kKindCategorie, entry.categoriePos, names.categorie);
    name(kKindAffectation, entry.affectationPos, names.affectation);
    return names;
}

void CDazodoDataStore::PlaceNames(const KeptEntry::Names& names, SaisieEntry& entry)
{
    const int compte = FindById(kKindCompte, names.compte.id, 0, 0);
    entry.comptePos = int16_t(compte < 0 ? 0 : PositionOf(kKindCompte, compte));
    const int destination = FindById(kKindCompte, names.destination.id, 0, 0);
    entry.compteDestPos = int16_t(destination);
    if (destination < 0)
        entry.virement = 0;
    const int devise = FindCurrencyByCode(names.devise);
    entry.devisePos = int16_t(devise < 0 ? 0 : PositionOf(kKindDevise, devise));
    const AccountScope scope(mEntry, entry.comptePos);
    const uint32_t owner = CurrentCompteId();
    auto place = [&](int kind, const KeptReference& from) {
        return int16_t(from.id == 0 || from.owner != owner ? 0
                                                           : EntryPosition(kind, FindById(kind, from.id, 0, owner)));
    };
    entry.modePos = place(kKindMode, names.mode);
    entry.categoriePos = place(kKindCategorie, names.categorie);
    entry.affectationPos = place(kKindAffectation, names.affectation);
}

KeptEntry CDazodoDataStore::KeepEntry()
{
    KeptEntry kept;
    kept.groupe = mCurrentGroupe.hdr.id;
    kept.entry = NamesOf(mEntry);
    kept.last = NamesOf(mData.global.lastEntry);
    for (const SaisieSplitItem& item : mSplitItems) {
        SaisieEntry line = item.entry;
        line.comptePos = mEntry.comptePos; // a line's category is its operation's account's
        kept.lines.push_back(NamesOf(line));
        KeptReference record;
        if (item.recordIndex >= 0 && size_t(item.recordIndex) < mData.sousOperations.size()) {
            const DazodoSousOperation& r = mData.sousOperations[size_t(item.recordIndex)];
            record = {r.hdr.id, r.compte_id};
        }
        kept.lineRecords.push_back(record);
    }
    return kept;
}

bool CDazodoDataStore::RestoreEntry(const KeptEntry& kept)
{
    // Another group came in: what the entry named is not there (the group's selection reset it).
    if (kept.groupe != mCurrentGroupe.hdr.id) {
        mSplitItems.clear();
        return EditedOperation() != kEntryGone;
    }
    PlaceNames(kept.entry, mEntry);
    PlaceNames(kept.last, mData.global.lastEntry);
    const int operation = EditedOperation();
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
        for (size_t r = 0; r < mData.sousOperations.size(); ++r) {
            const DazodoSousOperation& line = mData.sousOperations[r];
            if (line.hdr.id == record.id && line.compte_id == record.owner && line.priop_id == op.hdr.id &&
                line.hdr.groupe_id == op.hdr.groupe_id && !(line.hdr.flags & OHF_DELETED)) {
                item.recordIndex = int32_t(r);
                break;
            }
        }
    }
    return operation != kEntryGone;
}
