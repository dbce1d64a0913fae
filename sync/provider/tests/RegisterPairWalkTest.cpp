// A pair changed from either side, by the register's own commands: a seeded walk over the group
// "Famille" on disk (Courant and Epargne in euros, Dollars in dollars, Livret in pounds) and a
// handheld "D". Each step draws one to three things a person does: an entry (Ctrl+N, plain or "Viremt"), an
// edit (Ctrl+E: the amount, the day, the label, several of them, "Viremt" ticked off, another
// destination, a counterpart made a transfer on), "Editer..." on several rows, a deletion, a copy
// pasted elsewhere, "Régler", "Pointer", "Grouper", "Annuler"/"Refaire" in any window, an account
// closed or opened (its events carried out, postponed with "Plus-tard" or row by row with
// "Reporter"), a change on the handheld followed by a sync; every question the register asks is
// answered "Oui", "Non" or "Annuler" as drawn, on its own message box. After each step the
// invariants are checked from the files as they stand, not through the register's own rules:
// each transfer has one counterpart in the account it names, of the opposite amount at the
// group's rates, on its day, and each counterpart one transfer; an "Annuler" is refused only when
// a later step changed what it restores. Every few steps the walk settles: every account closed,
// then opened with every event carried out, and the group's money is the opening balances plus
// the operations that are not transfers.
//
// The walk prints its seed; VIRELLE_TEST_SEEDS=<seed> replays it (scripts/register-pair-walk.sh
// runs fresh ones). Each seed that failed once is a named row of RegisterPairRows.

#include "foundation/CPActionHandler.h"
#include "foundation/CPException.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/tests/TestSeeds.h"
#include "handheld/app/CDazodoDataStore.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/OpenEventList.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/common/VRLModule.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLOpenEventsDialog.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"
#include "modules/register/tests/OpenRegisterSupport.h"
#include "platform/win/ClosedCompteWrites.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Clock.h"
#include "port/sys/Draws.h"
#include "resources/MenuResources.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroEngineExports.h"
#include "sync/provider/datafile/DazodoDataFile.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace register_pair_walk {

namespace dialog = operationdialog;
constexpr int kComptes = 4;
constexpr int kNone = -1;
constexpr int kCourant = 0, kEpargne = 1, kDollars = 2, kLivret = 3;
const char* const kNames[kComptes] = {"Courant", "Epargne", "Dollars", "Livret"};
constexpr FourCharCode kPound = FourCharLo("GBP ");
constexpr double kDollarRate = 0.8;
constexpr double kPoundRate = 1.15;
constexpr int16_t kRegisterMenu = 141;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kEventsTemplate = 1034;
constexpr int32_t kEventsList = 3;
constexpr int32_t kEventsPostpone = 4;
constexpr int32_t kAlertOk = 1;
// Monday 7 December 2026, 10:00 local time: the walk's first possible day.
constexpr int64_t kFirstMorning = 1796637600;

using registertest::Live;
using registertest::Register;

// The first word of a label: the pair's name, which no change of the walk takes away.
std::string NameOf(const uint8_t* label)
{
    const std::string text(PStringView(label));
    return text.substr(0, text.find(' '));
}

// What the person answers, drawn by the walk: the questions on their message boxes, played by a
// scripted user through the boxes' buttons; every question and alert recorded.
class Answers : public CPDesktopDialogServices {
public:
    std::function<int(int)> draw; // no draw: every question "Oui" / OK
    std::ostream* trail = nullptr;
    std::vector<std::string> asked, alerts;
    std::set<std::string> declined; // the pairs a question answered "Non" or "Annuler" named

    bool AskYesNo(const Str255& question) override
    {
        const bool yes = Draw(question);
        port::gui::ScriptedUser user;
        user.In(port::gui::kMessageBoxTemplateId).Click(yes ? kYesId : kNoId);
        return CPDesktopDialogServices::AskYesNo(question);
    }
    bool AskConfirm(const Str255& question) override
    {
        const bool yes = Draw(question);
        port::gui::ScriptedUser user;
        user.In(port::gui::kMessageBoxTemplateId).Click(yes ? kOk : kCancel);
        return CPDesktopDialogServices::AskConfirm(question);
    }
    bool AskConfirmDefaultCancel(const Str255& question) override
    {
        const bool yes = Draw(question);
        port::gui::ScriptedUser user;
        user.In(port::gui::kMessageBoxTemplateId).Click(yes ? kOk : kCancel);
        return CPDesktopDialogServices::AskConfirmDefaultCancel(question);
    }
    void Alert(const Str255& message) override
    {
        alerts.push_back(message.ToUtf8());
        if (trail != nullptr)
            *trail << "[alert: " << alerts.back() << "] ";
        port::gui::ScriptedUser user;
        user.In(kAlertTemplate).Click(kAlertOk);
        CPDesktopDialogServices::Alert(message);
    }
    void Message(const Str255& message) override
    {
        alerts.push_back(message.ToUtf8());
        if (trail != nullptr)
            *trail << "[message: " << alerts.back() << "] ";
        port::gui::ScriptedUser user;
        user.In(kMessageTemplate).Click(kAlertOk);
        CPDesktopDialogServices::Message(message);
    }
    // "Traiter les événements..." asks up to which day.
    bool AskText(const Str255& prompt, Str255& answer) override
    {
        port::gui::ScriptedUser user;
        user.In(kAskTemplate)
            .Check([] { port::gui::DialogWindow::Active()->SetControlText(kAskFieldId, "31/12/30"); })
            .Click(kOk);
        return CPDesktopDialogServices::AskText(prompt, answer);
    }

private:
    bool Draw(const Str255& question)
    {
        asked.push_back(question.ToUtf8());
        const std::string& text = asked.back();
        const bool yes = !draw || draw(5) != 0;
        if (trail != nullptr)
            *trail << "[" << text.substr(0, 40) << "...: " << (yes ? "Oui" : "Non") << "] ";
        if (!yes) {
            const size_t open = text.find('"');
            if (open != std::string::npos) {
                const std::string named = text.substr(open + 1);
                declined.insert(named.substr(0, named.find_first_of(" \"")));
            }
        }
        return yes;
    }
};

// The register's own dialogs that the walk answers as the step drew them: the destination of
// "Viremt", the dates of "Editer..." on several rows, "Pointer...", "Régler...", "Grouper"; the
// events at an account's opening are answered on their dialog, played by a scripted user.
class Dialogs : public VRLScriptedEditDialogServices {
public:
    int16_t chosenDestination = 0;
    int32_t applyDate = 0;
    int applyType = -1; // "Appliquer à" gives the side too (0 expense, 1 income); none when -1
    double amountFactor = 1.0;
    // 0: OK (every event carried out), 1: "Plus-tard", 2: some rows "Reporter", then OK.
    std::function<int(int)> draw;
    bool everyEvent = false; // the settling: every event carried out
    int nextAnswer = -1;     // the next events dialog's answer, when a row of the table gives it
    std::ostream* trail = nullptr;
    bool postponed = false; // an event was left waiting since the last settling
    int carriedOut = 0;

    bool ChooseDestinationDialog(VRLCompte&, bool, int16_t& destination, WindowPosition&) override
    {
        destination = chosenDestination;
        return destination != 0;
    }
    bool RunOpenEventsDialog(VRLCompte& compte, CPArray_T<VRLOpenEvent>& events) override
    {
        const int count = int(events.GetCount());
        const int answer = nextAnswer >= 0       ? std::exchange(nextAnswer, -1)
                           : everyEvent || !draw ? 0
                           : draw(4) == 0        ? 1
                           : draw(3) == 0        ? 2
                                                 : 0;
        port::gui::ScriptedUser user;
        auto& in = user.In(kEventsTemplate);
        int reported = 0;
        if (answer == 1) {
            in.Click(CPDialog::kCancelId);
        } else {
            if (answer == 2)
                for (int row = 0; row < count; ++row)
                    if (draw(2) == 0) {
                        in.ClickRow(kEventsList, row, reported == 0 ? 0 : 8);
                        ++reported;
                    }
            if (reported > 0)
                in.Click(kEventsPostpone);
            in.Click(CPDialog::kOkId);
        }
        if (trail != nullptr) {
            Str255 name;
            *trail << "(" << count << " event(s) of " << compte.GetFileName(name).ToUtf8() << ": "
                   << (answer == 1    ? "Plus-tard"
                       : reported > 0 ? std::to_string(reported) + " Reporter, OK"
                                      : "OK")
                   << ") ";
        }
        postponed = postponed || answer == 1 || reported > 0;
        const bool done = ::RunOpenEventsDialog(compte, events);
        carriedOut += done ? count - reported : 0;
        return done;
    }
    bool RunPointageDialog(VRLCompteListPrefs&, VRLPointageValues& values) override
    {
        values.entered = std::round(values.amount * amountFactor * 100.0) / 100.0;
        return true;
    }
    bool RunReglementDialog(VRLCompte&, VRLCompteListPrefs&, VRLReglementValues& values) override
    {
        values.settled = std::round(values.amount * amountFactor * 100.0) / 100.0;
        values.partial = false;
        return true;
    }
    bool RunGroupingDialog(VRLCompte&, VRLGroupingValues&) override { return true; }
    bool RunApplyToDialog(VRLCompte&, ApplyOptions& options) override
    {
        options.dateFlag = applyDate != 0 ? 1 : 0;
        options.date = StoredDate(applyDate);
        if (applyType >= 0) {
            options.typeFlag = 1;
            options.type = uint8_t(applyType);
        }
        return true;
    }
};

