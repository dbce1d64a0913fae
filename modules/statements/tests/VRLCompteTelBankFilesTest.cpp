// What a bank's file says of itself and what the statement takes of it: a file is as new as the day
// it was served, whatever its balance or its window is dated; it withdraws or changes only lines of
// the days it lists; a line only an older file gives is no new line; a file of another account
// changes nothing of this one; a line already taken that the bank changed is told as that line.

#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/tests/TestSeeds.h"
#include "model/account/AccountRecords.h"
#include "modules/statements/TelLineIdentity.h"
#include "modules/statements/VRLTelListSelection.h"
#include "modules/statements/tests/AnsweringTel.h"
#include "modules/statements/tests/TelFixture.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/Clock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Tx {
    std::string fitId;
    std::string day; // yyyymmdd
    std::string label;
    double amount = 0.0;
};

struct BankFile {
    std::string account = "00051234567";
    std::string served; // DTSERVER, empty for none
    std::string start;  // DTSTART
    std::string end;    // DTEND
    std::string balance;
    std::string asOf; // DTASOF, empty for none
    std::vector<Tx> lines;
};

// A file served on `served` listing `lines` from `start` to `end`.
BankFile Listing(std::string served, std::string start, std::string end, std::vector<Tx> lines)
{
    BankFile file;
    file.served = std::move(served);
    file.start = std::move(start);
    file.end = std::move(end);
    file.lines = std::move(lines);
    return file;
}

