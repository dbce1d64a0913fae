#pragma once
// The lock setting (201): its check box "Verrouillage" shows the lock bit; tapping it asks the
// device password and, once typed, locks or unlocks the stored data at once.

class CVrlApp;

class CSecuDlg {
public:
    explicit CSecuDlg(CVrlApp& app) : mApp(app) {}
    void DoModal();
    // The tap on the check box.
    void OnLockClicked();
    bool Locked() const { return mLocked; }

private:
    CVrlApp& mApp;
    bool mLocked = false;
};
