// Closing and activation of the frame's windows through the toolkit's real events: menus
// clicked, keys pressed, dialogs shown and closed. The keys and the front after every kind of
// modal window, met as a person meets them: keys and clicks delivered by the window system,
// nothing activated on the test's behalf.

#include "port/gui/ColorChooser.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/FileChooser.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/MessageBox.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuResources.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using port::gui::FrameMenu;
using port::gui::MainFrame;
using port::gui::MdiChildWindow;

namespace {

constexpr int32_t kClose = 57602;

std::string W(const char* utf8)
{
    return port::Utf8ToWin1252(utf8);
}

class Router : public port::gui::CommandRouter {
public:
    bool CommandStatus(int32_t command, bool& enabled, bool& checked) override
    {
        enabled = command == kClose;
        checked = false;
        return enabled;
    }
    void ObeyCommand(int32_t command) override
    {
        run.push_back(command);
        if (onRun)
            onRun(command);
    }
    std::vector<int32_t> run;
    std::function<void(int32_t)> onRun;
};

// Watches the events that reach the menus: whether a command runs while one is being handled.
class MenuEventProbe : public QObject {
public:
    MenuEventProbe() { qApp->installEventFilter(this); }
    ~MenuEventProbe() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool input = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress;
        if (mForwarding || !input || qobject_cast<QMenu*>(watched) == nullptr)
            return false;
        ++menuEvents;
        mForwarding = true;
        ++inMenuEvent;
        QCoreApplication::sendEvent(watched, event);
        --inMenuEvent;
        mForwarding = false;
        return true;
    }

    int inMenuEvent = 0;
    int menuEvents = 0;

private:
    bool mForwarding = false;
};

// Catches the toolkit's warnings (an ambiguous shortcut).
std::vector<std::string>* sWarnings = nullptr;
void CatchWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (sWarnings != nullptr)
        sWarnings->push_back(message.toStdString());
}

struct WindowEvents : ::testing::Test {
    void SetUp() override
    {
        frame.SetRouter(&router);
        frame.Show();
        previousHandler = qInstallMessageHandler(CatchWarnings);
        sWarnings = &warnings;
    }
    void TearDown() override
    {
        sWarnings = nullptr;
        qInstallMessageHandler(previousHandler);
        frame.SetMenu(nullptr);
        port::gui::RunDeferredCloses();
    }

    // A window as the program's: its own menu and keys shown while it lives.
    struct Window {
        Window(MainFrame& frame) : child(frame, nullptr), menu(*FindMenuResource(kMainMenuId))
        {
            child.SetNormalRect({10, 10, 300, 200});
            child.Show();
            child.Activate();
            child.Content().TakeFocus();
        }
        MdiChildWindow child;
        FrameMenu menu;
    };

    Router router;
    MainFrame frame;
    std::vector<std::string> warnings;
    QtMessageHandler previousHandler = nullptr;
};

// A child window of the frame that counts the times it became the active one.
struct Child : port::gui::MdiChildHandler {
    Child(port::gui::MainFrame& frame, const port::gui::DeviceRect& rect) : window(frame, this)
    {
        window.SetNormalRect(rect);
        window.Show();
    }
    void ActiveChanged(bool active) override { activations += active ? 1 : 0; }
    MdiChildWindow window;
    int activations = 0;
};

// Closes the Qt dialog shown next with Escape, pressed as a person presses it.
class EscapeTheNextDialog {
public:
    EscapeTheNextDialog()
    {
        mTimer.setInterval(0);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible())
                return;
            mTimer.stop();
            port::gui::PressKeyAtKeyboard(port::gui::kKeyEscape);
        });
        mTimer.start();
    }

private:
    QTimer mTimer;
};

constexpr DialogControlTemplate kQuestionControls[] = {
    {DialogControlKind::kEdit, 3, "", 10, 10, 100, 12, kStyleVisible | kStyleTabStop},
    {DialogControlKind::kButton, 1, "OK", 10, 30, 50, 14, kStyleVisible | kStyleTabStop | kButtonDefault},
};
constexpr DialogTemplate kQuestionTemplate = {9078, "Question", 0, 0, 120, 50, 0, kQuestionControls};