std::string Number(double amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

std::string Statement(const BankFile& file)
{
    std::string text = "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>" + file.account +
                       "\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n";
    if (!file.start.empty())
        text += "<DTSTART>" + file.start + "\r\n";
    if (!file.end.empty())
        text += "<DTEND>" + file.end + "\r\n";
    for (const Tx& tx : file.lines)
        text += "<STMTTRN>\r\n<DTPOSTED>" + tx.day + "\r\n<TRNAMT>" + Number(tx.amount) + "\r\n" +
                (tx.fitId.empty() ? "" : "<FITID>" + tx.fitId + "\r\n") + "<NAME>" + tx.label +
                "\r\n</STMTTRN>\r\n";
    text += "</BANKTRANLIST>\r\n";
    if (!file.balance.empty())
        text += "<LEDGERBAL>\r\n<BALAMT>" + file.balance + "\r\n" +
                (file.asOf.empty() ? "" : "<DTASOF>" + file.asOf + "\r\n") + "</LEDGERBAL>\r\n";
    return text + "</STMTRS>\r\n</STMTTRNRS>\r\n";
}

std::string Ofx(const std::vector<BankFile>& statements)
{
    std::string text = "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n"
                       "</STATUS>\r\n";
    // A day alone is served at noon; "!" after it: the day alone, as a bank that gives no hour writes it.
    if (const std::string& served = statements.front().served; !served.empty())
        text += "<DTSERVER>" +
                (served.ends_with('!') ? served.substr(0, served.size() - 1)
                                       : served + (served.size() == 8 ? "120000" : "")) +
                "\r\n";
    text += "<LANGUAGE>FRA\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n";
    for (const BankFile& file : statements)
        text += Statement(file);
    return text + "</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

// "dd/mm/yy" of an OFX day.
std::string Short(const std::string& day)
{
    return day.substr(6, 2) + "/" + day.substr(4, 2) + "/" + day.substr(2, 2);
}

std::string AmountText(double amount)
{
    std::string text = Number(amount);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string Withdrawn(const Tx& tx, const std::string& fileDay, bool taken)
{
    return "La banque ne donne plus l'écriture du " + Short(tx.day) + " «\u00A0" + tx.label + "\u00A0» (" +
           AmountText(tx.amount) + ") dans son relevé du " + Short(fileDay) +
           (taken ? ". Elle est déjà reprise dans le compte : vérifiez-la."
                  : " : elle est retirée des écritures à reprendre.");
}

std::string Older(const std::string& fileDay, const std::string& newerDay, int count)
{
    return "Ce relevé du " + Short(fileDay) + " est plus ancien que celui du " + Short(newerDay) + " : " +
           std::to_string(count) +
           " écriture(s) qu'il donne autrement restent comme le relevé le plus récent les donne.";
}

const char* const kNothingNew = "Aucune nouvelle écriture dans ce relevé.";

// The days of the table below: 1 is 1 December 2026, 0 the 30th of November (a Monday), -7 the
// 23rd; "yyyymmdd" as a bank's file writes them.
std::string BankDay(int day)
{
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year(2026) / 12 / 1} +
                                           std::chrono::days(day - 1)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

// A local wall-clock moment of the calendar as the file system keeps it, so that a file's time is
// the one the person's download gave it, whatever the test machine's clock.
void SetWritten(const std::filesystem::path& path, int32_t moment)
{
    const int64_t local = DateToSeconds(moment);
    std::time_t t = std::time_t(local);
    std::tm tm{};
    localtime_r(&t, &tm);
    t = std::time_t(local - tm.tm_gmtoff);
    localtime_r(&t, &tm);
    t = std::time_t(local - tm.tm_gmtoff);
    const timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Files are written at a moment of no bank file's day: a day a file gives alone is then never read
// as its download's moment unless a test says so.
constexpr int32_t kWrittenApart = 978350400; // 1 January 2001, noon

class TelBankFiles : public TelFixture {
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
    // A fresh statement, its settings and its account's number.
    void Afresh(const char* number = "")
    {
        WriteTel("");
        VRLTelPrefs prefs;
        module->GetTelPrefs(prefs);
        prefs.lastImported = 0;
        prefs.balance = 0;
        prefs.balanceDate = 0;
        module->SetTelPrefs(prefs);
        BankInfo info;
        compte->GetBankInfo(info);
        SetPString(info.accountNumber, number);
        compte->SetBankInfo(info);
        module = std::make_unique<VRLCompteTel>(compte.get());
        Load();
    }
    // The file loaded as the person loads it; what they were told.
    std::vector<std::string> Take(const std::vector<BankFile>& statements)
    {
        dialogs.ClearCalls();
        Make("Releve.ofx", Ofx(statements));
        SetWritten(Disk("Releve.ofx"), kWrittenApart);
        module->ImportStatementFile(TelSpec(), File("Releve", FourCharLo(".ofx")), false);
        std::vector<std::string> told;
        for (const CPDialogCall& call : dialogs.Calls())
            told.push_back(call.text.starts_with("Erreur : 1, ") ? call.text.substr(12) : call.text);
        return told;
    }
    std::vector<std::string> Take(const BankFile& file) { return Take(std::vector<BankFile>{file}); }
    // A fixture of tests/data loaded as the person loads it.
    std::vector<std::string> TakeFixture(const std::string& name)
    {
        std::ifstream fixture(std::string(VIRELLE_TEST_DATA) + "/" + name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
        EXPECT_FALSE(bytes.empty()) << name;
        dialogs.ClearCalls();
        Make("Releve.ofx", bytes);
        SetWritten(Disk("Releve.ofx"), kWrittenApart);
        module->ImportStatementFile(TelSpec(), File("Releve", FourCharLo(".ofx")), false);
        std::vector<std::string> told;
        for (const CPDialogCall& call : dialogs.Calls())
            told.push_back(call.text);
        return told;
    }
    void SetAccountNumber(const std::string& number)
    {
        BankInfo info;
        compte->GetBankInfo(info);
        SetPString(info.accountNumber, number);
        compte->SetBankInfo(info);
    }
    // The lines to take, "dd/mm/yy label amount", each once.
    std::vector<std::string> Held()
    {
        std::vector<std::string> held;
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
            const InternetDataItem line = Line(i);
            if (line.taken == 0)
                held.push_back(DateText(line.date.Stored()) + " " + Text(line.label) + " " +
                               AmountText(line.amount));
        }
        std::sort(held.begin(), held.end());
        return held;
    }
    static std::vector<std::string> HeldOf(const std::vector<Tx>& lines)
    {
        std::vector<std::string> held;
        for (const Tx& tx : lines)
            held.push_back(Short(tx.day) + " " + tx.label + " " + AmountText(tx.amount));
        std::sort(held.begin(), held.end());
        return held;
    }
    // The person takes the line of that label into the account.
    void TakeInto(const std::string& label)
    {
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
            InternetDataItem line = Line(i);
            if (Text(line.label) == label) {
                line.taken = 1;
                module->GetLines().SetItemAt(i, line);
            }
        }
        Compact();
        Load();
    }
    VRLTelPrefs Prefs()
    {
        VRLTelPrefs prefs;
        return module->GetTelPrefs(prefs);
    }
    std::string CompteName()
    {
        Str255 name;
        compte->GetName(name);
        return name.ToUtf8();
    }

    CPScriptedDialogServices dialogs;
};

// Madame's two downloads of December: the first served on the 14th, the second on the 20th, their
// balances and windows dated every way a bank dates them, loaded in both orders, a line taken or
// not before the second. Whatever the dates say, the file served last is the newer: its lines and
// its balance stand.
TEST_F(TelBankFiles, AFileIsAsNewAsTheDayItWasServed)
{
    const Tx salary{"S", "20261202", "VIR SALAIRE BETA SARL", 980};
    const Tx maif{"M", "20261205", "PRLV SEPA MAIF", -38.2};
    const Tx phone{"B4", "20261212", "PRLV SEPA BOUYGUES TELECOM", -33.9};
    const Tx phoneCorrected{"B4", "20261212", "PRLV SEPA BOUYGUES TELECOM", -39.9};
    const Tx hold{"H1", "20261213", "CB HOTEL MERCURE LYON", -200};
    const Tx hotel{"H2", "20261215", "CB HOTEL MERCURE LYON", -183.4};
    const Tx fuel{"B5", "20261219", "CB TOTAL ENERGIES", -45};
    const std::vector<Tx> first = {salary, maif, phone, hold};
    const std::vector<Tx> second = {salary, maif, phoneCorrected, hotel, fuel};

    // How the bank dates a file served on `served` whose last line is of `last`.
    const struct {
        const char* name;
        bool served;
        const char* start; // "month": the month asked, "year": from the first of January
        const char* end;   // "served", "month end"
        const char* asOf;  // "none", "lines start", "last line", "served", "month end", "no balance"
    } datings[] = {
        {"as served", true, "month", "served", "served"},
        {"balance and window to the month end", true, "month", "month end", "month end"},
        {"window to the month end, balance undated", true, "month", "month end", "none"},
        {"from January, balance of the last line", true, "year", "served", "last line"},
        {"balance of the month's start", true, "month", "month end", "lines start"},
        {"no balance", true, "month", "month end", "no balance"},
        {"not served, dated as served", false, "month", "served", "served"},
        {"not served, dated to the month end", false, "month", "month end", "month end"},
        {"not served, balance undated", false, "year", "month end", "none"},
    };
    const auto fileOf = [&](const std::vector<Tx>& lines, const std::string& served, const char* balance,
                            const auto& dating) {
        BankFile file;
        file.served = dating.served ? served : "";
        file.start = std::string(dating.start) == "year" ? "20260101" : "20261201";
        file.end = std::string(dating.end) == "served" ? served : "20261231";
        const std::string asOf = dating.asOf;
        if (asOf != "no balance") {
            file.balance = balance;
            file.asOf = asOf == "served"        ? served
                        : asOf == "month end"   ? "20261231"
                        : asOf == "last line"   ? lines.back().day
                        : asOf == "lines start" ? "20261201"
                                                : "";
        }
        file.lines = lines;
        return file;
    };
    for (const auto& dating : datings) {
        for (const bool newestLast : {true, false}) {
            for (const char* taken : {"", "PRLV SEPA BOUYGUES TELECOM", "CB HOTEL MERCURE LYON"}) {
                SCOPED_TRACE(std::string(dating.name) + (newestLast ? ", in order" : ", the newer first") +
                             (*taken != 0 ? std::string(", taken: ") + taken : ""));
                const BankFile older = fileOf(first, "20261214", "1250.00", dating);
                const BankFile newer = fileOf(second, "20261220", "850.60", dating);
                const bool balances = std::string(dating.asOf) != "no balance";
                // The day each file is of: served, else its latest line.
                const std::string olderDay = dating.served ? "20261214" : hold.day;
                const std::string newerDay = dating.served ? "20261220" : fuel.day;
                Afresh();
                if (newestLast) {
                    EXPECT_EQ(Take(older), std::vector<std::string>{});
                    EXPECT_EQ(Held(), HeldOf(first));
                    if (balances) {
                        EXPECT_EQ(Prefs().balance, 1250.0);
                    }
                    std::vector<Tx> expected = second;
                    std::vector<std::string> changes;
                    if (*taken != 0) {
                        TakeInto(taken);
                        std::erase_if(expected,
                                      [&](const Tx& tx) { return tx.label == taken && tx.fitId != "H2"; });
                    }
                    if (std::string(taken) == phone.label)
                        changes.push_back(
                            "La banque a corrigé l'écriture du 12/12/26 «\u00A0PRLV SEPA BOUYGUES "
                            "TELECOM\u00A0» : -39,90 au lieu de -33,90. Elle est déjà reprise dans "
                            "le compte : corrigez-y le montant.");
                    changes.push_back(Withdrawn(hold, newerDay, std::string(taken) == hold.label));
                    std::vector<std::string> told = changes;
                    if (changes.size() > 1) {
                        std::string list =
                            "La banque a changé 2 écriture(s) dans son relevé du " + Short(newerDay) + " :";
                        for (const std::string& change : changes)
                            list += "\n" + change;
                        told = {list};
                    }
                    EXPECT_EQ(Take(newer), told);
                    EXPECT_EQ(Held(), HeldOf(expected));
                } else {
                    EXPECT_EQ(Take(newer), std::vector<std::string>{});
                    std::vector<Tx> expected = second;
                    if (*taken != 0) {
                        TakeInto(taken);
                        std::erase_if(expected, [&](const Tx& tx) { return tx.label == taken; });
                    }
                    // The older file's phone line as it was before the correction, and its hold the
                    // newer file no longer gives: both left as the newer file gives them.
                    EXPECT_EQ(Take(older), std::vector<std::string>{Older(olderDay, newerDay, 2)});
                    EXPECT_EQ(Held(), HeldOf(expected));
                }
                if (balances) {
                    EXPECT_EQ(Prefs().balance, 850.6);
                }
            }
        }
    }
}

// A serving day before the lines a file lists is no day of it: the file is as new as its latest
// line, so the newer of two such files still stands whichever comes last.
TEST_F(TelBankFiles, AServingDayBeforeTheLinesIsThatOfTheLatestLine)
{
    BankFile older;
    older.served = "20000101";
    older.start = "20261201";
    older.end = "20261231";
    older.balance = "700.00";
    older.asOf = "20261231";
    older.lines = {{"A", "20261202", "PRLV LOYER", -300}, {"H", "20261209", "CB HOTEL EMPREINTE", -200}};
    BankFile newer = older;
    newer.balance = "650.00";
    newer.lines = {{"A", "20261202", "PRLV LOYER", -300},
                   {"H2", "20261210", "CB HOTEL MERCURE", -183.4},
                   {"B", "20261212", "CB BOULANGERIE", -4.2}};
    for (const bool newestLast : {true, false}) {
        SCOPED_TRACE(newestLast ? "in order" : "the newer first");
        Afresh();
        if (newestLast) {
            EXPECT_EQ(Take(older), std::vector<std::string>{});
            EXPECT_EQ(Take(newer), std::vector<std::string>{Withdrawn(older.lines[1], "20261212", false)});
        } else {
            EXPECT_EQ(Take(newer), std::vector<std::string>{});
            EXPECT_EQ(Take(older), std::vector<std::string>{Older("20261209", "20261212", 1)});
        }
        EXPECT_EQ(Held(), HeldOf(newer.lines));
        EXPECT_EQ(Prefs().balance, 650.0);
    }
}

// November's lines, taken or not, then a file served in December whose window opens on the first
// of January (or of November, or of December) and lists only two lines of December: no line of a
// day it does not list is withdrawn.
TEST_F(TelBankFiles, AWindowWiderThanTheLinesListedWithdrawsNothingElse)
{
    const std::vector<Tx> november = {{"N1", "20261102", "VIR SALAIRE BETA SARL", 980},
                                      {"N2", "20261102", "PRLV SEPA MAIF", -38.2},
                                      {"N3", "20261102", "PRLV LOYER", -300},
                                      {"N4", "20261102", "CB CARREFOUR", -64.1}};
    const std::vector<Tx> december = {{"D1", "20261201", "PRLV SEPA ORANGE", -29.99},
                                      {"D2", "20261205", "CB BOULANGERIE", -4.2}};
    for (const char* start : {"20260101", "20261101", "20261201"}) {
        for (const char* end : {"20261206", "20261231"}) {
            for (const bool taken : {false, true}) {
                SCOPED_TRACE(std::string("from ") + start + " to " + end + (taken ? ", taken" : ""));
                Afresh();
                BankFile first;
                first.served = "20261130";
                first.start = "20261101";
                first.end = "20261130";
                first.lines = november;
                EXPECT_EQ(Take(first), std::vector<std::string>{});
                std::vector<Tx> expected = december;
                if (taken) {
                    for (const Tx& tx : november)
                        TakeInto(tx.label);
                } else {
                    expected.insert(expected.end(), november.begin(), november.end());
                }
                BankFile later;
                later.served = "20261206";
                later.start = start;
                later.end = end;
                later.balance = "1500.00";
                later.asOf = "20261206";
                later.lines = december;
                EXPECT_EQ(Take(later), std::vector<std::string>{});
                EXPECT_EQ(Held(), HeldOf(expected));
                // The same file again: nothing new, nothing withdrawn.
                EXPECT_EQ(Take(later), std::vector<std::string>{kNothingNew});
                EXPECT_EQ(Held(), HeldOf(expected));
            }
        }
    }
}

// Four downloads of a month in every order: the oldest alone lists a hold the newer ones replaced
// by the booked amount. After each load the statement holds the newest file's lines once, its
// balance, and no advice ever invites taking the hold.
TEST_F(TelBankFiles, EveryOrderOfFourFilesGivesTheNewestFilesLines)
{
    const Tx rent{"A", "20261202", "PRLV LOYER", -300};
    const Tx hold{"H", "20261209", "CB HOTEL MERCURE LYON", -200};
    const Tx hotel{"H2", "20261209", "CB HOTEL MERCURE LYON", -183.4};
    const Tx bakery{"B", "20261212", "CB BOULANGERIE", -4.2};
    const Tx fuel{"C", "20261215", "CB TOTAL ENERGIES", -45};
    const Tx market{"D", "20261218", "CB CARREFOUR", -64.1};
    struct Download {
        std::string served;
        std::vector<Tx> lines;
        std::string balance;
    };
    const std::vector<Download> downloads = {{"20261210", {rent, hold}, "700.00"},
                                             {"20261213", {rent, hotel, bakery}, "690.00"},
                                             {"20261216", {rent, hotel, bakery, fuel}, "645.00"},
                                             {"20261219", {rent, hotel, bakery, fuel, market}, "580.00"}};
    std::vector<int> order = {0, 1, 2, 3};
    int orders = 0;
    do {
        std::string name;
        for (const int n : order)
            name += Short(downloads[size_t(n)].served).substr(0, 5) + " ";
        SCOPED_TRACE(name);
        ++orders;
        Afresh();
        int newest = -1;
        bool holdHeld = false;
        for (const int n : order) {
            const Download& download = downloads[size_t(n)];
            BankFile file;
            file.served = download.served;
            file.start = "20261201";
            file.end = "20261231";
            file.balance = download.balance;
            file.asOf = "20261231";
            file.lines = download.lines;
            std::vector<std::string> told;
            if (newest < 0) {
                holdHeld = n == 0;
            } else if (n < newest) {
                // Older: the hold is a line the newer file no longer gives; else nothing new.
                told.push_back(n == 0 ? Older(download.served, downloads[size_t(newest)].served, 1)
                                      : kNothingNew);
            } else if (holdHeld) {
                told.push_back(Withdrawn(hold, download.served, false));
                holdHeld = false;
            }
            const std::vector<std::string> said = Take(file);
            EXPECT_EQ(said, told) << "loading " << download.served;
            for (const std::string& text : said)
                EXPECT_EQ(text.find("Pour les prendre"), std::string::npos) << text;
            newest = std::max(newest, n);
            EXPECT_EQ(Held(), HeldOf(downloads[size_t(newest)].lines)) << "after " << download.served;
            EXPECT_EQ(Prefs().balance, std::stod(downloads[size_t(newest)].balance))
                << "after " << download.served;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

// A file of another account than the one the statement's files came from, the account's number
// empty or given: refused in words, and nothing of this account changes: no line withdrawn,
// corrected or added, no balance. A file of both accounts takes this one's, nothing asked.
TEST_F(TelBankFiles, AnotherAccountsFileChangesNothingOfThisOne)
{
    const std::string mine = "00051234567";
    const std::string other = "00098765432";
    BankFile own;
    own.account = mine;
    own.served = "20261203";
    own.start = "20261201";
    own.end = "20261203";
    own.balance = "1000.00";
    own.asOf = "20261203";
    own.lines = {{"S", "20261202", "VIR SALAIRE BETA SARL", 980},
                 {"M", "20261202", "PRLV SEPA MAIF", -38.2},
                 {"L", "20261203", "PRLV LOYER", -300}};
    BankFile theirs;
    theirs.account = other;
    theirs.served = "20261212";
    theirs.start = "20261201";
    theirs.end = "20261212";
    theirs.balance = "4321.00";
    theirs.asOf = "20261212";
    theirs.lines = {{"S", "20261202", "VIR CAF", 120}, {"X", "20261210", "CB FNAC", -89.99}};
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered ? "the account's number given" : "no number in the account's details");
        Afresh(numbered ? mine.c_str() : "");
        EXPECT_EQ(Take(own), std::vector<std::string>{});
        const std::vector<std::string> held = Held();
        const VRLTelPrefs before = Prefs();
        const std::string refusal =
            numbered
                ? "Ce relevé est celui du compte n° " + other + ", et «\u00A0" + CompteName() +
                      "\u00A0» a le n° " + mine +
                      " («\u00A0Compte > Préférences...\u00A0», page «\u00A0Banque\u00A0», case "
                      "«\u00A0N°\u00A0»). Si c'est bien le sien, changez-y ce n° et rechargez. Rien n'a "
                      "été importé."
                : "Ce relevé est celui du compte n° " + other + " ; ceux de «\u00A0" + CompteName() +
                      "\u00A0» viennent du n° " + mine +
                      ". Si c'est bien le sien, indiquez ce n° dans «\u00A0Compte > Préférences...\u00A0», "
                      "page «\u00A0Banque\u00A0», case «\u00A0N°\u00A0», et rechargez. Rien n'a été "
                      "importé.";
        EXPECT_EQ(Take(theirs), std::vector<std::string>{refusal});
        EXPECT_EQ(Held(), held);
        EXPECT_EQ(Prefs().balance, before.balance);
        EXPECT_EQ(Prefs().balanceDate, before.balanceDate);
        EXPECT_EQ(Prefs().lastImported, before.lastImported);

        // A file of both accounts: this account's statement, nothing asked, the other's left.
        BankFile again = own;
        again.served = "20261212";
        again.end = "20261212";
        again.asOf = "20261212";
        again.balance = "1200.00";
        again.lines.push_back({"T", "20261211", "CB LECLERC", -61.3});
        theirs.served = "20261212";
        EXPECT_EQ(Take(std::vector<BankFile>{theirs, again}), std::vector<std::string>{});
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kChooseListRow).empty());
        EXPECT_EQ(Held(), HeldOf(again.lines));
        EXPECT_EQ(Prefs().balance, 1200.0);
    }
}

// A line the bank changed under its identifier, taken into the account or not before the change:
// not taken, the line to take is the bank's new one; taken, the person is told what the bank
// changed on it and it is never a line to take again. Several in one load are one list.
TEST_F(TelBankFiles, ATakenLineTheBankChangedIsToldAsThatLine)
{
    const Tx payment{"P", "20261210", "PRLV SEPA EDF", -82.5};
    const Tx other{"Q", "20261208", "CB PHARMACIE", -12.3};
    const Tx last{"Z", "20261222", "CB BOULANGERIE", -4.2};
    const struct {
        const char* name;
        Tx now;
        const char* told; // what the bank changed, as said of a taken line
    } changes[] = {
        {"day moved by five", {"P", "20261215", "PRLV SEPA EDF", -82.5}, "du 15/12/26"},
        {"day moved by nine and amount", {"P", "20261219", "PRLV SEPA EDF", -85.1}, "du 19/12/26 (-85,10)"},
        {"label and amount on its day",
         {"P", "20261210", "PRLV SEPA EDF ACOMPTE", -90},
         "«\u00A0PRLV SEPA EDF ACOMPTE\u00A0» (-90,00)"},
        {"label and day by two", {"P", "20261212", "PRLV EDF", -82.5}, "du 12/12/26 «\u00A0PRLV EDF\u00A0»"},
    };
    const auto changedText = [&](const char* what) {
        return "La banque a changé l'écriture du 10/12/26 «\u00A0PRLV SEPA EDF\u00A0» (-82,50) dans son "
               "relevé "
               "du 23/12/26 : elle est maintenant " +
               std::string(what) + ". Elle est déjà reprise dans le compte : corrigez-y l'opération.";
    };
    for (const auto& change : changes) {
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (taken ? ", taken" : ""));
            Afresh();
            BankFile first = Listing("20261211", "20261201", "20261211", {other, payment});
            EXPECT_EQ(Take(first), std::vector<std::string>{});
            if (taken)
                TakeInto(payment.label);
            BankFile second = Listing("20261223", "20261201", "20261223", {other, change.now, last});
            std::sort(second.lines.begin(), second.lines.end(),
                      [](const Tx& a, const Tx& b) { return a.day < b.day; });
            EXPECT_EQ(Take(second), taken ? std::vector<std::string>{changedText(change.told)}
                                          : std::vector<std::string>{});
            EXPECT_EQ(Held(), taken ? HeldOf({other, last}) : HeldOf({other, change.now, last}));
            // The same file again: nothing more.
            EXPECT_EQ(Take(second), std::vector<std::string>{kNothingNew});
        }
    }

    // Many lines taken, all changed or withdrawn by one file: one list. Two lines not taken frame
    // the days both files list.
    Afresh();
    const Tx opening{"A0", "20261201", "VIR OUVERTURE", 5};
    const Tx closing{"A9", "20261220", "VIR CLOTURE", 6};
    BankFile first;
    first.served = "20261221";
    first.start = "20261201";
    first.end = "20261221";
    for (int i = 1; i <= 9; ++i)
        first.lines.push_back({"K" + std::to_string(i), "2026120" + std::to_string(i),
                               "CB MAGASIN " + std::to_string(i), -10.0 * i});
    first.lines.insert(first.lines.begin(), opening);
    first.lines.push_back(closing);
    EXPECT_EQ(Take(first), std::vector<std::string>{});
    first.lines.erase(first.lines.begin());
    first.lines.pop_back();
    for (const Tx& tx : first.lines)
        TakeInto(tx.label);
    BankFile second = first;
    second.served = "20261223";
    second.end = "20261223";
    std::string list = "La banque a changé 9 écriture(s) dans son relevé du 23/12/26 :";
    std::vector<std::string> withdrawn;
    for (size_t i = 0; i < second.lines.size(); ++i) {
        Tx& tx = second.lines[i];
        if (i % 2 == 0) {
            tx.day = "202612" + std::to_string(11 + i);
            list += "\nLa banque a changé l'écriture du " + Short(first.lines[i].day) + " «\u00A0" +
                    tx.label + "\u00A0» (" + AmountText(tx.amount) +
                    ") dans son relevé du 23/12/26 : elle est maintenant du " + Short(tx.day) +
                    ". Elle est déjà reprise dans le compte : corrigez-y l'opération.";
        } else {
            withdrawn.push_back(Withdrawn(tx, "20261223", true));
            tx.label.clear();
        }
    }
    std::erase_if(second.lines, [](const Tx& tx) { return tx.label.empty(); });
    second.lines.insert(second.lines.begin(), opening);
    second.lines.push_back(closing);
    for (const std::string& text : withdrawn)
        list += "\n" + text;
    // The withdrawn lines are those of the days the file still lists.
    EXPECT_EQ(Take(second), std::vector<std::string>{list});
    EXPECT_EQ(Held(), HeldOf({opening, closing}));
    const std::vector<CPDialogCall> messages = dialogs.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rows.size(), 9u);
}

} // namespace

