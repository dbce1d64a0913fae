// The blocks of the account import: record sets merged by id, the notes of the notes module,
// operations with their split lines and small notes, and the whole account's round trip.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPText.h"
#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/tests/ErrorCapture.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteImportState.h"
#include "model/account/CompteTransferSets.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/account/tests/NotedCompte.h"
#include "model/account/tests/TransferTextFixture.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/totals/CriteriaMatching.h"
#include "model/totals/VRLSelectionMask.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Adds to the transfer fixture a second account, mNoted, whose small notes a test can look up in a
// map by operation and line position.
class ImportBlocksTest : public TransferTextTest {
protected:
    void SetUp() override
    {
        TransferTextTest::SetUp();
        mNoted.Initialise(true);
    }

    // Puts the lines between the opening and closing line of an account, so the callers write only
    // the blocks under test.
    bool ImportInto(NotedCompte& compte, const std::string& lines)
    {
        return Import(compte, "<COMPTE>\r\n" + lines + "</COMPTE>\r\n");
    }
    bool ImportNoted(std::initializer_list<std::string_view> lines)
    {
        return ImportInto(mNoted, TextOf(lines));
    }

    // Walks the account in its own order and keeps each record with its position, because the
    // small notes are keyed by position. The records are copies and do not follow later changes.
    std::vector<std::pair<OperationRecord, int32_t>> Operations(VRLCompte& compte)
    {
        std::vector<std::pair<OperationRecord, int32_t>> found;
        OperationRecord operation;
        int32_t position = 0;
        for (bool more = compte.GetFirstOperation(operation, position); more;
             more = compte.GetNextOperation(operation, position))
            found.emplace_back(operation, position);
        return found;
    }
    // Finds the split lines by the operation's number, so the record must come from the account
    // and not be one that was only filled in.
    std::vector<SousOperationRecord> SplitLines(VRLCompte& compte, const OperationRecord& operation)
    {
        std::vector<SousOperationRecord> lines;
        SousOperationRecord line;
        int32_t position = 0;
        for (bool more = compte.GetFirstSousOperation(operation.header.number, line, position); more;
             more = compte.GetNextSousOperation(operation.header.number, line, position))
            lines.push_back(line);
        return lines;
    }

    // Declared before the account that is built on it.
    MemoryCompteFiles mNotedFiles;
    NotedCompte mNoted{mNotedFiles};
};

// Labels are stored as Pascal strings in Windows-1252; the result is UTF-8 to match the literals.
std::string Label(const uint8_t* text)
{
    return port::Win1252ToUtf8(PStringView(text));
}

// The DATA block of those elements, then a NOTE block of those chunks.
std::string DataAndNote(const std::vector<std::string>& data, const std::vector<std::string>& chunks)
{
    std::string text = "<DATA>\r\n";
    // The elements are turned from UTF-8 into Windows-1252, the encoding the import reads. The
    // note chunks below go in as given.
    for (const std::string& line : data)
        text += port::Utf8ToWin1252(line) + "\r\n";
    // The count comes from the chunks themselves, so this helper cannot write a wrong one; tests
    // that need a wrong count spell the block out.
    text += "</DATA>\r\n<NOTE>\r\n" + Element("COUNT", std::to_string(chunks.size())) + "\r\n";
    for (const std::string& chunk : chunks)
        text += Element("TEXT", chunk) + "\r\n";
    return text + "</NOTE>\r\n";
}

// An operation block with those DATA elements, note chunks and split-line blocks.
std::string OperationBlock(const std::vector<std::string>& data, const std::vector<std::string>& chunks = {},
                           const std::vector<std::string>& splitLines = {})
{
    // The parts stand in the order the import demands: data, note, split lines. The split-line
    // part is written with a count of 0 when there are none.
    std::string text = "<OPERATION>\r\n" + DataAndNote(data, chunks) + "<SOUSOPS>\r\n" +
                       Element("COUNT", std::to_string(splitLines.size())) + "\r\n";
    for (const std::string& line : splitLines)
        text += line;
    return text + "</SOUSOPS>\r\n</OPERATION>\r\n";
}

// A split line has data and a note like an operation, but no further level below it.
std::string SplitLineBlock(const std::vector<std::string>& data, const std::vector<std::string>& chunks = {})
{
    return "<SOUSOP>\r\n" + DataAndNote(data, chunks) + "</SOUSOP>\r\n";
}

// A negative count means the real number of operations. Another value is written as it is, so a
// block can claim more or fewer than it holds.
std::string OperationsBlock(const std::vector<std::string>& operations, int count = -1)
{
    std::string text = "<OPERATIONS>\r\n" +
                       Element("COUNT", std::to_string(count < 0 ? int(operations.size()) : count)) + "\r\n";
    for (const std::string& operation : operations)
        text += operation;
    return text + "</OPERATIONS>\r\n";
}

// The id stands before the name, an order the import insists on. Each chunk becomes one TEXT line.
std::string NoteResource(const std::string& id, const std::string& name,
                         const std::vector<std::string>& chunks)
{
    std::string text = "<RESOURCE>\r\n" + Element("ID", id) + "\r\n" + Element("NAME", name) +
                       "\r\n<NOTE>\r\n" + Element("COUNT", std::to_string(chunks.size())) + "\r\n";
    for (const std::string& chunk : chunks)
        text += Element("TEXT", chunk) + "\r\n";
    return text + "</NOTE>\r\n</RESOURCE>\r\n";
}

std::string NotesBlock(const std::vector<std::string>& resources)
{
    std::string text = "<NOTES>\r\n" + Element("COUNT", std::to_string(resources.size())) + "\r\n";
    for (const std::string& resource : resources)
        text += resource;
    return text + "</NOTES>\r\n";
}

std::string NoteText(VRLCompte& compte, int16_t id)
{
    CPResourceSet& notes = compte.GetNotesTextSet();
    std::string bytes(notes.GetSize(id), '\0');
    // An empty note has no bytes to read, so the read is skipped and the result is an empty
    // string.
    if (!bytes.empty())
        notes.ReadRecord(id, bytes.data(), int32_t(bytes.size()));
    return bytes;
}

} // namespace

TEST_F(ImportBlocksTest, CategoryBlockOfTheWorkedExample)
{
    // The lines are indented with tabs as in a written file, so the import has to look past
    // leading white space. The empty Poste must not stop the record.
    ASSERT_TRUE(ImportBlock({"\t\t<CATE>", "\t\t\t<COUNT>1</COUNT>", "\t\t\t<RESOURCE>", "\t\t\t\t<ID>5</ID>",
                             "\t\t\t\t<DATA>", "\t\t\t\t\t<Nom>Essence</Nom>", "\t\t\t\t\t<Type>1</Type>",
                             "\t\t\t\t\t<Poste></Poste>", "\t\t\t\t\t<Objectif>300,00</Objectif>",
                             "\t\t\t\t\t<Couleur>3</Couleur>", "\t\t\t\t</DATA>", "\t\t\t</RESOURCE>",
                             "\t\t</CATE>"}));
    CPResourceSet& categories = mCompte.GetCategoriesSet();
    // The record takes the id 5 from the text, not the next free one.
    ASSERT_TRUE(categories.Exists(5));
    Str255 name;
    EXPECT_EQ(categories.GetName(5, name).View(), "Essence");
    Categorie category;
    categories.ReadRecord(5, &category, int32_t(sizeof category));
    EXPECT_EQ(category.kind, 1);
    // The amount uses a decimal comma in the text. The unary plus hands the macro a copy of the
    // value instead of a reference to the field.
    EXPECT_EQ(+category.objective, 300.0);
    EXPECT_EQ(category.color, 3);
}

