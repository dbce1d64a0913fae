// The account's settings panes of its properties window: identity, parameters with the
// password, driven by the scripted user.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/MemoryHandles.h"
#include "model/account/VRLCompte.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLCompteInfosPane.h"
#include "modules/common/VRLCompteParamsPane.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "modules/common/VRLDefaultMonthComboItem.h"
#include "modules/common/VRLDesktopAccountModuleServices.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace comptesettingspanestest {

namespace {

// Template id given to mUser.In, which directs the script steps after it to this window. The
// constants below are ids of controls inside it, except kRowAffectations and kRowIdentite, which
// are row numbers.
constexpr int32_t kWindow = 2001;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kRevert = 4;
constexpr int32_t kPaneList = 6;
// Rows of the sorted pane list.
constexpr int32_t kRowAffectations = 0;
constexpr int32_t kRowIdentite = 10;
constexpr int32_t kKindList = 303;
constexpr int32_t kPasswordButton = 305;
constexpr int32_t kPointe = 316;

// Needs an open dialog, because the active one is dereferenced. The tests call it from Check
// callbacks, which run while Open has the window up.
port::gui::DialogWindow& Window()
{
    return *port::gui::DialogWindow::Active();
}

std::string ControlText(int32_t id)
{
    // The control's text comes as bytes in the program's own encoding. Passing it through Str255
    // to UTF-8 lets it be compared with the accented literals of this source, such as "Chèque".
    return Str255::FromBytes(Window().GetControlText(id)).ToUtf8();
}

// Takes a Pascal string, a length byte followed by the characters with no closing zero, as the
// address and bank records hold them.
Str255 Line(const uint8_t* pstring)
{
    return Str255(pstring);
}

// Each test first queues the user's steps on mUser and the answers to questions on mDialogs, then
// calls Open, which runs the window through that script. Expectations placed after Open read the
// account; those inside Check callbacks look at the live window. A step queued after Open would
// wait for the next window.
class CompteSettingsPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        // Installing the desktop services makes ShowAccountProperties open the real window. The
        // call returns the services that were in place, and TearDown puts them back because
        // mWindows goes away with the fixture.
        mInstalled = SetAccountModuleServices(&mWindows);
    }
    void TearDown() override { SetAccountModuleServices(mInstalled); }
    // Opens the window on a given pane. ShowAccountProperties takes no pane, so the choice goes
    // through the account and has to be set before the call. The optional request is passed by
    // pointer and must live until Open returns.
    void Open(VRLComptePane pane, const CPPrefsPaneRequest* request = nullptr)
    {
        mCompte.SetPropertiesPane(int16_t(pane));
        mCompte.ShowAccountProperties(request);
    }
    // Reads the password from the account and not from the window, so it shows what was really
    // stored once the window has closed.
    std::string Password()
    {
        Str255 password;
        mCompte.GetPassword(password);
        return password.ToUtf8();
    }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mDialogs;
    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    // Built on mFiles, so it is declared after it: members are constructed in order of declaration
    // and destroyed in reverse, and the files outlive the account.
    MemoryCompte mCompte{mFiles};
    VRLDesktopAccountModuleServices mWindows;
    VRLAccountModuleServices* mInstalled = nullptr;
};

} // namespace

TEST(CompteKinds, ListPositionsAndStoredCodes)
{
    // Pairs of stored code and list position. The two orders differ: code 5 is at position 2,
    // while code 2 is at position 3. Using one number for the other would silently change an
    // account's kind.
    const std::pair<uint8_t, int16_t> table[] = {{1, 1}, {5, 2}, {2, 3}, {6, 4}, {3, 5}, {4, 6}, {7, 7}};
    for (const auto& [code, index] : table) {
        EXPECT_EQ(KindIndexFromCode(code), index);
        EXPECT_EQ(KindCodeFromIndex(index), code);
    }
    // Codes and positions both run from 1 to 7. A value just outside, 0 or 8, falls back to 1 in
    // either direction.
    EXPECT_EQ(KindIndexFromCode(0), 1);
    EXPECT_EQ(KindIndexFromCode(8), 1);
    EXPECT_EQ(KindCodeFromIndex(0), 1);
    EXPECT_EQ(KindCodeFromIndex(8), 1);
}

