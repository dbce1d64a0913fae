/*
 * CaptureTotals reads an engine through its getters and copies the amounts into maps ordered by
 * key, date or id, so an image keeps its values when the engine changes later. TotalsDifferences
 * then walks the keys found in either of two images and writes a line of text for each mismatch.
 * Cells and curves are compared by value, so an entry present on one side only may still agree,
 * whereas a security must be present on both sides.
 */
#pragma once
// A picture of a totals engine, every dimension and every state, and the differences between two
// pictures: the tests compare totals kept change by change with a rebuild over the same account.
// Cells that hold nothing count as missing, so a cell emptied by a change equals no cell.

#include "model/totals/VRLTotaux.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

struct TotalsImage {
    using CellKey = std::tuple<int16_t, uint16_t, uint16_t>; // key (filter id), year, month
    using Cells = std::map<CellKey, ExtMontantSet>;

    Cells categories;
    Cells postes;
    Cells tiers;
    Cells affaires;
    Cells filtres;
    ExtMontantSet categoriesTotal;
    // Bank, real and final balances: the opening, then the balance at each date of the curve.
    double openings[3] = {};
    // Index 0 is the bank curve, 1 the real one and 2 the final one; CaptureTotals and the names
    // in TotalsDifferences must keep the same order. BalanceOn relies on the dates being sorted.
    std::map<int32_t, double> curves[3];
    std::map<int16_t, TitreTotalItem> titres;
    TitreTotalItem titresTotal{};
};

