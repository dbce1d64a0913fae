// Ticking a statement line against a transfer whose amount differs: OK to the amount question
// changes the transfer, and its counterpart in the other account follows as after an edit in
// the register (at once when that account is open, by an event at its next opening when it is
// closed), with the same questions; undo takes both sides back.

#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/VRLContainer.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLTelListSelection.h"
#include "platform/win/tests/WinCompteTestSupport.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Answer { kOk, kNo, kCancel };

const char* AnswerName(Answer answer)
{
    return answer == Answer::kOk ? "OK" : (answer == Answer::kNo ? "Non" : "Annuler");
}

// The container outlives the account files' fixture and its group.
struct ContainerHolder {
    VRLContainer mContainer;
};

class TelTransfer : public ContainerHolder, public WinCompteFiles {
protected:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mQuestions = std::make_unique<CPScriptedDialogServices>();
        mEvents = std::make_unique<VRLScriptedEditDialogServices>();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        mCourant = Open("Courant");
        mEpargne = Open("Epargne");
        CompteTarget target;
        ASSERT_TRUE(mCourant->AddTarget(Compte("Epargne"), Str255::FromUtf8("Epargne"), mTarget, target));
    }
    void TearDown() override
    {
        mModule.reset();
        mEpargne.reset();
        mCourant.reset();
        mEvents.reset();
        mQuestions.reset();
        WinCompteFiles::TearDown();
    }

    // A transfer of −100,00 to Epargne, its counterpart made there at once.
    int32_t EnterTransfer()
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCourant, false);
        record.amount = -100.0;
        record.state = kStateEngage;
        record.date = StoredDate(MakeDate(1, 3, 2026));
        record.targetId = mTarget;
        SetPString(record.label, "Vers epargne");
        int32_t position = 0;
        mCourant->AddOperation(record, position, false);
        EXPECT_TRUE(mCourant->PropagateVirement(record, true, false, false, true));
        mCourant->ModifyOperation(position, record);
        return position;
    }
    // The statement window of Courant on one line of `amount`, the line and the transfer selected.
    void OpenStatement(const std::string& amount, int32_t transfer)
    {
        std::ofstream(Disk("Courant.TEL"), std::ios::binary)
            << "OPER\t05/03/26\tVIR EPARGNE\t" + amount + "\t\t\r\n";
        mModule = std::make_unique<VRLCompteTel>(mCourant.get());
        mModule->OpenModule();
        mModule->GetLinesSelection().DeselectAll();
        mModule->GetRowsSelection().DeselectAll();
        mModule->GetLinesSelection().SelectItem(1, true);
        for (uint32_t row = 1; row <= mModule->GetRows().GetCount(); ++row)
            if (mModule->GetRows().GetItem(row).operationNumber == transfer)
                mModule->GetRowsSelection().SelectItem(int32_t(row), true);
    }
    void Reopen()
    {
        mEpargne = Open("Epargne");
        mEvents->OpenEvents({}, true);
        mEpargne->RunOpeningEvents(false, MakeDate(31, 12, 2030));
    }
    // The counterpart's amount, none when Epargne holds none.
    std::optional<double> Counterpart(int32_t link)
    {
        OperationRecord record;
        int32_t position = 0;
        if (!mEpargne->FindOperationByLink(link, record, position))
            return std::nullopt;
        return record.amount;
    }
    OperationRecord Operation(VRLCompte& compte, int32_t position)
    {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        return record;
    }
    // What both accounts hold: the group's total, the transfers netting to nothing.
    double GroupTotal()
    {
        double total = 0.0;
        for (VRLCompte* compte :
             {static_cast<VRLCompte*>(mCourant.get()), static_cast<VRLCompte*>(mEpargne.get())}) {
            OperationRecord record;
            int32_t position = 0;
            for (bool more = compte->GetFirstOperation(record, position); more;
                 more = compte->GetNextOperation(record, position))
                total += record.amount;
        }
        return total;
    }
    void Respond(Answer answer)
    {
        if (answer == Answer::kOk)
            mQuestions->AnswerYes();
        else if (answer == Answer::kNo)
            mQuestions->AnswerNo();
        else
            mQuestions->Cancel();
    }

    std::unique_ptr<CPScriptedDialogServices> mQuestions;
    std::unique_ptr<VRLScriptedEditDialogServices> mEvents;
    std::unique_ptr<VRLWinCompte> mCourant;
    std::unique_ptr<VRLWinCompte> mEpargne;
    std::unique_ptr<VRLCompteTel> mModule;
    int16_t mTarget = 0;
};

} // namespace

