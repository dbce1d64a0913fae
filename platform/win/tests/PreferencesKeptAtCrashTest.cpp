// What the preference windows, the register's toolbar and the notes hand to the documents
// reaches the files at once: the files as a crash leaves them (copied while the documents are
// open), opened again, hold each change.

#include "foundation/CPText.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupModulePrefs.h"
#include "model/group/VRLUserColorsSet.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/FilesLeftOpenFixture.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

template <class Record> std::string Image(const Record& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

std::string NoteText(VRLCompte& compte, int16_t id)
{
    Str255 name, text;
    CPText note;
    compte.ReadNote(id, name, note);
    return name.ToUtf8() + "|" + note.GetText(text).ToUtf8();
}

class PreferencesKeptAtCrash : public FilesLeftOpenFixture {
protected:
    void SetUp() override
    {
        FilesLeftOpenFixture::SetUp();
        MakeGroup();
        CloseAll();
        Reopen("Choix\\Famille");
    }
};

} // namespace

namespace {

using Group = VRLUserPreferences;
using Step = std::function<void(Group&, VRLCompte&)>;
struct Row {
    const char* record;
    Step change;
    std::function<std::string(Group&, VRLCompte&)> read;
    // Takes the row's record out of the files (the group's ".GDC" at `gdc`), as they are before
    // the person first sets it: the opening gives its initial value.
    std::function<void(Group&, VRLCompte&, const std::filesystem::path& gdc)> unset;
};

auto Unset(int16_t id)
{
    return [id](Group&, VRLCompte& c, const std::filesystem::path&) {
        c.GetPreferencesSet().RemoveRecordById(id);
    };
}

auto UnsetInGroup(int16_t id)
{
    return [id](Group& g, VRLCompte&, const std::filesystem::path&) {
        g.GetPreferencesSet().RemoveRecordById(id);
    };
}

// An older, shorter settings block: the decimals, but neither the colours after the first nor
// the number options.
void ShortSettingsBlock(Group&, VRLCompte&, const std::filesystem::path& gdc)
{
    std::filesystem::resize_file(gdc, 100);
}

// Every setting a person confirms, as the windows hand it to the documents.
std::vector<Row> SettingRows()
{
    return {
        // The account's properties window.
        {"Banque (the bank pane)",
         [](Group&, VRLCompte& c) {
             BankInfo bank;
             c.GetBankInfo(bank);
             SetPString(bank.bankName, "Banque du Lac");
             SetPString(bank.accountNumber, "00012345678");
             c.SetBankInfo(bank);
         },
         [](Group&, VRLCompte& c) {
             BankInfo bank;
             return Image(c.GetBankInfo(bank));
         },
         Unset(kPrefBankInfo)},
        {"UserAddress (the account's identity pane)",
         [](Group&, VRLCompte& c) {
             VRLOwnerAddress address;
             c.GetOwnerAddress(address);
             SetPString(address.lines[1], "Martin");
             SetPString(address.lines[6], "Annecy");
             c.SetOwnerAddress(address);
         },
         [](Group&, VRLCompte& c) {
             VRLOwnerAddress address;
             return Image(c.GetOwnerAddress(address));
         },
         Unset(kPrefUserAddress)},
        {"DefaultValues (the register pane)",
         [](Group&, VRLCompte& c) {
             OperationDefaults defaults;
             c.GetDefaultValues(defaults);
             defaults.state = uint8_t(defaults.state == 2 ? 0 : 2);
             c.SetDefaultValues(defaults);
         },
         [](Group&, VRLCompte& c) {
             OperationDefaults defaults;
             return Image(c.GetDefaultValues(defaults));
         },
         Unset(kPrefDefaultValues)},
        {"Liste (the register's display currency, the quick entry box)",
         [](Group&, VRLCompte& c) {
             VRLCompteListPrefs list;
             c.GetListPrefs(list);
             list.devise = FourCharLo("FRF ");
             list.autoCompleteLabel = list.autoCompleteLabel != 0 ? 0 : 1;
             c.SetListPrefs(list);
         },
         [](Group&, VRLCompte& c) {
             VRLCompteListPrefs list;
             return Image(c.GetListPrefs(list));
         },
         Unset(kPrefListe)},
        {"Liste (a deposit's settings)",
         [](Group&, VRLCompte& c) {
             RemiseSettings remise;
             c.GetRemiseSettings(remise);
             SetPString(remise.number, "R-12");
             remise.print = 1;
             c.SetRemiseSettings(remise);
         },
         [](Group&, VRLCompte& c) {
             RemiseSettings remise;
             return Image(c.GetRemiseSettings(remise));
         },
         Unset(kPrefListe)},
        {"Internet (the internet pane)",
         [](Group&, VRLCompte& c) {
             VRLTelPrefs tel;
             c.GetTelPrefs(tel);
             tel.enterKey = tel.enterKey != 0 ? 0 : 1;
             tel.balance = 1234.5;
             c.SetTelPrefs(tel);
         },
         [](Group&, VRLCompte& c) {
             VRLTelPrefs tel;
             return Image(c.GetTelPrefs(tel));
         },
         Unset(kPrefTelPrefs)},
        {"Echéancier (the schedule pane)",
         [](Group&, VRLCompte& c) {
             EcheancierAlerts alerts;
             c.GetEcheancierPrefs(alerts);
             alerts.balancePositive.amount = 2500.0;
             c.SetEcheancierPrefs(alerts);
         },
         [](Group&, VRLCompte& c) {
             EcheancierAlerts alerts;
             return Image(c.GetEcheancierPrefs(alerts));
         },
         Unset(kPrefEcheancier)},
        {"Notes (the last note shown) and a note's text",
         [](Group&, VRLCompte& c) {
             c.WriteNote(1001, Str255::FromUtf8("Banque"), CPText(Str255::FromUtf8("Appeler lundi").GetPtr()));
             c.SetLastNoteId(1001);
         },
         [](Group&, VRLCompte& c) {
             int16_t id = 0;
             return std::to_string(c.GetLastNoteId(id)) + " " + NoteText(c, 1001);
         },
         Unset(kPrefNotes)},
        {"Bilan (a report's record)",
         [](Group&, VRLCompte& c) {
             VRLCompteBilanPrefs bilan;
             c.GetBilanPrefs(0, bilan);
             bilan.currency = FourCharLo("FRF ");
             c.SetBilanPrefs(0, bilan);
         },
         [](Group&, VRLCompte& c) {
             VRLCompteBilanPrefs bilan;
             return Image(c.GetBilanPrefs(0, bilan));
         },
         Unset(kPrefBilan)},
        // The group's preferences window.
        {"Identité (the group's identity pane)",
         [](Group& g, VRLCompte&) {
             VRLOwnerAddress address;
             g.GetAdresse(address);
             SetPString(address.lines[0], "Famille Martin");
             SetPString(address.lines[3], "3 rue du Lac");
             g.SetAdresse(address);
         },
         [](Group& g, VRLCompte&) {
             VRLOwnerAddress address;
             return Image(g.GetAdresse(address));
         },
         UnsetInGroup(kPrefAdresse)},
        {"Affichage (the group's display pane: the settings block)",
         [](Group& g, VRLCompte&) {
             g.SetAmountDecimals(3);
             g.SetUseThousandsSeparator(!g.GetUseThousandsSeparator());
             g.SetNumberFieldOption2(!g.GetNumberFieldOption2());
         },
         [](Group& g, VRLCompte&) { return Image(g.GetSettings()); }, ShortSettingsBlock},
        {"Couleurs (the group's colours pane: the settings block)",
         [](Group& g, VRLCompte&) {
             VRLUserColorsSet& colors = *g.GetColorsSet();
             colors.SetColorAt(4, CPRGBColor{0x1200, 0x3400, 0x5600});
             colors.SetColorNameAt(4, Str255::FromUtf8("Lagon"));
         },
         [](Group& g, VRLCompte&) { return Image(g.GetSettings()); }, ShortSettingsBlock},
        {"Backup (the group's backup pane)",
         [](Group& g, VRLCompte&) {
             BackupPrefs backup;
             g.GetBackupPrefs(backup);
             // Left off: switched on, the next opening would run it and move its date.
             backup.active = 0;
             backup.interval = backup.interval == 14 ? 21 : 14;
             g.SetBackupPrefs(backup);
         },
         [](Group& g, VRLCompte&) {
             BackupPrefs backup;
             return Image(g.GetBackupPrefs(backup));
         },
         UnsetInGroup(1040)},
        {"Echeancier (the group's schedule)",
         [](Group& g, VRLCompte&) {
             EcheancierPrefs schedule;
             g.GetEcheancierPrefs(schedule);
             schedule.automatic = schedule.automatic != 0 ? 0 : 1;
             g.SetEcheancierPrefs(schedule);
         },
         [](Group& g, VRLCompte&) {
             EcheancierPrefs schedule;
             return Image(g.GetEcheancierPrefs(schedule));
         },
         UnsetInGroup(1045)},
        {"Bilan global (a group report's record)",
         [](Group& g, VRLCompte&) {
             BilanPrefs bilan;
             g.GetBilanPrefs(0, bilan);
             bilan.currency = FourCharLo("FRF ");
             g.SetBilanPrefs(0, bilan);
         },
         [](Group& g, VRLCompte&) {
             BilanPrefs bilan;
             return Image(g.GetBilanPrefs(0, bilan));
         },
         UnsetInGroup(1008)},
    };
}

} // namespace

