// The merge against the real engine: desktop groups written by the desktop's storage layer,
// chosen for the device as the set-up stores it, a handheld file changed as VRLPocket marks its
// changes, and the runs that carry both sides' changes across once.

#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/CompteOperations.h"
#include "model/group/GroupListSets.h"
#include "port/sys/Files.h"
#include "sync/engine/DeviceHeldNumbers.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroEngineExports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace synchromergetest {

namespace {

// A packed record field as a value: the test macros would bind a reference to it.
template <typename T> T V(T value)
{
    return value;
}

std::vector<std::string> gLog;

void RecordLog(int, short, const uint8_t* t1, const uint8_t* t2, const uint8_t* t3, const uint8_t* t4,
               const uint8_t* t5, const uint8_t* t6)
{
    std::string line;
    for (const uint8_t* t : {t1, t2, t3, t4, t5, t6}) {
        if (t == nullptr)
            break;
        line += Str255(t).ToUtf8() + "|";
    }
    gLog.push_back(line);
}

std::vector<std::string>* gTrace = nullptr;
void RecordTrace(const char* line)
{
    if (gTrace != nullptr)
        gTrace->push_back(line);
}

// A program text (Windows-1252) from a UTF-8 literal.
std::string W(std::string_view utf8)
{
    return std::string(PStringView(Str255::FromUtf8(utf8).GetPtr()));
}

int32_t Recent(int days = 3)
{
    return int32_t(std::time(nullptr)) - days * 86400;
}

struct DesktopOp {
    uint32_t number = 0;
    std::string label;
    double amount = 0;
    std::vector<std::pair<std::string, double>> lines;
    bool operator==(const DesktopOp&) const = default;
};

constexpr uint32_t kHandheldRefs = OHF_IDD_GROUPE | OHF_IDD_COMPTE | OHF_IDD_CATEGORIE | OHF_IDD_AFFECTATION |
                                   OHF_IDD_MODE | OHF_IDD_COMPTEDEST | OHF_IDD_CHEQUIER |
                                   OHF_IDD_COMPTEOPLIEE | OHF_IDD_COMPTEORIG;

class SynchroMerge : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        SynchroExports exports = EngineExports();
        exports.VRLSynchroAddLog = &RecordLog;
        SetSynchroExports(exports);
        gLog.clear();
    }
    void TearDown() override
    {
        SetSynchroExports(SynchroExports{});
        SyncEngineFixture::TearDown();
    }

    static void AddOp(VRLWinCompte* compte, std::string_view label, double amount, int32_t date,
                      const std::vector<std::pair<std::string, double>>& lines = {},
                      uint8_t state = kStateEngage, uint16_t month = 1)
    {
        OperationRecord record;
        InitOperation(record);
        record.date = StoredDate(date);
        record.amount = amount;
        record.state = state;
        const Str255 text = Text(label);
        std::memcpy(record.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        record.month = month;
        int32_t position = 0;
        compte->AddOperation(record, position, false);
        for (const auto& [lineLabel, lineAmount] : lines) {
            SousOperationRecord line;
            InitSousOperation(line);
            const Str255 lineText = Text(lineLabel);
            std::memcpy(line.label, lineText.GetPtr(), size_t(lineText.GetLength()) + 1);
            line.amount = lineAmount;
            line.month = 1;
            int32_t linePosition = 0;
            compte->AddSousOperation(position, line, linePosition);
        }
    }

    // "Famille" with the accounts Courant and Epargne, chosen for the device in `order`.
    void MakeFamille(const std::function<void(VRLUserPreferences&, std::vector<VRLWinCompte*>&)>& fill,
                     std::vector<size_t> order = {0, 1})
    {
        mIds = MakeGroupe("Famille", {{"Courant"}, {"Epargne"}}, fill);
        std::vector<std::pair<int16_t, std::string>> chosen;
        for (const size_t n : order)
            chosen.emplace_back(mIds[n], n == 0 ? "Courant" : "Epargne");
        mGroupeId = AddDeviceGroup(Groupe("Famille"), std::nullopt, chosen);
        mGroupe = ToFileId(mGroupeId);
    }

    std::string DataPath()
    {
        uint8_t path[256] = {};
        EXPECT_TRUE(VRLSynchroGetDataPath(kPlatformPocketPC, Text("D").GetPtr(), path));
        return std::string(PStringView(path));
    }
    bool Run() { return SynchroniseDataFile(kPlatformPocketPC, "D", DataPath()); }
    DazodoDataContents Pulled()
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPath(), c);
        return c;
    }
    void Push(const DazodoDataContents& c) { ASSERT_EQ(SaveDazodoDataFile(DataPath(), c), 0u); }
    std::string Bytes()
    {
        std::string bytes;
        port::ReadFileContents(DataPath(), bytes);
        return bytes;
    }

    // Every operation of each account, with its split lines, as the engine walks them.
    std::vector<std::vector<DesktopOp>> Desktop()
    {
        return WalkDesktop<DesktopOp>(mGroupeId, mIds, [](const VRLDazodoSynchroOperation& op,
                                                          const std::vector<VRLDazodoSynchroSousOp>& lines) {
            DesktopOp d{op.number, TextOf(op.label), op.amount, {}};
            for (const VRLDazodoSynchroSousOp& line : lines)
                d.lines.emplace_back(TextOf(line.label), line.amount);
            return d;
        });
    }

    // A record made on the handheld, as VRLPocket starts it.
    DazodoOperation NewOp(DazodoDataContents& c, size_t compte, std::string_view label, uint64_t montant,
                          uint8_t recette)
    {
        DazodoOperation op{};
        op.hdr.id = c.global.nextId++;
        op.hdr.flags = OHF_NEW | OHF_MODIFIED | kHandheldRefs;
        op.hdr.groupe_id = mGroupe;
        op.hdr.stamp = uint32_t(Recent(0));
        op.compte_id = ToFileId(mIds[compte]);
        op.montant = montant;
        op.recette = recette;
        op.date = uint32_t(Recent(1));
        op.date_valeur = op.date;
        op.mois = 1;
        op.etat = kEtatEngage;
        SetDazodoText(op.libelle, W(label));
        return op;
    }
    DazodoSousOperation NewLine(DazodoDataContents& c, const DazodoOperation& op, std::string_view label,
                                uint64_t montant)
    {
        DazodoSousOperation line{};
        line.hdr.id = c.global.nextId++;
        line.hdr.flags =
            OHF_NEW | OHF_MODIFIED | kHandheldRefs | (op.hdr.flags & OHF_IDD ? OHF_IDD_PRIOP : 0);
        line.hdr.groupe_id = mGroupe;
        line.hdr.stamp = op.hdr.stamp;
        line.compte_id = op.compte_id;
        line.priop_id = op.hdr.id;
        line.montant = montant;
        line.mois = 1;
        SetDazodoText(line.libelle, W(label));
        return line;
    }
    static DazodoOperation* Find(DazodoDataContents& c, std::string_view label)
    {
        for (DazodoOperation& op : c.operations) {
            if (DazodoText(op.libelle) == W(label))
                return &op;
        }
        return nullptr;
    }
    static void Change(header& h, uint32_t mark)
    {
        h.flags |= mark;
        h.stamp = uint32_t(Recent(0));
    }
    bool Logged(const std::string& line) const
    {
        return std::find(gLog.begin(), gLog.end(), line) != gLog.end();
    }

    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
    uint32_t mGroupe = 0;
};

std::vector<std::string> Labels(const std::vector<DesktopOp>& ops)
{
    std::vector<std::string> labels;
    for (const DesktopOp& op : ops)
        labels.push_back(op.label);
    return labels;
}