TEST_F(TelTransfer, ATransferTickedAtTheStatementsAmountTakesItsCounterpartAlong)
{
    struct Case {
        bool open;                         // Epargne open while the line is ticked
        bool counterpartGone;              // deleted in Epargne before: the propagation offers to make it
        Answer answer;                     // to the propagation's question
        std::optional<double> counterpart; // afterwards (and after Epargne's next opening)
    };
    const std::vector<Case> cases = {
        {true, false, Answer::kOk, 120.0},           {true, false, Answer::kNo, 100.0},
        {true, false, Answer::kCancel, 100.0},       {true, true, Answer::kOk, 120.0},
        {true, true, Answer::kCancel, std::nullopt}, {false, false, Answer::kOk, 120.0},
        {false, false, Answer::kNo, 100.0},          {false, false, Answer::kCancel, 100.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.open ? "open" : "closed") + (test.counterpartGone ? ", gone, " : ", ") +
                     AnswerName(test.answer));
        TearDown();
        SetUp();
        const int32_t transfer = EnterTransfer();
        const int32_t link = Operation(*mCourant, transfer).transferLink;
        ASSERT_EQ(Counterpart(link), 100.0);
        if (test.counterpartGone) {
            OperationRecord record;
            int32_t position = 0;
            ASSERT_TRUE(mEpargne->FindOperationByLink(link, record, position));
            mEpargne->DeleteOperation(position);
        }
        if (!test.open)
            mEpargne.reset();
        OpenStatement("-120,00", transfer);
        mQuestions->ClearCalls();
        mQuestions->AnswerYes(); // 35321, the operation's amount changed
        Respond(test.answer);
        ASSERT_TRUE(mModule->ObeyCommand(kCmdTelPointer));
        EXPECT_EQ(mQuestions->Calls().size(), 2u);
        EXPECT_EQ(mQuestions->PendingAnswers(), 0u);
        const OperationRecord ticked = Operation(*mCourant, transfer);
        EXPECT_EQ(ticked.amount, -120.0);
        EXPECT_EQ(ticked.state, kStatePointe);
        if (!test.open)
            Reopen();
        const int32_t nowLink = Operation(*mCourant, transfer).transferLink;
        EXPECT_EQ(Counterpart(nowLink), test.counterpart);
        // Unless the person declined it, the group holds what its accounts hold: nothing made or
        // lost by the transfer.
        if (test.answer == Answer::kOk) {
            EXPECT_NEAR(GroupTotal(), 0.0, 0.001);
        }

        // Edition > Annuler in the statement window, Oui to updating the counterpart: both sides
        // back as they were ticked (a counterpart made by the ticking stays, at the old amount).
        if (test.answer != Answer::kOk)
            continue;
        mQuestions->ClearCalls();
        mQuestions->AnswerYes();
        ASSERT_TRUE(mModule->GetUndoHandler().ObeyCommand(CPActionHandler::kCmdUndo));
        EXPECT_EQ(mQuestions->Calls().size(), 1u);
        EXPECT_EQ(mQuestions->PendingAnswers(), 0u);
        EXPECT_EQ(Operation(*mCourant, transfer).amount, -100.0);
        EXPECT_EQ(Counterpart(Operation(*mCourant, transfer).transferLink), 100.0);
        EXPECT_NEAR(GroupTotal(), 0.0, 0.001);
    }
}
