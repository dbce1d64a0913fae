// The account file through imports, "Effacer" and their Annuler and Refaire several deep, as the
// register runs them: its size follows the operations it holds (and what the next Annuler or
// Refaire brings back), never the number of times a command was taken back and made again.

#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/group/VRLContainer.h"
#include "modules/register/VRLCompteList.h"
#include "modules/common/VRLModule.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/tests/OpenRegisterSupport.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives an open register on the account "Courant": the test writes QIF files, sends the register
// imports, clears, undos and redos, and after each step compares LiveBlocks, counted through the
// account, with FileSize, read from the disk. ContainerHolder is the first base, so it is built
// before WinCompteFiles and destroyed after it.
class CompteFileSize : public registertest::ContainerHolder, public WinCompteFiles {
protected:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        port::gui::EnsureApplication();
        mOpen = registertest::OpenRegister(Compte("Courant"));
    }
    void TearDown() override
    {
        // The register must let go of the account before the base takes its files down, hence the
        // reverse of the order in SetUp.
        mOpen.reset();
        WinCompteFiles::TearDown();
    }

    // `count` transactions, one in five with two split lines; `first` numbers their labels.
    CPFileSpec WriteQif(const std::string& name, int count, int first)
    {
        std::string text = "!Type:Bank\r\n";
        // Amounts and dates follow from the number alone, so a run is repeatable: label 100 gives
        // -13.50 on 17/5/26. The day stays within 1 to 28, which is valid in any month.
        for (int i = first; i < first + count; ++i) {
            const std::string amount = "-" + std::to_string(10 + i % 97) + ".50";
            text += "D" + std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/26\r\nT" + amount +
                    "\r\nPOpération " + std::to_string(i) + "\r\n";
            if (i % 5 == 0)
                text += "SCatégorie 1\r\n$-5.25\r\nSCatégorie 2\r\n$" + amount + "\r\n";
            text += "^\r\n";
        }
        Make(name + ".QIF", port::Utf8ToWin1252(text));
        return File(name, FourCharLo(".QIF"));
    }
    VRLCompteList& List() { return *mOpen->list; }
    VRLWinCompte& Account() { return *mOpen->compte; }
    // The live operations and split lines: the blocks the file must hold.
    int64_t LiveBlocks()
    {
        int64_t blocks = 0;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = Account().GetFirstOperation(record, position); more;
             more = Account().GetNextOperation(record, position)) {
            ++blocks;
            SousOperationRecord line;
            // The split lines have a cursor of their own, so that walking them leaves the outer
            // `position` where GetNextOperation needs it.
            int32_t at = 0;
            for (bool next = Account().GetFirstSousOperation(record.header.number, line, at); next;
                 next = Account().GetNextSousOperation(record.header.number, line, at))
                ++blocks;
        }
        return blocks;
    }
    // Measured while the register is still open, so it is the length the file has on disk at that
    // step. The cast to signed matches the type of the bound.
    int64_t FileSize() const { return int64_t(std::filesystem::file_size(Disk("Courant.CPT"))); }

    CPScriptedDialogServices mDialogs;
    std::unique_ptr<registertest::Register> mOpen;
};

TEST_F(CompteFileSize, AnnulerAndRefaireSeveralDeepGiveTheSpaceBack)
{
    constexpr int kCount = 1500;
    const CPFileSpec first = WriteQif("Releve", kCount, 0);
    const CPFileSpec second = WriteQif("Suite", kCount, kCount);
    enum Step { kImportFirst, kImportSecond, kEffacerAll, kEffacerHalf, kAnnuler, kRefaire };
    struct Row {
        const char* name;
        Step step;
    };
    // The order matters: the Annuler just before "Effacer la moitié" brings back the operations
    // that "Effacer tout" took, so the half is cleared from a full account.
    const std::vector<Row> steps{
        {"Importer", kImportFirst},   {"Annuler", kAnnuler},        {"Refaire", kRefaire},
        {"Annuler", kAnnuler},        {"Refaire", kRefaire},        {"Annuler", kAnnuler},
        {"Refaire", kRefaire},        {"Importer encore", kImportSecond}, {"Annuler", kAnnuler},
        {"Refaire", kRefaire},        {"Annuler", kAnnuler},        {"Refaire", kRefaire},
        {"Effacer tout", kEffacerAll}, {"Annuler", kAnnuler},       {"Refaire", kRefaire},
        {"Annuler", kAnnuler},        {"Refaire", kRefaire},        {"Annuler", kAnnuler},
        {"Effacer la moitié", kEffacerHalf}, {"Annuler", kAnnuler}, {"Refaire", kRefaire},
        {"Annuler", kAnnuler},        {"Refaire", kRefaire},        {"Annuler", kAnnuler},
    };
    CPActionHandler& handler = List().GetUndoHandler();
    // What the account held at most so far: the file holds that, a Refaire's or an Annuler's
    // blocks included, within one block.
    int64_t most = 0;
    for (const auto& [name, step] : steps) {
        switch (step) {
        case kImportFirst:
            List().ImportOperationsFile(first);
            break;
        case kImportSecond:
            List().ImportOperationsFile(second);
            break;
        case kEffacerAll:
        // Both clears go through the selection and the command. Rows count from 1 and the list
        // view from 0, and rows that are not operations are passed over, so "half" means the
        // operations found on rows 1, 3, 5 and so on.
        case kEffacerHalf: {
            const int32_t rows = List().CountRows();
            List().listView->SelectAll(false);
            for (int32_t row = 1; row <= rows; row += step == kEffacerAll ? 1 : 2)
                if (List().GetRowKind(row) == kRowOperation)
                    List().listView->SelectRow(row - 1, true);
            ASSERT_TRUE(List().ObeyCommand(kCmdClear)) << name;
            break;
        }
        case kAnnuler:
            ASSERT_TRUE(handler.UndoLastAction()) << name;
            break;
        case kRefaire:
            ASSERT_TRUE(handler.RedoLastAction()) << name;
            break;
        }
        const int64_t live = LiveBlocks();
        // The peak never goes down: after an Annuler that empties the account, the bound is still
        // that of the fullest state so far, since the file may keep that space for the Refaire.
        most = std::max(most, live);
        EXPECT_LE(FileSize(), int64_t(kCompteHeaderBlockSize) + (most + 1) * kStoredBlockSize)
            << name << ": " << live << " live blocks, at most " << most << " so far";
    }
    // Shows that the walk really filled the account. One file is 1500 operations and 600 split
    // lines, 2100 blocks, which is under the 3000 asked for here; both together make 4200.
    EXPECT_GT(most, 2 * kCount);
}

} // namespace