TEST_F(SynchroMerge, ChangesOfBothSidesCrossOnceAndRerunsApplyNothingTwice)
{
    MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        AddOp(comptes[0], "A", -10, Recent(), {{"A1", -4}, {"A2", -6}});
        AddOp(comptes[0], "B", 100, Recent());
        AddOp(comptes[0], "Ancienne", -5, 86400 * 10000, {}, kStatePointe);
        AddOp(comptes[1], "C", -20, Recent());
        Chequier chequier;
        InitChequier(chequier);
        chequier.firstNumber = 1000;
        chequier.nextOffset = 4;
        Str255 name = Str255::FromUtf8("Carnet");
        comptes[0]->GetChequiersSet().AddRecord(7, name, chequier, nullptr);
        Mode mode;
        InitMode(mode);
        Str255 carte = Str255::FromUtf8("Carte");
        comptes[0]->GetModesSet().AddRecord(8, carte, mode, nullptr);
    });
    // The first run starts from the empty working copy the engine creates.
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    ASSERT_EQ(h.groupes.size(), 1u);
    EXPECT_EQ(V(h.groupes[0].hdr.flags), kDesktopRecordFlags);
    ASSERT_EQ(h.operations.size(), 3u); // the old operation is folded into the balances
    ASSERT_EQ(h.sousOperations.size(), 2u);
    EXPECT_EQ(V(h.sousOperations[0].numero_sousop), 1);
    EXPECT_EQ(V(h.sousOperations[1].numero_sousop), 2);
    EXPECT_EQ(Find(h, "A")->nbsousop, 2u);
    EXPECT_EQ(V(h.comptes[0].solde_pointe), -500);
    EXPECT_EQ(V(h.comptes[0].solde_final), -500);
    ASSERT_EQ(h.chequiers.size(), 1u);
    EXPECT_EQ(V(h.chequiers[0].dernier), 1003u);

    // The handheld: a new operation with two lines, a change, a deletion, a changed and a
    // deleted split line, a cheque used.
    DazodoOperation n = NewOp(h, 0, "N", 2500, 0);
    h.sousOperations.push_back(NewLine(h, n, "N1", 1000));
    h.sousOperations.push_back(NewLine(h, n, "N2", 1500));
    h.operations.push_back(n);
    DazodoOperation* b = Find(h, "B");
    SetDazodoText(b->libelle, W("B modifiée"));
    b->montant = 15000;
    Change(b->hdr, OHF_MODIFIED);
    Change(Find(h, "C")->hdr, OHF_DELETED);
    h.sousOperations.push_back(NewLine(h, *Find(h, "A"), "A3", 200));
    h.sousOperations[0].montant = 300;
    Change(h.sousOperations[0].hdr, OHF_MODIFIED);
    Change(h.sousOperations[1].hdr, OHF_DELETED);
    h.chequiers[0].dernier = 1010;
    Change(h.chequiers[0].hdr, OHF_MODIFIED);
    Push(h);
    const std::string handheld = Bytes();

    // The desktop meanwhile: a new operation and a new category.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences& groupe) {
        Categorie categorie;
        InitCategorie(categorie);
        Str255 name = Str255::FromUtf8("Loisirs");
        groupe.GetCategoriesSet().AddRecord(60, name, categorie, nullptr);
        VRLWinCompte* epargne = desktop.OpenCompte(Compte("Epargne"));
        AddOp(epargne, "D", 40, Recent());
        delete epargne;
        VRLWinCompte* courant = desktop.OpenCompte(Compte("Courant"));
        Str255 renamed = Str255::FromUtf8("Carte bleue");
        courant->GetModesSet().RenameRecord(8, renamed);
        delete courant;
    });

    ASSERT_TRUE(Run());
    const auto desktop = Desktop();
    EXPECT_EQ(Labels(desktop[0]), (std::vector<std::string>{"A", "B modifiée", "Ancienne", "N"}));
    EXPECT_EQ(Labels(desktop[1]), (std::vector<std::string>{"D"}));
    EXPECT_EQ(desktop[0][1].amount, 150.0);
    EXPECT_EQ(desktop[0][0].lines, (std::vector<std::pair<std::string, double>>{{"A1", -3.0}, {"A3", -2.0}}));
    EXPECT_EQ(desktop[0][3].lines,
              (std::vector<std::pair<std::string, double>>{{"N1", -10.0}, {"N2", -15.0}}));
    EXPECT_EQ(desktop[0][3].amount, -25.0);

    const DazodoDataContents t = Pulled();
    std::vector<std::string> sent;
    for (const DazodoOperation& op : t.operations) {
        EXPECT_EQ(V(op.hdr.flags), kDesktopRecordFlags);
        sent.push_back(Str255::FromBytes(DazodoText(op.libelle)).ToUtf8());
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"A", "B modifiée", "N", "D"}));
    EXPECT_EQ(Find(const_cast<DazodoDataContents&>(t), "N")->hdr.id, desktop[0][3].number);
    EXPECT_EQ(V(t.chequiers[0].dernier), 1010u);
    bool loisirs = false;
    for (const DazodoCategorie& c : t.categories)
        loisirs |= Str255::FromBytes(DazodoText(c.nom)).ToUtf8() == "Loisirs";
    EXPECT_TRUE(loisirs);
    ASSERT_EQ(t.modes.size(), 1u);
    EXPECT_EQ(DazodoText(t.modes[0].nom), "Carte bleue");

    // Without change the next run writes the same file.
    const std::string rebuilt = Bytes();
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bytes(), rebuilt);

    // The push failed: the same handheld file comes again, and nothing is applied twice.
    ASSERT_TRUE(port::ReplaceFileContents(DataPath(), handheld) == 0);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Desktop(), desktop);
    EXPECT_EQ(Bytes(), rebuilt);

    // A run stopped after the desktop add of N, before its journal line was completed.
    const std::string journalPath = port::ToSystemPath(DataPath() + ".journal");
    std::ifstream in(journalPath);
    std::string text((std::istreambuf_iterator<char>(in)), {}), kept, line;
    std::istringstream lines(text);
    int index = -1, nIndex = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("I ", 0) == 0 && ++index >= 0 && line.find(" A ") == 1 && nIndex < 0)
            nIndex = index;
        if (line == "C " + std::to_string(nIndex) + " " + std::to_string(desktop[0][3].number))
            continue;
        kept += line + "\n";
    }
    ASSERT_GE(nIndex, 0);
    ASSERT_LT(kept.size(), text.size()); // the completion of N's add is gone
    std::ofstream(journalPath, std::ios::trunc) << kept;
    ASSERT_TRUE(port::ReplaceFileContents(DataPath(), handheld) == 0);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Desktop(), desktop);

    // Once a push replaced the device's file the journal goes.
    ClearSynchroJournal(kPlatformPocketPC, "D");
    EXPECT_FALSE(std::filesystem::exists(journalPath));
}

class SynchroMoved : public SynchroMerge, public ::testing::WithParamInterface<bool> {};

TEST_P(SynchroMoved, AMovedOperationLeavesItsOriginOnlyOnceItEnteredItsDestination)
{
    MakeFamille(
        [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
            AddOp(comptes[1], "M", -30, Recent(), {{"M1", -30}});
            AddOp(comptes[1], "Reste", -1, Recent());
        },
        GetParam() ? std::vector<size_t>{0, 1} : std::vector<size_t>{1, 0});
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    DazodoOperation* m = Find(h, "M");
    m->compteorig_id = m->compte_id;
    m->compte_id = ToFileId(mIds[0]);
    Change(m->hdr, OHF_MODIFIED);
    h.sousOperations[0].compte_id = m->compte_id;
    Push(h);
    const std::string handheld = Bytes();

    // The destination cannot be opened: the origin keeps the operation and the handheld file
    // keeps the move for the next run.
    std::filesystem::rename(mRoot / "Courant.CPT", mRoot / "Courant.moved");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Labels(Desktop()[1]), (std::vector<std::string>{"M", "Reste"}));
    VRLDazodoSynchroPrefs prefs;
    ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
    EXPECT_EQ(prefs.lastError, kSynchroErrorCompteSkipped);
    DazodoDataContents kept = Pulled();
    DazodoOperation* moved = nullptr;
    for (DazodoOperation& op : kept.operations) {
        if (op.compte_id == ToFileId(mIds[0]))
            moved = &op;
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->hdr.flags & OHF_MODIFIED);
    EXPECT_EQ(kept.operations.size(), 2u); // the origin's copy is not sent back beside it

    std::filesystem::rename(mRoot / "Courant.moved", mRoot / "Courant.CPT");
    ASSERT_TRUE(port::ReplaceFileContents(DataPath(), handheld) == 0);
    ASSERT_TRUE(Run());
    const auto desktop = Desktop();
    EXPECT_EQ(Labels(desktop[0]), (std::vector<std::string>{"M"}));
    EXPECT_EQ(desktop[0][0].lines, (std::vector<std::pair<std::string, double>>{{"M1", -30.0}}));
    EXPECT_EQ(Labels(desktop[1]), (std::vector<std::string>{"Reste"}));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, SynchroMoved, ::testing::Bool());

// An account whose every operation number is held: the desktop deleted "Effacée" after the
// handheld took it, and every other number is held by an operation deleted long ago. A deleted
// number is given again only once the only handheld set up no longer holds it.
struct UsedUpAccount {
    const char* name;
    bool secondDevice; // another handheld, set up for the group, may still hold any of them
};

class SynchroUsedUpAccount : public SynchroMerge {
protected:
    // "Courant" holding "Garde", synchronised, a second handheld "E" set up (it may hold any
    // deleted number), then every number of the file held.
    void UseUpCourantWithASecondHandheld()
    {
        MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
            AddOp(comptes[0], "Garde", -10, Recent());
        });
        AddDeviceGroup(Groupe("Famille"), std::nullopt, {{mIds[0], "Courant"}}, kPlatformPocketPC, "E");
        ASSERT_TRUE(Run());
        UseUpNumbers("Courant.CPT");
    }
    // Every number no block of the file holds is given to an operation deleted in an earlier
    // session (after the blocks, highest first, the totals snapshot dropped), the numbering
    // counter at its end.
    void UseUpNumbers(const std::string& file) const
    {
        std::string bytes = Contents(file);
        std::vector<bool> held(size_t(kLastOperationNumber) + 1, false);
        size_t end = kCompteHeaderBlockSize;
        for (; end + kStoredBlockSize <= bytes.size(); end += kStoredBlockSize) {
            OperationRecord block;
            std::memcpy(&block, bytes.data() + end, sizeof block);
            SousOperationRecord line;
            std::memcpy(&line, bytes.data() + end, sizeof line);
            if (block.header.kind == kBlockKindOperation)
                held[size_t(block.header.number)] = true;
            else if (block.header.kind == kBlockKindSousOperation)
                held[uint16_t(line.parentNumber)] = true;
            else
                break;
        }
        bytes.resize(end);
        for (int32_t number = kLastOperationNumber; number >= 1; --number) {
            if (held[size_t(number)])
                continue;
            StoredBlock block;
            OperationRecord deleted;
            deleted.header.magic = kStoredRecordMagic;
            deleted.header.kind = kBlockKindOperation;
            deleted.header.flag = kBlockDeleted;
            deleted.header.number = number;
            std::memcpy(block.bytes, &deleted, sizeof deleted);
            bytes.append(reinterpret_cast<const char*>(block.bytes), kStoredBlockSize);
        }
        const uint16_t counter = 0xFFFF;
        std::memcpy(bytes.data() + offsetof(CompteFileHeader, numberCounter), &counter, sizeof counter);
        std::ofstream(Disk(file), std::ios::binary | std::ios::trunc) << bytes;
    }
    // A new operation of Courant entered on the desktop: -1, else the code of its refusal.
    int32_t AddOnDesktop(std::string_view label)
    {
        int32_t code = -1;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            VRLWinCompte* courant = desktop.OpenCompte(Compte("Courant"));
            try {
                AddOp(courant, label, -5, Recent());
            } catch (const CPException& error) {
                code = error.GetCode();
            }
            delete courant;
        });
        return code;
    }
    static std::vector<std::string> HandheldLabels(const DazodoDataContents& c)
    {
        std::vector<std::string> labels;
        for (const DazodoOperation& op : c.operations)
            labels.push_back(Str255::FromBytes(DazodoText(op.libelle)).ToUtf8());
        return labels;
    }
    int32_t LastError()
    {
        VRLDazodoSynchroPrefs prefs;
        EXPECT_TRUE(ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs));
        return prefs.lastError;
    }
};

