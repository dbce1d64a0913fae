// The group's transfer text with its accounts: a whole group exported with its account files and
// read into a new empty group in another folder, the accounts' list with its names and files,
// and damaged texts.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPText.h"
#include "foundation/DateFunctions.h"
#include "foundation/tests/ResourceSetDump.h"
#include "model/account/CompteTransferSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/GroupeTransferKeys.h"
#include "model/group/GroupeTransferSets.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinUserPreferences.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "platform/win/tests/WindowlessContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Takes groups through an export to an .XMD text and an import of such a text, with files on disk
// under the test's root folder. Exported groups live in the sub-folder Source and importing ones
// in Cible, and the text passes between them in the root itself. The helpers act on the group that
// CurrentGroupe points to, so OpenGroupe has to run before them, and a second call turns them to
// the other group. Results are judged three ways: Dump() compares the state of two groups,
// Comparable() compares two exported texts, and FilesOutside() compares the disk before and after
// an import.
constexpr FourCharCode kGdc = FourCharLo(".GDC");
constexpr FourCharCode kCpt = FourCharLo(".CPT");
constexpr FourCharCode kXmd = FourCharLo(".XMD");

// Cuts at CR LF pairs and drops them; a lone CR or LF stays inside its line. "a\r\n\r\nb" gives
// "a", "" and "b", while a text that ends with CR LF gives no extra empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // After a last line without CR LF, `start` lands two past the size; it is only compared
        // with the size, which ends the loop.
        start = end + 2;
    }
    return lines;
}

// Nothing is escaped, so a value holding "<" would become markup. Element("ID", "5") gives
// <ID>5</ID>.
std::string Element(std::string_view key, std::string_view value)
{
    return "<" + std::string(key) + ">" + std::string(value) + "</" + std::string(key) + ">";
}