TEST_F(PreferencesKeptAtCrash, FilesLeftOpenHoldEverySettingConfirmed)
{
    for (const Row& row : SettingRows()) {
        SCOPED_TRACE(row.record);
        const std::string before = row.read(*CurrentGroupe, *mCompte);
        row.change(*CurrentGroupe, *mCompte);
        const std::string shown = row.read(*CurrentGroupe, *mCompte);
        ASSERT_NE(shown, before);

        // The files as a kill leaves them, then a new start over them.
        ReopenAsAKillLeavesThem();
        EXPECT_EQ(row.read(*CurrentGroupe, *mCompte), shown);
        CloseAll();
        Reopen("Choix\\Famille");
    }
}

// A close of the group on a disk that takes no write (full, read-only), nothing changed since the
// last: its settings block and records are the files' already, so none is written again and
// nothing is said (a refused one is said now, as the group's settings not stored). Before, the
// settings block was written again at every close, and its refusal only logged.
TEST_F(PreferencesKeptAtCrash, ACloseThatChangedNothingSaysNothing)
{
    for (const uint32_t error : {112u, 5u}) {
        SCOPED_TRACE(error);
        CloseAll();
        port::WriteFaults knob;
        knob.error = error;
        knob.lasting = true;
        port::SetWriteFaults(&knob);
        Reopen("Choix\\Famille");
        // The account first, with room: its close refreshes the group's copy of its figures.
        mCompte.reset();
        mContainer->CloseAllDocuments();
        const size_t told = mUser.Calls().size();
        knob.counted = 0;
        knob.failAt = 1;
        mContainer->CloseGroupe(&CurrentGroupe);
        port::SetWriteFaults(nullptr);
        for (size_t n = told; n < mUser.Calls().size(); ++n)
            ADD_FAILURE() << "said at the close: " << mUser.Calls()[n].text;
        Reopen("Choix\\Famille");
    }
}