// One seed's walk, and the fixed rows.
// The rows' steps reach the fixture's helpers from their own functions.
class RegisterPairWalk : public SyncEngineFixture {
public:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        SetSynchroExports(EngineExports());
        // The registers' windows are off screen, as the program's tests of windows run.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        port::gui::ScriptedUser::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
        port::gui::EnsureApplication();
        mPreviousDialogs = SetDialogServices(&mAnswers);
    }
    void TearDown() override
    {
        StopDesktop();
        SetDialogServices(mPreviousDialogs);
        port::SetFrozenLocalTime(std::nullopt);
        port::SetFrozenMillisecondCounter(std::nullopt);
        SetSynchroExports(SynchroExports{});
        SyncEngineFixture::TearDown();
    }

    // ---- the group, the desktop and the handheld ------------------------------------------

    // The group on disk: each account with its opening balance, a plain entry and the others as
    // destinations; handheld D chooses every account and is synchronised once. The clock stops
    // on a day the seed draws.
    void MakeFamille(uint32_t seed)
    {
        mNow = kFirstMorning + int64_t(seed % 200) * 86400;
        Later();
        port::SeedDraws(seed);
        mToday = int32_t(mNow - mNow % 86400);
        mIds = MakeGroupe("Famille", {{"Courant"}, {"Epargne"}, {"Dollars", kDollar}, {"Livret", kPound}},
                          [&](VRLUserPreferences& groupe, std::vector<VRLWinCompte*>& comptes) {
                              SetRate(groupe, kDollar, kDollarRate);
                              SetRate(groupe, kPound, kPoundRate);
                              for (int i = 0; i < kComptes; ++i) {
                                  MontantSet opening;
                                  opening.engage = 1000.0 * (i + 1);
                                  comptes[size_t(i)]->SetReport(opening);
                                  for (int j = 0; j < kComptes; ++j) {
                                      if (j == i)
                                          continue;
                                      CompteTarget target{};
                                      ASSERT_TRUE(comptes[size_t(i)]->AddTarget(Compte(kNames[j]),
                                                                                Str255::FromUtf8(kNames[j]),
                                                                                mTargets[i][j], target));
                                  }
                                  OperationRecord record;
                                  InitOperation(record);
                                  record.date = StoredDate(mToday - 3 * 86400);
                                  record.amount = -12.5 * (i + 1);
                                  record.state = kStateEngage;
                                  record.month = 1;
                                  SetPString(record.label, ("L0 " + std::string(kNames[i])).c_str());
                                  int32_t position = 0;
                                  comptes[size_t(i)]->AddOperation(record, position, false);
                              }
                          });
        VRLDazodoSynchroGroupeComptes chosen;
        for (int i = 0; i < kComptes; ++i) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = mIds[size_t(i)];
            SetText(item.name, kNames[i]);
            SetText(item.shortName, kNames[i]);
            chosen.AppendItem(item);
        }
        mGroupeId = AddDeviceGroup(Groupe("Famille"));
        ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, Text("D").GetPtr(), mGroupeId,
                                             Groupe("Famille").name, VRLDazodoSynchroGroupeHeader{}, chosen));
        Sync();
        StartDesktop();
    }
    static void SetRate(VRLUserPreferences& groupe, FourCharCode code, double rate)
    {
        const int16_t id = groupe.FindDeviseId(int32_t(code));
        ASSERT_NE(id, 0);
        Devise devise;
        groupe.GetDevisesSet().ReadRecord(id, devise);
        devise.rate = rate;
        groupe.GetDevisesSet().WriteRecord(id, devise);
    }
    void Later()
    {
        port::SetFrozenLocalTime(++mNow);
        port::SetFrozenMillisecondCounter(uint64_t(mNow) * 1000);
    }
    // Virelle started on the group.
    void StartDesktop()
    {
        mDesktop = std::make_unique<DesktopSession>(Program());
        mDesktop->OpenGroupe(Groupe("Famille"));
    }
    // Fichier > Quitter: every register closed, then the program.
    void StopDesktop()
    {
        for (int i = 0; i < kComptes; ++i)
            CloseAccount(i);
        mDesktop.reset();
    }
    std::string DataPath()
    {
        uint8_t path[256] = {};
        EXPECT_TRUE(VRLSynchroGetDataPath(kPlatformPocketPC, Text("D").GetPtr(), path));
        return std::string(PStringView(path));
    }
    // A whole sync of handheld D, Virelle not running: nobody answers a question the engine's
    // process would ask (its headless default answers No).
    void Sync()
    {
        Later();
        CPDialogServices* const answers = SetDialogServices(nullptr);
        const bool synced = SynchroniseDataFile(kPlatformPocketPC, "D", DataPath());
        SetDialogServices(answers);
        ASSERT_TRUE(synced);
        ClearSynchroJournal(kPlatformPocketPC, "D");
    }
    void OnHandheld(const std::function<void(CDazodoDataStore&)>& change)
    {
        CDazodoDataStore store;
        store.OpenDataFile(DataPath());
        ASSERT_EQ(store.Load(), 0);
        store.SelectGroupe(0);
        change(store);
        ASSERT_TRUE(store.Save());
    }

    // ---- the registers ------------------------------------------------------------------

    bool IsOpen(int i) const { return mOpen[size_t(i)] != nullptr && mOpen[size_t(i)]->compte != nullptr; }
    VRLWinCompte& Compte(int i) { return *mOpen[size_t(i)]->compte; }
    CPFileSpec Compte(const char* name) const { return SyncEngineFixture::Compte(name); }
    VRLCompteList& List(int i) { return *mOpen[size_t(i)]->list; }

    // The account opened from the group's window: its register, then the events waiting there.
    void OpenAccount(int i)
    {
        if (IsOpen(i))
            return;
        mOpen[size_t(i)] = registertest::OpenRegister(Compte(kNames[i]));
        const int before = mDialogs.carriedOut;
        Compte(i).RunOpeningEvents(false, MakeDate(31, 12, 2030));
        // What the events changed is a later step for every window's last action.
        if (mDialogs.carriedOut > before)
            for (int k = 0; k < kComptes; ++k)
                mUndo[size_t(k)].stale = true;
    }
    void CloseAccount(int i)
    {
        mOpen[size_t(i)].reset();
        mUndo[size_t(i)] = {};
    }

    std::vector<Live> Operations(int i)
    {
        std::vector<Live> found;
        Live each;
        for (bool more = Compte(i).GetFirstOperation(each.record, each.position); more;
             more = Compte(i).GetNextOperation(each.record, each.position))
            found.push_back(each);
        return found;
    }
    int DestinationOf(int i, int16_t targetId) const
    {
        for (int j = 0; j < kComptes; ++j)
            if (j != i && targetId != 0 && mTargets[i][j] == targetId)
                return j;
        return kNone;
    }
    static FourCharCode CurrencyOf(int i) { return i == kDollars ? kDollar : i == kLivret ? kPound : kEuro; }
    double ToEuros(int i, double amount)
    {
        return CurrentGroupe->ConvertToReference(int32_t(CurrencyOf(i)), amount);
    }
    double FromEuros(int i, double amount)
    {
        return CurrentGroupe->ConvertFromReference(int32_t(CurrencyOf(i)), amount);
    }

    void SelectRows(int i, const std::vector<int32_t>& positions)
    {
        VRLCompteList& list = List(i);
        list.listView->SelectAll(false);
        for (const int32_t position : positions) {
            int32_t row = 0;
            ASSERT_TRUE(list.FindOperationRow(position, &row));
            list.listView->SelectRow(row - 1, true);
        }
    }
    // A command of the register's menu ("Edition", "Liste"), as the menu bar gives it: the item
    // must be there and enabled for the selection, as the person sees it.
    bool Menu(int i, int32_t command)
    {
        const MenuResource* menu = FindMenuResource(kRegisterMenu);
        bool listed = false;
        for (const MenuPopupResource& popup : menu->popups)
            for (const MenuItemResource& item : popup.items)
                listed = listed || item.command == command;
        // "Régler" is the settling mode's own button.
        EXPECT_TRUE(listed || command == CPActionHandler::kCmdUndo || command == kCmdPaste ||
                    command == kCmdCopy || command == kCmdRegler)
            << "command " << command << " is in no menu of the register";
        bool enabled = false, checked = false;
        if (!List(i).FindCommandStatus(command, &enabled, &checked) || !enabled)
            return false;
        return List(i).ObeyCommand(command);
    }
    // A key of the register's accelerators (Ctrl+N, Ctrl+E).
    bool Keys(int i, char key)
    {
        const int32_t command = FindAcceleratorCommand(kRegisterMenu, uint16_t(key), kAccelControl);
        EXPECT_NE(command, 0) << "Ctrl+" << key;
        return command != 0 && Menu(i, command);
    }
    static std::string AmountText(double amount)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", amount);
        std::string shown(text);
        shown[shown.find('.')] = ',';
        return shown;
    }
    static std::string DayText(int32_t date)
    {
        uint8_t text[kPStringMax + 1];
        return std::string(PStringView(DateToPString(date, text)));
    }
    // Ctrl+N in account `from`: an expense of `amount`, "Viremt" to `to` unless kNone.
    void Enter(int from, int to, const std::string& label, double amount, int32_t date)
    {
        mDialogs.chosenDestination = to == kNone ? 0 : mTargets[from][to];
        const std::string day = DayText(date), shown = AmountText(amount);
        auto& entry = mUser.In(VRLCompteOperationDialog::kTemplateId).Check([=] {
            auto& window = *port::gui::DialogWindow::Active();
            window.SetControlText(dialog::kLabel, label);
            window.SetControlText(dialog::kDate, day);
            window.SetControlText(dialog::kAmount, shown);
        });
        if (to != kNone)
            entry.Hit(dialog::kTransfer);
        entry.Hit(kOk);
        mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
        Keys(from, 'N');
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
    // Ctrl+E on the operation, what `change` does in its dialog, then OK.
    void Edit(int i, int32_t position, const std::function<void(port::gui::ScriptedUser&)>& change)
    {
        SelectRows(i, {position});
        auto& edit = mUser.In(VRLCompteOperationDialog::kTemplateId);
        change(edit);
        edit.Hit(kOk);
        Keys(i, 'E');
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
    // "Editer..." on the rows of these operations: a new day for all.
    void EditSeveral(int i, const std::vector<Live>& rows, int32_t day)
    {
        mDialogs.applyDate = day;
        std::vector<int32_t> positions;
        std::set<std::string> names;
        for (const Live& row : rows) {
            positions.push_back(row.position);
            names.insert(NameOf(row.record.label));
        }
        SelectRows(i, positions);
        Menu(i, kCmdEditOperation);
        Acted(i, names);
    }
    static void SetField(port::gui::ScriptedUser& user, int32_t control, const std::string& text)
    {
        user.Check([=] { port::gui::DialogWindow::Active()->SetControlText(control, text); });
    }
    // The first live operation of the account whose label begins with `name` and whose amount has
    // the sign asked (-1 an expense, +1 an income, 0 either).
    Live Find(int i, const std::string& name, int sign = 0)
    {
        for (const Live& each : Operations(i))
            if (NameOf(each.record.label) == name && (sign == 0 || (sign < 0) == (each.record.amount < 0)))
                return each;
        ADD_FAILURE() << "no " << name << " in " << kNames[i];
        return {};
    }

    // ---- the checks ---------------------------------------------------------------------

    // The register is the account's list: one row for each operation the account holds, none
    // for one it no longer holds.
    void ListsWhatItHolds(int i, const std::string& when)
    {
        std::set<int32_t> held, listed;
        for (const Live& each : Operations(i))
            held.insert(each.position);
        VRLCompteList& list = List(i);
        for (int32_t r = 1; r <= list.CountRows(); ++r) {
            ListDataItem item;
            list.GetRow(r, item);
            if (item.kind == kRowOperation)
                listed.insert(item.number);
        }
        EXPECT_EQ(listed, held) << when << ": the register of " << kNames[i]
                                << " lists other operations than the account holds";
    }

    // `settled`: every account open, every event carried out.
    void Check(const std::string& when, bool settled)
    {
        std::array<std::vector<Live>, kComptes> ops;
        for (int i = 0; i < kComptes; ++i)
            if (IsOpen(i))
                ops[size_t(i)] = Operations(i);
        const bool whole = settled || !mUnsettled;
        for (int i = 0; i < kComptes; ++i)
            if (IsOpen(i))
                ListsWhatItHolds(i, when);
        const auto declined = [&](const OperationRecord& r) {
            return mAnswers.declined.count(NameOf(r.label)) != 0;
        };
        // Each transfer: one counterpart in the account it names, under its link.
        for (int from = 0; from < kComptes; ++from)
            for (const Live& transfer : ops[size_t(from)]) {
                const OperationRecord& t = transfer.record;
                if (t.targetId == 0)
                    continue;
                const int to = DestinationOf(from, t.targetId);
                const std::string label(PStringView(t.label));
                ASSERT_NE(to, kNone) << when << ": " << label << " in " << kNames[from]
                                     << " names no account";
                if (!IsOpen(to))
                    continue;
                if (!declined(t)) {
                    EXPECT_NE(t.transferLink, 0)
                        << when << ": " << label << " in " << kNames[from] << " has no link";
                }
                int count = 0;
                for (const Live& counterpart : ops[size_t(to)]) {
                    const OperationRecord& c = counterpart.record;
                    if (t.transferLink == 0 || c.counterpartNumber != t.transferLink)
                        continue;
                    ++count;
                    if (!whole || declined(t) || declined(c))
                        continue;
                    const std::string pair = label + " (" + kNames[from] + " " + AmountText(t.amount) + ", " +
                                             kNames[to] + " " + AmountText(c.amount) + ")";
                    EXPECT_NEAR(c.amount, FromEuros(to, ToEuros(from, -t.amount)), 0.021)
                        << when << ": " << pair << ": the amounts are not opposite";
                    EXPECT_EQ(c.date.Stored(), t.date.Stored())
                        << when << ": " << pair << ": two days, " << DayText(t.date.Stored()) << " and "
                        << DayText(c.date.Stored());
                }
                if (whole && !declined(t))
                    EXPECT_EQ(count, 1) << when << ": counterparts of " << label << " (" << kNames[from]
                                        << " to " << kNames[to] << ")";
                else
                    EXPECT_LE(count, 1) << when << ": counterparts of " << label;
            }
        // Each counterpart: one transfer naming its account under its link.
        for (int to = 0; to < kComptes; ++to)
            for (const Live& counterpart : ops[size_t(to)]) {
                const OperationRecord& c = counterpart.record;
                if (c.counterpartNumber == 0)
                    continue;
                int sources = 0;
                bool allOpen = true;
                for (int from = 0; from < kComptes; ++from) {
                    allOpen = allOpen && IsOpen(from);
                    for (const Live& transfer : ops[size_t(from)])
                        if (transfer.record.targetId != 0 &&
                            transfer.record.transferLink == c.counterpartNumber &&
                            DestinationOf(from, transfer.record.targetId) == to)
                            ++sources;
                }
                const std::string label(PStringView(c.label));
                if (whole && allOpen && !declined(c))
                    EXPECT_EQ(sources, 1)
                        << when << ": transfers of the counterpart " << label << " in " << kNames[to];
                else
                    EXPECT_LE(sources, 1)
                        << when << ": transfers of the counterpart " << label << " in " << kNames[to];
            }
        if (!settled)
            return;
        for (int i = 0; i < kComptes; ++i)
            EXPECT_EQ(Compte(i).GetEventsSet().Count(), 0) << when << ": events left in " << kNames[i];
        // The group's money in euros: the opening balances and the operations that are not
        // transfers (a pair cancels out at the rates; the middle of a chain and the pairs a
        // question left apart count as the person left them).
        std::set<int32_t> chained;
        for (int i = 0; i < kComptes; ++i)
            for (const Live& each : ops[size_t(i)])
                if (each.record.counterpartNumber != 0 && each.record.targetId != 0) {
                    chained.insert(each.record.transferLink);
                    chained.insert(each.record.counterpartNumber);
                }
        double total = 0.0, expected = 0.0;
        int pairs = 0;
        for (int i = 0; i < kComptes; ++i) {
            MontantSet opening;
            Compte(i).GetReport(opening);
            double all = 0.0, plain = 0.0;
            for (const Live& each : ops[size_t(i)]) {
                const OperationRecord& r = each.record;
                all += r.amount;
                const int32_t link = r.targetId != 0 ? r.transferLink : r.counterpartNumber;
                if (link != 0 && chained.count(link) == 0 && !declined(r))
                    ++pairs;
                else
                    plain += r.amount;
            }
            const double openingTotal = opening.prevu + opening.engage + opening.pointe;
            total += ToEuros(i, openingTotal + all);
            expected += ToEuros(i, openingTotal + plain);
        }
        EXPECT_NEAR(total, expected, 0.0101 * (pairs + 1)) << when << ": the group's total";
    }

    // Every account closed, then opened with every event carried out and every question "Oui".
    void Settle(const std::string& when)
    {
        for (int i = 0; i < kComptes; ++i)
            CloseAccount(i);
        mDialogs.everyEvent = true;
        auto draw = std::exchange(mAnswers.draw, nullptr);
        for (int i = 0; i < kComptes; ++i)
            OpenAccount(i);
        // What waits for an account opened before the one that posted it is carried out at its
        // next opening.
        for (int i = 0; i < kComptes; ++i)
            if (Compte(i).GetEventsSet().Count() > 0) {
                CloseAccount(i);
                OpenAccount(i);
            }
        mAnswers.draw = draw;
        mDialogs.everyEvent = false;
        mDialogs.postponed = false;
        mUnsettled = false;
        Check(when, true);
    }

    // ---- the steps ----------------------------------------------------------------------

    // The last action of a window's undo: the pairs it touched, and whether a later step changed
    // one of them (the undo may then be refused).
    struct Undo {
        std::set<std::string> names;
        bool stale = false;
        bool any = false;
        const CPAction* action = nullptr; // the window's last action as its undo handler holds it
    };
    const CPAction* LastAction(int i)
    {
        return IsOpen(i) ? List(i).GetUndoHandler().GetLastAction() : nullptr;
    }
    // A step in window `i` touching these pairs: the window's last action when the step made one
    // (a command refused, or one that found nothing to do, leaves the last action before it);
    // every other window's last action on one of them is behind a later change. `undone`: the
    // step was that last action's own undo or redo.
    void Acted(int i, const std::set<std::string>& names, bool undone = false)
    {
        const CPAction* const action = LastAction(i);
        const bool made = undone || action != mUndo[size_t(i)].action;
        for (int k = 0; k < kComptes; ++k)
            if (k != i || !made)
                for (const std::string& name : names)
                    mUndo[size_t(k)].stale =
                        mUndo[size_t(k)].stale || mUndo[size_t(k)].names.count(name) != 0;
        if (made)
            mUndo[size_t(i)] = {names, false, true, action};
        for (int k = 0; k < kComptes; ++k)
            if (!IsOpen(k))
                mUnsettled = true;
    }
    // Edition > Annuler (or Refaire): refused only after a later change of what it restores.
    void UndoStep(int i, std::ostream& trail)
    {
        trail << "Annuler/Refaire in " << kNames[i];
        const size_t alerts = mAnswers.alerts.size();
        const Undo undo = mUndo[size_t(i)];
        if (!Menu(i, CPActionHandler::kCmdUndo)) {
            trail << " (nothing)";
            return;
        }
        if (mAnswers.alerts.size() > alerts && undo.any && !undo.stale) {
            ADD_FAILURE() << "Annuler in " << kNames[i] << " refused though no later step changed "
                          << *undo.names.begin() << ": " << mAnswers.alerts.back();
        }
        Acted(i, undo.names, true);
    }

    std::string NewName(const char* prefix) { return prefix + std::to_string(mNextName++); }
    int32_t DrawDay() { return mToday - int32_t(Draw(20)) * 86400; }
    double DrawAmount() { return double(100 + Draw(30000)) / 100.0; }
    int Draw(int n) { return int(mRandom() % uint32_t(n)); }
    int OpenOther(int i)
    {
        int j = Draw(kComptes - 1);
        return j >= i ? j + 1 : j;
    }

    // One drawn step; what it did goes to `trail`.
    void Step(std::ostream& trail)
    {
        std::vector<int> open, closed;
        for (int i = 0; i < kComptes; ++i)
            (IsOpen(i) ? open : closed).push_back(i);
        // The walk of files put back and of an account out of the group draws those steps too.
        if (mFilesAndGroupSteps && Draw(8) == 0) {
            FilesOrGroupStep(trail);
            return;
        }
        const int what = Draw(20);
        if (open.empty() || (what < 2 && !closed.empty())) {
            const int i = closed[size_t(Draw(int(closed.size())))];
            trail << "opens " << kNames[i] << " ";
            OpenAccount(i);
            return;
        }
        if (what < 4 && open.size() > 1) {
            const int i = open[size_t(Draw(int(open.size())))];
            trail << "closes " << kNames[i];
            CloseAccount(i);
            return;
        }
        if (what == 4) {
            HandheldStep(trail);
            return;
        }
        const int i = open[size_t(Draw(int(open.size())))];
        std::vector<Live> ops = Operations(i);
        if (what < 8 || ops.empty()) {
            const bool transfer = Draw(4) != 0;
            const int to = transfer ? OpenOther(i) : kNone;
            const std::string name = NewName(transfer ? "P" : "L");
            const double amount = DrawAmount();
            const int32_t day = DrawDay();
            trail << "Ctrl+N in " << kNames[i] << ": " << name << " " << AmountText(amount) << " on "
                  << DayText(day) << (to != kNone ? std::string(" Viremt to ") + kNames[to] : "") << " ";
            Enter(i, to, name + " op", amount, day);
            Acted(i, {name});
            return;
        }
        if (what == 8) {
            UndoStep(i, trail);
            return;
        }
        // The operation the step acts on: a half of a pair most times.
        std::vector<Live> halves;
        for (const Live& each : ops)
            if (each.record.targetId != 0 || each.record.counterpartNumber != 0)
                halves.push_back(each);
        const std::vector<Live>& pool = !halves.empty() && Draw(5) != 0 ? halves : ops;
        const Live target = pool[size_t(Draw(int(pool.size())))];
        const std::string name = NameOf(target.record.label);
        const std::string label(PStringView(target.record.label));
        if (what < 13) {
            EditStep(i, target, trail);
            Acted(i, {name});
            return;
        }
        if (what == 13) {
            // "Editer..." on several rows: a new day for all.
            if (ops.size() < 2) {
                EditStep(i, target, trail);
                Acted(i, {name});
                return;
            }
            Live other = ops[size_t(Draw(int(ops.size())))];
            if (other.position == target.position)
                other = ops[ops[0].position == target.position ? 1 : 0];
            const int32_t day = DrawDay();
            trail << "Editer... on " << label << " and " << PStringView(other.record.label) << " in "
                  << kNames[i] << ": " << DayText(day) << " ";
            EditSeveral(i, {target, other}, day);
            return;
        }
        if (what == 14) {
            trail << "Effacer " << label << " in " << kNames[i] << " ";
            SelectRows(i, {target.position});
            Menu(i, kCmdClear);
            Acted(i, {name});
            return;
        }
        if (what == 15 && open.size() > 1) {
            int j = open[size_t(Draw(int(open.size())))];
            if (j == i)
                j = open[size_t((std::find(open.begin(), open.end(), i) - open.begin() + 1) % open.size())];
            trail << "Copier " << label << " in " << kNames[i] << ", Coller in " << kNames[j] << " ";
            SelectRows(i, {target.position});
            Menu(i, kCmdCopy);
            List(j).listView->SelectAll(false);
            Menu(j, kCmdPaste);
            Acted(j, {name});
            return;
        }
        if (what >= 15 && what < 18) {
            static const int32_t kCommands[] = {kCmdRegler, kCmdPointer, kCmdGrouper};
            static const char* const kCommandNames[] = {"Régler", "Pointer", "Grouper"};
            static const double kFactors[] = {1.0, 1.2, 0.9};
            const int c = Draw(3);
            mDialogs.amountFactor = kFactors[Draw(3)];
            trail << kCommandNames[c] << " on " << label << " in " << kNames[i] << " (x"
                  << mDialogs.amountFactor << ")";
            std::vector<int32_t> rows{target.position};
            std::set<std::string> names{name};
            if (kCommands[c] == kCmdGrouper)
                for (const Live& each : ops)
                    if (each.position != target.position && each.record.counterpartNumber == 0 &&
                        each.record.targetId == 0 && each.record.state != kStatePointe) {
                        rows.push_back(each.position);
                        names.insert(NameOf(each.record.label));
                        trail << " with " << PStringView(each.record.label);
                        break;
                    }
            trail << " ";
            SelectRows(i, rows);
            Menu(i, kCommands[c]);
            Acted(i, names);
            return;
        }
        if (what == 18) {
            trail << "Traiter les événements in " << kNames[i] << " ";
            Menu(i, kCmdProcessEvents);
            for (int k = 0; k < kComptes; ++k)
                mUndo[size_t(k)].stale = true;
            return;
        }
        HandheldStep(trail);
    }

    // Ctrl+E on the operation: its amount, day, label, several at once, "Viremt" ticked off, another
    // destination, or a counterpart made a transfer on.
    void EditStep(int i, const Live& target, std::ostream& trail)
    {
        const OperationRecord& r = target.record;
        trail << "Ctrl+E on " << PStringView(r.label) << " in " << kNames[i] << ": ";
        const int kind = Draw(9);
        if (kind == 6 && r.targetId != 0) {
            trail << "Viremt ticked off ";
            Edit(i, target.position, [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
            return;
        }
        if (kind == 7 && r.targetId != 0) {
            const int to = OpenOther(i);
            mDialogs.chosenDestination = mTargets[i][to];
            trail << "Viremt to " << kNames[to] << " ";
            Edit(i, target.position,
                 [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer).Hit(dialog::kTransfer); });
            return;
        }
        if (kind == 8 && r.targetId == 0) {
            const int to = OpenOther(i);
            mDialogs.chosenDestination = mTargets[i][to];
            trail << "Viremt on to " << kNames[to] << " ";
            Edit(i, target.position, [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
            return;
        }
        const bool amount = kind == 0 || kind == 3 || kind == 5;
        const bool day = kind == 1 || kind == 3 || kind == 4;
        const bool label = kind == 2 || kind == 4 || kind == 5 || kind >= 6;
        const std::string newAmount = AmountText(DrawAmount());
        const std::string newDay = DayText(DrawDay());
        const std::string newLabel = NameOf(r.label) + " " + std::to_string(Draw(1000));
        trail << (amount ? newAmount + " " : "") << (day ? newDay + " " : "")
              << (label ? newLabel + " " : "");
        Edit(i, target.position, [&](port::gui::ScriptedUser& user) {
            if (amount)
                SetField(user, dialog::kAmount, newAmount);
            if (day)
                SetField(user, dialog::kDate, newDay);
            if (label)
                SetField(user, dialog::kLabel, newLabel);
        });
    }

    // A change on the handheld (a half's amount, label, day, tick or deletion), then Virelle
    // quit, a sync, Virelle started again with the registers that were open.
    void HandheldStep(std::ostream& trail)
    {
        std::vector<bool> wasOpen(kComptes);
        for (int i = 0; i < kComptes; ++i)
            wasOpen[size_t(i)] = IsOpen(i);
        StopDesktop();
        const int kind = Draw(5);
        OnHandheld([&](CDazodoDataStore& store) {
            std::vector<int> live;
            for (size_t n = 0; n < store.Data().operations.size(); ++n) {
                const DazodoOperation& op = store.Data().operations[n];
                // An account out of the group is changed only as its pairs' other halves change.
                if (!(op.hdr.flags & OHF_DELETED) &&
                    (mOutOfGroup == kNone || op.compte_id != ToFileId(mIds[size_t(mOutOfGroup)])))
                    live.push_back(int(n));
            }
            if (live.empty())
                return;
            std::vector<int> halves;
            for (const int n : live)
                if (store.Data().operations[size_t(n)].opliee_id != 0)
                    halves.push_back(n);
            const std::vector<int>& pool = !halves.empty() && Draw(4) != 0 ? halves : live;
            const int index = pool[size_t(Draw(int(pool.size())))];
            const DazodoOperation& op = store.Data().operations[size_t(index)];
            trail << "on D: " << Str255::FromBytes(DazodoText(op.libelle)).ToUtf8() << " ";
            if (kind == 0) {
                trail << "ticked";
                store.TickOperation(index, op.date);
                return;
            }
            if (kind == 1) {
                trail << "deleted with its other half";
                store.DeleteOperation(index, true);
                return;
            }
            store.BeginExistingEntry(index);
            SaisieEntry& e = store.Entry();
            if (kind == 2) {
                e.montant = 100 + Draw(30000);
                trail << "amount " << e.montant;
            } else if (kind == 3) {
                e.date = e.dateValeur = e.date - 86400 * uint32_t(1 + Draw(5));
                trail << "a day earlier";
            } else {
                const std::string text = Str255::FromBytes(DazodoText(op.libelle)).ToUtf8();
                const std::string renamed = text.substr(0, text.find(' ')) + " Poche";
                SetDazodoText(e.libelle, std::string(PStringView(Str255::FromUtf8(renamed).GetPtr())));
                trail << "renamed " << renamed;
            }
            store.CommitOperation(index, uint32_t(mNow));
        });
        trail << "; sync; ";
        Sync();
        StartDesktop();
        for (int i = 0; i < kComptes; ++i)
            if (wasOpen[size_t(i)])
                OpenAccount(i);
    }

    // ---- files put back, an account out of the group ------------------------------------

    // The halves of an account as its register lists them, by pair name.
    using Halves = std::map<std::string, std::vector<OperationRecord>>;
    Halves HalvesOf(int i)
    {
        Halves halves;
        for (const Live& each : Operations(i))
            halves[NameOf(each.record.label)].push_back(each.record);
        return halves;
    }
    static bool SameRecords(const std::vector<OperationRecord>& a, const std::vector<OperationRecord>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return PStringView(x.label) == PStringView(y.label) && std::fabs(x.amount - y.amount) < 0.005 &&
                   x.date.Stored() == y.date.Stored() && x.targetId == y.targetId &&
                   x.transferLink == y.transferLink && x.counterpartNumber == y.counterpartNumber;
        });
    }
    std::filesystem::path CopyOf(int i, const char* type) const
    {
        return mRoot / "mis de cote" / (std::string(kNames[i]) + type);
    }
    static bool IsHalf(const OperationRecord& r) { return r.targetId != 0 || r.counterpartNumber != 0; }

    // One of: an open account closed and its ".CPT"/".RSC" copied aside; an open account closed
    // and its files put back from its copy, then opened; an account taken out of the group
    // (« Retirer du groupe »), handheld changes synchronised several times, the account put back
    // in the group. An account with events waiting is left as it is: its events are in its files.
    void FilesOrGroupStep(std::ostream& trail)
    {
        std::vector<int> quiet;
        for (int i = 0; i < kComptes; ++i)
            if (IsOpen(i) && Compte(i).GetEventsSet().Count() == 0)
                quiet.push_back(i);
        const int kind = Draw(3);
        if (kind == 2 || quiet.empty()) {
            OutOfGroupStep(Draw(kComptes), trail);
            return;
        }
        std::vector<int> copied;
        for (const int i : quiet)
            if (mCopies.count(i) != 0)
                copied.push_back(i);
        if (kind == 1 && !copied.empty()) {
            PutBackStep(copied[size_t(Draw(int(copied.size())))], trail);
            return;
        }
        const int i = quiet[size_t(Draw(int(quiet.size())))];
        trail << "closes " << kNames[i] << " and copies its files aside ";
        mCopies[i] = HalvesOf(i);
        CloseAccount(i);
        std::filesystem::create_directories(CopyOf(i, ".CPT").parent_path());
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::copy_file(mRoot / (std::string(kNames[i]) + type), CopyOf(i, type),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // What was in the copy comes back: the account's operations as the copy held them. A pair whose
    // half in the account changed since the copy stands as the person restored it (the program
    // changes no half on its own: it names the halves left alone).
    void PutBackStep(int i, std::ostream& trail)
    {
        trail << "closes " << kNames[i] << ", puts back its files from the copy, opens it ";
        const Halves before = HalvesOf(i);
        const Halves& copy = mCopies[i];
        std::set<std::string> changed;
        for (const Halves* side : {&before, &copy})
            for (const auto& [name, records] : *side) {
                const auto other = (side == &before ? copy : before).find(name);
                const bool half = std::any_of(records.begin(), records.end(), IsHalf);
                if (half && (other == (side == &before ? copy : before).end() ||
                             !SameRecords(records, other->second)))
                    changed.insert(name);
            }
        CloseAccount(i);
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::copy_file(CopyOf(i, type), mRoot / (std::string(kNames[i]) + type),
                                       std::filesystem::copy_options::overwrite_existing);
        for (const std::string& name : changed) {
            mAnswers.declined.insert(name);
            trail << "(" << name << " as the copy holds it) ";
        }
        Acted(i, changed);
        mUndo[size_t(i)] = {};
        OpenAccount(i);
        const Halves after = HalvesOf(i);
        for (const auto& [name, records] : copy) {
            const auto found = after.find(name);
            EXPECT_TRUE(found != after.end() && SameRecords(records, found->second))
                << name << " in " << kNames[i] << " is not as the copy held it";
        }
        EXPECT_EQ(after.size(), copy.size()) << kNames[i] << " holds other operations than its copy";
    }

    // « Retirer du groupe » of account `k` (closed first), then two or three handheld changes of
    // the other accounts' entries, each synchronised and checked, then the account put back in the
    // group ("Ajouter un compte au groupe") and chosen again on the handheld under its new
    // reference; the accounts that were open opened again, the account too.
    void OutOfGroupStep(int k, std::ostream& trail)
    {
        trail << "closes " << kNames[k] << ", Retirer du groupe; ";
        std::vector<bool> wasOpen(kComptes);
        for (int i = 0; i < kComptes; ++i)
            wasOpen[size_t(i)] = IsOpen(i) && i != k;
        TakeOutOfGroup(k);
        mOutOfGroup = k;
        for (int sync = 2 + Draw(2); sync > 0; --sync) {
            HandheldStep(trail);
            Check("with " + std::string(kNames[k]) + " out of the group", false);
        }
        mOutOfGroup = kNone;
        trail << "; " << kNames[k] << " put back in the group ";
        PutBackInGroup(k);
        for (int i = 0; i < kComptes; ++i)
            if (wasOpen[size_t(i)] || i == k)
                OpenAccount(i);
    }
    // « Retirer du groupe » of account `k`, closed first; its files stay.
    void TakeOutOfGroup(int k)
    {
        CloseAccount(k);
        int16_t position = 0;
        ASSERT_TRUE(CurrentGroupe->GetCompteRefPosition(mIds[size_t(k)], position));
        CurrentGroupe->RemoveCompteRef(position);
    }
    // Account `k` put back in the group ("Ajouter un compte au groupe") and chosen again on
    // handheld D under its new reference.
    void PutBackInGroup(int k)
    {
        const int16_t old = mIds[size_t(k)];
        const int16_t position = CurrentGroupe->AddCompteRef(Compte(kNames[k]));
        ASSERT_NE(position, 0);
        ASSERT_TRUE(CurrentGroupe->GetNthCompteId(position, mIds[size_t(k)]));
        VRLDazodoSynchroGroupeHeader header;
        VRLDazodoSynchroGroupeComptes chosen;
        ASSERT_TRUE(
            ReadDeviceGroupAccounts(kPlatformPocketPC, Text("D").GetPtr(), mGroupeId, header, chosen));
        bool listed = false;
        for (uint32_t n = 1; n <= chosen.GetCount(); ++n) {
            VRLDazodoSynchroGroupeCompte item;
            chosen.GetItemAt(n, item);
            if (item.compteId == old) {
                item.compteId = mIds[size_t(k)];
                chosen.SetItemAt(n, item);
                listed = true;
            }
        }
        if (!listed) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = mIds[size_t(k)];
            SetText(item.name, kNames[k]);
            SetText(item.shortName, kNames[k]);
            chosen.AppendItem(item);
        }
        ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, Text("D").GetPtr(), mGroupeId,
                                             Groupe("Famille").name, header, chosen));
    }

    // One seed's walk of `steps` steps, settling every `settleEvery`; answers whether it held.
    bool Walk(uint32_t seed, int steps, int settleEvery = 12)
    {
        mRandom.seed(seed);
        MakeFamille(seed);
        const auto draw = [this](int n) { return Draw(n); };
        mAnswers.draw = draw;
        mDialogs.draw = draw;
        std::ostringstream trail;
        mAnswers.trail = &trail;
        mDialogs.trail = &trail;
        std::vector<std::string> done;
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            trail.str("");
            const std::string when = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            try {
                // Several changes before a look, now and then: the paths meet within one step.
                Step(trail);
                for (int more = Draw(4) == 0 ? 1 + Draw(2) : 0; more > 0; --more) {
                    trail << "| ";
                    Step(trail);
                }
                if (mDialogs.postponed)
                    mUnsettled = true;
                done.push_back(std::to_string(step) + ": " + trail.str());
                Check(when, false);
                if (step % settleEvery == settleEvery - 1 && !HasFailure()) {
                    trail.str("");
                    Settle(when + " settled");
                    done.push_back(std::to_string(step) + ": settles " + trail.str());
                }
            } catch (const CPException& error) {
                done.push_back(trail.str());
                ADD_FAILURE() << when << " threw the program's error " << error.GetCode() << " \""
                              << error.MessageView() << "\"";
            } catch (const std::exception& error) {
                done.push_back(trail.str());
                ADD_FAILURE() << when << " threw " << error.what();
            }
        }
        if (!HasFailure()) {
            trail.str("");
            Settle("seed " + std::to_string(seed) + " at the end");
        }
        mAnswers.trail = nullptr;
        mDialogs.trail = nullptr;
        if (HasFailure())
            for (size_t s = 0; s < done.size(); ++s)
                std::printf("  step %s\n", done[s].c_str());
        StopDesktop();
        return !HasFailure();
    }
    // Each seed from a fresh folder.
    void Fresh()
    {
        StopDesktop();
        // A new run of the program: what the last one kept for the undo of transfers went with it.
        ForgetKeptCounterparts();
        std::filesystem::remove_all(mRoot / "config");
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            std::filesystem::remove_all(entry.path());
        std::filesystem::create_directories(mRoot / "config");
        mAnswers.declined.clear();
        mAnswers.asked.clear();
        mAnswers.alerts.clear();
        mUnsettled = false;
        mNextName = 1;
        mCopies.clear();
        mOutOfGroup = kNone;
        for (auto& undo : mUndo)
            undo = {};
    }

    Answers mAnswers;
    CPDialogServices* mPreviousDialogs = nullptr;
    Dialogs mDialogs;
    port::gui::ScriptedUser mUser;
    std::unique_ptr<DesktopSession> mDesktop;
    std::array<std::unique_ptr<Register>, kComptes> mOpen;
    int16_t mTargets[kComptes][kComptes] = {};
    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
    int64_t mNow = 0;
    int32_t mToday = 0;
    std::mt19937 mRandom;
    std::array<Undo, kComptes> mUndo;
    bool mUnsettled = false; // a change reached a closed account, or an event was postponed
    int mNextName = 1;
    bool mFilesAndGroupSteps = false; // the walk draws files put back and an account out of the group
    std::map<int, Halves> mCopies;    // each account's copy aside: what it held then
    int mOutOfGroup = kNone;          // the account out of the group while handheld changes sync
};

