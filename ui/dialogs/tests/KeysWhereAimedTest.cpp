// A key acts on the control it was aimed at, when it was aimed: every template of the program,
// with the focus on each kind of control it holds, gets each kind of key, and its boxes and its
// hit are compared with what the key may do. A key the window system held before the dialog
// showed does nothing at all.

#include "foundation/CPScriptedDialogServices.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/Beep.h"
#include "port/sys/Clock.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogButton.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogRadioButton.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using port::gui::DialogWindow;
using port::gui::ScriptedUser;

namespace {

enum class Focus { kText, kBox, kRound, kList, kCombo, kPush, kNone };
enum class Key {
    kLetter,
    kDigit,
    kSpace,
    kReturn,
    kEscape,
    kAltMnemonic,
    kQueuedBeforeShow,
    kAltLetterNamingNothing,
    kAltDigitNamingNothing
};

const char* FocusName(Focus focus)
{
    static const char* const kNames[] = {"text",  "box",         "round button", "list",
                                         "combo", "push button", "none"};
    return kNames[int(focus)];
}

const char* KeyName(Key key)
{
    static const char* const kNames[] = {"a letter",
                                         "a digit",
                                         "Space",
                                         "Return",
                                         "Escape",
                                         "Alt+its letter",
                                         "a key queued before the dialog showed",
                                         "Alt+a letter that is no mnemonic",
                                         "Alt+a digit that is no mnemonic"};
    return kNames[int(key)];
}

bool IsBoxStyle(uint32_t style)
{
    return (style & 0xF) == kButtonCheckBox || (style & 0xF) == kButtonAutoCheckBox;
}

bool IsRoundStyle(uint32_t style)
{
    return (style & 0xF) == kButtonRadio || (style & 0xF) == kButtonAutoRadio;
}

bool IsPushStyle(uint32_t style)
{
    return (style & 0xF) == kButtonPush || (style & 0xF) == kButtonDefault;
}

bool IsKind(const DialogControlTemplate& control, Focus focus)
{
    switch (focus) {
    case Focus::kText:
        return control.kind == DialogControlKind::kEdit;
    case Focus::kBox:
        return control.kind == DialogControlKind::kButton && IsBoxStyle(control.style);
    case Focus::kRound:
        return control.kind == DialogControlKind::kButton && IsRoundStyle(control.style);
    case Focus::kList:
        return control.kind == DialogControlKind::kListBox;
    case Focus::kCombo:
        return control.kind == DialogControlKind::kComboBox;
    case Focus::kPush:
        return control.kind == DialogControlKind::kButton && IsPushStyle(control.style);
    case Focus::kNone:
        return false;
    }
    return false;
}

// A dialog of a program template with an item on each control a dialog of the program binds:
// a character typed into a text, list or combo makes it the hit, a box toggles in the exit test.
struct BoundDialog {
    explicit BoundDialog(const DialogTemplate& dialogTemplate)
        : dialog(std::make_unique<CPDialog>(dialogTemplate.id))
    {
        for (const DialogControlTemplate& control : dialogTemplate.controls) {
            if (control.id <= 0 || control.id >= 999 || dialog->GetItem(control.id) != nullptr)
                continue;
            if (control.kind == DialogControlKind::kButton && IsBoxStyle(control.style))
                items.push_back(std::make_unique<CPDialogCheckBox>(dialog.get(), control.id));
            else if (control.kind == DialogControlKind::kButton && IsRoundStyle(control.style))
                items.push_back(std::make_unique<CPDialogRadioButton>(dialog.get(), control.id, control.id,
                                                                      control.id, false));
            else if (control.kind == DialogControlKind::kButton && IsPushStyle(control.style))
                items.push_back(std::make_unique<CPDialogButton>(dialog.get(), control.id));
            else if (control.kind == DialogControlKind::kEdit ||
                     control.kind == DialogControlKind::kListBox ||
                     control.kind == DialogControlKind::kComboBox)
                items.push_back(std::make_unique<CPDialogItem>(dialog.get(), control.id));
        }
    }
    ~BoundDialog()
    {
        while (!items.empty())
            items.pop_back();
        dialog.reset();
    }
    DialogWindow& Window() const { return *dialog->GetWindow(); }

