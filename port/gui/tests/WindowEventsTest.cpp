// Closing and activation of the frame's windows through the toolkit's real events: menus
// clicked, keys pressed, dialogs shown and closed.

#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuResources.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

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
