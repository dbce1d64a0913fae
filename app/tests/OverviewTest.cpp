// The accounts overview of the example group: rows, headings, cells, commands, views and the
// group preferences window it opens; the one reference per account file, whatever the path.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorodBottomView.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPClipboard.h"
#include "foundation/CPRGBColor.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/CompteIdentity.h"
#include "model/account/OperationRecord.h"
#include "model/account/ResourceSetRecords.h"
#include "model/account/ScrambleFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLDevisesCustomResourceSet.h"
#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserPrefsCatResourceSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/common/VRLUserCatResourceSetPane.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"
#include "port/gui/ColorChooser.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/SystemQueries.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintDoc.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

// The two key codes below go straight to the list's HandleKeyDown, so the test that uses them
// depends on neither the keyboard focus nor the window's key messages.
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kKeyBackspace = 8;
constexpr int32_t kCmdAddToGroupe = VRLCompte::kCmdAddToGroupe;
// The dialog that kCmdEditCompteRefs opens on a selected reference; kReferenceFiles below is the
// button in it that asks for another file.
constexpr int32_t kReferenceDialog = 1010;
constexpr int32_t kReferenceFiles = 3;
// The radio clicked on the new account assistant's second page, between two clicks on its next
// button, before the assistant asks for a file.
constexpr int32_t kEmptyCompteRadio = 160;

// The messages of one class a recorder received, in order.
std::vector<int32_t> MessagesOf(const MessageRecorder& recorder, FourCharCode messageClass)
{
    // Order and repeats are both kept, because tests compare the whole sequence: the preferences
    // test, for one, expects kMsgGroupeDecimalsChanged three times running.
    std::vector<int32_t> messages;
    for (const RecordedMessage& recorded : recorder.Messages())
        if (recorded.messageClass == messageClass)
            messages.push_back(recorded.message);
    return messages;
}

// Writes a counted string at a raw byte offset of the record, for fields that have no usable
// member of their own. The caller must give an offset where the length byte and the text both fit:
// "Martin" takes 7 bytes, an empty string the single zero byte that clears the field.
void PutPString(UserCompte& record, size_t offset, const char* utf8)
{
    const Str255 text = Str255::FromUtf8(utf8);
    // The one byte added to the length is the length byte in front of the text; what followed a
    // longer earlier text is left in the record, past the new length.
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + offset, text.GetPtr(), size_t(text.GetLength()) + 1);
}

// The overview's list keeping the flavours it gives dragged rows.
class FlavourList : public VRLUserDizorodListView {
public:
    using VRLUserDizorodListView::VRLUserDizorodListView;
    // Stands in for the list's own handling of a flavour, which is not called, so no real drag is
    // needed. A text is kept behind its item number, as in "2:name", which ties it to the row that
    // gave it; for the other flavours only the type is kept, in `others`.
    void AddFlavor(DragReference, int32_t item, FourCharCode type, int32_t size, const void* data,
                   int32_t) override
    {
        if (type == kFlavorText)
            texts.emplace_back(std::to_string(item) + ":" +
                               std::string(static_cast<const char*>(data), size_t(size)));
        else
            others.push_back(type);
    }
    std::vector<std::string> texts;
    std::vector<FourCharCode> others;
};

} // namespace

// Runs each test on the whole program started on the example group, with its overview built. The
// helpers count in two ways that must not be mixed: Cell, RowOf and GetItem number the list's rows
// from 1, headings and total included, while SelectRows, ClickCell and IsRowSelected number them
// from 0. Reference positions, as in Name and EditRef, count accounts only, from 1.
class Overview : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fatal failure here keeps the test body from running, so the bodies can use `groupe`
        // and `overview` without testing them again.
        ASSERT_TRUE(Start());
        // CurrentGroupe is the program's active group; the cast gives null when it is of another
        // class, which the next line turns into a failure.
        groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        ASSERT_NE(groupe, nullptr);
        overview = groupe->GetUserDizorod();
        ASSERT_NE(overview, nullptr);
    }

    // Reads the member at each call instead of keeping a reference, so it follows an overview or a
    // list that a test replaces.
    VRLUserDizorodListView& List() { return *overview->listView; }
    // The titles of the rows, headings and accounts, as the list shows them in column 1.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (int32_t n = 1; n <= overview->CountItems(); ++n)
            titles.push_back(Cell(n, kColumnCompte));
        return titles;
    }
    std::string Cell(int32_t row, int16_t column)
    {
        // The list answers for the row it computed last, so the row is computed anew before each
        // read. This also makes a second Cell call show changes made to the records or the
        // accounts since the first.
        List().ComputeRow(row);
        Str255 text;
        return List().GetCellText(int16_t(row), column, text).ToUtf8();
    }
    std::string Name(int16_t position)
    {
        // The plain name held by the reference set, whatever row the account has in the current
        // classement; tests compare it with what the rows show.
        Str255 name;
        return groupe->GetDizorodSet().GetNameAt(position, name).ToUtf8();
    }
    // Rewrites reference `position` through `change`.
    template <typename Change> void EditRef(int16_t position, Change change)
    {
        // Reads the whole record, changes it and writes the whole of it back, so the fields that
        // `change` leaves alone survive. Records are addressed by id and not by position, hence
        // the lookup first.
        VRLUserDizorodSet& set = groupe->GetDizorodSet();
        const int16_t id = set.IdAt(position, true);
        UserCompte record;
        set.ReadRecord(id, &record, sizeof(record));
        change(record);
        set.WriteRecord(id, &record, sizeof(record));
    }
    void SelectRows(std::initializer_list<int16_t> positions)
    {
        // What was selected before is dropped, so the rows given are the whole selection. With the
        // example group, {1, 2, 3} are the first three accounts: row 0 is the heading.
        List().SelectAll(false);
        for (const int16_t position : positions)
            List().SelectRow(position, true);
    }
    bool Status(int32_t command)
    {
        // False covers two cases, a command the overview does not know and one it knows but offers
        // disabled. Both flags start false so that an unanswered question cannot read as enabled.
        bool enabled = false, checked = false;
        return overview->FindCommandStatus(command, &enabled, &checked) && enabled;
    }

    // The position of the reference of that name, 0 for none.
    int16_t Position(const std::string& name)
    {
        // Positions shift when a reference is removed or added, so callers look the account up
        // again after such a change instead of keeping the number.
        for (int16_t n = 1; n <= groupe->GetCompteCount(); ++n) {
            Str255 held;
            if (groupe->GetDizorodSet().GetNameAt(n, held).ToUtf8() == name)
                return n;
        }
        return 0;
    }
    // The file of reference `position`, in the system's form.
    std::string SystemPath(int16_t position)
    {
        // An empty result means the reference gives no file; ExpectOneReferencePerFile skips
        // those, so two such references do not count as the same file.
        CPFileSpec file;
        if (!groupe->GetCompteRef(position, file, false))
            return {};
        // One byte more than the longest text, for the length byte in front of it.
        uint8_t path[kPStringMax + 1];
        FileSpecToPath(file, path);
        return port::ToSystemPath(PStringView(path));
    }
    // Every reference names a file of its own.
    void ExpectOneReferencePerFile()
    {
        std::set<std::string> files;
        for (int16_t n = 1; n <= groupe->GetCompteCount(); ++n) {
            const std::string path = SystemPath(n);
            if (path.empty())
                continue;
            // Two spellings of one path must compare equal: the path is first matched with what is
            // on disk, then made canonical, which removes links and dot parts. The weak form also
            // accepts a path whose end does not exist, where the strict one would throw.
            const std::string canonical =
                std::filesystem::weakly_canonical(port::FindExistingPath(port::FromSystemPath(path)))
                    .string();
            // The insertion reports false when the set already holds the path, which is exactly
            // the second reference looked for.
            EXPECT_TRUE(files.insert(canonical).second) << "two references name " << canonical;
        }
    }
    // The text of the alert on screen, then OK.
    port::gui::ScriptedUser& ReadAlert(std::string& text)
    {
        // Only queues the steps: the alert is read later, when the program shows it, so `text`
        // must live until then. It receives the control's bytes, not UTF-8; a caller that looks
        // for accented words converts it with Str255::FromBytes first. The user is returned so
        // that further steps can be chained.
        return mUser.In(kAlertTemplate)
            .Check([&text] { text = port::gui::DialogWindow::Active()->GetControlText(kMessageTextId); })
            .Click(1);
    }
    bool Menu(const char* popup, int32_t command)
    {
        // The command's answer is taken first, then the closes it left pending are run, so the
        // caller sees windows and alerts settled. False means the menu did not carry the command
        // out, as for a disabled item.
        const bool chosen = TheMainFrame->GetFrame().ChooseMenuCommand(popup, command);
        port::gui::RunDeferredCloses();
        return chosen;
    }
    // The list row of reference `position`, 0 for none.
    int32_t RowOf(int16_t position)
    {
        // Goes from position to id, then from id to row, because the rows' order depends on the
        // classement and headings come between the accounts. The row counts from 1: subtract 1
        // before giving it to the list's selection.
        int16_t id = 0;
        if (!groupe->GetNthCompteId(position, id))
            return 0;
        for (int32_t n = 1; n <= overview->CountItems(); ++n)
            if (overview->GetItem(n).compteId == id)
                return n;
        return 0;
    }

    // Neither pointer is owned by the fixture. A test that deletes the overview must fetch the new
    // one from the group, and one that closes the group must use neither pointer afterwards.
    VRLMFCUserPreferences* groupe = nullptr;
    VRLMFCUserDizorod* overview = nullptr;
};