TEST_F(CompteSettingsPanes, IdentityRevertsToTheAccountsValues)
{
    VRLOwnerAddress start;
    // The length byte is written by hand and must match the count given to memcpy; 6 for "Martin".
    start.lines[1][0] = 6;
    std::memcpy(&start.lines[1][1], "Martin", 6);
    mCompte.SetOwnerAddress(start);
    VRLOwnerAddress groupe;
    groupe.lines[1][0] = 4;
    std::memcpy(&groupe.lines[1][1], "Roux", 4);
    mGroupe.SetAdresse(groupe);

    // Typed, left for another pane and back, then "Revenir": the account's name again.
    mUser.In(kWindow).Check([] { Window().SetControlText(203, "Durand"); }).Hit(203);
    // Changing panes takes "Durand" out of the live controls and brings it back. Revert must
    // therefore go back to the account's record and not to what the pane held when it was last
    // shown.
    mUser.ClickRow(kPaneList, kRowAffectations).ClickRow(kPaneList, kRowIdentite);
    mUser.Hit(kRevert).Check([] { EXPECT_EQ(ControlText(203), "Martin"); }).Hit(kOk);
    // The script queued above runs inside this call, up to the OK that closes the window.
    Open(VRLComptePane::kIdentite);
    VRLOwnerAddress stored;
    EXPECT_EQ(Line(mCompte.GetOwnerAddress(stored).lines[1]).ToUtf8(), "Martin");

    // "Copier vers le groupe" then "Annuler": the group's identity replaced, the account's kept.
    mUser.In(kWindow).Check([] { Window().SetControlText(203, "Petit"); }).Hit(203).Hit(225).Hit(kCancel);
    Open(VRLComptePane::kIdentite);
    // The buffer still holds "Roux" from the set-up, so "Petit" proves both that the read filled
    // it and that the copy reached the group in spite of the Cancel.
    EXPECT_EQ(Line(mGroupe.GetAdresse(groupe).lines[1]).ToUtf8(), "Petit");
    EXPECT_EQ(Line(mCompte.GetOwnerAddress(stored).lines[1]).ToUtf8(), "Martin");
}

TEST_F(CompteSettingsPanes, KindsAreStoredByCode)
{
    // A new account shows the first kind. This window also checks that opening and closing with OK
    // works before any choice is made.
    mUser.In(kWindow).Check([] { EXPECT_EQ(ControlText(kKindList), "Chèque"); }).Hit(kOk);
    Open(VRLComptePane::kCompte);
    // List entry, then the code expected in the account, as in the table of CompteKinds: entry 2
    // stores 5 and entry 4 stores 6. An entry number stored as it is would pass for 7 alone.
    const std::pair<int32_t, uint8_t> choices[] = {{2, 5}, {4, 6}, {7, 7}};
    for (const auto& [entry, code] : choices) {
        mUser.In(kWindow).Choose(kKindList, entry).Hit(kOk);
        Open(VRLComptePane::kCompte);
        EXPECT_EQ(mCompte.GetCompteType(), code);
    }
}

TEST_F(CompteSettingsPanes, UntouchedPaneWritesNothing)
{
    // Created before the first window opens, so that it hears whatever the account sends during
    // both runs.
    MessageRecorder recorder(mCompte);
    mUser.In(kWindow).Hit(kOk);
    Open(VRLComptePane::kCompte);
    mUser.In(kWindow).Hit(kOk);
    Open(VRLComptePane::kIdentite);
    // OK on an untouched pane must not announce a change of the account, on either of the two
    // panes opened here.
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassCompte).empty());
    EXPECT_TRUE(mDialogs.Calls().empty());
}