namespace {

// One entry of the bank's over the month: its versions, each given by the files served from
// its day on (`from`); a version not `present` is the entry withdrawn.
struct Version {
    int from = 0; // the first serving day (of December) whose file gives it
    int day = 0;
    std::string label;
    double amount = 0.0;
    bool present = true;
};
struct Entry {
    std::string fitId;
    std::vector<Version> versions;
    // The version a file served on that day gives, none when it gives none.
    const Version* At(int served) const
    {
        const Version* at = nullptr;
        for (const Version& version : versions)
            if (version.from <= served)
                at = &version;
        return at != nullptr && at->present ? at : nullptr;
    }
};

std::string December(int day)
{
    char text[16];
    std::snprintf(text, sizeof text, "202612%02d", day);
    return text;
}

} // namespace

// Downloads of a month served on days picked at random, their balances and windows dated any way,
// in any order, lines taken at random between them, while the bank completes, corrects, moves,
// withdraws and replaces its entries. After each load the lines to take are the newest file's
// entries not taken, each once, its balance stands, and no advice invites taking a line.
TEST_F(TelBankFiles, AWalkOfDownloadsKeepsTheNewestFilesLines)
{
    const std::vector<Entry> entries = {
        {"E1", {{3, 2, "VIR SALAIRE BETA SARL", 980}}},
        {"E2", {{6, 5, "PRLV SEPA MAIF", -38.2}, {14, 5, "PRLV SEPA MAIF", -40.1}}},
        {"E3", {{9, 8, "PRLV ORANGE", -29.99}, {12, 8, "PRLV ORANGE SA", -29.99}}},
        {"E4", {{10, 9, "CB HOTEL EMPREINTE", -200}, {13, 9, "CB HOTEL EMPREINTE", -200, false}}},
        {"E4B", {{14, 13, "CB HOTEL MERCURE", -183.4}}},
        {"E5", {{12, 11, "PRLV ENGIE", -61.5}, {18, 17, "PRLV ENGIE", -61.5}}},
        {"E6", {{16, 15, "CB BOULANGERIE", -4.2}, {19, 16, "CB BOULANGERIE", -4.2}}},
        {"E7", {{20, 19, "CB TOTAL ENERGIES", -45}}},
        {"E8", {{22, 21, "PRLV LOYER", -300}, {25, 21, "PRLV LOYER ET CHARGES", -320}}},
        {"E9", {{25, 24, "CB CARREFOUR", -64.1}}},
    };
    std::map<std::string, std::string> entryOfLabel;
    for (const Entry& entry : entries)
        for (const Version& version : entry.versions)
            entryOfLabel[version.label] = entry.fitId;
    const auto balanceOf = [](int served) { return 1000.0 + served; };
    for (const uint32_t seed : TestSeeds({201, 2026, 1214, 1220, 77})) {
        AnnouncedSeed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int count) { return int(random() % uint32_t(count)); };
        Afresh();
        int newest = 0;
        // The balance that stands: of the latest day it is as of (never later than its file was
        // served), of the file served later for one day.
        std::pair<int, int> balanceDay{0, 0};
        std::set<std::string> taken;
        for (int step = 0; step < 14; ++step) {
            const int served = 10 + pick(19);
            BankFile file;
            file.served = December(served);
            file.start = pick(2) == 0 ? "20260101" : "20261201";
            file.end = pick(2) == 0 ? file.served : "20261231";
            const int dating = pick(4);
            file.balance = Number(balanceOf(served));
            file.asOf = dating == 0 ? "" : dating == 1 ? file.served : dating == 2 ? "20261231" : "20261201";
            std::vector<std::pair<int, Tx>> lines;
            for (const Entry& entry : entries)
                if (const Version* version = entry.At(served))
                    lines.push_back({version->day,
                                     {entry.fitId, December(version->day), version->label, version->amount}});
            std::stable_sort(lines.begin(), lines.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [day, tx] : lines)
                file.lines.push_back(tx);
            const std::string trace = "step " + std::to_string(step) + ": served " + Short(file.served) +
                                      ", from " + file.start + " to " + file.end + ", balance of " +
                                      file.asOf;
            SCOPED_TRACE(trace);
            const std::vector<std::string> told = Take(file);
            for (const std::string& text : told)
                EXPECT_EQ(text.find("Pour les prendre"), std::string::npos) << text;
            newest = std::max(newest, served);
            const int asOf = dating == 0 || dating == 1 ? served : dating == 2 ? served : 1;
            balanceDay = std::max(balanceDay, std::pair<int, int>{asOf, served});
            std::vector<Tx> expected;
            for (const Entry& entry : entries)
                if (const Version* version = entry.At(newest);
                    version != nullptr && !taken.contains(entry.fitId))
                    expected.push_back(
                        {entry.fitId, December(version->day), version->label, version->amount});
            EXPECT_EQ(Held(), HeldOf(expected));
            EXPECT_EQ(Prefs().balance, balanceOf(balanceDay.second));
            // Now and then the person takes a line into the account.
            const std::vector<std::string> held = Held();
            if (!held.empty() && pick(3) == 0) {
                const std::string& line = held[size_t(pick(int(held.size())))];
                const std::string label = line.substr(9, line.rfind(' ') - 9);
                TakeInto(label);
                taken.insert(entryOfLabel.at(label));
            }
        }
    }
}

// A line the bank re-dates under its identifier is that line, whatever day either file gives it:
// moved by one to ten days, the new file listing that line alone or a wide window, held or taken.
TEST_F(TelBankFiles, ALineIsKnownByItsIdentifierWhateverDayEitherFileGivesIt)
{
    Afresh();
    EXPECT_EQ(TakeFixture("dc_1226.ofx"), std::vector<std::string>{});
    EXPECT_EQ(TakeFixture("dc_1228.ofx"), std::vector<std::string>{});
    EXPECT_EQ(Held(), std::vector<std::string>{"27/12/26 CB RESTAURANT LE ZINC -25,00"});

    const Tx rent{"L", "20261202", "PRLV LOYER", -300};
    for (const int moved : {1, 4, 7, 10}) {
        for (const bool wide : {false, true}) {
            for (const bool taken : {false, true}) {
                SCOPED_TRACE("moved " + std::to_string(moved) +
                             (wide ? ", wide window" : ", that day alone") + (taken ? ", taken" : ""));
                Afresh();
                const Tx paid{"X1", "20261210", "CB RESTAURANT LE ZINC", -25};
                BankFile first = Listing("20261210", "20261201", "20261210", {rent, paid});
                EXPECT_EQ(Take(first), std::vector<std::string>{});
                if (taken)
                    TakeInto(paid.label);
                const Tx redated{"X1", December(10 + moved), paid.label, paid.amount};
                BankFile second = Listing(December(11 + moved), wide ? "20261201" : redated.day,
                                          December(11 + moved), {redated});
                const std::vector<std::string> told = Take(second);
                std::vector<Tx> expected = {rent};
                if (!taken)
                    expected.push_back(redated);
                EXPECT_EQ(Held(), HeldOf(expected));
                // Taken and moved farther than a booking moves, the person is told what the bank
                // changed; never is it a line to take again.
                if (taken && moved > 4)
                    EXPECT_EQ(
                        told,
                        std::vector<std::string>{
                            "La banque a changé l'écriture du 10/12/26 «\u00A0CB RESTAURANT LE ZINC\u00A0» "
                            "(-25,00) dans son relevé du " +
                            Short(second.served) + " : elle est maintenant du " + Short(redated.day) +
                            ". Elle est déjà reprise dans le compte : corrigez-y l'opération."});
                else
                    EXPECT_EQ(told,
                              taken ? std::vector<std::string>{kNothingNew} : std::vector<std::string>{});
            }
        }
    }
}

// A balance is as of its own day, never later than its file was served: an older month's file
// served the same moment leaves December's balance, in both orders; a day after the serving is the
// serving day.
TEST_F(TelBankFiles, ABalanceIsAsOfItsOwnDayNeverLaterThanTheFileWasServed)
{
    for (const bool decemberFirst : {true, false}) {
        SCOPED_TRACE(decemberFirst ? "December first" : "November first");
        Afresh();
        for (const char* name : decemberFirst ? std::vector<const char*>{"s3_dec.ofx", "s3_nov.ofx"}
                                              : std::vector<const char*>{"s3_nov.ofx", "s3_dec.ofx"})
            TakeFixture(name);
        EXPECT_EQ(Prefs().balance, 4641.8);
        EXPECT_EQ(TelLineDay(Prefs().balanceDate), Day(16, 12));
    }
    // A DTASOF past the serving day is the serving day: a file served later with its own balance
    // of that later day replaces it.
    Afresh();
    BankFile ahead;
    ahead.served = "20261214";
    ahead.balance = "700.00";
    ahead.asOf = "20261231";
    ahead.lines = {{"A", "20261202", "PRLV LOYER", -300}};
    Take(ahead);
    EXPECT_EQ(TelLineDay(Prefs().balanceDate), Day(14, 12));
    BankFile later = ahead;
    later.served = "20261220";
    later.balance = "650.00";
    later.asOf = "20261220";
    Take(later);
    EXPECT_EQ(Prefs().balance, 650.0);
}

// Two downloads of one day are ordered by the hour they were served: the morning's file picked
// again after the evening's undoes nothing. A debit dated ahead of the serving day makes no file
// newer: the older file picked again undoes nothing, and the newer's texts speak of its own day.
TEST_F(TelBankFiles, AFileIsAsNewAsTheMomentItWasServed)
{
    Afresh();
    EXPECT_EQ(TakeFixture("s1_matin.ofx"), std::vector<std::string>{});
    TakeFixture("s2_soir.ofx");
    const std::vector<std::string> evening = {"12/12/26 PRLV SEPA BOUYGUES TELECOM -39,90",
                                              "14/12/26 CB HOTEL MERCURE LYON -183,40"};
    EXPECT_EQ(Held(), evening);
    EXPECT_EQ(Prefs().balance, 1060.6);
    EXPECT_EQ(TakeFixture("s1_matin.ofx"),
              std::vector<std::string>{
                  "Ce relevé du 15/12/26 08:05 est plus ancien que celui du 15/12/26 19:40 : 2 "
                  "écriture(s) qu'il donne autrement restent comme le relevé le plus récent les "
                  "donne."});
    EXPECT_EQ(Held(), evening);
    EXPECT_EQ(Prefs().balance, 1060.6);

    const Tx ahead{"P", "20261231", "PRLV IMPOTS", -120};
    const Tx rent{"A", "20261202", "PRLV LOYER", -300};
    const Tx market{"M", "20261218", "CB CARREFOUR", -64.1};
    BankFile first;
    first.served = "20261214";
    first.start = "20261201";
    first.end = "20261231";
    first.balance = "700.00";
    first.asOf = "20261214";
    first.lines = {rent, ahead};
    BankFile second = first;
    second.served = "20261220";
    second.balance = "635.90";
    second.asOf = "20261220";
    second.lines = {rent, market, ahead};
    Afresh();
    EXPECT_EQ(Take(first), std::vector<std::string>{});
    // The newer file's booked line is taken, nothing left out, nothing said of the 31st.
    EXPECT_EQ(Take(second), std::vector<std::string>{});
    EXPECT_EQ(Held(), HeldOf(second.lines));
    EXPECT_EQ(Take(first), std::vector<std::string>{kNothingNew});
    EXPECT_EQ(Held(), HeldOf(second.lines));
    EXPECT_EQ(Prefs().balance, 635.9);
}

// One account in every form a bank writes it: the number, with blanks or leading zeros, the RIB
// with its key, the IBAN, grouped or not. Loaded after a file that named the plain number, with the
// account's details empty or holding it: the file is the account's.
TEST_F(TelBankFiles, AnAccountIsOneAccountInEveryFormABankWritesIt)
{
    const char* const forms[] = {"00051234567",
                                 "51234567",
                                 " 0005 1234 567 ",
                                 "30003012340005123456789",
                                 "30003 01234 00051234567 89",
                                 "FR7630003012340005123456789",
                                 "FR76 3000 3012 3400 0512 3456 789",
                                 "fr7630003012340005123456789"};
    for (const char* details : {"", "00051234567"}) {
        for (const char* form : forms) {
            SCOPED_TRACE(std::string("details «") + details + "», file «" + form + "»");
            Afresh(details);
            EXPECT_EQ(TakeFixture("n1.ofx"), std::vector<std::string>{});
            BankFile next;
            next.account = form;
            next.served = "20261217";
            next.lines = {{"P1", "20261208", "CB PHARMACIE", -12.4}, {"P2", "20261215", "CB FNAC", -59.9}};
            EXPECT_EQ(Take(next), std::vector<std::string>{});
            EXPECT_EQ(Held(), HeldOf(next.lines));
        }
    }
    Afresh();
    TakeFixture("n1.ofx");
    EXPECT_EQ(TakeFixture("n2.ofx"), std::vector<std::string>{});
    EXPECT_EQ(Held().size(), 2u);
}

// A file of another account is refused naming both numbers whole, and what it advises can be
// done: the number it asks to type fits the case « N° », and once typed the file loads.
TEST_F(TelBankFiles, ARefusalNamesBothNumbersWholeAndItsAdviceCanBeFollowed)
{
    const std::string other = "FR7630003012340009876543210";
    for (const bool details : {false, true}) {
        SCOPED_TRACE(details ? "the details hold the number" : "the details hold none");
        Afresh(details ? "00051234567" : "");
        TakeFixture("n1.ofx");
        BankFile file;
        file.account = other;
        file.served = "20261217";
        file.lines = {{"Q1", "20261215", "CB FNAC", -59.9}};
        const std::vector<std::string> told = Take(file);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("n° " + other), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("n° 00051234567"), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("00098765432"), std::string::npos) << told[0];
        EXPECT_EQ(Held(), std::vector<std::string>{"08/12/26 CB PHARMACIE -12,40"});
        // The advice followed: the number typed where it says.
        SetAccountNumber("00098765432");
        EXPECT_EQ(Take(file), std::vector<std::string>{});
        EXPECT_EQ(Held().size(), 2u);
    }
}

// Another account's file as the account's very first load: the account's own file is refused
// naming the number to type, and once typed it loads whole, none of its lines left out by the
// other account's days.
TEST_F(TelBankFiles, AnotherAccountsFileLoadedFirstLeavesNoneOfTheAccountsOwnLinesOut)
{
    Afresh();
    BankFile wrong;
    wrong.account = "00098765432";
    wrong.served = "20261220";
    wrong.lines = {{"W1", "20261218", "CB AUTRE", -10}, {"W2", "20261219", "CB AILLEURS", -12}};
    EXPECT_EQ(Take(wrong), std::vector<std::string>{});
    BankFile own;
    own.served = "20261221";
    own.lines = {{"O1", "20261205", "PRLV SEPA MAIF", -38.2},
                 {"O2", "20261210", "CB PHARMACIE", -12.4},
                 {"O3", "20261215", "CB FNAC", -59.9}};
    const std::vector<std::string> told = Take(own);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("indiquez ce n°"), std::string::npos) << told[0];
    SetAccountNumber("00051234567");
    EXPECT_EQ(Take(own), std::vector<std::string>{});
    std::vector<Tx> expected = own.lines;
    expected.insert(expected.end(), wrong.lines.begin(), wrong.lines.end());
    EXPECT_EQ(Held(), HeldOf(expected));
}

