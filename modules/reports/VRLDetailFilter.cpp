/*
 * Turns an account's operations and split lines into the detail's lines, and keeps those lines in
 * step when records change. Loads and single changes meet in ChangeOperationItems and
 * ChangeSousOperationItems, which work out the amounts, apply the filter's tests and then add or
 * remove lines. A change removes the lines computed from the old record and adds those of the new
 * one, so both directions must prepare and test records alike. Guards on the stack group the
 * changes until the work is done. The text functions build the title and the criteria shown with
 * it.
 */
#include "modules/reports/VRLDetailFilter.h"

#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationReader.h"
#include "model/account/OperationRecord.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/ConvertedAmountRounding.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLDetail.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// A Str255 keeps its length in one byte, so it holds at most 255.
constexpr size_t kTextMax = 255;

Str255 Word(int16_t list, int16_t index)
{
    return Str255::FromStringTable(list, index);
}

} // namespace

// Cuts what does not fit: onto a text of 250 bytes, 10 more add only their first 5. The cut counts
// bytes, and a full text stays as it is.
void AppendDetailText(Str255& text, std::string_view more)
{
    std::string joined(text.View());
    joined.append(more.substr(0, kTextMax - std::min(kTextMax, joined.size())));
    text = Str255::FromBytes(joined);
}

// Joins with a comma alone, for words inside one criterion; AppendDetailCriterion adds a space to
// part one criterion from the next. No comma is put before the first word or into a full text.
void AppendDetailWord(Str255& text, const Str255& word)
{
    if (text.GetLength() > 0 && text.GetLength() < kTextMax)
        AppendDetailText(text, ",");
    AppendDetailText(text, word.View());
}

void AppendDetailCriterion(Str255& text, const Str255& word)
{
    if (text.GetLength() > 0)
        AppendDetailText(text, ", ");
    AppendDetailText(text, word.View());
}

// States are three bits, and 7, all of them, sets no limit and so adds no word. States 5 adds the
// first and third words, counted from kTextWordPrevu. Sign 0 adds the expense word and 1 the
// income word; other values add none.
void AppendStatesAndSignWords(Str255& text, int16_t states, uint8_t sign)
{
    if (states != 7)
        for (int16_t bit = 0; bit < 3; ++bit)
            if ((states & (1 << bit)) != 0)
                AppendDetailWord(text, Word(kDetailStateWordsList, int16_t(kTextWordPrevu + bit)));
    if (sign == 0)
        AppendDetailWord(text, Word(kDetailStateWordsList, kTextWordDepense));
    else if (sign == 1)
        AppendDetailWord(text, Word(kDetailStateWordsList, kTextWordRecette));
}

// Only the three combinations 7, 6 and 4 have a word. Others give an empty text.
Str255 BalanceWord(int16_t states)
{
    switch (states) {
    case 7:
        return Word(kDetailBalanceWordsList, kTextBalanceFinal);
    case 6:
        return Word(kDetailBalanceWordsList, kTextBalanceReel);
    case 4:
        return Word(kDetailBalanceWordsList, kTextBalanceBanque);
    default:
        return Str255();
    }
}

int16_t BookedYear(uint16_t month, int32_t date)
{
    return MonthOffset(month, date);
}

// Puts the year in the upper 16 bits and the month in the lower, so one comparison orders by year
// first. From November 2023 to February 2024, January 2024 is inside although its month number is
// below 11. Both ends are included.
bool MonthInRange(uint16_t month, int16_t year, int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                  int16_t lastYear)
{
    const uint32_t key = uint32_t(uint16_t(year)) << 16 | month;
    const uint32_t first = uint32_t(uint16_t(firstYear)) << 16 | uint16_t(firstMonth);
    const uint32_t last = uint32_t(uint16_t(lastYear)) << 16 | uint16_t(lastMonth);
    return key >= first && key <= last;
}

