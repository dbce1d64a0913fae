// Price-update files of the account's securities: writing, reading and the linked file.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileAliases.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/sys/Clock.h"
#include "port/sys/Files.h"

#include <gtest/gtest.h>

namespace {

constexpr FourCharCode kText = FourCharLo(".TXT");

class VRLCompteTitresFile : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        port::SetFrozenLocalTime(DateToSeconds(MakeDate(15, 3, 2025)) + 3600);
        mGroupe.SetUseThousandsSeparator(true);
        mCompte.Initialise(true);
    }
    void TearDown() override
    {
        port::SetFrozenLocalTime(std::nullopt);
        FileTestFolder::TearDown();
    }

    int16_t AddTitre(std::string_view name, std::string_view isin, std::string_view sicovam, double buy,
                     double sell)
    {
        Titre titre;
        InitTitre(titre);
        SetPString(titre.isin, isin);
        SetPString(titre.sicovam, sicovam);
        titre.buyPrice = buy;
        titre.sellPrice = sell;
        VRLCompteTitresSet& titres = mCompte.GetTitresSet();
        const int16_t id = titres.NewUniqueId();
        Str255 recordName = Str255::FromUtf8(name);
        titres.AddRecord(id, recordName, titre, nullptr);
        return id;
    }
    Titre Read(int16_t id)
    {
        Titre titre;
        InitTitre(titre);
        mCompte.GetTitresSet().ReadRecord(id, titre);
        return titre;
    }
    CPFileSpec Prices() const { return File("Cours", kText); }

    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

} // namespace

TEST_F(VRLCompteTitresFile, WrittenPricesReadBackRoundedAndDated)
{
    const int16_t alpha = AddTitre("Alpha", "FR0000120271", "12027", 1234.567, 1230.0);
    const int16_t beta = AddTitre("Beta", "", "012027", 12.3456, 12.0);
    AddTitre("Gamma", "", "", 0.0, 1.0);

    ASSERT_TRUE(mCompte.WriteTitresFile(Prices()));
    EXPECT_EQ(Contents("Cours.TXT"), "Alpha\tFR0000120271\t1 234,57\t1 230,00\r\n"
                                     "Beta\t012027\t12,35\t12,00\r\n"
                                     "Gamma\t\t0,00\t1,00\r\n");

    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    EXPECT_DOUBLE_EQ(+Read(alpha).buyPrice, 1234.57);
    EXPECT_DOUBLE_EQ(+Read(beta).buyPrice, 12.35);
    EXPECT_EQ(Read(alpha).updated, GetCurrentDateTime());
    EXPECT_EQ(Read(beta).updated, GetCurrentDateTime());
}

TEST_F(VRLCompteTitresFile, PriceTextsReadAsNumbers)
{
    const int16_t ids[] = {AddTitre("A", "", "", 0, 0), AddTitre("B", "", "", 0, 0),
                           AddTitre("C", "", "", 0, 0), AddTitre("D", "", "", 0, 0)};
    Make("Cours.TXT", "A\t\t1 234,50\t1\r\nB\t\t1234.5\t2\r\nC\t\t+12\t3\r\nD\t\t-3\t4\r\n");
    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    const double expected[] = {1234.5, 1234.5, 12.0, -3.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(+Read(ids[i]).buyPrice, expected[i]) << i;
        EXPECT_DOUBLE_EQ(+Read(ids[i]).sellPrice, i + 1.0) << i;
    }
}

TEST_F(VRLCompteTitresFile, EveryLineEndIsALineEndAndBadLinesArePassedOver)
{
    const int16_t a = AddTitre("A", "FR1", "111", 0, 0);
    const int16_t b = AddTitre("B", "FR2", "222", 0, 0);
    const int16_t c = AddTitre("C", "", "", 0, 0);
    const int16_t d = AddTitre("D", "", "", 5, 5);
    // A title line, A by its SICOVAM code, B with a code it does not have, a short line that
    // must not borrow the next line's fields, a price followed by a currency, then C and D.
    Make("Cours.TXT", "Nom\tCode\tAchat\tVente\n"
                      "A\t111\t1\t2\n"
                      "B\t999\t3\t4\r"
                      "D\t5\n"
                      "D\t\t6 EUR\t7\r\n"
                      "C\t\t8\t9\n"
                      "D\t\t10\t11");
    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    EXPECT_EQ(+Read(a).sellPrice, 2.0);
    EXPECT_EQ(+Read(b).sellPrice, 0.0);
    EXPECT_EQ(Read(b).updated, 0);
    EXPECT_EQ(+Read(c).sellPrice, 9.0);
    EXPECT_EQ(+Read(d).buyPrice, 10.0);
    EXPECT_EQ(+Read(d).sellPrice, 11.0);
}