class SynchroUsedUp : public SynchroUsedUpAccount, public ::testing::WithParamInterface<UsedUpAccount> {};

TEST_P(SynchroUsedUp, ADeletedNumberServesAgainOnlyOnceNoHandheldHoldsItAndTheNextSyncKeepsTheNewEntry)
{
    MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        AddOp(comptes[0], "Garde", -10, Recent());
        AddOp(comptes[0], "Effacée", -20, Recent());
    });
    if (GetParam().secondDevice)
        AddDeviceGroup(Groupe("Famille"), std::nullopt, {{mIds[0], "Courant"}}, kPlatformPocketPC, "E");
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    ASSERT_NE(Find(h, "Effacée"), nullptr);
    const uint32_t effacee = Find(h, "Effacée")->hdr.id;
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        VRLWinCompte* courant = desktop.OpenCompte(Compte("Courant"));
        OperationRecord record;
        int32_t position = 0;
        if (courant->FindOperation(int32_t(effacee), record, position))
            courant->DeleteOperation(position);
        delete courant;
    });
    UseUpNumbers("Courant.CPT");

    // The handheld may still hold any deleted number: refused, before a sync.
    EXPECT_NE(AddOnDesktop("Nouvelle"), -1);
    ASSERT_TRUE(Run());
    EXPECT_EQ(HandheldLabels(Pulled()), (std::vector<std::string>{"Garde"}));
    if (GetParam().secondDevice) {
        EXPECT_NE(AddOnDesktop("Nouvelle"), -1);
        return;
    }
    // The numbers the handheld did not hold at that run serve again; "Effacée"'s not yet.
    ASSERT_EQ(AddOnDesktop("Nouvelle"), -1);
    ASSERT_TRUE(Run());
    // Once the handheld no longer holds it, "Effacée"'s too, in its own block.
    ASSERT_EQ(AddOnDesktop("Suivante"), -1);
    ASSERT_TRUE(Run());
    const auto desktop = Desktop();
    EXPECT_EQ(Labels(desktop[0]), (std::vector<std::string>{"Garde", "Suivante", "Nouvelle"}));
    ASSERT_EQ(desktop[0].size(), 3u);
    EXPECT_EQ(desktop[0][1].number, effacee);
    EXPECT_NE(desktop[0][2].number, desktop[0][0].number);
    EXPECT_NE(desktop[0][2].number, effacee);
    // The handheld holds each under its number: nothing deleted there, nothing written back.
    h = Pulled();
    EXPECT_EQ(HandheldLabels(h), (std::vector<std::string>{"Garde", "Suivante", "Nouvelle"}));
    for (size_t i = 0; i < desktop[0].size() && i < h.operations.size(); ++i)
        EXPECT_EQ(V(h.operations[i].hdr.id), desktop[0][i].number);
    EXPECT_EQ(LastError(), kSynchroErrorNone);
    const std::string pushed = Bytes();
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bytes(), pushed);
    EXPECT_EQ(Labels(Desktop()[0]), (std::vector<std::string>{"Garde", "Suivante", "Nouvelle"}));
}

// A handheld entry added by a run into a number a deletion freed, below the account's highest: a
// run stopped before the add's completion reached the journal finds it at the next run, and it is
// not added twice.
TEST_F(SynchroUsedUpAccount, AnAddIntoAFreedNumberThatAStoppedRunLeftIsFoundAndNotMadeTwice)
{
    MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        AddOp(comptes[0], "Garde", -10, Recent());
    });
    ASSERT_TRUE(Run());
    UseUpNumbers("Courant.CPT");
    ASSERT_TRUE(Run()); // the handheld holds "Garde" only: the other numbers are freed
    ASSERT_EQ(AddOnDesktop("Nouvelle"), -1);
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    h.operations.push_back(NewOp(h, 0, "Poche", 990, 0));
    Push(h);
    const std::string handheld = Bytes();
    ASSERT_TRUE(Run());
    const auto desktop = Desktop();
    ASSERT_EQ(Labels(desktop[0]), (std::vector<std::string>{"Garde", "Nouvelle", "Poche"}));
    const uint32_t poche = desktop[0][2].number;
    ASSERT_LT(poche, desktop[0][1].number) << "the add took a number below the highest";

    // Stopped after the desktop add, before its completion reached the journal.
    const std::string journalPath = port::ToSystemPath(DataPath() + ".journal");
    std::ifstream in(journalPath);
    std::string text((std::istreambuf_iterator<char>(in)), {}), kept, line;
    std::istringstream lines(text);
    while (std::getline(lines, line)) {
        const bool completion = line.rfind("C ", 0) == 0 && line.size() > std::to_string(poche).size() &&
                                line.compare(line.size() - std::to_string(poche).size() - 1,
                                             std::string::npos, " " + std::to_string(poche)) == 0;
        if (!completion)
            kept += line + "\n";
    }
    ASSERT_LT(kept.size(), text.size());
    std::ofstream(journalPath, std::ios::trunc) << kept;
    ASSERT_TRUE(port::ReplaceFileContents(DataPath(), handheld) == 0);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Desktop(), desktop);
    EXPECT_EQ(HandheldLabels(Pulled()), (std::vector<std::string>{"Garde", "Nouvelle", "Poche"}));
}

// An entry made on the handheld for an account whose every number is held (a second handheld set
// up may hold any deleted one): the desktop cannot store it, so it stays on the handheld as it was,
// marked new, run after run, and the run names the account, the entry and why.
TEST_F(SynchroUsedUpAccount, AHandheldEntryTheAccountHasNoNumberForStaysOnTheHandheldAndIsNamed)
{
    ASSERT_NO_FATAL_FAILURE(UseUpCourantWithASecondHandheld());
    DazodoDataContents h = Pulled();
    h.operations.push_back(NewOp(h, 0, "Taxi", 1230, 0));
    Push(h);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Run());
        h = Pulled();
        ASSERT_EQ(HandheldLabels(h), (std::vector<std::string>{"Garde", "Taxi"})) << run;
        EXPECT_NE(h.operations[1].hdr.flags & OHF_NEW, 0u) << run;
        EXPECT_EQ(h.operations[1].montant, 1230u) << run;
        EXPECT_EQ(Labels(Desktop()[0]), (std::vector<std::string>{"Garde"})) << run;
        EXPECT_EQ(LastError(), kSynchroErrorNotStored) << run;
        std::vector<VRLDazodoSynchroErrorAbout> abouts;
        ASSERT_TRUE(ReadDeviceErrorAbouts(kPlatformPocketPC, Text("D").GetPtr(), abouts));
        ASSERT_EQ(abouts.size(), 1u) << run;
        EXPECT_EQ(abouts[0].code, kSynchroErrorNotStored);
        EXPECT_EQ(abouts[0].reason, kSynchroReasonNoNumberLeft);
        EXPECT_EQ(std::string(PStringView(abouts[0].compte)), "Courant");
        EXPECT_EQ(std::string(PStringView(abouts[0].groupe)), "Famille");
        EXPECT_EQ(std::string(PStringView(abouts[0].left)), "\xAB\xA0Taxi\xA0\xBB");
    }
}

// Many such entries: their names run over several records of the last error, every one kept (each
// record once written replaced the one before), and a later run's records replace the earlier run's.
TEST_F(SynchroUsedUpAccount, EveryEntryNotStoredIsNamedWhenTheListSpansSeveralRecords)
{
    ASSERT_NO_FATAL_FAILURE(UseUpCourantWithASecondHandheld());
    DazodoDataContents h = Pulled();
    for (int n = 1; n <= 12; ++n)
        h.operations.push_back(NewOp(h, 0, "Taxi " + std::to_string(n), 1230, 0));
    Push(h);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Run());
        EXPECT_EQ(LastError(), kSynchroErrorNotStored) << run;
        std::vector<VRLDazodoSynchroErrorAbout> abouts;
        ASSERT_TRUE(ReadDeviceErrorAbouts(kPlatformPocketPC, Text("D").GetPtr(), abouts));
        EXPECT_GT(abouts.size(), 1u) << run;
        std::string named;
        for (const VRLDazodoSynchroErrorAbout& about : abouts)
            named += std::string(PStringView(about.left)) + ", ";
        for (int n = 1; n <= 12; ++n) {
            const std::string item = "\xAB\xA0Taxi " + std::to_string(n) + "\xA0\xBB, ";
            EXPECT_EQ(named.find(item), named.rfind(item)) << run << named;
            EXPECT_NE(named.find(item), std::string::npos) << run << named;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CompteLimit, SynchroUsedUp,
                         ::testing::Values(UsedUpAccount{"OnlyHandheld", false},
                                           UsedUpAccount{"TwoHandhelds", true}),
                         [](const ::testing::TestParamInfo<UsedUpAccount>& info) {
                             return std::string(info.param.name);
                         });

