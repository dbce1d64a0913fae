#pragma once
// A temporary folder holding the user's configuration (the device files live there) and the
// desktop's group and account files, built and checked through the desktop's storage layer
// while the engine is closed; the engine itself is driven through its exports.

#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FileAliases.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinContainer.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/VRLDazodo.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

constexpr FourCharCode kEuro = FourCharLo("EUR ");
constexpr FourCharCode kDollar = FourCharLo("USD ");

// The desktop program's side: a storage-layer container over the test folder.
class DesktopSession {
public:
    explicit DesktopSession(const CPFileSpec& program)
    {
        mContainer.SetProgramFile(program);
        mContainer.Start();
    }
    VRLUserPreferences& OpenGroupe(const CPFileSpec& file)
    {
        EXPECT_TRUE(mContainer.OpenGroupe(file, false));
        return *CurrentGroupe;
    }
    // An account document owned by the container (deleted with it, or by the caller).
    VRLWinCompte* OpenCompte(const CPFileSpec& file)
    {
        auto* compte = new VRLWinCompte(CurrentGroupe, file, false);
        try {
            compte->Initialise(false, true);
        } catch (...) {
            delete compte;
            throw;
        }
        return compte;
    }
    VRLWinContainer mContainer;
};

struct CompteSpec {
    std::string name;
    FourCharCode devise = kEuro;
};

