/*
 * Checks how marked names in a document are replaced by values, first on bytes in memory and then
 * from a template file to an output file. Both paths hand the same LookUp callback and table to
 * CPDocVariableObject. A replacement has exactly the length of its mark, so the rest of the
 * document never moves. The file cases add the choice of marks by file type, the refusal to
 * overwrite the template and the messages shown on failure.
 */
#include "foundation/CPDocVariableObject.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPViewServices.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"

#include "FileTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <string>

namespace {

using Values = std::map<std::string, std::string>; // name -> UTF-8 value

// ESPACE has blanks at both ends to show trimming, and E holds a character outside ASCII to show
// the conversion of values.
const Values kValues = {
    {"NOM", "Dupont"}, {"VILLE", "Lyon"}, {"CP", "69001"}, {"ESPACE", "  Lyon  "}, {"B", "x"}, {"E", "é"},
};

// Returning false reports an unknown name and leaves the value alone. The name is compared byte
// for byte with the UTF-8 keys, which works because the keys are plain ASCII; only the value is
// converted.
bool LookUp(const Str255& name, Str255& value, void* context)
{
    // The callers cast const away just to fit the void pointer parameter. The table is read as
    // const again here and is never changed.
    const auto& values = *static_cast<const Values*>(context);
    const auto found = values.find(std::string(name.View()));
    if (found == values.end()) {
        return false;
    }
    value = Str255::FromUtf8(found->second);
    return true;
}

// The image after replacing its marks, in bytes.
std::string Replaced(const std::string& bytes, uint8_t open = kWinOpenMark, uint8_t close = kWinCloseMark)
{
    CPStackHandle image(NewHandleFromData(bytes.data(), uint32_t(bytes.size())));
    CPDocVariableObject::ReplaceVariables(image.GetHandle(), LookUp, const_cast<Values*>(&kValues), open,
                                          close);
    HandleLock lock(image.GetHandle());
    // The size is read back from the handle, not taken from the input, so a replacement that
    // changed the length would fail the comparison.
    return std::string(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(image.GetHandle()));
}

std::string Win(std::string_view utf8)
{
    // Gives the single-byte form, in which each mark character is one byte. That makes «NOM» five
    // bytes long.
    return std::string(Str255::FromUtf8(utf8).View());
}

// Each character followed by a zero byte.
std::string TwoByte(const std::string& bytes)
{
    std::string wide;
    for (const char c : bytes) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return wide;
}

TEST(DocVariables, MarksAreOverwrittenInPlaceToTheirOwnLength)
{
    // Both mark characters count in the length. «NOM» is 5 long and cuts Dupont to Dupon, while
    // «VILLE» is 7 and pads Lyon with three blanks. A leading # aligns to the right, and a #
    // between names puts a blank between their values. Values are trimmed before padding. An
    // unknown name becomes blanks.
    const std::pair<const char*, const char*> cases[] = {
        {"«NOM»", "Dupon"},
        {"«VILLE»", "Lyon   "},
        {"«#VILLE»", "    Lyon"},
        {"«CP#VILLE»", "69001 Lyon"},
        {"Cher «NOM», à «VILLE»", "Cher Dupon, à Lyon   "},
        {"«ESPACE»", "Lyon    "},
        {"«#ESPACE»", "     Lyon"},
        {"«INCONNU»", "         "},
        {"«»", "«»"},
        {"«#»", "«#»"},
        {"«A B»", "«A B»"},
        {"«A«B»", "«Ax  "},
        {"«NOM", "«NOM"},
        {"«NOM#»", "Dupont"},
    };
    // Marks that are empty, hold a space or are never closed stay as they are. In «A«B» the second
    // opening starts a new mark, so «A is kept and «B» becomes x with two blanks.
    for (const auto& [from, to] : cases) {
        EXPECT_EQ(Replaced(Win(from)), Win(to)) << from;
    }
}

TEST(DocVariables, TwoByteTextKeepsItsZeroBytes)
{
    // The mark is ten bytes but five characters, and the characters set the length: five letters,
    // each with its zero byte.
    EXPECT_EQ(Replaced(TwoByte(Win("«NOM»"))), TwoByte("Dupon"));
    EXPECT_EQ(Replaced(TwoByte(Win("«#VILLE» «E»"))), TwoByte(Win("    Lyon é  ")));
    // A mark in two-byte text inside one-byte text: only its characters are counted.
    EXPECT_EQ(Replaced("ab" + TwoByte(Win("«CP»")) + "cd"), "ab" + TwoByte("6900") + "cd");
}

TEST(DocVariables, QuestionMarksAskTheUser)
{
    CPScriptedDialogServices user;
    user.AnswerText("Martin");
    // Text between ¿ and ? is put to the user instead of being looked up. The mark is 14
    // characters long, so the six of Martin are followed by eight blanks.
    EXPECT_EQ(Replaced(Win("«¿Votre nom ?»")), Win("Martin        "));
    // This form is left as it stands and asks nothing, which the single recorded question below
    // confirms.
    EXPECT_EQ(Replaced(Win("«¿#1?»")), Win("«¿#1?»"));
    const auto asked = user.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Votre nom ?");
    EXPECT_EQ(asked[0].proposal, "");
}

TEST(DocVariables, MacMarksForOtherFileTypes)
{
    // Only the marks passed in are recognised; the Windows marks are then ordinary text and stay.
    EXPECT_EQ(Replaced("\xC7NOM\xC8 " + Win("«NOM»"), kMacOpenMark, kMacCloseMark), "Dupon " + Win("«NOM»"));
}

class DocVariableFiles : public FileTestFolder {
protected:
    // The array parameter accepts exactly four characters and the terminator, so a type of another
    // length does not compile.
    CPFileSpec Spec(std::string_view name, const char (&type)[5]) const
    {
        return File(name, FourCharLo(type));
    }
    bool Expand(const CPFileSpec& from, const CPFileSpec& to)
    {
        return CPDocVariableObject::ExpandVariables(from, to, LookUp, const_cast<Values*>(&kValues));
    }

