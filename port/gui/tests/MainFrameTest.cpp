#include "port/gui/MainFrame.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/InstanceChannel.h"
#include "port/gui/ToolbarIcons.h"
#include "port/gui/WindowSystemInput.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuResources.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using port::gui::FrameMenu;
using port::gui::MainFrame;

namespace {

std::string W(const char* utf8)
{
    return port::Utf8ToWin1252(utf8);
}

// Answers the commands it was given, runs them into a log.
class FakeRouter : public port::gui::CommandRouter {
public:
    bool CommandStatus(int32_t command, bool& enabled, bool& checked) override
    {
        const auto it = answers.find(command);
        if (it == answers.end())
            return false;
        enabled = it->second;
        checked = false;
        return true;
    }
    void ObeyCommand(int32_t command) override
    {
        run.push_back(command);
        if (onRun)
            onRun(command);
    }
    bool CommandToolTip(int32_t command, std::string& text) override
    {
        if (command != 9200)
            return false;
        text = W("Devise d'affichage");
        return true;
    }

    std::map<int32_t, bool> answers;
    std::vector<int32_t> run;
    std::function<void(int32_t)> onRun;
};

struct MainFrameFixture : ::testing::Test {
    void SetUp() override
    {
        frame.SetRouter(&router);
        frame.Show();
        frame.SetMenu(&menu);
        ASSERT_TRUE(frame.SetAccelerators(kMainMenuId));
    }
    // The close the window system sends for the window's close box or Alt+F4, delivered.
    void CloseBox()
    {
        frame.PostCloseBox();
        QCoreApplication::processEvents();
    }
    void TearDown() override { frame.SetMenu(nullptr); }

    bool ItemEnabled(int32_t command)
    {
        int32_t popup = -1, item = -1;
        EXPECT_TRUE(menu.FindCommand(command, popup, item)) << command;
        menu.UpdatePopup(popup, &router);
        return menu.IsItemEnabled(popup, item);
    }

    FakeRouter router;
    MainFrame frame;
    FrameMenu menu{*FindMenuResource(kMainMenuId)};
};

} // namespace

TEST_F(MainFrameFixture, MenuItemsNobodyAnswersAreDisabled)
{
    router.answers = {{1024, true}, {57603, false}};
    EXPECT_TRUE(ItemEnabled(1024));
    EXPECT_FALSE(ItemEnabled(57603));
    EXPECT_FALSE(ItemEnabled(57602));
    EXPECT_EQ(menu.PopupCount(), 4);
    EXPECT_EQ(menu.PopupTitle(2), W("Fenêtres"));

    // Choosing runs only what is enabled, as a person can.
    EXPECT_TRUE(frame.ChooseMenuCommand(W("Fichier"), 1024));
    EXPECT_FALSE(frame.ChooseMenuCommand(W("Fichier"), 57603));
    EXPECT_FALSE(frame.ChooseMenuCommand(W("Edition"), 1024));
    EXPECT_EQ(router.run, std::vector<int32_t>{1024});
}

TEST_F(MainFrameFixture, KeysRunEnabledCommandsOfTheTable)
{
    router.answers = {{57601, true}, {57643, false}};
    EXPECT_TRUE(frame.PressKey('O', kAccelControl));
    EXPECT_FALSE(frame.PressKey('Z', kAccelControl));
    EXPECT_FALSE(frame.PressKey('O', 0));
    router.answers[57643] = true;
    EXPECT_TRUE(frame.PressKey(0x08, kAccelAlt));
    EXPECT_EQ(router.run, (std::vector<int32_t>{57601, 57643}));

    // Module tables are made of the shared pieces and their own keys.
    EXPECT_EQ(FindAcceleratorCommand(131, 'O', kAccelControl), 57601);
    EXPECT_EQ(FindAcceleratorCommand(131, 'T', kAccelControl | kAccelShift), 2011);
    EXPECT_EQ(FindAcceleratorCommand(131, 'D', kAccelControl), 900);
    EXPECT_EQ(FindAcceleratorCommand(kMainMenuId, 'D', kAccelControl), 0);
}