    std::unique_ptr<CPDialog> dialog;
    std::vector<std::unique_ptr<CPDialogItem>> items;
};

// The check of every box and round button of the template.
std::map<int32_t, int32_t> Marks(const DialogWindow& window, const DialogTemplate& dialogTemplate)
{
    std::map<int32_t, int32_t> marks;
    for (const DialogControlTemplate& control : dialogTemplate.controls)
        if (control.kind == DialogControlKind::kButton &&
            (IsBoxStyle(control.style) || IsRoundStyle(control.style)))
            marks[control.id] = window.GetCheck(control.id);
    return marks;
}

// The row a list's caret or a drop-down's choice is on, -1 for none or another kind.
int32_t ChosenRow(DialogWindow& window, int32_t id)
{
    if (window.GetControlClass(id) == port::gui::ControlClass::kComboBox)
        return port::gui::DialogComboBox(&window, id).Current();
    return window.GetListCaret(id);
}

// A letter and a digit that are no button's mnemonic in the window.
char FreeCharacter(const DialogWindow& window, const char* candidates)
{
    for (const char* c = candidates; *c != 0; ++c)
        if (window.MnemonicControl(uint8_t(*c)) == 0)
            return *c;
    return 0;
}

// The mnemonic the control's text marks, 0 for none.
char MnemonicOf(const DialogWindow& window, int32_t id)
{
    for (char c = 'a'; c <= 'z'; ++c)
        if (window.MnemonicControl(uint8_t(c)) == id)
            return c;
    for (char c = '0'; c <= '9'; ++c)
        if (window.MnemonicControl(uint8_t(c)) == id)
            return c;
    return 0;
}

class KeysWhereAimed : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
    }
    void TearDown() override { port::SetBeepHook({}); }

    CPScriptedDialogServices mServices;
    int mBeeps = 0;
};

} // namespace

