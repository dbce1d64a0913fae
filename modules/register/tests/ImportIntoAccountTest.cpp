// Every import door of the register (the transfer text ".XMD", another account's ".CPT", QIF,
// another program's text of columns)
// into an account without operations and into one that holds some, the file in the account's
// currency or in another, its categories named like the account's, named otherwise, and under an
// id the account gives another category. After each: the account's header, its own categories
// and every amount against what the import must leave.

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/SystemUtilities.h"
#include "foundation/tests/TestSeeds.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/register/VRLCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/TextEncoding.h"
#include "ui/dialogs/CPImportDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The first two doors carry the currency of their account, the last two carry bare amounts; the
// expected conversions rest on this difference.
enum class Door { kTransferText, kCompteFile, kQif, kText };

const char* DoorName(Door door)
{
    switch (door) {
    case Door::kTransferText:
        return "XMD";
    case Door::kCompteFile:
        return "CPT";
    case Door::kQif:
        return "QIF";
    case Door::kText:
        return "TXT";
    }
    return "?";
}

constexpr FourCharCode kEuro = FourCharLo("EUR ");
constexpr FourCharCode kDollar = FourCharLo("USD ");

// The category ids: the file's "Santé" holds the id of the account's "Loisirs", its "Alimentation"
// another id than the account's, its "Transport" a name the account lacks.
constexpr int16_t kSharedId = 200;
// "Alimentation" is 201 in the file and 202 in the account, so an import that copied ids unchanged
// would leave operations pointing at an id the account does not use for that name.
constexpr int16_t kFileAlimentation = 201;
constexpr int16_t kOwnAlimentation = 202;
constexpr int16_t kFileTransport = 203;

// The two opening balances differ, so the balance read after an import tells whether the file's
// header or the account's own was kept.
constexpr double kFileReport = 1689.39;
constexpr double kOwnReport = 984.10;

struct ExpectedLine {
    double amount;
    std::string category;
};
// An operation in terms of names rather than ids, since the same category has different ids on
// each side. For a split operation `category` is empty and the lines carry the categories:
// "Essence" is -20.05 and -10.10, together -30.15.
struct ExpectedOperation {
    std::string label;
    double amount;
    std::string category;
    std::vector<ExpectedLine> lines;
    double written = 0.0; // the amount as the file gives it
};

// The file's operations, in its currency.
const std::vector<ExpectedOperation> kFileOperations = {
    {"Achat US", -10.05, "Alimentation", {}},
    {"Essence", -30.15, "", {{-20.05, "Transport"}, {-10.10, "Santé"}}},
    {"Pharmacie", -7.35, "Santé", {}},
    {"Train", -12.40, "Transport", {}},
};

// The operations a door brings: a text of columns has no split lines.
std::vector<ExpectedOperation> FileOperations(Door door)
{
    // For the text door "Essence" drops out and three operations remain. This reads the constant
    // list, not the fixture's mFileOperations, so a test that replaces the latter does not change
    // the text door.
    std::vector<ExpectedOperation> operations;
    for (const ExpectedOperation& operation : kFileOperations) {
        if (door != Door::kText || operation.lines.empty())
            operations.push_back(operation);
    }
    return operations;
}

// One cell of the test's grid. For doors that name no currency, `otherCurrency` is applied to the
// receiving account instead of the file.
struct ImportCase {
    Door door;
    bool holdsOperations;
    bool otherCurrency;
};

std::string CaseName(const ImportCase& c)
{
    return std::string(DoorName(c.door)) + (c.holdsOperations ? " into an account holding operations" : " into an empty account") +
           (c.otherCurrency ? ", another currency" : ", the same currency");
}

// The amount with two decimals and that mark.
std::string Decimal(double amount, char mark)
{
    // With two decimals the number has a single point to replace: -10.05 with a comma mark gives
    // "-10,05".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    std::string written(text);
    std::replace(written.begin(), written.end(), '.', mark);
    return written;
}

