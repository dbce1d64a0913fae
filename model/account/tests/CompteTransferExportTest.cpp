// The account's export as transfer text: the "COMPTE" block element by element, its nesting,
// the forms of its values, note chunks, and the transfer file around it.

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/MacWinText.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/tests/TransferTextFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode hands over CR LF pairs as they are on disk, since a text-mode read on Windows would
// fold them to LF. A file that cannot be opened gives an empty string and no error, so it shows up
// as a failed comparison.
std::string ReadDisk(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The value of the first element of that key, or "<none>".
std::string ValueOf(const std::string& text, std::string_view key)
{
    const std::string open = "<" + std::string(key) + ">";
    const size_t at = text.find(open);
    if (at == std::string::npos)
        return "<none>";
    // The value runs up to the next "</", not to the next "<", so marks inside a value stay in it:
    // "<ADRESSE_NOM>Dupont<TAB>fils</ADRESSE_NOM>" gives "Dupont<TAB>fils". This suits elements
    // that hold a value; for a block it would stop at the first closing tag inside.
    const size_t start = at + open.size();
    return text.substr(start, text.find("</", start) - start);
}

// The bytes are handed over raw with their own count, without a terminator, so an empty string
// makes a record of length 0 and "\t" or "\r\n" reach the export unconverted.
void AddNote(MemoryCompte& compte, int16_t id, const std::string& bytes)
{
    Str255 name = Str255::FromUtf8("Note");
    compte.GetNotesTextSet().AddRecord(id, name, bytes.data(), int32_t(bytes.size()), nullptr);
}

// The TEXT values of the notes block, in order.
std::vector<std::string> NoteChunks(const std::string& text)
{
    std::vector<std::string> chunks;
    // A text without "<NOTES>" makes substr throw std::out_of_range, so a lost block fails the
    // test instead of passing for a block with no chunks.
    const std::string notes = text.substr(text.find("<NOTES>"));
    // Cutting at "</NOTES>" keeps TEXT elements of later blocks out of the result.
    for (const std::string& line : LinesOf(notes.substr(0, notes.find("</NOTES>")))) {
        if (line.find("<TEXT>") != std::string::npos)
            chunks.push_back(ValueOf(line, "TEXT"));
    }
    return chunks;
}

} // namespace

// The comparison is byte for byte, so the order of elements, the tabs and the line ends all count.
// Any deliberate change to the export's format needs the reference file changed with it.
TEST_F(TransferTextTest, EmptyAccountWritesEveryElementAndEmptyBlocks)
{
    // A new account: no password, type 1, the group's currency, all four thresholds on.
    EXPECT_EQ(Export(), ReadDisk(std::filesystem::path(VIRELLE_TEST_DATA) / "EmptyCompte.XMD"));
}

TEST_F(TransferTextTest, DisabledThresholdsAreLeftOutAndAmountsFollowTheGroupDecimals)
{
    EcheancierAlerts alerts;
    alerts.operationNegative.enabled = 0;
    alerts.balanceNegative.amount = -250.5;
    mCompte.SetEcheancierPrefs(alerts);
    MontantSet report;
    report.Set(1234.56, -0.5, 0.0);
    mCompte.SetReport(report);

    const std::string twoDecimals = Export();
    EXPECT_EQ(ValueOf(twoDecimals, "ECHEANCIER_SEUILOPNEG"), "<none>");
    EXPECT_EQ(ValueOf(twoDecimals, "ECHEANCIER_SEUILSOLDENEG"), "-250,50");
    EXPECT_EQ(ValueOf(twoDecimals, "REPORT_ENGAGE"), "-0,50");

    // The decimals belong to the group and are looked up at each export, so the same stored
    // amounts change form without being set again. 1234.56 is rounded to 1235, not cut to 1234.
    // The 1500 is the default of a threshold this test does not set.
    mGroupe.SetAmountDecimals(0);
    const std::string noDecimals = Export();
    EXPECT_EQ(ValueOf(noDecimals, "REPORT_PREVU"), "1235");
    EXPECT_EQ(ValueOf(noDecimals, "ECHEANCIER_SEUILSOLDEPOS"), "1500");
}