struct ModalGiveBack : ::testing::Test {
    void SetUp() override
    {
        frame.SetRouter(&router);
        ASSERT_TRUE(frame.SetAccelerators(kMainMenuId));
        frame.Show();
        // The overview is made first, then a register, then a balance opened from it.
        overview = std::make_unique<Child>(frame, port::gui::DeviceRect{0, 0, 300, 200});
        reg = std::make_unique<Child>(frame, port::gui::DeviceRect{120, 60, 520, 360});
        bilan = std::make_unique<Child>(frame, port::gui::DeviceRect{240, 120, 640, 420});
        for (Child* child : {overview.get(), reg.get(), bilan.get()}) {
            child->window.Activate();
            port::gui::RunDeferredCloses();
        }
        bilan->window.Content().TakeFocus();
        port::gui::RunDeferredCloses();
        overview->activations = 0;
        router.onRun = [this](int32_t) {
            for (std::unique_ptr<Child>* child : {&overview, &reg, &bilan})
                if (*child && (*child)->window.IsActive()) {
                    child->reset();
                    return;
                }
        };
    }
    void TearDown() override
    {
        bilan.reset();
        reg.reset();
        overview.reset();
        port::gui::RunDeferredCloses();
    }

    // After the modal: the balance has the keys (its Ctrl+W closes it) and the register, active
    // before it, comes back; the overview never came forward.
    void ExpectTheKeysBackInTheBalance(const std::string& kind)
    {
        EXPECT_EQ(overview->activations, 0) << kind;
        ASSERT_TRUE(bilan != nullptr) << kind;
        EXPECT_TRUE(bilan->window.IsActive()) << kind;
        EXPECT_TRUE(port::gui::PressKeyAtKeyboard('W', kAccelControl)) << kind;
        EXPECT_EQ(router.run, std::vector<int32_t>{kClose}) << kind;
        port::gui::RunDeferredCloses();
        EXPECT_EQ(bilan, nullptr) << kind;
        EXPECT_TRUE(reg != nullptr && reg->window.IsActive()) << kind;
        EXPECT_EQ(overview->activations, 0) << kind;
    }

    Router router;
    port::gui::MainFrame frame;
    std::unique_ptr<Child> overview, reg, bilan;
};

} // namespace

TEST_F(WindowEvents, CommandThatClosesItsWindowRunsAfterTheMenusEvent)
{
    MenuEventProbe probe;
    std::unique_ptr<Window> window;
    int closedInsideMenuEvent = 0;
    // As the program's "Fermer": the window, its menu and keys go inside the command.
    router.onRun = [&](int32_t) {
        closedInsideMenuEvent += probe.inMenuEvent;
        frame.SetMenu(nullptr);
        frame.SetAccelerators(0);
        window.reset();
    };
    for (int round = 0; round < 10; ++round) {
        window = std::make_unique<Window>(frame);
        frame.SetMenu(&window->menu);
        ASSERT_TRUE(frame.SetAccelerators(kMainMenuId));
        if (round % 2 == 0)
            EXPECT_TRUE(frame.ChooseMenuCommand(W("Fichier"), kClose)) << round;
        else
            EXPECT_TRUE(frame.PressKey('W', kAccelControl)) << round;
        EXPECT_EQ(window, nullptr) << round;
        port::gui::RunDeferredCloses();
    }
    EXPECT_EQ(router.run, std::vector<int32_t>(10, kClose));
    EXPECT_GE(probe.menuEvents, 5);
    EXPECT_EQ(closedInsideMenuEvent, 0);
}

TEST_F(WindowEvents, CtrlWRunsTheMenusCloseEveryTime)
{
    Window first(frame), second(frame);
    frame.SetMenu(&second.menu);
    ASSERT_TRUE(frame.SetAccelerators(kMainMenuId));
    for (int press = 0; press < 4; ++press)
        EXPECT_TRUE(frame.PressKey('W', kAccelControl));
    EXPECT_EQ(router.run, std::vector<int32_t>(4, kClose));
    for (const std::string& warning : warnings)
        EXPECT_EQ(warning.find("Ambiguous"), std::string::npos) << warning;
    frame.SetMenu(nullptr);
}

