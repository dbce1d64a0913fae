#pragma once
// The balances of every account of the group side by side ("Solde global", 2010): a group module
// of kind 3 (the accounts whose "Soldes" flag is set are followed) over the balances table, in
// one display currency, simple or detailed by state. Its settings (currency, display mode) are
// the group's record 1003, taken at construction and handed back by the main instance only.

#include "model/group/GroupModulePrefs.h"
#include "modules/treasury/VRLUserSoldesTable.h"
#include "modules/treasury/VRLUserTableModule.h"

#include <cstdint>

constexpr int16_t kUserSoldesKind = 1003;
constexpr int32_t kCmdSoldeGlobal = 2010;
constexpr int32_t kCmdSoldesDetailed = 5000;

class VRLUserSoldes : public VRLUserTableModule {
public:
    VRLUserSoldes(VRLUserPreferences* groupe, bool mainInstance);
    ~VRLUserSoldes() override;

    // Once the window and its views exist: accounts attached, title, stored display mode.
    virtual void Open();
    virtual void SetDetailedDisplay(bool detailed);
    virtual bool IsDetailedDisplay();

    VRLUserSoldesTable& GetTable() { return mTable; }
    VRLUserSoldesTopLeft& GetTopLeft() { return mTopLeft; }
    VRLUserSoldesColumns& GetColumns() { return mColumns; }
    VRLUserSoldesRows& GetRows() { return mRows; }

    void AddCompte(VRLCompte* compte) override;
    void CompteOpened(VRLCompte* compte) override;
    void CompteClosed(VRLCompte* compte) override;
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

private:
    // A command changed the settings: the main window hands them to the group at once.
    void SettingsChanged();

    SoldesPrefs mPrefs;
    VRLUserSoldesTable mTable;
    VRLUserSoldesTopLeft mTopLeft;
    VRLUserSoldesColumns mColumns;
    VRLUserSoldesRows mRows;
};
