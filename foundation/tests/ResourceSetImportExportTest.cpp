/*
 * Feeds tab-separated and quoted text through a record set's import and export, then compares the
 * records, the written text and the dialogs shown. The fixture keeps one in-memory stream: a test
 * fills it, the import reads it through mTab or a CSV stream, and an export writes back into it.
 * The scripted dialogs supply the user's answers and log each call, so an answer has to be queued
 * before the import that asks for it. Where a test loops over cases, the log is cleared or the
 * structure rebuilt for each case, so that one case's entries do not count in the next.
 */
#include "CategorySetFixture.h"
#include "ColumnFormat.h"
#include "foundation/CPArray.h"
#include "foundation/CPCSVStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/MemoryHandles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A set whose lines update its records in order.
class PositionalSet : public CPResourceSet {
public:
    using CPResourceSet::CPResourceSet;
    // True makes line n after the header overwrite the name and fields of the record at position
    // n, with no search by name. Lines beyond the last record are dropped, not added.
    bool ImportsByPosition() override { return true; }
};

class ResourceSetImportExport : public CategorySetFixture {
protected:
    // Replaces the whole text and rewinds it. The text passes through a Str255, so it has to be
    // short; the tests with long texts or raw bytes write to mText themselves.
    void Load(const std::string& utf8)
    {
        const Str255 bytes = Str255::FromUtf8(utf8);
        // Emptied first: a shorter text written over a longer one would leave the old tail behind
        // as extra lines.
        mText.SetLength(0);
        mText.Seek(0, kSeekFromStart);
        mText.WriteBytes(bytes.View().data(), bytes.GetLength());
        // The write leaves the position at the end of the text; the reader is handed the stream
        // back at its first byte.
        mText.Seek(0, kSeekFromStart);
    }

    // Reads the whole block whatever the stream's position is, and turns it into UTF-8 so that it
    // compares with the literals here.
    std::string Text()
    {
        std::string bytes(size_t(mText.GetLength()), '\0');
        if (!bytes.empty()) {
            // The lock holds the block in place while its bytes are copied.
            HandleLock lock(mText.GetHandle());
            bytes.assign(reinterpret_cast<const char*>(lock.GetData()), bytes.size());
        }
        return Str255::FromBytes(bytes).ToUtf8();
    }

    // Keeps the progress values above zero, in the order they were sent, so a call that sets the
    // bar to 0 does not appear in the expected lists.
    std::vector<int32_t> Bars()
    {
        std::vector<int32_t> bars;
        for (const CPDialogCall& call : mDialogs.CallsOf(CPDialogCallKind::kProgressBar))
            if (call.value > 0)
                bars.push_back(call.value);
        return bars;
    }

    std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mDialogs.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }

    // Answers and calls pile up over a test until ClearCalls drops the calls.
    CPScriptedDialogServices mDialogs;
    // Declared before mTab, which is constructed over it: members are built in declaration order
    // and destroyed in the reverse order.
    CPHandleStream mText{true, true};
    CPTabCrStream mTab{mText, false};
    // No column list of its own: an export with it writes a header and the four fields Nom,
    // Limite, Montant and Mémo, and the texts imported with it start with a header too.
    CPImExStructure mAllFields{&mStructure};
};

// Amounts use the decimal comma, so "1,5" must read as 1.5. Loyer and Eau meet records the tests
// add beforehand; Gaz is the new name.
const std::string kCategoriesText = "Nom\tLimite\tMontant\r\n"
                                    "Loyer\t800\t1,5\r\n"
                                    "Gaz\t60\t2\r\n"
                                    "Eau\t30\t3\r\n";

