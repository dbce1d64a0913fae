// The lists with a column header, on screen and printed: every list printed through the shared
// list printing (the accounts overview, the register, a detail, the downloaded statement's
// lines) prints a figure wider than its screen column whole, with its sign (the printed columns
// are fitted to the page from the texts; the '#' marks that ask for a wider column stay on the
// screen); and every date and month name shows whole at sizes 9, 12 and 14.

#include "app/tests/AppFixture.h"
#include "app/tests/ExampleGroupOperations.h"
#include "app/tests/RegisterSizeMenu.h"

#include "app/VRLMFCCompteAffectations.h"
#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCCompteNotes.h"
#include "app/VRLMFCCompteReleves.h"
#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCGraph.h"
#include "app/VRLMFCLivreDizorod.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserBudget.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLMFCUserSoldes.h"
#include "app/VRLMFCUserTresor.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "app/calendar/VRLMFCUserEcheancier.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/GroupResourceSets.h"
#include "modules/common/VRLNotesView.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/statements/VRLCompteTel.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/RecordingPrintTarget.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/CPWindow.h"
#include "ui/views/CPWindowOwner.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/tests/CoveredTexts.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr double kAmounts[] = {-1517479.55, 123456789.12};
// The figures as printed, without their group separators; the statement's lines print the
// expense in their "Dépense" column, without its sign.
const std::vector<std::string> kFigures = {"-1517479,55", "123456789,12"};
const std::vector<std::string> kSplitFigures = {"1517479,55", "123456789,12"};

// The text without blanks (the group separators print as spaces or no-break spaces).
std::string WithoutBlanks(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            continue;
        if (text.compare(i, 2, "\xC2\xA0") == 0) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Whether a row of the list, drawn on screen, shows a cell as marks.
bool ShowsMarks(CPListWithHeaderView& list)
{
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    for (int32_t row = 1; row <= list.GetRowCount(); ++row)
        list.DrawRow(env, row, Rect{0, 0, 18, 900}, false);
    for (const auto& call : device.CallsNamed("DrawText"))
        if (!call.text.empty() && call.text.find_first_not_of('#') == std::string::npos)
            return true;
    return false;
}

class PrintedLists : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        CurrentGroupe->SetUseThousandsSeparator(true);
        const int16_t accounts = CurrentGroupe->GetCompteCount();
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        // The account in the group's overview too.
        if (CurrentGroupe->GetCompteCount() == accounts)
            CurrentGroupe->AddCompteRef(File("Courant.CPT"));
        std::string statement;
        for (const double amount : kAmounts) {
            OperationRecord record;
            InitOperationForCompte(record, *mCompte, false);
            record.amount = amount;
            record.date = StoredDate(MakeDate(22, 11, 2026));
            record.month = 11;
            record.state = 2;
            int32_t position = 0;
            mCompte->AddOperation(record, position, false);
            Str255 date, figure;
            DateToPString(record.date.Stored(), date.GetPtr());
            NumberToPString(amount, figure.GetPtr(), 2, false);
            statement += "OPER\t" + std::string(date.View()) + "\tVIREMENT\t" + std::string(figure.View()) +
                         "\t\t\r\n";
        }
        std::ofstream(Disk("files/Courant.TEL"), std::ios::binary) << statement;
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(PrintedLists, AFigureWiderThanItsScreenColumnPrintsWhole)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const struct {
        const char* name;
        std::function<CPListWithHeaderView*()> open; // brings the window to the front
        const std::vector<std::string>& figures;
    } lists[] = {
        {"Liste des comptes",
         [&]() -> CPListWithHeaderView* {
             // The balances of two closed accounts of the group (their stored totals).
             VRLUserDizorodSet& set = CurrentGroupe->GetDizorodSet();
             for (int16_t position = 1; position <= 2; ++position) {
                 const int16_t id = set.IdAt(position, true);
                 UserCompte record;
                 set.ReadRecord(id, &record, sizeof(record));
                 record.amounts14.Set(0, 0, kAmounts[position - 1]);
                 record.amounts38.Clear();
                 record.amounts62.Clear();
                 set.WriteRecord(id, &record, sizeof(record));
             }
             EXPECT_TRUE(frame.ChooseMenuCommand("Groupe", 2028));
             auto* groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
             return groupe != nullptr && groupe->GetUserDizorod() != nullptr
                        ? groupe->GetUserDizorod()->listView
                        : nullptr;
         },
         kFigures},
        {"Opérations",
         [&]() -> CPListWithHeaderView* {
             mCompte->OpenListModule(0);
             return mCompte->GetListModule() != nullptr ? mCompte->GetListModule()->listView : nullptr;
         },
         kFigures},
        {"Détail",
         [&]() -> CPListWithHeaderView* {
             VRLScriptedEditDialogServices edits;
             edits.Accept();
             EXPECT_TRUE(frame.ChooseMenuCommand("Compte", 1106));
             const auto details = WindowOwners<VRLMFCCompteDetail>();
             return details.size() == 1 ? details[0]->listView : nullptr;
         },
         kFigures},
        {"Internet",
         [&]() -> CPListWithHeaderView* {
             EXPECT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTel));
             return mCompte->GetTelModule() != nullptr ? mCompte->GetTelModule()->GetEntriesListView()
                                                       : nullptr;
         },
         kSplitFigures},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        CPListWithHeaderView* view = list.open();
        ASSERT_NE(view, nullptr);
        // On screen, at the default widths, a figure does not fit its column.
        EXPECT_TRUE(ShowsMarks(*view));
        const std::string printed = WithoutBlanks(PrintedText(std::string(list.name) + ".pdf"));
        for (const std::string& figure : list.figures)
            EXPECT_NE(printed.find(figure), std::string::npos) << figure << "\n" << printed;
        EXPECT_EQ(printed.find('#'), std::string::npos) << printed;
    }
}

namespace {

// Whether a cell's text is a date ("22/11/26") or a month's name.
bool IsDateOrMonth(const std::string& text)
{
    static const std::vector<std::string> months = {"Janvier",   "Février", "Mars",     "Avril",
                                                    "Mai",       "Juin",    "Juillet",  "Août",
                                                    "Septembre", "Octobre", "Novembre", "Décembre"};
    if (std::find(months.begin(), months.end(), text) != months.end())
        return true;
    return text.size() == 8 && text[2] == '/' && text[5] == '/';
}

// Every date and month name of the list's visible columns, as the cells give them, that its
// rows drawn on screen do not show whole.
std::vector<std::string> CutDatesAndMonths(CPListWithHeaderView& list, int16_t size, int32_t& checked)
{
    checked = 0;
    CPListHeaderView& header = *list.GetHeaderView();
    port::gui::OffscreenImage image;
    EXPECT_TRUE(image.Create(2000, 40));
    TextsDrawnContext device(image);
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    std::vector<std::string> cut;
    for (int32_t row = 1; row <= list.GetRowCount(); ++row) {
        device.texts.clear();
        list.DrawRow(env, row, Rect{0, 0, int16_t(size + 8), 1990}, false);
        for (int16_t index = 1; index <= header.CountColumns(); ++index) {
            if (!header.IsColumnVisible(index))
                continue;
            Str255 text;
            list.LoadCellRow(row);
            const std::string whole = list.GetCellText(row, header.GetColumnId(index), text).ToUtf8();
            if (!IsDateOrMonth(whole))
                continue;
            ++checked;
            if (std::find(device.texts.begin(), device.texts.end(), whole) == device.texts.end())
                cut.push_back(whole + " (column " + std::to_string(header.GetColumnId(index)) + ")");
        }
    }
    return cut;
}

} // namespace