namespace {

constexpr int16_t kMonthNamesList = 267; // 26701 "Janvier" ... 26712 "Décembre"

// The month is the index into the names list, 1 to 12. No separator goes before it; the callers
// see to that.
void AppendMonthAndYear(Str255& text, int16_t month, int16_t year)
{
    AppendDetailText(text, Word(kMonthNamesList, month).View());
    if (text.GetLength() > 0 && text.GetLength() < kTextMax)
        AppendDetailText(text, " ");
    // Keeps the two digits between 0 and 99 for a negative year too: 2005 gives 05, and -3 gives
    // 97.
    const int twoDigits = ((year % 100) + 100) % 100;
    const char digits[3] = {char('0' + twoDigits / 10), char('0' + twoDigits % 10), 0};
    AppendDetailText(text, digits);
}

} // namespace

void VRLDetailFilter::AppendMonthText(Str255& text, int16_t month, int16_t year)
{
    if (text.GetLength() > 0)
        AppendDetailText(text, ", ");
    AppendMonthAndYear(text, month, year);
}

// A range within one month is written once, otherwise as "Janvier 24..Décembre 24".
void VRLDetailFilter::AppendMonthsText(Str255& text, int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                       int16_t lastYear)
{
    AppendMonthText(text, firstMonth, firstYear);
    if (firstMonth == lastMonth && firstYear == lastYear)
        return;
    AppendDetailText(text, "..");
    AppendMonthAndYear(text, lastMonth, lastYear);
}

// A parts value of 1 leaves out the main lines and 0 leaves out the VAT lines; other values keep
// both. Without separateTva no VAT lines are made at all, and the main amount includes the VAT.
VRLDetailFilter::VRLDetailFilter(bool separateTva, bool showSousOperations, int16_t states, uint8_t sign,
                                 uint8_t parts)
    : mSeparateTva(separateTva), mShowSousOperations(showSousOperations), mStates(states), mSign(sign),
      mParts(parts)
{
}

// SetDetail registers the filter with the module; this version lets the module's messages pass.
void VRLDetailFilter::ListenToMessage(CPBroadcaster*, FourCharCode, int32_t, void*) {}

// The pointer is set before the filter starts listening, so a message finds the module in place.
void VRLDetailFilter::SetDetail(VRLDetail* module)
{
    detail = module;
    if (module != nullptr)
        module->AddListener(this);
}

void VRLDetailFilter::CloseDetail()
{
    if (detail != nullptr)
        detail->DeleteSelf();
}

// Empty here. The text is returned by reference so that GetTitle can use the call as an argument.
Str255& VRLDetailFilter::GetSourceName(Str255& text)
{
    text = Str255();
    return text;
}

// The kind's value is an offset into the names list, so the order of the kinds must match the
// order of the names.
Str255& VRLDetailFilter::GetKindName(Str255& text)
{
    text = Word(kDetailKindNamesList, int16_t(kDetailKindNamesBase + mKind));
    return text;
}

// The filter's own words come first, then those of the add-on, if there is one.
Str255& VRLDetailFilter::GetCriteriaText(Str255& text)
{
    text = Str255();
    AppendStatesAndSignWords(text, mStates, mSign);
    if (mAddOn != nullptr)
        mAddOn->AppendCriteriaText(text);
    return text;
}

// Fills three places of a title pattern: source, kind and criteria. The title is built apart and
// copied into text last.
Str255& VRLDetailFilter::GetTitle(Str255& text)
{
    Str255 title = Word(kDetailTitlesList, kTextDetailTitle);
    Str255 part;
    // One buffer serves both names: the first is already in the title when the second overwrites
    // it.
    ReplacePlaceholder(title.GetPtr(), 1, GetSourceName(part).GetPtr());
    ReplacePlaceholder(title.GetPtr(), 2, GetKindName(part).GetPtr());
    Str255 criteria;
    GetCriteriaText(criteria);
    Str255 tail;
    if (criteria.GetLength() > 0) {
        tail = Word(kDetailTitlesList, kTextDetailCriteria);
        ReplacePlaceholder(tail.GetPtr(), 1, criteria.GetPtr());
    }
    // Replaced even when there are no criteria: the empty tail takes the placeholder out of the
    // title.
    ReplacePlaceholder(title.GetPtr(), 3, tail.GetPtr());
    text = title;
    return text;
}