// The cases the walk found, each a short scenario from a fresh group, every question "Oui"
// unless the row says otherwise; checked after each action and once settled.
class RegisterPairRows : public RegisterPairWalk {
public:
    // The row's group: every account closed, the handheld synchronised.
    void Start()
    {
        Fresh();
        MakeFamille(7);
        mAnswers.draw = nullptr;
        mDialogs.draw = nullptr;
    }
    void After(const std::string& what)
    {
        if (mDialogs.postponed)
            mUnsettled = true;
        Check(what, false);
    }
    // Ctrl+N in `from`: "<name> op" of `amount` on `day`, "Viremt" to `to`.
    void Transfer(int from, int to, const std::string& name, double amount, int32_t day)
    {
        Enter(from, to, name + " op", amount, day);
        Acted(from, {name});
        After("Ctrl+N " + name);
    }
    // Ctrl+E on the half of `name` in account `i` (-1 the transfer, +1 the counterpart).
    void EditHalf(int i, const std::string& name, int sign, const std::string& amount,
                  const std::string& day = "", const std::string& label = "")
    {
        Edit(i, Find(i, name, sign).position, [&](port::gui::ScriptedUser& user) {
            if (!amount.empty())
                SetField(user, dialog::kAmount, amount);
            if (!day.empty())
                SetField(user, dialog::kDate, day);
            if (!label.empty())
                SetField(user, dialog::kLabel, label);
        });
        Acted(i, {name});
        After("Ctrl+E " + name + " in " + kNames[i]);
    }
    void DeleteHalf(int i, const std::string& name, int sign)
    {
        SelectRows(i, {Find(i, name, sign).position});
        Menu(i, kCmdClear);
        Acted(i, {name});
        After("Effacer " + name + " in " + kNames[i]);
    }
    // Annuler (or Refaire): refused only after a later change; answers whether it was done.
    bool UndoIn(int i)
    {
        std::ostringstream trail;
        const size_t alerts = mAnswers.alerts.size();
        UndoStep(i, trail);
        After(trail.str());
        return mAnswers.alerts.size() == alerts;
    }
    // On handheld D, the half of `name` (-1 the expense, +1 the income) changed by `change`.
    void OnD(const std::string& name, int sign, const std::function<void(CDazodoDataStore&, int)>& change,
             int compte = kNone)
    {
        OnHandheld([&](CDazodoDataStore& store) {
            for (size_t n = 0; n < store.Data().operations.size(); ++n) {
                const DazodoOperation& op = store.Data().operations[n];
                const std::string text = Str255::FromBytes(DazodoText(op.libelle)).ToUtf8();
                if (!(op.hdr.flags & OHF_DELETED) && text.rfind(name + " ", 0) == 0 &&
                    bool(op.recette) == (sign > 0) &&
                    (compte == kNone || op.compte_id == ToFileId(mIds[size_t(compte)]))) {
                    change(store, int(n));
                    return;
                }
            }
            ADD_FAILURE() << name << " not on D";
        });
    }
    // Virelle quit, the handheld synchronised, Virelle started again.
    void SyncD()
    {
        StopDesktop();
        Sync();
        StartDesktop();
    }
    // The chain: Livret's "P1" 262,54 to Epargne (the middle), made a transfer on to Courant (the
    // far end), every account open; each of the three accounts has two categories.
    void MakeChain()
    {
        for (const int i : {kLivret, kEpargne, kCourant}) {
            OpenAccount(i);
            for (const auto& [id, name] : {std::pair<int16_t, const char*>{60, "Loisirs"}, {61, "Santé"}}) {
                Categorie categorie;
                InitCategorie(categorie);
                Str255 text = Str255::FromUtf8(name);
                Compte(i).GetCategoriesSet().AddRecord(id, text, categorie, nullptr);
            }
        }
        Transfer(kLivret, kEpargne, "P1", 262.54, mToday - 86400);
        mDialogs.chosenDestination = mTargets[kEpargne][kCourant];
        Edit(kEpargne, Find(kEpargne, "P1").position,
             [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
        Acted(kEpargne, {"P1"});
        After("the counterpart made a transfer on");
    }
    // On the handheld's entry of the operation at `index`, a category it does not have, picked
    // from the account's list; answers its name.
    static std::string PickOtherCategory(CDazodoDataStore& store, int index)
    {
        const DazodoOperation& op = store.Data().operations[size_t(index)];
        int position = 0;
        for (const DazodoCategorie& each : store.Data().categories) {
            if (each.compte_id != op.compte_id || each.hdr.groupe_id != op.hdr.groupe_id)
                continue;
            if (each.hdr.id != op.categorie_id) {
                store.PickEntryCategory(position + 1); // 0 is none
                return Str255::FromBytes(DazodoText(each.nom)).ToUtf8();
            }
            ++position;
        }
        ADD_FAILURE() << "no category to pick on D";
        return {};
    }
    // Ctrl+N in Livret "P1 op" 73,18 to Dollars, its counterpart there given "Viremt" to Epargne.
    void MakeChainThroughDollars()
    {
        Transfer(kLivret, kDollars, "P1", 73.18, mToday - 86400);
        mDialogs.chosenDestination = mTargets[kDollars][kEpargne];
        Edit(kDollars, Find(kDollars, "P1").position,
             [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
        Acted(kDollars, {"P1"});
        After("the counterpart made a transfer on");
    }
    // Livret -> Dollars -> Epargne synchronised, then on handheld D the half of account `compte`
    // (`sign` as `OnD` takes it) deleted, with its other half or alone, a sync: the "P1" left in
    // Courant, Epargne, Dollars, Livret (none by default), every pair whole.
    void DeleteOnHandheldInAChain(const std::string& name, int compte, int sign, bool withOther,
                                  const std::array<int, kComptes>& left = {})
    {
        SCOPED_TRACE(name);
        Start();
        for (const int i : {kLivret, kDollars, kEpargne})
            OpenAccount(i);
        MakeChainThroughDollars();
        SyncD();
        OnD(
            "P1", sign, [&](CDazodoDataStore& store, int index) { store.DeleteOperation(index, withOther); },
            compte);
        static std::vector<std::string> traced;
        traced.clear();
        SetSyncTraceSink([](const char* line) { traced.emplace_back(line); });
        SyncD();
        SetSyncTraceSink(nullptr);
        if (!withOther) {
            EXPECT_TRUE(std::any_of(traced.begin(), traced.end(), [](const std::string& line) {
                return line.find("was deleted alone on the handheld") != std::string::npos;
            })) << "the sync's trace tells the halves kept";
        }
        Settle(name);
        for (int i = 0; i < kComptes; ++i) {
            int count = 0;
            for (const Live& each : Operations(i))
                count += NameOf(each.record.label) == "P1";
            EXPECT_EQ(count, left[size_t(i)]) << "P1 in " << kNames[i];
        }
        StopDesktop();
    }
    // The ".CPT"/".RSC" of account `i` (closed) copied aside, or put back from that copy.
    void CopyFiles(int i, bool back)
    {
        for (const char* type : {".CPT", ".RSC"}) {
            const std::filesystem::path file = mRoot / (std::string(kNames[i]) + type);
            std::filesystem::create_directories(CopyOf(i, type).parent_path());
            std::filesystem::copy_file(back ? CopyOf(i, type) : file, back ? file : CopyOf(i, type),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // "Editer..." on "P1" and the account's own "L0", five days back.
    void EditSeveralWithL0(int i)
    {
        EditSeveral(i, {Find(i, "P1"), Find(i, "L0")}, mToday - 5 * 86400);
        After(std::string("Editer... in ") + kNames[i]);
    }
};

// Two changes of a counterpart while its transfer's account is closed, each posted: both reach
// the transfer (the first not replaced by the second), in every order of fields, with a deletion
// and its undo between.
TEST_F(RegisterPairRows, TwoPostedChangesOfACounterpartBothReachItsTransfer)
{
    struct Row {
        const char* name;
        std::function<void(RegisterPairRows&)> second;
    };
    const Row rows[] = {
        {"amount then day",
         [](RegisterPairRows& t) {
             t.EditHalf(kEpargne, "P1", +1, "120,00");
             t.EditHalf(kEpargne, "P1", +1, "", "30/12/26");
         }},
        {"label then amount",
         [](RegisterPairRows& t) {
             t.EditHalf(kEpargne, "P1", +1, "", "", "P1 Poche");
             t.EditHalf(kEpargne, "P1", +1, "120,00");
         }},
        {"amount, then deleted and the deletion undone",
         [](RegisterPairRows& t) {
             t.EditHalf(kEpargne, "P1", +1, "70,00");
             t.DeleteHalf(kEpargne, "P1", +1);
             EXPECT_TRUE(t.UndoIn(kEpargne));
         }},
        {"day, then Pointer with another amount",
         [](RegisterPairRows& t) {
             t.EditHalf(kEpargne, "P1", +1, "", "30/12/26");
             t.mDialogs.amountFactor = 1.2;
             t.SelectRows(kEpargne, {t.Find(kEpargne, "P1", +1).position});
             t.Menu(kEpargne, kCmdPointer);
             t.After("Pointer");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        OpenAccount(kCourant);
        OpenAccount(kEpargne);
        Transfer(kCourant, kEpargne, "P1", 100.0, mToday - 86400);
        CloseAccount(kCourant);
        row.second(*this);
        Settle(row.name);
        StopDesktop();
    }
}

// A posted change of a counterpart, postponed at the transfer's opening ("Plus-tard"), then a later
// change of the pair made at once, or the first change undone: the waiting event never acts over it.
TEST_F(RegisterPairRows, APostponedEventNeverActsOverALaterChangeOfThePair)
{
    struct Row {
        const char* name;
        std::function<void(RegisterPairRows&)> posted, later;
    };
    const Row rows[] = {
        {"an amount, then another with both open",
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "120,00"); },
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "150,00"); }},
        {"an amount, then the transfer's amount",
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "120,00"); },
         [](RegisterPairRows& t) { t.EditHalf(kCourant, "P1", -1, "150,00"); }},
        {"a day, then the change undone",
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "", "01/10/26"); },
         [](RegisterPairRows& t) { EXPECT_TRUE(t.UndoIn(kEpargne)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        OpenAccount(kCourant);
        OpenAccount(kEpargne);
        Transfer(kCourant, kEpargne, "P1", 100.0, mToday - 86400);
        CloseAccount(kCourant);
        row.posted(*this);
        mDialogs.nextAnswer = 1; // "Plus-tard"
        OpenAccount(kCourant);
        After("Courant opened, Plus-tard");
        row.later(*this);
        CloseAccount(kCourant);
        OpenAccount(kCourant);
        Settle(row.name);
        StopDesktop();
    }
}

// A change of the transfer posted into Epargne closed and postponed there (« Plus-tard »), then
// the counterpart deleted in Epargne, Livret closed (its deletion posted there) or open: the pair
// goes, and the waiting change never makes the counterpart again, whichever account opens first
// (the deletion waiting in Livret closed, or postponed at its opening).
TEST_F(RegisterPairRows, APostponedChangeOfTheTransferGoesWithTheCounterpartsDeletion)
{
    struct Row {
        const char* name;
        bool livretOpen;              // at the deletion
        bool undone;                  // the deletion undone in Epargne, Livret still closed
        bool epargneFirst = false;    // Epargne opened again before Livret: its waiting change met first
        bool livretPostpones = false; // then Livret opened, its deletion postponed, before Epargne
        bool carriedOut = false;      // « Traiter les événements » in Epargne before the undo
    };
    for (const Row& row : {Row{"Livret closed", false, false}, Row{"Livret open", true, false},
                           Row{"Livret closed, the deletion undone", false, true},
                           Row{"Livret closed, Epargne opened again first", false, false, true},
                           Row{"Livret closed, the deletion undone, Epargne first", false, true, true},
                           Row{"Livret's deletion postponed, Epargne opened again", false, false, true, true},
                           Row{"Livret's deletion postponed, the deletion undone", false, true, true, true},
                           Row{"Livret closed, the events carried out in Epargne, the deletion undone", false,
                               true, false, false, true}}) {
        SCOPED_TRACE(row.name);
        Start();
        OpenAccount(kEpargne);
        OpenAccount(kLivret);
        Transfer(kLivret, kEpargne, "P1", 10.0, mToday - 86400);
        CloseAccount(kEpargne);
        EditHalf(kLivret, "P1", -1, "16,00");
        mDialogs.nextAnswer = 1; // "Plus-tard"
        OpenAccount(kEpargne);
        After("Epargne opened, Plus-tard");
        if (!row.livretOpen)
            CloseAccount(kLivret);
        DeleteHalf(kEpargne, "P1", +1);
        if (row.carriedOut) {
            Menu(kEpargne, kCmdProcessEvents);
            After("Traiter les événements in Epargne");
        }
        if (row.undone) {
            EXPECT_TRUE(UndoIn(kEpargne));
        }
        if (row.livretPostpones) {
            mDialogs.nextAnswer = 1; // "Plus-tard"
            OpenAccount(kLivret);
            After("Livret opened, Plus-tard");
            mDialogs.nextAnswer = -1; // undone, the deletion left Livret no dialog to take the answer
        }
        if (row.epargneFirst) {
            CloseAccount(kEpargne);
            const int carried = mDialogs.carriedOut;
            OpenAccount(kEpargne);
            After("Epargne opened again");
            // A change that would make nothing is not listed; undone, the deletion leaves it to make.
            EXPECT_EQ(mDialogs.carriedOut - carried, row.undone ? 1 : 0) << "the events carried out";
        }
        if (row.livretPostpones)
            CloseAccount(kLivret);
        OpenAccount(kLivret);
        CloseAccount(kEpargne);
        OpenAccount(kEpargne);
        Settle(row.name);
        // The events carried out leave Annuler nothing to take back: the deletion stands.
        const bool back = row.undone && !row.carriedOut;
        for (const int i : {kEpargne, kLivret}) {
            int count = 0;
            for (const Live& each : Operations(i))
                count += NameOf(each.record.label) == "P1";
            EXPECT_EQ(count, back ? 1 : 0) << "P1 in " << kNames[i];
        }
        if (back) {
            EXPECT_NEAR(Find(kLivret, "P1", -1).record.amount, -16.0, 0.005) << "the transfer's change lost";
        }
        StopDesktop();
    }
}

// A change of the transfer (Livret, in pounds) posted into Epargne closed and postponed there
// (« Plus-tard »), then, Livret closed, the counterpart's own change posted into Livret: carried
// out at Livret's opening, then Epargne's: the counterpart's later change decides the pair,
// what the transfer's change gave besides it kept on both halves.
TEST_F(RegisterPairRows, APostponedChangeOfTheTransferGivesWayToTheCounterpartsLaterOwn)
{
    struct Row {
        const char* name;
        std::function<void(RegisterPairRows&)> transfer, counterpart;
        double amount;     // the counterpart's amount once settled (euros)
        const char* label; // both halves' label once settled
    };
    const auto sixteen = [](RegisterPairRows& t) { t.EditHalf(kLivret, "P1", -1, "16,00"); };
    const Row rows[] = {
        {"an amount, then the counterpart's", sixteen,
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "17,00"); }, 17.0, "P1 op"},
        {"an amount, then the counterpart ticked at the bank's figure", sixteen,
         [](RegisterPairRows& t) {
             t.mDialogs.amountFactor = 1.5;
             t.SelectRows(kEpargne, {t.Find(kEpargne, "P1", +1).position});
             t.Menu(kEpargne, kCmdPointer);
             t.Acted(kEpargne, {"P1"});
             t.mDialogs.amountFactor = 1.0;
         },
         17.25, "P1 op"},
        {"a label and an amount, then the counterpart's amount",
         [](RegisterPairRows& t) { t.EditHalf(kLivret, "P1", -1, "16,00", "", "P1 HB"); },
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "17,00"); }, 17.0, "P1 HB"},
        {"an amount, then the counterpart's label", sixteen,
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "", "", "P1 AUD"); }, 0.0, "P1 AUD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        OpenAccount(kEpargne);
        OpenAccount(kLivret);
        Transfer(kLivret, kEpargne, "P1", 10.0, mToday - 86400);
        CloseAccount(kEpargne);
        row.transfer(*this);
        mDialogs.nextAnswer = 1; // "Plus-tard"
        OpenAccount(kEpargne);
        After("Epargne opened, Plus-tard");
        // The counterpart's amount the transfer's change gives it once carried out (euros).
        const double given = FromEuros(kEpargne, ToEuros(kLivret, 16.0));
        CloseAccount(kLivret);
        row.counterpart(*this);
        OpenAccount(kLivret);
        After("Livret opened");
        CloseAccount(kEpargne);
        OpenAccount(kEpargne);
        Settle(row.name);
        const OperationRecord counterpart = Find(kEpargne, "P1", +1).record;
        EXPECT_NEAR(counterpart.amount, row.amount != 0.0 ? row.amount : given, 0.011)
            << "the counterpart's later change lost";
        EXPECT_EQ(std::string(PStringView(counterpart.label)), row.label);
        EXPECT_EQ(std::string(PStringView(Find(kLivret, "P1", -1).record.label)), row.label);
        StopDesktop();
    }
}