// Dates and month names show whole in every list with a column header at sizes 9, 12 and 14;
// the register's size is chosen in its corner menu ("Taille"), as a person does.
TEST_F(PrintedLists, DatesAndMonthsShowWholeAtEverySize)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    // The register.
    mCompte->OpenListModule(0);
    VRLCompteList& registerList = *mCompte->GetListModule();
    // The detail, its "Date P" shown.
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", 1106));
    ASSERT_EQ(WindowOwners<VRLMFCCompteDetail>().size(), 1u);
    VRLMFCCompteDetail& detail = *WindowOwners<VRLMFCCompteDetail>()[0];
    if (!detail.headerView->IsVisibleById(kDetailColumnDateP))
        detail.headerView->ToggleColumnById(kDetailColumnDateP);
    // The statement's lines.
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTel));
    VRLCompteTel& tel = *mCompte->GetTelModule();
    // The accounts overview, its "Historique" column shown.
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", 2028));
    VRLMFCUserDizorod& overview = *dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe)->GetUserDizorod();
    const int16_t history = overview.headerView->IndexOfId(kColumnHistorique);
    overview.headerView->SetColumnVisible(history, true);
    {
        VRLUserDizorodSet& set = CurrentGroupe->GetDizorodSet();
        const int16_t id = set.IdAt(1, true);
        UserCompte record;
        set.ReadRecord(id, &record, sizeof(record));
        record.int0 = MakeDate(22, 11, 2026);
        set.WriteRecord(id, &record, sizeof(record));
    }

    for (const int16_t size : {9, 12, 14}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(ChooseRegisterSize(mUser, registerList, size));
        ASSERT_EQ(registerList.GetListFontSize(), size);
        detail.SetFontSize(size);
        tel.SetEntriesFontSize(size);
        overview.SetFontSize(size);
        const struct {
            const char* name;
            CPListWithHeaderView* list;
            int32_t shown; // dates and months at least: "Date", "Date P", "Mois" of two rows...
        } lists[] = {{"Opérations", registerList.listView, 6},
                     {"Détail", detail.listView, 6},
                     {"Internet", tel.GetEntriesListView(), 2},
                     {"Liste des comptes", overview.listView, 1}};
        for (const auto& list : lists) {
            SCOPED_TRACE(list.name);
            ASSERT_NE(list.list, nullptr);
            int32_t checked = 0;
            EXPECT_EQ(CutDatesAndMonths(*list.list, size, checked), std::vector<std::string>{});
            // Every such column still shown: the dates and months of each row were looked at.
            EXPECT_GE(checked, list.shown) << list.name;
        }
    }
}

// The totals bands printed with the register's and a detail's lists name every figure whole
// ("Pointé", "Engagé", "Prévu", "Total"), however wide the figures: the band prints smaller
// rather than cut a caption to "E..." or leave it out.
TEST_F(PrintedLists, ThePrintedTotalsBandsNameEveryFigure)
{
    for (const auto& [amount, state] : {std::pair{-1517479.55, uint8_t(1)}, {123456789.12, uint8_t(0)}}) {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        record.date = StoredDate(MakeDate(23, 11, 2026));
        record.month = 11;
        record.state = state;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const struct {
        const char* name;
        std::function<void()> open; // brings the window to the front
    } windows[] = {
        {"Opérations",
         [&] {
             mCompte->OpenListModule(0);
             // The totals shown under the list, and so printed under every page's rows.
             if (mCompte->GetListModule()->GetListParams()->showTotaux == 0) {
                 EXPECT_TRUE(frame.ChooseMenuCommand("Liste", kCmdShowTotaux));
             }
         }},
        {"Détail",
         [&] {
             VRLScriptedEditDialogServices edits;
             edits.Accept();
             EXPECT_TRUE(frame.ChooseMenuCommand("Compte", 1106));
             // The figures also shown in another currency, in brackets.
             const auto details = WindowOwners<VRLMFCCompteDetail>();
             ASSERT_FALSE(details.empty());
             for (int16_t n = 1; n <= CurrentGroupe->GetDevisesSet().Count(); ++n)
                 if (FourCharCode(CurrentGroupe->GetNthDeviseCode(n)) != details.back()->GetSourceDevise())
                     details.back()->SetDevise(FourCharCode(CurrentGroupe->GetNthDeviseCode(n)));
         }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        window.open();
        const std::string printed = PrintedText(std::string(window.name) + "Totaux.pdf");
        for (const char* caption : {"Pointé", "Engagé", "Prévu", "Total"})
            EXPECT_NE(printed.find(caption), std::string::npos) << caption << "\n" << printed;
        EXPECT_EQ(printed.find("..."), std::string::npos) << printed;
    }
}

namespace {

constexpr int32_t kOrdinaryRows = 600;

// The first `count` characters of a UTF-8 text, without blanks at their end.
std::string FirstCharacters(const std::string& text, int count)
{
    size_t end = 0;
    for (int n = 0; n < count && end < text.size(); ++n)
        do
            ++end;
        while (end < text.size() && (uint8_t(text[end]) & 0xC0) == 0x80);
    std::string start = text.substr(0, end);
    while (!start.empty() && start.back() == ' ')
        start.pop_back();
    return start;
}

// The example group's "Compte chèque Monsieur" with a year of ordinary operations in the
// example categories, one of them of twelve digits, and a downloaded statement of as many
// lines.
class PrintedListsOfTheExampleGroup : public ExampleGroupOperations {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        std::string statement;
        StartWithOperations(kOrdinaryRows, 2025, [&statement](const OperationRecord& record) {
            Str255 date, figure;
            DateToPString(record.date.Stored(), date.GetPtr());
            NumberToPString(record.amount, figure.GetPtr(), 2, false);
            statement += "OPER\t" + std::string(date.View()) + "\t" + std::string(PStringView(record.label)) +
                         "\t" + std::string(figure.View()) + "\t\t\r\n";
        });
        std::ofstream(Disk("data/virelle/Exemples/Compte chèque Monsieur.TEL"), std::ios::binary)
            << statement;
    }

    // What a printed list must show of its rows: each figure, date and month whole, each other
    // text at least by its first letters (whole where `namesWhole`).
    struct Shown {
        std::map<std::string, int> whole;
        std::map<std::string, int> starts;
    };
    static Shown ShownTexts(CPListWithHeaderView& list, bool namesWhole)
    {
        Shown shown;
        CPListHeaderView& header = *list.GetHeaderView();
        for (int32_t row = 1; row <= list.GetRowCount(); ++row) {
            list.LoadCellRow(row);
            for (int16_t index = 1; index <= header.CountColumns(); ++index) {
                if (!header.IsColumnVisible(index))
                    continue;
                Str255 cell;
                const std::string text = list.GetCellText(row, header.GetColumnId(index), cell).ToUtf8();
                if (IsFigureCell(text) || IsDateOrMonth(text) || (namesWhole && !text.empty()))
                    ++shown.whole[text];
                else if (text.size() >= 4)
                    ++shown.starts[FirstCharacters(text, 4)];
            }
        }
        return shown;
    }

    // A printed list of the account: its window, its list, how its size is chosen, whether its
    // names print whole (the overview's accounts) and how many rows it has at least.
    struct PrintedList {
        const char* name;
        CPWindowOwner* window;
        CPListWithHeaderView* list;
        std::function<void(int16_t)> setSize;
        bool namesWhole;
        int32_t rows;
        std::function<void()> reorder; // sorts the list another way, as its own sort does
    };
    // The register, the detail, the statement's lines and the accounts overview, opened from the
    // menus; none when one does not open.
    std::vector<PrintedList> OpenPrintedLists()
    {
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        VRLCompteList* registerList = mCompte->GetListModule();
        {
            VRLScriptedEditDialogServices edits;
            edits.Accept();
            EXPECT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenDetail));
        }
        const auto details = WindowOwners<VRLMFCCompteDetail>();
        EXPECT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTel));
        VRLCompteTel* tel = mCompte->GetTelModule();
        EXPECT_TRUE(frame.ChooseMenuCommand("Groupe", 2028));
        auto* groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        VRLMFCUserDizorod* overview = groupe != nullptr ? groupe->GetUserDizorod() : nullptr;
        if (registerList == nullptr || details.size() != 1 || tel == nullptr || overview == nullptr)
            return {};
        VRLMFCCompteDetail* detail = details[0];
        return {{"Opérations", registerList, registerList->listView,
                 [registerList](int16_t size) { registerList->SetListFontSize(size); }, false, kOrdinaryRows,
                 [registerList] { registerList->SetSortKeys(kDetailSortAmount, 0); }},
                {"Détail", detail, detail->listView, [detail](int16_t size) { detail->SetFontSize(size); },
                 false, kOrdinaryRows, [detail] { detail->SortBy(kDetailSortAmount); }},
                {"Internet", tel, tel->GetEntriesListView(),
                 [tel](int16_t size) { tel->SetEntriesFontSize(size); }, false, kOrdinaryRows,
                 [tel] { tel->SetSortCriteria(kDetailSortAmount, 0); }},
                {"Liste des comptes", overview, overview->listView,
                 [overview](int16_t size) { overview->SetFontSize(size); }, true, 5,
                 [] { CurrentGroupe->GetDizorodSet().MoveRecord(1, 3); }}};
    }

    // The same lists, then the group's "Détail global" opened from the "Groupe" menu; none when one
    // does not open.
    std::vector<PrintedList> OpenPrintedListsWithTheGroupsDetail()
    {
        std::vector<PrintedList> lists = OpenPrintedLists();
        if (lists.empty())
            return {};
        {
            VRLScriptedEditDialogServices edits;
            edits.Accept();
            EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Groupe", 2014));
        }
        const auto globals = WindowOwners<VRLMFCUserDetail>();
        if (globals.size() != 1)
            return {};
        VRLMFCUserDetail* global = globals[0];
        lists.push_back({"Détail global", global, global->listView,
                         [global](int16_t size) { global->SetFontSize(size); }, false, kOrdinaryRows,
                         [global] { global->SortBy(kDetailSortAmount); }});
        return lists;
    }

    // An operation of 3 December 2025 added to the account, engaged.
    static void AddDecemberOperation(VRLCompte& compte, double amount, const char* label,
                                     int16_t categoryId = 0)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.month = 12;
        record.date = StoredDate(MakeDate(3, 12, 2025));
        record.state = 1;
        if (categoryId != 0)
            record.categoryId = categoryId;
        CopyPString(record.label, Str255::FromUtf8(label).GetPtr());
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }

    // An operation of that day, engaged, in the account's first category.
    void AddOperationOn(int32_t date, double amount, const char* label)
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        record.month = uint16_t(GetMonthOfDate(date));
        record.date = StoredDate(date);
        record.state = 1;
        record.categoryId = mCompte->GetCategoriesSet().IdAt(1, true);
        CopyPString(record.label, Str255::FromUtf8(label).GetPtr());
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }

    // The window's preview open at its second page (or its only one), `change` made with the
    // window in front as a person's click brings it, then the preview in front again and printed
    // from its Imprimer...: the pages, their count and their words are those the window prints
    // now by its own Imprimer..., each word at the size the window prints it.
    void ExpectThePreviewPrintsWhatItsWindowPrintsAfter(CPWindowOwner& window,
                                                        const std::function<void()>& change,
                                                        const std::string& name);

    // The list at that size, its window in front, printed on a printer that records its pages.
    static std::vector<port::gui::RecordingContext> PrintAtSize(const PrintedList& list, int16_t size,
                                                                bool proportional = false)
    {
        list.setSize(size);
        list.window->GetWindow()->ShowAndActivate();
        return PrintToRecorder(proportional);
    }

    // Fichier > Imprimer... of the active window on a printer that records its pages (measuring
    // wide and narrow letters as a printer's font does when `proportional`).
    static std::vector<port::gui::RecordingContext> PrintToRecorder(bool proportional = false)
    {
        port::gui::ScriptedPrinters printers{{"Imprimante"}};
        printers.MeasureProportionally(proportional);
        port::gui::ScriptedPrintDialog dialog;
        port::gui::PrintDialogAnswer answer;
        answer.printer = "Imprimante";
        dialog.Answer(answer);
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdPrint));
        port::gui::RunDeferredCloses();
        if (printers.Targets().empty())
            return {};
        return printers.Targets().back()->Pages();
    }

    // The visible columns of the list with no text printed in any row, by id.
    static std::set<int16_t> EmptyColumns(CPListWithHeaderView& list)
    {
        CPListHeaderView& header = *list.GetHeaderView();
        std::set<int16_t> empty;
        for (int16_t index = 1; index <= header.CountColumns(); ++index)
            if (header.IsColumnVisible(index))
                empty.insert(header.GetColumnId(index));
        for (int32_t row = 1; row <= list.GetRowCount() && !empty.empty(); ++row) {
            if (!list.LoadCellRow(row))
                continue;
            for (auto id = empty.begin(); id != empty.end();) {
                Str255 cell;
                id = list.GetPrintCellText(row, *id, cell).GetLength() != 0 ? empty.erase(id) : std::next(id);
            }
        }
        return empty;
    }

    // The texts each visible column prints, by id, each with the rows that print it.
    static std::map<int16_t, std::map<std::string, int>> PrintedColumnTexts(CPListWithHeaderView& list)
    {
        CPListHeaderView& header = *list.GetHeaderView();
        std::map<int16_t, std::map<std::string, int>> columns;
        for (int32_t row = 1; row <= list.GetRowCount(); ++row) {
            if (!list.LoadCellRow(row))
                continue;
            for (int16_t index = 1; index <= header.CountColumns(); ++index) {
                if (!header.IsColumnVisible(index))
                    continue;
                Str255 cell;
                const std::string text(list.GetPrintCellText(row, header.GetColumnId(index), cell).View());
                if (!text.empty())
                    ++columns[header.GetColumnId(index)][text];
            }
        }
        return columns;
    }
};

} // namespace

