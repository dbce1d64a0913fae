// The group's transfer text over an in-memory group: settings keys, record-set blocks, budget
// lines with their cell notes, the reader's frame, the header check and the export's forms.

#include "foundation/CPErrorCode.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPText.h"
#include "foundation/DateFunctions.h"
#include "foundation/SystemUtilities.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLDeviseDataStructure.h"
#include "model/account/tests/TransferTextFixture.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupeImportState.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserTitresSet.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string Repeat(char c, size_t count)
{
    return std::string(count, c);
}

// Each test gets a new fixture, so it starts from a fresh in-memory group whose reference currency
// is EUR. Texts go in through Import and come back through Export or the group's getters, with no
// file on disk.
class GroupTransferText : public ::testing::Test {
protected:
    // Two decimals give the amounts the export tests look for, such as "1234,50" and "-3,00".
    void SetUp() override { mGroupe.SetAmountDecimals(2); }

    // The group stays the same from one call to the next, so a second import in a test works on
    // what the first one left. The member stream is replaced by each call and holds the text while
    // the group reads it.
    bool Import(std::string_view text)
    {
        mStream = StreamOf(text);
        return mGroupe.ImportFromText(*mStream, kXmdFormWin);
    }
    // The UTF-8 lines inside a "GROUPE" block.
    bool ImportBlock(std::initializer_list<std::string_view> lines)
    {
        return Import("<GROUPE>\r\n" + TextOf(lines) + "</GROUPE>\r\n");
    }
    // Level 1 puts one tab before the "GROUPE" line and indents what is inside it accordingly.
    std::string Export(bool withDizorod = false)
    {
        CPHandleStream stream{true, true};
        mGroupe.ExportToText(stream, 1, kXmdFormWin, withDizorod);
        return StreamBytes(stream);
    }
    std::vector<std::string> ExportLines() { return LinesOf(Export()); }
    static bool HasLine(const std::vector<std::string>& lines, std::string_view line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Writes the record straight into the set, without going through an import. The id comes from
    // the set, so a test has to keep the returned value to address the line later, for instance to
    // build a block that replaces it. Cells are stored in the order given.
    int16_t AddPoste(std::string_view name, std::initializer_list<BudgetItem> cells = {}, int16_t color = 0)
    {
        VRLUserPostesSet& postes = mGroupe.GetPostesSet();
        const int16_t id = postes.NewUniqueId();
        Poste poste;
        poste.color = color;
        CPArray_T<BudgetItem> items;
        for (const BudgetItem& cell : cells)
            items.AppendItem(cell);
        Str255 recordName = Str255::FromUtf8(name);
        postes.AddRecordWithItems(id, recordName, poste, items, nullptr);
        return id;
    }
    static BudgetItem Cell(uint16_t month, uint16_t year, double amount)
    {
        BudgetItem cell;
        cell.month = month;
        cell.year = year;
        cell.amount = amount;
        return cell;
    }
    // Without styles the note carries no style handle at all, which is how a test saves plain text
    // over a styled note.
    void SaveNote(int16_t poste, int32_t key, std::string_view text, std::string_view styles = {})
    {
        CPText note;
        note.SetCharacters(NewHandleFromData(text.data(), uint32_t(text.size())));
        // An empty view stands for no style and not for a style block of zero bytes.
        if (!styles.empty())
            note.SetStyles(NewHandleFromData(styles.data(), uint32_t(styles.size())));
        VRLSmallNoteInfos placement;
        placement.left = 10;
        mGroupe.SetSmallNote(kSmallNoteOwnerBudget, poste, key, note, placement);
    }
    // The note's characters; "(none)" without a note.
    std::string NoteText(int16_t poste, int32_t key, VRLSmallNoteInfos* placement = nullptr)
    {
        CPText note;
        VRLSmallNoteInfos infos;
        if (!mGroupe.GetSmallNote(kSmallNoteOwnerBudget, poste, key, note, infos))
            return "(none)";
        if (placement != nullptr)
            *placement = infos;
        if (note.GetCharacters() == nullptr)
            return {};
        // The lock holds while the bytes are copied into the string, since the data pointer is
        // used directly.
        HandleLock lock(note.GetCharacters());
        return std::string(reinterpret_cast<const char*>(lock.GetData()),
                           GetHandleSize(note.GetCharacters()));
    }
    // The month sits in the low seven bits and the year above them: March 2024 is 2024 * 128 + 3 =
    // 259075. Months up to 12 cannot run into the year.
    static int32_t Key(int32_t month, int32_t year) { return year * 128 + month; }

    // A "PBDG" block of one line with the given cell lines (each "DATA" block's inside).
    static std::string PosteBlock(std::string_view id, std::string_view name,
                                  std::initializer_list<std::string> cells, std::string_view color = "3")
    {
        // The id, amounts and colour are passed as text so that a test can give values that do not
        // read, such as the id "0x". The name is turned into Windows-1252 because the imports here
        // read the Windows form. The budget's COUNT follows the number of cells passed; a test
        // that wants another count has to patch the text.
        std::string text = "<PBDG>\r\n<COUNT>1</COUNT>\r\n<POSTE>\r\n" + Element("ID", id) +
                           "\r\n<DATA>\r\n" + Element("Nom", port::Utf8ToWin1252(name)) + "\r\n" +
                           Element("Couleur", color) + "\r\n</DATA>\r\n<BUDGET>\r\n" +
                           Element("COUNT", std::to_string(cells.size())) + "\r\n";
        for (const std::string& cell : cells)
            text += "<DATA>\r\n" + cell + "</DATA>\r\n";
        return text + "</BUDGET>\r\n</POSTE>\r\n</PBDG>\r\n";
    }
    static std::string CellLines(int month, int year, std::string_view amount,
                                 std::initializer_list<std::string> note = {})
    {
        // The note's COUNT is the number of pieces, so no argument and one empty piece are
        // different texts: the first gives COUNT 0, which leaves a stored note alone, the second
        // gives COUNT 1 with an empty TEXT, which removes it.
        std::string text = Element("MOIS", std::to_string(month)) + "\r\n" +
                           Element("ANNEE", std::to_string(year)) + "\r\n" + Element("MONTANT", amount) +
                           "\r\n<NOTE>\r\n" + Element("COUNT", std::to_string(note.size())) + "\r\n";
        for (const std::string& piece : note)
            text += Element("TEXT", piece) + "\r\n";
        return text + "</NOTE>\r\n";
    }
    // Takes text whose lines already carry their line ends, as PosteBlock builds it, where
    // ImportBlock takes separate lines.
    bool ImportRaw(const std::string& inside) { return Import("<GROUPE>\r\n" + inside + "</GROUPE>\r\n"); }

    // Declared before the group, so it is built first and destroyed after it.
    CPScriptedDialogServices mUser;
    MemoryGroupe mGroupe{"EUR"};
    std::unique_ptr<CPHandleStream> mStream;
};

} // namespace

