// An entry typed into the register's dialogs whose store the disk refuses (full): the refusal is
// said in words, the account is read again from its files, and the dialog comes back with what was
// typed, every field; once the disk takes writes again, its OK stores it, once.

#include "app/tests/AppFixture.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/Str255.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/WriteFaults.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace {

namespace op = operationdialog;
namespace line = splitdialog;

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr uint16_t kShift = 4;

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RefusedEntryDialogs : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A full disk as the system gives it: files open, names change, no byte goes in.
        mKnob.error = 112;
        mKnob.lasting = true;
        mKnob.opensFail = false;
        mKnob.namesFail = false;
        // Installed before the files open: a handle counts from its opening.
        port::SetWriteFaults(&mKnob);
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        VRLCompte* made = nullptr;
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Madame.CPT"), made));
    }
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        AppFixture::TearDown();
    }
    // The account as it is open now: a command its files refused reads it again from them.
    VRLCompte* Madame()
    {
        VRLCompte* document = nullptr;
        TheContainer->FindDocument(File("Madame.CPT"), document);
        return document;
    }
    // The operations and split lines labelled so, as the open account holds them.
    int Held(const std::string& label, bool splitLines = false)
    {
        int count = 0;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = Madame()->GetFirstOperation(record, position); more;
             more = Madame()->GetNextOperation(record, position)) {
            if (!splitLines) {
                count += Str255(record.label).ToUtf8() == label ? 1 : 0;
                continue;
            }
            SousOperationRecord sub;
            int32_t at = 0;
            for (bool line = Madame()->GetFirstSousOperation(record.header.number, sub, at); line;
                 line = Madame()->GetNextSousOperation(record.header.number, sub, at))
                count += Str255(sub.label).ToUtf8() == label ? 1 : 0;
        }
        return count;
    }
    // Ctrl+N in Madame's register, as a person presses it; the steps queued play in its dialogs.
    void PressCtrlN()
    {
        Madame()->GetListModule()->ShowWindow();
        EXPECT_TRUE(port::gui::PressKeyAtKeyboard('N', kAccelControl));
        // (A bound only so that a dialog that never comes fails rather than hangs.)
        port::gui::RunEventsUntil([this] { return mUser.PendingSteps() == 0; }, 60);
        // The reading again from the files and the offer that follows it, posted in turn.
        for (int round = 0; round < 4; ++round)
            port::gui::RunDeferredCloses();
    }

    port::WriteFaults mKnob;
};

// What the operation dialog shows, field by field.
std::vector<std::string> Shown()
{
    const port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
    std::vector<std::string> fields;
    for (const int32_t id : {op::kLabel, op::kDate, op::kDepRec, op::kAmount, op::kMode, op::kNumber, op::kStatus,
                             op::kCategory, op::kMonth, op::kBankDate, op::kStatement})
        fields.push_back(std::to_string(id) + "=" + window.GetControlText(id));
    fields.push_back("transfer=" + std::to_string(window.GetCheck(op::kTransfer)));
    return fields;
}

// What the split-line dialog shows, field by field.
std::vector<std::string> ShownLine()
{
    const port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
    std::vector<std::string> fields;
    for (const int32_t id : {line::kLabel, line::kDepRec, line::kAmount, line::kTvaRate, line::kCategory, line::kMonth,
                             line::kAffectation})
        fields.push_back(std::to_string(id) + "=" + window.GetControlText(id));
    return fields;
}

} // namespace

