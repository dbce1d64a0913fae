// A category given, in its dialog, the name another category bears: in the account's list or
// the group's, the person is asked whether the two merge (as Regrouper does); yes merges them
// (the group's accounts with it), no keeps the category's name. Never a name made unique
// without a word ("Alimentation 1").

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/GroupListSets.h"
#include "model/group/tests/GroupAccountsTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Group and account both hold Alimentation and Cat B, and one operation of the account is filed
// under Cat B. After the rename, the operation's category tells a real merge from a mere removal
// from the list.
class CategoryRenameOntoAnother : public GroupAccountsTest<> {
protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        mGroupe->Open(false, false);
        mCompte = &AddCompte("Courant");
        for (const char* name : {"Alimentation", "Cat B"}) {
            AddCategorie(mGroupe->GetCategoriesSet(), name);
            AddCategorie(mCompte->GetCategoriesSet(), name);
        }
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = -61.30;
        operation.categoryId = mCompte->GetCategoriesSet().IdByName(P("Cat B"));
        operation.date = StoredDate(MakeDate(15, 11, 2026));
        // mPosition is filled in here; CategoryOfOperation reads the operation back through it.
        mCompte->AddOperation(operation, mPosition, false);
    }
    static Str255 P(const char* text) { return Str255::FromUtf8(text); }
    // Names in list order, each followed by ";", so that a leftover or renamed category shows as
    // well as a missing one.
    static std::string Names(CPResourceSet& set)
    {
        std::string names;
        for (int16_t position = 1; position <= set.Count(); ++position) {
            Str255 name;
            names += set.GetName(set.IdAt(position, true), name).ToUtf8() + ";";
        }
        return names;
    }
    std::string CategoryOfOperation()
    {
        OperationRecord operation;
        mCompte->GetOperationAt(mPosition, operation);
        Str255 name;
        return mCompte->GetCategoriesSet().GetName(operation.categoryId, name).ToUtf8();
    }

    MemoryCompte* mCompte = nullptr;
    int32_t mPosition = 0;
};

} // namespace

TEST_F(CategoryRenameOntoAnother, TheMergeIsAskedAndNoneIsRenamedWithoutAWord)
{
    struct Case {
        const char* name;
        bool inGroupe;
        bool merge;
        const char* compteNames;
        const char* groupeNames;
        const char* operationCategory;
    };
    // A yes in the account's list leaves the group's Cat B in place, while a yes in the group's
    // list merges in the account as well. A no changes neither the lists nor the operation.
    const Case cases[] = {
        {"account's list, no", false, false, "Alimentation;Cat B;", "Alimentation;Cat B;", "Cat B"},
        {"account's list, yes", false, true, "Alimentation;", "Alimentation;Cat B;", "Alimentation"},
        {"group's list, no", true, false, "Alimentation;Cat B;", "Alimentation;Cat B;", "Cat B"},
        {"group's list, yes", true, true, "Alimentation;", "Alimentation;", "Alimentation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from the same files, made again.
        if (&c != cases) {
            // The framework has already run SetUp for the first case and runs TearDown after the
            // last, so only the passage from one case to the next is handled here.
            TearDown();
            SetUp();
        }
        // The two sets are different classes; the casts to their common base give the conditional
        // a single type.
        CPResourceSet& set = c.inGroupe ? static_cast<CPResourceSet&>(mGroupe->GetCategoriesSet())
                                        : static_cast<CPResourceSet&>(mCompte->GetCategoriesSet());
        VRLScriptedEditDialogServices edits;
        // Stands for the person typing the other category's name in the edit dialog.
        edits.Accept([](VRLEditDialogCall& call) { *call.name = P("Alimentation"); });
        CPScriptedDialogServices dialogs;
        if (c.merge)
            dialogs.AnswerYes();
        else
            dialogs.AnswerNo();
        Str255 name;
        // True is expected after a no as well: keeping the old name is not reported as a failure.
        EXPECT_TRUE(set.ModifyRecord(set.IdByName(P("Cat B")), name, nullptr));
        const auto asked = dialogs.CallsOf(CPDialogCallKind::kAskConfirm);
        // Asked exactly once, even where the group's merge also reaches the account. Stopping here
        // on another count also guards asked[0] below.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].text.find("existe déjà"), std::string::npos) << asked[0].text;
        EXPECT_EQ(Names(mCompte->GetCategoriesSet()), c.compteNames);
        EXPECT_EQ(Names(mGroupe->GetCategoriesSet()), c.groupeNames);
        EXPECT_EQ(CategoryOfOperation(), c.operationCategory);
    }
}
