// The import of bank files into the downloaded-statement module: the dispatch by content, the
// lines each format gives, what a second import of overlapping days adds, and damaged files,
// which append and store nothing.

#include "foundation/BankingUtilities.h"
#include "foundation/CPArray.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/WideTextBytes.h"
#include "model/account/AccountRecords.h"
#include "modules/statements/formats/tests/SeveralAccountsQif.h"
#include "modules/statements/tests/TelFixture.h"
#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// A record-coded ".CSV" line of twenty ';'-separated fields: code, currency (5), account (8),
// date (10), label (13), amount (18).
std::string RecordCodedLine(const std::string& code, const std::string& date, const std::string& label,
                            const std::string& amount, const std::string& account = "")
{
    std::vector<std::string> fields(20);
    fields[0] = code;
    fields[4] = "EUR";
    fields[7] = account;
    fields[9] = date;
    fields[12] = label;
    fields[17] = amount;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i == 0 ? "" : ";") + fields[i];
    return line + "\r\n";
}

class TelImport : public TelFixture {
protected:
    void SetUp() override
    {
        TelFixture::SetUp();
        port::SetFrozenLocalTime(kAfterTheFiles);
        VRLTelPrefs prefs;
        module->GetTelPrefs(prefs);
        prefs.askBalance = 0;
        module->SetTelPrefs(prefs);
    }

    void Import(const std::string& name, const char (&type)[5], const std::string& bytes,
                bool monthFirst = false)
    {
        Make(name + std::string(type), bytes);
        module->ImportStatementFile(TelSpec(), File(name, FourCharLo(type)), monthFirst);
    }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i)
            labels.push_back(Text(Line(i).label));
        return labels;
    }
    VRLTelPrefs Prefs()
    {
        VRLTelPrefs prefs;
        return module->GetTelPrefs(prefs);
    }
    void SetAccountNumber(const char* number)
    {
        BankInfo info;
        compte->GetBankInfo(info);
        SetPString(info.accountNumber, number);
        compte->SetBankInfo(info);
    }
    // An account-number statement (tab-separated) of lines "date;label;amount".
    static std::string AccountList(std::initializer_list<std::string> lines, const char* kind = "Compte")
    {
        std::string text =
            "Num Compte\t12345\r\nType\t" + std::string(kind) +
            "\r\na\tb\r\nc\td\r\nSolde\t100,00\r\ne\tf\r\nDate\tLibell\xE9\tMontant\tDevise\r\n";
        if (std::string(kind).starts_with("Carte"))
            text = "Num Compte\t12345\r\nType\t" + std::string(kind) + "\r\na\tb\r\nDate\tL\tM\tD\r\n";
        for (const std::string& line : lines) {
            std::string fields = line;
            std::replace(fields.begin(), fields.end(), ';', '\t');
            text += fields + "\tEUR\r\n";
        }
        return text;
    }
    static std::string Ofx(const std::string& statements)
    {
        return "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n" +
               statements + "</BANKMSGSRSV1>\r\n</OFX>\r\n";
    }
    static std::string OfxStatement(const std::string& accountId, const std::string& transactions,
                                    const std::string& balance = "", const std::string& asOf = "",
                                    const std::string& currency = "")
    {
        std::string text = "<STMTTRNRS>\r\n<STMTRS>\r\n";
        if (!currency.empty())
            text += "<CURDEF>" + currency + "\r\n";
        text += "<BANKACCTFROM>\r\n<ACCTID>" + accountId + "\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n" +
                transactions + "</BANKTRANLIST>\r\n";
        if (!balance.empty())
            text += "<LEDGERBAL>\r\n<BALAMT>" + balance + "\r\n" +
                    (asOf.empty() ? "" : "<DTASOF>" + asOf + "\r\n") + "</LEDGERBAL>\r\n";
        return text + "</STMTRS>\r\n</STMTTRNRS>\r\n";
    }
    static std::string OfxTransaction(const std::string& fitId, const std::string& date,
                                      const std::string& name, const std::string& amount)
    {
        return "<STMTTRN>\r\n<DTPOSTED>" + date + "\r\n<TRNAMT>" + amount + "\r\n<FITID>" + fitId +
               "\r\n<NAME>" + name + "\r\n</STMTTRN>\r\n";
    }

    // The file imported over a fresh statement file and settings; the amounts of the lines stored.
    std::vector<double> ImportAfresh(const std::string& name, std::string_view type, const std::string& bytes)
    {
        WriteTel("");
        VRLTelPrefs prefs = Prefs();
        prefs.lastImported = 0;
        module->SetTelPrefs(prefs);
        module = std::make_unique<VRLCompteTel>(compte.get());
        dialogs.ClearCalls();
        if (type == ".csv")
            Import(name, ".csv", bytes);
        else
            Import(name, ".TXT", bytes);
        std::vector<double> amounts;
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i)
            amounts.push_back(Line(i).amount);
        return amounts;
    }
    std::vector<std::string> Said()
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : dialogs.Calls())
            texts.push_back(call.text);
        return texts;
    }
    // The statement file and the statements preferences, to compare byte for byte.
    std::string Kept()
    {
        const VRLTelPrefs prefs = Prefs();
        return TelText() + std::string(reinterpret_cast<const char*>(&prefs), sizeof prefs);
    }

    CPScriptedDialogServices dialogs;
};

TEST_F(TelImport, DispatchKnowsTheFormatByContent)
{
    const std::string column =
        "Relev\xE9;\r\n12345;Compte;\r\nCTE ENTR;\r\nSolde au;31/01/2026;\r\nSolde;10,00;EUR;\r\n;\r\n"
        "Date;Nature de l'op\xE9ration;D\xE9"
        "bit;Cr\xE9"
        "dit;Monnaie;Date de valeur;"
        "Libell\xE9 interbancaire\r\n15/01/2026;Pain;-1,50;;EUR;;\r\n";
    Import("Releve", ".TXT", column);
    EXPECT_TRUE(Labels().empty()) << ::testing::PrintToString(Labels());
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size() +
                  dialogs.CallsOf(CPDialogCallKind::kMessage).size() +
                  dialogs.CallsOf(CPDialogCallKind::kError).size(),
              1u);
    Import("Releve", ".csv", column);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Pain"});
    EXPECT_EQ(Prefs().balance, 10);

    Import("Banque", ".TXT", Ofx(OfxStatement("1", OfxTransaction("X", "20260301", "Librairie", "-20"))));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Pain", "Librairie"}));
}

TEST_F(TelImport, ItemsBecomeBalanceAndOperationLines)
{
    CPArray_T<CPComptaReleveItem> items;
    const auto item = [](uint8_t kind, const std::string& label, const std::string& number, double amount) {
        CPComptaReleveItem entry;
        ClearBankEntry(entry);
        entry.kind = kind;
        entry.date = Day(2, 3);
        entry.amount = amount;
        SetPString(entry.label, label);
        SetPString(entry.number, number);
        return entry;
    };
    items.AppendItem(item(1, "", "", 55.5));
    items.AppendItem(item(2, std::string(80, 'x'), "1234567890", -3));
    items.AppendItem(item(0, "zero", "", 1));
    items.AppendItem(item(4, "four", "", 1));
    module->ImportStatementItems(TelSpec(), items);
    const std::string text = TelText();
    EXPECT_NE(text.find("SOLD\t" + DateText(Day(2, 3)) + "\t55,50\r\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("OPER\t" + DateText(Day(2, 3)) + "\t" + std::string(64, 'x') + "\t-3,00\t1234567\t\r\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("zero"), std::string::npos);
    EXPECT_EQ(text.find("four"), std::string::npos);
    EXPECT_EQ(Prefs().balance, 55.5);
}

TEST_F(TelImport, OverlappingDaysAddOnlyWhatIsNew)
{
    Import("A", ".TXT", AccountList({"10/03/2026;A;-1", "10/03/2026;B;-2"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B"}));
    const std::string second = AccountList(
        {"09/03/2026;Old;-9", "10/03/2026;A;-1", "10/03/2026;B;-2", "10/03/2026;C;-3", "11/03/2026;D;-4"});
    Import("B", ".TXT", second);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Prefs().lastImported, Day(11, 3));
    Import("C", ".TXT", second);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C", "D"}));

    // Two equal lines of the day against one imported: one is added.
    Import("D", ".TXT", AccountList({"11/03/2026;D;-4", "11/03/2026;D;-4"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C", "D", "D"}));
    // The records of every day stay in the file: a line sent again is known whatever its day.
    const std::string text = TelText();
    EXPECT_NE(text.find("DIMP\t" + DateText(Day(10, 3))), std::string::npos) << text;
    EXPECT_NE(text.find("DIMP\t" + DateText(Day(11, 3))), std::string::npos) << text;
}

TEST_F(TelImport, OfxDaysOverlapByBankIdentifier)
{
    Import("A", ".ofx", Ofx(OfxStatement("1", OfxTransaction("X1", "20260310", "Pain", "-1"))));
    Import("B", ".ofx",
           Ofx(OfxStatement("1", OfxTransaction("X1", "20260310", "Pain", "-1") +
                                     OfxTransaction("X2", "20260310", "Pain", "-1"))));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Pain", "Pain"}));
}

TEST_F(TelImport, OfxStatementsOfTheAccountAndTheirBalance)
{
    SetAccountNumber("00012345 ");
    Import("A", ".ofx",
           Ofx(OfxStatement("12345", OfxTransaction("1", "20260301", "Mine", "-1"), "10.5") +
               OfxStatement("300040012300012345", OfxTransaction("2", "20260301", "Other", "-2"), "99") +
               OfxStatement("12345", OfxTransaction("3", "20260302", "Mine again", "-3"), "20.25")));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Mine", "Mine again"}));
    EXPECT_EQ(Prefs().balance, 20.25);
    // Without a date of its own, the balance is of the statement's latest line.
    EXPECT_EQ(Prefs().balanceDate, Day(2, 3));
}

TEST_F(TelImport, QifLabelsSectionsAndOpeningBalances)
{
    const std::string qif = "!Type:Cat\r\nNAlimentation\r\nE\r\n^\r\n!Type:Bank\r\n"
                            "D01/03/2026\r\nT-1\r\nPBoulangerie\r\nMPain\r\n^\r\n"
                            "D01/03/2026\r\nT100\r\nCX\r\nPOpening Balance\r\n^\r\n"
                            "D01/03/2026\r\nT5\r\nPOpening Balance\r\nCX\r\n^\r\n";
    Import("Releve", ".qif", qif);
    // No blank is stored after a payee without memo.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Boulangerie Pain", "Opening Balance"}));
    EXPECT_EQ(TelText().find("Opening Balance\t"), TelText().find("Opening Balance"));
}

TEST_F(TelImport, CardListsAreDebitsAndDamageAppendsNothing)
{
    AddCard("CB", "12345");
    module = std::make_unique<VRLCompteTel>(compte.get());
    Import("Cartes", ".TXT", AccountList({"01/03/2026;Librairie;12,50"}, "Carte bleue"));
    ASSERT_EQ(module->GetLines().GetCount(), 1u);
    EXPECT_EQ(Line(1).kind, kTelLineCard);
    EXPECT_EQ(Line(1).amount, -12.5);
    EXPECT_NE(TelText().find("\t-12,50\t"), std::string::npos);

    const std::string before = TelText();
    const VRLTelPrefs prefs = Prefs();
    dialogs.ClearCalls();
    Import("Bad", ".TXT", AccountList({"02/03/2026;A;-1", "03/03/2026;B;-2", "3X/03/2026;C;-3"}));
    EXPECT_EQ(TelText(), before);
    EXPECT_EQ(Prefs().lastImported, prefs.lastImported);
    EXPECT_EQ(module->GetLines().GetCount(), 1u);
    EXPECT_EQ(dialogs.Calls().size(), 1u);
    Import("Good", ".TXT", AccountList({"02/03/2026;A;-1", "03/03/2026;B;-2", "04/03/2026;C;-3"}));
    Import("Good", ".TXT", AccountList({"02/03/2026;A;-1", "03/03/2026;B;-2", "04/03/2026;C;-3"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Librairie", "A", "B", "C"}));
}

TEST_F(TelImport, ForeignAmountsConvertThroughTheReference)
{
    groupe.AddDevise(2, "USD", 0.333);
    // Rule B: 10,01 USD is 3,33333 EUR, rounded to 3,33.
    const std::string solde =
        "R\r\n\r\n12345 X\r\n\r\nAncien Solde : 1\r\nx\r\nSolde au 01/03/2026 5,00\r\nx\r\n"
        "Date operation;Date de Valeur;Libelle;Montant;Devise\r\n-\r\n"
        "01/03/2026;01/03/2026;Dollars;10,01;USD\r\n";
    Import("Solde", ".TXT", solde);
    // Rule T: a block in dollars takes each operation's own amount in its own currency.
    Import("Cmi", ".TXT",
           "FilBanque->CMI\ta\tb\t[CCourant\tC1\t$USD\tI1\t|\tD02/03/2026\tLTag\tM5\t$USD\tN10,01\t]\r\n");
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    EXPECT_EQ(Line(1).amount, 3.33);
    EXPECT_EQ(Line(2).amount, 3.33);
    EXPECT_EQ(Prefs().balance, 4.33);
}

TEST_F(TelImport, ImportFileDeletedOnlyAfterAnImportThatStoredSomething)
{
    VRLTelPrefs prefs = Prefs();
    prefs.deleteImportFile = 1;
    module->SetTelPrefs(prefs);
    Import("Bad", ".TXT", AccountList({"02/03/2026;A;-1", "3X/03/2026;B;-2"}));
    EXPECT_TRUE(std::filesystem::exists(Disk("Bad.TXT")));
    Import("Unknown", ".TXT", "nothing to read\r\n");
    EXPECT_TRUE(std::filesystem::exists(Disk("Unknown.TXT")));
    Import("Good", ".TXT", AccountList({"02/03/2026;A;-1"}));
    EXPECT_FALSE(std::filesystem::exists(Disk("Good.TXT")));
}

TEST_F(TelImport, OfxCardStatementsGiveCardLinesOnce)
{
    const std::string card =
        "OFXHEADER:100\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n"
        "<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CCACCTFROM>\r\n"
        "<ACCTID>4970123412341234567890\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n" +
        OfxTransaction("C1", "20260305", "Librairie", "-20") +
        OfxTransaction("C2", "20260305", "Librairie", "-20") +
        "</BANKTRANLIST>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n</OFX>\r\n";
    // Two payments of one day, both kept (distinct FITIDs), and once: the same file again adds none.
    AddCard("Visa", "4970 1234 1234 1234 5678");
    module = std::make_unique<VRLCompteTel>(compte.get());
    Import("Carte", ".ofx", card);
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    EXPECT_EQ(Line(1).kind, kTelLineCard);
    EXPECT_EQ(Text(Line(1).number), "49701234123412345678");
    EXPECT_EQ(Prefs().lastImported, 0);
    // The card's statement stands for its whole outstanding: its lines replace those held.
    Import("Carte", ".ofx", card);
    uint32_t untaken = 0;
    for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i)
        untaken += Line(i).taken == 0 ? 1 : 0;
    EXPECT_EQ(untaken, 2u);
}

TEST_F(TelImport, QifBalanceOrTheUserIsAskedForIt)
{
    VRLTelPrefs prefs = Prefs();
    prefs.askBalance = 1;
    module->SetTelPrefs(prefs);
    dialogs.AnswerText("123,45");
    Import("Sans", ".qif", "!Type:Bank\r\nD01/03/2026\r\nT-1\r\nPA\r\n^\r\n");
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskText).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskText)[0].text,
              "Veuillez entrer le solde bancaire sur internet :");
    EXPECT_EQ(Prefs().balance, 123.45);

    // An account block that names another account: refused naming both numbers, its balance
    // stored nowhere, nothing asked.
    SetAccountNumber("999");
    dialogs.ClearCalls();
    Import("Autre", ".qif",
           "!Account\r\nN12345\r\n$500\r\n^\r\n!Type:Bank\r\nD02/03/2026\r\nT-1\r\nPB\r\n^\r\n");
    EXPECT_EQ(Prefs().balance, 123.45);
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskText).empty());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].text.starts_with("Erreur : 1, Ce relevé est celui du compte n° 12345, ") ||
                dialogs.Calls()[0].text.starts_with("Ce relevé est celui du compte n° 12345, "))
        << dialogs.Calls()[0].text;
    // (The balance typed before the statement's lines: the statement's is newer.)
    prefs = Prefs();
    prefs.balanceDate = Day(1, 3);
    module->SetTelPrefs(prefs);
    Import("Meme", ".qif",
           "!Account\r\nN999\r\n$500\r\n^\r\n!Type:Bank\r\nD03/03/2026\r\nT-1\r\nPC\r\n^\r\n");
    EXPECT_EQ(Prefs().balance, 500);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "C"}));
}

