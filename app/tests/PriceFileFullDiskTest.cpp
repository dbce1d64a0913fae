// A price file read into an account's securities on a disk that refuses the account's writes: the
// file's prices are stored together or not at all, and a refusal is said naming the account and
// why, never as a fault of the person's file.

#include "app/tests/AppFixture.h"
#include "app/tests/RefusalTextChecks.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/WriteFaults.h"

#include <array>
#include <fstream>
#include <string>

namespace {

constexpr std::array<const char*, 3> kTitres = {"ACME", "BETA", "GAMMA"};

class PriceFileFullDisk : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        port::SetWriteFaults(&mKnob);
        ASSERT_TRUE(Start());
        VRLCompte* compte = Titres();
        ASSERT_NE(compte, nullptr);
        for (const char* name : kTitres) {
            Titre titre;
            InitTitre(titre);
            titre.sellPrice = 10.0;
            auto& titres = compte->GetTitresSet();
            Str255 recordName = Str255::FromUtf8(name);
            titres.AddRecord(titres.NewUniqueId(), recordName, titre, nullptr);
        }
    }
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        AppFixture::TearDown();
    }
    // "Compte Titres" of the example group, open (again, after a refused store read it again).
    VRLCompte* Titres() { return OpenOrShowExampleCompte("Compte Titres"); }
    // The sale prices of the three securities, as the open account holds them.
    std::string SellPrices()
    {
        std::string prices;
        VRLCompte* compte = Titres();
        for (const char* name : kTitres) {
            auto& titres = compte->GetTitresSet();
            Titre titre;
            InitTitre(titre);
            titres.ReadRecord(titres.IdByName(Str255::FromUtf8(name)), titre);
            prices += std::to_string(int(+titre.sellPrice)) + " ";
        }
        return prices;
    }

    port::WriteFaults mKnob;
};

} // namespace

// Every write point of the store × a full disk, an I/O error once, a read-only place, a file held
// once: the three prices are the file's or all as before, in the open account as in its files, and
// a refusal is said naming the account and why. Before, the first security took its price
// while the others kept theirs and the person read that the file was badly formed.
TEST_F(PriceFileFullDisk, AFilesPricesAreStoredTogetherOrNotAtAll)
{
    const CPFileSpec prices = File("Cours.TXT");
    long points = 0;
    int round = 0;
    const auto readFile = [&](long failAt, const WordedWriteFault& fault) {
        const int price = 100 + ++round;
        std::ofstream(Disk("files/Cours.TXT"), std::ios::binary)
            << "ACME\t\t" << price << "\t" << price << "\r\nBETA\t\t" << price << "\t" << price
            << "\r\nGAMMA\t\t" << price << "\t" << price << "\r\n";
        const std::string before = SellPrices();
        std::string after;
        for (size_t n = 0; n < kTitres.size(); ++n)
            after += std::to_string(price) + " ";
        CPScriptedDialogServices dialogs;
        mKnob = KnobOf(fault, 0, true);
        mKnob.failAt = failAt;
        const bool read = Titres()->ReadTitresFileShowingErrors(prices);
        points = mKnob.counted;
        // Room again before the account refused is read again from its files.
        mKnob.failAt = 0;
        port::gui::RunPostedTasks();
        port::gui::RunDeferredCloses();
        const std::string now = SellPrices();
        const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
        EXPECT_TRUE(now == before || now == after) << now;
        if (read) {
            EXPECT_EQ(now, after);
            EXPECT_TRUE(said.empty());
            return;
        }
        // Refused: said once by the store, naming the account and why, in words that agree with
        // what its files now hold; never the file's format, never a stop of the program.
        ExpectOneRefusalText(said, {"Compte Titres"}, fault.cause, now == after);
    };
    // With room: the write points of the store.
    readFile(0, kWordedWriteFaults[0]);
    const long all = points;
    ASSERT_GT(all, 0);
    for (const WordedWriteFault& fault : kWordedWriteFaults)
        for (long point = 1; point <= all; ++point) {
            SCOPED_TRACE("error " + std::to_string(fault.error) + " from write " + std::to_string(point));
            readFile(point, fault);
        }
}
