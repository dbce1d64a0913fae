#pragma once
// The account group document, platform-free: the group's settings, its account references and
// currencies, and what the open accounts ask of the group (decimals, reference currency, the
// remembered password, dialog positions, the owner's address). The storage layer supplies the
// group's files and record sets; CurrentGroupe is the active group.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPFunctionsProvider.h"
#include "foundation/CPVariablesProvider.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"

#include <cstdint>

class CPResourceSet;
class CPResourceStorage;
class VRLCompte;
class VRLUserDevisesSet;
class VRLUserDizorodSet;
struct CPFileSpec;

// Messages of the group, class 'USER'.
constexpr FourCharCode kMsgClassGroupe = FourCharHi("USER");
constexpr int32_t kMsgGroupeClosing = 1;
constexpr int32_t kMsgGroupeCompteAttached = 2;
constexpr int32_t kMsgGroupeCompteDetached = 3;
constexpr int32_t kMsgGroupeCompteFlag = 4;
constexpr int32_t kMsgGroupeDecimalsChanged = 5;  // the settings record
constexpr int32_t kMsgGroupeThousandsChanged = 6; // the settings record

constexpr int16_t kGroupeVariablesList = 368;
constexpr int16_t kFirstGroupeVariable = 23; // 36823 "Société" ... 36832 "Fax"
constexpr int16_t kLastGroupeVariable = 32;

// The group's reference currency has this id in its currency set.
constexpr int16_t kReferenceDeviseId = 1;

class VRLUserPreferences : public CPBroadcaster, public CPFunctionsProvider, public CPVariablesProvider {
public:
    VRLUserPreferences();
    // Empties CurrentGroupe when it points here.
    ~VRLUserPreferences() override;

    // The group's files and record sets (storage layer).
    virtual CPFileSpec& GetFileSpec(CPFileSpec& spec) = 0;
    virtual CPResourceStorage& GetStorage() = 0;
    virtual VRLUserDizorodSet& GetDizorodSet() = 0;
    virtual VRLUserDevisesSet& GetDevisesSet() = 0;

    // Settings.
    // The group's own variables: the lines of the owner's address.
    bool GetValue(ConstPStr name, bool ask, Str255& value) override;

    GroupSettingsRecord& GetSettings() { return mSettings; }
    int16_t GetAmountDecimals() const { return mSettings.amountDecimals; }
    void SetAmountDecimals(int16_t decimals);
    bool GetUseThousandsSeparator() const { return mSettings.thousandsSeparator != 0; }
    void SetUseThousandsSeparator(bool on);

    // The account password accepted last while this group is open; never stored.
    Str255& GetLastPassword(Str255& password) const;
    void SetLastPassword(const Str255& password) { mLastPassword = password; }

    // Remembered dialog positions (-1, -1 centres), first pulled inside the screen; the caller
    // writes the final one back.
    WindowPosition* GetWindowPosition1() { return &ConstrainWindowPosition(mWindowPosition1); }
    WindowPosition* GetWindowPosition2() { return &ConstrainWindowPosition(mWindowPosition2); }

    VRLOwnerAddress& GetAdresse(VRLOwnerAddress& address) const;
    void SetAdresse(const VRLOwnerAddress& address) { mAdresse = address; }

    // Account references, by 1-based position in the reference set's order.
    int16_t GetCompteCount();
    // A reference to the file; its position, 0 when the file alias could not be stored.
    int16_t AddCompteRef(const CPFileSpec& file);
    // The file of reference `position`; `ask` lets the user locate a file that moved.
    bool GetCompteRef(int16_t position, CPFileSpec& file, bool ask);
    // The open, not closed, account document of reference `position`.
    bool FindOpenCompteDocument(int16_t position, VRLCompte*& document, bool ask);
    // The first reference whose file is the document's.
    bool FindCompteRefPosition(VRLCompte& document, int16_t& position);
    // The open, not closed, account document of one of the group's references whose file is `file`.
    bool FindOpenCompteDocumentBySpec(const CPFileSpec& file, VRLCompte*& document);
    bool ReadCompteRefAt(int16_t position, UserCompte& record);
    void WriteCompteRefAt(int16_t position, const UserCompte& record);

    // Currencies of the group.
    int32_t GetReferenceDeviseCode();
    static PStr DeviseCodeToPString(int32_t code, PStr text);
    static int32_t PStringToDeviseCode(ConstPStr text);
    int16_t FindDeviseId(int32_t code);
    int32_t GetDeviseCode(int16_t id);
    int16_t GetDevisePosition(int32_t code);
    // The value of one unit of the currency in the reference currency: the fixed euro rates
    // between the euro and the currencies it replaced, else the record's rate over its base; 1.0
    // for the reference currency, the code 0 and a currency the group does not know.
    double GetDeviseRate(int32_t code);
    // An amount into (times the rate) or out of (divided by it) the reference currency, rounded
    // half away from zero to the open group's decimals; an amount within 0.0001 of zero gives 0,
    // a rate of exactly 0 or 1 leaves the amount as it is.
    double ConvertToReference(int32_t code, double amount);
    double ConvertFromReference(int32_t code, double amount);
    // Records the currency of the document's reference (id 1 for the code 0), first adding a
    // currency named by the code when the group has none; nothing for an account of another group.
    void SetCompteDocumentDevise(VRLCompte* document, int32_t code);
    void SetCompteDocumentDeviseId(VRLCompte* document, int16_t id);

    // Budget lines of categories, by category name: the name of the budget line that holds the
    // category; placing a category under a budget line (empty: the top of the tree), adding the
    // line when `create` is set. False when the group cannot tell or did not move it.
    virtual bool GetCategoriePoste(const Str255& /*category*/, Str255& /*poste*/) { return false; }
    virtual bool SetCategoriePoste(const Str255& /*category*/, const Str255& /*poste*/, bool /*create*/)
    {
        return false;
    }

private:
    GroupSettingsRecord mSettings;
    Str255 mLastPassword;
    WindowPosition mWindowPosition1{-1, -1};
    WindowPosition mWindowPosition2{-1, -1};
    VRLOwnerAddress mAdresse;
};

// The active group; none while no group is open.
extern VRLUserPreferences* CurrentGroupe;
