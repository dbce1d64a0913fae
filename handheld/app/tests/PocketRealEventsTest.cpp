// VRLPocket driven as a person drives it: mouse and key events sent to the controls where they
// sit on the device frame, through the application's event route. A modal dialog gets its
// events from its own event loop, with no scripted user installed while it waits, so a hit
// that does not wake the wait shows as a dialog that stays open.

#include "handheld/app/tests/PocketAppFixture.h"

#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CVignetteOpDlg.h"
#include "handheld/app/PocketListScreens.h"
#include "port/device/DevicePassword.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PopupMenu.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ReportList.h"
#include "port/gui/TimerSource.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <stdexcept>

namespace {

using Steps = std::function<void(port::gui::ScriptedUser&)>;

class PocketRealEvents : public PocketAppTest {
protected:
    void SetUp() override
    {
        PocketAppTest::SetUp();
        EndEventLoop();
    }
    // A program that ended earlier in this process left its quit behind, and a quit that no
    // running loop took stops every loop started later: one turn of the main loop takes it.
    static void EndEventLoop()
    {
        port::gui::PostQuit(0);
        port::gui::RunEventLoop();
    }
    void TearDown() override
    {
        mPlayer.reset();
        mWatchdog.reset();
        PocketAppTest::TearDown();
    }

    // Plays the steps in the dialog of `templateId` from its wait's event loop once it shows.
    // A dialog of that template still open two seconds later fails its wait (and the test).
    void PlayInDialog(int32_t templateId, Steps steps)
    {
        mPlayed = false;
        mStuck = false;
        mPlayer = std::make_unique<port::gui::Timer>();
        mPlayer->Start(10, [this, templateId, steps] {
            port::gui::DialogWindow* w = port::gui::DialogWindow::Active();
            if (mPlayed || !w || w->GetTemplateId() != templateId)
                return;
            mPlayed = true;
            port::gui::ScriptedUser user;
            steps(user.In(templateId));
            while (user.PendingSteps() > 0)
                user.PlayNext(*w);
        });
        mWatchdog = std::make_unique<port::gui::Timer>();
        mWatchdog->Start(2000, [this, templateId] {
            port::gui::DialogWindow* w = port::gui::DialogWindow::Active();
            if (!w || w->GetTemplateId() != templateId)
                return;
            mStuck = true;
            w->Fail(std::make_exception_ptr(std::runtime_error("the dialog stayed open")));
        });
    }
    // Runs a modal dialog's opening; answers whether it ended by itself.
    bool EndsByItself(const std::function<void()>& open)
    {
        try {
            open();
        } catch (const std::runtime_error&) {
        }
        mPlayer.reset();
        mWatchdog.reset();
        return mPlayed && !mStuck;
    }

    // Plays the steps on a screen of the frame (a child dialog), then the tasks they posted.
    // A dialog the tasks open is played by the scripted user the test installed, if any.
    static void PlayOnScreen(port::gui::DialogWindow& screen, const Steps& steps)
    {
        {
            port::gui::ScriptedUser user;
            steps(user);
            while (user.PendingSteps() > 0)
                user.PlayNext(screen);
        }
        port::gui::RunPostedTasks();
    }

    static DazodoOperation Op(uint32_t id, uint32_t compte, uint8_t etat, uint32_t date)
    {
        DazodoOperation op;
        op.hdr = {id, kDesktopRecordFlags, 1, 0, {}};
        op.compte_id = compte;
        op.montant = 1000 * id;
        op.etat = etat;
        op.date = op.date_valeur = date;
        op.devise_code = 'E' | 'U' << 8 | 'R' << 16;
        SetDazodoText(op.libelle, "Op " + std::to_string(id));
        return op;
    }
    static uint32_t Today() { return DeviceNow(); }

    // VRLPocket started over an account holding three operations of today.
    bool StartWithThreeOperations()
    {
        DazodoDataContents contents = Contents(1);
        contents.global.periodDate = Today();
        for (uint32_t id = 1; id <= 3; ++id)
            contents.operations.push_back(Op(id, 100, kEtatEngage, Today()));
        WriteData(contents);
        return Start();
    }
    // VRLPocket started again over the first account holding these operations, on its register
    // ("Liste"). Today's due operations were offered already (at an earlier start of the day).
    bool StartOnTheRegister(const std::vector<DazodoOperation>& operations)
    {
        EndEventLoop();
        DazodoDataContents contents = Contents(1);
        contents.global.periodDate = Today();
        contents.global.echeanceDay = int16_t(CDazodoDataStore::LocalOf(Today()).tm_mday);
        contents.operations = operations;
        WriteData(contents);
        if (!Start())
            return false;
        Doc().OnCommand(pocket::kCmdListe);
        return View().Mode() == kModeListe;
    }
    // Every screen of the view.
    static constexpr int kScreens[] = {kModeSaisie,   kModeSoldes,      kModeListe,
                                       kModeBilan,    kModeBilanDetail, kModeObjectifs,
                                       kModeCriteres, kModeResultats,   kModeResultatDetail};

    std::unique_ptr<port::gui::Timer> mPlayer;
    std::unique_ptr<port::gui::Timer> mWatchdog;
    bool mPlayed = false;
    bool mStuck = false;
};

TEST_F(PocketRealEvents, TheDueDialogAtStartClosesWithEachButtonAndEscape)
{
    struct Case {
        const char* what;
        Steps steps;
        uint8_t etat; // of the due operation afterwards
    };
    const Case cases[] = {
        {"Payé", [](auto& u) { u.Click(pocket::kHitOk); }, kEtatEngage},
        {"Plus tard", [](auto& u) { u.Click(pocket::kHitCancel); }, kEtatPrevu},
        {"Fin", [](auto& u) { u.Click(pocket::kHitFin); }, kEtatPrevu},
        {"Escape", [](auto& u) { u.Key(port::gui::kKeyEscape); }, kEtatPrevu},
    };
    for (const Case& c : cases) {
        DazodoDataContents contents = Contents(1);
        contents.operations.push_back(Op(1, 100, kEtatPrevu, Today() - 2 * 86400));
        WriteData(contents);
        PlayInDialog(pocket::kDlgEcheance, c.steps);
        EXPECT_TRUE(EndsByItself([&] { Start(); })) << c.what;
        ASSERT_TRUE(mApp->Store().Data().operations.size() == 1u) << c.what;
        EXPECT_EQ(mApp->Store().Data().operations[0].etat, c.etat) << c.what;
        mApp.reset();
        port::gui::RunPostedTasks();
    }
}

TEST_F(PocketRealEvents, AboutClosesWithOkAndWithReturn)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    const Steps endings[] = {[](auto& u) { u.Click(pocket::kHitOk); },
                             [](auto& u) { u.Key(port::gui::kKeyReturn); }};
    for (const Steps& ending : endings) {
        PlayInDialog(pocket::kDlgAbout, ending);
        EXPECT_TRUE(EndsByItself([&] { Doc().OnCommand(pocket::kCmdAbout); }));
    }
}

// "À propos" opened from the Accès menu with a person's events (a tap on the key, Up, Return in
// the menu) lies inside the device's screen every time, and closes on a click on OK.
TEST_F(PocketRealEvents, AboutOpensOverTheScreenEveryTime)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    const port::gui::WindowRect screen = Frame().Device().GetScreenRect();
    std::vector<port::gui::WindowRect> places;
    port::gui::Timer person;
    // The box answered and not yet closed: a tick meanwhile (a busy machine's) counts it once.
    bool answered = false;
    person.Start(10, [&places, &answered] {
        if (port::gui::PressKeyInOpenMenu(port::gui::kKeyUp)) {
            port::gui::PressKeyInOpenMenu(port::gui::kKeyReturn);
            answered = false;
            return;
        }
        port::gui::DialogWindow* about = port::gui::DialogWindow::Active();
        if (about == nullptr || about->GetTemplateId() != pocket::kDlgAbout || !about->IsVisible()) {
            answered = false;
            return;
        }
        if (answered)
            return;
        answered = true;
        places.push_back(about->GetFrameRect());
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgAbout).Click(pocket::kHitOk);
        while (user.PendingSteps() > 0)
            user.PlayNext(*about);
    });
    for (int time = 1; time <= 10; ++time) {
        SCOPED_TRACE(time);
        mWatchdog = std::make_unique<port::gui::Timer>();
        mWatchdog->Start(2000, [] {
            if (port::gui::DialogWindow* w = port::gui::DialogWindow::Active())
                w->Fail(std::make_exception_ptr(std::runtime_error("the dialog stayed open")));
        });
        ASSERT_NO_THROW(Frame().Device().TapRightKey());
        ASSERT_EQ(places.size(), size_t(time)) << "the about box did not open and close";
        const port::gui::WindowRect& place = places.back();
        EXPECT_TRUE(place.left >= screen.left && place.top >= screen.top && place.right <= screen.right &&
                    place.bottom <= screen.bottom)
            << place.left << ", " << place.top << " to " << place.right << ", " << place.bottom;
    }
}