// Needs a detail to be set, since it is used without a test.
CPBroadcastArray_T<DetailItem>& VRLDetailFilter::GetDetailItems()
{
    return detail->GetItems();
}

namespace {

// The account's lists whose names the lines show.
template <typename Visit> void ForEachNamesSet(VRLCompte& compte, Visit visit)
{
    // The casts let one visitor serve sets of different types. Follow and Leave both go through
    // this list, so a set added here is also left again.
    visit(static_cast<CPResourceSet&>(compte.GetCategoriesSet()));
    visit(static_cast<CPResourceSet&>(compte.GetAffectationsSet()));
    visit(static_cast<CPResourceSet&>(compte.GetModesSet()));
    visit(static_cast<CPResourceSet&>(compte.GetTargetsSet()));
    visit(static_cast<CPResourceSet&>(compte.GetTitresSet()));
}

} // namespace

void DetailNamesWatch::Follow(VRLCompte& compte)
{
    ForEachNamesSet(compte, [this](CPResourceSet& set) { set.AddListener(this, true); });
}

void DetailNamesWatch::Leave(VRLCompte& compte)
{
    ForEachNamesSet(compte, [this](CPResourceSet& set) { set.RemoveListener(this); });
}

// Only the names sets are followed here; a record removed took its id out of the operations,
// whose own messages change the lines.
void DetailNamesWatch::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*)
{
    if (messageClass == kMsgClassResourceSet &&
        (message == kMsgResourceRenamed || message == kMsgResourceSetChanged) &&
        mFilter.GetDetail() != nullptr)
        mFilter.GetDetail()->NamesChanged();
}

// The names are followed as part of the load, so each account loaded this way needs a matching
// Leave when it goes.
void VRLDetailFilter::LoadCompte(VRLCompte& compte)
{
    mNames.Follow(compte);
    LoadOperations(compte);
}

// A begin records the account and opens a batch in the detail; its end closes one. Changes may
// nest, for one account or several, so an account stands in the list once for each open begin. An
// end without a begin is ignored, which keeps the detail's batches balanced.
void VRLDetailFilter::FollowCompteChange(VRLCompte& compte, bool begins)
{
    if (begins) {
        mOpenChanges.push_back(&compte);
        if (detail != nullptr)
            detail->BeginItemBatch();
        return;
    }
    // Searches from the back, so the latest begin of this account is closed. With A, B, A open, an
    // end for A removes the third entry.
    const auto open = std::find(mOpenChanges.rbegin(), mOpenChanges.rend(), &compte);
    if (open == mOpenChanges.rend())
        return;
    // base() of a reverse iterator points one past its element, so it is advanced once to erase
    // the element found.
    mOpenChanges.erase(std::next(open).base());
    if (detail != nullptr)
        detail->EndItemBatch();
}

bool VRLDetailFilter::IsInCompteChange(const VRLCompte& compte) const
{
    return std::find(mOpenChanges.begin(), mOpenChanges.end(), &compte) != mOpenChanges.end();
}

// Closes the open changes of one account, or of all accounts when given null, ending one batch for
// each entry removed.
void VRLDetailFilter::EndCompteChanges(VRLCompte* compte)
{
    // Goes from back to front, so an erased entry does not move those still to be visited.
    for (size_t i = mOpenChanges.size(); i-- > 0;) {
        if (compte != nullptr && mOpenChanges[i] != compte)
            continue;
        mOpenChanges.erase(mOpenChanges.begin() + std::ptrdiff_t(i));
        if (detail != nullptr)
            detail->EndItemBatch();
    }
}

// As LoadCompte, but limited to the operations that are rows of the given list.
void VRLDetailFilter::LoadCompteList(VRLCompteList& list)
{
    mNames.Follow(*list.GetCompte());
    LoadListRows(*list.GetCompte(), list);
}

int32_t VRLDetailFilter::GetCompteDevise(VRLCompte&)
{
    return 0;
}

