/*
 * Runs the dialog that manages a list header's stored column sets, driven by a script instead of a
 * user. Each test saves presentations, queues the answers to the questions, scripts the clicks and
 * only then calls Edit, which opens the dialog. The Check steps run between the clicks, so they
 * see what each button has stored before the dialog closes. Adding a column between Save and Edit
 * makes the header differ from what is stored, so a count of 1 or 2 tells old contents from new.
 */
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kEditableChooserTemplate = kChooseEditableItemTemplate;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kList = CPChooseItemDialog::kListId;
constexpr int32_t kAdd = CPChooseItemDialog::kAddId;
constexpr int32_t kModify = CPChooseItemDialog::kModifyId;
constexpr int32_t kDuplicate = CPChooseItemDialog::kDuplicateId;
constexpr int32_t kDelete = CPChooseItemDialog::kDeleteId;

struct PresentationsDialogTest : ::testing::Test {
    PresentationsDialogTest() { port::gui::EnsureApplication(); }

    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    CPListHeaderView header{top.get(), {0, 0, 300, 18}, 1};
    // The order of these members matters: the storage refers to the file and the resource set to
    // the storage, so each must be built after, and destroyed before, the one it uses.
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CPResourceSet presentations{storage, FourCharLo("LCOL"), -1};
    CPScriptedDialogServices services;
    port::gui::ScriptedUser user;
    Point dialogPosition{-1, -1};

    void AddColumn(int16_t id)
    {
        Str255 title = Str255::FromUtf8("T");
        header.AddColumn(id, true, 40, 10, 500, title.GetPtr(), 0);
    }
    // A presentation of the header's current columns.
    int16_t Save(const char* nameUtf8)
    {
        const int16_t id = presentations.NewUniqueId();
        Str255 name = Str255::FromUtf8(nameUtf8);
        // The record is made empty under its new id and name, then filled with the header's
        // columns.
        presentations.AddRecord(id, name, nullptr, 0, nullptr);
        presentations.WriteArray(id, name, header.GetColumns());
        return id;
    }
    uint32_t StoredColumns(int16_t id)
    {
        // Reads into columns of its own, so the count is the stored one and not the header's.
        CPListHeaderColumns stored;
        presentations.ReadArray(id, stored);
        return stored.GetCount();
    }
    int16_t IdOf(const char* nameUtf8) { return presentations.IdByName(Str255::FromUtf8(nameUtf8)); }
    bool Edit(const char* defaultNameUtf8, int16_t& position)
    {
        // The string lives until the call returns, as its pointer is passed on; a null name is
        // passed as null, not as an empty string.
        const Str255 defaultName = Str255::FromUtf8(defaultNameUtf8 ? defaultNameUtf8 : "");
        return CPListHeaderView::EditPresentations(header, presentations,
                                                   defaultNameUtf8 ? defaultName.GetPtr() : nullptr, position,
                                                   dialogPosition);
    }
};

} // namespace

TEST_F(PresentationsDialogTest, AddSavesOverAPresentationOfTheSameNameAndCancelChoosesNothing)
{
    AddColumn(1);
    const int16_t first = Save("Une");
    AddColumn(2);
    // The answers are used in order, one for each press of Add.
    services.AnswerText("Une").AnswerText("Deux");
    user.In(kEditableChooserTemplate)
        .Hit(kAdd)
        .Check([&] {
            // "Une" existed with one column: the count stays 1 and the same id now holds the
            // header's two.
            EXPECT_EQ(presentations.Count(), 1);
            EXPECT_EQ(StoredColumns(first), 2u);
        })
        .Hit(kAdd)
        .Hit(kCancel);
    int16_t position = 9;
    EXPECT_FALSE(Edit("Une", position));
    // Cancel leaves position as it was, but what Add stored before it remains.
    EXPECT_EQ(position, 9);
    ASSERT_EQ(presentations.Count(), 2);
    EXPECT_EQ(StoredColumns(IdOf("Deux")), 2u);
    EXPECT_NE(dialogPosition.h, -1);

    const auto questions = services.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Veuillez indiquer le nom :");
    // The default name given to Edit is the one proposed in the question.
    EXPECT_EQ(questions[0].proposal, "Une");
}

TEST_F(PresentationsDialogTest, ModifyAsksFirstAndTheChosenPresentationGivesItsPosition)
{
    AddColumn(1);
    Save("Une");
    const int16_t second = Save("Deux");
    AddColumn(2);
    // The first question is cancelled and the second confirmed, so Modify must leave one stored
    // column and then write two.
    services.Cancel().AnswerYes();
    user.In(kEditableChooserTemplate)
        .ClickRow(kList, 1)
        .Hit(kModify)
        .Check([&] { EXPECT_EQ(StoredColumns(second), 1u); })
        .Hit(kModify)
        .Check([&] { EXPECT_EQ(StoredColumns(second), 2u); })
        .Hit(kOk);
    int16_t position = 0;
    EXPECT_TRUE(Edit(nullptr, position));
    EXPECT_EQ(position, 2);
    const auto questions = services.CallsOf(CPDialogCallKind::kAskConfirm);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Etes-vous sûr de vouloir modifier \"Deux\" ?");
}

TEST_F(PresentationsDialogTest, DuplicateSavesTheCurrentColumnsAndDeleteAsksFirst)
{
    AddColumn(1);
    const int16_t first = Save("Une");
    AddColumn(2);
    // Both answers are for Delete. Duplicate asks no confirmation, or it would use up the first
    // one.
    services.Cancel().AnswerYes();
    user.In(kEditableChooserTemplate)
        .ClickRow(kList, 0)
        .Hit(kDuplicate)
        .Check([&] {
            ASSERT_EQ(presentations.Count(), 2);
            // The copy may stand before or after the original in the list, so it is found as the
            // one whose id is not first.
            const int16_t copy = presentations.IdAt(2, true) == first ? presentations.IdAt(1, true)
                                                                      : presentations.IdAt(2, true);
            // The copy takes the header's two columns, not the single one of the row selected.
            EXPECT_EQ(StoredColumns(copy), 2u);
            EXPECT_EQ(StoredColumns(first), 1u);
        })
        .ClickRow(kList, 0)
        .Hit(kDelete)
        .Check([&] { EXPECT_EQ(presentations.Count(), 2); })
        .Hit(kDelete)
        .Check([&] { EXPECT_EQ(presentations.Count(), 1); })
        .Hit(kCancel);
    int16_t position = 0;
    EXPECT_FALSE(Edit(nullptr, position));
    const auto questions = services.CallsOf(CPDialogCallKind::kAskConfirm);
    ASSERT_EQ(questions.size(), 2u);
    // A search limited to position 0 tests how the text begins; the name after the quote depends
    // on which row came first.
    EXPECT_EQ(questions[0].text.rfind("Etes-vous sûr de vouloir supprimer \"", 0), 0u);
}