TEST_F(CompteSettingsPanes, HintThreeSelectsThePointeBalance)
{
    CPPrefsPaneRequest request;
    request.kind = CPPrefsPaneRequest::kModifyRecord;
    // The record id serves here as a hint telling the pane which field to select; 3 leads to the
    // kPointe control.
    request.recordId = 3;
    mUser.In(kWindow).Check([] {
        // Started at -1, which no real selection gives, so that a call that fills nothing makes
        // the test fail.
        int32_t start = -1, end = -1;
        EXPECT_EQ(Window().GetFocusControl(), kPointe);
        Window().GetSelection(kPointe, start, end);
        EXPECT_EQ(start, 0);
        // The whole text is selected when the selection runs from 0 to the text's length, so
        // typing replaces the balance at once.
        EXPECT_EQ(end, int32_t(ControlText(kPointe).size()));
    });
    mUser.Hit(kCancel);
    Open(VRLComptePane::kCompte, &request);
}

TEST_F(CompteSettingsPanes, UnknownCurrencyStaysUntilAnotherIsChosen)
{
    // Three letters and a space make up the four bytes of a currency code. The code is one the
    // window does not know.
    mCompte.SetDeviseCode(Str255::FromUtf8("XYZ ").ToFourCharCode());
    const FourCharCode unknown = mCompte.GetDeviseCode();
    // Another field is changed on purpose, so that OK does write the pane. Entry 3 of the kinds
    // stores code 2, and the unknown currency has to come through that same write unchanged.
    mUser.In(kWindow).Choose(kKindList, 3).Hit(kOk);
    Open(VRLComptePane::kCompte);
    EXPECT_EQ(mCompte.GetCompteType(), 2);
    EXPECT_EQ(mCompte.GetDeviseCode(), unknown);
}

TEST_F(CompteSettingsPanes, PasswordQuestions)
{
    // None yet: the new password is asked first; confirmed in another case it is kept as typed.
    mUser.In(kWindow).Hit(kPasswordButton).Hit(kCancel);
    // Answers are used up in the order queued: first the new password, then its confirmation.
    mDialogs.AnswerPassword("Secret").AnswerPassword("SECRET");
    Open(VRLComptePane::kCompte);
    // The window was closed with Cancel and the password is there all the same: the button stores
    // it at once, without waiting for OK.
    EXPECT_EQ(Password(), "Secret");
    auto prompts = mDialogs.CallsOf(CPDialogCallKind::kAskPassword);
    // The next check indexes the list, so the test stops here if the prompts are not both there.
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, "Veuillez entrer le nouveau mot de passe :");
    mDialogs.ClearCalls();

    // One press of the password button. When a password exists the answers are, in order, the
    // current one, the new one and its confirmation.
    struct Case {
        std::vector<std::string> answers; // "" for a cancel
        std::string stored;
        std::string shown; // the alert or message, if any
    };
    // The cases depend on their order, each one starting from the password the one before left.
    // The fifth stores "Neuf", and the sixth gives "neuf" as the current password, accepted
    // whatever its case. The place of a cancel matters too: at the current password or at the
    // confirmation it keeps the old password, but at the new password it removes it.
    const Case cases[] = {
        {{"wrong"}, "Secret", "Mot de passe incorrect !"},
        {{"secret", "Neuf", "Neuve"},
         "Secret",
         "Les mots de passe sont différents. Le nouveau mot de passe ne sera pas pris en compte."},
        {{"SECRET", "Neuf", ""}, "Secret", ""},
        {{""}, "Secret", ""},
        {{"secret", "Neuf", "neuf"},
         "Neuf",
         "Le compte sera protégé par mot de passe. Il vous sera demandé à chaque ouverture."},
        {{"neuf", ""}, "", "Attention, votre compte ne sera pas ou plus protégé par mot de passe."},
    };
    for (const Case& test : cases) {
        // Cancel again closes the window, so any change found afterwards comes from the button
        // alone.
        mUser.In(kWindow).Hit(kPasswordButton).Hit(kCancel);
        for (const std::string& answer : test.answers) {
            // An empty string in the table is turned into a cancelled question; the table has no
            // way to give an empty password as an answer.
            if (answer.empty())
                mDialogs.Cancel();
            else
                mDialogs.AnswerPassword(answer);
        }
        Open(VRLComptePane::kCompte);
        EXPECT_EQ(Password(), test.stored);
        // Ends up with the text of the last alert or message and skips the password prompts. It
        // stays empty when the case is meant to be silent.
        std::string shown;
        for (const auto& call : mDialogs.Calls())
            if (call.kind == CPDialogCallKind::kAlert || call.kind == CPDialogCallKind::kMessage)
                shown = call.text;
        EXPECT_EQ(shown, test.shown) << test.stored;
        // The recorded calls add up over windows. Without this a silent case would find the
        // message of the one before it.
        mDialogs.ClearCalls();
    }
}

