// What a person confirms with OK in the preference windows of the program, reached through its
// menus with the scripted user, what a person chooses in a report window left open (its
// toolbar's buttons and currency list, its menu's questions, its keys), and what a person makes of
// a list's header (a title or a border dragged, the corner box's columns and size), of a window's
// place and size, of the page setup and of the euro converter, is in the files at once: the
// example group's files copied while the program runs (as a kill -9 leaves them), then a new start
// over that copy, show each change.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteTel.h"
#include "app/VRLMFCModuleWindow.h"
#include "app/VRLMFCReportViews.h"
#include "app/VRLMFCToolBar.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorod.h"
#include "app/VRLUserDizorodDisplayView.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/euroconverter/VRLMFCEuroConverter.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ResourceSetRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupModulePrefs.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/common/PrintFormatRecords.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/reports/VRLCompteBilan.h"
#include "modules/reports/VRLFiltresModule_T.h"
#include "modules/reports/views/VRLStdListView.h"
#include "modules/statements/views/VRLTelDataDisplayView.h"
#include "modules/statements/views/VRLTelDataHeaderView.h"
#include "modules/statements/views/VRLTelHeaderView.h"
#include "modules/statements/views/VRLTelViews.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "modules/treasury/VRLUserSoldes.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/EditControl.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/TimerSource.h"
#include "port/sys/Clock.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/PageSetupDialog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace preferenceskeptatcrashdesktoptest {

namespace {

constexpr int32_t kComptePropertiesWindow = 2001;
constexpr int32_t kGroupePreferencesWindow = 2000;
constexpr int32_t kGroupePreferencesCommand = 2002;
constexpr GroupPrefsPane kGroupeIdentityPane = GroupPrefsPane::kIdentite;
constexpr int16_t kGroupePaneCount = 11;
constexpr int32_t kPaneList = 6;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kCmdLivreDizorod = 2150;
constexpr int32_t kListPrintOptionsTemplate = 1027;
// The ledger book's page setup in the group's page-setup set.
constexpr int16_t kLivreDizorodRecordId = 1043;
const std::string kCompte = "Compte chèque Madame";

std::string Text(const uint8_t* pstring)
{
    return Str255(pstring).ToUtf8();
}

// "2026-06-01": a stored date as a person reads it.
std::string DateText(int32_t date)
{
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(date, year, month);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(year), int(month), int(GetDayOfMonth(date)));
    return text;
}

int32_t MonthsFrom(int32_t start, int32_t last)
{
    int16_t y1 = 0, m1 = 0, y2 = 0, m2 = 0;
    GetYearMonthOfDate(start, y1, m1);
    GetYearMonthOfDate(last, y2, m2);
    return (y2 - y1) * 12 + m2 - m1 + 1;
}

// What a report's settings make it show: the display currency, the states counted (prévu,
// engagé, pointé), the first day and the number of months.
std::string Shown(uint32_t currency, uint8_t prevu, uint8_t engage, uint8_t pointe, int32_t start,
                  int32_t months)
{
    return Str255::FromFourCharCode(FourCharCode(currency)).ToUtf8() + " " + std::to_string(+prevu) +
           std::to_string(+engage) + std::to_string(+pointe) + " " + DateText(start) + " " +
           std::to_string(months);
}
std::string Shown(const VRLModulePeriodPrefs& p)
{
    return Shown(p.currency, p.countPrevu, p.countEngage, p.countPointe, p.periodStart.Stored(),
                 MonthsFrom(p.periodStart.Stored(), p.periodEnd.Stored()));
}
// The cash-flow period ends on the day after its last month.
std::string Shown(const VRLCompteTresorPrefs& p)
{
    return Shown(p.currency, p.countPrevu, p.countEngage, p.countPointe, p.periodStart.Stored(),
                 MonthsFrom(p.periodStart.Stored(), AddDays(p.periodEnd.Stored(), -1)));
}
std::string SheetName(CPResourceSet& sheets, int16_t id)
{
    Str255 name;
    return id != 0 && sheets.Exists(id) ? sheets.GetName(id, name).ToUtf8() : "base";
}

// A list's header as a person sees it: the font size, then each shown column's id and the width
// the person gave it, in their order.
std::string Layout(CPListHeaderView* header)
{
    if (header == nullptr)
        return "(no header)";
    std::string text = "size " + std::to_string(header->GetFontSize()) + ":";
    for (int16_t index = 1; index <= header->CountColumns(); ++index) {
        const CPListHeaderItem item = header->GetColumns().GetItem(uint32_t(index));
        if (item.visible != 0 && item.id > 0)
            text += " " + std::to_string(item.id) + "/" + std::to_string(item.refWidth);
    }
    return text;
}

// A press on the header's title at `from` (its own coordinates) dragged to `to` and released
// there, as the window system brings a person's drag.
void DragInHeader(CPListHeaderView& header, int32_t from, int32_t to)
{
    port::gui::ViewWindow& window = header.GetViewWindow();
    int32_t sx = from, sy = 6, tx = to, ty = 6;
    window.ClientToScreen(sx, sy);
    window.ClientToScreen(tx, ty);
    port::gui::ScriptedMouse mouse(sx, sy);
    mouse.MoveTo((sx + tx) / 2, sy);
    mouse.MoveTo(tx, ty);
    mouse.Release();
    window.SendMouseDown(port::gui::kMouseLeft, false, from, 6);
    window.SendMouseUp(port::gui::kMouseLeft, to, 6);
}
// The title of column `id` dragged onto the left part of column `beforeId`'s title.
void MoveColumnBefore(CPListHeaderView& header, int16_t id, int16_t beforeId)
{
    const int16_t index = header.IndexOfId(id), before = header.IndexOfId(beforeId);
    ASSERT_GT(index, 0);
    ASSERT_GT(before, 0);
    const int16_t width = header.GetColumns().GetItem(uint32_t(index)).width;
    DragInHeader(header, header.ColumnLeft(index) + width / 2, header.ColumnLeft(before) + 6);
}
// The right border of column `id` dragged by `by` pixels.
void WidenColumn(CPListHeaderView& header, int16_t id, int32_t by)
{
    const int16_t index = header.IndexOfId(id);
    ASSERT_GT(index, 0);
    const int32_t edge = header.ColumnLeft(index) + header.GetColumns().GetItem(uint32_t(index)).width - 1;
    DragInHeader(header, edge, edge + by);
}
// The ids of the columns a corner box lists (those `listed` accepts), in its order.
std::vector<int16_t> CornerColumns(CPListHeaderView& header, const std::function<bool(int16_t)>& listed)
{
    std::vector<int16_t> ids;
    for (int16_t index = 1; index <= header.CountColumns(); ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header.GetColumnTitleInfo(index, id, visible, title.GetPtr());
        if (id > 0 && title.GetLength() != 0 && listed(id))
            ids.push_back(id);
    }
    return ids;
}
// The item of a size in the sizes menu.
int32_t SizeItem(int16_t size)
{
    CPMenu sizes(CPTextSizesMenu::kMenuId);
    for (int16_t n = 1; n <= sizes.CountItems(); ++n) {
        Str255 text;
        if (sizes.GetItemText(n, text).ToUtf8() == std::to_string(size))
            return n;
    }
    return 0;
}