TEST_F(ImportBlocksTest, RecordSetBlocksNeedTheirCountAndTheirOwnClosingTag)
{
    const std::string essence =
        "<RESOURCE>\r\n<ID>5</ID>\r\n<DATA>\r\n<Nom>Essence</Nom>\r\n</DATA>\r\n</RESOURCE>\r\n";
    struct Case {
        std::string block;
        bool imported;
        // A failed import keeps what it had already added, so the number can be 1 even where the
        // result is false.
        int16_t categories; // afterwards
    };
    // A count of -1 reads as none, while a missing count fails. Count 2 with one record fails but
    // leaves that record. Count 0 with a record fails at once, because the closing line is
    // expected next. The closing tag must be the block's own, and one trailing space is enough to
    // spoil it.
    const std::vector<Case> cases = {
        {"<CATE>\r\n<COUNT>0</COUNT>\r\n</CATE>\r\n", true, 0},
        {"<CATE>\r\n<COUNT>-1</COUNT>\r\n</CATE>\r\n", true, 0},
        {"<CATE>\r\n</CATE>\r\n", false, 0},
        {"<CATE>\r\n<COUNT>1</COUNT>\r\n" + essence + "</CATE>\r\n", true, 1},
        {"<CATE>\r\n<COUNT>2</COUNT>\r\n" + essence + "</CATE>\r\n", false, 1},
        {"<CATE>\r\n<COUNT>0</COUNT>\r\n" + essence + "</CATE>\r\n", false, 0},
        {"<CATE>\r\n<COUNT>1</COUNT>\r\n" + essence + "</AFFE>\r\n", false, 1},
        {"<TIER>\r\n<COUNT>0</COUNT>\r\n</AFFE>\r\n", false, 0},
        {"<CATE>\r\n<COUNT>0</COUNT>\r\n</CATE> \r\n", false, 0},
        // Blocks no step reads are passed over line by line.
        {"<cate>\r\n<COUNT>1</COUNT>\r\n" + essence + "</cate>\r\n", true, 0},
        {"<SEL>\r\n<COUNT>1</COUNT>\r\n" + essence + "</SEL>\r\n", true, 0},
    };
    for (const Case& c : cases) {
        // Each case gets an account of its own, since the records a failed case leaves would
        // change the next count.
        MemoryCompteFiles files;
        MemoryCompte compte{files};
        compte.Initialise(true);
        EXPECT_EQ(Import(compte, "<COMPTE>\r\n" + c.block + "</COMPTE>\r\n"), c.imported) << c.block;
        EXPECT_EQ(compte.GetCategoriesSet().Count(), c.categories) << c.block;
    }
}

TEST_F(ImportBlocksTest, RecordsMergeByIdAndNamesStayUnique)
{
    Str255 name = Str255::FromUtf8("Essence");
    Categorie category;
    // The account already holds "Essence" under id 9, while the text brings the same name under id
    // 5.
    mCompte.GetCategoriesSet().AddRecord(9, name, &category, int32_t(sizeof category), nullptr);
    ASSERT_TRUE(ImportBlock({"<CATE>",      "<COUNT>1</COUNT>", "<RESOURCE>",
                             "<ID>5</ID>",  "<DATA>",           "<Nom>Essence</Nom>",
                             "</DATA>",     "</RESOURCE>",      "</CATE>",
                             "<AFFE>",      "<COUNT>2</COUNT>", "<RESOURCE>",
                             "<ID>3</ID>",  "<DATA>",           "</DATA>",
                             "</RESOURCE>", "<RESOURCE>",       "<ID>4</ID>",
                             "<DATA>",      "</DATA>",          "</RESOURCE>",
                             "</AFFE>"}));
    // The incoming record gives way and gets a number; the record that was there keeps its name.
    EXPECT_EQ(mCompte.GetCategoriesSet().GetName(5, name).ToUtf8(), "Essence 1");
    EXPECT_EQ(mCompte.GetCategoriesSet().GetName(9, name).ToUtf8(), "Essence");
    // Both allocations come without a name. They get the set's default name, and the second is
    // numbered because the first has already taken it.
    EXPECT_EQ(mCompte.GetAffectationsSet().GetName(3, name).ToUtf8(), "Nouvelle affectation");
    EXPECT_EQ(mCompte.GetAffectationsSet().GetName(4, name).ToUtf8(), "Nouvelle affectation 1");
}