// A bank statement loaded in the card mode is the card's: it gives card lines, is neither compared
// with the account's number nor kept as it, in both orders with the account's own file.
TEST_F(TelBankFiles, ABankStatementLoadedInTheCardModeIsTheCards)
{
    AddCard("Carte bancaire", "4970101234567890");
    for (const bool cardFirst : {false, true}) {
        SCOPED_TRACE(cardFirst ? "the card's file first" : "the account's file first");
        Afresh();
        module->OpenModule();
        const auto cardLines = [&] {
            int count = 0;
            for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i)
                count += Line(i).kind == kTelLineCard ? 1 : 0;
            return count;
        };
        const auto loadCard = [&] {
            ASSERT_TRUE(module->EnterCardMode());
            EXPECT_EQ(TakeFixture("b2.ofx"), std::vector<std::string>{});
            ASSERT_TRUE(module->LeaveCardMode());
        };
        if (cardFirst)
            loadCard();
        EXPECT_EQ(TakeFixture("o1.ofx"), std::vector<std::string>{});
        if (!cardFirst)
            loadCard();
        EXPECT_EQ(cardLines(), 2);
        const std::vector<std::string> held = {"03/12/26 CB BOULANGERIE -4,20",
                                               "05/12/26 PRLV SEPA MAIF -38,20", "06/12/26 CB CINEMA -18,50"};
        EXPECT_EQ(Held(), held);
        EXPECT_EQ(Prefs().balance, 645.9);
        // The account's next file is still its own.
        EXPECT_EQ(TakeFixture("o1.ofx"), std::vector<std::string>{kNothingNew});
        module->CloseModule();
    }
}

// The bank's own list of four weeks of December, with payments repeated at every interval, and
// how a bank numbers its lines × how a person downloads them: after every load the lines to take
// are the bank's list of the days loaded, each once, the balance is the LEDGERBAL of the newest
// file (of two that cannot be ordered, the one loaded later the first time), and nothing is said
// to change, for the bank changed nothing. A file loaded again after one it cannot be ordered
// against says that it changes nothing.
TEST_F(TelBankFiles, EveryWayABankNumbersAndAPersonDownloadsGivesTheBanksListOnce)
{
    enum class Numbering { kStable, kRenewed, kPerFile, kDaySequence, kNone };
    const struct {
        const char* name;
        Numbering numbering;
    } numberings[] = {{"identifiers kept", Numbering::kStable},
                      {"renewed at each download", Numbering::kRenewed},
                      {"per file from 1", Numbering::kPerFile},
                      {"the day and a sequence", Numbering::kDaySequence},
                      {"no identifiers", Numbering::kNone}};
    // A download: the days of December it lists, when it was served ("!": the day alone), and
    // whether the card's own statement is loaded in the card mode before it.
    struct Download {
        int first = 0;
        int last = 0;
        std::string served;
        bool cardBefore = false;
    };
    const struct {
        const char* name;
        std::vector<Download> loads;
    } downloadings[] = {
        {"weekly, no day in common",
         {{1, 7, "20261208"}, {8, 14, "20261215"}, {15, 21, "20261222"}, {22, 28, "20261229"}}},
        {"overlapping windows", {{1, 10, "20261211"}, {4, 17, "20261218"}, {12, 28, "20261229"}}},
        {"the same file twice", {{1, 14, "20261215"}, {1, 14, "20261215"}, {15, 28, "20261229"}}},
        {"two a day with their hours",
         {{1, 14, "202612150900"}, {1, 15, "202612151900"}, {16, 28, "20261229"}}},
        {"two a day without an hour, the first again",
         {{1, 14, "20261215!"}, {1, 15, "20261215!"}, {1, 14, "20261215!"}, {16, 28, "20261229!"}}},
        {"one with its hour, one the day alone, the first again",
         {{1, 14, "202612150900"}, {1, 15, "20261215!"}, {1, 14, "202612150900"}, {16, 28, "20261229"}}},
        {"out of order", {{1, 21, "20261222"}, {1, 14, "20261215"}, {15, 28, "20261229"}}},
        {"the card's own statement between",
         {{1, 14, "20261215"}, {15, 21, "20261222", true}, {22, 28, "20261229", true}}},
    };
    const struct {
        const char* name;
        std::vector<int> days; // of the coffee
        int perDay = 1;
    } repeats[] = {
        {"every day", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
        {"3 days apart", {1, 4, 7, 10, 13, 16, 19, 22, 25, 28}},
        {"7 days apart", {2, 9, 16, 23}},
        {"10 days apart", {3, 13, 23}},
        {"several a day", {2, 9, 16, 23}, 3}};
    struct Entry {
        int day = 0;
        std::string label;
        double amount = 0.0;
    };
    const double opening = 1000;

    AddCard("Carte bancaire", "4970101234567890");
    for (const auto& numbering : numberings) {
        for (const auto& downloading : downloadings) {
            for (const auto& repeat : repeats) {
                SCOPED_TRACE(std::string(numbering.name) + ", " + downloading.name + ", " + repeat.name);
                // The bank's list, in its order: by day, then as it booked them.
                std::vector<Entry> bank;
                for (int day = 1; day <= 28; ++day) {
                    for (const int coffee : repeat.days)
                        for (int n = 0; n < (coffee == day ? repeat.perDay : 0); ++n)
                            bank.push_back({day, "CB CAFE DE LA GARE", -2.4});
                    if (day % 7 == 1)
                        bank.push_back({day, "CB RATP NAVIGO SEMAINE", -30.75});
                    if (day % 7 == 3)
                        bank.push_back({day, "CB BOULANGERIE PAUL", -4.2});
                    if (day == 26)
                        bank.push_back({day, "VIR SALAIRE BETA SARL", 2100});
                }
                const auto fileOf = [&](const Download& load, int n) {
                    BankFile file = Listing(load.served, December(load.first), December(load.last), {});
                    double balance = opening;
                    std::map<int, int> perDay;
                    for (size_t i = 0; i < bank.size(); ++i) {
                        const Entry& e = bank[i];
                        if (e.day <= load.last)
                            balance += e.amount;
                        if (e.day < load.first || e.day > load.last)
                            continue;
                        std::string id;
                        switch (numbering.numbering) {
                        case Numbering::kStable:
                            id = "S" + std::to_string(i);
                            break;
                        case Numbering::kRenewed:
                            id = "D" + std::to_string(n) + "-" + std::to_string(file.lines.size());
                            break;
                        case Numbering::kPerFile:
                            id = std::to_string(file.lines.size() + 1);
                            break;
                        case Numbering::kDaySequence:
                            id = December(e.day) + "-" + std::to_string(++perDay[e.day]);
                            break;
                        case Numbering::kNone:
                            break;
                        }
                        file.lines.push_back({id, December(e.day), e.label, e.amount});
                    }
                    file.balance = Number(balance);
                    return file;
                };
                Afresh();
                module->OpenModule();
                std::set<int> daysLoaded;
                std::vector<Tx> cardLines;
                // The newest file loaded: its moment, the order it was first loaded in, its balance.
                struct Newest {
                    int64_t moment = -1;
                    size_t firstLoaded = 0;
                    double balance = 0;
                } newest;
                std::map<std::string, size_t> firstLoaded;
                const auto momentOf = [](const std::string& served) {
                    const std::string digits = served.ends_with('!') ? served.substr(0, 8) : served;
                    return std::stoll(digits.size() == 8 ? digits + "1200" : digits) * 10 +
                           (served.ends_with('!') ? 0 : 1);
                };
                for (size_t step = 0; step < downloading.loads.size(); ++step) {
                    const Download& load = downloading.loads[step];
                    SCOPED_TRACE("load " + std::to_string(step + 1));
                    if (load.cardBefore) {
                        // The card's own statement, its number the card's, its balance the card's
                        // encours: what it lists.
                        cardLines.push_back({"C" + std::to_string(step), December(load.first + 1),
                                             "CB FNAC CARTE " + std::to_string(step), -58.5});
                        // Served after the account's file that follows it.
                        BankFile card =
                            Listing(December(load.last + 2), "20261201", December(load.last), cardLines);
                        card.account = "4970101234567890";
                        card.balance = Number(-58.5 * double(cardLines.size()));
                        ASSERT_TRUE(module->EnterCardMode());
                        EXPECT_EQ(Take(card), std::vector<std::string>{});
                        ASSERT_TRUE(module->LeaveCardMode());
                    }
                    const std::string key =
                        std::to_string(load.first) + "-" + std::to_string(load.last) + "@" + load.served;
                    const bool again = firstLoaded.contains(key);
                    firstLoaded.try_emplace(key, step);
                    const BankFile file = fileOf(load, int(step));
                    const std::vector<std::string> told = Take(file);
                    for (int day = load.first; day <= load.last; ++day)
                        daysLoaded.insert(day);

                    // The bank's list of the days loaded, each entry once, and the card's lines.
                    std::vector<Tx> expected = cardLines;
                    for (const Entry& e : bank)
                        if (daysLoaded.contains(e.day))
                            expected.push_back({"", December(e.day), e.label, e.amount});
                    EXPECT_EQ(Held(), HeldOf(expected));
                    // Of two files that cannot be ordered, the one loaded first later stands.
                    const int64_t moment = momentOf(load.served);
                    const std::string day = load.served.substr(0, 8);
                    const bool unordered = newest.moment >= 0 &&
                                           std::to_string(newest.moment / 10).substr(0, 8) == day &&
                                           (newest.moment % 10 == 0 || moment % 10 == 0);
                    const size_t order = firstLoaded.at(key);
                    const bool stands = newest.moment < 0 ||
                                        (unordered ? order >= newest.firstLoaded : moment >= newest.moment);
                    if (stands)
                        newest = {moment, order, std::stod(file.balance)};
                    EXPECT_NEAR(Prefs().balance, newest.balance, 1e-9);
                    // Nothing changed, nothing left out: at most that nothing is new, or that a file
                    // loaded again changes nothing.
                    for (const std::string& text : told)
                        EXPECT_TRUE(text == kNothingNew || text.starts_with("Ce relevé du ")) << text;
                    if (again && unordered && order < newest.firstLoaded) {
                        EXPECT_EQ(told.size(), 1u);
                    }
                }
                module->CloseModule();
            }
        }
    }
}

// Madame's weekly downloads from a bank that numbers each file from 1: the second week's
// payments are new lines, never the first week's moved, whether those were taken or not, and no
// taken operation is said to be re-dated; the statement keeps what it learned of the bank.
TEST_F(TelBankFiles, ABankNumberingEachFileFromOneKeepsEveryRepeatedPayment)
{
    const std::vector<Tx> week1 = {{"1", "20261130", "CB CAFE DE LA GARE", -2.4},
                                   {"2", "20261130", "CB RATP NAVIGO SEMAINE", -30.75},
                                   {"3", "20261203", "CB BOULANGERIE PAUL", -4.2}};
    const std::vector<Tx> week2 = {{"1", "20261207", "CB CAFE DE LA GARE", -2.4},
                                   {"2", "20261207", "CB RATP NAVIGO SEMAINE", -30.75},
                                   {"3", "20261210", "CB BOULANGERIE PAUL", -4.2}};
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "the first week taken" : "nothing taken");
        Afresh();
        BankFile w1 = Listing("20261206", "20261130", "20261206", week1);
        BankFile w2 = Listing("20261213", "20261207", "20261213", week2);
        w2.balance = "925.30";
        EXPECT_EQ(Take(w1), std::vector<std::string>{});
        if (taken)
            for (const Tx& tx : week1)
                TakeInto(tx.label);
        EXPECT_EQ(Take(w2), std::vector<std::string>{});
        std::vector<Tx> held = week2;
        if (!taken)
            held.insert(held.end(), week1.begin(), week1.end());
        EXPECT_EQ(Held(), HeldOf(held));
        EXPECT_EQ(Prefs().balance, 925.3);
        EXPECT_NE(TelText().find("DNUM\t00051234567\tP\r\n"), std::string::npos);
        // A third week whose lines are the first's numbers again, and a weekly pass of −30,00.
        const std::vector<Tx> week3 = {{"1", "20261214", "CB CAFE DE LA GARE", -2.4},
                                       {"2", "20261215", "CB CAFE DE LA GARE", -2.4}};
        EXPECT_EQ(Take(Listing("20261220", "20261214", "20261220", week3)), std::vector<std::string>{});
        held.insert(held.end(), week3.begin(), week3.end());
        EXPECT_EQ(Held(), HeldOf(held));
        // Read again, the record is passed over by the reading and kept by the compaction.
        Compact();
        Load();
        EXPECT_NE(TelText().find("DNUM\t00051234567\tP\r\n"), std::string::npos);
        EXPECT_EQ(Held(), HeldOf(held));
    }
}

// Two files of one day without an hour: the evening's, loaded after the morning's, stands (its
// withdrawal of the hold said); the morning's loaded again brings the hold back neither beside the
// booked line nor its balance, and says so. One file with its hour and the other the day alone:
// the same, whichever has the hour.
TEST_F(TelBankFiles, TwoFilesOfOneDayThatCannotBeOrderedNeverUndoEachOther)
{
    const Tx hold{"H1", "20261214", "CB HOTEL EMPREINTE", -200};
    const Tx booked{"B1", "20261215", "CB HOTEL MERCURE", -183.4};
    const Tx rent{"L1", "20261213", "PRLV LOYER", -650};
    const struct {
        const char* name;
        const char* morning;
        const char* evening;
    } servings[] = {{"neither gives its hour", "20261215!", "20261215!"},
                    {"the morning's at 09:00", "202612150900", "20261215!"},
                    {"the evening's at 19:00", "20261215!", "202612151900"}};
    for (const auto& serving : servings) {
        SCOPED_TRACE(serving.name);
        Afresh();
        BankFile m = Listing(serving.morning, "20261213", "20261215", {rent, hold});
        m.balance = "800.00";
        BankFile e = Listing(serving.evening, "20261213", "20261215", {rent, booked});
        e.balance = "816.60";
        EXPECT_EQ(Take(m), std::vector<std::string>{});
        EXPECT_EQ(Take(e), std::vector<std::string>{Withdrawn(hold, "20261215", false)});
        EXPECT_EQ(Held(), HeldOf({rent, booked}));
        EXPECT_EQ(Prefs().balance, 816.6);
        const std::vector<std::string> told = Take(m);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with("Ce relevé du 15/12/26")) << told[0];
        EXPECT_NE(told[0].find("ne peuvent être ordonnés"), std::string::npos) << told[0];
        EXPECT_EQ(Held(), HeldOf({rent, booked}));
        EXPECT_EQ(Prefs().balance, 816.6);
        // The evening's again: it is the one that stands, nothing new.
        EXPECT_EQ(Take(e), std::vector<std::string>{kNothingNew});
        EXPECT_EQ(Prefs().balance, 816.6);
    }
}

