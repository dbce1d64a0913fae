// A tool more than a test (run with --gtest_also_run_disabled_tests): every enabled command of
// every menu of the accounts overview and of an account's register, each chosen as a person
// chooses it in a program freshly started on the example group; it lists the commands after
// which nothing changed: no window, dialog, question, file chooser, printing, shell opening,
// menu state, clipboard or account data.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteList.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/MemoryHandles.h"
#include "model/account/VRLCompte.h"
#include "modules/register/VRLListView.h"
#include "port/gui/ColorChooser.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/sys/Clock.h"
#include "port/sys/Shell.h"
#include "port/sys/WriteFaults.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kCmdQuitProgram = 57665;
constexpr const char* kMarker = "marqueur du presse-papiers";

struct MenuCommand {
    std::string popup;
    std::string text;
    int32_t command;
};

// What a person could see change after a command.
struct Seen {
    int16_t windows = 0;
    std::string menus; // titles, then every item's enabled and checked marks
    int32_t groupAccounts = 0;
    int32_t operations = 0;
    size_t selected = 0;
    bool clipboardKept = true;
    bool operator==(const Seen&) const = default;
};

std::string ClipboardText()
{
    Handle handle = nullptr;
    if (!GetClipboardDataHandle(kClipboardTypeText, handle) || handle == nullptr)
        return {};
    std::string text(reinterpret_cast<const char*>(LockHandle(handle)), GetHandleSize(handle));
    UnlockHandle(handle);
    DisposeHandle(handle);
    return text;
}