TEST_F(ImportBlocksTest, NoteTextLinesDecodeTheirEscapesInAnyCase)
{
    struct Case {
        const char* line;
        const char* notes; // the notes module's decoding
        const char* small; // the small notes' decoding
    };
    // The notes decoding works in passes: <cr> becomes CR LF, then <lf> is dropped, then <tab> is
    // replaced. So "<L<lf>F>" turns into "<LF>" and vanishes, and "<TA<lf>B>" ends as a tab, but
    // "<C<lf>R>" stays "<CR>" because its pass is over. The small notes turn each escape into its
    // one character, so no new escape can form. Unclosed escapes stay as text.
    const Case cases[] = {
        {"a<cr>b<Cr>c", "a\r\nb\r\nc", "a\rb\rc"},
        {"<cr><lf>", "\r\n", "\r\n"},
        {"<C<lf>R>", "<CR>", "<C\nR>"},
        {"<L<lf>F>", "", "<L\nF>"},
        {"<TA<lf>B>", "\t", "<TA\nB>"},
        {"<TAB<tab>>", "<TAB\t>", "<TAB\t>"},
        {"x<tAb>y<Lf>", "x\ty", "x\ty\n"},
        {"<cr", "<cr", "<cr"},
        {"< cr>", "< cr>", "< cr>"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Each decoder changes the string in place, so both start from a fresh copy of the line.
        Str255 notes = Str255::FromBytes(c.line);
        DecodeNoteTextLine(notes);
        EXPECT_EQ(notes.View(), c.notes) << c.line;
        Str255 small = Str255::FromBytes(c.line);
        DecodeSmallNoteLine(small);
        EXPECT_EQ(small.View(), c.small) << c.line;
    }
    // A full line loses nothing.
    std::string full;
    for (int i = 0; i < 63; ++i)
        full += "<cr>";
    // 63 escapes of 4 characters and 3 letters fill the 255 characters a line can hold.
    Str255 line = Str255::FromBytes(full + "abc");
    DecodeNoteTextLine(line);
    // Each escape shrinks from 4 characters to 2, so 126 + 3 = 129.
    EXPECT_EQ(line.GetLength(), 129);
}

TEST_F(ImportBlocksTest, NotesAreStoredUnderTheirIds)
{
    Str255 name = Str255::FromUtf8("Loyer");
    mCompte.GetNotesTextSet().AddRecord(2, name, "old", 3, nullptr);
    Str255 other = Str255::FromUtf8("Ancienne");
    mCompte.GetNotesTextSet().AddRecord(4, other, "old", 3, nullptr);
    // Made after the two notes were added, so it hears only what the import does.
    MessageRecorder messages(mCompte.GetNotesTextSet());
    ASSERT_TRUE(Import("<COMPTE>\r\n" +
                       NotesBlock({NoteResource("7", "Loyer", {"ab", "cd"}), NoteResource("8", "Vide", {}),
                                   NoteResource("4", "Ancienne", {"new"})}) +
                       "</COMPTE>\r\n"));
    // The chunks are joined without anything between them; line ends come only from escapes inside
    // the text.
    EXPECT_EQ(NoteText(mCompte, 7), "abcd");
    // Note 2 already has the name "Loyer", so the incoming note is numbered.
    EXPECT_EQ(mCompte.GetNotesTextSet().GetName(7, name).ToUtf8(), "Loyer 1");
    // A note of no chunks is still created, with a size of zero.
    ASSERT_TRUE(mCompte.GetNotesTextSet().Exists(8));
    EXPECT_EQ(NoteText(mCompte, 8), "");
    // This account has no operations, so a note of an id it holds is replaced, not moved to a new
    // id.
    EXPECT_EQ(NoteText(mCompte, 4), "new");
    EXPECT_EQ(mCompte.GetNotesTextSet().GetName(4, name).ToUtf8(), "Ancienne");
    // The existing note is written over in place: its data, then its name.
    std::vector<int32_t> numbers = messages.NumbersOf(FourCharHi("RSRC"));
    ASSERT_GE(numbers.size(), 2u);
    // Note 4 is the last of the block, so its two messages end the list whatever the two new notes
    // sent before.
    EXPECT_EQ((std::vector<int32_t>(numbers.end() - 2, numbers.end())), (std::vector<int32_t>{5, 6}));

    // Ids that name no note, or another one than written, fail the import.
    for (const char* id : {"0", "abc", "", "65537", "40000", "1a2"}) {
        // Kept to 16 bits, 65537 would turn into 1 and 40000 into -25536, so both would name
        // another note than the text says. "1a2" must not be read as 1 either.
        EXPECT_FALSE(Import("<COMPTE>\r\n" + NotesBlock({NoteResource(id, "X", {"x"})}) + "</COMPTE>\r\n"))
            << id;
    }
    EXPECT_EQ(NoteText(mCompte, 2), "old");
}

TEST_F(ImportBlocksTest, NoteOfThirtyTwoThousandLinesImports)
{
    // 32767 is the largest value of a signed 16-bit count.
    std::vector<std::string> chunks(32767, "a");
    ASSERT_TRUE(Import("<COMPTE>\r\n" + NotesBlock({NoteResource("3", "Long", chunks)}) + "</COMPTE>\r\n"));
    EXPECT_EQ(NoteText(mCompte, 3).size(), 32767u);
}

TEST_F(ImportBlocksTest, NotesBlockFaultsFail)
{
    const std::string good = NoteResource("3", "N", {"x"});
    // The blocks in turn: no count, a count above the number of notes, a note that promises two
    // lines and has one, the name before the id, and two closing tags in the wrong order. The
    // import must refuse each of them.
    for (const std::string& block : std::vector<std::string>{
             "<NOTES>\r\n</NOTES>\r\n", "<NOTES>\r\n<COUNT>2</COUNT>\r\n" + good + "</NOTES>\r\n",
             "<NOTES>\r\n<COUNT>1</COUNT>\r\n<RESOURCE>\r\n<ID>3</ID>\r\n<NAME>N</"
             "NAME>\r\n<NOTE>\r\n<COUNT>2</COUNT>\r\n"
             "<TEXT>x</TEXT>\r\n</NOTE>\r\n</RESOURCE>\r\n</NOTES>\r\n",
             "<NOTES>\r\n<COUNT>1</COUNT>\r\n<RESOURCE>\r\n<NAME>N</NAME>\r\n<ID>3</"
             "ID>\r\n<NOTE>\r\n<COUNT>0</COUNT>\r\n"
             "</NOTE>\r\n</RESOURCE>\r\n</NOTES>\r\n",
             "<NOTES>\r\n<COUNT>1</COUNT>\r\n<RESOURCE>\r\n<ID>3</ID>\r\n<NAME>N</"
             "NAME>\r\n<NOTE>\r\n<COUNT>0</COUNT>\r\n"
             "</RESOURCE>\r\n</NOTE>\r\n</NOTES>\r\n"}) {
        EXPECT_FALSE(Import("<COMPTE>\r\n" + block + "</COMPTE>\r\n")) << block;
    }
}

TEST_F(ImportBlocksTest, OperationsAreAddedWithTheirSplitLines)
{
    // Formats today's date the way the account does, for the operation whose text gives no date.
    const std::string today = [] {
        uint8_t text[kPStringMax + 1];
        DateToPString(GetCurrentDateTime(), text);
        return std::string(PStringView(text));
    }();
    // An account with no blocks at all imports without error.
    ASSERT_TRUE(ImportNoted({}));
    // Three operations: one without data, one with three split lines, and one whose state is no
    // known word. The middle one also states its number of split lines as a field, next to the
    // count of the block.
    ASSERT_TRUE(ImportInto(
        mNoted,
        OperationsBlock(
            {OperationBlock({}),
             OperationBlock({Element("Libellé", "Courses"), Element("Montant", "-30,00"),
                             Element("Statut", "pointé"), Element("Mois", "mars"),
                             Element("Catégorie", "Alimentation"), Element("Nbr de sous-opérations", "3")},
                            {},
                            {SplitLineBlock({Element("Montant", "12-")}),
                             SplitLineBlock({Element("Montant", "1.2.3"), Element("Mois", "13")}),
                             SplitLineBlock({Element("Libellé", "Reste"), Element("Montant", "-19,23"),
                                             Element("Catégorie", "")})}),
             OperationBlock({Element("Statut", "x")})})));
    const auto operations = Operations(mNoted);
    ASSERT_EQ(operations.size(), 3u);

    const OperationRecord& empty = operations[0].first;
    OperationDefaults defaults;
    mNoted.GetDefaultValues(defaults);
    uint8_t date[kPStringMax + 1];
    EXPECT_EQ(PStringView(DateToPString(empty.date.Stored(), date)), today);
    // Without a state in the text, the operation gets the account's default one.
    EXPECT_EQ(empty.state, defaults.state);
    // The quantity starts at 1, not 0.
    EXPECT_EQ(+empty.quantity, 1.0);
    EXPECT_EQ(empty.splitCount, 0);

    const OperationRecord& courses = operations[1].first;
    EXPECT_EQ(Label(courses.label), "Courses");
    EXPECT_EQ(courses.state, 2);
    EXPECT_EQ(courses.month, 3);
    // The account had no category of this name, so the import made one and the operation points to
    // it.
    EXPECT_NE(+courses.categoryId, 0);
    EXPECT_EQ(courses.splitCount, 3);
    // The three lines give -12 + 1.23 - 19.23 = -30.
    EXPECT_DOUBLE_EQ(courses.splitSum, -30.0);
    const std::vector<SousOperationRecord> lines = SplitLines(mNoted, courses);
    ASSERT_EQ(lines.size(), 3u);
    // The lines are numbered from 1 within their operation, in the order of the text.
    EXPECT_EQ(+lines[0].header.number, 1);
    EXPECT_EQ(+lines[1].header.number, 2);
    EXPECT_EQ(+lines[2].header.number, 3);
    // A minus sign behind the number counts as well: "12-" is -12.
    EXPECT_EQ(+lines[0].amount, -12.0);
    // Only the first point is the decimal one; the later point is dropped, so "1.2.3" reads as
    // 1.23.
    EXPECT_EQ(+lines[1].amount, 1.23);
    EXPECT_EQ(lines[1].month, 3); // "13" keeps the operation's month
    // A line without the category field takes the operation's category.
    EXPECT_EQ(+lines[0].categoryId, courses.categoryId);
    // The field is there but empty, which sets no category instead of taking the operation's.
    EXPECT_EQ(+lines[2].categoryId, 0);
    EXPECT_EQ(Label(lines[2].label), "Reste");

    // A state that is no known word becomes 1.
    EXPECT_EQ(operations[2].first.state, 1);
    // Note blocks with a count of zero must not create empty notes.
    EXPECT_TRUE(mNoted.notes.empty());
}

TEST_F(ImportBlocksTest, UnreadableAmountRaisesAndKeepsWhatCameBefore)
{
    // The bad amount sits in the split line of the second operation, after that operation's own
    // data were read.
    const std::string text = OperationsBlock(
        {OperationBlock({Element("Montant", "5")}),
         OperationBlock({Element("Montant", "7")}, {}, {SplitLineBlock({Element("Montant", "12 EUR")})})});
    // An amount with other text behind the number raises an error; it does not merely make the
    // import answer false.
    EXPECT_EQ(ErrorCodeOf([&] { ImportInto(mNoted, text); }), 9);
    const auto operations = Operations(mNoted);
    // The second operation is already in the account when its line fails, and stays there without
    // lines.
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[1].first.splitCount, 0);
}

TEST_F(ImportBlocksTest, SmallNotesAreJoinedDecodedAndStored)
{
    // The first chunk ends with escapes, the second with an escape that is never closed. The last
    // split line has two chunks, both empty.
    ASSERT_TRUE(ImportInto(
        mNoted, OperationsBlock(
                    {OperationBlock({Element("Libellé", "Opération avec note")}, {"ab<cr><lf>", "c<TAB"},
                                    {SplitLineBlock({Element("Libellé", "Une ligne de vingt-trois")}, {"x"}),
                                     SplitLineBlock({}, {"", ""})})})));
    const auto operations = Operations(mNoted);
    ASSERT_EQ(operations.size(), 1u);
    const int32_t position = operations[0].second;
    // One note for the operation and one for the first line; chunks that join to nothing store no
    // note.
    ASSERT_EQ(mNoted.notes.size(), 2u);
    // A note is found by its kind, the operation's position and the line's position, which is 0
    // for the operation itself.
    const auto& operationNote = mNoted.notes.at({FourCharLo("oper"), position, 0});
    // The escapes are decoded and the chunks joined, while the unclosed "<TAB" stays as text.
    EXPECT_EQ(operationNote.bytes, "ab\r\nc<TAB");
    SousOperationRecord line;
    int32_t linePosition = 0;
    ASSERT_TRUE(mNoted.GetFirstSousOperation(operations[0].first.header.number, line, linePosition));
    const auto& lineNote = mNoted.notes.at({FourCharLo("ssop"), position, linePosition});
    EXPECT_EQ(lineNote.bytes, "x");
    // The text carries no place or size for the note window, so the checks here and below expect
    // the initial values.
    EXPECT_EQ(lineNote.infos.left, -1);
    EXPECT_EQ(lineNote.infos.top, -1);
    EXPECT_EQ(lineNote.infos.width, 200);
    EXPECT_EQ(lineNote.infos.height, 120);
    EXPECT_EQ(+lineNote.infos.visible, 1);
}