// Names match without regard to case, so the line "Loyer" updates the record "loyer", whose own
// spelling stays. Two records plus the new Gaz make three.
TEST_F(ResourceSetImportExport, ExistingNameIsReplacedAfterOneQuestionAndNewNamesAreAdded)
{
    const int16_t loyer = Add("loyer", 500, 0, "garde");
    const int16_t eau = Add("Eau", 10);
    // Queued ahead of the import, which asks its question while it runs.
    mDialogs.AnswerYes();
    Load(kCategoriesText);
    mSet.ImportRecords(mTab, mStructure, mAllFields, true, true);

    // Two lines, Loyer and Eau, meet existing records, yet the one answer serves for both.
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskYesNo)[0].text,
              "Des données identiques existent déjà, les remplacer ?");
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kProgressMessage).front().text,
              "Importation en cours de Ressources...");
    EXPECT_EQ(mSet.Count(), 3);
    EXPECT_EQ(NameOf(loyer), "loyer");
    // The unary plus makes a plain value of the field, so EXPECT_EQ does not bind a reference to
    // the struct member itself.
    EXPECT_EQ(+Read(loyer).limit, 800);
    EXPECT_EQ(+Read(loyer).amount, 1.5);
    EXPECT_EQ(MemoOf(loyer), "garde"); // no column, kept
    EXPECT_EQ(+Read(eau).limit, 30);
    const int16_t gaz = mSet.IdByName(Str255::FromUtf8("Gaz"));
    EXPECT_NE(gaz, loyer);
    EXPECT_NE(gaz, eau);
    EXPECT_EQ(+Read(gaz).limit, 60);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kProgressClose).size(), 1u);
}

// With replace false no question is asked; with replace true the answer No has the same effect on
// the records. Either way Gaz is still added, which takes the count from 2 to 3.
TEST_F(ResourceSetImportExport, ExistingNamesAreLeftAloneWithoutReplaceOrAfterNo)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        // A new storage for each pass, because the first pass adds Gaz and the second has to start
        // from two records again.
        CPHandleStream file(true, true);
        CPStreamResourceStorage storage(file);
        CPResourceSet set(storage, kTestCategoryType, sizeof(TestCategory));
        TestCategoryStructure structure(set);
        Str255 name = Str255::FromUtf8("Loyer");
        const TestCategory loyer{500, 0, {}};
        set.AddRecord(1, name, &loyer, sizeof loyer, nullptr);
        name = Str255::FromUtf8("Eau");
        // Eau gets the same data as Loyer, a limit of 500, so an overwrite would show as 800 in
        // the first record or 30 in the second.
        set.AddRecord(2, name, &loyer, sizeof loyer, nullptr);
        mDialogs.ClearCalls();
        if (replace)
            mDialogs.AnswerNo();

        Load(kCategoriesText);
        set.ImportRecords(mTab, structure, mAllFields, replace, true);
        EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), replace ? 1u : 0u);
        EXPECT_EQ(set.Count(), 3);
        TestCategory read{};
        set.ReadRecord(1, &read, sizeof read);
        EXPECT_EQ(+read.limit, 500);
        set.ReadRecord(2, &read, sizeof read);
        EXPECT_EQ(+read.limit, 500);
    }
}

// A format that cannot supply a name is turned down as a whole: one alert per call, no record
// added and no progress window opened.
TEST_F(ResourceSetImportExport, MissingNameColumnIsRefusedWithTheNameField)
{
    const ColumnFormat noName(mStructure, {"Limite", "Montant"}, true);
    // Nom is the third column here while the text's line has two, so the format names the field
    // but the text cannot fill it.
    const ColumnFormat nameTooFar(mStructure, {"Limite", "Montant", "Nom"}, false);
    Load("12\t3\r\n");
    mSet.ImportRecords(mTab, mStructure, noName, true, false);
    mSet.ImportRecords(mTab, mStructure, nameTooFar, true, false);

    EXPECT_EQ(Alerts(), std::vector<std::string>(2, "Vous devez obligatoirement importer la rubrique Nom !"));
    EXPECT_EQ(mSet.Count(), 0);
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kProgressOpen).empty());
}