class GroupTransferFiles : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        // The base fixture's container is destroyed first; a plain assignment would build the
        // second one while the first still exists.
        mContainer.reset();
        mContainer = std::make_unique<WindowlessContainer>();
        // The program file and the data folder are set before Start, on the container that will
        // use them.
        mContainer->SetProgramFile(File("virelle", 0));
        mContainer->SetDataFolder(Str255::FromBytes(PStringView(File("virelle", 0).folder)));
        mContainer->Start();
        // The group files are opened inside these two sub-folders, so the folders have to exist
        // before OpenGroupe.
        std::filesystem::create_directories(Disk("Source"));
        std::filesystem::create_directories(Disk("Cible"));
    }
    // Closes from the inside out: the accounts, then the group they belong to, then what the base
    // fixture holds.
    void TearDown() override
    {
        mContainer->CloseAllDocuments();
        // A test that stopped before opening a group, or closed it itself, leaves no group to
        // close here.
        if (CurrentGroupe != nullptr)
            mContainer->CloseGroupe(&CurrentGroupe);
        GroupFilesFixture::TearDown();
    }

    // The sub-folder's name is appended directly to the test folder's path, which therefore has to
    // end in a backslash. With an empty `folder` only one more backslash is added, so the result
    // still names a file of the test folder itself; ExportTo and ImportText rely on this for their
    // .XMD files.
    CPFileSpec In(std::string_view folder, std::string_view name, FourCharCode type) const
    {
        CPFileSpec spec = Folder();
        std::string path(PStringView(spec.folder));
        path.append(folder).append("\\");
        SetPString(spec.folder, path);
        SetPString(spec.name, name);
        spec.type = type;
        return spec;
    }
    std::string WindowsPath(const CPFileSpec& spec) const
    {
        // Room for the length byte and the longest text a Pascal string can hold.
        uint8_t path[kPStringMax + 1];
        FileSpecToPath(spec, path);
        return std::string(PStringView(path));
    }
    void OpenGroupe(std::string_view folder)
    {
        // Both groups are called Famille, so only the folder tells them apart. A failed ASSERT
        // here returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(mContainer->OpenGroupe(In(folder, "Famille", kGdc), false));
    }
    // Reads CurrentGroupe at each call. A reference kept from before an OpenGroupe does not follow
    // to the new group, which is why the tests call Groupe() again after switching.
    VRLUserPreferences& Groupe() { return *CurrentGroupe; }

    // A new account file of the open group, filled, closed, then referenced (closed: its lists
    // are merged into the group when the export opens it, as the round trip expects).
    template <typename Fill> void MakeCompte(std::string_view name, Fill fill)
    {
        // Accounts are made in Source whichever group is open, so this helper suits only the
        // exporting side.
        const CPFileSpec file = In("Source", name, kCpt);
        VRLCompte* made = nullptr;
        ASSERT_TRUE(mContainer->CreateCompteFile(file, made));
        // Takes ownership of the raw pointer at once, so the account is freed even if `fill`
        // throws.
        std::unique_ptr<VRLCompte> compte(made);
        fill(*compte);
        compte.reset();
        ASSERT_GT(Groupe().AddCompteRef(file), 0);
    }
    // Varies the operations by index so that different cases meet in one account. With a count of
    // 12 the amounts run from -12.5 to -150 and add up to -975, split lines go to indexes 0, 3, 6
    // and 9, and notes go to 0, 4 and 8; index 0 has both.
    static void AddOperations(VRLCompte& compte, int count)
    {
        for (int i = 0; i < count; ++i) {
            OperationRecord operation;
            InitOperationForCompte(operation, compte, false);
            operation.amount = -12.5 * (i + 1);
            operation.state = uint8_t(i % 3);
            // The remainder keeps the day between 1 and 28, so a larger count still gives valid
            // dates: index 28 falls on 1 March again.
            operation.date = StoredDate(MakeDate(uint16_t(1 + i % 28), 3, 2024));
            SetPString(operation.label, "Opération " + std::to_string(i));
            // Passed to AddOperation and then used to say which operation owns the split line and
            // the note, so the operation has to be added before either.
            int32_t position = 0;
            compte.AddOperation(operation, position, false);
            if (i % 3 == 0) {
                SousOperationRecord line;
                InitSousOperationOf(line, operation);
                // A single split line carries the whole amount, so the split adds up to its
                // operation.
                line.amount = operation.amount;
                int32_t linePosition = 0;
                compte.AddSousOperation(position, line, linePosition);
            }
            if (i % 4 == 0) {
                // The line break inside the note matters: the transfer text is itself made of CR
                // LF lines, and a note of several lines must come through it whole.
                CPText note(Str255::FromUtf8("Note\r\nde l'opération " + std::to_string(i)).GetPtr());
                compte.SetSmallNote(kSmallNoteOwnerOperation, position, 0, note, VRLSmallNoteInfos{});
            }
        }
    }
    // Two records in each of the account's own sets (securities, automatic operations,
    // selections, filters and their sheets, words…) and one note.
    static void FillCompteSets(VRLCompte& compte)
    {
        // Walks the same table that lists the account's transfer sets, so a set added to that
        // table is filled here without touching the test.
        for (const CompteTransferSet& row : GetCompteTransferSets()) {
            // Held until the end of the turn because `set` is a reference obtained through it.
            const std::unique_ptr<CPResourceStructure> descriptor = row.makeDescriptor(compte);
            CPResourceSet& set = descriptor->GetResourceSet();
            // At least one byte, even for a set whose block size is zero or negative, so that
            // data() points to real storage and the record is not empty.
            std::vector<uint8_t> block(size_t(std::max<int32_t>(set.GetRecordBlockSize(), 1)), 0);
            for (int16_t id = 1; id <= 2; ++id) {
                // Ids the account already holds keep their own records; only the missing ones
                // among 1 and 2 are added.
                if (set.Exists(id))
                    continue;
                Str255 name = Str255::FromUtf8("Fiche " + std::to_string(id));
                set.AddRecord(id, name, block.data(), int32_t(block.size()), nullptr);
            }
        }
        const std::string text = "Note du compte\r\nsur deux lignes";
        Str255 name = Str255::FromBytes("Bloc-notes");
        compte.GetNotesTextSet().AddRecord(1, name, text.data(), int32_t(text.size()), nullptr);
    }

    // The group with three closed accounts (one in USD, one with securities), currencies,
    // budget lines with categories and cell notes, group sets and every setting.
    void MakeSourceGroupe()
    {
        OpenGroupe("Source");
        VRLUserPreferences& group = Groupe();
        // Two decimals are enough for each cell amount below: 101.25 to 103.25 for the first line,
        // 201.5 to 203.5 for the second.
        group.SetAmountDecimals(2);
        // The import removes the franc; rates travel with five decimals, which its fixed rate has
        // not.
        CPResourceSet& devises = group.GetDevisesSet();
        if (devises.NameExists(Str255::FromBytes("FRF")))
            devises.RemoveRecordById(devises.IdByName(Str255::FromBytes("FRF")));
        for (const auto& [id, code] : {std::pair<int16_t, const char*>{2, "USD"}, {3, "CHF"}}) {
            Devise devise;
            // Gives 1.5 and 2.25, which lose nothing when written with five decimals. The number
            // serves only to make the rate; the record's id comes from NewUniqueId.
            devise.rate = id * 0.75;
            SetPString(devise.symbol, code);
            Str255 name = Str255::FromBytes(code);
            if (!group.GetDevisesSet().NameExists(name))
                group.GetDevisesSet().AddRecord(group.GetDevisesSet().NewUniqueId(), name, devise, nullptr);
        }
        VRLUserPostesSet& postes = group.GetPostesSet();
        // The budget lines come before the categories, which are attached to them further down by
        // the names "Poste 1" and "Poste 2".
        for (int line = 1; line <= 2; ++line) {
            Poste poste;
            poste.color = int16_t(line + 2);
            CPArray_T<BudgetItem> cells;
            for (uint16_t month = 1; month <= 3; ++month) {
                BudgetItem cell;
                cell.month = month;
                cell.year = 2024;
                cell.amount = 100.25 * line + month;
                cells.AppendItem(cell);
            }
            Str255 name = Str255::FromUtf8("Poste " + std::to_string(line));
            const int16_t id = postes.NewUniqueId();
            postes.AddRecordWithItems(id, name, poste, cells, nullptr);
            // The tab is deliberate content: the exported text also uses tabs to indent its lines,
            // and the two must not be confused when it is read back.
            CPText note(Str255::FromUtf8("Mois\tchargé " + std::to_string(line)).GetPtr());
            // The cell's key packs year and month as year * 128 + month: February 2024 is 2024 *
            // 128 + 2 = 259074. Dump() rebuilds the same key to find the note.
            group.SetSmallNote(kSmallNoteOwnerBudget, id, 2024 * 128 + 2, note, VRLSmallNoteInfos{});
        }
        // Two of the names have accents, so the round trip also covers characters outside ASCII.
        for (const char* category : {"Cinéma", "Théâtre", "Loyer"}) {
            Str255 name = Str255::FromUtf8(category);
            Categorie record;
            group.GetCategoriesSet().AddRecord(group.GetCategoriesSet().NewUniqueId(), name, record, nullptr);
            // The category is designated by name, so its record has to be in the set already. Two
            // categories share the first budget line and "Loyer" goes to the second, which makes a
            // wrong link visible.
            group.SetCategoriePoste(
                name, Str255::FromBytes(std::string(category) == "Loyer" ? "Poste 2" : "Poste 1"), false);
        }
        VRLUserRecordSets& sets = *group.GetRecordSets();
        for (CPResourceSet* set : {static_cast<CPResourceSet*>(sets.dico.get()),
                                   static_cast<CPResourceSet*>(sets.affectations.get()),
                                   static_cast<CPResourceSet*>(sets.selections.get()),
                                   static_cast<CPResourceSet*>(sets.filterSheets.get()),
                                   static_cast<CPResourceSet*>(sets.filters.get())}) {
            // A name-only set (filter sheets) stores no data.
            const int32_t size = std::max<int32_t>(set->GetRecordBlockSize(), 0);
            // The extra byte keeps data() on real storage when the size is 0; the size passed to
            // AddRecord stays the true one.
            std::vector<uint8_t> block(size_t(size) + 1, 0);
            Str255 name = Str255::FromBytes("Boulangerie");
            set->AddRecord(set->NewUniqueId(), name, block.data(), size, nullptr);
        }
        VRLOwnerAddress address;
        // Clears the lines first, so that those not set below hold no leftover content that would
        // upset the comparison.
        ClearAddressLines(address);
        SetPString(address.lines[1], "Martin");
        SetPString(address.lines[6], "Lyon");
        SetPString(address.email, "martin@exemple.fr");
        group.SetAdresse(address);
        BackupPrefs backup;
        backup.active = 1;
        backup.date = MakeDate(3, 4, 2030);
        backup.interval = 10;
        group.SetBackupPrefs(backup);
        EnvoiSoldesPrefs envoi;
        envoi.byte0 = 2;
        // The four text fields get four different texts, so one read back into another's place
        // does not go unnoticed.
        SetPString(envoi.text2, "martin@exemple.fr");
        SetPString(envoi.text258, "smtp.exemple.fr");
        envoi.byte514 = 1;
        envoi.int516 = MakeDate(1, 5, 2030);
        envoi.int520 = 30;
        SetPString(envoi.text522, "carte");
        envoi.byte778 = 1;
        SetPString(envoi.text780, "agenda");
        group.SetEnvoiSoldesPrefs(envoi);
        EcheancierPrefs echeancier;
        echeancier.automatic = 1;
        group.SetEcheancierPrefs(echeancier);

        // Created first, so it is the account found at position 1: the balances test counts on
        // this to find the twelve operations.
        MakeCompte("Courant", [](VRLCompte& compte) {
            FillCompteSets(compte);
            AddOperations(compte, 12);
        });
        MakeCompte("Dollars", [](VRLCompte& compte) {
            compte.SetDeviseCode(FourCharLo("USD "));
            AddOperations(compte, 5);
        });
        MakeCompte("Titres", [](VRLCompte& compte) {
            Titre titre;
            Str255 name = Str255::FromBytes("Action");
            compte.GetTitresSet().AddRecord(1, name, &titre, int32_t(sizeof titre), nullptr);
            AddOperations(compte, 3);
        });
        // Sets a module flag on one reference, so that the flags Dump() prints are not the same
        // for all the accounts.
        ASSERT_TRUE(group.SetCompteOfKind(2, kCompteKindBudget, false));
    }

    // The carried sets and the budget lines with their tree, the notes of the cells, the four
    // settings records and the references' names and module flags.
    std::string Dump()
    {
        // Puts the group into one string so that two groups can be compared with a single
        // equality. It reads only the group and its references, not the contents of the account
        // files; those are covered by comparing exported texts.
        VRLUserPreferences& group = Groupe();
        std::string dump;
        for (const GroupeTransferSet& row : GetGroupeTransferSets()) {
            const std::unique_ptr<CPResourceStructure> descriptor = row.makeDescriptor(group);
            // Rows not marked as exported are left out, since the text does not carry them, and a
            // row may have no descriptor for this group.
            if (row.exported && descriptor != nullptr)
                dump += DumpResourceSet(descriptor->GetResourceSet());
        }
        VRLUserPostesSet& postes = group.GetPostesSet();
        dump += DumpResourceSet(postes);
        // Counts the lines of the tree, sub-lines included, and prints them in order. An "s" after
        // the id marks a sub-line, so a line that changed level shows up even if its id is
        // unchanged.
        const int16_t lines = postes.CountAll(true);
        for (int16_t line = 1; line <= lines; ++line) {
            bool sub = false;
            dump += std::to_string(postes.FlatIdAt(line, true, sub)) + (sub ? "s " : " ");
        }
        for (int16_t position = 1; position <= postes.Count(); ++position) {
            const int16_t id = postes.IdAt(position, true);
            // The three months for which MakeSourceGroupe made cells. Only the second has a note,
            // and a note that turned up in another month would be printed too.
            for (int32_t month = 1; month <= 3; ++month) {
                CPText note;
                VRLSmallNoteInfos placement;
                if (group.GetSmallNote(kSmallNoteOwnerBudget, id, 2024 * 128 + month, note, placement)) {
                    // Keeps the characters in place while they are copied. The length comes from
                    // the handle's size because the text is not taken to end with a zero.
                    HandleLock lock(note.GetCharacters());
                    dump += std::string(reinterpret_cast<const char*>(lock.GetData()),
                                        GetHandleSize(note.GetCharacters())) +
                            "\n";
                }
            }
        }
        GroupeTransferSettings settings;
        GetGroupeTransferSettings(group, settings);
        // Compares settings in the text form used by the transfer, one line per key.
        for (const GroupeTransferKey& key : GetGroupeTransferKeys())
            dump += std::string(GroupeSettingText(settings, key).View()) + "\n";
        for (int16_t position = 1; position <= group.GetCompteCount(); ++position) {
            UserCompte record;
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
            // returning a string does not allow.
            EXPECT_TRUE(group.ReadCompteRefAt(position, record));
            Str255 name;
            group.GetDizorodSet().GetName(group.GetDizorodSet().IdAt(position, true), name);
            // The seven flags are run together without separators after the name, in a fixed
            // order.
            dump += std::string(name.View()) + " " + std::to_string(record.soldes) +
                    std::to_string(record.bilan) + std::to_string(record.filtres) +
                    std::to_string(record.budget) + std::to_string(record.tresorerie) +
                    std::to_string(record.portefeuille) + std::to_string(record.echeancier) + "\n";
        }
        return dump;
    }

    // Exports the open group into `name`.XMD of the test folder, the save dialog answered.
    std::string ExportTo(std::string_view name, bool withDizorod)
    {
        const CPFileSpec file = In("", name, kXmd);
        // The answer has to be waiting before the export starts, since the export asks for its
        // file while it runs.
        mUser.AnswerFile(WindowsPath(file));
        Groupe().ExportTransferFile(withDizorod);
        return Contents(std::string(name) + ".XMD");
    }
    // Lines that may differ between two exports: the date and the group's name.
    static std::vector<std::string> Comparable(const std::string& text)
    {
        std::vector<std::string> kept;
        for (const std::string& line : Lines(text)) {
            // The second test matches only at the start of the line, with exactly two tabs: a
            // <NOM> nested deeper begins with three tabs and is kept, so names inside records are
            // still compared.
            if (line.find("<DATE>") == std::string::npos && line.find("\t\t<NOM>") != 0)
                kept.push_back(line);
        }
        return kept;
    }
    // Lists directories as well as files, by path relative to the root. Both exclusions are prefix
    // tests, so "Cible" leaves out the folder, its contents and any sibling whose name begins the
    // same way.
    std::set<std::string> FilesOutside(std::string_view folder) const
    {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot)) {
            const std::string relative = std::filesystem::relative(entry.path(), mRoot).string();
            if (relative.rfind(std::string(folder), 0) != 0 && relative.rfind("config", 0) != 0)
                files.insert(relative);
        }
        return files;
    }
    bool ImportText(std::string_view name, const std::string& text)
    {
        // The text stays in the root after the import. A test that compares FilesOutside() has to
        // expect it there, and a repeated name replaces the text before it.
        Make(std::string(name) + ".XMD", text);
        return Groupe().ImportTransferFile(In("", name, kXmd));
    }
};

} // namespace