namespace {

// What split lines leave of an operation: their sum is kept in a double, so lines that cover the
// operation may leave the last bits of one (-87.90 less -34.19, -44.13 and -9.58); such a rest,
// far below any amount an operation can hold, is none.
constexpr double kRestResidue = 0.0001;

// The bounds are symmetric, as amounts have both signs. A rest turned into exactly 0.0 fails the
// nonzero test in ChangeOperationItems, so a fully split operation shows no line of its own.
inline double SplitRest(double rest)
{
    return rest > -kRestResidue && rest < kRestResidue ? 0.0 : rest;
}

// The parts of the records, inlined into the loads' walk.
inline double MainPartOf(const OperationRecord& op, bool separateTva, bool showSousOperations)
{
    double main = op.amount;
    if (separateTva)
        main -= op.tvaAmount;
    if (!showSousOperations || op.splitCount <= 0)
        return main;
    // An amount of 120 with 20 of VAT, split for 60 with 10 of VAT, leaves 100 - 50 = 50 with VAT
    // apart, and 120 - 60 = 60 without. The split VAT must come off the split sum, or it would be
    // subtracted from an amount that no longer holds it.
    return SplitRest(main - (separateTva ? op.splitSum - op.splitTvaSum : op.splitSum));
}

// In the same example the VAT left is 20 - 10 = 10. When split lines are hidden, the whole 20
// stays with the operation.
inline double TvaPartOf(const OperationRecord& op, bool showSousOperations)
{
    if (!showSousOperations || op.splitCount <= 0)
        return op.tvaAmount;
    return SplitRest(op.tvaAmount - op.splitTvaSum);
}

// A split line's amount includes its VAT, like an operation's: 60 with 10 of VAT gives 50 with VAT
// apart.
inline double SousMainPartOf(const SousOperationRecord& sous, bool separateTva)
{
    return sous.amount - (separateTva ? sous.tvaAmount : 0.0);
}

inline void AddLine(VRLDetail* detail, uint8_t kind, VRLCompte* compte, int32_t opNum, int32_t sousNum,
                    StoredDate date, double amount, uint8_t state, bool isTva, bool quiet)
{
    if (detail != nullptr)
        detail->AddItem(kind, compte, opNum, sousNum, date, amount, state, isTva, quiet);
}

} // namespace

// These three give other classes the same arithmetic as the load uses, so amounts worked out
// elsewhere agree with the lines.
double VRLDetailFilter::OperationMainPart(const OperationRecord& op, bool separateTva,
                                          bool showSousOperations)
{
    return MainPartOf(op, separateTva, showSousOperations);
}

double VRLDetailFilter::OperationTvaPart(const OperationRecord& op, bool showSousOperations)
{
    return TvaPartOf(op, showSousOperations);
}

double VRLDetailFilter::SousOperationMainPart(const SousOperationRecord& sous, bool separateTva)
{
    return SousMainPartOf(sous, separateTva);
}

// Adds or removes up to two lines, the main part and the VAT part. The same tests decide in both
// directions, so a removal names the line an earlier add made, provided the record and the
// filter's settings are the same.
void VRLDetailFilter::ChangeOperationItems(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                           bool add, bool quiet)
{
    if (!AcceptsState(op.state))
        return;
    const double main = MainPartOf(op, mSeparateTva, mShowSousOperations);
    // The amount tested is the part the line shows, not the whole operation. The cheap tests come
    // before AcceptsOperation.
    if (main != 0.0 && mParts != 1 && AcceptsAmount(main) && AcceptsOperation(compte, opNum, op)) {
        if (add)
            AddLine(detail, kOperationPart, &compte, opNum, 0, op.date, main, op.state, false, quiet);
        else
            RemoveItem(kOperationPart, &compte, opNum, 0, op.date, main, op.state, false);
    }
    if (!mSeparateTva)
        return;
    // Judged apart from the main part, with its own amount and its own acceptance test: one of the
    // two lines may appear without the other.
    const double tva = TvaPartOf(op, mShowSousOperations);
    if (tva != 0.0 && mParts != 0 && AcceptsAmount(tva) && AcceptsOperationTva(compte, opNum, op)) {
        if (add)
            AddLine(detail, kOperationTva, &compte, opNum, 0, op.date, tva, op.state, true, quiet);
        else
            RemoveItem(kOperationTva, &compte, opNum, 0, op.date, tva, op.state, true);
    }
}

