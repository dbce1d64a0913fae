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

// The files are named "Cours" with this type, which makes them Cours.TXT on disk.
constexpr FourCharCode kText = FourCharLo(".TXT");

// An account with securities, inside a group, next to a real folder for the price files. The
// account's own data stay in memory, and only the price files and aliases touch the disk.
class VRLCompteTitresFile : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        // The clock stands at 01:00 on 15 March 2025, so a security's update date can be compared
        // exactly with the current time.
        port::SetFrozenLocalTime(DateToSeconds(MakeDate(15, 3, 2025)) + 3600);
        // Makes written prices come out with grouped thousands, as in "1 234,57".
        mGroupe.SetUseThousandsSeparator(true);
        mCompte.Initialise(true);
    }
    void TearDown() override
    {
        // The frozen time is global, so it is released here or later tests would run with it.
        port::SetFrozenLocalTime(std::nullopt);
        FileTestFolder::TearDown();
    }

    // Adds a security directly to the account's set and returns its new id. Empty codes are
    // allowed: the name then identifies the security in a price file.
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
        // Starts from initial values, then takes the stored record over them. The result is a
        // copy, so changes to it reach the account only through WriteRecord.
        Titre titre;
        InitTitre(titre);
        mCompte.GetTitresSet().ReadRecord(id, titre);
        return titre;
    }
    CPFileSpec Prices() const { return File("Cours", kText); }
    // The price file read through the module's command, or as the account's linked document.
    bool ReadThrough(bool linked)
    {
        if (!linked)
            return mCompte.ReadTitresFileShowingErrors(Prices());
        VRLCompteTitresPrefs prefs;
        InitModulePeriodPrefsC(prefs);
        int16_t aliasId = 0;
        // A check that lets the function go on, because an ASSERT cannot be used in a function
        // that returns a value. Each linked call adds a new alias.
        EXPECT_TRUE(AddFileAlias(&mFiles.spec, Prices(), mCompte.GetStorage(), aliasId));
        // The link is kept in fields with unrelated names: byte8 set to 1 turns it on, and columns
        // holds the alias id.
        prefs.byte8 = 1;
        prefs.columns = aliasId;
        return mCompte.UpdateTitresFromLinkedFile(prefs);
    }

    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

} // namespace

TEST_F(VRLCompteTitresFile, WrittenPricesReadBackRoundedAndDated)
{
    const int16_t alpha = AddTitre("Alpha", "FR0000120271", "12027", 1234.567, 1230.0);
    // Without an ISIN code, the SICOVAM code is written in its place. Gamma, having neither, gets
    // an empty field.
    const int16_t beta = AddTitre("Beta", "", "012027", 12.3456, 12.0);
    AddTitre("Gamma", "", "", 0.0, 1.0);

    ASSERT_TRUE(mCompte.WriteTitresFile(Prices()));
    // Prices are rounded to two decimals on writing: 1234.567 becomes 1 234,57 and 12.3456 becomes
    // 12,35. Each line, the last included, ends with CR LF.
    EXPECT_EQ(Contents("Cours.TXT"), "Alpha\tFR0000120271\t1 234,57\t1 230,00\r\n"
                                     "Beta\t012027\t12,35\t12,00\r\n"
                                     "Gamma\t\t0,00\t1,00\r\n");

    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    // The rounding is kept: the price read back replaces the finer one the account held.
    EXPECT_DOUBLE_EQ(+Read(alpha).buyPrice, 1234.57);
    EXPECT_DOUBLE_EQ(+Read(beta).buyPrice, 12.35);
    EXPECT_EQ(Read(alpha).updated, GetCurrentDateTime());
    EXPECT_EQ(Read(beta).updated, GetCurrentDateTime());
}

TEST_F(VRLCompteTitresFile, PriceTextsReadAsNumbers)
{
    const int16_t ids[] = {AddTitre("A", "", "", 0, 0), AddTitre("B", "", "", 0, 0),
                           AddTitre("C", "", "", 0, 0), AddTitre("D", "", "", 0, 0)};
    // Four ways of writing a number: grouped with a decimal comma, with a decimal point, with a
    // plus sign and with a minus sign. The sell prices 1 to 4 tie each line to its security.
    Make("Cours.TXT", "A\t\t1 234,50\t1\r\nB\t\t1234.5\t2\r\nC\t\t+12\t3\r\nD\t\t-3\t4\r\n");
    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    const double expected[] = {1234.5, 1234.5, 12.0, -3.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(+Read(ids[i]).buyPrice, expected[i]) << i;
        EXPECT_DOUBLE_EQ(+Read(ids[i]).sellPrice, i + 1.0) << i;
    }
}