TEST_F(VRLCompteTitresFile, EmptyMissingOrShortFileIsRefused)
{
    const int16_t a = AddTitre("A", "", "", 0, 0);
    EXPECT_FALSE(mCompte.ReadTitresFile(Prices()));
    Make("Cours.TXT", "");
    EXPECT_FALSE(mCompte.ReadTitresFile(Prices()));
    Make("Cours.TXT", "A\t\t1\r\nA\t\t1\t2\r\n");
    EXPECT_FALSE(mCompte.ReadTitresFile(Prices()));
    EXPECT_EQ(Read(a).updated, 0);
}

TEST_F(VRLCompteTitresFile, FailedWriteKeepsTheOldFile)
{
    AddTitre("A", "", "", 1, 2);
    Make("Cours.TXT", "ancien");
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(Prices(), path);
    port::FileHandle held = port::kInvalidFileHandle;
    ASSERT_EQ(port::OpenExistingFile(PStringView(path), port::kAccessRead, port::kShareNone, held),
              port::kErrorNone);
    EXPECT_FALSE(mCompte.WriteTitresFile(Prices()));
    port::CloseFile(held);
    EXPECT_EQ(Contents("Cours.TXT"), "ancien");
}

TEST_F(VRLCompteTitresFile, LinkedFileIsReadWhenTheLinkHolds)
{
    CPScriptedDialogServices dialogs;
    const int16_t a = AddTitre("A", "", "", 0, 0);
    VRLCompteTitresPrefs prefs;
    InitModulePeriodPrefsC(prefs);
    EXPECT_TRUE(mCompte.UpdateTitresFromLinkedFile(prefs));

    Make("Cours.TXT", "A\t\t1\t2\n");
    int16_t aliasId = 0;
    ASSERT_TRUE(AddFileAlias(&mFiles.spec, Prices(), mCompte.GetStorage(), aliasId));
    prefs.byte8 = 1;
    prefs.columns = aliasId;
    EXPECT_TRUE(mCompte.UpdateTitresFromLinkedFile(prefs));
    EXPECT_EQ(+Read(a).sellPrice, 2.0);

    Make("Cours.TXT", "A\t2\n");
    EXPECT_FALSE(mCompte.UpdateTitresFromLinkedFile(prefs));
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Erreur de format de fichier de mise à jour des cours !");

    prefs.columns = int16_t(aliasId + 1);
    EXPECT_TRUE(mCompte.UpdateTitresFromLinkedFile(prefs));
}

TEST_F(VRLCompteTitresFile, PathLongerThanTheProgramTakesIsRefused)
{
    AddTitre("A", "", "", 1, 2);
    CPFileSpec tooLong = Prices();
    SetPString(tooLong.name, std::string(size_t(kPStringMax - PStringLength(tooLong.folder) - 2), 'n'));
    EXPECT_FALSE(mCompte.WriteTitresFile(tooLong));
    EXPECT_FALSE(mCompte.ReadTitresFile(tooLong));
}

TEST_F(VRLCompteTitresFile, PriceTooLongToWriteIsRefusedWhenReadAndNeverWrittenCut)
{
    CPScriptedDialogServices dialogs;
    const int16_t alpha = AddTitre("Alpha", "FR0000120271", "", 7, 8);
    const int16_t beta = AddTitre("Beta", "", "", 0, 0);
    const int16_t gamma = AddTitre("Gamma", "", "", 0, 0);
    // Alpha's buy price is 10^192: grouped at two decimals its text would take 260 characters.
    // Gamma's 10^180 would take 244, but has more digits than a price keeps exactly: both lines
    // are passed over, the first named.
    std::filesystem::copy_file(std::filesystem::path(VIRELLE_TEST_DATA) / "CoursTropGrand.TXT",
                               Disk("Cours.TXT"));
    ASSERT_TRUE(mCompte.ReadTitresFileShowingErrors(Prices()));
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(
        alerts[0].text,
        "Les cours de la ligne 1 du document de mise à jour sont trop grands : cette ligne a été ignorée.");
    EXPECT_EQ(+Read(alpha).buyPrice, 7.0);
    EXPECT_EQ(Read(alpha).updated, 0);
    EXPECT_EQ(+Read(beta).buyPrice, 12.5);
    EXPECT_EQ(+Read(gamma).buyPrice, 0.0);

    // Written back, the largest price kept exactly reads back whole.
    Titre largest = Read(gamma);
    largest.buyPrice = 9999999999999.99;
    mCompte.GetTitresSet().WriteRecord(gamma, largest);
    ASSERT_TRUE(mCompte.WriteTitresFile(Prices()));
    Titre cleared = Read(gamma);
    cleared.buyPrice = 0;
    mCompte.GetTitresSet().WriteRecord(gamma, cleared);
    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    EXPECT_EQ(+Read(gamma).buyPrice, 9999999999999.99);

    // A price whose text does not fit fails the writing and leaves the old file whole.
    const std::string before = Contents("Cours.TXT");
    Titre huge = Read(alpha);
    huge.sellPrice = 1e192;
    mCompte.GetTitresSet().WriteRecord(alpha, huge);
    EXPECT_FALSE(mCompte.WriteTitresFile(Prices()));
    EXPECT_EQ(Contents("Cours.TXT"), before);
}

