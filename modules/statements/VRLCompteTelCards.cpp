// Bank cards: the two card modes and the settlement of a deferred debit, the current card and
// its popup, card numbers compared by their digits, and the card-line operations of the importers.

#include "modules/statements/VRLCompteTel.h"

#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "port/sys/Collation.h"
#include "ui/views/CPPane.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes a Pascal string: the length is in text[0] and the characters start at 1. "4970 12-34"
// gives "49701234", and a text without digits gives an empty string.
std::string DigitsOf(ConstPStr text)
{
    std::string digits;
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits += char(text[i]);
    return digits;
}

// Both bounds are strict, so a difference of exactly the tolerance is not a match. Amounts are
// doubles and sums of them carry rounding, which a plain == would trip over.
bool SameAmount(double a, double b)
{
    const double difference = a - b;
    return difference > -kTelAmountTolerance && difference < kTelAmountTolerance;
}

} // namespace

// Spaces, dashes and letters don't count. Two texts without a digit compare equal, so a caller for
// whom an empty number means "unknown" has to test for that first, as MarkCardLines does.
bool SameDigits(ConstPStr a, ConstPStr b)
{
    return port::EqualText(DigitsOf(a), DigitsOf(b), false);
}

// Modes.

bool VRLCompteTel::IsAllCardsMode()
{
    // mCardMode says that one of the two card modes is on; mCardStatementMode then tells which.
    // This one is the consultation of all card lines, with no debit being settled.
    return mCardMode != 0 && mCardStatementMode == 0;
}

bool VRLCompteTel::IsCardStatementMode()
{
    return mCardMode != 0 && mCardStatementMode != 0;
}

bool VRLCompteTel::EnterCardMode()
{
    // The two card modes exclude each other: the current one must be left before another is
    // entered, and a refusal changes nothing.
    if (mCardMode != 0)
        return false;
    mCardMode = 1;
    mCardStatementMode = 0;
    GetUndoHandler().ClearLastAction();
    RefreshOperationRows();
    ShowCardPopup(true);
    RebuildShownLines();
    // The card page was announced before the lines were shown: draw it again with their total.
    RefreshSoldesView();
    return true;
}

// `position` counts from 1 in the shown lines. The refusals all come before the first member is
// written, so a false return leaves the module as it was.
bool VRLCompteTel::EnterCardStatementMode(int32_t position)
{
    if (mCardMode != 0)
        return false;
    // A position in the shown lines is not an index in mLines, so the lineId links the two lists.
    const InternetDataItem shown = mShownLines.GetItem(uint32_t(position));
    int32_t index = 0;
    if (!FindLineIndex(shown.lineId, index))
        return false;
    const InternetDataItem debit = mLines.GetItem(uint32_t(index));
    mCardStatementDate = debit.date.Stored();
    // A debit is negative, so the total is kept positive: a line of -250.00 gives 250.00, which
    // LeaveCardMode compares with what was ticked.
    mCardStatementTotal = -debit.amount;
    mCardStatementTaken = 0.0;
    mCardStatementLineId = debit.lineId;
    mCardMode = 1;
    mCardStatementMode = 1;
    GetUndoHandler().ClearLastAction();
    RefreshOperationRows();
    RebuildShownLines();
    ShowCardPopup(true);
    RefreshSoldesView();
    return true;
}

// Zero outside the card modes and the debit's total while one is being settled. In the
// consultation it is the shown lines' sum with its sign turned: -30.00, -12.50 and a refund of
// 10.00 give 32.50.
double VRLCompteTel::GetCardAmountToTick() const
{
    if (mCardMode == 0)
        return 0.0;
    if (mCardStatementMode != 0)
        return mCardStatementTotal;
    double outstanding = 0.0;
    for (uint32_t i = 1; i <= mShownLines.GetCount(); ++i)
        outstanding -= mShownLines.GetItem(i).amount;
    return outstanding;
}

// Leaving the statement mode also settles its debit. If that line can no longer be found, the mode
// still ends and no line is changed.
bool VRLCompteTel::LeaveCardMode()
{
    if (mCardMode == 0)
        return false;
    if (mCardStatementMode != 0) {
        // The deferred debit is found by its lineId, wherever a reload has put it.
        int32_t index = 0;
        if (FindLineIndex(mCardStatementLineId, index)) {
            InternetDataItem debit = mLines.GetItem(uint32_t(index));
            // For a debit of -250.00, ticking 250.00 marks the line taken, while ticking 100.00
            // leaves it open at -150.00 for a later settlement.
            if (SameAmount(mCardStatementTotal, mCardStatementTaken))
                debit.taken = 1;
            else
                debit.amount += mCardStatementTaken;
            // `debit` is a local copy, so the change is lost unless it is written back.
            mLines.SetItemAt(uint32_t(index), debit);
        }
        mCardStatementMode = 0;
    }
    // A kept action's logged lines belong to the mode it was made in.
    GetUndoHandler().ClearLastAction();
    mCardMode = 0;
    RefreshOperationRows();
    RebuildShownLines();
    ShowCardPopup(false);
    return true;
}

// The current card.

