// The commands that change an account, posted from each window that offers them (the register,
// the "Détail" window, the statement window), stopped at each write of the files and at each of
// their questions: the two accounts, read back from the files a kill there leaves, hold both
// sides of the transfer as before the command or as after it, never one side only.

#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/tests/OpenRegisterSupport.h"
#include "modules/register/tests/OperationDialogScripts.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLTelListSelection.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "resources/MenuResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace dialog = operationdialog;
constexpr int32_t kOk = 1;

// The files of both accounts as a kill leaves them; nullopt: no such file.
using Files = std::map<std::string, std::optional<std::string>>;

// Global, like the list below, because the write hook is a plain function that has no fixture to
// ask.
std::filesystem::path sFolder;
// Null while nothing is being recorded. It points at a local vector of the test, so it must go
// back to null before that vector ends.
std::vector<std::pair<std::string, Files>>* sTaken = nullptr;

Files FilesNow()
{
    Files files;
    for (const char* name : {"Madame", "Epargne"})
        for (const char* type : {".CPT", ".RSC", ".CPJ"}) {
            const std::filesystem::path path = sFolder / (std::string(name) + type);
            if (!std::filesystem::exists(path)) {
                // An absent file is kept apart from an empty one, so that Read can remove it again
                // instead of writing a file of 0 bytes.
                files[path.filename().string()] = std::nullopt;
                continue;
            }
            std::ifstream in(path, std::ios::binary);
            files[path.filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

void TakeFilesAtWrite()
{
    // Uses the list without a null check, so the hook may be installed only while sTaken is set.
    // The number counts the questions recorded before it too: a write, a question and a write are
    // named "write 1", the question's text and "write 3".
    sTaken->emplace_back("write " + std::to_string(sTaken->size() + 1), FilesNow());
}

// Yes and OK to every question; the files are taken as a kill while it is up would leave them.
class QuestionsTaken : public CPScriptedDialogServices {
public:
    bool AskYesNo(const Str255& question) override { return Take(question); }
    bool AskConfirm(const Str255& question) override { return Take(question); }
    bool AskConfirmDefaultCancel(const Str255& question) override { return Take(question); }

    std::vector<std::string> asked;

private:
    bool Take(const Str255& question)
    {
        // The text is kept even when no list is being filled; the files are read before the answer
        // returns, so they show the state in which the question is still open.
        asked.push_back(question.ToUtf8());
        if (sTaken != nullptr)
            sTaken->emplace_back("« " + asked.back() + " »", FilesNow());
        return true;
    }
};

// Comes before WinCompteFiles in the list of bases, so the container is built before that base and
// destroyed after it.
struct ContainerHolder {
    VRLContainer mContainer;
};

// The steps of the cases reach the fixture's helpers from their own functions.
class AccountCommandWindows : public ContainerHolder, public WinCompteFiles {
public:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        port::gui::EnsureApplication();
        // mRoot is read only after the base's SetUp has run; FilesNow looks for the accounts in
        // this folder.
        sFolder = mRoot;
    }
    void TearDown() override
    {
        // The windows and accounts go first, while the base's test folder is still in place.
        CloseAll();
        WinCompteFiles::TearDown();
    }

    // Both accounts made anew, Madame naming Epargne as a destination.
    void MakeAccounts()
    {
        // Removing the statement file as well keeps one case's lines out of the next. The accounts
        // opened below are closed again on return, so OpenBoth starts from what they left in their
        // files.
        for (const char* file : {"Madame.CPT", "Madame.RSC", "Madame.CPJ", "Madame.TEL", "Epargne.CPT",
                                 "Epargne.RSC", "Epargne.CPJ"})
            std::filesystem::remove(Disk(file));
        auto madame = Open("Madame");
        auto epargne = Open("Epargne");
        CompteTarget target;
        ASSERT_TRUE(madame->AddTarget(Compte("Epargne"), Str255::FromUtf8("Epargne"), mTarget, target));
    }
    // Madame with her register, Epargne open beside it.
    void OpenBoth()
    {
        mMadame = registertest::OpenRegister(Compte("Madame"));
        mEpargne = Open("Epargne");
    }
    void CloseAll()
    {
        // What refers to an account goes before the account: the statement, then the views made
        // over the detail, the detail itself, which this fixture owns through a raw pointer, and
        // its window. Calling it again does nothing, which matters because the test closes
        // everything and TearDown then does so once more.
        mTel.reset();
        mDetailViews.clear();
        delete mDetail;
        mDetail = nullptr;
        mDetailWindow.reset();
        mEpargne.reset();
        mMadame.reset();
    }
    VRLWinCompte& Madame() { return *mMadame->compte; }

    // "DW" −100,00 to Epargne, its counterpart made there at once; and a plain expense.
    void EnterTransfer()
    {
        OperationRecord record;
        InitOperationForCompte(record, Madame(), false);
        record.amount = -100.0;
        record.state = kStateEngage;
        record.date = StoredDate(MakeDate(10, 12, 2026));
        record.targetId = mTarget;
        SetPString(record.label, "DW");
        int32_t position = 0;
        Madame().AddOperation(record, position, false);
        ASSERT_TRUE(Madame().PropagateVirement(record, true, false, false, true));
        // The record goes back to its place after PropagateVirement, so that the stored operation
        // matches it. The position is kept in mTransfer at once, because the next AddOperation
        // reuses the variable.
        Madame().ModifyOperation(position, record);
        mTransfer = position;
        OperationRecord own;
        InitOperationForCompte(own, Madame(), false);
        own.amount = -30.0;
        own.date = StoredDate(MakeDate(11, 12, 2026));
        SetPString(own.label, "Courses");
        Madame().AddOperation(own, position, false);
    }

    // The transfer's dialog: 150,00, OK.
    void ScriptAmount(const char* amount)
    {
        // The check runs when the dialog comes up, not here, and captures the pointer rather than
        // the text: `amount` must live until the command has run, as a string literal does.
        mUser.In(VRLCompteOperationDialog::kTemplateId)
            .Check([amount] { port::gui::DialogWindow::Active()->SetControlText(dialog::kAmount, amount); })
            .Hit(kOk);
    }

    // Sélection > Détail… over Madame's operations, the transfer's line selected.
    VRLDetail& OpenDetail()
    {
        mDetail = new VRLDetail(Madame(), new VRLCompteDetailFilter(Madame(), false, false, 7, 2, 2), 0, 0,
                                kColorByState, nullptr, true);
        mDetailWindow =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 800, 400}, nullptr);
        mDetailViews.push_back(std::make_unique<VRLDetailListView>(
            *mDetail, mDetailWindow.get(), port::gui::DeviceRect{0, 43, 800, 384}, 2));
        mDetail->Open();
        // Items count from 1 and rows of the list view from 0, hence i - 1. The kind is tested
        // along with the number, so that only the operation's own row is selected.
        for (int32_t i = 1; i <= mDetail->CountItems(); ++i) {
            DetailItem item;
            mDetail->GetItem(i, item);
            if (item.kind == kOperationPart && item.opNumber == mTransfer)
                mDetail->listView->SelectOnly(i - 1);
        }
        return *mDetail;
    }

    // Compte > Internet on a statement of `lines` ("label\tamount"), the first `selected` lines
    // selected, and the transfer's row when `row`.
    VRLCompteTel& OpenStatement(const std::vector<std::string>& lines, uint32_t selected, bool row)
    {
        // "CARTE 1\t-12,00" becomes a line of tab-separated fields: OPER, 12/12/26, CARTE 1,
        // -12,00 and two empty ones. The stream is a temporary, so the file is complete and closed
        // before the module opens.
        std::string text;
        for (const std::string& line : lines)
            text += "OPER\t12/12/26\t" + line + "\t\t\r\n";
        std::ofstream(Disk("Madame.TEL"), std::ios::binary) << text;
        mTel = std::make_unique<VRLCompteTel>(&Madame());
        mTel->OpenModule();
        // Whatever the opening selected is dropped, so that the arguments alone decide what the
        // command works on. Both selections count from 1, unlike the list view in OpenDetail.
        mTel->GetLinesSelection().DeselectAll();
        mTel->GetRowsSelection().DeselectAll();
        for (uint32_t i = 1; i <= selected; ++i)
            mTel->GetLinesSelection().SelectItem(int32_t(i), true);
        if (row)
            for (uint32_t i = 1; i <= mTel->GetRows().GetCount(); ++i)
                if (mTel->GetRows().GetItem(i).operationNumber == mTransfer)
                    mTel->GetRowsSelection().SelectItem(int32_t(i), true);
        return *mTel;
    }

    struct Money {
        double madame = 0.0;
        double epargne = 0.0;
        size_t operations = 0;
        // The opening found a damage (a question) or refused.
        bool damaged = false;
        bool operator==(const Money& other) const
        {
            // The sums are doubles added up one by one, so they are compared within a tenth of a
            // cent; the number of operations covers both accounts together.
            return std::fabs(madame - other.madame) < 0.001 && std::fabs(epargne - other.epargne) < 0.001 &&
                   operations == other.operations && damaged == other.damaged;
        }
    };
    // Both accounts opened from `files`, as after a restart.
    Money Read(const Files& files)
    {
        // Every account file is rewritten or removed each time, so nothing from the files read
        // before gets mixed in, and the order of the calls does not matter. Both accounts must be
        // closed when this runs.
        for (const auto& [file, bytes] : files) {
            if (bytes)
                Overwrite(file, *bytes);
            else
                std::filesystem::remove(Disk(file));
        }
        // Stands in for the person during the openings and records the questions they ask, which
        // are looked up after the loop.
        CPScriptedDialogServices dialogs;
        Money money;
        for (const char* name : {"Madame", "Epargne"}) {
            std::unique_ptr<VRLWinCompte> compte;
            try {
                compte = Open(name);
            } catch (...) {
                // A refused opening counts as damage, and the other account is still read; the
                // refused one adds nothing to its sum.
                money.damaged = true;
                continue;
            }
            OperationRecord record;
            int32_t position = 0;
            double& sum = std::string(name) == "Madame" ? money.madame : money.epargne;
            for (bool more = compte->GetFirstOperation(record, position); more;
                 more = compte->GetNextOperation(record, position)) {
                sum += record.amount;
                ++money.operations;
            }
        }
        money.damaged = money.damaged || !dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty() ||
                        !dialogs.CallsOf(CPDialogCallKind::kAskConfirm).empty();
        return money;
    }

    std::unique_ptr<registertest::Register> mMadame;
    std::unique_ptr<VRLWinCompte> mEpargne;
    VRLDetail* mDetail = nullptr;
    std::unique_ptr<port::gui::ViewWindow> mDetailWindow;
    std::vector<std::unique_ptr<CPPane>> mDetailViews;
    std::unique_ptr<VRLCompteTel> mTel;
    VRLScriptedEditDialogServices mEditDialogs;
    port::gui::ScriptedUser mUser;
    int16_t mTarget = 0;
    int32_t mTransfer = 0;
};