// Compte > Internet of a QIF text of several accounts takes one account's operations as the
// statement: the account of this account's name, else the one chosen in the list; choosing none
// refuses the file naming its accounts, nothing stored. Never one statement of every account.
TEST_F(TelImport, AQifOfSeveralAccountsIsTheStatementOfOneAccount)
{
    const std::string refused =
        "Ce fichier QIF contient les op\xE9rations de plusieurs comptes (\xAB\xA0"
        "Compte courant\xA0\xBB, \xAB\xA0Livret\xA0\xBB, \xAB\xA0"
        "Dollars\xA0\xBB) et aucun n'a \xE9t\xE9 choisi : les op\xE9rations d'un compte seulement "
        "s'importent dans un compte. Rien n'a \xE9t\xE9 import\xE9.";
    struct Case {
        const char* name;
        std::string bytes;
        int16_t row; // the row chosen in the list, -1 for Cancel, 0 for no list
        std::vector<std::string> labels;
        std::string said;
    };
    const Case cases[] = {
        {"this account's name",
         SeveralAccountsQif(),
         0,
         {"Virement vers Livret", "Boulangerie", "Salaire"},
         ""},
        {"the savings chosen",
         SeveralAccountsQifRenamed(),
         2,
         {"Virement depuis Compte courant", "Interets"},
         ""},
        {"the dollars chosen", SeveralAccountsQifRenamed(), 3, {"Bookstore", "Refund"}, ""},
        {"none chosen", SeveralAccountsQifRenamed(), -1, {}, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.ClearCalls();
        if (c.row > 0)
            dialogs.AnswerRow(int16_t(c.row - 1));
        else if (c.row < 0)
            dialogs.Cancel();
        // Each case's days come in as new: what the statement then holds more is its lines.
        VRLTelPrefs prefs = Prefs();
        prefs.lastImported = 0;
        module->SetTelPrefs(prefs);
        std::vector<std::string> added = Labels();
        Import("Comptes", ".qif", c.bytes);
        std::vector<std::string> before = std::move(added);
        added = Labels();
        for (const std::string& label : before)
            if (const auto at = std::find(added.begin(), added.end(), label); at != added.end())
                added.erase(at);
        std::vector<std::string> expected = c.labels;
        std::sort(added.begin(), added.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected);
        EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kChooseListRow).size(), c.row != 0 ? 1u : 0u);
        std::vector<std::string> said;
        for (const CPDialogCallKind kind : {CPDialogCallKind::kAlert, CPDialogCallKind::kError})
            for (const CPDialogCall& call : dialogs.CallsOf(kind))
                said.push_back(port::Utf8ToWin1252(call.text));
        EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
    }
}

TEST_F(TelImport, ByteOrderMarkedFilesAreReadInWindows1252)
{
    const std::string utf8 =
        "\xEF\xBB\xBFNum\xC3\xA9ro Compte\t12345\r\nLibell\xC3\xA9\tCompte\r\na\tb\r\nc\td\r\n"
        "Solde\t1\r\ne\tf\r\nDate\tL\tM\tD\r\n01/03/2026\tCaf\xC3\xA9 \xE2\x82\xAC\t-1\tEUR\r\n";
    Import("Utf8", ".TXT", utf8);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Caf\xE9 \x80"});
}

TEST_F(TelImport, AnOlderStatementLeavesTheBalanceAndSaysNothingCame)
{
    // The account's own statement, with new lines: its balance stands, dated now.
    Import("Mars", ".ofx",
           Ofx(OfxStatement("1", OfxTransaction("M1", "20260310", "Loyer", "-500"), "1234.56", "20260311")));
    ASSERT_EQ(Labels(), std::vector<std::string>{"Loyer"});
    EXPECT_EQ(Prefs().balance, 1234.56);
    EXPECT_TRUE(dialogs.Calls().empty());

    // The account's statement of 2001: no newer line, and its older balance does not count.
    // Its line is left out by the date filter, and said so; the statement keeps only what the
    // file was (its account, its day, the days it listed).
    const std::string before = Kept();
    Import("Ancien", ".qfx",
           Ofx(OfxStatement("1", OfxTransaction("A1", "20011201", "Vieux", "-12"), "93.21", "20011231")));
    std::string kept = before;
    kept.insert(before.size() - sizeof(VRLTelPrefs), "DREL\t1\t01/12/01\t01/12/01\t01/12/01\t\r\n");
    EXPECT_EQ(Kept(), kept);
    EXPECT_EQ(Prefs().balance, 1234.56);
    EXPECT_EQ(Said(),
              std::vector<std::string>{
                  "1 écriture(s) du 01/12/01 au 01/12/01 non reprise(s) : pas après la «\u00A0Date "
                  "d'opération importée la plus récente\u00A0» (10/03/26). Pour les prendre, mettez-y une "
                  "date avant le 01/12/01 («\u00A0Préférences du module Internet...\u00A0») et rechargez "
                  "le relevé."});
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kMessage).size(), 1u);

    // A statement whose balance is as new as the stored one replaces it even without lines.
    dialogs.ClearCalls();
    const int32_t today = GetCurrentDateTime();
    char asOf[32];
    std::snprintf(asOf, sizeof asOf, "%04d%02d%02d", GetYearOfDate(today), GetMonthOfDate(today),
                  GetDayOfMonth(today));
    Import("Avril", ".ofx", Ofx(OfxStatement("1", "", "1300.00", asOf)));
    EXPECT_EQ(Prefs().balance, 1300);
}

TEST_F(TelImport, AStatementInAnotherCurrencyIsImportedOnlyWhenTheUserSaysSo)
{
    const std::string dollars =
        Ofx(OfxStatement("1", OfxTransaction("D1", "20260310", "Hotel", "-80"), "93.21", "20260311", "USD"));
    const std::string before = Kept();
    dialogs.AnswerNo();
    Import("Dollars", ".ofx", dollars);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo)[0].text,
              "Ce relevé est en USD et le compte en EUR : ses montants seraient repris tels quels, sans "
              "conversion. Importer ce relevé dans le compte ?");
    EXPECT_EQ(Kept(), before);
    EXPECT_TRUE(Labels().empty());

    dialogs.ClearCalls();
    dialogs.AnswerYes();
    Import("Dollars", ".ofx", dollars);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Hotel"});
    EXPECT_EQ(Prefs().balance, 93.21);
    // The account's own currency asks nothing.
    dialogs.ClearCalls();
    Import("Euros", ".ofx",
           Ofx(OfxStatement("1", OfxTransaction("E1", "20260312", "Pain", "-2"), "", "", "EUR")));
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Hotel", "Pain"}));
}

TEST_F(TelImport, RefusedFilesSayWhyAndAddNothing)
{
    Import("Debut", ".TXT", AccountList({"01/03/2026;Librairie;-12,50"}));
    ASSERT_EQ(Labels(), std::vector<std::string>{"Librairie"});
    // Every import compacts the statement file before it reads the bank's: a refused one too
    // keeps the records of an older import's day, and stores the settings again unchanged.
    const std::string compacted = TelText();
    const std::string olderMarker = "DIMP\t28/02/26\tL-1,00|Ancienne\r\n";
    const std::string ofx = Ofx(OfxStatement("1", OfxTransaction("X", "20260305", "Pain", "-2")));
    std::string noSignOn = ofx;
    noSignOn.erase(noSignOn.find("<SIGNONMSGSRSV1>"),
                   std::string("<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n").size());
    std::string badOfxDate = ofx;
    badOfxDate.replace(badOfxDate.find("20260305"), 8, "20261305");
    const struct {
        const char* name;
        const char type[5];
        std::string bytes;
        std::string said;
    } cases[] = {
        {"SansSignon", ".ofx", noSignOn,
         "Ce fichier OFX n'a pas de bloc d'identification de la banque (SIGNONMSGSRSV1 ou SIGNONMSGSRSV2) : "
         "il n'a pas été importé."},
        {"Swift", ".sta",
         ":20:STARTUMS\r\n:25:12345678/0012345678\r\n:28C:00001/001\r\n:60F:C260301EUR1234,56\r\n"
         ":61:2603020302DR12,50NTRFNONREF\r\n:86:Boulangerie\r\n:62F:C260302EUR1222,06\r\n-\r\n",
         "Ce fichier n'est pas dans un format de relevé que le compte sait lire. Formats lus : OFX, QIF, CSV "
         "(«\u00A0CTE ENTR\u00A0» ou «\u00A0Code Enregistrement\u00A0»), relevés «\u00A0Num Compte\u00A0», "
         "CMI "
         "et relevés «\u00A0Ancien Solde\u00A0». Il n'a pas été importé."},
        {"Coupe", ".ofx", ofx.substr(0, ofx.find("<NAME>")),
         "Le fichier se termine avant la fin de son relevé : il est incomplet et n'a pas été importé."},
        {"DateOfx", ".ofx", badOfxDate,
         "Date incorrecte à la ligne 14 : « 20261305 ». Le fichier n'a pas été importé."},
        {"DateTab", ".TXT", AccountList({"02/03/2026;A;-1", "32/03/2026;B;-2"}),
         "Date incorrecte à la ligne 9 : « 32/03/2026 ». Le fichier n'a pas été importé."},
        {"DateQif", ".qif",
         "!Type:Bank\r\nD02/03/2026\r\nT-1\r\nPA\r\n^\r\nD31/02/2026\r\nT-2\r\nPB\r\n^\r\n",
         "Date incorrecte à la ligne 6 : « 31/02/2026 ». Le fichier n'a pas été importé."},
        {"Montant", ".TXT", AccountList({"02/03/2026;A;-1", "03/03/2026;B;1.2.3"}),
         "Montant incorrect à la ligne 9 : «\u00A01.2.3\u00A0». Le fichier n'a pas été importé."},
        {"MontantQif", ".qif",
         "!Type:Bank\r\nD02/03/2026\r\nT-1\r\nPA\r\n^\r\nD03/03/2026\r\nT-1x\r\nPB\r\n^\r\n",
         "Montant incorrect à la ligne 7 : «\u00A0-1x\u00A0». Le fichier n'a pas été importé."},
        // QIF reads "1,234" as every reader does: two ways, and nothing in the file decides.
        {"DecimalesQif", ".qif", "!Type:Bank\r\nD02/03/2026\r\nT-1,234\r\nPA\r\n^\r\n",
         "Montant ambigu à la ligne 3 : «\u00A0-1,234\u00A0» : rien dans le fichier ne dit si son point ou "
         "sa virgule sépare les décimales ou les milliers. Le fichier n'a pas été importé."},
        {"DecimalesQifVirgule", ".qif",
         "!Type:Bank\r\nD02/03/2026\r\nT-1,50\r\nPA\r\n^\r\nD02/03/2026\r\nT-1,234\r\nPB\r\n^\r\n",
         "Montant à la ligne 7 : «\u00A0-1,234\u00A0» : il a plus de décimales que le groupe de comptes "
         "n'en garde. Le fichier n'a pas été importé."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTel(compacted + olderMarker);
        const VRLTelPrefs before = Prefs();
        dialogs.ClearCalls();
        Import(c.name, c.type, c.bytes);
        EXPECT_EQ(Said(), std::vector<std::string>{c.said});
        EXPECT_EQ(TelText(), compacted + olderMarker);
        const VRLTelPrefs after = Prefs();
        EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
        EXPECT_EQ(Labels(), std::vector<std::string>{"Librairie"});
    }
}

TEST_F(TelImport, TabAmountsWithDotsBetweenThousands)
{
    Import("Milliers", ".TXT", AccountList({"02/03/2026;Vente;1.234.567,89", "03/03/2026;Achat;-1.234,56"}));
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    EXPECT_DOUBLE_EQ(Line(1).amount, 1234567.89);
    EXPECT_DOUBLE_EQ(Line(2).amount, -1234.56);
}

// A statement of each format whose operations have the given amounts, with the line of each
// amount; no other amount of the file shows a decimal mark.
enum class Format { kTab, kSemicolon, kOfx, kOldBalance, kRecordCoded, kColumns, kTagged, kQif };

struct AmountsFile {
    std::string name;
    const char* type;
    std::string bytes;
    std::vector<int32_t> lines;
};

int32_t LineOfNth(const std::string& bytes, const std::string& marker, size_t nth)
{
    size_t at = 0;
    for (size_t i = 0; i <= nth; ++i)
        at = bytes.find(marker, i == 0 ? 0 : at + 1);
    return int32_t(std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(at), '\n')) + 1;
}

AmountsFile FileOfAmounts(Format format, const std::vector<std::string>& amounts)
{
    std::string bytes;
    std::string marker = "\tL";
    switch (format) {
    case Format::kTab:
    case Format::kSemicolon: {
        const char* s = format == Format::kTab ? "\t" : ";";
        bytes = "Num Compte" + std::string(s) + "12345\r\nType" + s + "Compte\r\na" + s + "b\r\nc" + s +
                "d\r\nSolde" + s + "0\r\ne" + s + "f\r\nDate" + s + "Libell\xE9" + s + "Montant" + s +
                "Devise\r\n";
        for (size_t i = 0; i < amounts.size(); ++i)
            bytes += "02/03/2026" + std::string(s) + "L" + std::to_string(i) + s + amounts[i] + s + "EUR\r\n";
        marker = std::string(s) + "L";
        break;
    }
    case Format::kOfx: {
        std::string transactions;
        for (size_t i = 0; i < amounts.size(); ++i)
            transactions += "<STMTTRN>\r\n<DTPOSTED>20260302\r\n<TRNAMT>" + amounts[i] + "\r\n<FITID>F" +
                            std::to_string(i) + "\r\n<NAME>L" + std::to_string(i) + "\r\n</STMTTRN>\r\n";
        bytes = "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>1\r\n</BANKACCTFROM>\r\n"
                "<BANKTRANLIST>\r\n" +
                transactions +
                "</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
        marker = "<TRNAMT>";
        break;
    }
    case Format::kOldBalance:
        bytes = "R\r\n\r\n12345 X\r\n\r\nAncien Solde : 1\r\nx\r\nSolde au 01/03/2026 0\r\nx\r\n"
                "Date operation;Date de Valeur;Libelle;Montant;Devise\r\n-\r\n";
        for (size_t i = 0; i < amounts.size(); ++i)
            bytes += "02/03/2026;02/03/2026;L" + std::to_string(i) + ";" + amounts[i] + ";EUR\r\n";
        marker = ";L";
        break;
    case Format::kRecordCoded: {
        // Twenty fields: code, currency (5), date (10), label (13), amount (18).
        const auto record = [](const std::string& code, const std::string& label, const std::string& amount) {
            std::string line = code + ";;;;EUR;;;;;02/03/2026;;;" + label + ";;;;;" + amount + ";;";
            return line + "\r\n";
        };
        bytes = record("Code Enregistrement", "", "") + record("7", "", "0");
        for (size_t i = 0; i < amounts.size(); ++i)
            bytes += record("4", "L" + std::to_string(i), amounts[i]);
        bytes += "Fin du Relev\xE9\r\n";
        marker = ";L";
        break;
    }
    case Format::kColumns:
        bytes = "Relev\xE9;\r\n12345;Compte;\r\nCTE ENTR;\r\nSolde au;01/03/2026;\r\nSolde;0;EUR;\r\n;\r\n"
                "Date;Nature de l'op\xE9ration;D\xE9"
                "bit;Cr\xE9"
                "dit;Monnaie;Date de valeur;Libell\xE9 interbancaire\r\n";
        for (size_t i = 0; i < amounts.size(); ++i)
            bytes += "02/03/2026;L" + std::to_string(i) + ";" + amounts[i] + ";;EUR;;\r\n";
        marker = ";L";
        break;
    case Format::kTagged:
        bytes = "FilBanque->CMI\ta\tb\r\n[CCourant\tC1\t$EUR\tI0\t|\r\n";
        for (size_t i = 0; i < amounts.size(); ++i)
            bytes += "D02/03/2026\tLL" + std::to_string(i) + "\tM" + amounts[i] +
                     (i + 1 == amounts.size() ? "\t]\r\n" : "\t|\r\n");
        marker = "\tLL";
        break;
    case Format::kQif:
        // The amount's line is the one before its label's.
        bytes = "!Type:Bank\r\n";
        for (size_t i = 0; i < amounts.size(); ++i)
            bytes += "D02/03/2026\r\nT" + amounts[i] + "\r\nPL" + std::to_string(i) + "\r\n^\r\n";
        marker = "\nPL";
        break;
    }
    AmountsFile file{"Montants", ".TXT", bytes, {}};
    if (format == Format::kRecordCoded || format == Format::kColumns)
        file.type = ".csv";
    for (size_t i = 0; i < amounts.size(); ++i)
        file.lines.push_back(format == Format::kOfx ? LineOfNth(bytes, marker, i)
                                                    : LineOfNth(bytes, marker + std::to_string(i), 0));
    return file;
}

std::string Utf8(const std::string& win1252)
{
    return port::Win1252ToUtf8(win1252);
}

// A statement written in Windows-1252 but for its narrow no-break spaces (UTF-8 bytes), written
// whole in UTF-8 as a UTF-8 export writes it.
std::string WholeUtf8(std::string text)
{
    const std::string narrow = "\xE2\x80\xAF";
    for (size_t at = text.find(narrow); at != std::string::npos; at = text.find(narrow, at))
        text.replace(at, narrow.size(), "\x01");
    text = Utf8(text);
    for (size_t at = text.find('\x01'); at != std::string::npos; at = text.find('\x01', at))
        text.replace(at, 1, narrow);
    return text;
}

// What a refusal of an amount says, with its line and its text (its first 40 characters).
std::string AmountRefusal(int32_t message, int32_t line, const std::string& text)
{
    std::string shown = text.substr(0, 40);
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    const std::string where = " à la ligne " + std::to_string(line) + " : «\u00A0" + Utf8(shown) + "\u00A0»";
    const std::string notImported = " Le fichier n'a pas été importé.";
    switch (message) {
    case 35386:
        return "Montant incorrect" + where + "." + notImported;
    case 35357:
        return "Montant" + where + " : il a plus de chiffres que le programme n'en garde exactement." +
               notImported;
    case 35397:
        return "Montant" + where +
               " : le mot qui l'accompagne n'est ni une marque de débit ou de crédit (DB, CR) ni la devise "
               "du "
               "compte." +
               notImported;
    case 35355:
        return "Montant" + where +
               " : son sens est donné deux fois (un signe ou des parenthèses et une marque DB ou CR, ou deux "
               "marques). Gardez-en un seul." +
               notImported;
    case 35392:
        return "Montant ambigu" + where +
               " : rien dans le fichier ne dit si son point ou sa virgule sépare les décimales ou les "
               "milliers." +
               notImported;
    default:
        return "Montant" + where + " : il a plus de décimales que le groupe de comptes n'en garde." +
               notImported;
    }
}