// A window's place as stored: how it shows, then its normal rectangle.
std::string Place(CPWindow* window)
{
    if (window == nullptr)
        return "(no window)";
    WindowPlacement placement;
    window->GetPlacement(placement);
    const port::gui::DeviceRect& r = placement.normal;
    return std::to_string(placement.showCommand) + " " + std::to_string(r.left) + "," +
           std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" + std::to_string(r.Height());
}
// A person's resize of the window by its lower right corner (none for a window of fixed size) and
// move by its title bar, then the pause after which a window counts as put down. The window stays
// inside the room it had, which a new start would otherwise fit it back into.
void ResizeAndMove(CPWindow* window, int32_t dw, int32_t dh, int32_t dx, int32_t dy)
{
    ASSERT_NE(window, nullptr);
    port::gui::ManualTimerClock clock;
    if (dw != 0 || dh != 0)
        window->GetPlatformWindow()->DragLowerRightCorner(dw, dh);
    window->GetPlatformWindow()->DragTitleBar(dx, dy);
    clock.Advance(port::gui::kPlacementSettleDelay);
}

struct PlaceRow {
    const char* what;
    std::function<void(VRLCompte&)> make;
    std::function<std::string(VRLCompte&)> read;
};

class PreferencesKeptAtCrashDesktop : public AppFixture {
protected:
    VRLCompte* OpenExample() { return OpenOrShowExampleCompte(kCompte); }
    // The group's files as they are now (the program running), put in place of the group's
    // folder once the program stopped, as a kill leaves them to the next start.
    void StopAsAKillLeavesTheFiles()
    {
        const std::filesystem::path folder = Disk("data/virelle/Exemples");
        const std::filesystem::path kept = Disk("kept");
        std::filesystem::copy(folder, kept, std::filesystem::copy_options::recursive);
        Stop();
        std::filesystem::remove_all(folder);
        std::filesystem::rename(kept, folder);
    }
    // A window's place, a page setup, the euro converter: what each row makes and how its result
    // reads (the ledger book's rows answer an alert: `withLedger`).
    std::vector<PlaceRow> PlaceRows(bool withLedger)
    {
        const auto landscape = [](CPPrintFormat* format) {
            return format == nullptr                 ? std::string("(none)")
                   : format->GetSettings().landscape ? "Paysage"
                                                     : "Portrait";
        };
        const auto overview = [] {
            return dynamic_cast<VRLMFCUserPreferences&>(*CurrentGroupe).GetUserDizorod();
        };
        const auto pageSetup = [this](int32_t orientation = kPageSetupLandscape) {
            mUser.In(kPageSetupTemplate).Click(orientation).Click(kOk);
            EXPECT_TRUE(Choose("Fichier", kCmdPageSetup));
        };
        // Groupe > Livre de comptes: Suite, Suite, the page setup, then the empty book told (a
        // period without operation).
        const auto ledgerPageSetup = [this](int32_t orientation) {
            LivreDizorodPrefs period;
            CurrentGroupe->GetLivreDizorodPrefs(period);
            period.start = MakeDate(1, 1, 1990);
            period.end = MakeDate(31, 12, 1990);
            CurrentGroupe->SetLivreDizorodPrefs(period);
            mUser.In(CPUserAssistant::kTemplateId)
                .Hit(CPUserAssistant::kNextId)
                .In(CPUserAssistant::kTemplateId)
                .Hit(CPUserAssistant::kNextId)
                .In(kPageSetupTemplate)
                .Click(orientation)
                .Click(kOk)
                .In(kAlertTemplate)
                .Click(kOk);
            EXPECT_TRUE(Choose("Groupe", kCmdLivreDizorod));
        };
        const auto ledgerOrientation = [landscape] {
            CPPrintFormat format;
            ReadPrintFormatRecord(*GroupeReportPageSetups(*CurrentGroupe), kLivreDizorodRecordId, format);
            return landscape(&format);
        };
        std::vector<PlaceRow> rows = {
            {"the register's window",
             [](VRLCompte& c) { ResizeAndMove(c.GetListModule()->GetWindow(), -200, -150, 40, 30); },
             [](VRLCompte& c) { return Place(c.GetListModule()->GetWindow()); }},
            {"a report's window (Bilan)",
             [](VRLCompte& c) {
                 EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdOpenBilan));
                 ResizeAndMove(c.GetBilanModule(kBilanGeneral)->GetWindow(), -120, -80, 25, 35);
             },
             [](VRLCompte& c) {
                 if (c.GetBilanModule(kBilanGeneral) == nullptr) {
                     EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdOpenBilan));
                 }
                 return Place(c.GetBilanModule(kBilanGeneral)->GetWindow());
             }},
            {"the accounts overview's window",
             [=](VRLCompte&) { ResizeAndMove(overview()->GetWindow(), -100, -60, 30, 20); },
             [=](VRLCompte&) { return Place(overview()->GetWindow()); }},
            {"Fichier > Mise en page... in the register", [=](VRLCompte&) { pageSetup(); },
             [=](VRLCompte& c) { return landscape(c.GetListModule()); }},
            {"Fichier > Mise en page... in the register, back to Portrait",
             [=](VRLCompte&) { pageSetup(kPageSetupPortrait); },
             [=](VRLCompte& c) { return landscape(c.GetListModule()); }},
            {"Groupe > Livre de comptes, its page setup in Paysage",
             [=](VRLCompte&) { ledgerPageSetup(kPageSetupLandscape); },
             [=](VRLCompte&) { return ledgerOrientation(); }},
            {"Groupe > Livre de comptes, its page setup back to Portrait",
             [=](VRLCompte&) { ledgerPageSetup(kPageSetupPortrait); },
             [=](VRLCompte&) { return ledgerOrientation(); }},
            {"Fichier > Mise en page... in the overview",
             [=](VRLCompte&) {
                 overview()->GetWindow()->ShowAndActivate();
                 pageSetup();
             },
             [=](VRLCompte&) { return landscape(overview()); }},
            {"the euro converter",
             [](VRLCompte&) {
                 TheMainFrame->ObeyCommand(kCmdEuroConverter);
                 ASSERT_NE(TheEuroConverter, nullptr);
                 {
                     port::gui::ManualTimerClock clock;
                     port::gui::EditControl& top = TheEuroConverter->GetField(true).GetControl();
                     top.SetText("");
                     for (const char c : std::string("250"))
                         top.Type(uint8_t(c));
                     clock.Advance(kTypingSavePause);
                 }
                 ResizeAndMove(TheEuroConverter->GetWindow(), 0, 0, 35, 25);
             },
             [](VRLCompte&) {
                 EuroConverterPrefs prefs;
                 CurrentGroupe->GetEuroConverterPrefs(prefs);
                 WindowPlacementRecord place;
                 std::string where = "(no place)";
                 if (GroupeWindowPlacements(CurrentGroupe)
                         ->ReadRecordIfExists(kEuroConverterPlacementId, place))
                     where = std::to_string(place.normalPosition[0]) + "," +
                             std::to_string(place.normalPosition[1]);
                 return Str255::FromFourCharCode(FourCharCode(prefs.fromCurrency)).ToUtf8() + " " +
                        std::to_string(prefs.fromAmount) + " -> " +
                        Str255::FromFourCharCode(FourCharCode(prefs.toCurrency)).ToUtf8() + " " +
                        std::to_string(prefs.toAmount) + " at " + where;
             }},
        };
        if (!withLedger)
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [](const PlaceRow& row) {
                                          return std::string(row.what).find("Livre") != std::string::npos;
                                      }),
                       rows.end());
        return rows;
    }
};

} // namespace