TEST_F(TransferTextTest, SettingsAreWrittenAsStoredWithoutThePassword)
{
    mCompte.SetPassword(true, Str255::FromUtf8("secret"));
    mCompte.SetDeviseCode(FourCharLo("USD "));
    OperationDefaults defaults;
    defaults.categoryId = 3;
    // A negative id is written with its sign, while the default month, left untouched here, comes
    // out as the unsigned 65534. The two fields therefore do not share one number format.
    defaults.tvaCreditId = -1;
    mCompte.SetDefaultValues(defaults);
    VRLOwnerAddress owner;
    Str255 label = Str255::FromUtf8("Dupont\tfils");
    // The line is stored as a Pascal string, so the copy takes the length byte as well as the
    // characters: "Dupont\tfils" is 11 characters and 12 bytes.
    std::memcpy(owner.lines[1], label.GetPtr(), size_t(label.GetLength()) + 1);
    mCompte.SetOwnerAddress(owner);

    const std::string text = Export();
    EXPECT_EQ(ValueOf(text, "MOTDEPASSE"), "YES");
    // The search covers the whole text rather than one element, so the password would be caught
    // wherever it was written; only the YES flag may tell that there is one.
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // The trailing space belongs to the four-character code and must survive the export.
    EXPECT_EQ(ValueOf(text, "DEVISE"), "USD ");
    EXPECT_EQ(ValueOf(text, "VALEURSPARDEFAUT_CATEGORIE"), "3");
    EXPECT_EQ(ValueOf(text, "VALEURSPARDEFAUT_MOIS"), "65534");
    EXPECT_EQ(ValueOf(text, "VALEURSPARDEFAUT_TVAREC"), "-1");
    EXPECT_EQ(ValueOf(text, "ADRESSE_NOM"), "Dupont<TAB>fils");
}

TEST_F(TransferTextTest, AccountWithoutCurrencyWritesAnEmptyDevise)
{
    MemoryCompteFiles files;
    MemoryCompte compte{files};
    compte.Initialise(true);
    compte.SetDeviseCode(0);
    EXPECT_EQ(ValueOf(Export(compte), "DEVISE"), "");
}

TEST_F(TransferTextTest, NotesAreCutIntoChunksOfTwoHundredToTwoHundredFourCharacters)
{
    // 450 characters without any mark fall into 200 + 200 + 50.
    AddNote(mCompte, 7, std::string(450, 'a'));
    std::vector<std::string> chunks = NoteChunks(Export());
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].size(), 200u);
    EXPECT_EQ(chunks[1].size(), 200u);
    EXPECT_EQ(chunks[2].size(), 50u);

    // A TAB after the 199th character ends the first chunk at 204 characters.
    mCompte.GetNotesTextSet().RemoveRecordById(7);
    AddNote(mCompte, 7, std::string(199, 'b') + "\t" + std::string(10, 'c') + "\r\n");
    chunks = NoteChunks(Export());
    ASSERT_EQ(chunks.size(), 2u);
    // After 199 characters the chunk is still under 200, so the TAB goes in as the five characters
    // of its mark: 199 + 5 = 204. The mark is kept whole rather than split at 200, because a half
    // of it in each chunk could not be read back as a TAB.
    EXPECT_EQ(chunks[0], std::string(199, 'b') + "<TAB>");
    EXPECT_EQ(chunks[1], std::string(10, 'c') + "<CR><LF>");

    // An empty note has no chunk.
    mCompte.GetNotesTextSet().RemoveRecordById(7);
    AddNote(mCompte, 7, "");
    const std::string text = Export();
    // An empty note still has its NOTE element with a count of 0, so the number of notes is kept.
    // The match includes tabs and line ends, which leaves no room for a TEXT element between the
    // count and the closing tag.
    EXPECT_NE(text.find("\t\t\t\t<NOTE>\r\n\t\t\t\t\t<COUNT>0</COUNT>\r\n\t\t\t\t</NOTE>"),
              std::string::npos);
}