// Two handhelds, "D" and "E", both synchronised with Courant's twenty entries, then Courant's file
// cut at its sixteenth (a full disk, a crash): whichever syncs first writes back the five entries it
// holds of the lost part, under the numbers both hold; the other then finds them stored, so each
// entry is once on every side, whatever order the handhelds come in. The same with a working
// history date on Courant, its older entries in the file's history part, the cut after or inside
// that part: each entry once in the file and on each handheld, the balance right everywhere.
struct TwoHandheldsCase {
    const char* name;
    bool desktopRepairs;   // the desktop program opens the cut account first, answered Oui
    bool changedOnFirst;   // the first handheld changed "Courant 18" (in the lost part) before its sync
    std::vector<const char*> order;
    // Days before today of Courant's working history date, set once both handhelds hold the
    // entries (0: none): the entries dated before it lie in the file's history part.
    int historyDays = 0;
    // The entry the file is cut at (its block and every later one lost).
    const char* cutAt = "Courant 16";
    // The history date set before the handhelds' first syncs.
    bool historyFirst = false;
};

std::ostream& operator<<(std::ostream& out, const TwoHandheldsCase& c)
{
    return out << c.name;
}

class TwoHandheldsCut : public SynchroMerge, public ::testing::WithParamInterface<TwoHandheldsCase> {
protected:
    std::string DataPathOf(const char* device)
    {
        uint8_t path[256] = {};
        EXPECT_TRUE(VRLSynchroGetDataPath(kPlatformPocketPC, Text(device).GetPtr(), path));
        return std::string(PStringView(path));
    }
    // A whole sync of that handheld: the merge, then the push that clears its journal.
    void RunAs(const char* device)
    {
        ASSERT_TRUE(SynchroniseDataFile(kPlatformPocketPC, device, DataPathOf(device))) << device;
        ClearSynchroJournal(kPlatformPocketPC, device);
    }
    DazodoDataContents HeldBy(const char* device)
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPathOf(device), c);
        return c;
    }
    // Courant's working history date as "Date d'historique de travail…" leaves it: the account
    // copied with that date and the copy put in its place.
    void SetHistoryDate(int32_t date)
    {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte("Courant")));
            compte->SaveCopyTo(Compte("Courant histo"), nullptr, 0, date);
        });
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::rename(mRoot / (std::string("Courant histo") + type),
                                    mRoot / (std::string("Courant") + type));
    }
    // Every live operation Courant's file stores, its history part included, by label; and the
    // account's balance as the desktop opens it.
    std::map<std::string, int> StoredLabels()
    {
        std::map<std::string, int> labels;
        const std::string bytes = Contents("Courant.CPT");
        for (size_t at = kCompteHeaderBlockSize; at + kStoredBlockSize <= bytes.size();
             at += kStoredBlockSize) {
            OperationRecord block;
            std::memcpy(&block, bytes.data() + at, sizeof block);
            if (block.header.kind != kBlockKindOperation && block.header.kind != kBlockKindSousOperation)
                break;
            if (block.header.kind == kBlockKindOperation && block.header.flag == kBlockLive)
                ++labels[TextOf(block.label)];
        }
        return labels;
    }
    double DesktopBalance()
    {
        double total = 0.0;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte("Courant")));
            MontantSet balance;
            total = compte->GetBalance(balance).Total();
        });
        return total;
    }
    // Courant's balance as the handheld holds it: its final balance, which carries what it was not
    // sent, plus the entries it holds.
    double HandheldBalance(const DazodoDataContents& h) const
    {
        double total = 0.0;
        for (const DazodoCompte& compte : h.comptes)
            if (compte.hdr.id == ToFileId(mIds[0]))
                total += double(compte.solde_final) / 100.0;
        for (const DazodoOperation& op : h.operations)
            if (op.compte_id == ToFileId(mIds[0]))
                total += (op.recette ? 1.0 : -1.0) * double(op.montant) / 100.0;
        return total;
    }
};

TEST_P(TwoHandheldsCut, EachEntryWrittenBackIsOnceOnEverySideWhicheverHandheldComesFirst)
{
    const TwoHandheldsCase& c = GetParam();
    MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        for (int n = 1; n <= 20; ++n)
            AddOp(comptes[0], "Courant " + std::to_string(n), -1.0 * n, Recent(30 - n));
    });
    AddDeviceGroup(Groupe("Famille"), std::nullopt, {{mIds[0], "Courant"}, {mIds[1], "Epargne"}},
                   kPlatformPocketPC, "E");
    if (c.historyDays != 0 && c.historyFirst)
        SetHistoryDate(Recent(c.historyDays));
    RunAs("D");
    RunAs("E");
    if (c.historyDays != 0 && !c.historyFirst)
        SetHistoryDate(Recent(c.historyDays));
    double expected = -210.0;
    if (c.changedOnFirst) {
        DazodoDataContents h = HeldBy(c.order[0]);
        DazodoOperation* op = Find(h, "Courant 18");
        ASSERT_NE(op, nullptr);
        op->montant = 4500;
        Change(op->hdr, OHF_MODIFIED);
        ASSERT_EQ(SaveDazodoDataFile(DataPathOf(c.order[0]), h), 0u);
        expected += 18.0 - 45.0;
    }
    std::string bytes = Contents("Courant.CPT");
    size_t cut = 0;
    for (size_t at = kCompteHeaderBlockSize; cut == 0 && at + kStoredBlockSize <= bytes.size();
         at += kStoredBlockSize) {
        OperationRecord block;
        std::memcpy(&block, bytes.data() + at, sizeof block);
        if (block.header.kind == kBlockKindOperation && TextOf(block.label) == c.cutAt)
            cut = at;
    }
    ASSERT_NE(cut, 0u);
    bytes.resize(cut);
    std::ofstream(Disk("Courant.CPT"), std::ios::binary | std::ios::trunc) << bytes;
    if (c.desktopRepairs) {
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes();
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            delete desktop.OpenCompte(Compte("Courant"));
        });
    }
    ASSERT_LT(StoredLabels().size(), 20u) << "the cut lost nothing";
    for (const char* device : c.order) {
        RunAs(device);
        const auto desktop = Desktop();
        std::map<std::string, int> labels;
        double balance = 0.0;
        for (const DesktopOp& op : desktop[0]) {
            ++labels[op.label];
            balance += op.amount;
        }
        // The file holds each entry once, its history part included, and the desktop's balance.
        const std::map<std::string, int> stored = StoredLabels();
        ASSERT_EQ(stored.size(), 20u) << device << testing::PrintToString(stored);
        for (const auto& [label, count] : stored)
            EXPECT_EQ(count, 1) << device << " " << label;
        EXPECT_NEAR(DesktopBalance(), expected, 0.001) << device;
        // What the engine loads: the whole account, or its part from the history date on.
        for (const auto& [label, count] : labels)
            EXPECT_EQ(count, 1) << device << " " << label;
        if (c.historyDays == 0) {
            ASSERT_EQ(labels.size(), 20u) << device << testing::PrintToString(labels);
            EXPECT_NEAR(balance, expected, 0.001) << device;
        }
        // The handheld just synchronised holds what the desktop sends, each entry once, and the
        // desktop's balance.
        const DazodoDataContents h = HeldBy(device);
        std::map<std::string, int> held;
        for (const DazodoOperation& op : h.operations)
            if (op.compte_id == ToFileId(mIds[0]))
                ++held[Str255::FromBytes(DazodoText(op.libelle)).ToUtf8()];
        if (c.historyDays == 0) {
            EXPECT_EQ(held, labels) << device;
        }
        for (const auto& [label, count] : held)
            EXPECT_EQ(count, 1) << device << " holds " << label;
        EXPECT_NEAR(HandheldBalance(h), expected, 0.001) << device;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HistoryRepair, TwoHandheldsCut,
    ::testing::Values(
        TwoHandheldsCase{"EngineRepairs", false, false, {"D", "E", "D"}},
        TwoHandheldsCase{"SecondComesFirst", false, false, {"E", "D", "E"}},
        TwoHandheldsCase{"DesktopRepairs", true, false, {"D", "E", "D"}},
        TwoHandheldsCase{"ChangedOnTheFirst", false, true, {"D", "E", "D"}},
        TwoHandheldsCase{"DesktopRepairsChangedOnTheFirst", true, true, {"E", "D", "E"}},
        // Courant 1 to 9 in the history part, the cut in the part after it.
        TwoHandheldsCase{"HistoryDate", false, false, {"D", "E", "D"}, 20},
        TwoHandheldsCase{"HistoryDateSecondComesFirst", false, false, {"E", "D", "E"}, 20},
        TwoHandheldsCase{"HistoryDateDesktopRepairs", true, false, {"D", "E", "D"}, 20},
        TwoHandheldsCase{"HistoryDateDesktopRepairsSecondFirst", true, false, {"E", "D", "E"}, 20},
        // Cut inside the history part: what the file lost lies on both sides of the date.
        TwoHandheldsCase{"HistoryPartCut", false, false, {"D", "E", "D"}, 20, "Courant 5"},
        TwoHandheldsCase{"HistoryPartCutDesktopRepairs", true, false, {"D", "E", "D"}, 20, "Courant 5"},
        // The date set before the handhelds' first syncs.
        TwoHandheldsCase{"HistoryDateFirst", true, false, {"D", "E", "D"}, 20, "Courant 16", true},
        TwoHandheldsCase{"HistoryDateFirstPartCut", true, false, {"E", "D", "E"}, 20, "Courant 5", true},
        // The cut entry and the changed one dated before the history date.
        TwoHandheldsCase{
            "HistoryDateAfterTheCutChangedOnTheFirst", true, true, {"D", "E", "D"}, 12, "Courant 16"}),
    [](const ::testing::TestParamInfo<TwoHandheldsCase>& info) { return std::string(info.param.name); });