// "P1" 100,00 Livret -> Epargne, both open; the account of one half closed, its files copied
// aside, opened again; « Effacer » of the other half (both go); that account closed and its
// copy put back (its half there again); « Annuler » where the half was deleted: one transfer and
// one counterpart under the link, from either side, the half put back taking the one brought back.
TEST_F(RegisterPairRows, AnUndoOfADeletionOverAHalfPutBackFromACopyWritesOnePair)
{
    struct Row {
        const char* name;
        int copied;  // the account put back from its copy
        int deleted; // where « Effacer » and « Annuler » are
        int sign;
        std::function<void(RegisterPairRows&)> between = {}; // once the copy is made
    };
    const Row rows[] = {
        {"the counterpart's deletion undone, the transfer put back", kLivret, kEpargne, +1},
        {"the transfer's deletion undone, the counterpart put back", kEpargne, kLivret, -1},
        {"the counterpart's deletion undone, the transfer put back as it was before a change", kLivret,
         kEpargne, +1, [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "130,00"); }},
    };
    const auto files = [this](int i, const char* suffix) {
        std::vector<std::pair<std::filesystem::path, std::filesystem::path>> paths;
        for (const char* type : {".CPT", ".RSC"})
            paths.emplace_back(mRoot / (std::string(kNames[i]) + type),
                               mRoot / (std::string(kNames[i]) + suffix + type));
        return paths;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        OpenAccount(kEpargne);
        OpenAccount(kLivret);
        Transfer(kLivret, kEpargne, "P1", 100.0, mToday - 86400);
        CloseAccount(row.copied);
        for (const auto& [file, copy] : files(row.copied, " copie"))
            std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        OpenAccount(row.copied);
        if (row.between)
            row.between(*this);
        DeleteHalf(row.deleted, "P1", row.sign);
        CloseAccount(row.copied);
        for (const auto& [file, copy] : files(row.copied, " copie"))
            std::filesystem::rename(copy, file);
        UndoIn(row.deleted);
        OpenAccount(row.copied);
        After("the half put back opened");
        Settle(row.name);
        for (const int i : {kEpargne, kLivret}) {
            int count = 0;
            for (const Live& each : Operations(i))
                count += NameOf(each.record.label) == "P1";
            EXPECT_EQ(count, 1) << "P1 in " << kNames[i];
        }
        StopDesktop();
    }
}