// Runs one import per row into the same group and reads back the one field the key sets. A row
// that expects 0 after a row that gave 1 also shows that the earlier value does not linger.
TEST_F(GroupTransferText, KeysReadByTheirRules)
{
    // The accessor widens its field to 64 bits, so bytes, signed 16-bit values and dates go
    // through one comparison without being cut a second time.
    struct Case {
        std::string_view key;
        std::string_view value;
        std::function<int64_t(VRLUserPreferences&)> field;
        int64_t expected;
    };
    // The lambda's return type is deduced as a plain value, so the caller gets a copy and does not
    // depend on the local after the call.
    const auto backup = [](VRLUserPreferences& g) {
        BackupPrefs p;
        return g.GetBackupPrefs(p);
    };
    const auto envoi = [](VRLUserPreferences& g) {
        EnvoiSoldesPrefs p;
        return g.GetEnvoiSoldesPrefs(p);
    };
    const auto active = [&](VRLUserPreferences& g) { return int64_t(backup(g).active); };
    const auto echeancier = [](VRLUserPreferences& g) {
        EcheancierPrefs p;
        return int64_t(g.GetEcheancierPrefs(p).automatic);
    };
    // Only the exact "YES" switches a flag on. Numbers are cut to the width of their field: 258
    // leaves 2 in a byte and -1 leaves 255; in a signed 16-bit field 70000 becomes 70000 - 65536 =
    // 4464 and 40000 becomes -25536. The backup interval is wider and keeps 40000. Letters inside
    // a number are skipped, so "1a2" reads as 12. A send date that does not exist gives 0.
    const Case cases[] = {
        {"BACKUP_ACTIF", "YES", active, 1},
        {"BACKUP_ACTIF", "yes", active, 0},
        {"BACKUP_ACTIF", "1", active, 0},
        {"BACKUP_ACTIF", "", active, 0},
        {"ECHEANCIER_AUTO", "YES", echeancier, 1},
        {"BACKUP_DATE", "05/03/07", [&](VRLUserPreferences& g) { return int64_t(backup(g).date); },
         MakeDate(5, 3, 2007)},
        {"BACKUP_INTERVAL", "40000", [&](VRLUserPreferences& g) { return int64_t(backup(g).interval); },
         40000},
        {"ENVOISOLDES_METHODE", "258", [&](VRLUserPreferences& g) { return int64_t(envoi(g).byte0); }, 2},
        {"ENVOISOLDES_METHODE", "-1", [&](VRLUserPreferences& g) { return int64_t(envoi(g).byte0); }, 255},
        {"ENVOISOLDES_METHODE", "1a2", [&](VRLUserPreferences& g) { return int64_t(envoi(g).byte0); }, 12},
        {"ENVOISOLDES_EMAIL_INTERVAL", "70000",
         [&](VRLUserPreferences& g) { return int64_t(envoi(g).int520); }, 4464},
        {"ENVOISOLDES_EMAIL_INTERVAL", "40000",
         [&](VRLUserPreferences& g) { return int64_t(envoi(g).int520); }, -25536},
        {"ENVOISOLDES_EMAIL_DATE", "31/02/07",
         [&](VRLUserPreferences& g) { return int64_t(envoi(g).int516); }, 0},
    };
    // The key and value are printed with a failure, as the rows share the same two checks.
    for (const Case& c : cases) {
        ASSERT_TRUE(ImportBlock({Element(c.key, c.value)})) << c.key << " " << c.value;
        EXPECT_EQ(c.field(mGroupe), c.expected) << c.key << " " << c.value;
    }
}