TEST_F(ImportBlocksTest, ASplitLineNoteLandsInTheAccountsNoteRecords)
{
    MemoryCompteFiles files;
    // This plain account keeps its small notes in its own record sets, where mNoted would collect
    // them in a map.
    MemoryCompte compte{files};
    compte.Initialise(true);
    ASSERT_TRUE(
        Import(compte, "<COMPTE>\r\n" +
                           OperationsBlock({OperationBlock(
                               {Element("Libellé", "Opération")}, {},
                               {SplitLineBlock({Element("Libellé", "Une ligne de vingt-trois")}, {"x"})})}) +
                           "</COMPTE>\r\n"));
    const auto operations = Operations(compte);
    ASSERT_EQ(operations.size(), 1u);
    const std::vector<SousOperationRecord> lines = SplitLines(compte, operations[0].first);
    ASSERT_EQ(lines.size(), 1u);
    // This field of the split line holds the id under which both the note's text and its window
    // record are stored; 0 would mean no note.
    const int16_t id = lines[0].reserved162;
    ASSERT_NE(id, 0);
    EXPECT_EQ(compte.GetSmallNotesTextSet().GetSize(id), 1u);
    // The window record is found under the same id as the text, so the two sets must stay in step.
    EXPECT_EQ(compte.GetSmallNotesInfosSet().GetSize(id), 12u);
    VRLSmallNoteInfos infos{};
    compte.GetSmallNotesInfosSet().ReadRecord(id, &infos, int32_t(sizeof infos));
    EXPECT_EQ(infos.left, -1);
    EXPECT_EQ(infos.top, -1);
    EXPECT_EQ(infos.width, 200);
    EXPECT_EQ(infos.height, 120);
    EXPECT_EQ(+infos.visible, 1);
    Str255 name;
    // The note is named after the line's label, cut to its first 16 characters.
    EXPECT_EQ(std::string(compte.GetSmallNotesTextSet().GetName(id, name).View()), "Une ligne de vin");
}

TEST_F(ImportBlocksTest, OperationBlockFaultsFailAndKeepWhatWasAdded)
{
    const std::string data = "<OPERATION>\r\n<DATA>\r\n</DATA>\r\n";
    const std::string note = "<NOTE>\r\n<COUNT>0</COUNT>\r\n</NOTE>\r\n";
    const std::string noSplit = "<SOUSOPS>\r\n<COUNT>0</COUNT>\r\n</SOUSOPS>\r\n";
    const std::string line = SplitLineBlock({});
    struct Case {
        std::string operations;
        size_t added;
    };
    // In turn: the note is missing, the split lines are missing, there is one line more than
    // counted, two closing tags are swapped, a closing tag is in small letters, and the count is
    // one too high. In the last case the opening tag is in small letters, so no operation is
    // added.
    const std::vector<Case> cases = {
        {"<OPERATIONS>\r\n<COUNT>1</COUNT>\r\n" + data + noSplit + "</OPERATION>\r\n</OPERATIONS>\r\n", 1},
        {"<OPERATIONS>\r\n<COUNT>1</COUNT>\r\n" + data + note + "</OPERATION>\r\n</OPERATIONS>\r\n", 1},
        {"<OPERATIONS>\r\n<COUNT>1</COUNT>\r\n" + data + note + "<SOUSOPS>\r\n<COUNT>1</COUNT>\r\n" + line +
             line + "</SOUSOPS>\r\n</OPERATION>\r\n</OPERATIONS>\r\n",
         1},
        {"<OPERATIONS>\r\n<COUNT>1</COUNT>\r\n" + data + note + "<SOUSOPS>\r\n<COUNT>1</COUNT>\r\n" + line +
             "</OPERATION>\r\n</SOUSOPS>\r\n</OPERATIONS>\r\n",
         1},
        {"<OPERATIONS>\r\n<COUNT>1</COUNT>\r\n" + data + note + noSplit + "</operation>\r\n</OPERATIONS>\r\n",
         1},
        {"<OPERATIONS>\r\n<COUNT>2</COUNT>\r\n" + data + note + noSplit + "</OPERATION>\r\n</OPERATIONS>\r\n",
         1},
        {"<OPERATIONS>\r\n<COUNT>1</COUNT>\r\n<operation>\r\n", 0},
    };
    for (const Case& c : cases) {
        MemoryCompteFiles files;
        MemoryCompte compte{files};
        compte.Initialise(true);
        EXPECT_FALSE(Import(compte, "<COMPTE>\r\n" + c.operations + "</COMPTE>\r\n")) << c.operations;
        // An operation goes into the account once its data are read, so a fault further on in its
        // block does not take it out again.
        EXPECT_EQ(Operations(compte).size(), c.added) << c.operations;
    }
    // The text ends right after the last operation.
    EXPECT_FALSE(Import("<COMPTE>\r\n<OPERATIONS>\r\n<COUNT>1</COUNT>\r\n" + data + note + noSplit +
                        "</OPERATION>\r\n"));
    // The closing tag of the account as the very last line, without a line end.
    EXPECT_TRUE(Import("<COMPTE>\r\n" + OperationsBlock({}) + "</COMPTE>"));
}

TEST_F(ImportBlocksTest, FailingBlockWriteRaises)
{
    // Makes the account's file refuse writes, as a full disk would.
    mFiles.failBlockWrites = true;
    // A write that fails is raised as an exception, unlike a fault in the text, which makes Import
    // answer false.
    EXPECT_THROW(Import("<COMPTE>\r\n" + OperationsBlock({OperationBlock({})}) + "</COMPTE>\r\n"),
                 CPException);
    mFiles.failBlockWrites = false;
}

namespace {

// A record of that id and name in the set, filled from field texts through the set's descriptor.
void AddRecordWithFields(VRLCompte& compte, size_t setIndex, int16_t id, const char* name,
                         const std::vector<std::pair<const char*, std::string>>& fields)
{
    const CompteTransferSet& row = GetCompteTransferSets()[setIndex];
    // The descriptor knows the fields by name and turns texts into stored values, the same way the
    // import fills a record.
    const std::unique_ptr<CPResourceStructure> descriptor = row.makeDescriptor(compte);
    CPResourceSet& set = descriptor->GetResourceSet();
    // A block size below zero is taken as zero, which gives an empty block instead of a huge one
    // after the conversion to size_t.
    std::vector<uint8_t> block(size_t(std::max<int32_t>(set.GetRecordBlockSize(), 0)), 0);
    Str255 recordName = Str255::FromUtf8(name);
    // The record goes in first, all zero, because SetFieldFromText changes a stored record by its
    // id.
    set.AddRecord(id, recordName, block.data(), int32_t(block.size()), nullptr);
    for (const auto& [field, text] : fields) {
        int16_t index = 0;
        // A misspelt field name stops the helper here, before an unset index is used.
        ASSERT_TRUE(descriptor->FindFieldByName(Str255::FromUtf8(field), index)) << field;
        Str255 value = Str255::FromUtf8(text);
        descriptor->SetFieldFromText(&id, index, value);
    }
}

// The type must have exactly four characters, so a short one carries its space, as in "SEL ". The
// cast gives FourCharLo the array of five, with the end mark, that it takes.
size_t SetIndexOf(const char* type)
{
    const auto sets = GetCompteTransferSets();
    for (size_t i = 0; i < sets.size(); ++i) {
        if (sets[i].type == FourCharLo(*reinterpret_cast<const char(*)[5]>(type)))
            return i;
    }
    // No set of that type: the result is one past the last index and must not be used to index the
    // list.
    return sets.size();
}

// The text from the opening to the closing line of "COMPTE".
std::string CompteBlock(const std::string& text)
{
    // What stands before the opening tag is left out, so two exports compare by the account alone.
    const size_t start = text.find("<COMPTE>");
    return text.substr(start, text.find("</COMPTE>") - start);
}

} // namespace

