/*
 * Compares two records by one sort key, for lists that may mix accounts, operations and split
 * lines. CompareOperations picks the fields for the key; the functions for split lines first ask
 * IsLineKey whether the line answers with its own fields, and otherwise pass its parent to
 * CompareOperations. Names, dates, numbers and amounts end in helpers that give -1, 0 or 1, so a
 * result can be negated to turn the order round. The code maps at the end give a fixed default for
 * unknown values.
 */
#include "model/account/RecordOrderings.h"

#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "port/sys/Collation.h"

#include <string_view>

namespace {

// Brings a collation result of whatever size down to -1, 0 or 1, which the negation in
// CompareOpWithSousOp and the callers count on.
int32_t Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool IsPresent(CPResourceSet& set, int16_t id)
{
    return id != 0 && set.Exists(id);
}

int32_t CompareViews(std::string_view a, std::string_view b)
{
    return Sign(port::CompareText(a, b, false));
}

// A text field of a record; a damaged length byte never reads past the field.
template <size_t N> std::string_view FieldText(const uint8_t (&field)[N])
{
    const size_t length = field[0] < N ? field[0] : N - 1;
    return {reinterpret_cast<const char*>(field + 1), length};
}

int32_t CompareNumbers(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t CompareMoments(CPDate a, CPDate b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The name of a record of one type in an account's record storage; false when the id is 0 or
// the account holds no such record.
class ReferenceName {
public:
    ReferenceName(VRLCompte& compte, uint32_t type) : mStorage(compte.GetStorage())
    {
        // The type is mapped once here and the key serves each lookup until the destructor
        // releases it.
        mKey = mStorage.MapType(type);
    }
    ~ReferenceName() { mStorage.ReleaseType(mKey); }
    // A copy would release the same key a second time.
    ReferenceName(const ReferenceName&) = delete;
    ReferenceName& operator=(const ReferenceName&) = delete;

    bool Get(int16_t id, Str255& name)
    {
        if (id == 0 || !mStorage.Exists(mKey, id)) {
            return false;
        }
        mStorage.GetName(mKey, id, name);
        return true;
    }

private:
    // Borrowed from the account, which must outlive this object.
    CPResourceStorage& mStorage;
    uint32_t mKey = 0;
};

// The names of two referenced records, each looked up in its own account.
int32_t CompareReferences(VRLCompte& compte1, int16_t id1, VRLCompte& compte2, int16_t id2, uint32_t type)
{
    // Each side maps the type for itself, so one account passed twice is mapped twice and released
    // twice.
    ReferenceName names1(compte1, type);
    ReferenceName names2(compte2, type);
    Str255 name1;
    Str255 name2;
    const bool present1 = names1.Get(id1, name1);
    const bool present2 = names2.Get(id2, name2);
    if (!present1 || !present2) {
        // Present counts 1 and absent 0: an absent first reference gives 0 - 1 = -1 and sorts
        // first, and two absent ones are equal.
        return int32_t(present1) - int32_t(present2);
    }
    return CompareViews(name1.View(), name2.View());
}

// The fields that operations and split lines share for sorting.
struct LineFields {
    // A view into the record's own bytes, so the record must outlive these fields.
    std::string_view label;
    int16_t categoryId;
    uint16_t month;
    double amount;
    int16_t tvaId;
    double tvaAmount;
    int16_t affectationId;
};

// Operations and split lines name these fields alike.
template <typename R> LineFields FieldsOf(const R& record)
{
    return {FieldText(record.label), record.categoryId,   record.month, record.amount, record.tvaId,
            record.tvaAmount,        record.affectationId};
}

// Tells which keys a split line answers itself. Keep the list in step with CompareLineFields: a
// key added only here compares equal there, and one added only there is never reached, since
// callers test this first.
bool IsLineKey(uint8_t key)
{
    switch (key) {
    case kSortLibelle:
    case kSortCategorie:
    case kSortMois:
    case kSortMontant:
    case kSortTauxTVA:
    case kSortMontantTVA:
    case kSortMontantHT:
    case kSortAffectation:
        return true;
    default:
        return false;
    }
}

// The keys a split line answers with its own fields (month: the month alone).
int32_t CompareLineFields(VRLCompte& compte1, const LineFields& a, VRLCompte& compte2, const LineFields& b,
                          uint8_t key)
{
    switch (key) {
    case kSortLibelle:
        return CompareViews(a.label, b.label);
    case kSortCategorie:
        return CompareReferences(compte1, a.categoryId, compte2, b.categoryId, Categorie::kResourceType);
    case kSortMois:
        return CompareNumbers(a.month, b.month);
    case kSortMontant:
        return CompareAmounts(a.amount, b.amount);
    case kSortTauxTVA:
        return CompareReferences(compte1, a.tvaId, compte2, b.tvaId, TauxTVA::kResourceType);
    case kSortMontantTVA:
        return CompareAmounts(a.tvaAmount, b.tvaAmount);
    case kSortMontantHT:
        // The amount without its VAT: -120 with a VAT of -20 compares as -100, and debits still
        // come first.
        return CompareAmounts(a.amount - a.tvaAmount, b.amount - b.tvaAmount);
    case kSortAffectation:
        return CompareReferences(compte1, a.affectationId, compte2, b.affectationId,
                                 Affectation::kResourceType);
    default:
        return 0;
    }
}

int32_t ComparePaddedNumbers(const OperationRecord& a, const OperationRecord& b,
                             PStr (*format)(const OperationRecord&, PStr))
{
    // Both formatted texts must exist at once for the comparison, hence two buffers, each with
    // room for the length byte and 255 characters.
    uint8_t textA[kPStringMax + 1];
    uint8_t textB[kPStringMax + 1];
    return CompareViews(PStringView(format(a, textA)), PStringView(format(b, textB)));
}

int32_t CompareFileNames(VRLCompte& compte1, VRLCompte& compte2)
{
    Str255 name1;
    Str255 name2;
    compte1.GetFileName(name1);
    compte2.GetFileName(name2);
    return CompareViews(name1.View(), name2.View());
}

double TitreQuantity(const OperationRecord& record)
{
    // An operation without the flag counts as 0, so it sorts after negative quantities and before
    // positive ones, whatever its quantity field holds.
    return record.isTitre != 0 ? record.quantity : 0.0;
}

// One table serves both directions: position 5 gives type 2, and type 2 is found again at position
// 5. Neither a type nor a position may appear twice.
constexpr uint8_t kTypeCodes[] = {1, 3, 5, 6, 2, 4, 7}; // position 1 to 7 -> account type

struct KindIndex {
    uint8_t kind;
    uint8_t index;
};
// Kinds are not contiguous: kind 8 stands at position 5 and kind 4 at position 6, so the table is
// searched and not indexed.
constexpr KindIndex kKindIndexes[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {8, 5}, {4, 6}};

} // namespace

int32_t CompareTexts(ConstPStr a, ConstPStr b)
{
    return CompareViews(PStringView(a), PStringView(b));
}

// The sign decides first, and zero counts as a credit. Between two debits the numeric order is
// reversed: for -10 and -50, a < b is false while aDebit is true, so the result is -1 and -10
// comes first. For 5 and 80, a < b is true and aDebit false, which also gives -1.
int32_t CompareAmounts(double a, double b)
{
    const bool aDebit = a < 0.0;
    const bool bDebit = b < 0.0;
    if (aDebit != bDebit) {
        return aDebit ? -1 : 1;
    }
    if (a == b) {
        return 0;
    }
    // Debits nearest zero first, credits ascending.
    return (a < b) == aDebit ? 1 : -1;
}

int32_t CompareItemsByName(CPResourceSet& set1, int16_t id1, CPResourceSet& set2, int16_t id2)
{
    // Names are read only once both ids are known to be held; otherwise presence alone decides.
    const bool present1 = IsPresent(set1, id1);
    const bool present2 = IsPresent(set2, id2);
    if (!present1 || !present2) {
        return int32_t(present1) - int32_t(present2);
    }
    Str255 name1;
    Str255 name2;
    set1.GetName(id1, name1);
    set2.GetName(id2, name2);
    return CompareViews(name1.View(), name2.View());
}

int32_t CompareOperations(VRLCompte& compte1, const OperationRecord& operation1, VRLCompte& compte2,
                          const OperationRecord& operation2, uint8_t key)
{
    const OperationRecord& a = operation1;
    const OperationRecord& b = operation2;
    switch (key) {
    case kSortDate:
        return CompareMoments(a.date, b.date);
    case kSortDatePointage:
        return CompareMoments(GetOperationEffectiveDate(a), GetOperationEffectiveDate(b));
    case kSortNoPiece:
        return ComparePaddedNumbers(a, b, FormatNoPiece);
    case kSortMode:
        return CompareReferences(compte1, a.modeId, compte2, b.modeId, Mode::kResourceType);
    // The month is also a line key, but this case catches it first for two operations, so that the
    // year of the date counts before the month field: month 12 of a 2023 date precedes month 1 of
    // a 2024 date.
    case kSortMois: {
        const int32_t years = CompareNumbers(GetYearOfDate(a.date.Stored()), GetYearOfDate(b.date.Stored()));
        return years != 0 ? years : CompareNumbers(a.month, b.month);
    }
    case kSortEtat:
        // The operands are swapped, so the higher state sorts first.
        return CompareNumbers(b.state, a.state);
    case kSortReleve:
        return ComparePaddedNumbers(a, b, FormatReleve);
    case kSortVirement:
        return CompareReferences(compte1, a.targetId, compte2, b.targetId, CompteTarget::kResourceType);
    case kSortDevise:
        return CompareAmounts(a.amount, b.amount);
    case kSortCreation:
        return CompareMoments(CPDate::FromStored(a.header.created), CPDate::FromStored(b.header.created));
    case kSortModification:
        return CompareMoments(CPDate::FromStored(a.header.modified), CPDate::FromStored(b.header.modified));
    case kSortQuantite:
        return CompareAmounts(TitreQuantity(a), TitreQuantity(b));
    case kSortNote:
        // Only whether there is a reference matters: operations without one sort first, and two
        // that have one are equal.
        return CompareNumbers(a.noteRef != 0, b.noteRef != 0);
    case kSortPiece:
        return CompareNumbers(a.documentRef != 0, b.documentRef != 0);
    case kSortCompte:
        return CompareFileNames(compte1, compte2);
    case kSortTitre:
        return CompareReferences(compte1, a.titreId, compte2, b.titreId, Titre::kResourceType);
    default:
        // A key that neither switch names gives 0, so the two operations count as equal.
        return IsLineKey(key) ? CompareLineFields(compte1, FieldsOf(a), compte2, FieldsOf(b), key) : 0;
    }
}

int32_t CompareSousOperations(VRLCompte& compte1, const OperationRecord& parent1,
                              const SousOperationRecord& line1, VRLCompte& compte2,
                              const OperationRecord& parent2, const SousOperationRecord& line2, uint8_t key)
{
    // Line keys never look at the parents; for the other keys, two lines of the same operation
    // compare equal.
    if (IsLineKey(key)) {
        return CompareLineFields(compte1, FieldsOf(line1), compte2, FieldsOf(line2), key);
    }
    return CompareOperations(compte1, parent1, compte2, parent2, key);
}

int32_t CompareSousOpWithOp(VRLCompte& compte1, const OperationRecord& parent1,
                            const SousOperationRecord& line1, VRLCompte& compte2,
                            const OperationRecord& operation2, uint8_t key)
{
    // The operation is reduced to the same fields as the line, so that one comparison serves both.
    if (IsLineKey(key)) {
        return CompareLineFields(compte1, FieldsOf(line1), compte2, FieldsOf(operation2), key);
    }
    return CompareOperations(compte1, parent1, compte2, operation2, key);
}

int32_t CompareOpWithSousOp(VRLCompte& compte1, const OperationRecord& operation1, VRLCompte& compte2,
                            const OperationRecord& parent2, const SousOperationRecord& line2, uint8_t key)
{
    // The sides are swapped and the result negated, which keeps both directions consistent; the
    // accounts must be swapped along with their records.
    return -CompareSousOpWithOp(compte2, parent2, line2, compte1, operation1, key);
}

uint8_t ClampChoice(uint8_t choice)
{
    return choice >= 1 && choice <= 3 ? choice : 0;
}

uint8_t CodeFromIndex(uint8_t index)
{
    // Positions start at 1 and the table at 0; a position outside 1 to 7 gives type 1.
    return index >= 1 && index <= 7 ? kTypeCodes[index - 1] : 1;
}

uint8_t FindCodeIndex(uint8_t code)
{
    for (uint8_t index = 1; index <= 7; ++index) {
        if (kTypeCodes[index - 1] == code) {
            return index;
        }
    }
    // An unknown type shows as position 1, which is type 1, the same default as CodeFromIndex.
    return 1;
}

uint8_t MapKindToIndex(uint8_t kind)
{
    for (const KindIndex& entry : kKindIndexes) {
        if (entry.kind == kind) {
            return entry.index;
        }
    }
    // An unknown kind falls to position 2, the place of kind 1.
    return 2;
}

uint8_t MapCodeToIndex(uint8_t index)
{
    for (const KindIndex& entry : kKindIndexes) {
        if (entry.index == index) {
            return entry.kind;
        }
    }
    // An unknown position gives kind 1, the same table entry that MapKindToIndex falls back on.
    return 1;
}
