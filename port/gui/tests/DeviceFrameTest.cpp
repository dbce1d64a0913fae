// The handheld's frame through the toolkit's real events: the soft key's menu opens inside the
// device's screen, a report list follows its control when the screen is laid out again, and the
// dialogs it opens stay on the screen wherever the frame lies.

#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/PopupMenu.h"
#include "port/gui/ReportList.h"
#include "port/gui/VirtualKeys.h"
#include "resources/DialogTemplates.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

using namespace port::gui;

namespace {

class MenuHandler : public DeviceFrameHandler {
public:
    void Command(int32_t command) override { commands.push_back(command); }
    std::vector<int32_t> commands;
};

// Clicks a button where a person clicks it.
void Click(QPushButton* button)
{
    const QPoint centre = button->rect().center();
    const QPoint global = button->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

QPushButton* KeyWithText(const DeviceFrame& frame, const std::string& text)
{
    for (QPushButton* key : frame.Widget()->findChildren<QPushButton*>())
        if (key->text() == QString::fromStdString(text))
            return key;
    return nullptr;
}

// Opens the right key's menu with a click; answers the open menu's place on the screen
// (empty when none opened) and leaves it with Escape.
QRect OpenedMenuPlace(const DeviceFrame& frame)
{
    QRect place;
    QTimer::singleShot(50, [&place] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            place = menu->geometry();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(menu, &escape);
        }
    });
    Click(KeyWithText(frame, "Menu"));
    return place;
}

TEST(DeviceFrame, TheSoftKeysMenuOpensUpwardInsideTheScreenInBothOrientations)
{
    EnsureApplication();
    MenuHandler handler;
    DeviceFrame frame("Poche", 240, 320, &handler);
    PopupMenu menu;
    for (const char* text : {"Saisie", "Soldes", "Liste des operations", "Bilan par categorie",
                             "Objectifs", "Resultats", "Synchroniser", "A propos de l appareil..."})
        menu.Insert(menu.Count(), {text, 100 + menu.Count()});
    frame.SetRightKey("Menu", &menu);
    frame.Show();
    ASSERT_NE(KeyWithText(frame, "Menu"), nullptr);

    for (const char* orientation : {"portrait", "paysage"}) {
        const QRect screen(frame.Widget()->mapToGlobal(QPoint(0, 0)),
                           QSize(frame.ScreenWidth(), frame.ScreenHeight()));
        const QRect key(KeyWithText(frame, "Menu")->mapToGlobal(QPoint(0, 0)),
                        KeyWithText(frame, "Menu")->size());
        const QRect place = OpenedMenuPlace(frame);
        ASSERT_FALSE(place.isEmpty()) << orientation;
        EXPECT_TRUE(screen.contains(place)) << orientation;
        EXPECT_LE(place.bottom(), key.top()) << orientation; // above the soft-key bar
        frame.Turn();
    }
    EXPECT_TRUE(handler.commands.empty());
}

constexpr DialogControlTemplate kListControls[] = {
    {DialogControlKind::kListBox, 10, "", 0, 0, 100, 120, kStyleVisible},
};
constexpr DialogTemplate kListTemplate = {9062, "", 0, 0, 120, 150, 0, kListControls};

TEST(DeviceFrame, AReportListFollowsItsControlToItsNewPlace)
{
    EnsureApplication();
    DeviceFrame frame("Poche", 240, 320, nullptr);
    std::unique_ptr<DialogWindow> screen = frame.CreateScreen(kListTemplate);
    ReportList list(*screen, 10, nullptr);
    WindowRect upright;
    ASSERT_TRUE(screen->GetControlRect(10, upright));
    EXPECT_EQ(list.Widget()->geometry(), QRect(upright.left, upright.top, upright.right - upright.left,
                                               upright.bottom - upright.top));

    frame.Turn();
    const WindowRect turned = {4, 20, 316, 190};
    screen->SetControlRect(10, turned);
    EXPECT_EQ(list.Widget()->geometry(), QRect(4, 20, 312, 170));
}