// Every printed list, at sizes 9, 12 and 14, with hundreds of ordinary rows and a figure of
// twelve digits: every figure column is on the paper, each figure whole and signed, every date
// and month whole, every label and category by a few letters at least (the overview's account
// names whole), and the pages are those of one page across.
TEST_F(PrintedListsOfTheExampleGroup, EveryPrintedListKeepsItsFiguresDatesAndLabels)
{
    const std::vector<PrintedList> lists = OpenPrintedLists();
    ASSERT_EQ(lists.size(), 4u);
    for (const int16_t size : {9, 12, 14}) {
        SCOPED_TRACE(size);
        for (const auto& list : lists)
            list.setSize(size);
        for (const auto& list : lists) {
            SCOPED_TRACE(list.name);
            ASSERT_NE(list.list, nullptr);
            ASSERT_GE(list.list->GetRowCount(), list.rows);
            const Shown shown = ShownTexts(*list.list, list.namesWhole);
            ASSERT_FALSE(shown.whole.empty());
            list.window->GetWindow()->ShowAndActivate();
            const std::string printed = PrintedText(std::string(list.name) + std::to_string(size) + ".pdf");
            std::string missing;
            for (const auto& [text, count] : shown.whole)
                if (CountAlone(printed, text) < count)
                    missing += "[" + text + "] ";
            for (const auto& [start, count] : shown.starts)
                if (CountAlone(printed, start, true) < count)
                    missing += "[" + start + "...] ";
            EXPECT_EQ(missing, "") << printed.substr(0, 3000);
            EXPECT_EQ(printed.find('#'), std::string::npos);
            const auto pages = std::count(printed.begin(), printed.end(), '\f');
            EXPECT_GE(pages, 1);
            // A row whose label, account or category wraps takes the lines it needs (four at most
            // here, at 14).
            EXPECT_LE(pages, list.list->GetRowCount() / 5 + 3);
        }
    }
}