TEST_F(ResourceSetImportExport, LinesMayBeShortOrLong)
{
    // The empty name marks a column that is passed over: in the Gaz line "extra" falls in it, and
    // "plus" lies beyond the last column. Neither reaches a field.
    const ColumnFormat format(mStructure, {"Limite", "Nom", "Montant", "Mémo", ""}, false);
    Load("7\tAssurance\t12\tvoir contrat\r\n"
         "9\tLoyer\r\n"
         "4\tGaz\t1\tnote\textra\tplus\r\n"
         "5\r\n"
         "8\tEau\r\n"
         "6\r\n");
    // Replacing without asking lets the second nameless line update the record the first one made,
    // with no answer queued.
    mSet.ImportRecords(mTab, mStructure, format, true, false);

    EXPECT_TRUE(Alerts().empty());
    const int16_t assurance = mSet.IdByName(Str255::FromUtf8("Assurance"));
    EXPECT_EQ(+Read(assurance).limit, 7);
    EXPECT_EQ(+Read(assurance).amount, 12);
    EXPECT_EQ(MemoOf(assurance), "voir contrat");
    const int16_t loyer = mSet.IdByName(Str255::FromUtf8("Loyer"));
    EXPECT_EQ(+Read(loyer).limit, 9);
    EXPECT_EQ(MemoOf(loyer), "");
    EXPECT_EQ(MemoOf(mSet.IdByName(Str255::FromUtf8("Gaz"))), "note");
    // A line without the name column has an empty name; the next line keeps its own. A second
    // such line finds the record of empty name and updates it.
    EXPECT_EQ(+Read(mSet.IdByName(Str255())).limit, 6);
    EXPECT_EQ(+Read(mSet.IdByName(Str255::FromUtf8("Eau"))).limit, 8);
    // Six lines give five records, since "5" and "6" share the one with the empty name.
    EXPECT_EQ(mSet.Count(), 5);
}

// A description that keeps a line's fields and stores them at the end, as the selections do.
class OneChangeStructure : public TestCategoryStructure {
public:
    using TestCategoryStructure::TestCategoryStructure;
    // The record block begins with its id as an int16, which is what the log shows. This hook and
    // the closing one just log and do not call the base class.
    void BeginFieldChanges(void* record) const override
    {
        mLog.push_back("begin " + std::to_string(*static_cast<const int16_t*>(record)));
    }
    // keep tells a line to be stored from one to be given up; the log spells the difference as
    // "store" or "drop".
    void EndFieldChanges(void* record, bool keep) const override
    {
        mLog.push_back(std::string(keep ? "store " : "drop ") +
                       std::to_string(*static_cast<const int16_t*>(record)));
    }
    // Logged and then passed on to the base class, which puts the value in the record; without
    // that call the limits checked below would not change.
    void SetFieldValue(void* record, int16_t index, const void* value) const override
    {
        mLog.push_back("field " + std::to_string(index));
        TestCategoryStructure::SetFieldValue(record, index, value);
    }
    // Mutable because the hooks that fill it are const.
    mutable std::vector<std::string> mLog;
};

// The name finds the record and is not set as a field, so the log starts at field 2. The two cases
// run in order on the same record.
TEST_F(ResourceSetImportExport, EachLineIsOneChangeOfItsRecordAndABadNumberChangesNothing)
{
    const int16_t loyer = Add("Loyer", 500);
    const std::string id = std::to_string(loyer);
    struct Case {
        const char* line;
        std::vector<std::string> log;
        int32_t limit;
    };
    // "douze" is found to be no number before the change begins, so the log stays empty, and the
    // good value 8 in the same line is not stored either: the limit is still the 9 of the first
    // case.
    const Case cases[] = {
        {"Loyer\t9\t12\r\n", {"begin " + id, "field 2", "field 3", "store " + id}, 9},
        {"Loyer\t8\tdouze\r\n", {}, 9},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        // Built anew for each case so that its log starts empty.
        OneChangeStructure structure{mSet};
        const ColumnFormat format(structure, {"Nom", "Limite", "Montant"}, false);
        Load(test.line);
        mSet.ImportRecords(mTab, structure, format, true, false);
        EXPECT_EQ(structure.mLog, test.log);
        EXPECT_EQ(+Read(loyer).limit, test.limit);
    }
}