TEST_F(VRLCompteTitresFile, EveryLineEndIsALineEndAndLinesOfNoSecurityArePassedOver)
{
    const int16_t a = AddTitre("A", "FR1", "111", 0, 0);
    const int16_t c = AddTitre("C", "", "", 0, 0);
    // Starts at 5 so that an unread last line would show. D's line is the one without any line
    // end.
    const int16_t d = AddTitre("D", "", "", 5, 5);
    // A title line, A by its SICOVAM code, a security of another account whose prices are words,
    // then C and D, each line ending its own way.
    Make("Cours.TXT", "Nom\tCode\tAchat\tVente\n"
                      "A\t111\t1\t2\n"
                      "Z\t999\tx\r"
                      "C\t\t8\t9\r\n"
                      "D\t\t10\t11");
    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    // A was found although the line gives its SICOVAM code and not its ISIN. The title line and Z
    // match no security, so their words in place of prices, or Z's missing field, do not refuse
    // the file.
    EXPECT_EQ(+Read(a).sellPrice, 2.0);
    EXPECT_EQ(+Read(c).sellPrice, 9.0);
    EXPECT_EQ(+Read(d).buyPrice, 10.0);
    EXPECT_EQ(+Read(d).sellPrice, 11.0);
}

// A line that names a security of the account and cannot be read refuses the whole file, saying
// the line, the field and what it holds: no security keeps its old price in silence beside the
// others' new ones (the lines before it are not applied either), through the command's reading
// and the linked document's alike.
TEST_F(VRLCompteTitresFile, ALineNotReadRefusesTheFileNamingItsLineAndField)
{
    const std::string kNone = "Aucun cours n'a été mis à jour : à la ligne ";
    // Ends the message for a text that is no number at all, or whose space does not separate
    // groups of three, as in "1 34,00". A number followed by a word such as EUR gets its own
    // advice instead.
    const std::string kMarks =
        "La virgule marque les décimales ; le point et l'espace ne séparent que les milliers.";
    const std::string kFields =
        " manque. Une ligne donne le nom, le code, le cours d'achat et le cours de vente, "
        "séparés par des tabulations.";
    const std::string kGood = "BETA\tFR0000000002\t224,00\t224,00\r\nGAMMA\t\t59,00\t59,00\r\n";
    const struct {
        const char* name;
        std::string acme;  // ACME's line, first; the file's other lines are kGood
        std::string said;  // empty: the file is read
        bool last = false; // ACME's line comes after the others
    } cases[] = {
        {"read", "ACME\tFR0000000001\t104,00\t134,00", ""},
        {"a currency after the sell price", "ACME\tFR0000000001\t104,00\t134,00 EUR",
         kNone + "1 du document, «\u00A0Cours de vente\u00A0» de «\u00A0ACME\u00A0» («\u00A0134,00 "
                 "EUR\u00A0») n'est pas un nombre. Tapez le nombre seul, sans devise ni autre mot."},
        {"a word for the buy price", "ACME\tFR0000000001\tcent\t134,00",
         kNone +
             "1 du document, «\u00A0Cours d'achat\u00A0» de «\u00A0ACME\u00A0» («\u00A0cent\u00A0») "
             "n'est pas un nombre. " +
             kMarks},
        {"the bad line last", "ACME\tFR0000000001\t104,00\t1 34,00",
         kNone +
             "3 du document, «\u00A0Cours de vente\u00A0» de «\u00A0ACME\u00A0» («\u00A01 "
             "34,00\u00A0») n'est pas un nombre. " +
             kMarks,
         true},
        // A first line of fewer than four fields is no price file at all (35115); past it:
        {"no sell price", "ACME\tFR0000000001\t104,00",
         kNone + "3 du document, «\u00A0Cours de vente\u00A0» de «\u00A0ACME\u00A0»" + kFields, true},
        {"no prices", "ACME\tFR0000000001",
         kNone + "3 du document, «\u00A0Cours d'achat\u00A0» de «\u00A0ACME\u00A0»" + kFields, true},
        {"another security's code", "ACME\tFR0000000009\t104,00\t134,00",
         kNone + "1 du document, le code «\u00A0FR0000000009\u00A0» n'est ni le code ISIN ni le code SICOVAM "
                 "de «\u00A0ACME\u00A0»."},
        {"more digits than a price keeps", "ACME\t\t104,00\t123456789012345678",
         kNone + "1 du document, «\u00A0Cours de vente\u00A0» de «\u00A0ACME\u00A0» "
                 "(«\u00A0123456789012345678\u00A0») a plus de chiffres qu'un cours n'en garde."},
    };
    // Only ACME and BETA have codes. GAMMA is matched by its name alone, and its line leaves the
    // code empty.
    const int16_t acme = AddTitre("ACME", "FR0000000001", "", 100, 133);
    const int16_t beta = AddTitre("BETA", "FR0000000002", "", 200, 220);
    const int16_t gamma = AddTitre("GAMMA", "", "", 50, 58);
    for (const bool linked : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (linked ? " (linked)" : ""));
            // New for each case, so the calls checked below are those of this case only.
            CPScriptedDialogServices dialogs;
            // Puts all three securities back to a price of 1 and no date. Without this, prices
            // from the case before could pass for an update or hide one.
            for (const int16_t id : {acme, beta, gamma}) {
                Titre titre = Read(id);
                titre.sellPrice = 1.0;
                titre.updated = StoredDate(0);
                mCompte.GetTitresSet().WriteRecord(id, titre);
            }
            Make("Cours.TXT", c.last ? kGood + c.acme + "\r\n" : c.acme + "\r\n" + kGood);
            const bool read = ReadThrough(linked);
            EXPECT_EQ(read, c.said.empty());
            std::vector<std::string> said;
            for (const CPDialogCall& call : dialogs.Calls())
                said.push_back(call.text);
            // A file that is read shows nothing, and a refused one shows exactly one message.
            // Comparing whole lists also catches an extra dialog.
            EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
            const double expected[] = {134.0, 224.0, 59.0};
            const int16_t ids[] = {acme, beta, gamma};
            for (int i = 0; i < 3; ++i) {
                // All or nothing: in a refused file BETA and GAMMA keep the price 1 too, whether
                // their lines come before or after the bad one.
                EXPECT_EQ(+Read(ids[i]).sellPrice, c.said.empty() ? expected[i] : 1.0) << i;
                EXPECT_EQ(Read(ids[i]).updated != 0, c.said.empty()) << i;
            }
        }
    }
}

