// The lines of the list screens: register, balances, analysis and its detail, objectives and
// search results, computed from the records and the global settings.

#include "handheld/app/CDazodoDataStore.h"

#include <ctime>

namespace {

bool FlagSet(uint32_t flags, uint32_t bit)
{
    // True when at least one bit of the mask is set, so a mask of several bits does not need them
    // all.
    return (flags & bit) != 0;
}

// Each of the three states has its own option bit, and a record passes only when the bit of its
// own state is on. With all three bits off nothing passes, and a state outside the three never
// does.
bool StateShown(uint32_t options, uint8_t etat)
{
    return (etat == kEtatPrevu && (options & kOptionCountPrevu)) ||
           (etat == kEtatEngage && (options & kOptionCountEngage)) ||
           (etat == kEtatPointe && (options & kOptionCountPointe));
}

// Adding 5 before the division by ten rounds a positive ratio to the nearest percent: 126 per
// mille gives 131 / 10 = 13. Below zero the division truncates towards zero, so -126 gives -121 /
// 10 = -12 where RoundedPercent gives -13. A zero whole yields 0 instead of reaching the division.
int Percent(int64_t amount, int64_t whole)
{
    return whole == 0 ? 0 : int((PerMille(amount, whole) + 5) / 10);
}

// The nearest whole percentage, a half going away from zero.
int RoundedPercent(int64_t amount, int64_t whole)
{
    if (whole == 0)
        return 0;
    const int64_t p = PerMille(amount, whole);
    return int(p >= 0 ? (p + 5) / 10 : (p - 5) / 10);
}

// Zero-based as in struct tm: January is 0 and December 11, the two values PickedMonth tests for.
int MonthOf(uint32_t date)
{
    return CDazodoDataStore::LocalOf(date).tm_mon;
}

} // namespace

uint32_t CDazodoDataStore::DisplayCurrency() const
{
    return GetCurrencyCode(IndexOfNth(kKindDevise, mData.global.devisePos));
}

// compteChoice is one-based with 0 for all accounts, so 1 asks IndexOfNth for position 0. A
// negative result means no single account, and callers test it before they index comptes.
int CDazodoDataStore::ChosenCompteIndex() const
{
    return mData.global.compteChoice <= 0 ? -1 : IndexOfNth(kKindCompte, mData.global.compteChoice - 1);
}

// True for an engaged, non-zero operation whose payment mode is of type 2 or 3 with the deferred
// debit rule. An operation without a mode, or whose mode is not found, is not counted.
// FillRegisterLines and FillBalanceLines both rely on this test, which keeps the register of this
// kind in step with the balance column.
bool CDazodoDataStore::IsEncours(const DazodoOperation& op, int64_t signedAmount) const
{
    if (op.etat != kEtatEngage || signedAmount == 0 || op.mode_id == 0)
        return false;
    const int mode = FindById(kKindMode, op.mode_id, FlagSet(op.hdr.flags, OHF_IDD_MODE), op.compte_id);
    if (mode < 0)
        return false;
    const DazodoMode& m = mData.modes[size_t(mode)];
    return (m.type == 2 || m.type == 3) && m.regle_debit == kRegleDiffere;
}