TEST_F(PocketRealEvents, TheRegistersControlsAnswerClicksAndKeys)
{
    DazodoDataContents contents = Contents(1);
    const uint32_t today = Today();
    contents.global.periodDate = today;
    contents.global.options |= kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
    contents.operations.push_back(Op(1, 100, kEtatEngage, today));
    contents.operations.push_back(Op(2, 100, kEtatPointe, today));
    contents.operations.push_back(Op(3, 101, kEtatEngage, today));
    WriteData(contents);
    ASSERT_TRUE(Start());
    mApp->registerBalanceKind = -1;
    Doc().OnCommand(pocket::kCmdListe);
    ASSERT_EQ(View().Mode(), kModeListe);
    auto& liste = static_cast<CListeDlg&>(View().Screen(kModeListe));
    port::gui::DialogWindow& screen = *liste.Window();
    ASSERT_TRUE(screen.IsControlVisible(pocket::kFilterPointe));
    const auto shown = [&] { return liste.Grid().List().ItemCount(); };
    ASSERT_EQ(shown(), 3);

    // The state filter "pointé" hides the ticked operation, a second click shows it again.
    PlayOnScreen(screen, [](auto& u) { u.Click(pocket::kFilterPointe); });
    EXPECT_EQ(shown(), 2);
    PlayOnScreen(screen, [](auto& u) { u.Click(pocket::kFilterPointe); });
    EXPECT_EQ(shown(), 3);

    // The account box: the second entry is the first account, its operations only.
    screen.SetFocusControl(pocket::kScreenCompte);
    PlayOnScreen(screen, [](auto& u) { u.Key(port::gui::kKeyDown); });
    EXPECT_EQ(mApp->Store().Global().compteChoice, 1);
    EXPECT_EQ(shown(), 2);
    PlayOnScreen(screen, [](auto& u) { u.Key(port::gui::kKeyDown); });
    EXPECT_EQ(shown(), 1);

    // "Nouvelle" opens the entry screen; its "Annuler" and "Retour" leave it.
    for (const int32_t leave : {pocket::kSaisieSupprimer, pocket::kSaisieRetour}) {
        PlayOnScreen(screen, [](auto& u) { u.Click(pocket::kNewOperation); });
        ASSERT_EQ(View().Mode(), kModeSaisie) << leave;
        PlayOnScreen(*View().Screen(kModeSaisie).Window(), [&](auto& u) { u.Click(leave); });
        EXPECT_EQ(View().Mode(), kModeListe) << leave;
    }
}

TEST_F(PocketRealEvents, ATappedRowShowsItsOperation)
{
    DazodoDataContents contents = Contents(1);
    const uint32_t today = Today();
    contents.global.periodDate = today;
    contents.global.options |= kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
    // Rows enough to fill the list: the pen goes down at its centre.
    for (uint32_t id = 1; id <= 40; ++id)
        contents.operations.push_back(Op(id, 100, kEtatEngage, today));
    WriteData(contents);
    ASSERT_TRUE(Start());
    mApp->registerBalanceKind = -1;
    Doc().OnCommand(pocket::kCmdListe);
    auto& liste = static_cast<CListeDlg&>(View().Screen(kModeListe));
    ASSERT_EQ(liste.Grid().List().ItemCount(), 40);
    ASSERT_NE(liste.Popup(), nullptr);
    EXPECT_FALSE(liste.Popup()->IsVisible());
    PlayOnScreen(*liste.Window(), [](auto& u) { u.Press(pocket::kScreenList); });
    EXPECT_TRUE(liste.Popup()->IsVisible());
    PlayOnScreen(*liste.Window(), [](auto& u) { u.Release(pocket::kScreenList); });
}

// The register's list moved in every way a person moves it (keys, its scroll bar, the wheel, a drag
// of the pen, a return from the entry screen, a refill, the summary, a turn): a tap on a row's date
// opens the operation drawn there, and a tap in its tick column asks to tick that one.
TEST_F(PocketRealEvents, ATapActsOnTheRowDrawnUnderThePenHoweverTheListMoved)
{
    using port::gui::ScriptedUser;
    struct Way {
        const char* what;
        std::function<void(PocketRealEvents&, port::gui::DialogWindow&, port::gui::ReportList&)> move;
    };
    const auto keys = [](std::vector<uint16_t> pressed, uint16_t modifiers = 0) {
        return [pressed, modifiers](PocketRealEvents&, port::gui::DialogWindow& screen,
                                    port::gui::ReportList& list) {
            list.TakeFocus();
            PlayOnScreen(screen, [&](ScriptedUser& u) {
                for (const uint16_t key : pressed)
                    u.Key(key, modifiers);
            });
        };
    };
    const auto pageDown = keys({port::gui::kKeyPageDown, port::gui::kKeyPageDown, port::gui::kKeyPageDown});
    const auto then = [](auto first, auto second) {
        return [first, second](PocketRealEvents& t, port::gui::DialogWindow& screen,
                               port::gui::ReportList& list) {
            first(t, screen, list);
            second(t, screen, list);
        };
    };
    const Way ways[] = {
        {"as filled", [](auto&, auto&, auto&) {}},
        {"Page Down three times", pageDown},
        {"Down fifteen times", keys(std::vector<uint16_t>(15, port::gui::kKeyDown))},
        {"Control End", keys({port::gui::kKeyEnd}, port::gui::kMessageControl)},
        {"the scroll bar under its thumb, twice",
         [](auto&, port::gui::DialogWindow& screen, port::gui::ReportList& list) {
             const int32_t x = list.Width() - port::gui::kReportScrollBarWidth / 2;
             PlayOnScreen(screen, [&](ScriptedUser& u) {
                 u.TapAt(pocket::kScreenList, x, list.Height() - 4)
                     .TapAt(pocket::kScreenList, x, list.Height() - 4);
             });
         }},
        {"the wheel towards the person",
         [](auto&, port::gui::DialogWindow& screen, auto&) {
             PlayOnScreen(screen, [](ScriptedUser& u) { u.Wheel(pocket::kScreenList, -3); });
         }},
        {"the pen dragged up five rows",
         [](auto&, port::gui::DialogWindow& screen, port::gui::ReportList& list) {
             const int32_t y = list.Height() - list.RowHeight();
             PlayOnScreen(screen, [&](ScriptedUser& u) {
                 u.PressAt(pocket::kScreenList, 100, y)
                     .MoveAt(pocket::kScreenList, 100, y - 5 * list.RowHeight())
                     .ReleaseAt(pocket::kScreenList, 100, y - 5 * list.RowHeight());
             });
         }},
        {"the last row opened, then Retour",
         then(pageDown,
              [this](auto&, port::gui::DialogWindow& screen, port::gui::ReportList& list) {
                  const int32_t last = list.TopIndex() + list.CountPerPage() - 1;
                  const port::gui::DeviceRect r = list.ItemRect(last);
                  PlayOnScreen(screen, [&](ScriptedUser& u) { u.TapAt(pocket::kScreenList, 30, r.top + 4); });
                  ASSERT_EQ(View().Mode(), kModeSaisie);
                  PlayOnScreen(*View().Screen(kModeSaisie).Window(),
                               [](ScriptedUser& u) { u.Click(pocket::kSaisieRetour); });
                  ASSERT_EQ(View().Mode(), kModeListe);
              })},
        {"a filter button twice", then(pageDown,
                                       [](auto&, port::gui::DialogWindow& screen, auto&) {
                                           PlayOnScreen(screen, [](ScriptedUser& u) {
                                               u.Click(pocket::kFilterPointe).Click(pocket::kFilterPointe);
                                           });
                                       })},
        {"the summary tapped", then(pageDown,
                                    [](auto&, port::gui::DialogWindow& screen, auto&) {
                                        PlayOnScreen(screen, [](ScriptedUser& u) {
                                            u.Click(pocket::kSummaryFigure1);
                                        });
                                    })},
        {"a sync's reload",
         then(pageDown,
              [](auto&, auto&, auto&) {
                  ASSERT_TRUE(
                      port::device::DeviceWindowChannel::Send("VRLPocket", kCopyDataReload).has_value());
                  port::gui::RunPostedTasks();
              })},
        {"turned and turned back", then(pageDown,
                                        [this](auto&, auto&, auto&) {
                                            Frame().Device().Turn();
                                            Frame().Device().Turn();
                                            port::gui::RunPostedTasks();
                                        })},
    };
    // The label drawn in the label column across a point's height, read from the list's painting.
    const auto drawnLabel = [](port::gui::ReportList& list, int32_t y) {
        port::gui::RecordingContext dc;
        list.Paint(dc);
        const int32_t left = list.Column(0).width + list.Column(1).width;
        std::string label;
        int32_t best = -1;
        for (const port::gui::DrawCall& call : dc.CallsNamed("DrawText")) {
            if (call.args[0] >= left && call.args[0] < left + list.Column(2).width && call.args[1] <= y &&
                call.args[1] > best && call.args[1] >= list.HeaderHeight()) {
                best = call.args[1];
                label = call.text;
            }
        }
        return label;
    };
    for (const Way& way : ways) {
        for (const bool tick : {false, true}) {
            SCOPED_TRACE(std::string(way.what) + (tick ? ", the tick column" : ", the date"));
            // Forty operations a minute apart before now, all of the month the register shows:
            // in a month's first forty minutes they follow its first minute instead.
            const uint32_t today = Today();
            const std::tm local = CDazodoDataStore::LocalOf(today);
            const uint32_t monthStart = today - uint32_t((local.tm_mday - 1) * 86400 + local.tm_hour * 3600 +
                                                         local.tm_min * 60 + local.tm_sec);
            const uint32_t last = std::max(today, monthStart + 41 * 60);
            std::vector<DazodoOperation> operations;
            for (uint32_t id = 1; id <= 40; ++id)
                operations.push_back(Op(id, 100, kEtatEngage, last - id * 60));
            ASSERT_TRUE(StartOnTheRegister(operations));
            auto& liste = static_cast<CListeDlg&>(View().Screen(kModeListe));
            port::gui::DialogWindow& screen = *liste.Window();
            port::gui::ReportList& list = liste.Grid().List();
            ASSERT_EQ(list.ItemCount(), 40);
            way.move(*this, screen, list);
            ASSERT_EQ(View().Mode(), kModeListe);
            if (&way != &ways[0]) {
                EXPECT_GT(list.TopIndex(), 0); // the way moved the list
            }
            const port::gui::DeviceRect fifth = list.ItemRect(list.TopIndex() + 4);
            const int32_t y = fifth.bottom - 3;
            const std::string label = drawnLabel(list, y);
            ASSERT_FALSE(label.empty());
            if (!tick) {
                PlayOnScreen(screen, [&](ScriptedUser& u) { u.TapAt(pocket::kScreenList, 30, y); });
                ASSERT_EQ(View().Mode(), kModeSaisie);
                ASSERT_GE(mApp->Store().EditedOperation(), 0);
                EXPECT_EQ(
                    DazodoText(mApp->Store().Data().operations[size_t(mApp->Store().EditedOperation())].libelle),
                    label);
            } else {
                const int32_t x = list.Column(0).width + list.Column(1).width + list.Column(2).width +
                                  list.Column(3).width + 7;
                std::string asked;
                {
                    // The dialog the tap opens plays the rest from its own wait.
                    ScriptedUser user;
                    user.TapAt(pocket::kScreenList, x, y)
                        .In(pocket::kDlgPointage)
                        .Check([&] {
                            asked = port::gui::DialogWindow::Active()->GetControlText(
                                pocket::kOperationRowValue + 2);
                        })
                        .Click(pocket::kHitCancel);
                    while (user.PendingSteps() > 0)
                        user.PlayNext(screen);
                }
                port::gui::RunPostedTasks();
                EXPECT_EQ(asked, label);
            }
            mApp.reset();
        }
    }
}