TEST_F(VRLCompteTitresFile, EmptyMissingOrShortFileIsRefused)
{
    const int16_t a = AddTitre("A", "", "", 0, 0);
    // No file has been made at this point, so this is the missing file.
    EXPECT_FALSE(mCompte.ReadTitresFile(Prices()));
    Make("Cours.TXT", "");
    EXPECT_FALSE(mCompte.ReadTitresFile(Prices()));
    // The first line has three fields, so the file is refused as a whole, even though its second
    // line is complete.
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
    // Holds the file open without sharing it, which makes the replacement fail.
    ASSERT_EQ(port::OpenExistingFile(PStringView(path), port::kAccessRead, port::kShareNone, held),
              port::kErrorNone);
    EXPECT_FALSE(mCompte.WriteTitresFile(Prices()));
    // Closed before the contents are read, as the unshared handle would stand in the way of
    // reading too.
    port::CloseFile(held);
    EXPECT_EQ(Contents("Cours.TXT"), "ancien");
}

TEST_F(VRLCompteTitresFile, LinkedFileIsReadWhenTheLinkHolds)
{
    CPScriptedDialogServices dialogs;
    const int16_t a = AddTitre("A", "", "", 0, 0);
    VRLCompteTitresPrefs prefs;
    InitModulePeriodPrefsC(prefs);
    // Initial preferences hold no link. There is nothing to read, which counts as success.
    EXPECT_TRUE(mCompte.UpdateTitresFromLinkedFile(prefs));

    Make("Cours.TXT", "A\t\t1\t2\n");
    int16_t aliasId = 0;
    ASSERT_TRUE(AddFileAlias(&mFiles.spec, Prices(), mCompte.GetStorage(), aliasId));
    prefs.byte8 = 1;
    prefs.columns = aliasId;
    EXPECT_TRUE(mCompte.UpdateTitresFromLinkedFile(prefs));
    EXPECT_EQ(+Read(a).sellPrice, 2.0);

    // Two fields on the first line make it no price file. The link itself holds, so this is an
    // error and is shown once.
    Make("Cours.TXT", "A\t2\n");
    EXPECT_FALSE(mCompte.UpdateTitresFromLinkedFile(prefs));
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Erreur de format de fichier de mise à jour des cours !");

    // An id that no alias has is treated like an absent link: true, and nothing is read.
    prefs.columns = int16_t(aliasId + 1);
    EXPECT_TRUE(mCompte.UpdateTitresFromLinkedFile(prefs));
}