// Two checks complete each other: the dumps compare the groups, and exporting the imported group
// again compares what the accounts contain, as the text carries it.
TEST_F(GroupTransferFiles, WholeGroupComesBackRecordForRecord)
{
    MakeSourceGroupe();
    // Opening the accounts for the export merges their lists into the group: the group is taken
    // as it was before.
    const std::string before = Dump();
    const std::string first = ExportTo("Famille", true);
    ASSERT_EQ(mContainer->CountDocuments(), 0); // the accounts opened for the export are closed

    OpenGroupe("Cible");
    ASSERT_TRUE(Groupe().ImportTransferFile(In("", "Famille", kXmd)));
    EXPECT_EQ(Dump(), before);
    for (int16_t position = 1; position <= Groupe().GetCompteCount(); ++position) {
        CPFileSpec file;
        ASSERT_TRUE(Groupe().GetCompteRef(position, file, false));
        // Only the folder is compared: the accounts have the same names in both groups, so a
        // reference still leading to Source would otherwise go unnoticed.
        EXPECT_EQ(std::string(PStringView(file.folder)), std::string(PStringView(In("Cible", "", 0).folder)));
    }
    const std::string second = ExportTo("Encore", true);
    EXPECT_EQ(Comparable(second), Comparable(first));
    // Equal exports would prove little if both lacked the accounts, so the first must announce
    // three and begin listing them.
    EXPECT_NE(first.find("<COUNT>3</COUNT>\r\n\t\t\t<COMPTE>"), std::string::npos);
}