TEST(BankIbanRest, GroupsOfFour)
{
    // 23 characters make five groups of four and a last one of three. Groups are counted from the
    // left, so the short one comes at the end.
    EXPECT_EQ(IbanRestText("ABCDEFGHIJKLMNOPQRSTUVW"), "ABCD EFGH IJKL MNOP QRST UVW");
    EXPECT_EQ(IbanRestText("1234567"), "1234 567");
    // An exact multiple of four must not leave a space at the end.
    EXPECT_EQ(IbanRestText("12345678"), "1234 5678");
    EXPECT_EQ(IbanRestText("1234"), "1234");
    EXPECT_EQ(IbanRestText(""), "");
}

TEST_F(CompteSettingsPanes, BankShowsTheIbanAndChecksTheKey)
{
    // The four parts have 5, 5, 11 and 2 characters, 23 together. Control 414 must show them
    // joined and then cut by fours, so the groups run across the parts: the second begins with the
    // E of the first part.
    mUser.In(kWindow).Check([] {
        Window().SetControlText(405, "ABCDE");
        Window().SetControlText(407, "FGHIJ");
        Window().SetControlText(409, "KLMNOPQRSTU");
        Window().SetControlText(411, "VW");
    });
    // A wrong key asks on leaving; Cancel keeps the pane with the bank code selected.
    mUser.Type("B").Check([] { EXPECT_EQ(ControlText(414), "ABCD EFGH IJKL MNOP QRST UVW"); }).Hit(kOk);
    // Checked after the first OK was turned down: the window is still open, with the focus on the
    // bank code.
    mUser.Check([] { EXPECT_EQ(Window().GetFocusControl(), 405); });
    mUser.Hit(kOk);
    // One answer for each OK: the first question is cancelled and keeps the pane, the second is
    // answered yes and lets it close.
    mDialogs.Cancel().AnswerYes();
    Open(VRLComptePane::kBanque);
    const auto asked = mDialogs.CallsOf(CPDialogCallKind::kAskConfirm);
    ASSERT_EQ(asked.size(), 2u);
    BankInfo stored;
    // Saying yes stores the number as typed, although the key does not match.
    EXPECT_EQ(Line(mCompte.GetBankInfo(stored).accountNumber).ToUtf8(), "KLMNOPQRSTU");
}

// The IBAN holds at most 27 characters (the prefix and the four RIB parts). Its rest shows whole
// beside the prefix, letters included, up to 23 of the widest capitals.
TEST_F(CompteSettingsPanes, BankShowsAnIbanWithLettersWhole)
{
    // Prefix first, then the four RIB parts. The expected text leaves out the prefix: "20041",
    // "01005", "0500013M026" and "06" give 23 characters shown as "2004 1010 0505 0001 3M02 606".
    // A shorter number with an empty last part is grouped in the same way.
    const struct {
        const char* parts[5];
        const char* shown;
    } cases[] = {
        {{"FR14", "20041", "01005", "0500013M026", "06"}, "2004 1010 0505 0001 3M02 606"},
        {{"GB29", "NWBK6", "01613", "31926819", ""}, "NWBK 6016 1331 9268 19"},
        {{"MT84", "MALT0", "11000", "012345MTLCA", "ST"}, "MALT 0110 0001 2345 MTLC AST"},
        {{"XX00", "WWWWW", "MMMMM", "WWWWWWWWWWW", "MW"}, "WWWW WMMM MMWW WWWW WWWW WMW"},
    };
    for (const auto& c : cases) {
        // Capturing by reference is enough because Open runs the script within the same turn of
        // the loop.
        mUser.In(kWindow).Check([&] {
            // The ids must stay in the order of the parts, since both are walked with the same
            // index.
            const int32_t ids[] = {413, 405, 407, 409, 411};
            for (size_t n = 0; n < std::size(ids); ++n)
                Window().SetControlText(ids[n], c.parts[n]);
        });
        mUser.Type("B").Check([&] {
            EXPECT_EQ(ControlText(414), c.shown);
            EXPECT_TRUE(Window().ControlTextFits(414)) << c.shown;
            EXPECT_EQ(Window().ClippedTextControls(), std::vector<int32_t>{}) << c.shown;
        });
        mUser.Hit(kCancel);
        Open(VRLComptePane::kBanque);
    }
}