TEST_F(ImportBlocksTest, WholeAccountComesBackIdenticalWhenExportedAgain)
{
    NotedCompte& source = mNoted;
    // From here on a record is added before the ones that name it: the cheque book before its
    // mode, the categories before the split line, the sheet before its filters. The fields refer
    // to records by name.
    AddRecordWithFields(source, SetIndexOf("TIER"), 1, "Boulangerie", {});
    AddRecordWithFields(source, SetIndexOf("CATE"), 5, "Essence", {{"Objectif", "300,00"}, {"Couleur", "3"}});
    AddRecordWithFields(source, SetIndexOf("CATE"), 6, "Loyer", {{"Type", "1"}});
    AddRecordWithFields(source, SetIndexOf("AFFE"), 2, "Maison", {{"Objectif", "12,50"}});
    AddRecordWithFields(source, SetIndexOf("DEST"), 3, "Livret", {});
    AddRecordWithFields(source, SetIndexOf("CHQS"), 4, "Carnet 1",
                        {{"Préfixe", "AB"}, {"N° du premier", "1000"}, {"Nombre de chèques", "25"}});
    // "Chequier" holds the name of the cheque book added just before.
    AddRecordWithFields(source, SetIndexOf("MODE"), 7, "Chèque",
                        {{"Chequier", "Carnet 1"}, {"No carte", "1234"}});
    AddRecordWithFields(source, SetIndexOf("SPDF"), 8, "Part essence",
                        {{"Libellé", "Essence"}, {"Catégorie", "Essence"}, {"Montant", "10,00"}});
    // The month filter has one letter for each month, January first: this schedule runs in January
    // and December only.
    AddRecordWithFields(source, SetIndexOf("AUTO"), 9, "Loyer mensuel",
                        {{"Libellé", "Loyer"},
                         {"Montant", "-700,00"},
                         {"Prochaine date", "05/02/2027"},
                         {"Filtres mois", "ONNNNNNNNNNO"},
                         {"Catégorie", "Loyer"},
                         {"Mode", "Chèque"},
                         {"Sous-opérations prédéfinies", "Part essence"},
                         {"Limité dans le temps", "Oui"},
                         {"Date limite", "05/12/2055"}});
    AddRecordWithFields(source, SetIndexOf("PDEF"), 10, "Plein",
                        {{"Libellé", "Plein"}, {"Affectation", "Maison"}});
    AddRecordWithFields(source, SetIndexOf("TITR"), 11, "Action",
                        {{"Code ISIN", "FR0000000001"}, {"Solde initial", "1000,00"}});
    AddRecordWithFields(source, SetIndexOf("LIBM"), 12, "CB",
                        {{"Libellé", "CARTE"}, {"Catégorie", "Essence"}});
    AddRecordWithFields(source, SetIndexOf("SIMU"), 13, "Prime",
                        {{"Libellé", "Prime"}, {"Montant", "500,00"}});
    AddRecordWithFields(source, SetIndexOf("SEL "), 14, "Grosses dépenses", {{"Montant mini", "100,00"}});
    AddRecordWithFields(source, SetIndexOf("FLTS"), 15, "Feuille", {});
    AddRecordWithFields(source, SetIndexOf("FLTR"), 16, "Filtre a", {{"Feuille de filtres", "Feuille"}});
    AddRecordWithFields(source, SetIndexOf("FLTR"), 17, "Filtre b", {{"Feuille de filtres", "Feuille"}});
    Str255 noteName = Str255::FromUtf8("Mémo");
    // The memo holds a line end and a tab, characters that must pass through the escapes and come
    // back.
    const std::string memo = "Ligne 1\r\nLigne 2\tfin";
    source.GetNotesTextSet().AddRecord(20, noteName, memo.data(), int32_t(memo.size()), nullptr);

    // The counter spreads the cases: three states, two categories, split lines on every fourth
    // operation and a note on every tenth, so that many combinations occur.
    for (int i = 0; i < 200; ++i) {
        OperationRecord operation;
        InitOperationForCompte(operation, source, false);
        operation.amount = -1.5 * i;
        operation.state = uint8_t(i % 3);
        operation.categoryId = i % 2 == 0 ? 5 : 6;
        const Str255 label = Str255::FromUtf8("Opération " + std::to_string(i));
        // Copies the length byte along with the characters, hence the + 1.
        std::memcpy(operation.label, label.GetPtr(), size_t(label.GetLength()) + 1);
        int32_t position = 0;
        source.AddOperation(operation, position, false);
        if (i % 4 == 0) {
            for (int j = 0; j < 2; ++j) {
                SousOperationRecord line;
                InitSousOperationOf(line, operation);
                // Two lines of -0.75 * i add up to the operation's -1.5 * i.
                line.amount = -0.75 * i;
                int32_t linePosition = 0;
                source.AddSousOperation(position, line, linePosition);
                // Only the second line gets a note, so the import has to attach it to the right
                // one of the two.
                if (j == 1) {
                    CPText text(Str255::FromUtf8("note de ligne\r\n").GetPtr());
                    VRLSmallNoteInfos infos;
                    source.SetSmallNote(FourCharLo("ssop"), position, linePosition, text, infos);
                }
            }
        }
        if (i % 10 == 0) {
            // 450 characters are more than one Str255 holds, so the note needs several chunks in
            // the text.
            const std::string long_note(450, 'n');
            CPText text;
            text.SetCharacters(NewHandleFromData(long_note.data(), uint32_t(long_note.size())));
            source.SetSmallNote(FourCharLo("oper"), position, 0, text, VRLSmallNoteInfos{});
        }
    }
    const std::string first = Export(source);

    // The copy gets a path of its own, apart from the source's.
    MemoryCompteFiles files{[] {
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8("\\Copie\\Courant.CPT").GetPtr(), spec);
        return spec;
    }()};
    NotedCompte copy{files};
    copy.Initialise(true);
    ASSERT_TRUE(Import(copy, first));
    // The copy is exported again, so the comparison covers what the text can express, without a
    // check for each field.
    const std::string second = Export(copy);
    // The year must be written with four digits, or 2055 could come back as another century.
    EXPECT_NE(first.find("<Date limite>05/12/2055</Date limite>"), std::string::npos);
    EXPECT_EQ(CompteBlock(second), CompteBlock(first));
    // The count is checked as well, because two equal texts could both lack an operation.
    EXPECT_EQ(copy.GetOperationCount(), 200);
}

namespace {

// A record-set block of one record of that id and those DATA elements.
std::string SetBlock(const char* tag, int16_t id,
                     const std::vector<std::pair<const char*, const char*>>& fields)
{
    // The count is always 1, to match the single record written below.
    std::string text = std::string("<") + tag + ">\r\n<COUNT>1</COUNT>\r\n<RESOURCE>\r\n" +
                       Element("ID", std::to_string(id)) + "\r\n<DATA>\r\n";
    for (const auto& [name, value] : fields)
        text += port::Utf8ToWin1252(Element(name, value)) + "\r\n";
    return text + "</DATA>\r\n</RESOURCE>\r\n</" + tag + ">\r\n";
}

// Reads a field as the text an export would show, through a descriptor that lives only for this
// call.
std::string FieldText(VRLCompte& compte, const char* type, int16_t id, const char* field)
{
    const std::unique_ptr<CPResourceStructure> descriptor =
        GetCompteTransferSets()[SetIndexOf(type)].makeDescriptor(compte);
    int16_t index = 0;
    // This text equals no value the tests expect, so a wrong field name fails the comparison
    // instead of passing as an empty field.
    if (!descriptor->FindFieldByName(Str255::FromUtf8(field), index))
        return "<no field>";
    Str255 text;
    descriptor->GetFieldText(&id, index, text);
    return text.ToUtf8();
}

} // namespace

TEST_F(ImportBlocksTest, RecordSetSpecificsSurviveTheImport)
{
    // The blocks stand in the order their content needs: the cheque book before the modes that
    // name it, and the opening balance of the report after the security.
    ASSERT_TRUE(Import("<COMPTE>\r\n" + SetBlock("CHQS", 4, {{"Nom", "Carnet"}}) +
                       SetBlock("MODE", 7, {{"Nom", "Chèque"}, {"Chequier", "À la saisie"}}) +
                       SetBlock("MODE", 8, {{"Nom", "Virement"}, {"Chequier", "CARNET"}}) +
                       SetBlock("AUTO", 9, {{"Nom", "Loyer"}, {"Filtres mois", "ONNNNNNNNNNO"}}) +
                       SetBlock("TITR", 11, {{"Nom", "Action"}, {"Solde initial", "1000,00"}}) +
                       SetBlock("FLTR", 16, {{"Nom", "Filtre"}, {"Feuille de filtres", "Absente"}}) +
                       Element("REPORT_POINTE", "0") + "\r\n</COMPTE>\r\n"));
    // This text names no cheque book of the account, yet it comes back unchanged instead of being
    // lost.
    EXPECT_EQ(FieldText(mCompte, "MODE", 7, "Chequier"), "À la saisie");
    // The name was written in capitals; it finds the cheque book without regard to case, and the
    // record's own spelling comes back.
    EXPECT_EQ(FieldText(mCompte, "MODE", 8, "Chequier"), "Carnet");
    EXPECT_EQ(FieldText(mCompte, "AUTO", 9, "Filtres mois"), "ONNNNNNNNNNO");
    EXPECT_EQ(FieldText(mCompte, "TITR", 11, "Solde initial"), "1000,00");
    MontantSet report;
    // Adding a security with an initial balance of 1000 moves this opening balance. The
    // REPORT_POINTE of the text must have the last word, or the 1000 would be counted on top.
    EXPECT_EQ(mCompte.GetReport(report).pointe, 0.0);
    // A sheet not read yet files the filter in none: the base sheet.
    EXPECT_EQ(FieldText(mCompte, "FLTR", 16, "Feuille de filtres"), "");
}