// An imported account's balances are in the group at once, and still after the group is opened
// again: they are what its file gives when opened.
TEST_F(GroupTransferFiles, ImportedAccountsHaveTheirBalancesInTheGroup)
{
    MakeSourceGroupe();
    ExportTo("Famille", true);
    OpenGroupe("Cible");
    ASSERT_TRUE(Groupe().ImportTransferFile(In("", "Famille", kXmd)));
    // Reads the balances held in the group's references, without opening an account file.
    const auto sums = [this] {
        std::vector<std::vector<double>> all;
        for (int16_t position = 1; position <= Groupe().GetCompteCount(); ++position) {
            UserCompte record;
            EXPECT_TRUE(Groupe().ReadCompteRefAt(position, record));
            all.push_back({record.amounts38.prevu, record.amounts38.engage, record.amounts38.pointe});
        }
        return all;
    };
    const std::vector<std::vector<double>> imported = sums();
    // Fatal, because imported[0] and imported[position - 1] are read below.
    ASSERT_EQ(imported.size(), 3u);
    // Without this, balances left at zero everywhere could satisfy the equalities that follow.
    EXPECT_NE(imported[0], (std::vector<double>{0.0, 0.0, 0.0})); // the 12 operations of "Courant"
    // Opens the group file anew, so the next comparison is with what was stored and not with what
    // the import left in memory.
    OpenGroupe("Cible");
    EXPECT_EQ(sums(), imported);
    for (int16_t position = 1; position <= Groupe().GetCompteCount(); ++position) {
        CPFileSpec file;
        ASSERT_TRUE(Groupe().GetCompteRef(position, file, false));
        // Opens the account file itself and works out its sums, the reference against which the
        // group's copy is judged. Positions start at 1, the vector at 0.
        VRLWinCompte compte(&Groupe(), file, false);
        compte.Initialise(false, true);
        MontantSet sommes;
        compte.GetSommes(sommes);
        EXPECT_EQ((std::vector<double>{sommes.prevu, sommes.engage, sommes.pointe}), imported[position - 1]);
    }
}