// Which handhelds are set up, which of them synchronised since a deletion, and which accounts
// they hold: a deleted number of an account whose numbers all ran out serves a new entry once no
// handheld set up may hold it, on the desktop as in a run.
struct FreedNumberCase {
    const char* name;
    std::vector<std::string> devices; // set up for Courant, each synchronised before the deletion
    std::vector<std::string> after;   // synchronised (and pushed) after it
    std::string removed;              // then taken out of the set-up (its files gone)
    bool olderDevice;                 // "D" synchronised by older code: it kept no record
    size_t compte;                    // where the entry is deleted and the new one entered
    bool freed;                       // the deleted entry's number serves the new entry
    bool refused;                     // no number serves at all
};

class SynchroFreedNumbers : public SynchroUsedUpAccount, public ::testing::WithParamInterface<FreedNumberCase> {
protected:
    void SetUp() override
    {
        SynchroUsedUpAccount::SetUp();
        // As the desktop program asks.
        VRLWinCompte::SetHandheldNumbersQuery([](const CompteIdentity& compte, std::vector<bool>& held) {
            return NumbersHandheldsMayHold(compte, held);
        });
    }
    void TearDown() override
    {
        VRLWinCompte::SetHandheldNumbersQuery(nullptr);
        SynchroUsedUpAccount::TearDown();
    }
    std::string PathOf(const std::string& device)
    {
        uint8_t path[256] = {};
        EXPECT_TRUE(VRLSynchroGetDataPath(kPlatformPocketPC, Text(device).GetPtr(), path));
        return std::string(PStringView(path));
    }
    // A run, then the push that gives the device the merged file.
    void SyncDevice(const std::string& device)
    {
        ASSERT_TRUE(SynchroniseDataFile(kPlatformPocketPC, device, PathOf(device))) << device;
        ClearSynchroJournal(kPlatformPocketPC, device);
    }
    // The device's files in the sync folder with the given type ("" every one).
    void RemoveDeviceFiles(const std::string& device, const std::string& type)
    {
        for (const auto& entry : std::filesystem::directory_iterator(Disk("config/Virelle Dazodo"))) {
            std::string extension = entry.path().extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
            if (entry.path().stem() == "PocketPC " + device && (type.empty() || extension == type))
                std::filesystem::remove(entry.path());
        }
    }
    // A new operation entered on the desktop: its number, 0 when refused.
    uint32_t Enter(size_t compte, std::string_view label)
    {
        uint32_t number = 0;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            VRLWinCompte* account = desktop.OpenCompte(Compte(compte == 0 ? "Courant" : "Epargne"));
            try {
                AddOp(account, label, -5, Recent());
                for (const OperationRecord& record : AllOperations(*account))
                    if (Str255(record.label).ToUtf8() == label)
                        number = uint32_t(record.header.number);
            } catch (const CPException&) {
            }
            delete account;
        });
        return number;
    }
};

TEST_P(SynchroFreedNumbers, ADeletedNumberServesOnceNoHandheldSetUpMayHoldIt)
{
    const FreedNumberCase& c = GetParam();
    MakeFamille(
        [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
            AddOp(comptes[0], "Garde", -10, Recent());
            AddOp(comptes[0], "Effacée", -20, Recent());
            AddOp(comptes[1], "Reste", -30, Recent());
            AddOp(comptes[1], "Ôtée", -40, Recent());
        },
        {0});
    if (std::find(c.devices.begin(), c.devices.end(), "D") == c.devices.end())
        RemoveDeviceFiles("D", "");
    for (const std::string& device : c.devices) {
        if (device != "D")
            AddDeviceGroup(Groupe("Famille"), std::nullopt, {{mIds[0], "Courant"}}, kPlatformPocketPC, device);
        SyncDevice(device);
    }
    if (c.olderDevice)
        RemoveDeviceFiles("D", ".HLD");
    const std::string file = c.compte == 0 ? "Courant" : "Epargne";
    const std::string deleted = c.compte == 0 ? "Effacée" : "Ôtée";
    uint32_t effacee = 0;
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        VRLWinCompte* account = desktop.OpenCompte(Compte(file));
        for (const OperationRecord& record : AllOperations(*account))
            if (Str255(record.label).ToUtf8() == deleted)
                effacee = uint32_t(record.header.number);
        OperationRecord record;
        int32_t position = 0;
        if (account->FindOperation(int32_t(effacee), record, position))
            account->DeleteOperation(position);
        delete account;
    });
    ASSERT_NE(effacee, 0u);
    UseUpNumbers(file + ".CPT");
    for (const std::string& device : c.after)
        SyncDevice(device);
    if (!c.removed.empty())
        RemoveDeviceFiles(c.removed, "");

    const uint32_t nouvelle = Enter(c.compte, "Nouvelle");
    if (c.refused) {
        EXPECT_EQ(nouvelle, 0u);
        return;
    }
    ASSERT_NE(nouvelle, 0u);
    EXPECT_EQ(nouvelle == effacee, c.freed) << nouvelle;
    // The account is given to the handheld (added to its choice when it held none): the new entry
    // reaches it under its number, the deleted one never, nothing written back.
    if (std::find(c.devices.begin(), c.devices.end(), "D") == c.devices.end())
        AddDeviceGroup(Groupe("Famille"), std::nullopt, {{mIds[0], "Courant"}, {mIds[1], "Epargne"}});
    else if (c.compte == 1) {
        VRLDazodoSynchroGroupeComptes items;
        for (const auto& [id, shortName] : {std::pair{mIds[0], "Courant"}, std::pair{mIds[1], "Epargne"}}) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = id;
            SetText(item.shortName, shortName);
            items.AppendItem(item);
        }
        ASSERT_TRUE(::WriteDeviceGroupAccounts(kPlatformPocketPC, Text("D").GetPtr(), mGroupeId,
                                               Groupe("Famille").name, VRLDazodoSynchroGroupeHeader{}, items));
    }
    SyncDevice("D");
    const DazodoDataContents h = Pulled();
    int found = 0;
    for (const DazodoOperation& op : h.operations) {
        const std::string label = Str255::FromBytes(DazodoText(op.libelle)).ToUtf8();
        EXPECT_NE(label, deleted);
        if (label == "Nouvelle") {
            ++found;
            EXPECT_EQ(V(op.hdr.id), nouvelle);
        }
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(LastError(), kSynchroErrorNone);
}

INSTANTIATE_TEST_SUITE_P(
    CompteLimit, SynchroFreedNumbers,
    ::testing::Values(
        // One handheld: its number serves once it synchronised past the deletion; before, the
        // numbers it never held do.
        FreedNumberCase{"OneHandheldSyncedPast", {"D"}, {"D"}, "", false, 0, true, false},
        FreedNumberCase{"OneHandheldNotSyncedSince", {"D"}, {}, "", false, 0, false, false},
        // Two handhelds: only once both synchronised past it.
        FreedNumberCase{"TwoHandheldsOneSyncedPast", {"D", "E"}, {"D"}, "", false, 0, false, false},
        FreedNumberCase{"TwoHandheldsTheOtherSyncedPast", {"D", "E"}, {"E"}, "", false, 0, false, false},
        FreedNumberCase{"TwoHandheldsBothSyncedPast", {"D", "E"}, {"D", "E"}, "", false, 0, true, false},
        // A handheld taken out of the set-up holds nothing the desktop must keep.
        FreedNumberCase{"TwoHandheldsTheOtherRemoved", {"D", "E"}, {"D"}, "E", false, 0, true, false},
        // No handheld at all, or none holding the account: at once.
        FreedNumberCase{"NoHandheld", {}, {}, "", false, 0, true, false},
        FreedNumberCase{"AccountNoHandheldSynchronises", {"D"}, {}, "", false, 1, true, false},
        FreedNumberCase{"AccountNoHandheldSynchronisesTwoHandhelds", {"D", "E"}, {}, "", false, 1, true, false},
        // A handheld synchronised by older code may hold any number of any account until its next
        // sync says what it holds.
        FreedNumberCase{"HandheldWithoutRecord", {"D"}, {}, "", true, 1, false, true},
        FreedNumberCase{"HandheldWithoutRecordSyncedPast", {"D"}, {"D"}, "", true, 0, true, false}),
    [](const ::testing::TestParamInfo<FreedNumberCase>& info) { return std::string(info.param.name); });

