// The account import of the transfer text: the reading loop, the staged settings applied at the
// closing tag, the options and the password applied at once, and the transfer file's header.

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/CompteTransferKeys.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/account/tests/TransferTextFixture.h"
#include "model/totals/VRLTotaux.h"

#include <filesystem>
#include <fstream>

namespace {

// Fields hold Pascal strings, a length byte followed by Windows-1252 characters. Decoding them to
// UTF-8 lets the tests compare them with plain literals, accents included.
std::string Text(const uint8_t* field)
{
    return port::Win1252ToUtf8(PStringView(field));
}

void SetText(uint8_t* field, std::string_view utf8)
{
    const Str255 text = Str255::FromUtf8(utf8);
    // The +1 takes the length byte along with the characters. The width of the target isn't known
    // here, so the caller must pick a text that fits; bytes after the copied text keep their old
    // values.
    std::memcpy(field, text.GetPtr(), size_t(text.GetLength()) + 1);
}

// An account whose settings all differ from those an import stages at first.
void FillSettings(MemoryCompte& compte)
{
    // Each value must differ from what an empty block leaves (type 1, EUR, zero report, empty
    // texts), otherwise a test couldn't tell an applied setting from an untouched one.
    compte.SetCompteType(5);
    compte.SetDeviseCode(FourCharLo("USD "));
    MontantSet report;
    report.Set(1.0, 2.0, 3.0);
    compte.SetReport(report);
    VRLOwnerAddress owner;
    SetText(owner.lines[6], "Lyon");
    compte.SetOwnerAddress(owner);
    BankInfo bank;
    SetText(bank.bankName, "Banque");
    // The reserved fields are filled too, because an empty block is expected to clear them with
    // the rest of the bank details.
    SetText(bank.reserved296, "Réservé");
    SetText(bank.reserved316, "Réservé 2");
    compte.SetBankInfo(bank);
    OperationDefaults defaults;
    defaults.categoryId = 4;
    compte.SetDefaultValues(defaults);
    RemiseSettings remise;
    // The reverse of the initial flags, which are group 1 and print 0.
    remise.group = 0;
    remise.print = 1;
    compte.SetRemiseSettings(remise);
}

} // namespace

// Checks that a block is all or nothing for the staged settings: even a TYPE line read correctly
// before the text goes wrong leaves no trace.
TEST_F(TransferTextTest, MalformedBlocksFailAndChangeNothing)
{
    FillSettings(mCompte);
    // Taken after FillSettings, so the comparison at the end covers what the imports did and
    // nothing else.
    const std::string before = mFiles.HeaderBytes();
    MessageRecorder messages(mCompte);
    // In turn: no text, another tag, a closing tag first, content on the opening line, tags in
    // small letters, a missing closing tag with and without a last line end, a blank line, a
    // closing tag in the wrong case, and a space after an element. Tags are thus matched exactly,
    // and blank lines are not skipped.
    for (const char* text : {"", "<GROUPE>\r\n</GROUPE>\r\n", "</COMPTE>\r\n", "<COMPTE>x</COMPTE>\r\n",
                             "<compte>\r\n</compte>\r\n", "<COMPTE>\r\n", "<COMPTE>\r\n<TYPE>2</TYPE>\r\n",
                             "<COMPTE>\r\n<TYPE>2</TYPE>", "<COMPTE>\r\n\r\n</COMPTE>\r\n",
                             "<COMPTE>\r\n</Compte>\r\n", "<COMPTE>\r\n<TYPE>2</TYPE> \r\n</COMPTE>\r\n"}) {
        EXPECT_FALSE(Import(text)) << text;
    }
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(mFiles.HeaderBytes(), before);
    // An empty address is staged from the start, so finding "Lyon" here shows that the staged
    // values were dropped and not applied on failure.
    VRLOwnerAddress owner;
    EXPECT_EQ(Text(mCompte.GetOwnerAddress(owner).lines[6]), "Lyon");
}