TEST_F(TransferTextTest, DepthSetsTheIndentationOfTheBlock)
{
    const std::vector<std::string> lines = LinesOf(Export(mCompte, 3));
    EXPECT_EQ(lines.front(), "\t\t\t<COMPTE>");
    EXPECT_EQ(lines[1], "\t\t\t\t<NOM>Courant</NOM>");
    EXPECT_EQ(lines.back(), "\t\t\t</COMPTE>");
}

TEST_F(TransferTextTest, ExportAndImportNeedAnOpenGroup)
{
    // The current group is a global that the fixture's own group relies on, so it must be put back
    // before the test ends. The checks below are EXPECT and not ASSERT for that reason: an ASSERT
    // would return early and leave the pointer null for what runs next.
    VRLUserPreferences* const group = CurrentGroupe;
    CurrentGroupe = nullptr;
    {
        // This account is created and destroyed inside the block, wholly while no group is open.
        MemoryCompteFiles files;
        MemoryCompte compte{files};
        CPHandleStream stream{true, true};
        EXPECT_THROW(compte.ExportToText(stream, 1, kXmdFormWin), CPException);
        // The refusal comes before the first byte is written, so the caller's stream is left
        // empty.
        EXPECT_EQ(stream.GetLength(), 0);
        const std::unique_ptr<CPHandleStream> text = StreamOf("<COMPTE>\r\n</COMPTE>\r\n");
        EXPECT_THROW(compte.ImportFromText(*text, kXmdFormWin), CPException);
        // The import likewise refuses before it reads: the stream still stands at its start.
        EXPECT_EQ(text->GetPos(), 0);
    }
    CurrentGroupe = group;
}

// Runs exports and imports on real files in the test folder, with scripted answers in place of the
// file dialogs. The group gets two decimals and the account is initialised before each test.
class TransferFileTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mGroupe.SetAmountDecimals(2);
        mCompte.Initialise(true);
    }

    // The path is taken from the file specification as Windows-1252 text and turned into UTF-8,
    // the form in which the scripted dialog is given its answer.
    std::string ChosenPath(const char* name) const
    {
        Str255 path;
        CPFileSpec spec = File(name, FourCharLo(".XMD"));
        path.InitFromFileSpec(spec);
        return port::Win1252ToUtf8(path.View());
    }

    MemoryGroupe mGroupe{"EUR"};
    // The files must be declared before the account, which is built on them and has to be
    // destroyed first.
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

TEST_F(TransferFileTest, FileHasTheHeaderTheBlockAtDepthOneAndCrLfLines)
{
    CPScriptedDialogServices user;
    user.AnswerFile(ChosenPath("Courant"));
    mCompte.ExportTransferFile();
    ASSERT_EQ(user.CallsOf(CPDialogCallKind::kAskSaveFile).size(), 1u);
    EXPECT_EQ(user.CallsOf(CPDialogCallKind::kAskSaveFile)[0].defaultName, "Courant");

    const std::string bytes = ReadDisk(Disk("Courant.XMD"));
    // Seven bytes are the five of "<XMD>" and its CR LF.
    EXPECT_EQ(bytes.substr(0, 7), "<XMD>\r\n");
    EXPECT_TRUE(bytes.ends_with("</XMD>\r\n"));
    const std::vector<std::string> lines = LinesOf(bytes);
    // Once the text is cut into lines, a CR or LF still inside one would be a line end that is not
    // the full pair.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    // Whole lines are compared, tabs included, so these checks also fix the nesting: header
    // elements stand at two tabs, the COMPTE block at one and its own elements at two.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t<CONTENT_TYPE>COMPTE</CONTENT_TYPE>"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t<CONTENT_VERS>2</CONTENT_VERS>"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t<CREATOR>VRL3</CREATOR>"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t<COMPTE>"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t<NOM>Courant</NOM>"), lines.end());

    // The exported file imports back.
    EXPECT_TRUE(mCompte.ImportTransferFile(File("Courant", FourCharLo(".XMD"))));
}