TEST_F(SynchroMerge, HandheldIdsNeverMeetDesktopIdsOfTheSameValue)
{
    MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        AddOp(comptes[0], "Bureau", -8, Recent(), {{"Stylos", -8}});
    });
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    const uint32_t desktopId = h.operations[0].hdr.id;

    // A handheld operation whose handheld id equals the desktop one, with its own line; and one
    // created then deleted.
    h.global.nextId = desktopId;
    DazodoOperation twin = NewOp(h, 0, "Jumelle", 500, 0);
    ASSERT_EQ(V(twin.hdr.id), desktopId);
    h.sousOperations.push_back(NewLine(h, twin, "Sienne", 500));
    h.operations.push_back(twin);
    DazodoOperation gone = NewOp(h, 0, "Effacée", 100, 1);
    gone.hdr.flags |= OHF_DELETED;
    h.operations.push_back(gone);
    Push(h);

    ASSERT_TRUE(Run());
    const auto desktop = Desktop();
    ASSERT_EQ(Labels(desktop[0]), (std::vector<std::string>{"Bureau", "Jumelle"}));
    EXPECT_EQ(desktop[0][0].lines, (std::vector<std::pair<std::string, double>>{{"Stylos", -8.0}}));
    EXPECT_EQ(desktop[0][1].lines, (std::vector<std::pair<std::string, double>>{{"Sienne", -5.0}}));
    EXPECT_TRUE(Logged("Opération|Effacée|Dazodo to Desktop|Deleted|"));
    EXPECT_TRUE(Logged("Opération|Effacée|Dazodo to Desktop|Can't be deleted|"));
}

TEST_F(SynchroMerge, TransferHalvesMadeOnTheHandheldAreLinkedByDesktopIds)
{
    MakeFamille(nullptr);
    ASSERT_TRUE(Run());
    CDazodoDataFile source, target;
    source.Data() = Pulled();
    SetDazodoText(source.Global().deviceName, "D");
    DazodoDataContents& h = source.Data();
    DazodoOperation out = NewOp(h, 0, "Vers épargne", 5000, 0);
    DazodoOperation in = NewOp(h, 1, "Depuis courant", 5000, 1);
    out.opliee_id = in.hdr.id;
    out.compteopliee_id = in.compte_id;
    in.opliee_id = out.hdr.id;
    in.compteopliee_id = out.compte_id;
    h.operations = {out, in};
    RunSynchro(kPlatformPocketPC, source, target);
    const auto desktop = Desktop();
    ASSERT_EQ(desktop[0].size(), 1u);
    ASSERT_EQ(desktop[1].size(), 1u);
    EXPECT_EQ(V(h.operations[1].opliee_id), desktop[0][0].number);
    EXPECT_TRUE(h.operations[1].hdr.flags & OHF_IDD_OPLIEE);
}

// The first day of the current month at 00:00 as a stored date (local wall-clock seconds).
int32_t FirstOfMonth()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday = 1;
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    return int32_t(timegm(&local));
}

TEST_F(SynchroMerge, TheHistoryWindowSendsRecentOperationsAndFoldsTheOthersIntoTheBalances)
{
    const int32_t first = FirstOfMonth();
    std::tm month{};
    const std::time_t firstTime = first;
    gmtime_r(&firstTime, &month);
    mIds = MakeGroupe("Famille", {{"Courant"}, {"Epargne"}},
                      [&](VRLUserPreferences&, std::vector<VRLWinCompte*>& c) {
                          // Dated before the window, with a split line budgeted in the current month: sent
                          // whole.
                          OperationRecord avant;
                          InitOperation(avant);
                          avant.date = StoredDate(first - 10 * 86400);
                          avant.amount = -12;
                          avant.month = uint16_t(month.tm_mon == 0 ? 12 : month.tm_mon);
                          int32_t position = 0;
                          c[0]->AddOperation(avant, position, false);
                          for (const double amount : {-5.0, -7.0}) {
                              SousOperationRecord line;
                              InitSousOperation(line);
                              line.amount = amount;
                              line.month = uint16_t(amount == -7.0 ? month.tm_mon + 1 : avant.month);
                              int32_t linePosition = 0;
                              c[0]->AddSousOperation(position, line, linePosition);
                          }
                          AddOp(c[1], "Pointée", -5, first - 10 * 86400, {}, kStatePointe, avant.month);
                          AddOp(c[1], "Prévue", 7, first - 20 * 86400, {}, kStatePrevu, avant.month);
                          AddOp(c[1], "Engagée", 1.005, first - 86400, {}, kStateEngage, avant.month);
                      });
    mGroupeId = AddDeviceGroup(Groupe("Famille"), 0, {{mIds[0], "Courant"}, {mIds[1], "Epargne"}});
    mGroupe = ToFileId(mGroupeId);
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    ASSERT_EQ(h.operations.size(), 1u);
    EXPECT_EQ(V(h.operations[0].nbsousop), 2u);
    EXPECT_EQ(V(h.operations[0].montant), 1200u);
    EXPECT_EQ(V(h.operations[0].recette), 0);
    ASSERT_EQ(h.comptes.size(), 2u);
    EXPECT_EQ(V(h.comptes[1].solde_pointe), -500);
    EXPECT_EQ(V(h.comptes[1].solde_reel), -399); // 1.005 is kept to two decimals, half away from zero
    EXPECT_EQ(V(h.comptes[1].solde_final), 301);
    ASSERT_FALSE(h.devises.empty());
    EXPECT_EQ(V(h.devises[0].base), 1.0);
    EXPECT_EQ(V(h.devises[0].taux), 1.0);

    // The handheld's own fields of a group record it already has stay; the desktop's are renewed.
    h.groupes[0].reserved29[0] = 0x42;
    h.groupes[0].hdr.stamp = 77;
    SetDazodoText(h.groupes[0].nom, "Ancien nom bien plus long");
    Push(h);
    ASSERT_TRUE(Run());
    const DazodoDataContents t = Pulled();
    EXPECT_EQ(t.groupes[0].reserved29[0], 0x42);
    EXPECT_EQ(V(t.groupes[0].hdr.stamp), 77u);
    EXPECT_EQ(DazodoText(t.groupes[0].nom), "Famille");
}

// Every date of the desktop's window reaches the handheld as the desktop holds it, or, before the
// history window (1950-1969 as well as 1970), in the account's opening balances: the handheld's
// balance is the desktop's, and the desktop's operations come back from the run unchanged.
// The engine's from-date of a group whose settings cannot be read: 0, every operation sent.
bool NthGroupeWithoutSettings(int n, short* groupeId, uint32_t* fromDate)
{
    const bool found = EngineExports().VRLSynchroGetNthGroupe(n, groupeId, fromDate);
    if (fromDate != nullptr)
        *fromDate = 0;
    return found;
}

// Over the whole window, with the group's months and with settings that cannot be read (a
// from-date of 0, which sends everything): each operation reaches the handheld on its own day, or
// stays on the desktop in the opening balances, said once for the account with its oldest day.
TEST_F(SynchroMerge, DatesOfTheWholeWindowReachTheHandheldAsTheDesktopHoldsThem)
{
    struct Row {
        const char* label;
        int32_t date;
        int32_t pointedDate; // 0: not pointé
        bool sent;           // an entry of the handheld, else in the opening balances
    };
    const std::vector<Row> rows = {
        {"01/01/1950", MakeDate(1, 1, 1950), 0, false},
        {"15/03/1960 pointée ce mois", MakeDate(15, 3, 1960), Recent(2), true},
        {"15/03/1960", MakeDate(15, 3, 1960) + 11 * 3600, 0, false},
        {"31/12/1969 23:59:59", MakeDate(31, 12, 1969) + 86399, 0, false},
        {"01/01/1970", MakeDate(1, 1, 1970), 0, false},
        {"19/01/2038", MakeDate(19, 1, 2038), 0, true},
        {"20/01/2038", MakeDate(20, 1, 2038), 0, true},
        {"06/02/2040 06:28:15", MakeDate(6, 2, 2040) + 23295, 0, true},
        {"06/02/2040 06:28:16", MakeDate(6, 2, 2040) + 23296, 0, true},
        {"15/03/2040", MakeDate(15, 3, 2040), 0, true},
        {"31/12/2049", MakeDate(31, 12, 2049), 0, true},
        {"06/02/2086", MakeDate(6, 2, 2086), 0, true},
    };
    MakeFamille([&](VRLUserPreferences&, std::vector<VRLWinCompte*>& c) {
        double amount = -1.0;
        for (const Row& row : rows) {
            OperationRecord record;
            InitOperation(record);
            record.date = StoredDate(row.date);
            record.pointedDate = StoredDate(row.pointedDate);
            record.state = row.pointedDate != 0 ? kStatePointe : kStateEngage;
            record.amount = amount;
            amount *= 2;
            const Str255 text = Text(row.label);
            std::memcpy(record.label, text.GetPtr(), size_t(text.GetLength()) + 1);
            record.month = uint16_t(GetMonthOfDate(row.date));
            int32_t position = 0;
            c[0]->AddOperation(record, position, false);
        }
    });
    const std::vector<std::vector<DesktopOp>> before = Desktop();
    for (const bool settingsRead : {true, false}) {
        SCOPED_TRACE(settingsRead ? "the group's window" : "settings unreadable: from-date 0");
        SynchroExports exports = EngineExports();
        if (!settingsRead)
            exports.VRLSynchroGetNthGroupe = &NthGroupeWithoutSettings;
        SetSynchroExports(exports);
        std::vector<std::string> trace;
        SetSyncTraceSink(&RecordTrace);
        gTrace = &trace;
        ASSERT_TRUE(Run());
        SetSyncTraceSink(nullptr);
        gTrace = nullptr;
        SetSynchroExports(EngineExports());
        const DazodoDataContents h = Pulled();
        std::map<std::string, uint32_t> sentDates;
        int64_t handheldBalance = 0;
        for (const DazodoOperation& op : h.operations) {
            sentDates[DazodoText(op.libelle)] = V(op.date);
            handheldBalance += V(op.recette) ? int64_t(V(op.montant)) : -int64_t(V(op.montant));
        }
        ASSERT_FALSE(h.comptes.empty());
        handheldBalance += V(h.comptes[0].solde_final);
        int64_t desktopBalance = 0;
        for (const DesktopOp& op : before[0])
            desktopBalance += int64_t(std::llround(op.amount * 100));
        int kept = 0;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.label);
            const auto sent = sentDates.find(W(row.label));
            ASSERT_EQ(sent != sentDates.end(), row.sent || !settingsRead);
            if (sent != sentDates.end()) {
                EXPECT_EQ(sent->second, uint32_t(row.date));
            }
            kept += sent == sentDates.end() ? 1 : 0;
        }
        EXPECT_EQ(handheldBalance, desktopBalance);
        const std::string told = "account \"Courant\": " + std::to_string(kept) +
                                 " operations older than the handheld's window (from ";
        const auto line = std::find_if(trace.begin(), trace.end(),
                                       [&](const std::string& l) { return l.find(told) != std::string::npos; });
        EXPECT_EQ(line != trace.end(), kept > 0) << told;
        if (line != trace.end()) {
            EXPECT_NE(line->find("the oldest is of 01/01/1950"), std::string::npos) << *line;
        }
        EXPECT_EQ(Desktop(), before);
    }
}