int16_t AddCategory(CPResourceSet& set, int16_t id, const char* name)
{
    // The buffer is at least one byte, so data() stays usable when the set's records have no size.
    // InitRecord fills it before the record is added, and the name travels beside the data as a
    // Pascal string.
    std::vector<uint8_t> data(size_t(std::max<int32_t>(set.GetRecordBlockSize(), 1)), 0);
    set.InitRecord(id, data.data());
    Str255 text = Str255::FromUtf8(name);
    set.AddRecord(id, text, data.data(), int32_t(data.size()), nullptr);
    return id;
}

std::string CategoryName(VRLCompte& compte, int16_t id)
{
    CPResourceSet& set = compte.GetCategoriesSet();
    // Id 0 stands for no category and reads as "", the same as an empty `category` in the expected
    // operations. An id the set lacks reads as "" too, so it fails wherever a name is expected.
    if (id == 0 || !set.Exists(id))
        return "";
    Str255 name;
    set.GetName(id, name);
    return name.ToUtf8();
}

// A base rather than a member: bases are built in the order they are listed, so the container
// exists before WinCompteFiles is built and is destroyed after it.
struct ContainerFirst {
    VRLContainer mContainer;
};

// Each test writes a source account or text with MakeFile, prepares the receiving account and its
// list with MakeTarget, imports one into the other, and reads the result back with Operations. The
// tests run many cases inside one SetUp, so they close the account and delete the files themselves
// between cases.
class ImportIntoAccountTest : public ContainerFirst, public WinCompteFiles {
protected:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        // The dollar is given record 2 of the currency set; the split test rewrites the rate in
        // that same record.
        mGroupe.AddDevise(2, "USD", 0.9);
        port::gui::EnsureApplication();
    }
    void TearDown() override
    {
        // The list was built on a bare pointer to the account, so it goes first, then the account,
        // then the files under it.
        mList.reset();
        mTarget.reset();
        WinCompteFiles::TearDown();
    }

    std::string Path(const std::string& name) const
    {
        std::string path = Disk(name).string();
        // File specs are made from Windows paths, whereas the path from Disk may hold forward
        // slashes.
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    CPFileSpec Spec(const std::string& name) const
    {
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8(Path(name)).GetPtr(), spec);
        return spec;
    }

    // "Monsieur" in `devise`, its opening balance, its categories and operations; written as the
    // door reads it, and closed. Answers the file to import.
    CPFileSpec MakeFile(Door door, FourCharCode devise)
    {
        // The two text doors return before any account is opened, and `devise` has no effect on
        // them.
        if (door == Door::kQif)
            return WriteQif();
        if (door == Door::kText)
            return WriteText();
        std::unique_ptr<VRLWinCompte> source = Open("Monsieur");
        source->SetDeviseCode(devise);
        MontantSet report;
        report.Set(kFileReport, kFileReport, kFileReport);
        source->SetReport(report);
        CPResourceSet& categories = source->GetCategoriesSet();
        AddCategory(categories, kSharedId, "Santé");
        AddCategory(categories, kFileAlimentation, "Alimentation");
        AddCategory(categories, kFileTransport, "Transport");
        // Gives the file's own ids, not the receiving account's: "Santé" is 200 here, which is
        // "Loisirs" in the account. An empty name gives 0, no category.
        const auto idOf = [](const std::string& name) {
            return name == "Santé" ? kSharedId
                   : name == "Alimentation" ? kFileAlimentation
                   : name == "Transport" ? kFileTransport
                                         : int16_t(0);
        };
        for (const ExpectedOperation& expected : mFileOperations) {
            OperationRecord operation;
            InitOperationForCompte(operation, *source, false);
            SetPString(operation.label, expected.label);
            operation.amount = expected.amount;
            operation.categoryId = idOf(expected.category);
            int32_t position = 0;
            // AddOperation answers the position of the new operation, which AddSousOperation needs
            // to attach the lines, so the operation has to be added first.
            source->AddOperation(operation, position, false);
            for (const ExpectedLine& line : expected.lines) {
                SousOperationRecord record;
                InitSousOperationOf(record, operation);
                record.amount = line.amount;
                record.categoryId = idOf(line.category);
                int32_t linePosition = 0;
                source->AddSousOperation(position, record, linePosition);
            }
        }
        // For this door the account file is itself the file to import. `source` is destroyed on
        // return, so the account is closed by the time the caller imports it.
        if (door == Door::kCompteFile)
            return Compte("Monsieur");
        // The answer is put in place before the export, which asks for the file to write.
        mDialogs.AnswerFile(Path("monsieur.XMD"));
        source->ExportTransferFile();
        return Spec("monsieur.XMD");
    }
    // Another program's text, its first line naming the columns.
    CPFileSpec WriteText()
    {
        std::string text = "Date\tLibellé\tMontant\tCatégorie\r\n";
        // Columns are separated by tabs in the order of the first line, with a decimal comma:
        // "15/03/05", "Achat US", "-10,05", "Alimentation".
        for (const ExpectedOperation& operation : FileOperations(Door::kText))
            text += "15/03/05\t" + operation.label + "\t" + Decimal(operation.amount, ',') + "\t" +
                    operation.category + "\r\n";
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before its spec is made. Binary mode keeps the line ends exactly as composed.
        std::ofstream(Disk("monsieur.TXT"), std::ios::binary) << port::Utf8ToWin1252(text);
        return Spec("monsieur.TXT");
    }
    CPFileSpec WriteQif()
    {
        std::string text = "!Type:Bank\r\n";
        for (const ExpectedOperation& operation : mFileOperations) {
            text += "D15/03/05\r\nT" + Decimal(operation.amount, '.') + "\r\nP" + operation.label + "\r\n";
            // A split operation has no category of its own and gets no L line. "Essence" is
            // written as T-30.15, PEssence, STransport, $-20.05, SSanté, $-10.10, then ^.
            if (!operation.category.empty())
                text += "L" + operation.category + "\r\n";
            for (const ExpectedLine& line : operation.lines)
                text += "S" + line.category + "\r\n$" + Decimal(line.amount, '.') + "\r\n";
            text += "^\r\n";
        }
        std::ofstream(Disk("monsieur.QIF"), std::ios::binary) << port::Utf8ToWin1252(text);
        return Spec("monsieur.QIF");
    }

    // "Madame" in `devise`: its opening balance, "Loisirs" under the id of the file's "Santé",
    // "Alimentation" under another id than the file's, and with `holds` "Courses M".
    void MakeTarget(FourCharCode devise, bool holds)
    {
        mTarget = Open("Madame");
        mTarget->SetDeviseCode(devise);
        MontantSet report;
        report.Set(kOwnReport, kOwnReport, kOwnReport);
        mTarget->SetReport(report);
        AddCategory(mTarget->GetCategoriesSet(), kSharedId, "Loisirs");
        AddCategory(mTarget->GetCategoriesSet(), kOwnAlimentation, "Alimentation");
        if (holds) {
            OperationRecord operation;
            InitOperationForCompte(operation, *mTarget, false);
            SetPString(operation.label, "Courses M");
            operation.amount = -50.0;
            // Filed under the shared id on purpose: if an import put the file's "Santé" over id
            // 200, this operation would change from "Loisirs" to "Santé" and the check on its
            // category would fail.
            operation.categoryId = kSharedId;
            int32_t position = 0;
            mTarget->AddOperation(operation, position, false);
        }
        // The list comes last, once the account has its header, categories and operations, so that
        // the totals are computed on the finished account.
        mList = std::make_unique<VRLCompteList>(mTarget.get());
        mList->AttachToCompte();
        mList->RecomputeTotals();
    }

    // An operation as read back from the account, with its split lines in the order the account
    // gives them.
    struct Seen {
        OperationRecord record;
        std::vector<SousOperationRecord> lines;
    };
    std::vector<Seen> Operations()
    {
        std::vector<Seen> all;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = mTarget->GetFirstOperation(record, position); more;
             more = mTarget->GetNextOperation(record, position)) {
            Seen seen{record, {}};
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool next = mTarget->GetFirstSousOperation(record.header.number, line, linePosition); next;
                 next = mTarget->GetNextSousOperation(record.header.number, line, linePosition))
                seen.lines.push_back(line);
            all.push_back(seen);
        }
        // Sorted by label because the account's own order is not under test; the expected
        // operations are sorted the same way, so the two can be compared index by index.
        std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) {
            return PStringView(a.record.label) < PStringView(b.record.label);
        });
        return all;
    }

    CPScriptedDialogServices mDialogs;
    // A copy for each test, which the split test replaces with drawn operations; MakeFile and
    // WriteQif read this one.
    std::vector<ExpectedOperation> mFileOperations = kFileOperations;
    // Declared before mList, so that even without TearDown the list is destroyed before the
    // account it points to.
    std::unique_ptr<VRLWinCompte> mTarget;
    std::unique_ptr<VRLCompteList> mList;
};