class MenuSweep : public AppFixture {
protected:
    // A fresh first start on the example group; the register of an account when asked.
    bool StartFresh(bool withRegister)
    {
        Stop();
        for (const char* folder : {"home", "config", "data"}) {
            std::filesystem::remove_all(Disk(folder));
            std::filesystem::create_directories(Disk(folder));
        }
        if (!Start() || CurrentGroupe == nullptr)
            return false;
        mCompte = nullptr;
        if (withRegister) {
            CPFileSpec& spec = mSpec;
            const Str255 path = Str255::FromBytes(port::FromSystemPath(
                (Disk("data/virelle/Exemples") / "Compte chèque Madame.CPT").string()));
            MakeFileSpecFromPath(path.GetPtr(), spec);
            if (!TheApp->OpenCompte(spec, mCompte) || mCompte == nullptr)
                return false;
        }
        port::gui::RunDeferredCloses();
        return true;
    }
    std::vector<MenuCommand> EnabledCommands()
    {
        std::vector<MenuCommand> commands;
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        port::gui::FrameMenu* menu = frame.GetMenu();
        for (int32_t popup = 0; menu != nullptr && popup < menu->PopupCount(); ++popup) {
            menu->UpdatePopup(popup, frame.GetRouter());
            for (int32_t item = 0; item < menu->ItemCount(popup); ++item)
                if (menu->ItemCommand(popup, item) != 0 && menu->IsItemEnabled(popup, item))
                    commands.push_back({menu->PopupTitle(popup), menu->ItemText(popup, item),
                                        menu->ItemCommand(popup, item)});
        }
        return commands;
    }
    Seen Look()
    {
        Seen seen;
        seen.windows = TheApp->CountWindows();
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        if (port::gui::FrameMenu* menu = frame.GetMenu()) {
            for (int32_t popup = 0; popup < menu->PopupCount(); ++popup) {
                menu->UpdatePopup(popup, frame.GetRouter());
                seen.menus += menu->PopupTitle(popup) + ":";
                for (int32_t item = 0; item < menu->ItemCount(popup); ++item)
                    seen.menus += std::string(menu->IsItemEnabled(popup, item) ? "e" : "-") +
                                  (menu->IsItemChecked(popup, item) ? "x" : "-");
            }
        }
        seen.groupAccounts = CurrentGroupe != nullptr ? CurrentGroupe->GetCompteCount() : -1;
        // The register's account, while it is open.
        VRLCompte* compte = nullptr;
        seen.operations = mCompte != nullptr && CurrentGroupe != nullptr &&
                                  CurrentGroupe->FindOpenCompteDocumentBySpec(mSpec, compte)
                              ? compte->GetOperationCount()
                              : -1;
        if (compte != nullptr && compte->GetListModule() != nullptr && compte->GetListModule()->listView) {
            std::vector<int32_t> rows;
            compte->GetListModule()->listView->CollectSelection(rows);
            seen.selected = rows.size();
        }
        seen.clipboardKept = ClipboardText() == kMarker;
        return seen;
    }
    // Runs the command as a person chooses it; true when something could be seen to happen.
    bool DoesSomething(const MenuCommand& command, bool withRegister, std::string& what)
    {
        if (!StartFresh(withRegister)) {
            what = "start failed";
            return true;
        }
        PutClipboardData(kClipboardTypeText, kMarker, int32_t(std::string(kMarker).size()));
        std::filesystem::remove(Disk("files/opened"));
        const Seen before = Look();
        std::vector<std::string> waits;
        port::gui::ScriptedUser::SetFailureReporter([&](const std::string& failure) { waits.push_back(failure); });
        port::gui::ScriptedPrintDialog printDialog;
        port::gui::ScriptedColorChooser colours;
        bool chosen = false;
        std::string opened;
        size_t genuine = 0;
        {
            // The first dialog that waits is noted and closed with its close box.
            port::gui::ScriptedUser user;
            user.Check([&] {
                    if (port::gui::DialogWindow* dialog = port::gui::DialogWindow::Active())
                        opened = "dialog " + Str255::FromBytes(dialog->GetCaption()).ToUtf8();
                    else
                        opened = "a wait";
                })
                .CloseBox();
            try {
                chosen = TheMainFrame->GetFrame().ChooseMenuCommand(command.popup, command.command);
                port::gui::RunDeferredCloses();
                port::gui::RunPostedTasks();
            } catch (const std::exception& error) {
                waits.push_back(error.what());
            }
            if (!opened.empty())
                waits.insert(waits.begin(), opened);
            genuine = waits.size();
        }
        // What the scripted user reports of its steps left at its end is not the command's doing.
        waits.resize(genuine);
        port::gui::ScriptedUser::SetFailureReporter(
            [](const std::string& failure) { ADD_FAILURE() << failure; });
        if (!chosen && waits.empty()) {
            what = "not chosen";
            return true;
        }
        if (!waits.empty()) {
            what = "asked: " + waits.front().substr(0, 90);
            return true;
        }
        if (!printDialog.Requests().empty()) {
            what = "print dialog";
            return true;
        }
        if (std::filesystem::exists(Disk("files/opened"))) {
            what = "shell opening";
            return true;
        }
        if (CurrentGroupe == nullptr) {
            what = "group closed";
            return true;
        }
        const Seen after = Look();
        if (!(after == before)) {
            what = after.windows != before.windows         ? "windows"
                   : after.operations != before.operations ? "operations"
                   : after.groupAccounts != before.groupAccounts ? "accounts"
                   : !after.clipboardKept                  ? "clipboard"
                   : after.selected != before.selected     ? "selection"
                                                           : "menu states";
            return true;
        }
        return false;
    }

    // Each enabled command of every menu but the quit, of the overview then of a register, as
    // a fresh program lists them.
    void ForEachCommand(const std::function<void(const MenuCommand&, bool withRegister)>& each)
    {
        for (bool withRegister : {false, true}) {
            ASSERT_TRUE(StartFresh(withRegister));
            for (const MenuCommand& command : EnabledCommands())
                if (command.command != kCmdQuitProgram)
                    each(command, withRegister);
        }
    }
    // Shell openings leave a mark instead of starting a program.
    void MarkShellOpenings()
    {
        const std::filesystem::path opener = Disk("files/opener.sh");
        std::ofstream(opener) << "#!/bin/sh\ntouch '" << Disk("files/opened").string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        port::SetShellOpener(opener.string());
    }

    VRLCompte* mCompte = nullptr;
    CPFileSpec mSpec;
};

} // namespace