// "Editer..." (or "Effacer") on several rows of Courant, each a half of a pair whose other
// account is closed or open, in any mix (transfers, counterparts of one or of several accounts, a
// plain row, a follow already waiting): each pair's change reaches its other half, posted or made
// at once, and the command's Annuler (and Refaire) takes every pair along (seeds 49, 59, 2034: the
// second counterpart of one closed account kept its new day alone).
TEST_F(RegisterPairRows, EditerOnSeveralRowsPostsEachPairsChange)
{
    struct Row {
        const char* name;
        // The account of each pair's transfer, "P1", "P2"...: kCourant is Courant's own, to Epargne.
        std::vector<int> transfers;
        std::function<void(RegisterPairRows&)> before = {}; // once Epargne and Livret are closed
        std::function<void(RegisterPairRows&)> after = {};  // once the command is done
        std::function<void(RegisterPairRows&)> settled = {};
        int type = -1;      // the side "Appliquer à" gives too
        bool plain = false; // Courant's own "L0" selected too
        bool erase = false; // "Effacer" in the place of "Editer..."
    };
    const auto undo = [](RegisterPairRows& t) { EXPECT_TRUE(t.UndoIn(kCourant)); };
    const auto undoRedo = [](RegisterPairRows& t) {
        EXPECT_TRUE(t.UndoIn(kCourant));
        EXPECT_TRUE(t.UndoIn(kCourant));
    };
    // Each transfer on the day it was made: the command undone reached every pair.
    const auto daysBack = [](RegisterPairRows& t) {
        for (const auto& [name, days] : {std::pair<const char*, int>{"P1", 2}, {"P2", 1}})
            EXPECT_EQ(t.Find(kEpargne, name).record.date.Stored(), t.mToday - days * 86400) << name;
    };
    const Row rows[] = {
        {.name = "a counterpart and a transfer", .transfers = {kEpargne, kCourant}},
        {.name = "a transfer and a counterpart", .transfers = {kCourant, kEpargne}},
        {.name = "two counterparts of one closed account", .transfers = {kEpargne, kEpargne}},
        {.name = "two counterparts of two closed accounts", .transfers = {kEpargne, kLivret}},
        {.name = "three counterparts of one closed account and a plain row",
         .transfers = {kEpargne, kEpargne, kEpargne},
         .plain = true},
        {.name = "two counterparts of a closed account and one of an open account",
         .transfers = {kEpargne, kEpargne, kDollars}},
        {.name = "a counterpart whose amount waits to follow",
         .transfers = {kEpargne, kEpargne},
         .before = [](RegisterPairRows& t) { t.EditHalf(kCourant, "P2", +1, "250,00"); }},
        {.name = "a counterpart whose label waits to follow",
         .transfers = {kEpargne, kEpargne},
         .before = [](RegisterPairRows& t) { t.EditHalf(kCourant, "P2", +1, "", "", "P2 Poche"); },
         .settled =
             [](RegisterPairRows& t) {
                 EXPECT_EQ(PStringView(t.Find(kEpargne, "P2", -1).record.label), "P2 Poche");
             }},
        {.name = "the amounts' side of two counterparts of one closed account",
         .transfers = {kEpargne, kEpargne},
         .type = 0},
        {.name = "the command undone", .transfers = {kEpargne, kEpargne}, .after = undo, .settled = daysBack},
        {.name = "the command undone and done again", .transfers = {kEpargne, kEpargne}, .after = undoRedo},
        {.name = "the command undone, a transfer and a counterpart",
         .transfers = {kCourant, kEpargne},
         .after = undo,
         .settled = daysBack},
        {.name = "Effacer on two counterparts of one closed account",
         .transfers = {kEpargne, kEpargne},
         .erase = true},
        {.name = "Effacer on two counterparts of one closed account, undone",
         .transfers = {kEpargne, kEpargne},
         .after = undo,
         .settled = daysBack,
         .erase = true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        for (const int i : {kCourant, kEpargne, kDollars, kLivret})
            OpenAccount(i);
        std::vector<Live> selected;
        for (size_t n = 0; n < row.transfers.size(); ++n) {
            const std::string name = "P" + std::to_string(n + 1);
            const int from = row.transfers[n];
            Transfer(from, from == kCourant ? kEpargne : kCourant, name, 137.83 + 95.0 * double(n),
                     mToday - int32_t(row.transfers.size() - n) * 86400);
        }
        CloseAccount(kEpargne);
        CloseAccount(kLivret);
        if (row.before)
            row.before(*this);
        for (size_t n = 0; n < row.transfers.size(); ++n)
            selected.push_back(Find(kCourant, "P" + std::to_string(n + 1)));
        if (row.plain)
            selected.push_back(Find(kCourant, "L0"));
        const size_t asked = mAnswers.asked.size();
        if (row.erase) {
            std::vector<int32_t> positions;
            for (const Live& each : selected)
                positions.push_back(each.position);
            SelectRows(kCourant, positions);
            Menu(kCourant, kCmdClear);
            Acted(kCourant, {"P1", "P2", "P3"});
        } else {
            mDialogs.applyType = row.type;
            EditSeveral(kCourant, selected, mToday - 6 * 86400);
            mDialogs.applyType = -1;
        }
        After(row.erase ? "Effacer on them" : "Editer... on them");
        // Every pair asked over once, the plain row never.
        std::string questions;
        for (size_t q = asked; q < mAnswers.asked.size(); ++q)
            questions += "\n" + mAnswers.asked[q];
        EXPECT_EQ(mAnswers.asked.size() - asked, row.transfers.size()) << questions;
        if (row.after)
            row.after(*this);
        Settle(row.name);
        if (row.settled)
            row.settled(*this);
        StopDesktop();
    }
}

// A counterpart's deletion posted to its transfer's closed account, postponed there ("Plus-tard"),
// then undone in the counterpart's account: the waiting deletion gives way, the pair stays.
TEST_F(RegisterPairRows, APostponedDeletionGivesWayToTheCounterpartsUndo)
{
    Start();
    OpenAccount(kCourant);
    OpenAccount(kEpargne);
    Transfer(kCourant, kEpargne, "P1", 100.0, mToday - 86400);
    CloseAccount(kCourant);
    DeleteHalf(kEpargne, "P1", +1);
    mDialogs.nextAnswer = 1; // "Plus-tard"
    OpenAccount(kCourant);
    After("Courant opened, Plus-tard");
    EXPECT_TRUE(UndoIn(kEpargne));
    CloseAccount(kCourant);
    OpenAccount(kCourant);
    Settle("the deletion undone");
    StopDesktop();
}

// A transfer synchronised while its creation waits in its counterpart's closed account, the
// counterpart made at its opening (the handheld never saw it), then the transfer's change posted
// there and the transfer deleted on the handheld, a sync: the counterpart left alone is kept plain
// and named, and the change waiting there makes no second counterpart of a transfer gone (seed
// 10202 of the walk with files put back).
TEST_F(RegisterPairRows, AChangeWaitingInAClosedAccountMakesNoCounterpartOfATransferGone)
{
    Start();
    OpenAccount(kEpargne);
    Transfer(kEpargne, kDollars, "P1", 20.0, mToday - 86400);
    SyncD();
    OpenAccount(kDollars);
    After("Dollars opened");
    CloseAccount(kDollars);
    OpenAccount(kEpargne);
    EditHalf(kEpargne, "P1", -1, "35,00");
    OnD(
        "P1", -1, [](CDazodoDataStore& store, int index) { store.DeleteOperation(index, true); }, kEpargne);
    SyncD();
    Settle("the transfer deleted on the handheld");
    const std::array<int, kComptes> left = [] {
        std::array<int, kComptes> counts{};
        counts[size_t(kDollars)] = 1;
        return counts;
    }();
    for (int i = 0; i < kComptes; ++i) {
        int count = 0;
        for (const Live& each : Operations(i))
            if (NameOf(each.record.label) == "P1") {
                ++count;
                EXPECT_EQ(each.record.counterpartNumber, 0) << "P1 in " << kNames[i] << " linked";
            }
        EXPECT_EQ(count, left[size_t(i)]) << "P1 in " << kNames[i];
    }
    StopDesktop();
}

// A deletion inside a chain (Livret -> Dollars -> Epargne): whichever half goes (the far end, the
// middle, the first transfer deleted or sent to Courant) or the middle leaving its second pair
// ("Viremt" ticked off, sent to Courant), each pair goes whole or stays whole, asked once a pair,
// with the other two accounts open or closed (the events posted there), then nothing, "Annuler",
// "Annuler" and "Refaire" in the step's window, the closed accounts opened before "Annuler", or
// "Annuler" in Livret's window (refused or not: the pairs stay whole). Seeds 15, 34, 45, 50, 1010,
// 2036 and 230 found the first four.
TEST_F(RegisterPairRows, ADeletionInAChainLeavesNoHalfAlone)
{
    using Counts = std::array<int, kComptes>; // the operations "P1" of Courant, Epargne, Dollars, Livret
    struct Step {
        const char* name;
        int compte; // the window the person acts in
        std::function<void(RegisterPairRows&)> act;
        int questions; // the pairs' deletions asked, every account open
        Counts left;   // once settled
    };
    const auto sendToCourant = [](RegisterPairRows& t, int i) {
        t.mDialogs.chosenDestination = t.mTargets[i][kCourant];
        t.Edit(i, t.Find(i, "P1", i == kLivret ? -1 : +1).position,
               [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer).Hit(dialog::kTransfer); });
        t.Acted(i, {"P1"});
        t.After(std::string("Viremt to Courant in ") + kNames[i]);
    };
    const Step steps[] = {
        {"the far end deleted",
         kEpargne,
         [](RegisterPairRows& t) { t.DeleteHalf(kEpargne, "P1", 0); },
         2,
         {0, 0, 0, 0}},
        {"the middle deleted",
         kDollars,
         [](RegisterPairRows& t) { t.DeleteHalf(kDollars, "P1", 0); },
         2,
         {0, 0, 0, 0}},
        {"the first transfer deleted",
         kLivret,
         [](RegisterPairRows& t) { t.DeleteHalf(kLivret, "P1", 0); },
         2,
         {0, 0, 0, 0}},
        {"the first transfer sent to Courant",
         kLivret,
         [&](RegisterPairRows& t) { sendToCourant(t, kLivret); },
         2,
         {1, 0, 0, 1}},
        {"the middle's Viremt ticked off",
         kDollars,
         [](RegisterPairRows& t) {
             t.Edit(kDollars, t.Find(kDollars, "P1").position,
                    [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
             t.Acted(kDollars, {"P1"});
             t.After("Viremt ticked off in Dollars");
         },
         1,
         {0, 0, 1, 1}},
        {"the middle sent to Courant",
         kDollars,
         [&](RegisterPairRows& t) { sendToCourant(t, kDollars); },
         1,
         {1, 0, 1, 1}},
    };
    enum Then { kNothing, kUndo, kUndoRedo, kOpenedThenUndo, kUndoInLivret };
    static const char* const kAfterNames[] = {"nothing", "Annuler", "Annuler, Refaire",
                                              "the closed accounts opened, Annuler", "Annuler in Livret"};
    const Counts chain{0, 1, 1, 1};
    for (const Step& step : steps)
        for (int closed = 0; closed < 4; ++closed)
            for (const Then after : {kNothing, kUndo, kUndoRedo, kOpenedThenUndo, kUndoInLivret}) {
                std::vector<int> others;
                for (const int i : {kLivret, kDollars, kEpargne})
                    if (i != step.compte)
                        others.push_back(i);
                std::vector<int> shut;
                for (size_t k = 0; k < others.size(); ++k)
                    if (closed & (1 << k))
                        shut.push_back(others[k]);
                if ((after == kOpenedThenUndo && shut.empty()) ||
                    (after == kUndoInLivret && (step.compte == kLivret || closed != 0)))
                    continue;
                std::string name = std::string(step.name) + ", closed:";
                for (const int i : shut)
                    name += std::string(" ") + kNames[i];
                name += std::string(", then ") + kAfterNames[after];
                SCOPED_TRACE(name);
                Start();
                for (const int i : {kLivret, kDollars, kEpargne})
                    OpenAccount(i);
                if (shut.empty())
                    OpenAccount(kCourant);
                MakeChainThroughDollars();
                for (const int i : shut)
                    CloseAccount(i);
                const size_t asked = mAnswers.asked.size();
                step.act(*this);
                if (shut.empty()) {
                    int questions = 0;
                    for (size_t q = asked; q < mAnswers.asked.size(); ++q)
                        questions += mAnswers.asked[q].rfind("Supprimer l'opération", 0) == 0;
                    EXPECT_EQ(questions, step.questions) << "the pairs' deletions asked";
                }
                Counts expected = step.left;
                if (after == kUndo || after == kOpenedThenUndo) {
                    if (after == kOpenedThenUndo) {
                        for (const int i : shut)
                            OpenAccount(i);
                        After("the closed accounts opened");
                    }
                    EXPECT_TRUE(UndoIn(step.compte));
                    expected = chain;
                } else if (after == kUndoRedo) {
                    EXPECT_TRUE(UndoIn(step.compte));
                    EXPECT_TRUE(UndoIn(step.compte));
                } else if (after == kUndoInLivret) {
                    UndoIn(kLivret);
                }
                Settle(name);
                if (after != kUndoInLivret)
                    for (int i = 0; i < kComptes; ++i) {
                        int count = 0;
                        for (const Live& each : Operations(i))
                            count += NameOf(each.record.label) == "P1";
                        EXPECT_EQ(count, expected[size_t(i)]) << "P1 in " << kNames[i];
                    }
                StopDesktop();
            }
}

// The same chain synchronised, then a half deleted on handheld D with its other half, a sync: the
// rest of the chain goes with it.
TEST_F(RegisterPairRows, ADeletionInAChainOnTheHandheldLeavesNoHalfAlone)
{
    DeleteOnHandheldInAChain("the far end deleted with its other half", kEpargne, -1, true);
    DeleteOnHandheldInAChain("the middle deleted with its other half", kDollars, +1, true);
}

// The handheld links a chain's middle to the far end only and holds the first transfer plain. The
// middle deleted alone (Non to its linked half): both of its pairs end, the first transfer (found
// on the desktop by the middle's link) and the far end each kept as a plain operation. The first
// transfer deleted (held plain, nothing asked, nothing else deleted): its pair ends, the middle
// stays the transfer of its other pair, whole, with the far end.
TEST_F(RegisterPairRows, AChainsMiddleOrFirstTransferDeletedOnTheHandheldLeavesNoHalfAlone)
{
    DeleteOnHandheldInAChain("the middle deleted alone", kDollars, +1, false, {0, 1, 0, 1});
    DeleteOnHandheldInAChain("the first transfer deleted with its other half", kLivret, -1, true,
                             {0, 1, 1, 0});
}

// The same chain's middle moved on handheld D to Courant, a sync: both of its pairs pass to the new
// place (Livret -> Courant -> Epargne), the first transfer found on the desktop by the link.
TEST_F(RegisterPairRows, AChainsMiddleMovedOnTheHandheldKeepsBothPairs)
{
    Start();
    for (const int i : {kLivret, kDollars, kEpargne, kCourant})
        OpenAccount(i);
    MakeChainThroughDollars();
    SyncD();
    OnD(
        "P1", +1,
        [&](CDazodoDataStore& store, int index) {
            store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
            store.Entry().comptePos = int16_t(
                store.PositionOf(kKindCompte, store.FindById(kKindCompte, ToFileId(mIds[kCourant]), 0, 0)));
            store.CommitOperation(index, 1);
        },
        kDollars);
    SyncD();
    Settle("the middle moved to Courant");
    const std::array<int, kComptes> left{1, 1, 0, 1};
    for (int i = 0; i < kComptes; ++i) {
        int count = 0;
        for (const Live& each : Operations(i))
            count += NameOf(each.record.label) == "P1";
        EXPECT_EQ(count, left[size_t(i)]) << "P1 in " << kNames[i];
    }
    StopDesktop();
}

// A change of a counterpart posted to its transfer's closed account, then a change on the
// handheld of either half, a sync, the transfer's account opened: one pair.
TEST_F(RegisterPairRows, APostedChangeMetByAHandheldSyncKeepsThePair)
{
    struct Row {
        const char* name;
        bool deletion; // the posted change is the counterpart's deletion
        int sign;      // the half changed on the handheld
        std::function<void(CDazodoDataStore&, int)> change;
    };
    const auto amount = [](CDazodoDataStore& store, int index) {
        store.BeginExistingEntry(index);
        store.Entry().montant = 8000;
        store.CommitOperation(index, 1);
    };
    const auto label = [](CDazodoDataStore& store, int index) {
        store.BeginExistingEntry(index);
        SetDazodoText(store.Entry().libelle, "P1 Poche");
        store.CommitOperation(index, 1);
    };
    const auto day = [](CDazodoDataStore& store, int index) {
        store.BeginExistingEntry(index);
        store.Entry().date = store.Entry().dateValeur = store.Entry().date - 2 * 86400;
        store.CommitOperation(index, 1);
    };
    const auto tick = [](CDazodoDataStore& store, int index) {
        store.TickOperation(index, store.Data().operations[size_t(index)].date);
    };
    const Row rows[] = {
        {"the transfer's amount", false, -1, amount},
        {"the transfer's label", false, -1, label},
        {"the transfer's day", false, -1, day},
        {"the transfer ticked", false, -1, tick},
        {"the counterpart's amount", false, +1, amount},
        {"the counterpart's label", false, +1, label},
        {"a deletion, the transfer's amount", true, -1, amount},
        {"a deletion, the transfer ticked", true, -1, tick},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        OpenAccount(kCourant);
        OpenAccount(kEpargne);
        Transfer(kCourant, kEpargne, "P1", 70.0, mToday - 86400);
        SyncD();
        OpenAccount(kEpargne);
        if (row.deletion)
            DeleteHalf(kEpargne, "P1", +1);
        else
            EditHalf(kEpargne, "P1", +1, "90,00");
        OnD("P1", row.sign, row.change);
        SyncD();
        OpenAccount(kEpargne);
        OpenAccount(kCourant);
        After("Courant opened");
        Settle(row.name);
        StopDesktop();
    }
}

// A chain (Livret -> Epargne -> Courant) synchronised, then one member's day, amount, label, tick
// or category changed on handheld D, a sync (seeds 215, 1021, 1012, 2012): the sync writes it by
// the desktop's own rule, as a register's change of that member does. A change of the middle or of
// the far end reaches both pairs, and so does one of the first transfer (through the middle, on to
// the far end); a tick never travels, nor a category from a counterpart to its transfer. Also with a
// change posted on the desktop before the sync and waiting: the middle's label (an "F" in Livret,
// an "M" in Courant, both closed) or the first transfer's (an "M" in Epargne, closed): it is made
// first, without a question (nobody answers the sync's), and the handheld's goes over it.
TEST_F(RegisterPairRows, AChainMetByAHandheldChangeStaysTwoWholePairs)
{
    enum Field { kDay, kAmount, kLabel, kTick, kCategory };
    const char* const fieldNames[] = {"day", "amount", "label", "tick", "category"};
    struct Member {
        const char* name;
        int compte, sign;
    };
    const Member members[] = {
        {"the first transfer", kLivret, -1}, {"the middle", kEpargne, +1}, {"the far end", kCourant, -1}};
    for (int m = 0; m < 3; ++m)
        for (int field = kDay; field <= kCategory; ++field)
            for (const int waiting : {0, 1, 2}) {
                const Member& member = members[m];
                const char* const posted[] = {"", ", the middle's label posted before",
                                              ", the first transfer's label posted before"};
                const std::string row =
                    std::string(member.name) + "'s " + fieldNames[field] + posted[waiting];
                SCOPED_TRACE(row);
                Start();
                const int32_t day = mToday - 86400, newDay = day - 3 * 86400;
                MakeChain();
                if (waiting == 1) {
                    CloseAccount(kLivret);
                    CloseAccount(kCourant);
                    EditHalf(kEpargne, "P1", +1, "", "", "P1 Bureau");
                } else if (waiting == 2) {
                    CloseAccount(kEpargne);
                    EditHalf(kLivret, "P1", -1, "", "", "P1 Bureau");
                }
                // The label each member has once the posted change is made: a change of the
                // middle posted reaches both of its pairs, one of the first transfer goes on from
                // the middle to the far end.
                const auto labelOf = [&](int) { return waiting == 0 ? "P1 op" : "P1 Bureau"; };
                SyncD();
                std::string category;
                OnD(
                    "P1", member.sign,
                    [&](CDazodoDataStore& store, int index) {
                        if (field == kTick) {
                            store.TickOperation(index, store.Data().operations[size_t(index)].date);
                            return;
                        }
                        store.BeginExistingEntry(index);
                        SaisieEntry& e = store.Entry();
                        if (field == kDay)
                            e.date = e.dateValeur = e.date - 3 * 86400;
                        else if (field == kAmount)
                            e.montant = 12345;
                        else if (field == kLabel)
                            SetDazodoText(e.libelle, "P1 Poche");
                        else
                            category = PickOtherCategory(store, index);
                        store.CommitOperation(index, 1);
                    },
                    member.compte);
                SyncD();
                Settle(row);
                // What each member holds now: the member's change, and what reached the others.
                const Live first = Find(kLivret, "P1"), middle = Find(kEpargne, "P1"),
                           far = Find(kCourant, "P1");
                const Live* held[] = {&first, &middle, &far};
                // A change of the chain's label, day or amount reaches every member.
                const bool pairField = field == kDay || field == kAmount || field == kLabel;
                for (int k = 0; k < 3; ++k) {
                    const OperationRecord& r = held[k]->record;
                    SCOPED_TRACE(std::string("the chain's ") + members[k].name);
                    const bool changed = pairField || k == m;
                    EXPECT_EQ(r.date.Stored(), field == kDay && changed ? newDay : day);
                    EXPECT_EQ(std::string(PStringView(r.label)),
                              field == kLabel && changed ? "P1 Poche" : labelOf(k));
                    EXPECT_EQ(r.state == kStatePointe, field == kTick && k == m);
                    if (field == kCategory && k <= m) {
                        Str255 name;
                        if (r.categoryId != 0)
                            Compte(members[k].compte).GetCategoriesSet().GetName(r.categoryId, name);
                        EXPECT_EQ(name.ToUtf8(), k == m ? category : std::string())
                            << "a category reaches no transfer of its counterpart";
                    }
                }
                // The amounts: 123,45 in the member's currency, the others converted; `euros` the
                // first transfer's.
                const double euros =
                    field == kAmount ? -ToEuros(member.compte, 123.45) : ToEuros(kLivret, -262.54);
                EXPECT_NEAR(first.record.amount, FromEuros(kLivret, euros), 0.011);
                EXPECT_NEAR(middle.record.amount, FromEuros(kEpargne, -euros), 0.011);
                EXPECT_NEAR(far.record.amount, FromEuros(kCourant, euros), 0.011);
                StopDesktop();
            }
}

// A chain's middle deleted on handheld D with its other half there (« Oui »: the far end, its
// pair on D), a sync: the chain ends as the middle deleted in its register (« Oui » to its far
// end) leaves it, every account opened again with every event carried out: the sync deletes by
// the desktop's own rule, whatever that rule does inside a chain. (A half deleted alone on D keeps
// its other half as a plain operation: the handheld's own answer, not the register's.)
TEST_F(RegisterPairRows, AChainsMiddleDeletedOnAHandheldEndsAsDeletedInItsRegister)
{
    // What is left of "P1" in the three accounts: each half there, its amount, day and side.
    const auto reopened = [this] {
        for (int i = 0; i < kComptes; ++i)
            CloseAccount(i);
        mDialogs.everyEvent = true;
        for (int pass = 0; pass < 2; ++pass)
            for (const int i : {kLivret, kEpargne, kCourant}) {
                CloseAccount(i);
                OpenAccount(i);
            }
        mDialogs.everyEvent = false;
        std::ostringstream held;
        for (const int i : {kLivret, kEpargne, kCourant}) {
            held << kNames[i] << ":";
            for (const Live& each : Operations(i))
                if (NameOf(each.record.label) == "P1")
                    held << " " << AmountText(each.record.amount) << " " << DayText(each.record.date.Stored())
                         << (each.record.targetId != 0 && each.record.transferLink != 0 ? " transfer" : "")
                         << (each.record.counterpartNumber != 0 ? " counterpart" : "");
            held << "; ";
        }
        return held.str();
    };
    Start();
    MakeChain();
    SelectRows(kEpargne, {Find(kEpargne, "P1").position});
    Menu(kEpargne, kCmdClear);
    const std::string inRegister = reopened();
    StopDesktop();

    Start();
    MakeChain();
    SyncD();
    OnD(
        "P1", +1, [](CDazodoDataStore& store, int index) { store.DeleteOperation(index, true); }, kEpargne);
    SyncD();
    EXPECT_EQ(reopened(), inRegister);
    StopDesktop();
}

// The counterpart's deletion or change undone and redone, in either window, both open: never
// refused, both halves back each time.
TEST_F(RegisterPairRows, AnUndoOfACounterpartsStepIsNeverRefusedWhenNothingChangedSince)
{
    struct Row {
        const char* name;
        std::function<void(RegisterPairRows&)> step;
        std::vector<int> undos; // the windows of each Annuler / Refaire in turn
        std::function<void(RegisterPairRows&)> then = nullptr;
        bool mayRefuse = false; // a later step changed the transfer's account: a refusal is right
    };
    // The counterpart deleted, then the transfer's account closed: closing changes no pair.
    const auto deletedThenClosed = [](RegisterPairRows& t) {
        t.DeleteHalf(kEpargne, "P1", +1);
        t.CloseAccount(kCourant);
    };
    const Row rows[] = {
        {"a deletion undone, the transfer's account closed", deletedThenClosed, {kEpargne}},
        {"a deletion undone and redone, the transfer's account closed",
         deletedThenClosed,
         {kEpargne, kEpargne}},
        {"a deletion undone, the transfer's account closed, then opened",
         deletedThenClosed,
         {kEpargne},
         [](RegisterPairRows& t) { t.OpenAccount(kCourant); }},
        {"a deletion undone, the transfer's account closed, its file changed by an opening with events",
         [](RegisterPairRows& t) {
             t.DeleteHalf(kEpargne, "P1", +1);
             t.CloseAccount(kCourant);
             t.Transfer(kEpargne, kCourant, "P2", 12.5, t.mToday - 86400);
             t.mDialogs.everyEvent = true;
             t.OpenAccount(kCourant);
             t.mDialogs.everyEvent = false;
             t.CloseAccount(kCourant);
         },
         {kEpargne},
         nullptr,
         true},
        {"a deletion undone", [](RegisterPairRows& t) { t.DeleteHalf(kEpargne, "P1", +1); }, {kEpargne}},
        {"a deletion undone and redone",
         [](RegisterPairRows& t) { t.DeleteHalf(kEpargne, "P1", +1); },
         {kEpargne, kEpargne, kEpargne}},
        {"an amount undone and redone",
         [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", +1, "30,00"); },
         {kEpargne, kEpargne, kEpargne}},
        {"an amount in each window, undone alternating",
         [](RegisterPairRows& t) {
             t.EditHalf(kEpargne, "P1", +1, "30,00");
             t.EditHalf(kCourant, "P1", -1, "35,00");
         },
         {kCourant, kCourant}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        OpenAccount(kDollars);
        OpenAccount(kEpargne);
        OpenAccount(kCourant);
        Transfer(kCourant, kEpargne, "P1", 25.0, mToday - 86400);
        row.step(*this);
        for (const int i : row.undos) {
            const bool done = UndoIn(i);
            EXPECT_TRUE(done || row.mayRefuse) << "Annuler in " << kNames[i];
        }
        if (row.then)
            row.then(*this);
        Settle(row.name);
        StopDesktop();
    }
}

// Livret's "P1" 774,34 to Courant, its counterpart there given "Viremt" to Epargne (a chain over
// three currencies), the three accounts open.
void StartChainThroughCourant(RegisterPairRows& t)
{
    t.Start();
    t.OpenAccount(kLivret);
    t.Transfer(kLivret, kCourant, "P1", 774.34, t.mToday - 86400);
    t.OpenAccount(kCourant);
    t.After("Courant opened");
    t.mDialogs.chosenDestination = t.mTargets[kCourant][kEpargne];
    t.OpenAccount(kEpargne);
    t.Edit(kCourant, t.Find(kCourant, "P1").position,
           [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
    t.Acted(kCourant, {"P1"});
    t.After("the counterpart made a transfer on");
}

// Livret's "P1" given 800,00 on handheld D, a sync before and after.
void FirstTransferOnHandheld(RegisterPairRows& t)
{
    t.SyncD();
    t.OnD(
        "P1", -1,
        [](CDazodoDataStore& store, int index) {
            store.BeginExistingEntry(index);
            store.Entry().montant = 80000;
            store.CommitOperation(index, 1);
        },
        kLivret);
    t.SyncD();
}

// A counterpart made a transfer on (a chain over three currencies), then "Editer..." on several
// rows with a new day in the far account, or the middle changed, or the first transfer (in its
// register with every account open, on the handheld, over a far end's change posted into the
// closed middle): each of the two pairs whole, the latest change the chain's.
TEST_F(RegisterPairRows, EachPairOfAChainStaysWhole)
{
    struct Row {
        const char* name;
        std::function<void(RegisterPairRows&)> step;
        double firstAmount = 0.0; // the first transfer's amount once settled, when the row sets it
    };
    const auto onHandheld = FirstTransferOnHandheld;
    const Row rows[] = {
        {"the first transfer's label",
         [](RegisterPairRows& t) { t.EditHalf(kLivret, "P1", 0, "", "", "P1 DC"); }},
        {"the first transfer's amount on the handheld", onHandheld, -800.0},
        {"the far end's amount posted into the closed middle, then the first transfer's on the handheld",
         [&](RegisterPairRows& t) {
             t.CloseAccount(kCourant);
             t.EditHalf(kEpargne, "P1", 0, "950,00");
             t.CloseAccount(kEpargne);
             onHandheld(t);
         },
         -800.0},
        {"the far end's amount posted into the closed middle, the first transfer's in its register",
         [](RegisterPairRows& t) {
             t.CloseAccount(kCourant);
             t.EditHalf(kEpargne, "P1", 0, "950,00");
             t.OpenAccount(kCourant);
             t.EditHalf(kLivret, "P1", 0, "800,00");
         },
         -800.0},
        {"Editer... on two rows at the far end", [](RegisterPairRows& t) { t.EditSeveralWithL0(kEpargne); }},
        {"Editer... on two rows in the middle's account",
         [](RegisterPairRows& t) { t.EditSeveralWithL0(kCourant); }},
        {"the middle's day", [](RegisterPairRows& t) { t.EditHalf(kCourant, "P1", 0, "", "20/11/26"); }},
        {"the first transfer's day",
         [](RegisterPairRows& t) { t.EditHalf(kLivret, "P1", 0, "", "20/11/26"); }},
        {"the first transfer's amount", [](RegisterPairRows& t) { t.EditHalf(kLivret, "P1", 0, "700,00"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartChainThroughCourant(*this);
        row.step(*this);
        Settle(row.name);
        if (row.firstAmount != 0.0) {
            EXPECT_NEAR(Find(kLivret, "P1").record.amount, row.firstAmount, 0.005)
                << "the latest change lost";
        }
        const std::string label(PStringView(Find(kLivret, "P1").record.label));
        for (const int i : {kCourant, kEpargne})
            EXPECT_EQ(std::string(PStringView(Find(i, "P1").record.label)), label) << kNames[i];
        StopDesktop();
    }
}

// The same chain, the middle's account (Courant) closed: the far end deleted or changed, and the
// first transfer changed or deleted in its register, each posted into Courant, in either order.
// Once every event is carried out both pairs are whole, or gone together: the later of a deletion
// and a change decides the chain. The chain deleted from its first transfer with every account
// open comes back whole by the undo posted into the closed middle, as the later change gives it.
TEST_F(RegisterPairRows, AChainsPairsStayWholeWhenBothChangeWhileTheMiddleIsClosed)
{
    struct Row {
        const char* name;
        std::function<void(RegisterPairRows&)> step;
        bool gone;                // the chain deleted whole, else every half there
        double firstAmount = 0.0; // the first transfer's amount once settled, when the row sets it
    };
    const auto firstsDay = [](RegisterPairRows& t) { t.EditHalf(kLivret, "P1", 0, "", "20/11/26"); };
    const auto firstsAmount = [](RegisterPairRows& t) { t.EditHalf(kLivret, "P1", 0, "700,00"); };
    const auto firstDeleted = [](RegisterPairRows& t) { t.DeleteHalf(kLivret, "P1", 0); };
    const auto farDeleted = [](RegisterPairRows& t) { t.DeleteHalf(kEpargne, "P1", 0); };
    const auto farsAmount = [](RegisterPairRows& t) { t.EditHalf(kEpargne, "P1", 0, "950,00"); };
    const auto firstsOnHandheld = FirstTransferOnHandheld;
    const auto both = [](auto first, auto second) {
        return [=](RegisterPairRows& t) {
            t.CloseAccount(kCourant);
            first(t);
            second(t);
        };
    };
    const Row rows[] = {
        {"the first transfer's day, then the far end deleted", both(firstsDay, farDeleted), true},
        {"the far end deleted, then the first transfer's day", both(farDeleted, firstsDay), false},
        {"the first transfer's amount, then the far end deleted", both(firstsAmount, farDeleted), true},
        {"the far end deleted, then the first transfer's amount", both(farDeleted, firstsAmount), false,
         -700.0},
        {"the first transfer's amount, then the far end's", both(firstsAmount, farsAmount), false},
        {"the far end's amount, then the first transfer's", both(farsAmount, firstsAmount), false, -700.0},
        {"the far end deleted, then the first transfer's amount on the handheld",
         both(farDeleted, firstsOnHandheld), false, -800.0},
        {"the first transfer's amount on the handheld, then the far end deleted",
         [&](RegisterPairRows& t) {
             t.CloseAccount(kCourant);
             firstsOnHandheld(t);
             t.OpenAccount(kEpargne);
             farDeleted(t);
         },
         true},
        {"the first transfer deleted, then the far end's amount", both(firstDeleted, farsAmount), true},
        {"the far end's amount, then the first transfer deleted", both(farsAmount, firstDeleted), true},
        {"the first transfer deleted with the chain, its deletion undone, then its amount",
         [=](RegisterPairRows& t) {
             firstDeleted(t);
             t.CloseAccount(kCourant);
             EXPECT_TRUE(t.UndoIn(kLivret));
             firstsAmount(t);
         },
         false, -700.0},
        {"the first transfer deleted with the chain, the far end's account closed, its deletion "
         "undone, then its day",
         [=](RegisterPairRows& t) {
             firstDeleted(t);
             t.CloseAccount(kEpargne);
             t.CloseAccount(kCourant);
             EXPECT_TRUE(t.UndoIn(kLivret));
             firstsDay(t);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartChainThroughCourant(*this);
        row.step(*this);
        Settle(row.name);
        bool left = true; // every half there as the row wants it
        for (const int i : {kLivret, kCourant, kEpargne}) {
            int count = 0;
            for (const Live& each : Operations(i))
                count += NameOf(each.record.label) == "P1";
            EXPECT_EQ(count, row.gone ? 0 : 1) << "P1 in " << kNames[i];
            left = left && count == (row.gone ? 0 : 1);
        }
        if (row.firstAmount != 0.0 && left) {
            EXPECT_NEAR(Find(kLivret, "P1").record.amount, row.firstAmount, 0.005)
                << "the latest change lost";
        }
        StopDesktop();
    }
}

TEST_F(RegisterPairWalk, EveryPairStaysWholeWhicheverSideTheRegisterChanges)
{
    // 2, 7, 19 and 25 found faults once (rows of RegisterPairRows); 1007 and 1021 a chain's first
    // transfer changed that stopped at the middle; 9242 a chain's first transfer changed, then its
    // far end deleted, both waiting in the closed middle's account.
    for (const uint32_t seed : TestSeeds({1u, 2u, 3u, 7u, 19u, 25u, 1007u, 1021u, 9242u})) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Fresh();
        if (!Walk(AnnouncedSeed(seed), 60))
            break;
    }
}

// A pair Epargne -> Courant synchronised, Courant taken out of the group (« Retirer du groupe »),
// then on handheld D Epargne's transfer changed or deleted, one sync or several, with a change
// of the transfer already posted into closed Courant or not; Courant put back in the group and
// opened: the pair as the last change made it.
enum OutsideChange { kAmount, kLabel, kDelete, kOther }; // kOther: Epargne's own "L0" a day earlier
struct OutsideRow {
    const char* name;
    bool posted; // a change of the transfer posted into closed Courant first
    std::vector<OutsideChange> changes;
    bool madeClosed = false; // the transfer made with Courant closed and synchronised so, its
                             // counterpart made at Courant's opening after the sync
    bool keptPlain = false;  // the deletion leaves Courant's half as a plain operation
};

void RunOutsideRows(RegisterPairRows& t, const std::vector<OutsideRow>& rows)
{
    for (const OutsideRow& row : rows) {
        SCOPED_TRACE(row.name);
        t.Start();
        t.OpenAccount(kEpargne);
        if (!row.madeClosed)
            t.OpenAccount(kCourant);
        t.Transfer(kEpargne, kCourant, "P1", 100.0, t.mToday - 86400);
        t.SyncD();
        t.OpenAccount(kEpargne);
        if (row.madeClosed) {
            t.OpenAccount(kCourant);
            t.CloseAccount(kCourant);
        }
        if (row.posted)
            t.EditHalf(kEpargne, "P1", -1, "110,00");
        t.TakeOutOfGroup(kCourant);
        std::string label = "P1 op";
        double amount = row.posted ? 110.0 : 100.0;
        bool gone = false;
        int n = 0;
        for (const OutsideChange change : row.changes) {
            t.StopDesktop();
            t.OnD(
                change == kOther ? "L0" : "P1", -1,
                [&](CDazodoDataStore& store, int index) {
                    if (change == kDelete) {
                        store.DeleteOperation(index, true);
                        return;
                    }
                    store.BeginExistingEntry(index);
                    SaisieEntry& e = store.Entry();
                    if (change == kAmount)
                        e.montant = uint32_t(8500 + 100 * n);
                    else if (change == kLabel)
                        SetDazodoText(e.libelle, "P1 Poche");
                    else
                        e.date = e.dateValeur = e.date - 86400;
                    store.CommitOperation(index, uint32_t(t.mNow));
                },
                kEpargne);
            if (change == kDelete)
                gone = true;
            else if (change == kAmount)
                amount = 85.0 + n;
            else if (change == kLabel)
                label = "P1 Poche";
            ++n;
            t.Sync();
            t.StartDesktop();
        }
        t.PutBackInGroup(kCourant);
        t.OpenAccount(kCourant);
        t.OpenAccount(kEpargne);
        t.After("Courant put back in the group and opened");
        t.Settle(row.name);
        for (const int i : {kEpargne, kCourant}) {
            std::vector<Live> found;
            for (const Live& each : t.Operations(i))
                if (NameOf(each.record.label) == "P1")
                    found.push_back(each);
            const bool left = !gone || (row.keptPlain && i == kCourant);
            ASSERT_EQ(found.size(), left ? 1u : 0u) << "P1 in " << kNames[i];
            if (gone) {
                if (left) {
                    EXPECT_EQ(found[0].record.counterpartNumber, 0) << "P1 in Courant is still a counterpart";
                }
                continue;
            }
            EXPECT_EQ(std::string(PStringView(found[0].record.label)), label) << kNames[i];
            EXPECT_NEAR(found[0].record.amount, i == kEpargne ? -amount : amount, 0.005) << kNames[i];
        }
        t.StopDesktop();
    }
}

TEST_F(RegisterPairRows, ATransfersChangeSyncedWhileItsCounterpartsAccountIsOutOfTheGroupReachesIt)
{
    RunOutsideRows(
        *this,
        {
            {"an amount", false, {kAmount}},
            {"a deletion", false, {kDelete}},
            {"an amount then a label", false, {kAmount, kLabel}},
            {"a posted change, then an amount", true, {kAmount}},
            {"a posted change, then a deletion", true, {kDelete}},
            {"a posted change, then a label and an amount", true, {kLabel, kAmount}},
            {"a posted change, a deletion, then two syncs of another entry", true, {kDelete, kOther, kOther}},
            {"an amount, then two syncs of another entry", false, {kAmount, kOther, kOther}},
            {"made closed, then an amount", false, {kAmount}, true},
            {"made closed, a posted change, then a label", true, {kLabel}, true},
            // Held plain by the handheld, deleted there alone: the counterpart stays plain in
            // Courant (seeds 1001 and 3087 of the walk with files put back).
            {"made closed, then a deletion", false, {kDelete}, true, true},
            {"made closed, a posted change, then a deletion", true, {kDelete}, true, true},
        });
}

// An account's files put back from a copy taken before some of its entries, then a sync that
// writes those entries back from the handheld: an entry takes back a link only from the lonely
// end of its own pair, never from a counterpart whose transfer is kept in an account out of the
// group, nor from the pair of another entry written back with it.
struct WrittenBackRow {
    const char* name;
    int putBack;    // the account whose files are put back
    int outOfGroup; // the account taken out of the group for the sync, or kNone
    std::function<void(RegisterPairRows&)> entries;             // made after the copy, every account open
    std::vector<std::pair<int, std::string>> plain;             // entries that stay plain operations
    std::function<void(RegisterPairRows&)> afterSync = nullptr; // then, after a sync
};

void RunWrittenBackRows(RegisterPairRows& t, const std::vector<WrittenBackRow>& rows)
{
    for (const WrittenBackRow& row : rows) {
        SCOPED_TRACE(row.name);
        t.Start();
        t.CopyFiles(row.putBack, false);
        for (int i = 0; i < kComptes; ++i)
            t.OpenAccount(i);
        row.entries(t);
        t.SyncD();
        if (row.afterSync) {
            row.afterSync(t);
            t.CloseAccount(row.putBack);
        }
        t.CopyFiles(row.putBack, true);
        if (row.outOfGroup != kNone)
            t.TakeOutOfGroup(row.outOfGroup);
        t.SyncD();
        if (row.outOfGroup != kNone)
            t.PutBackInGroup(row.outOfGroup);
        t.Settle(row.name);
        for (const auto& [i, name] : row.plain) {
            const Live found = t.Find(i, name);
            EXPECT_EQ(found.record.targetId, 0) << name << " in " << kNames[i] << " was made a transfer";
            EXPECT_EQ(found.record.counterpartNumber, 0)
                << name << " in " << kNames[i] << " was made a counterpart";
        }
        t.StopDesktop();
    }
}

TEST_F(RegisterPairRows, AnEntryWrittenBackAfterItsFilesWerePutBackTakesOnlyItsOwnPair)
{
    const auto dollarsPair = [](RegisterPairRows& t) {
        // Livret's 100,00 £ are 115,00 € and 143,75 $ at the group's rates: Courant's "L1" of
        // that day is opposite to Dollars' "P1" by day, sign and amount.
        const int32_t day = t.mToday - 2 * 86400;
        t.Transfer(kLivret, kDollars, "P1", 100.0, day);
        t.Enter(kCourant, kNone, "L1 op", 115.0, day);
    };
    const auto entryAndTransfer = [](RegisterPairRows& t) {
        const int32_t day = t.mToday - 2 * 86400;
        t.Enter(kLivret, kNone, "L1 op", 20.0, day);
        t.Transfer(kLivret, kEpargne, "P2", 20.0, day);
    };
    RunWrittenBackRows(
        *this,
        {
            // Dollars' "P1" is the counterpart of Livret's transfer: with Livret out of the group
            // it is no lonely end, and Courant's "L1" stays plain.
            {"its transfer out of the group", kCourant, kLivret, dollarsPair, {{kCourant, "L1"}}},
            {"the same, both accounts in the group", kCourant, kNone, dollarsPair, {{kCourant, "L1"}}},
            // Livret's plain "L1" and its transfer "P2" to Epargne, of one day and one amount,
            // both written back: "P2" takes back its own counterpart, "L1" stays plain.
            {"an entry written back before the transfer",
             kLivret,
             kNone,
             entryAndTransfer,
             {{kLivret, "L1"}}},
            {"the same, Dollars out of the group", kLivret, kDollars, entryAndTransfer, {{kLivret, "L1"}}},
            // Livret's "L1" written back alone, its transfer "P2" made after the handheld's sync
            // and lost with the file: another amount is another entry.
            {"an entry of the day of another amount",
             kLivret,
             kNone,
             [](RegisterPairRows& t) { t.Enter(kLivret, kNone, "L1 op", 80.0, t.mToday - 2 * 86400); },
             {{kLivret, "L1"}},
             [](RegisterPairRows& t) {
                 t.OpenAccount(kLivret);
                 t.OpenAccount(kEpargne);
                 t.Transfer(kLivret, kEpargne, "P2", 20.0, t.mToday - 2 * 86400);
                 // Epargne's half stands as the put back leaves it.
                 t.mAnswers.declined.insert("P2");
             }},
            // Livret's counterpart deleted with Epargne closed (its transfer's deletion posted
            // there), then Livret's files put back: written back from the handheld, it stays plain,
            // as the transfer goes at Epargne's opening.
            {"a counterpart whose transfer's deletion waits",
             kLivret,
             kNone,
             [](RegisterPairRows& t) { t.Transfer(kEpargne, kLivret, "P1", 100.0, t.mToday - 2 * 86400); },
             {{kLivret, "P1"}},
             [](RegisterPairRows& t) {
                 t.OpenAccount(kLivret);
                 t.DeleteHalf(kLivret, "P1", +1);
             }},
        });
}

// A transfer the handheld holds plain (synchronised while its counterpart's account was out of
// the group), changed there then (the change posted into that account), then deleted there alone
// once the account is back in the group: the counterpart stays, plain, once.
TEST_F(RegisterPairRows, ACounterpartKeptPlainByASyncTakesTheChangePostedBeforeIt)
{
    Start();
    OpenAccount(kCourant);
    OpenAccount(kEpargne);
    Transfer(kCourant, kEpargne, "P1", 100.0, mToday - 86400);
    SyncD();
    TakeOutOfGroup(kEpargne);
    SyncD();
    StopDesktop();
    OnD(
        "P1", -1,
        [&](CDazodoDataStore& store, int index) {
            store.BeginExistingEntry(index);
            store.Entry().montant = 12000;
            store.CommitOperation(index, uint32_t(mNow));
        },
        kCourant);
    Sync();
    StartDesktop();
    PutBackInGroup(kEpargne);
    StopDesktop();
    OnD(
        "P1", -1, [](CDazodoDataStore& store, int index) { store.DeleteOperation(index, true); }, kCourant);
    Sync();
    StartDesktop();
    Settle("the transfer deleted on the handheld");
    int left = 0;
    for (const Live& each : Operations(kEpargne))
        if (NameOf(each.record.label) == "P1") {
            ++left;
            EXPECT_EQ(each.record.counterpartNumber, 0) << "P1 in Epargne is still a counterpart";
        }
    EXPECT_EQ(left, 1) << "P1 in Epargne";
    StopDesktop();
}

// What a sync leaves in the desktop's files is what the desktop's next start knows them as: a
// sync that changed one account, or none, leaves no account's files "changed behind"; files put
// back from a copy (before the sync or after it) are still met as put back, and the notice of
// transfers left alone names only the halves whose other side no file holds, an account out of
// the group holding its sides as any other.
TEST_F(RegisterPairRows, AfterASyncOnlyFilesReallyPutBackAreSaidAndOnlyLoneHalvesNamed)
{
    enum PutBack { kNoPutBack, kBeforeTheSync, kAfterTheSync };
    struct Row {
        const char* name;
        bool courantOut; // « Retirer du groupe » of Courant, whose "P1" is Epargne's counterpart
        bool handheld;   // the sync carries a handheld change of Epargne's "L0"
        PutBack livret;  // Livret's files put back from a copy taken before its "P2" was made
    };
    const Row rows[] = {
        {"a sync that changes one account", false, true, kNoPutBack},
        {"a sync that changes nothing", false, false, kNoPutBack},
        {"a sync that changes one account, an account out of the group", true, true, kNoPutBack},
        {"files put back after a sync", false, true, kAfterTheSync},
        {"files put back before a sync", false, true, kBeforeTheSync},
        {"files put back before a sync that changes nothing", false, false, kBeforeTheSync},
        {"files put back after a sync, an account out of the group", true, true, kAfterTheSync},
        {"files put back before a sync, an account out of the group", true, true, kBeforeTheSync},
    };
    const auto copyOf = [this](const char* type) {
        return mRoot / "mis de cote" / (std::string("Livret") + type);
    };
    const auto lone = [this] {
        std::vector<std::string> said;
        for (const std::string& alert : mAnswers.alerts)
            if (alert.find("n'ont plus l'autre côté de leur virement") != std::string::npos)
                said.push_back(alert);
        return said;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        for (const int i : {kCourant, kEpargne, kLivret})
            OpenAccount(i);
        Transfer(kEpargne, kCourant, "P1", 100.0, mToday - 86400);
        CloseAccount(kLivret);
        std::filesystem::create_directories(copyOf(".CPT").parent_path());
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::copy_file(mRoot / (std::string("Livret") + type), copyOf(type),
                                       std::filesystem::copy_options::overwrite_existing);
        OpenAccount(kLivret);
        Transfer(kLivret, kEpargne, "P2", 50.0, mToday - 86400);
        SyncD();
        if (row.courantOut)
            TakeOutOfGroup(kCourant);
        StopDesktop();
        const auto putBack = [&] {
            for (const char* type : {".CPT", ".RSC"})
                std::filesystem::copy_file(copyOf(type), mRoot / (std::string("Livret") + type),
                                           std::filesystem::copy_options::overwrite_existing);
        };
        if (row.livret == kBeforeTheSync)
            putBack();
        if (row.handheld)
            OnD(
                "L0", -1,
                [this](CDazodoDataStore& store, int index) {
                    store.BeginExistingEntry(index);
                    store.Entry().montant = 4200;
                    store.CommitOperation(index, uint32_t(mNow));
                },
                kEpargne);
        Sync();
        if (row.livret == kAfterTheSync)
            putBack();
        // Virelle started again: a new run, which knows the files' versions from the group alone.
        ForgetCompteFilesLeft();
        mAnswers.alerts.clear();
        StartDesktop();
        const bool putBackSeen = row.livret != kNoPutBack;
        EXPECT_EQ(CurrentGroupe->FilesPutBackSeen(), putBackSeen);
        const std::vector<std::string> said = lone();
        std::string all;
        for (const std::string& one : said)
            all += one + "\n";
        // Livret's copy holds no "P2": Epargne's counterpart is named when the files leave it
        // alone (a sync that met the copy writes the handheld's transfer back); nothing else is.
        int p2[kComptes] = {};
        for (const int i : {kEpargne, kLivret}) {
            OpenAccount(i);
            for (const Live& each : Operations(i))
                p2[i] += NameOf(each.record.label) == "P2";
        }
        EXPECT_EQ(p2[kEpargne], 1);
        if (putBackSeen && p2[kLivret] == 0) {
            EXPECT_EQ(said.size(), 1u) << all;
            EXPECT_NE(all.find("compte «\u00A0Livret"), std::string::npos) << all;
            EXPECT_NE(all.find("P2 op"), std::string::npos) << all;
            EXPECT_EQ(all.find("P1"), std::string::npos) << all;
        } else {
            EXPECT_EQ(p2[kLivret], 1);
            EXPECT_TRUE(said.empty()) << all;
        }
        StopDesktop();
    }
}

std::vector<std::string> gSyncTrace;
void KeepSyncTrace(const char* line)
{
    gSyncTrace.emplace_back(line);
}

// A sync that repairs a damaged account names the counterparts left without their transfer; one
// whose transfer an account out of the group holds has it, and is not named.
TEST_F(RegisterPairRows, ASyncsRepairNamesNoCounterpartWhoseTransferAnAccountOutOfTheGroupHolds)
{
    Start();
    for (const int i : {kCourant, kEpargne, kLivret})
        OpenAccount(i);
    Transfer(kCourant, kEpargne, "P3", 30.0, mToday - 86400);
    Transfer(kLivret, kEpargne, "P2", 50.0, mToday - 86400);
    SyncD();
    TakeOutOfGroup(kCourant);
    StopDesktop();
    // Livret's file cut short at the block of its "P2": the sync repairs it and writes "P2" back.
    const std::filesystem::path livret = mRoot / "Livret.CPT";
    std::string bytes;
    {
        std::ifstream in(livret, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    size_t cut = 0;
    for (size_t at = kCompteHeaderBlockSize; cut == 0 && at + kStoredBlockSize <= bytes.size();
         at += kStoredBlockSize) {
        StoredRecordHeader header;
        std::memcpy(&header, bytes.data() + at, sizeof header);
        const size_t labelAt = at + offsetof(OperationRecord, label);
        if (header.kind == kBlockKindOperation &&
            std::string_view(bytes.data() + labelAt + 1, uint8_t(bytes[labelAt])) == "P2 op")
            cut = at;
    }
    ASSERT_NE(cut, 0u);
    bytes.resize(cut);
    std::ofstream(livret, std::ios::binary | std::ios::trunc) << bytes;
    gSyncTrace.clear();
    SetSyncTraceSink(&KeepSyncTrace);
    Sync();
    SetSyncTraceSink(nullptr);
    const auto traced = [](std::string_view part) {
        return std::any_of(gSyncTrace.begin(), gSyncTrace.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(traced("\"Livret\" of group \"Famille\" was damaged and has been repaired"))
        << testing::PrintToString(gSyncTrace);
    EXPECT_FALSE(traced("left without its transfer: operation \"P3")) << testing::PrintToString(gSyncTrace);
    EXPECT_FALSE(traced("left without its transfer: operation \"P2")) << testing::PrintToString(gSyncTrace);
}

// The same walk with an account's files put back from a copy taken at an earlier step and an
// account taken out of the group while handheld changes are synchronised, then put back.
TEST_F(RegisterPairWalk, EveryPairStaysWholeThroughFilesPutBackAndAnAccountOutOfTheGroup)
{
    mFilesAndGroupSteps = true;
    // 1001 and 3087: a transfer the handheld held plain, deleted there while its counterpart's
    // account was out of the group, left the counterpart alone. 1373: a register opened after a
    // sync listed the rows its account held before it. 3156: a « Grouper » on one row (no action)
    // taken for the window's last action. 3045 and 5013: an entry written back after its
    // account's files were put back took the link of a counterpart whose transfer was out of the
    // group, or of another entry's pair in another currency.
    for (const uint32_t seed : TestSeeds({1u, 2u, 3u, 1001u, 3087u, 1373u, 3156u, 3045u, 5013u})) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Fresh();
        if (!Walk(AnnouncedSeed(seed), 60))
            break;
    }
}

} // namespace register_pair_walk
