// An open account's files replaced or removed by another program (a copy renamed over them, as a
// file-sync client or a backup tool writes, or a deletion): at the next command and at the close
// the account says so naming itself and the pair it keeps beside them, which holds everything
// entered; the other program's file is never written over, and no later write reaches anything.
// Files emptied, cut or made read-only, an account's or a closed transfer destination's: the
// command is refused whole and said, and nothing more is written into them.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPFileStream.h"
#include "foundation/CPNamedCommand.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompteTotaux.h"
#include "platform/win/CompteCommandJournal.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

// An account whose path is near the longest a path holds, its file replaced behind it: the kept
// pair's name gives its end up to " (conservé)", both files keep their extension and hold what was
// entered, and the text names the pair the folder holds.
TEST_F(CompteFilesReplaced, AKeptPairNearTheLongestPathKeepsBothFilesAndWhatWasEntered)
{
    const size_t folder = PStringView(Compte().folder).size();
    for (const size_t length : {240u, 249u, 253u, 255u}) {
        SCOPED_TRACE(length);
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            std::filesystem::remove(entry.path());
        const std::string name = "Madame " + std::string(length - folder - 4 - 7, 'x');
        ASSERT_EQ(FileSpecPathLength(Compte(name)), length);
        CPScriptedDialogServices dialogs;
        {
            auto compte = Open(name);
            AddCommand(*compte, 10.0);
            std::ofstream(Disk("Autre.tmp"), std::ios::binary) << "written by another program";
            std::filesystem::rename(Disk("Autre.tmp"), Disk(name + ".CPT"));
            AddCommand(*compte, 20.0);
        }
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot)) {
            const std::string file = entry.path().filename().string();
            if (file.find("(conserv") != std::string::npos)
                kept.push_back(file);
        }
        std::sort(kept.begin(), kept.end());
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0].substr(kept[0].size() - 4), ".CPT");
        EXPECT_EQ(kept[1].substr(kept[1].size() - 4), ".RSC");
        EXPECT_EQ(kept[0].substr(0, kept[0].size() - 4), kept[1].substr(0, kept[1].size() - 4));
        const std::string keptName =
            std::string(Str255::FromUtf8(kept[0].substr(0, kept[0].size() - 4)).View());
        EXPECT_LE(FileSpecPathLength(Compte(keptName)), 255u);
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].text.find("(conservé).CPT"), std::string::npos) << alerts[0].text;
        EXPECT_DOUBLE_EQ(Total(*Open(keptName)), 30.0);
    }
}

// What another program did to a file, said inside the text of a command the person named by its
// menu, holds whole: the command's name, the file and the end of the text (a long cause cut the name
// to « Nouvelles o »).
TEST_F(CompteFilesReplaced, WhatWasDoneToAFileIsSaidWholeInTheNamedCommandsText)
{
    const CPNamedCommand named(Str255::FromUtf8("Nouvelles sous-opérations"));
    CPFileSpec file = Compte(std::string(Str255::FromUtf8("Compte chèque Monsieur et Madame").View()));
    for (const CPFileStanding standing : {CPFileStanding::kReadOnly, CPFileStanding::kCut,
                                          CPFileStanding::kRewritten, CPFileStanding::kMoved}) {
        const std::string text = Str255(FilesChangedProblem(file, standing).GetMessage()).ToUtf8();
        SCOPED_TRACE(text);
        EXPECT_NE(text.find("Nouvelles sous-opérations\u00A0»"), std::string::npos);
        EXPECT_NE(text.find("Compte chèque Monsieur et Madame.CPT"), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - std::string("avant elle.").size()), "avant elle.");
    }
}

// What another program does to one file of an open pair.
struct OutsideChange {
    const char* name;
    enum Kind { kReplaced, kRemoved, kCut, kReadOnly, kRewritten } kind;
    int length;         // bytes a cut keeps; bytes a rewrite adds to the file's length
    bool older = false; // a rewrite that leaves the file's last write a day back (a copy that keeps times)
};