// An import sets the preferences as a whole: a key that is not in the text does not keep the
// group's old value but goes back to its starting one. The address name and the automatic flag are
// set first so that this reset can be seen.
TEST_F(GroupTransferText, KeysTheTextLacksComeBackToTheirStart)
{
    VRLOwnerAddress address;
    SetPString(address.lines[1], "Martin");
    mGroupe.SetAdresse(address);
    EcheancierPrefs echeancier;
    echeancier.automatic = 1;
    mGroupe.SetEcheancierPrefs(echeancier);

    // The start value of the backup date is the current time, so the test brackets it between a
    // reading taken before the import and one taken after.
    const int32_t before = GetCurrentDateTime();
    ASSERT_TRUE(ImportBlock({Element("BACKUP_DATE", "31/02/07"), Element("ADRESSE_VILLE", Repeat('v', 40)),
                             Element("adresse_nom", "lower case is no key")}));
    BackupPrefs backup;
    mGroupe.GetBackupPrefs(backup);
    EXPECT_EQ(backup.active, 0);
    EXPECT_GE(backup.date, before); // the date that does not read leaves the start time
    EXPECT_LE(backup.date, GetCurrentDateTime());
    EXPECT_EQ(backup.interval, 7);
    mGroupe.GetAdresse(address);
    // "Martin" is gone although the text holds a similar key in lower case: key names match by
    // exact case.
    EXPECT_EQ(PStringView(address.lines[1]), "");
    EXPECT_EQ(PStringView(address.lines[6]), Repeat('v', 31)); // cut to its field
    mGroupe.GetEcheancierPrefs(echeancier);
    EXPECT_EQ(echeancier.automatic, 0);
    EnvoiSoldesPrefs envoi;
    mGroupe.GetEnvoiSoldesPrefs(envoi);
    // These keys were not in the text either, so the fields show their starting values, 1 and 8.
    EXPECT_EQ(envoi.byte0, 1);
    EXPECT_EQ(envoi.int520, 8);
}

// Checks where reading stops and what a failed read leaves behind. The city serves as the probe:
// it changes only when an import succeeds.
TEST_F(GroupTransferText, FrameEndsAtTheClosingTagOrTheEndAndFailsOnABrokenLine)
{
    // The franc is there to be removed: after an import whose text has no currency block the code
    // is no longer in the set.
    mGroupe.AddDevise(2, "FRF");
    // Reads the group anew at each call, so the same lambda shows the state after each import.
    const auto city = [this] {
        VRLOwnerAddress address;
        return std::string(PStringView(mGroupe.GetAdresse(address).lines[6]));
    };
    // Nothing after the closing tag is read.
    ASSERT_TRUE(Import("<GROUPE>\r\n" + Element("ADRESSE_VILLE", "Lyon") + "\r\n</GROUPE>\r\n" +
                       Element("ADRESSE_VILLE", "Nantes") + "\r\n"));
    EXPECT_EQ(city(), "Lyon");
    EXPECT_FALSE(mGroupe.GetDevisesSet().NameExists(Str255::FromBytes("FRF")));
    // A text that simply ends is read to its end.
    ASSERT_TRUE(Import("<GROUPE>\r\n" + Element("ADRESSE_VILLE", "Brest")));
    EXPECT_EQ(city(), "Brest");
    // A line that does not read, before either: nothing applied.
    EXPECT_FALSE(Import("<GROUPE>\r\n" + Element("ADRESSE_VILLE", "Paris") + "\r\n\r\n</GROUPE>\r\n"));
    // Here the text stops inside an element, with no closing tag for the value. That is not the
    // same as a text that ends after a complete line, which is accepted above.
    EXPECT_FALSE(Import("<GROUPE>\r\n" + Element("ADRESSE_VILLE", "Paris") + "\r\n<ADRESSE_PAYS>Fr"));
    // The city line was read before the broken one in both texts, yet its value was not taken:
    // preference keys reach the group only once the reading has succeeded.
    EXPECT_EQ(city(), "Brest");
    // Not a group's text.
    EXPECT_FALSE(Import("<COMPTE>\r\n</COMPTE>\r\n"));
    EXPECT_FALSE(Import(""));
    // The percentage is cut, not rounded: 1234 of 5000 is 24.68 and gives 24.
    EXPECT_EQ(GroupeImportProgress(1234, 5000), 24);
    // The largest 32-bit sizes still give 100, though the position times 100 does not fit in 32
    // bits.
    EXPECT_EQ(GroupeImportProgress(INT32_MAX, INT32_MAX), 100);
}

// Uses a group of its own because the fixture's reference is EUR. An import removes the franc from
// a group that merely lists it, but here the franc is the reference that the other rates rest on,
// so its record has to stay.
TEST_F(GroupTransferText, FrancGoesButNeverTheReferenceCurrency)
{
    MemoryGroupe franc{"FRF"};
    franc.AddDevise(2, "EUR");
    mStream = StreamOf("<GROUPE>\r\n</GROUPE>\r\n");
    ASSERT_TRUE(franc.ImportFromText(*mStream, kXmdFormWin));
    EXPECT_TRUE(franc.GetDevisesSet().Exists(kReferenceDeviseId));
}

