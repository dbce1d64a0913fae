#pragma once
// A started container whose documents folder lies in the test folder, the clock frozen on
// 7 March 2005, and helpers that make the open group, its referenced account files (ticked for
// backup, open or closed) and its backup settings.

#include "foundation/CPDialDialog.h"
#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "port/sys/Clock.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

constexpr FourCharCode kGdc = FourCharLo(".GDC");

class GroupCopyFixture : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        std::filesystem::create_directories(mRoot / "Documents");
        ::setenv("XDG_DOCUMENTS_DIR", (mRoot / "Documents").c_str(), 1);
        SetToday(MakeDate(7, 3, 5));
        mContainer->Start();
    }
    void TearDown() override
    {
        mOpen.clear();
        if (CurrentGroupe != nullptr)
            mContainer->CloseGroupe(&CurrentGroupe);
        port::SetFrozenLocalTime(std::nullopt);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        GroupFilesFixture::TearDown();
    }
    // The clock stands at 10:00 of that day.
    static void SetToday(int32_t day) { port::SetFrozenLocalTime(DateToSeconds(day + 10 * 3600)); }

    void OpenGroup(std::string_view name) { ASSERT_TRUE(mContainer->OpenGroupe(File(name, kGdc), false)); }
    // An account file referenced by the open group, with `operations` operations, kept open or
    // closed again, ticked for backup or not; its position.
    int16_t AddCompte(std::string_view name, int operations, bool keepOpen, bool ticked = true)
    {
        const CPFileSpec file = File(name, kCompteFileType);
        auto compte = std::make_unique<VRLWinCompte>(CurrentGroupe, file, false);
        compte->Initialise(false, true);
        for (int n = 0; n < operations; ++n) {
            OperationRecord record;
            InitOperation(record);
            record.amount = double(n % 977) - 400.25;
            record.state = uint8_t(n % 3);
            int32_t position = 0;
            compte->AddOperation(record, position, false);
        }
        int16_t position = 0;
        if (!CurrentGroupe->FindCompteRefPosition(*compte, position))
            position = CurrentGroupe->AddCompteRef(file);
        CurrentGroupe->SetCompteOfKind(position, kCompteKindBackup, ticked);
        if (keepOpen)
            mOpen.push_back(std::move(compte));
        return position;
    }
    static void SetBackup(uint8_t active, int32_t date, int32_t interval = 7)
    {
        BackupPrefs settings;
        settings.active = active;
        settings.date = date;
        settings.interval = interval;
        CurrentGroupe->SetBackupPrefs(settings);
    }
    static BackupPrefs Backup()
    {
        BackupPrefs settings;
        return CurrentGroupe->GetBackupPrefs(settings);
    }
    // The names in a folder of the test, sorted.
    std::vector<std::string> Listing(const std::string& relative) const
    {
        std::vector<std::string> names;
        if (std::filesystem::is_directory(Disk(relative)))
            for (const auto& entry : std::filesystem::directory_iterator(Disk(relative)))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::unique_ptr<VRLWinCompte>> mOpen;
};

// A progress window that never shows.
class HiddenProgress : public CPDialDialog {
public:
    HiddenProgress() : CPDialDialog(Str255::FromUtf8("Copie"), 0, -1) {}
};
