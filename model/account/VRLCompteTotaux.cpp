/*
 * Keeps one account's totals current as its operations change, and saves and restores them as a
 * stream of sections separated by markers. Attach must run first: it fetches the record sets the
 * totals engine asks for and subscribes to the messages that ListenToMessage turns into postings.
 * Rebuild recomputes totals from the account, while ReadFrom fills the same cells and curves from
 * what WriteTo stored. The two agreement checks then tell whether restored totals match the
 * operations. The register's rows travel in the same stream but are handed over separately, under
 * a pending flag.
 */
#include "model/account/VRLCompteTotaux.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPStream.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each index belongs to one place in the stream: 0 follows the categories total, 3 to 5 precede
// the bank, real and final curves, 6 follows the last curve. WriteTo and ReadFrom must change
// together.
constexpr uint32_t kMarkers[7] = {0xA5C25F2B, 0x5C9B8D2A, 0x1F596A2F, 0x6A8FA5A3,
                                  0x5E76D3A6, 0x4E194F33, 0x61E8B28C};
constexpr uint32_t kEndMarker = 0xA3AB671F;

[[noreturn]] void ThrowReadError()
{
    throw CPException(kExceptionMessage, kTotauxReadErrorList, kTotauxReadErrorIndex);
}

void ReadExact(CPStream& stream, void* bytes, int32_t n)
{
    // Checked before reading, so a truncated stream raises the read error: with 3 bytes left and n
    // at 4, nothing is consumed.
    if (int64_t(stream.GetLength()) - stream.GetPos() < n)
        ThrowReadError();
    stream.ReadBytes(bytes, n);
}

void ExpectMarker(CPStream& stream, uint32_t marker)
{
    uint32_t read = 0;
    ReadExact(stream, &read, 4);
    if (read != marker)
        ThrowReadError();
}

// The dimensions posted on each operation message: all but dim8, which Rebuild also leaves out of
// its walk.
TotauxDimensions EightDimensions()
{
    TotauxDimensions dims = TotauxDimensions::All();
    dims.dim8 = false;
    return dims;
}

} // namespace

VRLCompteTotaux::VRLCompteTotaux(VRLCompte& account) : mAccount(account)
{
    SetMaintained(kDimCategories, true);
    SetMaintained(kDimFiltres, true);
    SetMaintained(kDimTresor, true);
    SetMaintained(kDimTitres, true);
}

VRLCompteTotaux::~VRLCompteTotaux() = default;

void VRLCompteTotaux::Attach()
{
    // The set pointers are null until here, and the getters return them as they are. Modes and
    // filter sheets are fetched but not listened to.
    mModesSet = &mAccount.GetModesSet();
    mCategoriesSet = &mAccount.GetCategoriesSet();
    mAffectationsSet = &mAccount.GetAffectationsSet();
    mFiltersSet = &mAccount.GetFiltersSet();
    mFilterSheetsSet = &mAccount.GetFiltersSetsSet();
    mTitresSet = &mAccount.GetTitresSet();
    static_cast<CPBroadcaster&>(mAccount).AddListener(this);
    mCategoriesSet->AddListener(this);
    mAffectationsSet->AddListener(this);
    mTitresSet->AddListener(this);
    mFiltersSet->AddListener(this);
}

void VRLCompteTotaux::ResetAll()
{
    mListData.RemoveAll();
    mListDataPending = false;
    VRLTotaux::ResetAll();
}

// Prepares and finishes every requested dimension, dim8 included, but walks the account without
// dim8. The walk must stay between the two calls.
void VRLCompteTotaux::Rebuild(const TotauxDimensions& dims)
{
    PrepareDimensions(dims);
    TotauxDimensions walk = dims;
    walk.dim8 = false;
    Update(&mAccount, walk, true, false);
    FinishDimensions(dims);
}

void VRLCompteTotaux::CompleteFiltres()
{
    CPDialDialog progress(kTotauxProgressList, kTotauxProgressIndex, 0, 3);
    UpdateDimension(&mAccount, kDimFiltres, true);
    progress.SetProgress(100);
    ResetFiltreItems();
}

void VRLCompteTotaux::SetPeriod(const CPPeriod& period)
{
    // The new period must be in place before the securities are rebuilt for it. The rebuild runs
    // even when the period is unchanged, which TitresAgreeWithRebuild relies on.
    VRLTotaux::SetPeriod(period);
    RebuildDimension(kDimTitres);
}