TEST_F(TransferTextTest, EmptyBlockAppliesTheInitialSettingsInTheirOrder)
{
    FillSettings(mCompte);
    MessageRecorder messages(mCompte);
    // The same recorder listens to the account and to its totals, so messages of both classes land
    // in one list and their relative order can be checked.
    mCompte.GetTotaux()->AddListener(&messages);
    // Must exist before the import runs, as it records the progress window calls checked at the
    // end.
    CPScriptedDialogServices user;

    ASSERT_TRUE(Import("<COMPTE>\r\n</COMPTE>\r\n<NEXT>\r\n"));
    // The line after the block stays for the caller.
    EXPECT_EQ(mLastStream->GetPos(), int32_t(std::string("<COMPTE>\r\n</COMPTE>\r\n").size()));

    // Messages are reduced to class and number so that the whole sequence can be compared at once;
    // an extra, missing or displaced message fails the test.
    std::vector<std::pair<FourCharCode, int32_t>> seen;
    for (const RecordedMessage& message : messages.Messages())
        seen.emplace_back(message.messageClass, message.message);
    // This order is part of what listeners see: type first, then currency, and the message from
    // the totals before the one for the report. Changing the order in which the import applies its
    // settings breaks this list.
    const std::vector<std::pair<FourCharCode, int32_t>> expected = {
        {kMsgClassCompte, kMsgCompteTypeChanged},
        {kMsgClassCompte, kMsgCompteDeviseChanged},
        {kMsgClassTotaux, 7},
        {kMsgClassCompte, kMsgCompteReportChanged},
        {kMsgClassCompte, kMsgCompteOwnerChanged},
        {kMsgClassCompte, kMsgCompteBankInfoChanged},
        {kMsgClassCompte, kMsgCompteDefaultsChanged},
        {kMsgClassCompte, kMsgCompteRemiseChanged},
        {kMsgClassCompte, kMsgEcheancierPrefsChanged}};
    EXPECT_EQ(seen, expected);

    EXPECT_EQ(mCompte.GetCompteType(), 1);
    EXPECT_EQ(mCompte.GetDeviseCode(), FourCharLo("EUR "));
    MontantSet report;
    EXPECT_TRUE(mCompte.GetReport(report).IsZero());
    VRLOwnerAddress owner;
    EXPECT_EQ(Text(mCompte.GetOwnerAddress(owner).lines[6]), "");
    BankInfo bank;
    mCompte.GetBankInfo(bank);
    EXPECT_EQ(Text(bank.bankName), "");
    EXPECT_EQ(Text(bank.reserved296), "");
    EXPECT_EQ(Text(bank.reserved316), "");
    OperationDefaults defaults;
    mCompte.GetDefaultValues(defaults);
    // The unary plus hands EXPECT_EQ a promoted copy, where the bare field would be bound by
    // reference.
    EXPECT_EQ(+defaults.categoryId, 0);
    EXPECT_EQ(+defaults.state, 1);
    EXPECT_EQ(+defaults.monthRule, kMonthRuleCurrent);
    RemiseSettings remise;
    mCompte.GetRemiseSettings(remise);
    EXPECT_EQ(remise.group, 1);
    EXPECT_EQ(remise.print, 0);

    // The progress window opened once and closed.
    EXPECT_EQ(user.CallsOf(CPDialogCallKind::kProgressOpen).size(), 1u);
    EXPECT_EQ(user.CallsOf(CPDialogCallKind::kProgressClose).size(), 1u);
}