TEST_F(GroupTransferFiles, AccountsTakeFreeNamesInTheGroupFolder)
{
    OpenGroupe("Cible");
    // Occupies the name X.CPT before the import, so the first account called X has to take another
    // name and leave this content untouched.
    Make("Cible/X.CPT", "another group's account");
    std::set<std::string> outside = FilesOutside("Cible");
    const auto entry = [](std::string_view id, std::string_view name, std::string_view data) {
        return "<COMPTE>\r\n" + Element("ID", id) + "\r\n" + Element("NAME", name) + "\r\n<DATA>\r\n" +
               std::string(data) + "</DATA>\r\n<COMPTE>\r\n</COMPTE>\r\n</COMPTE>\r\n";
    };
    // The announced count is given apart from the entries, so that a text can announce more
    // accounts than it has.
    const auto text = [](int count, const std::string& entries) {
        return "<XMD>\r\n<HEADER>\r\n" + Element("CONTENT_TYPE", "GROUPE") + "\r\n" +
               Element("CONTENT_VERS", "2") + "\r\n</HEADER>\r\n<GROUPE>\r\n<DIZOROD>\r\n" +
               Element("COUNT", std::to_string(count)) + "\r\n" + entries +
               "</DIZOROD>\r\n</GROUPE>\r\n</XMD>\r\n";
    };
    // The four entries give "X 1" because X is taken, "X 2" for the same reason, then "..x" and
    // "ab": separators are dropped from a name, so it cannot lead to another folder.
    ASSERT_TRUE(ImportText("a", text(4, entry("5", "X",
                                              Element("Soldes", "Non") + "\r\n" + Element("Bilan", "") +
                                                  "\r\n" + Element("Filtres", "0") + "\r\n") +
                                            entry("5", "X", Element("Nom", "Renommé") + "\r\n") +
                                            entry("6", "..\\x", "") + entry("7", "a/b", ""))));
    EXPECT_EQ(Contents("Cible/X.CPT"), "another group's account");
    for (const char* made : {"X 1.CPT", "X 1.RSC", "X 2.CPT", "..x.CPT", "ab.CPT"})
        EXPECT_TRUE(std::filesystem::exists(Disk(std::string("Cible/") + made))) << made;
    VRLUserPreferences& group = Groupe();
    ASSERT_EQ(group.GetCompteCount(), 4);
    Str255 name;
    UserCompte record;
    ASSERT_TRUE(group.ReadCompteRefAt(1, record));
    EXPECT_EQ(group.GetDizorodSet().GetName(5, name).View(), "X 1");
    // "Non" and an empty text both clear a flag, whereas "0" leaves it at 1.
    EXPECT_EQ(record.soldes, 0);
    EXPECT_EQ(record.bilan, 0);
    EXPECT_EQ(record.filtres, 1);
    // The second account took a new id; "Nom" renamed its reference, not its file (and the
    // reference follows its file's name again once resolved).
    int16_t id = 0;
    ASSERT_TRUE(group.GetNthCompteId(2, id));
    EXPECT_NE(id, 5);
    CPFileSpec file;
    ASSERT_TRUE(group.GetCompteRef(2, file, false));
    EXPECT_EQ(PStringView(file.name), "X 2");
    EXPECT_FALSE(std::filesystem::exists(Disk("Cible/Renommé.CPT")));

    // A name that is nothing but ".." makes the import fail.
    EXPECT_FALSE(ImportText("b", text(1, entry("8", "..", ""))));
    // Two accounts are announced and only one follows, which makes the import fail.
    EXPECT_FALSE(ImportText("c", text(2, entry("9", "Seul", ""))));
    // The three texts written by the test are the only new entries allowed outside the group's
    // folder.
    outside.insert({"a.XMD", "b.XMD", "c.XMD"});
    EXPECT_EQ(FilesOutside("Cible"), outside);
}

