// Transfers between the accounts of a group on disk, one of them in dollars, entered, edited,
// sent elsewhere, unticked, deleted, undone and redone through the register while the other
// account is open or closed (a pending event carried out at its next opening): every transfer
// keeps exactly one counterpart, in the account it names, holding its link, with its amount
// converted at the rate; no counterpart outlives its transfer; the group's money is the opening
// balances plus the operations that are not transfers.

#include "foundation/CPActionHandler.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPText.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileAliases.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/tests/TestSeeds.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/OpenEventList.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/VRLContainer.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/editdialogs/VRLOpenEventsDialog.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "modules/register/tests/OpenRegisterSupport.h"
#include "platform/win/tests/NearlyFullCompte.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/Clock.h"
#include "port/sys/Files.h"
#include "resources/MenuResources.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace transfercounterpartstest {

namespace {

namespace dialog = operationdialog;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int kAccounts = 4;
constexpr int kNone = -1;
// Joint and Epargne in euros, Dollars in dollars (0,80 € each), Livret in euros.
const std::array<const char*, kAccounts> kNames{"Joint", "Epargne", "Dollars", "Livret"};
constexpr int kDollars = 2;
constexpr double kDollarRate = 0.8;
constexpr double kCent = 0.0101;

std::string FileNameOf(VRLCompte& compte)
{
    Str255 name;
    return compte.GetFileName(name).ToUtf8();
}

// The destination chooser answers the account the step names; "Evénements pour ..." is
// answered by `answer` when it is set, else confirmed with every event as it is listed.
class Dialogs : public VRLScriptedEditDialogServices {
public:
    using Answer = std::function<bool(VRLCompte&, CPArray_T<VRLOpenEvent>&)>;

    bool ChooseDestinationDialog(VRLCompte&, bool, int16_t& destination, WindowPosition&) override
    {
        destination = chosenDestination;
        return destination != 0;
    }
    bool RunOpenEventsDialog(VRLCompte& compte, CPArray_T<VRLOpenEvent>& events) override
    {
        eventsListed += int(events.GetCount());
        listed.clear();
        for (uint32_t i = 1; i <= events.GetCount(); ++i) {
            const VRLOpenEvent& event = listed.emplace_back();
            events.GetItemAt(i, listed.back());
            // Every transfer row names the operation it acts on: its date, label and amount.
            if (event.source == kOpenEventVirement) {
                EXPECT_TRUE(event.date != 0 && event.label[0] != 0 && event.amount[0] != 0)
                    << "a row of the events of " << FileNameOf(compte) << " names nothing: \""
                    << PStringView(event.label) << "\"";
            }
        }
        return answer ? answer(compte, events) : true;
    }
    int16_t chosenDestination = 0;
    int eventsListed = 0;
    std::vector<VRLOpenEvent> listed; // the rows of the last events dialog
    Answer answer;

    // The register's list-action dialogs, answered OK as `menu` says: the ticking and settling
    // dialogs with another amount (times `amountFactor`), "Acompte de" when `partial`, the deposit
    // grouped or not (its piece numbers copied into the labels), "Virement..." with or without
    // its link.
    struct MenuAnswers {
        double amountFactor = 1.2;
        bool partial = false;
        bool groupDeposit = true;
        bool keepLink = true;
    };
    MenuAnswers menu;
    bool RunPointageDialog(VRLCompteListPrefs&, VRLPointageValues& values) override
    {
        values.entered = std::round(values.amount * menu.amountFactor * 100.0) / 100.0;
        return true;
    }
    bool RunReglementDialog(VRLCompte&, VRLCompteListPrefs&, VRLReglementValues& values) override
    {
        values.settled = std::round(values.amount * (menu.partial ? 0.5 : menu.amountFactor) * 100.0) / 100.0;
        values.partial = menu.partial;
        return true;
    }
    bool RunGroupingDialog(VRLCompte&, VRLGroupingValues&) override { return true; }
    bool RunRemiseDialog(VRLCompte&, VRLRemiseValues& values) override
    {
        values.settings.group = menu.groupDeposit ? 1 : 0;
        values.settings.copyPiece = 1;
        values.settings.print = 0;
        return true;
    }
    bool RunApplyToDialog(VRLCompte&, ApplyOptions& options) override
    {
        options.dateFlag = 1;
        options.date = StoredDate(MakeDate(20, 11, 2026));
        return true;
    }
    bool RunVirementDialog(VRLVirementOptions& options) override
    {
        options.sameAmounts = 0;
        options.keepLink = menu.keepLink ? 1 : 0;
        return true;
    }
};

using registertest::AgreeingUser;
using registertest::ContainerHolder;
using registertest::Live;
using registertest::Register;

// The steps of the cases reach the fixture's helpers from their own functions.
class TransferCounterparts : public ContainerHolder, public WinCompteFiles {
public:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        mGroupe.AddDevise(2, "USD", kDollarRate);
        port::gui::EnsureApplication();
        for (int i = 0; i < kAccounts; ++i)
            OpenAccount(i);
        for (int i = 0; i < kAccounts; ++i) {
            VRLCompte& compte = Compte(i);
            if (i == kDollars)
                compte.SetDeviseCode(FourCharLo("USD "));
            MontantSet opening;
            opening.engage = 1000.0 * (i + 1);
            compte.SetReport(opening);
            for (int j = 0; j < kAccounts; ++j) {
                if (j == i)
                    continue;
                CompteTarget target;
                ASSERT_TRUE(compte.AddTarget(WinCompteFiles::Compte(kNames[size_t(j)]),
                                             Str255::FromUtf8(kNames[size_t(j)]), mTargets[i][j], target));
            }
        }
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
    void TearDown() override
    {
        for (auto& open : mOpen)
            open.reset();
        WinCompteFiles::TearDown();
    }

    bool IsOpen(int i) const { return mOpen[size_t(i)] != nullptr; }
    VRLWinCompte& Compte(int i) { return *mOpen[size_t(i)]->compte; }
    VRLCompteList& List(int i) { return *mOpen[size_t(i)]->list; }

    // Opens the account with its register; its pending events are listed and carried out.
    void OpenAccount(int i)
    {
        if (IsOpen(i))
            return;
        mOpen[size_t(i)] = registertest::OpenRegister(WinCompteFiles::Compte(kNames[size_t(i)]));
        RunEvents(i);
    }
    // Fichier > Date d'historique de travail… as the account does it: a copy with the date,
    // put in the account's place (an account with nothing before the date keeps none).
    void SetHistoryDate(int i, int32_t date)
    {
        const bool wasOpen = IsOpen(i);
        OpenAccount(i);
        const std::string name = kNames[size_t(i)];
        Compte(i).SaveCopyTo(WinCompteFiles::Compte(name + " Temp"), nullptr, 0, date);
        CloseAccount(i);
        Overwrite(name + ".CPT", Bytes(name + " Temp", ".CPT"));
        Overwrite(name + ".RSC", Bytes(name + " Temp", ".RSC"));
        OpenAccount(i);
        if (!wasOpen)
            CloseAccount(i);
    }
    // The events waiting in the account listed and carried out ("Traiter les événements...").
    void RunEvents(int i) { Compte(i).RunOpeningEvents(false, MakeDate(31, 12, 2030)); }
    void CloseAccount(int i)
    {
        if (IsOpen(i)) {
            AccountClosing(i);
            mLinksWhenClosed[size_t(i)] = LinksByLabel(i);
        }
        mOpen[size_t(i)].reset();
    }
    virtual void AccountClosing(int) {}

    // The account's live operations in storage order.
    std::vector<Live> Operations(int i)
    {
        std::vector<Live> found;
        Live each;
        for (bool more = Compte(i).GetFirstOperation(each.record, each.position); more;
             more = Compte(i).GetNextOperation(each.record, each.position))
            found.push_back(each);
        return found;
    }
    // The account a transfer of account `i` names, kNone for none.
    int DestinationOf(int i, int16_t targetId) const
    {
        for (int j = 0; j < kAccounts; ++j)
            if (j != i && targetId != 0 && mTargets[i][j] == targetId)
                return j;
        return kNone;
    }
    // The account's own currency (open accounts only).
    FourCharCode Currency(int i) { return FourCharCode(Compte(i).GetDeviseCode()); }
    double CounterpartAmount(int from, int to, double amount)
    {
        const double reference = CurrentGroupe->ConvertToReference(int32_t(Currency(from)), -amount);
        return CurrentGroupe->ConvertFromReference(int32_t(Currency(to)), reference);
    }

    void Select(int i, int32_t position)
    {
        VRLCompteList& list = List(i);
        list.listView->SelectAll(false);
        int32_t row = 0;
        ASSERT_TRUE(list.FindOperationRow(position, &row));
        list.listView->SelectRow(row - 1, true);
    }

    // Ctrl+N in account `from`: an expense of `amount`, a transfer to `to` when it is not kNone.
    void Enter(int from, int to, const std::string& label, double amount, int32_t date)
    {
        mDialogs.chosenDestination = to == kNone ? 0 : mTargets[from][to];
        uint8_t dateText[kPStringMax + 1];
        const std::string day(PStringView(DateToPString(date, dateText)));
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", amount);
        std::string amountText(text);
        amountText[amountText.find('.')] = ',';
        auto& entry = mUser.In(VRLCompteOperationDialog::kTemplateId).Check([=] {
            auto& window = *port::gui::DialogWindow::Active();
            window.SetControlText(dialog::kLabel, label);
            window.SetControlText(dialog::kDate, day);
            window.SetControlText(dialog::kAmount, amountText);
        });
        if (to != kNone)
            entry.Hit(dialog::kTransfer);
        entry.Hit(kOk);
        mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
        ASSERT_TRUE(List(from).ObeyCommand(kCmdNewOperations));
        ASSERT_EQ(mUser.PendingSteps(), 0u);
    }

