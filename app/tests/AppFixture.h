#pragma once
// The desktop program in the test process: fresh home, configuration, data and runtime
// folders, a scripted user (a dialog nobody answers fails the test instead of waiting) and the
// application object started with the arguments a test gives.

#include "app/VRLMFCApp.h"
#include "app/VRLMFCMainFrm.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/Str255.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/CompteCommandJournal.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/Files.h"
#include "port/sys/SystemQueries.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// What a shell command writes on its standard output (pdftotext reading a printed file back).
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mRoot = std::filesystem::temp_directory_path() /
                ("virelle-app-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mRoot);
        for (const char* name : {"home", "config", "data", "files"})
            std::filesystem::create_directories(mRoot / name);
        // The runtime folder holds the program's single-instance socket, whose whole path a
        // socket address holds only up to 107 bytes: a short folder of its own, whatever the
        // temporary folder's path and the test's name.
        mRuntime = std::filesystem::temp_directory_path() / ("virelle-run-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mRuntime);
        std::filesystem::create_directories(mRuntime);
        std::filesystem::permissions(mRuntime, std::filesystem::perms::owner_all);
        Set("HOME", "home");
        Set("XDG_CONFIG_HOME", "config");
        Set("XDG_DATA_HOME", "data");
        SetPath("XDG_RUNTIME_DIR", mRuntime);
    }
    void TearDown() override
    {
        mApp.reset();
        for (const auto& [name, value] : mSaved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::filesystem::remove_all(mRoot);
        std::filesystem::remove_all(mRuntime);
    }

    bool Start(std::vector<std::string> arguments = {})
    {
        mApp.reset();
        // A new run of the program knows of its accounts' files only what its files keep.
        ForgetCompteFilesLeft();
        mApp = std::make_unique<VRLMFCApp>();
        return mApp->InitInstance(arguments);
    }
    void Stop() { mApp.reset(); }
    // A fresh start on the example group, as a new user meets it.
    bool StartFreshExample()
    {
        Stop();
        for (const char* folder : {"data", "config"}) {
            std::filesystem::remove_all(Disk(folder));
            std::filesystem::create_directories(Disk(folder));
        }
        return Start() && CurrentGroupe != nullptr;
    }
    // The program started again on the files as they are now, as a kill would leave them: what its
    // close would write is not looked at, and nothing of the run before is known.
    bool StartAgainAsKilled()
    {
        StopAsKilled();
        return Start() && CurrentGroupe != nullptr;
    }
    // The program stopped, its files put back as they were before: as a kill leaves them.
    void StopAsKilled()
    {
        const auto copied = [this](const char* from, const char* to) {
            std::filesystem::remove_all(Disk(to));
            std::filesystem::copy(Disk(from), Disk(to), std::filesystem::copy_options::recursive);
        };
        copied("data", "kept-data");
        copied("config", "kept-config");
        Stop();
        ForgetCompteJournalsLeft();
        copied("kept-data", "data");
        copied("kept-config", "config");
    }
    // The same, its alerts answered, none needed: what they said goes to `told`. `then` runs
    // after the start while they still are (false: the start failed).
    bool StartAgainAsKilledTelling(std::vector<std::string>& told, const std::function<bool()>& then = {})
    {
        StopAsKilled();
        bool started = false;
        port::gui::ScriptedUser::SetFailureReporter([](const std::string&) {});
        {
            port::gui::ScriptedUser user;
            user.In(kAlertTemplate)
                .Check([&told] {
                    told.push_back(
                        Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId))
                            .ToUtf8());
                })
                .Click(1);
            started = Start() && CurrentGroupe != nullptr && (!then || then());
        }
        port::gui::ScriptedUser::SetFailureReporter(
            [](const std::string& failure) { ADD_FAILURE() << failure; });
        return started;
    }

    // The owners of type T of the container's windows, in list order (the accounts window's
    // entry stays, empty, once it is gone).
    template <class T> std::vector<T*> WindowOwners()
    {
        std::vector<T*> owners;
        for (int16_t n = 1; n <= mApp->CountWindows(); ++n)
            if (VRLModuleWindow* window = mApp->GetNthWindow(n))
                if (auto* owner = dynamic_cast<T*>(window->GetOwnerCommandHandler()))
                    owners.push_back(owner);
        return owners;
    }
    // Shift held (or released) for every later question of the modifier keys.
    static void HoldShift(bool held)
    {
        port::SetModifierKeyQuery([held] {
            port::ModifierKeyState state;
            state.shift = held;
            return state;
        });
    }
    // The main window's answer for a command, as its menu shows it.
    bool Enabled(int32_t command)
    {
        bool enabled = false, checked = false;
        return TheMainFrame->CommandStatus(command, enabled, checked) && enabled;
    }

    // A later start of the program with that file, while this one runs: this one's posted tasks
    // run until the later start ends. Its exit status, -1 when it did not end normally.
    static int LaterStart(const std::string& file)
    {
        const std::string program = VIRELLE_PROGRAM;
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        pid_t child = 0;
        if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
            return -1;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0)
            port::gui::RunPostedTasks();
        port::gui::RunPostedTasks();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The print asked by `ask` (a menu choice, a key, a command), into the PDF file of that name in
    // the test's "files" folder, chosen in the print dialog; the file's path.
    std::string PrintToPdfBy(const std::string& name, const std::function<bool()>& ask)
    {
        port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
        port::gui::ScriptedPrintDialog dialog;
        port::gui::PrintDialogAnswer answer;
        answer.printer = port::gui::kPdfWriterName;
        answer.pdfFile = Disk("files/" + name).string();
        dialog.Answer(answer);
        EXPECT_TRUE(ask());
        port::gui::RunDeferredCloses();
        // Kept for looking at the pages when VRL_KEEP_PDF_DIR names a folder.
        if (const char* keep = std::getenv("VRL_KEEP_PDF_DIR");
            keep != nullptr && std::filesystem::exists(answer.pdfFile))
            std::filesystem::copy_file(answer.pdfFile, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return answer.pdfFile;
    }
    // Fichier > Imprimer... of the active window into the PDF file of that name.
    std::string PrintToPdf(const std::string& name)
    {
        return PrintToPdfBy(name,
                            [] { return TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdPrint); });
    }
    // The text of that printed file, page by page as laid out.
    std::string PrintedText(const std::string& name)
    {
        return CommandOutput("pdftotext -layout '" + PrintToPdf(name) + "' -");
    }
    // The same for a window that is not the active one: its print command run directly.
    std::string PrintedTextOf(CPCommandHandler& handler, const std::string& name)
    {
        const std::string file = PrintToPdfBy(name, [&] { return handler.ObeyCommand(kCmdPrint); });
        return CommandOutput("pdftotext -layout '" + file + "' -");
    }