// Covers how a block's records meet those of the group with the same id, and what remains after a
// failure part way. Unlike the preference keys, records go into the group as they are read, so a
// later failure does not take them back.
TEST_F(GroupTransferText, RecordSetBlocksMergeByIdAndCheckTheirClosingTag)
{
    // The values are chosen to tell fields apart: the text will bring a new rate only, so the
    // symbol and the name must come out as they are set here.
    Devise devise;
    devise.rate = 2.0;
    SetPString(devise.symbol, "$");
    Str255 usd = Str255::FromBytes("USD");
    mGroupe.GetDevisesSet().AddRecord(2, usd, devise, nullptr);

    // The first block is empty and the second, with the same tag, still gets read: a COUNT of 0 is
    // valid and a tag may come twice.
    ASSERT_TRUE(ImportBlock({"<DEVI>", Element("COUNT", "0"), "</DEVI>", "<DEVI>", Element("COUNT", "1"),
                             "<RESOURCE>", Element("ID", "2"), "<DATA>", Element("Taux", "1,25"), "</DATA>",
                             "</RESOURCE>", "</DEVI>", "<SEL>", Element("ADRESSE_TEL", "0102"), "</SEL>"}));
    Devise read;
    mGroupe.GetDevisesSet().ReadRecord(2, read);
    // The decimal comma of "1,25" is read as 1.25 and replaces the old rate of 2.0.
    EXPECT_EQ(read.rate, 1.25);
    EXPECT_EQ(read.base, 1.0);
    EXPECT_EQ(PStringView(read.symbol), "$");
    Str255 name;
    EXPECT_EQ(mGroupe.GetDevisesSet().GetName(2, name).View(), "USD");
    VRLOwnerAddress address;
    EXPECT_EQ(PStringView(mGroupe.GetAdresse(address).lines[8]), "0102"); // "SEL" is no block

    // Another closing tag fails; the record read before stays.
    EXPECT_FALSE(ImportBlock({"<AFFE>", Element("COUNT", "1"), "<RESOURCE>", Element("ID", "7"), "<DATA>",
                              Element("Nom", "Vacances"), "</DATA>", "</RESOURCE>", "</CATE>"}));
    // The record was complete before the wrong closing tag came up, which is why it is there in
    // spite of the false result.
    EXPECT_TRUE(mGroupe.GetAffectationsSet().Exists(7));
    // A securities block reads and changes nothing.
    ASSERT_TRUE(ImportBlock({"<TITR>", Element("COUNT", "1"), "<RESOURCE>", Element("ID", "1"), "<DATA>",
                             Element("Nom", "Action"), "</DATA>", "</RESOURCE>", "</TITR>"}));
    EXPECT_EQ(mGroupe.GetTitresSet().Count(), 0);
    // A number that does not read ends the import with the field's error; the record stays.
    try {
        // This failure leaves by exception and not by a false result, so the call needs the try
        // block; the line after it is reached only if nothing was thrown.
        ImportBlock({"<DEVI>", Element("COUNT", "1"), "<RESOURCE>", Element("ID", "2"), "<DATA>",
                     Element("Base", "deux"), "</DATA>", "</RESOURCE>", "</DEVI>"});
        ADD_FAILURE() << "no error";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, 9);
    }
    EXPECT_TRUE(mGroupe.GetDevisesSet().Exists(2));
    // An id that is no record id fails.
    EXPECT_FALSE(ImportBlock({"<MODE>", Element("COUNT", "1"), "<RESOURCE>", Element("ID", "65537"), "<DATA>",
                              "</DATA>", "</RESOURCE>", "</MODE>"}));
}

// Currencies meet by their codes, whatever ids the clock gave the group's and the text's: each
// code once, the group's ids and names kept, in either order of the text's records.
TEST_F(GroupTransferText, CurrenciesMergeByCodeEachOnce)
{
    // The symbol is the first letter of the code, so the checks below can tell a symbol that came
    // from the text from one the group already had.
    const auto resource = [](std::string_view id, std::string_view code, std::string_view rate) {
        return "<RESOURCE>\r\n" + Element("ID", id) + "\r\n<DATA>\r\n" + Element("Nom", code) + "\r\n" +
               Element("Taux", rate) + "\r\n" + Element("Symbol", code.substr(0, 1)) +
               "\r\n</DATA>\r\n</RESOURCE>\r\n";
    };
    // The text's euro under another id than the group's reference, its dollar under an id the
    // group has not, its franc under the id of the group's dollar.
    const std::string euro = resource("7", "EUR", "6,55957");
    const std::string dollar = resource("9", "USD", "0,92");
    const std::string franc = resource("5", "FRF", "0,15245");
    // Both orders matter because of id 5. With the franc first, its id is already taken by the
    // group's dollar before the text's dollar is seen; with the dollar first, the match by code
    // has been made by then. The dollar comes twice in either order and must still end up as one
    // record.
    for (const bool francFirst : {true, false}) {
        SCOPED_TRACE(francFirst);
        MemoryGroupe groupe{"EUR"};
        groupe.AddDevise(5, "USD", 0.9);
        groupe.AddDevise(6, "CHF", 0.95);
        const std::string records =
            francFirst ? franc + euro + dollar + dollar : dollar + euro + dollar + franc;
        mStream = StreamOf("<GROUPE>\r\n<DEVI>\r\n" + Element("COUNT", "4") + "\r\n" + records +
                           "</DEVI>\r\n</GROUPE>\r\n");
        ASSERT_TRUE(groupe.ImportFromText(*mStream, kXmdFormWin));

        VRLUserDevisesSet& devises = groupe.GetDevisesSet();
        std::vector<std::string> names;
        // Positions count from 1. The names are sorted afterwards because the order of the records
        // depends on the order of the text.
        for (int16_t position = 1; position <= devises.Count(); ++position) {
            Str255 name;
            names.push_back(devises.GetName(devises.IdAt(position, false), name).ToUtf8());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"CHF", "EUR", "FRF", "USD"}));
        Str255 name;
        EXPECT_EQ(devises.GetName(5, name).ToUtf8(), "USD");
        EXPECT_EQ(devises.GetName(kReferenceDeviseId, name).ToUtf8(), "EUR");
        Devise read;
        devises.ReadRecord(5, read);
        // The text's rate replaced the group's 0.9, while the record kept the group's id 5 and not
        // the text's 9.
        EXPECT_DOUBLE_EQ(read.rate, 0.92);
        EXPECT_EQ(PStringView(read.symbol), "U");
        // The reference keeps its rate; its symbol is the text's.
        devises.ReadRecord(kReferenceDeviseId, read);
        EXPECT_DOUBLE_EQ(read.rate, 1.0);
        EXPECT_EQ(PStringView(read.symbol), "E");
        // Looked up by code, since the id the franc received is not known beforehand; what counts
        // is that it is not the dollar's.
        const int16_t francId =
            groupe.FindDeviseId(VRLUserPreferences::PStringToDeviseCode(Str255::FromBytes("FRF").GetPtr()));
        EXPECT_NE(francId, 5);
        devises.ReadRecord(francId, read);
        EXPECT_DOUBLE_EQ(read.rate, 0.15245);
    }
}

