#pragma once
// VRLPocket started offscreen on a data file of its own, in a device tree of its own.

#include "handheld/app/CMainFrame.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/OffscreenImage.h"
#include "port/device/DeviceSettings.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Clock.h"
#include "port/sys/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Saves the frame as a PNG when VIRELLE_SNAPSHOT_DIR names a folder (to look at it).
inline void Snapshot(CMainFrame& frame, const char* name)
{
    port::gui::OffscreenImage image;
    ASSERT_TRUE(frame.Device().Render(image));
    if (const char* folder = std::getenv("VIRELLE_SNAPSHOT_DIR"))
        port::gui::SaveImagePng(image, std::string(folder) + "/" + name + ".png");
}

class PocketAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-pocket-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        ::setenv("VIRELLE_DEVICE_FOLDER", (mRoot / "device").c_str(), 1);
        pocket::SetNoticeRecorder(&mNotices);
        port::gui::ScriptedUser::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
    }
    void TearDown() override
    {
        mApp.reset();
        port::gui::RunPostedTasks();
        pocket::SetNoticeRecorder(nullptr);
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        std::filesystem::remove_all(mRoot);
    }

    std::filesystem::path DataPath() const { return mRoot / "VRLDazodoData.vrl"; }

    // Now as wall-clock file seconds of the device's zone, the zone VRLPocket applies at start: a
    // test's "today" is the program's own day at every hour, the last one before midnight in
    // either zone included.
    static uint32_t DeviceNow()
    {
        port::device::ApplyDeviceTimeZone(port::device::LoadDeviceSettings());
        return uint32_t(port::GetLocalTimeSeconds());
    }

    // Local noon of a day in the device's zone (the default settings' zone).
    static uint32_t Noon(int year, int month, int day)
    {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = 12;
        return uint32_t(::timegm(&tm)); // file dates are wall-clock seconds
    }

    // A file of `groups` groups with two accounts in the first and one in each other.
    static DazodoDataContents Contents(int groups)
    {
        DazodoDataContents c;
        c.Clear();
        c.global.options = kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
        c.global.nextId = 1;
        for (int g = 1; g <= groups; ++g) {
            DazodoGroupe groupe;
            groupe.hdr = {uint32_t(g), kDesktopRecordFlags, 0, 0, {}};
            groupe.devise_code = 'E' | 'U' << 8 | 'R' << 16;
            groupe.couleur_negatif = {0, 0xC0, 0, 0};
            SetDazodoText(groupe.nom, "Groupe " + std::to_string(g));
            c.groupes.push_back(groupe);
            DazodoDevise devise;
            devise.hdr.groupe_id = uint32_t(g);
            devise.code = groupe.devise_code;
            c.devises.push_back(devise);
            for (int a = 0; a < (g == 1 ? 2 : 1); ++a) {
                DazodoCompte compte;
                compte.hdr = {uint32_t(100 * g + a), kDesktopRecordFlags, uint32_t(g), 0, {}};
                compte.devise_code = groupe.devise_code;
                SetDazodoText(compte.nom, a == 0 ? "Compte courant" : "Livret A");
                c.comptes.push_back(compte);
            }
        }
        return c;
    }

    void WriteData(const DazodoDataContents& contents) const
    {
        std::ofstream(DataPath(), std::ios::binary) << WriteDazodoData(contents);
    }
    std::string ReadData() const
    {
        std::ifstream in(DataPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool Start()
    {
        mApp = std::make_unique<CVrlApp>();
        mApp->SetDataFilePath(port::FromSystemPath(DataPath().string()));
        return mApp->InitInstance();
    }
    // A user who answers the next `count` message boxes with OK.
    std::unique_ptr<port::gui::ScriptedUser> AnswerNotices(int count)
    {
        auto user = std::make_unique<port::gui::ScriptedUser>();
        for (int i = 0; i < count; ++i)
            user->In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
        return user;
    }

    CVrlDoc& Doc() { return *mApp->GetDocument(); }
    CMainFrame& Frame() { return *mApp->GetFrame(); }
    CVrlView& View() { return Frame().View(); }

    std::filesystem::path mRoot;
    std::vector<std::string> mNotices;
    std::unique_ptr<CVrlApp> mApp;
};