void VRLCompteTotaux::UpdateSoldes()
{
    MontantSet report;
    SetSoldes(mAccount.GetReport(report));
}

void VRLCompteTotaux::AccumulateTitreOperation(VRLCompte* account, int16_t titreId, int32_t date,
                                               uint8_t state, bool purchase, double quantity, double amount,
                                               bool batch)
{
    AccumulateTitreById(account, titreId, date, state, purchase, quantity, amount, batch);
}

bool VRLCompteTotaux::TakeListData(CPArray_T<ListDataItem>*& data)
{
    // Succeeds once after each stream read, even if the list is empty. The caller receives a
    // pointer to the member, not a copy, so a later StoreListData or ClearListData changes what it
    // sees.
    if (!mListDataPending)
        return false;
    data = &mListData;
    mListDataPending = false;
    return true;
}

void VRLCompteTotaux::StoreListData(const CPArray& data)
{
    // Rows of another item size are ignored silently. Accepted rows are appended without raising
    // the pending flag, so a caller that means to replace the list clears it first.
    if (data.GetItemSize() != sizeof(ListDataItem))
        return;
    mListData.AppendArray(data);
}

void VRLCompteTotaux::ClearListData()
{
    mListData.RemoveAll();
    mListDataPending = false;
}

void VRLCompteTotaux::GetTitreTotals(const CPPeriod& period, int16_t titreId, TitreTotalItem& halves)
{
    VRLTotaux::GetTitreTotals(&mAccount, period, titreId, halves);
}

namespace {

// Compares the id, then the three states of each of the nine pairs of sets. Amounts of 10 and
// 10.0000005 agree, 10 and 10.00001 do not. The negated comparison makes a NaN on either side
// count as a difference.
bool SameTitreItem(const TitreTotalItem& a, const TitreTotalItem& b)
{
    constexpr double kTolerance = 0.000001;
    const auto same = [](const MontantSet& x, const MontantSet& y) {
        for (const uint8_t state : {kStatePrevu, kStateEngage, kStatePointe})
            if (!(std::fabs(x.AtState(state) - y.AtState(state)) <= kTolerance))
                return false;
        return true;
    };
    if (a.id != b.id)
        return false;
    for (int set = 0; set < 9; ++set)
        if (!same(a.a[set], b.a[set]) || !same(a.b[set], b.b[set]))
            return false;
    return true;
}

} // namespace

bool VRLCompteTotaux::TitresAgreeWithRebuild()
{
    if (!IsMaintained(kDimTitres))
        return true;
    // The held cells are copied out because SetPeriod rebuilds them in place. The grand total goes
    // last in both lists, so it is compared as one more item.
    std::vector<TitreTotalItem> held;
    for (uint32_t at = 1; at <= GetTitresCells().GetCount(); ++at)
        held.push_back(GetTitresCells().GetItem(at));
    held.push_back(GetTitresTotal());
    SetPeriod(CPPeriod(GetTitresPeriod().GetStart(), GetTitresPeriod().GetEnd()));
    std::vector<TitreTotalItem> rebuilt;
    for (uint32_t at = 1; at <= GetTitresCells().GetCount(); ++at)
        rebuilt.push_back(GetTitresCells().GetItem(at));
    rebuilt.push_back(GetTitresTotal());
    // Cells are compared by position: a different count or a different order is a disagreement,
    // even with equal amounts.
    return std::equal(held.begin(), held.end(), rebuilt.begin(), rebuilt.end(), SameTitreItem);
}

bool VRLCompteTotaux::CurvesAgreeWith(uint32_t operationCount, const MontantSet& sums)
{
    if (!IsMaintained(kDimTresor))
        return true;
    // Half a cent: the operations' sums are rounded to the cent, the curves add the same amounts.
    constexpr double kTolerance = 0.005;
    // An empty curve ends at 0. With prevu 10, engage 20 and pointe 30, the bank curve must end at
    // 30, the real one at 50 and the final one at 60.
    const auto endsAt = [](const TresorCumul& curve, double expected) {
        const uint32_t last = curve.GetCount();
        const double end = last > 0 ? curve.GetItem(last).cumul : 0.0;
        // A balance that is not a number agrees with nothing.
        return std::fabs(end - expected) <= kTolerance;
    };
    if (!endsAt(BankCumul(), sums.pointe) || !endsAt(RealCumul(), sums.engage + sums.pointe) ||
        !endsAt(FinalCumul(), sums.prevu + sums.engage + sums.pointe))
        return false;
    // The count catches what balances cannot: two missing operations of +50 and -50 leave the same
    // final balance but make the count two short.
    int64_t posted = 0;
    for (uint32_t at = 1; at <= FinalCumul().GetCount(); ++at)
        posted += FinalCumul().GetItem(at).count;
    return posted == int64_t(operationCount);
}