TEST_F(TelImport, EveryReaderStoresAnAmountAsItsTextMeansOrRefusesTheFileNamingTheLine)
{
    struct Outcome {
        std::vector<double> stored;
        int32_t refusedAmount = -1; // its index in the file's amounts
        int32_t message = 0;
    };
    const auto stored = [](std::vector<double> amounts) { return Outcome{std::move(amounts)}; };
    const auto refused = [](int32_t index, int32_t message) { return Outcome{{}, index, message}; };
    struct Row {
        std::vector<std::string> amounts;
        Outcome grouped; // formats whose amounts may group thousands
        Outcome ofx;     // OFX, whose point or comma is decimal when the file shows no mark
    };
    // U+00A0 as its Windows-1252 byte, U+202F as its UTF-8 bytes (a file without byte-order mark).
    const std::string nb = "\xA0";
    const std::string nnb = "\xE2\x80\xAF";
    const Row rows[] = {
        {{"1.234"}, refused(0, 35392), refused(0, 35393)},
        {{"1,234"}, refused(0, 35392), refused(0, 35393)},
        {{"-1.000"}, refused(0, 35392), stored({-1})},
        {{"1,2345"}, refused(0, 35393), refused(0, 35393)},
        {{"(12,50)"}, stored({-12.5}), stored({-12.5})},
        {{"-18,4O"}, refused(0, 35386), refused(0, 35386)},
        {{"1'234.56"}, refused(0, 35386), refused(0, 35386)},
        {{"1 234,56 EUR"}, stored({1234.56}), stored({1234.56})},
        {{"0,250", "12,345", "1.234,567"}, refused(1, 35393), refused(1, 35393)},
        {{"1.234,56", "1.234"}, stored({1234.56, 1234}), stored({1234.56, 1234})},
        {{"1.234", "1.234,56"}, stored({1234, 1234.56}), stored({1234, 1234.56})},
        {{"12,50", "12,340", "1,234"}, refused(2, 35393), refused(2, 35393)},
        {{"1,234.56", "-1.000"}, stored({1234.56, -1}), stored({1234.56, -1})},
        {{"1 234,56", "-1.000"}, stored({1234.56, -1000}), stored({1234.56, -1000})},
        {{"1,234.56", "12,340"}, stored({1234.56, 12340}), stored({1234.56, 12340})},
        // Marks that disagree decide nothing, in OFX as elsewhere.
        {{"12.50", "12,50", "1.234"}, refused(2, 35392), refused(2, 35392)},
        // Signs before and after, a letter or a stray mark among the digits.
        {{"+12,50", "12,50-", "12,50+"}, stored({12.5, -12.5, 12.5}), stored({12.5, -12.5, 12.5})},
        {{"-1O,40"}, refused(0, 35386), refused(0, 35386)},
        {{"1.2.3"}, refused(0, 35386), refused(0, 35386)},
        {{"12,50", "1'234.56"}, refused(1, 35386), refused(1, 35386)},
        {{"12,5x"}, refused(0, 35386), refused(0, 35386)},
        // A word beside the number: a debit or credit mark, the account's currency, nothing else.
        {{"12,50 DB", "12,50 CR", "12,50 D", "12,50 C"},
         stored({-12.5, 12.5, -12.5, 12.5}),
         stored({-12.5, 12.5, -12.5, 12.5})},
        {{"12,50 D\xE9"
          "bit",
          "7,10 Cr\xE9"
          "dit",
          "3 DEBIT"},
         stored({-12.5, 7.1, -3}),
         stored({-12.5, 7.1, -3})},
        // The sign given twice: a sign or brackets and a mark, or two marks.
        {{"(12,50) DB"}, refused(0, 35355), refused(0, 35355)},
        {{"-12,50 CR"}, refused(0, 35355), refused(0, 35355)},
        {{"-12,50 DB"}, refused(0, 35355), refused(0, 35355)},
        {{"12,50 DB CR"}, refused(0, 35355), refused(0, 35355)},
        {{"12,50 EUR", "EUR 7,10", "1,00 \x80", "2,00\x80"},
         stored({12.5, 7.1, 1, 2}),
         stored({12.5, 7.1, 1, 2})},
        {{"12,50 DB EUR"}, stored({-12.5}), stored({-12.5})},
        {{"12,50", "12,50 USD"}, refused(1, 35397), refused(1, 35397)},
        {{"$12,50"}, refused(0, 35397), refused(0, 35397)},
        {{"12,50 DBX"}, refused(0, 35397), refused(0, 35397)},
        // Blanks group thousands by threes as '.' and ',' do: ' ', U+00A0, U+202F (UTF-8 bytes).
        {{"12 50"}, refused(0, 35386), refused(0, 35386)},
        {{"1 23,45"}, refused(0, 35386), refused(0, 35386)},
        {{"1 234", "-1 234 567,8"}, stored({1234, -1234567.8}), stored({1234, -1234567.8})},
        {{"1" + nb + "234,56", "-1" + nb + "234" + nb + "567"},
         stored({1234.56, -1234567}),
         stored({1234.56, -1234567})},
        {{"1" + nnb + "234,56", "1" + nnb + "234" + nnb + "567,89"},
         stored({1234.56, 1234567.89}),
         stored({1234.56, 1234567.89})},
        {{"12" + nnb + "50"}, refused(0, 35386), refused(0, 35386)},
        {{"1 234.567,89"}, refused(0, 35386), refused(0, 35386)},
        // Decimals beyond the group's: zeros only.
        {{"12,340", "12,5000"}, stored({12.34, 12.5}), stored({12.34, 12.5})},
        // More digits than an amount keeps exactly.
        {{"9999999999999,99"}, stored({9999999999999.99}), stored({9999999999999.99})},
        {{"12345678901234567890"}, refused(0, 35357), refused(0, 35357)},
        {{"1,00", "-12 345 678 901 234 567 890,00"}, refused(1, 35357), refused(1, 35357)},
        {{std::string(300, '7')}, refused(0, 35357), refused(0, 35357)},
    };
    const Format formats[] = {Format::kTab,         Format::kSemicolon, Format::kOfx,    Format::kOldBalance,
                              Format::kRecordCoded, Format::kColumns,   Format::kTagged, Format::kQif};
    // The account's currency, the group's euro, is written "EUR" or "€".
    Devise euro;
    groupe.GetDevisesSet().ReadRecord(kReferenceDeviseId, &euro, sizeof euro);
    SetPString(euro.symbol, "\x80");
    groupe.GetDevisesSet().WriteRecord(kReferenceDeviseId, &euro, sizeof euro);
    // A text with U+202F in a file read as UTF-8 is named as it was converted, with U+00A0.
    const auto converted = [&](std::string text) {
        for (size_t at = text.find(nnb); at != std::string::npos; at = text.find(nnb, at))
            text.replace(at, nnb.size(), nb);
        return text;
    };
    for (const Format format : formats) {
        for (const Row& row : rows) {
            const bool narrow =
                std::any_of(row.amounts.begin(), row.amounts.end(),
                            [&](const std::string& text) { return text.find(nnb) != std::string::npos; });
            // As built (UTF-8 bytes among Windows-1252 ones: read as Windows-1252 unless the file
            // holds no other), and written whole in UTF-8 with and without a byte-order mark.
            for (const int written : {0, 1, 2}) {
                if (written > 0 && !narrow)
                    continue;
                const AmountsFile file = FileOfAmounts(format, row.amounts);
                const std::string bytes = written == 0   ? file.bytes
                                          : written == 1 ? WholeUtf8(file.bytes)
                                                         : "\xEF\xBB\xBF" + WholeUtf8(file.bytes);
                const bool utf8 = written > 0 || port::IsUtf8Text(file.bytes);
                SCOPED_TRACE(bytes);
                const std::vector<double> amounts = ImportAfresh(file.name, file.type, bytes);
                const Outcome& expected = format == Format::kOfx ? row.ofx : row.grouped;
                if (expected.refusedAmount < 0) {
                    EXPECT_EQ(Said(), std::vector<std::string>{});
                    EXPECT_EQ(amounts, expected.stored);
                } else {
                    const size_t index = size_t(expected.refusedAmount);
                    const std::string text = utf8 ? converted(row.amounts[index]) : row.amounts[index];
                    EXPECT_EQ(Said(), std::vector<std::string>{
                                          AmountRefusal(expected.message, file.lines[index], text)});
                    EXPECT_EQ(amounts, std::vector<double>{});
                }
            }
        }
    }
}

const Format kEveryFormat[] = {Format::kTab,         Format::kSemicolon, Format::kOfx,    Format::kOldBalance,
                               Format::kRecordCoded, Format::kColumns,   Format::kTagged, Format::kQif};

// A tab inside an amount's line is a blank of the amount, in every reader whose fields a tab does
// not separate: the amount is what the whole line says, or the file is refused naming the line.
TEST_F(TelImport, ATabInAnAmountIsABlankOfTheAmount)
{
    const struct {
        std::string amount;
        double stored;
        int32_t refusal; // 0: stored
    } cases[] = {
        {"12,50\tDB", -12.5, 0}, {"12,50\tCR", 12.5, 0},   {"1\t234,56", 1234.56, 0},
        {"-7,25\t", -7.25, 0},   {"7,00\tUSD", 0, 35397},  {"-18,40\tO", 0, 35397},
        {"12\t50", 0, 35386},    {"-12,50\tDB", 0, 35355}, {"12,50\tEUR\tDB", -12.5, 0},
    };
    for (const Format format : kEveryFormat) {
        if (format == Format::kTab)
            continue; // its columns are tab-separated
        for (const auto& c : cases) {
            const AmountsFile file = FileOfAmounts(format, {"-1,00", c.amount});
            SCOPED_TRACE(file.bytes);
            const std::vector<double> amounts = ImportAfresh(file.name, file.type, file.bytes);
            if (c.refusal == 0) {
                EXPECT_EQ(Said(), std::vector<std::string>{});
                EXPECT_EQ(amounts, (std::vector<double>{-1, c.stored}));
            } else {
                EXPECT_EQ(Said(),
                          std::vector<std::string>{AmountRefusal(c.refusal, file.lines[1], c.amount)});
                EXPECT_EQ(amounts, std::vector<double>{});
            }
        }
    }
}

// A tab inside a label that a format's fields keep (";" columns, QIF and OFX lines) is stored as a
// blank: in the statement file it would end the field, and the lines after it would be lost.
TEST_F(TelImport, ATabInALabelIsStoredAsABlank)
{
    for (const Format format : {Format::kSemicolon, Format::kOfx, Format::kOldBalance, Format::kRecordCoded,
                                Format::kColumns, Format::kQif}) {
        AmountsFile file = FileOfAmounts(format, {"-1,00", "-2,00"});
        file.bytes.replace(file.bytes.find("L0"), 2, "Loyer\tjuin");
        SCOPED_TRACE(file.bytes);
        EXPECT_EQ(ImportAfresh(file.name, file.type, file.bytes), (std::vector<double>{-1, -2}));
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer juin", "L1"}));
    }
}

// Every format read from the same statement written in Windows-1252, in UTF-8 without a
// byte-order mark (what most Linux programs write) and with one: the same labels and amounts. A
// character Windows-1252 lacks refuses the file naming its line.
TEST_F(TelImport, EveryReaderReadsUtf8WithOrWithoutAMarkAndWindows1252Alike)
{
    const std::vector<std::string> labels = {"EDF \xC9lectricit\xE9", "Sant\xE9:Pharmacie",
                                             "Revenus:Int\xE9r\xEAts \x80 \x9C"};
    enum class Encoding { kWin1252, kUtf8, kUtf8Marked };
    for (const Format format : kEveryFormat) {
        // U+00A0 groups thousands; a UTF-8 export may write U+202F, converted to it.
        const std::string tabbed = format == Format::kTab ? "-12,50" : "12,50\tDB";
        AmountsFile file = FileOfAmounts(format, {"1\xA0"
                                                  "234,56",
                                                  tabbed, "-3"});
        for (size_t i = 0; i < labels.size(); ++i) {
            const std::string marker = "L" + std::to_string(i);
            const size_t at = file.bytes.find(marker);
            ASSERT_NE(at, std::string::npos);
            ASSERT_EQ(file.bytes.find(marker, at + 1), std::string::npos);
            file.bytes.replace(at, marker.size(), labels[i]);
        }
        for (const Encoding encoding : {Encoding::kWin1252, Encoding::kUtf8, Encoding::kUtf8Marked}) {
            std::string bytes = file.bytes;
            if (encoding != Encoding::kWin1252) {
                bytes = Utf8(bytes);
                const size_t group = bytes.find("1\xC2\xA0"
                                                "234,56");
                ASSERT_NE(group, std::string::npos);
                bytes.replace(group, 3, "1\xE2\x80\xAF");
            }
            if (encoding == Encoding::kUtf8Marked)
                bytes = "\xEF\xBB\xBF" + bytes;
            SCOPED_TRACE(bytes);
            const std::vector<double> amounts = ImportAfresh(file.name, file.type, bytes);
            EXPECT_EQ(Said(), std::vector<std::string>{});
            EXPECT_EQ(amounts, (std::vector<double>{1234.56, -12.5, -3}));
            EXPECT_EQ(Labels(), labels);

            // A character outside Windows-1252 in the third label: nothing is stored.
            if (encoding == Encoding::kWin1252)
                continue;
            std::string refused = bytes;
            const std::string last = Utf8(labels[2]);
            const size_t label = refused.find(last);
            ASSERT_NE(label, std::string::npos);
            refused.insert(label + 8, "\xE2\x98\x95"); // U+2615 after "Revenus:"
            const int32_t line =
                int32_t(std::count(refused.begin(), refused.begin() + std::ptrdiff_t(label), '\n')) + 1;
            size_t lineStart = refused.rfind('\n', label);
            lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
            if (refused.compare(lineStart, 3, "\xEF\xBB\xBF") == 0)
                lineStart += 3;
            // The line shown whole as read, '?' for the character, a long one cut around it.
            const size_t lineEnd = std::min(refused.find_first_of("\r\n", label), refused.size());
            const std::string whole = port::Utf8ToWin1252(refused.substr(lineStart, lineEnd - lineStart));
            const size_t at = port::Utf8ToWin1252(refused.substr(lineStart, label + 8 - lineStart)).size();
            const size_t from = at > 25 ? at - 25 : 0;
            const size_t to = std::min(whole.size(), from + 40);
            std::string before =
                (from > 0 ? "..." : "") + whole.substr(from, to - from) + (to < whole.size() ? "..." : "");
            std::replace(before.begin(), before.end(), '\t', ' ');
            ImportAfresh(file.name, file.type, refused);
            EXPECT_EQ(Said(),
                      std::vector<std::string>{"Caractère U+2615 à la ligne " + std::to_string(line) +
                                               " («\u00A0" + Utf8(before) +
                                               "\u00A0») : il n'existe pas dans les textes du programme "
                                               "(Windows-1252). Le fichier n'a pas été importé."});
            EXPECT_EQ(Labels(), std::vector<std::string>{});
        }
    }
}

// The same statement in the encodings at the edge of the rule, in every format: UTF-16 (with or
// without a byte-order mark, either byte order) is refused naming it, with nothing stored;
// Windows-1252 whose every accent stands before a punctuation mark, and so reads as UTF-8 too,
// is read as the Windows-1252 it is.
TEST_F(TelImport, EveryReaderRefusesUtf16AndReadsWindows1252ThatLooksLikeUtf8)
{
    // "PAYÉ…" is C9 85 (U+0245 in UTF-8), "REÇU…" C7 85, "ABONNÉ–" C9 96; "OÙ", "MENÚ" and "DÛ"
    // before a no-break space read as Latin letters beside Arabic ones (U+0660, U+06A0, U+06E0).
    const std::vector<std::string> labelSets[] = {
        {"PAY\xC9\x85 EDF", "RE\xC7\x85 CAF", "ABONN\xC9\x96 MOBILE"},
        {"PAY\xC9\x85 O\xD9\xA0VOUS",
         "CB MEN\xDA\xA0"
         "DEL DIA",
         "RESTE D\xDB\xA0LOYER"},
    };
    const auto utf16 = [](const std::string& win1252, bool bigEndian, bool marked) {
        return WideTextBytes(port::Win1252ToUtf16(win1252), 2, bigEndian, marked);
    };
    for (const Format format : kEveryFormat)
        for (const std::vector<std::string>& labels : labelSets) {
            const std::string tabbed = format == Format::kTab ? "-12,50" : "12,50\tDB";
            AmountsFile file = FileOfAmounts(format, {"1 234,56", tabbed, "-3"});
            for (size_t i = 0; i < labels.size(); ++i) {
                const std::string marker = "L" + std::to_string(i);
                const size_t at = file.bytes.find(marker);
                ASSERT_NE(at, std::string::npos);
                file.bytes.replace(at, marker.size(), labels[i]);
            }
            // The column titles without their accent, so that the whole file reads as UTF-8 where the
            // format allows it (the CTE ENTR and record-coded formats need words with 'é' in them).
            const bool titledWithAccents = format == Format::kColumns || format == Format::kRecordCoded;
            for (size_t at = file.bytes.find("Libell\xE9"); !titledWithAccents && at != std::string::npos;
                 at = file.bytes.find("Libell\xE9"))
                file.bytes.replace(at, 7, "Libelle");
            EXPECT_EQ(port::IsUtf8Text(file.bytes), !titledWithAccents) << file.bytes;
            SCOPED_TRACE(file.bytes);
            EXPECT_EQ(ImportAfresh(file.name, file.type, file.bytes),
                      (std::vector<double>{1234.56, -12.5, -3}));
            EXPECT_EQ(Said(), std::vector<std::string>{});
            EXPECT_EQ(Labels(), labels);

            for (const bool bigEndian : {false, true}) {
                for (const bool marked : {false, true}) {
                    SCOPED_TRACE(std::string(bigEndian ? "UTF-16 BE" : "UTF-16 LE") +
                                 (marked ? " marked" : ""));
                    EXPECT_EQ(ImportAfresh(file.name, file.type, utf16(file.bytes, bigEndian, marked)),
                              std::vector<double>{});
                    EXPECT_EQ(Said(),
                              std::vector<std::string>{
                                  "Ce fichier est en UTF-16, un codage que le programme ne lit pas : il lit "
                                  "les textes en UTF-8 ou en Windows-1252 (ANSI). Enregistrez-le dans l'un "
                                  "de ces codages, puis importez-le à nouveau. Le fichier n'a pas été "
                                  "importé."});
                    EXPECT_EQ(TelText(), "");
                }
            }
        }
}