TEST_F(AccountCommandWindows, EveryWindowsCommandIsWholeOrAbsentAtAKillAtAnyWriteAndAtItsQuestions)
{
    using T = AccountCommandWindows;
    // `open`: the window and its selection; `command`: what the person does there.
    struct Case {
        const char* what;
        std::function<void(T&)> open;
        std::function<void(T&)> command;
    };
    // The inner function copies the lines and numbers, since it runs long after these parameters
    // are gone.
    const auto statement = [](std::vector<std::string> lines, uint32_t selected, bool row) {
        return [=](T& t) { t.OpenStatement(lines, selected, row); };
    };
    const std::vector<Case> cases{
        {"the register's edit",
         [](T& t) {
             VRLCompteList& list = *t.mMadame->list;
             int32_t row = 0;
             ASSERT_TRUE(list.FindOperationRow(t.mTransfer, &row));
             list.listView->SelectAll(false);
             // FindOperationRow counts rows from 1, the list view from 0.
             list.listView->SelectRow(row - 1, true);
         },
         [](T& t) {
             t.ScriptAmount("150");
             ASSERT_TRUE(t.mMadame->list->ObeyCommand(kCmdEditOperation));
         }},
        {"the Détail's edit", [](T& t) { t.OpenDetail(); },
         [](T& t) {
             t.ScriptAmount("150");
             ASSERT_TRUE(t.mDetail->ObeyCommand(kCmdDetailEdit));
         }},
        {"the statement's edit", statement({"VIR EPARGNE\t-100,00"}, 0, true),
         [](T& t) {
             t.ScriptAmount("150");
             ASSERT_TRUE(t.mTel->ObeyCommand(kCmdTelEdit));
         }},
        {"the statement's Pointer", statement({"VIR EPARGNE\t-100,50"}, 1, true),
         [](T& t) { ASSERT_TRUE(t.mTel->ObeyCommand(kCmdTelPointer)); }},
        {"the statement's Dater", statement({"VIR EPARGNE\t-100,50"}, 1, true),
         [](T& t) { ASSERT_TRUE(t.mTel->ObeyCommand(kCmdTelDater)); }},
        {"the statement's Ajouter of two lines", statement({"CARTE 1\t-12,00", "CARTE 2\t-13,00"}, 2, false),
         [](T& t) {
             // One answer for each of the two selected lines. If the command opened only one
             // dialog, the unused step would fail the PendingSteps check.
             t.mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kOk);
             t.mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kOk);
             ASSERT_TRUE(t.mTel->ObeyCommand(kCmdTelAdd));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeAccounts();
        OpenBoth();
        EnterTransfer();
        c.open(*this);
        // Taken once the window is open and its selection made, so the state before the command
        // includes whatever opening the window wrote.
        const Files saved = FilesNow();
        std::vector<std::pair<std::string, Files>> taken;
        // The list is set before the hook is installed, and the hook is removed before the list is
        // cleared, because TakeFilesAtWrite uses the list unchecked.
        sTaken = &taken;
        QuestionsTaken questions;
        CPFileStream::SetWritePointHook(&TakeFilesAtWrite);
        VRLWinCompte::SetWritesOnlyInCommands(true);
        // A failed ASSERT inside the command leaves only that function, and an exception stops
        // here, so the lines that switch the recording off run in either case.
        try {
            c.command(*this);
        } catch (...) {
            ADD_FAILURE() << "the command raised";
        }
        EXPECT_EQ(VRLWinCompte::WritesRefusedOutsideCommands(), 0) << "a write outside the command";
        VRLWinCompte::SetWritesOnlyInCommands(false);
        CPFileStream::SetWritePointHook(nullptr);
        sTaken = nullptr;
        ASSERT_EQ(mUser.PendingSteps(), 0u);
        // Closing comes before the files are read, so `done` also holds what closing writes, and
        // Read then replaces files that no account has open. The recording is already off, so the
        // writes of closing are not among the points checked.
        CloseAll();
        const Files done = FilesNow();
        const Money before = Read(saved);
        const Money after = Read(done);
        // Money sees only amounts, the number of operations and damage, so a command must change
        // one of them for the comparison to mean anything. This is why the lines for Pointer and
        // Dater say 100,50 where the transfer says 100,00.
        ASSERT_FALSE(before == after) << "the command changed nothing";
        ASSERT_FALSE(taken.empty());
        for (const auto& [point, files] : taken) {
            const Money found = Read(files);
            // A state halfway matches neither side: adding two lines takes the accounts from 3
            // operations to 5, so files that read back with 4 fail, and so does a transfer changed
            // in one account only.
            EXPECT_TRUE(found == before || found == after)
                << "killed at " << point << ": Madame " << found.madame << ", Epargne " << found.epargne
                << " in " << found.operations << " operations" << (found.damaged ? ", damaged" : "")
                << " (before " << before.madame << " and " << before.epargne << ", after " << after.madame
                << " and " << after.epargne << ")";
        }
    }
}

} // namespace
