// An open account's files replaced or removed by another program (a copy renamed over them, as a
// file-sync client or a backup tool writes, or a deletion): at the next command and at the close
// the account says so naming itself and the pair it keeps beside them, which holds everything
// entered; the other program's file is never written over, and no later write reaches anything.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompteTotaux.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class CompteFilesReplaced : public WinCompteFiles {
protected:
    static void AddCommand(VRLWinCompte& compte, double amount)
    {
        const CompteCommandScope command(compte);
        OperationRecord record = Operation(amount);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
    static double Total(VRLWinCompte& compte)
    {
        MontantSet balance;
        return compte.GetBalance(balance).Total();
    }
};

TEST_F(CompteFilesReplaced, AFileReplacedOrRemovedIsSaidAndWhatWasEnteredKeptBesideIt)
{
    struct Row {
        const char* what;
        const char* file;
        bool removed;
    };
    const std::vector<Row> rows = {
        {"the account file replaced", "Compte.CPT", false},
        {"the account file removed", "Compte.CPT", true},
        {"the record file replaced", "Compte.RSC", false},
        {"the record file removed", "Compte.RSC", true},
    };
    const std::string other = "written by another program";
    for (const Row& row : rows) {
        for (const bool atClose : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (atClose ? ", at the close" : ", at the next command"));
            for (const char* name : {"Compte.CPT", "Compte.RSC", "Compte (conservé).CPT", "Compte (conservé).RSC"})
                std::filesystem::remove(Disk(name));
            CPScriptedDialogServices dialogs;
            {
                auto compte = Open();
                AddCommand(*compte, 10.0);
                if (row.removed) {
                    std::filesystem::remove(Disk(row.file));
                } else {
                    std::ofstream(Disk("Autre.tmp"), std::ios::binary) << other;
                    std::filesystem::rename(Disk("Autre.tmp"), Disk(row.file));
                }
                if (!atClose) {
                    AddCommand(*compte, 20.0);
                    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u) << "said at the command";
                    // Nothing more is written anywhere: the change is refused.
                    EXPECT_NE(CodeOf([&] { AddCommand(*compte, 40.0); }), -1);
                }
            }
            const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
            ASSERT_GE(alerts.size(), 1u);
            EXPECT_NE(alerts[0].text.find("Compte.CPT"), std::string::npos) << alerts[0].text;
            EXPECT_NE(alerts[0].text.find("Compte (conservé).CPT"), std::string::npos) << alerts[0].text;
            if (row.removed) {
                EXPECT_FALSE(std::filesystem::exists(Disk(row.file)));
            } else {
                EXPECT_EQ(Contents(row.file), other);
            }
            // The program's names are in Windows-1252.
            auto kept = Open(std::string(Str255::FromUtf8("Compte (conservé)").View()));
            EXPECT_DOUBLE_EQ(Total(*kept), atClose ? 10.0 : 30.0);
        }
    }
}

} // namespace