// Fixes the row numbers the other tests rely on: in the default classement, row 1 is the heading,
// rows 2 to 5 are references 1 to 4 and row 6 is the total.
TEST_F(Overview, OneHeadingThenTheTotal)
{
    // Set explicitly, since the group keeps the classement from one overview to the next.
    overview->SetClassement(kClassementDefault);
    std::vector<std::string> expected{"Dizorod de la famille"};
    for (int16_t position = 1; position <= 4; ++position)
        expected.push_back(Name(position));
    expected.push_back("Solde global");
    EXPECT_EQ(Titles(), expected);
    // The heading's totals are the group's.
    for (const int16_t column : {kColumnBanque, kColumnReel, kColumnFinal, kColumnEncours})
        EXPECT_EQ(Cell(1, column), Cell(6, column)) << column;

    // A group without accounts: the total row alone, zero amounts, the account commands off.
    while (groupe->GetCompteCount() > 0)
        groupe->RemoveCompteRef(1);
    // The heading goes with its last account, which makes the total row 1 for Cell and row 0 for
    // the selection below.
    EXPECT_EQ(Titles(), std::vector<std::string>{"Solde global"});
    EXPECT_EQ(Cell(1, kColumnBanque), "0,00");
    SelectRows({0});
    for (const int32_t command : {kCmdEditCompteRefs, kCmdShowDizorodFolders, kCmdClear})
        EXPECT_FALSE(Status(command)) << command;
    // Opening stays offered on the total row even with nothing to open, unlike the three commands
    // above that need an account.
    EXPECT_TRUE(Status(kCmdOpenSelectedDizorod));
}

TEST_F(Overview, HeadingsByClassement)
{
    // Codes 1 and 8 are two types that share one heading: references 1 and 4 get them and must
    // both come under "Dizorod chèque", in reference order, while 5 and 2 give a heading each.
    const uint8_t types[] = {1, 5, 2, 8};
    for (int16_t position = 1; position <= 4; ++position)
        EditRef(position, [&](UserCompte& r) { r.byte355 = types[position - 1]; });
    // Set after the records are changed, so that the rows are built from the new types.
    overview->SetClassement(kClassementType);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Dizorod chèque", Name(1), Name(4), "Caisses", Name(2),
                                                  "Dizorod d'épargne", Name(3), "Solde global"}));

    // "Martin" appears twice, not side by side, to show that the accounts are gathered under one
    // heading; the empty holder must get a heading of its own, placed after the named ones.
    const char* holders[] = {"Martin", "", "Dupont", "Martin"};
    for (int16_t position = 1; position <= 4; ++position)
        EditRef(position, [&](UserCompte& r) { PutPString(r, 356, holders[position - 1]); });
    overview->SetClassement(kClassementTitulaire);
    EXPECT_EQ(Titles(),
              (std::vector<std::string>{"Dizorod de Dupont", Name(3), "Dizorod de Martin", Name(1), Name(4),
                                        "Dizorod sans nom de titulaire", Name(2), "Solde global"}));
    // The Classement is kept by the group for the next overview.
    bool checked = false, enabled = false;
    // Each classement has its own command, numbered from kCmdClassementFirst by the classement's
    // value; the current one is the one that shows checked.
    EXPECT_TRUE(overview->FindCommandStatus(kCmdClassementFirst + kClassementTitulaire, &enabled, &checked));
    EXPECT_TRUE(checked);
}

TEST_F(Overview, ReturnOpensBackspaceRemoves)
{
    overview->SetClassement(kClassementDefault);
    // The total row opens every account once.
    SelectRows({5, 0});
    // Row 5 is the total and row 0 the heading, and each of them covers all four accounts. Opening
    // must merge the two: four documents, not eight.
    EXPECT_TRUE(List().HandleKeyDown(kKeyReturn, 0));
    EXPECT_EQ(mApp->CountDocuments(), 4);
    // Leaves no account open, so the removal below works on closed accounts.
    mApp->CloseAllDocuments();

    // Three account rows: one question, three references gone, the files kept.
    const std::string kept = Name(4);
    // Rows 1 to 3 are references 1 to 3; the fourth must survive, under the heading, which still
    // has an account.
    SelectRows({1, 2, 3});
    // The answer has to be queued before the key is sent, because the question is asked while the
    // key is being handled. A single box is scripted for the three rows.
    mUser.In(port::gui::kMessageBoxTemplateId).Check([] {}).Hit(1);
    EXPECT_TRUE(List().HandleKeyDown(kKeyBackspace, 0));
    EXPECT_EQ(groupe->GetCompteCount(), 1);
    // The remaining account has moved to position 1, so it is recognised by the name taken before
    // the removal.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Dizorod de la famille", kept, "Solde global"}));
}

TEST_F(Overview, AmountsLocksTicks)
{
    // In this classement reference 1 is list row 2 for Cell and row 1 for ClickCell; the whole
    // test relies on it.
    overview->SetClassement(kClassementDefault);
    EditRef(1, [](UserCompte& r) {
        // The other two sets are emptied so that the bank column depends on this one amount,
        // whatever the example file holds.
        r.amounts14.Set(0, 0, -1234.5);
        r.amounts38.Clear();
        r.amounts62.Clear();
    });
    // Decimals and separator are fixed here because the expected texts depend on both: -1234.5
    // must gain its second decimal, then its thousands mark.
    groupe->SetAmountDecimals(2);
    groupe->SetUseThousandsSeparator(true);
    EXPECT_EQ(Cell(2, kColumnBanque), "-1 234,50");
    groupe->SetUseThousandsSeparator(false);
    EXPECT_EQ(Cell(2, kColumnBanque), "-1234,50");

    // Another password than the remembered one: no amount in the row, its heading or the total.
    EditRef(1, [](UserCompte& r) {
        // Gives the record a password of its own, written as the record keeps it: two flags, then
        // the scrambled text with its length byte from offset 90 on.
        r.byte88 = 1;
        r.byte89 = 1;
        Str255 scrambled;
        ScramblePString(Str255::FromUtf8("secret").GetPtr(), 1, scrambled.GetPtr());
        std::memcpy(reinterpret_cast<uint8_t*>(&r) + 90, scrambled.GetPtr(),
                    size_t(scrambled.GetLength()) + 1);
    });
    // Row 2 is the locked account, row 1 its heading and row 6 the total: a sum with one unknown
    // part is left blank instead of being shown without it.
    for (const int32_t row : {1, 2, 6})
        EXPECT_EQ(Cell(row, kColumnFinal), "") << row;
    // The lock stops at the sums: the next account, under the same heading, still shows its
    // amount.
    EXPECT_NE(Cell(3, kColumnFinal), "");
    // Once the group remembers the matching password the amounts come back with no change to the
    // record, so the row compares the two at each computation.
    groupe->SetLastPassword(Str255::FromUtf8("secret"));
    EXPECT_EQ(Cell(2, kColumnBanque), "-1234,50");

    // A double click in "Soldes" toggles 'gSol' and says so: the flag's notice, then the group's
    // membership's.
    MessageRecorder recorder(*groupe);
    // Whether the example account is ticked does not matter: the test only asks that the click
    // reverses it.
    const bool before = groupe->IsCompteOfKind(1, kCompteKindSoldes);
    // Row 1 counts from 0 here, so this is reference 1, the account that Cell(2, ...) reads below;
    // `true` marks the double click.
    List().ClickCell(1, kColumnSoldes, Point{2, 2}, true, 0);
    EXPECT_NE(groupe->IsCompteOfKind(1, kCompteKindSoldes), before);
    // The order counts too: a listener told of the membership can already have seen which flag
    // moved.
    EXPECT_EQ(MessagesOf(recorder, kMsgClassGroupe),
              (std::vector<int32_t>{kMsgGroupeCompteFlag, kMsgGroupeMembershipChanged}));
    // An unticked cell holds a single space, not an empty text.
    EXPECT_EQ(Cell(2, kColumnSoldes), before ? " " : "X");
}