// A file that says it was served after the machine's today is read as served now, and said: the
// bank's real later file corrects what it gave.
TEST_F(TelBankFiles, AMomentServedAfterTodayIsReadAsNow)
{
    Afresh();
    const Tx rent{"L1", "20261228", "PRLV LOYER", -650};
    EXPECT_EQ(Take(Listing("20270115", "20261201", "20261231", {rent})),
              std::vector<std::string>{
                  "Ce relevé dit avoir été servi le 15/01/27, après aujourd'hui (31/12/26) : "
                  "l'horloge de la banque se trompe. Il est lu comme servi le 28/12/26, sans heure (le jour "
                  "de sa dernière écriture, aujourd'hui au plus tard)."});
    port::SetFrozenLocalTime(kAfterTheFiles + 2 * 86400);
    const Tx corrected{"L1", "20261228", "PRLV LOYER", -655};
    EXPECT_EQ(Take(Listing("20270102", "20261201", "20270102", {corrected})), std::vector<std::string>{});
    EXPECT_EQ(Held(), HeldOf({corrected}));
}

// The account holds the bank's lines already (its own import of the bank's file, pointed): a file
// of those lines left out by the date filter names none of them as not taken, and loaded again past
// the filter, as the advice would have said, it adds none a second time. A line it does not hold
// is still named.
TEST_F(TelBankFiles, LinesTheAccountHoldsAreNeitherNamedNotTakenNorAddedTwice)
{
    const std::vector<Tx> bank = {{"", "20261002", "PRLV SEPA MAIF", -38.2},
                                  {"", "20261015", "CB BOULANGERIE PAUL", -4.2},
                                  {"", "20261102", "PRLV SEPA MAIF", -38.2},
                                  {"", "20261118", "VIR SALAIRE BETA SARL", 1980}};
    const Tx notHeld{"", "20261105", "CB PHARMACIE", -12.3};
    Afresh();
    for (const Tx& tx : bank) {
        const int32_t day = MakeDate(std::stoi(tx.day.substr(6, 2)), std::stoi(tx.day.substr(4, 2)),
                                     std::stoi(tx.day.substr(0, 4)));
        AddOperation(tx.amount, kStatePointe, day, 0, "", tx.label.c_str());
    }
    VRLTelPrefs prefs = Prefs();
    prefs.lastImported = MakeDate(18, 11, 2026);
    module->SetTelPrefs(prefs);
    const std::string held =
        "4 écriture(s) de ce relevé, du 02/10/26 au 18/11/26, sont déjà dans le compte (même montant et "
        "même libellé, à 4 jours près) : elles ne sont pas reprises une seconde fois.";
    EXPECT_EQ(Take(Listing("20261120", "20261001", "20261120", bank)), std::vector<std::string>{held});
    EXPECT_EQ(Held(), std::vector<std::string>{});
    std::vector<Tx> lines = bank;
    lines.push_back(notHeld);
    EXPECT_EQ(
        Take(Listing("20261120", "20261001", "20261120", lines)),
        (std::vector<std::string>{
            held, "1 écriture(s) du 05/11/26 au 05/11/26 non reprise(s) : pas après la «\u00A0Date "
                  "d'opération importée la plus récente\u00A0» (18/11/26). Pour les prendre, mettez-y une "
                  "date avant le 05/11/26 («\u00A0Préférences du module Internet...\u00A0») et rechargez "
                  "le relevé."}));
    // Done as said: the date before the line named, the file again: that line alone comes.
    prefs = Prefs();
    prefs.lastImported = MakeDate(4, 11, 2026);
    module->SetTelPrefs(prefs);
    EXPECT_EQ(Take(Listing("20261120", "20261001", "20261120", lines)), std::vector<std::string>{held});
    EXPECT_EQ(Held(), HeldOf({notHeld}));
    // Set back before every line: still none a second time.
    prefs = Prefs();
    prefs.lastImported = MakeDate(1, 9, 2026);
    module->SetTelPrefs(prefs);
    EXPECT_EQ(Take(Listing("20261120", "20261001", "20261120", lines)), std::vector<std::string>{held});
    EXPECT_EQ(Held(), HeldOf({notHeld}));
}