// The bar is the share of lines read, cut to a whole percent: 1 of 3 gives 33, 2 of 3 gives 66, 3
// of 3 gives 100.
TEST_F(ResourceSetImportExport, ProgressFollowsTheLinesRead)
{
    Load("A\r\nB\r\nC\r\n");
    const ColumnFormat plain(mStructure, {"Nom"}, false);
    mSet.ImportRecords(mTab, mStructure, plain, false, false);
    EXPECT_EQ(Bars(), (std::vector<int32_t>{33, 66, 100}));

    mDialogs.ClearCalls();
    // Now "A" is the header. It counts among the lines read but sends no bar, so the first value
    // is 66. The text is not loaded again: the import has to start from its top by itself.
    const ColumnFormat withHeader(mStructure, {"Nom"}, true);
    mSet.ImportRecords(mTab, mStructure, withHeader, false, false);
    EXPECT_EQ(Bars(), (std::vector<int32_t>{66, 100}));
}

// Three lines meet two records: "Un" becomes "Premier", "Deux" becomes "Second", and "Troisième"
// has no record to go to.
TEST_F(ResourceSetImportExport, PositionalSetUpdatesItsRecordsLineByLine)
{
    PositionalSet set(mStorage, FourCharLo("POSI"), sizeof(TestCategory));
    TestCategoryStructure structure(set);
    for (const char* name : {"Un", "Deux"}) {
        Str255 n = Str255::FromUtf8(name);
        const TestCategory data{};
        set.AddRecord(set.NewUniqueId(), n, &data, sizeof data, nullptr);
    }
    Load("Nom\tLimite\r\nPremier\t1\r\nSecond\t2\r\nTroisième\t3\r\n");
    // Replace is false, yet the records change: that flag governs lines matched by name, not by
    // position.
    set.ImportRecords(mTab, structure, mAllFields, false, false);

    EXPECT_EQ(set.Count(), 2);
    Str255 name;
    EXPECT_EQ(set.GetNameAt(1, name).ToUtf8(), "Premier");
    EXPECT_EQ(set.GetNameAt(2, name).ToUtf8(), "Second");
    TestCategory read{};
    // The ids come from NewUniqueId, so the second record is reached through its position.
    set.ReadRecord(set.IdAt(2, true), &read, sizeof read);
    EXPECT_EQ(+read.limit, 2);
}

TEST_F(ResourceSetImportExport, ExportWritesTheHeaderAndOneLinePerIdAndReadsBack)
{
    const int16_t loyer = Add("Loyer", 800, 1234.5, "a \"b\"; c");
    const int16_t eau = Add("Eau", -3);
    // The blank column is exported empty under an empty heading. "Inconnu" names no field: its
    // heading is written as given and its values stay empty.
    const ColumnFormat format(mStructure, {"Nom", "", "Montant", "Mémo", "Inconnu"}, true);

    CPArray_T<int16_t> none;
    // An empty id list still writes the header line.
    mSet.ExportRecords(mTab, none, mStructure, format);
    EXPECT_EQ(Text(), "Nom\t\tMontant\tMémo\tInconnu\r\n");

    // Empties the text, so that the next export is compared alone.
    Load("");
    CPArray_T<int16_t> ids;
    // The lines follow the id list, not the set: Eau is written first although Loyer was added
    // first.
    ids.AppendItem(eau);
    ids.AppendItem(loyer);
    mSet.ExportRecords(mTab, ids, mStructure, format);
    // Amounts get two decimals and a comma, and the tabbed form leaves quotes and semicolons in a
    // memo as they are.
    EXPECT_EQ(Text(), "Nom\t\tMontant\tMémo\tInconnu\r\n"
                      "Eau\t\t0,00\t\t\r\n"
                      "Loyer\t\t1234,50\ta \"b\"; c\t\r\n");

    // Whole set through a separator-delimited text, then into an empty set.
    Load("");
    // This form quotes the values and doubles inner quotes, which lets the memo keep its own
    // semicolon: a "b"; c is written as "a ""b""; c".
    CPCSVStream csv(mText, ';', true);
    mSet.ExportAllRecords(csv, mStructure, mAllFields);
    EXPECT_EQ(Text(), "\"Nom\";\"Limite\";\"Montant\";\"Mémo\"\r\n"
                      "\"Loyer\";\"800\";\"1234,50\";\"a \"\"b\"\"; c\"\r\n"
                      "\"Eau\";\"-3\";\"0,00\";\"\"\r\n");
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kProgressMessage).back().text,
              "Exportation en cours des Ressources...");

    CPHandleStream otherFile(true, true);
    // A storage of its own, so the records read below can come from nothing but the text.
    CPStreamResourceStorage otherStorage(otherFile);
    CPResourceSet other(otherStorage, kTestCategoryType, sizeof(TestCategory));
    TestCategoryStructure otherStructure(other);
    // Reads what the export has just written through the same stream, with no rewind in between.
    other.ImportRecords(csv, otherStructure, mAllFields, false, false);
    ASSERT_EQ(other.Count(), 2);
    TestCategory read{};
    other.ReadRecord(other.IdByName(Str255::FromUtf8("Loyer")), &read, sizeof read);
    EXPECT_EQ(+read.limit, 800);
    EXPECT_EQ(+read.amount, 1234.5);
    EXPECT_EQ(Str255(read.memo).ToUtf8(), "a \"b\"; c");
}