void VRLCompteTotaux::ComputeTitreFiscData(const CPPeriod& period, int16_t titreId, double& gain,
                                           double& startAverage, double& endAverage, bool prevu, bool engage,
                                           bool pointe)
{
    VRLTotaux::ComputeTitreFiscData(&mAccount, period, titreId, gain, startAverage, endAverage, prevu, engage,
                                    pointe);
}

void VRLCompteTotaux::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                      void* parameter)
{
    // Messages from the record sets, or of another class, belong to the base class. The account's
    // own messages are handled below and are not passed on to it.
    if (messageClass != kMsgClassCompte || sender != static_cast<CPBroadcaster*>(&mAccount)) {
        VRLTotaux::ListenToMessage(sender, messageClass, message, parameter);
        return;
    }
    if (parameter == nullptr)
        return;
    // The register's rows kept since the last close list the operations as they were then: a
    // change from any door (a sync, an event, a propagation into the account open without its
    // register) leaves them listing another account, so the next register rebuilds its rows.
    if (message >= kMsgOperationAdded && message <= kMsgSousOperationDeleted)
        ClearListData();
    const TotauxDimensions dims = EightDimensions();
    switch (message) {
    case kMsgOperationAdded: {
        const auto* added = static_cast<const VRLOperationAdded*>(parameter);
        AddOperation(&mAccount, *added->record, dims, false, false);
        break;
    }
    case kMsgOperationModified: {
        const auto* modified = static_cast<const VRLOperationModified*>(parameter);
        ModifyOperation(&mAccount, *modified->oldRecord, *modified->newRecord, dims);
        break;
    }
    case kMsgOperationDeleted: {
        const auto* deleted = static_cast<const VRLOperationDeleted*>(parameter);
        RemoveOperation(&mAccount, *deleted->oldRecord, dims);
        break;
    }
    // A split line changes what its operation's own line is, which converted cells count
    // converted on its own: they are made again when next asked for.
    case kMsgSousOperationAdded: {
        const auto* added = static_cast<const VRLSousOperationAdded*>(parameter);
        PostDroppingConvertedCells(
            [&] { AddSousOperation(&mAccount, *added->parent, *added->sousOperation, dims, false, false); });
        break;
    }
    case kMsgSousOperationModified: {
        const auto* modified = static_cast<const VRLSousOperationModified*>(parameter);
        PostDroppingConvertedCells([&] {
            ModifySousOperation(&mAccount, *modified->parent, *modified->oldSousOperation,
                                *modified->newSousOperation, dims);
        });
        break;
    }
    case kMsgSousOperationDeleted: {
        const auto* deleted = static_cast<const VRLSousOperationDeleted*>(parameter);
        PostDroppingConvertedCells(
            [&] { RemoveSousOperation(&mAccount, *deleted->parent, *deleted->oldSousOperation, dims); });
        break;
    }
    default:
        break;
    }
}

void VRLCompteTotaux::WriteTo(CPStream& stream) const
{
    // The cast only gives access to the cells and curves; nothing is modified through it.
    auto& self = const_cast<VRLCompteTotaux&>(*this);
    stream.WriteLong(int32_t(kTotauxStreamVersion));
    const ExtMontantSet total = GetCategoriesTotal();
    // The struct is written as raw bytes, like the securities total below, so a change to its
    // layout changes the stream format and calls for a new kTotauxStreamVersion.
    stream.WriteBytes(&total, int32_t(sizeof total));
    stream.WriteLong(kMarkers[0]);
    mListData.WriteTo(stream);
    stream.WriteLong(kMarkers[1]);
    self.CategoriesCells().WriteTo(stream);
    stream.WriteLong(kMarkers[2]);
    self.Filtres().WriteTo(stream);
    stream.WriteLong(kMarkers[3]);
    self.BankCumul().WriteTo(stream);
    stream.WriteLong(kMarkers[4]);
    self.RealCumul().WriteTo(stream);
    stream.WriteLong(kMarkers[5]);
    self.FinalCumul().WriteTo(stream);
    stream.WriteLong(kMarkers[6]);
    const TitreTotalItem titres = GetTitresTotal();
    stream.WriteBytes(&titres, int32_t(sizeof titres));
    GetTitresPeriod().WriteTo(stream);
    self.TitresCells().WriteTo(stream);
    stream.WriteLong(kEndMarker);
}