// Found by fuzzing: a name longer than a reference keeps gave a file the reference did not name.
TEST_F(GroupTransferFiles, ALongAccountNameGivesTheFileAndTheReferenceOneName)
{
    OpenGroupe("Cible");
    // Longer than the 99 characters the name ends up with, and given to both accounts so that they
    // also clash once shortened.
    const std::string longName(120, 'L');
    const auto entry = [](std::string_view id, std::string_view name) {
        return "<COMPTE>\r\n" + Element("ID", id) + "\r\n" + Element("NAME", name) +
               "\r\n<DATA>\r\n</DATA>\r\n<COMPTE>\r\n</COMPTE>\r\n</COMPTE>\r\n";
    };
    const std::string text = "<XMD>\r\n<HEADER>\r\n" + Element("CONTENT_TYPE", "GROUPE") + "\r\n" +
                             Element("CONTENT_VERS", "2") + "\r\n</HEADER>\r\n<GROUPE>\r\n<DIZOROD>\r\n" +
                             Element("COUNT", "2") + "\r\n" + entry("5", longName) + entry("6", longName) +
                             "</DIZOROD>\r\n</GROUPE>\r\n</XMD>\r\n";
    ASSERT_TRUE(ImportText("long", text));
    VRLUserPreferences& group = Groupe();
    ASSERT_EQ(group.GetCompteCount(), 2);
    const std::string first(99, 'L');
    // The suffix counts within the limit: the base is cut to 97 characters so that " 1" brings it
    // to 99 again.
    const std::string second = std::string(97, 'L') + " 1";
    for (int16_t position = 1; position <= 2; ++position) {
        CPFileSpec file;
        ASSERT_TRUE(group.GetCompteRef(position, file, false));
        Str255 name;
        group.GetDizorodSet().GetName(group.GetDizorodSet().IdAt(position, true), name);
        // The name kept by the reference and the name of the file it resolves to are read
        // separately, then compared.
        EXPECT_EQ(std::string(name.View()), std::string(PStringView(file.name))) << position;
        EXPECT_EQ(std::string(PStringView(file.name)), position == 1 ? first : second);
    }
    EXPECT_TRUE(std::filesystem::exists(Disk("Cible/" + first + ".CPT")));
    EXPECT_TRUE(std::filesystem::exists(Disk("Cible/" + second + ".RSC")));
}