// The same lists printed as pictures, at sizes 9, 12 and 14: a printed row is as tall as the
// text printed in it, so no glyph's ascent or descent reaches the next row or its line, and no
// line, fill or other text lies over any text of the page (titles, rows, bands); and a column
// empty on every printed row leaves the page before any text is cut.
TEST_F(PrintedListsOfTheExampleGroup, EveryPrintedTextStandsClearOfOtherRows)
{
    const std::vector<PrintedList> lists = OpenPrintedLists();
    ASSERT_EQ(lists.size(), 4u);
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_NE(list.list, nullptr);
        const std::set<int16_t> empty = EmptyColumns(*list.list);
        for (const int16_t size : {9, 12, 14}) {
            SCOPED_TRACE(size);
            const std::vector<port::gui::RecordingContext> pages = PrintAtSize(list, size);
            ASSERT_FALSE(pages.empty());
            std::vector<std::string> covered;
            bool cut = false;
            for (size_t page = 0; page < pages.size(); ++page) {
                for (const std::string& text : CoveredTexts(pages[page]))
                    covered.push_back("page " + std::to_string(page + 1) + ": " + text);
                for (const auto& call : pages[page].CallsNamed("DrawText"))
                    cut = cut || call.text.ends_with("...");
            }
            std::string first;
            for (size_t n = 0; n < std::min<size_t>(covered.size(), 3); ++n)
                first += covered[n] + "\n";
            EXPECT_EQ(covered.size(), 0u) << first;
            // The columns the pages printed (the fit stays until the next count of pages).
            std::set<int16_t> printedEmpty;
            for (const auto& [id, width] : list.list->GetHeaderView()->GetPrintWidths())
                if (empty.contains(id))
                    printedEmpty.insert(id);
            if (cut) {
                EXPECT_EQ(printedEmpty, std::set<int16_t>{}) << "texts cut beside empty columns";
            }
        }
    }
}

// Every printed list at sizes 9, 12 and 14, with account names and labels that share a long
// beginning beside figures of ten digits: a text cut on paper keeps what tells it from every
// other text of its column (no cut text could be two of them), so the rows of "Compte chèque
// Monsieur" and "Compte chèque Madame" are told apart in "Détail global" as in the overview; and
// no printed text meets another.
TEST_F(PrintedListsOfTheExampleGroup, EveryPrintedListTellsItsRowsApart)
{
    VRLCompte* madame = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(madame, nullptr);
    const struct {
        VRLCompte* compte;
        double amount;
        const char* label;
    } added[] = {{madame, -1517479.55, "Prélèvement assurance habitation février"},
                 {madame, 2500.0, "Prélèvement assurance habitation"},
                 {mCompte, -1234567890.12, "Prélèvement assurance habitation janvier"}};
    for (const auto& operation : added)
        AddDecemberOperation(*operation.compte, operation.amount, operation.label);
    mCompte->GetListModule()->GetWindow()->ShowAndActivate();
    const std::vector<PrintedList> lists = OpenPrintedListsWithTheGroupsDetail();
    ASSERT_EQ(lists.size(), 5u);
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_NE(list.list, nullptr);
        // The texts of each column, once each.
        std::map<int16_t, std::set<std::string>> columns;
        CPListHeaderView& header = *list.list->GetHeaderView();
        for (int32_t row = 1; row <= list.list->GetRowCount(); ++row) {
            if (!list.list->LoadCellRow(row))
                continue;
            for (int16_t index = 1; index <= header.CountColumns(); ++index) {
                Str255 cell;
                if (header.IsColumnVisible(index))
                    columns[header.GetColumnId(index)].insert(std::string(
                        list.list->GetPrintCellText(row, header.GetColumnId(index), cell).View()));
            }
        }
        for (const int16_t size : {9, 12, 14}) {
            SCOPED_TRACE(size);
            const std::vector<port::gui::RecordingContext> pages = PrintAtSize(list, size);
            ASSERT_FALSE(pages.empty());
            std::set<std::string> ambiguous;
            std::vector<std::string> covered;
            for (const port::gui::RecordingContext& page : pages) {
                for (const std::string& text : CoveredTexts(page))
                    covered.push_back(text);
                for (const auto& call : page.CallsNamed("DrawText")) {
                    if (!call.text.ends_with("..."))
                        continue;
                    const std::string start = call.text.substr(0, call.text.size() - 3);
                    for (const auto& [id, texts] : columns) {
                        int beginning = 0;
                        for (auto text = texts.lower_bound(start);
                             text != texts.end() && text->starts_with(start); ++text)
                            ++beginning;
                        if (beginning >= 2)
                            ambiguous.insert(Str255::FromBytes(call.text).ToUtf8());
                    }
                }
            }
            EXPECT_EQ(ambiguous, std::set<std::string>{}) << "cut texts that could be two of their column";
            EXPECT_EQ(covered.size(), 0u) << (covered.empty() ? "" : covered.front());
        }
    }
}

namespace {

// The pieces of a printed text between its cut marks.
std::vector<std::string> CutPieces(const std::string& drawn)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t mark = drawn.find("..."); mark != std::string::npos; mark = drawn.find("...", start)) {
        pieces.push_back(drawn.substr(start, mark - start));
        start = mark + 3;
    }
    pieces.push_back(drawn.substr(start));
    return pieces;
}

// Whether a printed text can stand for a cell's text: the text itself, or a cut of it keeping
// its beginning, the pieces between the marks in their order, and its end when no mark ends it.
bool CouldBeCutOf(const std::string& drawn, const std::string& text)
{
    const std::vector<std::string> pieces = CutPieces(drawn);
    if (pieces.size() == 1)
        return drawn == text;
    if (!text.starts_with(pieces.front()))
        return false;
    size_t at = pieces.front().size();
    for (size_t n = 1; n + 1 < pieces.size(); ++n) {
        at = text.find(pieces[n], at);
        if (at == std::string::npos)
            return false;
        at += pieces[n].size();
    }
    const std::string& last = pieces.back();
    return last.empty() ? at < text.size() : text.size() >= at + last.size() && text.ends_with(last);
}

// How wide a text is at a size on the recording device measuring proportionally, as a printed
// cell measures it.
int32_t RecordedWidth(const std::string& text, int16_t fontId, int16_t size)
{
    RecordedEnv recorded;
    recorded.device.MeasureProportionally(true);
    SetTextStyle(recorded.env, fontId, size, 0, 0);
    return StringWidth(recorded.env, Str255::FromBytes(text).GetPtr());
}

} // namespace