// A line counter of 16 bits would overflow at 32767, well before the last line here.
TEST_F(ResourceSetImportExport, LinesPast32767AreImported)
{
    // Lines of a name already present are passed over; the last line holds a new name.
    Add("Loyer", 1);
    std::string text = "Nom\tLimite\r\n";
    for (int i = 0; i < 33000; ++i)
        text += "Loyer\t5\r\n";
    // The last line has no line end and must still count and be imported: 1 header + 33000 + 1 =
    // 33002 lines.
    text += "Dernier\t42";
    // Written straight to the stream: 33000 lines of 9 bytes are far too long for Load.
    mText.WriteBytes(text.data(), int32_t(text.size()));
    mText.Seek(0, kSeekFromStart);
    EXPECT_EQ(mTab.CountLines(true), 33002);

    mSet.ImportRecords(mTab, mStructure, mAllFields, false, false);
    ASSERT_EQ(mSet.Count(), 2);
    EXPECT_EQ(+Read(mSet.IdByName(Str255::FromBytes("Dernier"))).limit, 42);
}

// The numbers of a text read as the register's text import reads them: groups of thousands by a
// point or a blank, the decimal mark of the text's other numbers, else ','. A number that does
// not read refuses the whole text, naming its line, before anything is added or changed.
// A number field and a whole-number field read their texts as a person writes them, by the
// marks the text's numbers show ("1.150,00" is 1 150; a count of "2,00" is 2, never 200); a text
// that does not read (a word, a stray mark, decimals in a whole number, no digit, a value the
// field cannot hold) refuses the whole text naming its line and column, nothing added or changed.
TEST_F(ResourceSetImportExport, NumbersReadAsEveryImportedTextAndOneThatDoesNotRefusesTheText)
{
    // The alerts are built from shared parts. A case points at the ending it expects, or at
    // nothing when its number is to be read.
    const std::string marks = "La virgule marque les décimales ; le point et l'espace ne séparent que les milliers.";
    const std::string refused = "n'est pas un nombre. " + marks + " Rien n'a été ajouté.";
    const std::string whole = "n'est pas un nombre. " + marks + " Ce champ ne garde pas de décimales. Rien n'a été "
                              "ajouté.";
    const std::string alone = "n'est pas un nombre. Tapez le nombre seul, sans devise ni autre mot. Rien n'a été "
                              "ajouté.";
    // A whole number beyond what its field holds (a 'long') reads, and is refused by the bounds.
    const std::string bounds =
        "Cette valeur doit être comprise entre -2147483648 et 2147483647. Rien n'a été ajouté.";
    struct Case {
        bool limit;       // the text goes in "Limite" (whole), else in "Montant"
        const char* text; // Windows-1252, on the third line
        double read;
        const std::string* alert; // after "Ligne 3, colonne « X » : « text » "
    };
    // The comma is the decimal mark throughout, as the text's other line shows. So "1.500" is
    // 1500, and "2,00" fits a whole number because its decimals are zero, while "1,5" does not.
    const Case cases[] = {
        {false, "1.150,00", 1150, nullptr},
        {false,
         "1\xA0"
         "150,00",
         1150, nullptr},
        {false, "1 150,00", 1150, nullptr},
        {false, "1150,00", 1150, nullptr},
        {false, "-1.150", -1150, nullptr}, // the other line shows ',': the point groups thousands
        {false, "12x", 0, &refused},
        {false, "1.2.3", 0, &refused},
        {false, "12,50 EUR", 0, &alone},
        {true, "2,00", 2, nullptr},
        {true, "25,00", 25, nullptr},
        {true, "1.500", 1500, nullptr},
        {true,
         "1\xA0"
         "234",
         1234, nullptr},
        {true, "-3", -3, nullptr},
        {true, "", 0, nullptr},
        {true, "1,5", 0, &whole},
        {true,
         "1\xA0"
         "234,56",
         0, &whole},
        {true, "1e3", 0, &whole},
        {true, "-", 0, &whole},
        {true, "14/127/26", 0, &whole},
        {true, "12,50 e", 0, &alone},
        {true, "3000000000", 0, &bounds},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        CPHandleStream file(true, true);
        CPStreamResourceStorage storage(file);
        CPResourceSet set(storage, kTestCategoryType, sizeof(TestCategory));
        TestCategoryStructure structure(set);
        Str255 name = Str255::FromUtf8("Loyer");
        // Limit 500 and amount 7 differ from what the line would store, so a refused text can be
        // shown to have left both alone.
        const TestCategory loyer{500, 7, {}};
        set.AddRecord(1, name, &loyer, sizeof loyer, nullptr);
        mDialogs.ClearCalls();
        mDialogs.AnswerYes();
        // The field that is not under test gets 9, which is checked as well, so a value landing in
        // the wrong column would show.
        const std::string limit = test.limit ? test.text : "9";
        const std::string amount = test.limit ? "9" : test.text;
        const std::string text = "Nom\tLimite\tMontant\r\nEau\t3,00\t2,50\r\nLoyer\t" + limit + "\t" + amount +
                                 "\r\nGaz\t4\t1\r\n";
        mText.SetLength(0);
        // The bytes are written as they are, because the cases are already in Windows-1252; Load
        // would take them for UTF-8.
        mText.WriteBytes(text.data(), int32_t(text.size()));
        mText.Seek(0, kSeekFromStart);

        const bool imported = set.ImportRecords(mTab, structure, mAllFields, true, true);
        TestCategory read{};
        set.ReadRecord(1, &read, sizeof read);
        if (test.alert == nullptr) {
            EXPECT_TRUE(imported);
            EXPECT_TRUE(Alerts().empty());
            EXPECT_EQ(test.limit ? double(read.limit) : +read.amount, test.read);
            // The same choice turned round: this looks at the field that was given 9.
            EXPECT_EQ(test.limit ? +read.amount : double(read.limit), 9);
            // Loyer was there, Eau and Gaz are new.
            EXPECT_EQ(set.Count(), 3);
            continue;
        }
        const std::string field =
            std::string("Ligne 3, colonne «\u00A0") + (test.limit ? "Limite" : "Montant") + "\u00A0»";
        const std::string shown = "«\u00A0" + Str255::FromBytes(test.text).ToUtf8() + "\u00A0»";
        // Compares addresses, so a case has to point at the bounds string itself. That alert puts
        // a comma between column and value: Ligne 3, colonne « Limite », « 3000000000 » : and then
        // the range.
        const std::string alert = test.alert == &bounds ? field + ", " + shown + " : " + bounds
                                                        : field + " : " + shown + " " + *test.alert;
        EXPECT_FALSE(imported);
        EXPECT_EQ(Alerts(), std::vector<std::string>{alert});
        // A Yes is queued, but the refusal comes before the question, although Loyer exists
        // already.
        EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty());
        EXPECT_EQ(set.Count(), 1);
        EXPECT_EQ(+read.amount, 7);
        EXPECT_EQ(+read.limit, 500);
    }
}

} // namespace