TEST_F(WindowEvents, ClosingAWindowOrADialogGivesTheActivationBack)
{
    // The first window (an overview) was made first; the second (a register) is active.
    auto overview = std::make_unique<MdiChildWindow>(frame, nullptr);
    auto reg = std::make_unique<MdiChildWindow>(frame, nullptr);
    overview->Show();
    reg->Show();
    reg->Activate();
    port::gui::RunDeferredCloses();

    // A window opened from the register (a preview) closes: the register has it again.
    auto preview = std::make_unique<MdiChildWindow>(frame, nullptr);
    preview->Show();
    preview->Activate();
    port::gui::RunDeferredCloses();
    EXPECT_FALSE(reg->IsActive());
    preview.reset();
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(reg->IsActive());
    EXPECT_FALSE(overview->IsActive());

    // A dialog opened over the register closes: the register has it again.
    static constexpr DialogControlTemplate kControls[] = {
        {DialogControlKind::kButton, 1, "OK", 10, 10, 50, 14, kStyleVisible | kStyleTabStop | kButtonDefault},
    };
    static constexpr DialogTemplate kTemplate = {9077, "Alerte", 0, 0, 120, 40, 0, kControls};
    {
        auto dialog = port::gui::DialogWindow::Create(kTemplate);
        dialog->Show();
        dialog->GetWidget()->activateWindow();
        port::gui::RunDeferredCloses();
    }
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(reg->IsActive());
    EXPECT_FALSE(overview->IsActive());

    // Two dialogs one after the other (a picture, then the box it leads to).
    {
        auto first = port::gui::DialogWindow::Create(kTemplate);
        first->Show();
        first->GetWidget()->activateWindow();
        port::gui::RunDeferredCloses();
        first.reset();
        QCoreApplication::processEvents();
        auto second = port::gui::DialogWindow::Create(kTemplate);
        second->Show();
        second->GetWidget()->activateWindow();
        port::gui::RunDeferredCloses();
    }
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(reg->IsActive());
    EXPECT_FALSE(overview->IsActive());
}

TEST_F(ModalGiveBack, TheTemplateDialogGivesTheKeysBack)
{
    auto dialog = port::gui::DialogWindow::Create(kQuestionTemplate);
    dialog->Show();
    dialog->SetFocusControl(3);
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(dialog->DisabledParent());
    dialog.reset();
    ExpectTheKeysBackInTheBalance("template dialog");
}

TEST_F(ModalGiveBack, TheMessageBoxGivesTheKeysBack)
{
    auto box = port::gui::CreateMessageBox("Le fichier est introuvable.", "Virelle", {{1, "OK"}});
    box->Show();
    port::gui::RunDeferredCloses();
    box.reset();
    ExpectTheKeysBackInTheBalance("message box");
}

TEST_F(ModalGiveBack, TheFileChooserGivesTheKeysBack)
{
    {
        EscapeTheNextDialog escape;
        port::gui::FileChooserRequest request;
        request.title = "Importer";
        EXPECT_EQ(port::gui::RunFileChooser(request), std::nullopt);
    }
    ExpectTheKeysBackInTheBalance("file chooser");
}

TEST_F(ModalGiveBack, ThePrintDialogGivesTheKeysBack)
{
    {
        EscapeTheNextDialog escape;
        port::gui::PrintDialogRequest request;
        request.printer = port::gui::kPdfWriterName;
        EXPECT_EQ(port::gui::RunPrintDialog(request), std::nullopt);
    }
    ExpectTheKeysBackInTheBalance("print dialog");
}

TEST_F(ModalGiveBack, TheColourChooserGivesTheKeysBack)
{
    {
        EscapeTheNextDialog escape;
        EXPECT_EQ(port::gui::RunColorChooser({10, 20, 30}), std::nullopt);
    }
    ExpectTheKeysBackInTheBalance("colour chooser");
}

// Two modals one after the other (a file chosen, then the alert it leads to).
TEST_F(ModalGiveBack, AModalRightAfterAnotherGivesTheKeysBackToo)
{
    {
        EscapeTheNextDialog escape;
        EXPECT_EQ(port::gui::RunFileChooser({}), std::nullopt);
    }
    auto box = port::gui::CreateMessageBox("Aucune opération importée.", "Virelle", {{1, "OK"}});
    box->Show();
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(box->DisabledParent());
    box.reset();
    ExpectTheKeysBackInTheBalance("file chooser then message box");
}