// A header's choice box shows each of its entries whole, however narrow the columns it lies over,
// and takes its usual font again once it is wide enough.
TEST(DeviceFrame, AHeaderChoiceShowsEveryEntryWhole)
{
    EnsureApplication();
    DeviceFrame frame("Poche", 240, 320, nullptr);
    std::unique_ptr<DialogWindow> screen = frame.CreateScreen(kListTemplate);
    ReportList list(*screen, 10, nullptr);
    const auto fits = [](const QComboBox* box) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.rect = box->rect();
        const int room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
        for (int k = 0; k < box->count(); ++k)
            if (box->fontMetrics().horizontalAdvance(box->itemText(k)) > room)
                return false;
        return true;
    };
    int32_t id = 0;
    for (const int width : {56, 64, 80, 200}) {
        list.AddHeaderChoice(++id, {0, 0, width, 18}, {"Date", "Pointage"});
        const QComboBox* box = list.Widget()->findChildren<QComboBox*>().back();
        EXPECT_TRUE(fits(box)) << width << " pixels";
        list.MoveHeaderChild(id, {0, 0, 200, 18});
        EXPECT_TRUE(fits(box)) << width << " pixels, widened";
        EXPECT_EQ(box->font(), list.Widget()->font()) << width << " pixels, widened";
    }
}

// A small dialog of a handheld program: an OK button.
constexpr DialogControlTemplate kBoxControls[] = {
    {DialogControlKind::kButton, 1, "OK", 10, 40, 50, 14, kStyleVisible | kButtonDefault},
};
constexpr DialogTemplate kBoxTemplate = {9063, "Boite", 0, 0, 120, 80, 0, kBoxControls};

// The X server reports the active window after the fact and, with no window manager, drops an
// activation older than its last change of focus: a dialog opened while no window is active (the
// last dialog's focus not given back yet) opens over the frame all the same and holds it while it
// lives, each time; a dialog it opens in turn opens over it and holds it.
TEST(DeviceFrame, ADialogOpenedWhileNoWindowIsActiveOpensOverTheFrame)
{
    EnsureApplication();
    DialogWindow::RegisterTemplate(&kBoxTemplate);
    DeviceFrame frame("Poche", 240, 320, nullptr);
    frame.Show();
    frame.Widget()->move(0, 0);
    QCoreApplication::processEvents();
    const QRect screen = frame.Widget()->frameGeometry();
    const auto inside = [&screen](const DialogWindow& dialog) {
        const WindowRect r = dialog.GetFrameRect();
        return screen.contains(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    };
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        QApplication::setActiveWindow(nullptr);
        std::unique_ptr<DialogWindow> dialog = DialogWindow::Create(kBoxTemplate.id);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(inside(*dialog));
        EXPECT_FALSE(frame.Widget()->isEnabled());
        dialog->Show();
        QApplication::setActiveWindow(nullptr);
        std::unique_ptr<DialogWindow> inner = DialogWindow::Create(kBoxTemplate.id);
        EXPECT_TRUE(inside(*inner));
        EXPECT_FALSE(dialog->IsEnabled());
        inner.reset();
        EXPECT_TRUE(dialog->IsEnabled());
        dialog->Hide();
        dialog.reset();
        EXPECT_TRUE(frame.Widget()->isEnabled());
    }
    DialogWindow::UnregisterTemplate(kBoxTemplate.id);
}

// Two dialogs opened over the frame, the second while the frame was active again (the window
// system reports activation late): when the second closes, the first is the active window above
// the frame, never under it with nothing able to reach it.
TEST(DeviceFrame, ADialogStillShownStaysAboveTheFrameWhenAnotherCloses)
{
    EnsureApplication();
    DialogWindow::RegisterTemplate(&kBoxTemplate);
    DeviceFrame frame("Poche", 240, 320, nullptr);
    frame.Show();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(frame.Widget());
    std::unique_ptr<DialogWindow> first = DialogWindow::Create(kBoxTemplate.id);
    ASSERT_TRUE(first);
    first->Show();
    QApplication::setActiveWindow(frame.Widget());
    std::unique_ptr<DialogWindow> second = DialogWindow::Create(kBoxTemplate.id);
    ASSERT_TRUE(second);
    second->Show();
    second->Hide();
    second.reset();
    EXPECT_EQ(QApplication::activeWindow(), first->GetWidget());
    first->Hide();
    first.reset();
    EXPECT_EQ(QApplication::activeWindow(), frame.Widget());
    DialogWindow::UnregisterTemplate(kBoxTemplate.id);
}