// A negative balanceKind lists the chosen month's operations under the state filter. Kinds 0 to 2
// list what makes up one of the three balances, headed by an opening line, and a higher kind lists
// the operations IsEncours accepts, without an opening line. Lines follow record order.
void CDazodoDataStore::FillRegisterLines(int balanceKind, std::vector<RegisterLine>& lines) const
{
    lines.clear();
    const DazodoGlobalData& g = mData.global;
    const uint32_t display = DisplayCurrency();
    const int chosen = ChosenCompteIndex();
    const uint32_t compte = chosen < 0 ? 0 : mData.comptes[size_t(chosen)].hdr.id;
    const uint32_t groupe = mCurrentGroupe.hdr.id;
    const uint32_t start = FirstDayOfMonth(g.periodDate);
    // The month is a half-open range: start belongs to it, end is the first day of the following
    // month and does not. Comparing with < end therefore needs no knowledge of the month's length.
    const uint32_t end = FirstDayOfNextMonth(g.periodDate);
    if (balanceKind >= 0 && balanceKind <= 2) {
        RegisterLine report;
        // The index -2 marks the opening line, which has no operation behind it; a reader must
        // check for it before indexing operations. The line is pushed even when its sum is zero.
        report.operationIndex = -2;
        for (const DazodoCompte& c : mData.comptes) {
            if (c.hdr.groupe_id != groupe || (compte != 0 && c.hdr.id != compte))
                continue;
            int64_t solde = balanceKind == 0   ? c.solde_pointe
                            : balanceKind == 1 ? c.solde_reel
                                               : c.solde_final;
            // Each account may have its own currency, so its balance is converted before it joins
            // the sum.
            ConvertAmount(c.devise_code, display, solde);
            AddAmount(report.montant, solde);
        }
        lines.push_back(report);
    }
    for (size_t i = 0; i < mData.operations.size(); ++i) {
        const DazodoOperation& op = mData.operations[i];
        if (FlagSet(op.hdr.flags, OHF_DELETED) || op.hdr.groupe_id != groupe ||
            (compte != 0 && op.compte_id != compte))
            continue;
        const int64_t amount = SignedAmount(op, display);
        bool counts = false;
        if (balanceKind < 0) {
            // The value date replaces the operation date only in this month view. The balance
            // kinds below go by op.date whatever the setting, as FillBalanceLines does.
            const uint32_t date = g.useDateValeur != 0 ? op.date_valeur : op.date;
            // The state options apply to the month view only; a balance fixes the states it
            // includes by its kind.
            counts = StateShown(g.options, op.etat) && date >= start && date < end;
        } else if (op.date < end) {
            counts = balanceKind == 0   ? op.etat == kEtatPointe
                     : balanceKind == 1 ? op.etat == kEtatEngage || op.etat == kEtatPointe
                     : balanceKind == 2 ? op.etat <= kEtatPointe
                                        : IsEncours(op, amount);
        }
        if (counts)
            lines.push_back({amount, int32_t(i), int8_t(op.etat)});
    }
}

// One line per account of the current group, then a total. Each line sums everything dated before
// the end of the chosen month, not just that month, and adds the account's opening balances. The
// account choice plays no part here.
void CDazodoDataStore::FillBalanceLines(std::vector<BalanceLine>& lines) const
{
    lines.clear();
    const uint32_t display = DisplayCurrency();
    const uint32_t groupe = mCurrentGroupe.hdr.id;
    const uint32_t end = FirstDayOfNextMonth(mData.global.periodDate);
    for (size_t c = 0; c < mData.comptes.size(); ++c) {
        const DazodoCompte& compte = mData.comptes[c];
        if (compte.hdr.groupe_id != groupe)
            continue;
        BalanceLine line;
        line.compteIndex = int32_t(c);
        for (const DazodoOperation& op : mData.operations) {
            if (FlagSet(op.hdr.flags, OHF_DELETED) || op.hdr.groupe_id != groupe ||
                op.compte_id != compte.hdr.id || op.date >= end)
                continue;
            const int64_t amount = SignedAmount(op, display);
            // The columns overlap, so one operation can count in several. With opening balances of
            // 100, a pointe operation of -30 and an engage one of -20, banque ends at 70 and reel
            // at 50.
            AddAmount(line.banque, op.etat == kEtatPointe ? amount : 0);
            AddAmount(line.reel, op.etat == kEtatEngage || op.etat == kEtatPointe ? amount : 0);
            AddAmount(line.final, op.etat <= kEtatPointe ? amount : 0);
            AddAmount(line.encours, IsEncours(op, amount) ? amount : 0);
        }
        int64_t sp = compte.solde_pointe, sr = compte.solde_reel, sf = compte.solde_final;
        ConvertAmount(compte.devise_code, display, sp);
        ConvertAmount(compte.devise_code, display, sr);
        ConvertAmount(compte.devise_code, display, sf);
        // Opening balances go into three columns only; encours is built from operations alone.
        AddAmount(line.banque, sp);
        AddAmount(line.reel, sr);
        AddAmount(line.final, sf);
        lines.push_back(line);
    }
    if (lines.empty())
        return;
    // Summed apart and pushed after the loop, so the total never counts itself. Its compteIndex
    // keeps the default value.
    BalanceLine total;
    for (const BalanceLine& l : lines) {
        AddAmount(total.banque, l.banque);
        AddAmount(total.reel, l.reel);
        AddAmount(total.final, l.final);
        AddAmount(total.encours, l.encours);
    }
    lines.push_back(total);
}

