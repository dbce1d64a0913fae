// Copies of the group written by a process killed at random moments: a pair under its final name
// is absent, the older pair as it was, or a whole copy; never a partial, empty or mixed pair. The
// next opening of the group completes the day's backup.

#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/tests/TestSeeds.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "platform/win/VRLWinUserPreferences.h"
#include "platform/win/tests/GroupCopyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace groupcopycrashtest {

namespace {

constexpr int kRuns = 30;
constexpr int kOperations = 3000;

// A kill moment within a run of length `whole`, as a share of it drawn from the seeded generator:
// a seed replays the same places of the run on a faster or slower machine.
std::chrono::microseconds KillMoment(std::mt19937& random, std::chrono::microseconds whole)
{
    return std::chrono::microseconds(int64_t(uint64_t(random()) * uint64_t(whole.count() + 1) >> 32));
}

int32_t Code(const char (&text)[5])
{
    return int32_t(FourCharLo(text));
}

// Every record of a set, in its order: id, name and bytes.
std::vector<std::string> Records(CPResourceSet& set)
{
    std::vector<std::string> records;
    for (int16_t position = 1; position <= set.Count(); ++position) {
        const int16_t id = set.IdAt(position, true);
        Str255 name;
        std::string bytes(set.GetSize(id), '\0');
        set.ReadRecord(id, bytes.data(), int32_t(bytes.size()));
        records.push_back(std::to_string(id) + " " + set.GetName(id, name).ToUtf8() + " " + bytes);
    }
    return records;
}

// What a group copy must hold of its source.
struct GroupContent {
    std::vector<std::string> references, devises, categories;
    bool operator==(const GroupContent&) const = default;
};

GroupContent ContentOf(const CPFileSpec& file)
{
    VRLWinUserPreferences group(nullptr, file);
    group.SetSendsSoldesOnClose(false);
    group.Open(false, false);
    return {Records(group.GetDizorodSet()), Records(group.GetDevisesSet()),
            Records(group.GetCategoriesSet())};
}

// An account copy opens and shows its source's operations and balance.
std::pair<int32_t, double> CompteContent(const CPFileSpec& file)
{
    VRLWinCompte compte(nullptr, file, true);
    compte.Initialise(false, false);
    MontantSet balance;
    compte.GetCumulativeBalance(balance);
    int32_t count = 0;
    OperationRecord record;
    int32_t position = 0;
    for (bool found = compte.GetFirstOperation(record, position); found;
         found = compte.GetNextOperation(record, position))
        ++count;
    return {count, balance.prevu};
}

class GroupCopyCrash : public GroupCopyFixture {
protected:
    // Runs `work` in a child killed after `delay` (none: let it finish); how long it ran.
    template <class Work>
    std::chrono::microseconds RunChild(Work work, std::optional<std::chrono::microseconds> delay)
    {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            try {
                work();
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        if (delay) {
            std::this_thread::sleep_for(*delay);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!delay) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                     start);
    }
    CPFileSpec InDay(std::string_view name, FourCharCode type) const
    {
        CPFileSpec spec = File(name, type);
        std::string folder = (mRoot / "Documents/Sauvegardes/070305 Famille/").string();
        std::replace(folder.begin(), folder.end(), '/', '\\');
        SetPString(spec.folder, folder);
        return spec;
    }
    bool ExistsOnDisk(const CPFileSpec& file) const { return CPFileStream(CPFileSpec(file)).Exists(); }
};

} // namespace