// Every list printed through the shared list printing (the register, a detail, "Détail
// global", the statement's lines, the accounts overview) at sizes 9, 12 and 14, with account
// names, labels and categories that share long beginnings: each cell's text prints at the size
// chosen (the overview falls back to the largest size its whole names fit), every figure whole,
// every other text whole where its printed column holds it, and a text cut keeps what tells it
// from every other text of its column; the report tables print their categories' titles whole.
TEST_F(PrintedListsOfTheExampleGroup, EveryPrintedListKeepsTheChosenSizeAndCutsOnlyWhatDoesNotFit)
{
    VRLCompte* madame = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(madame, nullptr);
    // Categories under "Alimentation" whose names share their beginning, in both accounts.
    std::map<VRLCompte*, std::vector<int16_t>> sundays;
    for (VRLCompte* compte : {mCompte, madame})
        for (const char* name : {"Courses du dimanche", "Courses du dimanche matin"})
            sundays[compte].push_back(AddUnderFood(compte->GetCategoriesSet(), name));
    const struct {
        VRLCompte* compte;
        double amount;
        const char* label;
        int sunday;
    } added[] = {{madame, -1517479.55, "Prélèvement assurance habitation février", 0},
                 {madame, 2500.0, "Prélèvement assurance habitation", 1},
                 {madame, -32.5, "Prélèvement assurance habitation mars", 0},
                 {mCompte, -1234567890.12, "Prélèvement assurance habitation janvier", 1},
                 {mCompte, -48.2, "Courses", 0},
                 {mCompte, -61.9, "Courses", 1},
                 // Wide letters, whose cut forms are wider than most, in both accounts.
                 {madame, -12.0, "MWM Mutuelle WMW Wissous MWMW janvier", 0},
                 {mCompte, -13.0, "MWM Mutuelle WMW Wissous MWMW xavier", 0}};
    for (const auto& operation : added)
        AddDecemberOperation(*operation.compte, operation.amount, operation.label,
                             sundays[operation.compte][size_t(operation.sunday)]);
    mCompte->GetListModule()->GetWindow()->ShowAndActivate();
    const std::vector<PrintedList> lists = OpenPrintedListsWithTheGroupsDetail();
    ASSERT_EQ(lists.size(), 5u);
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_NE(list.list, nullptr);
        CPListHeaderView& header = *list.list->GetHeaderView();
        for (const int16_t size : {9, 12, 14}) {
            SCOPED_TRACE(size);
            const std::vector<port::gui::RecordingContext> pages = PrintAtSize(list, size, true);
            ASSERT_FALSE(pages.empty());
            // Each column's texts, once each with the rows that show them.
            const std::map<int16_t, std::map<std::string, int>> columns = PrintedColumnTexts(*list.list);
            std::map<int16_t, int16_t> printedWidths(header.GetPrintWidths().begin(),
                                                     header.GetPrintWidths().end());
            const int16_t fontId = header.GetFontId();
            // The size chosen (the overview alone falls back to the largest size its names fit).
            const int16_t printedSize = header.GetPrintTextSize() > 0 ? header.GetPrintTextSize() : size;
            if (!list.namesWhole) {
                EXPECT_EQ(printedSize, size);
            }
            std::set<std::string> wrongSize, cutWhereItFits, ambiguous, cutFigures;
            std::map<std::pair<int16_t, std::string>, int> drawnWhole;
            for (const port::gui::RecordingContext& page : pages)
                for (const auto& call : page.CallsNamed("DrawText")) {
                    bool cell = false, figureTooWide = false;
                    for (const auto& [id, texts] : columns) {
                        if (texts.contains(call.text)) {
                            cell = true;
                            ++drawnWhole[{id, call.text}];
                            figureTooWide =
                                figureTooWide || (IsFigureCell(call.text) && printedWidths.contains(id) &&
                                                  RecordedWidth(call.text, fontId, size) +
                                                          CPListWithHeaderView::kCellTextRoom >
                                                      printedWidths[id]);
                            continue;
                        }
                        if (call.text.find("...") == std::string::npos)
                            continue;
                        int matches = 0;
                        std::string whole;
                        for (const auto& [text, count] : texts)
                            if (CouldBeCutOf(call.text, text)) {
                                ++matches;
                                whole = text;
                            }
                        if (matches == 0)
                            continue;
                        cell = true;
                        const std::string shown = Str255::FromBytes(call.text).ToUtf8();
                        if (matches > 1)
                            ambiguous.insert(shown);
                        if (IsFigureCell(whole))
                            cutFigures.insert(shown);
                        // A cut that could stand for a text of another column may be that one's.
                        bool elsewhere = false;
                        for (const auto& [other, otherTexts] : columns)
                            for (const auto& [text, count] : otherTexts)
                                elsewhere = elsewhere || (other != id && CouldBeCutOf(call.text, text));
                        if (!elsewhere && printedWidths.contains(id) &&
                            RecordedWidth(whole, fontId, size) + CPListWithHeaderView::kCellTextRoom <=
                                printedWidths[id])
                            cutWhereItFits.insert(shown + " <- " + Str255::FromBytes(whole).ToUtf8());
                    }
                    // A figure too wide for the page at that size prints whole, smaller in its
                    // cell, never below the lists' own size.
                    if (cell && !list.namesWhole && call.font.pixelHeight != FontPixelHeight(size) &&
                        !(figureTooWide && call.font.pixelHeight < FontPixelHeight(size) &&
                          call.font.pixelHeight >= FontPixelHeight(9)))
                        wrongSize.insert(Str255::FromBytes(call.text).ToUtf8() + " at " +
                                         std::to_string(call.font.pixelHeight) + " px");
                }
            EXPECT_EQ(wrongSize, std::set<std::string>{}) << "cells printed at another size than chosen";
            EXPECT_EQ(cutWhereItFits, std::set<std::string>{}) << "texts cut in a column that holds them";
            EXPECT_EQ(ambiguous, std::set<std::string>{}) << "cut texts that could be two of their column";
            EXPECT_EQ(cutFigures, std::set<std::string>{});
            // Every figure of every printed column whole on its rows.
            std::string missing;
            for (const auto& [id, texts] : columns)
                for (const auto& [text, count] : texts)
                    if (IsFigureCell(text) && printedWidths.contains(id) && drawnWhole[{id, text}] < count)
                        missing += "[" + text + "] ";
            EXPECT_EQ(missing, "");
            // A detail's totals above its first page: its boxes in one size.
            // (drawn before the rows, whose wrapped texts may hold a line "Total").
            std::set<int32_t> totalsSizes;
            std::set<std::string> captions;
            for (const auto& call : pages.front().CallsNamed("DrawText"))
                for (const char* caption : {"Pointé", "Engagé", "Prévu", "Total"})
                    if (Str255::FromBytes(call.text).ToUtf8() == caption && captions.insert(caption).second)
                        totalsSizes.insert(call.font.pixelHeight);
            EXPECT_LE(totalsSizes.size(), 1u) << "the totals' boxes printed in several sizes";
            // On the PDF, with the printer's own letters: the two rows of wide letters, alike but
            // for their label's end and their account, each print what tells them apart ("j" or
            // "x" of the label, "Ma" or "Mo" of the account).
            if (list.name == std::string("Détail global")) {
                const std::string printed = PrintedText("Wide" + std::to_string(size) + ".pdf");
                // A row's lines: the one with its date and amount, and those its wrapped texts go on
                // to, up to the next row's date.
                std::map<std::string, std::string> rows;
                std::istringstream lines(printed);
                std::string* current = nullptr;
                for (std::string line; std::getline(lines, line);) {
                    const bool dated = line.size() >= 8 && line[2] == '/' && line[5] == '/';
                    if (dated || line.find('\f') != std::string::npos)
                        current = nullptr;
                    for (const char* amount : {"-12,00", "-13,00"})
                        if (const size_t at = line.find(amount);
                            at != std::string::npos && line.find("MWM") != std::string::npos) {
                            rows[amount] = line.substr(0, at);
                            current = &rows[amount];
                            line.clear();
                        }
                    if (current != nullptr)
                        *current += " " + line;
                }
                ASSERT_EQ(rows.size(), 2u) << printed.substr(0, 2000);
                // Wrapped, each label and account prints whole.
                EXPECT_NE(rows["-12,00"].find("janvier"), std::string::npos) << rows["-12,00"];
                EXPECT_NE(rows["-12,00"].find("Madame"), std::string::npos) << rows["-12,00"];
                EXPECT_NE(rows["-13,00"].find("xavier"), std::string::npos) << rows["-13,00"];
                EXPECT_NE(rows["-13,00"].find("Monsieur"), std::string::npos) << rows["-13,00"];
            }
        }
    }
}

// Every list printed through the shared list printing, with a label far wider than its printed
// column: on paper the label is wrapped at its words onto the lines its row takes, every word of
// it there, and no text of any list is cut.
TEST_F(PrintedListsOfTheExampleGroup, EveryPrintedListWrapsALabelWiderThanItsColumn)
{
    const char* const label = "Remise de ch\xE8ques clients Durand Fontaine Wissembourg Bertrandi\xE8re "
                              "pour la facture de novembre";
    AddDecemberOperation(*mCompte, -75.0, label);
    const std::vector<PrintedList> lists = OpenPrintedListsWithTheGroupsDetail();
    ASSERT_EQ(lists.size(), 5u);
    std::vector<std::string> words;
    std::istringstream split(Str255::FromBytes(label).ToUtf8());
    for (std::string word; split >> word;)
        words.push_back(word);
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        list.setSize(12);
        list.window->GetWindow()->ShowAndActivate();
        const std::string printed = PrintedText(std::string(list.name) + "Wrapped.pdf");
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.find("..."), std::string::npos) << printed.substr(0, 3000);
        // The lists that show the account's operations show the label whole.
        if (std::string(list.name) == "Opérations" || std::string(list.name).starts_with("Détail")) {
            for (const std::string& word : words)
                EXPECT_NE(printed.find(word), std::string::npos) << word << "\n" << printed.substr(0, 3000);
        }
    }
}