void VRLCompteTel::SetCurrentCard(int16_t id)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    // The preferences are read, changed in this one field and stored whole, so the other settings
    // survive. The broadcast comes last, so a listener that asks for the current card gets the new
    // one.
    prefs.cardModeId = id;
    SetTelPrefs(prefs);
    UpdateCardPopup();
    VRLModule::Broadcast(kMsgClassTel, kMsgTelCurrentCard, &id);
}

// Zero means that no card was chosen. A stored id whose card no longer exists counts as none too,
// and `id` is then left untouched.
bool VRLCompteTel::GetCurrentCardId(int16_t& id)
{
    VRLTelPrefs prefs;
    const int16_t card = GetTelPrefs(prefs).cardModeId;
    if (card == 0 || !mCards.Exists(card))
        return false;
    id = card;
    return true;
}

bool VRLCompteTel::GetCurrentCard(Mode& card)
{
    int16_t id = 0;
    if (!GetCurrentCardId(id))
        return false;
    mCards.ReadRecord(id, &card, int32_t(sizeof card));
    return true;
}

bool VRLCompteTel::GetCurrentCardNumber(PStr number)
{
    Mode card;
    if (!GetCurrentCard(card))
        return false;
    CopyPString(number, card.cardNumber);
    // The cut to 20 characters follows the copy, so the buffer needs room for the card's full
    // stored number.
    number[0] = std::min<uint8_t>(number[0], 20);
    return true;
}

// The first card in list order with the same digits wins. Either output may be null, and neither
// is written when no card matches.
bool VRLCompteTel::FindCardByNumber(ConstPStr number, Mode* card, int16_t* id)
{
    const int16_t count = mCards.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t cardId = mCards.IdAt(position, true);
        Mode mode;
        mCards.ReadRecord(cardId, &mode, int32_t(sizeof mode));
        if (!SameDigits(mode.cardNumber, number))
            continue;
        if (card != nullptr)
            *card = mode;
        if (id != nullptr)
            *id = cardId;
        return true;
    }
    return false;
}

void VRLCompteTel::UpdateCardPopup()
{
    RebuildShownLines();
}

// Falls back to the first entry when there is no current card or the list gives it no position.
int16_t VRLCompteTel::GetCardPopupSelection()
{
    int16_t id = 0;
    if (!GetCurrentCardId(id))
        return 1;
    const int16_t position = mCards.PositionOf(id);
    return position > 0 ? position : int16_t(1);
}

void VRLCompteTel::ShowCardPopup(bool show)
{
    CPPane* popup = GetCardPopup();
    if (popup == nullptr)
        return;
    if (show)
        popup->Show();
    else
        popup->Hide();
}

void VRLCompteTel::RefreshBottomView()
{
    if (mBottomView != nullptr)
        mBottomView->RefreshNow();
}

void VRLCompteTel::RefreshSoldesView()
{
    if (mSoldesView != nullptr)
        mSoldesView->RefreshNow();
}

// Card lines of the importers.

void VRLCompteTel::MarkCardLines(ConstPStr number)
{
    Mode card;
    const bool given = number != nullptr;
    // The card with the given number is preferred, then the current card; with neither, no line is
    // touched. A null number puts no condition on the lines' own numbers.
    if (!(given && FindCardByNumber(number, &card, nullptr)) && !GetCurrentCard(card))
        return;
    const bool oneCard = mCards.Count() == 1;
    const uint32_t count = mLines.GetCount();
    for (uint32_t i = 1; i <= count; ++i) {
        InternetDataItem line = mLines.GetItem(i);
        if (line.kind != kTelLineCard || (given && !SameDigits(number, line.number)))
            continue;
        // Lines of a card with its own statement stay held, so they must take part in the
        // comparison made by IsNewCardLine.
        if (card.separateStatement != 0) {
            line.excludedFromDuplicateTest = 0;
            mLines.SetItemAt(i, line);
            continue;
        }
        // With a single card, its lines belong to it whatever number they carry. With several, the
        // digits must agree, and a card without a number claims none: its empty text would
        // otherwise equal a line without digits.
        if (!oneCard && (card.cardNumber[0] == 0 || !SameDigits(card.cardNumber, line.number)))
            continue;
        if (line.taken != 0)
            continue;
        // Taken when the file is read again; meanwhile it must not hide the import's own copy.
        mTakenLineIds.AppendItem(uint32_t(line.lineId));
        line.excludedFromDuplicateTest = 1;
        mLines.SetItemAt(i, line);
    }
}

bool VRLCompteTel::IsNewCardLine(const InternetDataItem& line, std::vector<int32_t>* matched)
{
    const bool oneCard = mCards.Count() == 1;
    const uint32_t count = mLines.GetCount();
    for (uint32_t i = 1; i <= count; ++i) {
        const InternetDataItem held = mLines.GetItem(i);
        if (held.kind != kTelLineCard || held.excludedFromDuplicateTest != 0)
            continue;
        if (!oneCard && !SameDigits(held.number, line.number))
            continue;
        if (matched != nullptr && std::find(matched->begin(), matched->end(), held.lineId) != matched->end())
            continue;
        if (held.date == line.date && SameAmount(held.amount, line.amount) &&
            port::EqualText(PStringView(held.label), PStringView(line.label), false)) {
            if (matched != nullptr)
                matched->push_back(held.lineId);
            return false;
        }
    }
    return true;
}