// The rows of the encoding rule that refuse, in every format: a UTF-8 label in Greek or Cyrillic
// (two-byte characters that Windows-1252 lacks, never taken for Windows-1252 shaped like UTF-8),
// a zero byte in a Windows-1252 label or amount. The file is refused naming the line, with the
// line as it stands, and nothing is stored, the statement file included.
TEST_F(TelImport, EveryReaderRefusesAnotherAlphabetAndAZeroByteNamingTheLine)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        bool utf8;          // the whole file written in UTF-8
        std::string label;  // in place of the third label (empty: left)
        std::string amount; // in place of the third amount
        const char* code;
        std::string shown; // the line as the message shows it, from its label or amount on
    } cases[] = {
        {"Greek", true, "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "-3", "0391", ""},
        {"Cyrillic", true, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "-3", "041F", ""},
        // Latin letters Windows-1252 lacks, the file's only characters of several bytes: UTF-8
        // still, never read as "BRAÈ˜OV".
        {"Romanian", true, "CB BRA\xC8\x98OV", "-3", "0218", "CB BRA?OV"},
        {"Turkish", true, "CB \xC4\xB0STANBUL", "-3", "0130", "CB ?STANBUL"},
        {"a zero in a label", false, "Pharma\0cie Sant\xE9"s, "-3", "0000", "Pharma?cie Sant\xE9"},
        {"a zero in an amount", false, "",
         "-3\0"
         "5"s,
         "0000", "-3?5"},
    };
    for (const Format format : kEveryFormat) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            AmountsFile file = FileOfAmounts(format, {"1 234,56", "-12,50", c.amount});
            // The titles without their accent where the format allows it, so that the Greek or
            // Cyrillic are the file's only characters of several bytes.
            const bool titledWithAccents = format == Format::kColumns || format == Format::kRecordCoded;
            for (size_t at = file.bytes.find("Libell\xE9"); !titledWithAccents && at != std::string::npos;
                 at = file.bytes.find("Libell\xE9"))
                file.bytes.replace(at, 7, "Libelle");
            std::string bytes = c.utf8 ? Utf8(file.bytes) : file.bytes;
            const size_t at = bytes.find(format == Format::kTagged ? "LL2" : "L2");
            ASSERT_NE(at, std::string::npos);
            if (!c.label.empty())
                bytes.replace(format == Format::kTagged ? at + 1 : at, 2, c.label);
            SCOPED_TRACE(bytes);
            const size_t refused = c.label.empty() ? bytes.find(c.amount) : bytes.find(c.label);
            ASSERT_NE(refused, std::string::npos);
            const int32_t line =
                int32_t(std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(refused), '\n')) + 1;
            EXPECT_EQ(ImportAfresh(file.name, file.type, bytes), std::vector<double>{});
            const std::vector<std::string> said = Said();
            EXPECT_EQ(Labels(), std::vector<std::string>{});
            EXPECT_EQ(TelText(), "");
            if (said.size() != 1) {
                ADD_FAILURE() << said.size() << " messages";
                continue;
            }
            const std::string start =
                "Caractère U+" + std::string(c.code) + " à la ligne " + std::to_string(line);
            EXPECT_EQ(said[0].substr(0, start.size()), start);
            if (!c.shown.empty()) {
                EXPECT_NE(said[0].find(Utf8(c.shown)), std::string::npos) << said[0];
            }
            EXPECT_NE(said[0].find("Le fichier n'a pas été importé."), std::string::npos) << said[0];
        }
    }
}

TEST_F(TelImport, BalancesReadWholeAndFollowTheMarkOfTheFilesAmounts)
{
    const auto oldBalance = [](const std::string& balance, const std::string& amount) {
        return "R\r\n\r\n12345 X\r\n\r\nAncien Solde : 1\r\nx\r\nSolde au 20/06/2026 " + balance +
               "\r\nx\r\nDate operation;Date de Valeur;Libelle;Montant;Devise\r\n-\r\n"
               "02/03/2026;02/03/2026;A;" +
               amount + ";EUR\r\n";
    };
    const auto accountList = [](const std::string& balance, const std::string& amount) {
        return "Num Compte\t12345\r\nType\tCompte\r\na\tb\r\nc\td\r\nSolde\t" + balance +
               "\r\ne\tf\r\nDate\tLibell\xE9\tMontant\tDevise\r\n02/03/2026\tA\t" + amount + "\tEUR\r\n";
    };
    const struct {
        std::string file;
        double balance;
        std::string said;
    } cases[] = {
        {oldBalance("-12 345,67", "-1"), -12345.67, ""},
        {oldBalance("1.234.567,89", "-1"), 1234567.89, ""},
        {oldBalance("1.234", "-45,30"), 1234, ""},
        {oldBalance("1.234", "-45.30"), 0, AmountRefusal(35393, 7, "1.234")},
        {oldBalance("1.234", "-45"), 0, AmountRefusal(35392, 7, "1.234")},
        {oldBalance("12,3x", "-1"), 0, AmountRefusal(35386, 7, "12,3x")},
        {accountList("1.234", "12,50"), 1234, ""},
        {accountList("1.234", "12"), 0, AmountRefusal(35392, 5, "1.234")},
        {accountList("(1 234,56) EUR", "12"), -1234.56, ""},
        // Debit and credit marks, blank groups and long digit strings as in the lines.
        {oldBalance("12,50 DB", "-1"), -12.5, ""},
        {oldBalance("12 50", "-1"), 0, AmountRefusal(35386, 7, "12 50")},
        {oldBalance("1\xE2\x80\xAF"
                    "234,56",
                    "-1"),
         1234.56, ""},
        {oldBalance("12345678901234567890", "-1"), 0, AmountRefusal(35357, 7, "12345678901234567890")},
        {accountList("1 234,56 CR", "12"), 1234.56, ""},
        {accountList("12,50 USD", "12"), 0, AmountRefusal(35397, 5, "12,50 USD")},
        {accountList("1\xA0"
                     "234,56",
                     "12"),
         1234.56, ""},
        // A UTF-8 export's narrow no-break space arrives as a blank of the groups.
        {"\xEF\xBB\xBF" + WholeUtf8(accountList("1\xE2\x80\xAF"
                                                "234,56",
                                                "-2\xE2\x80\xAF"
                                                "000")),
         1234.56, ""},
        {WholeUtf8(accountList("12\xE2\x80\xAF"
                               "50",
                               "-2")),
         0,
         AmountRefusal(35386, 5,
                       "12\xA0"
                       "50")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteTel("");
        VRLTelPrefs prefs = Prefs();
        prefs.lastImported = 0;
        prefs.balance = 0;
        prefs.balanceDate = 0;
        module->SetTelPrefs(prefs);
        dialogs.ClearCalls();
        Import("Solde", ".TXT", c.file);
        EXPECT_EQ(Said(), c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_DOUBLE_EQ(Prefs().balance, c.balance);
    }
}

TEST_F(TelImport, RecordCodedEndLineWithOrWithoutItsEmptyFields)
{
    const auto record = [](const std::string& code, const std::string& date, const std::string& label,
                           const std::string& amount) { return RecordCodedLine(code, date, label, amount); };
    const std::string statement = record("Code Enregistrement", "", "", "") +
                                  record("7", "28/02/2026", "", "1200,00") +
                                  record("4", "20/02/2026", "Dernier", "-1");
    Import("Nu", ".csv", statement + "Fin du Relev\xE9\r\n");
    EXPECT_EQ(Labels(), std::vector<std::string>{"Dernier"});
    EXPECT_EQ(Prefs().balance, 1200);
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAlert).empty());
    // Padded to twenty fields it reads the same: nothing new this time, and no refusal.
    Import("Plein", ".csv", statement + "Fin du Relev\xE9" + std::string(19, ';') + "\r\n");
    EXPECT_EQ(Labels(), std::vector<std::string>{"Dernier"});
    EXPECT_EQ(Said(), std::vector<std::string>{"Aucune nouvelle écriture dans ce relevé."});
}

// Every reader, every way a bank sends its lines: each line of the bank's file is in the statement
// or named in what the person is told, and never another account's line. Two equal lines of one
// file are two payments; lines the date filter leaves out are counted with their dates and the
// way to take them; a card statement goes only where a card mode shows it.
struct BankLine {
    const char* date; // dd/mm/yyyy
    const char* label;
    double amount;
    const char* fitId = "";
};

std::string Amount(double amount, char mark)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', mark);
    return out;
}

std::string OfxDate(const char* date)
{
    const std::string d = date;
    return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
}

std::string OfxLines(const std::vector<BankLine>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string fitId = *lines[i].fitId != 0
                                      ? lines[i].fitId
                                      : OfxDate(lines[i].date) + "-" + std::to_string(i) + lines[i].label;
        text += "<STMTTRN>\r\n<DTPOSTED>" + OfxDate(lines[i].date) + "\r\n<TRNAMT>" +
                Amount(lines[i].amount, '.') + "\r\n<FITID>" + fitId + "\r\n<NAME>" + lines[i].label +
                "\r\n</STMTTRN>\r\n";
    }
    return text;
}

std::string OfxHead()
{
    return "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n";
}

std::string OfxBankStatement(const std::string& accountId, const std::string& type,
                             const std::vector<BankLine>& lines, const std::string& balance)
{
    return "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>" + accountId + "\r\n<ACCTTYPE>" + type +
           "\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n" + OfxLines(lines) +
           "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>" + balance +
           "\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
           "</STMTTRNRS>\r\n";
}

std::string QifFile(const std::vector<BankLine>& lines)
{
    std::string text = "!Type:Bank\r\n";
    for (const BankLine& line : lines)
        text += "D" + std::string(line.date) + "\r\nT" + Amount(line.amount, ',') + "\r\nP" + line.label +
                "\r\n^\r\n";
    return text;
}

std::string OfxBankFile(const std::vector<BankLine>& lines)
{
    return OfxHead() + "<BANKMSGSRSV1>\r\n" + OfxBankStatement("00012345", "CHECKING", lines, "100.00") +
           "</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

std::string OfxCardFile(const std::vector<BankLine>& lines)
{
    return OfxHead() +
           "<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CCACCTFROM>\r\n<ACCTID>4970123412341234"
           "\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n" +
           OfxLines(lines) +
           "</BANKTRANLIST>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n</OFX>\r\n";
}

std::string NumeroCompteFile(const std::vector<BankLine>& lines, bool card)
{
    std::string text = card
                           ? "Num\xE9ro Compte\t4970\r\nType\tEncours carte visa\r\nDate\t31/03/2026\r\n"
                             "Total\t1,00\r\nDate\tLibell\xE9\tMontant\tDevise\r\n"
                           : "Num\xE9ro Compte\t00012345\r\nType\tCompte\r\na\tb\r\nc\td\r\nSolde\t100,00\r\n"
                             "e\tf\r\nDate\tLibell\xE9\tMontant\tDevise\r\n";
    // A card list gives its debits as positive amounts.
    for (const BankLine& line : lines)
        text += std::string(line.date) + "\t" + line.label + "\t" +
                Amount(card ? -line.amount : line.amount, ',') + "\tEUR\r\n";
    return text;
}

std::string CteEntrFile(const std::vector<BankLine>& lines)
{
    std::string text = "Relev\xE9;\r\n00012345;Compte ch\xE8ques;\r\nCTE ENTR;\r\nSolde au;31/03/2026;\r\n"
                       "Solde;100,00;EUR;\r\n;\r\nDate;Nature de l'op\xE9ration;D\xE9"
                       "bit;Cr\xE9"
                       "dit;Monnaie;"
                       "Date de valeur;Libell\xE9 interbancaire\r\n";
    for (const BankLine& line : lines) {
        const std::string amount = Amount(line.amount, ',');
        text += std::string(line.date) + ";" + line.label + ";" + (line.amount < 0 ? amount : "") + ";" +
                (line.amount < 0 ? "" : amount) + ";EUR;" + line.date + ";X\r\n";
    }
    return text;
}

std::string RecordCodedFile(const std::vector<BankLine>& lines)
{
    std::string text = RecordCodedLine("Code Enregistrement", "", "", "") +
                       RecordCodedLine("7", "31/03/2026", "", "100,00", "00012345");
    for (const BankLine& line : lines)
        text += RecordCodedLine("4", line.date, line.label, Amount(line.amount, ','));
    return text + "Fin du Relev\xE9\r\n";
}

std::string CmiLines(const std::vector<BankLine>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += "D" + std::string(lines[i].date) + "\tL" + lines[i].label + "\tM" +
                Amount(lines[i].amount, ',') + (i + 1 < lines.size() ? "\t|\r\n" : "\t]\r\n");
    return text;
}

std::string CmiFile(const std::vector<BankLine>& lines, bool card)
{
    return std::string("FilBanque->CMI\tv1\tx\r\n") +
           (card ? "[Encours\tLCarte\t$EUR\tE4970123412341234\t|\r\n"
                 : "[CCourant\tLCompte ch\xE8ques\tC00012345\t$EUR\tI0,00\t|\r\n") +
           CmiLines(lines);
}

std::string BalanceHeaderFile(const std::vector<BankLine>& lines)
{
    std::string text = "Relev\xE9 de compte\r\n\r\n00012345 COMPTE CHEQUES\r\n\r\nAncien Solde : 0,00\r\n"
                       "P\xE9riode du 01/01/2026 au 31/03/2026\r\nSolde au 31/03/2026 100,00\r\n\r\n"
                       "Date operation;Date de Valeur;Libelle;Montant;Devise\r\n----\r\n";
    for (const BankLine& line : lines)
        text += std::string(line.date) + ";" + line.date + ";" + line.label + ";" + Amount(line.amount, ',') +
                ";EUR\r\n";
    return text;
}

struct Reader {
    const char* name;
    char type[5];
    std::function<std::string(const std::vector<BankLine>&)> file;
    bool card;
};

const std::vector<Reader>& Readers()
{
    static const std::vector<Reader> readers = {
        {"QIF", ".qif", QifFile, false},
        {"OFX bank", ".ofx", OfxBankFile, false},
        {"OFX card", ".ofx", OfxCardFile, true},
        {"Numero Compte", ".TXT", [](const auto& l) { return NumeroCompteFile(l, false); }, false},
        {"Numero Compte card", ".TXT", [](const auto& l) { return NumeroCompteFile(l, true); }, true},
        {"CTE ENTR", ".csv", CteEntrFile, false},
        {"Code Enregistrement", ".csv", RecordCodedFile, false},
        {"CMI", ".TXT", [](const auto& l) { return CmiFile(l, false); }, false},
        {"CMI card", ".TXT", [](const auto& l) { return CmiFile(l, true); }, true},
        {"Ancien Solde", ".TXT", BalanceHeaderFile, false},
    };
    return readers;
}

// 35325 and 35344 as shown, in UTF-8.
std::string LeftOutText(int count, const std::string& first, const std::string& last,
                        const std::string& filter, int newByBankId = 0)
{
    const std::string n = std::to_string(count);
    if (newByBankId > 0)
        return n + " écriture(s) du " + first + " au " + last + " non reprise(s), dont " +
               std::to_string(newByBankId) +
               " nouvelle(s) selon la banque (FITID) : pas après la «\u00A0Date d'opération importée la plus "
               "récente\u00A0» (" +
               filter + "). Pour les prendre, mettez-y une date avant le " + first + " et rechargez.";
    return n + " écriture(s) du " + first + " au " + last +
           " non reprise(s) : pas après la «\u00A0Date d'opération importée la plus récente\u00A0» (" +
           filter + "). Pour les prendre, mettez-y une date avant le " + first +
           " («\u00A0Préférences du module Internet...\u00A0») et rechargez le relevé.";
}

const char* const kCardWithoutMode =
    "Ce fichier est un relevé de carte bancaire et le compte n'a aucun mode de paiement «\u00A0Carte de "
    "crédit\u00A0» pour en montrer les lignes. Ajoutez-en un («\u00A0Les modes de paiement du "
    "compte...\u00A0») "
    "et rechargez le relevé. Rien n'a été importé.";

class TelImportClass : public TelImport {
protected:
    // The file imported into a fresh statement with `lastImported` as the filter date.
    void ImportInto(const Reader& reader, const std::vector<BankLine>& lines, int32_t lastImported = 0,
                    bool fresh = true)
    {
        if (fresh)
            OpenStatement("", lastImported);
        dialogs.ClearCalls();
        Import("Banque", reader.type, reader.file(lines));
    }
    // A statement of that text and filter date, read by the module opened afresh.
    void OpenStatement(const std::string& tel, int32_t lastImported)
    {
        WriteTel(tel);
        VRLTelPrefs prefs = Prefs();
        prefs.lastImported = lastImported;
        module->SetTelPrefs(prefs);
        module = std::make_unique<VRLCompteTel>(compte.get());
        Load();
    }
    // The labels of the lines not taken.
    std::vector<std::string> Untaken()
    {
        std::vector<std::string> labels;
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i)
            if (Line(i).taken == 0)
                labels.push_back(Text(Line(i).label));
        return labels;
    }
    std::string CompteName()
    {
        Str255 name;
        compte->GetName(name);
        return port::Win1252ToUtf8(std::string(name.View()));
    }
    // The lines not taken by "dd/mm/yyyy|label", with their amounts; a line twice fails.
    std::map<std::string, double> Statement()
    {
        std::map<std::string, double> lines;
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
            const InternetDataItem l = Line(i);
            if (l.taken != 0)
                continue;
            const std::string date = DateText(l.date.Stored());
            const std::string k = date.substr(0, 6) + "20" + date.substr(6) + "|" + Text(l.label);
            EXPECT_FALSE(lines.contains(k)) << "twice: " << k;
            lines[k] = l.amount;
        }
        return lines;
    }
    static int32_t ParseDay(const char* date)
    {
        const std::string d = date;
        return MakeDate(uint16_t(std::stoi(d.substr(0, 2))), uint16_t(std::stoi(d.substr(3, 2))),
                        uint16_t(std::stoi(d.substr(6, 4))));
    }
    // What the person was told, in order.
    std::vector<std::string> Told()
    {
        std::vector<std::string> told;
        for (const CPDialogCall& call : dialogs.Calls()) {
            std::string text = call.text;
            if (text.starts_with("Erreur : 1, "))
                text = text.substr(12);
            told.push_back(text);
        }
        return told;
    }
};