TEST_F(ImportIntoAccountTest, EveryDoorAddsWithoutRewritingAnAccountThatHoldsOperations)
{
    // Four doors, with and without operations, in the same and in another currency: sixteen cases,
    // each starting from new files.
    std::vector<ImportCase> cases;
    for (const Door door : {Door::kTransferText, Door::kCompteFile, Door::kQif, Door::kText})
        for (const bool holds : {false, true})
            for (const bool other : {false, true})
                cases.push_back({door, holds, other});
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(CaseName(c));
        // A QIF or another program's text names no currency: "another" is then the account's own
        // other than the reference.
        const bool named = c.door == Door::kTransferText || c.door == Door::kCompteFile;
        // At most one side is in dollars. A transfer text in "another currency" is a dollar file
        // for a euro account; a QIF is imported into a dollar account, its own currency unknown.
        const FourCharCode fileDevise = c.otherCurrency && named ? kDollar : kEuro;
        const FourCharCode ownDevise = c.otherCurrency && !named ? kDollar : kEuro;
        const CPFileSpec file = MakeFile(c.door, fileDevise);
        MakeTarget(ownDevise, c.holdsOperations);
        // Making the transfer file already used the dialogs for its export. Clearing here leaves
        // just the calls of the import for the message check.
        mDialogs.ClearCalls();
        {
            // The text's column dialog, confirmed as the person would.
            port::gui::ScriptedUser user;
            // The text door is the one that opens the column dialog; the scripted user lives in
            // this block, so its script does not reach into the next case.
            if (c.door == Door::kText)
                user.In(kImportTemplate).Hit(1);
            mList->ImportOperationsFile(file);
        }

        // Only the transfer text into an account without operations gives the account whole.
        const bool takesHeader = c.door == Door::kTransferText && !c.holdsOperations;
        // When the header is taken the account adopts the file's currency, so the amounts stay as
        // they are. Conversion remains for a ".CPT" and for an ".XMD" into an account holding
        // operations, when the currencies differ.
        const bool converted = named && !takesHeader && fileDevise != ownDevise;
        if (c.door == Door::kTransferText) {
            // Asserted rather than expected, because back() on an empty list of calls would be
            // undefined.
            ASSERT_FALSE(mDialogs.CallsOf(CPDialogCallKind::kMessage).empty());
            EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kMessage).back().text, "Import du compte terminé.");
        }
        EXPECT_EQ(mTarget->GetDeviseCode(), takesHeader ? fileDevise : ownDevise);
        MontantSet report;
        mTarget->GetReport(report);
        // The three balances were set to one value on each side: 1689.39 if the file's header was
        // taken, 984.10 if the account kept its own.
        const double expectedReport = takesHeader ? kFileReport : kOwnReport;
        EXPECT_EQ(report.prevu, expectedReport);
        EXPECT_EQ(report.engage, expectedReport);
        EXPECT_EQ(report.pointe, expectedReport);
        if (!takesHeader) {
            // The account's own categories keep their names and ids; the file's come by name.
            EXPECT_EQ(CategoryName(*mTarget, kSharedId), "Loisirs");
            EXPECT_EQ(CategoryName(*mTarget, kOwnAlimentation), "Alimentation");
            // A category brought in beside one of the same name, with a number added to tell them
            // apart, would show up under one of these names.
            for (const char* doubled : {"Alimentation 1", "Loisirs 1", "Santé 1", "Transport 1"})
                EXPECT_FALSE(mTarget->GetCategoriesSet().NameExists(Str255::FromUtf8(doubled))) << doubled;
        }

        std::vector<ExpectedOperation> expected;
        if (c.holdsOperations)
            expected.push_back({"Courses M", -50.0, "Loisirs", {}});
        // Taken by value, since the expected amounts are rewritten below for this case while the
        // shared model must stay in the file's currency.
        for (ExpectedOperation operation : FileOperations(c.door)) {
            const auto in = [&](double amount) {
                return converted ? VRLCompte::ConvertDeviseAmount(fileDevise, ownDevise, amount) : amount;
            };
            // Kept before conversion: a converted operation must still remember the amount the
            // file gave.
            operation.written = operation.amount;
            operation.amount = in(operation.amount);
            // A split operation is expected to be the sum of its converted lines, not its whole
            // amount converted, as rounding each line can move the total by a cent.
            if (!operation.lines.empty())
                operation.amount = 0.0;
            for (ExpectedLine& line : operation.lines) {
                line.amount = in(line.amount);
                operation.amount += line.amount;
            }
            // Adding doubles leaves binary noise past the cents; rounding to two decimals allows
            // the exact comparison further down.
            if (!operation.lines.empty())
                operation.amount = RoundDecimal(operation.amount, 2);
            expected.push_back(operation);
        }
        std::sort(expected.begin(), expected.end(),
                  [](const ExpectedOperation& a, const ExpectedOperation& b) { return a.label < b.label; });
        const std::vector<Seen> seen = Operations();
        // Must stop the test on a mismatch, since the loop indexes both lists with the same `i`.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            const OperationRecord& record = seen[i].record;
            const ExpectedOperation& model = expected[i];
            SCOPED_TRACE(model.label);
            EXPECT_EQ(std::string(PStringView(record.label)), model.label);
            EXPECT_EQ(record.amount, model.amount);
            EXPECT_EQ(CategoryName(*mTarget, record.categoryId), model.category);
            const bool fromFile = model.label != "Courses M";
            // A converted operation keeps the file's currency and amount as its entry values. The
            // others, "Courses M" included, must not show the dollar as entry currency, even when
            // the account itself is in dollars.
            if (converted && fromFile) {
                EXPECT_EQ(record.entryCurrency, fileDevise);
                EXPECT_EQ(record.entryAmount, model.written);
            } else {
                EXPECT_NE(record.entryCurrency, kDollar);
            }
            ASSERT_EQ(seen[i].lines.size(), model.lines.size());
            for (size_t l = 0; l < model.lines.size(); ++l) {
                EXPECT_EQ(seen[i].lines[l].amount, model.lines[l].amount);
                EXPECT_EQ(CategoryName(*mTarget, seen[i].lines[l].categoryId), model.lines[l].category);
            }
        }

        mList.reset();
        mTarget.reset();
        // The next case opens accounts under the same names and must not find the operations or
        // categories of this one. The files are removed once the list and the account are closed.
        for (const char* name : {"Madame.CPT", "Madame.RSC", "Monsieur.CPT", "Monsieur.RSC", "monsieur.XMD",
                                 "monsieur.QIF", "monsieur.TXT"})
            std::filesystem::remove(Disk(name));
    }
}

