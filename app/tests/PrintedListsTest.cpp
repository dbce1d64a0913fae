// The lists with a column header, on screen and printed: every list printed through the shared
// list printing (the accounts overview, the register, a detail, the downloaded statement's
// lines) prints a figure wider than its screen column whole, with its sign (the printed columns
// are fitted to the page from the texts; the '#' marks that ask for a wider column stay on the
// screen); and every date and month name shows whole at sizes 9, 12 and 14.

#include "app/tests/AppFixture.h"
#include "app/tests/ExampleGroupOperations.h"
#include "app/tests/RegisterSizeMenu.h"

#include "app/VRLMFCDetail.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/GroupResourceSets.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/statements/VRLCompteTel.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/RecordingContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/CPWindow.h"
#include "ui/views/CPWindowOwner.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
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
            record.date = MakeDate(22, 11, 2026);
            record.month = 11;
            record.state = 2;
            int32_t position = 0;
            mCompte->AddOperation(record, position, false);
            Str255 date, figure;
            DateToPString(record.date, date.GetPtr());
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
        record.date = MakeDate(23, 11, 2026);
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
             if (mCompte->GetListModule()->GetListParams()->showTotaux == 0)
                 EXPECT_TRUE(frame.ChooseMenuCommand("Liste", kCmdShowTotaux));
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
            DateToPString(record.date, date.GetPtr());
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
};

} // namespace

// Every printed list, at sizes 9, 12 and 14, with hundreds of ordinary rows and a figure of
// twelve digits: every figure column is on the paper, each figure whole and signed, every date
// and month whole, every label and category by a few letters at least (the overview's account
// names whole), and the pages are those of one page across.
TEST_F(PrintedListsOfTheExampleGroup, EveryPrintedListKeepsItsFiguresDatesAndLabels)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    VRLCompteList& registerList = *mCompte->GetListModule();
    {
        VRLScriptedEditDialogServices edits;
        edits.Accept();
        ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenDetail));
    }
    ASSERT_EQ(WindowOwners<VRLMFCCompteDetail>().size(), 1u);
    VRLMFCCompteDetail& detail = *WindowOwners<VRLMFCCompteDetail>()[0];
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTel));
    VRLCompteTel& tel = *mCompte->GetTelModule();
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", 2028));
    VRLMFCUserDizorod& overview = *dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe)->GetUserDizorod();
    const struct {
        const char* name;
        CPWindowOwner& window;
        CPListWithHeaderView* list;
        bool namesWhole;
        int32_t rows; // at least
    } lists[] = {{"Opérations", registerList, registerList.listView, false, kOrdinaryRows},
                 {"Détail", detail, detail.listView, false, kOrdinaryRows},
                 {"Internet", tel, tel.GetEntriesListView(), false, kOrdinaryRows},
                 {"Liste des comptes", overview, overview.listView, true, 5}};
    for (const int16_t size : {9, 12, 14}) {
        SCOPED_TRACE(size);
        registerList.SetListFontSize(size);
        detail.SetFontSize(size);
        tel.SetEntriesFontSize(size);
        overview.SetFontSize(size);
        for (const auto& list : lists) {
            SCOPED_TRACE(list.name);
            ASSERT_NE(list.list, nullptr);
            ASSERT_GE(list.list->GetRowCount(), list.rows);
            const Shown shown = ShownTexts(*list.list, list.namesWhole);
            ASSERT_FALSE(shown.whole.empty());
            list.window.GetWindow()->ShowAndActivate();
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
            EXPECT_LE(pages, list.list->GetRowCount() / 20 + 3);
        }
    }
}