TEST_F(PreferencesKeptAtCrashDesktop, WhatTheWindowsConfirmedIsInTheFilesAtOnce)
{
    struct Row {
        const char* pane;
        // The person's steps: the window's pane chosen, typed, OK.
        std::function<void(VRLCompte&)> confirm;
        std::function<std::string(VRLCompte&)> read;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"Compte > Préférences… > Banque",
         [this](VRLCompte& compte) {
             compte.SetPropertiesPane(int16_t(VRLComptePane::kBanque));
             mUser.In(kComptePropertiesWindow).Type("Banque du Lac").Click(kOk);
             EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
         },
         [](VRLCompte& compte) {
             BankInfo bank;
             compte.GetBankInfo(bank);
             return Text(bank.bankName);
         },
         "Banque du Lac"},
        {"Compte > Préférences… > Identité",
         [this](VRLCompte& compte) {
             compte.SetPropertiesPane(int16_t(VRLComptePane::kIdentite));
             mUser.In(kComptePropertiesWindow).Type("Martin").Click(kOk);
             EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
         },
         [](VRLCompte& compte) {
             VRLOwnerAddress address;
             compte.GetOwnerAddress(address);
             return Text(address.lines[1]);
         },
         "Martin"},
        {"Compte > Préférences… > Echéancier",
         [this](VRLCompte& compte) {
             compte.SetPropertiesPane(int16_t(VRLComptePane::kEcheancier));
             mUser.In(kComptePropertiesWindow).Type("35").Click(kOk);
             EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
         },
         [](VRLCompte& compte) {
             EcheancierAlerts alerts;
             compte.GetEcheancierPrefs(alerts);
             return std::to_string(+alerts.operationNegative.amount);
         },
         std::to_string(35.0)},
        {"Groupe > Préférences… > Identité",
         [this](VRLCompte&) {
             CurrentGroupe->SetPreferencesPane(kGroupeIdentityPane);
             mUser.In(kGroupePreferencesWindow).Type("Durand").Click(kOk);
             EXPECT_TRUE(Choose("Groupe", kGroupePreferencesCommand));
         },
         [](VRLCompte&) {
             VRLOwnerAddress address;
             CurrentGroupe->GetAdresse(address);
             return Text(address.lines[1]);
         },
         "Durand"},
    };
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pane);
        VRLCompte* compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        const std::string before = row.read(*compte);
        row.confirm(*compte);
        const std::string shown = row.read(*compte);
        ASSERT_NE(shown, before);
        EXPECT_EQ(shown, row.expected);

        StopAsAKillLeavesTheFiles();
        ASSERT_TRUE(Start());
        compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        EXPECT_EQ(row.read(*compte), shown);
    }
}