// Every door that brings a dollar account's split operations into a euro account (".XMD" and
// ".CPT" into an account that holds operations, "Convertir en devise…") converts each split line
// once and makes the operation their sum; a QIF names no currency and carries its amounts as they
// are. A seeded walk of amounts and rates draws operations whose lines, converted one by one, do
// not add up to the operation converted whole.
TEST_F(ImportIntoAccountTest, EveryDoorConvertsASplitOperationAsTheSumOfItsLines)
{
    // Has its own list of doors because the conversion is a copy made by the account and not an
    // import, so Door has no value for it.
    enum class SplitDoor { kTransferText, kCompteFile, kQif, kConversion };
    const std::pair<SplitDoor, const char*> doors[] = {{SplitDoor::kTransferText, "XMD"},
                                                       {SplitDoor::kCompteFile, "CPT"},
                                                       {SplitDoor::kQif, "QIF"},
                                                       {SplitDoor::kConversion, "Convertir en devise"}};
    constexpr double kRates[] = {0.9, 1.17353, 0.85213, 1.0837, 6.55957, 0.0152};
    for (const uint32_t seed : TestSeeds({1, 2, 3, 20261231})) {
        std::mt19937 random(AnnouncedSeed(seed));
        const double rate = kRates[random() % std::size(kRates)];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", rate " + std::to_string(rate));
        {
            Devise dollar;
            // The record is read, changed and written back, so that the currency keeps its other
            // fields and just the rate differs from one seed to the next.
            mGroupe.GetDevisesSet().ReadRecord(2, &dollar, int32_t(sizeof dollar));
            dollar.rate = rate;
            mGroupe.GetDevisesSet().WriteRecord(2, &dollar, int32_t(sizeof dollar));
        }
        const auto cents = [&](int low, int high) {
            // Drawn as whole cents and then divided, so each amount has exactly two decimals:
            // cents(1, 20000) gives from -0.01 to -200.00.
            return -double(std::uniform_int_distribution<int>(low, high)(random)) / 100.0;
        };
        // Wholly split operations, and one whose lines leave a part of its own.
        mFileOperations.clear();
        int uneven = 0;
        for (int n = 1; n <= 12; ++n) {
            // Numbers from 101 to 112 all have three digits, so sorting by label keeps the order
            // of the walk.
            ExpectedOperation operation{"Split " + std::to_string(100 + n), 0.0, "", {}};
            const int count = 2 + int(random() % 3);
            double sumInteger = 0.0;
            for (int l = 0; l < count; ++l) {
                operation.lines.push_back({cents(1, 20000), l % 2 == 0 ? "Santé" : "Transport"});
                // The total is built from whole cents, which doubles add exactly. Lines of -0.10
                // and -0.20 count as 10 and 20 and give -0.30, where adding the amounts themselves
                // would give -0.30000000000000004.
                sumInteger += std::round(-operation.lines.back().amount * 100.0);
            }
            // The twelfth operation alone gets a part that belongs to no line, between -0.01 and
            // -50.00; it is added to the operation's amount and not to the lines.
            const double rest = n == 12 ? cents(1, 5000) : 0.0;
            operation.amount = -(sumInteger + std::round(-rest * 100.0)) / 100.0;
            double lines = 0.0;
            for (const ExpectedLine& line : operation.lines)
                lines += VRLCompte::ConvertDeviseAmount(kDollar, kEuro, line.amount);
            if (std::fabs(lines - VRLCompte::ConvertDeviseAmount(kDollar, kEuro, operation.amount)) > 0.005)
                ++uneven;
            mFileOperations.push_back(operation);
        }
        if (!SeedsGiven()) {
            EXPECT_GT(uneven, 0) << "the walk draws no operation whose converted cents do not add up";
        }

        for (const auto& [door, name] : doors) {
            SCOPED_TRACE(name);
            const bool converts = door != SplitDoor::kQif;
            if (door == SplitDoor::kConversion) {
                {
                    // The source lives in this inner block so that it is closed before the
                    // converted copy is opened. Categories are left out, as this test compares
                    // amounts and not names.
                    std::unique_ptr<VRLWinCompte> source = Open("Monsieur");
                    source->SetDeviseCode(kDollar);
                    for (const ExpectedOperation& expected : mFileOperations) {
                        OperationRecord operation;
                        InitOperationForCompte(operation, *source, false);
                        SetPString(operation.label, expected.label);
                        operation.amount = expected.amount;
                        int32_t position = 0;
                        source->AddOperation(operation, position, false);
                        for (const ExpectedLine& line : expected.lines) {
                            SousOperationRecord record;
                            InitSousOperationOf(record, operation);
                            record.amount = line.amount;
                            int32_t linePosition = 0;
                            source->AddSousOperation(position, record, linePosition);
                        }
                    }
                    source->SaveCopyTo(Compte("Converti"), nullptr, kEuro, source->GetHistoryDate());
                }
                mTarget = Open("Converti");
            } else {
                const Door fileDoor = door == SplitDoor::kTransferText ? Door::kTransferText
                                      : door == SplitDoor::kCompteFile ? Door::kCompteFile
                                                                       : Door::kQif;
                const CPFileSpec file = MakeFile(fileDoor, kDollar);
                // The QIF goes into a dollar account, so its amounts must arrive unchanged. The
                // target always holds an operation, because an empty one would take the transfer
                // text's header and dollars with it and nothing would be converted.
                MakeTarget(door == SplitDoor::kQif ? kDollar : kEuro, true);
                mList->ImportOperationsFile(file);
            }
            const auto in = [&](double amount) {
                return converts ? VRLCompte::ConvertDeviseAmount(kDollar, kEuro, amount) : amount;
            };
            const std::vector<Seen> seen = Operations();
            size_t checked = 0;
            for (const Seen& operation : seen) {
                const std::string label(PStringView(operation.record.label));
                const auto model = std::find_if(mFileOperations.begin(), mFileOperations.end(),
                                                [&](const ExpectedOperation& o) { return o.label == label; });
                // Passes over "Courses M", which the receiving account held before the import;
                // `checked` then proves that the twelve drawn operations were all found.
                if (model == mFileOperations.end())
                    continue;
                SCOPED_TRACE(label);
                ++checked;
                ASSERT_EQ(operation.lines.size(), model->lines.size());
                double lines = 0.0, written = 0.0;
                for (size_t l = 0; l < model->lines.size(); ++l) {
                    EXPECT_EQ(operation.lines[l].amount, in(model->lines[l].amount));
                    lines += operation.lines[l].amount;
                    written += model->lines[l].amount;
                }
                const double rest = model->amount - written;
                // Less than half a cent is what subtracting doubles leaves behind, so it counts as
                // no part of its own. The smallest real one is a cent and passes the test.
                const double own = std::fabs(rest) < 0.005 ? 0.0 : in(rest);
                // The operation is its lines as converted, and what it holds of its own converted.
                EXPECT_NEAR(+operation.record.amount, lines + own, 1e-9);
                // The stored split sum covers the lines alone. With lines of -0.10 and -0.20 and
                // -0.05 of its own, all unconverted, the amount is -0.35, the split sum -0.30 and
                // their difference -0.05.
                EXPECT_NEAR(+operation.record.splitSum, lines, 1e-9);
                EXPECT_NEAR(operation.record.amount - operation.record.splitSum, own, 1e-9);
            }
            EXPECT_EQ(checked, mFileOperations.size());

            // The conversion door makes no list, and resetting the empty pointer does nothing; for
            // the other doors the list must go before its account.
            mList.reset();
            mTarget.reset();
            for (const char* file : {"Madame.CPT", "Madame.RSC", "Monsieur.CPT", "Monsieur.RSC",
                                     "Converti.CPT", "Converti.RSC", "monsieur.XMD", "monsieur.QIF"})
                std::filesystem::remove(Disk(file));
        }
    }
}

} // namespace