// While a dialog waits for the person the frame's close box and its minimise are refused: the
// frame stays shown and the dialog is answered first, then the close is taken. A quit asked while
// the dialog waits leaves it answering events (a nested loop would end at once, again and again).
TEST(DeviceFrame, CloseAndMinimiseWaitForTheDialogAndAQuitLeavesItAnswering)
{
    EnsureApplication();
    DialogWindow::RegisterTemplate(&kBoxTemplate);
    struct Ends : DeviceFrameHandler {
        int count = 0;
        void Minimized() override { ++count; }
    } ends;
    DeviceFrame frame("Poche", 240, 320, &ends);
    frame.Show();
    std::unique_ptr<DialogWindow> dialog = DialogWindow::Create(kBoxTemplate.id);
    dialog->Show();
    bool answered = false;
    int step = 0;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        switch (step++) {
        case 0:
            frame.Close();
            break;
        case 1:
            frame.Minimize();
            break;
        case 2:
            EXPECT_FALSE(frame.Widget()->isMinimized()); // shown again
            PostQuit(0);
            break;
        case 3:
            EXPECT_TRUE(IsQuitting());
            break;
        default:
            answered = true; // the person's answer, after the quit
            break;
        }
    });
    person.start(10);
    dialog->Wait([&] { return answered; });
    person.stop();
    EXPECT_EQ(ends.count, 0);
    EXPECT_TRUE(frame.IsVisible());
    dialog.reset();
    frame.Close();
    EXPECT_EQ(ends.count, 1);
    PostQuit(0);
    RunEventLoop(); // the quit left behind
    EXPECT_FALSE(IsQuitting());
    DialogWindow::UnregisterTemplate(kBoxTemplate.id);
}

// Opens a message box (wider than a handheld's screen) and the small box when the soft key's
// menu gives its command, and notes where each lies.
class DialogOpener : public DeviceFrameHandler {
public:
    void Command(int32_t) override
    {
        std::unique_ptr<DialogWindow> message = CreateMessageBox("Le fichier de donn\xE9"
                                                                 "es ne contient aucun compte.",
                                                                 "Poche", {{1, "OK"}});
        message->Show();
        messagePlace = message->GetFrameRect();
        message.reset();
        std::unique_ptr<DialogWindow> box = DialogWindow::Create(kBoxTemplate.id);
        box->Show();
        boxPlace = box->GetFrameRect();
    }
    WindowRect messagePlace{};
    WindowRect boxPlace{};
};

QRect AsQRect(const WindowRect& r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A dialog is centred over the window that opens it, and kept inside the screen's available area
// where that would put it past an edge (a handheld's narrow frame at the side of the screen); one
// that fits keeps its centred place. Opened through the frame's soft key and its menu.
TEST(DeviceFrame, DialogsOpenedOverTheFrameLieOnTheScreen)
{
    EnsureApplication();
    DialogWindow::RegisterTemplate(&kBoxTemplate);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* opener;
        int width, height;
        int left; // of the frame, from the screen's left edge; -1: at its right edge
        bool messageFits;
    } cases[] = {
        {"a narrow frame at the left edge", 240, 320, 0, false},
        {"a narrow frame at the right edge", 240, 320, -1, false},
        {"a narrow frame turned, at the left edge", 320, 240, 0, false},
        {"a normal frame", 640, 480, (available.width() - 640) / 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        DialogOpener opener;
        DeviceFrame frame("Poche", c.width, c.height, &opener);
        PopupMenu menu;
        menu.Insert(0, {"Message", 100});
        frame.SetRightKey("Menu", &menu);
        frame.Show();
        const int frameWidth = frame.Widget()->frameGeometry().width();
        frame.Widget()->move(available.left() + (c.left >= 0 ? c.left : available.width() - frameWidth),
                             available.top() + 40);
        QCoreApplication::processEvents();
        const QRect opened = frame.Widget()->frameGeometry();
        QTimer::singleShot(50, [] {
            PressKeyInOpenMenu(kKeyUp);
            PressKeyInOpenMenu(kKeyReturn);
        });
        Click(KeyWithText(frame, "Menu"));

        const QRect message = AsQRect(opener.messagePlace);
        const QRect box = AsQRect(opener.boxPlace);
        ASSERT_FALSE(message.isEmpty()) << "the menu's command did not open the dialogs";
        EXPECT_TRUE(available.contains(message)) << message.x() << ", " << message.y();
        EXPECT_TRUE(available.contains(box)) << box.x() << ", " << box.y();
        // Centred within the border the window system adds once the dialog shows.
        const int slack = 3;
        EXPECT_TRUE(message.intersects(opened));
        EXPECT_NEAR(message.center().y(), opened.center().y(), slack);
        if (c.messageFits) {
            EXPECT_NEAR(message.center().x(), opened.center().x(), slack);
        }
        EXPECT_NEAR(box.center().x(), opened.center().x(), slack); // fits: centred over the frame
        EXPECT_NEAR(box.center().y(), opened.center().y(), slack);
    }
    DialogWindow::UnregisterTemplate(kBoxTemplate.id);
}

} // namespace
