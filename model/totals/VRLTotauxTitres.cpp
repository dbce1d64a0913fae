// The securities dimension of the totals engine.
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/totals/TitreHolding.h"
#include "model/totals/VRLTotaux.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps one item per security and a total over all of them, each with nine sets split by operation
// state. Half B takes operations whatever their date, half A only up to the end of the current
// period. BuildTitreItems seeds the items from the stored openings, then AccumulateTitre posts
// each purchase or sale and carries the change in the item's share into the total. Stored balances
// stay plain sums; sold-out ones are cleared on copies. ComputeTitreFiscData works apart, from the
// account's operations.
constexpr int kQuantity0 = 0;
constexpr int kBalance1 = 1;
constexpr int kPosition6 = 6;
constexpr int kBalance7 = 7;
constexpr int kValuation8 = 8;

void AddAt(MontantSet& set, uint8_t state, double amount)
{
    set.AddAtState(state, amount);
}

constexpr int kQuantitySold4 = 4;
constexpr int kSets = 9;

// Latent gain, state by state: the quantity's worth at `price` less its net cost. With 6 held, a
// balance of 520 and a price of 130, it is 780 - 520 = 260.
MontantSet Valuation(const MontantSet& quantity, const MontantSet& balance, double price)
{
    return MontantSet::Difference(MontantSet::Multiply(quantity, price), balance);
}

// Half A as it is shown: at each state, a position that sales brought to exactly nothing keeps
// no balance. Decided on the sums as they stand, so the order in which operations arrive (a
// rebuild's or the changes') never changes what is shown.
void ClearSoldOut(TitreTotalItem& item)
{
    for (const uint8_t state : {kStatePrevu, kStateEngage, kStatePointe}) {
        // Half B's sold quantity is read, so a sale after the period counts here too. With no sale
        // in this state, a zero quantity keeps its balance.
        if (IsNoQuantity(item.b[kQuantitySold4].AtState(state)))
            continue;
        if (IsNoQuantity(item.a[kQuantity0].AtState(state)))
            item.a[kBalance1].SetAtState(state, 0.0);
        // Buying 10 for 1000 and selling them for 1200 leaves a position of 0 and a balance of
        // -200, shown as 0.
        if (IsNoQuantity(item.a[kPosition6].AtState(state)))
            item.a[kBalance7].SetAtState(state, 0.0);
    }
}

// The item as shown, with its valuations at `price`; the stored item keeps the plain sums.
TitreTotalItem Shown(const TitreTotalItem& item, double price)
{
    TitreTotalItem shown = item;
    // Has to precede the valuations, so that a sold-out line in half A is valued from a balance of
    // 0. Half B is not cleared.
    ClearSoldOut(shown);
    shown.b[kValuation8] = Valuation(shown.b[kPosition6], shown.b[kBalance7], price);
    shown.a[kValuation8] = Valuation(shown.a[kPosition6], shown.a[kBalance7], price);
    return shown;
}

// The item's share of the total of all securities, which the account's balances read from pointé
// up: a line that pointé, pointé and engagé, or all three states hold nothing of adds no balance
// and no latent gain to them, whatever the states of its purchases and sales.
TitreTotalItem ShareOfTotal(const TitreTotalItem& shown)
{
    TitreTotalItem share = shown;
    const MontantSet& sold = shown.b[kQuantitySold4];
    LayOutHeldByState(share.a[kQuantity0], share.a[kBalance1], nullptr, sold);
    LayOutHeldByState(share.a[kPosition6], share.a[kBalance7], &share.a[kValuation8], sold);
    LayOutHeldByState(share.b[kPosition6], share.b[kBalance7], &share.b[kValuation8], sold);
    return share;
}

} // namespace

// `item` must arrive zeroed, since the opening position is added to it, not assigned. The opening
// counts as pointé and, having no date, stands in both halves. When an override answers false,
// BuildTitreItems keeps no item.
bool VRLTotaux::InitTitreItem(int16_t id, const Titre& titre, TitreTotalItem& item)
{
    item.id = id;
    AddAt(item.b[kQuantity0], kStatePointe, titre.initialQuantity);
    AddAt(item.b[kBalance1], kStatePointe, titre.initialBalance);
    const MontantSet valuation = Valuation(item.b[kQuantity0], item.b[kBalance1], titre.sellPrice);
    item.b[kPosition6] = item.b[kQuantity0];
    item.b[kBalance7] = item.b[kBalance1];
    AddAt(item.b[kValuation8], kStatePointe, valuation.Total());
    for (int i = 0; i < 9; ++i)
        item.a[i] = item.b[i];
    TitreTotalItem& total = TitresTotal();
    AddAt(total.b[kPosition6], kStatePointe, item.b[kQuantity0].Total());
    AddAt(total.b[kBalance7], kStatePointe, item.b[kBalance1].Total());
    AddAt(total.b[kValuation8], kStatePointe, valuation.Total());
    AddAt(total.a[kPosition6], kStatePointe, item.a[kQuantity0].Total());
    AddAt(total.a[kBalance7], kStatePointe, item.a[kBalance1].Total());
    AddAt(total.a[kValuation8], kStatePointe, valuation.Total());
    return true;
}