namespace {

// Labels of every length a person types: short, about as wide as a printed label column, and
// far wider, with words of every size.
std::vector<std::string> LabelsOfEveryLength()
{
    const std::string words(Str255::FromUtf8("Supermarché du Centre Station du Périphérique Remise de chèques "
                                             "clients Durand Fontaine Wissembourg Bertrandière pour la facture")
                                .View());
    std::vector<std::string> labels;
    for (size_t length = 6; length <= 94; length += 4) {
        std::string label = words.substr(0, length);
        while (!label.empty() && label.back() == ' ')
            label.pop_back();
        labels.push_back(Str255::FromBytes("R" + std::to_string(length) + " " + label).ToUtf8());
    }
    return labels;
}

// The words of each page of a printed file, sorted: the same texts on the same pages, whatever
// order the file draws them in (a preview's pages are pictures played onto the paper).
std::vector<std::multiset<std::string>> WordsByPage(const std::string& file)
{
    std::vector<std::multiset<std::string>> pages(1);
    std::istringstream text(CommandOutput("pdftotext '" + file + "' -"));
    for (std::string line; std::getline(text, line);) {
        for (size_t feed; (feed = line.find('\f')) != std::string::npos; line.erase(0, feed + 1)) {
            std::istringstream words(line.substr(0, feed));
            for (std::string word; words >> word;)
                pages.back().insert(word);
            pages.emplace_back();
        }
        std::istringstream words(line);
        for (std::string word; words >> word;)
            pages.back().insert(word);
    }
    return pages;
}

// The words of a printed file's rows (below the page's header band and above its footer) drawn
// smaller than most of them, each once; the totals' captions and the figures, which print smaller
// by design, left aside.
std::set<std::string> WordsPrintedSmaller(const std::string& file)
{
    const std::string boxes = CommandOutput("pdftotext -bbox '" + file + "' -");
    const std::regex page(R"re(<page width="[\d.]+" height="([\d.]+)">)re");
    const std::regex word(
        R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    double height = 0;
    std::vector<std::pair<double, std::string>> words;
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, page))
            height = std::stod(match[1]);
        else if (std::regex_search(line, match, word) && std::stod(match[1]) >= 21 &&
                 std::stod(match[2]) <= height - 20)
            words.emplace_back(std::round((std::stod(match[2]) - std::stod(match[1])) * 10) / 10, match[3]);
    }
    std::map<double, int> heights;
    for (const auto& [wordHeight, text] : words)
        ++heights[wordHeight];
    const double usual = std::max_element(heights.begin(), heights.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                         })->first;
    const std::set<std::string> captions = {"Pointé", "Engagé", "Prévu", "Total", "Dépense", "Recette"};
    std::set<std::string> smaller;
    for (const auto& [wordHeight, text] : words)
        if (wordHeight < usual - 0.5 && !captions.contains(text) &&
            text.find_first_not_of("0123456789,.-+€") != std::string::npos)
            smaller.insert(text);
    return smaller;
}

int PdfPages(const std::string& file)
{
    const std::string info = CommandOutput("pdfinfo '" + file + "' | grep Pages");
    const size_t digit = info.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::stoi(info.substr(digit));
}

// Each page's words with the height each is drawn at (in tenths of a point), as pdftotext reads
// them: the same words at the same sizes, whatever order the file draws them in.
std::vector<std::multiset<std::string>> WordsAndHeightsByPage(const std::string& file)
{
    const std::string boxes = CommandOutput("pdftotext -bbox '" + file + "' -");
    const std::regex word(
        R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<std::multiset<std::string>> pages;
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (line.find("<page ") != std::string::npos)
            pages.emplace_back();
        else if (!pages.empty() && std::regex_search(line, match, word))
            pages.back().insert(
                std::string(match[3]) + " @" +
                std::to_string(std::lround((std::stod(match[2]) - std::stod(match[1])) * 10)));
    }
    return pages;
}

} // namespace

void PrintedListsOfTheExampleGroup::ExpectThePreviewPrintsWhatItsWindowPrintsAfter(
    CPWindowOwner& window, const std::function<void()>& change, const std::string& name)
{
    window.GetWindow()->ShowAndActivate();
    ASSERT_TRUE(Choose("Fichier", kCmdPrintPreview));
    const auto previews = WindowOwners<CPPrintPreview>();
    ASSERT_EQ(previews.size(), 1u);
    CPPrintPreview& preview = *previews[0];
    // The preview shows its first pages.
    preview.GoToPage(2);
    window.GetWindow()->ShowAndActivate();
    change();
    preview.GetWindow()->ShowAndActivate();
    const std::string previewed = PrintToPdf(name + " preview.pdf");
    const int shown = preview.GetPageCount();
    ASSERT_TRUE(Choose("Fichier", kCmdClose));
    window.GetWindow()->ShowAndActivate();
    const std::string direct = PrintToPdf(name + " direct.pdf");
    EXPECT_EQ(PdfPages(previewed), PdfPages(direct));
    EXPECT_EQ(shown, PdfPages(direct));
    EXPECT_EQ(WordsByPage(previewed), WordsByPage(direct));
    EXPECT_EQ(WordsAndHeightsByPage(previewed), WordsAndHeightsByPage(direct));
}

// Every printed list, with labels short, at the label column's edge and far wider, at sizes 9 and
// 12, by each door that prints it (Fichier > Imprimer..., the preview then its Imprimer..., the
// module's own print): the same pages with the same texts from every door, every label whole or
// wrapped at its words (no text cut) at its size, every figure there.
TEST_F(PrintedListsOfTheExampleGroup, EveryDoorPrintsTheSamePagesWithEveryLabelWhole)
{
    const std::vector<std::string> labels = LabelsOfEveryLength();
    for (const std::string& label : labels)
        AddDecemberOperation(*mCompte, -10.0, label.c_str());
    const std::vector<PrintedList> lists = OpenPrintedListsWithTheGroupsDetail();
    ASSERT_EQ(lists.size(), 5u);
    for (const auto& list : lists) {
        for (const int16_t size : {9, 12}) {
            SCOPED_TRACE(std::string(list.name) + " at " + std::to_string(size));
            list.setSize(size);
            list.window->GetWindow()->ShowAndActivate();
            const std::string name = std::string(list.name) + std::to_string(size);
            const std::string direct = PrintToPdf(name + "Direct.pdf");
            const std::string own = PrintToPdfBy(name + "Own.pdf", [&] { return list.window->ObeyCommand(kCmdPrint); });
            ASSERT_TRUE(Choose("Fichier", kCmdPrintPreview));
            const std::string previewed = PrintToPdf(name + "Preview.pdf");
            ASSERT_TRUE(Choose("Fichier", kCmdClose));
            const std::string text = CommandOutput("pdftotext '" + direct + "' -");
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.find("..."), std::string::npos) << text.substr(0, 3000);
            EXPECT_EQ(PdfPages(own), PdfPages(direct));
            EXPECT_EQ(PdfPages(previewed), PdfPages(direct));
            EXPECT_EQ(CommandOutput("pdftotext '" + own + "' -"), text);
            EXPECT_EQ(WordsByPage(previewed), WordsByPage(direct));
            EXPECT_EQ(WordsAndHeightsByPage(previewed), WordsAndHeightsByPage(direct));
            // Every word of the rows at the size chosen.
            EXPECT_EQ(WordsPrintedSmaller(direct), std::set<std::string>{});
            if (std::string(list.name) == "Opérations" || std::string(list.name).starts_with("Détail")) {
                // Each label printed, every word of it (a wrapped label goes on over its lines).
                for (const std::string& label : labels) {
                    std::istringstream split(label);
                    for (std::string word; split >> word;)
                        EXPECT_NE(text.find(word), std::string::npos) << word << " of " << label;
                }
            }
        }
    }
}