TEST_F(TelImportClass, TwoEqualLinesOfOneFileAreTwoPayments)
{
    const int16_t card = AddCard("CB", "4970 1234 1234 1234");
    VRLTelPrefs prefs = Prefs();
    prefs.cardModeId = card;
    module->SetTelPrefs(prefs);
    const std::vector<BankLine> file = {{"14/03/2026", "CB CAFE DE LA GARE", -2.5, "C1"},
                                        {"14/03/2026", "CB CAFE DE LA GARE", -2.5, "C2"},
                                        {"15/03/2026", "CB PEAGE APRR", -3.1, "C3"}};
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        ImportInto(reader, file);
        EXPECT_EQ(Labels(),
                  (std::vector<std::string>{"CB CAFE DE LA GARE", "CB CAFE DE LA GARE", "CB PEAGE APRR"}));
        EXPECT_EQ(module->GetLines().GetCount() > 0 ? Line(1).kind : 0,
                  reader.card ? kTelLineCard : kTelLineOperation);
        EXPECT_TRUE(Told().empty()) << (Told().empty() ? "" : Told()[0]);
        // The same file again brings nothing: both lines were held before it. (A card's statement
        // stands for the card's whole outstanding: its lines replace those it held.)
        ImportInto(reader, file, 0, false);
        EXPECT_EQ(Untaken(),
                  (std::vector<std::string>{"CB CAFE DE LA GARE", "CB CAFE DE LA GARE", "CB PEAGE APRR"}));
        EXPECT_EQ(Told(), reader.card ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Aucune nouvelle écriture dans ce relevé."});
    }
}

TEST_F(TelImportClass, LinesTheDateFilterLeavesOutAreNamedWithTheWayToTakeThem)
{
    for (const Reader& reader : Readers()) {
        if (reader.card)
            continue; // card lines know no date filter
        SCOPED_TRACE(reader.name);
        // A line on or before the filter date, another after it.
        ImportInto(reader,
                   {{"10/03/2026", "Retrait", -40},
                    {"20/03/2026", "Jour du filtre", -1},
                    {"25/03/2026", "Pain", -1.2}},
                   Day(20, 3));
        EXPECT_EQ(Labels(), std::vector<std::string>{"Pain"});
        EXPECT_EQ(Told(), std::vector<std::string>{LeftOutText(2, "10/03/26", "20/03/26", "20/03/26")});

        // An older statement after a newer one: every line left out, and said so.
        ImportInto(reader, {{"01/04/2026", "Avril", -1}, {"02/04/2026", "Avril 2", -2}});
        ImportInto(reader, {{"01/03/2026", "Mars", -3}, {"02/03/2026", "Mars 2", -4}}, 0, false);
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Avril", "Avril 2"}));
        EXPECT_EQ(Told(), std::vector<std::string>{LeftOutText(2, "01/03/26", "02/03/26", "02/04/26")});
    }
}

// A second download overlapping the first: its lines the statement received are no news, a late
// line of an earlier day with an identifier never received is named as new.
TEST_F(TelImportClass, BankIdentifiersTellALeftOutLineNew)
{
    const Reader& ofx = Readers()[1];
    ImportInto(ofx, {{"15/03/2026", "Loyer", -500, "F1"}, {"30/06/2026", "Salaire", 2000, "F2"}});
    ImportInto(ofx,
               {{"15/03/2026", "Loyer", -500, "F1"},
                {"27/06/2026", "Retrait autre banque", -40, "F3"},
                {"30/06/2026", "Salaire", 2000, "F2"},
                {"02/07/2026", "Pain", -1, "F4"}},
               0, false);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Salaire", "Pain"}));
    EXPECT_EQ(Told(), std::vector<std::string>{LeftOutText(1, "27/06/26", "27/06/26", "30/06/26", 1)});

    // The preference set before the day named takes it, and the lines received stay out.
    VRLTelPrefs prefs = Prefs();
    prefs.lastImported = Day(26, 6);
    module->SetTelPrefs(prefs);
    ImportInto(ofx,
               {{"15/03/2026", "Loyer", -500, "F1"},
                {"27/06/2026", "Retrait autre banque", -40, "F3"},
                {"30/06/2026", "Salaire", 2000, "F2"},
                {"02/07/2026", "Pain", -1, "F4"}},
               0, false);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Retrait autre banque", "Salaire", "Pain"}));
    EXPECT_TRUE(Told().empty());
}

TEST_F(TelImportClass, ACardStatementGoesOnlyWhereACardModeShowsIt)
{
    for (const Reader& reader : Readers()) {
        if (!reader.card)
            continue;
        SCOPED_TRACE(reader.name);
        ImportInto(reader, {{"14/03/2026", "CB CAFE", -2.5}});
        EXPECT_EQ(TelText(), "");
        EXPECT_TRUE(Labels().empty());
        EXPECT_EQ(Told(), std::vector<std::string>{kCardWithoutMode});
    }
    // With two cards, a card statement of a number neither has is refused naming it.
    AddCard("Visa", "1111");
    AddCard("Mastercard", "2222");
    ImportInto(Readers()[2], {{"14/03/2026", "CB CAFE", -2.5}});
    EXPECT_EQ(TelText(), "");
    EXPECT_EQ(
        Told(),
        std::vector<std::string>{
            "Ce fichier est le relevé de la carte n° 4970123412341234, qu'aucun mode «\u00A0Carte de "
            "crédit\u00A0» du compte ne porte : ses lignes ne se verraient nulle part. Indiquez ce n° "
            "dans «\u00A0Les modes de paiement du compte...\u00A0» et rechargez. Rien n'a été importé."});
}

// An "all accounts" download (OFX, CMI) into an account whose details hold no number: the person
// says which account is this one's and the choice is kept; with the number, no question; none
// chosen refuses the file naming the accounts.
TEST_F(TelImportClass, AFileOfSeveralAccountsIsTheStatementOfTheAccountChosen)
{
    const struct {
        const char* name;
        char type[5];
        std::string file;
        int16_t row;
        std::vector<std::string> rows;
        std::vector<std::string> chosen;
        double balance;
        const char* number;
        std::vector<std::string> other;
    } cases[] = {
        {"OFX",
         ".ofx",
         OfxHead() + "<BANKMSGSRSV1>\r\n" +
             OfxBankStatement("00051234567", "CHECKING",
                              {{"01/03/2026", "Courant 1", -1, "K1"}, {"02/03/2026", "Courant 2", -2, "K2"}},
                              "17712.42") +
             OfxBankStatement("12345678901", "SAVINGS", {{"03/03/2026", "Livret", 100, "S1"}}, "9788.27") +
             "</BANKMSGSRSV1>\r\n</OFX>\r\n",
         0,
         {"00051234567   CHECKING   17 712,42", "12345678901   SAVINGS   9 788,27"},
         {"Courant 1", "Courant 2"},
         17712.42,
         "00051234567",
         {"Livret"}},
        {"CMI",
         ".TXT",
         "FilBanque->CMI\tv1\tx\r\n[CCourant\tLCompte ch\xE8ques\tC00051234567\t$EUR\tI10,00\t|\r\n"
         "D01/03/2026\tLCourant\tM-1\t]\r\n[Depot\tLLivret\tC12345678901\t$EUR\tI20,00\t|\r\n"
         "D02/03/2026\tLLivret\tM5\t]\r\n",
         1,
         {"00051234567   Compte chèques", "12345678901   Livret"},
         {"Livret"},
         25,
         "12345678901",
         {"Courant"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetAccountNumber("");
        WriteTel("");
        VRLTelPrefs fresh = Prefs();
        fresh.balanceDate = 0;
        module->SetTelPrefs(fresh);
        dialogs.ClearCalls();
        dialogs.AnswerRow(c.row);
        Import("Tous", c.type, c.file);
        const std::vector<CPDialogCall> asked = dialogs.CallsOf(CPDialogCallKind::kChooseListRow);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text,
                  "Ce fichier contient les relevés de plusieurs comptes. Lequel est celui de «\u00A0" +
                      CompteName() + "\u00A0» ? Le n° choisi sera gardé dans ses coordonnées bancaires.");
        EXPECT_EQ(asked[0].rows, c.rows);
        EXPECT_EQ(Labels(), c.chosen);
        EXPECT_EQ(Prefs().balance, c.balance);
        BankInfo info;
        compte->GetBankInfo(info);
        EXPECT_EQ(Text(info.accountNumber), c.number);

        // The other number kept: the next download takes that account alone, nothing asked.
        const std::string otherNumber =
            std::string(c.number) == "00051234567" ? "12345678901" : "00051234567";
        SetAccountNumber(otherNumber.c_str());
        WriteTel("");
        VRLTelPrefs prefs = Prefs();
        prefs.lastImported = 0;
        module->SetTelPrefs(prefs);
        dialogs.ClearCalls();
        Import("Tous", c.type, c.file);
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kChooseListRow).empty());
        EXPECT_EQ(Labels(), c.other);

        // None chosen: refused naming the accounts, nothing stored. (A statement that received
        // one account's files takes that account's alone: this one starts afresh.)
        SetAccountNumber("");
        WriteTel("");
        const std::string before = Kept();
        dialogs.ClearCalls();
        dialogs.Cancel();
        Import("Tous", c.type, c.file);
        EXPECT_EQ(Kept(), before);
        ASSERT_EQ(Told().size(), 2u); // the question, then the refusal
        EXPECT_EQ(Told()[1],
                  "Ce fichier contient les relevés de plusieurs comptes (00051234567, 12345678901) et "
                  "aucun n'a été choisi : le relevé d'un compte seulement se charge dans un compte. "
                  "Rien n'a été importé.");
        prefs = Prefs();
        prefs.lastImported = 0;
        module->SetTelPrefs(prefs);
    }
}

// Two downloads, one after the other, of every pair of formats and every overlap: each line of the
// bank's is in the statement once, whatever kind of key brought it (an identifier, its day, amount
// and label, a line held from before the import records), or is named in what the person is told;
// the person's answer (the date lowered, the file loaded again) brings the named lines and never
// one the statement holds. Checked against the lines and the sum worked out from the files alone.
TEST_F(TelImportClass, TwoDownloadsOfAnyFormatsGiveEachLineOnce)
{
    const auto line = [](const char* date, const char* label, double amount) {
        // The bank's identifier stays with its line from one download to the next.
        static std::deque<std::string> ids;
        ids.push_back(std::string(date) + label);
        return BankLine{date, label, amount, ids.back().c_str()};
    };
    const BankLine carte = line("02/11/2026", "CARTE 31/10 BOULANGERIE", -12.5);
    const BankLine loyer = line("05/11/2026", "LOYER NOVEMBRE", -700);
    const BankLine livret = line("15/11/2026", "VIR PERMANENT LIVRET A", -150);
    const BankLine bouygues = line("20/11/2026", "PRLV SEPA BOUYGUES", -33.9);
    const BankLine retrait = line("25/11/2026", "RETRAIT DAB", -40);
    const BankLine salaire = line("30/11/2026", "SALAIRE NOVEMBRE", 2100);
    const BankLine decembre = line("01/12/2026", "PRLV EDF", -61.2);
    const BankLine noel = line("15/12/2026", "CARTE JOUETS", -89.99);
    const struct {
        const char* name;
        std::vector<BankLine> first, second;
        bool beforeRecords; // the first download's lines held by a statement of an earlier version
    } overlaps[] = {
        {"none", {carte, loyer}, {retrait, salaire}, false},
        {"days", {carte, loyer, livret, bouygues}, {livret, bouygues, retrait, salaire}, false},
        {"already received", {carte, loyer, livret}, {carte, loyer, livret}, false},
        {"older file", {decembre, noel}, {retrait, salaire}, false},
        {"older file, a line held", {salaire, decembre}, {retrait, salaire}, false},
        {"before the records",
         {carte, loyer, livret, bouygues},
         {loyer, livret, bouygues, retrait, salaire},
         true},
    };
    const auto key = [](const BankLine& l) { return std::string(l.date) + "|" + l.label; };
    for (const Reader& firstReader : Readers()) {
        for (const Reader& secondReader : Readers()) {
            if (firstReader.card || secondReader.card)
                continue;
            for (const auto& overlap : overlaps) {
                SCOPED_TRACE(std::string(firstReader.name) + " then " + secondReader.name + ", " +
                             overlap.name);
                // What the files alone say: the lines of both once; of the second, those dated
                // before the first's latest and in no line of it are left out and named.
                int32_t latest = 0;
                for (const BankLine& l : overlap.first)
                    latest = std::max(latest, ParseDay(l.date));
                std::map<std::string, double> all;
                std::map<std::string, double> leftOut;
                for (const BankLine& l : overlap.first)
                    all[key(l)] = l.amount;
                bool anyNew = false;
                for (const BankLine& l : overlap.second) {
                    if (all.contains(key(l)))
                        continue;
                    if (ParseDay(l.date) < latest) {
                        leftOut[key(l)] = l.amount;
                    } else {
                        all[key(l)] = l.amount;
                        anyNew = true;
                    }
                }
                if (overlap.beforeRecords) {
                    std::string tel;
                    for (const BankLine& l : overlap.first)
                        tel += Oper(std::string(l.date).substr(0, 6) + std::string(l.date).substr(8), l.label,
                                    Amount(l.amount, ','));
                    OpenStatement(tel, latest);
                } else {
                    ImportInto(firstReader, overlap.first);
                }
                ImportInto(secondReader, overlap.second, 0, false);
                EXPECT_EQ(Statement(), all);
                std::vector<std::string> told;
                if (!leftOut.empty()) {
                    int32_t first = 0;
                    int32_t last = 0;
                    for (const BankLine& l : overlap.second) {
                        if (!leftOut.contains(key(l)))
                            continue;
                        first = first == 0 ? ParseDay(l.date) : std::min(first, ParseDay(l.date));
                        last = std::max(last, ParseDay(l.date));
                    }
                    // An identifier never received names the line new, once the statement records
                    // identifiers, from the first day it recorded one.
                    const bool byBankId = std::string(firstReader.name) == "OFX bank" &&
                                          std::string(secondReader.name) == "OFX bank";
                    int32_t earliest = 0;
                    for (const BankLine& l : overlap.first)
                        earliest = earliest == 0 ? ParseDay(l.date) : std::min(earliest, ParseDay(l.date));
                    int newByBankId = 0;
                    for (const BankLine& l : overlap.second)
                        newByBankId += byBankId && leftOut.contains(key(l)) && ParseDay(l.date) >= earliest;
                    told.push_back(LeftOutText(int(leftOut.size()), DateText(first), DateText(last),
                                               DateText(latest), newByBankId));
                } else if (!anyNew) {
                    told.push_back("Aucune nouvelle écriture dans ce relevé.");
                }
                EXPECT_EQ(Told(), told);
                if (leftOut.empty())
                    continue;
                // The person's answer: the date set before the first line named, the file again.
                int32_t first = INT32_MAX;
                for (const auto& l : overlap.second)
                    if (leftOut.contains(key(l)))
                        first = std::min(first, ParseDay(l.date));
                VRLTelPrefs prefs = Prefs();
                prefs.lastImported = first - 86400;
                module->SetTelPrefs(prefs);
                ImportInto(secondReader, overlap.second, 0, false);
                for (const auto& [k, amount] : leftOut)
                    all[k] = amount;
                EXPECT_EQ(Statement(), all);
                EXPECT_EQ(Told(), std::vector<std::string>{});
            }
        }
    }
}