// Ctrl+N in Madame's register: an operation typed in every field (label, side, amount, date, mode,
// category, status) with a split line through "Sous-op.", the disk full from the n-th write of its
// store on, for every write the store makes. Refused: said once naming the full disk (never the
// bare file error); nothing of it in the files, which the account is read again from; the dialog
// comes back showing every field as typed. The disk freed, OK stores it with its split line, once.
// A failure after the command's journal is whole leaves it stored and waiting: shown, never
// offered again, and written by the next command once the disk takes writes. At the end, the files
// as the disk holds them (the program not closed) hold every entry once.
TEST_F(RefusedEntryDialogs, AnEntryTheDiskRefusesStaysOnScreenUntilTheDiskTakesIt)
{
    const std::filesystem::path cpt = Disk("files/Madame.CPT");
    const std::filesystem::path rsc = Disk("files/Madame.RSC");
    const std::filesystem::path journal = Disk("files/Madame.CPJ");
    // One entry typed in every field, the disk full from the `failAt`-th write on at its last OK
    // (0: never); what the dialog showed then goes to `seen`.
    const auto typeEntry = [this](const std::string& label, long failAt, std::vector<std::string>& seen) {
        mUser.In(VRLCompteOperationDialog::kTemplateId)
            .Click(op::kLabel)
            .Type(label)
            .Choose(op::kDepRec, 2)
            .Click(op::kAmount)
            .Key(port::gui::kKeyHome)
            .Key(port::gui::kKeyEnd, kShift)
            .Type("21,50")
            .Click(op::kDate)
            .Key(port::gui::kKeyHome)
            .Key(port::gui::kKeyEnd, kShift)
            .Type("12/03/2024")
            .Choose(op::kMode, 2)
            .Choose(op::kCategory, 2)
            .Choose(op::kStatus, 2)
            .Hit(op::kSplitButton);
        mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
            .Click(line::kLabel)
            .Type("Part " + label)
            .Click(line::kAmount)
            .Key(port::gui::kKeyHome)
            .Key(port::gui::kKeyEnd, kShift)
            .Type("8,25")
            .Hit(kOk);
        mUser.In(VRLDizoroDsOperationDialog::kTemplateId).Hit(kCancel);
        mUser.In(VRLCompteOperationDialog::kTemplateId)
            .Check([this, failAt, &seen] {
                seen = Shown();
                mKnob.counted = 0;
                mKnob.failAt = failAt;
            })
            .Hit(kOk);
    };

    // The write points of one entry's store.
    std::vector<std::string> seen;
    long points = 0;
    typeEntry("PLEIN 0", 0, seen);
    mUser.In(VRLCompteOperationDialog::kTemplateId)
        .Check([this, &points] { points = mKnob.counted; })
        .Hit(kCancel);
    PressCtrlN();
    ASSERT_EQ(mUser.PendingSteps(), 0u);
    ASSERT_EQ(Held("PLEIN 0"), 1);
    ASSERT_GT(points, 2);

    // Every entry, and whether a split line was typed under it.
    std::vector<std::pair<std::string, bool>> labels{{"PLEIN 0", true}};
    int offered = 0;
    int waited = 0;
    for (long n = 1; n <= points; ++n) {
        const std::string label = "PLEIN " + std::to_string(n);
        labels.emplace_back(label, true);
        SCOPED_TRACE(label + ", the disk full from write " + std::to_string(n) + " of " + std::to_string(points));
        const std::string filesBefore = Bytes(cpt) + Bytes(rsc);
        std::vector<std::string> said;
        std::vector<std::string> again;
        int heldWhileRefused = -1;
        bool filesAsBefore = false;
        bool stored = false;
        typeEntry(label, n, seen);
        // The refusal, said: a command whose journal is whole is stored (it waits for the disk);
        // any other comes back in its dialog.
        mUser.In(kAlertTemplate)
            .Check([&] {
                said.push_back(
                    Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId)).ToUtf8());
                stored = std::filesystem::exists(journal);
                if (stored)
                    return;
                mUser.In(VRLCompteOperationDialog::kTemplateId)
                    .Check([&] {
                        again = Shown();
                        heldWhileRefused = Held(label);
                        filesAsBefore = Bytes(cpt) + Bytes(rsc) == filesBefore;
                        // Room again.
                        mKnob.failAt = 0;
                    })
                    .Hit(kOk);
                mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
            })
            .Click(kOk);
        PressCtrlN();
        ASSERT_EQ(mUser.PendingSteps(), 0u) << "the dialog was not offered again";
        ASSERT_EQ(said.size(), 1u) << "the refusal said once";
        EXPECT_NE(said[0].find("est plein"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("Madame"), std::string::npos) << said[0];
        EXPECT_EQ(said[0].find("Une erreur de fichier est intervenue"), std::string::npos) << said[0];
        if (!stored) {
            ++offered;
            EXPECT_EQ(again, seen) << "the typed entry is not shown again as typed";
            EXPECT_EQ(heldWhileRefused, 0) << "the refused entry is held";
            EXPECT_TRUE(filesAsBefore) << "a file written while the disk refused";
        } else {
            // Stored, waiting for the disk: shown. The next entry, the disk still full, is refused
            // saying so and what to do, and comes back as typed; the disk freed, its OK writes the
            // waiting command, then itself.
            ++waited;
            EXPECT_EQ(Held(label), 1);
            const std::string next = label + " bis";
            labels.emplace_back(next, false);
            std::vector<std::string> nextSeen;
            said.clear();
            again.clear();
            mUser.In(VRLCompteOperationDialog::kTemplateId)
                .Click(op::kLabel)
                .Type(next)
                .Click(op::kAmount)
                .Key(port::gui::kKeyHome)
                .Key(port::gui::kKeyEnd, kShift)
                .Type("3,10")
                .Check([&nextSeen] { nextSeen = Shown(); })
                .Hit(kOk);
            mUser.In(kAlertTemplate)
                .Check([&said] {
                    said.push_back(
                        Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId)).ToUtf8());
                })
                .Click(kOk);
            mUser.In(VRLCompteOperationDialog::kTemplateId)
                .Check([&] {
                    again = Shown();
                    heldWhileRefused = Held(next);
                    mKnob.failAt = 0;
                })
                .Hit(kOk);
            mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
            PressCtrlN();
            ASSERT_EQ(mUser.PendingSteps(), 0u) << "the next entry was not offered again";
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find("attend encore d'y être écrite. Faites de la place"), std::string::npos) << said[0];
            EXPECT_EQ(again, nextSeen) << "the next entry is not shown again as typed";
            EXPECT_EQ(heldWhileRefused, 0);
            EXPECT_EQ(Held(next), 1);
        }
        EXPECT_EQ(Held(label), 1) << "not stored once, the disk freed";
        EXPECT_EQ(Held("Part " + label, true), 1) << "its split line";
        EXPECT_FALSE(std::filesystem::exists(journal)) << "the command still waits";
    }
    EXPECT_GT(offered, 0);
    std::fprintf(stderr, "%ld writes: %d entries offered again, %d stored waiting\n", points, offered, waited);

    // The files as the disk holds them, the program running: taken as they are, read by a start.
    const std::filesystem::path kept = Disk("kept");
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(cpt, kept / "Madame.CPT");
    std::filesystem::copy_file(rsc, kept / "Madame.RSC");
    Stop();
    std::filesystem::copy_file(kept / "Madame.CPT", cpt, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(kept / "Madame.RSC", rsc, std::filesystem::copy_options::overwrite_existing);
    port::SetWriteFaults(nullptr);
    ASSERT_TRUE(Start());
    VRLCompte* reopened = nullptr;
    ASSERT_TRUE(mApp->OpenCompte(File("Madame.CPT"), reopened));
    for (const auto& [label, split] : labels) {
        EXPECT_EQ(Held(label), 1) << label << " in the files";
        EXPECT_EQ(Held("Part " + label, true), split ? 1 : 0) << label << " in the files";
    }
}