// The lines take their date and state from the operation; the split line gives only its amounts. A
// change to the operation's date or state must therefore move its split lines too, as
// ModifyOperation does.
void VRLDetailFilter::ChangeSousOperationItems(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                               int32_t sousNum, const SousOperationRecord& sous, bool add,
                                               bool quiet)
{
    // With split lines hidden, their amounts are already inside the operation's own line; adding
    // them here would count them twice.
    if (!mShowSousOperations || !AcceptsState(op.state))
        return;
    const double main = SousMainPartOf(sous, mSeparateTva);
    if (main != 0.0 && AcceptsAmount(main) && AcceptsSousOperation(compte, opNum, op, sousNum, sous) &&
        mParts != 1) {
        if (add)
            AddLine(detail, kSousOperationPart, &compte, opNum, sousNum, op.date, main, op.state, false,
                    quiet);
        else
            RemoveItem(kSousOperationPart, &compte, opNum, sousNum, op.date, main, op.state, false);
    }
    if (!mSeparateTva)
        return;
    const double tva = sous.tvaAmount;
    if (tva != 0.0 && AcceptsAmount(tva) && AcceptsSousOperationTva(compte, opNum, op, sousNum, sous) &&
        mParts != 0) {
        if (add)
            AddLine(detail, kSousOperationTva, &compte, opNum, sousNum, op.date, tva, op.state, true, quiet);
        else
            RemoveItem(kSousOperationTva, &compte, opNum, sousNum, op.date, tva, op.state, true);
    }
}

// Hands back the record itself, unconverted. The last parameter is room for an override that has
// to change the record, so the caller must keep that room alive as long as it uses the result.
const OperationRecord& VRLDetailFilter::PrepareOperation(VRLCompte&, const OperationRecord& op, OperationRecord&)
{
    return op;
}

const SousOperationRecord& VRLDetailFilter::PrepareSousOperation(const SousOperationRecord& sous,
                                                                 SousOperationRecord&)
{
    return sous;
}

// Works out the operation before and after one split line changed. sentBefore tells which of the
// two the sent record is: ModifySousOperation passes true, the add and remove calls false. A null
// previous means the line is new, a null current that it goes.
void VRLDetailFilter::PrepareAroundSplitLineChange(VRLCompte&, const OperationRecord& sent, bool sentBefore,
                                                   const SousOperationRecord* previous,
                                                   const SousOperationRecord* current, OperationRecord& before,
                                                   OperationRecord& after)
{
    RecordsAroundSplitLineChange(sent, sentBefore, previous, current, before, after);
}

// Handles only the operation's own lines; its split lines are added by AddSousOperation.
void VRLDetailFilter::AddOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, bool quiet)
{
    OperationRecord converted;
    ChangeOperationItems(compte, opNum, PrepareOperation(compte, op, converted), true, quiet);
}

void VRLDetailFilter::RemoveOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    OperationRecord converted;
    ChangeOperationItems(compte, opNum, PrepareOperation(compte, op, converted), false, false);
}

namespace {

// One change of the detail's lines: a line going out and coming back takes its new place at once.
class DetailItemChanges {
public:
    explicit DetailItemChanges(VRLDetail* detail) : mDetail(detail)
    {
        if (mDetail != nullptr)
            mDetail->BeginItemChanges();
    }
    ~DetailItemChanges()
    {
        if (mDetail == nullptr)
            return;
        // An exception that left a destructor would end the program, so a failure is caught and
        // reported here.
        try {
            mDetail->EndItemChanges();
        } catch (...) {
            std::fprintf(stderr, "Virelle: a detail's change failed\n");
        }
    }
    // A copy would end the same change a second time.
    DetailItemChanges(const DetailItemChanges&) = delete;
    DetailItemChanges& operator=(const DetailItemChanges&) = delete;

private:
    VRLDetail* mDetail;
};

} // namespace