TEST_F(ImportBlocksTest, AnUnknownPosteCreatesTheGroupsBudgetLine)
{
    Str255 category = Str255::FromUtf8("Essence");
    mGroupe.GetCategoriesSet().AddRecord(3, category, Categorie{}, nullptr);
    const Str255 poste = Str255::FromUtf8("Transport");
    // Makes sure the line is not there beforehand; otherwise the check after the import would
    // prove nothing.
    ASSERT_FALSE(mGroupe.GetPostesSet().NameExists(poste));
    ASSERT_TRUE(Import("<COMPTE>\r\n" + SetBlock("CATE", 5, {{"Nom", "Essence"}, {"Poste", "Transport"}}) +
                       "</COMPTE>\r\n"));
    // The budget line is created in the group, not in the account being imported.
    EXPECT_TRUE(mGroupe.GetPostesSet().NameExists(poste));
    EXPECT_EQ(FieldText(mCompte, "CATE", 5, "Poste"), "Transport");
}

TEST_F(ImportBlocksTest, FiltersOfOneSheetAreFiledEachInFrontOfTheOthers)
{
    ASSERT_TRUE(Import("<COMPTE>\r\n" + SetBlock("FLTS", 15, {{"Nom", "Feuille"}}) +
                       SetBlock("FLTR", 16, {{"Nom", "a"}, {"Feuille de filtres", "Feuille"}}) +
                       SetBlock("FLTR", 17, {{"Nom", "b"}, {"Feuille de filtres", "Feuille"}}) +
                       SetBlock("FLTR", 18, {{"Nom", "c"}, {"Feuille de filtres", "Feuille"}}) +
                       "</COMPTE>\r\n"));
    CPResourceSet& sheets = mCompte.GetFiltersSetsSet();
    std::vector<int16_t> filed;
    // The flat listing counts the sheets and the filters filed under them, from 1; only the
    // filters are kept.
    for (int16_t line = 1; line <= sheets.CountAll(true); ++line) {
        bool isSubRecord = false;
        const int16_t id = sheets.FlatIdAt(line, true, isSubRecord);
        if (isSubRecord)
            filed.push_back(id);
    }
    // Each filter goes to the front of its sheet: 16, then 17 before it, then 18 before both. The
    // order is thus the reverse of the text.
    EXPECT_EQ(filed, (std::vector<int16_t>{18, 17, 16}));
}

TEST_F(ImportBlocksTest, TextCutAnywhereFailsWithoutApplyingTheSettings)
{
    // The account gets a little of each kind, a record, a selection, a note, an operation, a split
    // line and a small note, so that the cuts fall into many sorts of block.
    AddRecordWithFields(mNoted, SetIndexOf("CATE"), 5, "Essence", {{"Objectif", "300,00"}});
    AddRecordWithFields(mNoted, SetIndexOf("SEL "), 6, "Sélection", {});
    Str255 noteName = Str255::FromUtf8("Mémo");
    mNoted.GetNotesTextSet().AddRecord(20, noteName, "abc", 3, nullptr);
    OperationRecord operation;
    InitOperationForCompte(operation, mNoted, false);
    int32_t position = 0;
    mNoted.AddOperation(operation, position, false);
    SousOperationRecord line;
    InitSousOperationOf(line, operation);
    int32_t linePosition = 0;
    mNoted.AddSousOperation(position, line, linePosition);
    CPText text(Str255::FromUtf8("note").GetPtr());
    mNoted.SetSmallNote(FourCharLo("ssop"), position, linePosition, text, VRLSmallNoteInfos{});
    // 4 differs from the type 1 of a new account, so an account type applied too early would show.
    mNoted.SetCompteType(4);
    const std::string full = Export(mNoted);

    // At every line end, and inside lines every few bytes.
    std::vector<size_t> cuts;
    for (size_t end = full.find("\r\n"); end != std::string::npos; end = full.find("\r\n", end + 2))
        cuts.push_back(end + 2);
    // Steps of 13 bytes fall inside tags, values and line ends, places the cuts at line ends do
    // not reach.
    for (size_t cut = 1; cut < full.size(); cut += 13)
        cuts.push_back(cut);
    const size_t closing = full.rfind("</COMPTE>");
    for (const size_t cut : cuts) {
        // Cuts beyond the start of the closing tag are left out, because the whole tag without its
        // line end is a complete text. A cut right before the tag is still tried.
        if (cut > closing)
            continue;
        MemoryCompteFiles files;
        NotedCompte compte{files};
        compte.Initialise(true);
        EXPECT_FALSE(Import(compte, full.substr(0, cut))) << cut;
        // The type is still that of a new account: the settings read from the text are applied
        // only when the account's closing line is reached.
        EXPECT_EQ(compte.GetCompteType(), 1) << cut;
    }
}

TEST_F(ImportBlocksTest, UnreadableRecordValueRaisesAndKeepsTheBlocksBefore)
{
    EXPECT_EQ(ErrorCodeOf([&] {
                  // The allocation block is complete; the bad amount comes in the category block
                  // after it.
                  Import("<COMPTE>\r\n" + SetBlock("AFFE", 2, {{"Nom", "Maison"}}) +
                         SetBlock("CATE", 5, {{"Nom", "Essence"}, {"Objectif", "abc"}}) + "</COMPTE>\r\n");
              }),
              9);
    // The error does not take back a block that was already read.
    EXPECT_TRUE(mCompte.GetAffectationsSet().Exists(2));
}

namespace {

// Reads a list stored as a 16-bit count and then the ids: {1, 3} gives the single id 3. No handle
// means no list and gives an empty vector.
std::vector<int16_t> IdsOfList(Handle list)
{
    std::vector<int16_t> ids;
    if (list == nullptr)
        return ids;
    // The block stays locked while its bytes are read through a plain pointer.
    HandleLock lock(list);
    const auto* bytes = static_cast<const uint8_t*>(lock.GetData());
    int16_t count = 0;
    std::memcpy(&count, bytes, 2);
    // A negative count is taken as none, so the size can never become huge.
    ids.resize(size_t(std::max<int16_t>(count, 0)));
    std::memcpy(ids.data(), bytes + 2, ids.size() * 2);
    return ids;
}

// The mask of record `id`, whole: its image and the names its lists give in `compte`.
struct MaskContent {
    std::vector<uint8_t> image;
    // The lists are kept as names, because an id has a meaning only within its own account.
    std::string modes, categories, affectations;
    bool operator==(const MaskContent&) const = default;
};

MaskContent ContentOf(VRLCompte& compte, VRLSelectionMaskSet& set, int16_t id)
{
    VRLSelectionMask mask;
    set.ReadRecord(id, mask);
    MaskContent content;
    // Copies the image out of the mask, which ends with this function.
    content.image.assign(mask.ImageBytes(), mask.ImageBytes() + VRLSelectionMask::kRecordSize);
    const auto names = [](CPResourceSet& records, Handle list) {
        std::string text;
        const std::vector<int16_t> ids = IdsOfList(list);
        for (const int16_t listed : ids) {
            Str255 name;
            // An id of 0 has no record and gives an empty name. Each entry ends with a semicolon,
            // so 0 and "Courses" give ";Courses;" and the empty one still counts.
            text += (listed == 0 ? std::string() : records.GetName(listed, name).ToUtf8()) + ";";
        }
        return text;
    };
    content.modes = names(compte.GetModesSet(), mask.modes);
    content.categories = names(compte.GetCategoriesSet(), mask.categories);
    content.affectations = names(compte.GetAffectationsSet(), mask.affectations);
    return content;
}

// Which operations of `compte` the mask of record `id` selects, in the account's order.
std::vector<bool> SelectedBy(VRLCompte& compte, VRLSelectionMaskSet& set, int16_t id)
{
    VRLSelectionMask mask;
    set.ReadRecord(id, mask);
    Handle list = nullptr;
    // Turns the mask into the criteria list that the matching reads. The list is made here and
    // must be disposed of by this function.
    mask.EncodeWithDizoroDets(list, compte);
    std::vector<bool> selected;
    OperationRecord operation;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(operation, position); more;
         more = compte.GetNextOperation(operation, position))
        selected.push_back(MatchOperationCriteria(compte, operation, list));
    DisposeHandle(list);
    return selected;
}

} // namespace