namespace {

// What the analysis, detail and objective lines share: the chosen account, the display
// currency, the chosen month and the records that pass the state filter and the budget month.
struct MonthScope {
    uint32_t display = 0;
    // 0 means all accounts; InScope then skips the account test, while the category loops look for
    // categories whose compte_id is 0.
    uint32_t compte = 0;
    uint32_t groupe = 0;
    uint32_t start = 0;
    // Exclusive: the first day of the month after the chosen one.
    uint32_t end = 0;
    uint32_t options = 0;
};

} // namespace

static MonthScope ScopeOf(const CDazodoDataStore& store)
{
    MonthScope s;
    s.display = store.DisplayCurrency();
    const int chosen = store.ChosenCompteIndex();
    s.compte = chosen < 0 ? 0 : store.Data().comptes[size_t(chosen)].hdr.id;
    s.groupe = store.CurrentGroupe().hdr.id;
    s.start = CDazodoDataStore::FirstDayOfMonth(store.Data().global.periodDate);
    s.end = CDazodoDataStore::FirstDayOfNextMonth(store.Data().global.periodDate);
    s.options = store.Data().global.options;
    return s;
}

namespace {

// Covers deletion, group and account only. State and budget month are tested separately by the
// callers, because a split line takes its state from its operation.
bool InScope(const MonthScope& s, const header& hdr, uint32_t compteId)
{
    return !FlagSet(hdr.flags, OHF_DELETED) && hdr.groupe_id == s.groupe &&
           (s.compte == 0 || compteId == s.compte);
}

// The operation a split line belongs to, -1 when it is gone.
int OperationOf(const CDazodoDataStore& store, const DazodoSousOperation& line)
{
    return store.FindLineOperation(line);
}

} // namespace

// Lays out one empty line per category first, then adds each record's amount to its line, and
// works out percentages once the totals are known. Operations are added in one pass and split
// lines in a second.
void CDazodoDataStore::FillAnalysisLines(std::vector<AnalysisLine>& lines) const
{
    lines.clear();
    const MonthScope s = ScopeOf(*this);
    // 0 shows all categories; otherwise the category type wanted is kind - 1, so 1 selects type 0
    // and 2 selects type 1.
    const int kind = mData.global.analyseKind;
    for (size_t i = 0; i < mData.categories.size(); ++i) {
        const DazodoCategorie& c = mData.categories[i];
        if (c.hdr.groupe_id != s.groupe || c.compte_id != s.compte || (kind != 0 && c.type != kind - 1))
            continue;
        lines.push_back({0, int32_t(i), 0, c.type});
    }
    // Index -1 collects records without a category. It exists only when all kinds are shown, which
    // is why add drops such records for the other kinds.
    if (kind == 0)
        lines.push_back({0, -1, 0, 0});
    if (lines.empty())
        return;
    int64_t expenses = 0, receipts = 0;
    // The line of a record's category: by index with an account chosen, by name otherwise.
    auto add = [&](uint32_t categorieId, uint32_t compteId, int64_t amount) {
        if (kind != 0 && categorieId == 0)
            return;
        const int own = categorieId == 0 ? -1 : FindById(kKindCategorie, categorieId, 0, compteId);
        if (categorieId != 0 && own < 0)
            return; // a category no record holds counts nowhere
        // Stops at the first match, so an amount is counted once even if two listed categories
        // share a name.
        for (AnalysisLine& line : lines) {
            bool match = false;
            if (own < 0)
                match = line.categorieIndex == -1;
            else if (line.categorieIndex >= 0)
                match = s.compte != 0 ? line.categorieIndex == own
                                      : DazodoText(mData.categories[size_t(own)].nom) ==
                                            DazodoText(mData.categories[size_t(line.categorieIndex)].nom);
            if (!match)
                continue;
            AddAmount(line.montant, amount);
            // The amount enters a running total under the same condition that later picks the
            // line's percentage base; the two must stay alike. Uncategorised amounts go to
            // expenses whatever their sign.
            AddAmount((line.categorieIndex >= 0 && line.type != 0 ? receipts : expenses), amount);
            return;
        }
    };
    for (const DazodoOperation& op : mData.operations) {
        if (!InScope(s, op.hdr, op.compte_id) || !StateShown(s.options, op.etat) ||
            !IsBudgetMonthInPeriod(op.mois, op.date, s.start, s.end))
            continue;
        // A split operation gives only its remainder here, since the next loop counts its split
        // lines under their own categories. Using the full amount would count the split part
        // twice.
        add(op.categorie_id, op.compte_id,
            op.nbsousop != 0 ? OperationRemainder(op, s.display) : SignedAmount(op, s.display));
    }
    for (const DazodoSousOperation& line : mData.sousOperations) {
        if (!InScope(s, line.hdr, line.compte_id))
            continue;
        const int op = OperationOf(*this, line);
        if (op < 0)
            continue;
        const DazodoOperation& operation = mData.operations[size_t(op)];
        // State and date come from the parent operation, but the budget month is the split line's
        // own, so parts of one operation can fall in different months.
        if (FlagSet(operation.hdr.flags, OHF_DELETED) || !StateShown(s.options, operation.etat) ||
            !IsBudgetMonthInPeriod(line.mois, operation.date, s.start, s.end))
            continue;
        add(line.categorie_id, line.compte_id, SignedSousOpAmount(line, s.display));
    }
    // Each line is measured against its own side: an expense of -50 out of -200 is 250 per mille,
    // shown as 25, whatever the receipts are.
    for (AnalysisLine& line : lines)
        line.pourcent =
            Percent(line.montant, line.categorieIndex >= 0 && line.type != 0 ? receipts : expenses);
    // Index -2 marks the total, which is the net of both sides. With both kinds listed, the
    // percentages above it need not add up to 100.
    lines.push_back({expenses + receipts, -2, 100, 0});
}