// The split lines are moved as well, because they carry the operation's date and state.
void VRLDetailFilter::ModifyOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& oldOp,
                                      const OperationRecord& newOp)
{
    OperationRecord oldConverted, newConverted;
    const OperationRecord& before = PrepareOperation(compte, oldOp, oldConverted);
    const OperationRecord& after = PrepareOperation(compte, newOp, newConverted);
    // Opened before the first removal and closed after the last addition, so the detail takes the
    // four steps as one change.
    DetailItemChanges changes(detail);
    ChangeOperationItems(compte, opNum, before, false, false);
    // Both passes read the split lines from the account as it is now; only the operation they are
    // shown under differs.
    MoveSousOperations(compte, opNum, before, false);
    ChangeOperationItems(compte, opNum, after, true, false);
    MoveSousOperations(compte, opNum, after, true);
}

// Replaces only the operation's own lines. Adding a first split line of 30 to an operation of 100
// turns its line from 100 into 70.
void VRLDetailFilter::MoveOperationRest(VRLCompte& compte, int32_t opNum, const OperationRecord& before,
                                        const OperationRecord& after)
{
    // The operation's own line keeps what its split lines leave: it moves with each of them. A
    // whole operation's line moves only where its amount converts as its lines do.
    if (!mShowSousOperations && MainPartOf(before, mSeparateTva, false) == MainPartOf(after, mSeparateTva, false) &&
        TvaPartOf(before, false) == TvaPartOf(after, false))
        return;
    DetailItemChanges changes(detail);
    ChangeOperationItems(compte, opNum, before, false, false);
    ChangeOperationItems(compte, opNum, after, true, false);
}

void VRLDetailFilter::AddSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& parent,
                                       int32_t sousNum, const SousOperationRecord& line, bool quiet)
{
    SousOperationRecord sousConverted;
    const SousOperationRecord& sous = PrepareSousOperation(line, sousConverted);
    const bool live = line.header.flag == kBlockLive;
    OperationRecord before, after;
    // A line that is not live is passed as null, so it takes no part in the difference between
    // before and after.
    PrepareAroundSplitLineChange(compte, parent, false, nullptr, live ? &line : nullptr, before, after);
    // A quiet add leaves the operation's own line alone.
    if (!quiet && live)
        MoveOperationRest(compte, opNum, before, after);
    ChangeSousOperationItems(compte, opNum, after, sousNum, sous, true, quiet);
}

// The old line goes out under the operation as it was, and the new one comes in under the
// operation as it becomes. In between, the operation's line is adjusted to the new rest.
void VRLDetailFilter::ModifySousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& parent,
                                          int32_t sousNum, const SousOperationRecord& oldLine,
                                          const SousOperationRecord& newLine)
{
    SousOperationRecord oldConverted, newConverted;
    const SousOperationRecord& oldSous = PrepareSousOperation(oldLine, oldConverted);
    const SousOperationRecord& newSous = PrepareSousOperation(newLine, newConverted);
    OperationRecord before, after;
    PrepareAroundSplitLineChange(compte, parent, true, &oldLine, &newLine, before, after);
    DetailItemChanges changes(detail);
    ChangeSousOperationItems(compte, opNum, before, sousNum, oldSous, false, false);
    MoveOperationRest(compte, opNum, before, after);
    ChangeSousOperationItems(compte, opNum, after, sousNum, newSous, true, false);
}

void VRLDetailFilter::RemoveSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& parent,
                                          int32_t sousNum, const SousOperationRecord& line)
{
    SousOperationRecord sousConverted;
    const SousOperationRecord& sous = PrepareSousOperation(line, sousConverted);
    OperationRecord before, after;
    // The record sent already lacks the split line, so the state before is worked out by putting
    // it back.
    PrepareAroundSplitLineChange(compte, parent, false, &line, nullptr, before, after);
    ChangeSousOperationItems(compte, opNum, after, sousNum, sous, false, false);
    MoveOperationRest(compte, opNum, before, after);
}