TEST_F(SynchroMerge, AGroupThatCannotBeOpenedKeepsItsHandheldRecordsForTheNextRun)
{
    MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        AddOp(comptes[0], "A", -1, Recent());
    });
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    h.operations.push_back(NewOp(h, 1, "Hors ligne", 700, 1));
    Push(h);
    const std::string handheld = Bytes();

    std::filesystem::rename(mRoot / "Famille.GDC", mRoot / "Famille.away");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bytes(), handheld); // every record as pulled, marks included
    VRLDazodoSynchroPrefs prefs;
    ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
    EXPECT_EQ(prefs.lastError, kSynchroErrorGroupeSkipped);

    std::filesystem::rename(mRoot / "Famille.away", mRoot / "Famille.GDC");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Labels(Desktop()[1]), (std::vector<std::string>{"Hors ligne"}));
}

TEST_F(SynchroMerge, ADamagedPulledFileIsRefusedBeforeTheMerge)
{
    MakeFamille([](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        AddOp(comptes[0], "A", -1, Recent());
    });
    ASSERT_TRUE(Run());
    DazodoDataContents h = Pulled();
    Change(h.operations[0].hdr, OHF_DELETED);
    Push(h);
    const std::string whole = Bytes();
    std::map<std::string, std::string> before;
    for (const char* name : {"Famille.GDC", "Courant.CPT", "Epargne.CPT"})
        before[name] = Contents(name);
    for (const std::string& damaged : {whole.substr(0, whole.size() - 100), whole.substr(0, 300)}) {
        ASSERT_EQ(port::ReplaceFileContents(DataPath(), damaged), 0u);
        EXPECT_FALSE(Run());
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(Contents(name), bytes) << name;
        EXPECT_EQ(Bytes(), damaged);
    }
    VRLDazodoSynchroPrefs prefs;
    ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
    EXPECT_EQ(prefs.lastError, kSynchroErrorDataFileUnreadable);
    ASSERT_EQ(port::ReplaceFileContents(DataPath(), whole.substr(0, whole.size() - 100)), 0u);
    EXPECT_FALSE(Run());
    ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
    EXPECT_EQ(prefs.lastError, kSynchroErrorDataFileDamaged);
}


// A list entry the handheld picked names the entry of its operation's own account: the group's
// list and the other account's hold the same ids for other entries (ids come from the clock,
// lists made together share them). The entry as the desktop now holds it (renamed: itself;
// deleted: none, said; merged: the entry it was merged into, said; deleted and made again: the
// new one of its name), from either of two handhelds, for an operation's category, a split
// line's, an affectation, a mode, and a new entry's category.
class SynchroReferences : public SynchroMerge {
protected:
    enum class Kind { kCategorie, kLineCategorie, kAffectation, kMode, kNewCategorie };
    enum class Done { kNothing, kRenamed, kDeleted, kMerged, kMadeAgain };
    enum class Holder { kNone, kGroupe, kOtherCompte };
    struct Row {
        Kind kind;
        Done done;
        Holder holder;
        int device; // 0 "D", 1 "E": the other handheld syncs between the desktop's change and it
        int16_t base; // the entry picked; base + 1 the look-alike, + 2 the merge's target, + 3 made again
        size_t own() const { return holder == Holder::kOtherCompte ? 1 : 0; }
        std::string label() const { return "R" + std::to_string(base); }
        int16_t expected() const
        {
            switch (done) {
            case Done::kNothing:
            case Done::kRenamed:
                return base;
            case Done::kDeleted:
                return 0;
            case Done::kMerged:
                return int16_t(base + 2);
            case Done::kMadeAgain:
                return int16_t(base + 3);
            }
            return -1;
        }
        std::string expectedName() const
        {
            const std::string n = std::to_string(base);
            switch (done) {
            case Done::kNothing:
                return "E" + n;
            case Done::kRenamed:
                return "Renomm\xC3\xA9 " + n;
            case Done::kDeleted:
                return "";
            case Done::kMerged:
                return "Cible " + n;
            case Done::kMadeAgain:
                return "E" + n;
            }
            return "";
        }
    };
    static std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        int16_t base = 1000;
        for (const Kind kind : {Kind::kCategorie, Kind::kLineCategorie, Kind::kAffectation, Kind::kMode,
                                Kind::kNewCategorie})
            for (const Done done : {Done::kNothing, Done::kRenamed, Done::kDeleted, Done::kMerged, Done::kMadeAgain})
                for (const Holder holder : {Holder::kNone, Holder::kGroupe, Holder::kOtherCompte})
                    for (const int device : {0, 1}) {
                        rows.push_back({kind, done, holder, device, base});
                        base = int16_t(base + 4);
                    }
        return rows;
    }
    static std::string What(const Row& r)
    {
        static const char* const kinds[] = {"category", "split line's category", "affectation", "mode",
                                            "new entry's category"};
        static const char* const dones[] = {"nothing", "renamed", "deleted", "merged", "made again"};
        static const char* const holders[] = {"no other list", "the group's list", "the other account's list"};
        return std::string(kinds[int(r.kind)]) + ", " + dones[int(r.done)] + ", same id in " +
               holders[int(r.holder)] + ", handheld " + (r.device == 0 ? "D" : "E");
    }
    static bool IsCategorie(Kind kind) { return kind != Kind::kAffectation && kind != Kind::kMode; }
    static VRLCompte::IndexKindId ListOf(Kind kind)
    {
        return kind == Kind::kAffectation ? VRLCompte::IndexKindId::kAffectation
               : kind == Kind::kMode      ? VRLCompte::IndexKindId::kMode
                                          : VRLCompte::IndexKindId::kCategorie;
    }
    template <typename Owner> static CPResourceSet& SetOf(Owner& owner, Kind kind)
    {
        if (kind == Kind::kAffectation)
            return owner.GetAffectationsSet();
        if (kind == Kind::kMode)
            return owner.GetModesSet();
        return owner.GetCategoriesSet();
    }
    static void Add(CPResourceSet& set, Kind kind, int16_t id, std::string_view name)
    {
        Str255 text = Text(name);
        if (kind == Kind::kMode) {
            Mode mode;
            InitMode(mode);
            set.AddRecord(id, text, &mode, sizeof(mode), nullptr);
        } else if (kind == Kind::kAffectation) {
            Affectation affectation{};
            set.AddRecord(id, text, &affectation, sizeof(affectation), nullptr);
        } else {
            Categorie categorie{};
            categorie.kind = 1;
            set.AddRecord(id, text, &categorie, sizeof(categorie), nullptr);
        }
    }
    static void Rename(VRLCompte& compte, Kind kind, int16_t id, std::string_view name)
    {
        const Str255 text = Text(name);
        if (kind == Kind::kAffectation)
            compte.RenameAffectation(id, text);
        else if (kind == Kind::kMode)
            compte.RenameMode(id, text);
        else
            compte.RenameCategorie(id, text);
    }
    std::string DataPathOf(std::string_view device)
    {
        uint8_t path[256] = {};
        EXPECT_TRUE(VRLSynchroGetDataPath(kPlatformPocketPC, Text(device).GetPtr(), path));
        return std::string(PStringView(path));
    }
    bool RunOn(int device)
    {
        const char* name = device == 0 ? "D" : "E";
        return SynchroniseDataFile(kPlatformPocketPC, name, DataPathOf(name));
    }
    DazodoDataContents PulledOf(int device)
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPathOf(device == 0 ? "D" : "E"), c);
        return c;
    }
    void PushTo(int device, const DazodoDataContents& c)
    {
        ASSERT_EQ(SaveDazodoDataFile(DataPathOf(device == 0 ? "D" : "E"), c), 0u);
    }
    // The handheld's name of the entry `id` of the account's list, "" when it holds none.
    static std::string HandheldName(const DazodoDataContents& c, Kind kind, uint32_t compte, uint32_t id)
    {
        const auto find = [&](const auto& records) -> std::string {
            for (const auto& r : records)
                if (V(r.compte_id) == compte && V(r.hdr.id) == id)
                    return DazodoText(r.nom);
            return "";
        };
        return kind == Kind::kAffectation ? find(c.affectations) : kind == Kind::kMode ? find(c.modes)
                                                                                       : find(c.categories);
    }
    // The reference the handheld's or the desktop's record of the row holds.
    static uint32_t HandheldReference(const DazodoDataContents& c, const Row& r)
    {
        const std::string label = W(r.label());
        for (const DazodoOperation& op : c.operations) {
            if (DazodoText(op.libelle) != label)
                continue;
            if (r.kind == Kind::kLineCategorie) {
                for (const DazodoSousOperation& line : c.sousOperations)
                    if (V(line.priop_id) == V(op.hdr.id) && V(line.compte_id) == V(op.compte_id))
                        return V(line.categorie_id);
                return ~0u;
            }
            return r.kind == Kind::kAffectation ? V(op.affectation_id)
                   : r.kind == Kind::kMode      ? V(op.mode_id)
                                                : V(op.categorie_id);
        }
        return ~0u;
    }
};