namespace {

// The detail lines' percentages of their total, the lines by date when asked, the total last.
void FinishDetail(std::vector<DetailLine>& lines, bool byDate)
{
    if (lines.empty())
        return;
    int64_t total = 0;
    for (const DetailLine& l : lines)
        AddAmount(total, l.montant);
    // Percentages are taken before the total is appended; a total of zero gives 0 on each line.
    for (DetailLine& l : lines)
        l.pourcent = RoundedPercent(l.montant, total);
    // Sorts by swapping lines a gap apart until a pass makes no swap, then halves the gap: five
    // lines use gaps 2 and 1. The final gap of 1 guarantees full date order. Lines of the same
    // date may change their relative order, and with byDate false the gap is 0 and nothing moves.
    size_t gap = byDate ? lines.size() / 2 : 0;
    while (gap > 0) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (size_t i = 0; i + gap < lines.size(); ++i) {
                // The strict comparison matters: swapping equal dates would keep the pass loop
                // running forever.
                if (lines[i].date > lines[i + gap].date) {
                    std::swap(lines[i], lines[i + gap]);
                    swapped = true;
                }
            }
        }
        gap /= 2;
    }
    // Appended after the sort so that the total stays last.
    DetailLine last;
    last.montant = total;
    last.pourcent = 100;
    lines.push_back(last);
}

} // namespace