// The register's other entry dialogs, each through its command on the selected row: the operation
// changed (3000 on its row), a new split line under it (3101), its split line changed (3000 on the
// line's row); the disk full from the n-th write of the command on, for every write it makes. As
// a new operation: said once, the dialog back as typed with nothing of it in the files, stored
// once by its OK the disk freed; the command's journal whole, shown and written by the next
// command; a write after the store, stored at once.
TEST_F(RefusedEntryDialogs, EveryEntryDialogOfTheRegisterKeepsWhatTheDiskRefused)
{
    const std::filesystem::path cpt = Disk("files/Madame.CPT");
    const std::filesystem::path rsc = Disk("files/Madame.RSC");
    const std::filesystem::path journal = Disk("files/Madame.CPJ");
    {
        // The operation and its split line the dialogs change.
        OperationRecord record;
        InitOperationForCompte(record, *Madame(), false);
        Str255 label = Str255::FromUtf8("BASE");
        std::memcpy(record.label, label.GetPtr(), size_t(label.GetLength()) + 1);
        record.amount = -40.0;
        int32_t position = 0;
        Madame()->AddOperation(record, position, false);
        Madame()->GetOperationAt(position, record);
        SousOperationRecord sub;
        InitSousOperationOf(sub, record);
        label = Str255::FromUtf8("LIGNE");
        std::memcpy(sub.label, label.GetPtr(), size_t(label.GetLength()) + 1);
        sub.amount = -10.0;
        int32_t at = 0;
        Madame()->AddSousOperation(position, sub, at, false);
    }
    enum class Kind { kChangedOperation, kNewLine, kChangedLine };
    struct Dialog {
        const char* name;
        Kind kind;
        const char* typed;
    };
    const Dialog dialogs[] = {
        {"the operation changed", Kind::kChangedOperation, "CHANGEE"},
        {"a new split line", Kind::kNewLine, "NOUVELLE"},
        {"the split line changed", Kind::kChangedLine, "LIGNE CHANGEE"},
    };
    std::string operationLabel = "BASE";
    std::string lineLabel = "LIGNE";
    // The register's row of the operation (or of its split line), selected alone.
    const auto select = [&](bool splitLine) {
        VRLCompteList& list = *Madame()->GetListModule();
        list.ShowWindow();
        // The split lines shown under their operations.
        bool linesShown = false;
        for (int32_t row = 1; row <= list.CountRows(); ++row) {
            ListDataItem item;
            list.GetRow(row, item);
            linesShown = linesShown || item.kind == kRowSousOperation;
        }
        if (!linesShown && splitLine) {
            // Its operation's row selected, its lines shown.
            OperationRecord record;
            int32_t position = 0;
            for (bool more = Madame()->GetFirstOperation(record, position); more;
                 more = Madame()->GetNextOperation(record, position))
                if (Str255(record.label).ToUtf8() == operationLabel)
                    list.SelectOperationRow(position);
            list.ObeyCommand(kCmdDeployer);
        }
        for (int32_t row = 1; row <= list.CountRows(); ++row) {
            ListDataItem item;
            list.GetRow(row, item);
            if (item.kind != (splitLine ? kRowSousOperation : kRowOperation))
                continue;
            std::string label;
            if (splitLine) {
                SousOperationRecord sub;
                Madame()->GetSousOperationAt(item.number, sub);
                label = Str255(sub.label).ToUtf8();
            } else {
                OperationRecord record;
                Madame()->GetOperationAt(item.number, record);
                label = Str255(record.label).ToUtf8();
            }
            if (label == (splitLine ? lineLabel : operationLabel)) {
                list.listView->SelectAll(false);
                list.listView->SelectRow(row - 1, true);
                return true;
            }
        }
        return false;
    };
    for (const Dialog& dialog : dialogs) {
        const bool operation = dialog.kind == Kind::kChangedOperation;
        const int32_t templateId =
            operation ? VRLCompteOperationDialog::kTemplateId : VRLDizoroDsOperationDialog::kTemplateId;
        const int32_t labelId = operation ? op::kLabel : line::kLabel;
        const int32_t amountId = operation ? op::kAmount : line::kAmount;
        const int32_t command = dialog.kind == Kind::kNewLine ? kCmdNewSousOperations : kCmdEditOperation;
        const auto shown = [operation] { return operation ? Shown() : ShownLine(); };
        // The entry typed, the disk full from the `failAt`-th write on at its OK; a new split
        // line's dialog then comes back for the next one, which is left.
        const auto typeEntry = [&, this](const std::string& label, long failAt, std::vector<std::string>& seen) {
            mUser.In(templateId)
                .Click(labelId)
                .Key(port::gui::kKeyHome)
                .Key(port::gui::kKeyEnd, kShift)
                .Type(label)
                .Click(amountId)
                .Key(port::gui::kKeyHome)
                .Key(port::gui::kKeyEnd, kShift)
                .Type("6,75")
                .Check([&, failAt] {
                    seen = shown();
                    mKnob.counted = 0;
                    mKnob.failAt = failAt;
                })
                .Hit(kOk);
        };
        const auto leaveNext = [&] {
            if (dialog.kind == Kind::kNewLine)
                mUser.In(templateId).Hit(kCancel);
        };
        // The command on its row; its dialogs play the steps queued. What it posted (the reading
        // again, an offer) waits for `settle`.
        const auto run = [&] {
            if (!select(dialog.kind == Kind::kChangedLine)) {
                ADD_FAILURE() << "no row " << (dialog.kind == Kind::kChangedLine ? lineLabel : operationLabel) << " held "
                              << Held(lineLabel, true) << " rows " << Madame()->GetListModule()->CountRows();
                return false;
            }
            return TheMainFrame->GetFrame().RunCommandIfEnabled(command);
        };
        const auto settle = [this] {
            port::gui::RunEventsUntil([this] { return mUser.PendingSteps() == 0; }, 60);
            for (int round = 0; round < 4; ++round)
                port::gui::RunDeferredCloses();
        };
        const auto entered = [&](const std::string& label) {
            if (dialog.kind == Kind::kChangedOperation)
                operationLabel = label;
            else if (dialog.kind == Kind::kChangedLine)
                lineLabel = label;
        };

        // The writes of the command, the disk taking them.
        std::vector<std::string> seen;
        std::string label = std::string(dialog.typed) + " 0";
        typeEntry(label, 0, seen);
        leaveNext();
        {
            SCOPED_TRACE(std::string(dialog.name) + ", the disk taking writes");
            ASSERT_TRUE(run());
            settle();
            ASSERT_EQ(mUser.PendingSteps(), 0u);
            ASSERT_EQ(Held(label, !operation), 1);
            entered(label);
        }
        const long points = mKnob.counted;
        ASSERT_GT(points, 2);
        int offered = 0;
        int waited = 0;
        for (long n = 1; n <= points; ++n) {
            label = std::string(dialog.typed) + " " + std::to_string(n);
            SCOPED_TRACE(std::string(dialog.name) + ": " + label + ", the disk full from write " + std::to_string(n) +
                         " of " + std::to_string(points));
            CPScriptedDialogServices said;
            const std::string filesBefore = Bytes(cpt) + Bytes(rsc);
            std::vector<std::string> again;
            int heldWhileRefused = -1;
            bool filesAsBefore = false;
            typeEntry(label, n, seen);
            ASSERT_TRUE(run());
            // Nothing posted has run yet: the refusal is said, the files show whether it is stored.
            const std::vector<CPDialogCall> alerts = said.CallsOf(CPDialogCallKind::kAlert);
            const bool stored = std::filesystem::exists(journal);
            if (alerts.empty()) {
                // A write after the store failed: the entry is in.
                leaveNext();
                settle();
                ASSERT_EQ(mUser.PendingSteps(), 0u);
                EXPECT_EQ(Held(label, !operation), 1);
                entered(label);
                continue;
            }
            ASSERT_EQ(alerts.size(), 1u) << "the refusal said once";
            EXPECT_NE(alerts[0].text.find("est plein"), std::string::npos) << alerts[0].text;
            EXPECT_EQ(alerts[0].text.find("Une erreur de fichier est intervenue"), std::string::npos)
                << alerts[0].text;
            if (stored) {
                // Stored, waiting for the disk: shown, and written by the next command.
                ++waited;
                settle();
                EXPECT_EQ(Held(label, !operation), 1);
                mKnob.failAt = 0;
                mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
                PressCtrlN();
            } else {
                ++offered;
                mUser.In(templateId)
                    .Check([&] {
                        again = shown();
                        heldWhileRefused = Held(label, !operation);
                        filesAsBefore = Bytes(cpt) + Bytes(rsc) == filesBefore;
                        // Room again.
                        mKnob.failAt = 0;
                    })
                    .Hit(kOk);
                leaveNext();
                settle();
                ASSERT_EQ(mUser.PendingSteps(), 0u) << "the dialog was not offered again";
                EXPECT_EQ(again, seen) << "the typed entry is not shown again as typed";
                EXPECT_EQ(heldWhileRefused, 0) << "the refused entry is held";
                EXPECT_TRUE(filesAsBefore) << "a file written while the disk refused";
            }
            EXPECT_EQ(said.CallsOf(CPDialogCallKind::kAlert).size(), 1u) << "more said than the refusal";
            EXPECT_EQ(Held(label, !operation), 1) << "not stored once, the disk freed";
            EXPECT_FALSE(std::filesystem::exists(journal)) << "the command still waits";
            entered(label);
        }
        EXPECT_GT(offered, 0) << dialog.name;
        std::fprintf(stderr, "%s: %ld writes, %d offered again, %d stored waiting\n", dialog.name, points, offered,
                     waited);
    }
    // Each change made once, over what it changed.
    EXPECT_EQ(Held("BASE"), 0);
    EXPECT_EQ(Held("LIGNE", true), 0);
    EXPECT_EQ(Held(operationLabel), 1);
    EXPECT_EQ(Held(lineLabel, true), 1);
}