namespace totals_image {

// NearZero tests strictly below this bound and Differ tests at or above it, so a gap of exactly
// the bound is a difference.
constexpr double kTolerance = 1e-6;

// Each amount is tested by itself, so a prevu of 5 and an engage of -5 don't cancel out into an
// empty set.
inline bool NearZero(const MontantSet& set)
{
    return std::fabs(set.prevu) < kTolerance && std::fabs(set.engage) < kTolerance &&
           std::fabs(set.pointe) < kTolerance;
}

inline void AddCells(TotalsImage::Cells& image, const CPArray_T<CatTotalItem>& cells)
{
    // Items are numbered from 1 to GetCount() inclusive.
    for (uint32_t i = 1; i <= cells.GetCount(); ++i) {
        // Fields of the packed cell are copied before any reference is bound to them.
        const CatTotalItem cell = cells.GetItem(i);
        const ExtMontantSet amounts = cell.amounts;
        if (NearZero(amounts.first) && NearZero(amounts.second))
            continue;
        const int16_t key = cell.key;
        const uint16_t year = cell.year;
        const uint16_t month = cell.month;
        // A new key starts from a value-initialized slot and a repeated key adds to it. Two cells
        // of 5 and -5 under one key leave a zero slot, which CompareCells treats like a missing
        // one.
        ExtMontantSet& slot = image[{key, year, month}];
        slot = ExtMontantSet::Sum(slot, amounts);
    }
}

inline void AddCurve(TotalsImage& image, int index, TresorCumul& curve)
{
    // The opening is kept apart because BalanceOn needs it for dates before the first item. The
    // balances from GetCumulAt already include it, so it must not be added to them again.
    image.openings[index] = curve.GetOpening();
    for (int32_t at = 1; at <= int32_t(curve.GetCount()); ++at) {
        int32_t date = 0;
        double balance = 0.0;
        if (curve.GetItemDate(at, date) && curve.GetCumulAt(at, balance))
            image.curves[index][date] = balance;
    }
}

// The balance of a curve on a date: that of its last date on or before it.
inline double BalanceOn(const TotalsImage& image, int index, int32_t date)
{
    const std::map<int32_t, double>& curve = image.curves[index];
    // upper_bound gives the first date strictly after the one asked for, so an item on that very
    // date counts. With items on dates 10 and 20, date 10 lands on 20 and steps back to 10, date
    // 25 reaches the end and steps back to 20, and date 5 gives begin(), hence the opening.
    auto after = curve.upper_bound(date);
    return after == curve.begin() ? image.openings[index] : std::prev(after)->second;
}

inline std::string Text(const MontantSet& set)
{
    std::ostringstream text;
    text << "{" << set.prevu << ", " << set.engage << ", " << set.pointe << "}";
    return text.str();
}

inline bool Differ(const MontantSet& a, const MontantSet& b)
{
    return std::fabs(a.prevu - b.prevu) >= kTolerance || std::fabs(a.engage - b.engage) >= kTolerance ||
           std::fabs(a.pointe - b.pointe) >= kTolerance;
}

inline bool Differ(const ExtMontantSet& a, const ExtMontantSet& b)
{
    return Differ(a.first, b.first) || Differ(a.second, b.second);
}

// Gathers the keys of both sides first, so a cell found only in the rebuild is checked too. The
// set sorts them, which lists differences by key, then year, then month.
inline void CompareCells(const char* dimension, const TotalsImage::Cells& kept,
                         const TotalsImage::Cells& rebuilt, std::ostringstream& out)
{
    std::set<TotalsImage::CellKey> keys;
    for (const auto& [key, amounts] : kept)
        keys.insert(key);
    for (const auto& [key, amounts] : rebuilt)
        keys.insert(key);
    for (const TotalsImage::CellKey& key : keys) {
        const auto a = kept.find(key);
        const auto b = rebuilt.find(key);
        // A missing cell is compared as zero amounts: 5 against no cell is reported, a zero slot
        // against no cell is not.
        const ExtMontantSet left = a != kept.end() ? a->second : ExtMontantSet{};
        const ExtMontantSet right = b != rebuilt.end() ? b->second : ExtMontantSet{};
        if (!Differ(left, right))
            continue;
        // The key holds the year before the month, so element 2 is printed first to read
        // month/year.
        out << dimension << " key " << std::get<0>(key) << " " << std::get<2>(key) << "/" << std::get<1>(key)
            << ": kept " << Text(left.first) << Text(left.second) << ", rebuilt " << Text(right.first)
            << Text(right.second) << "\n";
    }
}

// Compares the nine sets of a and of b one by one, so a line names the exact array and index that
// differ. The id only labels the output.
inline void CompareTitre(const char* what, int16_t id, const TitreTotalItem& kept,
                         const TitreTotalItem& rebuilt, std::ostringstream& out)
{
    for (int set = 0; set < 9; ++set) {
        const MontantSet keptA = kept.a[set];
        const MontantSet rebuiltA = rebuilt.a[set];
        const MontantSet keptB = kept.b[set];
        const MontantSet rebuiltB = rebuilt.b[set];
        if (Differ(keptA, rebuiltA))
            out << what << " " << id << " a[" << set << "]: kept " << Text(keptA) << ", rebuilt "
                << Text(rebuiltA) << "\n";
        if (Differ(keptB, rebuiltB))
            out << what << " " << id << " b[" << set << "]: kept " << Text(keptB) << ", rebuilt "
                << Text(rebuiltB) << "\n";
    }
}

} // namespace totals_image

inline TotalsImage CaptureTotals(VRLTotaux& totaux)
{
    using namespace totals_image;
    TotalsImage image;
    AddCells(image.categories, totaux.GetCategoriesCells());
    AddCells(image.postes, totaux.GetPostesCells());
    AddCells(image.tiers, totaux.GetTiersCells());
    AddCells(image.affaires, totaux.GetAffairesCells());
    image.categoriesTotal = totaux.GetCategoriesTotal();
    const FiltresArray& filtres = totaux.GetFiltres();
    for (uint32_t i = 1; i <= filtres.GetCount(); ++i) {
        const FiltreItem item = filtres.GetItem(i);
        // A filter without a totals array adds no cells, so it compares equal to one whose cells
        // are all near zero.
        if (item.totals == nullptr)
            continue;
        // The filter's months are recast as cells keyed by its filterId, so that AddCells applies
        // the same dropping and summing as for the other dimensions. The initializer takes the
        // month before the year, the reverse of CellKey.
        CPArray_T<CatTotalItem> cells;
        for (uint32_t j = 1; j <= item.totals->GetCount(); ++j) {
            const FiltreTotalItem month = item.totals->GetItem(j);
            cells.AppendItem(CatTotalItem{month.month, month.year, item.filterId, month.amounts});
        }
        AddCells(image.filtres, cells);
    }
    AddCurve(image, 0, totaux.GetBankCumul());
    AddCurve(image, 1, totaux.GetRealCumul());
    AddCurve(image, 2, totaux.GetTresorCumul());
    const CPArray_T<TitreTotalItem>& titres = totaux.GetTitresCells();
    for (uint32_t i = 1; i <= titres.GetCount(); ++i) {
        const TitreTotalItem item = titres.GetItem(i);
        const int16_t id = item.id;
        // Plain assignment: should an id come twice, the last item replaces the earlier one,
        // whereas repeated cells are summed.
        image.titres[id] = item;
    }
    image.titresTotal = totaux.GetTitresTotal();
    return image;
}

