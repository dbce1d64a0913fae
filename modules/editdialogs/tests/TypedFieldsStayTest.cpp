// What the person types in the operation and split-line dialogs is what OK stores: the label's
// completion, and the record it loads, never replace an amount, a side, a bank date or a transfer
// the person gave, in whatever order the fields were typed, with a label new to the account or
// one it already holds.

#include "model/account/AccountRecords.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <functional>
#include <string>
#include <vector>

namespace typedfieldsstaytest {

using namespace editdialogtest;

namespace {

using port::gui::ScriptedUser;
using Steps = std::function<void(ScriptedUser&)>;

constexpr int32_t kOk = CPDialog::kOkId;
constexpr int16_t kDestination = 1;

int32_t DayOf(int day)
{
    return MakeDate(uint16_t(day), 12, 2026);
}

// The destination chooser answers the account's one destination.
class DestinationChooser : public VRLScriptedEditDialogServices {
public:
    bool ChooseDestinationDialog(VRLCompte&, bool, int16_t& destination, WindowPosition&) override
    {
        ++choices;
        destination = kDestination;
        return true;
    }
    int choices = 0;
};

// The focus put into a field with its whole text selected, as a person's click and Ctrl+A do.
void FocusField(ScriptedUser& user, int32_t id)
{
    user.Check([id] {
        ActiveWindow().SetFocusControl(id);
        ActiveWindow().SetSelection(id, 0, -1);
    });
}

// A field's whole text typed over.
void TypeOver(ScriptedUser& user, int32_t id, const char* text)
{
    FocusField(user, id);
    user.Type(text);
}

// The label typed: a label new to the account, or the start of one it holds (which completes).
struct LabelKind {
    const char* name;
    const char* typed;
};
const LabelKind kNewLabel{"a label new to the account", "Cadeau Tata"};
const LabelKind kHeldLabel{"a label the account holds", "Remise ch"};
constexpr const char* kHeld = "Remise chèque Mamie"; // +150,00 in the account

class TypedFieldsStayTest : public OperationDialogTest {
protected:
    TypedFieldsStayTest()
    {
        CompteTarget target{};
        Str255 name = P("Livret");
        mCompte.GetTargetsSet().AddRecord(kDestination, name, target, nullptr);
    }

    DestinationChooser mChooser;
};

} // namespace

TEST_F(TypedFieldsStayTest, OperationDialogStoresWhatWasTypedInAnyOrder)
{
    struct Stored {
        std::string label;
        double amount;
        int16_t target;
    };
    struct Case {
        const char* name;
        // The person's steps, given the label they type.
        std::function<void(ScriptedUser&, const char* label)> steps;
        Stored withNew;
        Stored withHeld;
    };
    const auto amount = [](const char* text) {
        return [text](ScriptedUser& user) { TypeOver(user, operationdialog::kAmount, text); };
    };
    const Case cases[] = {
        {"label first, then the amount",
         [&](ScriptedUser& user, const char* label) {
             user.Type(label);
             amount("40,00")(user);
         },
         {"Cadeau Tata", -40.0, 0},
         {kHeld, 40.0, 0}},
        {"the amount first, then the label",
         [&](ScriptedUser& user, const char* label) {
             amount("40,00")(user);
             FocusField(user, operationdialog::kLabel);
             user.Type(label);
         },
         {"Cadeau Tata", -40.0, 0},
         {"Remise ch", -40.0, 0}},
        {"Recette and the amount first, then the label",
         [&](ScriptedUser& user, const char* label) {
             user.Choose(operationdialog::kDepRec, 2);
             amount("77,00")(user);
             FocusField(user, operationdialog::kLabel);
             user.Type(label);
         },
         {"Cadeau Tata", 77.0, 0},
         {"Remise ch", 77.0, 0}},
        {"label, amount, then the label corrected at its end",
         [&](ScriptedUser& user, const char* label) {
             user.Type(label);
             amount("40,00")(user);
             FocusField(user, operationdialog::kLabel);
             user.Key(port::gui::kKeyEnd).Type(" Lucie");
         },
         {"Cadeau Tata Lucie", -40.0, 0},
         {"Remise chèque Mamie Lucie", 40.0, 0}},
        {"a transfer ticked before the label",
         [&](ScriptedUser& user, const char* label) {
             amount("100,00")(user);
             user.Click(operationdialog::kTransfer);
             FocusField(user, operationdialog::kLabel);
             user.Type(label);
         },
         {"Cadeau Tata", -100.0, kDestination},
         {"Remise ch", -100.0, kDestination}},
        {"a transfer ticked after the label",
         [&](ScriptedUser& user, const char* label) {
             user.Type(label);
             amount("100,00")(user);
             user.Click(operationdialog::kTransfer);
         },
         {"Cadeau Tata", -100.0, kDestination},
         {kHeld, 100.0, kDestination}},
    };
    for (const LabelKind& kind : {kNewLabel, kHeldLabel}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            const int32_t held = Seed(kHeld, 150.0, DayOf(1));
            OperationRecord record = NewOperation();
            mUser.In(VRLCompteOperationDialog::kTemplateId);
            c.steps(mUser, kind.typed);
            // Return in the field last typed answers OK.
            mUser.Key(port::gui::kKeyReturn);
            ASSERT_TRUE(Run(record, true)) << mUser.PendingSteps();
            const Stored& expected = kind.typed == kNewLabel.typed ? c.withNew : c.withHeld;
            EXPECT_EQ(Str255(record.label).ToUtf8(), expected.label);
            EXPECT_DOUBLE_EQ(record.amount, expected.amount);
            EXPECT_EQ(record.targetId, expected.target);
            EXPECT_EQ(mUser.PendingSteps(), 0u);
            mCompte.DeleteOperation(held);
            mDialog.reset();
        }
    }
}