// Calls visit for each split line the account gives for the operation. One record is reused
// throughout, so a visitor that needs its data later must copy it.
void VRLDetailFilter::WalkSousOperations(VRLCompte& compte, int32_t, const OperationRecord& op,
                                         void (*visit)(void*, int32_t, const SousOperationRecord&),
                                         void* context)
{
    if (op.splitCount <= 0)
        return;
    // The account's read fills the whole record: it needs no new one (stamped with the time).
    SousOperationRecord sous{};
    int32_t sousNum = 0;
    // The search goes by the number in the record's header, not by the position passed in, so a
    // converted operation must keep its header.
    const int32_t parent = op.header.number;
    for (bool more = compte.GetFirstSousOperation(parent, sous, sousNum); more;
         more = compte.GetNextSousOperation(parent, sous, sousNum))
        visit(context, sousNum, sous);
}

void VRLDetailFilter::MoveSousOperations(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                         bool add)
{
    if (!mShowSousOperations || op.splitCount <= 0 || op.header.flag != kBlockLive)
        return;
    // The visitor is a plain function pointer, and a lambda can become one only if it captures
    // nothing. What it needs travels in this struct, which outlives the walk.
    struct Context {
        VRLDetailFilter* filter;
        VRLCompte* compte;
        int32_t opNum;
        const OperationRecord* op;
        bool add;
    } context{this, &compte, opNum, &op, add};
    WalkSousOperations(
        compte, opNum, op,
        [](void* raw, int32_t sousNum, const SousOperationRecord& sous) {
            auto& c = *static_cast<Context*>(raw);
            SousOperationRecord converted;
            c.filter->ChangeSousOperationItems(*c.compte, c.opNum, *c.op, sousNum,
                                               c.filter->PrepareSousOperation(sous, converted), c.add, false);
        },
        &context);
}

namespace {

// The add-on prepared for the account while its operations are walked.
class AddOnPreparation {
public:
    AddOnPreparation(VRLDetailFilterAddOn* addOn, VRLCompte& compte) : mAddOn(addOn)
    {
        if (mAddOn != nullptr)
            mAddOn->PrepareCompte(&compte);
    }
    // Takes the preparation back with null, also when the walk ends by an exception.
    ~AddOnPreparation()
    {
        if (mAddOn != nullptr)
            mAddOn->PrepareCompte(nullptr);
    }
    AddOnPreparation(const AddOnPreparation&) = delete;
    AddOnPreparation& operator=(const AddOnPreparation&) = delete;

private:
    VRLDetailFilterAddOn* mAddOn;
};

} // namespace

namespace {

// An account's lines loaded while the detail shows others: they join the list in one merge.
class DetailItemBatch {
public:
    explicit DetailItemBatch(VRLDetail* detail) : mDetail(detail)
    {
        if (mDetail != nullptr)
            mDetail->BeginItemBatch();
    }
    ~DetailItemBatch()
    {
        if (mDetail == nullptr)
            return;
        try {
            mDetail->EndItemBatch();
        } catch (...) {
            std::fprintf(stderr, "Virelle: a detail's load failed\n");
        }
    }
    DetailItemBatch(const DetailItemBatch&) = delete;
    DetailItemBatch& operator=(const DetailItemBatch&) = delete;

private:
    VRLDetail* mDetail;
};

} // namespace

// The three guards close in reverse order: the add-on is released first, then the array load ends,
// and the batch merges the lines last. Their order of declaration therefore matters.
void VRLDetailFilter::LoadOperations(VRLCompte& compte)
{
    DetailItemBatch batch(detail);
    CPStackArrayLoad load(GetDetailItems());
    AddOnPreparation prepared(mAddOn, compte);
    if (detail != nullptr)
        detail->BeginStagedRun(ExpectedLines(compte));
    // The records read where the account holds them, when it holds them in memory.
    const std::unique_ptr<VRLOperationReader> reader = compte.ReadOperations();
    OperationRecord converted;
    // LoadOperation reads the operation's split lines from the same reader, so it must finish with
    // one operation before the reader goes on to the next.
    for (const OperationRecord* op = reader->NextOperation(); op != nullptr; op = reader->NextOperation())
        LoadOperation(compte, reader->OperationPosition(), *op, converted, reader.get());
}