// A pane confirmed with OK on a full disk, its record in the files or not yet (an account or group
// whose details were never set): refused at once in words naming the account or the group, the
// window opened again shows what the files hold, and the quit once room is back writes nothing of
// the refused change. A second passes before each opening: a window that only shows writes
// nothing, so the full disk never keeps it from opening.
TEST_F(PreferencesKeptAtCrashDesktop, APaneTheDiskRefusesShowsWhatTheFilesHoldWhenOpenedAgain)
{
    struct Row {
        const char* pane;
        int32_t window;
        // The pane chosen and its window opened; what the person's first field holds.
        std::function<void(VRLCompte&)> open;
        std::function<std::string(VRLCompte&)> read;
        std::function<void(VRLCompte&)> unset;
        const char* named;
    };
    const std::vector<Row> rows = {
        {"Compte > Préférences… > Banque", kComptePropertiesWindow,
         [](VRLCompte& compte) {
             compte.SetPropertiesPane(int16_t(VRLComptePane::kBanque));
             EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
         },
         [](VRLCompte& compte) {
             BankInfo bank;
             compte.GetBankInfo(bank);
             return Text(bank.bankName);
         },
         [](VRLCompte& compte) { compte.GetPreferencesSet().RemoveRecordById(kPrefBankInfo); }, "Madame"},
        {"Groupe > Préférences… > Identité", kGroupePreferencesWindow,
         [](VRLCompte&) {
             CurrentGroupe->SetPreferencesPane(kGroupeIdentityPane);
             EXPECT_TRUE(Choose("Groupe", kGroupePreferencesCommand));
         },
         [](VRLCompte&) {
             VRLOwnerAddress address;
             CurrentGroupe->GetAdresse(address);
             return Text(address.lines[1]);
         },
         [](VRLCompte&) { CurrentGroupe->GetPreferencesSet().RemoveRecordById(kPrefAdresse); },
         "Dizorod de la famille"},
    };
    const int64_t started = port::GetLocalTimeSeconds();
    int64_t seconds = 0;
    const auto aSecondLater = [&] { port::SetFrozenLocalTime(started + ++seconds); };
    const struct Thaw {
        ~Thaw() { port::SetFrozenLocalTime(std::nullopt); }
    } thaw;
    for (const Row& row : rows) {
        for (const bool unset : {false, true}) {
            SCOPED_TRACE(std::string(row.pane) + (unset ? ", not in the files yet" : ""));
            // The knob sees the files the program opens from now on; they fail once it is armed.
            port::WriteFaults full;
            full.error = port::kErrorDiskFull;
            port::SetWriteFaults(&full);
            const struct Uninstall {
                ~Uninstall() { port::SetWriteFaults(nullptr); }
            } uninstall;
            ASSERT_TRUE(Start());
            VRLCompte* compte = OpenExample();
            ASSERT_NE(compte, nullptr);
            if (unset) {
                row.unset(*compte);
                StopAsAKillLeavesTheFiles();
                ASSERT_TRUE(Start());
                compte = OpenExample();
                ASSERT_NE(compte, nullptr);
            }
            const std::string before = row.read(*compte);
            {
                CPScriptedDialogServices dialogs;
                full.counted = 0;
                full.failAt = 1;
                mUser.In(row.window).Type("Durand").Click(kOk);
                aSecondLater();
                row.open(*compte);
                EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty()) << "said by a number";
                const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
                EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const CPDialogCall& call) {
                    return call.text.find(row.named) != std::string::npos &&
                           call.text.find("est plein") != std::string::npos;
                })) << (said.empty() ? std::string("nothing said") : said[0].text);
                EXPECT_EQ(row.read(*compte), before);
                mUser.In(row.window)
                    .Check([&] {
                        port::gui::DialogWindow& shown = *port::gui::DialogWindow::Active();
                        EXPECT_EQ(Str255::FromBytes(shown.GetControlText(shown.GetFocusControl())).ToUtf8(),
                                  before)
                            << "the window opened again shows what the files hold";
                    })
                    .Click(kCancel);
                aSecondLater();
                row.open(*compte);
                full.failAt = 0;
            }
            Stop();
            ASSERT_TRUE(Start());
            compte = OpenExample();
            ASSERT_NE(compte, nullptr);
            EXPECT_EQ(row.read(*compte), before) << "nothing refused is written later";
            Stop();
        }
    }
}