    // A double-click on the operation and what `change` does in its dialog, then OK.
    void Edit(int i, int32_t position, const std::function<void(port::gui::ScriptedUser&)>& change)
    {
        Select(i, position);
        auto& edit = mUser.In(VRLCompteOperationDialog::kTemplateId);
        change(edit);
        edit.Hit(kOk);
        List(i).ObeyCommand(kCmdEditOperation);
        ASSERT_EQ(mUser.PendingSteps(), 0u);
    }
    void SetText(port::gui::ScriptedUser& user, int32_t control, const std::string& text)
    {
        user.Check([=] { port::gui::DialogWindow::Active()->SetControlText(control, text); });
    }
    // "Viremt" ticked off and on again with another destination.
    void ChangeDestination(int from, int to, int32_t position)
    {
        mDialogs.chosenDestination = mTargets[from][to];
        Edit(from, position,
             [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer).Hit(dialog::kTransfer); });
    }
    void Untick(int from, int32_t position)
    {
        Edit(from, position, [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
    }
    void Delete(int i, int32_t position)
    {
        Select(i, position);
        List(i).ObeyCommand(kCmdClear);
    }
    // Edit > Annuler (undo, or redo after an undo). A step refused with a word changes no byte
    // of any account.
    bool UndoOrRedo(int i)
    {
        if (!List(i).GetUndoHandler().CanUndo() && !List(i).GetUndoHandler().CanRedo())
            return false;
        NoteLastLinks();
        std::set<int32_t> present;
        for (const Live& each : Operations(i))
            present.insert(each.record.header.number);
        const size_t alerts = mQuestions.alerts.size();
        const std::string files = FilesBytes();
        const bool done = List(i).ObeyCommand(CPActionHandler::kCmdUndo);
        if (mQuestions.alerts.size() > alerts) {
            EXPECT_TRUE(FilesBytes() == files)
                << "a refused undo or redo in " << kNames[size_t(i)] << " wrote";
        }
        CheckBroughtBackLinks(i, present);
        // A redo and its undo at once may give a link and take it away within one step.
        for (const auto& link : LinksByLabel())
            mLinksSeen.insert(link);
        return done;
    }
    // The link each transfer of the open accounts holds, by account and number, as last seen.
    void NoteLastLinks()
    {
        for (int i = 0; i < kAccounts; ++i)
            if (IsOpen(i))
                for (const Live& each : Transfers(i))
                    mLastLinks[{i, each.record.header.number}] = {each.record.targetId,
                                                                  each.record.transferLink};
    }
    // A transfer an undo or redo of account `i` brought back (not among `present` before it)
    // holds the link it last held towards the same account: the counterpart the person kept there
    // is found and updated, never joined by a second one.
    void CheckBroughtBackLinks(int i, const std::set<int32_t>& present)
    {
        for (const Live& each : Transfers(i)) {
            const auto last = mLastLinks.find({i, each.record.header.number});
            if (present.count(each.record.header.number) != 0 || last == mLastLinks.end() ||
                last->second.first != each.record.targetId || last->second.second == 0)
                continue;
            EXPECT_EQ(each.record.transferLink, last->second.second)
                << PStringView(each.record.label) << " in " << kNames[size_t(i)]
                << " brought back without the link it last held";
        }
    }
    // Fichier > Quitter and a new start: every account closed, and what the run kept for its
    // undo gone with it.
    void Restart()
    {
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
        ForgetKeptCounterparts();
    }

    // The invariants over the open accounts; `settled`: every account is open, nothing pending.
    void Check(const std::string& when, bool settled)
    {
        NoteLastLinks();
        CheckWaitingEvents(when);
        std::array<std::vector<Live>, kAccounts> operations;
        for (int i = 0; i < kAccounts; ++i)
            if (IsOpen(i))
                operations[size_t(i)] = Operations(i);
        for (int to = 0; to < kAccounts; ++to) {
            std::map<int32_t, int> links;
            for (const Live& each : operations[size_t(to)])
                if (each.record.counterpartNumber != 0) {
                    EXPECT_EQ(++links[each.record.counterpartNumber], 1)
                        << when << ": two counterparts of one link in " << kNames[size_t(to)];
                }
        }
        for (int from = 0; from < kAccounts; ++from) {
            for (const Live& transfer : operations[size_t(from)]) {
                const int to = DestinationOf(from, transfer.record.targetId);
                if (transfer.record.targetId == 0)
                    continue;
                const std::string label(PStringView(transfer.record.label));
                ASSERT_NE(to, kNone) << when << ": " << label << " names no account";
                if (!IsOpen(to) || IsDeclined(from, transfer.record))
                    continue;
                EXPECT_NE(transfer.record.transferLink, 0) << when << ": " << label << " has no link";
                // A change the person postponed there or dropped leaves its counterpart behind; a
                // counterpart the person deleted there leaves its transfer without one.
                const bool waits = !settled && Waits(to, transfer.record.transferLink);
                const bool dropped =
                    IsDropped(transfer.record.transferLink) || IsDeclined(from, transfer.record);
                const bool gone = IsGone(transfer.record.transferLink);
                int count = 0;
                for (const Live& counterpart : operations[size_t(to)]) {
                    if (transfer.record.transferLink == 0 ||
                        counterpart.record.counterpartNumber != transfer.record.transferLink)
                        continue;
                    ++count;
                    // The middle of a chain is the person's in its own account, where its
                    // amount may be changed, and its counterpart follows it only then (a
                    // propagation ends after one step).
                    const bool middle =
                        transfer.record.counterpartNumber != 0 || counterpart.record.targetId != 0;
                    if (!waits && !dropped && !middle) {
                        EXPECT_TRUE(
                            IsCounterpartAmount(from, to, transfer.record.amount, counterpart.record.amount))
                            << when << ": " << label << " in " << kNames[size_t(to)] << ": "
                            << counterpart.record.amount << " for " << transfer.record.amount;
                    }
                }
                if (waits || dropped || gone)
                    EXPECT_LE(count, 1) << when << ": counterparts of " << label;
                else
                    EXPECT_EQ(count, 1) << when << ": counterparts of " << label << " ("
                                        << kNames[size_t(from)] << " to " << kNames[size_t(to)] << ")";
            }
        }
        // Every counterpart has its transfer, in an account that names this one.
        for (int to = 0; to < kAccounts; ++to) {
            for (const Live& counterpart : operations[size_t(to)]) {
                if (counterpart.record.counterpartNumber == 0)
                    continue;
                int sources = 0;
                for (int from = 0; from < kAccounts; ++from)
                    for (const Live& transfer : operations[size_t(from)])
                        if (transfer.record.targetId != 0 &&
                            transfer.record.transferLink == counterpart.record.counterpartNumber)
                            sources += DestinationOf(from, transfer.record.targetId) == to ? 1 : 0;
                const std::string label(PStringView(counterpart.record.label));
                if (settled && !IsDropped(counterpart.record.counterpartNumber))
                    EXPECT_EQ(sources, 1)
                        << when << ": transfers of the counterpart " << label << " in " << kNames[size_t(to)];
                else
                    EXPECT_LE(sources, 1) << when << ": " << label;
            }
        }
        if (!settled)
            return;
        for (int i = 0; i < kAccounts; ++i)
            EXPECT_EQ(Compte(i).GetEventsSet().Count(), 0)
                << when << ": events left in " << kNames[size_t(i)];
        // Once a rate changed, the two sides of a transfer may stand at different rates.
        if (!mRates.empty())
            return;
        // The group's money in euros: the opening balances and the operations that are not
        // transfers; transfers and their counterparts cancel out, unless the person dropped a
        // change of theirs or deleted the counterpart. A counterpart without its transfer is
        // money made.
        std::set<int32_t> paired;
        std::set<int32_t> chained; // the two links of each middle of a chain
        for (int to = 0; to < kAccounts; ++to)
            for (const Live& each : operations[size_t(to)]) {
                if (each.record.counterpartNumber != 0)
                    paired.insert(each.record.counterpartNumber);
                if (each.record.counterpartNumber != 0 && each.record.targetId != 0) {
                    chained.insert(each.record.transferLink);
                    chained.insert(each.record.counterpartNumber);
                }
            }
        double total = 0.0;
        double expected = 0.0;
        int transfers = 0;
        for (int i = 0; i < kAccounts; ++i) {
            MontantSet opening, sums;
            Compte(i).GetReport(opening);
            Compte(i).GetSommes(sums);
            double plain = 0.0;
            for (const Live& each : operations[size_t(i)]) {
                // An operation cancels with the side it pairs with. The sides of a chain (a
                // counterpart made a transfer on) count as the person left them: its middle is
                // changed in its own account too, and a propagation ends after one step.
                const int32_t out = each.record.targetId != 0 ? each.record.transferLink : 0;
                const int32_t in = each.record.counterpartNumber;
                const bool pairedOut = out != 0 && !IsDropped(out) && chained.count(out) == 0 &&
                                       !(IsGone(out) && paired.count(out) == 0);
                const bool pairedIn = in != 0 && !IsDropped(in) && chained.count(in) == 0;
                if (pairedOut || pairedIn)
                    ++transfers;
                else
                    plain += each.record.amount;
            }
            const double openingTotal = opening.prevu + opening.engage + opening.pointe;
            total += CurrentGroupe->ConvertToReference(int32_t(Currency(i)),
                                                       openingTotal + sums.prevu + sums.engage + sums.pointe);
            expected += CurrentGroupe->ConvertToReference(int32_t(Currency(i)), openingTotal + plain);
        }
        EXPECT_NEAR(total, expected, kCent * (transfers + 1)) << when << ": the group's total";
    }
    // No operation of an open account carries a link its transfer does not hold: each counterpart
    // has a transfer naming its account under its link, when the transfer's account is open (or
    // known to be closed), unless a change of the link waits there or the person dropped one.
    void CheckLinksHeld(const std::string& when)
    {
        for (int from = 0; from < kAccounts; ++from)
            if (IsOpen(from))
                for (const Live& transfer : Transfers(from))
                    mLinkSources[transfer.record.transferLink] = from;
        bool allOpen = true;
        for (int i = 0; i < kAccounts; ++i)
            allOpen = allOpen && IsOpen(i);
        for (int to = 0; to < kAccounts; ++to) {
            if (!IsOpen(to))
                continue;
            for (const Live& counterpart : CounterpartsIn(to)) {
                const int32_t link = counterpart.record.counterpartNumber;
                const auto source = mLinkSources.find(link);
                const bool sourceOpen = allOpen || (source != mLinkSources.end() && IsOpen(source->second));
                if (!sourceOpen || Waits(to, link) || IsDropped(link))
                    continue;
                int holders = 0;
                for (int from = 0; from < kAccounts; ++from)
                    if (IsOpen(from))
                        for (const Live& transfer : Transfers(from))
                            holders += transfer.record.transferLink == link &&
                                               DestinationOf(from, transfer.record.targetId) == to
                                           ? 1
                                           : 0;
                EXPECT_EQ(holders, 1) << when << ": " << PStringView(counterpart.record.label) << " in "
                                      << kNames[size_t(to)] << " carries a link no transfer holds";
            }
        }
    }
    // Every byte of every account's files.
    std::string FilesBytes() const
    {
        std::string bytes;
        for (const char* name : kNames)
            bytes += Bytes(name, ".CPT") + Bytes(name, ".RSC");
        return bytes;
    }
    // A change of the link waits in the open account `to` (an event postponed there).
    bool Waits(int to, int32_t link)
    {
        return link != 0 && HasVirementEventRecords(Compte(to).GetEventsSet(), link);
    }
    // Every event waiting in an open account, carried out now, gives its transfer as it is, when
    // the transfer's account is open too: a creation or modification holds its amount, a
    // deletion waits only for a transfer that is gone.
    void CheckWaitingEvents(const std::string& when)
    {
        for (int from = 0; from < kAccounts; ++from)
            if (IsOpen(from))
                for (const Live& transfer : Transfers(from))
                    mLinkSources[transfer.record.transferLink] = from;
        for (int to = 0; to < kAccounts; ++to) {
            if (!IsOpen(to))
                continue;
            CPResourceSet& events = Compte(to).GetEventsSet();
            for (int16_t position = 1; position <= events.Count(); ++position) {
                const int16_t id = events.IdAt(position, true);
                Str255 name;
                events.GetName(id, name);
                uint8_t letter = 0;
                int32_t link = 0;
                // A counterpart's own change waits in its transfer's account, not as one of these.
                if (!ParseVirementEventName(name, letter, link) || letter == kVirementEventConversion ||
                    letter == kTransferEventFollow || letter == kTransferEventDeletion)
                    continue;
                const auto source = mLinkSources.find(link);
                if (source == mLinkSources.end() || !IsOpen(source->second) || IsDropped(link))
                    continue;
                const int from = source->second;
                std::optional<Live> transfer;
                for (const Live& each : Transfers(from))
                    if (each.record.transferLink == link && DestinationOf(from, each.record.targetId) == to)
                        transfer = each;
                const std::string what = when + ": " + name.ToUtf8() + " waiting in " + kNames[size_t(to)];
                if (letter == kVirementEventDeletion) {
                    EXPECT_FALSE(transfer) << what << " for a transfer that lives";
                    continue;
                }
                if (!transfer) {
                    ADD_FAILURE() << what << " for a transfer that is gone";
                    continue;
                }
                OperationRecord made;
                InitOperationForCompte(made, Compte(to), false);
                CPHandleStream text(true, true);
                Handle data = nullptr;
                if (events.ReadRecordToHandle(id, data))
                    text.SetHandle(data, true);
                ASSERT_TRUE(Compte(to).ReadVirementEvent(text, made)) << what;
                // The middle of a chain changes with its own transfer, one step only.
                if (transfer->record.counterpartNumber != 0)
                    continue;
                EXPECT_TRUE(IsCounterpartAmount(from, to, transfer->record.amount, made.amount))
                    << what << " for " << PStringView(transfer->record.label);
            }
        }
    }
    // The person dropped an event of the link ("Supprimer"): its two sides may differ for good.
    bool IsDropped(int32_t link) const { return link != 0 && mDroppedLinks.count(link) != 0; }
    // The person deleted the link's counterpart in its account: its transfer may have none.
    bool IsGone(int32_t link) const { return link != 0 && mGoneLinks.count(link) != 0; }
    // The person answered "Non" or "Annuler" to making the counterpart of a transfer that has no
    // link yet: it stays without one.
    bool IsDeclined(int i, const OperationRecord& transfer) const
    {
        return transfer.transferLink == 0 &&
               (mDeclinedLabels.count(std::string(PStringView(transfer.label))) != 0 ||
                mDeclinedOperations.count({i, transfer.header.number}) != 0);
    }
    // The links of the open account's operations by label.
    std::multimap<std::string, int32_t> LinksByLabel(int i)
    {
        std::multimap<std::string, int32_t> links;
        for (const Live& each : Operations(i)) {
            const std::string label(PStringView(each.record.label));
            if (each.record.targetId != 0 && each.record.transferLink != 0)
                links.emplace(label, each.record.transferLink);
            if (each.record.counterpartNumber != 0)
                links.emplace(label, each.record.counterpartNumber);
        }
        return links;
    }
    // The links of the open accounts' operations by label.
    std::multimap<std::string, int32_t> LinksByLabel()
    {
        std::multimap<std::string, int32_t> links;
        for (int i = 0; i < kAccounts; ++i)
            if (IsOpen(i))
                links.merge(LinksByLabel(i));
        return links;
    }
    // The middles of chains (counterparts made a transfer on) of the open accounts: their
    // transfer links, with their account.
    std::map<int32_t, int> Middles()
    {
        std::map<int32_t, int> middles;
        for (int i = 0; i < kAccounts; ++i)
            if (IsOpen(i))
                for (const Live& each : Operations(i))
                    if (each.record.targetId != 0 && each.record.counterpartNumber != 0 &&
                        each.record.transferLink != 0)
                        middles[each.record.transferLink] = i;
        return middles;
    }
    // What a step starts from: the links by label (those of a closed account as it was left:
    // an event carried out at its opening may take them away before any step sees them), the
    // middles of chains.
    struct Before {
        std::multimap<std::string, int32_t> links;
        std::map<int32_t, int> middles;
    };
    Before TakeBefore()
    {
        Before before{LinksByLabel(), Middles()};
        for (int i = 0; i < kAccounts; ++i)
            if (!IsOpen(i))
                before.links.insert(mLinksWhenClosed[size_t(i)].begin(), mLinksWhenClosed[size_t(i)].end());
        return before;
    }
    // The links and middles of the accounts opened since the step began.
    void AddOpened(Before& before)
    {
        for (const auto& middle : Middles())
            before.middles.insert(middle);
        for (const auto& link : LinksByLabel())
            before.links.insert(link);
    }
    // A question the person refused during a step leaves the two sides of its transfer apart:
    // the links its label names, before, during (between two undos or redos) or after the step,
    // are declined (a deletion not posted leaves a creation waiting in the closed account). A
    // middle of a chain taken away with its own transfer leaves its counterpart (a propagation
    // ends after one step).
    void DeclineRefused(const Before& start, std::ostream& trail)
    {
        const std::map<int32_t, int> middles = Middles();
        for (const auto& [link, i] : start.middles)
            if (IsOpen(i) && middles.count(link) == 0)
                mDroppedLinks.insert(link);
        const std::multimap<std::string, int32_t>& before = start.links;
        const std::multimap<std::string, int32_t> after = LinksByLabel();
        for (const std::string& label : mQuestions.refusedLabels) {
            trail << "    (\"Non\" or \"Annuler\" to a question on " << label << ")\n";
            mDeclinedLabels.insert(label);
            // Known by its number too: an update from its own transfer may relabel it.
            for (int i = 0; i < kAccounts; ++i)
                if (IsOpen(i))
                    for (const Live& each : Operations(i))
                        if (PStringView(each.record.label) == label)
                            mDeclinedOperations.insert({i, each.record.header.number});
            for (const std::multimap<std::string, int32_t>& links :
                 {std::cref(before), std::cref(mLinksSeen), std::cref(after)})
                for (const auto& [name, link] : links)
                    if (name == label || name == label + " recu")
                        mDroppedLinks.insert(link);
        }
        mQuestions.refusedLabels.clear();
        mLinksSeen.clear();
    }
    // The failures of the running test so far.
    static int FailureCount()
    {
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int failures = 0;
        for (int i = 0; i < result->total_part_count(); ++i)
            failures += result->GetTestPartResult(i).failed() ? 1 : 0;
        return failures;
    }

    // Every account opened once more, or its events run when it is open, each event carried out;
    // checked, then those that were closed closed again.
    void Settle(const std::string& when)
    {
        const Dialogs::Answer answer = std::exchange(mDialogs.answer, nullptr);
        const std::function<bool()> refuse = std::exchange(mQuestions.refuseNow, nullptr);
        std::array<bool, kAccounts> wasOpen{};
        for (int i = 0; i < kAccounts; ++i) {
            wasOpen[size_t(i)] = IsOpen(i);
            if (IsOpen(i))
                RunEvents(i);
            OpenAccount(i);
        }
        mDialogs.answer = answer;
        mQuestions.refuseNow = refuse;
        Check(when + ", every account open", true);
        for (int i = 0; i < kAccounts; ++i)
            mSettledCounterparts += int(CounterpartsIn(i).size());
        for (int i = 0; i < kAccounts; ++i)
            if (!wasOpen[size_t(i)])
                CloseAccount(i);
    }

    // Every account opened without an operation or a waiting event, then closed.
    void EmptyEveryAccount()
    {
        for (int i = 0; i < kAccounts; ++i) {
            OpenAccount(i);
            for (const Live& each : Operations(i))
                Compte(i).DeleteOperation(each.position);
            CPResourceSet& events = Compte(i).GetEventsSet();
            while (events.Count() > 0)
                events.RemoveRecord(events.IdAt(1, true), 1);
            CloseAccount(i);
        }
        mLastLinks.clear();
    }
    // Every account opened (its events carried out), checked, with that many counterparts each.
    void CheckEveryAccountOpen(const std::string& what, const std::array<int, kAccounts>& counterparts)
    {
        for (int i = 0; i < kAccounts; ++i)
            OpenAccount(i);
        Check(what, true);
        for (int i = 0; i < kAccounts; ++i)
            EXPECT_EQ(int(CounterpartsIn(i).size()), counterparts[size_t(i)])
                << what << ", " << kNames[size_t(i)];
    }

    std::vector<Live> Transfers(int i)
    {
        std::vector<Live> found;
        for (const Live& each : Operations(i))
            if (each.record.targetId != 0)
                found.push_back(each);
        return found;
    }
    std::vector<Live> CounterpartsIn(int i)
    {
        std::vector<Live> found;
        for (const Live& each : Operations(i))
            if (each.record.counterpartNumber != 0)
                found.push_back(each);
        return found;
    }

    // One question in ten the transfers ask is answered "Non" or "Annuler".
    void RefuseAtRandom(const std::function<int(int)>& draw)
    {
        mQuestions.refuseNow = [draw] { return draw(10) == 0; };
    }

    // The events dialog answers with every choice a person has, drawn for each listing: every
    // event carried out, every one "Reporter", every one "Supprimer", a mark drawn for each,
    // or "Plus-tard". The links of dropped events are noted: their two sides may differ.
    void AnswerEventsAtRandom(const std::function<int(int)>& draw, std::ostringstream& trail)
    {
        mDialogs.answer = [this, draw, &trail](VRLCompte& compte, CPArray_T<VRLOpenEvent>& events) {
            static const char* const kAnswers[] = {"OK",           "OK",           "OK",
                                                   "all Reporter", "all Reporter", "all Supprimer",
                                                   "a mix",        "a mix",        "Plus-tard"};
            const int answer = draw(int(std::size(kAnswers)));
            Str255 name;
            compte.GetFileName(name);
            trail << "(events of " << name.ToUtf8() << ": " << kAnswers[answer];
            for (uint32_t item = 1; item <= events.GetCount(); ++item) {
                const VRLOpenEventMark marks[] = {VRLOpenEventMark::kActivate, VRLOpenEventMark::kPostpone,
                                                  VRLOpenEventMark::kDelete};
                const int mark = answer <= 2   ? 0
                                 : answer <= 4 ? 1
                                 : answer == 5 ? 2
                                 : answer <= 7 ? draw(3)
                                               : 1;
                const uint32_t items[] = {item};
                MarkOpenEvents(events, items, marks[mark]);
                trail << (answer == 6 || answer == 7 ? " " + std::to_string(mark) : "");
            }
            trail << ") ";
            if (answer == 8)
                return false;
            for (uint32_t item = 1; item <= events.GetCount(); ++item) {
                VRLOpenEvent event;
                events.GetItemAt(item, event);
                Str255 record;
                uint8_t letter = 0;
                int32_t link = 0;
                if (event.deleted == 0 || event.source != kOpenEventVirement)
                    continue;
                compte.GetEventsSet().GetName(int16_t(event.recordId), record);
                if (ParseVirementEventName(record, letter, link))
                    mDroppedLinks.insert(link);
            }
            return true;
        };
    }

    // Between the steps, now and then: every closed account opened in turn (as the Bilan
    // global's question does), "Traiter les événements..." in an open account where events
    // wait, a rate changed, or an account taken out of the group and added back.
    void DrawEventsStep(const std::function<int(int)>& draw, std::ostringstream& trail)
    {
        const int what = draw(12);
        if (what == 0) {
            trail << "opens every account ";
            for (int i = 0; i < kAccounts; ++i)
                OpenAccount(i);
            return;
        }
        if (what == 3) {
            // The pound only where an account holds it.
            const bool pound = draw(2) == 0 && CurrentRates().count("GBP") != 0;
            static const double kDollarRates[] = {0.8, 0.9, 0.75};
            static const double kPoundRates[] = {1.15, 1.2, 1.1};
            const double rate = (pound ? kPoundRates : kDollarRates)[draw(3)];
            trail << (pound ? "the pound at " : "the dollar at ") << rate << " ";
            ChangeRate(pound ? "GBP" : "USD", rate);
            return;
        }
        if (what == 4) {
            const int i = draw(kAccounts);
            trail << kNames[size_t(i)] << " out of the group and back ";
            TakeOutOfGroupAndBack(i);
            return;
        }
        std::vector<int> waiting;
        for (int i = 0; i < kAccounts; ++i)
            if (IsOpen(i) && Compte(i).GetEventsSet().Count() > 0)
                waiting.push_back(i);
        if (what > 2 || waiting.empty())
            return;
        const int i = waiting[size_t(draw(int(waiting.size())))];
        trail << "runs the events of " << kNames[size_t(i)] << " ";
        ProcessEvents(i);
    }
    // "Traiter les événements..." up to 31/12/30, as a person gives it.
    void ProcessEvents(int i)
    {
        mQuestions.AnswerText("31/12/30");
        EXPECT_TRUE(List(i).ObeyCommand(kCmdProcessEvents));
        EXPECT_EQ(mQuestions.PendingAnswers(), 0u);
    }
    // One of the register's commands that store a change of the operation through their own
    // dialog or none, drawn: "Pointer..." and "Solde" with another amount, split lines added then
    // "Additionner les sous-opérations", "Grouper en sous-opérations" with another operation,
    // "Générer une remise..." grouped or not, "Ajuster les dates prévues", "Rechercher les
    // montants d'origine". The questions they ask are answered as the walk draws them.
    void MenuCommandStep(const std::function<int(int)>& draw, int from, const Live& target,
                         std::ostream& trail)
    {
        static const int32_t kCommands[] = {
            kCmdPointer, kCmdRegler,          kCmdAjustTotal,         kCmdGrouper,
            kCmdRemiser, kCmdAdjustOpPrevues, kCmdFindOriginalMontant};
        const int32_t command = kCommands[draw(int(std::size(kCommands)))];
        static const double kFactors[] = {1.2, 0.9, 1.0};
        mDialogs.menu = {};
        mDialogs.menu.amountFactor = kFactors[draw(3)];
        mDialogs.menu.groupDeposit = draw(2) == 0;
        trail << "command " << command << " on " << PStringView(target.record.label) << " (x"
              << mDialogs.menu.amountFactor << (mDialogs.menu.groupDeposit ? ", grouped" : "") << ")";
        Select(from, target.position);
        if (command == kCmdGrouper || command == kCmdRemiser)
            for (const Live& each : Operations(from))
                if (each.position != target.position && each.record.state != kStatePointe &&
                    each.record.counterpartNumber == 0) {
                    int32_t row = 0;
                    if (List(from).FindOperationRow(each.position, &row))
                        List(from).listView->SelectRow(row - 1, true);
                    trail << " with " << PStringView(each.record.label);
                    break;
                }
        if (command == kCmdAjustTotal) {
            // A split line of another amount first, on the operation.
            const std::string amount = std::to_string(1 + draw(300)) + ",50";
            trail << ", a split line of " << amount << " first";
            mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
                .Check([amount] {
                    port::gui::DialogWindow::Active()->SetControlText(splitdialog::kAmount, amount);
                })
                .Hit(kOk);
            mUser.In(VRLDizoroDsOperationDialog::kTemplateId).Hit(kCancel);
            List(from).ObeyCommand(kCmdNewSousOperations);
            EXPECT_EQ(mUser.PendingSteps(), 0u);
            Select(from, target.position);
        }
        if (command == kCmdFindOriginalMontant)
            mQuestions.AnswerRecord(2);
        List(from).ObeyCommand(command);
        EXPECT_EQ(mQuestions.PendingAnswers(), 0u) << "command " << command;
    }

    // The group's list loses the account and takes it back (the account may be open).
    void TakeOutOfGroupAndBack(int i)
    {
        const CPFileSpec file = WinCompteFiles::Compte(kNames[size_t(i)]);
        int16_t position = 0;
        if (mGroupe.FindCompteRefOfFile(file, position))
            mGroupe.RemoveCompteRef(position);
        mGroupe.AddCompteRef(file);
    }

    void ChangeDevise(const std::string& code, const std::function<void(Devise&)>& change)
    {
        VRLUserDevisesSet& devises = mGroupe.GetDevisesSet();
        Str255 name = Str255::FromUtf8(code);
        ASSERT_TRUE(devises.NameExists(name)) << code;
        const int16_t id = devises.IdByName(name);
        Devise devise;
        InitDevise(devise);
        ASSERT_TRUE(devises.ReadRecordIfExists(id, devise));
        change(devise);
        devises.WriteRecord(id, devise);
    }
    // A currency's rate, the rates before kept: a counterpart keeps the rate in force when a
    // change of its transfer reached it.
    void ChangeRate(const std::string& code, double rate)
    {
        if (mRates.empty())
            mRates.push_back(CurrentRates());
        ChangeDevise(code, [rate](Devise& devise) { devise.rate = rate; });
        mRates.push_back(CurrentRates());
    }
    // The rates as they were before the first change.
    void RestoreRates()
    {
        if (!mRates.empty())
            SetRates(mRates.front());
        mRates.clear();
    }
    std::map<std::string, double> CurrentRates()
    {
        std::map<std::string, double> rates;
        VRLUserDevisesSet& devises = mGroupe.GetDevisesSet();
        for (const char* code : {"USD", "GBP"}) {
            const Str255 name = Str255::FromUtf8(code);
            if (!devises.NameExists(name))
                continue;
            Devise devise;
            InitDevise(devise);
            devises.ReadRecordIfExists(devises.IdByName(name), devise);
            rates[code] = devise.rate;
        }
        return rates;
    }
    void SetRates(const std::map<std::string, double>& rates)
    {
        for (const auto& [code, rate] : rates)
            ChangeDevise(code, [rate = rate](Devise& devise) { devise.rate = rate; });
    }
    // The counterpart amount of a transfer of `amount` from `from` to `to`, at the rates now or
    // at rates in force before, each currency's at its own moment: a pending event holds its
    // amount in euros, converted at the transfer's rate when posted and into the destination's
    // currency at the rate when carried out.
    bool IsCounterpartAmount(int from, int to, double amount, double counterpart)
    {
        if (std::fabs(counterpart - CounterpartAmount(from, to, amount)) <= kCent)
            return true;
        if (mRates.empty())
            return false;
        std::map<std::string, std::set<double>> inForce;
        for (const auto& rates : mRates)
            for (const auto& [code, rate] : rates)
                inForce[code].insert(rate);
        std::vector<std::map<std::string, double>> combinations(1);
        for (const auto& [code, rates] : inForce) {
            std::vector<std::map<std::string, double>> longer;
            for (const auto& combination : combinations)
                for (const double rate : rates) {
                    longer.push_back(combination);
                    longer.back()[code] = rate;
                }
            combinations = std::move(longer);
        }
        const std::map<std::string, double> now = CurrentRates();
        bool found = false;
        for (const auto& rates : combinations) {
            SetRates(rates);
            found = found || std::fabs(counterpart - CounterpartAmount(from, to, amount)) <= kCent;
        }
        SetRates(now);
        return found;
    }

    // What the walks check after each step; the walk of both sides checks more.
    virtual void CheckStep(const std::string& when)
    {
        Check(when, false);
        CheckLinksHeld(when);
    }
    // After a restart, every account open and checked: what the walk knew only the run's memory
    // kept is forgotten.
    virtual void Restarted() {}
    // Drawn now and then before a walk's step when `mDeepSteps` is set: a restart (every account
    // closed, the run's memory gone, every account opened again, its events carried out, then
    // those that were closed closed again), or a transfer entered
    // with its first question declined, then undone and redone several times over with every
    // answer drawn, its destination closed or opened between.
    void DrawDeepStep(const std::function<int(int)>& draw, std::ostringstream& trail, const std::string& when)
    {
        const int what = draw(10);
        if (what == 0) {
            trail << "[restart]\n";
            std::array<bool, kAccounts> wasOpen{};
            for (int i = 0; i < kAccounts; ++i)
                wasOpen[size_t(i)] = IsOpen(i);
            Before before = TakeBefore();
            Restart();
            for (int i = 0; i < kAccounts; ++i)
                OpenAccount(i);
            AddOpened(before);
            DeclineRefused(before, trail);
            CheckStep(when + ", restarted");
            Restarted();
            for (int i = 0; i < kAccounts; ++i)
                if (!wasOpen[size_t(i)])
                    CloseAccount(i);
            return;
        }
        if (what != 1)
            return;
        const int from = draw(kAccounts);
        int to = draw(kAccounts - 1);
        to += to >= from ? 1 : 0;
        if (draw(2) == 0)
            CloseAccount(to);
        else
            OpenAccount(to);
        Before before = TakeBefore();
        OpenAccount(from);
        AddOpened(before);
        const std::string label = "deep" + std::to_string(++mDeepSteps);
        trail << "[deep] " << kNames[size_t(from)] << " enters " << label << " to " << kNames[size_t(to)]
              << (IsOpen(to) ? "" : " (closed)") << ", the question declined";
        const std::function<bool()> refuse = std::exchange(mQuestions.refuseNow, [] { return true; });
        Enter(from, to, label, 10.0 + draw(9000) / 100.0, MakeDate(uint16_t(1 + draw(28)), 10, 2026));
        mQuestions.refuseNow = [draw] { return draw(3) == 0; };
        DeclineRefused(before, trail);
        CheckStep(when + ", " + label + " entered");
        for (int replay = 2 + draw(6); replay > 0; --replay) {
            Before each = TakeBefore();
            if (draw(4) == 0) {
                if (IsOpen(to))
                    CloseAccount(to);
                else
                    OpenAccount(to);
                AddOpened(each);
                trail << "\n    " << (IsOpen(to) ? "+" : "-") << kNames[size_t(to)];
            }
            trail << "\n    undo/redo in " << kNames[size_t(from)];
            UndoOrRedo(from);
            DeclineRefused(each, trail);
            CheckStep(when + ", " + label + " undone or redone");
        }
        mQuestions.refuseNow = refuse;
        trail << "\n";
    }

    AgreeingUser mQuestions;
    Dialogs mDialogs;
    port::gui::ScriptedUser mUser;
    int16_t mTargets[kAccounts][kAccounts] = {};
    int mSettledCounterparts = 0;
    std::set<int32_t> mDroppedLinks;
    std::set<int32_t> mGoneLinks;
    std::multimap<std::string, int32_t> mLinksSeen; // by label, after each undo or redo of a step
    std::array<std::multimap<std::string, int32_t>, kAccounts> mLinksWhenClosed; // by label
    std::set<std::string> mDeclinedLabels;
    std::set<std::pair<int, int32_t>> mDeclinedOperations; // account, operation number
    std::map<int32_t, int> mLinkSources;                   // the account of each transfer link seen
    std::vector<std::map<std::string, double>> mRates;     // the rates in force, once one changed
    // Set, the walks draw restarts and declined questions replayed deep; counts those entered.
    int mDeepSteps = 0;
    // Account, operation number: the destination and link of each transfer as last seen.
    std::map<std::pair<int, int32_t>, std::pair<int16_t, int32_t>> mLastLinks;
    std::array<std::unique_ptr<Register>, kAccounts> mOpen;
};

constexpr int kJoint = 0;
constexpr int kEpargne = 1;
constexpr int kLivret = 3;

int32_t Day(int day, int month = 10)
{
    return MakeDate(uint16_t(day), uint16_t(month), 2026);
}

// The issue's cases and their neighbours, each from a group with every account closed: the
// steps, then every account opened once more.
TEST_F(TransferCounterparts, EachPathGivesOneCounterpart)
{
    struct Case {
        const char* what;
        std::function<void(TransferCounterparts&)> steps;
        std::array<int, kAccounts> counterparts; // after every account was opened again
    };
    using T = TransferCounterparts;
    const Case cases[] = {
        {"made from a creation event, then the label edited with both open",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kEpargne, "Loyer", 300.0, Day(20));
             t.CloseAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.OpenAccount(kJoint);
             t.mQuestions.asked.clear();
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position, [&t](port::gui::ScriptedUser& user) {
                 t.SetText(user, dialog::kLabel, "Loyer octobre");
             });
             ASSERT_EQ(t.mQuestions.asked.size(), 1u);
             EXPECT_EQ(t.mQuestions.asked[0].rfind("Mettre à jour", 0), 0u) << t.mQuestions.asked[0];
         },
         {0, 1, 0, 0}},
        {"made from a creation event, then edited, ticked off and deleted with the destination closed",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kEpargne, "Loyer", 300.0, Day(20));
             t.OpenAccount(kEpargne);
             t.CloseAccount(kEpargne);
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position,
                    [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kAmount, "310"); });
             t.OpenAccount(kEpargne);
             EXPECT_NEAR(+t.CounterpartsIn(kEpargne).at(0).record.amount, 310.0, kCent);
             t.CloseAccount(kEpargne);
             t.Delete(kJoint, t.Transfers(kJoint).at(0).position);
         },
         {0, 0, 0, 0}},
        {"the counterpart edited in its account keeps its link",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "Loyer", 300.0, Day(20));
             t.Edit(kEpargne, t.CounterpartsIn(kEpargne).at(0).position,
                    [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kLabel, "Loyer reçu"); });
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position,
                    [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kAmount, "350"); });
         },
         {0, 1, 0, 0}},
        {"destination changed, both destinations closed",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kLivret, "Virement", 320.0, Day(25));
             t.ChangeDestination(kJoint, kEpargne, t.Transfers(kJoint).at(0).position);
         },
         {0, 1, 0, 0}},
        {"destination changed, the first one closed after its counterpart was made",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kLivret, "Virement", 320.0, Day(25));
             t.OpenAccount(kLivret);
             t.CloseAccount(kLivret);
             t.OpenAccount(kEpargne);
             t.ChangeDestination(kJoint, kEpargne, t.Transfers(kJoint).at(0).position);
         },
         {0, 1, 0, 0}},
        {"destination changed, the first one open, the new one closed",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kLivret);
             t.Enter(kJoint, kLivret, "Virement", 320.0, Day(25));
             t.ChangeDestination(kJoint, kDollars, t.Transfers(kJoint).at(0).position);
             EXPECT_TRUE(t.CounterpartsIn(kLivret).empty());
         },
         {0, 0, 1, 0}},
        {"destination changed with both open, then back with both closed",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kLivret);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kLivret, "Virement", 320.0, Day(25));
             t.ChangeDestination(kJoint, kEpargne, t.Transfers(kJoint).at(0).position);
             t.CloseAccount(kLivret);
             t.CloseAccount(kEpargne);
             t.ChangeDestination(kJoint, kLivret, t.Transfers(kJoint).at(0).position);
         },
         {0, 0, 0, 1}},
        {"ticked off with the destination closed, its counterpart made",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kDollars);
             t.Enter(kJoint, kDollars, "Dollars", 80.0, Day(3));
             t.CloseAccount(kDollars);
             t.Untick(kJoint, t.Transfers(kJoint).at(0).position);
         },
         {0, 0, 0, 0}},
        {"ticked off with the creation still pending",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kDollars, "Dollars", 80.0, Day(3));
             t.Untick(kJoint, t.Operations(kJoint).at(0).position);
         },
         {0, 0, 0, 0}},
        {"deleted with the creation pending, the deletion undone",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kEpargne, "Loyer", 300.0, Day(20));
             t.Delete(kJoint, t.Transfers(kJoint).at(0).position);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
         },
         {0, 1, 0, 0}},
        {"deleted with the counterpart made, undone, redone",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "Loyer", 300.0, Day(20));
             t.CloseAccount(kEpargne);
             t.Delete(kJoint, t.Transfers(kJoint).at(0).position);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
         },
         {0, 0, 0, 0}},
        {"entry undone with the destination open, redone with it closed",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kDollars);
             t.Enter(kJoint, kDollars, "Dollars", 80.0, Day(3));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.CounterpartsIn(kDollars).empty());
             t.CloseAccount(kDollars);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
         },
         {0, 0, 1, 0}},
        {"a change of destination undone with both closed",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kLivret, "Virement", 320.0, Day(25));
             t.ChangeDestination(kJoint, kEpargne, t.Transfers(kJoint).at(0).position);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
         },
         {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        c.steps(*this);
        CheckEveryAccountOpen(c.what, c.counterparts);
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
}