// With a reader the split lines come from its walk; with null, as from LoadListRows, they are
// fetched from the account. Both ways add the same lines, quietly.
void VRLDetailFilter::LoadOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& record,
                                    OperationRecord& converted, VRLOperationReader* reader)
{
    // As AddOperation and AddSousOperation, quietly, with the operation prepared once for its
    // split lines too.
    const OperationRecord& op = PrepareOperation(compte, record, converted);
    ChangeOperationItems(compte, opNum, op, true, true);
    if (op.splitCount <= 0 || !mShowSousOperations)
        return;
    // One buffer serves all split lines in turn, as each is turned into lines before the next is
    // prepared.
    SousOperationRecord sousConverted;
    if (reader != nullptr) {
        for (const SousOperationRecord* sous = reader->NextSousOperation(); sous != nullptr;
             sous = reader->NextSousOperation())
            ChangeSousOperationItems(compte, opNum, op, reader->SousOperationPosition(),
                                     PrepareSousOperation(*sous, sousConverted), true, true);
        return;
    }
    struct Context {
        VRLDetailFilter* filter;
        VRLCompte* compte;
        int32_t opNum;
        const OperationRecord* op;
        SousOperationRecord* converted;
    } context{this, &compte, opNum, &op, &sousConverted};
    WalkSousOperations(
        compte, opNum, op,
        [](void* raw, int32_t sousNum, const SousOperationRecord& sous) {
            auto& c = *static_cast<Context*>(raw);
            c.filter->ChangeSousOperationItems(*c.compte, c.opNum, *c.op, sousNum,
                                               c.filter->PrepareSousOperation(sous, *c.converted), true,
                                               true);
        },
        &context);
}

// An estimate, not a limit. For 1000 operations with split lines shown and VAT apart it gives
// (1000 + 500) * 2 = 3000; with neither it gives 1000.
size_t VRLDetailFilter::ExpectedLines(VRLCompte& compte) const
{
    // A line an operation (two with VAT apart) and about one split line in two: room that is
    // never written costs no memory.
    const size_t operations = compte.GetOperationCount();
    return (operations + (mShowSousOperations ? operations / 2 : 0)) * (mSeparateTva ? 2 : 1);
}

// Loads only what the list shows. Rows of other kinds are skipped, and each operation is read from
// the account by the number its row holds.
void VRLDetailFilter::LoadListRows(VRLCompte& compte, VRLCompteList& list)
{
    DetailItemBatch batch(detail);
    CPStackArrayLoad load(GetDetailItems());
    AddOnPreparation prepared(mAddOn, compte);
    CPBroadcastArray_T<ListDataItem>& rows = list.GetRows();
    const uint32_t count = rows.GetCount();
    // Rows are numbered from 1, so the last one is count itself.
    for (uint32_t row = 1; row <= count; ++row) {
        const ListDataItem item = rows.GetItem(row);
        if (item.kind != kRowOperation)
            continue;
        const int32_t opNum = RowOperationNumber(item);
        OperationRecord op;
        InitOperationForCompte(op, compte, false);
        compte.GetOperationAt(opNum, op);
        OperationRecord converted;
        LoadOperation(compte, opNum, op, converted, nullptr);
    }
}

// Passes a line straight to the detail without the filter's tests; the caller has already decided
// that it belongs there.
void VRLDetailFilter::AddItem(uint8_t kind, VRLCompte* compte, int32_t opNum, int32_t sousNum,
                              StoredDate date, double amount, uint8_t state, bool isTva, bool quiet)
{
    AddLine(detail, kind, compte, opNum, sousNum, date, amount, state, isTva, quiet);
}

// Takes the same description of the line as AddItem, without the quiet flag. Nothing happens
// without a detail.
void VRLDetailFilter::RemoveItem(uint8_t kind, VRLCompte* compte, int32_t opNum, int32_t sousNum,
                                 StoredDate date, double amount, uint8_t state, bool isTva)
{
    if (detail != nullptr)
        detail->RemoveItem(kind, compte, opNum, sousNum, date, amount, state, isTva);
}