// Lists the records behind one analysis line, using the same scope, state and month tests as
// FillAnalysisLines; a change to a filter there belongs here too.
void CDazodoDataStore::FillDetailLines(int detailCategory, std::vector<DetailLine>& lines) const
{
    lines.clear();
    const MonthScope s = ScopeOf(*this);
    // An index outside the categories, such as the -1 of the uncategorised line, asks for records
    // without a category.
    const bool none = detailCategory < 0 || size_t(detailCategory) >= mData.categories.size();
    const uint32_t id = none ? 0 : mData.categories[size_t(detailCategory)].hdr.id;
    const std::string name = none ? std::string() : DazodoText(mData.categories[size_t(detailCategory)].nom);
    auto fits = [&](uint32_t categorieId, uint32_t compteId) {
        if (none)
            return categorieId == 0;
        if (s.compte != 0)
            return categorieId == id;
        // Without a chosen account, categories of different accounts count as one when their names
        // are equal, so the record's category is found through its own account and compared by
        // name.
        const int own = categorieId == 0 ? -1 : FindById(kKindCategorie, categorieId, 0, compteId);
        return own >= 0 && DazodoText(mData.categories[size_t(own)].nom) == name;
    };
    for (size_t i = 0; i < mData.operations.size(); ++i) {
        const DazodoOperation& op = mData.operations[i];
        if (!InScope(s, op.hdr, op.compte_id) || !StateShown(s.options, op.etat) ||
            !IsBudgetMonthInPeriod(op.mois, op.date, s.start, s.end) || !fits(op.categorie_id, op.compte_id))
            continue;
        DetailLine line;
        line.date = op.date;
        line.etat = op.etat;
        line.operationIndex = int32_t(i);
        if (op.nbsousop == 0) {
            line.montant = SignedAmount(op, s.display);
        } else {
            // Kind 2 marks the remainder of a split operation. When nothing remains the operation
            // gets no line, and only its split lines can appear.
            line.kind = 2;
            line.montant = OperationRemainder(op, s.display);
            if (line.montant == 0)
                continue;
        }
        lines.push_back(line);
    }
    for (size_t i = 0; i < mData.sousOperations.size(); ++i) {
        const DazodoSousOperation& sl = mData.sousOperations[i];
        if (!InScope(s, sl.hdr, sl.compte_id) || !fits(sl.categorie_id, sl.compte_id))
            continue;
        const int op = OperationOf(*this, sl);
        if (op < 0)
            continue;
        const DazodoOperation& operation = mData.operations[size_t(op)];
        if (FlagSet(operation.hdr.flags, OHF_DELETED) || !StateShown(s.options, operation.etat) ||
            !IsBudgetMonthInPeriod(sl.mois, operation.date, s.start, s.end))
            continue;
        DetailLine line;
        line.montant = SignedSousOpAmount(sl, s.display);
        line.date = operation.date;
        line.etat = operation.etat;
        // The line points to both the parent operation and the split line, with kind 1 telling it
        // apart from a remainder.
        line.operationIndex = op;
        line.sousopIndex = int32_t(i);
        line.kind = 1;
        lines.push_back(line);
    }
    // The analysis detail keeps its lines in record order.
    FinishDetail(lines, false);
}

// One line per category that has an objective, comparing it with the operations of the budget
// month, then a total. Categories are those of the chosen account, or those with compte_id 0 when
// none is chosen.
void CDazodoDataStore::FillObjectiveLines(std::vector<ObjectiveLine>& lines) const
{
    lines.clear();
    const MonthScope s = ScopeOf(*this);
    ObjectiveLine total;
    for (size_t i = 0; i < mData.categories.size(); ++i) {
        const DazodoCategorie& c = mData.categories[i];
        if (c.hdr.groupe_id != s.groupe || c.objectif == 0 || c.compte_id != s.compte)
            continue;
        ObjectiveLine line;
        line.categorieIndex = int32_t(i);
        // An objective is held in its account's currency, or in the group's when the category has
        // no account or the account is not found.
        uint32_t from = mCurrentGroupe.devise_code;
        if (c.compte_id != 0) {
            const int account = FindById(kKindCompte, c.compte_id, 0, 0);
            from = account < 0 ? from : mData.comptes[size_t(account)].devise_code;
        }
        line.objectif = int64_t(c.objectif);
        ConvertAmount(from, s.display, line.objectif);
        // Objectives other than type 1 are turned negative to match the sign of expenses: a target
        // of 300 becomes -300, and -150 spent then reads as 50 percent.
        if (c.type != 1)
            line.objectif = -line.objectif;
        const std::string name = DazodoText(c.nom);
        for (const DazodoOperation& op : mData.operations) {
            if (!InScope(s, op.hdr, op.compte_id) || !StateShown(s.options, op.etat) ||
                !IsBudgetMonthInPeriod(op.mois, op.date, s.start, s.end) || op.categorie_id == 0)
                continue;
            // Equal ids settle the match at once; the lookup by name is needed only when all
            // accounts are shown.
            bool fits = op.categorie_id == c.hdr.id;
            if (s.compte == 0 && !fits) {
                const int own = FindById(kKindCategorie, op.categorie_id, 0, op.compte_id);
                fits = own >= 0 && DazodoText(mData.categories[size_t(own)].nom) == name;
            }
            if (fits)
                AddAmount(line.realise, SignedAmount(op, s.display));
        }
        AddAmount(total.objectif, line.objectif);
        AddAmount(total.realise, line.realise);
        lines.push_back(line);
    }
    if (lines.empty())
        return;
    // The total joins the list before the percentages are computed, so it gets its own ratio of
    // the summed amounts rather than a sum of the lines' percentages.
    lines.push_back(total);
    for (ObjectiveLine& line : lines)
        line.pourcent = Percent(line.realise, line.objectif);
}

