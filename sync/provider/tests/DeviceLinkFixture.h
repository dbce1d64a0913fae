#pragma once
// The device link against the real engine and an emulated device: the group "Famille" with its
// account "Courant" on the desktop, the device library installed under "\\Windows", VRLPocket's
// window answering the save and reload requests, and the run of a whole sync.

#include "foundation/CPFileStream.h"
#include "port/device/DeviceRapi.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/sys/Files.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroEngineExports.h"
#include "sync/provider/datafile/DazodoDataFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace device_link {

namespace dev = port::device;

// The error codes the engine stored during the test.
inline std::vector<int> gErrors;

inline void RecordError(uint16_t platform, const uint8_t* device, int code)
{
    gErrors.push_back(code);
    VRLSynchroError(platform, device, code);
}

// The trace lines of the runs that a test records.
inline std::vector<std::string> gTrace;

inline void RecordTrace(const char* line)
{
    gTrace.emplace_back(line);
}

inline bool Traced(std::string_view part)
{
    for (const std::string& line : gTrace)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// A transfer with its counterpart as the register makes them: `transfer` in `from` names `to` as
// its destination under `link`, and `counterpart`, on its day, carries the link in `to`.
inline void AddTransferPair(VRLWinCompte& from, VRLWinCompte& to, OperationRecord transfer,
                            OperationRecord counterpart, int32_t link)
{
    CPFileSpec file;
    to.GetFileSpec(file);
    Str255 name;
    to.GetFileName(name);
    int16_t target = 0;
    CompteTarget record{};
    ASSERT_TRUE(from.AddTarget(file, name, target, record));
    transfer.targetId = target;
    transfer.transferLink = link;
    counterpart.date = transfer.date;
    counterpart.counterpartNumber = link;
    int32_t position = 0;
    from.AddOperation(transfer, position, false);
    to.AddOperation(counterpart, position, false);
}

inline std::string W(std::string_view utf8)
{
    return std::string(PStringView(Str255::FromUtf8(utf8).GetPtr()));
}

// The engine calls that change desktop files, each a point where a test may stop the process.
inline SynchroExports CountedExports()
{
    SynchroExports e = EngineExports();
    e.VRLSynchroError = &RecordError;
    e.VRLSynchroAddOperation = [](int g, int c, VRLDazodoSynchroOperation* op, int* n) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroAddOperation(g, c, op, n);
        port::device::CountFaultPoint();
        return done;
    };
    e.VRLSynchroModifyOperation = [](int g, int c, VRLDazodoSynchroOperation* op) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroModifyOperation(g, c, op);
        port::device::CountFaultPoint();
        return done;
    };
    e.VRLSynchroSettlePair = [](int g, int c, VRLDazodoSynchroOperation* op) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroSettlePair(g, c, op);
        port::device::CountFaultPoint();
        return done;
    };
    e.VRLSynchroDeleteOperation = [](int g, int c, unsigned int id) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroDeleteOperation(g, c, id);
        port::device::CountFaultPoint();
        return done;
    };
    e.VRLSynchroAddSousOperation = [](int g, int c, unsigned int op, VRLDazodoSynchroSousOp* line, int* n) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroAddSousOperation(g, c, op, line, n);
        port::device::CountFaultPoint();
        return done;
    };
    e.VRLSynchroModifySousOperation = [](int g, int c, unsigned int op, VRLDazodoSynchroSousOp* line) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroModifySousOperation(g, c, op, line);
        port::device::CountFaultPoint();
        return done;
    };
    e.VRLSynchroDeleteSousOperation = [](int g, int c, unsigned int op, unsigned int id) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroDeleteSousOperation(g, c, op, id);
        port::device::CountFaultPoint();
        return done;
    };
    e.VRLSynchroSetCompteChequier = [](int g, int c, const VRLDazodoSynchroChequier& chequier) {
        port::device::CountFaultPoint();
        const bool done = VRLSynchroSetCompteChequier(g, c, chequier);
        port::device::CountFaultPoint();
        return done;
    };
    return e;
}