// A counterpart changed in its own account (its amount, day or label) or deleted there: its
// transfer follows, asked as a change of the transfer is, at once when the transfer's account is
// open, through an event its next opening carries out when it is closed; "Non" leaves the
// transfer as it was. Each row from Livret's transfer "Virement poche" 50,00 into Epargne.
TEST_F(TransferCounterparts, ACounterpartChangedInItsOwnAccountTakesItsTransferAlong)
{
    enum class Change { kAmount, kDay, kLabel, kDeletion };
    const std::pair<Change, const char*> changes[] = {{Change::kAmount, "amount"},
                                                      {Change::kDay, "day"},
                                                      {Change::kLabel, "label"},
                                                      {Change::kDeletion, "deletion"}};
    for (const auto& [change, changeName] : changes) {
        for (const bool transferOpen : {true, false}) {
            for (const bool yes : {true, false}) {
                const std::string what = std::string(changeName) +
                                         (transferOpen ? ", Livret open" : ", Livret closed") +
                                         (yes ? ", Oui" : ", Non");
                SCOPED_TRACE(what);
                EmptyEveryAccount();
                OpenAccount(kLivret);
                OpenAccount(kEpargne);
                Enter(kLivret, kEpargne, "Virement poche", 50.0, Day(12));
                if (!transferOpen)
                    CloseAccount(kLivret);
                const std::string expectedQuestion =
                    change == Change::kDeletion
                        ? (transferOpen ? "Supprimer l'opération" : "Poster un événement de suppression")
                        : (transferOpen ? "Mettre à jour l'opération"
                                        : "Poster un événement de modification");
                mQuestions.asked.clear();
                mQuestions.refused = yes ? "" : expectedQuestion;
                const int32_t counterpart = CounterpartsIn(kEpargne).at(0).position;
                switch (change) {
                case Change::kAmount:
                    Edit(kEpargne, counterpart,
                         [this](port::gui::ScriptedUser& user) { SetText(user, dialog::kAmount, "60"); });
                    break;
                case Change::kDay:
                    Edit(kEpargne, counterpart, [this](port::gui::ScriptedUser& user) {
                        uint8_t text[kPStringMax + 1];
                        SetText(user, dialog::kDate, std::string(PStringView(DateToPString(Day(14), text))));
                    });
                    break;
                case Change::kLabel:
                    Edit(kEpargne, counterpart,
                         [this](port::gui::ScriptedUser& user) { SetText(user, dialog::kLabel, "Poche"); });
                    break;
                case Change::kDeletion:
                    Delete(kEpargne, counterpart);
                    break;
                }
                ASSERT_EQ(mQuestions.asked.size(), 1u) << "asked nothing of Livret's transfer";
                EXPECT_EQ(mQuestions.asked[0].rfind(expectedQuestion, 0), 0u) << mQuestions.asked[0];
                mQuestions.refused.clear();
                OpenAccount(kLivret);
                const std::vector<Live> transfers = Transfers(kLivret);
                if (change == Change::kDeletion && yes) {
                    EXPECT_TRUE(transfers.empty()) << "the transfer outlived its counterpart";
                } else {
                    ASSERT_EQ(transfers.size(), 1u);
                    const OperationRecord& transfer = transfers[0].record;
                    const bool follows = yes;
                    EXPECT_NEAR(transfer.amount, change == Change::kAmount && follows ? -60.0 : -50.0, kCent);
                    EXPECT_EQ(transfer.date, change == Change::kDay && follows ? Day(14) : Day(12));
                    EXPECT_EQ(PStringView(transfer.label),
                              change == Change::kLabel && follows ? "Poche" : "Virement poche");
                    EXPECT_EQ(transfer.transferLink != 0, true);
                }
                if (yes)
                    CheckEveryAccountOpen(what, {0, change == Change::kDeletion ? 0 : 1, 0, 0});
                mQuestions.refused.clear();
                for (int i = 0; i < kAccounts; ++i)
                    CloseAccount(i);
            }
        }
    }
}

// Steps drawn from every path, accounts opened and closed at random between them.
class TransferWalk : public TransferCounterparts {
protected:
    void SetUp() override
    {
        TransferCounterparts::SetUp();
        // The group holds the four accounts: a copy of one, opened by itself, is none of them.
        for (const char* name : kNames)
            ASSERT_GT(mGroupe.AddCompteRef(WinCompteFiles::Compte(name)), 0);
    }

    // Fichier > Sauvegarder… of account `i`, the copy opened by itself (Ctrl+O), a transfer of it
    // edited, another deleted, a new one entered, each Oui; the copy closed. None reaches the
    // group's accounts: the checks after the step find every live pair as it was.
    void CopyStep(const std::function<int(int)>& draw, int i, std::ostream& trail)
    {
        const std::string name = std::string(kNames[size_t(i)]) + " - Copie";
        trail << "(a copy of " << kNames[size_t(i)] << " changed) ";
        mQuestions.AnswerFile(Str255::FromFileSpec(WinCompteFiles::Compte(name)).ToUtf8());
        Compte(i).Backup();
        const auto refuse = std::exchange(mQuestions.refuseNow, nullptr);
        {
            const std::unique_ptr<Register> opened = registertest::OpenRegister(WinCompteFiles::Compte(name));
            Register& copy = *opened;
            VRLWinCompte* compte = copy.compte.get();
            const auto select = [&](int32_t position) {
                copy.list->listView->SelectAll(false);
                int32_t row = 0;
                if (!copy.list->FindOperationRow(position, &row))
                    return false;
                copy.list->listView->SelectRow(row - 1, true);
                return true;
            };
            std::vector<Live> transfers;
            Live each;
            for (bool more = compte->GetFirstOperation(each.record, each.position); more;
                 more = compte->GetNextOperation(each.record, each.position))
                if (each.record.targetId != 0 && each.record.transferLink != 0)
                    transfers.push_back(each);
            if (!transfers.empty() && select(transfers[size_t(draw(int(transfers.size())))].position)) {
                mUser.In(VRLCompteOperationDialog::kTemplateId)
                    .Check(
                        [] { port::gui::DialogWindow::Active()->SetControlText(dialog::kAmount, "4321,25"); })
                    .Hit(kOk);
                copy.list->ObeyCommand(kCmdEditOperation);
            }
            if (!transfers.empty() && select(transfers[size_t(draw(int(transfers.size())))].position))
                copy.list->ObeyCommand(kCmdClear);
            int other = draw(kAccounts - 1);
            other += other >= i ? 1 : 0;
            mDialogs.chosenDestination = mTargets[i][other];
            mUser.In(VRLCompteOperationDialog::kTemplateId)
                .Check([] {
                    auto& window = *port::gui::DialogWindow::Active();
                    window.SetControlText(dialog::kLabel, "copie");
                    window.SetControlText(dialog::kAmount, "77,25");
                })
                .Hit(dialog::kTransfer)
                .Hit(kOk);
            mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
            copy.list->ObeyCommand(kCmdNewOperations);
            EXPECT_EQ(mUser.PendingSteps(), 0u);
        }
        mQuestions.refuseNow = refuse;
        std::filesystem::remove(Disk(name + ".CPT"));
        std::filesystem::remove(Disk(name + ".RSC"));
    }

    void Walk(uint32_t seed, int steps)
    {
        std::mt19937 random(seed);
        auto draw = [&random](int count) { return int(random() % uint32_t(count)); };
        // Drawn apart, so that the walk's own draws go as they did without it.
        std::mt19937 historyRandom(seed + 7919u);
        std::mt19937 copyRandom(seed + 104729u);
        auto copyDraw = [&copyRandom](int count) { return int(copyRandom() % uint32_t(count)); };
        std::ostringstream trail;
        AnswerEventsAtRandom(draw, trail);
        RefuseAtRandom(draw);
        const int failuresBefore = FailureCount();
        for (int step = 1; step <= steps && FailureCount() == failuresBefore; ++step) {
            if (mDeepSteps > 0)
                DrawDeepStep(draw, trail, "seed " + std::to_string(seed) + ", step " + std::to_string(step));
            Before before = TakeBefore();
            // Accounts open and close between the steps; at least one stays open to act in.
            for (int i = 0; i < kAccounts; ++i)
                if (draw(4) == 0) {
                    if (IsOpen(i))
                        CloseAccount(i);
                    else
                        OpenAccount(i);
                    trail << (IsOpen(i) ? "+" : "-") << kNames[size_t(i)] << " ";
                }
            DrawEventsStep(draw, trail);
            int from = draw(kAccounts);
            Live waiting;
            const bool onWaiting = DrawWaitingTransfer(draw, from, waiting);
            OpenAccount(from);
            AddOpened(before);
            // The counterparts belong to their transfers: the walk acts on the other operations.
            std::vector<Live> own;
            for (const Live& each : Operations(from))
                if (each.record.counterpartNumber == 0)
                    own.push_back(each);
            int other = draw(kAccounts - 1);
            other += other >= from ? 1 : 0;
            std::vector<Live> counterparts = CounterpartsIn(from);
            int kind = own.empty() ? 0 : draw(16);
            kind = (kind == 11 || kind == 13) && counterparts.empty() ? 0 : kind;
            kind = onWaiting ? WaitingTransferChange(draw) : kind;
            Live target = own.empty() ? Live{} : own[size_t(draw(int(own.size())))];
            target = onWaiting ? waiting : target;
            const std::string label = "op" + std::to_string(step);
            trail << "[" << step << "] " << kNames[size_t(from)] << " ";
            // Now and then the account the step's transfer names (else another) keeps the
            // counterparts dated before the 15th in its history part while the step runs; the date
            // is removed after it, so that the checks list every counterpart again.
            int history = kNone;
            if (historyRandom() % 8 == 0) {
                const int named = DestinationOf(from, target.record.targetId);
                history = named != kNone ? named : other;
                trail << "(" << kNames[size_t(history)] << " with a history date) ";
                SetHistoryDate(history, Day(15));
            }
            switch (kind) {
            case 0:
            case 1: {
                const bool twins = draw(6) == 0;
                const int to = draw(5) == 0 ? kNone : other;
                const double amount = 1.0 + draw(90000) / 100.0;
                const int32_t day = Day(1 + draw(28));
                trail << "enters " << label << " to " << kNames[size_t(other)] << (twins ? ", twice" : "");
                Enter(from, to, label, amount, day);
                // Twins: the same pair, day, amount and label.
                if (twins)
                    Enter(from, to, label, amount, day);
                break;
            }
            case 2:
                trail << "edits the label";
                Edit(from, target.position,
                     [&](port::gui::ScriptedUser& user) { SetText(user, dialog::kLabel, label); });
                break;
            case 3: {
                const std::string amount = std::to_string(1 + draw(900)) + ",25";
                trail << "edits the amount to " << amount;
                Edit(from, target.position,
                     [&](port::gui::ScriptedUser& user) { SetText(user, dialog::kAmount, amount); });
                break;
            }
            case 4: {
                uint8_t text[kPStringMax + 1];
                const std::string date(PStringView(DateToPString(Day(1 + draw(28), 11), text)));
                const int state = 1 + draw(3);
                trail << "edits the date and state " << state;
                Edit(from, target.position, [&](port::gui::ScriptedUser& user) {
                    SetText(user, dialog::kDate, date);
                    user.Choose(dialog::kStatus, state);
                });
                break;
            }
            case 5:
                if (target.record.targetId != 0) {
                    trail << "sends it to " << kNames[size_t(other)];
                    ChangeDestination(from, other, target.position);
                } else {
                    trail << "makes it a transfer to " << kNames[size_t(other)];
                    mDialogs.chosenDestination = mTargets[from][other];
                    Edit(from, target.position,
                         [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
                }
                break;
            case 6:
                trail << "ticks off Viremt";
                if (target.record.targetId != 0)
                    Untick(from, target.position);
                break;
            case 7:
                trail << "deletes";
                Delete(from, target.position);
                // The middle of a chain (a waiting transfer may be one) deleted in its own
                // account: its transfer may have none.
                if (target.record.counterpartNumber != 0)
                    mGoneLinks.insert(target.record.counterpartNumber);
                break;
            case 8:
                // "Dupliquer": the copy arrives without destination or links.
                trail << "duplicates";
                Select(from, target.position);
                mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kOk);
                List(from).ObeyCommand(kCmdDupliquer);
                break;
            case 11: {
                const Live& counterpart = counterparts[size_t(draw(int(counterparts.size())))];
                trail << "deletes the counterpart " << PStringView(counterpart.record.label);
                Delete(from, counterpart.position);
                if (CounterpartsIn(from).size() < counterparts.size())
                    mGoneLinks.insert(counterpart.record.counterpartNumber);
                break;
            }
            case 12:
                trail << "undo/redo, then redo/undo at once";
                UndoOrRedo(from);
                UndoOrRedo(from);
                break;
            case 13: {
                // A chain: the counterpart made a transfer on to another account.
                const Live& counterpart = counterparts[size_t(draw(int(counterparts.size())))];
                trail << "makes the counterpart " << PStringView(counterpart.record.label)
                      << " a transfer to " << kNames[size_t(other)];
                if (counterpart.record.targetId != 0)
                    break;
                mDialogs.chosenDestination = mTargets[from][other];
                Edit(from, counterpart.position,
                     [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
                break;
            }
            case 10:
                MenuCommandStep(draw, from, target, trail);
                break;
            case 14: {
                // Another account closed and opened between the last step and its undo.
                const int i = other;
                trail << "closes and opens " << kNames[size_t(i)] << ", then undo/redo";
                CloseAccount(i);
                OpenAccount(i);
                UndoOrRedo(from);
                break;
            }
            case 15:
                // As the group's closing and opening does to them, every account but this one.
                trail << "closes and opens every other account, then undo/redo";
                for (int i = 0; i < kAccounts; ++i)
                    if (i != from && IsOpen(i)) {
                        CloseAccount(i);
                        OpenAccount(i);
                    }
                UndoOrRedo(from);
                break;
            default:
                trail << "undo/redo";
                UndoOrRedo(from);
                break;
            }
            if (history != kNone)
                SetHistoryDate(history, 0);
            // Now and then a copy of the account, changed by itself, between the steps.
            if (copyDraw(10) == 0)
                CopyStep(copyDraw, from, trail);
            trail << "\n";
            DeclineRefused(before, trail);
            Check("seed " + std::to_string(seed) + ", step " + std::to_string(step), false);
            CheckLinksHeld("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            if (step % 40 == 0 || step == steps)
                Settle("seed " + std::to_string(seed) + ", step " + std::to_string(step));
        }
        mDialogs.answer = nullptr;
        mQuestions.refuseNow = nullptr;
        if (FailureCount() != failuresBefore)
            ADD_FAILURE() << "seed " << seed << "; the steps:\n" << trail.str();
    }

    // Half the time, when there is one, the step acts on a transfer whose change waits,
    // postponed, in its open destination: where a pending event and a direct change meet.
    bool DrawWaitingTransfer(const std::function<int(int)>& draw, int& from, Live& target)
    {
        std::vector<std::pair<int, Live>> waiting;
        for (int i = 0; i < kAccounts; ++i) {
            if (!IsOpen(i))
                continue;
            for (const Live& transfer : Transfers(i)) {
                const int to = DestinationOf(i, transfer.record.targetId);
                if (to != kNone && IsOpen(to) && Waits(to, transfer.record.transferLink))
                    waiting.emplace_back(i, transfer);
            }
        }
        if (waiting.empty() || draw(2) == 0)
            return false;
        std::tie(from, target) = waiting[size_t(draw(int(waiting.size())))];
        return true;
    }

    // What is done to such a transfer: its amount, date and state edited, sent elsewhere,
    // "Viremt" ticked off, deleted, or an undo/redo (kinds of the walk's steps).
    int WaitingTransferChange(const std::function<int(int)>& draw)
    {
        static const int kKinds[] = {3, 3, 3, 4, 5, 6, 7, 9};
        return kKinds[draw(int(std::size(kKinds)))];
    }
};

TEST_F(TransferWalk, SeededWalksKeepOneCounterpartPerTransfer)
{
    for (const uint32_t seed : TestSeeds({1u, 2u, 3u, 201u, 334u})) {
        const int listed = mDialogs.eventsListed;
        const int counterparts = mSettledCounterparts;
        Walk(AnnouncedSeed(seed), 120);
        mDialogs.answer = nullptr;
        // The walk went through pending events and left counterparts to check.
        if (!SeedsGiven()) {
            EXPECT_GT(mDialogs.eventsListed, listed + 10) << "seed " << seed;
            EXPECT_GT(mSettledCounterparts, counterparts + 10) << "seed " << seed;
        }
        EmptyEveryAccount();
        RestoreRates();
        mDeclinedLabels.clear();
        mDeclinedOperations.clear();
    }
}

// The same walk, with a transfer entered with its question declined and then undone and redone
// several times over, and restarts (the program quit and started again), drawn between the steps.
TEST_F(TransferWalk, DeclinedQuestionsReplayedDeepAndRestartsKeepOneCounterpartPerTransfer)
{
    for (const uint32_t seed : TestSeeds({21u, 22u, 23u})) {
        mDeepSteps = 1;
        const int deep = mDeepSteps;
        Walk(AnnouncedSeed(seed), 120);
        mDialogs.answer = nullptr;
        if (!SeedsGiven()) {
            EXPECT_GT(mDeepSteps, deep + 3) << "seed " << seed;
        }
        EmptyEveryAccount();
        RestoreRates();
        mDeclinedLabels.clear();
        mDeclinedOperations.clear();
    }
}

// Events left waiting in an open account ("Reporter", "Plus-tard") while their transfer is
// changed directly: carried out later, none brings back what the change replaced.
class PostponedEvents : public TransferCounterparts {
public:
    static constexpr int32_t kEventsList = 3;
    static constexpr int32_t kPostpone = 4;
    static constexpr uint16_t kCtrl = 8;

    // Opens the account; in its events dialog, as a person: the rows clicked (from 0), then
    // "Reporter" and OK; no row: "Plus-tard".
    void OpenByHand(int i, const std::vector<int32_t>& rows)
    {
        auto& events = mUser.In(1034);
        for (size_t n = 0; n < rows.size(); ++n)
            events.ClickRow(kEventsList, rows[n], n == 0 ? 0 : kCtrl);
        if (rows.empty())
            events.Click(CPDialog::kCancelId);
        else
            events.Click(kPostpone).Click(CPDialog::kOkId);
        mDialogs.answer = [](VRLCompte& compte, CPArray_T<VRLOpenEvent>& listed) {
            return ::RunOpenEventsDialog(compte, listed);
        };
        OpenAccount(i);
        mDialogs.answer = nullptr;
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
    void OpenPostponingAll(int i, int events)
    {
        std::vector<int32_t> rows;
        for (int row = 0; row < events; ++row)
            rows.push_back(row);
        OpenByHand(i, rows);
    }
    // A row of the last events dialog as it reads: date, description, amount.
    std::string Row(size_t n) const
    {
        const VRLOpenEvent& event = mDialogs.listed.at(n);
        Str255 date;
        DateToPString(event.date.Stored(), date.GetPtr());
        Str255 text;
        GetOpenEventText(event, text);
        return date.ToUtf8() + " " + text.ToUtf8() + " " + Str255(event.amount).ToUtf8();
    }
    void EditAmount(int i, const std::string& amount)
    {
        Edit(i, Transfers(i).at(0).position,
             [&](port::gui::ScriptedUser& user) { SetText(user, dialog::kAmount, amount); });
    }
    OperationRecord Counterpart(int i) { return CounterpartsIn(i).at(0).record; }
};

TEST_F(PostponedEvents, NoEventActsOnTheNewerStateOfItsTransfer)
{
    struct Case {
        const char* what;
        std::function<void(PostponedEvents&)> steps;
        std::array<int, kAccounts> counterparts; // after every account was opened again
        std::function<void(PostponedEvents&)> after = nullptr;
    };
    using T = PostponedEvents;
    // A transfer of 400,00 from Joint to Dollars (500,00 $), made at once when Dollars is open.
    const auto enter = [](T& t) { t.Enter(kJoint, kDollars, "Vers dollars", 400.0, Day(1, 11)); };
    // The same with Dollars closed: its creation waits there, then is postponed.
    const auto postponedCreation = [enter](T& t) {
        t.OpenAccount(kJoint);
        enter(t);
        t.OpenPostponingAll(kDollars, 1);
        EXPECT_EQ(t.Row(0), "01/11/26 Créer l'opération de virement \"Vers dollars\" 500,00 USD");
    };
    // Made with Dollars open, then changed with it closed: a modification waits there.
    const auto modifiedWhileClosed = [enter](T& t,
                                             const std::function<void(port::gui::ScriptedUser&)>& change) {
        t.OpenAccount(kJoint);
        t.OpenAccount(kDollars);
        enter(t);
        t.CloseAccount(kDollars);
        t.Edit(kJoint, t.Transfers(kJoint).at(0).position, change);
    };
    const auto transferOf = [](T& t) { return t.Transfers(kJoint).at(0).record; };
    const Case cases[] = {
        {"a creation postponed, then the label and the amount changed",
         [postponedCreation](T& t) {
             postponedCreation(t);
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position, [&t](port::gui::ScriptedUser& user) {
                 t.SetText(user, dialog::kLabel, "Dollars novembre");
             });
             t.EditAmount(kJoint, "420");
             EXPECT_NEAR(+t.Counterpart(kDollars).amount, 525.0, kCent);
             t.CloseAccount(kDollars);
         },
         {0, 0, 1, 0}},
        {"a modification and Plus-tard, then the amount changed again",
         [modifiedWhileClosed](T& t) {
             modifiedWhileClosed(
                 t, [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kAmount, "300"); });
             t.OpenByHand(kDollars, {});
             EXPECT_EQ(t.Row(0), "01/11/26 Modifier l'opération de virement \"Vers dollars\" 375,00 USD");
             t.EditAmount(kJoint, "350");
             t.CloseAccount(kDollars);
         },
         {0, 0, 1, 0}},
        {"a modification postponed, then the date changed again",
         [modifiedWhileClosed](T& t) {
             modifiedWhileClosed(
                 t, [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kDate, "05/11/26"); });
             t.OpenPostponingAll(kDollars, 1);
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position,
                    [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kDate, "09/11/26"); });
         },
         {0, 0, 1, 0},
         [](T& t) { EXPECT_EQ(t.Counterpart(kDollars).date, Day(9, 11)); }},
        {"a modification postponed, then the state changed again",
         [modifiedWhileClosed](T& t) {
             modifiedWhileClosed(t, [](port::gui::ScriptedUser& user) { user.Choose(dialog::kStatus, 1); });
             t.OpenPostponingAll(kDollars, 1);
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position,
                    [](port::gui::ScriptedUser& user) { user.Choose(dialog::kStatus, 2); });
         },
         {0, 0, 1, 0},
         [transferOf](T& t) { EXPECT_EQ(t.Counterpart(kDollars).state, transferOf(t).state); }},
        {"a modification postponed, then \"Non\" to updating the counterpart",
         [modifiedWhileClosed](T& t) {
             modifiedWhileClosed(
                 t, [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kAmount, "300"); });
             t.OpenPostponingAll(kDollars, 1);
             t.mQuestions.refused = "Mettre à jour";
             t.EditAmount(kJoint, "350");
             t.mQuestions.refused.clear();
             EXPECT_NEAR(+t.Counterpart(kDollars).amount, 500.0, kCent);
             t.CloseAccount(kDollars);
             t.OpenAccount(kDollars);
             EXPECT_EQ(t.Row(0), "01/11/26 Modifier l'opération de virement \"Vers dollars\" 437,50 USD");
         },
         {0, 0, 1, 0}},
        {"a creation postponed, then Cancel to making the counterpart",
         [postponedCreation](T& t) {
             postponedCreation(t);
             t.mQuestions.refused = "Créer";
             t.EditAmount(kJoint, "420");
             t.mQuestions.refused.clear();
             EXPECT_TRUE(t.CounterpartsIn(kDollars).empty());
         },
         {0, 0, 1, 0}},
        {"a deletion postponed, then the transfer's deletion undone",
         [enter](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kDollars);
             enter(t);
             t.CloseAccount(kDollars);
             t.Delete(kJoint, t.Transfers(kJoint).at(0).position);
             t.OpenPostponingAll(kDollars, 1);
             EXPECT_EQ(t.Row(0), "01/11/26 Supprimer l'opération de virement \"Vers dollars\" 500,00 USD");
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
         },
         {0, 0, 1, 0}},
        {"a creation postponed, then the transfer deleted",
         [postponedCreation](T& t) {
             postponedCreation(t);
             t.Delete(kJoint, t.Transfers(kJoint).at(0).position);
         },
         {0, 0, 0, 0}},
        {"a creation postponed, then Viremt ticked off",
         [postponedCreation](T& t) {
             postponedCreation(t);
             t.Untick(kJoint, t.Transfers(kJoint).at(0).position);
         },
         {0, 0, 0, 0}},
        {"a creation postponed, then the entry undone",
         [postponedCreation](T& t) {
             postponedCreation(t);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
         },
         {0, 0, 0, 0}},
        {"a creation postponed, then the entry undone and redone",
         [postponedCreation](T& t) {
             postponedCreation(t);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.EditAmount(kJoint, "420");
         },
         {0, 0, 1, 0}},
        {"a creation postponed, then the transfer sent to Livret",
         [postponedCreation](T& t) {
             postponedCreation(t);
             t.ChangeDestination(kJoint, kLivret, t.Transfers(kJoint).at(0).position);
         },
         {0, 0, 0, 1}},
        {"a creation postponed, then the operation sent to Livret with Virement...",
         [postponedCreation](T& t) {
             postponedCreation(t);
             t.Select(kJoint, t.Transfers(kJoint).at(0).position);
             t.mDialogs.chosenDestination = t.mTargets[kJoint][kLivret];
             t.mDialogs.Accept();
             EXPECT_TRUE(t.List(kJoint).ObeyCommand(kCmdVirement));
         },
         {0, 0, 0, 1}},
        {"two creations, one postponed and one carried out, then both amounts changed",
         [](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kDollars, "Premier", 100.0, Day(2, 11));
             t.Enter(kJoint, kDollars, "Second", 200.0, Day(3, 11));
             t.OpenByHand(kDollars, {1});
             for (const Live& transfer : t.Transfers(kJoint))
                 t.Edit(kJoint, transfer.position,
                        [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kAmount, "240"); });
         },
         {0, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        c.steps(*this);
        ASSERT_EQ(mUser.PendingSteps(), 0u);
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
        CheckEveryAccountOpen(c.what, c.counterparts);
        if (c.after)
            c.after(*this);
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
}