// A label completed from the account gives OK its amount at once: Return stores it without the
// focus going anywhere first; a label the account does not hold leaves OK greyed while there is
// no amount.
TEST_F(TypedFieldsStayTest, ACompletedLabelEnablesOkAndReturnStoresIt)
{
    Seed(kHeld, 150.0, DayOf(1));
    for (const LabelKind& kind : {kHeldLabel, kNewLabel}) {
        SCOPED_TRACE(kind.name);
        const bool held = kind.typed == kHeldLabel.typed;
        OperationRecord record = NewOperation();
        bool okEnabled = !held;
        mUser.In(VRLCompteOperationDialog::kTemplateId).Type(kind.typed).Check([&] {
            okEnabled = Enabled(kOk);
        });
        if (held)
            mUser.Key(port::gui::kKeyReturn);
        else
            mUser.Key(port::gui::kKeyReturn).Hit(CPDialog::kCancelId);
        EXPECT_EQ(Run(record, true), held);
        EXPECT_EQ(okEnabled, held);
        if (held) {
            EXPECT_EQ(Str255(record.label).ToUtf8(), kHeld);
            EXPECT_DOUBLE_EQ(record.amount, 150.0);
        }
        mDialog.reset();
    }
}

// The estimated bank date follows its rule (the date, the mode and the side) unless the person
// typed it in this run, in a new operation, a copy and an edit alike: a bank date loaded — the
// rule's, typed by hand before or moved past the last statement — follows a changed date, and
// stays while the date is only tabbed through; a click into the field that types nothing is no
// typing. The card's rule: day 5 of the next month up to the 25th.
TEST_F(TypedFieldsStayTest, TheBankDateFollowsItsRuleUnlessTypedInThisRun)
{
    Mode card;
    card.debit = {1, 2, 5, 25};
    AddMode(1, "Carte", card);
    enum class Kind { kNew, kCopy, kEdit };
    // "Loyer AUD" dated 03/12/26 by card: its rule's bank date is 05/01/27.
    const auto loaded = [&](int32_t bankDate) {
        OperationRecord record = NewOperation();
        SetPString(record.label, "Loyer AUD");
        record.amount = -100.0;
        record.modeId = 1;
        record.date = StoredDate(MakeDate(3, 12, 2026));
        record.pointedDate = StoredDate(bankDate);
        return record;
    };
    const auto typeDate = [](ScriptedUser& user, int32_t id, const char* text) {
        user.Click(id).Key(0x41, 8).Type(text); // Ctrl+A: the whole field
    };
    const auto dateChanged = [&](ScriptedUser& user) {
        typeDate(user, operationdialog::kDate, "03/01/27");
        user.Key(port::gui::kKeyTab);
    };
    const int32_t ruleOfDecember = MakeDate(5, 1, 2027);
    const int32_t ruleOfJanuary = MakeDate(5, 2, 2027);
    const int32_t byHand = MakeDate(5, 12, 2026);
    const int32_t moved = MakeDate(11, 12, 2026);
    struct Case {
        const char* name;
        Kind kind;
        int32_t loadedBankDate;
        Steps steps;
        int32_t date;
        int32_t bankDate;
    };
    const Case cases[] = {
        {"a copy of a bank date typed by hand, its date changed", Kind::kCopy, byHand, dateChanged,
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"a copy of the rule's bank date, its date changed", Kind::kCopy, ruleOfDecember, dateChanged,
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"a copy, the bank date clicked without typing, then the date changed", Kind::kCopy, byHand,
         [&](ScriptedUser& user) {
             user.Click(operationdialog::kBankDate);
             dateChanged(user);
         },
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"a copy, the bank date typed, then the date changed", Kind::kCopy, byHand,
         [&](ScriptedUser& user) {
             typeDate(user, operationdialog::kBankDate, "20/01/27");
             dateChanged(user);
         },
         MakeDate(3, 1, 2027), MakeDate(20, 1, 2027)},
        {"an edit of a bank date moved past the statement, its date changed", Kind::kEdit, moved, dateChanged,
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"an edit of a bank date typed by hand, its date changed", Kind::kEdit, byHand, dateChanged,
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"an edit of a bank date typed by hand, its date tabbed through", Kind::kEdit, byHand,
         [](ScriptedUser& user) { user.Click(operationdialog::kDate).Key(port::gui::kKeyTab); },
         MakeDate(3, 12, 2026), byHand},
        {"an edit of the rule's bank date, its date changed", Kind::kEdit, ruleOfDecember, dateChanged,
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"an edit, the bank date clicked without typing, then the date changed", Kind::kEdit, moved,
         [&](ScriptedUser& user) {
             user.Click(operationdialog::kBankDate);
             dateChanged(user);
         },
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"an edit, the bank date typed, then the date changed", Kind::kEdit, moved,
         [&](ScriptedUser& user) {
             typeDate(user, operationdialog::kBankDate, "20/01/27");
             dateChanged(user);
         },
         MakeDate(3, 1, 2027), MakeDate(20, 1, 2027)},
        {"a new operation, its date changed", Kind::kNew, 0, dateChanged, MakeDate(3, 1, 2027),
         ruleOfJanuary},
        {"a new operation, the bank date clicked without typing, then the date changed", Kind::kNew, 0,
         [&](ScriptedUser& user) {
             user.Click(operationdialog::kBankDate);
             dateChanged(user);
         },
         MakeDate(3, 1, 2027), ruleOfJanuary},
        {"a new operation, the bank date typed, then the date changed", Kind::kNew, 0,
         [&](ScriptedUser& user) {
             typeDate(user, operationdialog::kBankDate, "25/02/27");
             dateChanged(user);
         },
         MakeDate(3, 1, 2027), MakeDate(25, 2, 2027)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationRecord record = loaded(c.loadedBankDate);
        mUser.In(VRLCompteOperationDialog::kTemplateId);
        c.steps(mUser);
        mUser.Click(kOk);
        bool splitLines = false, subOps = false;
        int16_t predefinedForSplits = 0;
        ASSERT_TRUE(Dialog().Run(c.kind != Kind::kEdit, c.kind == Kind::kCopy, 0, record, splitLines, subOps,
                                 predefinedForSplits, false));
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        EXPECT_TRUE(SameDay(record.date.Stored(), c.date)) << record.date.Stored();
        EXPECT_TRUE(SameDay(record.pointedDate.Stored(), c.bankDate)) << record.pointedDate.Stored();
        EXPECT_DOUBLE_EQ(record.amount, -100.0);
        mDialog.reset();
    }
}

TEST_F(TypedFieldsStayTest, SplitLineDialogStoresWhatWasTypedInAnyOrder)
{
    // The account holds a split line "Remise chèque Mamie" of +150,00.
    const int32_t position = Seed("Anniversaire", 150.0, DayOf(1));
    OperationRecord holder;
    mCompte.GetOperationAt(position, holder);
    SousOperationRecord heldLine;
    InitSousOperationOf(heldLine, holder);
    SetPString(heldLine.label, P(kHeld).View());
    heldLine.amount = 150.0;
    int32_t linePosition = 0;
    mCompte.AddSousOperation(position, heldLine, linePosition);

    struct Stored {
        std::string label;
        double amount;
    };
    struct Case {
        const char* name;
        std::function<void(ScriptedUser&, const char* label)> steps;
        Stored withNew;
        Stored withHeld;
    };
    const Case cases[] = {
        {"label first, then the amount",
         [](ScriptedUser& user, const char* label) {
             user.Type(label);
             TypeOver(user, splitdialog::kAmount, "20,00");
         },
         {"Cadeau Tata", -20.0},
         {kHeld, 20.0}},
        {"the amount first, then the label",
         [](ScriptedUser& user, const char* label) {
             TypeOver(user, splitdialog::kAmount, "20,00");
             FocusField(user, splitdialog::kLabel);
             user.Type(label);
         },
         {"Cadeau Tata", -20.0},
         {"Remise ch", -20.0}},
        {"Recette and the amount first, then the label",
         [](ScriptedUser& user, const char* label) {
             user.Choose(splitdialog::kDepRec, 2);
             TypeOver(user, splitdialog::kAmount, "77,00");
             FocusField(user, splitdialog::kLabel);
             user.Type(label);
         },
         {"Cadeau Tata", 77.0},
         {"Remise ch", 77.0}},
        {"label, amount, then the label corrected at its end",
         [](ScriptedUser& user, const char* label) {
             user.Type(label);
             TypeOver(user, splitdialog::kAmount, "20,00");
             FocusField(user, splitdialog::kLabel);
             user.Key(port::gui::kKeyEnd).Type(" Lucie");
         },
         {"Cadeau Tata Lucie", -20.0},
         {"Remise chèque Mamie Lucie", 20.0}},
    };
    for (const LabelKind& kind : {kNewLabel, kHeldLabel}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            OperationRecord parent = NewOperation();
            parent.amount = -100.0;
            SousOperationRecord line;
            InitSousOperationOf(line, parent);
            VRLDizoroDsOperationDialog dialog(mCompte, nullptr);
            mUser.In(VRLDizoroDsOperationDialog::kTemplateId);
            c.steps(mUser, kind.typed);
            mUser.Key(port::gui::kKeyReturn);
            ASSERT_TRUE(dialog.Run(true, false, parent, 0, line)) << mUser.PendingSteps();
            const Stored& expected = kind.typed == kNewLabel.typed ? c.withNew : c.withHeld;
            EXPECT_EQ(Str255(line.label).ToUtf8(), expected.label);
            EXPECT_DOUBLE_EQ(line.amount, expected.amount);
            EXPECT_EQ(mUser.PendingSteps(), 0u);
        }
    }
}