TEST_F(GroupCopyCrash, KilledAutomaticBackupNeverLeavesAPartialPair)
{
    OpenGroup("Famille");
    for (const char* name : {"Courant", "Livret", "Epargne"})
        AddCompte(name, kOperations, false);
    SetBackup(1, MakeDate(1, 3, 5));
    mContainer->CloseGroupe(&CurrentGroupe);
    std::map<std::string, std::pair<int32_t, double>> comptes;
    for (const char* name : {"Courant", "Livret", "Epargne"})
        comptes[name] = CompteContent(File(name, kCompteFileType));
    const std::string settingsBlock = Contents("Famille.GDC");
    const std::string sets = Contents("Famille.RSC");

    // The backup as the opening runs it, with "Courant" open. A child changes nothing it would
    // store, so every run copies the same content: that of an uninterrupted run.
    auto backup = [&] {
        VRLWinCompte open(nullptr, File("Courant", kCompteFileType), false);
        open.Initialise(false, true);
        mContainer->OpenGroupe(File("Famille", kGdc), false);
    };
    const auto whole = RunChild(backup, std::nullopt);
    const GroupContent source = ContentOf(InDay("070305 Famille", kGdc));
    // A whole run stores the next backup's date as it ends: each run starts from the group as
    // it was closed.
    Make("Famille.GDC", settingsBlock);
    Make("Famille.RSC", sets);
    int pairsFound = 0;
    int completeRuns = 0;
    for (const uint32_t seed : TestSeeds({20050307u})) {
        std::mt19937 random(AnnouncedSeed(seed));
        for (int run = 0; run < kRuns; ++run) {
            const auto moment = KillMoment(random, whole);
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << ", run " << run << ", moment " << moment.count() << " us");
            std::filesystem::remove_all(Disk("Documents/Sauvegardes"));
            RunChild(backup, moment);

            // Each pair under a final name is absent or whole, once the next opener finished a switch.
            bool complete = !ExistsOnDisk(InDay("070305 Famille~en cours~", 0));
            for (const char* name : {"070305 Famille", "Courant", "Livret", "Epargne"}) {
                SCOPED_TRACE(name);
                const bool isGroup = name[0] == '0';
                const CPFileSpec main = InDay(name, isGroup ? kGdc : kCompteFileType);
                CompletePairSwitch(main);
                const bool hasMain = ExistsOnDisk(main);
                EXPECT_EQ(hasMain, ExistsOnDisk(PairFileOfType(main, kPairCompanionType)));
                complete = complete && hasMain;
                if (!hasMain)
                    continue;
                ++pairsFound;
                if (isGroup)
                    EXPECT_EQ(ContentOf(main), source);
                else
                    EXPECT_EQ(CompteContent(main), comptes[name]);
            }

            completeRuns += complete ? 1 : 0;
            // The next opening completes the day's backup; only a complete one counts as done.
            mUser.ClearCalls();
            OpenGroup("Famille");
            // A complete copy is named at the next opening unless the run had stored the next date.
            EXPECT_LE(mUser.CallsOf(CPDialogCallKind::kAlert).size(), complete ? 1u : 0u);
            for (const char* name : {"070305 Famille", "Courant", "Livret", "Epargne"})
                EXPECT_TRUE(ExistsOnDisk(InDay(name, name[0] == '0' ? kGdc : kCompteFileType))) << name;
            mContainer->CloseGroupe(&CurrentGroupe);
            Make("Famille.GDC", settingsBlock);
            Make("Famille.RSC", sets);
        }
    }
    // How often a kill found whole copies already in place, and a whole backup.
    RecordProperty("pairs", pairsFound);
    RecordProperty("complete", completeRuns);
}

TEST_F(GroupCopyCrash, KilledEuroConversionKeepsTheOlderPairOrAWholeCopy)
{
    OpenGroup("Famille");
    for (int n = 0; n < 400; ++n) {
        Categorie record;
        InitCategorie(record);
        record.objective = 655.957 * n;
        Str255 name = Str255::FromUtf8("Catégorie " + std::to_string(n));
        CurrentGroupe->GetCategoriesSet().AddRecord(int16_t(n + 1), name, record, nullptr);
    }
    HiddenProgress progress;
    CurrentGroupe->SaveCopy(File("Famille [FRF]", 0), progress, Code("FRF "), 0);
    mContainer->CloseGroupe(&CurrentGroupe);
    // The expected converted copy, and an older good pair in the target's place.
    OpenGroup("Famille [FRF]");
    CurrentGroupe->SaveCopy(File("Attendu", 0), progress, Code("EUR "), 0);
    mContainer->CloseGroupe(&CurrentGroupe);
    const GroupContent expected = ContentOf(File("Attendu", kGdc));
    OpenGroup("Famille [EUR]");
    mContainer->CloseGroupe(&CurrentGroupe);
    const std::string oldMain = Contents("Famille [EUR].GDC");
    const std::string oldSets = Contents("Famille [EUR].RSC");

    auto convert = [&] {
        CPScriptedDialogServices user;
        std::string target = (mRoot / "Famille [EUR]").string();
        std::replace(target.begin(), target.end(), '/', '\\');
        user.AnswerFile(target);
        mContainer->OpenGroupe(File("Famille [FRF]", kGdc), false);
        CurrentGroupe->ConvertGroupeToEuro();
    };
    const auto whole = RunChild(convert, std::nullopt);
    Make("Famille [EUR].GDC", oldMain);
    Make("Famille [EUR].RSC", oldSets);
    int older = 0;
    int copies = 0;
    for (const uint32_t seed : TestSeeds({20070105u})) {
        std::mt19937 random(AnnouncedSeed(seed));
        for (int run = 0; run < kRuns; ++run) {
            const auto moment = KillMoment(random, whole);
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << ", run " << run << ", moment " << moment.count() << " us");
            RunChild(convert, moment);
            CompletePairSwitch(File("Famille [EUR]", kGdc));
            if (Contents("Famille [EUR].GDC") == oldMain && Contents("Famille [EUR].RSC") == oldSets) {
                ++older;
            } else {
                ++copies;
                EXPECT_EQ(ContentOf(File("Famille [EUR]", kGdc)), expected);
            }
            Make("Famille [EUR].GDC", oldMain);
            Make("Famille [EUR].RSC", oldSets);
        }
    }
    RecordProperty("older", older);
    RecordProperty("copies", copies);
}

}  // namespace groupcopycrashtest