// Each report window, the account's and the group's, chosen as the person chose them and
// left open: the months button "3", "Franc" in the currency list, "Début de période..." 01/06/26,
// Ctrl+1 (prévu, or the final curve, left out), and what the window has of its own. The files as
// the program running leaves them give those choices back after a new start.
TEST_F(PreferencesKeptAtCrashDesktop, WhatAReportWindowLeftOpenChoseIsInTheFilesAtOnce)
{
    const std::vector<std::string> comptes = {"Compte chèque Monsieur", "Compte Epargne", "Compte Titres",
                                              kCompte};
    struct Row {
        const char* window;
        // The account whose window it is; none for the group's.
        std::string compte;
        int32_t open;
        // The window's own pop-up, which asks the period's start; none for a window without a
        // period, which takes only the currency list and its own steps.
        const char* popup;
        // What the person does in that window after the shared steps.
        std::function<void(VRLCompte*)> more;
        std::function<std::string(VRLCompte*)> read;
        std::string expected;
    };
    // The main window of the program running now (each start makes its own).
    const auto frame = []() -> port::gui::MainFrame& { return TheMainFrame->GetFrame(); };
    const auto askInMenu = [this](const char* popup, int32_t command, const char* answer) {
        mUser.In(kAskTemplate).Type(answer).Click(1);
        EXPECT_TRUE(Choose(popup, command));
    };
    const std::string franc = "FRF ";
    const std::vector<Row> rows = {
        // Also the table's separators, from its corner's menu, and the legend of the graph of a
        // line, the group's graph options.
        {"Compte > Bilan, its table and its graph", kCompte, VRLCompte::kCmdOpenBilan, "Bilan",
         [&](VRLCompte* c) {
             CPTableView& view = *c->GetBilanModule(kBilanGeneral)->GetTableView();
             mUser.ChooseMenu({11});
             view.GetCornerView()->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
             port::gui::ViewWindow& rows = view.GetHeaderView(kRowHeaderOrientation)->GetViewWindow();
             rows.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
             rows.SendMouseUp(port::gui::kMouseLeft, 5, 5);
             EXPECT_TRUE(Choose("Bilan", kCmdMakeGraph));
             EXPECT_TRUE(frame().PressKey('L', kAccelControl));
         },
         [](VRLCompte* c) {
             VRLCompteBilanPrefs p;
             TableDisplayInfos table{};
             GraphOptions graph;
             CurrentGroupe->GetGraphOptions(graph);
             return Shown(c->GetBilanPrefs(0, p)) + " separators " +
                    (c->GetTablePrefsSet().ReadRecordIfExists(kBilanKind, table)
                         ? std::to_string(+table.showSeparators)
                         : "-") +
                    " legend " + std::to_string(+graph.flags[2]);
         },
         franc + " 011 2026-06-01 3 separators 1 legend 0"},
        // Also the simulations shown, and the column "À partir du" shown from the list's corner.
        {"Compte > Trésorerie, its simulations", kCompte, VRLCompte::kCmdOpenTresor, "Trésorerie",
         [&](VRLCompte* c) {
             askInMenu("Trésorerie", 9106, "18");
             EXPECT_TRUE(frame().PressKey('3', kAccelControl));
             EXPECT_TRUE(Choose("Trésorerie", kCmdTresorSimulations));
             auto* tresor = static_cast<VRLCompteTresor*>(c->GetTresorModule());
             ASSERT_NE(tresor->mSimuDisplay, nullptr);
             mUser.ChooseMenu({kSimuColumnFrom});
             tresor->mSimuDisplay->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
         },
         [](VRLCompte* c) {
             VRLCompteTresorPrefs p;
             c->GetTresorPrefs(p);
             CPListHeaderColumns columns;
             std::string from = "-";
             if (c->GetPreferencesSet().ReadArray(kTresorSimuColumnsRecordId, columns))
                 for (uint32_t n = 1; n <= columns.GetCount(); ++n)
                     if (const CPListHeaderItem item = columns.GetItem(n); item.id == kSimuColumnFrom)
                         from = std::to_string(+item.visible);
             return Shown(p) + " simulations " + std::to_string(+p.displaySwitch) + " from " + from;
         },
         franc + " 010 2026-06-01 18 simulations 1 from 1"},
        {"Compte > Filtres, a new sheet shown", kCompte, VRLCompte::kCmdOpenFiltres, "Filtres",
         [&](VRLCompte*) {
             mUser.In(kAskTemplate).Type("Voiture").Click(1);
             frame().GetShownToolBar()->ChooseComboEntry(kCmdFeuilleList, kFeuilleLineNew - 1);
         },
         [](VRLCompte* c) {
             VRLCompteFiltresPrefs p;
             c->GetFiltresPrefs(p);
             return Shown(p.period) + " " + SheetName(c->GetFiltersSetsSet(), p.filterSheetId);
         },
         franc + " 011 2026-06-01 3 Voiture"},
        {"Compte > Bilan par affectations", kCompte, VRLCompte::kCmdOpenAffectations, "Bilan", nullptr,
         [](VRLCompte* c) {
             VRLCompteAffectationsPrefs p;
             return Shown(c->GetAffectationsPrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Compte > Bilan croisé", kCompte, VRLCompte::kCmdOpenBilanCroise, "Bilan", nullptr,
         [](VRLCompte* c) {
             VRLCompteBilanCroisePrefs p;
             return Shown(c->GetBilanCroisePrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Compte > Portefeuille", "Compte Titres", VRLCompte::kCmdOpenTitres, "Portefeuille", nullptr,
         [](VRLCompte* c) {
             VRLCompteTitresPrefs p;
             return Shown(c->GetTitresPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Bilan global", "", 2012, "Bilan global", nullptr,
         [](VRLCompte*) {
             BilanPrefs p;
             return Shown(CurrentGroupe->GetBilanPrefs(0, p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Filtres globaux", "", 2013, "Filtres globaux", nullptr,
         [](VRLCompte*) {
             FiltresPrefs p;
             return Shown(CurrentGroupe->GetFiltresPrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Bilan par affectations", "", 2026, "Bilan global", nullptr,
         [](VRLCompte*) {
             AffectationsPrefs p;
             return Shown(CurrentGroupe->GetAffectationsPrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Bilan croisé", "", 2027, "Bilan global", nullptr,
         [](VRLCompte*) {
             BilanCroisePrefs p;
             return Shown(CurrentGroupe->GetBilanCroisePrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Trésorerie", "", 2011, "Trésorerie", nullptr,
         [](VRLCompte*) {
             TresorPrefs p;
             return Shown(CurrentGroupe->GetTresorPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Portefeuille global", "", 2015, "Portefeuille global", nullptr,
         [](VRLCompte*) {
             TitresPrefs p;
             return Shown(CurrentGroupe->GetTitresPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Budget", "", 2016, "Budget", nullptr,
         [](VRLCompte*) {
             BudgetPrefs p;
             return Shown(CurrentGroupe->GetBudgetPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Solde global, detailed", "", 2010, nullptr,
         [&](VRLCompte*) { EXPECT_TRUE(Choose("&Solde global", kCmdSoldesDetailed)); },
         [](VRLCompte*) {
             SoldesPrefs p;
             CurrentGroupe->GetSoldesPrefs(p);
             return Str255::FromFourCharCode(FourCharCode(p.value)).ToUtf8() + " " + std::to_string(p.flag);
         },
         franc + " 2"},
    };
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        // Every account open, so that no group window offers to open the others.
        VRLCompte* compte = nullptr;
        for (const std::string& name : comptes)
            ASSERT_NE(compte = OpenOrShowExampleCompte(name), nullptr);
        if (!row.compte.empty())
            compte = OpenOrShowExampleCompte(row.compte);
        const std::string before = row.read(compte);
        if (row.compte.empty())
            ASSERT_TRUE(Choose("Groupe", row.open) || frame().RunCommandIfEnabled(row.open));
        else
            ASSERT_TRUE(Choose("Compte", row.open));
        port::gui::RunDeferredCloses();
        port::gui::FrameToolBar* bar = frame().GetShownToolBar();
        ASSERT_NE(bar, nullptr);
        if (row.popup != nullptr) {
            EXPECT_TRUE(bar->ClickButton(9110));
        }
        const std::vector<std::string> devises = bar->ComboEntries(kCmdDevisesList);
        const auto chosen =
            std::find(devises.begin(), devises.end(), std::string(Str255::FromUtf8("Franc").View()));
        ASSERT_NE(chosen, devises.end());
        bar->ChooseComboEntry(kCmdDevisesList, int32_t(chosen - devises.begin()));
        if (row.popup != nullptr) {
            askInMenu(row.popup, 9105, "01/06/26");
            EXPECT_TRUE(frame().PressKey('1', kAccelControl));
        }
        if (row.more)
            row.more(compte);
        port::gui::RunDeferredCloses();
        EXPECT_NE(row.read(compte), before);

        // The window stays open while the files are taken.
        StopAsAKillLeavesTheFiles();
        ASSERT_TRUE(Start());
        compte = row.compte.empty() ? nullptr : OpenOrShowExampleCompte(row.compte);
        EXPECT_EQ(row.read(compte), row.expected);
    }
}

// Each list header of the program, as a person leaves it with the window open: a title dragged
// before another, a column shown from the corner box, "Taille" there, a border dragged.
TEST_F(PreferencesKeptAtCrashDesktop, WhatAListHeaderWasMadeIsInTheFilesAtOnce)
{
    struct Row {
        const char* list;
        // Opens the window and answers its header, its corner box and the corner's columns.
        std::function<CPListHeaderView*(VRLCompte&)> open;
        std::function<CPView*(VRLCompte&)> corner;
        std::function<bool(int16_t)> listed;
        int16_t moved, before, shown, widened, size;
    };
    const auto registerModule = [](VRLCompte& c) { return c.GetListModule(); };
    const auto tel = [](VRLCompte& c) {
        if (c.GetTelModule() == nullptr) {
            EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdOpenTel));
        }
        return static_cast<VRLMFCCompteTel*>(c.GetTelModule());
    };
    const auto overview = [] {
        return dynamic_cast<VRLMFCUserPreferences&>(*CurrentGroupe).GetUserDizorod();
    };
    const auto operationColumn = [](int16_t id) { return !IsNeverShownColumn(id); };
    const std::vector<Row> rows = {
        {"Compte > the register",
         [&](VRLCompte& c) -> CPListHeaderView* { return registerModule(c)->headerView; },
         [&](VRLCompte& c) -> CPView* { return registerModule(c)->displayView; }, operationColumn, 8, 2, 27,
         9, 14},
        {"Groupe > the accounts overview",
         [&](VRLCompte&) -> CPListHeaderView* { return overview()->headerView; },
         [&](VRLCompte&) -> CPView* { return overview()->displayView; },
         [](int16_t id) { return id != kColumnCompte && id != kColumnOldLayout; }, kColumnReel, kColumnBanque,
         kColumnDevise, kColumnFinal, 12},
        {"Compte > Internet, the statement's lines",
         [&](VRLCompte& c) -> CPListHeaderView* { return tel(c)->GetViews().dataHeader.get(); },
         [&](VRLCompte& c) -> CPView* { return tel(c)->GetViews().dataDisplay.get(); },
         [](int16_t) { return true; }, kTelDataColumnLabel, kTelDataColumnDate, kTelDataColumnMontant,
         kTelDataColumnNumber, 12},
        {"Compte > Internet, the account's operations",
         [&](VRLCompte& c) -> CPListHeaderView* { return tel(c)->GetViews().header.get(); },
         [&](VRLCompte& c) -> CPView* { return tel(c)->GetViews().display.get(); }, operationColumn, 8, 2, 6,
         9, 12},
    };
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        VRLCompte* compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        CPListHeaderView* header = row.open(*compte);
        ASSERT_NE(header, nullptr);
        const std::string before = Layout(header);

        MoveColumnBefore(*header, row.moved, row.before);
        EXPECT_EQ(header->IndexOfId(row.moved) + 1, header->IndexOfId(row.before));
        const std::vector<int16_t> listed = CornerColumns(*header, row.listed);
        const auto shownItem = std::find(listed.begin(), listed.end(), row.shown);
        ASSERT_NE(shownItem, listed.end());
        const auto columns = int32_t(listed.size());
        mUser.ChooseMenu({int32_t(shownItem - listed.begin()) + 1});
        row.corner(*compte)->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
        mUser.ChooseMenu({columns + 3, SizeItem(row.size)});
        row.corner(*compte)->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
        WidenColumn(*header, row.widened, 30);
        port::gui::RunDeferredCloses();
        const std::string shown = Layout(header);
        ASSERT_NE(shown, before);
        EXPECT_NE(shown.find(" " + std::to_string(row.shown) + "/"), std::string::npos) << shown;
        EXPECT_EQ(shown.rfind("size " + std::to_string(row.size) + ":", 0), 0u) << shown;

        StopAsAKillLeavesTheFiles();
        ASSERT_TRUE(Start());
        compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        EXPECT_EQ(Layout(row.open(*compte)), shown);
    }
}

// A window moved by its title bar and resized by its corner, the page setup confirmed in
// "Paysage", the euro converter's conversion typed and its window moved: each as it was after a
// new start.
TEST_F(PreferencesKeptAtCrashDesktop, AWindowsPlaceThePageSetupAndTheConverterAreInTheFilesAtOnce)
{
    const std::vector<PlaceRow> rows = PlaceRows(true);
    ASSERT_TRUE(Start());
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.what);
        VRLCompte* compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        const std::string before = row.read(*compte);
        row.make(*compte);
        port::gui::RunDeferredCloses();
        const std::string shown = row.read(*compte);
        ASSERT_NE(shown, before);

        StopAsAKillLeavesTheFiles();
        ASSERT_TRUE(Start());
        compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        EXPECT_EQ(row.read(*compte), shown);
    }
}

// The same places, page setups and the converter, and a list's columns, while the disk refuses
// any write they make (full from then on, one I/O error, read-only from then on, a lock held
// once): exactly one text naming the cause in words, never a number; the files hold what they held
// (a new start after a kill shows it), and once room is back the same action is stored.
TEST_F(PreferencesKeptAtCrashDesktop, APlaceAPageSetupOrColumnsTheDiskRefusesAreSaidInWordsThenStored)
{
    // Each case starts from a new example group: a row that takes a change back is none here.
    std::vector<PlaceRow> rows = PlaceRows(false);
    // The converter's typed amounts are its settings, a table of their own (PreferencesKeptAtCrash);
    // here its place.
    std::erase_if(rows, [](const PlaceRow& row) {
        return std::string(row.what).find("back to") != std::string::npos ||
               std::string(row.what) == "the euro converter";
    });
    rows.push_back(
        {"the euro converter's place",
         [](VRLCompte&) {
             TheMainFrame->ObeyCommand(kCmdEuroConverter);
             ASSERT_NE(TheEuroConverter, nullptr);
             ResizeAndMove(TheEuroConverter->GetWindow(), 0, 0, 35, 25);
         },
         [](VRLCompte&) {
             // Open, where the screen shows it; closed, as its files hold it.
             if (TheEuroConverter != nullptr) {
                 WindowPlacement shown;
                 TheEuroConverter->GetWindow()->GetPlacement(shown);
                 return std::to_string(shown.normal.left) + "," + std::to_string(shown.normal.top);
             }
             WindowPlacementRecord place;
             if (!GroupeWindowPlacements(CurrentGroupe)->ReadRecordIfExists(kEuroConverterPlacementId, place))
                 return std::string("(no place)");
             return std::to_string(place.normalPosition[0]) + "," + std::to_string(place.normalPosition[1]);
         }});
    rows.push_back({"the register's columns",
                    [](VRLCompte& c) { WidenColumn(*c.GetListModule()->headerView, 9, 30); },
                    [](VRLCompte& c) { return Layout(c.GetListModule()->headerView); }});
    rows.push_back(
        {"the accounts overview's columns",
         [](VRLCompte&) {
             WidenColumn(*dynamic_cast<VRLMFCUserPreferences&>(*CurrentGroupe).GetUserDizorod()->headerView,
                         kColumnFinal, 30);
         },
         [](VRLCompte&) {
             return Layout(dynamic_cast<VRLMFCUserPreferences&>(*CurrentGroupe).GetUserDizorod()->headerView);
         }});
    for (const PlaceRow& row : rows) {
        for (const WordedWriteFault& fault : kWordedWriteFaults) {
            for (long point = 1;; ++point) {
                SCOPED_TRACE(std::string(row.what) + ": " + std::to_string(fault.error) + " at " +
                             std::to_string(point));
                ASSERT_LT(point, 60);
                // Installed before the files open: their handles count.
                port::WriteFaults knob;
                port::SetWriteFaults(&knob);
                ASSERT_TRUE(Start());
                VRLCompte* compte = OpenExample();
                ASSERT_NE(compte, nullptr);
                const std::string before = row.read(*compte);
                CPScriptedDialogServices dialogs;
                knob = KnobOf(fault, point, false);
                row.make(*compte);
                port::gui::RunDeferredCloses();
                port::SetWriteFaults(nullptr);
                const std::string shown = row.read(*compte);
                EXPECT_NE(shown, before);
                std::vector<std::string> said;
                for (const CPDialogCall& call : dialogs.Calls())
                    if (call.kind == CPDialogCallKind::kAlert || call.kind == CPDialogCallKind::kError)
                        said.push_back(call.text);
                const bool failed = knob.counted >= point;
                const auto filesAfterAKill = [&] {
                    StopAsAKillLeavesTheFiles();
                    EXPECT_TRUE(Start());
                    compte = OpenExample();
                    return compte != nullptr ? row.read(*compte) : std::string("(no account)");
                };
                if (!failed || said.empty()) {
                    // Past the last write, or a failure the storage got past (a journal not cut
                    // off yet): stored, nothing said.
                    EXPECT_TRUE(said.empty()) << said.front();
                    EXPECT_EQ(filesAfterAKill(), shown);
                } else {
                    ASSERT_EQ(said.size(), 1u);
                    EXPECT_NE(said[0].find(fault.cause), std::string::npos) << said[0];
                    EXPECT_EQ(said[0].find("Erreur"), std::string::npos) << said[0];
                    // The files hold what they held, or the change the storage kept to finish at
                    // the next opening, as said.
                    const bool kept = SaysKeptForNextOpening(said[0]);
                    EXPECT_EQ(filesAfterAKill(), kept ? shown : before) << said[0];
                    // Room again: the same action stores what it shows.
                    ASSERT_NE(compte, nullptr);
                    row.make(*compte);
                    port::gui::RunDeferredCloses();
                    const std::string stored = row.read(*compte);
                    EXPECT_EQ(filesAfterAKill(), stored);
                }
                Stop();
                std::filesystem::remove_all(Disk("data/virelle/Exemples"));
                if (!failed)
                    break;
            }
        }
    }
}

// The account's stored orders ('HIER': "Catégories", "Affectations", "Modes"...) keep their names
// when the register closes, however many times it is opened and closed.
TEST_F(PreferencesKeptAtCrashDesktop, TheOrdersKeepTheirNamesWhenTheRegisterCloses)
{
    const auto names = [](VRLCompte& compte) {
        std::map<int16_t, std::string> named;
        CPResourceSet& orders = compte.GetResIndexesSet();
        for (int16_t position = 1; position <= orders.Count(); ++position) {
            const int16_t id = orders.IdAt(position, false);
            Str255 name;
            named[id] = orders.GetName(id, name).ToUtf8();
        }
        return named;
    };
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenExample();
    ASSERT_NE(compte, nullptr);
    const std::map<int16_t, std::string> before = names(*compte);
    ASSERT_EQ(before.at(kOrderCategories), "Catégories");
    for (int closing = 1; closing <= 2; ++closing) {
        SCOPED_TRACE(closing);
        ASSERT_TRUE(Choose("Fichier", 57602));
        port::gui::RunPostedTasks();
        compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        const std::map<int16_t, std::string> after = names(*compte);
        for (const auto& [id, name] : before)
            EXPECT_EQ(after.count(id) != 0 ? after.at(id) : "(gone)", name) << "order " << id;
        for (const auto& [id, name] : after)
            EXPECT_NE(name.rfind("Ressources", 0), 0u) << "order " << id;
    }
}

namespace {

int sWritePoints = 0;

// Counts the document writes made while it lives.
class WriteCounter {
public:
    WriteCounter()
    {
        sWritePoints = 0;
        CPFileStream::SetWritePointHook([] { ++sWritePoints; });
    }
    ~WriteCounter() { CPFileStream::SetWritePointHook(nullptr); }
    int Count() const { return sWritePoints; }
};

} // namespace

// A choice made again writes nothing: the register's size chosen again in its corner box, OK in
// Fichier > Mise en page... with nothing changed, and the same through its "Options...". Looking
// through every pane of Compte > Préférences... and Groupe > Préférences... and leaving with
// Annuler, a second after the last write, writes nothing either (a full disk never keeps them
// closed). Another size is written.
TEST_F(PreferencesKeptAtCrashDesktop, AChoiceMadeAgainWritesNothing)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenExample();
    ASSERT_NE(compte, nullptr);
    auto* list = compte->GetListModule();
    ASSERT_NE(list, nullptr);
    CPListHeaderView* header = list->headerView;
    const auto columns =
        int32_t(CornerColumns(*header, [](int16_t id) { return !IsNeverShownColumn(id); }).size());
    const auto chooseSize = [&](int16_t size) {
        mUser.ChooseMenu({columns + 3, SizeItem(size)});
        list->displayView->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    };
    int64_t now = port::GetLocalTimeSeconds();
    const struct Thaw {
        ~Thaw() { port::SetFrozenLocalTime(std::nullopt); }
    } thaw;
    const auto lookThrough = [&](int32_t window, int16_t panes, const char* menu, int32_t command) {
        mUser.In(window);
        for (int16_t row = 0; row < panes; ++row)
            mUser.ClickRow(kPaneList, row);
        mUser.Click(kCancel);
        port::SetFrozenLocalTime(++now);
        EXPECT_TRUE(Choose(menu, command));
    };
    struct Row {
        const char* what;
        std::function<void()> act;
        bool writes;
    };
    const Row rows[] = {
        {"the size shown, chosen again", [&] { chooseSize(header->GetFontSize()); }, false},
        {"OK in Fichier > Mise en page...",
         [&] {
             mUser.In(kPageSetupTemplate).Click(kOk);
             EXPECT_TRUE(Choose("Fichier", kCmdPageSetup));
         },
         false},
        {"Options... and OK, then OK in Fichier > Mise en page...",
         [&] {
             mUser.In(kPageSetupTemplate).Click(kPageSetupOptions).In(kListPrintOptionsTemplate).Click(kOk);
             mUser.In(kPageSetupTemplate).Click(kOk);
             EXPECT_TRUE(Choose("Fichier", kCmdPageSetup));
         },
         false},
        {"every pane of Compte > Préférences... looked at, then Annuler",
         [&] {
             lookThrough(kComptePropertiesWindow, kComptePaneCount, "Compte", VRLCompte::kCmdPreferences);
         },
         false},
        {"every pane of Groupe > Préférences... looked at, then Annuler",
         [&] {
             lookThrough(kGroupePreferencesWindow, kGroupePaneCount, "Groupe", kGroupePreferencesCommand);
         },
         false},
        {"another size", [&] { chooseSize(header->GetFontSize() == 12 ? 14 : 12); }, true},
    };
    // Once chosen, the size and the page setup are what the files hold (the columns as laid out
    // in this window, the page format): the same choices again have nothing left to write.
    chooseSize(header->GetFontSize());
    mUser.In(kPageSetupTemplate).Click(kOk);
    EXPECT_TRUE(Choose("Fichier", kCmdPageSetup));
    port::gui::RunDeferredCloses();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const WriteCounter writes;
        row.act();
        port::gui::RunDeferredCloses();
        EXPECT_EQ(writes.Count() > 0, row.writes) << writes.Count() << " writes";
    }
}

// The presentations dialogs of the register's corner box open where the program's dialogs open,
// never at the screen's top-left over the menu bar: "Présentations (compte)" where
// "Présentations (groupe de comptes)" opens.
TEST_F(PreferencesKeptAtCrashDesktop, ThePresentationsDialogsOpenWhereDialogsOpen)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenExample();
    ASSERT_NE(compte, nullptr);
    auto* list = compte->GetListModule();
    ASSERT_NE(list, nullptr);
    const auto registerColumns =
        int32_t(CornerColumns(*list->headerView, [](int16_t id) { return !IsNeverShownColumn(id); }).size());
    // The group's saved presentations of the register, listed before the account's item.
    const int32_t groupPresentations = CurrentGroupe->GetRecordSets()->listColumns->Count();
    struct Row {
        const char* what;
        std::vector<int32_t> menu;
        std::function<CPView*()> corner;
    };
    // After the columns: a separator, "Police", "Taille", a separator, the original
    // presentation, a separator, the group's item and its presentations, a separator, the account's.
    const Row rows[] = {
        {"the register's Présentations (groupe de comptes)",
         {registerColumns + 7},
         [&]() -> CPView* { return list->displayView; }},
        {"the register's Présentations (compte)",
         {registerColumns + 9 + groupPresentations},
         [&]() -> CPView* { return list->displayView; }},
    };
    std::vector<std::string> places;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string title;
        port::gui::WindowRect frame{};
        mUser.ChooseMenu(row.menu)
            .Check([&] {
                port::gui::DialogWindow* dialog = port::gui::DialogWindow::Active();
                ASSERT_NE(dialog, nullptr);
                title = dialog->GetCaption();
                frame = dialog->GetFrameRect();
            })
            .Hit(2);
        row.corner()->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
        port::gui::RunDeferredCloses();
        EXPECT_NE(title.find("sentations"), std::string::npos) << title;
        EXPECT_GT(frame.top, TheMainFrame->GetFrame().MenuBarBottomOnScreen()) << "over the menu bar";
        places.push_back(std::to_string(frame.left) + "," + std::to_string(frame.top));
    }
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], places[1]);
}

} // namespace preferenceskeptatcrashdesktoptest