// Two downloads as banks number their lines (identifiers kept, renewed at each download, numbered
// from 1 in each file, none) and as the group shows amounts (its thousands separator or its
// decimals changed between them), into a fresh statement, one made by the previous version (its
// lines taken, its records an identifier and a day, or the amount as the group showed it) or one
// from before the records: each line once, known by its day, amount and label whatever identifier
// it now has; its records, one a line, keep the identifier each came with; every text and the
// reload it advises worked out from the files alone, the statement's sum with them.
TEST_F(TelImportClass, TwoDownloadsGiveEachLineOnceHoweverTheBankNumbersAndTheGroupShows)
{
    enum class Numbering { kKept, kRenewed, kPerFile, kNone };
    const struct NumberedReader {
        const char* name;
        Numbering numbering;
        const Reader& reader;
    } readers[] = {
        {"QIF", Numbering::kNone, Readers()[0]},
        {"OFX, identifiers kept", Numbering::kKept, Readers()[1]},
        {"OFX, identifiers renewed", Numbering::kRenewed, Readers()[1]},
        {"OFX, identifiers per file", Numbering::kPerFile, Readers()[1]},
        {"CTE ENTR", Numbering::kNone, Readers()[5]},
    };
    const BankLine carte{"02/11/2026", "CARTE 31/10 BOULANGERIE", -12.5};
    const BankLine loyer{"05/11/2026", "LOYER NOVEMBRE", -1250};
    const BankLine livret{"15/11/2026", "VIR PERMANENT LIVRET A", -150};
    const BankLine bouygues{"20/11/2026", "PRLV SEPA BOUYGUES", -33.9};
    const BankLine retrait{"25/11/2026", "RETRAIT DAB", -40};
    const BankLine salaire{"30/11/2026", "SALAIRE NOVEMBRE", 2100};
    const BankLine decembre{"01/12/2026", "PRLV EDF", -61.2};
    const BankLine noel{"15/12/2026", "CARTE JOUETS", -1089.99};
    enum class Held { kFresh, kPreviousVersion, kBeforeRecords };
    const struct {
        const char* name;
        std::vector<BankLine> first, second;
        Held statement;
    } overlaps[] = {
        {"none", {carte, loyer}, {retrait, salaire}, Held::kFresh},
        {"days", {carte, loyer, livret, bouygues}, {livret, bouygues, retrait, salaire}, Held::kFresh},
        {"already received", {carte, loyer, livret}, {carte, loyer, livret}, Held::kFresh},
        {"older file", {decembre, noel}, {retrait, salaire}, Held::kFresh},
        {"older file, a line held", {salaire, decembre}, {retrait, salaire}, Held::kFresh},
        {"previous version", {carte, loyer, livret, bouygues}, {livret, bouygues, retrait, salaire},
         Held::kPreviousVersion},
        {"before the records", {carte, loyer, livret, bouygues}, {loyer, livret, bouygues, retrait, salaire},
         Held::kBeforeRecords},
    };
    const struct {
        const char* name;
        bool separator;
        int16_t decimals;
    } displays[] = {{"as shown", true, 2}, {"no thousands separator", false, 2}, {"three decimals", true, 3}};

    // The bank's identifier of line i of download n, as the bank numbers them.
    const auto idOf = [](Numbering numbering, const BankLine& l, size_t i, int download) -> std::string {
        switch (numbering) {
        case Numbering::kKept:
            return std::string(l.date) + l.label;
        case Numbering::kRenewed:
            return "D" + std::to_string(download) + "-" + std::to_string(i);
        case Numbering::kPerFile:
            return std::to_string(i + 1);
        case Numbering::kNone:
            break;
        }
        return "";
    };
    const auto download = [&](const NumberedReader& r, const std::vector<BankLine>& lines, int n) {
        std::deque<std::string> ids;
        std::vector<BankLine> numbered = lines;
        for (size_t i = 0; i < numbered.size(); ++i)
            numbered[i].fitId = ids.emplace_back(idOf(r.numbering, lines[i], i, n)).c_str();
        dialogs.ClearCalls();
        Import("Banque", r.reader.type, r.reader.file(numbered));
    };
    const auto key = [](const BankLine& l) { return std::string(l.date) + "|" + l.label; };
    const auto same = [](const BankLine& a, const BankLine& b) {
        return std::string(a.date) == b.date && std::string(a.label) == b.label && a.amount == b.amount;
    };
    const auto shortDate = [](const BankLine& l) {
        return std::string(l.date).substr(0, 6) + std::string(l.date).substr(8);
    };
    for (const NumberedReader& firstReader : readers) {
        for (const NumberedReader& secondReader : readers) {
            for (const auto& overlap : overlaps) {
                for (const auto& display : displays) {
                    SCOPED_TRACE(std::string(firstReader.name) + " then " + secondReader.name + ", " +
                                 overlap.name + ", " + display.name);
                    groupe.SetUseThousandsSeparator(true);
                    groupe.SetAmountDecimals(2);
                    const std::vector<BankLine>& first = overlap.first;
                    const std::vector<BankLine>& second = overlap.second;
                    int32_t latest = 0;
                    int32_t earliest = 0;
                    for (const BankLine& l : first) {
                        latest = std::max(latest, ParseDay(l.date));
                        earliest = earliest == 0 ? ParseDay(l.date) : std::min(earliest, ParseDay(l.date));
                    }
                    // The first download, as each statement holds it.
                    const bool firstIds = firstReader.numbering != Numbering::kNone;
                    OpenStatement("", 0);
                    if (overlap.statement == Held::kFresh) {
                        download(firstReader, first, 1);
                    } else {
                        std::string tel;
                        for (size_t i = 0; i < first.size(); ++i) {
                            const BankLine& l = first[i];
                            if (overlap.statement == Held::kBeforeRecords)
                                tel += Oper(shortDate(l), l.label, Amount(l.amount, ','));
                            else if (firstIds)
                                tel += "DIMP\t" + shortDate(l) + "\tF" + idOf(firstReader.numbering, l, i, 1) +
                                       "\r\n";
                            else // the amount as the group showed it, blanks between thousands
                                tel += "DIMP\t" + shortDate(l) + "\tL" +
                                       (l.amount <= -1000 ? "-1 " + Amount(-l.amount - 1000, ',')
                                                          : Amount(l.amount, ',')) +
                                       "|" + l.label + "\r\n";
                        }
                        OpenStatement(tel, latest);
                    }
                    groupe.SetUseThousandsSeparator(display.separator);
                    groupe.SetAmountDecimals(display.decimals);

                    // What the two files alone say. A line received of the same day, amount and
                    // label is that line; of the rest, an identifier names the line of its day
                    // and label (of its day alone in a record that kept nothing else, before
                    // anything else); else a line after the first file's latest day is new, and
                    // one before it (or of that day when the statement's records do not say
                    // what that day's lines are) is left out.
                    const bool secondIds = secondReader.numbering != Numbering::kNone;
                    const bool recordsKnowLines = overlap.statement == Held::kFresh ||
                                                  (overlap.statement == Held::kPreviousVersion && !firstIds);
                    const bool linesKnown = overlap.statement != Held::kPreviousVersion || !firstIds;
                    const bool bothIds = firstIds && secondIds && overlap.statement != Held::kBeforeRecords;
                    std::vector<bool> claimed(first.size(), false);
                    std::vector<int> known(second.size(), -1);
                    bool renumbers = false;
                    for (size_t j = 0; j < second.size() && linesKnown; ++j) {
                        for (size_t i = 0; i < first.size() && known[j] < 0; ++i) {
                            if (claimed[i] || !same(first[i], second[j]))
                                continue;
                            claimed[i] = true;
                            known[j] = int(i);
                            // Known under another identifier: the bank renews them.
                            renumbers = renumbers || (bothIds && idOf(firstReader.numbering, first[i], i, 1) !=
                                                                     idOf(secondReader.numbering, second[j], j, 2));
                        }
                    }
                    for (size_t j = 0; j < second.size() && bothIds; ++j) {
                        if (known[j] >= 0)
                            continue;
                        const std::string id = idOf(secondReader.numbering, second[j], j, 2);
                        bool idKnown = false;
                        for (size_t i = 0; i < first.size() && known[j] < 0; ++i) {
                            if (idOf(firstReader.numbering, first[i], i, 1) != id)
                                continue;
                            idKnown = true;
                            const bool sameEntry = std::string(first[i].date) == second[j].date &&
                                                   (!linesKnown || std::string(first[i].label) == second[j].label);
                            if (sameEntry && !claimed[i]) {
                                claimed[i] = true;
                                known[j] = int(i);
                            }
                        }
                        renumbers = renumbers || (idKnown && known[j] < 0);
                    }
                    std::map<std::string, double> all;
                    if (overlap.statement != Held::kPreviousVersion)
                        for (const BankLine& l : first)
                            all[key(l)] = l.amount;
                    std::map<std::string, double> leftOut;
                    int newByBankId = 0;
                    size_t received = first.size();
                    for (size_t j = 0; j < second.size(); ++j) {
                        const BankLine& l = second[j];
                        if (known[j] >= 0)
                            continue;
                        const int32_t day = ParseDay(l.date);
                        if (day < latest || (day == latest && !recordsKnowLines)) {
                            leftOut[key(l)] = l.amount;
                            const std::string id = idOf(secondReader.numbering, l, j, 2);
                            bool idReceived = false;
                            for (size_t i = 0; i < first.size(); ++i)
                                idReceived = idReceived || idOf(firstReader.numbering, first[i], i, 1) == id;
                            newByBankId += firstIds && secondIds && overlap.statement != Held::kBeforeRecords &&
                                           !idReceived && day >= earliest;
                        } else {
                            all[key(l)] = l.amount;
                            ++received;
                        }
                    }
                    const bool anyNew = received > first.size();
                    if (renumbers)
                        newByBankId = 0;

                    download(secondReader, second, 2);
                    EXPECT_EQ(Statement(), all);
                    std::vector<std::string> told;
                    if (!leftOut.empty()) {
                        int32_t from = 0;
                        int32_t to = 0;
                        for (const BankLine& l : second) {
                            if (!leftOut.contains(key(l)))
                                continue;
                            from = from == 0 ? ParseDay(l.date) : std::min(from, ParseDay(l.date));
                            to = std::max(to, ParseDay(l.date));
                        }
                        told.push_back(LeftOutText(int(leftOut.size()), DateText(from), DateText(to),
                                                   DateText(latest), newByBankId));
                    } else if (!anyNew) {
                        told.push_back("Aucune nouvelle écriture dans ce relevé.");
                    }
                    EXPECT_EQ(Told(), told);
                    // One record a line received; each line of the second file the statement
                    // knows keeps the identifier it came with, beside what the line is.
                    const std::string tel = TelText();
                    if (overlap.statement != Held::kBeforeRecords) {
                        size_t records = 0;
                        for (size_t at = tel.find("DIMP\t"); at != std::string::npos; at = tel.find("DIMP\t", at + 1))
                            ++records;
                        EXPECT_EQ(records, received);
                    }
                    for (size_t j = 0; j < second.size() && secondIds; ++j) {
                        if (leftOut.contains(key(second[j])))
                            continue;
                        const std::string record = shortDate(second[j]) + "\tF" +
                                                   idOf(secondReader.numbering, second[j], j, 2) + "\tL";
                        EXPECT_NE(tel.find("DIMP\t" + record), std::string::npos) << "no record " << record;
                    }
                    double sum = 0.0;
                    for (const auto& [k, amount] : all)
                        sum += amount;
                    double held = 0.0;
                    for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i)
                        held += Line(i).amount;
                    EXPECT_NEAR(held, sum, 1e-6);
                    if (leftOut.empty())
                        continue;
                    // The person's answer: the date set before the first line named, the file
                    // again; the lines named come, and none the statement holds.
                    int32_t from = INT32_MAX;
                    for (const auto& l : second)
                        if (leftOut.contains(key(l)))
                            from = std::min(from, ParseDay(l.date));
                    VRLTelPrefs prefs = Prefs();
                    prefs.lastImported = from - 86400;
                    module->SetTelPrefs(prefs);
                    download(secondReader, second, 2);
                    for (const auto& [k, amount] : leftOut)
                        all[k] = amount;
                    EXPECT_EQ(Statement(), all);
                    EXPECT_EQ(Told(), std::vector<std::string>{});
                }
            }
        }
    }
    groupe.SetUseThousandsSeparator(true);
    groupe.SetAmountDecimals(2);
}

// The bank's balance of the latest day stands, whatever the format, the order the files come in,
// and whether the older file brings lines (and is loaded again as the person is told) or none.
TEST_F(TelImportClass, TheBalanceOfTheLatestDayStands)
{
    const auto numeroCompte = [](const char* day, const char* balance, const std::string& lines) {
        return std::string("Num\xE9ro Compte\t00012345\r\nType\tCompte\r\nDevise\tEUR\r\nDate\t") + day +
               "\r\nSolde\t" + balance + "\r\nEncours\t0\r\nDate\tLibell\xE9\tMontant\tDevise\r\n" + lines;
    };
    const auto ancienSolde = [](const char* day, const char* balance, const std::string& lines) {
        return std::string("Relev\xE9 de compte\r\n\r\n00012345 COMPTE CHEQUES\r\n\r\nAncien Solde : 0,00\r\n"
                           "P\xE9riode du 01/01/2026 au 31/12/2026\r\nSolde au ") +
               day + " " + balance +
               "\r\n\r\nDate operation;Date de Valeur;Libelle;Montant;Devise\r\n----\r\n" + lines;
    };
    const struct {
        const char* name;
        char type[5];
        std::string newer, older, olderWithoutLines;
        double balance;
    } cases[] = {
        {"OFX", ".ofx",
         Ofx(OfxStatement("00012345",
                          OfxTransaction("D1", "20261201", "PRLV EDF", "-61.20") +
                              OfxTransaction("D2", "20261215", "CARTE JOUETS", "-89.99"),
                          "4641.80", "20261216")),
         Ofx(OfxStatement("00012345",
                          OfxTransaction("N1", "20261110", "RETRAIT", "-40") +
                              OfxTransaction("N2", "20261130", "SALAIRE", "2100"),
                          "3000.00", "20261130")),
         Ofx(OfxStatement("00012345", "", "3000.00", "20261130")), 4641.80},
        {"Numero Compte", ".TXT",
         numeroCompte("17/12/2026", "4641,80", "01/12/2026\tPRLV EDF\t-61,20\tEUR\r\n"),
         numeroCompte("30/11/2026", "3000,00", "10/11/2026\tRETRAIT\t-40,00\tEUR\r\n"),
         numeroCompte("30/11/2026", "4444,44", ""), 4641.80},
        {"Ancien Solde", ".TXT",
         ancienSolde("16/12/2026", "4641,80", "01/12/2026;01/12/2026;PRLV EDF;-61,20;EUR\r\n"),
         ancienSolde("30/11/2026", "3000,00", "10/11/2026;10/11/2026;RETRAIT;-40,00;EUR\r\n"),
         ancienSolde("30/11/2026", "4444,44", ""), 4641.80},
        // No date of its own: the balance is of its latest line.
        {"CMI", ".TXT",
         "FilBanque->CMI\tv1\tx\r\n[CCourant\tLCompte\tC00012345\t$EUR\tI4700,00\t|\r\nD15/12/"
         "2026\tLJOUETS\tM-58,20\t]\r\n",
         "FilBanque->CMI\tv1\tx\r\n[CCourant\tLCompte\tC00012345\t$EUR\tI3040,00\t|\r\nD30/11/"
         "2026\tLRETRAIT\tM-40,00\t]\r\n",
         "", 4641.80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTel("");
        VRLTelPrefs prefs = Prefs();
        prefs.lastImported = 0;
        prefs.balanceDate = 0;
        prefs.balance = 0;
        module->SetTelPrefs(prefs);
        dialogs.ClearCalls();
        Import("Decembre", c.type, c.newer);
        EXPECT_NEAR(Prefs().balance, c.balance, 1e-9);
        // The older file's lines are named; loaded again as told, they come, the balance stays.
        Import("Novembre", c.type, c.older);
        EXPECT_NEAR(Prefs().balance, c.balance, 1e-9);
        prefs = Prefs();
        prefs.lastImported = Day(1, 11);
        module->SetTelPrefs(prefs);
        Import("Novembre", c.type, c.older);
        EXPECT_EQ(Labels().size(), c.name == std::string("OFX") ? 4u : 2u);
        EXPECT_NEAR(Prefs().balance, c.balance, 1e-9);
        if (!c.olderWithoutLines.empty()) {
            Import("Solde", c.type, c.olderWithoutLines);
            EXPECT_NEAR(Prefs().balance, c.balance, 1e-9);
        }
    }
}

// A line the bank sends again under its identifier with another amount: the line not yet taken
// is the bank's new one (the balance then agrees with the lines); one already taken is named with
// both amounts, once.
TEST_F(TelImportClass, ABanksCorrectionReplacesTheLineOrIsTold)
{
    const auto file = [&](const char* amount, const char* balance) {
        return Ofx(OfxStatement("00012345",
                                OfxTransaction("F0929A", "20260929", "PRLV SEPA FREE MOBILE", amount) +
                                    OfxTransaction("F0930B", "20260930", "CARTE PAIN", "-1.10"),
                                balance));
    };
    Import("Septembre", ".ofx", file("-45.00", "100.00"));
    dialogs.ClearCalls();
    Import("Corrige", ".ofx", file("-54.00", "91.00"));
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    EXPECT_EQ(Text(Line(1).label), "PRLV SEPA FREE MOBILE");
    EXPECT_DOUBLE_EQ(Line(1).amount, -54.0);
    EXPECT_TRUE(Told().empty());
    Load();
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    EXPECT_DOUBLE_EQ(Line(1).amount, -54.0);
    EXPECT_EQ(Text(Line(2).label), "CARTE PAIN");

    // Taken into the account, then corrected again by the bank: told, once.
    InternetDataItem taken = Line(1);
    taken.taken = 1;
    module->GetLines().SetItemAt(1, taken);
    Compact();
    dialogs.ClearCalls();
    Import("Recorrige", ".ofx", file("-45.50", "90.50"));
    EXPECT_EQ(Labels(), std::vector<std::string>{"CARTE PAIN"});
    EXPECT_EQ(Told(),
              std::vector<std::string>{"La banque a corrigé l'écriture du 29/09/26 «\u00A0PRLV SEPA FREE "
                                       "MOBILE\u00A0» : -45,50 au lieu de -54,00. Elle est déjà reprise "
                                       "dans le compte : corrigez-y le montant."});
    dialogs.ClearCalls();
    Import("Recorrige", ".ofx", file("-45.50", "90.50"));
    EXPECT_EQ(Told(), std::vector<std::string>{"Aucune nouvelle écriture dans ce relevé."});
}

// A month as QIF, then as OFX: the OFX's line is the QIF's and keeps the bank's identifier, so
// that the bank's later correction of it is one, whether the line is taken yet or not; and a
// bank that numbers its lines in each file from 1 sends new lines under old numbers.
TEST_F(TelImportClass, ALineKnownByWhatItIsKeepsTheBanksIdentifierForItsCorrection)
{
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "not taken");
        OpenStatement("", 0);
        Import("Juin", ".qif", "!Type:Bank\r\nD28/06/2026\r\nT-33,90\r\nPPRLV SEPA BOUYGUES\r\n^\r\n");
        if (taken) {
            InternetDataItem line = Line(1);
            line.taken = 1;
            module->GetLines().SetItemAt(1, line);
            Compact();
        }
        const auto june = [&](const char* amount) {
            return Ofx(OfxStatement("00012345", OfxTransaction("B0628", "20260628", "PRLV SEPA BOUYGUES", amount)));
        };
        dialogs.ClearCalls();
        Import("Juin", ".ofx", june("-33.90"));
        EXPECT_EQ(Told(), std::vector<std::string>{"Aucune nouvelle écriture dans ce relevé."});
        dialogs.ClearCalls();
        Import("Juillet", ".ofx", june("-39.90"));
        if (taken) {
            EXPECT_TRUE(Untaken().empty());
            EXPECT_EQ(Told(), std::vector<std::string>{
                                  "La banque a corrigé l'écriture du 28/06/26 «\u00A0PRLV SEPA BOUYGUES\u00A0» : "
                                  "-39,90 au lieu de -33,90. Elle est déjà reprise dans le compte : corrigez-y "
                                  "le montant."});
        } else {
            ASSERT_EQ(Untaken(), std::vector<std::string>{"PRLV SEPA BOUYGUES"});
            EXPECT_DOUBLE_EQ(Line(1).amount, -39.9);
            EXPECT_TRUE(Told().empty());
        }
    }

    // A label as a person reads it: case and blanks aside, its accents not.
    OpenStatement("", 0);
    Import("Casse", ".qif", "!Type:Bank\r\nD02/07/2026\r\nT-9,90\r\nPCb  caf\xE9 de la Gare \r\n^\r\n");
    dialogs.ClearCalls();
    Import("Casse", ".ofx",
           Ofx(OfxStatement("00012345", OfxTransaction("K1", "20260702", "CB CAF\xC9 DE LA GARE", "-9.90") +
                                            OfxTransaction("K2", "20260702", "CB CAFE DE LA GARE", "-9.90"))));
    EXPECT_EQ(Untaken(), (std::vector<std::string>{"Cb  caf\xE9 de la Gare", "CB CAFE DE LA GARE"}));
    EXPECT_TRUE(Told().empty());

    // FITIDs 1 to 5 in November, taken; 1 to 5 again in December: five new lines, nothing said.
    OpenStatement("", 0);
    const auto month = [&](const char* m, const std::vector<std::pair<const char*, const char*>>& lines) {
        std::string transactions;
        for (size_t i = 0; i < lines.size(); ++i)
            transactions += OfxTransaction(std::to_string(i + 1), std::string("2026") + m + lines[i].first,
                                           i == 2 ? "CB LECLERC" : "LIGNE " + std::to_string(i), lines[i].second);
        return Ofx(OfxStatement("00012345", transactions));
    };
    Import("Novembre", ".ofx",
           month("11", {{"02", "1980.00"}, {"05", "-38.20"}, {"10", "-61.30"}, {"15", "-300.00"}, {"20", "-12.99"}}));
    for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
        InternetDataItem line = Line(i);
        line.taken = 1;
        module->GetLines().SetItemAt(i, line);
    }
    Compact();
    dialogs.ClearCalls();
    Import("Decembre", ".ofx",
           month("12", {{"01", "1980.00"}, {"05", "-38.20"}, {"09", "-87.45"}, {"15", "-300.00"}, {"16", "-12.99"}}));
    EXPECT_EQ(Untaken(), (std::vector<std::string>{"LIGNE 0", "LIGNE 1", "CB LECLERC", "LIGNE 3", "LIGNE 4"}));
    EXPECT_TRUE(Told().empty()) << Told()[0];
}