// The bank pane's codes show whole at once at their full length, as a person types them: the
// BIC's 11 characters (it showed cut on the left), the IBAN's prefix and the RIB's parts.
TEST_F(CompteSettingsPanes, BankCodesShowWholeAtTheirFullLength)
{
    const struct {
        int32_t id;
        const char* typed;
    } cases[] = {
        {416, "BMTOFRPPXXX"}, {416, "DEUTDEFFXXX"}, {416, "MWMWGBMWXXX"}, {413, "FR76"}, {413, "MW00"},
        {405, "30004"},       {407, "01234"},       {409, "0500013M026"}, {411, "42"},
    };
    // The whole table is typed in a single window, so In is queued once and Open is called once,
    // after the loop.
    mUser.In(kWindow);
    // The steps run long after the loop has ended. Their captures refer to elements of the table,
    // which is still alive when Open runs.
    for (const auto& c : cases)
        mUser.Check([&c] { Window().SetFocusControl(c.id); }).Type(c.typed).Check([&c] {
            EXPECT_EQ(ControlText(c.id), c.typed);
            EXPECT_TRUE(Window().EditTextFits(c.id)) << c.typed;
            // Empties the field for the next entry. Control 416 is used three times in a row, and
            // its limit of 11 would be reached already.
            Window().SetControlText(c.id, "");
        });
    mUser.Hit(kCancel);
    Open(VRLComptePane::kBanque);
}

// Every field of the bank and identity panes, and of a bank contact's dialog, takes no more
// than its record keeps while a person types: what shows is what is kept.
TEST_F(CompteSettingsPanes, TextFieldsTakeNoMoreThanTheirRecordKeeps)
{
    // A control and the number of characters its record can hold.
    struct Field {
        int32_t id;
        size_t keeps;
    };
    const struct {
        VRLComptePane pane;
        std::vector<Field> fields;
    } panes[] = {
        {VRLComptePane::kBanque,
         {{402, 50},
          {405, 5},
          {407, 5},
          {409, 11},
          {411, 2},
          {413, 4},
          {416, 11},
          {418, 70},
          {420, 8},
          {422, 30},
          {424, 100},
          {426, 30},
          {429, 30},
          {432, 30}}},
        {VRLComptePane::kIdentite,
         {{203, 31},
          {205, 31},
          {209, 31},
          {211, 31},
          {213, 31},
          {215, 31},
          {217, 31},
          {219, 31},
          {221, 31},
          {223, 62}}},
    };
    // One window for each pane, closed with Cancel so that the rows of sevens are not stored.
    for (const auto& pane : panes) {
        mUser.In(kWindow);
        // Three characters too many are typed into each field, and exactly the limit must show.
        // For control 405, which keeps 5, eight sevens are typed and five remain. The field is
        // captured by value, so the queued steps carry their own copy.
        for (const Field& field : pane.fields)
            mUser.Check([field] { Window().SetFocusControl(field.id); })
                .Type(std::string(field.keeps + 3, '7'))
                .Check(
                    [field] { EXPECT_EQ(ControlText(field.id), std::string(field.keeps, '7')) << field.id; });
        mUser.Hit(kCancel);
        Open(pane.pane);
    }

    // The first contact's "Infos": function, name and telephone as the contact keeps them.
    const Field contact[] = {{6, 40}, {4, 30}, {8, 20}};
    // Control 427 opens the contact's dialog over the properties window. The second In sends the
    // following steps to that dialog until the script names kWindow again.
    mUser.In(kWindow).Hit(427).In(1013);
    for (const Field& field : contact)
        mUser.Check([field] { Window().SetFocusControl(field.id); })
            .Type(std::string(field.keeps + 3, '7'))
            .Check([field] { EXPECT_EQ(ControlText(field.id), std::string(field.keeps, '7')) << field.id; });
    // Closes the contact's dialog first, then the window beneath it; the script has to follow the
    // order in which they lie on each other.
    mUser.Hit(2).In(kWindow).Hit(kCancel);
    Open(VRLComptePane::kBanque);
}