// A block whose id the group knows replaces the colour and the cells of that line but keeps its
// name and its place. An unknown id adds a line.
TEST_F(GroupTransferText, BudgetLinesAddNewIdsAndReplaceKnownOnes)
{
    const int16_t known = AddPoste("Loisirs", {Cell(1, 2024, 10), Cell(2, 2024, 20)}, 5);
    // The second line makes the position check meaningful: if the known line were removed and
    // added again, it would end up behind this one.
    AddPoste("Maison");
    VRLUserPostesSet& postes = mGroupe.GetPostesSet();
    const int16_t knownPosition = postes.PositionOf(known);

    // Five cells go in and two come out. March comes twice, with 1,5 and then 4, and the last one
    // wins; January comes after it and has to be sorted to the front; the months 13 and 0 are
    // dropped without failing the import.
    ASSERT_TRUE(
        ImportRaw(PosteBlock(std::to_string(known), "Autre nom",
                             {CellLines(3, 2025, "1,5"), CellLines(1, 2025, "2"), CellLines(3, 2025, "4"),
                              CellLines(13, 2025, "9"), CellLines(0, 2025, "9")},
                             "6")));
    Str255 name;
    EXPECT_EQ(postes.GetName(known, name).View(), "Loisirs");
    EXPECT_EQ(postes.PositionOf(known), knownPosition);
    Poste poste;
    CPArray_T<BudgetItem> cells;
    postes.ReadRecordWithItems(known, poste, cells);
    EXPECT_EQ(poste.color, 6);
    ASSERT_EQ(cells.GetCount(), 2u); // sorted, the later March kept, months 13 and 0 left out
    EXPECT_EQ(cells.GetItem(1).month, 1);
    EXPECT_EQ(cells.GetItem(2).amount, 4.0);
    // A line takes 24 bytes plus 16 for each cell, here 56, so the dropped cells left no space
    // behind in the record.
    EXPECT_EQ(postes.GetSize(known), 24 + 16 * 2);

    ASSERT_TRUE(ImportRaw(PosteBlock("40", "Maison", {CellLines(6, 2025, "-3")})));
    ASSERT_TRUE(postes.Exists(40));
    // Names are unique in the set: "Maison" is taken by another id, so the new line gets a number
    // after its name.
    EXPECT_EQ(postes.GetName(40, name).View(), "Maison 1");
    EXPECT_EQ(postes.PositionOf(40), postes.Count()); // before the end node, after the others

    // COUNT 0 empties the line's cells.
    ASSERT_TRUE(ImportRaw(PosteBlock(std::to_string(known), "Loisirs", {})));
    CPArray_T<BudgetItem> emptied;
    postes.ReadRecordWithItems(known, poste, emptied);
    EXPECT_EQ(emptied.GetCount(), 0u);
}

// After these refusals the last check reads the known line again: its cell from before must still
// be there, so a block's cells replace the old ones only after they have been read completely.
TEST_F(GroupTransferText, BrokenBudgetLinesFail)
{
    const int16_t known = AddPoste("Loisirs", {Cell(1, 2024, 10)});
    // Amounts are stricter than the numeric preference keys: letters after the digits fail the
    // block here, where "1a2" was read as 12 there.
    EXPECT_FALSE(ImportRaw(PosteBlock(std::to_string(known), "Loisirs", {CellLines(2, 2025, "12abc")})));
    EXPECT_FALSE(ImportRaw(PosteBlock("0x", "Loisirs", {})));
    // More cells than a line can count.
    std::string block = PosteBlock("9", "Trop", {});
    // PosteBlock writes the count of the cells it gets, so the large count is patched into the
    // finished text. 65536 is one more than 16 bits can hold.
    const std::string count = Element("COUNT", "0") + "\r\n</BUDGET>";
    block.replace(block.find(count), count.size(), Element("COUNT", "65536"));
    EXPECT_FALSE(ImportRaw(block));
    // The line 0 (categories under no line) is read and left.
    EXPECT_TRUE(ImportRaw(PosteBlock("0", "Sans poste", {CellLines(1, 2025, "1")})));
    // Passes when there is no record 0 as well as when there is one without content.
    EXPECT_FALSE(mGroupe.GetPostesSet().Exists(0) && mGroupe.GetPostesSet().GetSize(0) > 0);
    Poste poste;
    CPArray_T<BudgetItem> cells;
    mGroupe.GetPostesSet().ReadRecordWithItems(known, poste, cells);
    EXPECT_EQ(cells.GetCount(), 1u); // the failed blocks left the line's cells alone
}