// A preview is a recording of one state of its list: every list with a preview, changed while the
// preview is open (an operation added, fourteen deleted, another sort, another size), its window
// in front as a person's click brings it, then the preview in front again and printed from its
// Imprimer...: the pages printed are those of the list the preview shows, the list as it now is
// (the preview makes itself again once its list changed), every row once with its balances.
TEST_F(PrintedListsOfTheExampleGroup, APreviewPrintsTheListItShowsWhenTheListChangedBehindIt)
{
    for (const std::string& label : LabelsOfEveryLength())
        AddDecemberOperation(*mCompte, -10.0, label.c_str());
    const std::vector<PrintedList> lists = OpenPrintedListsWithTheGroupsDetail();
    ASSERT_EQ(lists.size(), 5u);
    const struct {
        const char* name;
        std::function<void(const PrintedList&)> make;
    } changes[] = {
        {"an add",
         [this](const PrintedList&) { AddDecemberOperation(*mCompte, -42.5, "Ajout pendant l'apercu"); }},
        {"a deletion",
         [this](const PrintedList&) {
             for (int n = 0; n < 14; ++n)
                 mCompte->DeleteOperation(17);
         }},
        {"a sort", [](const PrintedList& list) { list.reorder(); }},
        {"a size change", [](const PrintedList& list) { list.setSize(12); }},
    };
    for (const auto& list : lists) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(list.name) + ", " + change.name);
            list.setSize(9);
            ExpectThePreviewPrintsWhatItsWindowPrintsAfter(
                *list.window, [&] { change.make(list); }, std::string(list.name) + "-" + change.name);
        }
    }
}