const OutsideChange kOutsideChanges[] = {
    {"replaced", OutsideChange::kReplaced, 0},
    {"removed", OutsideChange::kRemoved, 0},
    {"emptied", OutsideChange::kCut, 0},
    {"cut to 1 byte", OutsideChange::kCut, 1},
    {"cut to 8 bytes", OutsideChange::kCut, 8},
    {"cut to 15 bytes", OutsideChange::kCut, 15},
    {"made read-only", OutsideChange::kReadOnly, 0},
    // Another version copied over the open file, the same file written in place.
    {"rewritten in place, longer", OutsideChange::kRewritten, 700},
    {"rewritten in place at the same length", OutsideChange::kRewritten, 0},
    {"rewritten in place at the same length, older", OutsideChange::kRewritten, 0, true},
    {"rewritten in place, shorter", OutsideChange::kRewritten, -3},
};

// Where the changed file is, and when the program meets it.
enum class Place {
    kLeadAtCommand,       // the account the command is made in, met at its store
    kLeadAtClose,         // the same, met at its close
    kOpenCounterpart,     // an open account the command writes a counterpart into
    kClosedDestination,   // a closed account the command posts a transfer event into
};

class OutsideChanges : public CompteFilesReplaced {
protected:
    void TearDown() override
    {
        VRLWinCompte::SetBehindFilesHandler(nullptr);
        CompteFilesReplaced::TearDown();
    }
    // The file's bytes, or nothing when it is not there.
    std::optional<std::string> Held(const std::string& name) const
    {
        if (!std::filesystem::exists(Disk(name)))
            return std::nullopt;
        return Contents(name);
    }
    void Change(const std::string& name, const OutsideChange& change) const
    {
        switch (change.kind) {
        case OutsideChange::kReplaced:
            std::ofstream(Disk("Autre.tmp"), std::ios::binary) << "written by another program";
            std::filesystem::rename(Disk("Autre.tmp"), Disk(name));
            break;
        case OutsideChange::kRemoved:
            std::filesystem::remove(Disk(name));
            break;
        case OutsideChange::kCut:
            // The same file made shorter, as a truncating writer or a full disk leaves it.
            std::filesystem::resize_file(Disk(name), uintmax_t(change.length));
            break;
        case OutsideChange::kRewritten: {
            const auto length = int64_t(std::filesystem::file_size(Disk(name))) + change.length;
            const auto written = std::filesystem::last_write_time(Disk(name));
            // The same inode: opened, emptied and written again, as a copy over an open file does.
            std::ofstream(Disk(name), std::ios::binary | std::ios::trunc) << std::string(size_t(length), 'x');
            if (change.older)
                std::filesystem::last_write_time(Disk(name), written - std::chrono::hours(24));
            break;
        }
        case OutsideChange::kReadOnly:
            std::filesystem::permissions(Disk(name), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove);
            break;
        }
    }
    void Clear() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(mRoot)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
            std::filesystem::remove(entry.path());
        }
    }
    static inline std::vector<std::string> sBehind;
};