TEST_F(TransferTextTest, HeaderKeysAreReadAsTheTextAllows)
{
    struct Case {
        const char* key;
        const char* value;
        uint8_t type;
        const char* devise; // as the account holds it
        double pointe;
    };
    // A type keeps its low byte, and zero becomes 1: "256" has a low byte of 0 and gives 1, "-1"
    // gives 255, and "2.0" loses its point and gives 20. A currency is padded or cut to four
    // characters with its case kept, and a blank one leaves EUR. An amount takes comma or point,
    // skips spaces between digits and stops counting at other text, so "12,5 EUR" gives 12.5.
    const Case cases[] = {
        {"TYPE", "7", 7, "EUR ", 0.0},
        {"TYPE", "0", 1, "EUR ", 0.0},
        {"TYPE", "256", 1, "EUR ", 0.0},
        {"TYPE", "abc", 1, "EUR ", 0.0},
        {"TYPE", "-1", 255, "EUR ", 0.0},
        {"TYPE", "2.0", 20, "EUR ", 0.0},
        {"DEVISE", "EUR", 1, "EUR ", 0.0},
        {"DEVISE", "eur", 1, "eur ", 0.0},
        {"DEVISE", "EUROS", 1, "EURO", 0.0},
        {"DEVISE", "EU", 1, "EU  ", 0.0},
        {"DEVISE", "", 1, "EUR ", 0.0},
        {"DEVISE", "   ", 1, "EUR ", 0.0},
        {"REPORT_POINTE", "1 234,56", 1, "EUR ", 1234.56},
        {"REPORT_POINTE", "1234.56", 1, "EUR ", 1234.56},
        {"REPORT_POINTE", "12,5 EUR", 1, "EUR ", 12.5},
        {"REPORT_POINTE", "-1,5x", 1, "EUR ", -1.5},
        {"REPORT_POINTE", "", 1, "EUR ", 0.0},
    };
    for (const Case& c : cases) {
        // Set back to USD on each pass, so that finding EUR proves the import put it there, even
        // where the text names no currency.
        mCompte.SetDeviseCode(FourCharLo("USD "));
        ASSERT_TRUE(ImportBlock({Element(c.key, c.value)})) << c.key << " " << c.value;
        EXPECT_EQ(mCompte.GetCompteType(), c.type) << c.key << " " << c.value;
        EXPECT_EQ(Str255::FromFourCharCode(mCompte.GetDeviseCode()).View(), c.devise)
            << c.key << " " << c.value;
        MontantSet report;
        EXPECT_DOUBLE_EQ(mCompte.GetReport(report).pointe, c.pointe) << c.key << " " << c.value;
    }
    // An empty currency joins no currency to the group.
    EXPECT_EQ(mGroupe.FindDeviseId(FourCharLo("    ")), 0);
}

TEST_F(TransferTextTest, TextsGoToTheirFieldsCutToTheirCapacity)
{
    // Besides the overlong texts, this mixes in lines that must be passed over without failing the
    // import: a key that fills no field, a key in small letters, an opening tag alone and an
    // unknown block.
    ASSERT_TRUE(
        ImportBlock({Element("ADRESSE_TEL", std::string(40, '1')), Element("ADRESSE_FAX", "02"),
                     Element("ADRESSE_EMAIL", std::string(255, 'e')),
                     Element("BANQUE_NOM", std::string(255, 'n')), Element("BANQUE_NOCOMPTE_CLE", "123"),
                     Element("BANQUE_CONTACT2_NOM", "Martin\t"), Element("REMISE_NO", "123456789"),
                     Element("BANQUE_ADRESSE", "une rue"), Element("banque_ville", "Paris"), "<BANQUE_VILLE>",
                     "<OTHER>", Element("ADRESSE_VILLE", "Lyon"), "</OTHER>"}));
    VRLOwnerAddress owner;
    mCompte.GetOwnerAddress(owner);
    // The capacity is the field's size less its length byte: 40 characters are cut to 31 here, 255
    // to 63 for the e-mail and 255 to 50 for the bank name.
    EXPECT_EQ(Text(owner.lines[8]), std::string(31, '1'));
    EXPECT_EQ(Text(owner.lines[9]), "02");
    EXPECT_EQ(Text(owner.email), std::string(63, 'e'));
    EXPECT_EQ(Text(owner.lines[6]), "Lyon"); // inside a block no step reads
    BankInfo bank;
    mCompte.GetBankInfo(bank);
    EXPECT_EQ(Text(bank.bankName), std::string(50, 'n'));
    // Cutting the overlong bank name must leave this byte at zero.
    EXPECT_EQ(bank.pad51, 0);
    EXPECT_EQ(Text(bank.key), "12");
    // The trailing tab survives, so values are stored without trimming.
    EXPECT_EQ(Text(bank.contacts[1].name), "Martin\t");
    EXPECT_EQ(Text(bank.branchAddress), "");
    // Neither the key in small letters nor the lone opening tag reaches the town.
    EXPECT_EQ(Text(bank.town), "");
    RemiseSettings remise;
    EXPECT_EQ(Text(mCompte.GetRemiseSettings(remise).number), "1234567");
}

