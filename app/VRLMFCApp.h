#pragma once
// The application object of the desktop program, which is also its container: it installs the
// real services, keeps the program to one instance per user (a later start hands its file to
// the first and ends), makes the main window at its stored place, starts the container, opens
// the last group (the example group when none is recorded) and the file of the command line,
// and registers the program's file types for the user's desktop.

#include "app/VRLMFCContainer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPClipboard;
class CPDesktopShellServices;
class CPDialogServices;
class CPViewServices;
class VRLEditDialogServices;
class VRLMFCMainFrm;
namespace port::gui {
class InstanceChannel;
}

class VRLMFCApp : public VRLMFCContainer {
public:
    VRLMFCApp();
    ~VRLMFCApp() override;

    // The start-up with the command line's arguments (after the program's name); false ends
    // the program without its loop, as for a later start.
    bool InitInstance(const std::vector<std::string>& arguments);
    // The program's loop; answers its exit code.
    int32_t Run();
    // Releases the instance lock and the services; answers `code`.
    int32_t ExitInstance(int32_t code);

    bool CheckSingleInstance();
    void OpenAtStart();
    // The program's desktop entry and file types for the user ($XDG_DATA_HOME), naming the
    // running program; UnregisterShellTypes removes them and the profile.
    void RegisterShellTypes();
    bool UnregisterShellTypes();
    // A file handed over by a later start (a system path): opened, and the window comes forward.
    void OpenHandedFile(const std::string& systemPath);

    void OnAppAbout() { ShowAboutBox(); }
    void ShowAboutBox() override;
    VRLMFCMainFrm* GetMainFrame() { return mMainFrame.get(); }

private:
    void InstallServices();
    void RemoveServices();
    bool StartContainer();

    std::unique_ptr<port::gui::InstanceChannel> mChannel;
    std::unique_ptr<VRLMFCMainFrm> mMainFrame;
    std::unique_ptr<CPDialogServices> mDialogServices;
    std::unique_ptr<CPViewServices> mViewServices;
    std::unique_ptr<CPClipboard> mClipboard;
    std::unique_ptr<CPDesktopShellServices> mShellServices;
    std::unique_ptr<VRLEditDialogServices> mEditDialogServices;
    std::string mFileArgument;
    bool mUnregister = false;
    bool mServicesInstalled = false;
};

// The application object; none before it is built.
extern VRLMFCApp* TheApp;

// The desktop program: builds the platform's application, then the application object, runs
// it and answers the exit code.
int RunVirelle(int argc, char** argv);