// Every file of an open pair or of a closed destination, under every change another program makes
// while the account is open: the changed file stays as the other program left it and the other
// files as they were, nothing of the command reaches only one account, one text says what was not
// done naming the file's account, what was entered is kept or refused with that word, no journal
// is left, and the program then makes the next command whole.
TEST_F(OutsideChanges, AFileChangedWhileOpenIsSaidAndNeverWrittenOverNorIsACommandHalfStored)
{
    const std::vector<std::pair<const char*, Place>> places = {
        {"the account of the command, at its next command", Place::kLeadAtCommand},
        {"the account of the command, at its close", Place::kLeadAtClose},
        {"an open account the command writes a counterpart into", Place::kOpenCounterpart},
        {"a closed account the command posts a transfer into", Place::kClosedDestination},
    };
    VRLWinCompte::SetBehindFilesHandler([](const CPFileSpec& compte) { sBehind.emplace_back(PStringView(compte.name)); });
    const std::string kept = std::string(Str255::FromUtf8(" (conservé)").View());
    for (const auto& [where, place] : places) {
        const bool changedIsB = place == Place::kOpenCounterpart || place == Place::kClosedDestination;
        for (const char* type : {".CPT", ".RSC"}) {
            for (const OutsideChange& change : kOutsideChanges) {
                SCOPED_TRACE(testing::Message() << (changedIsB ? "B" : "A") << type << " " << change.name << ", "
                                                << where);
                Clear();
                sBehind.clear();
                {
                    CPScriptedDialogServices quiet;
                    auto a = Open("A");
                    AddCommand(*a, 10.0);
                    auto b = Open("B");
                    AddCommand(*b, 5.0);
                }
                const std::string changedFile = std::string(changedIsB ? "B" : "A") + type;
                std::map<std::string, std::optional<std::string>> files;
                std::vector<std::string> told;
                CPScriptedDialogServices dialogs;
                {
                    auto a = Open("A");
                    auto b = place == Place::kClosedDestination ? nullptr : Open("B");
                    // The changed account's pair, and the account of the command when its store is
                    // refused because of another's files (an untouched open account writes its totals
                    // at its close).
                    std::vector<const char*> watched = {"A.CPT", "A.RSC"};
                    if (changedIsB)
                        watched.insert(watched.end(), {"B.CPT", "B.RSC"});
                    for (const char* name : watched)
                        files[name] = Held(name);
                    try {
                        if (place == Place::kLeadAtCommand) {
                            Change(changedFile, change);
                            files[changedFile] = Held(changedFile);
                            AddCommand(*a, 20.0);
                        } else if (place == Place::kLeadAtClose) {
                            Change(changedFile, change);
                            files[changedFile] = Held(changedFile);
                        } else {
                            const CompteCommandScope command(*a);
                            OperationRecord transfer = Operation(-80.0);
                            transfer.transferLink = 4343;
                            int32_t position = 0;
                            a->AddOperation(transfer, position, false);
                            if (b != nullptr) {
                                OperationRecord counterpart = Operation(80.0);
                                counterpart.transferLink = 4343;
                                b->AddOperation(counterpart, position, false);
                            } else {
                                a->PostCreationEvent(Compte("B"), transfer, true);
                            }
                            Change(changedFile, change);
                            files[changedFile] = Held(changedFile);
                        }
                    } catch (const CPException& error) {
                        told.push_back(Str255(error.GetMessage()).ToUtf8());
                    }
                }
                for (const auto& alert : dialogs.CallsOf(CPDialogCallKind::kAlert))
                    told.push_back(alert.text);
                // Every file as the other program left it or as it was.
                for (const auto& [name, bytes] : files)
                    EXPECT_TRUE(Held(name) == bytes) << name << " written after the change";
                EXPECT_FALSE(std::filesystem::exists(Disk("A.CPJ")) || std::filesystem::exists(Disk("B.CPJ")))
                    << "a journal left";
                // One text saying what was not done and naming the account; the kept pair's name is
                // said besides when the account's files were replaced or removed.
                const bool moved = change.kind == OutsideChange::kReplaced || change.kind == OutsideChange::kRemoved;
                const std::string owner = changedIsB ? "B" : "A";
                const auto naming = std::count_if(told.begin(), told.end(), [&owner](const std::string& text) {
                    return text.find("«\u00A0" + owner) != std::string::npos ||
                           text.find("« " + owner) != std::string::npos;
                });
                EXPECT_GE(naming, 1) << (told.empty() ? "nothing said" : told.front());
                // Two texts only when an open counterpart's files were replaced: its kept pair, and
                // the command that was not stored.
                const size_t texts = moved && place == Place::kOpenCounterpart ? 2 : 1;
                EXPECT_EQ(told.size(), texts) << (told.empty() ? "" : told.front());
                // What was entered: in the kept pair when the files were replaced or removed, with
                // the command when it was the account's alone; otherwise refused with the word.
                if (moved && place != Place::kClosedDestination) {
                    const std::string name = std::string(changedIsB ? "B" : "A") + kept;
                    auto keptCompte = Open(name);
                    const double before = changedIsB ? 5.0 : 10.0;
                    EXPECT_DOUBLE_EQ(Total(*keptCompte), place == Place::kLeadAtCommand ? 30.0 : before);
                }
                // Accounts whose memory the refusal left ahead of their files read them again.
                if (place == Place::kOpenCounterpart || place == Place::kClosedDestination) {
                    EXPECT_NE(std::find(sBehind.begin(), sBehind.end(), "A"), sBehind.end());
                }
                // The program makes the next command whole in an account no one touched.
                auto c = Open("C");
                AddCommand(*c, 7.0);
                c.reset();
                EXPECT_DOUBLE_EQ(Total(*Open("C")), 7.0);
                if (HasFailure())
                    return;
            }
        }
    }
}

} // namespace