TEST_F(TransferTextTest, DepositFlagsAreSetOnlyByYes)
{
    struct Case {
        const char* value;
        uint8_t flag;
    };
    // Only the exact text YES sets a flag; case and a leading space both matter. As group starts
    // at 1 and print at 0, each value has to change one of the two: "YES" raises print, the others
    // clear group. A key present with an empty value therefore differs from an absent key.
    for (const Case& c :
         {Case{"YES", 1}, Case{"NO", 0}, Case{"yes", 0}, Case{" YES", 0}, Case{"1", 0}, Case{"", 0}}) {
        ASSERT_TRUE(ImportBlock({Element("REMISE_GROUPER", c.value), Element("REMISE_EDITER", c.value)}));
        RemiseSettings remise;
        mCompte.GetRemiseSettings(remise);
        EXPECT_EQ(remise.group, c.flag) << c.value;
        EXPECT_EQ(remise.print, c.flag) << c.value;
    }
}

TEST_F(TransferTextTest, DefaultValuesKeepTheLowBitsOfTheNumberRead)
{
    // Digits are gathered across other characters: "1 2" gives 12. A minus counts after a leading
    // zero, so "0-5" gives -5, but not after another digit, so "5-3" gives 53. The result is then
    // cut to 16 signed bits: 40000 - 65536 = -25536 and 70000 - 65536 = 4464.
    ASSERT_TRUE(ImportBlock(
        {Element("VALEURSPARDEFAUT_DEBCRED", "1 2"), Element("VALEURSPARDEFAUT_MODE", "0-5"),
         Element("VALEURSPARDEFAUT_CATEGORIE", "5-3"), Element("VALEURSPARDEFAUT_AFFECTATION", "65535"),
         Element("VALEURSPARDEFAUT_MOIS", "65534"), Element("VALEURSPARDEFAUT_TVADEP", "40000"),
         Element("VALEURSPARDEFAUT_TVAREC", "70000"), Element("VALEURSPARDEFAUT_STATUT", "2")}));
    OperationDefaults defaults;
    mCompte.GetDefaultValues(defaults);
    EXPECT_EQ(+defaults.direction, 12);
    EXPECT_EQ(+defaults.modeId, -5);
    EXPECT_EQ(+defaults.categoryId, 53);
    EXPECT_EQ(+defaults.affectationId, -1);
    EXPECT_EQ(+defaults.monthRule, -2);
    EXPECT_EQ(+defaults.tvaDebitId, -25536);
    EXPECT_EQ(+defaults.tvaCreditId, 4464);
    EXPECT_EQ(+defaults.state, 2);

    // A state that is none of prévu, engagé, pointé would keep new operations out of every balance.
    for (const char* state : {"7", "-1", "257", "3"}) {
        // The state is the exception to the plain cut: a number outside the known states falls
        // back to the initial 1, while the 2 above is kept.
        ASSERT_TRUE(ImportBlock({Element("VALEURSPARDEFAUT_STATUT", state)}));
        EXPECT_EQ(mCompte.GetDefaultValues(defaults).state, 1) << state;
    }
}

TEST_F(TransferTextTest, ThresholdsComeBackOnOnlyWhenNamed)
{
    // With no threshold named, all four come back switched off, each with its initial amount.
    ASSERT_TRUE(ImportBlock({}));
    EcheancierAlerts alerts;
    mCompte.GetEcheancierPrefs(alerts);
    EXPECT_EQ(alerts.operationPositive.enabled, 0);
    EXPECT_EQ(alerts.operationNegative.enabled, 0);
    EXPECT_EQ(alerts.balancePositive.enabled, 0);
    EXPECT_EQ(alerts.balanceNegative.enabled, 0);
    EXPECT_EQ(+alerts.operationPositive.amount, 20.0);
    EXPECT_EQ(+alerts.operationNegative.amount, 20.0);
    EXPECT_EQ(+alerts.balancePositive.amount, 1500.0);
    EXPECT_EQ(+alerts.balanceNegative.amount, 0.0);

    struct Case {
        const char* value;
        double amount;
    };
    // Naming the key is enough to switch the threshold on, even with an empty or unreadable value,
    // which counts as 0. Only the first point is a decimal mark, so "20.5.3" gives 20.53, and a
    // minus after the digits still makes the amount negative.
    for (const Case& c : {Case{"150", 150.0}, Case{"1 500,25", 1500.25}, Case{"20.5.3", 20.53},
                          Case{"5-", -5.0}, Case{"abc", 0.0}, Case{"12abc", 12.0}, Case{"", 0.0}}) {
        ASSERT_TRUE(ImportBlock({Element("ECHEANCIER_SEUILOPPOS", c.value)}));
        mCompte.GetEcheancierPrefs(alerts);
        EXPECT_EQ(alerts.operationPositive.enabled, 1) << c.value;
        EXPECT_DOUBLE_EQ(+alerts.operationPositive.amount, c.amount) << c.value;
        // Naming one threshold must not switch on its opposite.
        EXPECT_EQ(alerts.operationNegative.enabled, 0) << c.value;
    }
}