// ---------------------------------------------------------------------------------------------
// Both sides of a transfer: undo and redo in either account, counterparts ticked in their own
// account, amounts whose origin is in a currency with a symbol ("$") or without one (the euro,
// and the pound the group adds by itself for Livret's currency code).
// ---------------------------------------------------------------------------------------------

constexpr double kPoundRate = 1.15;
constexpr int32_t kStatusPointe = 3; // the "Statut" list: prévu, engagé, pointé

class TransferSides : public TransferCounterparts {
public:
    void SetUp() override
    {
        TransferCounterparts::SetUp();
        ChangeDevise("USD", [](Devise& devise) { SetPString(devise.symbol, "$"); });
        OpenAccount(kLivret);
        Compte(kLivret).SetDeviseCode(FourCharLo("GBP "));
        CloseAccount(kLivret);
        ChangeDevise("GBP", [](Devise& devise) { devise.rate = kPoundRate; });
    }

    std::string DateText(int32_t date)
    {
        uint8_t text[kPStringMax + 1];
        return std::string(PStringView(DateToPString(date, text)));
    }
    // "Statut" pointé and the bank date typed, in the operation's dialog.
    void Tick(int i, int32_t position, int32_t bankDate)
    {
        const std::string day = DateText(bankDate);
        Edit(i, position, [&](port::gui::ScriptedUser& user) {
            user.Choose(dialog::kStatus, kStatusPointe);
            SetText(user, dialog::kBankDate, day);
        });
    }
    void EditLabel(int i, int32_t position, const std::string& label)
    {
        Edit(i, position, [&](port::gui::ScriptedUser& user) { SetText(user, dialog::kLabel, label); });
    }
    void EditAmount(int i, int32_t position, const std::string& amount)
    {
        Edit(i, position, [&](port::gui::ScriptedUser& user) { SetText(user, dialog::kAmount, amount); });
    }
    // The amount field as the dialog shows it, then the label changed.
    std::string EditLabelReadingAmount(int i, int32_t position, const std::string& label)
    {
        std::string shown;
        Edit(i, position, [&](port::gui::ScriptedUser& user) {
            user.Check([&] { shown = port::gui::DialogWindow::Active()->GetControlText(dialog::kAmount); });
            SetText(user, dialog::kLabel, label);
        });
        return shown;
    }
    OperationRecord Counterpart(int i) { return CounterpartsIn(i).at(0).record; }
    void ExpectTicked(const OperationRecord& record, int32_t bankDate)
    {
        EXPECT_EQ(+record.state, +kStatePointe);
        EXPECT_EQ(record.pointedDate, bankDate);
    }

    // Every pointé operation carries its bank date.
    void CheckBankDates(const std::string& when)
    {
        for (int i = 0; i < kAccounts; ++i)
            if (IsOpen(i))
                for (const Live& each : Operations(i))
                    if (each.record.state == kStatePointe) {
                        EXPECT_NE(each.record.pointedDate, 0)
                            << when << ": " << PStringView(each.record.label) << " in " << kNames[size_t(i)]
                            << " is pointé without its bank date";
                    }
    }
};

// Items of the issue and their neighbours, each from a group with every account closed; then
// every account opened again and the sides checked.
TEST_F(TransferSides, EachSideKeepsItsOwnAndTheTwoNeverPartByUndo)
{
    struct Case {
        const char* what;
        std::function<void(TransferSides&)> steps;
    };
    using T = TransferSides;
    const auto openBoth = [](T& t) {
        t.OpenAccount(kJoint);
        t.OpenAccount(kEpargne);
        t.Enter(kJoint, kEpargne, "op3", 100.0, Day(5));
    };
    const Case cases[] = {
        {"a counterpart's label edit undone after its transfer's amount changed",
         [&](T& t) {
             openBoth(t);
             t.EditLabel(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, "op3 recu");
             // The transfer took the counterpart's label.
             EXPECT_EQ(PStringView(t.Transfers(kJoint).at(0).record.label), "op3 recu");
             t.EditAmount(kJoint, t.Transfers(kJoint).at(0).position, "250");
             EXPECT_NEAR(+t.Counterpart(kEpargne).amount, 250.0, kCent);
             t.UndoOrRedo(kEpargne);
             ASSERT_EQ(t.mQuestions.alerts.size(), 1u);
             EXPECT_NE(t.mQuestions.alerts[0].find("\"op3 recu\""), std::string::npos)
                 << t.mQuestions.alerts[0];
             EXPECT_NEAR(+t.Counterpart(kEpargne).amount, 250.0, kCent);
         }},
        {"a counterpart's date edit undone after its transfer's amount changed",
         [&](T& t) {
             openBoth(t);
             const std::string day = t.DateText(Day(7));
             t.Edit(kEpargne, t.CounterpartsIn(kEpargne).at(0).position,
                    [&](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kDate, day); });
             EXPECT_EQ(t.Transfers(kJoint).at(0).record.date, Day(7));
             t.EditAmount(kJoint, t.Transfers(kJoint).at(0).position, "250");
             t.UndoOrRedo(kEpargne);
             EXPECT_EQ(t.mQuestions.alerts.size(), 1u);
             EXPECT_EQ(t.Counterpart(kEpargne).date, Day(7));
         }},
        {"a counterpart's label edit undone, then redone after its transfer changed",
         [&](T& t) {
             openBoth(t);
             t.EditLabel(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, "op3 recu");
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             t.EditAmount(kJoint, t.Transfers(kJoint).at(0).position, "250");
             t.UndoOrRedo(kEpargne);
             EXPECT_EQ(t.mQuestions.alerts.size(), 1u);
             EXPECT_EQ(PStringView(t.Counterpart(kEpargne).label), "op3");
         }},
        {"a counterpart deleted in its account, its transfer kept, made again by it, the deletion undone",
         [&](T& t) {
             openBoth(t);
             t.mQuestions.refused = "Supprimer l'opération";
             t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position);
             t.mQuestions.refused.clear();
             t.EditAmount(kJoint, t.Transfers(kJoint).at(0).position, "250");
             t.UndoOrRedo(kEpargne);
             EXPECT_EQ(t.mQuestions.alerts.size(), 1u);
         }},
        {"a counterpart deleted in its account with its transfer, the deletion undone",
         [&](T& t) {
             openBoth(t);
             t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position);
             EXPECT_TRUE(t.Transfers(kJoint).empty());
             // Nothing changed the pair since: the undo brings both halves back, the redo takes
             // both away again.
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             EXPECT_TRUE(t.mQuestions.alerts.empty());
             EXPECT_EQ(t.CounterpartsIn(kEpargne).size(), 1u);
             EXPECT_EQ(t.Transfers(kJoint).size(), 1u);
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             EXPECT_TRUE(t.Transfers(kJoint).empty());
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             EXPECT_EQ(t.Transfers(kJoint).size(), 1u);
             // The transfer back as Joint's entry left it: that entry's undo takes the pair away.
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.mQuestions.alerts.empty());
             EXPECT_TRUE(t.CounterpartsIn(kEpargne).empty());
         }},
        {"a counterpart's ticking undone after its transfer's label changed",
         [&](T& t) {
             openBoth(t);
             t.Tick(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, Day(9));
             t.EditLabel(kJoint, t.Transfers(kJoint).at(0).position, "op3 octobre");
             t.UndoOrRedo(kEpargne);
             EXPECT_EQ(t.mQuestions.alerts.size(), 1u);
             EXPECT_EQ(+t.Counterpart(kEpargne).state, +kStatePointe);
         }},
        {"the transfer's change undone after its counterpart was ticked",
         [&](T& t) {
             openBoth(t);
             t.EditAmount(kJoint, t.Transfers(kJoint).at(0).position, "250");
             t.Tick(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, Day(9));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             const OperationRecord counterpart = t.Counterpart(kEpargne);
             EXPECT_NEAR(+counterpart.amount, 100.0, kCent);
             t.ExpectTicked(counterpart, Day(9));
             EXPECT_TRUE(t.mQuestions.alerts.empty());
         }},
        {"a ticked counterpart when its transfer's label changes, at once or as an event at opening",
         [&](T& t) {
             for (const bool closed : {false, true}) {
                 openBoth(t);
                 t.Tick(kEpargne, t.CounterpartsIn(kEpargne).back().position, Day(9));
                 if (closed)
                     t.CloseAccount(kEpargne);
                 t.EditLabel(kJoint, t.Transfers(kJoint).back().position, "op3 octobre");
                 t.OpenAccount(kEpargne);
                 const OperationRecord counterpart = t.CounterpartsIn(kEpargne).back().record;
                 EXPECT_EQ(PStringView(counterpart.label), "op3 octobre");
                 t.ExpectTicked(counterpart, Day(9));
             }
         }},
        {"a counterpart not ticked when its transfer is ticked",
         [&](T& t) {
             openBoth(t);
             t.Tick(kJoint, t.Transfers(kJoint).at(0).position, Day(6));
             EXPECT_NE(+t.Counterpart(kEpargne).state, +kStatePointe);
         }},
        {"a counterpart's label edited, its origin in a currency without a symbol",
         [&](T& t) {
             t.OpenAccount(kLivret);
             t.OpenAccount(kEpargne);
             t.Enter(kLivret, kEpargne, "Livres", 60.46, Day(5));
             OperationRecord counterpart = t.Counterpart(kEpargne);
             EXPECT_NEAR(+counterpart.amount, 69.53, kCent);
             const std::string shown = t.EditLabelReadingAmount(
                 kEpargne, t.CounterpartsIn(kEpargne).at(0).position, "Livres recues");
             EXPECT_EQ(shown, "60,46 GBP");
             counterpart = t.Counterpart(kEpargne);
             EXPECT_NEAR(+counterpart.amount, 69.53, kCent);
             EXPECT_EQ(counterpart.entryCurrency, FourCharLo("GBP "));
             EXPECT_NEAR(+counterpart.entryAmount, 60.46, kCent);
         }},
        {"a counterpart's label edited after the rate of its origin's currency changed",
         [&](T& t) {
             t.OpenAccount(kDollars);
             t.OpenAccount(kEpargne);
             t.Enter(kDollars, kEpargne, "Dollars", 100.0, Day(5));
             t.ChangeDevise("USD", [](Devise& devise) { devise.rate = 0.9; });
             const std::string shown = t.EditLabelReadingAmount(
                 kEpargne, t.CounterpartsIn(kEpargne).at(0).position, "Dollars recus");
             EXPECT_EQ(shown, "100,00$");
             EXPECT_NEAR(+t.Counterpart(kEpargne).amount, 80.0, kCent);
             t.ChangeDevise("USD", [](Devise& devise) { devise.rate = kDollarRate; });
         }},
        {"an amount typed with the code of a currency without a symbol",
         [&](T& t) {
             t.OpenAccount(kEpargne);
             t.Enter(kEpargne, kNone, "Achat", 1.0, Day(5));
             t.EditAmount(kEpargne, t.Operations(kEpargne).at(0).position, "70 GBP");
             const OperationRecord operation = t.Operations(kEpargne).at(0).record;
             EXPECT_NEAR(+operation.amount, -80.5, kCent);
             EXPECT_EQ(operation.entryCurrency, FourCharLo("GBP "));
             EXPECT_NEAR(+operation.entryAmount, -70.0, kCent);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        mQuestions.alerts.clear();
        c.steps(*this);
        for (int i = 0; i < kAccounts; ++i)
            OpenAccount(i);
        Check(c.what, true);
        CheckBankDates(c.what);
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
}

// A clock that moves only when told, so that records written at different steps differ in their
// times as they do for a person.
class SteppedClock {
public:
    SteppedClock() { port::SetFrozenLocalTime(mNow); }
    ~SteppedClock() { port::SetFrozenLocalTime(std::nullopt); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    void Later() { port::SetFrozenLocalTime(mNow += 61); }

private:
    int64_t mNow = DateToSeconds(MakeDate(16, 12, 2026)) + 8 * 3600;
};

// An undo or redo in either account after the other side of the transfer changed: a counterpart
// comes back only while its transfer still names it, and as it was there (ticked, with its bank
// date); OK on a transfer left as it is touches nothing on the other side; every event row names
// the operation it acts on.
TEST_F(TransferSides, NoReplayBringsBackWhatTheOtherSideNoLongerHas)
{
    struct Case {
        const char* what;
        std::function<void(TransferSides&)> steps;
        bool settled = true; // every transfer keeps its counterpart at the end
    };
    using T = TransferSides;
    SteppedClock clock;
    const auto transferIn = [](T& t) { return t.Transfers(kJoint).at(0).position; };
    // Joint (Madame) sends 45,00 to Epargne, whose counterpart is then deleted in Epargne.
    const auto deletedInEpargne = [&clock](T& t) {
        t.OpenAccount(kJoint);
        t.OpenAccount(kEpargne);
        t.OpenAccount(kLivret);
        t.Enter(kJoint, kEpargne, "Vers epargne", 45.0, Day(6, 12));
        clock.Later();
        // The person keeps the transfer: "Non" to deleting it too.
        t.mQuestions.refused = "Supprimer l'opération \"";
        t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position);
        t.mQuestions.refused.clear();
        ASSERT_TRUE(t.CounterpartsIn(kEpargne).empty());
        clock.Later();
    };
    // Epargne's "Annuler Effacer", refused with a word: no byte of any account changes.
    const auto undoRefusedInEpargne = [](T& t) {
        t.mQuestions.alerts.clear();
        const std::string files = t.FilesBytes();
        t.UndoOrRedo(kEpargne);
        ASSERT_EQ(t.mQuestions.alerts.size(), 1u);
        EXPECT_NE(t.mQuestions.alerts[0].find("\"Vers epargne\""), std::string::npos)
            << t.mQuestions.alerts[0];
        EXPECT_TRUE(t.CounterpartsIn(kEpargne).empty());
        EXPECT_EQ(t.FilesBytes(), files) << "a refused undo wrote";
    };
    // Joint sends 100,00 to Epargne; the counterpart is ticked there, bank date 09/10/26.
    const auto tickedInEpargne = [&clock](T& t, int32_t& number) {
        t.OpenAccount(kJoint);
        t.OpenAccount(kEpargne);
        t.Enter(kJoint, kEpargne, "Transfert test", 100.0, Day(5));
        clock.Later();
        t.Tick(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, Day(9));
        number = t.Counterpart(kEpargne).header.number;
        t.mQuestions.alerts.clear();
        clock.Later();
    };
    // The counterpart there is the one ticked, and Epargne's own "Annuler" of the ticking runs.
    const auto sameTickedCounterpart = [](T& t, int32_t number) {
        const OperationRecord counterpart = t.Counterpart(kEpargne);
        t.ExpectTicked(counterpart, Day(9));
        EXPECT_EQ(counterpart.header.number, number);
        EXPECT_TRUE(t.mQuestions.alerts.empty());
        EXPECT_TRUE(t.UndoOrRedo(kEpargne));
        EXPECT_TRUE(t.mQuestions.alerts.empty()) << t.mQuestions.alerts.at(0);
        EXPECT_NE(+t.Counterpart(kEpargne).state, +kStatePointe);
    };
    // Joint's transfer of 30,00 to Livret (closed); Livret drops its creation ("Supprimer").
    const auto creationDropped = [&clock](T& t) {
        t.OpenAccount(kJoint);
        t.Enter(kJoint, kLivret, "Virement trois", 30.0, Day(8, 12));
        t.mDialogs.answer = [](VRLCompte&, CPArray_T<VRLOpenEvent>& events) {
            const std::vector<uint32_t> all{1};
            MarkOpenEvents(events, all, VRLOpenEventMark::kDelete);
            return true;
        };
        t.OpenAccount(kLivret);
        t.mDialogs.answer = nullptr;
        EXPECT_EQ(t.mDialogs.listed.size(), 1u);
        t.CloseAccount(kLivret);
        clock.Later();
    };
    // Livret opened: nothing listed, nothing left waiting.
    const auto nothingListedInLivret = [](T& t) {
        t.mDialogs.listed.clear();
        t.OpenAccount(kLivret);
        for (size_t row = 0; row < t.mDialogs.listed.size(); ++row)
            ADD_FAILURE() << "listed: " << PStringView(t.mDialogs.listed[row].label);
        EXPECT_EQ(t.Compte(kLivret).GetEventsSet().Count(), 0);
        EXPECT_TRUE(t.CounterpartsIn(kLivret).empty());
    };
    const Case cases[] = {
        {"a counterpart deleted in its account, its transfer sent elsewhere with Virement..., the "
         "deletion undone",
         [&](T& t) {
             deletedInEpargne(t);
             t.Select(kJoint, transferIn(t));
             t.mDialogs.chosenDestination = t.mTargets[kJoint][kLivret];
             t.mDialogs.Accept();
             EXPECT_TRUE(t.List(kJoint).ObeyCommand(kCmdVirement));
             ASSERT_EQ(t.CounterpartsIn(kLivret).size(), 1u);
             undoRefusedInEpargne(t);
         }},
        {"a counterpart deleted in its account, its transfer deleted, the deletion undone",
         [&](T& t) {
             deletedInEpargne(t);
             t.Delete(kJoint, transferIn(t));
             undoRefusedInEpargne(t);
         }},
        {"a counterpart deleted in its account, Viremt ticked off, the deletion undone",
         [&](T& t) {
             deletedInEpargne(t);
             t.Untick(kJoint, transferIn(t));
             undoRefusedInEpargne(t);
         }},
        {"a counterpart deleted in its account, its transfer's amount changed with Annuler to making "
         "it again, the deletion undone",
         [&](T& t) {
             deletedInEpargne(t);
             t.mQuestions.refused = "Créer";
             t.EditAmount(kJoint, transferIn(t), "40");
             t.mQuestions.refused.clear();
             undoRefusedInEpargne(t);
         },
         false},
        {"a counterpart deleted in its account, its transfer deleted and its account closed, the "
         "deletion undone",
         [&](T& t) {
             deletedInEpargne(t);
             t.Delete(kJoint, transferIn(t));
             t.CloseAccount(kJoint);
             undoRefusedInEpargne(t);
         }},
        {"a counterpart deleted in its account, its deletion undone and redone at once",
         [&](T& t) {
             deletedInEpargne(t);
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             EXPECT_EQ(t.CounterpartsIn(kEpargne).size(), 1u);
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             EXPECT_TRUE(t.CounterpartsIn(kEpargne).empty());
             EXPECT_TRUE(t.mQuestions.alerts.empty());
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
         }},
        {"a ticked counterpart, its transfer's entry undone and redone",
         [&](T& t) {
             int32_t number = 0;
             tickedInEpargne(t, number);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.CounterpartsIn(kEpargne).empty());
             clock.Later();
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             sameTickedCounterpart(t, number);
         }},
        {"a ticked counterpart, its transfer deleted, the deletion undone",
         [&](T& t) {
             int32_t number = 0;
             tickedInEpargne(t, number);
             t.Delete(kJoint, transferIn(t));
             clock.Later();
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             sameTickedCounterpart(t, number);
         }},
        {"a ticked counterpart, its transfer sent to Livret, that undone",
         [&](T& t) {
             int32_t number = 0;
             tickedInEpargne(t, number);
             t.ChangeDestination(kJoint, kLivret, transferIn(t));
             clock.Later();
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             sameTickedCounterpart(t, number);
         }},
        {"a ticked counterpart, its account closed, its transfer's entry undone and redone",
         [&](T& t) {
             int32_t number = 0;
             tickedInEpargne(t, number);
             t.CloseAccount(kEpargne);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.OpenAccount(kEpargne);
             t.ExpectTicked(t.Counterpart(kEpargne), Day(9));
         }},
        {"a counterpart's number typed in its account, then OK on its transfer unchanged",
         [&](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "Vers epargne", 45.0, Day(6, 12));
             clock.Later();
             t.Edit(kEpargne, t.CounterpartsIn(kEpargne).at(0).position,
                    [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kNumber, "12"); });
             clock.Later();
             t.mQuestions.asked.clear();
             t.Edit(kJoint, transferIn(t), [](port::gui::ScriptedUser&) {});
             EXPECT_TRUE(t.mQuestions.asked.empty()) << t.mQuestions.asked.at(0);
             clock.Later();
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             EXPECT_TRUE(t.mQuestions.alerts.empty()) << t.mQuestions.alerts.at(0);
             EXPECT_EQ(PStringView(t.Counterpart(kEpargne).noPiece), "");
         }},
        {"a creation dropped in the closed account, then its transfer deleted",
         [&](T& t) {
             creationDropped(t);
             t.Delete(kJoint, transferIn(t));
             nothingListedInLivret(t);
         }},
        {"a creation then a deletion posted in the closed account",
         [&](T& t) {
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kLivret, "Virement trois", 30.0, Day(8, 12));
             t.Delete(kJoint, transferIn(t));
             nothingListedInLivret(t);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        mQuestions.alerts.clear();
        mQuestions.asked.clear();
        c.steps(*this);
        for (int i = 0; i < kAccounts; ++i)
            OpenAccount(i);
        CheckLinksHeld(c.what);
        if (c.settled)
            Check(c.what, true);
        CheckBankDates(c.what);
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
}