// A balance drawn in a cell too narrow for it never shows as another figure (a negative one
// without its sign, a large one without its first digits): it is drawn whole, or as marks
// asking for a wider column. Every amount column, an account's row and the total.
TEST_F(Overview, AnAmountTooWideForItsCellIsNeverDrawnAsAnotherFigure)
{
    overview->SetClassement(kClassementDefault);
    groupe->SetAmountDecimals(2);
    // Small, zero and very large amounts, with either sign, with and without separators. `fits`
    // marks those that the example columns must show whole; 1517479.55 fits with separators but
    // its negative does not, the sign being one character too many.
    const struct {
        double amount;
        bool separator;
        bool fits; // whole in the example group's columns
    } cases[] = {
        {-12.5, false, true},       {12.5, false, true},           {-1234.5, true, true},
        {1517479.55, false, true},  {-1517479.55, false, true},    {1517479.55, true, true},
        {-1517479.55, true, false}, {-123456789.12, false, false}, {123456789.12, false, false},
        {0.0, false, true},
    };
    // "Encours" is left out: it does not follow the bank balance set here.
    const int16_t amountColumns[] = {kColumnBanque, kColumnReel, kColumnFinal};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        groupe->SetUseThousandsSeparator(c.separator);
        EditRef(1, [&c](UserCompte& r) {
            // The bank balance, carried into the real and final ones.
            r.amounts14.Set(0, 0, c.amount);
            // With these two sets empty the three columns hold the same figure, so one amount
            // tests three column widths; this is verified below for the account's row.
            r.amounts38.Clear();
            r.amounts62.Clear();
        });
        {
            // The device records drawing calls instead of painting, so the test reads the very
            // texts the row would put on screen.
            port::gui::RecordingContext device;
            CPGraphicEnv env;
            InitGraphicEnv(env, &device);
            // Row 2 is reference 1; the total row ends the list.
            for (const int32_t row : {int32_t(2), overview->CountItems()}) {
                // Without this, the texts of the account's row would still be there when the
                // total's are examined.
                device.ClearCalls();
                // The row is 18 high and 900 wide, the rectangle being given as top, left, bottom,
                // right.
                List().DrawRow(env, row, Rect{0, 0, 18, 900}, false);
                std::vector<std::string> drawn;
                for (const auto& call : device.CallsNamed("DrawText"))
                    drawn.push_back(call.text);
                for (const int16_t column : amountColumns) {
                    // The cell's text is the complete figure, whatever the column's width; what
                    // was drawn is judged against it.
                    const std::string whole = Cell(row, column);
                    ASSERT_FALSE(whole.empty());
                    if (row == 2) {
                        EXPECT_EQ(whole, Cell(row, kColumnBanque));
                    }
                    const bool shownWhole = std::find(drawn.begin(), drawn.end(), whole) != drawn.end();
                    // Only the account's row has to show a fitting amount whole: the total adds
                    // the other accounts and can be wider than the case's own figure.
                    if (c.fits && row == 2) {
                        EXPECT_TRUE(shownWhole) << whole << " row " << row;
                    }
                    for (const std::string& text : drawn) {
                        // No drawn text is a cut of the amount: the sign or leading digits lost.
                        if (text == whole || text.empty() || whole.find(text) == std::string::npos)
                            continue;
                        // Reached when a drawn text is a proper part of the figure. For "-12,50",
                        // a drawn "12,50" fails here, since it reads as another balance; the same
                        // holds for a large figure without its first digits.
                        ADD_FAILURE() << "\"" << text << "\" drawn for " << whole << " row " << row;
                    }
                    // Marks are a text made only of '#'; the empty text is excluded, as it would
                    // otherwise pass for marks.
                    const bool marked = std::any_of(drawn.begin(), drawn.end(), [](const std::string& text) {
                        return !text.empty() && text.find_first_not_of('#') == std::string::npos;
                    });
                    // Drawing nothing is refused as well: the figure must appear, or the marks in
                    // its place.
                    EXPECT_TRUE(shownWhole || marked) << whole << " row " << row;
                }
            }
        }
    }
}