TEST_F(TransferTextTest, OptionsApplyAtOnceAndStayAfterAFailure)
{
    // Set beforehand so that TITRES "YES" below changes nothing, which is what makes its message
    // worth checking.
    mCompte.SetCompteTitres(true);
    MessageRecorder messages(mCompte);
    // The text ends before its closing tag: the options set so far stay.
    EXPECT_FALSE(Import(TextOf({"<COMPTE>", Element("TVA", "YES"), Element("TITRES", "YES"),
                                Element("GENERER_AUTO", "yes"), Element("TYPE", "4")})));
    EXPECT_TRUE(mCompte.IsSaisieTVA());
    // The option has already reached the stored header, not just the account in memory, although
    // the import failed.
    EXPECT_EQ(uint8_t(mFiles.HeaderBytes()[352]), 1);
    EXPECT_TRUE(mCompte.IsCompteTitres());
    // The "yes" in small letters doesn't count as YES.
    EXPECT_FALSE(mCompte.GetGenererAuto());
    // TYPE was read as well, but it is staged and waits for the closing tag, so the 4 is lost.
    EXPECT_EQ(mCompte.GetCompteType(), 1);
    // TITRES announces itself even unchanged.
    EXPECT_EQ(messages.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgCompteTitresChanged});

    // Absent, the options stay as they are; "NO" clears.
    ASSERT_TRUE(ImportBlock({Element("TITRES", "NO")}));
    // The second block doesn't name TVA, so the value left by the failed import is still there.
    EXPECT_TRUE(mCompte.IsSaisieTVA());
    EXPECT_FALSE(mCompte.IsCompteTitres());
}

TEST_F(TransferTextTest, HeaderWriteFailureReachesTheCallerWithTheProgressClosed)
{
    CPScriptedDialogServices user;
    mFiles.failHeaderWrites = true;
    // TVA writes the header while the block is still being read, so the failure arises in the
    // middle of the loop. It must come out as an exception, not as the false returned for a
    // malformed text.
    EXPECT_THROW(ImportBlock({Element("TVA", "YES")}), CPException);
    // The progress window has to be closed on the way out of the exception too.
    EXPECT_EQ(user.CallsOf(CPDialogCallKind::kProgressClose).size(), 1u);
    mFiles.failHeaderWrites = false;
}