// A key pressed with Ctrl, Shift or Alt, through the frame or at the keyboard, lets go of them as
// a person does: the next click is a plain click, not a Ctrl- or Shift-click.
TEST_F(MainFrameFixture, AKeyLetsGoOfItsModifiersAfterwards)
{
    for (const uint16_t modifiers :
         {kAccelControl, kAccelShift, kAccelAlt, uint16_t(kAccelControl | kAccelShift)}) {
        frame.PressKey('O', modifiers);
        EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier) << modifiers;
        port::gui::PressKeyAtKeyboard('O', modifiers);
        EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier) << modifiers << " at the keyboard";
    }
}

// A key listed twice in a table (the overview's Ctrl+Shift+T and Ctrl+Shift+B) must reach the
// toolkit once, or the toolkit finds it ambiguous and runs nothing: in every table of the
// program, each key pressed runs the command of its first entry, once.
TEST_F(MainFrameFixture, EveryKeyOfEveryTableRunsItsCommand)
{
    std::set<int32_t> tables;
    for (int32_t id = 1; id <= INT16_MAX; ++id) {
        const AcceleratorTable* table = FindAcceleratorTable(int16_t(id));
        if (table == nullptr)
            continue;
        tables.insert(id);
        ASSERT_TRUE(frame.SetAccelerators(int16_t(id)));
        router.answers.clear();
        for (const AcceleratorResource& entry : table->entries)
            router.answers[entry.command] = true;
        std::set<std::pair<uint16_t, uint16_t>> pressed;
        for (const AcceleratorResource& entry : table->entries) {
            if (!pressed.emplace(entry.virtualKey, entry.modifiers).second)
                continue;
            router.run.clear();
            frame.PressKey(entry.virtualKey, entry.modifiers);
            EXPECT_EQ(router.run, std::vector<int32_t>{FindAcceleratorCommand(int16_t(id), entry.virtualKey,
                                                                              entry.modifiers)})
                << "table " << id << ", key " << entry.virtualKey << " with " << entry.modifiers;
        }
    }
    // The main window's, the overview's, a module frame's and the small note's are among them.
    for (const int32_t id : {int32_t(kMainMenuId), 130, 131, 303})
        EXPECT_EQ(tables.count(id), 1u) << id;
}

TEST_F(MainFrameFixture, ToolTipsComeFromTheTableThenTheMenu)
{
    EXPECT_EQ(frame.ToolTipText(9200), W("Devise d'affichage"));
    EXPECT_EQ(frame.ToolTipText(57601), W("Ouvrir un compte...\tCtrl+O"));
    EXPECT_EQ(frame.ToolTipText(3112), "");
    const std::string long250(250, 'x');
    menu.SetItemText(0, 0, long250);
    EXPECT_EQ(frame.ToolTipText(1024).size(), 79u);
}

// One window's toolbar is on the strip at a time, whatever showed another: the toolkit's own list
// of toolbars (a right-click on the menu bar) is never offered, and a bar the toolkit shows on its
// own (its toggle) goes as soon as the frame shows another.
TEST_F(MainFrameFixture, OneToolbarIsOnTheStripAtATime)
{
    std::unique_ptr<port::gui::FrameToolBar> first = frame.MakeToolBar(kMainMenuId);
    std::unique_ptr<port::gui::FrameToolBar> second = frame.MakeToolBar(kMainMenuId);
    std::unique_ptr<port::gui::FrameToolBar> third = frame.MakeToolBar(kMainMenuId);
    ASSERT_TRUE(first && second && third);
    frame.ShowToolBar(first.get());
    auto* window = qobject_cast<QMainWindow*>(frame.Area()->window());
    ASSERT_NE(window, nullptr);
    QMenuBar* menuBar = window->menuBar();
    bool offered = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            offered = true;
            popup->close();
        }
    });
    const QPoint at(5, 5);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, menuBar->mapToGlobal(at));
    QCoreApplication::sendEvent(menuBar, &rightClick);
    QCoreApplication::processEvents();
    EXPECT_FALSE(offered);

    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (bar->isHidden())
            bar->toggleViewAction()->trigger();
    }
    ASSERT_TRUE(second->IsVisible());
    frame.ShowToolBar(third.get());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(third->IsVisible());
}