void VRLCompteTotaux::ReadFrom(CPStream& stream)
{
    int32_t version = 0;
    if (int64_t(stream.GetLength()) - stream.GetPos() < 4)
        ThrowReadError();
    stream.ReadLong(version);
    // Raised outside the try block, so the caller receives the plain version code and not the read
    // error used for damaged content.
    if (version != int32_t(kTotauxStreamVersion))
        ThrowErrorCode(kTotauxBadVersion);
    try {
        ExtMontantSet total;
        ReadExact(stream, &total, int32_t(sizeof total));
        ExpectMarker(stream, kMarkers[0]);
        ReadCheckedArray(stream, mListData, sizeof(ListDataItem));
        // Set as soon as the rows are read, so it stays set if a later section fails; ResetAll or
        // ClearListData takes it back.
        mListDataPending = true;
        ExpectMarker(stream, kMarkers[1]);
        ReadCheckedArray(stream, CategoriesCells(), sizeof(CatTotalItem));
        ExpectMarker(stream, kMarkers[2]);
        Filtres().ReadFrom(stream);
        ForgetConvertedCells();
        TresorCumul* cumuls[3] = {&BankCumul(), &RealCumul(), &FinalCumul()};
        for (int i = 0; i < 3; ++i) {
            ExpectMarker(stream, kMarkers[3 + i]);
            // minimum, maximum, valid byte, then the counted items of 16 bytes.
            if (int64_t(stream.GetLength()) - stream.GetPos() < 17 + 8)
                ThrowReadError();
            // The header is read ahead and the position restored, because the curve's ReadFrom
            // reads it again. A count of 3 with 16-byte items needs 48 bytes left in the stream.
            // The product is taken in 64 bits so that a huge count cannot wrap around and pass.
            const int32_t at = stream.GetPos();
            stream.Seek(17, kSeekFromCurrent);
            int32_t count = 0;
            int32_t size = 0;
            stream.ReadLong(count);
            stream.ReadLong(size);
            if (size != int32_t(sizeof(TresorCumulItem)) || count < 0 ||
                int64_t(count) * size > int64_t(stream.GetLength()) - stream.GetPos())
                ThrowReadError();
            stream.Seek(at, kSeekFromStart);
            cumuls[i]->ReadFrom(stream);
            cumuls[i]->FoldIntoDays();
        }
        ExpectMarker(stream, kMarkers[6]);
        TitreTotalItem titres{};
        ReadExact(stream, &titres, int32_t(sizeof titres));
        TitresTotal() = titres;
        CPPeriod period(0, 0);
        if (int64_t(stream.GetLength()) - stream.GetPos() < 8)
            ThrowReadError();
        period.ReadFrom(stream);
        TitresPeriod().SetStart(period.GetStart());
        TitresPeriod().SetEnd(period.GetEnd());
        ReadCheckedArray(stream, TitresCells(), sizeof(TitreTotalItem));
        ExpectMarker(stream, kEndMarker);
        // The categories total waits in a local until the end marker is confirmed, whereas cells,
        // curves and the securities total are overwritten as they are read. A failure midway
        // therefore leaves a mixture that must be reset.
        CategoriesTotal() = total;
    } catch (const CPException&) {
        // Read errors keep their own text; anything else thrown while reading is turned into the
        // same read error below.
        throw;
    } catch (...) {
        ThrowReadError();
    }
    // WriteTo stores no section for the soldes, so they are taken from the account again, once the
    // whole stream has been accepted.
    UpdateSoldes();
    PurgeFiltreItems();
    PurgeCategorieItems();
}