// A note's text is split into pieces that are put back together without a separator.
TEST_F(GroupTransferText, CellNotesJoinTheirPiecesAndRestoreEscapes)
{
    const int16_t poste = AddPoste("N");
    const std::string id = std::to_string(poste);
    // Escapes are restored whatever their case, as "<cr>" and "<Tab>" show, but piece by piece:
    // "<C" and "R>" form an escape only after joining and therefore stay as plain characters.
    ASSERT_TRUE(ImportRaw(PosteBlock(id, "N",
                                     {CellLines(12, 2005, "1", {"abc", "def"}),
                                      CellLines(1, 2006, "1", {"a<cr><lf>b<Tab>c", "x<C", "R>"})})));
    VRLSmallNoteInfos placement;
    // A value the import would not produce, so that the -1 below proves the placement was really
    // filled in. The text holds no position, and the note gets the starting one.
    placement.left = 99;
    EXPECT_EQ(NoteText(poste, Key(12, 2005), &placement), "abcdef");
    EXPECT_EQ(placement.left, -1);
    EXPECT_EQ(placement.top, -1);
    EXPECT_EQ(placement.width, 200);
    EXPECT_EQ(placement.height, 120);
    EXPECT_EQ(placement.visible, 1);
    EXPECT_EQ(NoteText(poste, Key(1, 2006)), "a\r\nb\tcx<CR>");
    CPResourceSet& texts = *mGroupe.GetRecordSets()->notesText;
    Str255 name;
    // The note's record is named after its budget line, month and year.
    EXPECT_EQ(texts.GetName(texts.IdAt(1, true), name).View(), "N-12/2005");

    // COUNT 0 keeps the note; one empty piece removes it.
    ASSERT_TRUE(ImportRaw(PosteBlock(id, "N", {CellLines(12, 2005, "1"), CellLines(1, 2006, "1", {""})})));
    EXPECT_EQ(NoteText(poste, Key(12, 2005)), "abcdef");
    EXPECT_EQ(NoteText(poste, Key(1, 2006)), "(none)");
    // The removed note is gone from the set of texts and from the set of placements alike; one
    // entry is left in each, for December.
    EXPECT_EQ(texts.Count(), 1);
    EXPECT_EQ(mGroupe.GetRecordSets()->notesInfos->Count(), 1);
}

// Follows one note through saving, saving again and deletion, once per clock reading. Each round
// deletes its note at the end, so the next one starts with empty note sets.
TEST_F(GroupTransferText, NotesOfBudgetCells)
{
    const int16_t poste = AddPoste("Loisirs");
    CPResourceSet& texts = *mGroupe.GetRecordSets()->notesText;
    CPResourceSet& styles = *mGroupe.GetRecordSets()->notesStyle;
    // A new record's id starts from the clock: readings whose first id has a low byte of 0, is 0
    // itself or is the highest. The cell must hold the note whatever id it got.
    const uint64_t ticks[] = {256, 512, 65280, 65535, 65534, 1};
    for (const uint64_t tick : ticks) {
        SCOPED_TRACE(tick);
        // Turns sixtieths of a second into milliseconds. The added 1 makes up for the division
        // rounding down: tick 256 gives 4266, which converts back to 255, while 4267 converts back
        // to 256.
        port::SetFrozenMillisecondCounter(tick * 1000 / 60 + 1);
        SaveNote(poste, Key(3, 2024), "styled", "runs");
        EXPECT_EQ(styles.Count(), 1);
        // Saved again without style: the old runs go with the old text.
        SaveNote(poste, Key(3, 2024), "plain");
        // The real clock returns before the first ASSERT, which would leave the test at once and
        // otherwise keep the clock frozen for later tests.
        port::SetFrozenMillisecondCounter(std::nullopt);
        EXPECT_EQ(styles.Count(), 0);
        EXPECT_EQ(NoteText(poste, Key(3, 2024)), "plain");
        PosteExtraItem item;
        ASSERT_TRUE(mGroupe.GetPosteExtraItem(poste, 3, 2024, item));
        const int16_t noteId = PosteExtraItemNoteId(item);
        // An id of 0 in the cell means that it has no note, so a new note must not be given that
        // id.
        EXPECT_NE(noteId, 0);
        EXPECT_TRUE(texts.Exists(noteId));

        // Another kind is not the group's.
        CPText text;
        VRLSmallNoteInfos placement;
        EXPECT_FALSE(mGroupe.GetSmallNote(kSmallNoteOwnerOperation, poste, Key(3, 2024), text, placement));
        mGroupe.DeleteSmallNote(kSmallNoteOwnerBudget, poste, Key(3, 2024));
        EXPECT_EQ(NoteText(poste, Key(3, 2024)), "(none)");
        EXPECT_EQ(texts.Count(), 0);
        // Deleting the note does not delete the cell's extra item: it is still found, with its
        // note id set back to 0.
        ASSERT_TRUE(mGroupe.GetPosteExtraItem(poste, 3, 2024, item));
        EXPECT_EQ(PosteExtraItemNoteId(item), 0);
    }
}

TEST_F(GroupTransferText, ExportWritesTheFormsTheImportReads)
{
    const int16_t poste = AddPoste("Loisirs", {Cell(1, 2024, 1234.5), Cell(2, 2024, -3)}, 4);
    // Notes are written in pieces of 200 characters, so 450 give 200, 200 and 50: hence the COUNT
    // of 3 and the piece of 50 checked below.
    SaveNote(poste, Key(1, 2024), Repeat('a', 450));
    // The return is character 200 and so belongs to the first piece, with "c" alone in the second.
    // The length is counted before escaping, so the piece is written whole as 199 letters and
    // "<CR>". This keeps an escape from being split, which the import could not restore.
    SaveNote(poste, Key(2, 2024), Repeat('b', 199) + "\r" + "c");
    const std::vector<std::string> lines = ExportLines();
    EXPECT_TRUE(HasLine(lines, "\t\t\t\t\t\t" + Element("MONTANT", "1234,50")));
    EXPECT_TRUE(HasLine(lines, "\t\t\t\t\t\t" + Element("MONTANT", "-3,00")));
    EXPECT_TRUE(HasLine(lines, "\t\t" + Element("BACKUP_DATE", "")));
    EXPECT_TRUE(HasLine(lines, "\t\t" + Element("NOM", "Famille")));
    EXPECT_TRUE(HasLine(lines, "\t\t\t\t\t\t\t" + Element("COUNT", "3")));
    EXPECT_TRUE(HasLine(lines, "\t\t\t\t\t\t\t" + Element("TEXT", Repeat('a', 50))));
    EXPECT_TRUE(HasLine(lines, "\t\t\t\t\t\t\t" + Element("TEXT", Repeat('b', 199) + "<CR>")));
    EXPECT_FALSE(HasLine(lines, "\t\t<DIZOROD>"));
    EXPECT_TRUE(HasLine(lines, "\t\t<SEL >"));
    EXPECT_EQ(lines.front(), "\t<GROUPE>");
}