TEST_F(MainFrameFixture, ToolbarShowsOneBarWithTheRoutersStates)
{
    router.answers = {{57600, true}, {57601, false}};
    std::unique_ptr<port::gui::FrameToolBar> first = frame.MakeToolBar(kMainMenuId);
    std::unique_ptr<port::gui::FrameToolBar> second = frame.MakeToolBar(kMainMenuId);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(frame.MakeToolBar(999));
    ASSERT_EQ(first->ButtonCount(), 8);
    frame.ShowToolBar(first.get());
    EXPECT_TRUE(first->IsButtonEnabled(0));
    EXPECT_FALSE(first->IsButtonEnabled(1));
    EXPECT_FALSE(first->IsButtonEnabled(2));
    frame.ShowToolBar(second.get());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());

    // A list put in place of a button reports the user's choices with the button's command.
    EXPECT_TRUE(second->PlaceComboBox(57603, 120));
    EXPECT_FALSE(second->PlaceComboBox(9200, 120));
    second->SetComboEntries(57603, {"EUR", "USD"});
    second->SelectComboEntry(57603, 1);
    EXPECT_TRUE(router.run.empty());
    second->ChooseComboEntry(57603, 0);
    EXPECT_EQ(router.run, std::vector<int32_t>{57603});
    EXPECT_EQ(second->SelectedComboEntry(57603), 0);
}

TEST_F(MainFrameFixture, ScriptedUserChoosesInTheMainMenuUntilTheLoopEnds)
{
    router.answers = {{57665, true}, {1024, true}};
    router.onRun = [this](int32_t command) {
        if (command == 57665)
            frame.EndLoop(7);
    };
    port::gui::ScriptedUser user;
    bool checked = false;
    user.ChooseMainMenu("Fichier", 1024).Check([&] { checked = true; }).ChooseMainMenu("Fichier", 57665);
    EXPECT_EQ(frame.RunLoop(), 7);
    EXPECT_TRUE(checked);
    EXPECT_EQ(router.run, (std::vector<int32_t>{1024, 57665}));
}

// The main window's close box while a dialog is open, and while a second one is open over it:
// refused, the dialogs still there; once they are gone, the close runs.
TEST_F(MainFrameFixture, TheCloseBoxIsRefusedWhileADialogIsOpen)
{
    int closes = 0;
    frame.SetCloseHandler([&closes] { ++closes; });
    static constexpr DialogControlTemplate kButtons[] = {
        {DialogControlKind::kButton, 1, "OK", 10, 10, 40, 14, kStyleVisible},
        {DialogControlKind::kButton, 2, "Annuler", 60, 10, 40, 14, kStyleVisible},
    };
    const DialogTemplate entry{9703, "Question", 0, 0, 120, 40, 0, kButtons};
    {
        const std::unique_ptr<port::gui::DialogWindow> dialog = port::gui::DialogWindow::Create(entry);
        dialog->Show();
        CloseBox();
        EXPECT_EQ(closes, 0);
        {
            const std::unique_ptr<port::gui::DialogWindow> nested = port::gui::DialogWindow::Create(entry);
            nested->Show();
            CloseBox();
            EXPECT_EQ(closes, 0);
            EXPECT_TRUE(nested->IsVisible());
        }
        CloseBox();
        EXPECT_EQ(closes, 0);
        EXPECT_TRUE(dialog->IsVisible());
    }
    CloseBox();
    EXPECT_EQ(closes, 1);
}