TEST_F(ImportBlocksTest, SelectionsAndFiltersComeBackWholeThroughTheText)
{
    Str255 name = Str255::FromUtf8("Courses");
    mCompte.GetCategoriesSet().AddRecord(3, name, Categorie{}, nullptr);
    name = Str255::FromUtf8("Salaire");
    mCompte.GetCategoriesSet().AddRecord(4, name, Categorie{}, nullptr);

    // "dépense entre -200 et -10" in Courses, and "recette d'au moins 100" of the first half-year.
    VRLSelectionMask expense;
    expense.amountKind = VRLSelectionMask::kKindExpense;
    expense.amountMode = VRLSelectionMask::kModeBetween;
    expense.amountLow = -200.0;
    expense.amountHigh = -10.0;
    // Count 1, then category 3, "Courses".
    const int16_t courses[] = {1, 3};
    expense.categories = NewHandleFromData(courses, sizeof courses);
    name = Str255::FromUtf8("Dépenses moyennes");
    mCompte.GetSelectionsSet().AddRecord(5, name, expense, nullptr);
    VRLSelectionMask income;
    income.amountKind = VRLSelectionMask::kKindIncome;
    income.amountMode = VRLSelectionMask::kModeAtLeast;
    income.amountLow = 100.0;
    income.committed = 0;
    // Clears the months from index 6 on, July to December, and leaves the first half-year.
    std::fill(std::begin(income.months) + 6, std::end(income.months), 0);
    name = Str255::FromUtf8("Grosses recettes");
    mCompte.GetFiltersSet().AddRecord(6, name, income, nullptr);

    // The amounts include the bounds -200, -10 and 100 themselves and values on both sides of
    // them, so a bound that shifts in the text changes the selection.
    const double amounts[] = {-250.0, -200.0, -120.0, -10.0, -5.0, 0.0, 50.0, 100.0, 400.0};
    int day = 1;
    for (const double amount : amounts) {
        for (const int16_t category : {3, 4}) {
            for (const uint8_t state : {kStatePrevu, kStateEngage}) {
                OperationRecord operation;
                InitOperationForCompte(operation, mCompte, false);
                operation.amount = amount;
                operation.categoryId = category;
                operation.state = state;
                // The counter runs on through the three loops: 9 amounts, 2 categories and 2
                // states give 36 operations, whose months go three times round the year.
                operation.date = StoredDate(MakeDate(uint16_t(day % 28 + 1), uint16_t(day % 12 + 1), 2025));
                operation.month = uint8_t(day % 12 + 1);
                ++day;
                int32_t position = 0;
                mCompte.AddOperation(operation, position, false);
            }
        }
    }
    const std::string text = Export(mCompte);

    MemoryCompteFiles files;
    MemoryCompte copy{files};
    copy.Initialise(true);
    ASSERT_TRUE(Import(copy, text));
    struct Case {
        VRLSelectionMaskSet& source;
        VRLSelectionMaskSet& copied;
        int16_t id;
    };
    const Case cases[] = {{mCompte.GetSelectionsSet(), copy.GetSelectionsSet(), 5},
                          {mCompte.GetFiltersSet(), copy.GetFiltersSet(), 6}};
    for (const Case& c : cases) {
        const MaskContent original = ContentOf(mCompte, c.source, c.id);
        // Compares the image and the names of the three lists in one go.
        EXPECT_EQ(ContentOf(copy, c.copied, c.id), original) << c.id;
        const std::vector<bool> selected = SelectedBy(mCompte, c.source, c.id);
        // Runs both masks over their own account: equal content must also select the same
        // operations.
        EXPECT_EQ(SelectedBy(copy, c.copied, c.id), selected) << c.id;
        // With this check and the next, a mask that selects nothing or everything fails, since it
        // would make the comparison above pass without proving anything.
        EXPECT_NE(std::count(selected.begin(), selected.end(), true), 0) << c.id;
        EXPECT_NE(std::count(selected.begin(), selected.end(), false), 0) << c.id;
    }
    // The bounds and kinds are also checked against the values set above, not only against the
    // source account.
    VRLSelectionMask read;
    copy.GetSelectionsSet().ReadRecord(5, read);
    EXPECT_EQ(read.amountKind, VRLSelectionMask::kKindExpense);
    EXPECT_EQ(read.amountMode, VRLSelectionMask::kModeBetween);
    EXPECT_EQ(read.amountLow, -200.0);
    EXPECT_EQ(read.amountHigh, -10.0);
    copy.GetFiltersSet().ReadRecord(6, read);
    EXPECT_EQ(read.amountKind, VRLSelectionMask::kKindIncome);
    EXPECT_EQ(read.amountMode, VRLSelectionMask::kModeAtLeast);
    EXPECT_EQ(read.amountLow, 100.0);
}

TEST_F(ImportBlocksTest, AStoredSelectionThatDoesNotReadBackFailsItsBlock)
{
    const std::pair<const char*, CPResourceSet*> sets[] = {{"SEL ", &mCompte.GetSelectionsSet()},
                                                           {"FLTR", &mCompte.GetFiltersSet()}};
    for (const auto& entry : sets) {
        const char* const type = entry.first;
        CPResourceSet& set = *entry.second;
        Str255 name = Str255::FromUtf8("Abîmée");
        VRLSelectionMask mask;
        set.AddRecord(8, name, &mask, int32_t(sizeof mask), nullptr);
        const uint8_t damaged[3] = {};
        // Writes three bytes straight into the storage, past the set, so the stored record is too
        // short to be read as a selection.
        mCompte.GetStorage().Write(set.GetStorageType(), 8, damaged, sizeof damaged);
        // The import has to read the existing record 8 before it changes it, and this read raises.
        EXPECT_EQ(ExceptionCodeOf([&] {
                      Import("<COMPTE>\r\n" + SetBlock("AFFE", 2, {{"Nom", "Maison"}}) +
                             SetBlock(type, 8, {{"Nom", "Neuve"}, {"Montant mini", "10,00"}}) +
                             "</COMPTE>\r\n");
                  }),
                  kExceptionMessage)
            << type;
        // The block before the damaged one was read and stays.
        EXPECT_TRUE(mCompte.GetAffectationsSet().Exists(2)) << type;
        Str255 kept;
        // The name still is the old one: the import failed before it renamed the record.
        EXPECT_EQ(set.GetName(8, kept).ToUtf8(), "Abîmée") << type;
    }
}

namespace {

// A record-set block of (id, name) records.
std::string NamedRecords(const std::string& tag, const std::vector<std::pair<int, std::string>>& records)
{
    // The records carry nothing but an id and a name, enough to see how the import matches them.
    std::string text = "<" + tag + ">\r\n" + Element("COUNT", std::to_string(records.size())) + "\r\n";
    for (const auto& [id, name] : records)
        text += "<RESOURCE>\r\n" + Element("ID", std::to_string(id)) + "\r\n<DATA>\r\n" +
                port::Utf8ToWin1252(Element("Nom", name)) + "\r\n</DATA>\r\n</RESOURCE>\r\n";
    return text + "</" + tag + ">\r\n";
}

std::string RecordName(CPResourceSet& set, int16_t id)
{
    Str255 name;
    // Gives an empty string for id 0 or a missing record, so a search that found nothing shows as
    // a wrong name in the comparison.
    return id != 0 && set.Exists(id) ? set.GetName(id, name).ToUtf8() : "";
}

} // namespace