TEST_F(VRLCompteTitresFile, PathLongerThanTheProgramTakesIsRefused)
{
    AddTitre("A", "", "", 1, 2);
    CPFileSpec tooLong = Prices();
    // Folder and name together stay two characters under the limit, and the four of ".TXT" take
    // the path over it. Reading and writing must both refuse, not cut it.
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
    // Gamma's 10^180 would take 244, but has more digits than a price keeps exactly: the first
    // refuses the file, named; nothing is updated.
    std::filesystem::copy_file(std::filesystem::path(VIRELLE_TEST_DATA) / "CoursTropGrand.TXT",
                               Disk("Cours.TXT"));
    // Refused at Alpha's line, so Beta and Gamma keep their zeros although Beta's line comes to no
    // harm in the message.
    EXPECT_FALSE(mCompte.ReadTitresFileShowingErrors(Prices()));
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Aucun cours n'a été mis à jour : à la ligne 1 du document, «\u00A0Cours "
                              "d'achat\u00A0» de «\u00A0Alpha\u00A0» («\u00A01000000000000000000000000000"
                              "0\u2026\u00A0») a plus de chiffres qu'un cours n'en garde.");
    EXPECT_EQ(+Read(alpha).buyPrice, 7.0);
    EXPECT_EQ(Read(alpha).updated, 0);
    EXPECT_EQ(+Read(beta).buyPrice, 0.0);
    EXPECT_EQ(+Read(gamma).buyPrice, 0.0);

    // Written back, the largest price kept exactly reads back whole.
    Titre largest = Read(gamma);
    // Fifteen significant digits, as many as a double is sure to keep in decimal form.
    largest.buyPrice = 9999999999999.99;
    mCompte.GetTitresSet().WriteRecord(gamma, largest);
    ASSERT_TRUE(mCompte.WriteTitresFile(Prices()));
    Titre cleared = Read(gamma);
    // Emptied after the writing, so that the price found afterwards can only have come from the
    // file.
    cleared.buyPrice = 0;
    mCompte.GetTitresSet().WriteRecord(gamma, cleared);
    ASSERT_TRUE(mCompte.ReadTitresFile(Prices()));
    EXPECT_EQ(+Read(gamma).buyPrice, 9999999999999.99);

    // A price whose text does not fit fails the writing and leaves the old file whole.
    const std::string before = Contents("Cours.TXT");
    Titre huge = Read(alpha);
    // The same size as the price refused above, but put directly into the record, since the
    // reading would not let it in.
    huge.sellPrice = 1e192;
    mCompte.GetTitresSet().WriteRecord(alpha, huge);
    EXPECT_FALSE(mCompte.WriteTitresFile(Prices()));
    // The failure leaves no partly written file: the contents are still those of the last
    // successful writing.
    EXPECT_EQ(Contents("Cours.TXT"), before);
}

// The price file is another program's: its bytes are read as every such file (UTF-8 or
// Windows-1252, a text the program cannot hold refused naming its line) and its prices by the
// decimal marks the whole file shows, through the command's reading and the linked document's
// alike. Nothing is updated from a file refused.
TEST_F(VRLCompteTitresFile, APriceFileIsReadAsEveryOtherProgramsFile)
{
    using namespace std::string_literals;
    // The common ending of the messages for a character that Windows-1252 does not have. The line
    // is quoted before it, with a question mark for each such character.
    const std::string kForeign =
        " : il n'existe pas dans les textes du programme (Windows-1252). Le fichier n'a pas été importé.";
    const struct {
        const char* name;
        // A std::string and not a char pointer, so that the case with a zero byte keeps what
        // follows it. That literal carries the s suffix for the same reason.
        std::string bytes;
        // The text "1.234" shows why the whole file decides: alone it reads as 1234, but with
        // "12.50" on another line the point marks decimals and it reads as 1.234.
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
    // The name is given in UTF-8 here, while the files spell it in either encoding. It matches
    // only if the bytes were decoded correctly, and a failed match would leave the price at 0.
    const int16_t id = AddTitre("Société Générale", "FR0000130809", "", 0, 0);
    AddTitre("B", "", "", 0, 0);
    for (const bool linked : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (linked ? " (linked)" : ""));
            CPScriptedDialogServices dialogs;
            Titre cleared = Read(id);
            // Back to 0, the price expected after a refusal. In the Greek and Romanian cases the
            // first line is good and offers 3, so a 0 shows that it was not applied.
            cleared.buyPrice = 0;
            mCompte.GetTitresSet().WriteRecord(id, cleared);
            Make("Cours.TXT", c.bytes);
            const bool read = ReadThrough(linked);
            EXPECT_EQ(read, c.said.empty());
            EXPECT_DOUBLE_EQ(+Read(id).buyPrice, c.price);
            std::vector<std::string> said;
            for (const CPDialogCall& call : dialogs.Calls())
                said.push_back(call.text);
            EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        }
    }
}
