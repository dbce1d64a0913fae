#pragma once
// VRLPocket's one view: it owns the nine screens, shows exactly one after the screen mode,
// asks for the password before any screen but the entry screen while the program is locked,
// opens the entry screen on a new or an existing operation, and lays every screen out again
// when the display turns.

#include "handheld/app/PocketScreen.h"

#include <array>
#include <cstdint>
#include <memory>

class CVrlApp;
class CMainFrame;

// Screen modes.
constexpr int kModeSaisie = 0;
constexpr int kModeSoldes = 1;
constexpr int kModeListe = 2;
constexpr int kModeBilan = 3;
constexpr int kModeBilanDetail = 4;
constexpr int kModeObjectifs = 5;
constexpr int kModeCriteres = 6;
constexpr int kModeResultats = 7;
constexpr int kModeResultatDetail = 8;
constexpr int kModeListeSoldes = 9;

class CVrlView {
public:
    // Creates the nine screens from their portrait templates; nothing is shown yet.
    CVrlView(CVrlApp& app, CMainFrame& frame);
    ~CVrlView();

    void ShowScreen(bool refresh);
    void SetMode(int mode, bool force);
    void EditOperation(int index);
    // What the entry screen shows typed goes into the entry, a new one into the file's template.
    void KeepTypedEntry();
    // The entry screen shown holds an amount that does not read; `say`: it says so.
    bool EntryAmountUnread(bool say);
    void Show0() { ShowMode(0); }
    void Show1() { ShowMode(1); }
    void Show2() { ShowMode(2); }
    void Show3() { ShowMode(3); }
    void Show4() { ShowMode(4); }
    void Show5() { ShowMode(5); }
    void Show6() { ShowMode(6); }
    void Show7() { ShowMode(7); }
    void Show8() { ShowMode(8); }
    void Show9() { ShowMode(kModeListeSoldes); }
    // The size message of the view's client area.
    void OnSize(int32_t width, int32_t height);

    int Mode() const { return mMode; }
    int Orientation() const { return mOrientation; }
    // The screen of a mode (mode 9 shares the register's).
    IPocketScreen& Screen(int mode);
    // The entry screen's operation: its store index (-1 new) and whether it is an existing one.
    bool EditingExisting() const;

private:
    void ShowMode(int mode);

    CVrlApp& mApp;
    CMainFrame& mFrame;
    std::array<std::unique_ptr<IPocketScreen>, 9> mScreens;
    int mMode = 1;
    int mOrientation = 1;
};