class SyncEngineFixture : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        if (const char* previous = std::getenv("XDG_CONFIG_HOME"))
            mPreviousConfig = previous;
        ::setenv("XDG_CONFIG_HOME", (mRoot / "config").c_str(), 1);
        std::filesystem::create_directories(mRoot / "config");
        VRLUserPreferences::ResetDialogPositions();
    }
    void TearDown() override
    {
        VRLSynchroClose(mPrefs, mData);
        if (mPreviousConfig)
            ::setenv("XDG_CONFIG_HOME", mPreviousConfig->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        FileTestFolder::TearDown();
    }

    static Str255 Text(std::string_view utf8) { return Str255::FromUtf8(utf8); }
    static std::string TextOf(const uint8_t* pascal) { return Str255(pascal).ToUtf8(); }
    static void SetText(uint8_t* field, std::string_view utf8)
    {
        const Str255 text = Text(utf8);
        std::memcpy(field, text.GetPtr(), size_t(text.GetLength()) + 1);
    }

    bool Init(std::string_view device = "D", uint16_t platform = kPlatformPocketPC)
    {
        return VRLSynchroInit(platform, Text(device).GetPtr(), &mPrefs, &mData);
    }
    void Close() { VRLSynchroClose(mPrefs, mData); }

    // Each account of `ids` in the group as the engine walks it, in its order: `entry(operation,
    // lines)` makes what the test keeps of an operation and its split lines.
    template <class Entry, class MakeEntry>
    std::vector<std::vector<Entry>> WalkDesktop(int16_t groupeId, const std::vector<int16_t>& ids,
                                                MakeEntry entry)
    {
        std::vector<std::vector<Entry>> accounts;
        EXPECT_TRUE(Init());
        VRLDazodoSynchroGroupe groupe;
        int g = 0;
        EXPECT_TRUE(VRLSynchroOpenGroupe(groupeId, &groupe, &g));
        for (const int16_t id : ids) {
            std::vector<Entry> ops;
            VRLDazodoSynchroCompte compte;
            int c = 0;
            if (VRLSynchroOpenCompte(groupeId, g, id, &compte, &c)) {
                VRLDazodoSynchroOperation op;
                int cursor = 0;
                for (bool more = VRLSynchroGetFirstOperation(g, c, &op, &cursor); more;
                     more = VRLSynchroGetNextOperation(g, c, &op, &cursor)) {
                    std::vector<VRLDazodoSynchroSousOp> lines;
                    VRLDazodoSynchroSousOp line;
                    int lc = 0;
                    for (bool l = VRLSynchroGetFirstSousOperation(g, c, cursor, op, &line, &lc); l;
                         l = VRLSynchroGetNextSousOperation(g, c, cursor, op, &line, &lc))
                        lines.push_back(line);
                    ops.push_back(entry(op, lines));
                }
                VRLSynchroCloseCompte(g, c);
            }
            accounts.push_back(std::move(ops));
        }
        Close();
        return accounts;
    }

    CPFileSpec Program() const { return File("virelle", 0); }
    CPFileSpec Groupe(std::string_view name = "Famille") const { return File(name, FourCharLo(".GDC")); }
    CPFileSpec Compte(std::string_view name) const { return File(name, kCompteFileType); }

    // A new group with its accounts; `fill` runs on the open documents (accounts in order).
    // Answers the accounts' reference ids.
    std::vector<int16_t>
    MakeGroupe(std::string_view name, const std::vector<CompteSpec>& comptes,
               const std::function<void(VRLUserPreferences&, std::vector<VRLWinCompte*>&)>& fill = nullptr)
    {
        DesktopSession desktop(Program());
        VRLUserPreferences& groupe = desktop.OpenGroupe(Groupe(name));
        std::vector<VRLWinCompte*> documents;
        std::vector<int16_t> ids;
        for (const CompteSpec& spec : comptes) {
            VRLWinCompte* compte = desktop.OpenCompte(Compte(spec.name));
            compte->SetDeviseCode(spec.devise);
            groupe.SetCompteDocumentDevise(compte, int32_t(spec.devise));
            const int16_t position = groupe.AddCompteRef(Compte(spec.name));
            int16_t id = 0;
            groupe.GetNthCompteId(position, id);
            ids.push_back(id);
            documents.push_back(compte);
        }
        if (fill)
            fill(groupe, documents);
        for (VRLWinCompte* compte : documents)
            delete compte;
        return ids;
    }

    // Runs `work` with the desktop's group open, the engine closed.
    void WithDesktop(std::string_view name,
                     const std::function<void(DesktopSession&, VRLUserPreferences&)>& work)
    {
        DesktopSession desktop(Program());
        work(desktop, desktop.OpenGroupe(Groupe(name)));
    }

    // What the set-up stores for the device, through its writers: the group's alias, its months
    // and its chosen accounts (id, short name). Answers the group id.
    int16_t AddDeviceGroup(const CPFileSpec& groupe, std::optional<int32_t> months = std::nullopt,
                           const std::vector<std::pair<int16_t, std::string>>& comptes = {},
                           uint16_t platform = kPlatformPocketPC, std::string_view device = "D")
    {
        const Str255 deviceName = Text(device);
        int16_t id = 0;
        EXPECT_TRUE(::AddDeviceGroup(platform, deviceName.GetPtr(), groupe, id));
        if (months) {
            VRLDazodoSynchroGroupePrefs record;
            record.historyLength = *months;
            EXPECT_TRUE(::WriteDeviceGroupPrefs(platform, deviceName.GetPtr(), id, groupe.name, record));
        }
        if (!comptes.empty()) {
            VRLDazodoSynchroGroupeComptes items;
            for (const auto& [compteId, shortName] : comptes) {
                VRLDazodoSynchroGroupeCompte item;
                item.compteId = compteId;
                SetText(item.shortName, shortName);
                items.AppendItem(item);
            }
            EXPECT_TRUE(::WriteDeviceGroupAccounts(platform, deviceName.GetPtr(), id, groupe.name,
                                                   VRLDazodoSynchroGroupeHeader{}, items));
        }
        return id;
    }

    std::string SyncFile(std::string_view name) const
    {
        return Contents("config/Virelle Dazodo/" + std::string(name));
    }

    VRLDazodoSynchroPrefs mPrefs;
    VRLDazodoSynchroData mData;
    std::optional<std::string> mPreviousConfig;
};