// Every kind of dialog VRLPocket shows, reached by its menu command or a tap, with the close box
// or the minimise pressed while it waits: VRLPocket stays as it was with the dialog shown, the
// dialog still answers its button, and the close after it stores what was done and ends.
TEST_F(PocketRealEvents, TheCloseAndTheMinimiseWaitForTheDialogShown)
{
    using port::gui::ScriptedUser;
    struct Case {
        const char* what;
        int32_t dialog;
        int32_t answer;
        int32_t command; // the menu's command, or 0: a tap in the register's tick column
        int tickRow;
    };
    const Case cases[] = {
        {"À propos", pocket::kDlgAbout, pocket::kHitOk, pocket::kCmdAbout, -1},
        {"Mot de passe without a device password", port::gui::kMessageBoxTemplateId, pocket::kHitOk,
         pocket::kCmdMotDePasse, -1},
        {"Echéances", pocket::kDlgEcheance, pocket::kHitCancel, pocket::kCmdEcheances, -1},
        {"Objectif express", pocket::kDlgObjectifExpress, pocket::kHitOk, pocket::kCmdObjectifExpress, -1},
        {"the tick of a ticked operation", port::gui::kMessageBoxTemplateId, pocket::kHitOk, 0, 0},
        {"Pointer", pocket::kDlgPointage, pocket::kHitOk, 0, 1},
    };
    for (const Case& c : cases) {
        for (const bool minimise : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (minimise ? ", minimised" : ", closed"));
            const uint32_t today = Today();
            ASSERT_TRUE(
                StartOnTheRegister({Op(1, 100, kEtatPointe, today - 120), Op(2, 100, kEtatEngage, today - 60),
                                    Op(3, 100, kEtatPrevu, today)})); // due today
            ASSERT_EQ(View().Mode(), kModeListe);
            bool refused = false;
            {
                ScriptedUser user;
                auto& liste = static_cast<CListeDlg&>(View().Screen(kModeListe));
                if (c.command == 0) {
                    port::gui::ReportList& list = liste.Grid().List();
                    int32_t x = 7;
                    for (int32_t column = 0; column < 4; ++column)
                        x += list.Column(column).width;
                    user.TapAt(pocket::kScreenList, x, list.ItemRect(c.tickRow).top + 4);
                }
                user.In(c.dialog)
                    .Check([&] {
                        if (minimise)
                            Frame().Device().Minimize();
                        else
                            Frame().Device().Close();
                        port::gui::DialogWindow* waiting = port::gui::DialogWindow::NewestWaiting();
                        refused = !mApp->IsEnding() && Frame().Device().IsVisible() && waiting != nullptr &&
                                  waiting->GetTemplateId() == c.dialog;
                    })
                    .Click(c.answer);
                if (c.command != 0)
                    Doc().OnCommand(c.command);
                while (c.command == 0 && user.PendingSteps() > 0)
                    user.PlayNext(*liste.Window()); // the tap, then the dialog it opens plays the rest
                EXPECT_EQ(user.PendingSteps(), 0u) << "the dialog did not open";
            }
            port::gui::RunPostedTasks();
            EXPECT_TRUE(refused);
            EXPECT_FALSE(mApp->IsEnding());
            Frame().Device().Close();
            EXPECT_TRUE(mApp->IsEnding());
            DazodoDataContents saved;
            ASSERT_EQ(ReadDazodoData(ReadData(), saved).result, 0);
            ASSERT_EQ(saved.operations.size(), 3u);
            if (c.dialog == pocket::kDlgPointage) {
                EXPECT_EQ(saved.operations[1].etat, kEtatPointe); // the tick answered after the close
            }
            mApp.reset();
        }
    }
}

TEST_F(PocketRealEvents, ACutDataFileIsRepairedOnlyWhenAskedAndNeverWrittenOverAsWhole)
{
    DazodoDataContents contents = Contents(1);
    for (uint32_t id = 1; id <= 5; ++id)
        contents.operations.push_back(Op(id, 100, kEtatEngage, Today()));
    WriteData(contents);
    std::string cut = ReadData();
    cut.resize(cut.size() - 100);
    std::ofstream(DataPath(), std::ios::binary | std::ios::trunc) << cut;
    const std::filesystem::path aside = DataPath().string() + ".coupe";

    // "Non": VRLPocket stops, the file stays as it is.
    PlayInDialog(port::gui::kMessageBoxTemplateId, [](auto& u) { u.Click(pocket::kHitNo); });
    bool started = true;
    EXPECT_TRUE(EndsByItself([&] { started = Start(); }));
    EXPECT_FALSE(started);
    EXPECT_EQ(ReadData(), cut);
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_FALSE(mApp->SaveData());
    EXPECT_EQ(ReadData(), cut);
    EndEventLoop();
    mApp.reset();

    // "Oui": the cut file is kept aside unchanged and what was read is saved whole.
    PlayInDialog(port::gui::kMessageBoxTemplateId, [](auto& u) { u.Click(pocket::kHitYes); });
    EXPECT_TRUE(EndsByItself([&] { started = Start(); }));
    EXPECT_TRUE(started);
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cut);
    DazodoDataContents repaired;
    const DazodoReadResult read = ReadDazodoData(ReadData(), repaired);
    EXPECT_EQ(read.result, 0);
    EXPECT_TRUE(read.whole);
}