// Exports a group, reads the text into an empty one and exports that again. Comparing the two
// texts whole covers ids, order and formats at once, without a check per field.
TEST_F(GroupTransferText, ExportedGroupReadsBackIntoAnotherGroup)
{
    const int16_t poste = AddPoste("Loisirs", {Cell(1, 2024, 12.25), Cell(5, 2025, -7)}, 4);
    SaveNote(poste, Key(5, 2025), "une note\r\nsur deux lignes\t!");
    Str255 category = Str255::FromBytes("Cinéma");
    Categorie record;
    mGroupe.GetCategoriesSet().AddRecord(12, category, record, nullptr);
    // The link goes by names, so the category and the budget line both have to exist before this
    // call.
    ASSERT_TRUE(mGroupe.SetCategoriePoste(category, Str255::FromBytes("Loisirs"), false));
    VRLOwnerAddress address;
    SetPString(address.email, "nom@exemple.fr");
    mGroupe.SetAdresse(address);
    BackupPrefs backup;
    backup.active = 1;
    backup.date = MakeDate(1, 2, 2031);
    backup.interval = 14;
    mGroupe.SetBackupPrefs(backup);
    const std::string first = Export();

    // The same file name in another folder: the export writes "Famille" as NOM, and the two texts
    // have to match to the byte.
    CPFileSpec other;
    MakeFileSpecFromPath(Str255::FromBytes("\\Ailleurs\\Famille.GDC").GetPtr(), other);
    MemoryGroupe target{"EUR", &other};
    target.SetAmountDecimals(2);
    mStream = StreamOf(first);
    ASSERT_TRUE(target.ImportFromText(*mStream, kXmdFormWin));
    CPHandleStream again{true, true};
    target.ExportToText(again, 1, kXmdFormWin, false);
    EXPECT_EQ(StreamBytes(again), first);
    Str255 line;
    // Also asks the group itself, so the link between category and line is seen to work and not
    // just to be repeated in the text.
    EXPECT_TRUE(target.GetCategoriePoste(category, line));
    EXPECT_EQ(line.View(), "Loisirs");
}

namespace {

// Works with real files in a test folder, because the header check belongs to ImportTransferFile
// and ImportFromText starts at the "GROUPE" tag.
class GroupTransferFile : public FileTestFolder {
protected:
    // Writes a complete transfer file with the given header. The extra lines go before the content
    // type, and the postal code is the only value inside, so that a test can see whether the
    // group's part was read.
    CPFileSpec Write(std::string_view name, std::string_view type, std::string_view version,
                     std::string_view extra = "")
    {
        const std::string text = "<XMD>\r\n\t<HEADER>\r\n" + std::string(extra) + "\t\t" +
                                 Element("CONTENT_TYPE", type) + "\r\n\t\t" +
                                 Element("CONTENT_VERS", version) + "\r\n\t</HEADER>\r\n\t<GROUPE>\r\n\t\t" +
                                 Element("ADRESSE_CP", "75001") + "\r\n\t</GROUPE>\r\n</XMD>\r\n";
        Make(std::string(name) + ".XMD", text);
        return File(name, FourCharLo(".XMD"));
    }

    CPScriptedDialogServices mUser;
    MemoryGroupe mGroupe{"EUR"};
};

} // namespace

TEST_F(GroupTransferFile, HeaderDecidesWhatImports)
{
    // Type and version are compared as exact text: another case, a space at the end, or "2.0" in
    // place of "2" is enough to refuse the file.
    for (const auto& [type, version] :
         {std::pair{"COMPTE", "2"}, {"Groupe", "2"}, {"GROUPE ", "2"}, {"GROUPE", "2.0"}}) {
        // Forgets the alerts of the previous row, so that the count of 1 holds for this file
        // alone.
        mUser.ClearCalls();
        EXPECT_FALSE(mGroupe.ImportTransferFile(Write("refused", type, version))) << type << version;
        ASSERT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
        EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert)[0].text,
                  "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu.");
    }
    mUser.ClearCalls();
    // The type and version are right here, but a further element in front of them refuses the file
    // as well, and this time without an alert.
    EXPECT_FALSE(mGroupe.ImportTransferFile(Write("version", "GROUPE", "2", "\t\t<VERSION>2</VERSION>\r\n")));
    EXPECT_TRUE(mUser.CallsOf(CPDialogCallKind::kAlert).empty());

    const CPFileSpec readOnly = Write("lecture", "GROUPE", "2");
    // The import only reads, so a file without write permission has to be accepted.
    std::filesystem::permissions(Disk("lecture.XMD"), std::filesystem::perms::owner_read);
    EXPECT_TRUE(mGroupe.ImportTransferFile(readOnly));
    VRLOwnerAddress address;
    EXPECT_EQ(PStringView(mGroupe.GetAdresse(address).lines[5]), "75001");
}