// A bank line is one thing, and the account answers for it once: over a household's downloads of
// the end of November and December, every way a bank numbers its lines × every way a person
// downloads them × what the account already holds × the card mode on or off, after every load and
// what the person does then, the lines to take and the account's operations are the bank's list
// of the days loaded, each once, the balance is the LEDGERBAL of the newest file, and following
// what the person is told to do (re-date and load again) doubles nothing.
TEST_F(TelBankFiles, EveryBankLineIsAnsweredForOnceWhateverTheBankTheDownloadsAndTheAccount)
{
    enum class Bank { kStable, kPerFile, kPendingThenFinal, kOneIdTwoLines, kSwitching };
    const struct {
        const char* name;
        Bank bank;
    } banks[] = {{"identifiers kept", Bank::kStable},
                 {"numbered per file", Bank::kPerFile},
                 {"a pending line then its final identifier", Bank::kPendingThenFinal},
                 {"one identifier on two lines of a file", Bank::kOneIdTwoLines},
                 {"per file, then kept from December", Bank::kSwitching}};
    // A download: the day it was served and the part of the day (0 the morning, 1 later), what
    // its DTSERVER says, the days it lists, and the day and time its file was written.
    struct Download {
        int served = 0;
        int part = 1;
        std::string stamp; // DTSERVER; empty: the served day at noon
        int first = 0;
        int last = 0;
        int writtenHour = 12;
        int writtenMinute = 0;
    };
    const struct {
        const char* name;
        std::vector<Download> loads;
    } ways[] = {
        {"since the last", {{0, 1, "", -7, -1}, {7, 1, "", 0, 6}, {14, 1, "", 7, 13}, {19, 1, "", 14, 18}}},
        {"a 30-day window",
         {{0, 1, "", -7, -1}, {7, 1, "", -7, 6}, {14, 1, "", -7, 13}, {19, 1, "", -7, 18}}},
        {"overlapping",
         {{0, 1, "", -7, -1},
          {5, 1, "", -3, 4},
          {8, 1, "", 2, 7},
          {14, 1, "", 6, 13},
          {16, 1, "", 9, 15},
          {19, 1, "", 12, 18}}},
        {"the same file twice",
         {{0, 1, "", -7, -1},
          {0, 1, "", -7, -1},
          {16, 1, "", 0, 15},
          {16, 1, "", 0, 15},
          {19, 1, "", 16, 18}}},
        {"the chooser's order, the day alone",
         {{0, 1, "", -7, -1},
          {7, 1, "", 0, 6},
          {15, 1, BankDay(15) + "!", 7, 15, 19, 45},
          {15, 0, BankDay(15) + "!", 7, 15, 8, 10},
          {19, 1, "", 16, 18}}},
        {"the chooser's order, the morning's with its hour",
         {{0, 1, "", -7, -1},
          {7, 1, "", 0, 6},
          {15, 1, BankDay(15) + "!", 7, 15, 19, 45},
          {15, 0, BankDay(15) + "0805", 7, 15, 8, 10},
          {19, 1, "", 16, 18}}},
        {"served moments in their zones",
         {{0, 1, BankDay(0) + "120000[+1:CET]", -7, -1},
          {15, 0, BankDay(15) + "130000", 0, 15},
          {15, 1, BankDay(15) + "100000[-5:EST]", 0, 15, 16, 0},
          {19, 1, BankDay(19) + "090000[+1:CET]", 12, 18}}},
        {"a bank's clock ahead, then its next file",
         {{0, 1, "", -7, -1}, {15, 1, "20270115", 0, 15, 20, 0}, {16, 1, "", 8, 15}, {19, 1, "", 16, 18}}},
    };
    enum class Holds { kNothing, kTaken, kPointedAgainstAnotherForm, kTyped, kPointedInRegister };
    const struct {
        const char* name;
        Holds holds;
    } holdings[] = {
        {"nothing", Holds::kNothing},
        {"the first week taken", Holds::kTaken},
        {"pointed against the lines of another day or a cut label", Holds::kPointedAgainstAnotherForm},
        {"typed with the bank's label, then pointed", Holds::kTyped},
        {"imported and pointed in the register before", Holds::kPointedInRegister}};

    // A line of the bank's: the payment it is, as the bank gives it at a moment.
    struct Entry {
        std::string key;
        int day = 0;
        std::string label;
        double amount = 0;
        std::string fitId;
    };
    const std::string salaryCut = "VIR SEPA SALAIRE BETA SARL NOVEM";
    const std::string salaryWhole = "VIR SEPA SALAIRE BETA SARL NOVEMBRE 2026";
    // The payments the person's own records give on another day or with the whole label.
    const std::map<std::string, std::pair<int, std::string>> otherForms = {
        {"salary", {-4, salaryWhole}},
        {"navigo -7", {-8, "CB RATP NAVIGO SEMAINE"}},
        {"bakery -5", {-6, "CB BOULANGERIE PAUL"}}};
    const auto keyOf = [](const std::string& what, int day) { return what + " " + std::to_string(day); };
    // What the bank lists at a moment (the day served, its part), all days.
    const auto bankAt = [&](Bank bank, int served, int part) {
        const bool keeps = bank != Bank::kPerFile && bank != Bank::kSwitching;
        std::vector<Entry> list;
        const auto exists = [&](int day) { return day < served || (day == served && part == 1); };
        for (int day = -7; day <= 18; ++day) {
            if (!exists(day))
                continue;
            const int weekday = ((day % 7) + 7) % 7; // 0: Monday
            if (day == -3)
                list.push_back({"salary", day, salaryCut, 2145.8, ""});
            if (day == 3) {
                list.push_back({"abroad", day, "CB PAIEMENT ETRANGER", -100, ""});
                list.push_back({"fee", day, "FRAIS PAIEMENT ETRANGER", -2.5, ""});
            }
            if (day == 7)
                list.push_back({"superu", day, "CB SUPER U", -45, ""});
            // A correction under its identifier, a payment re-dated by a day across two files.
            if (day == 9)
                list.push_back({"bouygues", day, "PRLV SEPA BOUYGUES TELECOM",
                                keeps && served >= 16 ? -39.9 : -33.9, ""});
            if (day == (keeps && served >= 15 ? 14 : 13))
                list.push_back({"resto", day, "CB RESTAURANT LE ZINC", -27.5, ""});
            if (day == 14 && served == 15 && part == 0)
                list.push_back({"hold", day, "CB HOTEL MERCURE LYON", -200, ""});
            if (day == 15)
                list.push_back({"hotel", day, "CB HOTEL MERCURE LYON", -183.4, ""});
            if (weekday == 0)
                list.push_back({keyOf("navigo", day), day, "CB RATP NAVIGO SEMAINE", -30.75, ""});
            if (weekday == 2)
                list.push_back({keyOf("bakery", day), day, "CB BOULANGERIE PAUL", -4.2, ""});
            if (weekday < 5)
                list.push_back({keyOf("cafe", day), day, "CB CAFE DE LA GARE", -2.4, ""});
        }
        // Kept identifiers: the payment's own; a pending card payment, then its final one; one
        // identifier for a payment abroad and its fee.
        for (Entry& e : list) {
            e.fitId = "S-" + e.key;
            std::replace(e.fitId.begin(), e.fitId.end(), ' ', '-');
            if (bank == Bank::kPendingThenFinal && e.key == "superu")
                e.fitId = served < 10 ? "P9001" : "C0999";
            if (bank == Bank::kOneIdTwoLines && (e.key == "abroad" || e.key == "fee"))
                e.fitId = "A5";
        }
        return list;
    };
    const auto textOf = [](int day, const std::string& label, double amount) {
        return Short(BankDay(day)) + " " + label + " " + AmountText(amount);
    };
    const double opening = 1000;
    const std::string cardNumber = "4970101234567890";

    for (const auto& bank : banks) {
        for (const auto& way : ways) {
            for (const auto& holding : holdings) {
                for (const bool cardMode : {false, true}) {
                    SCOPED_TRACE(std::string(bank.name) + ", " + way.name + ", the account holds " +
                                 holding.name + (cardMode ? ", in the card mode" : ""));
                    // A fresh account, its statement and its card.
                    module.reset();
                    compte.reset();
                    files = std::make_unique<MemoryCompteFiles>(File("Courant", FourCharLo(".CPT")));
                    compte = std::make_unique<MemoryCompte>(*files);
                    compte->Initialise(true);
                    AddCard("Carte bancaire", cardNumber.c_str());
                    module = std::make_unique<VRLCompteTel>(compte.get());
                    VRLTelPrefs prefs = Prefs();
                    prefs.askBalance = 0;
                    module->SetTelPrefs(prefs);
                    Afresh();
                    module = std::make_unique<AnsweringTel>(compte.get());
                    Load();
                    module->OpenModule();

                    // What the account's operations stand for, by payment.
                    std::map<std::string, int32_t> operations;
                    const auto addOperation = [&](const std::string& key, int day, const std::string& label,
                                                  double amount, uint8_t state) {
                        operations[key] = AddOperation(
                            amount, state, MakeDate(1, 12, 2026) + (day - 1) * 86400, 0, "", label.c_str());
                    };
                    if (holding.holds == Holds::kPointedInRegister)
                        for (const Entry& e : bankAt(bank.bank, 0, 1))
                            if (e.day <= -3)
                                addOperation(e.key, e.day, e.label, e.amount, kStatePointe);
                    if (holding.holds == Holds::kPointedAgainstAnotherForm || holding.holds == Holds::kTyped)
                        for (const Entry& e : bankAt(bank.bank, 0, 1))
                            if (const auto other = otherForms.find(e.key); other != otherForms.end()) {
                                if (holding.holds == Holds::kTyped)
                                    addOperation(e.key, e.day - 1, e.label, e.amount, kStateEngage);
                                else
                                    addOperation(e.key, other->second.first, other->second.second, e.amount,
                                                 kStateEngage);
                            }
                    // Those the person is still to point against their lines: the lines stay to take.
                    std::set<std::string> waiting;
                    if (holding.holds == Holds::kPointedAgainstAnotherForm || holding.holds == Holds::kTyped)
                        for (const auto& [key, position] : operations)
                            waiting.insert(key);

                    // The files loaded: their real moment, the days they list, what they list.
                    struct Loaded {
                        int moment = 0;
                        int first = 0;
                        int last = 0;
                        std::map<std::string, Entry> listed;
                        std::map<std::string, int> dayOf; // the day of each payment that exists then
                        double balance = 0;
                    };
                    std::vector<Loaded> loaded;
                    std::vector<std::string> cardLines;
                    int cardStatements = 0;
                    std::vector<int> cardDays;

                    // The bank's list of the days loaded, each payment once, in the newest file's words.
                    const auto expected = [&] {
                        std::map<std::string, const Entry*> newest;
                        std::map<std::string, int> newestMoment;
                        for (const Loaded& file : loaded)
                            for (const auto& [key, day] : file.dayOf) {
                                if (day < file.first || day > file.last)
                                    continue;
                                if (newestMoment.contains(key) && newestMoment[key] > file.moment)
                                    continue;
                                newestMoment[key] = file.moment;
                                const auto listed = file.listed.find(key);
                                newest[key] = listed != file.listed.end() ? &listed->second : nullptr;
                            }
                        std::vector<std::string> lines;
                        for (const auto& [key, entry] : newest)
                            if (entry != nullptr && (!operations.contains(key) || waiting.contains(key)))
                                lines.push_back(textOf(entry->day, entry->label, entry->amount));
                        std::sort(lines.begin(), lines.end());
                        return lines;
                    };
                    const auto operationLines = [&] {
                        std::vector<std::string> lines;
                        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
                            const InternetDataItem line = Line(i);
                            if (line.taken == 0 && line.kind == kTelLineOperation)
                                lines.push_back(DateText(line.date.Stored()) + " " + Text(line.label) + " " +
                                                AmountText(line.amount));
                        }
                        std::sort(lines.begin(), lines.end());
                        return lines;
                    };
                    const auto heldCardLines = [&] {
                        std::vector<std::string> lines;
                        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
                            const InternetDataItem line = Line(i);
                            if (line.taken == 0 && line.kind == kTelLineCard)
                                lines.push_back(DateText(line.date.Stored()) + " " + Text(line.label) + " " +
                                                AmountText(line.amount) + " " + Text(line.number));
                        }
                        std::sort(lines.begin(), lines.end());
                        return lines;
                    };
                    // The line to take of that text, as the list shows it.
                    const auto shownOf = [&](const std::string& text) {
                        for (uint32_t i = 1; i <= module->GetShownLines().GetCount(); ++i) {
                            const InternetDataItem line = Shown(i);
                            if (DateText(line.date.Stored()) + " " + Text(line.label) + " " +
                                    AmountText(line.amount) ==
                                text)
                                return int32_t(i);
                        }
                        return int32_t(0);
                    };
                    const auto command = [&](int32_t command, int32_t shown, int32_t operation) {
                        module->GetLinesSelection().DeselectAll();
                        module->GetRowsSelection().DeselectAll();
                        module->GetLinesSelection().SelectItem(shown, true);
                        if (operation != 0)
                            for (uint32_t row = 1; row <= module->GetRows().GetCount(); ++row)
                                if (module->GetRows().GetItem(row).operationNumber == operation)
                                    module->GetRowsSelection().SelectItem(int32_t(row), true);
                        module->ObeyCommand(command);
                    };
                    // What the person does once a file is loaded: takes the first week's lines, or
                    // points a line against the operation that stands for it.
                    const auto personActs = [&](const Loaded& file) {
                        for (const auto& [key, entry] : file.listed) {
                            const int32_t shown = shownOf(textOf(entry.day, entry.label, entry.amount));
                            if (shown == 0)
                                continue;
                            if (holding.holds == Holds::kTaken && entry.day <= -1 &&
                                !operations.contains(key)) {
                                command(kCmdTelAdd, shown, 0);
                                operations[key] = -1;
                            } else if ((holding.holds == Holds::kTyped ||
                                        holding.holds == Holds::kPointedAgainstAnotherForm) &&
                                       waiting.contains(key)) {
                                command(kCmdTelPointer, shown, operations[key]);
                                waiting.erase(key);
                            }
                        }
                    };
                    // Loads a file as the person does, written at that moment; what they were told.
                    const auto load = [&](const std::string& name, const std::string& text, int32_t written) {
                        dialogs.ClearCalls();
                        Make(name, text);
                        SetWritten(Disk(name), written);
                        const FourCharCode type = FourCharLo(name.ends_with(".qif") ? ".qif" : ".ofx");
                        if (cardMode) {
                            EXPECT_TRUE(module->EnterCardMode());
                        }
                        module->ImportStatementFile(TelSpec(), File(name.substr(0, name.size() - 4), type),
                                                    false);
                        if (cardMode) {
                            EXPECT_TRUE(module->LeaveCardMode());
                        }
                        std::vector<std::string> told;
                        for (const CPDialogCall& call : dialogs.Calls())
                            told.push_back(call.text);
                        return told;
                    };
                    // What the lines say after a load: the bank's list once, each line once, and the
                    // advice to re-date and load again followed, which brings what was left out and
                    // doubles nothing.
                    const auto check = [&](const std::string& name, const std::string& text, int32_t written,
                                           std::vector<std::string> told) {
                        for (int round = 0; round < 2; ++round) {
                            const auto advice =
                                std::find_if(told.begin(), told.end(), [](const std::string& t) {
                                    return t.find(" non reprise(s)") != std::string::npos;
                                });
                            const std::vector<std::string> lines = operationLines();
                            const std::vector<std::string> wanted = expected();
                            std::vector<std::string> extra;
                            std::set_difference(lines.begin(), lines.end(), wanted.begin(), wanted.end(),
                                                std::back_inserter(extra));
                            EXPECT_EQ(extra, std::vector<std::string>{})
                                << "lines the bank's list has not, or twice";
                            if (advice == told.end()) {
                                EXPECT_EQ(lines, wanted);
                                return;
                            }
                            // The bank booked no line late: nothing is left out to take.
                            ADD_FAILURE() << *advice;
                            // "N écriture(s) du dd/mm/yy au …": the date set before the first, the
                            // file again.
                            const size_t at = advice->find(" du ");
                            int32_t first = 0;
                            uint8_t day[kPStringMax + 1];
                            SetPString(day, advice->substr(at + 4, 8));
                            ASSERT_TRUE(stored::PStringToDate(day, first)) << *advice;
                            VRLTelPrefs prefs = Prefs();
                            prefs.lastImported = first - 86400;
                            module->SetTelPrefs(prefs);
                            told = load(name, text, written);
                        }
                    };

                    for (size_t step = 0; step < way.loads.size(); ++step) {
                        const Download& d = way.loads[step];
                        SCOPED_TRACE("load " + std::to_string(step + 1));
                        Loaded file;
                        file.moment = d.served * 2 + d.part;
                        file.first = d.first;
                        file.last = d.last;
                        std::vector<Tx> txs;
                        // A bank that numbers per file (the switching one until December).
                        const bool perFile =
                            bank.bank == Bank::kPerFile || (bank.bank == Bank::kSwitching && d.served < 1);
                        file.balance = opening;
                        for (Entry e : bankAt(bank.bank, d.served, d.part)) {
                            file.dayOf[e.key] = e.day;
                            if (e.day <= d.last)
                                file.balance += e.amount;
                            if (e.day < d.first || e.day > d.last)
                                continue;
                            if (perFile)
                                e.fitId = std::to_string(txs.size() + 1);
                            txs.push_back({e.fitId, BankDay(e.day), e.label, e.amount});
                            file.listed[e.key] = e;
                        }
                        // The hold the evening's file no longer lists is of a day it lists.
                        if (d.served == 15 && d.part == 1)
                            file.dayOf["hold"] = 14;
                        BankFile statement = Listing(d.stamp.empty() ? BankDay(d.served) : d.stamp,
                                                     BankDay(d.first), BankDay(d.last), txs);
                        statement.balance = Number(file.balance);
                        std::string text = Ofx({statement});
                        // In the card mode, every other file holds the card's statement too.
                        if (cardMode && step % 2 == 0) {
                            const std::string label = "CB FNAC CARTE " + std::to_string(++cardStatements);
                            const int day = std::max(d.first, -7) + 1;
                            cardLines.push_back(Short(BankDay(day)) + " " + label + " " + AmountText(-58.5) +
                                                " " + cardNumber);
                            cardDays.push_back(day);
                            // The card's encours: every payment not yet debited.
                            std::string card =
                                "<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CURDEF>EUR\r\n"
                                "<CCACCTFROM>\r\n<ACCTID>" +
                                cardNumber + "\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n";
                            for (size_t n = 0; n < cardDays.size(); ++n)
                                card += "<STMTTRN>\r\n<DTPOSTED>" + BankDay(cardDays[n]) +
                                        "\r\n<TRNAMT>-58.50\r\n<FITID>C" + std::to_string(n + 1) +
                                        "\r\n<NAME>CB FNAC CARTE " + std::to_string(n + 1) +
                                        "\r\n</STMTTRN>\r\n";
                            card += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>" +
                                    Number(-58.5 * cardStatements) +
                                    "\r\n</LEDGERBAL>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n"
                                    "</CREDITCARDMSGSRSV1>\r\n";
                            text.insert(text.find("</OFX>"), card);
                        }
                        loaded.push_back(file);
                        const int32_t written = MakeDate(1, 12, 2026) + (std::min(d.served, 19) - 1) * 86400 +
                                                d.writtenHour * 3600 + d.writtenMinute * 60;
                        const std::string name = "Releve" + std::to_string(step) + ".ofx";
                        check(name, text, written, load(name, text, written));
                        personActs(file);
                        check(name, text, written, {});
                        // The newest file's balance, whatever order they came in.
                        const auto newest = std::max_element(
                            loaded.begin(), loaded.end(),
                            [](const Loaded& a, const Loaded& b) { return a.moment < b.moment; });
                        EXPECT_NEAR(Prefs().balance, newest->balance, 1e-9);
                        std::vector<std::string> cards = cardLines;
                        std::sort(cards.begin(), cards.end());
                        EXPECT_EQ(heldCardLines(), cards);
                    }
                    // The person's own records of the first week, loaded again in the statement
                    // window: the lines the account holds are neither named nor added twice.
                    if (holding.holds == Holds::kPointedAgainstAnotherForm) {
                        std::string qif = "!Type:Bank\r\n";
                        for (const Entry& e : bankAt(bank.bank, 0, 1)) {
                            const auto other = otherForms.find(e.key);
                            const int day = other != otherForms.end() ? other->second.first : e.day;
                            const std::string label =
                                other != otherForms.end() ? other->second.second : e.label;
                            const std::string ofxDay = BankDay(day);
                            qif += "D" + ofxDay.substr(6, 2) + "/" + ofxDay.substr(4, 2) + "/" +
                                   ofxDay.substr(0, 4) + "\r\nT" + Number(e.amount) + "\r\nP" + label +
                                   "\r\n^\r\n";
                        }
                        const int32_t written = MakeDate(20, 12, 2026) + 12 * 3600;
                        check("Comptes.qif", qif, written, load("Comptes.qif", qif, written));
                    }
                    module->CloseModule();
                }
            }
        }
    }
}

namespace {

struct TelContainerFirst {
    VRLContainer container;
};

} // namespace

// Madame's account on its files with her statement beside it, opened and quit as the person
// does: a line taken into the account, then the account's pair of files put back from a copy made
// before, while the statement file stays as the program left it.
class TelAccountPutBack : public TelContainerFirst, public WinCompteFiles {
protected:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        container.Start();
        mGroupe.SetAmountDecimals(2);
        port::gui::EnsureApplication();
    }
    void TearDown() override
    {
        Quit();
        port::SetFrozenLocalTime(std::nullopt);
        WinCompteFiles::TearDown();
    }

    // The account and its statement window.
    void Start()
    {
        compte = Open("Madame");
        VRLTelPrefs prefs;
        compte->GetTelPrefs(prefs);
        prefs.askBalance = 0;
        compte->SetTelPrefs(prefs);
        tel = new AnsweringTel(compte.get());
        module.reset(tel);
        module->OpenModule();
    }
    // "Quitter": the window closes, then the account.
    void Quit()
    {
        if (module)
            module->CloseModule();
        module.reset();
        compte.reset();
    }
    CPFileSpec TelSpec()
    {
        CPFileSpec spec;
        return compte->GetTelFileSpec(spec);
    }
    // The file loaded as the person loads it; what they were told.
    std::vector<std::string> Load(const BankFile& file)
    {
        dialogs.ClearCalls();
        Make("Releve.ofx", Ofx({file}));
        module->ImportStatementFile(TelSpec(), File("Releve", FourCharLo(".ofx")), false);
        std::vector<std::string> told;
        for (const CPDialogCall& call : dialogs.Calls())
            told.push_back(call.text);
        return told;
    }
    // The labels of the lines to take, sorted.
    std::vector<std::string> Held()
    {
        std::vector<std::string> held;
        for (uint32_t i = 1; i <= module->GetLines().GetCount(); ++i) {
            const InternetDataItem line = module->GetLines().GetItem(i);
            if (line.taken == 0)
                held.push_back(std::string(PStringView(line.label)));
        }
        std::sort(held.begin(), held.end());
        return held;
    }
    int32_t ShownPosition(const std::string& label)
    {
        for (uint32_t i = 1; i <= module->GetShownLines().GetCount(); ++i)
            if (PStringView(module->GetShownLines().GetItem(i).label) == label)
                return int32_t(i);
        return 0;
    }
    int32_t RowOf(int32_t position)
    {
        for (uint32_t row = 1; row <= module->GetRows().GetCount(); ++row)
            if (module->GetRows().GetItem(row).operationNumber == position)
                return int32_t(row);
        return 0;
    }
    // The line selected, and the operation's row when there is one, then the command.
    void Command(int32_t command, const std::string& label, int32_t operation = 0)
    {
        module->GetLinesSelection().DeselectAll();
        module->GetRowsSelection().DeselectAll();
        module->GetLinesSelection().SelectItem(ShownPosition(label), true);
        if (operation != 0)
            module->GetRowsSelection().SelectItem(RowOf(operation), true);
        module->ObeyCommand(command);
    }
    // The operation the person types in the register.
    int32_t Enter(const char* label, double amount, int32_t date)
    {
        OperationRecord record;
        InitOperationForCompte(record, *compte, false);
        SetPString(record.label, label);
        record.amount = amount;
        record.date = StoredDate(date);
        int32_t position = 0;
        compte->AddOperation(record, position, false);
        return position;
    }
    // The live operations of that amount, the working and the history part alike.
    struct Found {
        int32_t position = 0;
        int32_t number = 0;
    };
    std::vector<Found> Operations(double amount)
    {
        std::vector<Found> found;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte->GetFirstOperation(record, position); more;
             more = compte->GetNextOperation(record, position))
            if (record.amount == amount)
                found.push_back({position, record.header.number});
        return found;
    }
    // What Edition > « Grouper en sous-opérations » leaves of the operations of those amounts: one
    // operation whose split lines hold them, each saying which operation it came from.
    void GroupAsTheRegisterGroups(const std::vector<double>& amounts, int32_t date)
    {
        std::vector<OperationRecord> grouped;
        double total = 0.0;
        for (const double amount : amounts) {
            OperationRecord record;
            compte->GetOperationAt(Operations(amount).at(0).position, record);
            grouped.push_back(record);
            total += amount;
        }
        OperationRecord group;
        InitOperationForCompte(group, *compte, false);
        SetPString(group.label, "Groupe");
        group.amount = total;
        group.date = StoredDate(date);
        int32_t position = 0;
        compte->AddOperation(group, position, false);
        for (const OperationRecord& record : grouped) {
            SousOperationRecord line;
            compte->GetOperationAt(position, group);
            InitSousOperationOf(line, group);
            line.groupedFrom = int16_t(record.header.number);
            line.amount = record.amount;
            int32_t added = 0;
            compte->AddSousOperation(position, line, added);
        }
        for (const OperationRecord& record : grouped)
            compte->DeleteOperation(Operations(record.amount).at(0).position);
    }
    std::vector<std::string> TextLines(const std::string& code)
    {
        std::vector<std::string> lines;
        const std::string text = Bytes("Madame", ".TEL");
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find("\r\n", at), text.size());
            if (text.compare(at, code.size(), code) == 0)
                lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    CPScriptedDialogServices dialogs;
    std::unique_ptr<VRLWinCompte> compte;
    std::unique_ptr<VRLCompteTel> module;
    AnsweringTel* tel = nullptr;
};