// Room a control leaves its text: a push button its frame, a drop-down box its arrow and frame.
constexpr int32_t kButtonFrame = 8;
constexpr int32_t kComboFrame = 28;

// The texts of every shown control of a screen that do not fit it, measured as the screen draws
// them, in the control's font ("id: text" each).
std::vector<std::string> ClippedTexts(port::gui::DialogWindow& w)
{
    std::vector<std::string> clipped;
    port::gui::OffscreenImage surface;
    if (!surface.Create(1, 1))
        return {"no surface to measure on"};
    const int32_t highest = w.HighestControlId(0xFFFF);
    for (int32_t id = 1; id <= highest; ++id) {
        if (!w.HasControl(id) || !w.IsControlVisible(id))
            continue;
        port::gui::WindowRect r;
        w.GetControlRect(id, r);
        port::gui::PainterContext dc(surface);
        const port::gui::ControlFont control = w.GetControlFont(id);
        port::gui::FontSpec font;
        font.face = control.face;
        font.pixelHeight = control.pixelHeight;
        font.bold = control.weight >= 600;
        font.italic = control.italic;
        dc.SelectFont(font);
        std::vector<std::string> texts;
        int32_t room = r.right - r.left;
        switch (w.GetControlClass(id)) {
        case port::gui::ControlClass::kComboBox: {
            room -= kComboFrame;
            if (room <= 0)
                continue; // a picker that shows only its arrow (quick amounts)
            port::gui::DialogComboBox box(&w, id);
            for (int32_t i = 0; i < box.Count(); ++i)
                texts.push_back(box.Text(i));
            break;
        }
        case port::gui::ControlClass::kButton:
            if (w.HasOwnerDraw(id))
                continue;
            // A check box's text also shares its room with the box, as the style draws it.
            if (!w.ControlTextFits(id)) {
                clipped.push_back(std::to_string(id) + ": " + w.GetControlText(id));
                continue;
            }
            texts.push_back(w.GetControlText(id));
            room -= kButtonFrame;
            break;
        case port::gui::ControlClass::kStatic:
            texts.push_back(w.GetControlText(id));
            break;
        default:
            continue;
        }
        for (const std::string& text : texts) {
            // A static of several lines is measured line by line.
            size_t start = 0;
            for (size_t end = 0; end != std::string::npos; start = end + 1) {
                end = text.find('\n', start);
                const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
                if (dc.TextWidth(line) > room)
                    clipped.push_back(std::to_string(id) + ": " + line);
            }
        }
    }
    return clipped;
}

TEST_F(PocketRealEvents, EveryTextOfTheScreensFitsItsControlInBothOrientations)
{
    ASSERT_TRUE(StartWithThreeOperations());
    for (const char* orientation : {"portrait", "paysage"}) {
        for (const int mode : kScreens) {
            IPocketScreen& screen = View().Screen(mode);
            screen.Refresh(true);
            EXPECT_EQ(ClippedTexts(*screen.Window()), std::vector<std::string>{})
                << orientation << ", screen " << mode;
        }
        Frame().Device().Turn();
    }
}

} // namespace

namespace {

TEST_F(PocketRealEvents, TurnedTheRegistersListTakesItsControlsNewSize)
{
    DazodoDataContents contents = Contents(1);
    contents.operations.push_back(Op(1, 100, kEtatEngage, Today()));
    WriteData(contents);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdListe);
    ASSERT_EQ(View().Mode(), kModeListe);
    auto& liste = static_cast<CListeDlg&>(View().Screen(kModeListe));
    const port::gui::ReportList& list = liste.Grid().List();
    int32_t widths[2] = {};
    for (int32_t& width : widths) {
        port::gui::WindowRect place;
        ASSERT_TRUE(liste.Window()->GetControlRect(pocket::kScreenList, place));
        EXPECT_EQ(list.Width(), place.right - place.left);
        EXPECT_EQ(list.Height(), place.bottom - place.top);
        EXPECT_LE(place.right, Frame().Device().ClientWidth());
        EXPECT_LE(place.bottom, Frame().Device().ClientHeight());
        width = list.Width();
        Frame().Device().Turn();
    }
    EXPECT_GT(widths[1], widths[0]); // wider across the turned screen
}

} // namespace

namespace {

// Every button a screen shows answers a tap: none is left disabled, upright or turned, for a new
// operation and for an existing one (the entry screen's "Sous-opérations" was never enabled).
TEST_F(PocketRealEvents, EveryButtonAScreenShowsIsEnabledInBothOrientations)
{
    ASSERT_TRUE(StartWithThreeOperations());
    for (const char* orientation : {"portrait", "paysage"}) {
        for (const int existing : {-1, 0}) {
            for (const int mode : kScreens) {
                if (mode == kModeSaisie)
                    View().EditOperation(existing);
                IPocketScreen& screen = View().Screen(mode);
                screen.Refresh(true);
                port::gui::DialogWindow& w = *screen.Window();
                for (int32_t id = 1; id <= w.HighestControlId(0xFFFF); ++id)
                    if (w.HasControl(id) && w.IsControlVisible(id) &&
                        w.GetControlClass(id) == port::gui::ControlClass::kButton) {
                        EXPECT_TRUE(w.IsControlEnabled(id))
                            << orientation << ", screen " << mode << ", button " << id << " \""
                            << w.GetControlText(id) << "\", operation " << existing;
                    }
            }
        }
        Frame().Device().Turn();
    }
}

} // namespace