// Appends without emptying anything, so the cells and the total must be cleared beforehand: a
// second run would give each security two items and count its opening twice in the total.
void VRLTotaux::BuildTitreItems()
{
    CPResourceSet* titres = GetTitresSet();
    if (titres == nullptr)
        return;
    const int16_t count = titres->Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = titres->IdAt(position, false);
        TitreTotalItem item{};
        item.id = id;
        Titre titre;
        if (titres->ReadRecordIfExists(id, &titre, int32_t(sizeof titre)) && InitTitreItem(id, titre, item))
            TitresCells().AppendItem(item);
    }
}

void VRLTotaux::AccumulateTitreById(VRLCompte* account, int16_t titreId, int32_t date, uint8_t state,
                                    bool purchase, double quantity, double amount, bool batch)
{
    CPResourceSet* titres = GetTitresSet();
    Titre titre;
    if (titres == nullptr || !titres->ReadRecordIfExists(titreId, &titre, int32_t(sizeof titre)))
        return;
    AccumulateTitre(account, titreId, titre, date, state, purchase, quantity, amount, batch);
}

// `amount` is negative for a sale, while `quantity` is positive both ways. Buying 10 for 1000,
// then selling 4 for -480, gives a position of 6, a balance of 520, a sold quantity of 4 and
// proceeds of 480.
void VRLTotaux::AccumulateTitre(VRLCompte*, int16_t titreId, const Titre& titre, int32_t date, uint8_t state,
                                bool purchase, double quantity, double amount, bool batch)
{
    CPArray_T<TitreTotalItem>& cells = TitresCells();
    uint32_t at = 1;
    while (at <= cells.GetCount() && cells.GetItem(at).id != titreId)
        ++at;
    if (at > cells.GetCount())
        return;
    TitreTotalItem item = cells.GetItem(at);
    const double price = titre.sellPrice;
    // Taken before the item moves, and at the same price as `shareAfter`, so that their difference
    // is the effect of this operation alone.
    const TitreTotalItem shareBefore = ShareOfTotal(Shown(item, price));

    auto both = [&](bool halfA, int set, double value) {
        AddAt(halfA ? item.a[set] : item.b[set], state, value);
    };
    const CPPeriod& period = GetTitresPeriod();
    // In half A, a date before the start goes to the opening sets 0 and 1, one from start to end
    // inclusive to the movement sets 2 to 5, and a later one nowhere. Sets 6 and 7 thus stand as
    // at the period's end.
    const bool before = CompareDateTimes(date, period.GetStart()) < 0;
    const bool within = !before && CompareDateTimes(date, period.GetEnd()) <= 0;
    if (purchase) {
        both(false, 2, quantity);
        both(false, 3, amount);
        both(false, 6, quantity);
        both(false, 7, amount);
        if (before) {
            both(true, 0, quantity);
            both(true, 1, amount);
        } else if (within) {
            both(true, 2, quantity);
            both(true, 3, amount);
        }
        if (before || within) {
            both(true, 6, quantity);
            both(true, 7, amount);
        }
    } else {
        both(false, 4, quantity);
        both(false, 5, -amount);
        both(false, 6, -quantity);
        both(false, 7, amount);
        if (before) {
            both(true, 0, -quantity);
            both(true, 1, amount);
        } else if (within) {
            both(true, 4, quantity);
            both(true, 5, -amount);
        }
        if (before || within) {
            both(true, 6, -quantity);
            both(true, 7, amount);
        }
    }
    // The total of all securities follows what each item shows.
    const TitreTotalItem shownAfter = Shown(item, price);
    // Only the valuations come from the shown copy. Storing its cleared balances would lose the
    // sums that the next operation builds on.
    item.b[kValuation8] = shownAfter.b[kValuation8];
    item.a[kValuation8] = shownAfter.a[kValuation8];
    const TitreTotalItem shareAfter = ShareOfTotal(shownAfter);
    TitreTotalItem& total = TitresTotal();
    for (int set = 0; set < kSets; ++set) {
        // Moved by the difference of shares, not by the operation's amount: the sale that closes a
        // line can make its whole remaining balance drop out at once.
        total.a[set] =
            MontantSet::Sum(total.a[set], MontantSet::Difference(shareAfter.a[set], shareBefore.a[set]));
        total.b[set] =
            MontantSet::Sum(total.b[set], MontantSet::Difference(shareAfter.b[set], shareBefore.b[set]));
    }
    cells.SetItemAt(at, item);
    if (!batch)
        Broadcast(kMsgClassTotaux, kMsgTotauxTitres);
}

