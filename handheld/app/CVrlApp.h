#pragma once
// VRLPocket's application object: start-up, loading the data file into the store with its
// date conversion and defaults, the lock state, saving, the password prompt and the end of
// the program. The store is created here and owned by the document from its creation on.

#include "handheld/app/CDazodoDataStore.h"
#include "port/device/DeviceSettings.h"

#include <cstdint>
#include <memory>
#include <string>

class CMainFrame;
class CVrlDoc;

class CVrlApp {
public:
    CVrlApp();
    ~CVrlApp();
    CVrlApp(const CVrlApp&) = delete;
    CVrlApp& operator=(const CVrlApp&) = delete;

    static CVrlApp* Current();

    // Start-up: store, load, document, frame and view, the first screen. False when the
    // program must end (a failure already reported).
    bool InitInstance();
    // (Re)loads the data file into the store and sets the lock state; false after a reported
    // failure (the program is then ending).
    bool LoadData();
    // Stores the lock bit and saves; false when the file could not be written.
    bool SaveData();
    // What a save that failed did not do and why, in words (string 188 and its cause).
    std::string SaveFailureText() const;
    // Offers the due planned operations of every group, once a day; true when one was offered.
    bool CheckDueOperations();
    // The password dialog; true when the device password was typed.
    bool AskPassword();
    // Posts the end of the program.
    int ExitInstance();
    bool IsEnding() const { return mEnding; }
    void OnAbout();

    CVrlDoc* GetDocument() { return mDoc.get(); }
    CMainFrame* GetFrame() { return mFrame.get(); }
    CDazodoDataStore& Store() { return *store; }
    const port::device::DeviceSettings& Settings() const { return mSettings; }
    // The data file: in the program's folder of the device tree unless a test names another.
    void SetDataFilePath(std::string path) { mDataFilePath = std::move(path); }

    bool unlocked = false;
    CDazodoDataStore* store = nullptr; // owned by the document once it exists
    int16_t registerBalanceKind = -1;

private:
    port::device::DeviceSettings mSettings;
    std::unique_ptr<CDazodoDataStore> mStartStore; // the store until the document takes it
    std::unique_ptr<CVrlDoc> mDoc;
    std::unique_ptr<CMainFrame> mFrame;
    std::string mDataFilePath;
    bool mEnding = false;
};