namespace {

// Records of account 100 (categories, affectations, modes) with a record of account 101 between
// them, and an operation 7 of "Vêtements", "Travail", "Chèque".
class PocketPicks : public PocketRealEvents {
protected:
    template <typename Record> static Record Named(uint32_t id, uint32_t compte, const std::string& name)
    {
        Record r;
        r.hdr = {id, kDesktopRecordFlags, 1, 0, {}};
        r.compte_id = compte;
        SetDazodoText(r.nom, name);
        return r;
    }
    // `splitLines`: operation 7 holds that many split lines ("Ligne 1" 30,00, "Ligne 2" 40,00).
    bool StartWithLists(int splitLines = 0)
    {
        DazodoDataContents contents = Contents(1);
        contents.global.periodDate = Today();
        contents.categories.push_back(Named<DazodoCategorie>(11, 100, "Alimentation"));
        contents.categories.push_back(Named<DazodoCategorie>(21, 101, "Autre"));
        contents.categories.push_back(Named<DazodoCategorie>(12, 100, "Loisirs"));
        contents.categories.push_back(Named<DazodoCategorie>(13, 100, "V\xEAtements"));
        contents.affectations.push_back(Named<DazodoAffectation>(31, 100, "Maison"));
        contents.affectations.push_back(Named<DazodoAffectation>(39, 101, "Bureau"));
        contents.affectations.push_back(Named<DazodoAffectation>(32, 100, "Travail"));
        contents.modes.push_back(Named<DazodoMode>(41, 100, "Carte bancaire"));
        contents.modes.push_back(Named<DazodoMode>(49, 101, "Pr\xE9l\xE8vement"));
        contents.modes.push_back(Named<DazodoMode>(42, 100, "Ch\xE8que"));
        contents.modes.push_back(Named<DazodoMode>(43, 100,
                                                   "Esp\xE8"
                                                   "ces"));
        DazodoOperation op = Op(7, 100, kEtatEngage, Today());
        op.categorie_id = 13;
        op.affectation_id = 32;
        op.mode_id = 42;
        op.hdr.flags |= OHF_IDD_CATEGORIE | OHF_IDD_AFFECTATION | OHF_IDD_MODE;
        op.nbsousop = uint32_t(splitLines);
        contents.operations.push_back(op);
        for (int n = 1; n <= splitLines; ++n) {
            DazodoSousOperation line;
            line.hdr = {uint32_t(70 + n), kDesktopRecordFlags, 1, 0, {}};
            line.compte_id = 100;
            line.priop_id = 7;
            line.montant = uint64_t(1000 * (n + 2));
            line.numero_sousop = uint16_t(n);
            line.devise_code = op.devise_code;
            line.mois = op.mois;
            SetDazodoText(line.libelle, "Ligne " + std::to_string(n));
            contents.sousOperations.push_back(line);
        }
        WriteData(contents);
        return Start();
    }
    int IndexOfId(uint32_t id) const
    {
        for (size_t i = 0; i < mApp->Store().Data().operations.size(); ++i)
            if (mApp->Store().Data().operations[i].hdr.id == id)
                return int(i);
        return -1;
    }
    // The row of a box that shows `text` (Windows-1252), -1 when none does.
    static int RowOf(port::gui::DialogWindow& w, int32_t id, const std::string& text)
    {
        port::gui::DialogComboBox box(&w, id);
        for (int32_t i = 0; i < box.Count(); ++i)
            if (box.Text(i) == text)
                return i;
        return -1;
    }
    static int Count(port::gui::DialogWindow& w, int32_t id, const std::string& text)
    {
        port::gui::DialogComboBox box(&w, id);
        int n = 0;
        for (int32_t i = 0; i < box.Count(); ++i)
            n += box.Text(i) == text ? 1 : 0;
        return n;
    }
    static std::string Shown(port::gui::DialogWindow& w, int32_t id)
    {
        port::gui::DialogComboBox box(&w, id);
        return box.Current() < 0 ? std::string("(none)") : box.Text(box.Current());
    }
    // A person's pick: the row that shows `text`, chosen in the list.
    static Steps Pick(port::gui::DialogWindow& w, int32_t id, const std::string& text)
    {
        const int row = RowOf(w, id, text);
        EXPECT_GE(row, 0) << text;
        return [id, row](port::gui::ScriptedUser& u) { u.Choose(id, row + 1); };
    }
    // Types a label and an amount into the entry screen, as a person does.
    void TypeEntry(port::gui::DialogWindow& w, const std::string& label, const std::string& amount)
    {
        w.SetFocusControl(pocket::kSaisieLibelle);
        PlayOnScreen(w, [&](auto& u) { u.Type(label); });
        w.SetFocusControl(pocket::kSaisieMontant);
        w.SetSelection(pocket::kSaisieMontant, 0, int32_t(w.GetControlText(pocket::kSaisieMontant).size()));
        PlayOnScreen(w, [&](auto& u) { u.Type(amount); });
        EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), amount);
    }
    // A tap on a screen's control whose handler opens dialogs, which `answers` plays.
    static void TapAndAnswer(port::gui::DialogWindow& screen, int32_t id,
                             const std::function<void(port::gui::ScriptedUser&)>& answers)
    {
        port::gui::ScriptedUser user;
        user.Click(id);
        const size_t tap = user.PendingSteps();
        answers(user);
        for (size_t i = 0; i < tap; ++i)
            user.PlayNext(screen);
        port::gui::RunPostedTasks();
    }
    // The data file as saved now.
    DazodoDataContents Saved()
    {
        EXPECT_TRUE(mApp->SaveData());
        DazodoDataContents saved;
        EXPECT_EQ(ReadDazodoData(ReadData(), saved).result, 0);
        return saved;
    }
    static const DazodoOperation* Labelled(const DazodoDataContents& c, const std::string& label)
    {
        for (const DazodoOperation& op : c.operations)
            if (DazodoText(op.libelle) == label)
                return &op;
        return nullptr;
    }
};

// The category, affectation and mode picked in the entry screen's lists are the ones stored; each
// list holds "Non défini(e)" once; an operation opened shows what it holds.
TEST_F(PocketPicks, WhatIsPickedInTheEntryScreenIsStoredAndWhatAnEntryHoldsIsShown)
{
    ASSERT_TRUE(StartWithLists());
    struct Case {
        const char* categorie;
        const char* affectation;
        const char* mode;
        uint32_t categorieId, affectationId, modeId;
    };
    const Case cases[] = {
        {"Loisirs", "Travail", "Carte bancaire", 12, 32, 41},
        {"V\xEAtements", "Maison",
         "Esp\xE8"
         "ces",
         13, 31, 43},
        {"Alimentation",
         "Non d\xE9"
         "finie",
         "Ch\xE8que", 11, 0, 42},
        {"Non d\xE9"
         "finie",
         "Travail",
         "Non d\xE9"
         "fini",
         0, 32, 0},
    };
    View().EditOperation(-1);
    port::gui::DialogWindow& w = *View().Screen(kModeSaisie).Window();
    EXPECT_EQ(Count(w, pocket::kSaisieCategorie,
                    "Non d\xE9"
                    "finie"),
              1);
    EXPECT_EQ(Count(w, pocket::kSaisieAffectation,
                    "Non d\xE9"
                    "finie"),
              1);
    EXPECT_EQ(Count(w, pocket::kSaisieMode,
                    "Non d\xE9"
                    "fini"),
              1);
    EXPECT_EQ(RowOf(w, pocket::kSaisieCategorie, "Autre"), -1); // another account's
    int n = 0;
    for (const Case& c : cases) {
        const std::string label = "Pick " + std::to_string(++n);
        SCOPED_TRACE(label);
        TypeEntry(w, label, "9,00");
        PlayOnScreen(w, Pick(w, pocket::kSaisieCategorie, c.categorie));
        PlayOnScreen(w, Pick(w, pocket::kSaisieAffectation, c.affectation));
        PlayOnScreen(w, Pick(w, pocket::kSaisieMode, c.mode));
        EXPECT_EQ(Shown(w, pocket::kSaisieCategorie), c.categorie);
        EXPECT_EQ(Shown(w, pocket::kSaisieAffectation), c.affectation);
        EXPECT_EQ(Shown(w, pocket::kSaisieMode), c.mode);
        Frame().Device().PressLeftKey(); // "Valider"
        port::gui::RunPostedTasks();
        const DazodoDataContents saved = Saved();
        const DazodoOperation* op = Labelled(saved, label);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->categorie_id, c.categorieId);
        EXPECT_EQ(op->affectation_id, c.affectationId);
        EXPECT_EQ(op->mode_id, c.modeId);
        EXPECT_EQ(op->montant, 900u);
        EXPECT_EQ(op->compte_id, 100u);
    }
    // Operation 7, opened as the register opens it, shows its own category, affectation and mode.
    int index = -1;
    for (size_t i = 0; i < mApp->Store().Data().operations.size(); ++i)
        if (mApp->Store().Data().operations[i].hdr.id == 7)
            index = int(i);
    ASSERT_GE(index, 0);
    View().EditOperation(index);
    EXPECT_EQ(Shown(w, pocket::kSaisieCategorie), "V\xEAtements");
    EXPECT_EQ(Shown(w, pocket::kSaisieAffectation), "Travail");
    EXPECT_EQ(Shown(w, pocket::kSaisieMode), "Ch\xE8que");
    // Validated untouched, it keeps them.
    Frame().Device().PressLeftKey();
    port::gui::RunPostedTasks();
    const DazodoDataContents saved = Saved();
    const DazodoOperation* op = Labelled(saved, "Op 7");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->categorie_id, 13u);
    EXPECT_EQ(op->affectation_id, 32u);
    EXPECT_EQ(op->mode_id, 42u);
}

// The split-line dialog's category and affectation lists: what is picked is the line's.
TEST_F(PocketPicks, WhatIsPickedInTheSplitLineDialogIsStored)
{
    ASSERT_TRUE(StartWithLists());
    View().EditOperation(-1);
    port::gui::DialogWindow& w = *View().Screen(kModeSaisie).Window();
    TypeEntry(w, "Partage", "100");
    TapAndAnswer(w, pocket::kSaisieSousOp, [](port::gui::ScriptedUser& u) {
        u.In(pocket::kDlgSousop).Check([] {
            port::gui::DialogWindow& d = *port::gui::DialogWindow::Active();
            EXPECT_EQ(Count(d, pocket::kSaisieCategorie,
                            "Non d\xE9"
                            "finie"),
                      1);
            EXPECT_EQ(RowOf(d, pocket::kSaisieCategorie, "Loisirs"), 2);
            EXPECT_EQ(RowOf(d, pocket::kSaisieAffectation, "Travail"), 2);
        });
        u.Choose(pocket::kSaisieCategorie, 3)
            .Choose(pocket::kSaisieAffectation, 3)
            .Click(pocket::kSousopValider);
        u.Click(pocket::kSousopPrevious).Check([] {
            port::gui::DialogWindow& d = *port::gui::DialogWindow::Active();
            EXPECT_EQ(Shown(d, pocket::kSaisieCategorie), "Loisirs"); // line 1 shows what it holds
            EXPECT_EQ(Shown(d, pocket::kSaisieAffectation), "Travail");
        });
        u.Click(pocket::kHitCancel);
    });
    Frame().Device().PressLeftKey();
    port::gui::RunPostedTasks();
    const DazodoDataContents saved = Saved();
    const DazodoOperation* op = Labelled(saved, "Partage");
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(saved.sousOperations.size(), 1u);
    EXPECT_EQ(saved.sousOperations[0].categorie_id, 12u);
    EXPECT_EQ(saved.sousOperations[0].affectation_id, 32u);
    EXPECT_EQ(saved.sousOperations[0].priop_id, op->hdr.id);
}

} // namespace