// Every answer a person gives to the questions of a transfer, in either account, with chains and
// closings between a step and its undo: one counterpart per link, no operation carrying a link its
// transfer does not hold, the ticked counterpart kept, and a refusal only after a real change.
TEST_F(TransferSides, EveryAnswerKeepsOneCounterpartPerLink)
{
    struct Case {
        const char* what;
        std::function<void(TransferSides&)> steps;
    };
    using T = TransferSides;
    const auto transferIn = [](T& t, int i) { return t.Transfers(i).at(0).position; };
    // The question beginning with `question` answered "Non" or "Annuler" while `step` runs.
    const auto refusing = [](T& t, const char* question, const std::function<void()>& step) {
        t.mQuestions.refused = question;
        step();
        t.mQuestions.refused.clear();
    };
    const auto enterRefused = [&](T& t) {
        t.OpenAccount(kEpargne);
        t.OpenAccount(kJoint);
        refusing(t, "Créer", [&] { t.Enter(kJoint, kEpargne, "Essai virement", 100.0, Day(5)); });
        ASSERT_TRUE(t.CounterpartsIn(kEpargne).empty());
    };
    const auto oneCounterpartIn = [](T& t, int i, const std::string& label) {
        const std::vector<Live> counterparts = t.CounterpartsIn(i);
        ASSERT_EQ(counterparts.size(), 1u) << kNames[size_t(i)];
        EXPECT_EQ(PStringView(counterparts[0].record.label), label);
        EXPECT_EQ(counterparts[0].record.counterpartNumber, t.Transfers(kJoint).at(0).record.transferLink);
    };
    // Joint sends "Vers epargne" to Epargne, whose counterpart becomes a transfer to `third`.
    const auto chain = [](T& t, int third) {
        t.OpenAccount(kJoint);
        t.OpenAccount(kEpargne);
        t.OpenAccount(third);
        t.Enter(kJoint, kEpargne, "Vers epargne", 100.0, Day(5));
        t.mDialogs.chosenDestination = t.mTargets[kEpargne][third];
        t.Edit(kEpargne, t.CounterpartsIn(kEpargne).at(0).position,
               [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
        ASSERT_EQ(t.CounterpartsIn(third).size(), 1u);
    };
    // Joint sends "op4" to Epargne, whose counterpart is ticked there with its bank date.
    const auto tickedOp4 = [](T& t) {
        t.OpenAccount(kEpargne);
        t.OpenAccount(kJoint);
        t.Enter(kJoint, kEpargne, "op4", 100.0, Day(5));
        t.Tick(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, Day(14, 12));
    };
    // Fichier > Quitter, a new start, Epargne opened: its counterpart of op4 ticked as it was.
    const auto restartTicked = [](T& t) {
        t.Restart();
        t.OpenAccount(kEpargne);
        t.ExpectTicked(t.Counterpart(kEpargne), Day(14, 12));
    };
    const Case cases[] = {
        {"1: Annuler to the creation, an edit makes it, the edit undone",
         [&](T& t) {
             enterRefused(t);
             t.EditLabel(kJoint, transferIn(t, kJoint), "Essai virement 2");
             oneCounterpartIn(t, kEpargne, "Essai virement 2");
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             oneCounterpartIn(t, kEpargne, "Essai virement");
         }},
        {"1: Annuler to the creation, OK on the transfer unchanged makes it, that undone",
         [&](T& t) {
             enterRefused(t);
             t.Edit(kJoint, transferIn(t, kJoint), [](port::gui::ScriptedUser&) {});
             oneCounterpartIn(t, kEpargne, "Essai virement");
             t.UndoOrRedo(kJoint);
             oneCounterpartIn(t, kEpargne, "Essai virement");
         }},
        {"1: Annuler to the creation, an edit makes it, the edit undone then redone",
         [&](T& t) {
             enterRefused(t);
             t.EditLabel(kJoint, transferIn(t, kJoint), "Essai virement 2");
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             oneCounterpartIn(t, kEpargne, "Essai virement 2");
         }},
        {"1: Annuler to the creation, the edit undone with Annuler to every question",
         [&](T& t) {
             enterRefused(t);
             t.EditLabel(kJoint, transferIn(t, kJoint), "Essai virement 2");
             t.mQuestions.refused = "Mettre";
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.mQuestions.refused = "Créer";
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.mQuestions.refused.clear();
             EXPECT_EQ(t.CounterpartsIn(kEpargne).size(), 1u);
         }},
        {"1: a plain operation given Viremt, Annuler to the creation, an edit makes it, undone",
         [&](T& t) {
             t.OpenAccount(kEpargne);
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kNone, "Essai virement", 100.0, Day(5));
             t.mDialogs.chosenDestination = t.mTargets[kJoint][kEpargne];
             refusing(t, "Créer", [&] {
                 t.Edit(kJoint, t.Operations(kJoint).at(0).position,
                        [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
             });
             ASSERT_TRUE(t.CounterpartsIn(kEpargne).empty());
             t.EditLabel(kJoint, transferIn(t, kJoint), "Essai virement 2");
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             oneCounterpartIn(t, kEpargne, "Essai virement");
         }},
        {"1: Non to posting the creation, the edit posted, the edit undone",
         [&](T& t) {
             t.OpenAccount(kJoint);
             refusing(t, "Poster un événement de création",
                      [&] { t.Enter(kJoint, kEpargne, "Essai virement", 100.0, Day(5)); });
             t.EditLabel(kJoint, transferIn(t, kJoint), "Essai virement 2");
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.mDialogs.listed.clear();
             t.OpenAccount(kEpargne);
             EXPECT_EQ(t.mDialogs.listed.size(), 1u);
             oneCounterpartIn(t, kEpargne, "Essai virement");
         }},
        {"2: a chain, its middle taken away by the first transfer's deletion, the third's undo",
         [&](T& t) {
             chain(t, kLivret);
             t.mQuestions.refused = "Supprimer l'opération \"";
             t.Delete(kLivret, t.CounterpartsIn(kLivret).at(0).position);
             t.mQuestions.refused.clear();
             t.Delete(kJoint, transferIn(t, kJoint));
             ASSERT_TRUE(t.CounterpartsIn(kEpargne).empty());
             t.mQuestions.alerts.clear();
             t.UndoOrRedo(kLivret);
             EXPECT_EQ(t.mQuestions.alerts.size(), 1u);
             EXPECT_TRUE(t.CounterpartsIn(kLivret).empty());
         }},
        {"3: a chain across a closing, the first transfer's deletion undone",
         [&](T& t) {
             chain(t, kDollars);
             t.CloseAccount(kEpargne);
             t.Delete(kJoint, transferIn(t, kJoint));
             t.OpenAccount(kEpargne);
             EXPECT_TRUE(t.CounterpartsIn(kDollars).empty());
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             ASSERT_EQ(t.CounterpartsIn(kEpargne).size(), 1u);
             const OperationRecord middle = t.Counterpart(kEpargne);
             if (middle.targetId != 0) {
                 EXPECT_EQ(t.CounterpartsIn(kDollars).size(), 1u);
             }
         }},
        {"4: a ticked counterpart, its transfer deleted, its account closed and opened, undone",
         [&](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "Transfert test", 100.0, Day(5));
             t.Tick(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, Day(9));
             t.Delete(kJoint, transferIn(t, kJoint));
             t.CloseAccount(kEpargne);
             t.OpenAccount(kEpargne);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.ExpectTicked(t.Counterpart(kEpargne), Day(9));
         }},
        {"4: a ticked counterpart, its account closed, the deletion posted and carried out, undone",
         [&](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "Transfert test", 100.0, Day(5));
             t.Tick(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, Day(9));
             t.CloseAccount(kEpargne);
             t.Delete(kJoint, transferIn(t, kJoint));
             t.OpenAccount(kEpargne);
             ASSERT_TRUE(t.CounterpartsIn(kEpargne).empty());
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.ExpectTicked(t.Counterpart(kEpargne), Day(9));
         }},
        {"4: a ticked counterpart, its transfer deleted, the undo with its account closed",
         [&](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "Transfert test", 100.0, Day(5));
             t.Tick(kEpargne, t.CounterpartsIn(kEpargne).at(0).position, Day(9));
             t.Delete(kJoint, transferIn(t, kJoint));
             t.CloseAccount(kEpargne);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.OpenAccount(kEpargne);
             t.ExpectTicked(t.Counterpart(kEpargne), Day(9));
         }},
        {"5: Annuler to offering the counterpart again is no change of the pair",
         [&](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "op3", 100.0, Day(5));
             refusing(t, "Supprimer l'opération \"",
                      [&] { t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position); });
             refusing(t, "Créer",
                      [&] { t.Edit(kJoint, transferIn(t, kJoint), [](port::gui::ScriptedUser&) {}); });
             t.mQuestions.alerts.clear();
             EXPECT_TRUE(t.UndoOrRedo(kEpargne));
             EXPECT_TRUE(t.mQuestions.alerts.empty()) << t.mQuestions.alerts.at(0);
             EXPECT_EQ(t.CounterpartsIn(kEpargne).size(), 1u);
         }},
        {"6: Annuler to the creation, the entry undone and redone, Annuler to the deletion, redone",
         [&](T& t) {
             t.OpenAccount(kEpargne);
             t.OpenAccount(kJoint);
             refusing(t, "Créer", [&] { t.Enter(kJoint, kEpargne, "Essai refaire", 100.0, Day(5)); });
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             oneCounterpartIn(t, kEpargne, "Essai refaire");
             refusing(t, "Supprimer", [&] { EXPECT_TRUE(t.UndoOrRedo(kJoint)); });
             ASSERT_EQ(t.CounterpartsIn(kEpargne).size(), 1u);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_EQ(t.mQuestions.asked.back().rfind("Mettre à jour", 0), 0u) << t.mQuestions.asked.back();
             oneCounterpartIn(t, kEpargne, "Essai refaire");
         }},
        {"6: the same with Epargne closed: Non to posting, Refaire Oui, Non to posting the deletion, Refaire "
         "Oui",
         [&](T& t) {
             t.OpenAccount(kJoint);
             refusing(t, "Poster un événement de création",
                      [&] { t.Enter(kJoint, kEpargne, "Essai refaire", 100.0, Day(5)); });
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             refusing(t, "Poster un événement de suppression", [&] { EXPECT_TRUE(t.UndoOrRedo(kJoint)); });
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             t.mDialogs.listed.clear();
             t.OpenAccount(kEpargne);
             EXPECT_EQ(t.mDialogs.listed.size(), 1u);
             oneCounterpartIn(t, kEpargne, "Essai refaire");
         }},
        {"6: the creation accepted at entry, then the same steps: one counterpart, updated",
         [&](T& t) {
             t.OpenAccount(kEpargne);
             t.OpenAccount(kJoint);
             t.Enter(kJoint, kEpargne, "Essai refaire", 100.0, Day(5));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             refusing(t, "Supprimer", [&] { EXPECT_TRUE(t.UndoOrRedo(kJoint)); });
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_EQ(t.mQuestions.asked.back().rfind("Mettre à jour", 0), 0u) << t.mQuestions.asked.back();
             oneCounterpartIn(t, kEpargne, "Essai refaire");
         }},
        {"6: Annuler to the creation, then undone and redone four times, Annuler to every other question",
         [&](T& t) {
             t.OpenAccount(kEpargne);
             t.OpenAccount(kJoint);
             refusing(t, "Créer", [&] { t.Enter(kJoint, kEpargne, "Essai refaire", 100.0, Day(5)); });
             for (int replay = 0; replay < 8; ++replay) {
                 t.mQuestions.refuseNow = [&t] { return t.mQuestions.asked.size() % 2 == 0; };
                 EXPECT_TRUE(t.UndoOrRedo(kJoint));
             }
             t.mQuestions.refuseNow = nullptr;
             EXPECT_LE(t.CounterpartsIn(kEpargne).size(), 1u);
             if (t.Transfers(kJoint).at(0).record.transferLink != 0)
                 oneCounterpartIn(t, kEpargne, "Essai refaire");
         }},
        {"7: a ticked counterpart, its transfer deleted, its account closed, the undo posted, a restart",
         [&](T& t) {
             tickedOp4(t);
             t.Delete(kJoint, transferIn(t, kJoint));
             t.CloseAccount(kEpargne);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             restartTicked(t);
         }},
        {"7: a ticked counterpart, its deletion posted and carried out, closed again, the undo posted, a "
         "restart",
         [&](T& t) {
             tickedOp4(t);
             t.CloseAccount(kEpargne);
             t.Delete(kJoint, transferIn(t, kJoint));
             t.OpenAccount(kEpargne);
             ASSERT_TRUE(t.CounterpartsIn(kEpargne).empty());
             t.CloseAccount(kEpargne);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             restartTicked(t);
         }},
        {"7: a ticked counterpart, the undo posted, left waiting, the re-making declined, a restart",
         [&](T& t) {
             tickedOp4(t);
             t.Delete(kJoint, transferIn(t, kJoint));
             t.CloseAccount(kEpargne);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             // "Plus-tard": the posted change waits in the open account.
             t.mDialogs.answer = [](VRLCompte&, CPArray_T<VRLOpenEvent>&) { return false; };
             t.OpenAccount(kEpargne);
             t.mDialogs.answer = nullptr;
             refusing(t, "Créer", [&] { t.EditLabel(kJoint, transferIn(t, kJoint), "op4 bis"); });
             restartTicked(t);
         }},
        {"twins: two transfers alike, one deleted and undone",
         [&](T& t) {
             t.OpenAccount(kJoint);
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "Jumeau", 50.0, Day(5));
             t.Enter(kJoint, kEpargne, "Jumeau", 50.0, Day(5));
             t.Delete(kJoint, transferIn(t, kJoint));
             EXPECT_EQ(t.CounterpartsIn(kEpargne).size(), 1u);
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
             EXPECT_EQ(t.CounterpartsIn(kEpargne).size(), 2u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        mQuestions.alerts.clear();
        mQuestions.refused.clear();
        c.steps(*this);
        mQuestions.refused.clear();
        for (int i = 0; i < kAccounts; ++i)
            OpenAccount(i);
        CheckLinksHeld(c.what);
        Check(c.what, true);
        CheckBankDates(c.what);
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
}

// Steps drawn over both sides of the transfers: entries and edits of transfers, counterparts
// ticked and relabelled in their own account, deletions, undo and redo in any account, accounts
// opened and closed between them (events carried out at opening).
class TransferSidesWalk : public TransferSides {
protected:
    struct Ticking {
        bool pointe = false;
        int32_t date = 0;
        bool absent = false; // taken away while its account stayed open
    };
    using Key = std::pair<int, int32_t>; // account, link

    void Note(int i, const OperationRecord& counterpart)
    {
        mTicking[{i, counterpart.counterpartNumber}] = {counterpart.state == kStatePointe,
                                                        counterpart.pointedDate.Stored()};
    }
    void NoteAll(int i)
    {
        for (const Live& each : CounterpartsIn(i))
            Note(i, each.record);
    }
    // A counterpart's ticked state and bank date are its own: only the person's acts in its
    // account change them. One made from its transfer is never pointé; one its transfer took
    // away and brought back (an undo or redo in the transfer's account), its account open or
    // closed and opened between, is the one that was there.
    void CheckOwnTicking(const std::string& when)
    {
        for (int i = 0; i < kAccounts; ++i) {
            if (!IsOpen(i))
                continue;
            std::set<int32_t> present;
            for (const Live& each : CounterpartsIn(i)) {
                const OperationRecord& record = each.record;
                const std::string label(PStringView(record.label));
                present.insert(record.counterpartNumber);
                const auto found = mTicking.find({i, record.counterpartNumber});
                if (found == mTicking.end()) {
                    EXPECT_NE(+record.state, +kStatePointe)
                        << when << ": " << label << " made pointé in " << kNames[size_t(i)];
                    Note(i, record);
                    continue;
                }
                EXPECT_EQ(record.state == kStatePointe, found->second.pointe)
                    << when << ": the ticking of " << label << " in " << kNames[size_t(i)]
                    << (found->second.absent ? ", brought back" : "");
                if (found->second.pointe) {
                    EXPECT_EQ(record.pointedDate, found->second.date)
                        << when << ": the bank date of " << label << " in " << kNames[size_t(i)];
                }
                found->second.absent = false;
            }
            for (auto& [key, ticking] : mTicking)
                if (key.first == i && present.count(key.second) == 0)
                    ticking.absent = true;
        }
    }
    void CheckAll(const std::string& when)
    {
        Check(when, false);
        CheckLinksHeld(when);
        CheckBankDates(when);
        CheckOwnTicking(when);
    }
    void CheckStep(const std::string& when) override { CheckAll(when); }
    // A counterpart taken away and not back by the restart, with no event of its link waiting in
    // its account, was kept only by the run: one made for that link from now on is a new one,
    // engagé. One whose event waits comes back as it was, the event carrying its ticking.
    void Restarted() override
    {
        for (auto it = mTicking.begin(); it != mTicking.end();)
            it = it->second.absent && !Waits(it->first.first, it->first.second) ? mTicking.erase(it)
                                                                                : std::next(it);
    }
    void SettleAll(const std::string& when)
    {
        std::array<bool, kAccounts> wasOpen{};
        // "Oui" to what the events carried out at these openings ask: a refusal here would go
        // unrecorded (a deletion not posted leaves its counterpart for good). The answer is still
        // drawn, so that a seed walks as it did.
        const std::function<bool()> refuse = mQuestions.refuseNow;
        if (refuse)
            mQuestions.refuseNow = [refuse] {
                refuse();
                return false;
            };
        for (int i = 0; i < kAccounts; ++i) {
            wasOpen[size_t(i)] = IsOpen(i);
            OpenAccount(i);
        }
        mQuestions.refuseNow = refuse;
        CheckBankDates(when);
        CheckOwnTicking(when);
        Settle(when);
        for (int i = 0; i < kAccounts; ++i)
            if (!wasOpen[size_t(i)])
                CloseAccount(i);
    }

    using Draw = std::function<int(int)>;

    // A change of the account's own operation: its label, its amount (twice as often), its date
    // and state, or its deletion.
    void ChangeOwn(int i, const Live& target, const std::string& label, const Draw& draw, std::ostream& trail)
    {
        const std::string name(PStringView(target.record.label));
        switch (draw(5)) {
        case 0:
            trail << "edits the label of " << name;
            EditLabel(i, target.position, label);
            break;
        case 1:
        case 2: {
            const std::string amount = std::to_string(1 + draw(900)) + ",75";
            trail << "edits the amount of " << name << " to " << amount;
            EditAmount(i, target.position, amount);
            break;
        }
        case 3: {
            const std::string date = DateText(Day(1 + draw(28), 11));
            const int state = 1 + draw(3);
            trail << "edits the date and state " << state << " of " << name;
            Edit(i, target.position, [&](port::gui::ScriptedUser& user) {
                SetText(user, dialog::kDate, date);
                user.Choose(dialog::kStatus, state);
            });
            // The middle of a chain is a counterpart the person ticks in its own account.
            OperationRecord record;
            int32_t position = 0;
            if (target.record.counterpartNumber != 0 &&
                Compte(i).FindOperation(target.record.header.number, record, position))
                Note(i, record);
            break;
        }
        default: {
            trail << "deletes " << name;
            Delete(i, target.position);
            // The middle of a chain deleted in its own account: its transfer may have none.
            OperationRecord kept;
            int32_t position = 0;
            if (target.record.counterpartNumber != 0 &&
                !Compte(i).FindOperation(target.record.header.number, kept, position))
                mGoneLinks.insert(target.record.counterpartNumber);
            break;
        }
        }
    }
    // A counterpart ticked (twice as often), relabelled or deleted in its own account.
    void ChangeCounterpart(int i, const Live& target, const std::string& label, const Draw& draw,
                           std::ostream& trail)
    {
        const int what = draw(5);
        if (what == 4) {
            // A chain: the counterpart made a transfer on to another account.
            int other = draw(kAccounts - 1);
            other += other >= i ? 1 : 0;
            trail << "makes the counterpart " << PStringView(target.record.label) << " a transfer to "
                  << kNames[size_t(other)];
            if (target.record.targetId != 0)
                return;
            mDialogs.chosenDestination = mTargets[i][other];
            Edit(i, target.position, [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
            return;
        }
        if (what == 3) {
            trail << "deletes the counterpart " << PStringView(target.record.label);
            Delete(i, target.position);
            // A ticked operation may stay: the register keeps it.
            OperationRecord kept;
            int32_t position = 0;
            if (!Compte(i).FindOperationByLink(target.record.counterpartNumber, kept, position)) {
                mTicking.erase({i, target.record.counterpartNumber});
                mGoneLinks.insert(target.record.counterpartNumber);
            }
            return;
        }
        if (what == 0) {
            trail << "relabels the counterpart " << PStringView(target.record.label);
            EditLabel(i, target.position, label + " recu");
        } else {
            trail << "ticks the counterpart " << PStringView(target.record.label);
            Tick(i, target.position, Day(1 + draw(28), 12));
        }
        OperationRecord record;
        Compte(i).GetOperationAt(target.position, record);
        Note(i, record);
    }
    // Annuler (or Refaire) in the account, now and then followed at once by the other.
    void Replay(int i, const Draw& draw, std::ostream& trail)
    {
        trail << "undo/redo in " << kNames[size_t(i)];
        UndoOrRedo(i);
        if (draw(3) == 0) {
            trail << ", then at once again";
            UndoOrRedo(i);
        }
        NoteAll(i);
    }

    // A few changes drawn on both sides of one transfer, its destination open: the transfer
    // edited, its counterpart ticked or relabelled, undo and redo on either side.
    void WorkOnBothSides(int from, const Live& transfer, const std::string& label, const Draw& draw,
                         std::ostream& trail, const std::string& when)
    {
        const int to = DestinationOf(from, transfer.record.targetId);
        OpenAccount(to);
        CheckOwnTicking(when + ", opened");
        const int32_t number = transfer.record.header.number;
        for (int change = draw(3) + 2; change > 0; --change) {
            Before before = TakeBefore();
            Live own;
            Live counterpart;
            const bool ownThere = Compte(from).FindOperation(number, own.record, own.position);
            const bool counterpartThere =
                ownThere && Compte(to).FindOperationByLink(own.record.transferLink, counterpart.record,
                                                           counterpart.position);
            trail << "\n    ";
            switch (draw(4)) {
            case 0:
                // A middle of a chain an undo gave back as a plain counterpart is no longer the
                // person's own: its amount follows its transfer.
                if (!ownThere || (own.record.counterpartNumber != 0 && own.record.targetId == 0))
                    continue;
                trail << kNames[size_t(from)] << " ";
                ChangeOwn(from, own, label, draw, trail);
                break;
            case 1:
                if (!counterpartThere)
                    continue;
                trail << kNames[size_t(to)] << " ";
                ChangeCounterpart(to, counterpart, label, draw, trail);
                break;
            case 2:
                Replay(from, draw, trail);
                break;
            default:
                Replay(to, draw, trail);
                break;
            }
            DeclineRefused(before, trail);
            CheckAll(when);
        }
    }

    void Walk(uint32_t seed, int steps)
    {
        std::mt19937 random(seed);
        const Draw draw = [&random](int count) { return int(random() % uint32_t(count)); };
        std::ostringstream trail;
        AnswerEventsAtRandom(draw, trail);
        RefuseAtRandom(draw);
        const int failuresBefore = FailureCount();
        for (int step = 1; step <= steps && FailureCount() == failuresBefore; ++step) {
            const std::string when = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            if (mDeepSteps > 0)
                DrawDeepStep(draw, trail, when);
            Before before = TakeBefore();
            for (int i = 0; i < kAccounts; ++i)
                if (draw(6) == 0) {
                    if (IsOpen(i))
                        CloseAccount(i);
                    else
                        OpenAccount(i);
                    trail << (IsOpen(i) ? "+" : "-") << kNames[size_t(i)] << " ";
                }
            DrawEventsStep(draw, trail);
            const int from = draw(kAccounts);
            OpenAccount(from);
            AddOpened(before);
            CheckOwnTicking(when + ", opened");
            std::vector<Live> own;
            std::vector<Live> counterparts;
            std::vector<Live> transfers;
            for (const Live& each : Operations(from)) {
                (each.record.counterpartNumber == 0 ? own : counterparts).push_back(each);
                if (DestinationOf(from, each.record.targetId) != kNone)
                    transfers.push_back(each);
            }
            int other = draw(kAccounts - 1);
            other += other >= from ? 1 : 0;
            // 0-2 entry; 3-4 an own operation; 5 a counterpart; 6 undo or redo; 7-9 both sides of a
            // transfer.
            int kind = draw(10);
            if ((kind >= 3 && kind <= 4 && own.empty()) || (kind == 5 && counterparts.empty()) ||
                (kind >= 7 && transfers.empty()))
                kind = 0;
            const std::string label = "op" + std::to_string(step);
            trail << "[" << step << "] " << kNames[size_t(from)] << " ";
            if (kind <= 2) {
                trail << "enters " << label << " to " << kNames[size_t(other)];
                Enter(from, draw(6) == 0 ? kNone : other, label, 1.0 + draw(90000) / 100.0,
                      Day(1 + draw(28)));
            } else if (kind <= 4) {
                ChangeOwn(from, own[size_t(draw(int(own.size())))], label, draw, trail);
            } else if (kind == 5) {
                ChangeCounterpart(from, counterparts[size_t(draw(int(counterparts.size())))], label, draw,
                                  trail);
            } else if (kind == 6 && !own.empty() && draw(2) == 0) {
                MenuCommandStep(draw, from, own[size_t(draw(int(own.size())))], trail);
                NoteAll(from);
            } else if (kind == 6) {
                Replay(from, draw, trail);
            } else {
                const Live& transfer = transfers[size_t(draw(int(transfers.size())))];
                trail << "works on both sides of " << PStringView(transfer.record.label);
                WorkOnBothSides(from, transfer, label, draw, trail, when);
            }
            trail << "\n";
            DeclineRefused(before, trail);
            CheckAll(when);
            if (step % 40 == 0 || step == steps)
                SettleAll(when);
        }
        mDialogs.answer = nullptr;
        mQuestions.refuseNow = nullptr;
        if (FailureCount() != failuresBefore)
            ADD_FAILURE() << "seed " << seed << "; the steps:\n" << trail.str();
    }

    std::map<Key, Ticking> mTicking;
};

TEST_F(TransferSidesWalk, SeededWalksKeepBothSidesTogether)
{
    for (const uint32_t seed : TestSeeds({11u, 12u, 13u, 157u})) {
        const size_t alerts = mQuestions.alerts.size();
        Walk(AnnouncedSeed(seed), 150);
        // The walk met refused replays and ticked counterparts.
        if (!SeedsGiven()) {
            EXPECT_GT(mQuestions.alerts.size(), alerts) << "seed " << seed;
        }
        EmptyEveryAccount();
        RestoreRates();
        mTicking.clear();
        mDeclinedLabels.clear();
        mDeclinedOperations.clear();
    }
}

// The walk of both sides, with declined questions replayed deep and restarts drawn between the
// steps: a counterpart brought back across a restart keeps its ticking and bank date.
TEST_F(TransferSidesWalk, DeclinedQuestionsReplayedDeepAndRestartsKeepBothSidesTogether)
{
    for (const uint32_t seed : TestSeeds({31u, 32u, 33u, 130u, 167u, 186u})) {
        mDeepSteps = 1;
        const int deep = mDeepSteps;
        Walk(AnnouncedSeed(seed), 150);
        if (!SeedsGiven()) {
            EXPECT_GT(mDeepSteps, deep + 3) << "seed " << seed;
        }
        EmptyEveryAccount();
        RestoreRates();
        mTicking.clear();
        mDeclinedLabels.clear();
        mDeclinedOperations.clear();
    }
}

// Every command of the register's "Edition" and "Liste" menus (their items as the menu table
// lists them, so a new one joins by itself), and those reached without an item (Return in "Mode
// Règlement", "Séparer en acompte et solde", "Rechercher les montants d'origine"), applied to a
// planned transfer of Joint to Epargne and to its counterpart, Epargne open and closed, every
// question answered yes (Oui, OK) or no (Non, Annuler), then undone and redone. After each step:
// one link, one transfer and one counterpart with opposite amounts; ticking and bank dates
// changed only in the account acted in; a question refused leaves the other account's files
// as they were.
class TransferMenuCommands : public TransferSides {
public:
    struct Row {
        int32_t command;
        const char* variant; // "" for the command as the table's dialogs answer it
        std::function<void(Dialogs::MenuAnswers&)> answers;
    };

    // The menu's commands, with the variants of the dialogs that change how the pair is kept.
    static std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        const MenuResource* menu = FindMenuResource(141);
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr)
            return rows;
        std::set<int32_t> seen;
        const auto add = [&](int32_t command) {
            if (command != 0 && command != CPActionHandler::kCmdUndo && seen.insert(command).second)
                rows.push_back({command, "", nullptr});
        };
        for (const MenuPopupResource& popup : menu->popups)
            if (std::string_view(popup.title) == "Edition" || std::string_view(popup.title) == "Liste")
                for (const MenuItemResource& item : popup.items)
                    add(item.command);
        for (const int32_t command : {kCmdRegler, kCmdAcompte, kCmdFindOriginalMontant})
            add(command);
        rows.push_back({kCmdRegler, "partial", [](Dialogs::MenuAnswers& a) { a.partial = true; }});
        rows.push_back({kCmdRemiser, "not grouped", [](Dialogs::MenuAnswers& a) { a.groupDeposit = false; }});
        rows.push_back(
            {kCmdVirement, "without its link", [](Dialogs::MenuAnswers& a) { a.keepLink = false; }});
        return rows;
    }

    // Joint: "Virement T" of 80,00, planned, to Epargne, with a piece number, a split line of
    // another amount and its origin in dollars; "Courses" of 40,00. Epargne: its counterpart and
    // "Loyer" of 30,00. Then Epargne closed when `closed`.
    void Prepare(bool closed, bool chain = false)
    {
        EmptyEveryAccount();
        OpenAccount(kEpargne);
        OpenAccount(kJoint);
        mQuestions.refused.clear();
        Enter(kJoint, kEpargne, "Virement T", 80.0, Day(5));
        Edit(kJoint, Transfers(kJoint).at(0).position,
             [](port::gui::ScriptedUser& user) { user.Choose(dialog::kStatus, 1); });
        Enter(kJoint, kNone, "Courses", 40.0, Day(6));
        Enter(kEpargne, kNone, "Loyer", 30.0, Day(7));
        // What no command of the pair reaches: stored plainly.
        Live transfer = Transfers(kJoint).at(0);
        SetPString(transfer.record.noPiece, "12");
        Compte(kJoint).ModifyOperation(transfer.position, transfer.record);
        SousOperationRecord line;
        InitSousOperationOf(line, transfer.record);
        line.amount = transfer.record.amount * 1.5;
        int32_t linePosition = 0;
        Compte(kJoint).AddSousOperation(transfer.position, line, linePosition);
        ASSERT_EQ(CounterpartsIn(kEpargne).size(), 1u);
        ASSERT_EQ(+CounterpartsIn(kEpargne).at(0).record.state, +kStatePrevu);
        if (chain) {
            // The counterpart made a transfer on to Livret (in pounds), which stays open.
            OpenAccount(kLivret);
            mDialogs.chosenDestination = mTargets[kEpargne][kLivret];
            Edit(kEpargne, CounterpartsIn(kEpargne).at(0).position,
                 [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
            ASSERT_EQ(CounterpartsIn(kLivret).size(), 1u);
            List(kLivret).GetUndoHandler().ClearLastAction();
        }
        List(kJoint).GetUndoHandler().ClearLastAction();
        List(kEpargne).GetUndoHandler().ClearLastAction();
        mQuestions.alerts.clear();
        if (closed)
            CloseAccount(kEpargne);
    }

    struct Side {
        std::map<int32_t, OperationRecord> byNumber;
        std::string bytes;
    };
    Side TakeSide(int i)
    {
        Side side;
        if (IsOpen(i))
            for (const Live& each : Operations(i))
                side.byNumber[each.record.header.number] = each.record;
        side.bytes = OperationBytes(i);
        return side;
    }

    // The operations' file, and the waiting events of a closed account: what a change of a
    // transfer writes there (the settings a window stores are not).
    std::string OperationBytes(int i)
    {
        std::string bytes = Bytes(kNames[size_t(i)], ".CPT");
        if (!IsOpen(i))
            bytes += Bytes(kNames[size_t(i)], ".RSC");
        return bytes;
    }

    // `acted`: the account the person acted in; `agreed`: every question answered yes; `left`: a
    // counterpart may stay without its transfer (the command said so).
    void CheckPair(const std::string& when, int acted, bool agreed, bool left, const Side& otherBefore)
    {
        const int other = acted == kJoint ? kEpargne : kJoint;
        ASSERT_TRUE(IsOpen(kJoint) && IsOpen(kEpargne)) << when;
        const std::vector<Live> transfers = Transfers(kJoint);
        const std::vector<Live> counterparts = CounterpartsIn(kEpargne);
        std::map<int32_t, int> links;
        for (const Live& each : counterparts)
            EXPECT_EQ(++links[each.record.counterpartNumber], 1)
                << when << ": two counterparts of one link in Epargne";
        std::map<int32_t, int> held;
        for (const Live& each : transfers)
            if (DestinationOf(kJoint, each.record.targetId) == kEpargne && each.record.transferLink != 0) {
                EXPECT_EQ(++held[each.record.transferLink], 1) << when << ": two transfers of one link";
            }
        const bool strict = agreed && acted == kJoint;
        for (const Live& transfer : transfers) {
            if (DestinationOf(kJoint, transfer.record.targetId) != kEpargne)
                continue;
            const std::string label(PStringView(transfer.record.label));
            int count = 0;
            for (const Live& counterpart : counterparts) {
                if (transfer.record.transferLink == 0 ||
                    counterpart.record.counterpartNumber != transfer.record.transferLink)
                    continue;
                ++count;
                if (strict) {
                    EXPECT_NEAR(counterpart.record.amount, -transfer.record.amount, kCent)
                        << when << ": " << label << " against its counterpart";
                }
            }
            if (strict)
                EXPECT_EQ(count, 1) << when << ": counterparts of " << label;
            else
                EXPECT_LE(count, 1) << when << ": counterparts of " << label;
        }
        for (const Live& counterpart : counterparts) {
            const bool holder = held.count(counterpart.record.counterpartNumber) != 0;
            if (strict && !left) {
                EXPECT_TRUE(holder) << when << ": " << PStringView(counterpart.record.label)
                                    << " in Epargne carries a link no transfer holds";
            }
        }
        // The ticking and bank dates of the other account are its own.
        for (const Live& each : Operations(other)) {
            const auto found = otherBefore.byNumber.find(each.record.header.number);
            if (found == otherBefore.byNumber.end())
                continue;
            EXPECT_EQ(each.record.state == kStatePointe, found->second.state == kStatePointe)
                << when << ": the ticking of " << PStringView(each.record.label) << " in "
                << kNames[size_t(other)];
            EXPECT_EQ(each.record.pointedDate, found->second.pointedDate)
                << when << ": the bank date of " << PStringView(each.record.label) << " in "
                << kNames[size_t(other)];
        }
    }

    // The rows the command acts on: the linked operation, with "Courses" or "Loyer" for the
    // commands that gather several.
    void SelectFor(int32_t command, int side)
    {
        const Live linked = side == kJoint ? Transfers(kJoint).at(0) : CounterpartsIn(kEpargne).at(0);
        Select(side, linked.position);
        if (command != kCmdGrouper && command != kCmdRemiser)
            return;
        for (const Live& each : Operations(side))
            if (each.position != linked.position && each.record.counterpartNumber == 0 &&
                each.record.targetId == 0) {
                int32_t row = 0;
                ASSERT_TRUE(List(side).FindOperationRow(each.position, &row));
                List(side).listView->SelectRow(row - 1, true);
            }
    }

    // What the command's own dialogs and questions need.
    void ScriptFor(int32_t command)
    {
        switch (command) {
        case kCmdEditOperation:
            mUser.In(VRLCompteOperationDialog::kTemplateId)
                .Check([] { port::gui::DialogWindow::Active()->SetControlText(dialog::kAmount, "120,00"); })
                .Hit(kOk);
            break;
        case kCmdDupliquer:
            mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kOk);
            break;
        case kCmdNewOperations:
            mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
            break;
        case kCmdNewSousOperations:
            mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
                .Check(
                    [] { port::gui::DialogWindow::Active()->SetControlText(splitdialog::kAmount, "30,00"); })
                .Hit(kOk);
            mUser.In(VRLDizoroDsOperationDialog::kTemplateId).Hit(kCancel);
            break;
        case kCmdFindOriginalMontant:
            mQuestions.AnswerRecord(2);
            break;
        case kCmdAcompte:
            mQuestions.AnswerText("20,00");
            break;
        case kCmdProcessEvents:
            mQuestions.AnswerText("31/12/30");
            break;
        default:
            break;
        }
    }

    bool Run(int side, int32_t command)
    {
        try {
            return List(side).ObeyCommand(command);
        } catch (const port::gui::ScriptedUserError&) {
            // A dialog the table does not script: the command is cancelled there.
            return false;
        }
    }

    // The counterpart that is itself a transfer: acted on in Epargne, Livret open beside.
    static constexpr int kChain = 100;

    // Epargne's transfers to Livret and Livret's counterparts: one counterpart per link, held by
    // its transfer, its amount at the rate, unless a question was declined or the person told.
    // `atRate` false once the chain's transfer changed its middle: the middle's own counterpart
    // follows the middle only when the middle is changed in its own account.
    void CheckChain(const std::string& when, bool agreed, bool left, bool atRate)
    {
        OpenAccount(kLivret);
        std::map<int32_t, int> held;
        std::map<int32_t, double> amounts;
        for (const Live& each : Transfers(kEpargne))
            if (DestinationOf(kEpargne, each.record.targetId) == kLivret && each.record.transferLink != 0) {
                EXPECT_EQ(++held[each.record.transferLink], 1)
                    << when << ": two transfers of one link to Livret";
                amounts[each.record.transferLink] = each.record.amount;
            }
        std::map<int32_t, int> links;
        for (const Live& each : CounterpartsIn(kLivret)) {
            const int32_t link = each.record.counterpartNumber;
            EXPECT_EQ(++links[link], 1) << when << ": two counterparts of one link in Livret";
            if (agreed && !left) {
                EXPECT_EQ(held.count(link), 1u) << when << ": " << PStringView(each.record.label)
                                                << " in Livret carries a link no transfer holds";
                if (atRate && held.count(link) != 0) {
                    EXPECT_TRUE(IsCounterpartAmount(kEpargne, kLivret, amounts[link], each.record.amount))
                        << when << ": " << each.record.amount << " in Livret for " << amounts[link];
                }
            }
        }
        if (agreed) {
            for (const auto& [link, count] : held)
                EXPECT_EQ(links.count(link), 1u)
                    << when << ": a transfer of Epargne without its counterpart in Livret";
        }
    }

    void RunCase(const Row& row, int side, bool closed, bool agreed, int& stored)
    {
        const bool chain = side == kChain;
        side = chain ? kEpargne : side;
        std::ostringstream name;
        name << "command " << row.command << (row.variant[0] != 0 ? " " : "") << row.variant << " on the "
             << (side == kJoint ? "transfer"
                 : chain        ? "counterpart that is a transfer"
                                : "counterpart")
             << ", the other account " << (closed ? "closed" : "open") << ", " << (agreed ? "yes" : "no")
             << " to every question";
        const std::string when = name.str();
        Prepare(false, chain);
        mDialogs.menu = {};
        if (row.answers)
            row.answers(mDialogs.menu);
        mDialogs.chosenDestination = mTargets[side][side == kJoint ? kLivret : kJoint];
        const int other = side == kJoint ? kEpargne : kJoint;
        OpenAccount(other);
        const Side before = TakeSide(other);
        if (closed)
            CloseAccount(other);
        // What the other account holds as the step leaves it, before any opening for a check.
        std::string baseline = OperationBytes(other);
        const Side ownBefore = TakeSide(side);
        const double plainBefore = side == kEpargne ? PlainMoney(kEpargne) : 0.0;
        mQuestions.refuseNow = [agreed] { return !agreed; };
        SelectFor(row.command, side);
        ScriptFor(row.command);
        Run(side, row.command);
        while (mUser.PendingSteps() > 0 || mQuestions.PendingAnswers() > 0) {
            ADD_FAILURE() << when << ": the command did not open its dialog";
            break;
        }
        const bool kept = List(side).GetUndoHandler().CanUndo();
        const bool changed = TakeSide(side).bytes != ownBefore.bytes;
        stored += changed ? 1 : 0;
        // A command that answers "nothing done" wrote nothing.
        if (!kept && row.command != kCmdVirement) {
            EXPECT_FALSE(changed) << when << ": nothing to undo, yet the account changed";
        }
        bool left = false;
        for (const std::string& alert : mQuestions.alerts)
            left = left || alert.find("sans lien") != std::string::npos ||
                   alert.find("pas de lien") != std::string::npos;
        // "Virement..." makes a counterpart where it is sent, whatever is answered; a change of
        // either side of a pair reaches the other once agreed, a chain's middle both of its pairs.
        const bool otherMayChange = agreed || row.command == kCmdVirement;
        bool movedOn = false;
        const auto check = [&](const std::string& at) {
            if (!otherMayChange) {
                EXPECT_TRUE(OperationBytes(other) == baseline)
                    << at << ": " << kNames[size_t(other)] << " changed";
            }
            const bool reopen = !IsOpen(other);
            OpenAccount(other);
            CheckPair(at, side, agreed, left, before);
            if (chain)
                CheckChain(at, agreed, left, !movedOn);
            if (reopen)
                CloseAccount(other);
            baseline = OperationBytes(other);
        };
        check(when);
        // Annuler, then Refaire, the questions answered alike.
        for (const char* replay : {", undone", ", undone and redone"}) {
            if (!kept)
                break;
            UndoOrRedo(side);
            check(when + replay);
        }
        if (side != kEpargne) {
            mQuestions.refuseNow = nullptr;
            return;
        }
        // The transfer's next change, agreed: it finds the counterpart the command left (or the
        // person deleted), and the money the counterpart held is held once.
        const std::string next = when + ", then the transfer changed";
        OpenAccount(kJoint);
        if (Transfers(kJoint).empty()) {
            mQuestions.refuseNow = nullptr;
            return;
        }
        mQuestions.refuseNow = nullptr;
        const Side epargneBefore = TakeSide(kEpargne);
        EditLabel(kJoint, Transfers(kJoint).at(0).position, "Virement T change");
        movedOn = true;
        CheckPair(next, kJoint, true, left, epargneBefore);
        // A copy ("Dupliquer", "Coller") is money the person made.
        if (row.command != kCmdDupliquer && row.command != kCmdPaste) {
            EXPECT_NEAR(PlainMoney(kEpargne), plainBefore, kCent)
                << next << ": the money of Epargne outside the counterpart";
        }
        if (closed)
            CloseAccount(kJoint);
        baseline = OperationBytes(other);
        // Annuler and Refaire of the command after the pair moved on: refused, or following it.
        mQuestions.refuseNow = [agreed] { return !agreed; };
        for (const char* replay : {", then undone", ", then undone and redone", ", then undone again"}) {
            if (!kept)
                break;
            UndoOrRedo(side);
            check(next + replay);
        }
        mQuestions.refuseNow = nullptr;
    }

    // What Epargne's operations other than counterparts hold.
    double PlainMoney(int i)
    {
        double sum = 0.0;
        for (const Live& each : Operations(i))
            if (each.record.counterpartNumber == 0)
                sum += each.record.amount;
        return sum;
    }
};

TEST_F(TransferMenuCommands, EveryCommandKeepsThePairOnBothSides)
{
    const std::vector<Row> rows = Rows();
    int stored = 0;
    for (const Row& row : rows)
        for (const int side : {kJoint, kEpargne, kChain})
            for (const bool closed : {false, true})
                for (const bool agreed : {true, false}) {
                    const int failures = FailureCount();
                    RunCase(row, side, closed, agreed, stored);
                    mQuestions.refuseNow = nullptr;
                    if (FailureCount() != failures)
                        break;
                }
    // The table met the commands that store.
    EXPECT_GT(stored, 0);
}

// "Acompte" and a partial "Régler" on a transfer leave its counterpart where it is (the person is
// told); their redo stores the instalment again and leaves it there too, asking nothing, with
// the counterpart's account open or closed.
TEST_F(TransferMenuCommands, TheRedoOfAnInstalmentLeavesTheCounterpartAsTheCommandDid)
{
    for (const Row& row : Rows()) {
        const bool instalment =
            row.command == kCmdAcompte || (row.command == kCmdRegler && row.variant[0] != 0);
        if (!instalment)
            continue;
        for (const bool closed : {false, true}) {
            const std::string when = std::string("command ") + std::to_string(row.command) + " " +
                                     row.variant + (closed ? ", Epargne closed" : ", Epargne open");
            Prepare(false);
            mDialogs.menu = {};
            if (row.answers)
                row.answers(mDialogs.menu);
            const int32_t link = CounterpartsIn(kEpargne).at(0).record.counterpartNumber;
            SelectFor(row.command, kJoint);
            ScriptFor(row.command);
            ASSERT_TRUE(Run(kJoint, row.command)) << when;
            ASSERT_EQ(Transfers(kJoint).size(), 0u) << when;
            if (closed)
                CloseAccount(kEpargne);
            UndoOrRedo(kJoint);
            const size_t asked = mQuestions.asked.size();
            UndoOrRedo(kJoint);
            EXPECT_EQ(mQuestions.asked.size(), asked)
                << when << ": the redo asked \"" << (mQuestions.asked.empty() ? "" : mQuestions.asked.back())
                << "\"";
            EXPECT_EQ(Transfers(kJoint).size(), 0u) << when << ": the redo stored a transfer";
            OpenAccount(kEpargne);
            int kept = 0;
            for (const Live& each : Operations(kEpargne))
                kept += each.record.counterpartNumber == link ? 1 : 0;
            EXPECT_EQ(kept, 1) << when << ": the counterpart the command left";
        }
    }
}

// A destination with a working history date: the counterparts before it are in its file's
// history part, never loaded, and the pair's rule finds them there all the same, the destination
// open or closed. After each step (the change, Annuler, Refaire), over every account's whole file:
// one counterpart per link, each held by one transfer (agreed), and each account's balance its
// opening plus every operation its file holds.
class TransferHistory : public TransferCounterparts {
public:
    // Every live operation the account's file holds, its history part included.
    std::vector<OperationRecord> WholeFile(int i)
    {
        const std::string bytes = Bytes(kNames[size_t(i)], ".CPT");
        std::vector<OperationRecord> found;
        for (size_t at = size_t(kCompteHeaderBlockSize); at + size_t(kStoredBlockSize) <= bytes.size();
             at += size_t(kStoredBlockSize)) {
            OperationRecord record;
            std::memcpy(&record, bytes.data() + at, sizeof record);
            if (record.header.kind == kBlockKindOperation && record.header.flag == kBlockLive)
                found.push_back(record);
        }
        return found;
    }
    void CheckWholeFiles(const std::string& when, bool agreed)
    {
        std::array<std::vector<OperationRecord>, kAccounts> files;
        for (int i = 0; i < kAccounts; ++i)
            files[size_t(i)] = WholeFile(i);
        for (int to = 0; to < kAccounts; ++to) {
            std::map<int32_t, int> links;
            for (const OperationRecord& each : files[size_t(to)])
                if (each.counterpartNumber != 0) {
                    EXPECT_EQ(++links[each.counterpartNumber], 1)
                        << when << ": two counterparts of one link in the file of " << kNames[size_t(to)];
                }
            for (const OperationRecord& counterpart : files[size_t(to)]) {
                if (counterpart.counterpartNumber == 0)
                    continue;
                int sources = 0;
                for (int from = 0; from < kAccounts; ++from)
                    for (const OperationRecord& transfer : files[size_t(from)])
                        sources += transfer.targetId != 0 &&
                                           transfer.transferLink == counterpart.counterpartNumber &&
                                           DestinationOf(from, transfer.targetId) == to
                                       ? 1
                                       : 0;
                EXPECT_LE(sources, 1) << when << ": " << PStringView(counterpart.label);
                if (agreed) {
                    EXPECT_EQ(sources, 1) << when << ": " << PStringView(counterpart.label) << " in "
                                          << kNames[size_t(to)] << " holds a link no transfer holds";
                }
            }
        }
        for (int from = 0; from < kAccounts; ++from)
            for (const OperationRecord& transfer : files[size_t(from)]) {
                const int to = DestinationOf(from, transfer.targetId);
                if (to == kNone || transfer.transferLink == 0)
                    continue;
                int count = 0;
                for (const OperationRecord& each : files[size_t(to)])
                    count += each.counterpartNumber == transfer.transferLink ? 1 : 0;
                EXPECT_LE(count, 1) << when << ": counterparts of " << PStringView(transfer.label);
                if (agreed) {
                    EXPECT_EQ(count, 1) << when << ": counterparts of " << PStringView(transfer.label);
                }
            }
        for (int i = 0; i < kAccounts; ++i) {
            if (!IsOpen(i))
                continue;
            MontantSet report, sums;
            Compte(i).GetReport(report);
            Compte(i).GetSommes(sums);
            double held = 1000.0 * (i + 1);
            for (const OperationRecord& each : files[size_t(i)])
                held += each.amount;
            EXPECT_NEAR(report.prevu + report.engage + report.pointe + sums.prevu + sums.engage + sums.pointe,
                        held, kCent)
                << when << ": the balance of " << kNames[size_t(i)];
        }
    }
    Live Named(int i, const std::string& label)
    {
        for (const Live& each : Operations(i))
            if (PStringView(each.record.label) == label)
                return each;
        ADD_FAILURE() << label << " is not in " << kNames[size_t(i)];
        return {};
    }
};

TEST_F(TransferHistory, TheRuleFindsCounterpartsInTheHistoryPart)
{
    struct Case {
        const char* what;
        bool erase; // "Effacer" of "HI", else "HJ" changed to 80,00
    };
    const Case cases[] = {{"Effacer of HI", true}, {"HJ changed to 80,00", false}};
    for (const Case& c : cases)
        for (const bool closed : {false, true})
            for (const bool agreed : {true, false}) {
                const std::string when = std::string(c.what) +
                                         (closed ? ", Epargne closed" : ", Epargne open") +
                                         (agreed ? ", yes" : ", no");
                const int failures = FailureCount();
                OpenAccount(kEpargne);
                if (Compte(kEpargne).GetHistoryDate() != 0)
                    SetHistoryDate(kEpargne, 0);
                EmptyEveryAccount();
                OpenAccount(kJoint);
                OpenAccount(kEpargne);
                mQuestions.refuseNow = nullptr;
                Enter(kJoint, kEpargne, "HI", 100.0, Day(10, 11));
                Enter(kJoint, kEpargne, "HJ", 50.0, Day(12, 11));
                Enter(kEpargne, kNone, "Loyer", 30.0, Day(20, 12));
                SetHistoryDate(kEpargne, Day(1, 12));
                ASSERT_EQ(CounterpartsIn(kEpargne).size(), 0u) << when << ": the counterparts are in history";
                List(kJoint).GetUndoHandler().ClearLastAction();
                if (closed)
                    CloseAccount(kEpargne);
                const auto check = [&](const std::string& at) {
                    const bool reopen = !IsOpen(kEpargne);
                    OpenAccount(kEpargne);
                    CheckWholeFiles(at, agreed);
                    if (reopen)
                        CloseAccount(kEpargne);
                };
                mQuestions.refuseNow = [agreed] { return !agreed; };
                const size_t asked = mQuestions.asked.size();
                if (c.erase) {
                    Delete(kJoint, Named(kJoint, "HI").position);
                } else {
                    Edit(kJoint, Named(kJoint, "HJ").position,
                         [this](port::gui::ScriptedUser& user) { SetText(user, dialog::kAmount, "80,00"); });
                }
                EXPECT_GT(mQuestions.asked.size(), asked) << when << ": no question";
                check(when);
                UndoOrRedo(kJoint);
                check(when + ", undone");
                UndoOrRedo(kJoint);
                check(when + ", undone and redone");
                mQuestions.refuseNow = nullptr;
                if (agreed) {
                    // Without the history date, one counterpart per transfer in Epargne's list.
                    SetHistoryDate(kEpargne, 0);
                    OpenAccount(kEpargne);
                    EXPECT_EQ(CounterpartsIn(kEpargne).size(), Transfers(kJoint).size())
                        << when << ": counterparts listed once the history date is removed";
                    Check(when + ", history date removed", false);
                }
                if (FailureCount() != failures)
                    break;
            }
}

// The split lines of a transfer and its counterpart, as the amount: a line added, deleted or
// relabelled reaches the counterpart, and so does the undo and redo of each, with the destination
// open or closed (the event posted then carries the lines as they are after the undo).
class TransferSplitLines : public TransferSides {
public:
    void AddLine(int i, int32_t position, const std::string& label, const std::string& amount)
    {
        Select(i, position);
        mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
            .Check([=] {
                auto& window = *port::gui::DialogWindow::Active();
                window.SetControlText(splitdialog::kLabel, label);
                window.SetControlText(splitdialog::kAmount, amount);
            })
            .Hit(kOk);
        mUser.In(VRLDizoroDsOperationDialog::kTemplateId).Hit(kCancel);
        ASSERT_TRUE(List(i).ObeyCommand(kCmdNewSousOperations));
        ASSERT_EQ(mUser.PendingSteps(), 0u);
    }
    // The row of split line `index` (from 0) of the operation at `position`, its rows shown.
    void SelectLine(int i, int32_t position, int index)
    {
        Select(i, position);
        List(i).ObeyCommand(kCmdDeployer);
        List(i).listView->SelectAll(false);
        int seen = 0;
        for (int32_t r = 1; r <= List(i).CountRows(); ++r) {
            ListDataItem row;
            List(i).GetRow(r, row);
            if (row.kind == kRowSousOperation && row.parentNumber == position && seen++ == index) {
                List(i).listView->SelectRow(r - 1, true);
                return;
            }
        }
        FAIL() << "no split line " << index << " in " << kNames[size_t(i)];
    }
    std::vector<SousOperationRecord> Lines(int i, int32_t position)
    {
        OperationRecord operation;
        Compte(i).GetOperationAt(position, operation);
        std::vector<SousOperationRecord> lines;
        SousOperationRecord line;
        int32_t walk = 0;
        for (bool more = Compte(i).GetFirstSousOperation(operation.header.number, line, walk); more;
             more = Compte(i).GetNextSousOperation(operation.header.number, line, walk))
            lines.push_back(line);
        return lines;
    }
    // The counterpart's lines are the transfer's, opposite, in their order: `count` of them.
    void ExpectLinesFollow(const std::string& when, size_t count)
    {
        const std::vector<Live> transfers = Transfers(kJoint);
        const std::vector<Live> counterparts = CounterpartsIn(kEpargne);
        ASSERT_EQ(transfers.size(), 1u) << when;
        ASSERT_EQ(counterparts.size(), 1u) << when;
        const auto a = Lines(kJoint, transfers[0].position);
        const auto b = Lines(kEpargne, counterparts[0].position);
        EXPECT_EQ(a.size(), count) << when << ": the transfer's lines";
        ASSERT_EQ(b.size(), a.size()) << when << ": the counterpart's lines";
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(PStringView(b[k].label), PStringView(a[k].label)) << when << ", line " << k;
            EXPECT_NEAR(b[k].amount, -a[k].amount, kCent) << when << ", line " << k;
        }
    }
};

TEST_F(TransferSplitLines, LinesFollowTheirTransferThroughUndoAndRedo)
{
    OpenAccount(kEpargne);
    OpenAccount(kJoint);
    Enter(kJoint, kEpargne, "Partage", 100.0, Day(5));
    const auto transfer = [this] { return Transfers(kJoint).at(0).position; };
    AddLine(kJoint, transfer(), "Part A", "60,00");
    AddLine(kJoint, transfer(), "Part B", "40,00");
    ExpectLinesFollow("two lines", 2);

    SelectLine(kJoint, transfer(), 1);
    ASSERT_TRUE(List(kJoint).ObeyCommand(kCmdClear));
    ExpectLinesFollow("a line deleted", 1);
    for (const size_t lines : {2u, 1u, 2u}) {
        UndoOrRedo(kJoint);
        ExpectLinesFollow("the deletion undone or redone", lines);
    }

    // A line's label alone.
    SelectLine(kJoint, transfer(), 0);
    mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
        .Check([] { port::gui::DialogWindow::Active()->SetControlText(splitdialog::kLabel, "Part A bis"); })
        .Hit(kOk);
    List(kJoint).ObeyCommand(kCmdEditOperation);
    ASSERT_EQ(mUser.PendingSteps(), 0u);
    EXPECT_EQ(PStringView(Lines(kJoint, transfer()).at(0).label), "Part A bis");
    ExpectLinesFollow("a line relabelled", 2);
    UndoOrRedo(kJoint);
    EXPECT_EQ(PStringView(Lines(kJoint, transfer()).at(0).label), "Part A");
    ExpectLinesFollow("the relabelling undone", 2);

    // Epargne closed: a line added, then Annuler; after a new start Epargne holds what Joint does.
    CloseAccount(kEpargne);
    AddLine(kJoint, transfer(), "Part C", "10,00");
    UndoOrRedo(kJoint);
    EXPECT_EQ(Lines(kJoint, transfer()).size(), 2u);
    Restart();
    OpenAccount(kJoint);
    OpenAccount(kEpargne);
    ExpectLinesFollow("the added line undone while Epargne was closed, after a new start", 2);
    Check("after a new start", false);
}

} // namespace

