/*
 * Gives tests a shown dialog and a record set they can steer through plain public fields.
 * ChoiceTest::SetUp registers the template, then builds and shows the dialog; TearDown undoes this
 * in the reverse order. A test queues steps on mUser, and the dialog's waits play them and return
 * hits. The record set sits on a storage that sits on a memory stream, so nothing needs a file on
 * disk.
 */
#pragma once
// A dialog of drop-down lists and list boxes, a record set in memory whose edits, sorting and
// removals the tests decide, and a frozen tick clock, for the tests of the choice and list items.

#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "port/sys/Clock.h"
#include "ui/dialogs/CPDialogTextListItem.h"
#include "ui/dialogs/tests/DialogFixture.h"

#include <string>
#include <vector>

namespace choicetest {

constexpr int32_t kChoiceTemplateId = 9200;
constexpr int32_t kPopUp = 3;
constexpr int32_t kSecondPopUp = 4;
constexpr int32_t kList = 5;
constexpr int32_t kSingleList = 6;
constexpr int32_t kBox = 7;
constexpr int32_t kInBox1 = 8;
constexpr int32_t kInBox2 = 9;
constexpr int32_t kPanel = 10;
constexpr int32_t kInPanel = 11;
constexpr int32_t kLine = 12;

constexpr uint32_t kChoice = dialogtest::kTab | kComboDropDownList | 0x00200000;
constexpr uint32_t kOwnerDrawnList = dialogtest::kTab | kStyleBorder | kListOwnerDrawFixed | 0x0040 | 0x0001;
// The statics kInBox1 and kInBox2 lie inside the rectangle of kBox, and kInPanel inside that of
// kPanel: kPanel spans 125 to 205 across and 130 to 170 down, and kInPanel starts at 130, 140.
// Keep them inside when moving a box.
constexpr DialogControlTemplate kChoiceControls[] = {
    {DialogControlKind::kComboBox, kPopUp, "", 5, 5, 80, 60, kChoice},
    {DialogControlKind::kComboBox, kSecondPopUp, "", 5, 20, 80, 60, kChoice},
    {DialogControlKind::kListBox, kList, "", 90, 5, 100, 120, kOwnerDrawnList | kListExtendedSelect},
    {DialogControlKind::kListBox, kSingleList, "", 195, 5, 60, 60, kOwnerDrawnList},
    {DialogControlKind::kButton, kBox, "Cadre", 5, 70, 80, 40, kStyleVisible | kButtonGroupBox},
    {DialogControlKind::kStatic, kInBox1, "Un", 10, 80, 30, 8, kStyleVisible},
    {DialogControlKind::kStatic, kInBox2, "Deux", 10, 92, 30, 8, kStyleVisible},
    {DialogControlKind::kButton, kPanel, "", 125, 130, 80, 40, kStyleVisible | kButtonGroupBox},
    {DialogControlKind::kStatic, kInPanel, "Trois", 130, 140, 30, 8, kStyleVisible},
    {DialogControlKind::kButton, kLine, "", 5, 115, 100, 2,
     kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
    {DialogControlKind::kButton, 2, "Annuler", 200, 180, 50, 14, dialogtest::kTab | kButtonPush},
    {DialogControlKind::kButton, 1, "OK", 255, 180, 50, 14, dialogtest::kTab | kButtonDefault},
};
constexpr DialogTemplate kChoiceTemplate = {kChoiceTemplateId, "Choix",        0, 0, 320, 200,
                                            kDialogSystemMenu, kChoiceControls};

constexpr uint32_t kTestRecordType = FourCharLo("TREC");

// A record set whose edit dialog, sorting and records in use the test decides.
class TestRecordSet : public CPResourceSet {
public:
    explicit TestRecordSet(CPResourceStorage& storage)
        : CPResourceSet(storage, kTestRecordType, sizeof(int32_t))
    {
    }

    bool CanSort() override { return mCanSort; }
    void Sort() override
    {
        // The records keep their order: a sort is just counted and announced, so listeners react
        // as they would to a real one.
        ++mSorts;
        Broadcast(kMsgClassResourceSet, kMsgResourceSorted);
    }
    // The id in use is refused before the base class is asked; any other id still has to pass the
    // base class's own test.
    bool CanRemoveRecord(int16_t id) override { return id != mInUse && CPResourceSet::CanRemoveRecord(id); }
    void RemoveRecord(int16_t id, int16_t position) override
    {
        // The throw comes before the base class is called, so a failed removal leaves the record
        // in the set.
        if (id == mFailRemove)
            throw CPException(int32_t(-36));
        CPResourceSet::RemoveRecord(id, position);
    }
    bool EditRecord(Str255& name, void*, int32_t) override
    {
        // Refused edits count too. The name changes only if the edit is accepted and mEditedName
        // is not empty; accepting with an empty mEditedName returns true and leaves the name as it
        // was.
        ++mEdits;
        if (mAccept && !mEditedName.empty())
            name = Str255::FromUtf8(mEditedName);
        return mAccept;
    }

    int16_t Add(const char* nameUtf8)
    {
        // The record's data is its own id, four bytes as the constructor declares, so a test can
        // tell from the data which record it holds. The id is returned for later use in mInUse or
        // mFailRemove.
        const int16_t id = NewUniqueId();
        Str255 name = Str255::FromUtf8(nameUtf8);
        const int32_t data = id;
        AddRecord(id, name, &data, sizeof data, nullptr);
        return id;
    }

    bool mCanSort = false;
    int16_t mInUse = 0;
    int16_t mFailRemove = 0;
    bool mAccept = false;
    std::string mEditedName;
    int mSorts = 0;
    int mEdits = 0;
};

class ChoiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
        // Each test starts well after the last: the type-ahead texts are shared by all items.
        static uint64_t sStart = 100000;
        // The start is static and so grows from test to test within one run: the first test begins
        // at 160000 ms, the second at 220000. A test that moves its clock on by a minute or more
        // would reach into the next one's time.
        sStart += 60000;
        mClock = sStart;
        port::SetFrozenMillisecondCounter(mClock);
        // Registration has to come before the dialog is built, since a dialog whose id has no
        // template gets no window.
        port::gui::DialogWindow::RegisterTemplate(&kChoiceTemplate);
        mDialog = std::make_unique<CPDialog>(kChoiceTemplateId);
        mDialog->Show();
    }
    void TearDown() override
    {
        // The dialog goes first, while its template, the scripted user and the services still
        // exist.
        mDialog.reset();
        port::gui::DialogWindow::UnregisterTemplate(kChoiceTemplateId);
        port::SetFrozenMillisecondCounter(std::nullopt);
        // The hook captures this fixture, so it must not outlive the test.
        port::SetBeepHook({});
    }