namespace {

// A look is no change: operation 7 opened and its split lines looked at, the split dialog left
// with "Non" to the question, validated as it was, or saved for a sync while the split dialog is
// open, keeps the marks the desktop gave it, so the desktop's correction made meanwhile stands.
// What the person changes is marked with the fields it touched, and only those.
TEST_F(PocketPicks, ALookAtAnOperationIsNoChangeAndAChangeNamesItsFields)
{
    using port::gui::ScriptedUser;
    struct Row {
        const char* name;
        int splitLines;
        std::function<void(port::gui::DialogWindow&)> steps;
        uint16_t changed; // 0: not marked changed
    };
    const auto splitThenBack = [](const Steps& inDialog) {
        return [inDialog](port::gui::DialogWindow& w) {
            TapAndAnswer(w, pocket::kSaisieSousOp, [&](ScriptedUser& u) { inDialog(u.In(pocket::kDlgSousop)); });
        };
    };
    const auto validate = [this](port::gui::DialogWindow&) {
        Frame().Device().PressLeftKey(); // "Valider"
        port::gui::RunPostedTasks();
    };
    const Row rows[] = {
        {"two split lines looked at, Retour", 2, splitThenBack([](ScriptedUser& u) { u.Click(pocket::kHitCancel); }),
         0},
        {"two split lines looked at, the next and back, Retour", 2,
         splitThenBack([](ScriptedUser& u) {
             u.Click(pocket::kSousopNext).Click(pocket::kSousopPrevious).Click(pocket::kHitCancel);
         }),
         0},
        {"no split line: Sous-opérations, Retour, Non", 0,
         splitThenBack([](ScriptedUser& u) {
             u.Click(pocket::kHitCancel);
             u.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitNo);
         }),
         0},
        {"split lines looked at, then Valider", 2,
         [&](port::gui::DialogWindow& w) {
             splitThenBack([](ScriptedUser& u) { u.Click(pocket::kHitCancel); })(w);
             validate(w);
         },
         0},
        {"validated as it was", 0, validate, 0},
        {"saved for a sync while the split dialog is open", 2,
         [&](port::gui::DialogWindow& w) {
             TapAndAnswer(w, pocket::kSaisieSousOp, [&](ScriptedUser& u) {
                 u.In(pocket::kDlgSousop)
                     .Check([this] {
                         const DazodoDataContents during = Saved();
                         const DazodoOperation* op = Labelled(during, "Op 7");
                         ASSERT_NE(op, nullptr);
                         EXPECT_FALSE(op->hdr.flags & OHF_MODIFIED);
                     })
                     .Click(pocket::kHitCancel);
             });
         },
         0},
        {"category picked, Valider", 2,
         [&](port::gui::DialogWindow& w) {
             PlayOnScreen(w, Pick(w, pocket::kSaisieCategorie, "Loisirs"));
             validate(w);
         },
         uint16_t(kChangedKnown | kChangedCategorie)},
        {"amount typed, Valider", 0,
         [&](port::gui::DialogWindow& w) {
             w.SetFocusControl(pocket::kSaisieMontant);
             w.SetSelection(pocket::kSaisieMontant, 0, int32_t(w.GetControlText(pocket::kSaisieMontant).size()));
             PlayOnScreen(w, [&](auto& u) { u.Type("80,00"); });
             validate(w);
         },
         uint16_t(kChangedKnown | kChangedAmount)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mApp.reset();
        EndEventLoop();
        ASSERT_TRUE(StartWithLists(row.splitLines));
        const DazodoOperation given = *Labelled(Saved(), "Op 7");
        View().EditOperation(IndexOfId(7));
        port::gui::DialogWindow& w = *View().Screen(kModeSaisie).Window();
        row.steps(w);
        // What a sync would take now: the file as the device library's save request writes it.
        const DazodoDataContents saved = Saved();
        const DazodoOperation* op = Labelled(saved, "Op 7");
        ASSERT_NE(op, nullptr);
        if (row.changed == 0) {
            EXPECT_EQ(op->hdr.flags, given.hdr.flags);
            EXPECT_EQ(op->changed, 0u);
            EXPECT_EQ(op->hdr.stamp, given.hdr.stamp);
        } else {
            EXPECT_TRUE(op->hdr.flags & OHF_MODIFIED);
            EXPECT_EQ(op->changed, row.changed);
        }
        for (const DazodoSousOperation& line : saved.sousOperations) {
            EXPECT_EQ(line.hdr.flags, kDesktopRecordFlags) << DazodoText(line.libelle);
            EXPECT_EQ(line.changed, 0u);
        }
    }
}

// Every check box of VRLPocket's screens and dialogs answers a person's tap (a press and a
// release over it) as its screen says: "Virement" opens the destination and the validation writes
// the transfer and its counterpart; "Objectif express", "Verrouillage", and the search criteria
// "Date", "Montant", "Pointage", "Libellé", "N°" switch their setting.
TEST_F(PocketPicks, EveryCheckBoxAnswersATap)
{
    ASSERT_EQ(port::device::SetDevicePassword("pass"), 0u);
    ASSERT_TRUE(StartWithLists());
    ASSERT_TRUE(mApp->unlocked);
    View().EditOperation(-1);
    port::gui::DialogWindow& w = *View().Screen(kModeSaisie).Window();
    SaisieEntry& e = mApp->Store().Entry();
    TypeEntry(w, "Virement Poche", "100");
    TapAndAnswer(w, pocket::kSaisieVirement, [](port::gui::ScriptedUser& u) {
        u.In(pocket::kDlgCompteDestination).Check([] {
            port::gui::DialogWindow& d = *port::gui::DialogWindow::Active();
            port::gui::DialogComboBox list(&d, pocket::kDestinationList);
            ASSERT_EQ(list.Count(), 1); // the other account of the group
            EXPECT_EQ(list.Text(0), "Livret A");
        });
        u.Choose(pocket::kDestinationList, 1).Click(pocket::kHitOk);
    });
    EXPECT_EQ(w.GetCheck(pocket::kSaisieVirement), 1);
    EXPECT_EQ(e.virement, 1);
    EXPECT_EQ(e.compteDestPos, 1);
    // A second tap unticks it, a third asks again; a cancelled destination leaves it unticked.
    PlayOnScreen(w, [](auto& u) { u.Click(pocket::kSaisieVirement); });
    EXPECT_EQ(w.GetCheck(pocket::kSaisieVirement), 0);
    EXPECT_EQ(e.virement, 0);
    TapAndAnswer(w, pocket::kSaisieVirement, [](port::gui::ScriptedUser& u) {
        u.In(pocket::kDlgCompteDestination).Click(pocket::kHitCancel);
    });
    EXPECT_EQ(w.GetCheck(pocket::kSaisieVirement), 0);
    EXPECT_EQ(e.virement, 0);
    TapAndAnswer(w, pocket::kSaisieVirement, [](port::gui::ScriptedUser& u) {
        u.In(pocket::kDlgCompteDestination).Choose(pocket::kDestinationList, 1).Click(pocket::kHitOk);
    });
    EXPECT_EQ(w.GetCheck(pocket::kSaisieVirement), 1);
    Frame().Device().PressLeftKey(); // "Valider"
    port::gui::RunPostedTasks();
    {
        const DazodoDataContents saved = Saved();
        std::vector<const DazodoOperation*> halves;
        for (const DazodoOperation& op : saved.operations)
            if (DazodoText(op.libelle) == "Virement Poche")
                halves.push_back(&op);
        ASSERT_EQ(halves.size(), 2u);
        const DazodoOperation& out = *halves[0];
        const DazodoOperation& in = *halves[1];
        EXPECT_EQ(out.compte_id, 100u);
        EXPECT_EQ(out.recette, 0);
        EXPECT_EQ(out.compteopliee_id, 101u);
        EXPECT_EQ(out.opliee_id, in.hdr.id);
        EXPECT_EQ(in.compte_id, 101u);
        EXPECT_EQ(in.recette, 1);
        EXPECT_EQ(in.montant, 10000u);
        EXPECT_EQ(in.opliee_id, out.hdr.id);
        EXPECT_EQ(in.compteopliee_id, 100u);
    }
    // The next entry starts without the transfer and without an amount: a tap says that an amount
    // is needed and leaves it unticked.
    EXPECT_EQ(w.GetCheck(pocket::kSaisieVirement), 0);
    mNotices.clear();
    TapAndAnswer(w, pocket::kSaisieVirement, [](port::gui::ScriptedUser& u) {
        u.In(port::gui::kMessageBoxTemplateId).Click(pocket::kHitOk);
    });
    EXPECT_EQ(w.GetCheck(pocket::kSaisieVirement), 0);
    EXPECT_EQ(mNotices, std::vector<std::string>{pocket::PocketString(pocket::kStrVirementNul)});

    // "Objectif express": ticked by a tap, unticked by the next with its notice.
    mNotices.clear();
    uint32_t& options = mApp->Store().Global().options;
    options &= ~kOptionObjectifExpress;
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgObjectifExpress).Click(pocket::kObjectifExpressCheck).Check([&] {
            EXPECT_EQ(port::gui::DialogWindow::Active()->GetCheck(pocket::kObjectifExpressCheck), 1);
            EXPECT_NE(options & kOptionObjectifExpress, 0u);
        });
        user.Click(pocket::kObjectifExpressCheck);
        user.In(port::gui::kMessageBoxTemplateId).Click(pocket::kHitOk);
        user.In(pocket::kDlgObjectifExpress).Check([&] {
            EXPECT_EQ(port::gui::DialogWindow::Active()->GetCheck(pocket::kObjectifExpressCheck), 0);
            EXPECT_EQ(options & kOptionObjectifExpress, 0u);
        });
        user.In(pocket::kDlgObjectifExpress).Click(pocket::kObjectifExpressCheck).CloseBox();
        Doc().OnCommand(pocket::kCmdObjectifExpress);
    }
    EXPECT_NE(options & kOptionObjectifExpress, 0u);
    EXPECT_EQ(mNotices, std::vector<std::string>{pocket::PocketString(pocket::kStrAlertesOff)});

    // "Verrouillage": a tap, the password, and the data is locked.
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgSecurity).Click(pocket::kLockCheckBox);
        user.In(pocket::kDlgPassword).Type("pass").Click(pocket::kHitOk);
        user.In(pocket::kDlgSecurity).Check([] {
            EXPECT_EQ(port::gui::DialogWindow::Active()->GetCheck(pocket::kLockCheckBox), 1);
        });
        user.Click(pocket::kHitOk);
        Doc().OnCommand(pocket::kCmdMotDePasse);
    }
    EXPECT_FALSE(mApp->unlocked);
    EXPECT_NE(options & kOptionLocked, 0u);
    EXPECT_NE(Saved().global.options & kOptionLocked, 0u);
    mApp->unlocked = true;

    // The search criteria: "Date", "Montant" and "Pointage" open their dialog, OK switches the
    // criterion on; "Libellé" and "N°" switch theirs; a second tap switches each off.
    Doc().OnCommand(pocket::kCmdRechercher);
    ASSERT_EQ(View().Mode(), kModeCriteres);
    port::gui::DialogWindow& crit = *View().Screen(kModeCriteres).Window();
    const uint32_t& flags = mApp->Store().Criteria().criteriaFlags;
    struct Box {
        int32_t id;
        uint32_t flag;
        int32_t dialog; // 0: none
    };
    const Box boxes[] = {{pocket::kCritDate, SCF_DATE, pocket::kDlgRechercheDate},
                         {pocket::kCritMontant, SCF_MONTANT, pocket::kDlgRechercheMontant},
                         {pocket::kCritValeur, SCF_VALEUR, pocket::kDlgRechercheDate},
                         {pocket::kCritLibelle, SCF_LIBELLE, 0},
                         {pocket::kCritNumero, SCF_NUMERO, 0}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.id);
        ASSERT_EQ(flags & b.flag, 0u);
        TapAndAnswer(crit, b.id, [&](port::gui::ScriptedUser& u) {
            if (b.dialog == pocket::kDlgRechercheMontant)
                u.In(b.dialog).Type("12,5").Click(pocket::kHitOk);
            else if (b.dialog != 0)
                u.In(b.dialog).Click(pocket::kHitOk);
        });
        EXPECT_NE(flags & b.flag, 0u);
        EXPECT_EQ(crit.GetCheck(b.id), 1);
        PlayOnScreen(crit, [&](auto& u) { u.Click(b.id); });
        EXPECT_EQ(flags & b.flag, 0u);
        EXPECT_EQ(crit.GetCheck(b.id), 0);
    }
}

} // namespace

