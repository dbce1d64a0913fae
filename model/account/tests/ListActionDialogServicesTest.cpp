// The list-action dialogs of the edit dialog services: the headless answer, and the scripted
// double, whose steps change the caller's values only when they accept.

#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"

#include <gtest/gtest.h>

TEST(ListActionDialogServices, HeadlessCancelsAndTheDoubleChangesOnlyWhatItAccepts)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    VRLCompteListPrefs params;
    VRLReglementValues values;
    values.mode = 3;
    EXPECT_FALSE(GetEditDialogServices().RunReglementDialog(compte, params, values));
    EXPECT_FALSE(GetEditDialogServices().Offers(VRLEditDialogKind::kReglement));

    VRLScriptedEditDialogServices dialogs;
    const auto edit = [](VRLEditDialogCall& call) {
        static_cast<VRLReglementValues*>(call.record)->mode = 0;
        call.listPrefs->rememberDate = 1;
    };
    dialogs.Cancel().Accept(edit);
    EXPECT_FALSE(dialogs.RunReglementDialog(compte, params, values));
    EXPECT_EQ(values.mode, 3);
    EXPECT_EQ(params.rememberDate, 0);
    ASSERT_TRUE(GetEditDialogServices().RunReglementDialog(compte, params, values));
    EXPECT_EQ(values.mode, 0);
    EXPECT_EQ(params.rememberDate, 1);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].kind, VRLEditDialogKind::kReglement);
}