TEST_F(TransferTextTest, PasswordIsAskedForWhenTheTextSaysThereWasOne)
{
    struct Case {
        std::vector<std::string> lines;
        const char* typed;    // nullptr: the user cancels
        const char* prompt;   // nullptr: no question
        const char* password; // the account's afterwards
    };
    const std::string longName(240, 'x');
    // The prompt uses the name read so far, so MOTDEPASSE before NOM asks with an empty name. A
    // name of "^1" must appear as it is and not be taken for a placeholder. Only an exact YES in a
    // complete element asks; cancelling or giving an empty answer keeps the old password, and the
    // import still succeeds.
    const std::vector<Case> cases = {
        {{Element("NOM", "Epargne"), Element("MOTDEPASSE", "YES")},
         "abc",
         "Mot de passe pour Epargne :",
         "abc"},
        {{Element("MOTDEPASSE", "YES"), Element("NOM", "Epargne")}, "abc", "Mot de passe pour  :", "abc"},
        {{Element("NOM", "^1"), Element("MOTDEPASSE", "YES")}, "abc", "Mot de passe pour ^1 :", "abc"},
        {{Element("MOTDEPASSE", "NO")}, nullptr, nullptr, "old"},
        {{Element("MOTDEPASSE", "yes")}, nullptr, nullptr, "old"},
        {{Element("MOTDEPASSE", "")}, nullptr, nullptr, "old"},
        {{"<MOTDEPASSE>", "</MOTDEPASSE>"}, nullptr, nullptr, "old"},
        {{Element("MOTDEPASSE", "YES")}, nullptr, "Mot de passe pour  :", "old"},
        {{Element("MOTDEPASSE", "YES")}, "", "Mot de passe pour  :", "old"},
    };
    for (const Case& c : cases) {
        // Restored on each pass, since the earlier cases leave "abc" behind.
        mCompte.SetPassword(true, Str255::FromUtf8("old"));
        CPScriptedDialogServices user;
        // The answer is queued before the import, which asks while it reads. Nothing is queued
        // when no question is expected.
        if (c.prompt != nullptr) {
            if (c.typed != nullptr)
                user.AnswerPassword(c.typed);
            else
                user.Cancel();
        }
        std::string text = "<COMPTE>\r\n";
        for (const std::string& line : c.lines)
            text += line + "\r\n";
        ASSERT_TRUE(Import(text + "</COMPTE>\r\n"));
        const std::vector<CPDialogCall> asked = user.CallsOf(CPDialogCallKind::kAskPassword);
        if (c.prompt == nullptr) {
            EXPECT_TRUE(asked.empty()) << c.lines[0];
        } else {
            ASSERT_EQ(asked.size(), 1u) << c.lines[0];
            EXPECT_EQ(asked[0].text, c.prompt);
        }
        Str255 password;
        mCompte.GetPassword(password);
        EXPECT_EQ(password.View(), c.password) << c.lines[0];
        // An answer left over would mean that the question was not asked through the dialog
        // services.
        EXPECT_EQ(user.PendingAnswers(), 0u);
    }

    // A long name is cut to keep the prompt within 255 characters; a long answer is cut to 254.
    CPScriptedDialogServices user;
    user.AnswerPassword(std::string(300, 'p'));
    ASSERT_TRUE(ImportBlock({Element("NOM", longName), Element("MOTDEPASSE", "YES")}));
    const std::string prompt = user.CallsOf(CPDialogCallKind::kAskPassword).at(0).text;
    EXPECT_EQ(prompt.size(), 255u);
    // The fixed words take 18 characters before the name and 2 after it, leaving 255 - 20 = 235 of
    // the 240 characters of the name.
    EXPECT_EQ(prompt, "Mot de passe pour " + std::string(235, 'x') + " :");
    Str255 password;
    mCompte.GetPassword(password);
    EXPECT_EQ(password.View(), std::string(254, 'p'));
}