// Madame loads t1 (the salary, MAIF, the rent), quits; the account's pair is copied aside; the
// salary is taken into the register, t2 loaded (it adds "CB FNAC"), she quits; then what happens
// to the account, and t2 again. A line taken into an operation the account no longer holds is
// offered again and said; one whose operation the account holds, in its working or its history
// part, or made again under its number, is not; one deleted from the statement is not, nor one
// taken before its record was kept. Offered and taken again, it is in the account once.
TEST_F(TelAccountPutBack, ALineTakenIntoAnOperationTheAccountNoLongerHoldsIsOfferedAgain)
{
    const Tx salary{"S1", "20261202", "VIR SALAIRE BETA SARL", 1980};
    const Tx maif{"M1", "20261203", "PRLV SEPA MAIF", -38.2};
    const Tx rent{"L1", "20261205", "PRLV LOYER", -650};
    const Tx fnac{"F1", "20261207", "CB FNAC", -22};
    BankFile t1 = Listing("20261206", "20261201", "20261206", {salary, maif, rent});
    BankFile t2 = t1;
    t2.served = "20261207";
    t2.end = "20261207";
    t2.lines.push_back(fnac);
    const int32_t salaryDay = MakeDate(2, 12, 2026);
    constexpr int64_t kEvening6 = 1796587200;  // 6 December 2026, 20:00
    constexpr int64_t kMorning7 = 1796634000;  // 7 December, 9:00
    constexpr int64_t kMorning12 = 1797069600; // 12 December, 10:00

    // The next day's: the bank no longer gives MAIF's payment.
    BankFile t3 = t2;
    t3.served = "20261212";
    t3.end = "20261212";
    t3.lines.erase(t3.lines.begin() + 1);

    enum class How { kAdd, kAddTwo, kAddMaif, kTick, kTickKept, kDelete, kAddUnrecorded };
    enum class Then {
        kPutBack,
        kPutBackAndEnter,
        kPutBackWithdrawn,
        kHistoryDate,
        kDeletedInRegister,
        kUndoRedo,
        kAmountChanged,
        kGrouped,
        kGroupedHistoryDate
    };
    const struct {
        const char* name;
        How how;
        Then then;
        bool offered;
    } cases[] = {
        {"added, the pair put back", How::kAdd, Then::kPutBack, true},
        {"the salary and the rent added, the pair put back", How::kAddTwo, Then::kPutBack, true},
        {"MAIF added, the pair put back, then withdrawn by the bank", How::kAddMaif, Then::kPutBackWithdrawn,
         false},
        {"ticked against an operation typed after the copy, the pair put back", How::kTick, Then::kPutBack,
         true},
        {"added, the pair put back, an operation typed that takes its number", How::kAdd,
         Then::kPutBackAndEnter, true},
        {"added, its operation deleted in the register", How::kAdd, Then::kDeletedInRegister, true},
        {"ticked against an operation the copy holds, the pair put back", How::kTickKept, Then::kPutBack,
         false},
        {"added, its operation moved into the history part", How::kAdd, Then::kHistoryDate, false},
        {"added, undone and redone", How::kAdd, Then::kUndoRedo, false},
        {"added, its amount changed in the register", How::kAdd, Then::kAmountChanged, false},
        {"the salary and the rent added, their operations grouped", How::kAddTwo, Then::kGrouped, false},
        {"the salary and the rent added, grouped, the group moved into the history part", How::kAddTwo,
         Then::kGroupedHistoryDate, false},
        {"deleted from the statement, the pair put back", How::kDelete, Then::kPutBack, false},
        {"taken before the statement kept what it was taken into, the pair put back", How::kAddUnrecorded,
         Then::kPutBack, false},
    };
    const auto again = [](const Tx& tx) {
        return "L'écriture du " + Short(tx.day) + " «\u00A0" + tx.label + "\u00A0» (" +
               AmountText(tx.amount) +
               ") était reprise dans le compte, qui n'a plus son opération (effacée, ou le compte remis "
               "d'une "
               "copie) : elle revient dans les écritures à reprendre.";
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        for (const char* file : {"Madame.CPT", "Madame.RSC", "Madame.TEL"})
            std::filesystem::remove(Disk(file));
        // The evening of the 6th: t1, then the copy; the 7th: the salary and t2; the 12th: what
        // becomes of the account, and t2 again.
        port::SetFrozenLocalTime(kEvening6);
        Start();
        if (each.how == How::kTickKept)
            Enter("Salaire", 1980, salaryDay);
        EXPECT_EQ(Load(t1), std::vector<std::string>{});
        Quit();
        const std::string copyCpt = Bytes("Madame", ".CPT");
        const std::string copyRsc = Bytes("Madame", ".RSC");

        port::SetFrozenLocalTime(kMorning7);
        Start();
        const std::vector<Tx> taken = each.how == How::kAddTwo    ? std::vector<Tx>{salary, rent}
                                      : each.how == How::kAddMaif ? std::vector<Tx>{maif}
                                                                  : std::vector<Tx>{salary};
        // The lines to take besides those taken, sorted.
        std::vector<std::string> others;
        for (const Tx& tx : t2.lines)
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const Tx& one) { return one.label == tx.label; }))
                others.push_back(tx.label);
        std::sort(others.begin(), others.end());
        switch (each.how) {
        case How::kAdd:
        case How::kAddUnrecorded:
            Command(kCmdTelAdd, salary.label);
            break;
        case How::kAddTwo:
        case How::kAddMaif:
            for (const Tx& tx : taken)
                Command(kCmdTelAdd, tx.label);
            break;
        case How::kTick:
            Command(kCmdTelPointer, salary.label, Enter("Salaire", 1980, salaryDay));
            break;
        case How::kTickKept:
            Command(kCmdTelPointer, salary.label, Operations(1980).at(0).position);
            break;
        case How::kDelete:
            Command(kCmdTelDelete, salary.label);
            break;
        }
        for (const Tx& tx : taken)
            ASSERT_EQ(ShownPosition(tx.label), 0) << tx.label;
        const std::vector<Found> salaryTaken = Operations(taken.front().amount);
        ASSERT_EQ(salaryTaken.size(), each.how == How::kDelete ? 0U : 1U);
        if (each.then == Then::kUndoRedo) {
            module->GetUndoHandler().ObeyCommand(CPActionHandler::kCmdUndo);
            EXPECT_TRUE(Operations(1980).empty());
            module->GetUndoHandler().ObeyCommand(CPActionHandler::kCmdUndo);
            EXPECT_EQ(Operations(1980).size(), 1U);
        }
        EXPECT_EQ(Load(t2), std::vector<std::string>{});
        EXPECT_EQ(Held(), others);
        Quit();
        if (each.how == How::kAddUnrecorded) {
            // As an earlier version left the statement: the line's import record alone.
            std::string text = Bytes("Madame", ".TEL");
            const size_t record = text.find("DREP\t");
            ASSERT_NE(record, std::string::npos);
            text.erase(record, text.find("\r\n", record) + 2 - record);
            Overwrite("Madame.TEL", text);
        }

        port::SetFrozenLocalTime(kMorning12);
        if (each.then == Then::kGrouped || each.then == Then::kGroupedHistoryDate) {
            compte = Open("Madame");
            GroupAsTheRegisterGroups({1980, -650}, MakeDate(5, 12, 2026));
            compte.reset();
        }
        switch (each.then) {
        case Then::kPutBack:
        case Then::kPutBackAndEnter:
        case Then::kPutBackWithdrawn:
            Overwrite("Madame.CPT", copyCpt);
            Overwrite("Madame.RSC", copyRsc);
            break;
        case Then::kHistoryDate:
        case Then::kGroupedHistoryDate:
            compte = Open("Madame");
            compte->SaveCopyTo(WinCompteFiles::Compte("Madame Temp"), nullptr, 0, MakeDate(5, 12, 2026));
            compte.reset();
            Overwrite("Madame.CPT", Bytes("Madame Temp", ".CPT"));
            Overwrite("Madame.RSC", Bytes("Madame Temp", ".RSC"));
            break;
        default:
            break;
        }
        Start();
        if (each.then == Then::kPutBackAndEnter) {
            const int32_t position = Enter("COURSES", -12, MakeDate(12, 12, 2026));
            OperationRecord entered;
            compte->GetOperationAt(position, entered);
            ASSERT_EQ(int32_t(entered.header.number), salaryTaken.at(0).number);
        }
        if (each.then == Then::kDeletedInRegister)
            compte->DeleteOperation(Operations(1980).at(0).position);
        if (each.then == Then::kAmountChanged) {
            OperationRecord record;
            const int32_t position = Operations(1980).at(0).position;
            compte->GetOperationAt(position, record);
            record.amount = 1908;
            compte->ModifyOperation(position, record);
        }
        if (each.then == Then::kHistoryDate) {
            ASSERT_TRUE(Operations(1980).empty());
        }

        if (each.then == Then::kPutBackWithdrawn) {
            // Nowhere, and no longer the bank's: said as a line the bank withdrew before it was
            // taken, never as one the account holds.
            EXPECT_EQ(Load(t3), std::vector<std::string>{Withdrawn(maif, t3.served, false)});
            EXPECT_EQ(Held(), others);
            EXPECT_TRUE(TextLines("DREP\t").empty());
            Quit();
            continue;
        }
        std::vector<std::string> held = others;
        std::vector<std::string> told = {kNothingNew};
        if (each.offered) {
            told.clear();
            for (const Tx& tx : taken) {
                held.push_back(tx.label);
                told.push_back(again(tx));
            }
            std::sort(held.begin(), held.end());
            if (told.size() > 1) {
                std::string list =
                    std::to_string(told.size()) +
                    " écritures étaient reprises dans le compte, qui n'a plus leurs opérations "
                    "(effacées, ou le compte remis d'une copie) : elles reviennent dans les écritures "
                    "à reprendre :";
                for (const std::string& text : told)
                    list += "\n" + text;
                told = {list};
            }
        }
        EXPECT_EQ(Load(t2), told);
        EXPECT_EQ(Held(), held);
        if (!each.offered) {
            Quit();
            continue;
        }
        // Taken again: in the account once, and no file brings it back while it is there.
        for (const Tx& tx : taken)
            Command(kCmdTelAdd, tx.label);
        EXPECT_EQ(Operations(1980).size(), 1U);
        Quit();
        Start();
        EXPECT_EQ(Load(t2), std::vector<std::string>{kNothingNew});
        EXPECT_EQ(Held(), others);
        for (const Tx& tx : taken)
            EXPECT_EQ(Operations(tx.amount).size(), 1U) << tx.label;
        EXPECT_EQ(TextLines("DREP\t").size(), taken.size());
        Quit();
    }
}