// Every setting confirmed while the disk refuses the write (full from then on, one I/O error, a
// read-only file), its record in the files or not yet: stored, or refused at once with one text
// naming the account or the group and the cause in words, the screen then showing what the files
// hold (the initial value of a record they do not hold); once the disk takes writes again, the
// same change is stored.
TEST_F(PreferencesKeptAtCrash, ASettingTheDiskRefusesIsSaidAtOnceAndTheScreenShowsTheFiles)
{
    struct Fault {
        const char* what;
        uint32_t error;
        bool lasting;
        const char* cause;
    };
    const Fault faults[] = {{"disk full", 112, true, "est plein"},
                            {"I/O error", 1117, false, "erreur de lecture ou d'écriture"},
                            {"read-only", 5, true, "est en lecture seule"}};
    CloseAll();
    std::filesystem::copy(Disk("Choix"), Disk("Avant"), std::filesystem::copy_options::recursive);
    for (const Row& row : SettingRows()) {
        for (const bool unset : {false, true}) {
            for (const Fault& fault : faults) {
                SCOPED_TRACE(std::string(row.record) + (unset ? " (not in the files yet), " : ", ") +
                             fault.what);
                CloseAll();
                std::filesystem::remove_all(Disk("Choix"));
                std::filesystem::copy(Disk("Avant"), Disk("Choix"), std::filesystem::copy_options::recursive);
                if (unset) {
                    // The record taken out, and the files left as a kill leaves them.
                    Reopen("Choix\\Famille");
                    row.unset(*CurrentGroupe, *mCompte, Disk("Choix/Famille/Famille.GDC"));
                    std::filesystem::remove_all(Disk("Crash"));
                    std::filesystem::copy(Disk("Choix"), Disk("Crash"),
                                          std::filesystem::copy_options::recursive);
                    CloseAll();
                    std::filesystem::remove_all(Disk("Choix"));
                    std::filesystem::copy(Disk("Crash"), Disk("Choix"),
                                          std::filesystem::copy_options::recursive);
                }
                port::WriteFaults knob;
                knob.error = fault.error;
                knob.lasting = fault.lasting;
                port::SetWriteFaults(&knob);
                Reopen("Choix\\Famille");
                const std::string before = row.read(*CurrentGroupe, *mCompte);
                const size_t told = mUser.Calls().size();
                knob.counted = 0;
                knob.failAt = 1;
                // A store that raises (a note's text) leaves the saying to the window that called it.
                bool raised = false;
                try {
                    row.change(*CurrentGroupe, *mCompte);
                } catch (...) {
                    raised = true;
                }
                port::SetWriteFaults(nullptr);
                const std::string shown = row.read(*CurrentGroupe, *mCompte);
                std::vector<std::string> said;
                for (size_t n = told; n < mUser.Calls().size(); ++n)
                    said.push_back(mUser.Calls()[n].text);
                if (shown == before && raised) {
                    EXPECT_LE(said.size(), 1u);
                } else if (shown == before) {
                    ASSERT_EQ(said.size(), 1u);
                    EXPECT_TRUE(said[0].find("Courant") != std::string::npos ||
                                said[0].find("Famille") != std::string::npos)
                        << said[0];
                    EXPECT_NE(said[0].find(fault.cause), std::string::npos) << said[0];
                } else {
                    // Stored, or in part (one setter of the pane refused by a single error, said).
                    EXPECT_LE(said.size(), fault.lasting ? 0u : 1u);
                }
                ReopenAsAKillLeavesThem();
                EXPECT_EQ(row.read(*CurrentGroupe, *mCompte), shown)
                    << "the files hold what the screen shows";
                CloseAll();
                Reopen("Choix\\Famille");
                if (shown == before) {
                    row.change(*CurrentGroupe, *mCompte);
                    const std::string stored = row.read(*CurrentGroupe, *mCompte);
                    ASSERT_NE(stored, before);
                    ReopenAsAKillLeavesThem();
                    EXPECT_EQ(row.read(*CurrentGroupe, *mCompte), stored) << "stored once the disk takes it";
                    CloseAll();
                    Reopen("Choix\\Famille");
                }
            }
        }
    }
}