TEST_F(TransferTextTest, EveryExportedSettingReadsBack)
{
    // Amounts are exported with the decimals of the group, so the report of 1234.567 is expected
    // back as 1234.57.
    mGroupe.SetAmountDecimals(2);
    mCompte.SetCompteType(6);
    mCompte.SetDeviseCode(FourCharLo("CHF "));
    MontantSet report;
    report.Set(1234.567, -20.0, 0.5);
    mCompte.SetReport(report);
    // Every text field holds a value of its own, as long as it may be.
    VRLOwnerAddress owner;
    BankInfo bank;
    RemiseSettings remise;
    int n = 0;
    // Walking the field table means that a field added to it is tested without a change here.
    for (const TransferTextField& field : GetTransferTextFields()) {
        uint8_t* target = TransferTextFieldIn(field, owner, bank, remise);
        // One byte of the width is the length byte, so the longest text is width - 1. The fill
        // letter moves on with each field and starts again after Z, so that neighbouring fields
        // mixed up by the import would show.
        target[0] = uint8_t(field.width - 1);
        std::memset(target + 1, 'A' + n++ % 26, size_t(field.width - 1));
    }
    remise.group = 0;
    remise.copyNumber = 1;
    remise.copyPiece = 1;
    remise.print = 1;
    mCompte.SetOwnerAddress(owner);
    mCompte.SetBankInfo(bank);
    mCompte.SetRemiseSettings(remise);
    // The values are mostly distinct, with some negative, so that swapped fields or a lost sign
    // show up in the comparison.
    OperationDefaults defaults{1, 2, 3, 4, -3, 5, -1, 6};
    mCompte.SetDefaultValues(defaults);
    EcheancierAlerts alerts;
    // The two positive thresholds are off but carry amounts of their own, 33 and 99, to show below
    // that these don't survive the transfer.
    alerts.operationPositive = {0, 0, 33.0};
    alerts.operationNegative = {1, 0, 44.25};
    alerts.balancePositive = {0, 0, 99.0};
    alerts.balanceNegative = {1, 0, -250.5};
    mCompte.SetEcheancierPrefs(alerts);
    mCompte.SetSaisieTVA(true);
    mCompte.SetCompteTitres(true);
    mCompte.SetGenererAuto(false);
    // The transfer passes on that there was a password, not which one: the copy ends up with the
    // answer typed below.
    mCompte.SetPassword(true, Str255::FromUtf8("old"));
    const std::string text = Export();

    // The copy gets files of its own, so nothing can reach it except through the text. They are
    // declared first and so outlive the account built on them.
    MemoryCompteFiles files;
    MemoryCompte copy{files};
    copy.Initialise(true);
    CPScriptedDialogServices user;
    user.AnswerPassword("new");
    ASSERT_TRUE(Import(copy, text));

    EXPECT_EQ(copy.GetCompteType(), 6);
    EXPECT_EQ(copy.GetDeviseCode(), FourCharLo("CHF "));
    MontantSet copied;
    copy.GetReport(copied);
    EXPECT_EQ(copied.prevu, 1234.57);
    EXPECT_EQ(copied.engage, -20.0);
    EXPECT_EQ(copied.pointe, 0.5);
    VRLOwnerAddress copiedOwner;
    BankInfo copiedBank;
    RemiseSettings copiedRemise;
    copy.GetOwnerAddress(copiedOwner);
    copy.GetBankInfo(copiedBank);
    copy.GetRemiseSettings(copiedRemise);
    for (const TransferTextField& field : GetTransferTextFields()) {
        EXPECT_EQ(Text(TransferTextFieldIn(field, copiedOwner, copiedBank, copiedRemise)),
                  Text(TransferTextFieldIn(field, owner, bank, remise)))
            << field.key;
    }
    // Compares the four bytes from group onwards in one go, which covers the flags only as long as
    // they lie side by side in the record.
    EXPECT_EQ(std::memcmp(&copiedRemise.group, &remise.group, 4), 0);
    OperationDefaults copiedDefaults;
    copy.GetDefaultValues(copiedDefaults);
    EXPECT_EQ(std::memcmp(&copiedDefaults, &defaults, sizeof defaults), 0);
    EcheancierAlerts copiedAlerts;
    copy.GetEcheancierPrefs(copiedAlerts);
    EXPECT_EQ(copiedAlerts.operationPositive.enabled, 0);
    // A threshold that was off comes back with the initial amount, 20 and not 33; likewise 1500
    // and not 99 below.
    EXPECT_EQ(+copiedAlerts.operationPositive.amount, 20.0);
    EXPECT_EQ(+copiedAlerts.operationNegative.amount, 44.25);
    EXPECT_EQ(copiedAlerts.balancePositive.enabled, 0);
    EXPECT_EQ(+copiedAlerts.balancePositive.amount, 1500.0);
    EXPECT_EQ(copiedAlerts.balanceNegative.enabled, 1);
    EXPECT_EQ(+copiedAlerts.balanceNegative.amount, -250.5);
    EXPECT_TRUE(copy.IsSaisieTVA());
    EXPECT_TRUE(copy.IsCompteTitres());
    EXPECT_FALSE(copy.GetGenererAuto());
    Str255 password;
    copy.GetPassword(password);
    EXPECT_EQ(password.View(), "new");
}

// Runs the import on real files in a test folder, where the header is read before the account
// block. MakeFile writes the file and returns its specification, ready for ImportTransferFile.
class TransferFileImportTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mCompte.Initialise(true);
    }

    // A transfer file of that header and account block, written as given.
    CPFileSpec MakeFile(const std::vector<std::string>& header,
                        const std::string& block = "\t<COMPTE>\r\n\t</COMPTE>\r\n")
    {
        std::string text = "<XMD>\r\n\t<HEADER>\r\n";
        // Only the header lines are converted to Windows-1252. The block is written byte for byte,
        // so a caller must supply it in the character set that the header announces.
        for (const std::string& line : header)
            text += "\t\t" + port::Utf8ToWin1252(line) + "\r\n";
        text += "\t</HEADER>\r\n" + block + "</XMD>\r\n";
        Make("Import.XMD", text);
        return File("Import", FourCharLo(".XMD"));
    }

    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    // Must stay below mFiles: members are built in the order of their declaration, and the account
    // is built on its files.
    MemoryCompte mCompte{mFiles};
};