// The currencies a new group takes from its models and those of an imported group text meet
// by code in either order: the models before the import, or the import before the models.
TEST_F(GroupTransferFile, ModelCurrenciesAndImportedOnesMeetOnceEitherWay)
{
    // The model gives the dollar 0,92 and the text below gives it 0,95, so the final rate tells
    // which of the two came last.
    Make("USD.TXT", "Nom\tTaux\tBase\tMonnaie\tSymbol\r\nUSD\t0,92\t1\tDollar US\t$\r\n");
    const std::string text = "<GROUPE>\r\n<DEVI>\r\n" + Element("COUNT", "2") + "\r\n<RESOURCE>\r\n" +
                             Element("ID", "1") + "\r\n<DATA>\r\n" + Element("Nom", "EUR") +
                             "\r\n</DATA>\r\n</RESOURCE>\r\n<RESOURCE>\r\n" + Element("ID", "9") +
                             "\r\n<DATA>\r\n" + Element("Nom", "USD") + "\r\n" + Element("Taux", "0,95") +
                             "\r\n</DATA>\r\n</RESOURCE>\r\n</DEVI>\r\n</GROUPE>\r\n";
    for (const bool modelsFirst : {true, false}) {
        SCOPED_TRACE(modelsFirst);
        MemoryGroupe groupe{"EUR"};
        VRLUserDevisesSet& devises = groupe.GetDevisesSet();
        const VRLDeviseDataStructure description(devises);
        // ASSERT_TRUE inside the lambda leaves only the lambda; the test goes on and its later
        // checks then show the failure too.
        const auto importModel = [&] {
            ASSERT_TRUE(
                VRLContainer::ImportModeleFile(File("USD", FourCharLo(".TXT")), devises, description));
        };
        if (modelsFirst)
            importModel();
        const std::unique_ptr<CPHandleStream> stream = StreamOf(text);
        ASSERT_TRUE(groupe.ImportFromText(*stream, kXmdFormWin));
        if (!modelsFirst)
            importModel();
        EXPECT_EQ(devises.Count(), 2);
        EXPECT_TRUE(devises.NameExists(Str255::FromBytes("USD")));
        // A name clash is settled by adding a number, so a dollar that was added a second time
        // would show up as "USD 1".
        EXPECT_FALSE(devises.NameExists(Str255::FromBytes("USD 1")));
        Devise read;
        devises.ReadRecord(devises.IdByName(Str255::FromBytes("USD")), read);
        // Whichever comes second updates the existing dollar: the text's 0.95 after the models,
        // the model's 0.92 after the import.
        EXPECT_DOUBLE_EQ(read.rate, modelsFirst ? 0.95 : 0.92);
    }
}

// A model file a person picks in the assistant is read as every imported text: its bytes by
// ReadForeignText, its numbers by the register's rule; what does not read refuses the file,
// naming its line, and adds nothing.
TEST_F(GroupTransferFile, ModelFileReadsAsEveryImportedTextOrAddsNothing)
{
    // A null alert marks a file that must be accepted; otherwise the field holds a part of the
    // message expected with the refusal.
    struct Case {
        const char* label;
        std::string line; // the file's second line, its bytes as written
        double rate;      // 0 when nothing is added
        const char* alert;
    };
    // The space's bytes and the digits after them are separate literals because a hex escape takes
    // in as many hex digits as follow, so "\xA0150" would be read as one escape. The line with the
    // zero byte is given its length of 9, as a string built from the pointer alone would end after
    // "US".
    const Case cases[] = {
        {"points group thousands", "USD\t1.150,00", 1150, nullptr},
        {"UTF-8 no-break space",
         "USD\t1\xC2\xA0"
         "150,00",
         1150, nullptr},
        {"UTF-8 narrow no-break space",
         "USD\t1\xE2\x80\xAF"
         "150,00",
         1150, nullptr},
        {"no groups", "USD\t1150,00", 1150, nullptr},
        {"no number", "USD\t12x", 0,
         "Ligne 2, colonne «\u00A0Taux\u00A0» : «\u00A012x\u00A0» n'est pas un nombre."},
        {"a Greek name", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\t1,00", 0, "U+0391 à la ligne 2"},
        {"a zero byte", std::string("US\0D\t1,00", 9), 0, "U+0000 à la ligne 2"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        Make("USD.TXT", "Nom\tTaux\r\n" + test.line + "\r\n");
        // A new group per row keeps a dollar accepted in one row from being found in the next.
        MemoryGroupe groupe{"EUR"};
        VRLUserDevisesSet& devises = groupe.GetDevisesSet();
        // Counted beforehand, as the group already has its reference currency; a refused file must
        // leave this number as it was.
        const int16_t before = devises.Count();
        const VRLDeviseDataStructure description(devises);
        mUser.ClearCalls();
        const bool imported =
            VRLContainer::ImportModeleFile(File("USD", FourCharLo(".TXT")), devises, description);
        const std::vector<CPDialogCall> alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
        if (test.alert == nullptr) {
            EXPECT_TRUE(imported);
            EXPECT_TRUE(alerts.empty());
            Devise read;
            devises.ReadRecord(devises.IdByName(Str255::FromBytes("USD")), read);
            EXPECT_DOUBLE_EQ(read.rate, test.rate);
            continue;
        }
        EXPECT_FALSE(imported);
        EXPECT_EQ(alerts.size(), 1u);
        // A loop in place of an index, so that a run without alerts is reported by the count above
        // and does not read past the end of the vector.
        for (const CPDialogCall& alert : alerts)
            EXPECT_NE(alert.text.find(test.alert), std::string::npos) << alert.text;
        EXPECT_EQ(devises.Count(), before);
    }
}