// The other previews likewise: the report tables, a graph, the budget, the treasury's curves,
// the schedule and the notes, each changed while its preview is open (an operation added to the
// account they show, another display mode, a typed note): printed from the preview, the pages
// are those the window prints now. The group's reports are opened with every account open, so that none
// offers to open the others.
TEST_F(PrintedListsOfTheExampleGroup, EveryPreviewPrintsWhatItsWindowShowsWhenItChangedBehindIt)
{
    for (const char* name :
         {"Compte Epargne", "Compte Titres", "Compte chèque Madame", "Compte chèque Monsieur"})
        ASSERT_NE(OpenOrShowExampleCompte(name), nullptr);
    const auto last = [](auto owners) -> CPWindowOwner* { return owners.empty() ? nullptr : owners.back(); };
    const auto fromAccount = [this](int32_t command) {
        OpenOrShowExampleCompte("Compte chèque Monsieur");
        EXPECT_TRUE(Choose("Compte", command));
    };
    const auto fromGroup = [](int32_t command) {
        EXPECT_TRUE(Choose("Groupe", command) || TheMainFrame->GetFrame().RunCommandIfEnabled(command));
    };
    // On 15 June of this year, in the reports' default period.
    const auto anAdd = [this](CPWindowOwner&) {
        AddOperationOn(MakeDate(15, 6, uint16_t(GetCurrentYear())), -4321.09, "Ajout pendant l'apercu");
    };
    const struct {
        const char* name;
        std::function<CPWindowOwner*()> open;
        std::function<void(CPWindowOwner&)> change;
    } rows[] = {
        {"Bilan",
         [&] {
             fromAccount(VRLCompte::kCmdOpenBilan);
             return last(WindowOwners<VRLMFCCompteBilan>());
         },
         anAdd},
        {"Bilan, another display mode",
         [&] {
             fromAccount(VRLCompte::kCmdOpenBilan);
             return last(WindowOwners<VRLMFCCompteBilan>());
         },
         [](CPWindowOwner& window) { EXPECT_TRUE(window.ObeyCommand(kCmdModeMontants + 2)); }},
        {"Bilan par affectations",
         [&] {
             fromAccount(VRLCompte::kCmdOpenAffectations);
             return last(WindowOwners<VRLMFCCompteAffectations>());
         },
         anAdd},
        {"Filtres, another display mode",
         [&] {
             fromAccount(VRLCompte::kCmdOpenFiltres);
             return last(WindowOwners<VRLMFCCompteFiltres>());
         },
         [](CPWindowOwner& window) { EXPECT_TRUE(window.ObeyCommand(kCmdModeMontants + 2)); }},
        {"Relevés",
         [&] {
             fromAccount(VRLCompte::kCmdOpenReleves);
             return last(WindowOwners<VRLMFCCompteReleves>());
         },
         [this](CPWindowOwner&) {
             // Pointed on a statement of its own.
             OperationRecord record;
             InitOperationForCompte(record, *mCompte, false);
             record.amount = -4321.09;
             record.month = 6;
             record.date = StoredDate(MakeDate(15, 6, uint16_t(GetCurrentYear())));
             record.pointedDate = record.date;
             record.state = 2;
             CopyPString(record.releve, Str255::FromUtf8("77").GetPtr());
             int32_t position = 0;
             mCompte->AddOperation(record, position, false);
         }},
        {"Trésorerie",
         [&] {
             fromAccount(VRLCompte::kCmdOpenTresor);
             return last(WindowOwners<VRLMFCCompteTresor>());
         },
         anAdd},
        {"Bilan croisé",
         [&] {
             fromAccount(VRLCompte::kCmdOpenBilanCroise);
             return last(WindowOwners<VRLMFCCompteBilanCroise>());
         },
         anAdd},
        {"Bilan global",
         [&] {
             fromGroup(2012);
             return last(WindowOwners<VRLMFCUserBilan>());
         },
         anAdd},
        {"Solde global",
         [&] {
             fromGroup(2010);
             return last(WindowOwners<VRLMFCUserSoldes>());
         },
         anAdd},
        {"Trésorerie globale",
         [&] {
             fromGroup(kCmdOpenUserTresor);
             return last(WindowOwners<VRLMFCUserTresor>());
         },
         anAdd},
        {"Echéancier",
         [&] {
             fromGroup(kCmdEcheancier);
             return last(WindowOwners<VRLMFCUserEcheancier>());
         },
         [this](CPWindowOwner&) {
             AddOperationOn(GetCurrentDateTime(), -4321.09, "Ajout pendant l'apercu");
         }},
        {"Budget",
         [&] {
             fromGroup(2016);
             return dynamic_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule());
         },
         [](CPWindowOwner& window) {
             auto& budget = dynamic_cast<VRLMFCUserBudget&>(window);
             budget.SetDisplayMode(budget.GetDisplayMode() == 1 ? 4 : 1);
         }},
        {"Graphique du Bilan",
         [&] {
             fromAccount(VRLCompte::kCmdOpenBilan);
             CPTableView* view =
                 dynamic_cast<VRLMFCCompteBilan&>(*last(WindowOwners<VRLMFCCompteBilan>())).GetTableView();
             view->GetSelection()->SelectRow(1, 0);
             EXPECT_TRUE(view->ObeyCommand(kCmdMakeGraph));
             return last(WindowOwners<VRLMFCGraph>());
         },
         anAdd},
        {"Notes",
         [&] {
             fromAccount(VRLCompte::kCmdOpenNotes);
             return last(WindowOwners<VRLMFCCompteNotes>());
         },
         [](CPWindowOwner& window) {
             dynamic_cast<VRLMFCCompteNotes&>(window).GetTextView()->Edit().Type("Rappel : loyer de juin");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CPWindowOwner* window = row.open();
        port::gui::RunDeferredCloses();
        ASSERT_NE(window, nullptr);
        ExpectThePreviewPrintsWhatItsWindowPrintsAfter(
            *window, [&] { row.change(*window); }, row.name);
    }
}

// The ledger book has no window but its preview: printed from its preview after an operation was
// added and twenty deleted behind it, it prints the pages of a book made now, every line once,
// each with its own label.
TEST_F(PrintedListsOfTheExampleGroup, TheLedgerPreviewPrintsTheBookAsItIsWhenItsOperationsChanged)
{
    constexpr int32_t kPageSetupDialog = 980;
    const auto openBook = [this] {
        LivreDizorodParams params;
        params.start = MakeDate(1, 1, 2025);
        params.end = MakeDate(31, 12, 2025);
        params.byte8 = kLivreDizorodOpenDizorod;
        params.byte9 = 1;
        CurrentGroupe->SetLivreDizorodPrefs(params);
        mUser.In(CPUserAssistant::kTemplateId)
            .Hit(CPUserAssistant::kNextId)
            .In(CPUserAssistant::kTemplateId)
            .Hit(CPUserAssistant::kNextId)
            .In(kPageSetupDialog)
            .Hit(1);
        return RunLivreDizorodCommand(*CurrentGroupe);
    };
    VRLMFCLivreDizorodPreview* preview = openBook();
    ASSERT_NE(preview, nullptr);
    preview->GoToPage(2);
    ASSERT_GT(preview->GetPageCount(), 2);
    AddDecemberOperation(*mCompte, -42.5, "Ajout pendant l'apercu");
    for (int n = 0; n < 20; ++n)
        mCompte->DeleteOperation(17);
    preview->GetWindow()->ShowAndActivate();
    const std::string previewed = PrintToPdf("Livre preview.pdf");
    const int shown = preview->GetPageCount();
    ASSERT_TRUE(Choose("Fichier", kCmdClose));
    port::gui::RunDeferredCloses();
    VRLMFCLivreDizorodPreview* again = openBook();
    ASSERT_NE(again, nullptr);
    const std::string made = PrintToPdf("Livre again.pdf");
    EXPECT_EQ(PdfPages(previewed), PdfPages(made));
    EXPECT_EQ(shown, PdfPages(made));
    EXPECT_EQ(WordsByPage(previewed), WordsByPage(made));
}

namespace {

// The word of `whole` that a drawn piece breaks (its words end at a ' ' or after a ':'), empty when
// the piece starts and ends where words do.
std::string WordBrokenBy(const std::string& whole, const std::string& piece)
{
    const auto wordEnd = [&whole](size_t at) {
        return at == whole.size() || whole[at] == ' ' || whole[at - 1] == ':';
    };
    std::string broken;
    for (size_t at = whole.find(piece); at != std::string::npos; at = whole.find(piece, at + 1)) {
        const size_t end = at + piece.size();
        const bool starts = at == 0 || whole[at - 1] == ' ' || whole[at - 1] == ':';
        if (starts && wordEnd(end))
            return {};
        size_t from = starts ? end : at, to = from;
        while (from > 0 && whole[from - 1] != ' ' && whole[from - 1] != ':')
            --from;
        while (to < whole.size() && !wordEnd(to))
            ++to;
        broken = whole.substr(from, to - from);
    }
    return broken;
}

} // namespace

// Every list with a header at sizes 9 and 12, portrait and landscape, with labels of 6 to 94
// characters and categories' paths: the text most of a column's rows show (the "Détail"'s account)
// prints whole where the page holds it beside every other column's widest word, and never loses
// a word where it does not; a text too wide for its column wraps at its words (a ':' of a path is
// one), breaking a word only when that word alone does not fit, and keeps its size on paper; and
// no list prints more pages than the previous version did.
TEST_F(PrintedListsOfTheExampleGroup, AColumnOfOneTextPrintsWholeAndATextWrapsAtItsSize)
{
    VRLCompte* madame = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(madame, nullptr);
    AddDecemberOperation(*madame, -31.0, "Boulangerie");
    const int16_t supermarket = AddUnderFood(mCompte->GetCategoriesSet(), "Supermarché");
    for (const std::string& label : LabelsOfEveryLength())
        AddDecemberOperation(*mCompte, -10.0, label.c_str(), supermarket);
    mCompte->GetListModule()->GetWindow()->ShowAndActivate();
    const std::vector<PrintedList> lists = OpenPrintedListsWithTheGroupsDetail();
    ASSERT_EQ(lists.size(), 5u);
    // The pages the previous version printed, portrait at 9 and 12, then landscape. "Détail
    // global" at 12 portrait printed 43 by breaking its categories inside their words, which a
    // text no longer does when its word fits alone: its count is this version's.
    const std::map<std::string, std::array<size_t, 4>> previousPages = {{"Opérations", {16, 35, 22, 28}},
                                                                        {"Détail", {20, 49, 39, 27}},
                                                                        {"Internet", {14, 17, 20, 25}},
                                                                        {"Liste des comptes", {1, 1, 1, 1}},
                                                                        {"Détail global", {20, 49, 40, 27}}};
    for (const auto& list : lists) {
        CPListHeaderView& header = *list.list->GetHeaderView();
        auto* format = dynamic_cast<CPPrintFormat*>(list.window);
        ASSERT_NE(format, nullptr);
        size_t layout = 0;
        for (const bool landscape : {false, true}) {
            port::gui::PrintSettings settings = format->GetSettings();
            settings.landscape = landscape;
            format->ApplySettings(settings, "Imprimante");
            for (const int16_t size : {9, 12}) {
                const std::string name =
                    std::string(list.name) + (landscape ? " paysage " : " portrait ") + std::to_string(size);
                SCOPED_TRACE(name);
                const std::vector<port::gui::RecordingContext> pages = PrintAtSize(list, size, true);
                ASSERT_FALSE(pages.empty());
                EXPECT_LE(pages.size(), previousPages.at(list.name)[layout++]);
                // Each column's texts but figures, with the rows that show them.
                std::map<int16_t, std::map<std::string, int>> columns = PrintedColumnTexts(*list.list);
                for (auto& [id, texts] : columns)
                    std::erase_if(texts, [](const auto& text) { return IsFigureCell(text.first); });
                std::map<int16_t, int16_t> printedWidths(header.GetPrintWidths().begin(),
                                                         header.GetPrintWidths().end());
                const int16_t printedSize = header.GetPrintTextSize() > 0 ? header.GetPrintTextSize() : size;
                // A word fits alone where its column's room holds it.
                const auto fitsAlone = [&](int16_t id, const std::string& word) {
                    return printedWidths.contains(id) &&
                           RecordedWidth(word, header.GetFontId(), printedSize) +
                                   CPListWithHeaderView::kCellTextRoom <=
                               printedWidths[id];
                };
                std::map<std::string, int> drawn;
                std::set<std::string> brokenWords;
                for (const port::gui::RecordingContext& page : pages)
                    for (const auto& call : page.CallsNamed("DrawText")) {
                        ++drawn[call.text];
                        if (call.text.size() < 3)
                            continue;
                        // A piece of a cell's text that breaks a word fitting alone, in every text
                        // of every column it could be a piece of.
                        bool piece = false, kept = false;
                        std::string broken;
                        for (const auto& [id, texts] : columns)
                            for (const auto& [text, count] : texts)
                                if (text.find(call.text) != std::string::npos) {
                                    piece = true;
                                    const std::string word = WordBrokenBy(text, call.text);
                                    kept = kept || word.empty() || !fitsAlone(id, word);
                                    if (!word.empty())
                                        broken = Str255::FromBytes(word).ToUtf8();
                                }
                        if (piece && !kept)
                            brokenWords.insert(Str255::FromBytes(call.text).ToUtf8() + " of " + broken);
                    }
                EXPECT_EQ(brokenWords, std::set<std::string>{}) << "words broken that fit alone";
                // The text most of a column's rows show: whole on each where the page has room
                // for it beside every other column's widest word (all but 12 portrait here).
                for (const auto& [id, texts] : columns) {
                    if (texts.empty())
                        continue;
                    int rows = 0;
                    auto common = texts.begin();
                    for (auto text = texts.begin(); text != texts.end(); ++text) {
                        rows += text->second;
                        if (text->second > common->second)
                            common = text;
                    }
                    if (2 * common->second >= rows && common->second >= 2 && (size == 9 || landscape)) {
                        EXPECT_GE(drawn[common->first], common->second)
                            << Str255::FromBytes(common->first).ToUtf8() << " wrapped in column " << id;
                    }
                }
                // On paper every word of the rows at its size.
                EXPECT_EQ(WordsPrintedSmaller(PrintToPdf(name + ".pdf")), std::set<std::string>{});
            }
        }
        port::gui::PrintSettings settings = format->GetSettings();
        settings.landscape = false;
        format->ApplySettings(settings, "Imprimante");
    }
}