// Files dropped on the accounts list and on a register's grid: what a list takes is answered as a
// copy; what it does not take is answered as refused, and the person is told why once the drop is
// answered (the program that dragged the file waits for the answer).
TEST_F(Overview, DroppedFilesAreTakenOrRefusedSayingWhy)
{
    // Taken before the drops, to show at the end that one account and one operation were added in
    // all, and nothing by the refused files.
    const int16_t count = groupe->GetCompteCount();
    VRLCompte* made = nullptr;
    ASSERT_TRUE(mApp->CreateCompteDocument(File("Nouveau.CPT"), made));
    mApp->CloseAllDocuments();
    // All three get the same text, one bank operation, so the different answers below cannot come
    // from their contents.
    for (const char* name : {"notes.txt", "releve.QIF", "facture.PDF"})
        std::ofstream(Disk("files") / name) << "!Type:Bank\nD01/02/26\nT-12,50\nPPain\n^\n";
    VRLCompte* compte = OpenOrShowExampleCompte("Compte Epargne");
    ASSERT_NE(compte, nullptr);
    const int32_t operations = compte->GetOperationCount();
    // Both targets are the real windows that receive drops, so the test goes through the same
    // entry as a drag from another program.
    port::gui::ViewWindow& grid = compte->GetListModule()->listView->GetControl().Window();
    port::gui::ViewWindow& accounts = *overview->listView->GetPlatformWindow();

    struct Case {
        port::gui::ViewWindow* target;
        const char* file;
        bool taken;
        const char* told; // a piece of what the person reads, none when taken
    };
    // "releve.QIF" is refused by the accounts list and taken by the register, so the answer
    // depends on the target too. "Nouveau.cpt" names the file created as "Nouveau.CPT", in other
    // letters, and must still be taken.
    const Case cases[] = {
        {&accounts, "notes.txt", false, "Le fichier \"notes.txt\" n'est pas un compte"},
        {&accounts, "releve.QIF", false, "Le fichier \"releve.QIF\" n'est pas un compte"},
        {&accounts, "Nouveau.cpt", true, nullptr},
        {&grid, "facture.PDF", false, "Le fichier \"facture.PDF\" n'est pas importé"},
        {&grid, "releve.QIF", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string said;
        if (c.told != nullptr)
            ReadAlert(said);
        // The value returned is the answer given to the program that dragged the file. The alert
        // comes only with the deferred work run next, so `said` cannot be read before that.
        EXPECT_EQ(c.target->SendDrop(20, 30, "", {(Disk("files") / c.file).string()}), c.taken);
        port::gui::RunDeferredCloses();
        if (c.told != nullptr) {
            EXPECT_NE(Str255::FromBytes(said).ToUtf8().find(c.told), std::string::npos) << said;
        }
        // Shows that the alert announced for a refused file did come, and was read.
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
    EXPECT_EQ(groupe->GetCompteCount(), count + 1);
    // The file holds a single operation, closed by "^", hence one more in the register.
    EXPECT_EQ(compte->GetOperationCount(), operations + 1);
}

TEST_F(Overview, HeaderColumns)
{
    // Lists the visible titles in header order. Entries whose id is not positive are no data
    // columns and are skipped. The header is looked up at each call, because the overview is
    // replaced further down.
    auto shown = [this] {
        std::vector<std::string> titles;
        VRLUserDizorodHeaderView& header = *overview->headerView;
        for (int16_t index = 1; index <= header.CountColumns(); ++index) {
            int16_t id = 0;
            bool visible = false;
            Str255 title;
            header.GetColumnTitleInfo(index, id, visible, title.GetPtr());
            if (visible && id > 0)
                titles.push_back(title.ToUtf8());
        }
        return titles;
    };
    const std::vector<std::string> defaults{"Compte",
                                            "Solde en banque [En banque]",
                                            "Solde réel [Réel]",
                                            "Solde final [Final]",
                                            "Encours cartes [Encours]",
                                            "Budget",
                                            "Echeancier [Ech]"};
    EXPECT_EQ(shown(), defaults);

    // A 51-byte layout is dropped: the next overview has the default columns.
    delete overview;
    // The first byte is 3 and the other fifty are zero; the length alone is enough to refuse the
    // record.
    const uint8_t damaged[51] = {3};
    // Stored between the deletion of the old overview and the creation of the next, which reads
    // its columns from this record when it is built.
    groupe->GetPreferencesSet().StoreRecord(kDizorodColumnsRecordId, Str255(), damaged, sizeof(damaged));
    groupe->ShowUserDizorod();
    // The fixture's pointer still names the deleted overview; it must be renewed before `shown`
    // follows it.
    overview = groupe->GetUserDizorod();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(shown(), defaults);

    // A layout without "Encours" gets it just before "Soldes", wherever that stands.
    VRLUserDizorodHeaderView& header = *overview->headerView;
    // Takes the column out of the definitions themselves, as in a layout that does not know it;
    // hiding it would leave it in its place.
    header.GetColumns().RemoveItemAt(uint32_t(header.IndexOfId(kColumnEncours)));
    header.DefineColumns();
    // Only the neighbourhood is checked, not an absolute place, so the columns before the pair may
    // change.
    EXPECT_EQ(header.IndexOfId(kColumnEncours) + 1, header.IndexOfId(kColumnSoldes));
}

TEST_F(Overview, FrameLayoutAndHiding)
{
    // The layout is computed from the client size alone, here 400 by 300, without a window.
    const auto rects = VRLMFCUserDizorod::ComputeViewRects(400, 300);
    // Each side overlaps its neighbour or the frame by one pixel so that borders are not drawn
    // double: the header ends at 384 where the display box starts at 383, and both start at -1.
    // The list has what is left between the 15 above and the 16 pixels of the bottom strip.
    EXPECT_EQ(rects.header, (port::gui::DeviceRect{-1, -1, 384, 15}));
    EXPECT_EQ(rects.display, (port::gui::DeviceRect{383, -1, 400, 15}));
    EXPECT_EQ(rects.list, (port::gui::DeviceRect{-1, 15, 400, 284}));
    EXPECT_EQ(rects.bottom, (port::gui::DeviceRect{-1, 284, 400, 300}));

    VRLMFCUserDizorodWindow* frame = overview->GetFrame();
    // Closing the frame only hides it: the group keeps the same overview object, and the pointers
    // held to it stay good.
    EXPECT_TRUE(overview->ObeyCommand(57602));
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_EQ(groupe->GetUserDizorod(), overview);
    // Showing the list again must bring back that object and its window, not build a second one.
    EXPECT_TRUE(groupe->ProcessCommand(kCmdShowDizorodList));
    EXPECT_EQ(groupe->GetUserDizorod(), overview);
    EXPECT_TRUE(frame->IsVisible());
}

TEST_F(Overview, BottomPaneMenu)
{
    std::vector<std::string> names;
    for (const auto& pane : SortedGroupePrefsPanes())
        names.push_back(pane.second.ToUtf8());
    // The order is that of the translated names, not of the pane numbers: "Affectations" comes
    // first here though its pane number is 7.
    EXPECT_EQ(names, (std::vector<std::string>{"Affectations", "Affichage", "Catégories", "Couleurs",
                                               "Devises", "Filtres", "Identité", "Modes", "Postes",
                                               "Sauvegardes", "Sélections"}));
    // "Devises" is at index 4 and happens to have pane number 4 as well; the two are different
    // things, so use `first` to name a pane.
    EXPECT_EQ(SortedGroupePrefsPanes()[4].first, 4);

    // "Devises" from the button's menu opens the window on pane 4; past the button, nothing.
    port::gui::ViewWindow& strip = overview->bottomView->GetViewWindow();
    // The menu choice counts from 1, so 5 is "Devises". The steps wait for the click below, which
    // opens the menu and then the window; the last step leaves that window.
    mUser.ChooseMenu({5}).In(2000).Hit(2);
    // The button's right edge lies between the two clicks: 79 is still on it, 80 is past it. No
    // step is queued for the second click, since it must open nothing.
    strip.SendMouseDown(port::gui::kMouseLeft, false, 79, 5);
    EXPECT_EQ(groupe->GetPreferencesPane(), 4);
    strip.SendMouseDown(port::gui::kMouseLeft, false, 80, 5);
}

// Drives the real preferences window several times in a row. Each round queues the person's steps,
// then runs the dialog, which returns once the steps have closed it; the group is then read to see
// what was kept.
TEST_F(Overview, PreferencesWindow)
{
    // First on "Affectations", titled with the group's name; the pane shown last is kept.
    mUser.In(2000)
        .Check([] {
            EXPECT_EQ(Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8(),
                      "Préférences de \"Dizorod de la famille\"");
        })
        .Hit(2);
    groupe->ProcessCommand(2002);
    // The pane is remembered even though the window was cancelled.
    EXPECT_EQ(groupe->GetPreferencesPane(), 7);

    // "Effet listing" then OK: the seven settings, each setter broadcasting.
    MessageRecorder recorder(*groupe);
    // Chooses the pane on which the next dialog opens, so that the steps need not click in the
    // list of panes.
    groupe->SetPreferencesPane(GroupPrefsPane::kAffichage);
    mUser.In(2000).Click(312).Click(1);
    // Read before the dialog runs, as the click reverses whatever the example group holds.
    const bool listing = groupe->GetNumberFieldOption3();
    groupe->RunPreferencesDialog(0);
    EXPECT_NE(groupe->GetNumberFieldOption3(), listing);
    // OK stores all the pane's settings, not only the clicked one, so seven notices are sent for a
    // single change; three of them concern decimals.
    EXPECT_EQ(
        MessagesOf(recorder, kMsgClassGroupe),
        (std::vector<int32_t>{kMsgGroupeDecimalsChanged, kMsgGroupeDecimalsChanged, kMsgGroupeDecimalsChanged,
                              kMsgGroupeThousandsChanged, kMsgGroupeOption1Changed, kMsgGroupeOption2Changed,
                              kMsgGroupeOption3Changed}));

    // A name typed in "Identité" reaches the group at OK.
    groupe->SetPreferencesPane(GroupPrefsPane::kIdentite);
    mUser.In(2000).Type("Durand").Click(1);
    groupe->RunPreferencesDialog(0);
    VRLOwnerAddress address;
    // The holder's name is the second line of the address, lines being counted from 0.
    EXPECT_EQ(Str255(groupe->GetAdresse(address).lines[1]).ToUtf8(), "Durand");

    // An interval of 91 is refused and keeps the user on the pane.
    groupe->SetPreferencesPane(GroupPrefsPane::kSauvegardes);
    BackupPrefs before;
    groupe->GetBackupPrefs(before);
    CPScriptedDialogServices alerts;
    // The services in use are kept so that they can be put back right after the dialog. `alerts`
    // is a local object and must not stay installed once the test ends, so the assertion that can
    // leave the test comes after the restoration.
    CPDialogServices* desktop = SetDialogServices(&alerts);
    // Tab moves to the interval, then OK is refused: the window stays open, which is why a further
    // step is needed to cancel it.
    mUser.In(2000).Key(port::gui::kKeyTab).Type("91").Click(1).Hit(2);
    groupe->RunPreferencesDialog(0);
    SetDialogServices(desktop);
    ASSERT_EQ(alerts.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(alerts.CallsOf(CPDialogCallKind::kAlert)[0].text,
              "Cette valeur doit être comprise entre 1 et 90.");
    BackupPrefs after;
    groupe->GetBackupPrefs(after);
    // The refused value must not reach the group, even in part.
    EXPECT_EQ(after.interval, before.interval);

    // "Défaut" in "Couleurs" blackens colours 12 to 32 at once.
    groupe->SetPreferencesPane(GroupPrefsPane::kCouleurs);
    // The window is left by cancel on purpose: the colours change as soon as the button is used
    // and are not given back.
    mUser.In(2000).Hit(3).Hit(2);
    groupe->RunPreferencesDialog(0);
    CPRGBColor colour;
    // GetColor counts from 0, so 11 and 31 are colours 12 and 32, the two ends of the blackened
    // range.
    EXPECT_EQ(groupe->GetColor(11, colour), CPRGBColor{});
    EXPECT_EQ(groupe->GetColor(31, colour), CPRGBColor{});

    // "Modifier" opens the colour chooser on the colour; its 8-bit answer fills the high bytes.
    port::gui::ScriptedColorChooser chooser;
    // The answer has 8-bit parts and the group keeps 16-bit ones: 255 becomes 255 * 256 = 65280,
    // 128 becomes 32768, with the low byte at zero.
    chooser.Answer({255, 128, 0});
    // Selects the palette's first row, opens the chooser, then cancels the window; as with the
    // default button, the new colour is kept all the same.
    mUser.In(2000).ClickRow(101, 0).Click(103).Hit(2);
    groupe->RunPreferencesDialog(0);
    EXPECT_EQ(groupe->GetColor(0, colour), (CPRGBColor{65280, 32768, 0}));
}

// Each pane shows its title and texts whole, "Couleurs"' long title included.
TEST_F(Overview, EveryPreferencesPaneShowsItsTextsWhole)
{
    std::vector<std::string> titles;
    std::vector<std::string> clipped;
    // Run once for each pane, while it is on screen. A clipped text is noted with its pane's
    // title, so a failure says where to look.
    auto record = [&] {
        const port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
        titles.push_back(Str255::FromBytes(window.GetControlText(5)).ToUtf8());
        for (int32_t id : window.ClippedTextControls())
            clipped.push_back(titles.back() + " " + Str255::FromBytes(window.GetControlText(id)).ToUtf8());
    };
    groupe->SetPreferencesPane(GroupPrefsPane::kIdentite);
    mUser.In(2000);
    // Builds one long script for a single opening of the window: click a row of the pane list,
    // look at the pane, and go on to the next. None of it runs before RunPreferencesDialog below,
    // so the vectors captured by reference are still there.
    for (int32_t row = 0; row < 11; ++row)
        mUser.ClickRow(6, row).Check(record);
    mUser.Hit(2);
    groupe->RunPreferencesDialog(0);

    // Proves that all eleven panes were visited, without which an empty `clipped` would mean
    // nothing; it also guards the indexing that follows.
    ASSERT_EQ(titles.size(), 11u);
    EXPECT_EQ(titles[3], "Votre palette de couleurs (Majuscule + Modifier pour renommer une couleur)...");
    EXPECT_EQ(clipped, std::vector<std::string>{});
}

TEST_F(Overview, GroupCommands)
{
    // Unlike the fixture's Status, this keeps apart "known to the group", which is the result, and
    // "enabled", which is written through the parameter.
    auto status = [this](int32_t command, bool& enabled) {
        bool checked = false;
        return groupe->FindCommandStatus(command, &enabled, &checked);
    };
    // Starts true, so the false expected below has to come from the group's answer.
    bool enabled = true;
    EXPECT_TRUE(status(1034, enabled));
    EXPECT_FALSE(enabled);
    // The group takes the command as handled although it is shown disabled, so it is not passed on
    // to another handler.
    EXPECT_TRUE(groupe->ObeyCommand(1034));
    for (const int32_t command : {57603, 57604}) {
        EXPECT_TRUE(status(command, enabled));
        EXPECT_FALSE(enabled);
        // The qualified name calls that class's own version and not the override, to show that the
        // refusal is already made at that level.
        EXPECT_FALSE(static_cast<VRLUserPreferences*>(groupe)->VRLUserPreferences::ObeyCommand(command));
    }
    Str255 text;
    status(1027, enabled);
    EXPECT_EQ(groupe->GetMenuItemText(1027, text).ToUtf8(), "Changer de devise de référence...");

    // A closed account ticked for the balance reports: the question comes first.
    groupe->SetCompteOfKind(1, kCompteKindBilan, true);
    // Only one question is scripted, and it is declined: no account is opened, which the document
    // count confirms.
    mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
    groupe->OpenBilanModule(0);
    EXPECT_EQ(mApp->CountDocuments(), 0);
    for (int16_t position = 1; position <= groupe->GetCompteCount(); ++position)
        groupe->SetCompteOfKind(position, kCompteKindBilan, false);
    // With no account ticked there is nothing to ask; no answer is queued for this second call.
    groupe->OpenBilanModule(0);
}

TEST_F(Overview, BackupConversionsMailAndTransferFileCommandsAreOffered)
{
    auto enabledFor = [this](int32_t command) {
        bool enabled = false, checked = false;
        return groupe->FindCommandStatus(command, &enabled, &checked) && enabled;
    };
    EXPECT_TRUE(enabledFor(57611));
    EXPECT_TRUE(enabledFor(1027));
    EXPECT_TRUE(enabledFor(2025));
    // This conversion is offered only while the reference currency is not the euro, so the
    // expected value is taken from the group and not written down.
    EXPECT_EQ(enabledFor(1033), FourCharCode(groupe->GetReferenceDeviseCode()) != FourCharLo("EUR "));

    // Without Shift, 501 is the list's export. With Shift, the group's file.
    EXPECT_TRUE(Status(500));
    EXPECT_TRUE(Status(501));
    EXPECT_TRUE(Status(57609));
    // Replaces the keyboard's state for the whole program, so it must be put back below. The
    // checks in between are EXPECT ones: an ASSERT would leave the test with Shift still held for
    // whatever runs next.
    port::SetModifierKeyQuery([] {
        port::ModifierKeyState state;
        state.shift = true;
        return state;
    });
    EXPECT_TRUE(Status(501));
    const std::string path = Disk("files/Famille.XMD").string();
    // The three steps must be queued in the order the export meets them: the question, the file,
    // then the message that ends it.
    mUser.In(port::gui::kMessageBoxTemplateId).Hit(7); // the accounts are not exported
    mUser.ChooseFile(path);
    mUser.In(kMessageTemplate).Hit(1);
    EXPECT_TRUE(overview->ObeyCommand(501));
    port::SetModifierKeyQuery({});
    ASSERT_TRUE(std::filesystem::exists(path));

    // The file merges back into the group; a cancelled choice says nothing.
    const int16_t accounts = groupe->GetCompteCount();
    std::string said;
    // The query was put back above, so this import runs without Shift.
    mUser.ChooseFile(path);
    mUser.In(kMessageTemplate).Check([&said] {
        said = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(1000)).ToUtf8();
    });
    // Same message as the step before, which only read its text; this one closes it.
    mUser.In(kMessageTemplate).Hit(1);
    EXPECT_TRUE(overview->ObeyCommand(500));
    EXPECT_EQ(said, "Import du groupe de comptes terminé.");
    // Merging a group into itself must recognise its own accounts and not list them a second time.
    EXPECT_EQ(groupe->GetCompteCount(), accounts);
    mUser.CancelFile();
    // A cancelled choice still counts as a command carried out; no message is queued, so one that
    // came would have no answer.
    EXPECT_TRUE(overview->ObeyCommand(500));
    EXPECT_EQ(mUser.PendingSteps(), 0u);
}

TEST_F(Overview, ContainerObjectModel)
{
    constexpr int32_t kDocu = FourCharLo("docu");
    VRLCompte* first = groupe->OpenCompte(1);
    VRLCompte* second = groupe->OpenCompte(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    int32_t count = 0;
    EXPECT_TRUE(mApp->CountElements(kDocu, count));
    // The group counts as a document: itself and the two open accounts make three.
    EXPECT_EQ(count, 3);
    CPModelObjectPtr node;
    // Elements count from 1 and the group is the first, so element n is the container's document n
    // - 1.
    ASSERT_TRUE(mApp->GetElementByIndex(kDocu, 1, node));
    // The cast is needed for the comparison: the group's address as a CPModelObject can differ
    // from its own.
    EXPECT_EQ(node.get(), static_cast<CPModelObject*>(groupe));
    ASSERT_TRUE(mApp->GetElementByIndex(kDocu, 3, node));
    EXPECT_EQ(node.get(), static_cast<CPModelObject*>(mApp->GetNthDocument(2)));
    // Both ends of the range are tested: 0 and one past the three elements fail instead of giving
    // the nearest one.
    EXPECT_FALSE(mApp->GetElementByIndex(kDocu, 0, node));
    EXPECT_FALSE(mApp->GetElementByIndex(kDocu, 4, node));

    // The group makes the element that opens a module by its code.
    ASSERT_TRUE(groupe->CreateElement(FourCharLo("Modu"), node));
    EXPECT_EQ(node->GetClassCode(), FourCharLo("Modu"));
    // Releases the element before the group that made it is closed below.
    node.reset();

    // Without a group: the group's file stands for the models folder, no group object.
    mApp->CloseAllDocuments();
    // From here on the fixture's `groupe` and `overview` must not be used; only the container is
    // asked.
    mApp->CloseGroupeAtExit();
    CPPropertyValue value;
    const FourCharCode groupeFile = FourCharLo("Grp\xC4");
    ASSERT_TRUE(mApp->GetProperty(groupeFile, value));
    EXPECT_NE(value.GetText().ToUtf8().find("Modèles"), std::string::npos);
    // With no group there is no object for this property, though the one above still gives its
    // text.
    EXPECT_FALSE(mApp->GetPropertyObject(FourCharLo("Cpts"), node));
}

TEST_F(Overview, BankChangeMovesTheRow)
{
    overview->SetClassement(kClassementBanque);
    VRLCompte* compte = groupe->OpenCompte(1);
    ASSERT_NE(compte, nullptr);
    BankInfo bank;
    // The whole record is read, one field replaced and the whole given back, so the account's
    // other bank details are kept.
    compte->GetBankInfo(bank);
    const Str255 name = Str255::FromUtf8("Banque Zénith");
    std::memcpy(bank.bankName, name.GetPtr(), size_t(name.GetLength()) + 1);
    compte->SetBankInfo(bank);
    // Nothing asks the overview to refresh: the rows must have been rebuilt by the change made to
    // the open account.
    const std::vector<std::string> titles = Titles();
    const auto heading = std::find(titles.begin(), titles.end(), "Dizorod Banque Zénith");
    // Fatal, because the next line reads the element after the heading; when the heading is found
    // there is one, since the total row ends the list.
    ASSERT_NE(heading, titles.end());
    EXPECT_EQ(*(heading + 1), Name(1));
}

TEST_F(Overview, CurrenciesViewNamesAndColours)
{
    // The view presents the group's own currency set and adds display text and colours; the names
    // it gives are not the codes stored in the set.
    VRLDevisesCustomResourceSet view(groupe->GetDevisesSet());
    Str255 name;
    EXPECT_EQ(view.GetName(1, name).ToUtf8(), "EUR (Euro) [Référence]");
    CPRGBColor colour;
    ASSERT_TRUE(view.GetRecordColor(1, colour));
    EXPECT_EQ(colour, (CPRGBColor{0xDD6B, 0x08C2, 0x06A2}));
    // Compared before and after a currency is added to the set behind it: the view's count must
    // follow without being rebuilt.
    EXPECT_EQ(view.Count(), groupe->GetDevisesSet().Count());
    Devise dollar;
    InitDevise(dollar);
    Str255 code = Str255::FromUtf8("USD");
    groupe->GetDevisesSet().AddRecord(40, code, dollar, nullptr);
    EXPECT_EQ(view.Count(), groupe->GetDevisesSet().Count());
    // A currency added under id 40 has no colour of its own, which is said by false and not by
    // some default colour.
    EXPECT_FALSE(view.GetRecordColor(40, colour));
}

TEST_F(Overview, PrintsOneColumnOfPagesWithBands)
{
    // The page is 800 high and 500 wide, rectangles being top, left, bottom, right.
    const Rect page{0, 0, 800, 500};
    const VRLUserDizorod::PrintLayout layout = overview->GetPrintLayout(page);
    // The header takes the first 21 units and the footer the last 20, both over the full width;
    // the columns and the list between them keep one unit free at each side.
    EXPECT_EQ(layout.header, (Rect{0, 0, 21, 500}));
    EXPECT_EQ(layout.footer, (Rect{780, 0, 800, 500}));
    // The titles' band is the header's, or taller when a printed title's line needs it.
    EXPECT_GE(overview->headerView->GetPrintHeight(), overview->headerView->GetHeight());
    EXPECT_EQ(layout.columns, (Rect{21, 1, int16_t(21 + overview->headerView->GetPrintHeight()), 499}));
    // The list starts one unit above the bottom of the titles, so that the two borders share a
    // line, and stops where the footer starts.
    EXPECT_EQ(layout.list, (Rect{int16_t(layout.columns.bottom - 1), 1, 780, 499}));

    // The starting values are all different from the expected ones, so each must be written by
    // CountPages.
    int16_t across = 0, down = 0;
    bool acrossFirst = true;
    overview->CountPages(page, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(acrossFirst);
    // A page with room for few rows: more pages down, still one across.
    const Rect small{0, 0, int16_t(layout.columns.bottom + 20 + 30), 500};
    // Below the titles this page has 50 units, of which the footer takes 20: about 30 are left for
    // rows, too few for the six rows of the list.
    overview->CountPages(small, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_GT(down, 1);

    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    // The job covers pages 1 to `down`, and the second one is drawn: it must carry the header, the
    // footer and the column titles like the first.
    CPPrintDoc job(nullptr, nullptr, 1, down, 1, down);
    CPPrintPage printed(&env, 2, 1, 2);
    overview->DrawPrintPage(&job, &printed, env, small);
    std::vector<std::string> texts;
    for (const auto& call : device.CallsNamed("DrawText"))
        texts.push_back(call.text);
    // The header and the footer are read by index just below.
    ASSERT_GE(texts.size(), 3u);
    Str255 title;
    overview->GetWindow()->GetTitle(title);
    // Only the title and the " - " after it are compared, hence the 3 added to the length; what
    // follows the dash is not fixed by this test.
    EXPECT_EQ(texts[0].substr(0, title.GetLength() + 3), title.ToUtf8() + " - ");
    EXPECT_EQ(texts[1], "Page 2/" + std::to_string(down));
    // Finding the first column's title on page 2 proves that the titles' band is repeated there.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Compte"), texts.end());
}

TEST_F(Overview, DraggedRowsCarryTheirText)
{
    overview->SetClassement(kClassementDefault);
    // Kept so that the overview gets its own list back once a second one has been built on it.
    VRLUserDizorodListView* shown = overview->listView;
    FlavourList list(*overview, &overview->GetFrame()->GetContent(), port::gui::DeviceRect{0, 0, 400, 200},
                     9);
    // The second list is local to the test, so the overview must not be left pointing to it.
    overview->listView = shown;
    // Rows given to AddRowDragData count from 0, so the last one is the count less 1; the item
    // numbers 1 to 3 are the test's own, to recognise each row's text.
    const int32_t total = overview->CountItems() - 1;
    list.AddRowDragData(0, 1, 0);     // the heading
    list.AddRowDragData(0, 2, 1);     // its first account
    list.AddRowDragData(0, 3, total); // the total
    CPFileSpec file;
    ASSERT_TRUE(groupe->GetCompteRef(1, file, false));
    // Exactly one text for each row; the size is asserted since the three are then read by index.
    ASSERT_EQ(list.texts.size(), 3u);
    EXPECT_EQ(list.texts[0], "1:" + std::string(Str255(overview->GetItem(1).title).View()));
    // An account row carries its file's name, while the heading and the total carry the title they
    // show.
    EXPECT_EQ(list.texts[1], "2:" + std::string(Str255(file.name).View()));
    EXPECT_EQ(list.texts[2], "3:" + std::string(Str255(overview->GetItem(total + 1).title).View()));
    // Besides its text each row gives one flavour, the list's own: three rows, three entries and
    // no other type.
    EXPECT_EQ(list.others, std::vector<FourCharCode>(3, kFlavorSelf));
}

TEST_F(Overview, CategoriesPaneDuplicatesFromThePlainName)
{
    VRLUserCategoriesSet& categories = groupe->GetCategoriesSet();
    ASSERT_GT(categories.Count(), 0);
    Str255 plain;
    categories.GetNameAt(1, plain);
    // The category needs a poste for the view to add one in brackets to the name, and that
    // addition is what a copy must not inherit.
    ASSERT_TRUE(groupe->SetCategoriePoste(plain, Str255::FromUtf8("Maison"), true));
    VRLUserPrefsCatResourceSet view(*groupe, categories);
    // Built only to be the pane's parent; it is not run, and the pane is driven by direct calls.
    CPPrefsDialog dialog(2000, nullptr, true, false);
    VRLUserCatResourceSetPane pane(&dialog, nullptr, 372, 373, 6, &view);
    const int16_t id = categories.IdByName(plain);
    Str255 shown;
    EXPECT_EQ(view.GetName(id, shown).ToUtf8(), plain.ToUtf8() + " (Maison)");

    VRLScriptedEditDialogServices edits;
    // Accepts the edit dialog under another name. The call's nameUtf8 still holds the name the
    // dialog was offered, which is what is checked below.
    edits.Accept([](VRLEditDialogCall& call) { *call.name = Str255::FromUtf8("Copie"); });
    // The pane counts rows from 0 and the view positions from 1. The view's order need not be that
    // of the categories, so the row is looked up by id.
    pane.DuplicateRow(int16_t(view.PositionOf(id) - 1));
    ASSERT_EQ(edits.Calls().size(), 1u);
    // The name offered must begin with the plain one but may add to it, so only the beginning is
    // compared, along with the absence of the bracketed part.
    EXPECT_EQ(edits.Calls()[0].nameUtf8.find(" (Maison)"), std::string::npos);
    EXPECT_EQ(edits.Calls()[0].nameUtf8.substr(0, plain.ToUtf8().size()), plain.ToUtf8());
    // The copy is looked up in the group's set itself, to show that it was stored there and not
    // only in the view.
    EXPECT_TRUE(categories.NameExists(Str255::FromUtf8("Copie")));
}

TEST_F(Overview, ListCopyAndExportWriteTheVisibleCellsWithCrLf)
{
    VRLUserDizorodHeaderView& header = *overview->headerView;
    // Two columns are hidden so that a copy that wrote every column would give too many tabs.
    for (const int16_t id : {kColumnEncours, kColumnEcheancier})
        header.SetColumnVisible(header.IndexOfId(id), false);
    // Counted from the header and not written as a number, so the test still holds if the default
    // columns change.
    int32_t visible = 0;
    for (int16_t index = 1; index <= header.CountColumns(); ++index) {
        int16_t id = 0;
        bool shown = false;
        Str255 title;
        header.GetColumnTitleInfo(index, id, shown, title.GetPtr());
        visible += shown && id > 0 ? 1 : 0;
    }

    // Row 1 counts from 0: it is the first account, whose cells Cell(2, ...) reads.
    SelectRows({1});
    ASSERT_TRUE(Status(57634));
    EXPECT_TRUE(overview->ObeyCommand(57634));
    std::string text;
    ASSERT_TRUE(GetClipboard().GetText(text));
    // The clipboard holds the program's own characters and Cell gives UTF-8, so the cell's text is
    // converted back before comparing.
    EXPECT_EQ(text.substr(0, text.find('\t')), Str255::FromUtf8(Cell(2, kColumnCompte)).View());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // The character before the line's end must not be a tab: tabs separate cells and do not close
    // the line, hence also one tab fewer than there are visible columns.
    EXPECT_NE(text[text.size() - 3], '\t');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), visible - 1); // hidden columns left out
    // Copying changes nothing, so it must leave nothing to undo.
    EXPECT_FALSE(overview->GetUndoHandler().CanUndo());

    // No row selected: every row goes to the file, and none is selected afterwards.
    List().SelectAll(false);
    const std::string path = Disk("files/Comptes.TXT").string();
    std::filesystem::create_directories(Disk("files"));
    mUser.ChooseFile(path);
    // Without Shift this command writes the list; with it, the group's file.
    EXPECT_TRUE(overview->ObeyCommand(501));
    // Read as binary, so that line ends are not translated on the way in.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One line for each row, the headings and the total included.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), overview->CountItems());
    // An export of every row must not leave the person with rows selected that they did not
    // select.
    EXPECT_FALSE(List().HasSelection());
    EXPECT_EQ(mUser.PendingSteps(), 0u);
}

TEST_F(Overview, RowsFollowAccountsOpenedAndClosedBetweenPaints)
{
    overview->SetClassement(kClassementDefault);
    // Row 2 is reference 1: computed while closed, then open, then closed again.
    List().ComputeRow(2);
    EXPECT_EQ(List().GetComputedRow().document, nullptr);
    VRLCompte* compte = groupe->OpenCompte(1);
    ASSERT_NE(compte, nullptr);
    // The row computed above still describes the closed account: a row must be computed again
    // after an account opens.
    List().ComputeRow(2);
    EXPECT_EQ(List().GetComputedRow().document, compte);
    // Taken with the account already open, so that the difference below comes from the operation
    // and not from the opening.
    const std::string before = Cell(2, kColumnFinal);
    OperationRecord record;
    InitOperation(record);
    record.amount = -100;
    int32_t position = 0;
    compte->AddOperation(record, position, false);
    EXPECT_NE(Cell(2, kColumnFinal), before);
    mApp->CloseAllDocuments();
    List().ComputeRow(2);
    // A row that kept its document here would point to an account that is gone.
    EXPECT_EQ(List().GetComputedRow().document, nullptr);
}

TEST_F(Overview, PrintPreviewsAreWindowsOfTheirOwnThatCloseWithTheModule)
{
    // Asks any handler, so the same question can be put to a preview and not only to the overview.
    auto answers = [](CPCommandHandler& handler, int32_t command) {
        bool enabled = false, checked = false;
        return handler.FindCommandStatus(command, &enabled, &checked) && enabled;
    };
    // A place stored for previews is never read: a new preview opens where new frames open.
    WindowPlacementRecord stored;
    stored.showCommand = 1;
    // Left, top, right, bottom: a 500 by 400 window at a corner unlikely to be given to a new
    // frame.
    const int32_t storedRect[4] = {123, 77, 623, 477};
    std::copy(std::begin(storedRect), std::end(storedRect), stored.normalPosition);
    groupe->GetRecordSets()->windowPlacements->StoreRecord(kPrintPreviewWindowKind,
                                                           Str255::FromUtf8("Aperçu"), stored);

    // Declares one printer, so the test does not depend on those of the machine it runs on.
    port::gui::ScriptedPrinters printers({"Bureau"});
    EXPECT_TRUE(Status(57609));
    const int16_t before = mApp->CountWindows();
    ASSERT_TRUE(overview->ObeyCommand(57609));
    ASSERT_TRUE(overview->ObeyCommand(57609));
    // The same command given twice opens two windows: a preview already open is not brought
    // forward in place of a new one.
    EXPECT_EQ(mApp->CountWindows(), before + 2);
    const std::vector<VRLMFCPrintPreview*> previews = WindowOwners<VRLMFCPrintPreview>();
    ASSERT_EQ(previews.size(), 2u);
    // The last one is taken because it is the one in front, as the toolbar checks below need.
    VRLMFCPrintPreview& preview = *previews.back();

    Str255 title, overviewTitle;
    preview.GetFrame()->GetTitle(title);
    overview->GetFrame()->GetTitle(overviewTitle);
    EXPECT_EQ(title.ToUtf8(), overviewTitle.ToUtf8() + " {Aperçu}");
    WindowPlacement placement;
    preview.GetFrame()->GetPlacement(placement);
    // One coordinate in common is allowed; only both together would mean that the stored place was
    // read.
    EXPECT_FALSE(placement.normal.left == storedRect[0] && placement.normal.top == storedRect[1]);

    // The active preview's toolbar and its commands: page 1 of one page, 100 %.
    EXPECT_TRUE(preview.GetFrame()->IsActive());
    // The main frame shows the active window's menu, so the preview's must have replaced the
    // overview's.
    EXPECT_EQ(TheMainFrame->GetFrame().GetMenu(), &preview.GetFrame()->GetMenu());
    EXPECT_EQ(preview.GetPageCount(), 1);
    // With a single page there is nowhere to go from page 1, and these commands must show
    // disabled.
    for (const int32_t command : {931, 932, 933, 934, 57600, 57601, 1024, 1025})
        EXPECT_FALSE(answers(preview, command)) << command;
    for (const int32_t command : {935, 936, 937, 57607})
        EXPECT_TRUE(answers(preview, command)) << command;
    // 935 and 936 were both enabled above; after 937 the first is off, and after 940 the second,
    // so their state is worked out at each question.
    ASSERT_TRUE(preview.ObeyCommand(937));
    EXPECT_FALSE(answers(preview, 935));
    ASSERT_TRUE(preview.ObeyCommand(940));
    EXPECT_FALSE(answers(preview, 936));
    // What the preview leaves goes to the container, never to the overview.
    EXPECT_TRUE(answers(preview, 57665));
    EXPECT_FALSE(answers(preview, 2000));

    // Both views fill the client area, also after a resize.
    port::gui::ViewWindow& content = preview.GetFrame()->GetContent();
    preview.GetFrame()->MoveWindowTo(20, 20, 640, 420);
    // Called directly, so the check does not depend on when the window's size message is handled.
    preview.LayoutViews();
    EXPECT_EQ(preview.GetViewRect().right, content.ClientWidth());
    EXPECT_EQ(preview.GetViewRect().bottom, content.ClientHeight());

    // Closing one leaves the other; the module's end takes the other along.
    ASSERT_TRUE(preview.ObeyCommand(57602));
    // The closed window's owner must be gone from the list; `preview` is not used after this.
    EXPECT_EQ(WindowOwners<VRLMFCPrintPreview>().size(), 1u);
    // The remaining preview belongs to the overview, which ends with the group: it must not
    // outlive the module whose pages it draws.
    mApp->CloseGroupeAtExit();
    EXPECT_TRUE(WindowOwners<VRLMFCPrintPreview>().empty());
}

// Every path that adds or re-points a reference, each given "Compte Titres" which the group
// lists already: no second reference, the person told or the listed row shown.
TEST_F(Overview, NoPathAddsASecondReferenceToAListedAccount)
{
    const int16_t titres = Position("Compte Titres");
    ASSERT_GT(titres, 0);
    // Paths are taken now, while every reference is in order; later cases move a file and must put
    // it back exactly here.
    const std::string titresPath = SystemPath(titres);
    const int16_t madame = Position("Compte chèque Madame");
    ASSERT_GT(madame, 0);
    const std::string madamePath = SystemPath(madame);
    const int16_t count = groupe->GetCompteCount();
    std::string lowerName = titresPath;
    // Searched from the end, so that the file's name is changed and not a folder that might bear
    // it; 13 is the length of "Compte Titres".
    lowerName.replace(lowerName.rfind("Compte Titres"), 13, "compte titres");

    // One way of giving the group a listed account: `run` plays it and may fill `said`; `tells`
    // says whether the common check of the alert's words applies.
    struct Case {
        const char* path;
        std::function<void(std::string& said)> run;
        bool tells;
    };
    // The cases run one after the other on the same program, so each must close what it opened and
    // restore what it moved, or the next would start from another state.
    const Case cases[] = {
        {"Dizorod > Ajouter des comptes...",
         [&](std::string& said) {
             // The question, the file, the refusal, then the choice again: the command asks for
             // another file until it is cancelled, hence the last step.
             mUser.In(port::gui::kMessageBoxTemplateId).Hit(1).ChooseFile(titresPath);
             ReadAlert(said).CancelFile();
             EXPECT_TRUE(Menu("Dizorod", kCmdAddDizorod));
             // The listed account's row is selected for the person; the selection counts from 0
             // and RowOf from 1.
             EXPECT_TRUE(overview->listView->IsRowSelected(RowOf(titres) - 1));
         },
         true},
        {"Ajouter des comptes..., the name in other letters",
         [&](std::string& said) {
             mUser.In(port::gui::kMessageBoxTemplateId).Hit(1).ChooseFile(lowerName);
             ReadAlert(said).CancelFile();
             EXPECT_TRUE(Menu("Dizorod", kCmdAddDizorod));
         },
         true},
        {"the file dropped on the list",
         [&](std::string& said) {
             // Clears the selection left by the earlier cases, so that the row found selected
             // afterwards was selected by the drop.
             overview->listView->SelectAll(false);
             ReadAlert(said); // once the drop is answered, refused
             EXPECT_FALSE(overview->listView->GetPlatformWindow()->SendDrop(20, 30, "", {titresPath}));
             EXPECT_TRUE(overview->listView->IsRowSelected(RowOf(titres) - 1));
         },
         true},
        {"the account's \"Ajouter au groupe de comptes\"",
         [&](std::string&) {
             VRLCompte* compte = groupe->OpenCompte(titres);
             ASSERT_NE(compte, nullptr);
             EXPECT_FALSE(Enabled(kCmdAddToGroupe));
             EXPECT_FALSE(Menu("Compte", kCmdAddToGroupe));
             // The disabled menu does not protect this way in, so the method itself must leave a
             // listed account alone.
             compte->AddToGroupe(); // the account's object model reaches it too
             mApp->CloseAllDocuments();
         },
         false},
        {"a file handed to the running program",
         [&](std::string&) {
             // The listed account opens as a document and is recognised as the group's, so adding
             // it is not offered.
             EXPECT_EQ(LaterStart(titresPath), 0);
             EXPECT_EQ(mApp->CountDocuments(), 1);
             EXPECT_FALSE(Enabled(kCmdAddToGroupe));
             mApp->CloseAllDocuments();
         },
         false},
        {"Fichier > Nouveau compte... over the listed file",
         [&](std::string& said) {
             mUser.In(CPUserAssistant::kTemplateId)
                 .Click(CPUserAssistant::kNextId)
                 .Click(kEmptyCompteRadio)
                 .Click(CPUserAssistant::kNextId)
                 .ChooseFile(titresPath)
                 .Click(CPUserAssistant::kNextId);
             // One of the group's accounts is never replaced by a new one.
             ReadAlert(said);
             EXPECT_TRUE(Menu("Fichier", kCmdNewCompte));
             // The refusal has its own wording here, checked on the spot, which is why this case
             // does not ask for the common check.
             EXPECT_NE(said.find("\"Compte Titres\" est un compte du groupe de comptes actif"),
                       std::string::npos)
                 << said;
             mApp->CloseAllDocuments();
         },
         false},
        {"a moved account located as the listed file",
         [&](std::string& said) {
             // With its file moved away, opening the account makes the program ask where it is;
             // the answer is a file that another reference already holds.
             std::filesystem::rename(madamePath, Disk("files/Madame.CPT"));
             mUser.ChooseFile(titresPath);
             ReadAlert(said).CancelFile();
             EXPECT_EQ(groupe->OpenCompte(madame), nullptr);
             // Put back at once: the path check after each case and the next case both need this
             // file in its place.
             std::filesystem::rename(Disk("files/Madame.CPT"), madamePath);
         },
         true},
        {"Informations... > Fichiers... of another reference",
         [&](std::string& said) {
             overview->listView->SelectOnly(RowOf(madame) - 1);
             mUser.In(kReferenceDialog).Click(kReferenceFiles).ChooseFile(titresPath);
             ReadAlert(said).In(kReferenceDialog).Click(1);
             EXPECT_TRUE(Menu("Edition", kCmdEditCompteRefs));
             // The dialog was closed with OK after the refusal, and the reference must still name
             // its first file.
             EXPECT_EQ(SystemPath(madame), madamePath);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string said;
        c.run(said);
        // The alert of the refused drop is shown only here, so `said` must not be examined
        // earlier.
        port::gui::RunDeferredCloses();
        EXPECT_EQ(groupe->GetCompteCount(), count);
        ExpectOneReferencePerFile();
        if (c.tells) {
            // The listed account is named, whatever letters the file was chosen in.
            EXPECT_NE(said.find("\"Compte Titres\""), std::string::npos) << said;
            // `said` holds unconverted bytes, so only a piece without accents is looked for.
            EXPECT_NE(said.find("fait d"), std::string::npos) << said;
        }
    }
    EXPECT_EQ(mUser.PendingSteps(), 0u);
}

// A closed account's files written by another account's opening (the settling of a command a kill
// stopped, whose counterparts it held): its row follows its file once that opening reaches the group,
// not only at the group's next opening.
TEST_F(Overview, AClosedAccountsRowFollowsItsFileWrittenByAnotherAccountsOpening)
{
    const int16_t titres = Position("Compte Titres");
    const int16_t madame = Position("Compte chèque Madame");
    ASSERT_GT(titres, 0);
    ASSERT_GT(madame, 0);
    const std::string before = Cell(RowOf(titres), kColumnFinal);
    {
        // The block closes the stream before the program opens an account, so that the two do not
        // hold the file at once.
        CPFileSpec file;
        ASSERT_TRUE(groupe->GetCompteRef(titres, file, false));
        CPFileStream stream(file);
        CompteFileHeader header;
        ASSERT_TRUE(ReadCompteFileHeader(stream, kPermissionReadWrite, header));
        MontantSet sommes = header.sommes;
        // The three sums rise by the same 100, so the final balance has to change.
        sommes.Set(sommes.prevu + 100.0, sommes.engage + 100.0, sommes.pointe + 100.0);
        // Only the sums are overwritten, at their own offset; the rest of the header stays as it
        // was read.
        stream.Seek(int32_t(offsetof(CompteFileHeader, sommes)), kSeekFromStart);
        // The count is given and handed back: it goes in as the size wanted and comes out as the
        // size written, which the assertion compares.
        int32_t count = int32_t(sizeof sommes);
        stream.Write(&sommes, count);
        ASSERT_EQ(count, int32_t(sizeof sommes));
    }
    // The row shows the balances the group remembers, so writing to the file alone changes nothing
    // yet.
    EXPECT_EQ(Cell(RowOf(titres), kColumnFinal), before);
    ASSERT_NE(groupe->OpenCompte(madame), nullptr);
    // The account itself was not opened: it is the other one's opening that made the group read
    // this file again.
    EXPECT_NE(Cell(RowOf(titres), kColumnFinal), before);
}

// An account the group did not list, added by the overview's command: its row and the group's
// total show its balances at once, closed as open, and the group's modules follow the open one.
TEST_F(Overview, AnAddedAccountCountsAtOnce)
{
    const int16_t titres = Position("Compte Titres");
    ASSERT_GT(titres, 0);
    const std::string titresPath = SystemPath(titres);
    // Total and balance are taken while the account is still listed; after it is removed and added
    // again both must come back to these texts.
    const std::string total = Cell(overview->CountItems(), kColumnFinal);
    const std::string titresFinal = Cell(RowOf(titres), kColumnFinal);
    // With a zero balance the total would be right even if the added account were not counted.
    ASSERT_NE(titresFinal, "0,00");

    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        // Looked up in each round, as adding the account again may have given it another position.
        groupe->RemoveCompteRef(Position("Compte Titres"));
        ASSERT_EQ(Position("Compte Titres"), 0);
        VRLCompte* compte = nullptr;
        if (open) {
            CPFileSpec spec;
            MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(titresPath)).GetPtr(), spec);
            ASSERT_TRUE(mApp->OpenCompte(spec, compte));
            // The account's window came in front when it opened; the overview must be active again
            // to receive the menu command.
            EXPECT_TRUE(Menu("Groupe", kCmdShowDizorodList)); // the overview forward again
        }
        // Created after the removal, so that only the messages of the adding are recorded.
        MessageRecorder recorder(*groupe);
        mUser.In(port::gui::kMessageBoxTemplateId).Hit(1).ChooseFile(titresPath).CancelFile();
        EXPECT_TRUE(Menu("Dizorod", kCmdAddDizorod));
        const int16_t added = Position("Compte Titres");
        ASSERT_GT(added, 0);
        EXPECT_EQ(Cell(RowOf(added), kColumnFinal), titresFinal);
        // Equal to the first total, which proves that the balance is counted, and counted once,
        // even when the account is open.
        EXPECT_EQ(Cell(overview->CountItems(), kColumnFinal), total);
        bool attached = false;
        for (const RecordedMessage& message : recorder.Messages())
            attached = attached || (message.messageClass == kMsgClassGroupe &&
                                    message.message == kMsgGroupeCompteAttached);
        // The notice is for modules that follow an open account, so it is expected in the second
        // round only.
        EXPECT_EQ(attached, open);
        mApp->CloseAllDocuments();
        // Closing must not change the figure: the row passes from the open account to what the
        // group keeps for a closed one.
        EXPECT_EQ(Cell(RowOf(added), kColumnFinal), titresFinal);
    }
}