// Return on a focused button presses that button: on « Sous-op. » the operation goes on to its
// split lines, on « Annuler » nothing is stored; Return in a field answers OK.
TEST_F(TypedFieldsStayTest, ReturnPressesTheFocusedButton)
{
    struct Case {
        const char* name;
        int tabs; // Tab presses from the statement number, the last field
        bool stored;
        bool subOps;
    };
    const Case cases[] = {
        {"in a field", 0, true, false},
        {"on Sous-op.", 2, true, true},
        {"on Annuler", 3, false, false},
        {"on OK", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationRecord record = NewOperation();
        mUser.In(VRLCompteOperationDialog::kTemplateId).Type("Boulangerie");
        TypeOver(mUser, operationdialog::kAmount, "15,00");
        FocusField(mUser, operationdialog::kStatement);
        for (int i = 0; i < c.tabs; ++i)
            mUser.Key(port::gui::kKeyTab);
        mUser.Key(port::gui::kKeyReturn);
        EXPECT_EQ(Run(record, true), c.stored);
        EXPECT_EQ(mSubOps, c.subOps);
        if (c.stored) {
            EXPECT_EQ(mSplitLines, c.subOps);
            EXPECT_DOUBLE_EQ(record.amount, -15.0);
        }
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        mDialog.reset();
    }
}

// « La date de pointage estimée est antérieure … » asked in a real message box: the bank date
// moves only when the keys answer Oui.
TEST_F(TypedFieldsStayTest, TheBankDateQuestionTakesTheKeysOfAMessageBox)
{
    CPDesktopDialogServices desktop;
    CPDialogServices* previous = SetDialogServices(&desktop);
    Seed("Relevé de décembre", -10.0, DayOf(20), kStatePointe);
    const struct {
        const char* keys;
        std::function<void(ScriptedUser&)> answer;
        bool moved;
    } cases[] = {
        {"Return", [](ScriptedUser& user) { user.Key(port::gui::kKeyReturn); }, true},
        {"Space", [](ScriptedUser& user) { user.Key(port::gui::kKeySpace); }, true},
        {"Tab, Return", [](ScriptedUser& user) { user.Key(port::gui::kKeyTab).Key(port::gui::kKeyReturn); },
         false},
        {"Tab, Space", [](ScriptedUser& user) { user.Key(port::gui::kKeyTab).Key(port::gui::kKeySpace); },
         false},
        {"Escape", [](ScriptedUser& user) { user.Key(port::gui::kKeyEscape); }, false},
        // A letter alone answers nothing: the Return after it answers « Oui ».
        {"n, then Return", [](ScriptedUser& user) { user.Type("n").Key(port::gui::kKeyReturn); }, true},
        {"Alt+N", [](ScriptedUser& user) { user.Key('N', port::gui::kMessageAlt); }, false},
        {"Alt+O", [](ScriptedUser& user) { user.Key('O', port::gui::kMessageAlt); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        OperationRecord record = NewOperation();
        mUser.In(VRLCompteOperationDialog::kTemplateId).Type("Pharmacie");
        TypeOver(mUser, operationdialog::kAmount, "12,00");
        TypeOver(mUser, operationdialog::kBankDate, "10/12/26");
        mUser.Key(port::gui::kKeyReturn).In(port::gui::kMessageBoxTemplateId);
        c.answer(mUser);
        ASSERT_TRUE(Run(record, true));
        EXPECT_TRUE(SameDay(record.pointedDate.Stored(), c.moved ? DayOf(21) : DayOf(10)))
            << record.pointedDate.Stored();
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        mDialog.reset();
    }
    SetDialogServices(previous);
}

} // namespace typedfieldsstaytest