// Daily downloads of one bank's growing file, numbered as banks number their lines (identifiers
// kept, renewed, per file oldest or newest first, the day and a sequence within it, none), with
// two payments of one day and label at different amounts, one of them perhaps taken into the
// account, a late line, a new one or the bank's correction, and the person's answer to what they
// are told: each line of the bank's once, a line of the file never the correction of a line that
// another line of the file is, every text true. The model knows the bank's lines by what they
// are, never by the number a file gives them.
TEST_F(TelImportClass, ALineOfTheFileIsNeverTheCorrectionOfAnotherWhateverTheBankNumbersItsLines)
{
    enum class Numbering { kNone, kKept, kRenewed, kOldestFirst, kNewestFirst, kDaySequence };
    const struct {
        const char* name;
        Numbering numbering;
    } numberings[] = {{"QIF", Numbering::kNone},
                      {"OFX, identifiers kept", Numbering::kKept},
                      {"OFX, identifiers renewed", Numbering::kRenewed},
                      {"OFX, per file oldest first", Numbering::kOldestFirst},
                      {"OFX, per file newest first", Numbering::kNewestFirst},
                      {"OFX, the day and a sequence", Numbering::kDaySequence}};
    struct Entry {
        const char* date;
        const char* label;
        double amount;
    };
    enum : int {
        kSalaire,
        kMaif,
        kLoyer,
        kAmazon1299,
        kAmazon3450,
        kFree,
        kLateOfAnEarlierDay,
        kLateOfThePairsDay,
        kLeclerc,
        kEdf,
    };
    // The bank's lines, each one payment whatever number a file gives it.
    const Entry bank[] = {
        {"01/12/2026", "VIR SALAIRE BETA SARL", 1980},  {"05/12/2026", "PRLV SEPA MAIF", -38.2},
        {"15/12/2026", "VIR LOYER SCI DUPONT", -300},   {"20/12/2026", "CB AMAZON EU SARL", -12.99},
        {"20/12/2026", "CB AMAZON EU SARL", -34.5},     {"21/12/2026", "PRLV SEPA FREE MOBILE", -45},
        {"19/12/2026", "CB PHARMACIE DU CENTRE", -23.1}, {"20/12/2026", "CB PHARMACIE DU CENTRE", -23.1},
        {"22/12/2026", "CB LECLERC", -61.3},            {"23/12/2026", "PRLV SEPA EDF", -61.2},
    };
    // What the second download brings beside the first's lines. A correction is told from a new
    // line only by an identifier that stays with its line.
    const struct {
        const char* name;
        std::vector<int> added;
        int corrected; // -1: none
        double correctedAmount;
    } changes[] = {
        {"a late line of an earlier day and a new one", {kLateOfAnEarlierDay, kLeclerc}, -1, 0},
        {"a late line of the pair's day and a new one", {kLateOfThePairsDay, kLeclerc}, -1, 0},
        {"a new line", {kLeclerc}, -1, 0},
        {"the bank corrects -34,50", {}, kAmazon3450, -43.5},
        {"the bank corrects -12,99", {}, kAmazon1299, -21.99},
    };
    const auto shortDate = [&](int entry) { return DateText(ParseDay(bank[entry].date)); };

    for (const auto& numbering : numberings) {
        for (const auto& change : changes) {
            const bool idsStay = numbering.numbering != Numbering::kNone &&
                                 numbering.numbering != Numbering::kRenewed;
            if (change.corrected >= 0 && !idsStay)
                continue;
            for (const bool pairReversed : {false, true}) {
                for (const bool taken : {false, true}) {
                    SCOPED_TRACE(std::string(numbering.name) + ", " + change.name +
                                 (pairReversed ? ", -34,50 first" : ", -12,99 first") +
                                 (taken ? ", -34,50 taken" : ""));
                    // The bank's order: by day, a late line of the pair's day before the pair.
                    const int pairFirst = pairReversed ? kAmazon3450 : kAmazon1299;
                    const int pairSecond = pairReversed ? kAmazon1299 : kAmazon3450;
                    const std::vector<int> order = {kSalaire, kMaif,  kLoyer,   kLateOfAnEarlierDay,
                                                    kLateOfThePairsDay, pairFirst, pairSecond, kFree,
                                                    kLeclerc, kEdf};
                    std::set<int> served = {kSalaire, kMaif, kLoyer, kAmazon1299, kAmazon3450, kFree};
                    std::map<int, double> amounts;
                    for (int entry = kSalaire; entry <= kEdf; ++entry)
                        amounts[entry] = bank[entry].amount;

                    // The model: the lines not taken, every line received at its last amount and
                    // with the identifier it last came with, the filter date.
                    std::map<int, double> held;
                    std::map<int, double> received;
                    std::map<int, std::string> lastId;
                    std::set<int> takenLines;
                    int32_t filter = 0;

                    // Download n of the lines served: what the person is told.
                    const auto download = [&](int n) {
                        std::vector<int> lines;
                        for (const int entry : order)
                            if (served.contains(entry))
                                lines.push_back(entry);
                        std::vector<std::string> ids(lines.size());
                        std::map<std::string, int> perDay;
                        for (size_t i = 0; i < lines.size(); ++i) {
                            const Entry& e = bank[lines[i]];
                            switch (numbering.numbering) {
                            case Numbering::kNone:
                                break;
                            case Numbering::kKept:
                                ids[i] = "K" + std::to_string(lines[i]);
                                break;
                            case Numbering::kRenewed:
                                ids[i] = "D" + std::to_string(n) + "-" + std::to_string(i);
                                break;
                            case Numbering::kOldestFirst:
                                ids[i] = std::to_string(i + 1);
                                break;
                            case Numbering::kNewestFirst:
                                ids[i] = std::to_string(lines.size() - i);
                                break;
                            case Numbering::kDaySequence:
                                ids[i] = OfxDate(e.date) + "-" + std::to_string(++perDay[e.date]);
                                break;
                            }
                        }
                        std::vector<BankLine> file;
                        for (size_t i = 0; i < lines.size(); ++i)
                            file.push_back({bank[lines[i]].date, bank[lines[i]].label, amounts[lines[i]],
                                            ids[i].c_str()});
                        if (numbering.numbering == Numbering::kNewestFirst)
                            std::reverse(file.begin(), file.end());
                        dialogs.ClearCalls();
                        const Reader& reader = Readers()[numbering.numbering == Numbering::kNone ? 0 : 1];
                        Import("Banque", reader.type, reader.file(file));

                        // What the bank's lines say. An identifier that another line of the
                        // statement last came with, or a line received under another: the bank
                        // renumbers, and its identifiers tell nothing new.
                        bool renumbers = false;
                        std::set<std::string> idsReceived;
                        int32_t idsSince = 0;
                        for (const auto& [entry, id] : lastId) {
                            if (id.empty())
                                continue;
                            idsReceived.insert(id);
                            const int32_t day = ParseDay(bank[entry].date);
                            idsSince = idsSince == 0 ? day : std::min(idsSince, day);
                        }
                        for (size_t i = 0; i < lines.size(); ++i)
                            for (const auto& [entry, id] : lastId)
                                renumbers = renumbers || (!id.empty() && !ids[i].empty() &&
                                                          (entry == lines[i]) != (id == ids[i]));
                        std::vector<std::string> told;
                        int written = 0;
                        int leftOut = 0;
                        int newById = 0;
                        int32_t first = 0;
                        int32_t last = 0;
                        const int32_t filterBefore = filter;
                        for (size_t i = 0; i < lines.size(); ++i) {
                            const int entry = lines[i];
                            const double amount = amounts[entry];
                            const int32_t day = ParseDay(bank[entry].date);
                            if (received.contains(entry)) {
                                if (received[entry] != amount) {
                                    if (takenLines.contains(entry)) {
                                        told.push_back("La banque a corrigé l'écriture du " + shortDate(entry) +
                                                       " «\u00A0" + bank[entry].label + "\u00A0» : " +
                                                       Amount(amount, ',') + " au lieu de " +
                                                       Amount(received[entry], ',') +
                                                       ". Elle est déjà reprise dans le compte : corrigez-y "
                                                       "le montant.");
                                    } else {
                                        held[entry] = amount;
                                        ++written;
                                    }
                                    received[entry] = amount;
                                }
                                lastId[entry] = ids[i];
                                continue;
                            }
                            if (filterBefore != 0 && day < filterBefore) {
                                ++leftOut;
                                first = first == 0 ? day : std::min(first, day);
                                last = std::max(last, day);
                                newById += !ids[i].empty() && idsSince != 0 && day >= idsSince &&
                                           !idsReceived.contains(ids[i]);
                                continue;
                            }
                            held[entry] = received[entry] = amount;
                            lastId[entry] = ids[i];
                            ++written;
                            filter = std::max(filter, day);
                        }
                        if (leftOut > 0)
                            told.push_back(LeftOutText(leftOut, DateText(first), DateText(last),
                                                       DateText(filterBefore), renumbers ? 0 : newById));
                        else if (written == 0 && told.empty())
                            told.push_back("Aucune nouvelle écriture dans ce relevé.");

                        // The statement against the model: its lines, their sum, every text.
                        std::vector<std::string> shown;
                        std::vector<std::string> expected;
                        double sum = 0.0;
                        double expectedSum = 0.0;
                        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
                            const InternetDataItem l = Line(i);
                            if (l.taken != 0)
                                continue;
                            shown.push_back(DateText(l.date.Stored()) + " " + Text(l.label) + " " +
                                            Amount(l.amount, ','));
                            sum += l.amount;
                        }
                        for (const auto& [entry, amount] : held) {
                            expected.push_back(shortDate(entry) + " " + bank[entry].label + " " +
                                               Amount(amount, ','));
                            expectedSum += amount;
                        }
                        std::sort(shown.begin(), shown.end());
                        std::sort(expected.begin(), expected.end());
                        EXPECT_EQ(shown, expected) << "download " << n;
                        EXPECT_NEAR(sum, expectedSum, 1e-6) << "download " << n;
                        EXPECT_EQ(Told(), told) << "download " << n;
                        return leftOut > 0 ? first : 0;
                    };

                    OpenStatement("", 0);
                    download(1);
                    if (taken) {
                        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
                            InternetDataItem line = Line(i);
                            if (line.amount == -34.5) {
                                line.taken = 1;
                                module->GetLines().SetItemAt(i, line);
                            }
                        }
                        Compact();
                        held.erase(kAmazon3450);
                        takenLines.insert(kAmazon3450);
                    }
                    // The next day's file.
                    served.insert(change.added.begin(), change.added.end());
                    if (change.corrected >= 0)
                        amounts[change.corrected] = change.correctedAmount;
                    if (const int32_t named = download(2); named != 0) {
                        // The person's answer: the date set before the first line named, the
                        // file again.
                        filter = named - 86400;
                        VRLTelPrefs prefs = Prefs();
                        prefs.lastImported = filter;
                        module->SetTelPrefs(prefs);
                        download(2);
                    }
                    // And the day after, one line more.
                    served.insert(kEdf);
                    download(3);
                }
            }
        }
    }
}

