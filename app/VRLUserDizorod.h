#pragma once
// The accounts overview of a group: every account reference under headings (by type, currency,
// holder or bank), a total row at the end, and the commands that add, open, close, edit and
// remove references. The desktop layer (VRLMFCUserDizorod) builds the frame and the four views
// that show its rows; a group has at most one overview, and closing its window only hides it.

#include "foundation/CPBroadcastArray.h"
#include "foundation/Rect.h"
#include "foundation/Str255.h"
#include "model/group/GroupModulePrefs.h"
#include "modules/common/VRLUserModule.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VRLUserDizorodBottomView;
class VRLUserDizorodDisplayView;
class VRLUserDizorodHeaderView;
class VRLUserDizorodListView;
struct UserCompte;

constexpr FourCharCode kMsgClassDizorod = FourCharHi("CPTS");
constexpr int32_t kMsgDizorodFontChanged = 1;

constexpr int16_t kDizorodPageSetupId = 1014;
constexpr FourCharCode kDizorodModuleCode = FourCharLo("eGrp");

// Commands of the overview.
constexpr int32_t kCmdAddDizorod = 2000;
constexpr int32_t kCmdEditCompteRefs = 2001;
constexpr int32_t kCmdShowDizorodFolders = 2003;
constexpr int32_t kCmdOpenSelectedDizorod = 2005;
constexpr int32_t kCmdCloseSelectedDizorod = 2006;
constexpr int32_t kCmdSendSoldes = 2025;
constexpr int32_t kCmdShowDizorodList = 2028;
constexpr int32_t kCmdSyncAssistant = 2029;
constexpr int32_t kCmdClassementFirst = 2200;
constexpr int32_t kCmdClassementLast = 2204;
constexpr int32_t kCmdGroupeWindowItem = 9310;

// Orderings of the rows.
constexpr uint8_t kClassementDefault = 0;
constexpr uint8_t kClassementType = 1;
constexpr uint8_t kClassementDevise = 2;
constexpr uint8_t kClassementTitulaire = 3;
constexpr uint8_t kClassementBanque = 4;

#pragma pack(push, 1)
// One row: the heading it stands under (empty on the total row) and the reference's id (0 on
// heading rows and the total row).
struct VRLUserDizorodItem {
    uint8_t title[256] = {};
    int16_t compteId = 0;
};
#pragma pack(pop)
static_assert(sizeof(VRLUserDizorodItem) == 258);
static_assert(offsetof(VRLUserDizorodItem, compteId) == 256);

using VRLUserDizorodItems = CPBroadcastArray_T<VRLUserDizorodItem>;

// The settings the group keeps for the overview: the display currency and the Classement, over
// the group's stored record.
uint8_t GetDizorodClassement(const DizorodPrefs& prefs);
void SetDizorodClassement(DizorodPrefs& prefs, uint8_t classement);
int32_t GetDizorodDevise(const DizorodPrefs& prefs);
void SetDizorodDevise(DizorodPrefs& prefs, int32_t code);

// Fields of an account reference the overview reads.
uint8_t CompteRefType(const UserCompte& record);
Str255 CompteRefTitulaire(const UserCompte& record);
Str255 CompteRefBanque(const UserCompte& record);
Str255 CompteRefStoredPassword(const UserCompte& record);

// True while `document` is one of the container's open accounts.
bool IsOpenCompteDocument(const VRLCompte* document);

class VRLUserDizorod : public VRLUserModule {
public:
    explicit VRLUserDizorod(VRLUserPreferences* groupe);
    ~VRLUserDizorod() override;

    // Starts the module and shows its window; once, after the views exist.
    virtual void Open();
    virtual void ClearItems();
    virtual void Rebuild();
    void BroadcastChanged() override {}
    // Builds the rows, then listens to the open accounts.
    void AttachDizorod() override;
    void AddCompte(VRLCompte* compte) override;
    void CompteOpened(VRLCompte* compte) override;
    void CompteClosed(VRLCompte* compte) override;