// A window the program opens while a dialog is up (the dialog disables the frame) has the
// activation and the keys once the dialog closes.
TEST_F(ModalGiveBack, AChildOpenedWhileADialogIsUpHasTheKeysAfterIt)
{
    auto dialog = port::gui::DialogWindow::Create(kQuestionTemplate);
    dialog->Show();
    port::gui::RunDeferredCloses();
    auto preview = std::make_unique<Child>(frame, port::gui::DeviceRect{60, 30, 460, 330});
    preview->window.Activate();
    dialog.reset();
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(preview->window.IsActive());
    EXPECT_FALSE(bilan->window.IsActive());
    EXPECT_EQ(overview->activations, 0);
    router.onRun = [&](int32_t) { preview.reset(); };
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('W', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(preview, nullptr);
    EXPECT_TRUE(bilan->window.IsActive());
}

// The frame lost the keys to another window (another program's); a click on the overview, which
// lies behind the register, brings the overview forward and gives it the keys.
TEST_F(ModalGiveBack, AClickOnAChildLyingBehindBringsItForward)
{
    QWidget other;
    other.setGeometry(700, 500, 100, 100);
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    port::gui::RunDeferredCloses();
    ASSERT_EQ(QApplication::activeWindow(), &other);

    EXPECT_TRUE(port::gui::ClickAtScreen(overview->window.Content().Widget(), 20, 20));
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(overview->window.IsActive());
    EXPECT_FALSE(bilan->window.IsActive());
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('W', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(overview, nullptr);
    EXPECT_NE(bilan, nullptr);
}

namespace {

// A child that closes itself, after the event, when its close box or a close asks it to.
struct ClosingChild : port::gui::MdiChildHandler {
    ClosingChild(MainFrame& frame, std::unique_ptr<ClosingChild>& owner) : window(frame, this), mOwner(owner)
    {
        window.SetNormalRect({40, 30, 440, 330});
        window.Show();
        window.Activate();
    }
    void CloseRequested() override
    {
        ++closeRequests;
        port::gui::RunAfterEvent([owner = &mOwner] { owner->reset(); });
    }
    MdiChildWindow window;
    int closeRequests = 0;

private:
    std::unique_ptr<ClosingChild>& mOwner;
};

// Where a button of a child's title bar lies, in the coordinates of its frame (the sub-window).
QPoint TitleBarButtonOf(MdiChildWindow& window, QStyle::SubControl button)
{
    QWidget* sub = window.Content().Widget()->parentWidget();
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.titleBarFlags = sub->windowFlags();
    option.subControls = QStyle::SC_All;
    option.titleBarState = int(sub->windowState());
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    option.rect = QRect(0, 0, sub->width(), height);
    return sub->style()
        ->subControlRect(QStyle::CC_TitleBar, &option, button, sub)
        .center();
}

QPoint CloseBoxOf(MdiChildWindow& window)
{
    return TitleBarButtonOf(window, QStyle::SC_TitleBarCloseButton);
}

} // namespace

// Windows stacked at one place: a click on the front one's close box closes it, and the next
// click at the same point, the mouse not moved, closes the window that was behind it, down to the
// last (a register under its Bilan, two "Bilan global" windows).
TEST_F(WindowEvents, TheWindowBehindClosesAtTheFirstClickOnItsCloseBox)
{
    for (const int depth : {2, 3}) {
        SCOPED_TRACE(std::to_string(depth) + " windows");
        std::vector<std::unique_ptr<ClosingChild>> children(static_cast<size_t>(depth));
        for (auto& child : children)
            child = std::make_unique<ClosingChild>(frame, child);
        port::gui::RunDeferredCloses();
        const QPoint box = CloseBoxOf(children.back()->window);
        for (int front = depth - 1; front >= 0; --front) {
            SCOPED_TRACE("window " + std::to_string(front + 1) + " from the back");
            ASSERT_NE(children[size_t(front)], nullptr);
            QWidget* sub = children[size_t(front)]->window.Content().Widget()->parentWidget();
            EXPECT_TRUE(port::gui::ClickAtScreen(sub, box.x(), box.y()));
            port::gui::RunDeferredCloses();
            EXPECT_EQ(children[size_t(front)], nullptr)
                << "the first click on the close box did not close it";
            if (children[size_t(front)] != nullptr)
                break;
        }
    }
}

namespace {

QWidget* FrameOf(MdiChildWindow& window)
{
    return window.Content().Widget()->parentWidget();
}

// Where the restore button of a maximised child lies in the frame's menu bar: the widget that
// draws the buttons and the point of that button in it; null when none is shown.
QWidget* MenuBarRestoreButton(MainFrame& frame, QPoint& at)
{
    QWidget* bar = frame.Area()->window()->findChild<QMenuBar*>();
    for (QWidget* widget : bar != nullptr ? bar->findChildren<QWidget*>() : QList<QWidget*>())
        if (QString(widget->metaObject()->className()) == QStringLiteral("QMdi::ControllerWidget") &&
            widget->isVisible()) {
            QStyleOptionComplex option;
            option.initFrom(widget);
            option.subControls = QStyle::SC_All;
            at = widget->style()
                     ->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiNormalButton, widget)
                     .center();
            return widget;
        }
    return nullptr;
}

// A register shown at its place, then maximised with its title bar's button.
bool ShowAndMaximiseWithItsButton(MdiChildWindow& window)
{
    window.SetNormalRect({10, 10, 410, 310});
    window.Show();
    window.Activate();
    port::gui::RunDeferredCloses();
    const QPoint maximise = TitleBarButtonOf(window, QStyle::SC_TitleBarMaxButton);
    if (!port::gui::ClickAtScreen(FrameOf(window), maximise.x(), maximise.y()))
        return false;
    port::gui::RunDeferredCloses();
    return window.IsMaximized() && FrameOf(window)->isMaximized();
}

} // namespace

// A register is maximised with its title bar's button; a window opened then at its stored place
// (a balance, a detail) opens maximised too, its place kept for a restore; restored from the
// menu bar's button, it lies whole in the area with its title bar on view.
TEST_F(WindowEvents, AWindowOpenedWhileAnotherIsMaximisedOpensMaximised)
{
    struct Case {
        const char* name;
        port::gui::DeviceRect stored;
        bool centred;
        // Shown before it is placed, as a preview shows itself, then takes a place by the one it
        // shows.
        bool shownFirst;
    };
    const Case cases[] = {
        {"at its stored place", {30, 20, 530, 380}, false, false},
        {"centred", {0, 0, 500, 360}, true, false},
        {"shown, then placed", {30, 20, 530, 380}, false, true},
        {"shown, then centred", {0, 0, 500, 360}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MdiChildWindow reg(frame, nullptr);
        ASSERT_TRUE(ShowAndMaximiseWithItsButton(reg));

        // As a window is opened at its stored place: placed, then shown and activated.
        MdiChildWindow bilan(frame, nullptr);
        if (c.shownFirst) {
            bilan.Show();
            port::gui::RunDeferredCloses();
        }
        bilan.SetNormalRect(c.stored);
        bilan.SetMaximized(false);
        if (c.centred)
            bilan.CentreInFrame();
        const port::gui::DeviceRect normal = bilan.GetNormalRect();
        bilan.Show();
        bilan.Activate();
        port::gui::RunDeferredCloses();
        const QRect area = frame.Area()->viewport()->rect();
        EXPECT_TRUE(bilan.IsMaximized());
        EXPECT_TRUE(FrameOf(bilan)->geometry().contains(area)) << "a maximised window short of the area";
        EXPECT_EQ(bilan.GetNormalRect().left, normal.left);
        EXPECT_EQ(bilan.GetNormalRect().top, normal.top);

        QPoint restore;
        QWidget* buttons = MenuBarRestoreButton(frame, restore);
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(port::gui::ClickAtScreen(buttons, restore.x(), restore.y()));
        port::gui::RunDeferredCloses();
        EXPECT_FALSE(bilan.IsMaximized());
        EXPECT_FALSE(FrameOf(bilan)->isMaximized());
        const QRect placed = FrameOf(bilan)->geometry();
        EXPECT_EQ(placed, QRect(normal.left, normal.top, normal.Width(), normal.Height()));
        EXPECT_TRUE(area.contains(placed)) << "the restored window lies outside the area";
    }
}

// A window of one size (a small note, the converter) opened while a register is maximised is
// never maximised: it lies whole at its place in the area, its title bar on view.
TEST_F(WindowEvents, AWindowOfOneSizeOpenedWhileAnotherIsMaximisedStaysAtItsPlace)
{
    MdiChildWindow reg(frame, nullptr);
    ASSERT_TRUE(ShowAndMaximiseWithItsButton(reg));

    MdiChildWindow note(frame, nullptr);
    note.SetFixedSize(200, 100);
    note.SetNormalRect({50, 50, 250, 150});
    note.SetMaximized(false);
    note.CentreInFrame();
    const port::gui::DeviceRect normal = note.GetNormalRect();
    note.Show();
    note.Activate();
    port::gui::RunDeferredCloses();
    EXPECT_FALSE(note.IsMaximized());
    EXPECT_FALSE(FrameOf(note)->isMaximized());
    const QRect placed = FrameOf(note)->geometry();
    EXPECT_EQ(placed, QRect(normal.left, normal.top, normal.Width(), normal.Height()));
    EXPECT_TRUE(frame.Area()->viewport()->rect().contains(placed));
}

// A place given to a maximised window (a stored placement applied) is where the program's
// restore puts it, not where the window lay before it was maximised.
TEST_F(WindowEvents, APlaceGivenWhileMaximisedIsWhereTheRestorePutsIt)
{
    MdiChildWindow reg(frame, nullptr);
    ASSERT_TRUE(ShowAndMaximiseWithItsButton(reg));

    reg.SetNormalRect({60, 40, 560, 400});
    reg.SetMaximized(false);
    port::gui::RunDeferredCloses();
    EXPECT_FALSE(FrameOf(reg)->isMaximized());
    EXPECT_EQ(FrameOf(reg)->geometry(), QRect(60, 40, 500, 360));
    EXPECT_EQ(reg.GetNormalRect().left, 60);
    EXPECT_EQ(reg.GetNormalRect().top, 40);
}