// A bank's two downloads of December, with one line changed between them (its label completed, its
// day moved, its amount corrected, withdrawn, or a late line added), loaded in order, the second
// twice, or the first again after the second (an older file picked by mistake); the changed line
// taken into the account or not in between; numbered as banks number them (identifiers kept, per
// file oldest first, the day and a sequence). After each load the lines to take are the bank's
// ledger as its newest file gives it, less what the person is told was not taken, and every text
// is checked.
TEST_F(TelImportClass, AFileSaysWhatItsWindowHoldsAndAnOlderOneChangesNothing)
{
    enum class Numbering { kKept, kOldestFirst, kDaySequence };
    const struct {
        const char* name;
        Numbering numbering;
    } numberings[] = {{"identifiers kept", Numbering::kKept},
                      {"per file, oldest first", Numbering::kOldestFirst},
                      {"the day and a sequence", Numbering::kDaySequence}};
    struct Version {
        std::string date; // dd/mm/yyyy
        std::string label;
        double amount = 0.0;
    };
    enum Change { kLabelCompleted, kDayMoved, kAmountCorrected, kWithdrawn, kLateLine };
    const struct {
        const char* name;
        Change change;
    } changes[] = {{"label completed", kLabelCompleted},
                   {"day moved", kDayMoved},
                   {"amount corrected", kAmountCorrected},
                   {"withdrawn", kWithdrawn},
                   {"a late line", kLateLine}};
    enum Order { kInOrder, kSecondTwice, kFirstAgain };
    const struct {
        const char* name;
        std::vector<int> files;
    } orders[] = {
        {"in order", {1, 2}}, {"the second twice", {1, 2, 2}}, {"the first after the second", {1, 2, 1}}};
    // The bank's entries; entry 3 is the one that changes, 6 comes with the second file, 7 late.
    const std::map<int, Version> base = {{1, {"02/12/2026", "VIR SALAIRE BETA SARL", 1980}},
                                         {2, {"05/12/2026", "PRLV SEPA MAIF", -38.2}},
                                         {3, {"18/12/2026", "PRLV SEPA ORANGE", -29.99}},
                                         {4, {"20/12/2026", "CB BOULANGERIE", -4.2}},
                                         {5, {"21/12/2026", "CB CARREFOUR", -54.1}}};
    const Version added{"22/12/2026", "CB LECLERC", -61.3};
    const Version late{"17/12/2026", "CB PHARMACIE DU CENTRE", -23.1};
    const auto shortDate = [&](const std::string& date) { return DateText(ParseDay(date.c_str())); };
    const auto lineText = [&](const Version& v) {
        return shortDate(v.date) + " " + v.label + " " + Amount(v.amount, ',');
    };

    for (const auto& numbering : numberings) {
        for (const auto& change : changes) {
            for (const auto& order : orders) {
                for (const bool taken : {false, true}) {
                    SCOPED_TRACE(std::string(numbering.name) + ", " + change.name + ", " + order.name +
                                 (taken ? ", taken" : ""));
                    // The two files of the bank: its entries as each file gives them.
                    std::map<int, Version> second = base;
                    switch (change.change) {
                    case kLabelCompleted:
                        second[3].label = "PRLV SEPA ORANGE SA";
                        break;
                    case kDayMoved:
                        second[3].date = "19/12/2026";
                        break;
                    case kAmountCorrected:
                        second[3].amount = -39.99;
                        break;
                    case kWithdrawn:
                        second.erase(3);
                        break;
                    case kLateLine:
                        second[7] = late;
                        break;
                    }
                    second[6] = added;
                    const std::map<int, std::map<int, Version>> files = {{1, base}, {2, second}};
                    const std::map<int, std::string> served = {{1, "20261221"}, {2, "20261222"}};
                    const auto fileOf = [&](int n) {
                        std::vector<std::pair<int, Version>> lines(files.at(n).begin(), files.at(n).end());
                        std::stable_sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
                            return ParseDay(a.second.date.c_str()) < ParseDay(b.second.date.c_str());
                        });
                        std::string transactions;
                        std::map<std::string, int> perDay;
                        for (size_t i = 0; i < lines.size(); ++i) {
                            const auto& [entry, v] = lines[i];
                            std::string id;
                            switch (numbering.numbering) {
                            case Numbering::kKept:
                                id = "A" + std::to_string(entry);
                                break;
                            case Numbering::kOldestFirst:
                                id = std::to_string(i + 1);
                                break;
                            case Numbering::kDaySequence:
                                id = OfxDate(v.date.c_str()) + "-" + std::to_string(++perDay[v.date]);
                                break;
                            }
                            transactions +=
                                OfxTransaction(id, OfxDate(v.date.c_str()), v.label, Amount(v.amount, '.'));
                        }
                        const std::string window = "<DTSTART>20261201\r\n<DTEND>" + served.at(n) + "\r\n";
                        std::string statement =
                            OfxStatement("00012345", transactions, "1000.00", served.at(n));
                        statement.insert(statement.find("<BANKTRANLIST>\r\n") + 16, window);
                        return Ofx(statement);
                    };
                    // Whether the bank's identifier stays with the changed entry from one file to
                    // the other: then the second file's entry 3 is the first's.
                    const bool idStays =
                        change.change != kWithdrawn && change.change != kLateLine &&
                        !(numbering.numbering == Numbering::kDaySequence && change.change == kDayMoved);
                    // The late line shifts a per-file numbering: its identifiers tell nothing new.
                    const bool renumbered = numbering.numbering == Numbering::kOldestFirst &&
                                            (change.change == kWithdrawn || change.change == kLateLine);

                    std::map<int, Version> held;
                    bool threeTaken = false;
                    int newest = 0;
                    OpenStatement("", 0);
                    for (size_t step = 0; step < order.files.size(); ++step) {
                        const int n = order.files[step];
                        const std::map<int, Version>& file = files.at(n);
                        std::vector<std::string> told;
                        if (newest == 0) {
                            held = file;
                        } else if (n < newest) {
                            // An older file: nothing of what the newer one said changes.
                            const bool differs = change.change != kLateLine;
                            if (differs)
                                told.push_back(
                                    "Ce relevé du 21/12/26 est plus ancien que celui du 22/12/26 : 1 "
                                    "écriture(s) qu'il donne autrement restent comme le relevé le plus "
                                    "récent les donne.");
                            else
                                told.push_back("Aucune nouvelle écriture dans ce relevé.");
                        } else if (n == newest) {
                            told.push_back("Aucune nouvelle écriture dans ce relevé.");
                            if (change.change == kLateLine || (!idStays && change.change != kWithdrawn)) {
                                // Told again; the second file's numbers are now the ones received,
                                // and a bank the statement learned numbers per file tells nothing new.
                                told.clear();
                                const Version& v = change.change == kLateLine ? late : second[3];
                                told.push_back(LeftOutText(1, shortDate(v.date), shortDate(v.date),
                                                           "22/12/26", renumbered ? 0 : 1));
                            }
                        } else {
                            held[6] = added;
                            if (idStays) {
                                if (!threeTaken)
                                    held[3] = second[3];
                                else if (change.change == kAmountCorrected)
                                    told.push_back(
                                        "La banque a corrigé l'écriture du 18/12/26 «\u00A0PRLV SEPA "
                                        "ORANGE\u00A0» : -39,99 au lieu de -29,99. Elle est déjà "
                                        "reprise dans le compte : corrigez-y le montant.");
                            } else if (change.change != kLateLine) {
                                // The first file's line is no longer in the second, which covers its day.
                                held.erase(3);
                                told.push_back(
                                    std::string("La banque ne donne plus l'écriture du 18/12/26 «\u00A0PRLV "
                                                "SEPA ORANGE\u00A0» (-29,99) dans son relevé du 22/12/26") +
                                    (threeTaken ? ". Elle est déjà reprise dans le compte : vérifiez-la."
                                                : " : elle est retirée des écritures à reprendre."));
                            }
                            if (change.change == kLateLine || (!idStays && change.change != kWithdrawn)) {
                                const Version& v = change.change == kLateLine ? late : second[3];
                                told.push_back(LeftOutText(1, shortDate(v.date), shortDate(v.date),
                                                           "21/12/26", renumbered ? 0 : 1));
                            }
                        }
                        dialogs.ClearCalls();
                        Import("Releve", ".ofx", fileOf(n));
                        newest = std::max(newest, n);

                        std::vector<std::string> shown;
                        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
                            const InternetDataItem l = Line(i);
                            if (l.taken == 0 && l.kind == kTelLineOperation)
                                shown.push_back(DateText(l.date.Stored()) + " " + Text(l.label) + " " +
                                                Amount(l.amount, ','));
                        }
                        std::vector<std::string> expected;
                        for (const auto& [entry, v] : held)
                            expected.push_back(lineText(v));
                        std::sort(shown.begin(), shown.end());
                        std::sort(expected.begin(), expected.end());
                        EXPECT_EQ(shown, expected) << "load " << step + 1;
                        EXPECT_EQ(Told(), told) << "load " << step + 1;
                        // The register: the changed line taken after the first file.
                        if (step == 0 && taken) {
                            for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
                                InternetDataItem line = Line(i);
                                if (Text(line.label) == "PRLV SEPA ORANGE") {
                                    line.taken = 1;
                                    module->GetLines().SetItemAt(i, line);
                                }
                            }
                            Compact();
                            held.erase(3);
                            threeTaken = true;
                        }
                    }
                }
            }
        }
    }
}

// The internet balance confirmed at the question as it stands keeps the day it is the bank's
// balance of, so the bank's newer balance replaces it; a figure typed anew is the balance of the
// moment it was typed; none typed leaves it.
TEST_F(TelImportClass, ABalanceConfirmedAtTheQuestionKeepsTheDayItStandsFor)
{
    const auto ofxDay = [](int32_t date) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", GetYearOfDate(date), GetMonthOfDate(date),
                      GetDayOfMonth(date));
        return std::string(text);
    };
    const int32_t today = GetCurrentDateTime();
    const int32_t before = AddDays(today, -3);
    const int32_t yesterday = AddDays(today, -1);
    const struct {
        const char* name;
        const char* answer; // none: the question cancelled
        double typed;
        double after;
    } cases[] = {
        {"confirmed as offered", "4 541,36", 4541.36, 5000},
        {"confirmed in another form", "4541,360", 4541.36, 5000},
        {"cancelled", nullptr, 4541.36, 5000},
        {"typed anew", "4600,00", 4600, 4600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStatement("", 0);
        VRLTelPrefs prefs = Prefs();
        prefs.askBalance = 1;
        prefs.balance = 0;
        prefs.balanceDate = 0;
        module->SetTelPrefs(prefs);
        Import("Solde", ".ofx",
               Ofx(OfxStatement("00012345", OfxTransaction("A1", ofxDay(before), "PAIN", "-1.00"), "4541.36",
                                ofxDay(before))));
        ASSERT_DOUBLE_EQ(Prefs().balance, 4541.36);
        dialogs.ClearCalls();
        if (c.answer != nullptr)
            dialogs.AnswerText(c.answer);
        else
            dialogs.Cancel();
        Import("Sans solde", ".qif",
               "!Type:Bank\r\nD" + DateText(yesterday) + "\r\nT-2,00\r\nPLAIT\r\n^\r\n");
        ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskText).size(), 1u);
        EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskText)[0].proposal, "4 541,36");
        EXPECT_DOUBLE_EQ(Prefs().balance, c.typed);
        // The bank's balance of yesterday, with one line.
        dialogs.ClearCalls();
        Import("Hier", ".ofx",
               Ofx(OfxStatement("00012345", OfxTransaction("A2", ofxDay(yesterday), "JOURNAL", "-3.00"), "5000.00",
                                ofxDay(yesterday))));
        EXPECT_DOUBLE_EQ(Prefs().balance, c.after);
        EXPECT_EQ(Untaken(), (std::vector<std::string>{"PAIN", "LAIT", "JOURNAL"}));
    }
}

// A file of another account than the one the details name: never "nothing new", but both numbers
// named with where the account's is kept, and nothing stored.
TEST_F(TelImportClass, AnotherAccountsFileIsNamedWithBothNumbers)
{
    SetAccountNumber("12345678901");
    const std::string expected =
        "Ce relevé est celui du compte n° 00012345, et «\u00A0" + CompteName() +
        "\u00A0» a le n° 12345678901 («\u00A0Compte > Préférences...\u00A0», page «\u00A0Banque\u00A0», "
        "case «\u00A0N°\u00A0»). Si c'est bien le sien, changez-y ce n° et rechargez. "
        "Rien n'a été importé.";
    for (const Reader& reader : Readers()) {
        if (reader.card || std::string(reader.name) == "QIF")
            continue;
        SCOPED_TRACE(reader.name);
        const std::string before = Kept();
        dialogs.ClearCalls();
        Import("Autre", reader.type,
               reader.file({{"01/03/2026", "Pain", -1.2, "P1"}, {"02/03/2026", "Lait", -0.9, "L1"}}));
        EXPECT_EQ(Kept(), before);
        EXPECT_EQ(Told(), std::vector<std::string>{expected});
    }
}

// A download of the account's statement and a card's, the account showing no card: the account's
// lines and balance are taken, the card's left out naming them and how to show them; once the
// card is given a mode, the same file brings its lines alone.
TEST_F(TelImportClass, TheAccountsLinesOfAFileWithACardsAreTaken)
{
    const std::string file =
        OfxHead() + "<BANKMSGSRSV1>\r\n" +
        OfxBankStatement(
            "00012345", "SAVINGS",
            {{"01/03/2026", "VIR SALAIRE", 500, "B1"}, {"02/03/2026", "PRLV ASSURANCE", -12.7, "B2"}},
            "512.30") +
        "</BANKMSGSRSV1>\r\n<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CCACCTFROM>\r\n"
        "<ACCTID>4970123412341234\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n" +
        OfxLines({{"03/03/2026", "CB CAFE", -2.5, "C1"}}) +
        "</BANKTRANLIST>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n</OFX>\r\n";
    Import("Avec carte", ".ofx", file);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"VIR SALAIRE", "PRLV ASSURANCE"}));
    EXPECT_DOUBLE_EQ(Prefs().balance, 512.30);
    EXPECT_EQ(Told(),
              std::vector<std::string>{
                  "1 écriture(s) de la carte n° 4970123412341234 non reprise(s) : aucun mode «\u00A0Carte "
                  "de crédit\u00A0» du compte ne les montrerait. Pour les voir, ajoutez-en un avec ce n° "
                  "(«\u00A0Les modes de paiement du compte...\u00A0») et rechargez le relevé."});
    AddCard("Visa", "4970123412341234");
    module = std::make_unique<VRLCompteTel>(compte.get());
    dialogs.ClearCalls();
    Import("Avec carte", ".ofx", file);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"VIR SALAIRE", "PRLV ASSURANCE", "CB CAFE"}));
    EXPECT_TRUE(Told().empty());
}

bool IsStatementFile(std::string_view path)
{
    return path.ends_with(".TEL");
}

// Every write of the statement file failing in turn, at each of two imports, for every reader: the
// statement as it was (lines, balance, date of the last import), said naming the load and the full
// disk; then the same import with room gives what it gives with room from the start.
TEST_F(TelImportClass, AnImportThatCannotWriteStoresNothingAndSaysSo)
{
    const std::vector<BankLine> first = {{"02/11/2026", "CARTE BOULANGERIE", -12.5, "A1"},
                                         {"15/11/2026", "VIR PERMANENT LIVRET A", -150, "A2"}};
    const std::vector<BankLine> second = {{"15/11/2026", "VIR PERMANENT LIVRET A", -150, "A2"},
                                          {"20/11/2026", "PRLV SEPA BOUYGUES", -33.9, "A3"},
                                          {"25/11/2026", "RETRAIT DAB", -40, "A4"}};
    const int16_t card = AddCard("CB", "4970 1234 1234 1234");
    VRLTelPrefs cardPrefs = Prefs();
    cardPrefs.cardModeId = card;
    module->SetTelPrefs(cardPrefs);
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        // With room from the start: what each import gives.
        ImportInto(reader, first);
        const std::map<std::string, double> afterFirst = Statement();
        ImportInto(reader, second, 0, false);
        const std::map<std::string, double> afterSecond = Statement();
        ASSERT_EQ(afterSecond.size(), reader.card ? 3u : 4u);

        for (int import = 1; import <= 2; ++import) {
            for (long n = 1;; ++n) {
                SCOPED_TRACE("import " + std::to_string(import) + ", write " + std::to_string(n));
                ImportInto(reader, first);
                if (import == 2)
                    ImportInto(reader, first, 0, false);
                // As the window leaves it when it closes: a card statement's lines it replaced gone.
                Compact();
                Load();
                const std::map<std::string, double> before = Statement();
                const std::string kept = Kept();
                port::WriteFaults faults;
                faults.affects = &IsStatementFile;
                faults.failAt = n;
                faults.error = port::kErrorDiskFull;
                port::SetWriteFaults(&faults);
                ImportInto(reader, import == 1 ? first : second, 0, false);
                port::SetWriteFaults(nullptr);
                if (faults.counted < n)
                    break; // no write failed: every write point was tried
                // The statement as it was, in memory and on disk.
                EXPECT_EQ(Statement(), before);
                module = std::make_unique<VRLCompteTel>(compte.get());
                Load();
                EXPECT_EQ(Statement(), before);
                EXPECT_EQ(Kept().substr(kept.size() - sizeof(VRLTelPrefs)),
                          kept.substr(kept.size() - sizeof(VRLTelPrefs)));
                ASSERT_EQ(Told().size(), 1u);
                EXPECT_NE(Told()[0].find("Chargement du relevé Banque"), std::string::npos) << Told()[0];
                EXPECT_NE(Told()[0].find("est plein"), std::string::npos) << Told()[0];
                // With room, the same import.
                ImportInto(reader, import == 1 ? first : second, 0, false);
                EXPECT_EQ(Statement(), import == 1 ? afterFirst : afterSecond);
            }
        }
    }
}

} // namespace

// A card's file loaded again after some of its lines were ticked against the deferred debit: the
// file's lines stand for the card's outstanding, so the ticked ones come back, and the person is
// told how many before ticking them twice.
TEST_F(TelImportClass, ACardFileAgainAfterTickingSaysTheTickedLinesComeBack)
{
    const std::string card =
        Ofx("").substr(0, Ofx("").find("<BANKMSGSRSV1>")) +
        "<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CCACCTFROM>\r\n"
        "<ACCTID>4970123412341234\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n" +
        OfxTransaction("C1", "20261203", "CB FNAC", "-45.00") +
        OfxTransaction("C2", "20261207", "CB PAUL", "-8.40") +
        OfxTransaction("C3", "20261211", "CB DECATHLON", "-51.40") +
        "</BANKTRANLIST>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n</OFX>\r\n";
    AddCard("Visa", "4970 1234 1234 1234");
    OpenStatement("", 0);
    Import("Carte", ".ofx", card);
    ASSERT_EQ(module->GetLines().GetCount(), 3u);
    for (const int ticked : {1, 3}) {
        InternetDataItem line = Line(uint32_t(ticked));
        line.takenInCardMode = 1;
        module->GetLines().SetItemAt(uint32_t(ticked), line);
    }
    Compact();
    Load();
    for (const int times : {1, 2}) {
        SCOPED_TRACE(times);
        dialogs.ClearCalls();
        Import("Carte", ".ofx", card);
        std::vector<std::string> outstanding;
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i)
            if (Line(i).taken == 0 && Line(i).takenInCardMode == 0)
                outstanding.push_back(Text(Line(i).label));
        EXPECT_EQ(outstanding, (std::vector<std::string>{"CB FNAC", "CB PAUL", "CB DECATHLON"}));
        // Once back, they are no longer ticked: the next load says nothing of them.
        EXPECT_EQ(Told(), times == 1
                              ? std::vector<std::string>{"2 écriture(s) de carte déjà pointée(s) sur un "
                                                         "débit différé reviennent dans l'encours : ce "
                                                         "relevé de carte les donne encore. Ne les pointez "
                                                         "pas une seconde fois."}
                              : std::vector<std::string>{});
    }
}