namespace {

// The close box (and minimising, which ends VRLPocket) with every write of the save failing in
// turn: the storage full from that write on, the file read-only or held by another program at that
// write. The failure is said in words, VRLPocket stays open with the entry, the file is as before
// or as after; the next close with room stores it and ends.
TEST_F(PocketPicks, ASaveThatFailsAtTheCloseIsSaidAndVRLPocketStaysOpenWithItsEntries)
{
    struct Fault {
        const char* what;
        uint32_t error;
        bool lasting;
        int32_t cause;
    };
    const Fault faults[] = {{"full", port::kErrorDiskFull, true, pocket::kStrCauseStockagePlein},
                            {"read-only", port::kErrorAccessDenied, false, pocket::kStrCauseLectureSeule},
                            {"held", port::kErrorSharingViolation, false, pocket::kStrCauseFichierOccupe},
                            {"device", port::kErrorIoDevice, false, pocket::kStrCauseErreur}};
    for (const Fault& f : faults) {
        int failedWrites = 0;
        for (long at = 1;; ++at) {
            SCOPED_TRACE(std::string(f.what) + " at write " + std::to_string(at));
            EndEventLoop();
            ASSERT_TRUE(StartWithLists());
            const std::string before = ReadData();
            View().EditOperation(-1);
            port::gui::DialogWindow& w = *View().Screen(kModeSaisie).Window();
            TypeEntry(w, "POCHE PERDUE", "12,34");
            Frame().Device().PressLeftKey();
            port::gui::RunPostedTasks();
            port::WriteFaults knob;
            knob.failAt = at;
            knob.lasting = f.lasting;
            knob.error = f.error;
            port::SetWriteFaults(&knob);
            mNotices.clear();
            PlayInDialog(port::gui::kMessageBoxTemplateId, [](auto& u) { u.Click(pocket::kHitOk); });
            Frame().Device().Close();
            mPlayer.reset();
            mWatchdog.reset();
            port::SetWriteFaults(nullptr);
            const bool failed = knob.counted >= at;
            if (!failed) {
                EXPECT_GE(failedWrites, 1) << f.what;
                EXPECT_TRUE(mApp->IsEnding());
                EXPECT_NE(Labelled(Saved(), "POCHE PERDUE"), nullptr);
                mApp.reset();
                break;
            }
            ++failedWrites;
            ASSERT_EQ(mNotices.size(), 1u);
            EXPECT_NE(mNotices[0].find(pocket::PocketString(f.cause).substr(0, 20)), std::string::npos)
                << mNotices[0];
            EXPECT_NE(mNotices[0].find("VRLPocket reste ouvert"), std::string::npos);
            EXPECT_FALSE(mApp->IsEnding());
            DazodoDataContents after;
            ASSERT_EQ(ReadDazodoData(ReadData(), after).result, 0);
            EXPECT_TRUE(ReadData() == before || Labelled(after, "POCHE PERDUE") != nullptr);
            // With room again, the close stores the entry and ends VRLPocket.
            Frame().Device().Close();
            EXPECT_TRUE(mApp->IsEnding());
            DazodoDataContents saved;
            ASSERT_EQ(ReadDazodoData(ReadData(), saved).result, 0);
            EXPECT_NE(Labelled(saved, "POCHE PERDUE"), nullptr);
            mApp.reset();
            ASSERT_LT(at, 50);
        }
    }
}

// An amount left on the entry screen that VRLPocket cannot read ("3.30", "12,3,4") is never
// kept as 0,00 at the close or the minimise: the close says what to type, leaves the text as typed
// and selected, and VRLPocket stays open; corrected, the close keeps it and ends.
TEST_F(PocketPicks, AnAmountThatDoesNotReadIsSaidAtTheCloseAndKeptAsTyped)
{
    for (const char* typed : {"3.30", "12,3,4"}) {
        for (const bool minimise : {false, true}) {
            SCOPED_TRACE(std::string(typed) + (minimise ? ", minimised" : ", closed"));
            mApp.reset();
            EndEventLoop();
            ASSERT_TRUE(StartWithLists());
            View().EditOperation(-1);
            port::gui::DialogWindow& w = *View().Screen(kModeSaisie).Window();
            TypeEntry(w, "CAFE", typed);
            const auto leave = [&] {
                if (minimise)
                    Frame().Device().Minimize();
                else
                    Frame().Device().Close();
                port::gui::RunPostedTasks();
            };
            mNotices.clear();
            PlayInDialog(port::gui::kMessageBoxTemplateId, [](auto& u) { u.Click(pocket::kHitOk); });
            leave();
            mPlayer.reset();
            mWatchdog.reset();
            ASSERT_EQ(mNotices.size(), 1u);
            EXPECT_NE(mNotices[0].find("montant"), std::string::npos) << mNotices[0];
            EXPECT_FALSE(mApp->IsEnding());
            EXPECT_EQ(View().Mode(), kModeSaisie);
            EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), typed);
            // Corrected, the close keeps the typed entry for the next time, and ends.
            w.SetFocusControl(pocket::kSaisieMontant);
            w.SetSelection(pocket::kSaisieMontant, 0, int32_t(w.GetControlText(pocket::kSaisieMontant).size()));
            PlayOnScreen(w, [&](auto& u) { u.Type("3,30"); });
            mNotices.clear();
            leave();
            EXPECT_TRUE(mNotices.empty());
            EXPECT_TRUE(mApp->IsEnding());
            DazodoDataContents saved;
            ASSERT_EQ(ReadDazodoData(ReadData(), saved).result, 0);
            EXPECT_EQ(saved.global.lastEntry.montant, 330);
            EXPECT_EQ(DazodoText(saved.global.lastEntry.libelle), "CAFE");
        }
    }
}