namespace {

// The files of the accounts as a kill at one write point would leave them.
struct FilesAtWrite {
    std::map<std::string, std::optional<std::string>> files; // by file name; nullopt: none
};

std::vector<FilesAtWrite>* sTaken = nullptr;
std::filesystem::path sTakenFolder;

void TakeFilesAtWrite()
{
    FilesAtWrite taken;
    for (const char* name : {"Joint", "Epargne"})
        for (const char* type : {".CPT", ".RSC", ".CPJ"}) {
            const std::filesystem::path path = sTakenFolder / (std::string(name) + type);
            if (!std::filesystem::exists(path)) {
                taken.files[path.filename().string()] = std::nullopt;
                continue;
            }
            std::ifstream in(path, std::ios::binary);
            taken.files[path.filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    sTaken->push_back(std::move(taken));
}

} // namespace

// "Générer une remise…" over cheques (two with a note and a linked file) and two transfers whose
// counterparts are in the other open account (« Supprimer l'opération … dans le compte … ? »
// answered Oui), stopped at each of its writes: the files as the kill left them, opened again,
// hold the money once, as before the deposit or as after it in both accounts, the notes and links
// of the deposited operations with them, never the deposit beside what it deposited.
TEST_F(TransferCounterparts, ADepositStoppedAtAnyWriteCountsTheMoneyOnce)
{
    OpenAccount(kJoint);
    OpenAccount(kEpargne);
    Enter(kJoint, kEpargne, "VIRT MON 1", 21.0, Day(3));
    Enter(kJoint, kEpargne, "VIRT MON 2", 22.0, Day(4));
    for (int i = 0; i < 4; ++i)
        Enter(kJoint, kNone, "CHQ " + std::to_string(i), 100.0 + i, Day(5 + i));
    for (int i : {0, 2}) {
        const int32_t position = Operations(kJoint).at(size_t(2 + i)).position;
        CPText note(Str255::FromUtf8("Chèque de la remise\r\n").GetPtr());
        Compte(kJoint).SetSmallNote(FourCharLo("oper"), position, 0, note, VRLSmallNoteInfos{});
        Overwrite("Piece" + std::to_string(i) + ".PDF", "%PDF");
        Compte(kJoint).SetOperationFileLink(position, File("Piece" + std::to_string(i), FourCharLo(".PDF")));
    }
    Restart();
    // The notes and file links the account holds.
    size_t kept = 0;
    const auto money = [this, &kept](const char* name, size_t& count) {
        auto compte = Open(name);
        if (std::string(name) == "Joint") {
            CPResourceStorage& storage = compte->GetStorage();
            kept = size_t(compte->GetSmallNotesTextSet().Count() +
                          storage.Count(storage.MapType(CPAliasResource::kResourceType)));
        }
        double sum = 0.0;
        count = 0;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte->GetFirstOperation(record, position); more;
             more = compte->GetNextOperation(record, position), ++count)
            sum += record.amount;
        return sum;
    };
    size_t jointBefore = 0, epargneBefore = 0;
    const double before = money("Joint", jointBefore) + money("Epargne", epargneBefore);
    const size_t keptBefore = kept;
    std::map<std::string, std::string> saved;
    for (const char* file : {"Joint.CPT", "Joint.RSC", "Epargne.CPT", "Epargne.RSC"})
        saved[file] = Contents(file);

    OpenAccount(kEpargne);
    OpenAccount(kJoint);
    List(kJoint).listView->SelectAll(true);
    std::vector<FilesAtWrite> taken;
    sTaken = &taken;
    sTakenFolder = mRoot;
    CPFileStream::SetWritePointHook(&TakeFilesAtWrite);
    mQuestions.asked.clear();
    List(kJoint).ObeyCommand(kCmdRemiser);
    CPFileStream::SetWritePointHook(nullptr);
    sTaken = nullptr;
    size_t deletions = 0;
    for (const std::string& question : mQuestions.asked)
        deletions += question.rfind("Supprimer l'opération", 0) == 0 ? 1 : 0;
    ASSERT_EQ(deletions, 2u) << "the counterparts' question";
    Restart();
    size_t jointAfter = 0, epargneAfter = 0;
    const double after = money("Joint", jointAfter) + money("Epargne", epargneAfter);
    const size_t keptAfter = kept;
    ASSERT_NE(keptAfter, keptBefore) << "the deposit took no note or link away";
    ASSERT_EQ(jointAfter, 1u);
    ASSERT_EQ(epargneAfter, epargneBefore - 2);
    ASSERT_GT(taken.size(), 2u);

    for (size_t point = 0; point < taken.size(); ++point) {
        for (const auto& [file, bytes] : taken[point].files) {
            if (bytes)
                Overwrite(file, *bytes);
            else
                std::filesystem::remove(Disk(file));
        }
        CPScriptedDialogServices dialogs;
        for (int k = 0; k < 4; ++k)
            dialogs.AnswerYes();
        size_t joint = 0, epargne = 0;
        double found = 0.0;
        EXPECT_NO_THROW(found = money("Joint", joint) + money("Epargne", epargne)) << "write " << point + 1;
        const bool asBefore = joint == jointBefore && epargne == epargneBefore &&
                              std::fabs(found - before) < kCent && kept == keptBefore;
        const bool asAfter = joint == jointAfter && epargne == epargneAfter &&
                             std::fabs(found - after) < kCent && kept == keptAfter;
        EXPECT_TRUE(asBefore || asAfter)
            << "stopped at write " << point + 1 << " of " << taken.size() << ": " << joint << " and "
            << epargne << " operations, " << found << " (before " << before << ", after " << after << "), "
            << kept << " notes and links (before " << keptBefore << ", after " << keptAfter << ")";
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty()) << "damage at write " << point + 1;
        for (const auto& [file, bytes] : saved)
            Overwrite(file, bytes);
    }
}