TEST_F(TransferFileTest, CancelWritesNothingAndAFailedExportKeepsTheOldFile)
{
    Make("Courant.XMD", "old contents");
    {
        // The inner block ends this script before the second one is created below, so the two
        // never overlap.
        CPScriptedDialogServices user;
        user.Cancel();
        mCompte.ExportTransferFile();
    }
    EXPECT_EQ(ReadDisk(Disk("Courant.XMD")), "old contents");

    // The export fails while the text is made: the chosen file stays as it was.
    mFiles.failBlockReads = true;
    CPScriptedDialogServices user;
    user.AnswerFile(ChosenPath("Courant"));
    EXPECT_THROW(mCompte.ExportTransferFile(), CPException);
    EXPECT_EQ(ReadDisk(Disk("Courant.XMD")), "old contents");
    // One entry in the folder means that the failed export left no partial or temporary file
    // beside the old one.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(mRoot), std::filesystem::directory_iterator()), 1);
}

namespace {

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on after the inserted text, which matters when the new text contains the
    // old: "</" replaced by "</Champ " would otherwise be found again without end. The text
    // searched for must not be empty, as an empty one matches at every position and the loop would
    // not finish.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string WithLf(const std::string& text)
{
    return Replaced(text, "\r\n", "\n");
}

// The text as the Mac form writes it: its characters in Mac OS Roman, lines ended by CR alone.
std::string InMacForm(const std::string& text)
{
    std::string mac;
    // The header is changed before the conversion so that CHARSET agrees with the bytes that
    // follow. Each line passes through a Str255, so it has to fit in 255 bytes.
    for (const std::string& line : LinesOf(Replaced(text, "<CHARSET>WIN<", "<CHARSET>MAC<"))) {
        Str255 converted = Str255::FromBytes(line);
        ConvertWinToMacText(converted);
        mac.append(converted.View());
        mac += '\r';
    }
    return mac;
}

// The operations' field names as another program's version might spell them: none the program's.
std::string WithOtherFieldNames(const std::string& text)
{
    std::string renamed;
    bool inOperations = false;
    bool inData = false;
    for (const std::string& line : LinesOf(text)) {
        std::string out = line;
        // Once set, this stays set to the end of the text; DATA elements ahead of the operations
        // keep their names.
        inOperations = inOperations || line.find("<OPERATIONS>") != std::string::npos;
        if (inOperations && line.find("</DATA>") != std::string::npos)
            inData = false;
        // The closing tag is renamed first, then the opening one, recognised by the tab before it:
        // "\t<X>1</X>" becomes "\t<Champ X>1</Champ X>". The end of DATA is tested before this
        // step and its start after it, so the DATA tags themselves are not renamed.
        if (inData)
            out = Replaced(Replaced(out, "</", "</Champ "), "\t<", "\t<Champ ");
        if (inOperations && line.find("<DATA>") != std::string::npos)
            inData = true;
        renamed += out + "\r\n";
    }
    return renamed;
}

std::vector<std::string> LabelsOf(VRLCompte& compte)
{
    std::vector<std::string> labels;
    OperationRecord record;
    int32_t position = 0;
    // The first call sets the position and each next call moves on from it, so the same variable
    // must be passed throughout.
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position))
        labels.push_back(Str255(record.label).ToUtf8());
    return labels;
}

} // namespace