    // The rows, from 1.
    VRLUserDizorodItems& GetItems() { return mItems; }
    int32_t CountItems() const { return int32_t(mItems.GetCount()); }
    VRLUserDizorodItem GetItem(int32_t index) const { return mItems.GetItem(uint32_t(index)); }
    // Negative puts a first.
    int32_t CompareItems(const VRLUserDizorodItem& a, const VRLUserDizorodItem& b);
    // The heading of reference `record` under the current Classement.
    Str255 HeadingOf(const UserCompte& record);

    uint8_t GetClassement() const { return GetDizorodClassement(mPrefs); }
    void SetClassement(uint8_t classement);
    int16_t GetFontId() const { return mFontId; }
    void SetFontId(int16_t id);
    void SetFontName(ConstPStr name);
    int16_t GetFontSize() const { return mFontSize; }
    void SetFontSize(int16_t size);

    // The selected rows of the list view.
    bool HasSelectedCompte();
    virtual void OpenSelectedDizorod();
    virtual void CloseSelectedDizorod();
    virtual void EditSelectedCompteRefs();
    virtual void RemoveSelectedCompteRefs(bool silent);
    virtual void ShowSelectedDizorodFolders();
    // 2000: asks account files until cancelled; an account the group lists already is not added
    // again (its row is selected and the person told).
    virtual void AddDizorod();
    // Selects only the row of reference `position` (nothing for 0).
    void SelectCompteRow(int16_t position);
    // 500: merges a group transfer file (".XMD") into the group and says how it went.
    virtual void ImportGroupe();
    // Shift+501: writes the group transfer file, with the accounts when the user says so.
    virtual void ExportGroupe();

    FourCharCode GetDevise() override { return FourCharCode(GetDizorodDevise(mPrefs)); }
    void SetDevise(FourCharCode code) override;
    // The currency chosen in the frame's list; 0 without one.
    virtual int32_t GetChosenDevise() { return 0; }
    virtual void ShowDevise(int32_t /*code*/) {}
    FourCharCode GetModuleCode() override { return kDizorodModuleCode; }

    // Printing: one column of pages, each with the page header, the column header, the rows that
    // fit and the page footer.
    struct PrintLayout {
        Rect header, footer, columns, list;
    };
    PrintLayout GetPrintLayout(const Rect& pageRect);
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    bool HandleKeyPress(uint8_t key, int16_t modifiers) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    // Hides the window; the module stays.
    bool Close() override;

    // The position of reference `compteId` and its open account (none when it is closed),
    // remembered from one paint to the next: every message the overview hears (accounts,
    // references, container, group) forgets them. False when the reference is gone.
    bool FindCompteRef(int16_t compteId, int16_t& position, VRLCompte*& document);
    // Forgets them; the stamp changes each time, so that the views drop what they computed.
    void ForgetCompteRefs()
    {
        mCompteRefs.clear();
        ++mCompteRefsStamp;
    }
    uint32_t GetCompteRefsStamp() const { return mCompteRefsStamp; }

    // Views record themselves here when built and clear themselves when destroyed.
    VRLUserDizorodHeaderView* headerView = nullptr;
    VRLUserDizorodDisplayView* displayView = nullptr;
    VRLUserDizorodListView* listView = nullptr;
    VRLUserDizorodBottomView* bottomView = nullptr;

protected:
    // The window's title: the group file's name.
    Str255 GetGroupeName();

private:
    // The overview's settings record handed to the group; the overview then holds what the group
    // holds.
    void HandPrefs();
    // The rows of the selection, in list order, with headings and the total row expanded to
    // their accounts (each reference once).
    std::vector<int16_t> SelectedCompteIds();
    // The selected positions of the list (from 0), and the ids of the selected account rows.
    std::vector<int32_t> SelectedPositions();
    std::vector<int16_t> SelectedAccountIds();
    void RefreshCompteRefOf(VRLCompte& document);
    bool IsOneAccountRowSelected();

    struct CompteRefEntry {
        int16_t id;
        int16_t position;
        VRLCompte* document;
    };
    std::vector<CompteRefEntry> mCompteRefs;
    uint32_t mCompteRefsStamp = 0;
    VRLUserDizorodItems mItems;
    DizorodPrefs mPrefs;
    int16_t mFontId = 1;
    int16_t mFontSize = 9;
};
