#pragma once
// The securities module ("Portefeuille") of an account: the state of every security over a
// period of whole months, the adding and editing of securities, and the price updates from the
// Internet (through the installed quote services) or from a price-update file, which the account
// can keep linked. Its changes are written to the account at once: it posts no undoable action.
// Its settings (currency, states, average-price lines, the link, the period) are the account's
// 'PREF' record 1011.

#include "foundation/CPMonthPeriod.h"
#include "model/account/AccountRecords.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/common/VRLCompteTitresTable.h"

#include <cstdint>

struct CPFileSpec;
class CPTableView;
class VRLListMenuControl;

constexpr int16_t kTitresKind = 1011;
constexpr int32_t kCmdPortefeuille = 1107;
constexpr int32_t kCmdShowPamp = 3200;
constexpr int32_t kCmdUpdateFromFile = 3201;
constexpr int32_t kCmdTitresPane = 3202;
constexpr int32_t kCmdUpdateFromInternet = 3203;
constexpr int32_t kCmdQuoteTitre = 3204;
constexpr int32_t kCmdUpdateTitreQuote = 3205;
constexpr int32_t kCmdAddTitre = 3250;
constexpr int32_t kCmdPeriodStart = 9105;
constexpr int32_t kCmdMonthCount = 9106;
constexpr int32_t kCmdPreviousPeriod = 9108;
constexpr int32_t kCmdNextPeriod = 9109;
constexpr int32_t kCmdPeriod3 = 9110;
constexpr int32_t kCmdPeriod24 = 9114;
constexpr int16_t kTitresPropertiesPane = 8;
constexpr int16_t kMaxMonthCount = 120;

// What the quote-update assistant hands back.
enum TitresUpdateChoice : int16_t {
    kUpdateChoiceNone = 0,
    kUpdateChoiceCreate = 1,
    kUpdateChoiceCreateLinked = 2,
    kUpdateChoiceRead = 3,
    kUpdateChoiceReadLinked = 4,
    kUpdateChoiceFromLink = 5,
    kUpdateChoiceStopLink = 6,
    kUpdateChoiceOpenLinked = 7,
};

// Shared by the securities windows of an account and of the group.
// Whether a quote can be downloaded for the security (it has an ISIN or a SICOVAM code).
bool HasTitreQuoteCode(const Titre& titre);
// The alert after `errors` failed quote downloads (none for 0), naming `error` when it is not empty.
void ShowTitresQuoteErrors(int32_t errors, const Str255& error);
// The month count asked, again after the range alert while it is outside 1 to 120; false when
// the question is cancelled.
bool AskTitresMonthCount(int32_t& months);
// A new period start asked, `date` offered; false when cancelled, empty or not a date.
bool AskTitresPeriodStart(int32_t& date);
// The start moved by the month count backward (-1) or forward (1), the count kept.
void MoveTitresPeriod(CPMonthPeriod& period, int direction);
// The start set, the month count kept.
void SetTitresPeriodStart(CPMonthPeriod& period, int32_t date);
// The month count of the period buttons 9110 to 9114; 0 for another command.
int32_t TitresPeriodCommandMonths(int32_t command);
// The securities' coordinate of the first selected cell, or of a selected column (row when the
// view is swapped); 0 without one.
int16_t GetSelectedTitresPosition(CPTableView* view);

class VRLCompteTitres : public VRLCompteModule {
public:
    explicit VRLCompteTitres(VRLCompte* compte);
    ~VRLCompteTitres() override;

    // Once the window and its views exist.
    virtual void OpenWindow();
    virtual VRLCompteTitresPrefs& GetPrefs(VRLCompteTitresPrefs& prefs);
    virtual CPTableView* GetTableView() = 0;
    virtual void SetShowPamp(bool shown);
    virtual bool GetShowPamp();
    virtual VRLListMenuControl* GetDevisePopup() = 0;
    virtual FourCharCode GetSelectedDevise();
    virtual void ShowDevise(FourCharCode code);

    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    void PreviousPeriod();
    void NextPeriod();
    void SetMonthCount(int16_t months);
    void AskPeriodStart();
    void AskMonthCount();
    bool GetSelectedTitre(int16_t& id);
    bool HasSelectedTitre();
    // `focus`: the field of the dialog that has the focus (kTitreFocus...).
    bool EditTitre(int16_t id, int16_t focus = 0);
    void AddTitre();
    void ShowTitresPane();
    void QuoteSelectedTitre();
    void UpdateSelectedTitreQuote();

    // The price updates.
    void RetrieveInternetQuotes();
    void RunUpdateAssistant();
    void CreateUpdateFile(bool keepLink);
    void ReadUpdateFile(bool keepLink);
    void UpdateFromLinkedFile();
    void OpenLinkedUpdateFile();
    void StopUpdateLink();
    bool IsUpdateLinked() const { return mPrefs.byte8 != 0; }
    // Linked to an alias the account still holds: the assistant's linked form.
    bool HasUpdateLink();
    int16_t GetUpdateAliasId() const { return mPrefs.columns; }

    VRLCompteTitresTable& GetTable() { return mTable; }
    VRLCompteTitresColumns& GetColumns() { return mColumns; }
    VRLCompteTitresRows& GetRows() { return mRows; }
    VRLCompteTitresTopLeft& GetTopLeft() { return mTopLeft; }
    CPResourceSet& GetTitresSet() { return mTitres; }

    void SetShownStates(bool prevu, bool engage, bool pointe) override;
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    // Printing: the table between the page's header and footer bands.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

private:
    // The figures' titles or count changed: header redefined, then values.
    void TellTable();
    // A command or a dialog changed the settings: handed to the account at once.
    void SettingsChanged();
    // Points the link at `file`: the existing alias rewritten, else a new one; alert when it fails.
    void LinkUpdateFile(const CPFileSpec& file);
    // The linked file resolved (asking for a moved one); false when there is none.
    bool ResolveLinkedFile(CPFileSpec& file);
    bool CellCommandStatus(int32_t command, bool& enabled);

    CPResourceSet& mTitres;
    CPMonthPeriod mPeriod;
    VRLCompteTitresPrefs mPrefs;
    VRLCompteTitresTable mTable;
    VRLCompteTitresTopLeft mTopLeft;
    VRLCompteTitresColumns mColumns;
    VRLCompteTitresRows mRows;
};