void CDazodoDataStore::FillResultLines(std::vector<ResultLine>& lines) const
{
    lines.clear();
    // The criteria are prepared once per fill and the result is reused for each record.
    const SearchRun run = mCriteria.Prepare(*this);
    const uint32_t display = DisplayCurrency();
    int64_t total = 0;
    for (size_t i = 0; i < mData.operations.size(); ++i) {
        if (!mCriteria.MatchOperation(*this, run, mData.operations[i]))
            continue;
        const int64_t amount = SignedAmount(mData.operations[i], display);
        lines.push_back({amount, int32_t(i)});
        AddAmount(total, amount);
    }
    // Index -1 marks the total line; an empty search yields no total.
    if (!lines.empty())
        lines.push_back({total, -1});
}

// Breaks the search results down to split lines. Operations and split lines are matched
// separately, then FinishDetail merges both by date and adds percentages and the total.
void CDazodoDataStore::FillResultDetailLines(std::vector<DetailLine>& lines) const
{
    lines.clear();
    const SearchRun run = mCriteria.Prepare(*this);
    const uint32_t display = DisplayCurrency();
    for (size_t i = 0; i < mData.operations.size(); ++i) {
        const DazodoOperation& op = mData.operations[i];
        if (!mCriteria.MatchOperation(*this, run, op))
            continue;
        DetailLine line;
        line.date = op.date;
        line.etat = op.etat;
        line.operationIndex = int32_t(i);
        // 0 is a plain operation, 2 the remainder of a split one, and 1, set in the next loop, a
        // split line.
        line.kind = op.nbsousop == 0 ? 0 : 2;
        line.montant = op.nbsousop == 0 ? SignedAmount(op, display) : OperationRemainder(op, display);
        if (line.kind == 2 && line.montant == 0)
            continue;
        lines.push_back(line);
    }
    for (size_t i = 0; i < mData.sousOperations.size(); ++i) {
        const DazodoSousOperation& sl = mData.sousOperations[i];
        if (!mCriteria.MatchSplitLine(*this, run, sl))
            continue;
        const int op = OperationOf(*this, sl);
        DetailLine line;
        line.montant = SignedSousOpAmount(sl, display);
        line.date = mData.operations[size_t(op)].date;
        line.etat = mData.operations[size_t(op)].etat;
        line.operationIndex = op;
        line.sousopIndex = int32_t(i);
        line.kind = 1;
        lines.push_back(line);
    }
    FinishDetail(lines, true);
}

// Returns true only when the operation changed. An index out of range or an operation already
// pointe leaves the record, its value date and the dirty mark untouched.
bool CDazodoDataStore::TickOperation(int operationIndex, uint32_t valueDate)
{
    if (operationIndex < 0 || size_t(operationIndex) >= mData.operations.size())
        return false;
    DazodoOperation& op = mData.operations[size_t(operationIndex)];
    if (op.etat == kEtatPointe)
        return false;
    // The mask names exactly the two fields written below; writing another field here means
    // extending it.
    NoteHandheldChange(op, kChangedEtat | kChangedDateValeur);
    op.date_valeur = valueDate;
    op.etat = kEtatPointe;
    dirty = true;
    return true;
}

// Treats December and January as neighbours whatever year was picked. With the period in December,
// picking January gives the first day of the following month, hence the next year, even if the
// picked date lies in the same year. The reverse step goes back to the previous December. Other
// picks are returned unchanged, day included.
uint32_t CDazodoDataStore::PickedMonth(uint32_t picked) const
{
    const int m = MonthOf(picked);
    const int p = MonthOf(mData.global.periodDate);
    if (m == 0 && p == 11)
        return FirstDayOfNextMonth(mData.global.periodDate);
    if (m == 11 && p == 0)
        return FirstDayOfPreviousMonth(mData.global.periodDate);
    return picked;
}