public:
    // A file of the test's "files" folder, in the program's form.
    CPFileSpec File(const std::string& name) const
    {
        CPFileSpec spec;
        const Str255 path = Str255::FromBytes(port::FromSystemPath((mRoot / "files" / name).string()));
        MakeFileSpecFromPath(path.GetPtr(), spec);
        return spec;
    }
    std::filesystem::path Disk(const std::string& relative) const { return mRoot / relative; }
    // An account of the example group with its register: opened, or brought forward when it is
    // open already (`opened` says which).
    VRLCompte* OpenOrShowExampleCompte(const std::string& name, bool* opened = nullptr) const
    {
        CPFileSpec spec;
        const Str255 path = Str255::FromBytes(
            port::FromSystemPath((Disk("data/virelle/Exemples") / (name + ".CPT")).string()));
        MakeFileSpecFromPath(path.GetPtr(), spec);
        VRLCompte* compte = nullptr;
        const bool now = TheApp->OpenCompte(spec, compte);
        if (opened != nullptr)
            *opened = now;
        port::gui::RunDeferredCloses();
        return compte;
    }
    // A command of the main menu, chosen as a person chooses it; what it closes is gone on return.
    static bool Choose(const char* popupUtf8, int32_t command)
    {
        const bool chosen = TheMainFrame->GetFrame().ChooseMenuCommand(
            std::string(Str255::FromUtf8(popupUtf8).View()), command);
        port::gui::RunDeferredCloses();
        return chosen;
    }
    std::string GroupeName() const
    {
        if (CurrentGroupe == nullptr)
            return {};
        CPFileSpec spec;
        CurrentGroupe->GetFileSpec(spec);
        return Str255(spec.name).ToUtf8();
    }

protected:
    std::filesystem::path mRoot;
    std::filesystem::path mRuntime;
    std::unique_ptr<VRLMFCApp> mApp;
    port::gui::ScriptedUser mUser;

private:
    void Set(const char* name, const char* folder) { SetPath(name, mRoot / folder); }
    void SetPath(const char* name, const std::filesystem::path& path)
    {
        const char* previous = std::getenv(name);
        mSaved[name] = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv(name, path.c_str(), 1);
    }
    std::map<std::string, std::optional<std::string>> mSaved;
};