TEST_F(CompteSettingsPanes, BankCopyOfEmptyFieldsAndRevert)
{
    BankInfo info;
    // Gives all fields a starting value, so that only the two set below differ from an empty
    // record.
    InitBankInfo(info);
    info.bankName[0] = 3;
    std::memcpy(&info.bankName[1], "BNP", 3);
    info.contacts[0].telephone[0] = 2;
    std::memcpy(&info.contacts[0].telephone[1], "01", 2);
    mCompte.SetBankInfo(info);
    std::string copied;
    // Control 3 is "Défaut", which empties the fields, so the copy is made from an empty pane
    // although the account has a bank name.
    mUser.In(kWindow).Hit(3).Hit(434 /* Copier */).Check([&] {
        Handle handle = nullptr;
        // A failed assertion returns from the callback, so the null handle is neither locked nor
        // disposed of.
        ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, handle));
        {
            // The inner block ends the lock before the handle is disposed of.
            HandleLock lock(handle);
            // Reads up to the first zero byte, so the clipboard text has to be closed by one.
            copied = reinterpret_cast<const char*>(lock.GetData());
        }
        // The handle received from the clipboard belongs to the caller.
        DisposeHandle(handle);
    });
    // "Revenir" after "Défaut": the values the window found, contacts included.
    mUser.Hit(kRevert).Check([] { EXPECT_EQ(ControlText(402), "BNP"); }).Hit(kOk);
    Open(VRLComptePane::kBanque);
    // With all fields empty, the "RIB :" label, the spaces and the line ends are still copied, so
    // the layout does not depend on what is filled in.
    EXPECT_EQ(copied, "\r\r \rRIB :    \r");
    BankInfo stored;
    mCompte.GetBankInfo(stored);
    // OK was pressed after "Revenir", so what is stored is the record from before "Défaut".
    EXPECT_EQ(Line(stored.bankName).ToUtf8(), "BNP");
    EXPECT_EQ(Line(stored.contacts[0].telephone).ToUtf8(), "01");
}

TEST(DefaultMonthCombo, ValuesAndPositions)
{
    // Month and position. There is no month 0, which shifts the two halves differently: -3 to -1
    // take positions 1 to 3 (month + 4), and 1 to 12 take 4 to 15 (month + 3). June, 6, is at 9.
    const std::pair<int16_t, int16_t> table[] = {{-3, 1}, {-2, 2}, {-1, 3}, {1, 4}, {6, 9}, {12, 15}};
    for (const auto& [month, position] : table) {
        EXPECT_EQ(VRLDefaultMonthComboItem::PositionOfMonth(month), position);
        EXPECT_EQ(VRLDefaultMonthComboItem::MonthAtPosition(position), month);
    }
    // No entry: "Mois courant", never -4.
    for (int16_t month : {0, 13, -4})
        EXPECT_EQ(VRLDefaultMonthComboItem::PositionOfMonth(month), 2);
    // Positions just outside 1 to 15 also give -2, the value of "Mois courant".
    EXPECT_EQ(VRLDefaultMonthComboItem::MonthAtPosition(0), -2);
    EXPECT_EQ(VRLDefaultMonthComboItem::MonthAtPosition(16), -2);
}