// Ctrl+N and "Nouvelle sous-opération": what a dialog entered, the dialog closed, is in the files
// while the next one is asked (with the event a transfer posts into a closed account), so a kill
// then keeps what was shown entered; what the dialogs' run entered stays one Annuler.
TEST_F(TransferCounterparts, WhatADialogEnteredIsInTheFilesWhileTheNextIsAsked)
{
    OpenAccount(kJoint);
    struct Step {
        const char* what;
        int32_t command;
        int16_t dialog;
        int32_t amountField;
    };
    for (const Step& step :
         {Step{"Ctrl+N", kCmdNewOperations, VRLCompteOperationDialog::kTemplateId, dialog::kAmount},
          Step{"Nouvelle sous-opération", kCmdNewSousOperations, VRLDizoroDsOperationDialog::kTemplateId,
               splitdialog::kAmount}}) {
        SCOPED_TRACE(step.what);
        const std::string joint = Bytes("Joint");
        const std::string epargne = Contents("Epargne.RSC");
        const size_t count = Operations(kJoint).size();
        mDialogs.chosenDestination = mTargets[kJoint][kEpargne];
        auto& entry = mUser.In(step.dialog).Check([step] {
            auto& window = *port::gui::DialogWindow::Active();
            if (step.command == kCmdNewOperations)
                window.SetControlText(dialog::kLabel, "VIRT FERME");
            window.SetControlText(step.amountField, "37,50");
        });
        if (step.command == kCmdNewOperations)
            entry.Hit(dialog::kTransfer);
        entry.Hit(kOk);
        bool stored = false;
        bool posted = false;
        mUser.In(step.dialog)
            .Check([&] {
                stored = Bytes("Joint") != joint;
                posted = Contents("Epargne.RSC") != epargne;
            })
            .Hit(kCancel);
        if (step.command == kCmdNewSousOperations)
            Select(kJoint, Transfers(kJoint).at(0).position);
        ASSERT_TRUE(List(kJoint).ObeyCommand(step.command));
        ASSERT_EQ(mUser.PendingSteps(), 0u);
        EXPECT_TRUE(stored) << "what was entered waited for the dialogs' run to end";
        EXPECT_TRUE(posted) << "the event waited for the dialogs' run to end";
        ASSERT_TRUE(UndoOrRedo(kJoint));
        EXPECT_EQ(Operations(kJoint).size(), count);
        ASSERT_TRUE(UndoOrRedo(kJoint));
    }
}