TEST_F(KeysWhereAimed, EveryTemplateEveryFocusedKindEveryKey)
{
    std::set<Focus> tried;
    for (const DialogTemplate& dialogTemplate : ProgramDialogTemplates()) {
        for (const Focus focus : {Focus::kText, Focus::kBox, Focus::kRound, Focus::kList, Focus::kCombo,
                                  Focus::kPush, Focus::kNone}) {
            for (const Key key : {Key::kLetter, Key::kDigit, Key::kSpace, Key::kReturn, Key::kEscape,
                                  Key::kAltMnemonic, Key::kQueuedBeforeShow, Key::kAltLetterNamingNothing,
                                  Key::kAltDigitNamingNothing}) {
                ScriptedUser user;
                BoundDialog bound(dialogTemplate);
                DialogWindow& window = bound.Window();
                if (key != Key::kQueuedBeforeShow)
                    bound.dialog->Show();
                // The first shown, enabled control of that kind.
                int32_t focused = 0;
                for (const DialogControlTemplate& control : dialogTemplate.controls)
                    if (focused == 0 && control.id > 0 && IsKind(control, focus) &&
                        (control.style & kStyleVisible) != 0 && (control.style & kStyleDisabled) == 0 &&
                        window.IsControlEnabled(control.id))
                        focused = control.id;
                if (focus != Focus::kNone && focused == 0)
                    continue;
                const char letter = FreeCharacter(window, "qwxzjkyvbhgfdseutrpmlcinoa");
                const char digit = FreeCharacter(window, "7531902468");
                const char own = focused != 0 ? MnemonicOf(window, focused) : 0;
                if ((key == Key::kLetter && letter == 0) || (key == Key::kDigit && digit == 0) ||
                    (key == Key::kAltLetterNamingNothing && letter == 0) ||
                    (key == Key::kAltDigitNamingNothing && digit == 0) ||
                    (key == Key::kAltMnemonic && own == 0))
                    continue;
                SCOPED_TRACE(window.Describe() + ", focus on " + FocusName(focus) + " " +
                             std::to_string(focused) + ", " + KeyName(key));
                tried.insert(focus);
                if (focused != 0)
                    window.SetFocusControl(focused);
                else
                    window.ClearFocusControl();
                // The key the person typed for what was on screen before: a button's mnemonic
                // where one has it (the dialog's first button), else a letter for the field.
                char queued = 0;
                if (key == Key::kQueuedBeforeShow) {
                    for (char c = 'a'; c <= 'z' && queued == 0; ++c)
                        if (window.MnemonicControl(uint8_t(c)) != 0)
                            queued = c;
                    if (queued == 0)
                        queued = letter != 0 ? letter : 'q';
                    port::gui::QueueTypedAtKeyboard(std::string(1, queued));
                    bound.dialog->Show();
                    if (focused != 0)
                        window.SetFocusControl(focused);
                }
                const std::map<int32_t, int32_t> before = Marks(window, dialogTemplate);
                const std::string textBefore = focus == Focus::kText ? window.GetControlText(focused) : "";
                const int32_t listRowBefore = ChosenRow(window, focused);
                const uint32_t style = focused != 0 ? window.GetControlStyle(focused) : 0;

                user.In(dialogTemplate.id);
                switch (key) {
                case Key::kLetter:
                    user.Type(std::string(1, letter));
                    break;
                case Key::kDigit:
                    user.Type(std::string(1, digit));
                    break;
                case Key::kSpace:
                    user.Key(port::gui::kKeySpace);
                    break;
                case Key::kReturn:
                    user.Key(port::gui::kKeyReturn);
                    break;
                case Key::kEscape:
                    user.Key(port::gui::kKeyEscape);
                    break;
                case Key::kAltMnemonic:
                    user.Key(uint16_t(own >= 'a' ? own - 'a' + 'A' : own), port::gui::kMessageAlt);
                    break;
                case Key::kQueuedBeforeShow:
                    user.Check([] {});
                    break;
                case Key::kAltLetterNamingNothing:
                    user.Key(uint16_t(letter - 'a' + 'A'), port::gui::kMessageAlt);
                    break;
                case Key::kAltDigitNamingNothing:
                    user.Key(uint16_t(digit), port::gui::kMessageAlt);
                    break;
                }
                const int32_t hit = bound.dialog->PollItemHit();
                if (hit != 0)
                    bound.dialog->IsExitHit(hit);
                const std::map<int32_t, int32_t> after = Marks(window, dialogTemplate);

                // What the key may do: the hits it may give, and the boxes it may change.
                std::set<int32_t> hits = {0};
                std::set<int32_t> changes;
                const bool typing = focus == Focus::kText || focus == Focus::kList || focus == Focus::kCombo;
                const int32_t defaultHit = window.HasControl(1) && window.IsControlEnabled(1) ? 1 : 0;
                const int32_t cancelHit = window.HasControl(2) && window.IsControlEnabled(2) ? 2 : 0;
                switch (key) {
                case Key::kLetter:
                case Key::kDigit:
                    if (typing)
                        hits.insert(focused);
                    break;
                case Key::kSpace:
                    if (focus == Focus::kPush)
                        hits = {focused};
                    if (focus == Focus::kBox || focus == Focus::kRound) {
                        hits = {focused};
                        changes.insert(focused);
                    }
                    if (typing)
                        hits.insert(focused);
                    break;
                case Key::kReturn:
                    hits = {focus == Focus::kPush ? focused : defaultHit};
                    break;
                case Key::kEscape:
                    hits = {cancelHit};
                    break;
                case Key::kAltMnemonic:
                    hits = {focused};
                    if (focus == Focus::kBox || focus == Focus::kRound)
                        changes.insert(focused);
                    break;
                case Key::kQueuedBeforeShow:
                case Key::kAltLetterNamingNothing:
                case Key::kAltDigitNamingNothing:
                    break;
                }
                EXPECT_TRUE(hits.count(hit) != 0) << "hit " << hit;
                for (const auto& [id, mark] : before) {
                    const bool changed = after.at(id) != mark;
                    // Space or the mnemonic on a round button may also clear the others.
                    const bool roundGroup = focus == Focus::kRound &&
                                            IsRoundStyle(window.GetControlStyle(id)) &&
                                            (key == Key::kSpace || key == Key::kAltMnemonic);
                    if (changes.count(id) != 0 && IsBoxStyle(style)) {
                        EXPECT_TRUE(changed) << "box " << id << " not toggled";
                    } else if (changes.count(id) == 0 && !roundGroup) {
                        EXPECT_FALSE(changed) << "box " << id << " changed";
                    }
                }
                if (focus == Focus::kRound && changes.count(focused) != 0) {
                    EXPECT_EQ(after.at(focused), 1);
                }
                const bool namesNothing =
                    key == Key::kAltLetterNamingNothing || key == Key::kAltDigitNamingNothing;
                if ((key == Key::kQueuedBeforeShow || namesNothing) && focus == Focus::kText) {
                    EXPECT_EQ(window.GetControlText(focused), textBefore);
                }
                if (namesNothing && (focus == Focus::kList || focus == Focus::kCombo)) {
                    EXPECT_EQ(listRowBefore, ChosenRow(window, focused)) << "the row moved";
                }
                EXPECT_EQ(user.PendingSteps(), 0u);
            }
        }
    }
    // The program's templates hold every kind of control that takes the focus.
    EXPECT_EQ(tried.size(), 7u);
}