// Half A depends on the period, so a query for other dates has to go through SetPeriod before an
// item is read.
void VRLTotaux::EnsureTitres(const CPPeriod& period)
{
    if (!IsMaintained(kDimTitres) || CPPeriod::Differs(period, GetTitresPeriod()))
        SetPeriod(period);
}

void VRLTotaux::GetTitreTotals(VRLCompte*, const CPPeriod& period, int16_t titreId, TitreTotalItem& halves)
{
    EnsureTitres(period);
    halves = TitreTotalItem{};
    halves.id = titreId;
    CPResourceSet* titres = GetTitresSet();
    if (titres == nullptr || !titres->Exists(titreId))
        return;
    const CPArray_T<TitreTotalItem>& cells = TitresCells();
    for (uint32_t at = 1; at <= cells.GetCount(); ++at) {
        const TitreTotalItem item = cells.GetItem(at);
        if (item.id == titreId) {
            halves = item;
            ClearSoldOut(halves);
            return;
        }
    }
}

MontantSet& VRLTotaux::GetTitresValuation(MontantSet& valuation)
{
    if (!IsMaintained(kDimTitres)) {
        const CPPeriod stored(GetTitresPeriod().GetStart(), GetTitresPeriod().GetEnd());
        SetPeriod(stored);
    }
    // Half B is read, so the gain is not limited to the period.
    valuation = TitresTotal().b[kValuation8];
    return valuation;
}

// Replays the security's operations at weighted average cost; `gain` is what sales within the
// period brought beyond that cost. Starting with 10 at 100, buying 10 for 1200 makes the average
// 2200 / 20 = 110, and selling 5 for 700 then realises 700 - 550 = 150.
void VRLTotaux::ComputeTitreFiscData(VRLCompte* account, const CPPeriod& period, int16_t titreId,
                                     double& gain, double& startAverage, double& endAverage, bool prevu,
                                     bool engage, bool pointe)
{
    gain = 0.0;
    startAverage = 0.0;
    endAverage = 0.0;
    EnsureTitres(period);
    const bool states[3] = {prevu, engage, pointe};
    std::vector<TitreFiscData> moves;
    OperationRecord operation;
    int32_t position = 0;
    for (bool more = account->GetFirstOperation(operation, position); more;
         more = account->GetNextOperation(operation, position)) {
        // The test on `state` also guards the array, which has entries for 0, 1 and 2 alone.
        if (operation.isTitre == 0 || operation.titreId != titreId || operation.state > 2 ||
            !states[operation.state])
            continue;
        const StoredDate date = operation.pointedDate != 0 ? operation.pointedDate : operation.date;
        moves.push_back({date, operation.quantity, operation.amount});
    }
    // By date, then the larger amount first; equal keys keep their walk order.
    std::stable_sort(moves.begin(), moves.end(), [](const TitreFiscData& a, const TitreFiscData& b) {
        if (a.date != b.date)
            return a.date.Date() < b.date.Date();
        // Purchases have positive amounts and sales negative ones, so on the same date a purchase
        // enters the average before a sale is measured against it.
        return a.amount > b.amount;
    });
    Titre titre;
    CPResourceSet* titres = GetTitresSet();
    if (titres == nullptr || !titres->ReadRecordIfExists(titreId, &titre, int32_t(sizeof titre)))
        titre = Titre{};
    double p = titre.initialAverage;
    double q = titre.initialQuantity;
    double v = p * q;
    auto move = [&](const TitreFiscData& m, bool realise) {
        if (m.amount < 0.0) {
            if (realise)
                gain += -m.amount - m.quantity * p;
            // A sale leaves the average price as it was, unless nothing remains: it then returns
            // to 0 and the next purchase sets a new one.
            q -= m.quantity;
            v = p * q;
            if (q == 0.0)
                p = 0.0;
        } else {
            v += m.amount;
            q += m.quantity;
            // A purchase of no quantity keeps the average price.
            if (q != 0.0)
                p = v / q;
        }
    };
    size_t i = 0;
    // Earlier moves build the average and quantity but realise no gain. `i` carries on into the
    // next loop, so both depend on the sort by date.
    for (; i < moves.size() && CompareDateTimes(moves[i].date.Stored(), period.GetStart()) < 0; ++i)
        move(moves[i], false);
    startAverage = p;
    for (; i < moves.size() && CompareDateTimes(moves[i].date.Stored(), period.GetEnd()) <= 0; ++i)
        move(moves[i], true);
    endAverage = p;
}