TEST_F(GroupTransferFiles, DamagedTextsNeverLoseDataNorLeaveTheFolder)
{
    OpenGroupe("Source");
    Groupe().SetAmountDecimals(2);
    MakeCompte("Courant", [](VRLCompte& compte) { AddOperations(compte, 4); });
    const std::string text = ExportTo("Famille", true);
    mContainer->CloseGroupe(&CurrentGroupe);
    OpenGroupe("Cible");
    // Taken after the export, so it already includes the Source folder and Famille.XMD.
    const std::set<std::string> outside = FilesOutside("Cible");

    int cases = 0;
    // Imports one damaged text into the group in Cible, which stays open through all the attempts
    // and may gather accounts. A refusal may be a false result or one of the two exception types;
    // any other exception fails the test.
    const auto attempt = [&](const std::string& damaged, bool cut) {
        bool read = false;
        try {
            read = ImportText("damaged", damaged);
        } catch (const CPException&) {
        } catch (const CPErrorCode&) {
        }
        // A cut text reads to its end only when it was cut after a whole line or after the
        // closing tag of the group.
        if (read && cut) {
            EXPECT_TRUE(damaged.ends_with("\r\n") || damaged.ends_with("\r") || damaged.ends_with(">") ||
                        damaged.find("\t</GROUPE>") != std::string::npos)
                << damaged.substr(damaged.size() - std::min<size_t>(damaged.size(), 80));
        }
        ++cases;
    };
    // Cuts after 97, 194, 291 bytes and so on, leaving out the empty text and the whole one.
    for (size_t size = 97; size < text.size(); size += 97)
        attempt(text.substr(0, size), true);
    for (size_t at = 0; at < text.size(); at += 97) {
        std::string flipped = text;
        // XOR with a value other than zero changes the byte for certain: "<" becomes "f", which
        // breaks a tag. A changed byte may also fall inside a value and read normally, so these
        // attempts do not judge the result.
        flipped[at] = char(flipped[at] ^ 0x5A);
        attempt(flipped, false);
    }
    // Guards against an export too short to test anything: 21 attempts need a text of more than
    // 970 bytes.
    EXPECT_GT(cases, 20);
    std::set<std::string> expected = outside;
    expected.insert("damaged.XMD");
    EXPECT_EQ(FilesOutside("Cible"), expected);
    // After all the attempts, accepted or refused, each reference counted by the group must still
    // have its record in the set.
    EXPECT_EQ(Groupe().GetCompteCount(), Groupe().GetDizorodSet().Count());
}