    CPScriptedDialogServices mUser;
};

TEST_F(DocVariableFiles, OutputTakesTheTemplatesTypeAndMarks)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and "abc"
    // would be read as part of \xFF. The length of 6 is given because the first byte is zero and
    // would otherwise end the string.
    const std::string binary("\x00\x01\xFF"
                             "abc",
                             6);
    Make("Lettre.doc", binary + Win("«NOM» ") + "\xC7NOM\xC8");
    Make("Note.txt", Win("«NOM» ") + "\xC7NOM\xC8");

    CPHeadlessViewServices view;
    CPViewServices* previous = SetViewServices(&view);
    // The output keeps its name but takes the template's type in upper case: Sortie.TXT is written
    // as Sortie.DOC. The template's type also picks the marks, Windows ones for .doc and Mac ones
    // for .txt, and the other kind is copied unchanged.
    ASSERT_TRUE(Expand(Spec("Lettre", ".doc"), Spec("Sortie", ".TXT")));
    ASSERT_TRUE(Expand(Spec("Note", ".txt"), Spec("Note2", ".doc")));
    SetViewServices(previous);

    EXPECT_EQ(Contents("Sortie.DOC"), binary + "Dupon " + "\xC7NOM\xC8");
    EXPECT_EQ(Contents("Note2.TXT"), Win("«NOM» ") + "Dupon");
    EXPECT_EQ(view.GetCursorId(), kCursorArrow);
    EXPECT_TRUE(mUser.Calls().empty());
}

TEST_F(DocVariableFiles, ExistingOutputIsReplacedWhole)
{
    Make("Lettre.DOC", Win("«VILLE»"));
    // Longer than the new output, so leftover bytes would show if the file were only overwritten
    // from its start.
    Make("Sortie.DOC", "an older and much longer output");
    ASSERT_TRUE(Expand(Spec("Lettre", ".DOC"), Spec("Sortie", ".DOC")));
    EXPECT_EQ(Contents("Sortie.DOC"), "Lyon   ");
}

TEST_F(DocVariableFiles, OutputNamingTheTemplateIsRefused)
{
    const std::string original = Win("Cher «NOM»");
    Make("Lettre.DOC", original);
    EXPECT_FALSE(Expand(Spec("Lettre", ".DOC"), Spec("Lettre", ".DOC")));
    EXPECT_FALSE(Expand(Spec("Lettre", ".DOC"), Spec("LETTRE", ".xls"))); // same file by its type and case
    EXPECT_EQ(Contents("Lettre.DOC"), original);
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 2u);

    // The template reached through a link to its folder, or a link to the file itself.
    std::filesystem::create_directory_symlink(mRoot, Disk("Modeles"));
    std::filesystem::create_symlink(Disk("Lettre.DOC"), Disk("Copie.DOC"));
    CPFileSpec throughFolder = Spec("Lettre", ".DOC");
    // The path now differs from the template's but leads to the same file through the link.
    // Comparing names alone would let the template be overwritten.
    SetPString(throughFolder.folder, std::string(PStringView(throughFolder.folder)) + "Modeles\\");
    EXPECT_FALSE(Expand(Spec("Lettre", ".DOC"), throughFolder));
    EXPECT_FALSE(Expand(Spec("Lettre", ".DOC"), Spec("Copie", ".DOC")));
    EXPECT_EQ(Contents("Lettre.DOC"), original);
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 4u);
}

TEST_F(DocVariableFiles, FailureLeavesTheEarlierOutputAndIsShown)
{
    Make("Sortie.DOC", "earlier output");
    EXPECT_FALSE(Expand(Spec("Absent", ".DOC"), Spec("Sortie", ".DOC")));
    EXPECT_EQ(Contents("Sortie.DOC"), "earlier output");
    // A failure is shown as an error with its number, whereas the refusals of the previous test
    // are alerts.
    const auto errors = mUser.CallsOf(CPDialogCallKind::kError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Erreur : 2, Une erreur est intervenue !");
}

TEST(DocVariableObject, IsADocVNodeWithEveryProperty)
{
    CPDefinedModelObject container;
    CPDocVariableObject node(container, kClassDocVariable, Str255::FromBytes("NOM_BANQUE"));
    EXPECT_EQ(node.GetClassCode(), kClassDocVariable);
    Str255 name;
    EXPECT_EQ(node.GetName(name).View(), "NOM_BANQUE");
    // The preset 5 shows that the node answers true for the property without writing a value.
    CPPropertyValue value = CPPropertyValue::Integer(5);
    EXPECT_TRUE(node.GetProperty(FourCharLo("anyc"), value));
    EXPECT_EQ(value.GetInteger(), 5);
}

} // namespace