// An account's transfer text saved again by an editor, in another character set or with other
// line ends than its header's CHARSET names (Windows-1252 or UTF-8, a byte-order mark or none, CR LF
// or LF alone; the Mac form's Mac OS Roman and CR), imports as it was written: every label whole,
// accents included. A text the program cannot hold is refused naming its line; a block none of
// whose names is a field is refused naming it, never read as an empty operation.
TEST_F(TransferFileTest, ATextSavedAgainInAnotherFormImportsAsItWasWritten)
{
    const std::vector<std::string> labels{"Crème brûlée à Noël", "Deuxième"};
    for (size_t i = 0; i < labels.size(); ++i) {
        OperationRecord record;
        record.amount = i == 0 ? -12.34 : -5.0;
        const Str255 label = Str255::FromUtf8(labels[i]);
        // The label is a Pascal string, so its length byte is copied along with the characters.
        std::memcpy(record.label, label.GetPtr(), size_t(label.GetLength()) + 1);
        int32_t position = 0;
        mCompte.AddOperation(record, position, false);
    }
    {
        CPScriptedDialogServices user;
        user.AnswerFile(ChosenPath("madame"));
        mCompte.ExportTransferFile();
    }
    const std::string exported = ReadDisk(Disk("madame.XMD"));
    // The text imported into another account (Monsieur), whose labels come back even when it raises.
    const auto Import = [this](const std::string& bytes, std::vector<std::string>& imported) {
        // Each call rewrites the same file and starts from a new account, so no label can carry
        // over from one form to the next.
        Make("saved.XMD", bytes);
        MemoryCompteFiles files;
        MemoryCompte monsieur{files};
        monsieur.Initialise(true);
        CPScriptedDialogServices user;
        // The destructor reads the labels on a normal return and on an exception alike. The object
        // is declared after the account and so is destroyed before it, while the account can still
        // be read.
        struct Labels {
            MemoryCompte& compte;
            std::vector<std::string>& out;
            ~Labels() { out = LabelsOf(compte); }
        } labelsAtEnd{monsieur, imported};
        return monsieur.ImportTransferFile(File("saved", FourCharLo(".XMD")));
    };
    // The forms below are made by replacing this element; if it were absent, the replacements
    // would silently change nothing and the MAC cases would test the WIN text again.
    ASSERT_NE(exported.find("<CHARSET>WIN</CHARSET>"), std::string::npos);
    // Only the bytes are re-encoded: the header still says WIN, so the import has to tell the
    // encoding from the text itself.
    const std::string utf8 = port::Win1252ToUtf8(exported);
    const std::string mark = "\xEF\xBB\xBF";
    struct Form {
        const char* name;
        std::string bytes;
    };
    const std::vector<Form> forms{
        {"Windows-1252, CR LF (CHARSET WIN)", exported},
        {"Windows-1252, LF (CHARSET WIN)", WithLf(exported)},
        {"UTF-8, CR LF (CHARSET WIN)", utf8},
        {"UTF-8, LF (CHARSET WIN)", WithLf(utf8)},
        {"UTF-8 with a mark, CR LF (CHARSET WIN)", mark + utf8},
        {"UTF-8 with a mark, LF (CHARSET WIN)", mark + WithLf(utf8)},
        {"Mac OS Roman, CR (CHARSET MAC)", InMacForm(exported)},
        {"UTF-8, LF (CHARSET MAC)",
         WithLf(port::Win1252ToUtf8(Replaced(exported, "<CHARSET>WIN<", "<CHARSET>MAC<")))},
        {"UTF-8 with a mark, CR LF (CHARSET MAC)",
         mark + port::Win1252ToUtf8(Replaced(exported, "<CHARSET>WIN<", "<CHARSET>MAC<"))},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        std::vector<std::string> imported;
        EXPECT_TRUE(Import(form.bytes, imported));
        // The comparison covers number, order and spelling, so a label read in the wrong character
        // set fails even when the import reports success.
        EXPECT_EQ(imported, labels);
    }

    // What the program cannot read as it was written is refused in words, nothing imported.
    struct Refused {
        const char* name;
        std::string bytes;
        std::string said;
    };
    // The snowman has no code in Windows-1252, so that label cannot be held. The last column is a
    // fragment the message must contain, not the whole message.
    const std::vector<Refused> refused{
        {"a character the program's texts lack", Replaced(utf8, "Deuxième", "Deuxième ☃"), "ligne"},
        {"names no field of the program knows", WithOtherFieldNames(exported), "aucun champ connu"},
    };
    for (const Refused& row : refused) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> imported;
        // The exception is caught by hand because its message is checked, and reaching the line
        // after the import counts as a failure.
        try {
            Import(row.bytes, imported);
            ADD_FAILURE() << "imported";
        } catch (const CPException& error) {
            EXPECT_NE(Str255(error.GetMessage()).ToUtf8().find(row.said), std::string::npos)
                << Str255(error.GetMessage()).ToUtf8();
        }
        // The labels were collected while the exception unwound, so an empty list means that the
        // account holds no operation, not merely that the call did not return.
        EXPECT_TRUE(imported.empty());
    }
}