TEST_F(MenuSweep, DISABLED_ListsTheEnabledCommandsAfterWhichNothingChanged)
{
    MarkShellOpenings();
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    ForEachCommand([&](const MenuCommand& command, bool withRegister) {
        std::string what;
        const bool something = DoesSomething(command, withRegister, what);
        std::printf("%s %s > %s (%d): %s\n", withRegister ? "register" : "overview", command.popup.c_str(),
                    command.text.c_str(), command.command, something ? what.c_str() : "NOTHING");
    });
    Stop();
    port::SetShellOpener("");
}

// Every enabled command of every menu, of the overview and of a register, chosen as a person
// chooses it a second after the program's last write on a disk that is full from then on: what it
// could not do is said in words (the file and why), never as « Erreur : 112 » or the bare general
// text, nor the same words twice over; a window it opens on a disk with room opens on the full
// disk too (a window that only shows writes nothing it cannot do without), and the program goes
// on. Its first dialog, if any, is closed with its close box.
TEST_F(MenuSweep, EveryCommandOnAFullDiskOpensItsWindowAndIsSaidInWords)
{
    MarkShellOpenings();
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    port::WriteFaults faults;
    faults.error = 112;
    const struct Restore {
        ~Restore()
        {
            port::SetWriteFaults(nullptr);
            port::SetFrozenLocalTime(std::nullopt);
            port::SetShellOpener("");
        }
    } restore;
    const std::string general = Str255::FromStringTable(kErrorTextList, kTextGeneralError).ToUtf8();
    // The command chosen in a fresh program, the disk full or not from a second after the start:
    // the windows it opened (or closed) and what it said.
    const auto run = [&](const MenuCommand& command, bool withRegister, bool full,
                         std::vector<CPDialogCall>& said) {
        // The files the program opens from now on count; they fail once the disk is full.
        faults.failAt = 0;
        port::SetWriteFaults(&faults);
        port::SetFrozenLocalTime(std::nullopt);
        if (!StartFresh(withRegister)) {
            ADD_FAILURE() << "start failed";
            return 0;
        }
        port::SetFrozenLocalTime(port::GetLocalTimeSeconds() + 1);
        faults.counted = 0;
        faults.failAt = full ? 1 : 0;
        CPScriptedDialogServices dialogs;
        port::gui::ScriptedPrintDialog printDialog;
        port::gui::ScriptedColorChooser colours;
        port::gui::ScriptedUser::SetFailureReporter([](const std::string&) {});
        const int windows = TheApp->CountWindows();
        {
            port::gui::ScriptedUser user;
            user.CloseBox();
            try {
                TheMainFrame->GetFrame().ChooseMenuCommand(command.popup, command.command);
                port::gui::RunDeferredCloses();
                port::gui::RunPostedTasks();
            } catch (const std::exception&) {
                // A second dialog found no step: the scripted user's doing, not the command's.
            }
        }
        port::gui::ScriptedUser::SetFailureReporter(
            [](const std::string& failure) { ADD_FAILURE() << failure; });
        faults.failAt = 0;
        said = dialogs.Calls();
        return TheApp->CountWindows() - windows;
    };
    ForEachCommand([&](const MenuCommand& command, bool withRegister) {
        SCOPED_TRACE((withRegister ? "register: " : "overview: ") + command.popup + " > " + command.text +
                     " (" + std::to_string(command.command) + ")");
        std::vector<CPDialogCall> said;
        const int withRoom = run(command, withRegister, false, said);
        const int onAFullDisk = run(command, withRegister, true, said);
        EXPECT_EQ(onAFullDisk, withRoom) << "windows opened, the disk full against with room";
        std::string last;
        for (const CPDialogCall& call : said) {
            if (call.kind == CPDialogCallKind::kError)
                ADD_FAILURE() << "said by a number: " << call.text;
            if (call.kind != CPDialogCallKind::kAlert)
                continue;
            EXPECT_NE(call.text, general) << "said in no words";
            EXPECT_NE(call.text, last) << "said twice over";
            last = call.text;
        }
    });
    Stop();
}
