/*
 * Tests the register's print options, from the options dialog alone up to the page setup that
 * opens it and the account that stores the result. The options dialog edits a preferences record
 * and writes to it on OK. The page setup keeps accepted options to itself and hands them over
 * through SetPrintOptions when it is closed with OK. Steps for nested dialogs are queued in the
 * order the windows come to the front.
 */
#include "modules/editdialogs/VRLCompteListPageSetupDialog.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/PrinterSystem.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/PageSetupDialog.h"

namespace listprintoptionstest {

using namespace editdialogtest;

namespace {

constexpr int32_t kOptionsTemplate = 1027;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;

// The register as the page setup sees it: its record and the calls that hand options back.
class RecordingList : public VRLCompteListPrintOptions {
public:
    // Returned by value, so changes the page setup makes to its copy reach the list only through
    // SetPrintOptions.
    VRLCompteListPrefs GetListParams() override { return prefs; }
    void SetPrintOptions(uint8_t key1, uint8_t key2, int16_t option14, int16_t option16,
                         uint8_t totals) override
    {
        // Counted so that a test can tell options handed over once from options handed over at
        // every OK of the inner dialog.
        ++calls;
        prefs.pageBreakOnPrimary = key1;
        prefs.pageBreakOnSecondary = key2;
        prefs.printFontId = option14;
        prefs.printFontSize = option16;
        prefs.printTotalsFirstPage = totals;
    }

    VRLCompteListPrefs prefs;
    int calls = 0;
};

class ListPrintOptionsTest : public OperationDialogTest {
protected:
    // Gives the page setup one known printer, whatever the machine has installed.
    port::gui::ScriptedPrinters mPrinters{{port::gui::kPdfWriterName}};
    CPPrintFormat mFormat;
};

} // namespace

TEST_F(ListPrintOptionsTest, TheBoxesFollowTheSortKeysAndOkWritesThemAsShown)
{
    VRLCompteListPrefs prefs;
    prefs.primarySortKey = 4;
    prefs.secondarySortKey = 0;
    prefs.pageBreakOnPrimary = 0;
    // Any value other than 0 shows as a ticked box, and OK writes a ticked box back as 1, so this
    // 7 becomes 1 even though the box is disabled.
    prefs.pageBreakOnSecondary = 7;
    prefs.printTotalsFirstPage = 0;
    const VRLCompteListPrefs before = prefs;
    mUser.In(kOptionsTemplate)
        .Check([] {
            EXPECT_TRUE(ActiveWindow().IsControlEnabled(4));
            EXPECT_EQ(ControlText(4), "Nouvelle page à chaque changement de Catégorie");
            EXPECT_FALSE(ActiveWindow().IsControlEnabled(5));
            EXPECT_EQ(ControlText(5), "Nouvelle page à chaque changement de Date");
            EXPECT_EQ(ActiveWindow().GetCheck(5), 1);
        })
        .Click(3)
        .Click(4)
        .Hit(kCancel);
    {
        // The inner block ends the dialog's life before the next one is built on the same record.
        VRLCompteListPageSetupDialog dialog(&mFormat, &prefs);
        EXPECT_FALSE(dialog.Run());
    }
    // Boxes 3 and 4 were clicked before the cancel, yet the whole record must still match byte for
    // byte.
    EXPECT_EQ(std::memcmp(&prefs, &before, sizeof prefs), 0);

    mUser.In(kOptionsTemplate).Click(3).Hit(kOk);
    {
        VRLCompteListPageSetupDialog dialog(&mFormat, &prefs);
        EXPECT_TRUE(dialog.Run());
    }
    EXPECT_EQ(prefs.printTotalsFirstPage, 1);
    EXPECT_EQ(prefs.pageBreakOnPrimary, 0);
    EXPECT_EQ(prefs.pageBreakOnSecondary, 1);

    // "Taux de TVA" starts pages when printing, so its box is offered; "Titre" does not.
    prefs.primarySortKey = 10;
    prefs.secondarySortKey = 24;
    mUser.In(kOptionsTemplate)
        .Check([] {
            EXPECT_TRUE(ActiveWindow().IsControlEnabled(4));
            EXPECT_FALSE(ActiveWindow().IsControlEnabled(5));
        })
        .Hit(kOk);
    VRLCompteListPageSetupDialog dialog(&mFormat, &prefs);
    EXPECT_TRUE(dialog.Run());
}

TEST_F(ListPrintOptionsTest, OnlyOkInThePageSetupHandsTheOptionsToTheRegister)
{
    RecordingList list;
    list.prefs.primarySortKey = 5;
    list.prefs.printFontId = 3;
    list.prefs.printFontSize = -4;
    // The page setup opens the options, they are accepted, and control returns to the page setup,
    // which is then cancelled. The accepted tick must be dropped with it.
    mUser.In(kPageSetupTemplate).Hit(kPageSetupOptions);
    mUser.In(kOptionsTemplate).Click(4).Hit(kOk);
    mUser.In(kPageSetupTemplate).Hit(kCancel);
    EXPECT_FALSE(DoCompteListPageSetup(list, mFormat));
    EXPECT_EQ(list.calls, 0);
    EXPECT_EQ(list.prefs.pageBreakOnPrimary, 0);

    // Twice in one page setup: the second run shows what the first accepted.
    mUser.In(kPageSetupTemplate).Hit(kPageSetupOptions);
    mUser.In(kOptionsTemplate).Click(4).Hit(kOk);
    mUser.In(kPageSetupTemplate).Hit(kPageSetupOptions);
    mUser.In(kOptionsTemplate).Check([] { EXPECT_EQ(ActiveWindow().GetCheck(4), 1); }).Hit(kOk);
    mUser.In(kPageSetupTemplate).Hit(kOk);
    EXPECT_TRUE(DoCompteListPageSetup(list, mFormat));
    // The options were accepted twice but handed over once, when the page setup itself was
    // accepted.
    EXPECT_EQ(list.calls, 1);
    EXPECT_EQ(list.prefs.pageBreakOnPrimary, 1);

    // OK without opening the options still hands over the current values, so the font id 3 and the
    // negative size -4 have to come through unchanged.
    mUser.In(kPageSetupTemplate).Hit(kOk);
    EXPECT_TRUE(DoCompteListPageSetup(list, mFormat));
    EXPECT_EQ(list.calls, 2);
    EXPECT_EQ(list.prefs.printFontId, 3);
    EXPECT_EQ(list.prefs.printFontSize, -4);
}

TEST_F(ListPrintOptionsTest, AccountPrefsTakeTheFiveFields)
{
    VRLCompteListPrefs prefs;
    mCompte.GetListPrefs(prefs);
    // A field outside the five, set to show that SetPrintOptions changes the stored record in
    // place and does not overwrite the rest.
    prefs.colorMode = 9;
    mCompte.SetListPrefs(prefs);
    VRLCompteListPrefsOptions options(mCompte);
    options.SetPrintOptions(1, 1, 7, 8, 0);
    // The local prefs are a copy from before the call, so they are read again to see what the
    // account now holds.
    mCompte.GetListPrefs(prefs);
    EXPECT_EQ(prefs.pageBreakOnPrimary, 1);
    EXPECT_EQ(prefs.pageBreakOnSecondary, 1);
    EXPECT_EQ(prefs.printFontId, 7);
    EXPECT_EQ(prefs.printFontSize, 8);
    EXPECT_EQ(prefs.printTotalsFirstPage, 0);
    EXPECT_EQ(prefs.colorMode, 9);
}

}  // namespace listprintoptionstest