// An account that holds operations keeps what it is: its settings, its records under their ids,
// its notes. The text's records meet its own by name, its notes of an id the account holds come
// under a new one, and its operations in dollars come in euros, their categories, modes and
// allocations by name.
TEST_F(ImportBlocksTest, AnAccountHoldingOperationsKeepsItsSettingsAndRecords)
{
    // The group must know the dollar and its rate, or the import would refuse the amounts.
    mGroupe.AddDevise(2, "USD", 0.9);
    mCompte.SetDeviseCode(FourCharLo("EUR "));
    MontantSet report;
    // The report and the settings below differ from those of the text, so a setting taken over by
    // mistake would show.
    report.Set(984.10, 984.10, 984.10);
    mCompte.SetReport(report);
    mCompte.SetCompteType(1);
    mCompte.SetSaisieTVA(false);
    mCompte.SetCompteTitres(false);
    mCompte.SetGenererAuto(false);
    Str255 name = Str255::FromUtf8("Loisirs");
    Categorie category{};
    mCompte.GetCategoriesSet().AddRecord(5, name, &category, int32_t(sizeof category), nullptr);
    // The ids of the mode and the allocation are kept, because the text below uses the same ids
    // for other names.
    const int16_t carte = FindOrCreateReference(mCompte.GetModesSet(), Str255::FromUtf8("Carte"));
    const int16_t maison = FindOrCreateReference(mCompte.GetAffectationsSet(), Str255::FromUtf8("Maison"));
    Str255 noteName = Str255::FromUtf8("Ancienne");
    mCompte.GetNotesTextSet().AddRecord(4, noteName, "old", 3, nullptr);
    Str255 sameName = Str255::FromUtf8("Pareille");
    mCompte.GetNotesTextSet().AddRecord(6, sameName, "same", 4, nullptr);
    OperationRecord own;
    InitOperationForCompte(own, mCompte, false);
    own.amount = -50.0;
    own.categoryId = 5;
    int32_t ownPosition = 0;
    // This one operation is what makes the import keep the account's settings and match records by
    // name.
    mCompte.AddOperation(own, ownPosition, false);

    // The ids clash on purpose: category 5 is "Santé" here but "Loisirs" in the account, and the
    // mode and allocation ids are swapped likewise. Going by id would tie the operation to the
    // wrong records. Note 4 has other content than the account's, note 6 the same, and note 9 is
    // new.
    const std::string text =
        TextOf({Element("DEVISE", "USD"), Element("TYPE", "3"), Element("REPORT_PREVU", "1689,39"),
                Element("REPORT_ENGAGE", "1689,39"), Element("REPORT_POINTE", "1689,39"),
                Element("ADRESSE_NOM", "Monsieur"), Element("TVA", "YES"), Element("TITRES", "YES"),
                Element("GENERER_AUTO", "YES"), Element("MOTDEPASSE", "YES")}) +
        NamedRecords("CATE", {{5, "Santé"}, {6, "Loisirs"}}) +
        NamedRecords("AFFE", {{maison, "Voiture"}}) +
        NamedRecords("MODE", {{carte, "Virement"}, {carte + 1, "Carte"}}) +
        NotesBlock({NoteResource("4", "Ancienne", {"new"}), NoteResource("6", "Pareille", {"same"}),
                    NoteResource("9", "Nouvelle", {"n"})}) +
        OperationsBlock({OperationBlock(
            {Element("Libellé", "Achat US"), Element("Montant", "-10,05"), Element("Catégorie", "Loisirs"),
             Element("Mode", "Carte"), Element("Affectation", "Voiture")},
            {}, {SplitLineBlock({Element("Montant", "-4,05"), Element("Catégorie", "Santé")})})});
    // No answers are queued; the object is here to record whether the import asks anything.
    CPScriptedDialogServices user;
    ASSERT_TRUE(Import(mCompte, "<COMPTE>\r\n" + text + "</COMPTE>\r\n"));

    // The settings stay, and no password was asked.
    EXPECT_TRUE(user.CallsOf(CPDialogCallKind::kAskPassword).empty());
    EXPECT_EQ(mCompte.GetDeviseCode(), FourCharLo("EUR "));
    MontantSet after;
    mCompte.GetReport(after);
    EXPECT_EQ(after.prevu, 984.10);
    EXPECT_EQ(after.engage, 984.10);
    EXPECT_EQ(after.pointe, 984.10);
    EXPECT_EQ(mCompte.GetCompteType(), 1);
    EXPECT_FALSE(mCompte.IsSaisieTVA());
    EXPECT_FALSE(mCompte.IsCompteTitres());
    EXPECT_FALSE(mCompte.GetGenererAuto());
    VRLOwnerAddress address;
    mCompte.GetOwnerAddress(address);
    // The owner's address stays empty, although the text gives a name for it.
    EXPECT_EQ(PStringView(address.lines[1]), "");

    // Its records keep their ids and names; the text's others are added, each name once.
    CPResourceSet& categories = mCompte.GetCategoriesSet();
    EXPECT_EQ(RecordName(categories, 5), "Loisirs");
    EXPECT_TRUE(categories.NameExists(Str255::FromUtf8("Santé")));
    // "Loisirs" was found by its name, so no second, numbered one was added.
    EXPECT_FALSE(categories.NameExists(Str255::FromUtf8("Loisirs 1")));
    EXPECT_EQ(RecordName(mCompte.GetModesSet(), carte), "Carte");
    EXPECT_TRUE(mCompte.GetModesSet().NameExists(Str255::FromUtf8("Virement")));
    EXPECT_FALSE(mCompte.GetModesSet().NameExists(Str255::FromUtf8("Carte 1")));
    EXPECT_EQ(RecordName(mCompte.GetAffectationsSet(), maison), "Maison");
    const int16_t voiture = mCompte.GetAffectationsSet().IdByName(Str255::FromUtf8("Voiture"));
    EXPECT_NE(voiture, 0);

    // Its notes stay; the text's other note of an id it holds comes under a new id.
    CPResourceSet& notes = mCompte.GetNotesTextSet();
    EXPECT_EQ(NoteText(mCompte, 4), "old");
    EXPECT_EQ(RecordName(notes, 4), "Ancienne");
    // The text's note 4 has other content than the account's, so it comes in beside it, with a
    // number behind the name.
    const int16_t moved = notes.IdByName(Str255::FromUtf8("Ancienne 1"));
    ASSERT_NE(moved, 0);
    EXPECT_EQ(NoteText(mCompte, moved), "new");
    // Note 6 of the text has the same name and content as the account's, so it is not added a
    // second time.
    EXPECT_FALSE(notes.NameExists(Str255::FromUtf8("Pareille 1")));
    // The account had no note 9, so this one keeps its id.
    EXPECT_EQ(NoteText(mCompte, 9), "n");

    // Its operation stays; the text's comes converted, pointing to the account's records by name.
    const auto operations = Operations(mCompte);
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[0].first.amount, -50.0);
    EXPECT_EQ(operations[0].first.categoryId, 5);
    const OperationRecord& added = operations[1].first;
    // The amount is converted with the account's own function; the next check makes sure the
    // conversion changed it at all.
    EXPECT_EQ(added.amount, VRLCompte::ConvertDeviseAmount(FourCharLo("USD "), FourCharLo("EUR "), -10.05));
    EXPECT_NE(added.amount, -10.05);
    // The amount and currency as written in the text are kept beside the converted amount.
    EXPECT_EQ(added.entryAmount, -10.05);
    EXPECT_EQ(added.entryCurrency, FourCharLo("USD "));
    // In the text "Loisirs" is category 6; in the account it is 5, which shows that the link was
    // made by name.
    EXPECT_EQ(added.categoryId, 5);
    EXPECT_EQ(added.modeId, carte);
    EXPECT_EQ(added.affectationId, voiture);
    const std::vector<SousOperationRecord> lines = SplitLines(mCompte, added);
    ASSERT_EQ(lines.size(), 1u);
    // Split lines are converted like their operation, or their sum would be in another currency
    // than its amount.
    EXPECT_EQ(lines[0].amount, VRLCompte::ConvertDeviseAmount(FourCharLo("USD "), FourCharLo("EUR "), -4.05));
    EXPECT_EQ(lines[0].entryCurrency, FourCharLo("USD "));
    EXPECT_EQ(RecordName(categories, lines[0].categoryId), "Santé");

    // A currency the group lacks would come unconverted: refused in words, the account unchanged.
    const int16_t categoryCount = categories.Count();
    const std::string swiss = "<COMPTE>\r\n" + TextOf({Element("DEVISE", "CHF")}) +
                              NamedRecords("CATE", {{40, "Voyages"}}) + OperationsBlock({OperationBlock({})}) +
                              "</COMPTE>\r\n";
    std::string said;
    try {
        Import(mCompte, swiss);
    } catch (const CPException& refusal) {
        said = port::Win1252ToUtf8(refusal.MessageView());
    }
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins and leaves the rest open.
    EXPECT_EQ(said.rfind("Le fichier n'a pas été importé : ses montants sont en CHF, une devise que le groupe ne "
                         "connaît pas",
                         0),
              0u)
        << said;
    // The refusal comes before the first change: no operation and no category were added.
    EXPECT_EQ(Operations(mCompte).size(), 2u);
    EXPECT_EQ(categories.Count(), categoryCount);

    // Into an account without operations the text gives the account whole, as the group's import needs.
    ASSERT_TRUE(Import(mNoted, "<COMPTE>\r\n" + TextOf({Element("DEVISE", "USD"), Element("REPORT_POINTE", "1689,39")}) +
                                   NamedRecords("CATE", {{5, "Santé"}}) + "</COMPTE>\r\n"));
    // mNoted has no operations, so it takes the currency, the report and the record ids from the
    // text as they are.
    EXPECT_EQ(mNoted.GetDeviseCode(), FourCharLo("USD "));
    MontantSet taken;
    mNoted.GetReport(taken);
    EXPECT_EQ(taken.pointe, 1689.39);
    EXPECT_EQ(RecordName(mNoted.GetCategoriesSet(), 5), "Santé");
}