// Each key is routed once, at the first widget that sees it, whatever stamp it carries: the
// window system's stamps, the script's and the program's own come from clocks of their own, and
// a key that carries the stamp an earlier key carried is still a key of its own. After "a", an
// Alt+A of the same moment names no mnemonic and types nothing; a second "a" of that moment
// types its letter.
TEST_F(KeysWhereAimed, AKeyOfTheStampAnEarlierKeyCarriedIsRoutedAsItsOwn)
{
    using port::gui::TimedKey;
    // « Sélection »: a field of text, 9, and no button marked "a".
    const DialogTemplate* chosen = nullptr;
    const int32_t field = 9;
    for (const DialogTemplate& each : ProgramDialogTemplates())
        if (each.id == 1006)
            chosen = &each;
    ASSERT_NE(chosen, nullptr);
    struct Row {
        const char* name;
        TimedKey second;
        const char* text;
        int beeps;
    };
    const Row rows[] = {
        {"Alt+A of the same moment", {0, "a", 0, kAccelAlt}, "a", 1},
        {"a second \"a\" of the same moment", {0, "a", 0, 0}, "aa", 0},
    };
    // Far from any moment the other clocks of this program have given; the port's clock reads the
    // window system's, the dialog shown a second before the keys.
    int64_t moment = int64_t(1) << 40;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        moment += 60000;
        port::SetFrozenMillisecondCounter(uint64_t(moment - 1000));
        BoundDialog bound(*chosen);
        bound.dialog->Show();
        DialogWindow& window = bound.Window();
        window.SetFocusControl(field);
        mBeeps = 0;
        port::SetFrozenMillisecondCounter(uint64_t(moment));
        ASSERT_TRUE(port::gui::PressTimedAtKeyboard({moment, "a", 0, 0}));
        TimedKey second = row.second;
        second.typedAt = moment;
        ASSERT_TRUE(port::gui::PressTimedAtKeyboard(second));
        EXPECT_EQ(window.GetControlText(field), row.text);
        EXPECT_EQ(mBeeps, row.beeps);
    }
    port::SetFrozenMillisecondCounter(std::nullopt);
}