TEST_F(TransferTextTest, SplitLineBlocksFollowTheStoredCountSoThatTheTextReadsBack)
{
    OperationRecord operation;
    InitOperationForCompte(operation, mCompte, false);
    int32_t position = 0;
    mCompte.AddOperation(operation, position, false);
    for (int i = 0; i < 3; ++i) {
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        line.amount = i + 1.0;
        int32_t linePosition = 0;
        mCompte.AddSousOperation(position, line, linePosition);
    }
    // The stored count says 2 although three split lines are stored.
    mCompte.GetOperationAt(position, operation);
    // The operation has just been read back from the account, so the write below changes the count
    // and nothing else in the stored record.
    operation.splitCount = 2;
    mCompte.ModifyOperation(position, operation);

    const std::string text = Export();
    size_t blocks = 0;
    // The closing bracket in the pattern keeps "<SOUSOPS>", the enclosing block, out of the count.
    for (size_t at = text.find("<SOUSOP>"); at != std::string::npos; at = text.find("<SOUSOP>", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 2u);
    // The written count and the number of blocks must agree: a count of 2 followed by three blocks
    // would leave the reader in the middle of the list.
    EXPECT_NE(text.find("<SOUSOPS>\r\n\t\t\t\t\t<COUNT>2</COUNT>"), std::string::npos);

    MemoryCompteFiles files;
    MemoryCompte copy{files};
    copy.Initialise(true);
    EXPECT_TRUE(Import(copy, text));
}

TEST_F(TransferTextTest, DatesOutsideTheTwoDigitWindowKeepTheirCentury)
{
    const VRLOpDataStructure fields(mCompte);
    struct Case {
        uint16_t year;
        const char* text;
    };
    // The cases stand on both sides of the window: 1987 and 2049 take two digits, 1986 and 2055
    // take four. 1986 and 2086 end in the same two digits, so only the full year tells them apart.
    for (const Case& c : {Case{2030, "05/12/30"}, Case{1950, "05/12/1950"}, Case{2049, "05/12/49"},
                          Case{2055, "05/12/2055"}, Case{2080, "05/12/2080"}, Case{1986, "05/12/1986"},
                          Case{1987, "05/12/87"}, Case{2086, "05/02/2086"}}) {
        OperationRecord operation;
        InitOperation(operation);
        operation.date = StoredDate(MakeDate(5, c.year == 2086 ? 2 : 12, c.year));
        Str255 text;
        fields.GetFieldText(&operation, 1, text);
        EXPECT_EQ(text.View(), c.text) << c.year;
        OperationRecord read;
        InitOperation(read);
        // Reading the written text back must give the same year, so the writer and the reader have
        // to agree on the window.
        fields.SetFieldFromText(&read, 1, text);
        EXPECT_EQ(GetYearOfDate(read.date.Stored()), c.year) << c.text;
    }
}