// A transfer to an account that is closed, made, changed, deleted, taken back (Annuler) and made
// again (Refaire) through the register, stopped at each write of the command: the files as the
// kill left them, both accounts opened again with their events carried out, hold the money once,
// as before the command or as after it, never the event without its transfer nor the transfer
// without its event.
TEST_F(TransferCounterparts, ATransferToAClosedAccountStoppedAtAnyWriteCountsTheMoneyOnce)
{
    using T = TransferCounterparts;
    struct Case {
        const char* what;
        std::function<void(T&)> before; // with Joint open; Epargne is closed once it ends
        std::function<void(T&)> command;
    };
    const auto entered = [](T& t) {
        t.OpenAccount(kEpargne);
        t.Enter(kJoint, kEpargne, "VIRT FERME", 30.0, Day(3));
    };
    const std::vector<Case> cases{
        {"new transfer", [](T&) {}, [](T& t) { t.Enter(kJoint, kEpargne, "VIRT FERME", 30.0, Day(3)); }},
        {"changed", entered,
         [](T& t) {
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position,
                    [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kAmount, "45"); });
         }},
        {"deleted", entered, [](T& t) { t.Delete(kJoint, t.Transfers(kJoint).at(0).position); }},
        {"Annuler of the entry",
         [](T& t) {
             t.CloseAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "VIRT FERME", 30.0, Day(3));
         },
         [](T& t) { EXPECT_TRUE(t.UndoOrRedo(kJoint)); }},
        {"Refaire of the entry",
         [](T& t) {
             t.CloseAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "VIRT FERME", 30.0, Day(3));
             EXPECT_TRUE(t.UndoOrRedo(kJoint));
         },
         [](T& t) { EXPECT_TRUE(t.UndoOrRedo(kJoint)); }},
        {"Annuler of the deletion",
         [](T& t) {
             t.OpenAccount(kEpargne);
             t.Enter(kJoint, kEpargne, "VIRT FERME", 30.0, Day(3));
             t.CloseAccount(kEpargne);
             t.Delete(kJoint, t.Transfers(kJoint).at(0).position);
         },
         [](T& t) { EXPECT_TRUE(t.UndoOrRedo(kJoint)); }},
    };
    using Files = std::map<std::string, std::optional<std::string>>;
    const auto put = [this](const Files& files) {
        for (const auto& [file, bytes] : files) {
            if (bytes)
                Overwrite(file, *bytes);
            else
                std::filesystem::remove(Disk(file));
        }
    };
    struct Money {
        double joint = 0.0, epargne = 0.0;
        size_t joints = 0, epargnes = 0;
    };
    // Both accounts opened from `files` with their events carried out, then closed.
    const auto money = [this, &put](const Files& files) {
        put(files);
        Money found;
        OpenAccount(kJoint);
        OpenAccount(kEpargne);
        for (const Live& each : Operations(kJoint))
            found.joint += each.record.amount;
        for (const Live& each : Operations(kEpargne))
            found.epargne += each.record.amount;
        found.joints = Operations(kJoint).size();
        found.epargnes = Operations(kEpargne).size();
        CloseAccount(kJoint);
        CloseAccount(kEpargne);
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        OpenAccount(kJoint);
        c.before(*this);
        CloseAccount(kEpargne);
        std::vector<FilesAtWrite> taken;
        sTaken = &taken;
        sTakenFolder = mRoot;
        TakeFilesAtWrite();
        const Files saved = taken.front().files;
        taken.clear();
        CPFileStream::SetWritePointHook(&TakeFilesAtWrite);
        c.command(*this);
        CPFileStream::SetWritePointHook(nullptr);
        TakeFilesAtWrite();
        const Files done = taken.back().files;
        taken.pop_back();
        sTaken = nullptr;
        Restart();
        ForgetKeptCounterparts();
        const Money before = money(saved);
        const Money after = money(done);
        const auto same = [](const Money& a, const Money& b) {
            return a.joints == b.joints && a.epargnes == b.epargnes && std::fabs(a.joint - b.joint) < kCent &&
                   std::fabs(a.epargne - b.epargne) < kCent;
        };
        ASSERT_FALSE(same(before, after)) << "the command changed nothing";
        ASSERT_GT(taken.size(), 2u);
        for (size_t point = 0; point < taken.size(); ++point) {
            ForgetKeptCounterparts();
            const Money found = money(taken[point].files);
            EXPECT_TRUE(same(found, before) || same(found, after))
                << "stopped at write " << point + 1 << " of " << taken.size() << ": " << found.joint << " in "
                << found.joints << " operations and " << found.epargne << " in " << found.epargnes
                << " (before " << before.joint << " and " << before.epargne << ", after " << after.joint
                << " and " << after.epargne << ")";
        }
        put(saved);
    }
}

// A transfer entered (Ctrl+N), changed or deleted ("Effacer") in Joint while another program holds
// the closed Epargne's file (a sync host, a backup tool): refused whole, said once naming Epargne
// and why, neither account's files written, and Joint, whose memory went ahead, named to be read
// again from its files; never one side alone, never silent.
TEST_F(TransferCounterparts, ATransferIntoAClosedAccountAnotherProgramHoldsIsRefusedWholeAndSaid)
{
    using T = TransferCounterparts;
    struct Case {
        const char* what;
        std::function<void(T&)> before; // with Joint open; Epargne is closed once it ends
        std::function<void(T&)> command;
        const char* name; // the command's, as the undo item names it
    };
    const auto entered = [](T& t) {
        t.OpenAccount(kEpargne);
        t.Enter(kJoint, kEpargne, "VIRT LOCK", 11.0, Day(3));
    };
    const std::vector<Case> cases{
        {"new transfer", [](T&) {},
         [](T& t) {
             t.mDialogs.chosenDestination = t.mTargets[kJoint][kEpargne];
             t.mUser.In(VRLCompteOperationDialog::kTemplateId)
                 .Check([] {
                     auto& window = *port::gui::DialogWindow::Active();
                     window.SetControlText(dialog::kLabel, "VIRT LOCK");
                     window.SetControlText(dialog::kAmount, "50,00");
                 })
                 .Hit(dialog::kTransfer)
                 .Hit(kOk);
             t.List(kJoint).ObeyCommand(kCmdNewOperations);
         },
         "Nouvelles opérations"},
        {"amount changed", entered,
         [](T& t) {
             t.Edit(kJoint, t.Transfers(kJoint).at(0).position,
                    [&t](port::gui::ScriptedUser& user) { t.SetText(user, dialog::kAmount, "150"); });
         },
         "Éditer l'opération"},
        {"Effacer", entered, [](T& t) { t.Delete(kJoint, t.Transfers(kJoint).at(0).position); }, "Effacer"},
    };
    static std::vector<CPFileSpec> behind;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        OpenAccount(kJoint);
        c.before(*this);
        CloseAccount(kEpargne);
        const std::string files = FilesBytes();
        const size_t alerts = mQuestions.alerts.size();
        const size_t errors = mQuestions.CallsOf(CPDialogCallKind::kError).size();
        behind.clear();
        VRLWinCompte::SetBehindFilesHandler([](const CPFileSpec& compte) { behind.push_back(compte); });
        {
            CPFileStream other(WinCompteFiles::Compte(kNames[kEpargne]));
            other.Open(kPermissionReadWrite);
            // As the main window runs a command: what escapes it is shown.
            try {
                c.command(*this);
            } catch (...) {
                ShowCaughtFailure(true);
            }
        }
        VRLWinCompte::SetBehindFilesHandler(nullptr);
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        EXPECT_TRUE(FilesBytes() == files) << "a file written";
        const std::vector<std::string> told(mQuestions.alerts.begin() + std::ptrdiff_t(alerts),
                                            mQuestions.alerts.end());
        EXPECT_EQ(mQuestions.CallsOf(CPDialogCallKind::kError).size(), errors) << "an error said by its number";
        ASSERT_EQ(told.size(), 1u) << "the refusal said once";
        EXPECT_NE(told.front().find(kNames[kEpargne]), std::string::npos) << told.front();
        EXPECT_NE(told.front().find("autre programme"), std::string::npos) << told.front();
        EXPECT_NE(told.front().find("La commande \u00AB\u00A0" + std::string(c.name) + "\u00A0\u00BB"), std::string::npos)
            << told.front();
        ASSERT_EQ(behind.size(), 1u) << "Joint not named to be read again";
        EXPECT_TRUE(FileSpecsEqual(behind.front(), WinCompteFiles::Compte(kNames[kJoint])));
        // Read again from its files, Joint holds what it held before the command.
        CloseAccount(kJoint);
        EXPECT_TRUE(FilesBytes() == files) << "written at the close";
    }
}

// Ctrl+N "PLEIN VIR" → Epargne (closed), the disk full once the dialog is filled in: every write
// fails from then on. Said once, as a full disk naming the account; the run of dialogs ends there;
// no file written and no journal left; Joint named to be read again from its files.
TEST_F(TransferCounterparts, ATransferWhoseStoreMeetsAFullDiskIsTakenBackAndSaidOnce)
{
    static std::vector<CPFileSpec> behind;
    OpenAccount(kJoint);
    const std::string files = FilesBytes();
    const size_t alerts = mQuestions.alerts.size();
    behind.clear();
    VRLWinCompte::SetBehindFilesHandler([](const CPFileSpec& compte) { behind.push_back(compte); });
    mDialogs.chosenDestination = mTargets[kJoint][kEpargne];
    mUser.In(VRLCompteOperationDialog::kTemplateId)
        .Check([] {
            auto& window = *port::gui::DialogWindow::Active();
            window.SetControlText(dialog::kLabel, "PLEIN VIR");
            window.SetControlText(dialog::kAmount, "21,00");
            // The disk is full from here.
            CPFileStream::SetWritePointHook(
                [] { throw CPException(int32_t(port::kErrorDiskFull), kErrorTextList, kTextGeneralError); });
        })
        .Hit(dialog::kTransfer)
        .Hit(kOk);
    try {
        List(kJoint).ObeyCommand(kCmdNewOperations);
    } catch (...) {
        ShowCaughtFailure(true);
    }
    CPFileStream::SetWritePointHook(nullptr);
    VRLWinCompte::SetBehindFilesHandler(nullptr);
    EXPECT_EQ(mUser.PendingSteps(), 0u);
    EXPECT_TRUE(FilesBytes() == files) << "a file written";
    EXPECT_FALSE(std::filesystem::exists(Disk("Joint.CPJ")) || std::filesystem::exists(Disk("Epargne.CPJ")));
    const std::vector<std::string> told(mQuestions.alerts.begin() + std::ptrdiff_t(alerts), mQuestions.alerts.end());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told.front().find("est plein"), std::string::npos) << told.front();
    EXPECT_NE(told.front().find("La commande \u00AB\u00A0Nouvelles opérations\u00A0\u00BB"), std::string::npos)
        << told.front();
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_TRUE(FileSpecsEqual(behind.front(), WinCompteFiles::Compte(kNames[kJoint])));
}

// Fichier > Importer… of a QIF text into an account with room for fewer operations than the text
// holds: the import is taken back whole and the person is told, the account as before; a text that
// fits is imported whole, and taken back (Annuler) and imported again, it keeps fitting.
TEST_F(TransferCounterparts, AnImportThatMeetsTheAccountsLimitIsTakenBackAndSaysSo)
{
    constexpr int32_t kRoom = 30;
    // Every number above kRoom held by an operation deleted in an earlier session.
    Overwrite("Joint.CPT", NearlyFullCompteBytes(Bytes("Joint"), kRoom));
    const auto qif = [this](const std::string& name, int transactions) {
        std::string text = "!Type:Bank\r\n";
        for (int i = 0; i < transactions; ++i)
            text += "D25/10/2026\r\nT" + std::to_string(10 + i) + ",00\r\nPCHEQUE " + std::to_string(i) +
                    "\r\n^\r\n";
        Overwrite(name, text);
        return File(name.substr(0, name.size() - 4), FourCharLo(".QIF"));
    };
    OpenAccount(kJoint);
    mQuestions.alerts.clear();
    List(kJoint).ImportOperationsFile(qif("Trop.QIF", kRoom + 5));
    EXPECT_TRUE(Operations(kJoint).empty()) << "the import was left half-way";
    ASSERT_EQ(mQuestions.alerts.size(), 1u);
    const std::string full = Str255::FromStringTable(490, 10).ToUtf8();
    EXPECT_EQ(mQuestions.alerts[0].rfind(full, 0), 0u) << mQuestions.alerts[0];
    EXPECT_NE(mQuestions.alerts[0].find("L'importation est annulée"), std::string::npos)
        << mQuestions.alerts[0];

    const CPFileSpec fits = qif("Juste.QIF", kRoom);
    for (int run = 0; run < 3; ++run) {
        mQuestions.alerts.clear();
        List(kJoint).ImportOperationsFile(fits);
        EXPECT_EQ(Operations(kJoint).size(), size_t(kRoom)) << "run " << run;
        EXPECT_TRUE(mQuestions.alerts.empty()) << "run " << run << ": " << mQuestions.alerts.front();
        ASSERT_TRUE(UndoOrRedo(kJoint)) << "run " << run;
        EXPECT_TRUE(Operations(kJoint).empty()) << "run " << run;
    }
}

// The same account with no handheld set up: the numbers of the operations deleted in earlier
// sessions serve again, so an import past the room its counter left fits whole, and done and taken
// back again, it keeps fitting: the limit counts live operations only.
TEST_F(TransferCounterparts, AnImportIntoAnAccountUsedUpByEarlierDeletionsFitsWhenNoHandheldIsSetUp)
{
    constexpr int32_t kRoom = 30;
    constexpr int kTransactions = 200;
    Overwrite("Joint.CPT", NearlyFullCompteBytes(Bytes("Joint"), kRoom));
    struct NoHandheld {
        NoHandheld()
        {
            VRLWinCompte::SetHandheldNumbersQuery([](const CompteIdentity&, std::vector<bool>& held) {
                held.clear();
                return true;
            });
        }
        ~NoHandheld() { VRLWinCompte::SetHandheldNumbersQuery(nullptr); }
    } noHandheld;
    std::string text = "!Type:Bank\r\n";
    for (int i = 0; i < kTransactions; ++i)
        text += "D25/10/2026\r\nT" + std::to_string(10 + i) + ",00\r\nPCHEQUE " + std::to_string(i) +
                "\r\nSCat\r\n$4,00\r\nSCat\r\n$" + std::to_string(6 + i) + ",00\r\n^\r\n";
    Overwrite("Beaucoup.QIF", text);
    OpenAccount(kJoint);
    for (int run = 0; run < 3; ++run) {
        mQuestions.alerts.clear();
        List(kJoint).ImportOperationsFile(File("Beaucoup", FourCharLo(".QIF")));
        EXPECT_EQ(Operations(kJoint).size(), size_t(kTransactions)) << "run " << run;
        EXPECT_TRUE(mQuestions.alerts.empty()) << "run " << run << ": " << mQuestions.alerts.front();
        ASSERT_TRUE(UndoOrRedo(kJoint)) << "run " << run;
        EXPECT_TRUE(Operations(kJoint).empty()) << "run " << run;
    }
}

// A pair changed from its counterpart's side is decided whole whatever meets the change: a
// second change before the transfer's account opens, a deletion undone, a change postponed
// there and met by a later one (from either side, or an undo), an undo of a deletion the
// transfer went with. Each row from Livret's transfer "FX AUD" 100,00 into Epargne on the 12th;
// after the steps every account opened, each pair one transfer and one counterpart, opposite,
// on one day, under one label.
TEST_F(PostponedEvents, APairChangedFromItsCounterpartEndsWholeWhateverMeetsIt)
{
    struct Case {
        const char* what;
        std::function<void(PostponedEvents&)> steps;
        int pairs;              // after every account was opened again
        double amount = 100.0;  // Epargne's side
        int32_t date = Day(12);
        const char* label = "FX AUD";
    };
    using T = PostponedEvents;
    const auto dateText = [](int32_t date) {
        uint8_t text[kPStringMax + 1];
        return std::string(PStringView(DateToPString(date, text)));
    };
    const auto counterpartEdit = [](T& t, int control, const std::string& text) {
        t.Edit(kEpargne, t.CounterpartsIn(kEpargne).at(0).position,
               [&](port::gui::ScriptedUser& user) { t.SetText(user, control, text); });
    };
    const auto noRefusal = [](T& t, int i) {
        const size_t alerts = t.mQuestions.alerts.size();
        EXPECT_TRUE(t.UndoOrRedo(i));
        EXPECT_EQ(t.mQuestions.alerts.size(), alerts)
            << "refused in " << kNames[size_t(i)] << ": " << t.mQuestions.alerts.back();
    };
    const Case cases[] = {
        {"amount then day, Livret closed",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kAmount, "120");
             counterpartEdit(t, dialog::kDate, dateText(Day(30, 12)));
         },
         1, 120.0, Day(30, 12)},
        {"label then amount, Livret closed",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kLabel, "Poche");
             counterpartEdit(t, dialog::kAmount, "120");
         },
         1, 120.0, Day(12), "Poche"},
        {"changed, deleted, the deletion undone, Livret closed",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kAmount, "70");
             t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position);
             noRefusal(t, kEpargne);
         },
         1, 70.0},
        {"changed, deleted, undone and redone, Livret closed",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kAmount, "70");
             t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position);
             noRefusal(t, kEpargne);
             noRefusal(t, kEpargne);
         },
         0},
        {"posted, postponed, then changed with Livret open",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kAmount, "120");
             t.OpenByHand(kLivret, {});
             counterpartEdit(t, dialog::kAmount, "150");
             t.CloseAccount(kLivret);
         },
         1, 150.0},
        {"a day posted, postponed, then the amount changed with Livret open",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kDate, dateText(Day(14)));
             t.OpenByHand(kLivret, {});
             counterpartEdit(t, dialog::kAmount, "150");
             t.CloseAccount(kLivret);
         },
         1, 150.0, Day(14)},
        {"a day posted, postponed, the change undone with Livret open",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kDate, dateText(Day(14, 12)));
             t.OpenByHand(kLivret, {});
             noRefusal(t, kEpargne);
             t.CloseAccount(kLivret);
         },
         1},
        {"deleted, Livret closed, postponed, the deletion undone with Livret open",
         [&](T& t) {
             t.CloseAccount(kLivret);
             t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position);
             t.OpenByHand(kLivret, {});
             noRefusal(t, kEpargne);
             t.CloseAccount(kLivret);
         },
         1},
        {"posted, postponed, then the transfer changed in Livret",
         [&](T& t) {
             t.CloseAccount(kLivret);
             counterpartEdit(t, dialog::kAmount, "120");
             t.OpenByHand(kLivret, {});
             t.EditAmount(kLivret, "130");
             t.CloseAccount(kLivret);
         },
         1, 130.0},
        {"deleted both open, undone, redone, undone",
         [&](T& t) {
             t.Delete(kEpargne, t.CounterpartsIn(kEpargne).at(0).position);
             EXPECT_TRUE(t.Transfers(kLivret).empty());
             noRefusal(t, kEpargne);
             EXPECT_EQ(t.Transfers(kLivret).size(), 1u);
             noRefusal(t, kEpargne);
             EXPECT_TRUE(t.Transfers(kLivret).empty());
             noRefusal(t, kEpargne);
         },
         1},
        {"amount changed both open, undone and redone in turn",
         [&](T& t) {
             counterpartEdit(t, dialog::kAmount, "30");
             noRefusal(t, kEpargne);
             noRefusal(t, kEpargne);
             noRefusal(t, kEpargne);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        OpenAccount(kLivret);
        OpenAccount(kEpargne);
        Enter(kLivret, kEpargne, "FX AUD", 100.0, Day(12));
        c.steps(*this);
        ASSERT_EQ(mUser.PendingSteps(), 0u);
        CheckEveryAccountOpen(c.what, {0, c.pairs, 0, 0});
        if (c.pairs == 1 && Transfers(kLivret).size() == 1 && CounterpartsIn(kEpargne).size() == 1) {
            const OperationRecord transfer = Transfers(kLivret).at(0).record;
            const OperationRecord counterpart = CounterpartsIn(kEpargne).at(0).record;
            EXPECT_NEAR(counterpart.amount, c.amount, kCent);
            EXPECT_NEAR(transfer.amount, -c.amount, kCent);
            EXPECT_EQ(counterpart.date, c.date);
            EXPECT_EQ(transfer.date, c.date);
            EXPECT_EQ(PStringView(counterpart.label), c.label);
            EXPECT_EQ(PStringView(transfer.label), c.label);
        } else {
            EXPECT_EQ(int(Transfers(kLivret).size()), c.pairs);
        }
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
}


// A counterpart made a transfer on to a third account is the middle of a chain: two pairs, each
// decided whole. Dollars' "op2" into Joint (closed, its creation posted), Joint opened (the event
// carried out) and its counterpart made a transfer on to Epargne; in Epargne that transfer's
// counterpart changed, alone or with another row through "Editer…", by its day or its amount, or
// the middle's own day changed in Joint: the middle keeps its side, each pair stays opposite on
// one day.
TEST_F(TransferCounterparts, AChainsMiddleKeepsItsSideWhenItsOwnCounterpartChanges)
{
    struct Case {
        const char* what;
        bool withAnotherRow;
        bool amount;
        bool middle = false;
    };
    const Case cases[] = {
        {"two rows, Editer…, a new day", true, false},
        {"the row alone, a new day", false, false},
        {"the row alone, a new amount", false, true},
        {"the middle's own day", false, false, true},
        {"the middle's own amount and day, then its day with another row, Dollars closed", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyEveryAccount();
        OpenAccount(kDollars);
        Enter(kDollars, kJoint, "op2", 890.49, Day(3));
        OpenAccount(kJoint);
        ASSERT_EQ(CounterpartsIn(kJoint).size(), 1u);
        const double middle = CounterpartsIn(kJoint).at(0).record.amount;
        OpenAccount(kEpargne);
        mDialogs.chosenDestination = mTargets[kJoint][kEpargne];
        Edit(kJoint, CounterpartsIn(kJoint).at(0).position,
             [](port::gui::ScriptedUser& user) { user.Hit(dialog::kTransfer); });
        ASSERT_EQ(Transfers(kJoint).size(), 1u);
        ASSERT_EQ(CounterpartsIn(kEpargne).size(), 1u);
        if (c.middle) {
            // Dollars closed: the middle's amount and day, then its day again through "Editer…"
            // with another row, each posted to Dollars.
            if (c.amount)
                CloseAccount(kDollars);
            Edit(kJoint, Transfers(kJoint).at(0).position, [this, &c](port::gui::ScriptedUser& user) {
                uint8_t text[kPStringMax + 1];
                SetText(user, dialog::kDate, std::string(PStringView(DateToPString(Day(21, 11), text))));
                if (c.amount)
                    SetText(user, dialog::kAmount, "900");
            });
            if (c.amount) {
                Enter(kJoint, kNone, "Autre", 12.0, Day(4));
                VRLCompteList& list = List(kJoint);
                list.listView->SelectAll(false);
                for (const Live& each : Operations(kJoint)) {
                    int32_t row = 0;
                    ASSERT_TRUE(list.FindOperationRow(each.position, &row));
                    list.listView->SelectRow(row - 1, true);
                }
                list.ObeyCommand(kCmdEditOperation);
                ASSERT_EQ(mUser.PendingSteps(), 0u);
                OpenAccount(kDollars);
            }
        } else if (c.withAnotherRow) {
            Enter(kEpargne, kNone, "Autre", 12.0, Day(4));
            VRLCompteList& list = List(kEpargne);
            list.listView->SelectAll(false);
            for (const Live& each : Operations(kEpargne)) {
                int32_t row = 0;
                ASSERT_TRUE(list.FindOperationRow(each.position, &row));
                list.listView->SelectRow(row - 1, true);
            }
            list.ObeyCommand(kCmdEditOperation);
            ASSERT_EQ(mUser.PendingSteps(), 0u);
        } else if (c.amount) {
            Edit(kEpargne, CounterpartsIn(kEpargne).at(0).position,
                 [this](port::gui::ScriptedUser& user) { SetText(user, dialog::kAmount, "900"); });
        } else {
            Edit(kEpargne, CounterpartsIn(kEpargne).at(0).position, [this](port::gui::ScriptedUser& user) {
                uint8_t text[kPStringMax + 1];
                SetText(user, dialog::kDate, std::string(PStringView(DateToPString(Day(20, 11), text))));
            });
        }
        const OperationRecord joint = Transfers(kJoint).at(0).record;
        const OperationRecord epargne = CounterpartsIn(kEpargne).at(0).record;
        EXPECT_EQ(joint.amount > 0, middle > 0) << joint.amount << " for " << middle;
        EXPECT_NEAR(joint.amount, c.amount ? 900.0 : middle, kCent);
        EXPECT_NEAR(epargne.amount, -joint.amount, kCent) << "Epargne " << epargne.amount;
        EXPECT_EQ(joint.date, epargne.date);
        // The first pair follows its middle: one day, opposite amounts.
        const OperationRecord dollars = Transfers(kDollars).at(0).record;
        EXPECT_TRUE(IsCounterpartAmount(kDollars, kJoint, dollars.amount, joint.amount))
            << dollars.amount << " $ for " << joint.amount;
        EXPECT_EQ(dollars.date, joint.date);
        for (int i = 0; i < kAccounts; ++i)
            CloseAccount(i);
    }
}

}  // namespace transfercounterpartstest