class DeviceLink : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        SynchroExports exports = EngineExports();
        exports.VRLSynchroError = &RecordError;
        SetSynchroExports(exports);
        gErrors.clear();
        ::setenv("VIRELLE_DEVICE_FOLDER", (mRoot / "device").c_str(), 1);
        mDevice = mRoot / "device" / "fs";
        std::filesystem::create_directories(mDevice / "Windows");
        std::filesystem::create_directories(mDevice / "Program Files" / "VRLPocket");
        std::filesystem::copy_file(VRLDAZODOSYNCDLL_LIBRARY, mDevice / "Windows" / "vrldazodosyncdll.dll");
        dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "SOFTWARE\\Apps\\Ostrel Editions VRLPocket",
                                     "InstlDir", "\\Program Files\\VRLPocket");
        dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", "D");
        mIds = MakeGroupe("Famille", GroupeComptes(),
                          [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
                              OperationRecord record;
                              InitOperation(record);
                              record.date = StoredDate(int32_t(std::time(nullptr)) - 86400);
                              record.amount = -12.5;
                              record.state = kStateEngage;
                              const Str255 label = Str255::FromUtf8("Boulangerie");
                              std::memcpy(record.label, label.GetPtr(), size_t(label.GetLength()) + 1);
                              int32_t position = 0;
                              comptes[0]->AddOperation(record, position, false);
                          });
        std::vector<std::pair<int16_t, std::string>> chosen;
        for (size_t n = 0; n < mIds.size(); ++n)
            chosen.emplace_back(mIds[n], GroupeComptes()[n].name);
        mGroupeId = AddDeviceGroup(Groupe("Famille"), std::nullopt, chosen);
    }
    // The accounts of the group "Famille", all chosen for the device; the first holds "Boulangerie".
    virtual std::vector<CompteSpec> GroupeComptes() const { return {{"Courant"}}; }
    void TearDown() override
    {
        CPFileStream::SetWritePointHook(nullptr);
        mWindow.reset();
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        SetSynchroExports(SynchroExports{});
        SyncEngineFixture::TearDown();
    }

    // VRLPocket's window: records the codes, answers `saveAnswer` to a save.
    void StartPocket(intptr_t saveAnswer = 1)
    {
        mWindow = std::make_unique<dev::DeviceWindowChannel>(
            "VRLPocket", [this, saveAnswer](uint32_t code, std::string_view) {
                mCodes.push_back(int(code));
                return code == 0 ? saveAnswer : intptr_t(0);
            });
    }
    static void Run()
    {
        CSyncSession session;
        session.Connect();
        session.PullDataFile();
        session.Synchronise();
        session.PushDataFile();
        session.Finish();
        EXPECT_FALSE(dev::RapiLinkUp());
    }
    // A run in a child process, killed at that counted point; false when it ended before it.
    static bool RunKilledAtPoint(long point)
    {
        const pid_t child = ::fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            ::setenv("VIRELLE_DEVICE_KILL_AT", std::to_string(point).c_str(), 1);
            Run();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status))
            return false;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    std::filesystem::path DataFile() const
    {
        return mDevice / "Program Files" / "VRLPocket" / "VRLDazodoData.vrl";
    }
    std::string DataBytes() const { return Contents(DataFile().lexically_relative(mRoot).string()); }
    DazodoDataContents Handheld() const
    {
        DazodoDataContents c;
        EXPECT_EQ(LoadDazodoDataFile(port::FromSystemPath(DataFile().string()), c).result, 0);
        return c;
    }

    // How many operations and split lines of the account carry each label, as the engine walks them.
    struct Walked {
        std::map<std::string, int> operations;
        std::map<std::string, int> lines;
        std::map<std::string, double> amounts; // the last one walked of each label
        std::map<std::string, int> states;
    };
    Walked Walk()
    {
        Walked found;
        EXPECT_TRUE(Init());
        VRLDazodoSynchroGroupe groupe;
        int g = 0;
        VRLDazodoSynchroCompte compte;
        int c = 0;
        if (VRLSynchroOpenGroupe(mGroupeId, &groupe, &g) &&
            VRLSynchroOpenCompte(mGroupeId, g, mIds[0], &compte, &c)) {
            VRLDazodoSynchroOperation op;
            int cursor = 0;
            for (bool more = VRLSynchroGetFirstOperation(g, c, &op, &cursor); more;
                 more = VRLSynchroGetNextOperation(g, c, &op, &cursor)) {
                ++found.operations[TextOf(op.label)];
                found.amounts[TextOf(op.label)] = op.amount;
                found.states[TextOf(op.label)] = op.state;
                VRLDazodoSynchroSousOp line;
                int lc = 0;
                for (bool l = VRLSynchroGetFirstSousOperation(g, c, cursor, op, &line, &lc); l;
                     l = VRLSynchroGetNextSousOperation(g, c, cursor, op, &line, &lc)) {
                    ++found.lines[TextOf(line.label)];
                    found.amounts[TextOf(line.label)] = line.amount;
                }
            }
            VRLSynchroCloseCompte(g, c);
        }
        Close();
        return found;
    }

    // An account's working history date as the desktop program's "Date d'historique de travail…"
    // leaves it: the account copied with that date and the copy put in its place (0: none).
    void SetHistoryDate(const std::string& name, int32_t date)
    {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(File(name, kCompteFileType)));
            ASSERT_NE(compte, nullptr);
            compte->SaveCopyTo(File(name + " histo", kCompteFileType), nullptr, 0, date);
        });
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::rename(mRoot / (name + " histo" + type), mRoot / (name + type));
    }

    // A split line entered on the handheld under `operation` (made there too: no desktop ids).
    static void AddHandheldSplitLine(DazodoDataContents& h, const DazodoOperation& operation,
                                     const std::string& label, uint64_t montant)
    {
        DazodoSousOperation line{};
        line.hdr.id = h.global.nextId++;
        line.hdr.flags = OHF_NEW | OHF_MODIFIED | OHF_IDD_GROUPE | OHF_IDD_COMPTE | OHF_IDD_CATEGORIE |
                         OHF_IDD_AFFECTATION | OHF_IDD_MODE | OHF_IDD_COMPTEDEST | OHF_IDD_CHEQUIER |
                         OHF_IDD_COMPTEOPLIEE | OHF_IDD_COMPTEORIG;
        line.hdr.groupe_id = operation.hdr.groupe_id;
        line.hdr.stamp = operation.hdr.stamp;
        line.compte_id = operation.compte_id;
        line.priop_id = operation.hdr.id;
        line.montant = montant;
        line.mois = 1;
        SetDazodoText(line.libelle, label);
        h.sousOperations.push_back(line);
    }
    // The offset in the account file of the live operation block carrying that label.
    static size_t BlockOf(const std::string& bytes, std::string_view label)
    {
        for (size_t at = kCompteHeaderBlockSize; at + kStoredBlockSize <= bytes.size();
             at += kStoredBlockSize) {
            StoredRecordHeader header;
            std::memcpy(&header, bytes.data() + at, sizeof header);
            const size_t labelAt = at + offsetof(OperationRecord, label);
            if (header.kind == kBlockKindOperation &&
                std::string_view(bytes.data() + labelAt + 1, uint8_t(bytes[labelAt])) == label)
                return at;
        }
        ADD_FAILURE() << "no block " << label;
        return 0;
    }
    std::filesystem::path mDevice;
    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
    std::vector<int> mCodes;
    std::unique_ptr<dev::DeviceWindowChannel> mWindow;
};

} // namespace device_link
