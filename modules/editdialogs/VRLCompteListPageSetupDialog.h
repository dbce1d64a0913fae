#pragma once
// The register's page setup: the page setup of template 980 whose "&Options..." opens the
// register's print options (template 1027, VRLCompteListPageSetupDialog): totals on a first page,
// a new page at each change of the first or second sort key. Both work on a copy of the
// register's list preferences; only OK in the page setup hands the options to the register.

#include "model/account/AccountRecords.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/views/CPCustomPageSetupDialog.h"
#include "ui/views/CPPrintDialog.h"

#include <cstdint>

class CPPrintFormat;
class VRLCompte;

// The sort keys whose changes can start a new page (the options' boxes and the printing):
// "Catégorie", "Mode", "Mois", "Taux de TVA", "Tiers", "Affaire", "Affectation".
bool IsCompteListBreakKind(uint8_t sortKey);

// What the register gives its page setup: its list preferences, and the operation that takes
// the print options back (the register stores them and announces ('LIST', 5)).
class VRLCompteListPrintOptions {
public:
    virtual ~VRLCompteListPrintOptions() = default;
    virtual VRLCompteListPrefs GetListParams() = 0;
    virtual void SetPrintOptions(uint8_t newPageOnKey1, uint8_t newPageOnKey2, int16_t option14,
                                 int16_t option16, uint8_t totalsFirstPage) = 0;
};

// The options over an account's stored list preferences (no register open).
class VRLCompteListPrefsOptions : public VRLCompteListPrintOptions {
public:
    explicit VRLCompteListPrefsOptions(VRLCompte& compte) : mCompte(compte) {}
    VRLCompteListPrefs GetListParams() override;
    void SetPrintOptions(uint8_t newPageOnKey1, uint8_t newPageOnKey2, int16_t option14, int16_t option16,
                         uint8_t totalsFirstPage) override;

private:
    VRLCompte& mCompte;
};

// "Options d'impression de la Liste" on a list preferences record, edited in place on OK.
class VRLCompteListPageSetupDialog : public CPPageSetupDialog {
public:
    VRLCompteListPageSetupDialog(CPPrintFormat* format, VRLCompteListPrefs* prefs);
    // OK: the three boxes into the record (1 checked, 0 not).
    bool Accept(int32_t hit) override;

private:
    void ShowKey(CPDialogCheckBox& box, uint8_t sortKey, uint8_t flag);

    VRLCompteListPrefs* mPrefs;
    CPDialogCheckBox mTotals;
    CPDialogCheckBox mKey1;
    CPDialogCheckBox mKey2;
};

// A page setup whose "&Options..." runs OptionsDialog on the caller's settings record.
template <typename OptionsDialog, typename Settings>
class CPPageSetupDialog_T : public CPCustomPageSetupDialog {
public:
    CPPageSetupDialog_T(CPPrintFormat& format, Settings& settings, uint32_t flags)
        : CPCustomPageSetupDialog(format, flags), mFormat(&format), mSettings(&settings)
    {
    }
    void DoOptions() override
    {
        OptionsDialog options(mFormat, mSettings);
        options.Run();
    }

private:
    CPPrintFormat* mFormat;
    Settings* mSettings;
};

// Runs the page setup on the format and a copy of the register's preferences; on OK the format
// keeps the printer settings and the register takes the print options: true.
bool DoCompteListPageSetup(VRLCompteListPrintOptions& list, CPPrintFormat& format);
