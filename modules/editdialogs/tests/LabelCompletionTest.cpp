/*
 * Checks label completion at two levels: the matcher that is offered labels with their dates and
 * ranks them, and the operation dialog that proposes labels while the user types. The dialog tests
 * first fill the memory account, then queue the user's steps on mUser, and Run plays them. Values
 * are read inside Check, while the dialog is up, and compared after Run returns. Seeding has to
 * come before Run, because the proposals are drawn from the account's operations.
 */
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/VirtualKeys.h"

using namespace editdialogtest;
using namespace operationdialog;

namespace {

int32_t Day(int day)
{
    return MakeDate(uint16_t(day), 4, 2026);
}

std::vector<std::string> Labels(const std::vector<VRLLabelCandidate>& candidates)
{
    std::vector<std::string> labels;
    for (const VRLLabelCandidate& candidate : candidates)
        labels.push_back(Str255(candidate.label).ToUtf8());
    return labels;
}

} // namespace

TEST(LabelMatches, MergeRankAndCompareAsTheUserReads)
{
    auto offer = [](VRLLabelMatches& matches, const char* label, int32_t date, int32_t reference) {
        const Str255 text = P(label);
        matches.Offer(text.GetPtr(), StoredDate(date), reference);
    };
    // The count holds the repeats after the first offer, so three offers of SUPERMARCHE give 2.
    // Count outranks date: Supplément has the later date, day 9, but was offered once and comes
    // second. "Su" is shorter than the typed text and does not match.
    VRLLabelMatches sup(P("sup"));
    offer(sup, "SUPERMARCHE", Day(1), 1);
    offer(sup, "Supplément", Day(9), 2);
    offer(sup, "SUPERMARCHE", Day(3), 3);
    offer(sup, "Su", Day(9), 4);
    offer(sup, "SUPERMARCHE", Day(3), 5);
    const auto ranked = sup.Ranked();
    EXPECT_EQ(Labels(ranked), (std::vector<std::string>{"SUPERMARCHE", "Supplément"}));
    EXPECT_EQ(ranked[0].count, 2);
    EXPECT_EQ(ranked[0].reference, 5); // equal dates: the one found later
    EXPECT_EQ(ranked[0].date, Day(3));

    // Case is ignored when matching but not when merging: EDF and Edf stay two entries, and with
    // equal counts the later date puts Edf first.
    VRLLabelMatches edf(P("edf"));
    offer(edf, "EDF", Day(1), 1);
    offer(edf, "Edf", Day(2), 2);
    offer(edf, "Électricité", Day(3), 3);
    EXPECT_EQ(Labels(edf.Ranked()), (std::vector<std::string>{"Edf", "EDF"}));

    // Accents are not folded in the comparison: a typed "e" does not match "É".
    VRLLabelMatches electricite(P("electricite"));
    offer(electricite, "Électricité", Day(3), 3);
    EXPECT_TRUE(electricite.Ranked().empty());

    // Two letters do not start a search, so even a label that begins with them is left out.
    VRLLabelMatches shortPrefix(P("su"));
    offer(shortPrefix, "SUPERMARCHE", Day(1), 1);
    EXPECT_FALSE(shortPrefix.Searching());
    EXPECT_TRUE(shortPrefix.Ranked().empty());

    // Equal count and date keep label order.
    VRLLabelMatches loy(P("loy"));
    offer(loy, "Loyers", Day(1), 1);
    offer(loy, "Loyer", Day(1), 2);
    EXPECT_EQ(Labels(loy.Ranked()), (std::vector<std::string>{"Loyer", "Loyers"}));
}

TEST_F(OperationDialogTest, TypingProposesTheMostUsedLabelAndFillsTheForm)
{
    Mode cheque;
    cheque.chequierId = AddChequier(1, "CH", 1234);
    AddMode(1, "Chèque", cheque);
    // Three uses make SUPERMARCHE the first proposal, although Supplément, used once, has the
    // later date.
    for (int day : {1, 2, 3})
        Seed("SUPERMARCHE", -40.0 - day, Day(day));
    OperationRecord pointed = NewOperation();
    SetPString(pointed.label, P("Supplément").View());
    pointed.amount = -7.0;
    pointed.date = StoredDate(Day(4));
    pointed.state = kStatePointe;
    // Bank date, statement, piece number and transfer target are filled so that the expectations
    // can show they do not reach the new operation.
    pointed.pointedDate = StoredDate(Day(5));
    pointed.modeId = 1;
    SetPString(pointed.releve, "12");
    SetPString(pointed.noPiece, "0000042");
    pointed.targetId = 3;
    int32_t position = 0;
    mCompte.AddOperation(pointed, position, false);

    OperationRecord record = NewOperation();
    record.date = StoredDate(Day(20));
    std::vector<std::string> shown;
    auto look = [&] { shown.push_back(TextOf(Dialog().LabelItem)); };
    // The start values differ from the expected ones, so a Check that did not run would make the
    // test fail.
    std::string amount;
    int16_t state = 0;
    int32_t bankDate = -1;
    std::string statement = "?";
    std::string number = "?";
    int32_t date = 0;
    mUser.In(1001)
        .Type("sup")
        .Check(look)
        .Key(port::gui::kKeyDown)
        .Check(look)
        .Check([&] {
            amount = TextOf(Dialog().AmountItem);
            state = Dialog().StatusItem.GetSelection();
            bankDate = Dialog().BankDateItem.GetDate();
            statement = TextOf(Dialog().StatementItem);
            number = TextOf(Dialog().NumberItem);
            date = Dialog().DateItem.GetDate();
        })
        .Key(port::gui::kKeyDown)
        .Check(look)
        .Key(port::gui::kKeyUp)
        .Check(look)
        .Hit(CPDialog::kCancelId);
    EXPECT_FALSE(Run(record, true));
    // With two proposals the arrows wrap round: Down on the second returns to the first, and Up on
    // the first goes to the last.
    EXPECT_EQ(shown, (std::vector<std::string>{"SUPERMARCHE", "Supplément", "SUPERMARCHE", "Supplément"}));
    // The stored -7.0 appears as 7,00, without its sign. The date stays on day 20 of the new
    // record instead of taking day 4 from the matched operation.
    EXPECT_EQ(amount, "7,00");
    EXPECT_EQ(state, 2);
    EXPECT_EQ(bankDate, 0);
    EXPECT_EQ(statement, "");
    EXPECT_EQ(number, "");
    EXPECT_EQ(date, Day(20));
    EXPECT_EQ(Dialog().GetTransferTarget(), 0);
}

TEST_F(OperationDialogTest, NoCompletionWithoutQuickEntryOrForAnEditedOperation)
{
    Seed("SUPERMARCHE", -40.0, Day(1));
    OperationRecord record = NewOperation();
    std::string shown;
    mUser.In(1001).Type("sup").Check([&] { shown = TextOf(Dialog().LabelItem); }).Hit(CPDialog::kCancelId);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(shown, "sup");

    // The other condition: the operation is new this time, but the register's quick entry flag is
    // off.
    Dialog().SetRegisterParams({false, Str255()});
    mUser.In(1001).Type("sup").Check([&] { shown = TextOf(Dialog().LabelItem); }).Hit(CPDialog::kCancelId);
    EXPECT_FALSE(Run(record, true));
    EXPECT_EQ(shown, "sup");
}