    // Moves the frozen clock on by whole seconds.
    void Pause(uint64_t seconds = 2)
    {
        mClock += seconds * 1000;
        port::SetFrozenMillisecondCounter(mClock);
    }
    port::gui::DialogWindow& Window() { return *mDialog->GetWindow(); }
    std::vector<int32_t> Hits(size_t waits)
    {
        std::vector<int32_t> hits;
        // A wait may use up several steps, so the result can be shorter than the number of waits
        // asked for. Checking for pending steps first avoids a wait with nothing left to play.
        while (waits-- > 0 && mUser.PendingSteps() > 0)
            hits.push_back(mDialog->WaitItemHit());
        return hits;
    }

    uint64_t mClock = 0;
    CPScriptedDialogServices mServices;
    port::gui::ScriptedUser mUser;
    std::unique_ptr<CPDialog> mDialog;
    int mBeeps = 0;
    CPHandleStream mFile{true, true};
    // The stream, storage and set are declared in this order because each is built on the one
    // before; reordering them would hand a constructor a member not yet built.
    CPStreamResourceStorage mStorage{mFile};
    TestRecordSet mSet{mStorage};
};

inline Str255 Text(const char* utf8)
{
    return Str255::FromUtf8(utf8);
}

// The texts of a text list's rows, from row 0.
inline std::vector<std::string> RowTexts(const CPDialogTextListItem& list)
{
    std::vector<std::string> texts;
    // One buffer serves all rows, as each text is turned into a string of its own before the next
    // row is read. An empty list gives an empty vector.
    Str255 text;
    for (int16_t row = 0; row < list.CountRows(); ++row)
        texts.push_back(list.GetRowText(row, text).ToUtf8());
    return texts;
}

} // namespace choicetest