// The price file is another program's: its bytes are read as every such file (UTF-8 or
// Windows-1252, a text the program cannot hold refused naming its line) and its prices by the
// decimal marks the whole file shows, through the command's reading and the linked document's
// alike. Nothing is updated from a file refused.
TEST_F(VRLCompteTitresFile, APriceFileIsReadAsEveryOtherProgramsFile)
{
    using namespace std::string_literals;
    const std::string kForeign =
        " : il n'existe pas dans les textes du programme (Windows-1252). Le fichier n'a pas été importé.";
    const struct {
        const char* name;
        std::string bytes;
        double price; // the buy price of "Société Générale", 0 when the file is refused
        std::string said;
    } cases[] = {
        {"points group, a comma marks decimals",
         "Soci\xE9t\xE9 G\xE9n\xE9rale\t\t1.234,60\t1.230,00\r\nB\t\t1,5\t2\r\n", 1234.6, ""},
        {"a comma marks decimals", "Soci\xE9t\xE9 G\xE9n\xE9rale\t\t1,5\t2\r\n", 1.5, ""},
        {"a point marks decimals", "Soci\xE9t\xE9 G\xE9n\xE9rale\t\t12.5\t13\r\nB\t\t1,234.50\t2\r\n", 12.5,
         ""},
        {"a text of two readings, as typed", "Soci\xE9t\xE9 G\xE9n\xE9rale\t\t1.234\t2\r\n", 1234, ""},
        {"a point marks decimals elsewhere", "Soci\xE9t\xE9 G\xE9n\xE9rale\t\t1.234\t2\r\nB\t\t12.50\t2\r\n",
         1.234, ""},
        {"UTF-8",
         "Soci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale\tFR0000130809\t1\xE2\x80\xAF"
         "234,60\t2\r\n",
         1234.6, ""},
        {"UTF-8 with a mark", "\xEF\xBB\xBFSoci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale\t\t7,25\t2\r\n", 7.25,
         ""},
        {"UTF-8 Greek",
         "Soci\xC3\xA9t\xC3\xA9 "
         "G\xC3\xA9n\xC3\xA9rale\t\t3\t2\r\n\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\t\t1\t1\r\n",
         0, "Caractère U+0391 à la ligne 2 («\u00A0?????  1 1\u00A0»)" + kForeign},
        {"UTF-8 Romanian",
         "Soci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale\t\t3\t2\r\nBRA\xC8\x98OV\t\t1\t1\r\n", 0,
         "Caractère U+0218 à la ligne 2 («\u00A0BRA?OV  1 1\u00A0»)" + kForeign},
        {"a zero byte", "Soci\xE9t\xE9 G\xE9n\xE9rale\t\t3\0,5\t2\r\n"s, 0,
         "Caractère U+0000 à la ligne 1 («\u00A0Société Générale  3?,5 2\u00A0»)" + kForeign},
    };
    const int16_t id = AddTitre("Société Générale", "FR0000130809", "", 0, 0);
    AddTitre("B", "", "", 0, 0);
    for (const bool linked : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (linked ? " (linked)" : ""));
            CPScriptedDialogServices dialogs;
            Titre cleared = Read(id);
            cleared.buyPrice = 0;
            mCompte.GetTitresSet().WriteRecord(id, cleared);
            Make("Cours.TXT", c.bytes);
            bool read = false;
            if (linked) {
                VRLCompteTitresPrefs prefs;
                InitModulePeriodPrefsC(prefs);
                int16_t aliasId = 0;
                ASSERT_TRUE(AddFileAlias(&mFiles.spec, Prices(), mCompte.GetStorage(), aliasId));
                prefs.byte8 = 1;
                prefs.columns = aliasId;
                read = mCompte.UpdateTitresFromLinkedFile(prefs);
            } else {
                read = mCompte.ReadTitresFileShowingErrors(Prices());
            }
            EXPECT_EQ(read, c.said.empty());
            EXPECT_DOUBLE_EQ(+Read(id).buyPrice, c.price);
            std::vector<std::string> said;
            for (const CPDialogCall& call : dialogs.Calls())
                said.push_back(call.text);
            EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        }
    }
}
