/*
 * Checks the choosers that pick a security or a cheque book, first called directly and then as the
 * step before a new security operation. Cancelling a chooser resets the caller's id, while
 * accepting keeps the record it opened on. For a security operation, the chosen record and the
 * quantity asked next fill in the label and amount before dialog 1001 appears.
 */
#include "modules/editdialogs/VRLRecordChoosers.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"

using namespace editdialogtest;
using namespace operationdialog;

TEST_F(OperationDialogTest, ChoosersOpenOnTheirFirstOrGivenRecord)
{
    WindowPosition where{-1, -1};
    // A non-zero start shows that cancelling writes 0 rather than leaving the id alone.
    int16_t id = 5;
    mUser.In(106).Hit(CPDialog::kCancelId);
    EXPECT_FALSE(ChooseTitre(mCompte, id, 0, 0, where));
    EXPECT_EQ(id, 0);

    AddChequier(1, "A", 100);
    AddChequier(2, "B", 200);
    std::string cancel;
    std::string title;
    id = 2;
    mUser.In(106)
        .Check([&] {
            cancel = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(2)).ToUtf8();
            title = Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8();
        })
        .Hit(CPDialog::kOkId);
    EXPECT_TRUE(ChooseChequier(mCompte, true, id, 0, 0, where));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(cancel, "À la saisie");
    EXPECT_EQ(title, "Choisissez un chéquier :");
    // The chooser hands its window position back through where, replacing the initial -1.
    EXPECT_NE(where.h, -1);
}

TEST_F(OperationDialogTest, ASecurityOperationWithoutSecurityAsksForOneFirst)
{
    OperationRecord record = NewOperation();
    record.isTitre = 1;
    record.tvaId = 4;
    // No security yet: no empty chooser, the question of where securities are made ("Non").
    mServices.AnswerNo();
    EXPECT_FALSE(Run(record, true));
    // A run abandoned at the question leaves the record as it was; the completed run below clears
    // tvaId to 0.
    EXPECT_EQ(record.tvaId, 4);
    const auto asked = mServices.CallsOf(CPDialogCallKind::kAskYesNo);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("\"Titres\""), std::string::npos) << asked[0].text;

    Titre titre;
    titre.buyPrice = 12.5;
    Str255 name = P("ACME");
    mCompte.GetTitresSet().AddRecord(1, name, titre, nullptr);
    mGroupe.SetQuantityDecimals(2);
    // The quantity asked after the choice: 4 at a buy price of 12.5 gives the amount 50,00.
    mServices.AnswerText("4");
    std::string label;
    std::string amount;
    mUser.In(106)
        .Hit(CPDialog::kOkId)
        .In(1001)
        .Check([&] {
            label = TextOf(Dialog().LabelItem);
            amount = TextOf(Dialog().AmountItem);
        })
        .Check([&] { Dialog().DateItem.SetDate(MakeDate(10, 4, 2026)); })
        .Hit(CPDialog::kOkId);
    ASSERT_TRUE(Run(record, true));
    EXPECT_EQ(label, "Achat de 4,00 ACME");
    EXPECT_EQ(amount, "50,00");
    EXPECT_EQ(record.titreId, 1);
    EXPECT_DOUBLE_EQ(record.quantity, 4.0);
    EXPECT_DOUBLE_EQ(record.amount, 50.0);
    EXPECT_EQ(record.tvaId, 0);
}