TEST_F(TransferFileImportTest, OnlyAnAccountFileOfVersionTwoIsImported)
{
    struct Case {
        std::vector<std::string> header;
        bool imported;
        bool alert;
    };
    // The content type and version must match exactly, so "compte", "2.0" and a missing version
    // are refused with an alert. The creator is free and VERSION may be absent, but a VERSION of 2
    // is refused without this alert.
    const std::vector<Case> cases = {
        {{Element("VERSION", "1"), Element("CONTENT_TYPE", "COMPTE"), Element("CONTENT_VERS", "2")},
         true,
         false},
        {{Element("CREATOR", "AUTRE"), Element("CONTENT_TYPE", "COMPTE"), Element("CONTENT_VERS", "2")},
         true,
         false},
        {{Element("CONTENT_TYPE", "GROUPE"), Element("CONTENT_VERS", "2")}, false, true},
        {{Element("CONTENT_TYPE", "compte"), Element("CONTENT_VERS", "2")}, false, true},
        {{Element("CONTENT_TYPE", "COMPTE"), Element("CONTENT_VERS", "2.0")}, false, true},
        {{Element("CONTENT_TYPE", "COMPTE")}, false, true},
        {{Element("VERSION", "2"), Element("CONTENT_TYPE", "COMPTE"), Element("CONTENT_VERS", "2")},
         false,
         false},
    };
    for (const Case& c : cases) {
        // An import of the empty block sets the type to 1, so a 5 found afterwards shows that a
        // refused file left the account alone.
        mCompte.SetCompteType(5);
        CPScriptedDialogServices user;
        EXPECT_EQ(mCompte.ImportTransferFile(MakeFile(c.header)), c.imported) << c.header[0];
        const std::vector<CPDialogCall> alerts = user.CallsOf(CPDialogCallKind::kAlert);
        // An assertion, not an expectation, because alerts[0] is read next and must exist.
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u) << c.header[0];
        if (c.alert) {
            EXPECT_EQ(alerts[0].text,
                      "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu.");
        }
        EXPECT_EQ(mCompte.GetCompteType(), c.imported ? 1 : 5) << c.header[0];
    }
}

TEST_F(TransferFileImportTest, MacFileAndReadOnlyFileImport)
{
    // "Élise" in Mac OS Roman: É is 0x83.
    std::string block = "\t<COMPTE>\r\t\t<ADRESSE_NOM>\x83lise</ADRESSE_NOM>\r\t</COMPTE>\r";
    // The header lines still end in CR LF while the block uses CR alone, so the file holds both
    // kinds of line end.
    const CPFileSpec file = MakeFile(
        {Element("CHARSET", "MAC"), Element("CONTENT_TYPE", "COMPTE"), Element("CONTENT_VERS", "2")}, block);
    // Done once the file is written. With reading as the only permission left, the import has to
    // manage without write access.
    std::filesystem::permissions(Disk("Import.XMD"), std::filesystem::perms::owner_read);
    ASSERT_TRUE(mCompte.ImportTransferFile(file));
    VRLOwnerAddress owner;
    EXPECT_EQ(Text(mCompte.GetOwnerAddress(owner).lines[1]), "Élise");
}

TEST_F(TransferFileImportTest, MissingFileRaises)
{
    // A file that can't be opened raises, whereas one with the wrong content returns false;
    // callers have to handle both.
    EXPECT_THROW(mCompte.ImportTransferFile(File("Absent", FourCharLo(".XMD"))), CPException);
}

TEST_F(TransferTextTest, MacFormReadsBackIntoTheWindowsText)
{
    VRLOwnerAddress owner;
    SetText(owner.lines[1], "Hélène");
    mCompte.SetOwnerAddress(owner);
    const std::string text = Export(mCompte, 1, kXmdFormMac);
    EXPECT_EQ(text.find("\r\n"), std::string::npos);
    // In Mac OS Roman é is 0x8E and è is 0x8F, other bytes than in Windows-1252, so finding them
    // proves the conversion. Each escape ends where it should, as "l" and "n" are not hexadecimal
    // digits.
    EXPECT_NE(text.find("<ADRESSE_NOM>H\x8El\x8Fne</ADRESSE_NOM>\r"), std::string::npos);

    MemoryCompteFiles files;
    MemoryCompte copy{files};
    copy.Initialise(true);
    // The form must be given again here, to match the one used for the export.
    ASSERT_TRUE(Import(copy, text, kXmdFormMac));
    EXPECT_EQ(Text(copy.GetOwnerAddress(owner).lines[1]), "Hélène");
}