TEST_F(CompteSettingsPanes, InternetDefaultsKeepTheOtherFields)
{
    VRLTelPrefs prefs;
    // The six fields that "Défaut" resets are each given the opposite of their default, so that a
    // field left out of the reset is noticed. The balance and the card mode are not among them and
    // must come through unchanged.
    prefs.showPrevu = 0;
    prefs.enterKey = 0;
    prefs.clearAfterDating = 1;
    prefs.lastImported = 1000000;
    prefs.askBalance = 0;
    prefs.deleteImportFile = 1;
    prefs.balance = 12.5;
    prefs.cardModeId = 7;
    mCompte.SetTelPrefs(prefs);

    // "Annuler" after a change keeps the record; "Défaut" then OK writes the six defaults.
    mUser.In(kWindow).Hit(3).Hit(kCancel);
    Open(VRLComptePane::kInternet);
    VRLTelPrefs stored;
    // The first window pressed "Défaut" and then Cancel, so the record must still have the 1 set
    // above.
    EXPECT_EQ(mCompte.GetTelPrefs(stored).clearAfterDating, 1);
    mUser.In(kWindow).Hit(3).Hit(kOk);
    Open(VRLComptePane::kInternet);
    mCompte.GetTelPrefs(stored);
    EXPECT_EQ(stored.showPrevu, 1);
    EXPECT_EQ(stored.enterKey, 1);
    EXPECT_EQ(stored.clearAfterDating, 0);
    EXPECT_EQ(stored.lastImported, 0);
    EXPECT_EQ(stored.askBalance, 1);
    EXPECT_EQ(stored.deleteImportFile, 0);
    // The pane writes the record as a whole, so the fields it does not reset have to be carried
    // over from the stored one.
    EXPECT_EQ(stored.balance, 12.5);
    EXPECT_EQ(stored.cardModeId, 7);

    // A date that is none is refused with the pane kept.
    mUser.In(kWindow).Check([] { Window().SetControlText(609, "99/99/99"); }).Hit(kOk);
    // Runs in the same window, kept open by the refusal. An empty date is accepted, so this OK
    // closes it.
    mUser.Check([] { Window().SetControlText(609, ""); }).Hit(kOk);
    Open(VRLComptePane::kInternet);
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    // A single alert: "99/99/99" was refused once and the empty field raised nothing.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "La date est incorrecte.");
}

TEST_F(CompteSettingsPanes, ListeDefaultsWithoutARegister)
{
    OperationDefaults defaults;
    // State 2 is neither the 0 chosen in the first window nor the 1 set by "Défaut" in the second,
    // so both writes can be seen.
    defaults.state = 2;
    defaults.monthRule = 0;
    mCompte.SetDefaultValues(defaults);
    VRLCompteListPrefs prefs;
    prefs.autoCompleteLabel = 0;
    prefs.primarySortKey = 4;
    mCompte.SetListPrefs(prefs);

    // Month 0 shows "Mois courant"; OK after a state change stores -2 and keeps the rest.
    mUser.In(kWindow).Check([] {
        EXPECT_EQ(ControlText(518), "Mois courant");
        EXPECT_FALSE(Window().IsControlVisible(512));
    });
    // Entries count from 1 and states from 0: entry 1 stores state 0.
    mUser.Choose(506, 1).Hit(kOk);
    Open(VRLComptePane::kListe);
    OperationDefaults stored;
    mCompte.GetDefaultValues(stored);
    EXPECT_EQ(stored.state, 0);
    // The 0 had no entry in the list and was shown as "Mois courant". OK stores what was shown,
    // hence -2.
    EXPECT_EQ(stored.monthRule, -2);
    VRLCompteListPrefs storedPrefs;
    mCompte.GetListPrefs(storedPrefs);
    EXPECT_EQ(storedPrefs.primarySortKey, 4);
    EXPECT_EQ(storedPrefs.autoCompleteLabel, 0);

    // "Défaut" then OK: the defaults, quick entry on, the hidden VAT rates 0.
    mUser.In(kWindow).Hit(3).Hit(kOk);
    Open(VRLComptePane::kListe);
    mCompte.GetDefaultValues(stored);
    EXPECT_EQ(stored.state, 1);
    EXPECT_EQ(stored.tvaDebitId, 0);
    EXPECT_EQ(mCompte.GetListPrefs(storedPrefs).autoCompleteLabel, 1);
}

