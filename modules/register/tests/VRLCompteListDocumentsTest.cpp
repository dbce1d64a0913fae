/*
 * Checks how rows of the register become documents, first variable by variable and then through
 * the whole command. The fixture owns a temporary directory that holds the models, the opener
 * script, its log and the saved document. Value() asks for one variable of one row. The second
 * test puts its own container in place to lead the command to the models, queues the dialog
 * answers beforehand, and then reads back the recorded save dialogs, the written file and the
 * opener's log. Global state, meaning the opener, TheContainer and CurrentGroupe, has to be put
 * back before the objects it refers to go away.
 */
#include "modules/register/VRLCompteListDocuments.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountRecords.h"
#include "modules/register/tests/RegisterFixture.h"
#include "port/sys/Files.h"
#include "port/sys/Shell.h"
#include "port/sys/tests/WaitUntil.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

using namespace registertest;

namespace {

namespace fs = std::filesystem;

class RegisterDocumentsTest : public RegisterTest {
protected:
    RegisterDocumentsTest()
    {
        // mkdtemp rewrites the X's in place, hence a modifiable string. On failure mRoot stays
        // empty, which the destructor and the second test both check.
        std::string pattern = (fs::temp_directory_path() / "virelle-documents-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            mRoot = pattern;
    }
    ~RegisterDocumentsTest() override
    {
        // The opener setting outlives the fixture, so it is replaced before the directory holding
        // the script is deleted.
        port::SetShellOpener("");
        if (!mRoot.empty())
            fs::remove_all(mRoot);
    }

    // Returns the text after the lookup and, through known, whether the name was recognised. The
    // two are separate results: a name can be recognised and still leave the text as it was.
    std::string Value(const char* name, const ListDataItem& row, bool* known = nullptr)
    {
        // A starting text that no expected value equals, so an untouched text can be told from a
        // written one.
        Str255 text = Str255::FromUtf8("inchangé");
        const bool answered = GetListDocumentVariable(Str255::FromUtf8(name), text,
                                                      ListDocumentContext{&mCompte, nullptr, row});
        if (known != nullptr)
            *known = answered;
        return text.ToUtf8();
    }
    static std::string ProgramPath(const fs::path& path) { return port::FromSystemPath(path.string()); }
    // A file that cannot be opened gives an empty string, so the log can be polled before the
    // opener has created it.
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    fs::path mRoot;
};

// The container as the program sets it up: the document models in "<models>\Documents".
class ModelsContainer : public VRLContainer {
public:
    explicit ModelsContainer(const std::string& folder)
    {
        MakeFileSpecFromPath(Str255::FromUtf8(port::FromSystemPath(folder)).GetPtr(), mModeles);
    }
    void GetModelesFolder(CPFileSpec& folder) override { folder = mModeles; }

private:
    CPFileSpec mModeles;
};

TEST_F(RegisterDocumentsTest, TheOperationVariablesOfEachKindOfRow)
{
    Str255 name = Str255::FromUtf8("Logement");
    mCompte.GetCategoriesSet().AddRecord(7, name, Categorie{}, nullptr);
    const int32_t number = Add(-100.0, Day(15), "Loyer", 1, 3);
    OperationRecord operation = Read(number);
    operation.categoryId = 7;
    mCompte.ModifyOperation(number, operation);
    // The line takes -60 of the operation's -100, so the complement row has to show -40.
    const int32_t line = AddLine(number, -60.0, "Garage");
    SousOperationRecord record;
    mCompte.GetSousOperationAt(line, record);
    // Only the line moves to month 4; the operation keeps 3. The two rows must therefore answer
    // Avril and Mars.
    record.month = 4;
    mCompte.ModifySousOperation(number, record, line);

    const ListDataItem operationRow = MakeOperationRow(number);
    const ListDataItem lineRow = MakeSousOperationRow(line, number);
    const ListDataItem complementRow = MakeComplementRow(number);
    // Written in small letters on purpose: the template of the other test uses OP_DATE, and both
    // spellings must be found.
    EXPECT_EQ(Value("op_date", operationRow), "15/03/07");
    EXPECT_EQ(Value("OP_LIB", operationRow), "Loyer");
    EXPECT_EQ(Value("OP_LIB", lineRow), "Garage");
    EXPECT_EQ(Value("OP_LIB", complementRow), "Complément");
    EXPECT_EQ(Value("OP_MONTANT", complementRow), "-40,00");
    // Category 7 was set on the operation alone, yet the row of its line answers with that name
    // too.
    EXPECT_EQ(Value("OP_CAT", lineRow), "Logement");
    EXPECT_EQ(Value("OP_MOIS", lineRow), "Avril");
    EXPECT_EQ(Value("OP_MOIS", operationRow), "Mars");
    EXPECT_EQ(Value("OP_DATEP", operationRow), "15/03/07"); // not ticked: the operation's date

    // Known names without a value leave the text; unknown ones are the account's.
    bool known = false;
    EXPECT_EQ(Value("OP_MOD", operationRow, &known), "inchangé");
    EXPECT_TRUE(known);
    Value("OP_INCONNU", operationRow, &known);
    EXPECT_FALSE(known);
}

TEST_F(RegisterDocumentsTest, ACancelledSaveStopsAndOnlyTheDocumentsMadeOpen)
{
    ASSERT_FALSE(mRoot.empty());
    fs::create_directories(mRoot / "Modeles" / "Documents");
    // The bytes \xC7 and \xC8 enclose a variable name. A hex escape swallows every hex digit after
    // it, so a text that starts with a digit or a letter from a to f right behind one needs a
    // split literal.
    std::ofstream(mRoot / "Modeles" / "Documents" / "Lettre.txt", std::ios::binary)
        << "Objet : \xC7OP_LIB################################\xC8 du \xC7OP_DATE\xC8";
    const fs::path log = mRoot / "ouverts.log";
    const fs::path opener = mRoot / "ouvrir.sh";
    // The script adds its first argument to the log as one line, so the number of lines is the
    // number of openings.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    port::SetShellOpener(opener.string());

    Add(-750.0, Day(1), "Loyer de mars pour l'appartement du centre");
    Add(-20.0, Day(2), "Pain");
    Add(-30.0, Day(3), "Essence");
    OpenWithGrid();
    mModule->listView->SelectAll(true);
    // An existing file of the chosen name is replaced by the whole new document.
    std::ofstream(mRoot / "Premier.TXT")
        << "ancien contenu plus long que le nouveau document, bien plus long";

    CPScriptedDialogServices questions;
    // Answers are used in the order the command asks: a row for the model, a file for the first
    // document, then a cancel at the second save. The third operation must never reach a dialog.
    questions.AnswerRow(0).AnswerFile(ProgramPath(mRoot / "Premier.TXT")).Cancel();
    {
        auto container = std::make_unique<ModelsContainer>((mRoot / "Modeles").string());
        // The command runs while TheContainer is the local container, whose GetModelesFolder gives
        // the test's folder. The pointer goes back to the fixture's container before reset(), or
        // it would dangle.
        TheContainer = container.get();
        mModule->ObeyCommand(kCmdGenerateDocuments);
        TheContainer = &mContainer;
        // The group is the fixture's: this container must not close it.
        VRLUserPreferences* groupe = CurrentGroupe;
        CurrentGroupe = nullptr;
        container.reset();
        CurrentGroupe = groupe;
    }

    const std::vector<CPDialogCall> saves = questions.CallsOf(CPDialogCallKind::kAskSaveFile);
    ASSERT_EQ(saves.size(), 2u);
    // The proposed name is the first 30 characters of a 42-character label, while the dialog's
    // text carries the label whole.
    EXPECT_EQ(saves[0].defaultName, "Loyer de mars pour l'apparteme");
    EXPECT_EQ(saves[0].text, "Loyer de mars pour l'appartement du centre");
    EXPECT_EQ(saves[1].defaultName, "Pain");
    const std::string document = ReadFile(mRoot / "Premier.TXT");
    EXPECT_EQ(document.rfind("Objet : Loyer de mars pour l'appartement", 0), 0u) << document;
    EXPECT_NE(document.find(" du 01/03/07"), std::string::npos) << document;
    EXPECT_EQ(document.find("ancien"), std::string::npos) << document;
    // Waiting for the newline, not just for some content, ensures that the path has been written
    // completely before it is compared.
    ASSERT_TRUE(
        WaitUntil([&] { return ReadFile(log).find('\n') != std::string::npos; }, "the opener's line"));
    // A while for a wrong second opening to show: it can only make this check miss one, never
    // fail a sound run.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ReadFile(log), (mRoot / "Premier.TXT").string() + "\n");
}

} // namespace