TEST_F(MainFrameFixture, PlacementKeepsTheNormalRectangle)
{
    frame.SetPlacement({1, {10, 20, 610, 420}});
    const port::gui::FramePlacement placement = frame.GetPlacement();
    EXPECT_EQ(placement.showCommand, 1);
    EXPECT_EQ(placement.normal.Width(), 600);
    EXPECT_EQ(placement.normal.Height(), 400);
}

namespace {

struct RuntimeFolder : ::testing::Test {
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("virelle-channel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        if (const char* previous = std::getenv("XDG_RUNTIME_DIR"))
            saved = previous;
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    void TearDown() override
    {
        if (saved.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string saved;
};

} // namespace

TEST_F(RuntimeFolder, ALaterStartHandsItsMessageToTheFirst)
{
    port::gui::InstanceChannel first("virelle-test");
    ASSERT_TRUE(first.BecomeFirst());
    std::vector<std::string> received;
    first.SetReceiver([&](const std::string& message) { received.push_back(message); });

    port::gui::InstanceChannel later("virelle-test");
    EXPECT_FALSE(later.BecomeFirst());
    bool answered = false, done = false;
    std::thread client([&] {
        port::gui::InstanceChannel sender("virelle-test");
        answered = sender.SendToFirst("/tmp/Mes comptes.GDC");
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents();
    client.join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    EXPECT_EQ(received, std::vector<std::string>{"/tmp/Mes comptes.GDC"});
}

// A file handed over may open with a question (a modal loop): the request is taken whole and
// done after the socket's handler returns, so a sender that closes at once frees nothing in use.
TEST_F(RuntimeFolder, AMessageIsDoneAfterTheSocketHandlerEvenWhenTheSenderLeavesAtOnce)
{
    port::gui::InstanceChannel first("virelle-test");
    ASSERT_TRUE(first.BecomeFirst());
    std::vector<std::string> received;
    first.SetReceiver([&](const std::string& message) {
        received.push_back(message);
        // The question: a loop of its own in which the sender's leaving is handled.
        QEventLoop question;
        QTimer::singleShot(100, &question, &QEventLoop::quit);
        question.exec();
    });
    const std::vector<std::string> paths = {"/tmp/Compte chèque Monsieur.CPT",
                                            "/tmp/Compte chèque Madame.CPT"};
    for (const std::string& path : paths) {
        const size_t before = received.size();
        std::atomic<bool> done = false;
        std::thread client([&] {
            QLocalSocket socket;
            socket.connectToServer(QString::fromStdString(first.SocketPath()));
            if (socket.waitForConnected(-1)) {
                socket.write(QByteArray::fromStdString(path) + "\n");
                socket.waitForBytesWritten(-1);
            }
            socket.disconnectFromServer(); // without waiting for the answer
            done = true;
        });
        while (!done || received.size() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.join();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(received, paths);
}

TEST_F(RuntimeFolder, TheLockOfAKilledInstanceIsTakenOver)
{
    port::gui::InstanceChannel channel("virelle-test");
    const std::string lock = channel.LockPath();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
        ::flock(fd, LOCK_EX);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(channel.BecomeFirst());
}

// Every button of every toolbar shows a picture of its own, but for the currency list and the
// quick-search field, which take their places.
TEST(ToolbarPictures, EveryButtonHasOne)
{
    int toolbars = 0;
    for (int id = 1; id < 2000; ++id) {
        const ToolbarResource* resource = FindToolbarResource(int16_t(id));
        if (resource == nullptr)
            continue;
        ++toolbars;
        for (const int32_t command : resource->buttons)
            if (command != 0 && command != 9200 && command != 9201) {
                EXPECT_TRUE(port::gui::HasToolbarPicture(command))
                    << "toolbar " << id << ", button " << command;
            }
    }
    EXPECT_GT(toolbars, 8);
}