// The close after a full storage: its notice says so once; the close box pressed again while the
// notice is shown, the storage still full or room freed meanwhile, waits for the notice; after it
// the close stores the entry and ends. A second start while VRLPocket runs opens nothing on the
// file: it says so and the running one comes to the front, keeping its entry.
TEST_F(PocketPicks, TheSecondCloseAfterAFullStorageStoresAndVRLPocketRunsOncePerDevice)
{
    ASSERT_TRUE(StartWithLists());
    View().EditOperation(-1);
    port::gui::DialogWindow& w = *View().Screen(kModeSaisie).Window();
    TypeEntry(w, "DOUBLE CLOSE", "3,21");
    Frame().Device().PressLeftKey();
    port::gui::RunPostedTasks();

    // A second start while this one runs.
    mNotices.clear();
    {
        CVrlApp second;
        second.SetDataFilePath(port::FromSystemPath(DataPath().string()));
        port::gui::ScriptedUser user;
        user.In(port::gui::kMessageBoxTemplateId).Click(pocket::kHitOk);
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.GetFrame(), nullptr);
    }
    ASSERT_EQ(mNotices.size(), 1u);
    EXPECT_EQ(mNotices[0], pocket::PocketString(pocket::kStrDejaOuvert));
    EXPECT_TRUE(Frame().Device().IsVisible());
    EXPECT_FALSE(mApp->IsEnding());

    const auto onDisk = [this] {
        DazodoDataContents c;
        EXPECT_EQ(ReadDazodoData(ReadData(), c).result, 0);
        return Labelled(c, "DOUBLE CLOSE") != nullptr;
    };
    // Every way VRLPocket is closed passes one door: the window manager's close of the top-level
    // window and the minimise, for the close that fails as for the ones pressed while its notice
    // is shown.
    struct Way {
        const char* name;
        void (port::gui::DeviceFrame::*close)();
    };
    const Way ways[] = {{"the close box", &port::gui::DeviceFrame::Close},
                        {"the minimise", &port::gui::DeviceFrame::Minimize}};
    for (const Way& first : ways) {
        for (const Way& again : ways) {
            SCOPED_TRACE(std::string(first.name) + ", then " + again.name);
            mNotices.clear();
            port::WriteFaults full;
            full.failAt = 1;
            full.lasting = true;
            full.error = port::kErrorDiskFull;
            port::SetWriteFaults(&full);
            bool waited = false;
            {
                port::gui::ScriptedUser user;
                user.In(port::gui::kMessageBoxTemplateId)
                    .Check([&] {
                        (Frame().Device().*again.close)(); // still full
                        port::SetWriteFaults(nullptr);
                        (Frame().Device().*again.close)(); // room freed, the notice still shown
                        waited = !mApp->IsEnding() && mNotices.size() == 1 && Frame().Device().IsVisible();
                    })
                    .Click(pocket::kHitOk);
                (Frame().Device().*first.close)();
            }
            port::SetWriteFaults(nullptr);
            EXPECT_TRUE(waited);
            ASSERT_EQ(mNotices.size(), 1u);
            EXPECT_NE(mNotices[0].find("VRLPocket reste ouvert"), std::string::npos);
            EXPECT_FALSE(mApp->IsEnding());
            EXPECT_TRUE(Frame().Device().IsVisible());
            EXPECT_FALSE(onDisk());
        }
    }
    Frame().Device().Close();
    EXPECT_TRUE(mApp->IsEnding());
    EXPECT_TRUE(onDisk());
}

// A sync's reload while the register is shown, opened from the menu or by a tap on a balance: the
// file read again holds the records in the sync's order, with the desktop's changes. The rows show
// it, and a tap on a row opens the operation that row shows, not the one that was at its place.
TEST_F(PocketRealEvents, TheRegisterShownAtASyncsReloadShowsTheFileReadAgainAndOpensWhatItShows)
{
    using port::gui::ScriptedUser;
    for (const bool fromBalance : {false, true}) {
        SCOPED_TRACE(fromBalance ? "opened by a tap on a balance" : "opened from the menu");
        EndEventLoop();
        DazodoDataContents contents = Contents(1);
        contents.global.periodDate = Today();
        contents.global.echeanceDay = int16_t(CDazodoDataStore::LocalOf(Today()).tm_mday);
        contents.operations = {Op(1, 100, kEtatEngage, Today()), Op(2, 101, kEtatEngage, Today()),
                               Op(3, 100, kEtatEngage, Today())};
        WriteData(contents);
        ASSERT_TRUE(Start());
        if (fromBalance) {
            // "Réel" of the first account, as the balances screen shows it.
            auto& soldes = static_cast<CSoldesDlg&>(View().Screen(kModeSoldes));
            port::gui::ReportList& balances = soldes.Grid().List();
            const int32_t x = balances.Column(0).width + balances.Column(1).width + 10;
            const port::gui::DeviceRect first = balances.ItemRect(0);
            PlayOnScreen(*soldes.Window(),
                         [&](ScriptedUser& u) { u.TapAt(pocket::kScreenList, x, first.top + 4); });
            ASSERT_EQ(View().Mode(), kModeListeSoldes);
        } else {
            Doc().OnCommand(pocket::kCmdListe);
            ASSERT_EQ(View().Mode(), kModeListe);
        }
        auto& liste = static_cast<CListeDlg&>(View().Screen(kModeListe));
        port::gui::ReportList& list = liste.Grid().List();
        const auto rowOf = [&](const std::string& label) {
            for (int32_t row = 0; row < list.ItemCount(); ++row)
                if (list.GetItemText(row, 2) == label)
                    return row;
            return -1;
        };
        ASSERT_GE(rowOf("Op 3"), 0);

        // The sync's file: the records in another order, "Op 3" changed to 75,00 on the desktop.
        std::reverse(contents.operations.begin(), contents.operations.end());
        contents.operations[0].montant = 7500;
        WriteData(contents);
        ASSERT_TRUE(port::device::DeviceWindowChannel::Send("VRLPocket", kCopyDataReload).has_value());
        port::gui::RunPostedTasks();

        const int32_t row = rowOf("Op 3");
        ASSERT_GE(row, 0);
        EXPECT_EQ(list.GetItemText(row, 3), "-75,00");
        const port::gui::DeviceRect r = list.ItemRect(row);
        PlayOnScreen(*liste.Window(), [&](ScriptedUser& u) { u.TapAt(pocket::kScreenList, 30, r.top + 4); });
        ASSERT_EQ(View().Mode(), kModeSaisie);
        port::gui::DialogWindow& entry = *View().Screen(kModeSaisie).Window();
        EXPECT_EQ(entry.GetControlText(pocket::kSaisieLibelle), "Op 3");
        EXPECT_EQ(entry.GetControlText(pocket::kSaisieMontant), "75,00");
        mApp.reset();
    }
}

} // namespace