// One line per difference; empty when the two pictures agree within 1e-6 everywhere.
inline std::string TotalsDifferences(const TotalsImage& kept, const TotalsImage& rebuilt)
{
    using namespace totals_image;
    std::ostringstream out;
    CompareCells("category", kept.categories, rebuilt.categories, out);
    CompareCells("budget line", kept.postes, rebuilt.postes, out);
    CompareCells("counterparty", kept.tiers, rebuilt.tiers, out);
    CompareCells("project", kept.affaires, rebuilt.affaires, out);
    CompareCells("filter", kept.filtres, rebuilt.filtres, out);
    if (Differ(kept.categoriesTotal, rebuilt.categoriesTotal))
        out << "categories total: kept " << Text(kept.categoriesTotal.first)
            << Text(kept.categoriesTotal.second) << ", rebuilt " << Text(rebuilt.categoriesTotal.first)
            << Text(rebuilt.categoriesTotal.second) << "\n";
    // Names follow the indexes that CaptureTotals passes to AddCurve.
    static const char* const kCurves[3] = {"bank balance", "real balance", "final balance"};
    for (int index = 0; index < 3; ++index) {
        std::set<int32_t> dates;
        for (const auto& [date, balance] : kept.curves[index])
            dates.insert(date);
        for (const auto& [date, balance] : rebuilt.curves[index])
            dates.insert(date);
        // Openings get their own check because the loop below only visits dates held by a curve,
        // and from a curve's first date on BalanceOn no longer returns the opening.
        if (std::fabs(kept.openings[index] - rebuilt.openings[index]) >= kTolerance)
            out << kCurves[index] << " opening: kept " << kept.openings[index] << ", rebuilt "
                << rebuilt.openings[index] << "\n";
        for (int32_t date : dates) {
            // Balances are compared on each date, not item against item. If one side holds 50 on
            // dates 10 and 12 and the other 50 on date 10 only, both give 50 on date 12 and
            // nothing is reported.
            const double a = BalanceOn(kept, index, date);
            const double b = BalanceOn(rebuilt, index, date);
            if (std::fabs(a - b) >= kTolerance)
                out << kCurves[index] << " on " << date << ": kept " << a << ", rebuilt " << b << "\n";
        }
    }
    std::set<int16_t> ids;
    for (const auto& [id, item] : kept.titres)
        ids.insert(id);
    for (const auto& [id, item] : rebuilt.titres)
        ids.insert(id);
    for (int16_t id : ids) {
        const auto a = kept.titres.find(id);
        const auto b = rebuilt.titres.find(id);
        // Unlike a cell, a security missing from one side is reported even when its amounts are
        // all zero. The continue also keeps an end iterator from being dereferenced below.
        if (a == kept.titres.end() || b == rebuilt.titres.end()) {
            out << "security " << id << " kept only on one side\n";
            continue;
        }
        CompareTitre("security", id, a->second, b->second, out);
    }
    // The 0 is just the label printed for the total, not an id that is looked up.
    CompareTitre("securities total", 0, kept.titresTotal, rebuilt.titresTotal, out);
    return out.str();
}