// Madame loads t1, quits, and her statement file is copied aside; a line is taken into the account
// and she quits; then the statement file alone is put back from the copy, the account's pair as
// the program left it. The account holds the line: the statement does not offer it again, nor
// does the next file that gives it, whatever kind of file brought it and wherever the account
// keeps its operation; taken twice, its money would be in the account twice.
TEST_F(TelAccountPutBack, AStatementFilePutBackFromBeforeALineWasTakenOffersItNoMore)
{
    const Tx salary{"S1", "20261202", "VIR SALAIRE BETA SARL", 1980};
    const Tx bread{"B1", "20261203", "CB BOULANGERIE", -2.5};
    const Tx breadAgain{"B2", "20261203", "CB BOULANGERIE", -2.5};
    const Tx rent{"L1", "20261205", "PRLV LOYER", -650};
    const Tx fnac{"F1", "20261210", "CB FNAC", -22};
    BankFile t1 = Listing("20261206", "20261201", "20261206", {salary, bread, breadAgain, rent});
    BankFile t2 = t1;
    t2.served = "20261211";
    t2.end = "20261211";
    t2.lines.push_back(fnac);
    // The next morning's download, the bank having moved the salary to the next day under its
    // id; then t2 as the bank gives it since.
    BankFile movedEarly = t1;
    movedEarly.served = "20261207";
    movedEarly.end = "20261207";
    movedEarly.lines[0].day = "20261203";
    BankFile redated = t2;
    redated.lines[0].day = "20261203";
    constexpr int64_t kEvening6 = 1796587200;  // 6 December 2026, 20:00
    constexpr int64_t kMorning7 = 1796634000;  // 7 December, 9:00
    constexpr int64_t kMorning12 = 1797069600; // 12 December, 10:00

    // The bank's file as the person loads it, as OFX (with the bank's ids) or as QIF (none).
    const auto load = [&](const BankFile& file, bool qif) {
        if (!qif)
            return Load(file);
        std::string text = "!Type:Bank\r\n";
        for (const Tx& tx : file.lines)
            text += "D" + tx.day.substr(6, 2) + "/" + tx.day.substr(4, 2) + "/" + tx.day.substr(0, 4) +
                    "\r\nT" + Number(tx.amount) + "\r\nP" + tx.label + "\r\n^\r\n";
        dialogs.ClearCalls();
        Make("Releve.qif", text);
        module->ImportStatementFile(TelSpec(), File("Releve", FourCharLo(".qif")), false);
        std::vector<std::string> told;
        for (const CPDialogCall& call : dialogs.Calls())
            told.push_back(call.text);
        return told;
    };
    enum class How { kAdd, kTick, kAddOneOfTwo, kAddRedated };
    enum class Then { kKept, kHistoryDate };
    const struct {
        const char* name;
        How how;
        Then then;
        bool qif;
    } cases[] = {
        {"OFX, added", How::kAdd, Then::kKept, false},
        {"OFX, ticked", How::kTick, Then::kKept, false},
        {"OFX, added, its operation moved into the history part", How::kAdd, Then::kHistoryDate, false},
        {"OFX, one of two equal lines of a day added", How::kAddOneOfTwo, Then::kKept, false},
        {"OFX, added once the bank moved its day", How::kAddRedated, Then::kKept, false},
        {"QIF, added", How::kAdd, Then::kKept, true},
        {"QIF, ticked", How::kTick, Then::kKept, true},
        {"QIF, added, its operation moved into the history part", How::kAdd, Then::kHistoryDate, true},
        {"QIF, one of two equal lines of a day added", How::kAddOneOfTwo, Then::kKept, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        for (const char* file : {"Madame.CPT", "Madame.RSC", "Madame.TEL"})
            std::filesystem::remove(Disk(file));
        port::SetFrozenLocalTime(kEvening6);
        Start();
        load(t1, each.qif);
        Quit();
        const std::string copyTel = Bytes("Madame", ".TEL");

        port::SetFrozenLocalTime(kMorning7);
        Start();
        const Tx& taken = each.how == How::kAddOneOfTwo ? bread : salary;
        if (each.how == How::kAddRedated)
            load(movedEarly, false);
        switch (each.how) {
        case How::kAdd:
        case How::kAddRedated:
        case How::kAddOneOfTwo:
            Command(kCmdTelAdd, taken.label);
            break;
        case How::kTick:
            Command(kCmdTelPointer, salary.label, Enter("Salaire", 1980, MakeDate(2, 12, 2026)));
            break;
        }
        ASSERT_EQ(Operations(taken.amount).size(), 1U);
        // What is still to take: every line of t2 but the one taken.
        std::vector<std::string> others;
        bool left = false;
        for (const Tx& tx : t2.lines) {
            if (tx.label == taken.label && !left) {
                left = true;
                continue;
            }
            others.push_back(tx.label);
        }
        std::sort(others.begin(), others.end());
        Quit();

        port::SetFrozenLocalTime(kMorning12);
        if (each.then == Then::kHistoryDate) {
            compte = Open("Madame");
            compte->SaveCopyTo(WinCompteFiles::Compte("Madame Temp"), nullptr, 0, MakeDate(5, 12, 2026));
            compte.reset();
            Overwrite("Madame.CPT", Bytes("Madame Temp", ".CPT"));
            Overwrite("Madame.RSC", Bytes("Madame Temp", ".RSC"));
        }
        Overwrite("Madame.TEL", copyTel);
        Start();
        if (each.then == Then::kHistoryDate) {
            ASSERT_TRUE(Operations(taken.amount).empty());
        }
        std::vector<std::string> before = others;
        before.erase(std::find(before.begin(), before.end(), fnac.label));
        // A line the bank moved since is the statement's as the copy had it, until a file gives
        // it again.
        if (each.how == How::kAddRedated) {
            before.push_back(salary.label);
            std::sort(before.begin(), before.end());
        }
        EXPECT_EQ(Held(), before);
        load(each.how == How::kAddRedated ? redated : t2, each.qif);
        EXPECT_EQ(Held(), others);
        if (each.then == Then::kKept) {
            EXPECT_EQ(Operations(taken.amount).size(), 1U);
        }
        Quit();
        // Recorded taken: the next start and the same file again offer it no more.
        Start();
        EXPECT_EQ(Held(), others);
        load(each.how == How::kAddRedated ? redated : t2, each.qif);
        EXPECT_EQ(Held(), others);
        EXPECT_EQ(TextLines("DREP\t").size(), 1U);
        Quit();
    }
}

// Madame's statement file copied aside after t1; the account open all along, the salary taken,
// then changed in the account, then the statement window closed, the file put back from the copy
// and the window opened again. What the account holds of its lines is asked of what it is after
// the change, never of what it was at the first reading: a line whose operation is gone is
// offered, one the account holds is not.
TEST_F(TelAccountPutBack, AStatementFilePutBackAfterAChangeOffersWhatTheAccountNoLongerHolds)
{
    const Tx salary{"S1", "20261202", "VIR SALAIRE BETA SARL", 1980};
    const Tx rent{"L1", "20261205", "PRLV LOYER", -650};
    const BankFile t1 = Listing("20261206", "20261201", "20261206", {salary, rent});
    const int32_t salaryDay = MakeDate(2, 12, 2026);
    constexpr int64_t kEvening6 = 1796587200; // 6 December 2026, 20:00
    constexpr int64_t kMorning7 = 1796634000; // 7 December, 9:00

    enum class How { kAdd, kTick };
    enum class Then {
        kNothing,
        kDeleted,
        kAmountChanged,
        kMovedToLivret,
        kUndone,
        kUndoneRedone,
        kPairPutBack
    };
    const struct {
        const char* name;
        How how;
        Then then;
        bool offered;
    } cases[] = {
        {"added", How::kAdd, Then::kNothing, false},
        {"ticked against an operation typed", How::kTick, Then::kNothing, false},
        {"added, its operation deleted in the register", How::kAdd, Then::kDeleted, true},
        {"ticked, its operation deleted in the register", How::kTick, Then::kDeleted, true},
        {"added, its amount changed in the register", How::kAdd, Then::kAmountChanged, false},
        {"added, its operation moved to Livret", How::kAdd, Then::kMovedToLivret, true},
        {"added, undone", How::kAdd, Then::kUndone, true},
        {"added, undone and redone", How::kAdd, Then::kUndoneRedone, false},
        {"ticked, undone", How::kTick, Then::kUndone, true},
        {"added, the account's pair put back from before", How::kAdd, Then::kPairPutBack, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        for (const char* file : {"Madame.CPT", "Madame.RSC", "Madame.TEL", "Livret.CPT", "Livret.RSC"})
            std::filesystem::remove(Disk(file));
        port::SetFrozenLocalTime(kEvening6);
        Start();
        Load(t1);
        Quit();
        const std::string copyTel = Bytes("Madame", ".TEL");
        const std::string copyCpt = Bytes("Madame", ".CPT");
        const std::string copyRsc = Bytes("Madame", ".RSC");

        // The account's marks are read at this opening, before the take.
        port::SetFrozenLocalTime(kMorning7);
        Start();
        ASSERT_EQ(Held(), (std::vector<std::string>{rent.label, salary.label}));
        if (each.how == How::kAdd)
            Command(kCmdTelAdd, salary.label);
        else
            Command(kCmdTelPointer, salary.label, Enter("Salaire", 1980, salaryDay));
        ASSERT_EQ(Operations(1980).size(), 1U);
        const int32_t position = Operations(1980).at(0).position;
        switch (each.then) {
        case Then::kNothing:
        case Then::kPairPutBack:
            break;
        case Then::kDeleted:
            compte->DeleteOperation(position);
            break;
        case Then::kAmountChanged: {
            OperationRecord record;
            compte->GetOperationAt(position, record);
            record.amount = 1908;
            compte->ModifyOperation(position, record);
            break;
        }
        case Then::kMovedToLivret: {
            OperationRecord record;
            compte->GetOperationAt(position, record);
            std::unique_ptr<VRLWinCompte> livret = Open("Livret");
            int32_t added = 0;
            record.header.number = 0;
            livret->AddOperation(record, added, false);
            livret.reset();
            compte->DeleteOperation(position);
            break;
        }
        case Then::kUndone:
        case Then::kUndoneRedone:
            module->GetUndoHandler().ObeyCommand(CPActionHandler::kCmdUndo);
            if (each.then == Then::kUndoneRedone)
                module->GetUndoHandler().ObeyCommand(CPActionHandler::kCmdUndo);
            break;
        }
        // An undone tick leaves the operation typed, without the line.
        const bool kept = each.then != Then::kDeleted && each.then != Then::kMovedToLivret &&
                          (each.then != Then::kUndone || each.how == How::kTick);
        EXPECT_EQ(Operations(each.then == Then::kAmountChanged ? 1908 : 1980).size(), kept ? 1U : 0U);
        // The window closed, its file put back from the copy, the window opened again; or the
        // program quit, both the pair and the statement put back, and started again.
        module->CloseModule();
        module.reset();
        if (each.then == Then::kPairPutBack) {
            compte.reset();
            Overwrite("Madame.CPT", copyCpt);
            Overwrite("Madame.RSC", copyRsc);
            Overwrite("Madame.TEL", copyTel);
            Start();
        } else {
            Overwrite("Madame.TEL", copyTel);
            tel = new AnsweringTel(compte.get());
            module.reset(tel);
            module->OpenModule();
        }
        const std::vector<std::string> held = each.offered
                                                  ? std::vector<std::string>{rent.label, salary.label}
                                                  : std::vector<std::string>{rent.label};
        EXPECT_EQ(Held(), held);
        Quit();
    }
}

// A line's mark is the same made from the line as from its identity, whatever its case and blanks:
// the marks the operations keep stay those of their lines.
TEST(TelLineMarks, ALineAndItsIdentityGiveOneMark)
{
    const int32_t day = MakeDate(2, 12, 2026);
    const struct {
        int32_t date;
        double amount;
        const char* label;
    } cases[] = {
        {day, 1980, "VIR SALAIRE BETA SARL"},
        {day + 3600 * 13 + 59, 1980, "  vir  salaire\tbeta sarl  "},
        {day, -2.5, "CB BOULANGERIE \xE9t\xE9"},
        {day, -0.00005, ""},
        {MakeDate(1, 1, 1970), 12.3456, "\x9A\x9C\x9E\xFF"},
        {MakeDate(31, 12, 2049) + 86399, -650, "PRLV LOYER"},
        {MakeDate(6, 2, 2086), 1, "X"},
        {MakeDate(1, 1, 1950) + 7200, 1, "X"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        InternetDataItem line;
        line.kind = kTelLineOperation;
        line.date = StoredDate(each.date);
        line.amount = each.amount;
        SetPString(line.label, each.label);
        const TelLineIdentity identity(each.date, each.amount, each.label);
        EXPECT_EQ(TelLineMark(line), identity.Mark());
        EXPECT_EQ(identity.Day(),
                  MakeDate(uint16_t(GetDayOfMonth(each.date)), uint16_t(GetMonthOfDate(each.date)),
                           uint16_t(GetYearOfDate(each.date))));
    }
}

// Two equal payments of a day, one taken, its operation moved into the history part by a working
// history date; the statement file copied before the take. Whatever part of the account keeps the
// operation when the copy is put back, and wherever it moved between two readings, it answers for
// one of the two lines: the other is offered.
TEST_F(TelAccountPutBack, AnOperationMovedBetweenThePartsOfTheAccountAnswersForOneLine)
{
    const Tx bread{"B1", "20261203", "CB BOULANGERIE", -2.5};
    const Tx breadAgain{"B2", "20261203", "CB BOULANGERIE", -2.5};
    const BankFile t1 = Listing("20261206", "20261201", "20261206", {bread, breadAgain});
    constexpr int64_t kEvening6 = 1796587200;  // 6 December 2026, 20:00
    constexpr int64_t kMorning7 = 1796634000;  // 7 December, 9:00
    constexpr int64_t kMorning12 = 1797069600; // 12 December, 10:00
    const std::vector<std::string> one = {bread.label};

    for (const bool takenBack : {false, true}) {
        SCOPED_TRACE(takenBack ? "taken back into the working part" : "kept in the history part");
        for (const char* file : {"Madame.CPT", "Madame.RSC", "Madame.TEL"})
            std::filesystem::remove(Disk(file));
        port::SetFrozenLocalTime(kEvening6);
        Start();
        Load(t1);
        Quit();
        const std::string copyTel = Bytes("Madame", ".TEL");
        port::SetFrozenLocalTime(kMorning7);
        Start();
        Command(kCmdTelAdd, bread.label);
        ASSERT_EQ(Held(), one);
        ASSERT_EQ(Operations(-2.5).size(), 1U);
        const int32_t number = Operations(-2.5).at(0).number;
        Quit();
        // The working history date of the 5th: the payment goes into the history part.
        port::SetFrozenLocalTime(kMorning12);
        compte = Open("Madame");
        compte->SaveCopyTo(WinCompteFiles::Compte("Madame Temp"), nullptr, 0, MakeDate(5, 12, 2026));
        compte.reset();
        Overwrite("Madame.CPT", Bytes("Madame Temp", ".CPT"));
        Overwrite("Madame.RSC", Bytes("Madame Temp", ".RSC"));
        Start();
        ASSERT_TRUE(Operations(-2.5).empty());
        EXPECT_EQ(Held(), one);
        if (takenBack) {
            OperationRecord record;
            int32_t position = 0;
            ASSERT_TRUE(compte->TakeOperationFromHistory(number, record, position));
            ASSERT_EQ(Operations(-2.5).size(), 1U);
        }
        module->CloseModule();
        module.reset();
        Overwrite("Madame.TEL", copyTel);
        tel = new AnsweringTel(compte.get());
        module.reset(tel);
        module->OpenModule();
        EXPECT_EQ(Held(), one);
        Quit();
    }
}
