#pragma once
// The securities of every portfolio account of the group ("Portefeuille global", 2015): a group
// module of kind 7 over the group portfolio table, over a period of whole months, summing the
// states shown, in one display currency, with the average prices and the taxable gain on
// request. From it a security is edited, its quote page opened and its quote (or every quote)
// downloaded through the installed quote services. Its settings are the group's record 1017,
// taken at construction and handed back by the main instance only.

#include "foundation/CPMonthPeriod.h"
#include "model/group/GroupModulePrefs.h"
#include "modules/treasury/VRLUserTableModule.h"
#include "modules/treasury/VRLUserTitresTable.h"

#include <cstdint>

class VRLCompte;
class VRLUserTitresSet;

constexpr int16_t kUserTitresKind = 1017;
constexpr int32_t kCmdPortefeuilleGlobal = 2015;

class VRLUserTitres : public VRLUserTableModule {
public:
    VRLUserTitres(VRLUserPreferences* groupe, bool mainInstance);
    ~VRLUserTitres() override;

    // Once the window and its views exist: accounts attached, title.
    virtual void Open();
    virtual void SetShowPrixMoyen(bool shown);
    virtual bool IsShowPrixMoyen();

    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    void PreviousPeriod();
    void NextPeriod();
    void SetMonthCount(int16_t months);
    void AskPeriodStart();
    void AskMonthCount();
    // The portfolio line of the first selected cell (its column, or its row when the view is
    // swapped), and its account; false on the Total column or without a selection.
    bool GetSelectedTitre(VRLCompte*& compte, int16_t& line);
    bool HasSelectedTitre();
    bool EditTitre(int16_t line, int16_t focus = 0);
    void ShowTitreQuotePage();
    void UpdateSelectedQuote();
    void UpdateAllQuotes();

    VRLUserTitresSet& GetTitresSet() { return mTitres; }
    VRLUserTitresTable& GetTable() { return mTable; }
    VRLUserTitresTopLeft& GetTopLeft() { return mTopLeft; }
    VRLUserTitresColumns& GetColumns() { return mColumns; }
    VRLUserTitresRows& GetRows() { return mRows; }

    void SetShownStates(bool prevu, bool engage, bool pointe) override;
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

protected:
    // The group's name.
    Str255& GetPrintTitle(Str255& title) override;

private:
    // The figures' titles or count changed: header redefined, then values.
    void TellTable();
    // A command or a dialog changed the settings: the main window hands them to the group at once.
    void SettingsChanged();

    VRLUserTitresSet& mTitres;
    // Read before the headers, which count their lines from it.
    TitresPrefs mPrefs;
    CPMonthPeriod mPeriod;
    VRLUserTitresTable mTable;
    VRLUserTitresTopLeft mTopLeft;
    VRLUserTitresColumns mColumns;
    VRLUserTitresRows mRows;
};