TEST_F(CompteSettingsPanes, CompteRevertsToTheAccountsValuesAfterALeave)
{
    // Rows of the sorted pane list: "Affectations" 0, "Compte" 5.
    mUser.In(kWindow).Choose(kKindList, 2).ClickRow(kPaneList, kRowAffectations).ClickRow(kPaneList, 5);
    // The choice made before leaving the pane is still shown on coming back, although the account
    // has not received it yet.
    mUser.Check([] { EXPECT_EQ(ControlText(kKindList), "Caisse"); });
    mUser.Hit(kRevert).Check([] { EXPECT_EQ(ControlText(kKindList), "Chèque"); }).Hit(kOk);
    Open(VRLComptePane::kCompte);
    // "Revenir" brought back "Chèque", entry 1 with code 1, so OK leaves the account at its first
    // kind.
    EXPECT_EQ(mCompte.GetCompteType(), 1);
}

TEST_F(CompteSettingsPanes, EachCheckBoxClickedAloneIsSavedAtOk)
{
    // One box clicked on its own, then OK clicked, hit or pressed with Return: the account keeps
    // the box's new state, ticked or not.
    struct Box {
        // Control id, then how to read and how to prepare the matching setting of the account. The
        // lambdas capture nothing, which lets them be plain function pointers.
        int32_t id;
        bool (*stored)(VRLCompte&);
        void (*set)(VRLCompte&, bool);
    };
    const Box boxes[] = {
        {309, [](VRLCompte& c) { return c.IsCompteTitres(); },
         [](VRLCompte& c, bool on) { c.SetCompteTitres(on); }},
        {312, [](VRLCompte& c) { return c.GetGenererAuto(); },
         [](VRLCompte& c, bool on) { c.SetGenererAuto(on); }},
    };
    // Three ways of pressing OK. Each one adds a step to the script and returns at once.
    const std::pair<const char*, std::function<void(port::gui::ScriptedUser&)>> oks[] = {
        {"hit", [](port::gui::ScriptedUser& user) { user.Hit(kOk); }},
        {"click", [](port::gui::ScriptedUser& user) { user.Click(kOk); }},
        {"Return", [](port::gui::ScriptedUser& user) { user.Key(port::gui::kKeyReturn); }},
    };
    for (const Box& box : boxes) {
        for (const auto& [how, ok] : oks) {
            // Both starting states are tried, so ticking and unticking are each saved: 2 boxes, 3
            // ways and 2 states make 12 windows.
            for (bool start : {true, false}) {
                // The account is set before the window opens, so a single click leaves the
                // opposite of the starting value.
                box.set(mCompte, start);
                mUser.In(kWindow).Click(box.id);
                ok(mUser);
                Open(VRLComptePane::kCompte);
                EXPECT_EQ(box.stored(mCompte), !start)
                    << "box " << box.id << ", OK by " << how << ", from " << start;
            }
        }
    }
}

TEST_F(CompteSettingsPanes, ARefusedLeaveKeepsThePanesNameSelected)
{
    constexpr int32_t kRowChequiers = 4;
    // Filled by a callback while the window is up and compared after it has closed, so it lives
    // outside the script.
    std::string title;
    mUser.In(kWindow).Check([] {
        Window().SetControlText(405, "ABCDE");
        Window().SetControlText(407, "FGHIJ");
        Window().SetControlText(409, "KLMNOPQRSTU");
        Window().SetControlText(411, "VW");
    });
    // "Chéquiers" clicked with a wrong key, the question cancelled: the bank pane stays, and its
    // name is the one selected, so the list reporting its selection again changes nothing.
    mUser.ClickRow(kPaneList, kRowChequiers)
        .Hit(kPaneList)
        .Check([&] { title = ControlText(5); })
        .Hit(kCancel);
    // One answer is enough for the whole script: neither the list reporting its selection again
    // nor the final Cancel asks about the key.
    mDialogs.Cancel();
    Open(VRLComptePane::kBanque);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskConfirm).size(), 1u);
    // The expected title is taken from the string table by the bank pane's number, and not from a
    // literal.
    EXPECT_EQ(title, Str255::FromStringTable(371, int16_t(VRLComptePane::kBanque)).ToUtf8());
}

}  // namespace comptesettingspanestest