TEST_F(GroupTransferFiles, AccountsThatCannotBeOpenedAreLeftOutAndNamed)
{
    OpenGroupe("Source");
    MakeCompte("Courant", [](VRLCompte& compte) { AddOperations(compte, 2); });
    MakeCompte("Perdu", [](VRLCompte& compte) { AddOperations(compte, 1); });
    // Both files of the account go, but the group keeps its reference, so the export meets an
    // account it cannot open.
    std::filesystem::remove(Disk("Source/Perdu.CPT"));
    std::filesystem::remove(Disk("Source/Perdu.RSC"));

    mUser.AnswerFile(WindowsPath(In("", "Famille", kXmd))).Cancel(); // the file of "Perdu" is not located
    Groupe().ExportTransferFile(true);
    const std::string text = Contents("Famille.XMD");
    // The count written is that of the accounts really exported. Had it stayed at 2, the import
    // would refuse the text, as it does when fewer accounts follow than announced.
    EXPECT_NE(text.find("<DIZOROD>\r\n\t\t\t<COUNT>1</COUNT>"), std::string::npos);
    EXPECT_EQ(text.find("<NAME>Perdu</NAME>"), std::string::npos);
    const std::vector<CPDialogCall> alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Ces comptes n'ont pas pu être exportés : Perdu");

    mContainer->CloseGroupe(&CurrentGroupe);
    OpenGroupe("Cible");
    // The text made without the missing account must still be complete enough to be read.
    EXPECT_TRUE(Groupe().ImportTransferFile(In("", "Famille", kXmd)));
    EXPECT_EQ(Groupe().GetCompteCount(), 1);
}

TEST_F(GroupTransferFiles, PaletteTakesItsOwnColoursOnly)
{
    OpenGroupe("Cible");
    // Two colours: id 5, with a 25-character name, and id 40, outside the palette. The text stops
    // after </GROUPE> without closing <XMD>, and is still accepted.
    const std::string text = "<XMD>\r\n<HEADER>\r\n" + Element("CONTENT_TYPE", "GROUPE") + "\r\n" +
                             Element("CONTENT_VERS", "2") + "\r\n</HEADER>\r\n<GROUPE>\r\n<COLO>\r\n" +
                             Element("COUNT", "2") + "\r\n<RESOURCE>\r\n" + Element("ID", "5") +
                             "\r\n<DATA>\r\n" + Element("Nom", std::string(25, 'c')) + "\r\n" +
                             Element("Rouge", "7") + "\r\n</DATA>\r\n</RESOURCE>\r\n<RESOURCE>\r\n" +
                             Element("ID", "40") + "\r\n<DATA>\r\n" + Element("Nom", "Hors palette") +
                             "\r\n</DATA>\r\n</RESOURCE>\r\n</COLO>\r\n</GROUPE>\r\n";
    ASSERT_TRUE(ImportText("palette", text));
    VRLUserColorsSet& colors = *Groupe().GetColorsSet();
    Str255 name;
    // The name is cut to 20 characters.
    EXPECT_EQ(colors.GetName(5, name).View(), std::string(20, 'c'));
    EXPECT_EQ(colors.GetColorAt(5).red, 7u);
    // The foreign colour is passed over without failing the import, and the palette keeps its 32
    // entries.
    EXPECT_FALSE(colors.Exists(40));
    EXPECT_EQ(colors.Count(), 32);
}