TEST_F(SynchroReferences, AnEntryPickedOnAHandheldIsTheOneOfItsOwnAccountsListAsTheDesktopNowHoldsIt)
{
    const std::vector<Row> rows = Rows();
    MakeFamille([&](VRLUserPreferences& groupe, std::vector<VRLWinCompte*>& c) {
        for (const Row& r : rows) {
            const std::string n = std::to_string(r.base);
            VRLWinCompte& own = *c[r.own()];
            CPResourceSet& list = SetOf(own, r.kind);
            Add(list, r.kind, r.base, "E" + n);
            Add(list, r.kind, int16_t(r.base + 1), "Leurre " + n);
            Add(list, r.kind, int16_t(r.base + 2), "Cible " + n);
            // The same id in another list, for another entry whose name the own list also holds.
            if (r.holder == Holder::kGroupe)
                Add(SetOf(groupe, r.kind), r.kind, r.base, "Leurre " + n);
            else if (r.holder == Holder::kOtherCompte)
                Add(SetOf(*c[0], r.kind), r.kind, r.base, "Leurre " + n);
            if (r.kind != Kind::kNewCategorie)
                AddOp(&own, r.label(), -5, Recent(),
                      r.kind == Kind::kLineCategorie ? std::vector<std::pair<std::string, double>>{{r.label() + "L", -5}}
                                                     : std::vector<std::pair<std::string, double>>{});
        }
    });
    const int16_t groupeE = AddDeviceGroup(Groupe("Famille"), std::nullopt,
                                           {{mIds[0], "Courant"}, {mIds[1], "Epargne"}}, kPlatformPocketPC, "E");
    const uint32_t groupes[2] = {mGroupe, ToFileId(groupeE)};
    ASSERT_TRUE(RunOn(0));
    ASSERT_TRUE(RunOn(1));
    // Each handheld picks its rows' entries from the lists it holds.
    for (int device = 0; device < 2; ++device) {
        DazodoDataContents h = PulledOf(device);
        mGroupe = groupes[device];
        for (const Row& r : rows) {
            if (r.device != device)
                continue;
            const uint32_t compte = ToFileId(mIds[r.own()]);
            ASSERT_EQ(HandheldName(h, r.kind, compte, uint32_t(r.base)), "E" + std::to_string(r.base)) << What(r);
            if (r.kind == Kind::kNewCategorie) {
                DazodoOperation op = NewOp(h, r.own(), r.label(), 500, 0);
                op.categorie_id = uint32_t(r.base);
                h.operations.push_back(op);
                continue;
            }
            DazodoOperation* op = Find(h, r.label());
            ASSERT_NE(op, nullptr) << What(r);
            const uint16_t field =
                r.kind == Kind::kAffectation ? kChangedAffectation : r.kind == Kind::kMode ? kChangedMode
                                                                                           : kChangedCategorie;
            if (r.kind == Kind::kLineCategorie) {
                for (DazodoSousOperation& line : h.sousOperations)
                    if (V(line.priop_id) == V(op->hdr.id) && V(line.compte_id) == V(op->compte_id)) {
                        line.categorie_id = uint32_t(r.base);
                        Change(line.hdr, OHF_MODIFIED);
                        line.changed = uint16_t(field | kChangedKnown);
                    }
                continue;
            }
            if (r.kind == Kind::kAffectation)
                op->affectation_id = uint32_t(r.base);
            else if (r.kind == Kind::kMode)
                op->mode_id = uint32_t(r.base);
            else
                op->categorie_id = uint32_t(r.base);
            Change(op->hdr, OHF_MODIFIED);
            op->changed = uint16_t(field | kChangedKnown);
        }
        PushTo(device, h);
    }
    mGroupe = groupes[0];
    // Meanwhile in Virelle.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> comptes[2] = {std::unique_ptr<VRLWinCompte>(desktop.OpenCompte(Compte("Courant"))),
                                                    std::unique_ptr<VRLWinCompte>(desktop.OpenCompte(Compte("Epargne")))};
        for (const Row& r : rows) {
            const std::string n = std::to_string(r.base);
            VRLWinCompte& own = *comptes[r.own()];
            switch (r.done) {
            case Done::kNothing:
                break;
            case Done::kRenamed:
                Rename(own, r.kind, r.base, "Renomm\xC3\xA9 " + n);
                break;
            case Done::kDeleted:
                SetOf(own, r.kind).RemoveRecordById(r.base);
                break;
            case Done::kMerged:
                Rename(own, r.kind, r.base, "Cible " + n);
                break;
            case Done::kMadeAgain:
                SetOf(own, r.kind).RemoveRecordById(r.base);
                Add(SetOf(own, r.kind), r.kind, int16_t(r.base + 3), "E" + n);
                break;
            }
        }
    });
    std::vector<std::string> trace;
    SetSyncTraceSink(&RecordTrace);
    gTrace = &trace;
    // D syncs, then E, which has not synced since the desktop's change.
    ASSERT_TRUE(RunOn(0));
    ASSERT_TRUE(RunOn(1));
    SetSyncTraceSink(nullptr);
    gTrace = nullptr;
    const auto said = [&](const std::string& text) {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> comptes[2] = {std::unique_ptr<VRLWinCompte>(desktop.OpenCompte(Compte("Courant"))),
                                                    std::unique_ptr<VRLWinCompte>(desktop.OpenCompte(Compte("Epargne")))};
        for (const Row& r : rows) {
            SCOPED_TRACE(What(r));
            VRLWinCompte& own = *comptes[r.own()];
            int found = 0;
            for (const OperationRecord& op : AllOperations(own)) {
                if (TextOf(op.label) != r.label())
                    continue;
                ++found;
                int16_t held = r.kind == Kind::kAffectation ? op.affectationId
                               : r.kind == Kind::kMode      ? op.modeId
                                                            : op.categoryId;
                if (r.kind == Kind::kLineCategorie) {
                    SousOperationRecord line;
                    int32_t at = 0;
                    ASSERT_TRUE(own.GetFirstSousOperation(op.header.number, line, at));
                    held = line.categoryId;
                }
                EXPECT_EQ(held, r.expected());
            }
            EXPECT_EQ(found, 1);
            const std::string word = IsCategorie(r.kind) ? "category" : r.kind == Kind::kMode ? "mode" : "affectation";
            const std::string traced = r.kind == Kind::kLineCategorie ? r.label() + "L" : r.label();
            const std::string told = "\"" + traced + "\": the handheld's " + word + " \"E" +
                                     std::to_string(r.base) +
                                     "\" is no longer in the account (merged or deleted in Virelle): ";
            if (r.done == Done::kDeleted) {
                EXPECT_TRUE(said(told + "it has none"));
            } else if (r.done == Done::kMerged) {
                EXPECT_TRUE(said(told + "it was merged into \"Cible " + std::to_string(r.base) + "\", which is taken"));
            } else if (r.done == Done::kMadeAgain) {
                EXPECT_TRUE(said(told + "the account's " + word + " of that name is taken"));
            } else {
                EXPECT_FALSE(said("\"" + traced + "\": the handheld's "));
            }
        }
    });
    // Both handhelds then hold the entry by the desktop's id and name.
    for (int device = 0; device < 2; ++device) {
        ASSERT_TRUE(RunOn(device));
        const DazodoDataContents h = PulledOf(device);
        for (const Row& r : rows) {
            SCOPED_TRACE(What(r) + " on " + (device == 0 ? "D" : "E"));
            EXPECT_EQ(HandheldReference(h, r), uint32_t(r.expected()));
            if (r.expected() != 0) {
                EXPECT_EQ(HandheldName(h, r.kind, ToFileId(mIds[r.own()]), uint32_t(r.expected())),
                          W(r.expectedName()));
            }
        }
    }
}

} // namespace

}  // namespace synchromergetest
