// Stores a view's own event starts (a double click in a list, a key on a row, a file dropped on
// it), not a menu command, on a disk that refuses them: the program goes on, the files hold what
// they held before the event or after it, the person reads one text naming the document and why,
// and the view shows what the files hold.

#include "app/tests/AppFixture.h"
#include "app/tests/BudgetWindowSteps.h"
#include "app/tests/RefusalTextChecks.h"
#include "app/tests/TresorWindowHelpers.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTotaux.h"
#include "model/totals/VRLTotaux.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListBottomView.h"
#include "modules/reports/VRLFiltresModule_T.h"
#include "modules/reports/VRLFiltresTable.h"
#include "modules/reports/budget/VRLBudgetActions.h"
#include "modules/treasury/TresorSimuDataItem.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/EditControl.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/WriteFaults.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kKeyBackspace = 8;
constexpr int16_t kColumnBudget = 12;
constexpr int32_t kCmdBudgetCopyToLast = 3708; // the budget's toolbar: the cell copied to the line's end
constexpr int32_t kCmdBudgetPostes = 3709;     // Budget > Postes budgétaires...
constexpr int32_t kPrefsDialog = 2000;
constexpr int32_t kPrefsPaneList = 6;
constexpr int32_t kPrefsRecordList = 101;
constexpr int32_t kCategoriesPaneRow = 2; // "Catégories" in the sorted list of the panes
constexpr int32_t kPostesPaneRow = -1;    // the pane Budget > Postes budgétaires... opens on
constexpr int32_t kColourByAffectation = 5; // the register's colour menu: "Selon l'affectation"
constexpr int32_t kPrefsModify = 103;       // the record-set pane's "Modifier"
constexpr int32_t kPrefsSort = 110;         // the record-set pane's "Trier"
constexpr int32_t kCategoryDialog = 1004;
constexpr int32_t kCategoryPoste = 10; // the category dialog's "Poste"
constexpr int32_t kCmdClassementDevise = kCmdClassementFirst + kClassementDevise;
constexpr int32_t kCmdFiltresGlobaux = 2013; // Groupe > Filtres globaux
constexpr int32_t kCmdBilanGlobal = 2012;    // Groupe > Bilan global
constexpr int32_t kCmdBudget = 2016;         // Groupe > Budget
constexpr int32_t kCmdBilanMerge = 4202;     // the Bilan global's Edition > "Regrouper..."

class ViewEventsFullDisk : public AppFixture, public ::testing::WithParamInterface<size_t> {
public:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Installed before the files open: a handle counts from its opening.
        port::SetWriteFaults(&mKnob);
    }
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        AppFixture::TearDown();
    }
    // A fresh start on the example group, and the program started again as a kill leaves it, with
    // the overview open.
    bool StartFresh()
    {
        mFresh = true;
        return StartFreshExample() && Overview() != nullptr;
    }
    // The next start may say once that it settled a command a kill interrupted (its journal was
    // left: the disk refused its removal), finished or dropped, naming the group or another of
    // `documents` the command wrote into.
    bool StartAgain(const std::vector<std::string>& documents = {})
    {
        mFresh = false;
        std::vector<std::string> told;
        const bool started = StartAgainAsKilledTelling(told) && Overview() != nullptr;
        EXPECT_LE(told.size(), 1u);
        for (const std::string& text : told) {
            EXPECT_NE(text.find("interrompue par un arrêt"), std::string::npos) << text;
            if (started) {
                bool named = text.find(GroupeName()) != std::string::npos;
                for (const std::string& document : documents)
                    named = named || text.find(document) != std::string::npos;
                EXPECT_TRUE(named) << text;
            }
        }
        return started;
    }
    static VRLMFCUserDizorod* Overview()
    {
        auto* groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        return groupe != nullptr ? static_cast<VRLMFCUserDizorod*>(groupe->GetUserDizorod()) : nullptr;
    }
    static std::string GroupeName()
    {
        CPFileSpec file;
        CurrentGroupe->GetFileSpec(file);
        return Str255(file.name).ToUtf8();
    }
    // The overview's list row (from 1) of the first account's reference.
    static int32_t FirstAccountRow()
    {
        VRLMFCUserDizorod* overview = Overview();
        for (int32_t n = 1; n <= overview->CountItems(); ++n)
            if (overview->GetItem(n).compteId != 0)
                return n;
        return 0;
    }
    // A click (or double click) in the middle of a cell of the overview, as a person's.
    static void ClickOverviewCell(int32_t row, int16_t columnId, bool doubleClick)
    {
        VRLMFCUserDizorod* overview = Overview();
        VRLUserDizorodHeaderView& header = *overview->headerView;
        int16_t index = header.IndexOfId(columnId);
        if (!header.IsColumnVisible(index))
            header.SetColumnVisible(index, true);
        index = header.IndexOfId(columnId);
        port::gui::ViewWindow& list = *overview->listView->GetPlatformWindow();
        const int32_t x = header.ColumnLeft(index) + 4;
        const int32_t height = overview->listView->GetRowHeight();
        const int32_t y = (row - 1) * height + height / 2;
        list.SendMouseDown(port::gui::kMouseLeft, false, x, y);
        list.SendMouseUp(port::gui::kMouseLeft, x, y);
        if (doubleClick) {
            list.SendMouseDown(port::gui::kMouseLeft, true, x, y);
            list.SendMouseUp(port::gui::kMouseLeft, x, y);
        }
    }
    // Groupe > Budget over a year, January of its first budget line clicked.
    VRLMFCUserBudget* OpenBudget()
    {
        // A budget line of its own ("Courses", of the category of that name), made once.
        const Str255 courses = Str255::FromUtf8("Courses");
        int16_t poste = 0;
        if (!CurrentGroupe->GetCategoriePosteId(courses, poste)) {
            Categorie record;
            record.kind = 1;
            Str255 name = courses;
            auto& categories = CurrentGroupe->GetCategoriesSet();
            categories.AddRecord(categories.NewUniqueId(), name, record, nullptr);
            if (!CurrentGroupe->SetCategoriePoste(name, courses, true))
                return nullptr;
        }
        return OpenBudgetOnFirstCell(mUser, 2024);
    }
    // The selected budget cell's amount and formula, as the group holds them.
    static std::string BudgetCellShown()
    {
        auto* budget = dynamic_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule());
        CPTableSelection* selection = budget != nullptr ? budget->GetTableView()->GetSelection() : nullptr;
        if (selection == nullptr || selection->GetCount() == 0)
            return "no cell";
        CPTableSelectionItem item;
        selection->GetItem(1, item);
        int16_t poste = 0;
        uint16_t month = 0, year = 0;
        if (!budget->DecodeCell(item.row, item.column, 0, poste, month, year) || poste == 0)
            return "no budget line";
        const BudgetCellFormula formula =
            ReadBudgetCellFormula(*CurrentGroupe, poste, int16_t(month), int16_t(year));
        return std::to_string(CurrentGroupe->GetTotaux().GetBudgetAmount(poste, month, year)) + " \"" +
               formula.formula.ToUtf8() + "\"";
    }
    // The twelve months of the budget line, as the group holds them.
    static std::string BudgetLineShown()
    {
        int16_t poste = 0;
        if (!CurrentGroupe->GetCategoriePosteId(Str255::FromUtf8("Courses"), poste))
            return "no budget line";
        std::string line;
        for (uint16_t month = 1; month <= 12; ++month)
            line += std::to_string(CurrentGroupe->GetTotaux().GetBudgetAmount(poste, month, 2024)) + " ";
        return line;
    }
    static void TypeInBudgetField(const char* text)
    {
        auto* budget = dynamic_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule());
        port::gui::EditControl& field = *budget->GetEntryField()->GetControl();
        field.TakeFocus();
        field.SelectAll();
        for (const char character : std::string(text))
            field.Type(uint8_t(character));
        TheMainFrame->GetFrame().PressKey(port::gui::kKeyReturn, 0);
    }
    static VRLMFCCompteTresor* OpenSimulations(const AppFixture& fixture)
    {
        VRLCompte* compte = OpenExampleCompte(fixture, "Compte chèque Madame.CPT");
        if (compte == nullptr)
            return nullptr;
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTresor);
        port::gui::RunDeferredCloses();
        auto* tresor = static_cast<VRLMFCCompteTresor*>(compte->GetTresorModule());
        if (tresor == nullptr)
            return nullptr;
        frame.ChooseMenuCommand(std::string(Str255::FromUtf8("Trésorerie").View()), kCmdTresorSimulations);
        port::gui::RunDeferredCloses();
        return tresor->GetItems().GetCount() > 0 ? tresor : nullptr;
    }
    static VRLMFCCompteTresor* ShownSimulations()
    {
        VRLCompte* compte = nullptr;
        for (int16_t n = 1; n <= TheApp->CountDocuments(); ++n)
            if (VRLCompte* open = TheApp->GetNthDocument(n); open != nullptr) {
                Str255 name;
                if (open->GetFileName(name).ToUtf8() == "Compte chèque Madame")
                    compte = open;
            }
        return compte != nullptr ? static_cast<VRLMFCCompteTresor*>(compte->GetTresorModule()) : nullptr;
    }

    port::gui::ScriptedUser& User() { return mUser; }
    // The register of "Compte chèque Madame", when open.
    static VRLCompteList* Register()
    {
        for (int16_t n = 1; n <= TheApp->CountDocuments(); ++n)
            if (VRLCompte* open = TheApp->GetNthDocument(n); open != nullptr) {
                Str255 name;
                if (open->GetFileName(name).ToUtf8() == "Compte chèque Madame")
                    return open->GetListModule();
            }
        return nullptr;
    }
    // "Compte chèque Madame" opened, given (at a fresh start) an expense of -33,50 in "Alimentation"
    // in December 2024: what the budget line it is filed under shows realised.
    bool OpenMadameWithFood()
    {
        VRLCompte* madame = OpenExampleCompte(*this, "Compte chèque Madame.CPT");
        if (madame == nullptr)
            return false;
        if (!mFresh)
            return true;
        OperationRecord record;
        InitOperationForCompte(record, *madame, false);
        record.amount = -33.5;
        record.month = 12;
        record.date = StoredDate(MakeDate(15, 12, 2024));
        record.state = 1;
        record.categoryId = madame->GetCategoriesSet().IdByName(Str255::FromUtf8("Alimentation"));
        int32_t position = 0;
        madame->AddOperation(record, position, false);
        return record.categoryId != 0;
    }
    // Budget > Postes budgétaires... over the open budget: the group's preferences on "Postes".
    static void OpenPostesPane()
    {
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        EXPECT_TRUE(frame.ChooseMenuCommand("Budget", kCmdBudgetPostes) ||
                    frame.RunCommandIfEnabled(kCmdBudgetPostes));
    }
    // In the preferences: "Alimentation" of the "Postes" pane, "Modifier", its name made longer, OK.
    static port::gui::ScriptedUser& RenameFood(port::gui::ScriptedUser& user)
    {
        return user.ClickRow(kPrefsRecordList, PostesRow("Alimentation", true))
            .Click(kPrefsModify)
            .In(kCategoryDialog)
            .Type(" et maison")
            .Click(1)
            .In(kPrefsDialog);
    }
    // A change refused once its group's files are behind: one text, in words, naming the group.
    static void ExpectOneTextNamingGroupe(const std::vector<CPDialogCall>& said)
    {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].text.find(GroupeName()), std::string::npos) << said[0].text;
        EXPECT_EQ(said[0].text.find("Erreur"), std::string::npos) << said[0].text;
    }
    // The row (from 0) of the "Postes" pane that shows a category, or the budget line of that name.
    static int32_t PostesRow(const char* name, bool category)
    {
        auto& postes = CurrentGroupe->GetPostesSet();
        const Str255 text = Str255::FromUtf8(name);
        int16_t line = 0;
        if (category) {
            auto& categories = CurrentGroupe->GetCategoriesSet();
            if (!categories.NameExists(text) ||
                !postes.FindSubRecordPosition(categories.IdByName(text), line))
                return -1;
        } else {
            if (!postes.NameExists(text))
                return -1;
            line = postes.FlatPositionOf(postes.IdByName(text), true);
        }
        return line - 1;
    }
    // Where a category is filed, and what the group's totals give its budget line "Courses" over
    // the years the example's operations span: what the "Postes" pane and the budget's grid show.
    static std::string PosteShown(const char* category)
    {
        if (CurrentGroupe == nullptr)
            return "no group";
        Str255 poste;
        if (!CurrentGroupe->GetCategoriePoste(Str255::FromUtf8(category), poste))
            poste = Str255::FromUtf8("(none)");
        int16_t courses = 0;
        if (!CurrentGroupe->GetCategoriePosteId(Str255::FromUtf8("Courses"), courses))
            return poste.ToUtf8() + " no budget line";
        CPArray_T<PosteTotalItem> cells;
        ExtMontantSet sum;
        CurrentGroupe->GetTotaux().GetPosteCells(courses, 1, 2000, 12, 2040, cells, sum);
        return poste.ToUtf8() + " " + std::to_string(sum.first.Total() + sum.second.Total());
    }
    // The categories' order, as the group holds it.
    static std::string CategoriesShown()
    {
        auto& categories = CurrentGroupe->GetCategoriesSet();
        std::string shown;
        for (int16_t position = 1; position <= categories.Count(); ++position) {
            Str255 name;
            shown += categories.GetName(categories.IdAt(position, true), name).ToUtf8() + ";";
        }
        return shown;
    }

    // The rows of the open preferences' record list as the pane draws them (from its set: a
    // sub-record indented), as many as the list holds.
    static std::string PaneRowsShown(CPResourceSet& set)
    {
        const int32_t rows = port::gui::DialogWindow::Active()->GetListCount(kPrefsRecordList);
        std::string shown;
        for (int32_t row = 1; row <= rows; ++row) {
            bool subRecord = false;
            const int16_t id = set.FlatIdAt(int16_t(row), true, subRecord);
            CPResourceSet& of = subRecord && set.GetSubSet() != nullptr ? *set.GetSubSet() : set;
            Str255 name;
            // The row of the categories filed under no budget line has no record.
            shown +=
                (subRecord ? "  " : "") + (of.Exists(id) ? of.GetName(id, name).ToUtf8() : "(none)") + ";";
        }
        return shown;
    }
    // The rows the open pane shows, kept by the row right after its gesture: the next start must
    // show the same.
    void KeepPaneShown(int32_t pane)
    {
        mPane = pane;
        mPaneShown = PaneRowsShown(PaneSet(pane));
        // The budget grid behind the preferences follows the budget lines' tree.
        if (pane == kPostesPaneRow)
            mPaneShown += " grid " + PosteShown("Alimentation");
    }
    static CPResourceSet& PaneSet(int32_t pane)
    {
        if (pane == kPostesPaneRow)
            return CurrentGroupe->GetPostesSet();
        return CurrentGroupe->GetCategoriesSet();
    }
    // The same pane at this start: the preferences opened on it, its rows read, OK.
    std::string PaneAtStart(int32_t pane)
    {
        std::string shown;
        mUser.In(kPrefsDialog);
        if (pane != kPostesPaneRow)
            mUser.ClickRow(kPrefsPaneList, pane);
        mUser.Check([&shown, pane] {
            shown = PaneRowsShown(PaneSet(pane));
            if (pane == kPostesPaneRow)
                shown += " grid " + PosteShown("Alimentation");
        });
        mUser.Click(1);
        OpenPostesPane();
        port::gui::RunPostedTasks();
        return shown;
    }

    // Groupe > Filtres globaux ("Non" to opening the group's accounts) over a sheet "Maison" and
    // two filters in the base sheet, made once.
    bool OpenGroupFilters()
    {
        CPResourceSet& sheets = *CurrentGroupe->GetRecordSets()->filterSheets;
        Str255 maison = Str255::FromUtf8("Maison");
        if (!sheets.NameExists(maison)) {
            sheets.AddRecord(sheets.NewUniqueId(), maison, nullptr, 0, nullptr);
            auto& filters = *CurrentGroupe->GetRecordSets()->filters;
            for (const char* name : {"Eau", "Electricité"}) {
                Str255 text = Str255::FromUtf8(name);
                filters.AddRecord(filters.NewUniqueId(), text, VRLSelectionMask(), nullptr);
            }
        }
        mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        if (!frame.ChooseMenuCommand("Groupe", kCmdFiltresGlobaux))
            return false;
        auto* report = dynamic_cast<VRLMFCUserFiltres*>(CurrentGroupe->GetFiltresModule());
        return report != nullptr && report->GetCurrentFeuille() == 0 && CountSheetFilters(sheets, 0) > 0;
    }
    // Each sheet's filters, in order, as the group holds them and the filters window lists them.
    static std::string SheetsShown()
    {
        auto* report = dynamic_cast<VRLMFCUserFiltres*>(CurrentGroupe->GetFiltresModule());
        if (report == nullptr)
            return "no window";
        CPResourceSet& sheets = *CurrentGroupe->GetRecordSets()->filterSheets;
        CPResourceSet& filters = *CurrentGroupe->GetRecordSets()->filters;
        std::string shown = "shown " + std::to_string(report->GetCurrentFeuille()) + ";";
        for (int16_t position = 0; position <= sheets.Count(); ++position) {
            const int16_t sheet = position == 0 ? int16_t(0) : sheets.IdAt(position, true);
            Str255 name;
            shown += (sheet == 0 ? std::string("base") : sheets.GetName(sheet, name).ToUtf8()) + ":";
            for (int16_t line = 1; line <= CountSheetFilters(sheets, sheet); ++line)
                shown += filters.GetName(SheetFilterAt(sheets, sheet, line), name).ToUtf8() + ",";
            shown += ";";
        }
        return shown;
    }

    // The windows the person has: the group's (by their kind) and, per open account, whether its
    // register and its cash-flow window are open, whatever order the documents opened in.
    static std::string WindowsShown()
    {
        if (CurrentGroupe == nullptr)
            return "no group";
        std::string shown = "group";
        for (int16_t slot = 0; slot < int16_t(GroupeModuleSlot::kCount); ++slot)
            if (CurrentGroupe->GetModuleSlot(GroupeModuleSlot(slot)) != nullptr)
                shown += " " + std::to_string(slot);
        std::vector<std::string> comptes;
        for (int16_t n = 1; n <= TheApp->CountDocuments(); ++n)
            if (VRLCompte* open = TheApp->GetNthDocument(n); open != nullptr) {
                Str255 name;
                comptes.push_back(open->GetFileName(name).ToUtf8() +
                                  (open->GetListModule() != nullptr ? " R" : "") +
                                  (open->GetTresorModule() != nullptr ? " T" : ""));
            }
        std::sort(comptes.begin(), comptes.end());
        for (const std::string& compte : comptes)
            shown += "; " + compte;
        return shown;
    }
    // The categories of the entries of "Compte chèque Madame", as the open account reads them.
    static std::string MadameEntriesShown()
    {
        VRLCompteList* list = Register();
        if (list == nullptr)
            return "no register";
        VRLCompte& madame = *list->GetCompte();
        std::string shown;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = madame.GetFirstOperation(record, position); more;
             more = madame.GetNextOperation(record, position)) {
            Str255 name;
            auto& categories = madame.GetCategoriesSet();
            shown += (categories.Exists(record.categoryId) ? categories.GetName(record.categoryId, name).ToUtf8()
                                                            : std::string("(none)")) +
                     ";";
        }
        return shown;
    }
    // Whether the window in front is the Bilan global's.
    bool BilanInFront() const
    {
        VRLModuleWindow* current = mApp->GetCurrentWindow();
        auto* bilan = dynamic_cast<VRLUserBilan*>(CurrentGroupe->GetBilanModule(0));
        return current != nullptr && bilan != nullptr &&
               current->GetOwnerCommandHandler() == static_cast<CPCommandHandler*>(bilan);
    }
    // "Compte chèque Madame" with its register and its cash-flow window, the group's budget, then
    // Groupe > Bilan global, "Oui" to opening the group's accounts: the Bilan global in front.
    bool OpenBilanGlobalOverMadame()
    {
        // An account a refused command left a journal in says at its opening, once, that it
        // settled it.
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes();
        if (!OpenMadameWithFood() || Register() == nullptr)
            return false;
        VRLCompte* madame = Register()->GetCompte();
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTresor);
        port::gui::RunDeferredCloses();
        if (!frame.ChooseMenuCommand("Groupe", kCmdBudget) && !frame.RunCommandIfEnabled(kCmdBudget))
            return false;
        port::gui::RunDeferredCloses();
        if (!frame.ChooseMenuCommand("Groupe", kCmdBilanGlobal) &&
            !frame.RunCommandIfEnabled(kCmdBilanGlobal))
            return false;
        port::gui::RunDeferredCloses();
        for (const CPDialogCall& said : dialogs.CallsOf(CPDialogCallKind::kAlert))
            EXPECT_NE(said.text.find("interrompue par un arrêt"), std::string::npos) << said.text;
        return madame->GetTresorModule() != nullptr && CurrentGroupe->GetBilanModule(0) != nullptr;
    }
    // The line (from 1) of a category in the Bilan global, 0 when it has none.
    static int16_t BilanLine(const char* name)
    {
        auto* bilan = dynamic_cast<VRLUserBilan*>(CurrentGroupe->GetBilanModule(0));
        if (bilan == nullptr)
            return 0;
        CPResourceSet& rows = bilan->GetRowSet();
        const Str255 text = Str255::FromUtf8(name);
        return rows.NameExists(text) ? rows.PositionOf(rows.IdByName(text)) : int16_t(0);
    }

    port::WriteFaults mKnob;
    bool mFresh = true;
    int32_t mPane = 0; // none kept
    std::string mPaneShown;
};

// One event of a view that stores: the window it needs opened, the event as a person makes it,
// what the view shows of what it changed, and the document whose file takes the write.
using Names = std::vector<std::string>;

struct ViewEvent {
    const char* id; // the test's name
    const char* name;
    std::function<bool(ViewEventsFullDisk&)> open;
    std::function<void(ViewEventsFullDisk&, CPScriptedDialogServices&)> make;
    std::function<std::string(ViewEventsFullDisk&)> shown;
    // The documents whose files the event may write into: the text names one of them.
    std::function<std::vector<std::string>(ViewEventsFullDisk&)> owners;
};

// Whether a text says the change kept, or stored and to be written by the next opening: the
// program shows it made.
bool SaysMadeForNextOpening(const std::string& text)
{
    return SaysKeptForNextOpening(text) || text.find("prochaine ouverture") != std::string::npos;
}

bool NamesOneOf(const std::string& text, const Names& documents)
{
    return std::any_of(documents.begin(), documents.end(),
                       [&text](const std::string& name) { return text.find(name) != std::string::npos; });
}

// The row (from 1) of the simulation list's first category, 0 without one.
int32_t SimuCategoryRow()
{
    VRLMFCCompteTresor* tresor = ViewEventsFullDisk::ShownSimulations();
    if (tresor == nullptr)
        return 0;
    for (uint32_t n = 1; n <= tresor->GetItems().GetCount(); ++n)
        if (tresor->GetItems().GetItem(n).kind == kSimuItemCategorie)
            return int32_t(n);
    return 0;
}

// A group command over every open account, from the Bilan global.
const ViewEvent kBilanGlobalMerge = {
    "BilanGlobalMerge",
    "\"Alimentation\" in the Bilan global, Edition > \"Regrouper...\", another category, OK",
    [](ViewEventsFullDisk& t) { return t.OpenBilanGlobalOverMadame(); },
    [](ViewEventsFullDisk&, CPScriptedDialogServices& dialogs) {
        auto* bilan = dynamic_cast<VRLUserBilan*>(CurrentGroupe->GetBilanModule(0));
        ASSERT_NE(bilan, nullptr);
        CPTableView* table = bilan->GetTableView();
        const int16_t line = ViewEventsFullDisk::BilanLine("Alimentation");
        ASSERT_GT(line, 0);
        int32_t y = table->GetRowHeight(line) / 2;
        for (int16_t above = 1; above < line; ++above)
            y += table->GetRowHeight(above);
        port::gui::ViewWindow& rows = table->GetHeaderView(kRowHeaderOrientation)->GetViewWindow();
        rows.SendMouseDown(port::gui::kMouseLeft, false, 5, y);
        rows.SendMouseUp(port::gui::kMouseLeft, 5, y);
        // The first other category of the balance takes Alimentation's operations.
        CPResourceSet& set = bilan->GetRowSet();
        const int16_t alimentation = set.IdByName(Str255::FromUtf8("Alimentation"));
        dialogs.AnswerRecord(set.IdAt(set.IdAt(1, true) == alimentation ? 2 : 1, true));
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Edition", kCmdBilanMerge));
    },
    [](ViewEventsFullDisk& t) {
        if (CurrentGroupe == nullptr)
            return std::string("no group");
        const bool kept = CurrentGroupe->GetCategoriesSet().NameExists(Str255::FromUtf8("Alimentation"));
        return std::string(kept ? "in " : "out ") + ViewEventsFullDisk::WindowsShown() +
               (t.BilanInFront() ? ", the Bilan global in front" : ", another window in front") +
               ", Madame's entries " + ViewEventsFullDisk::MadameEntriesShown();
    },
    // The group, or any of its accounts the merge writes into, is named.
    [](ViewEventsFullDisk&) {
        return Names{ViewEventsFullDisk::GroupeName(), "Compte chèque Madame", "Compte chèque Monsieur",
                     "Compte Epargne", "Compte Titres"};
    }};


const ViewEvent kViewEvents[] = {
    {"OverviewBudgColumn", "a double click in the overview's Budg column",
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::FirstAccountRow() > 0; },
     [](ViewEventsFullDisk&, CPScriptedDialogServices&) {
         ViewEventsFullDisk::ClickOverviewCell(ViewEventsFullDisk::FirstAccountRow(), kColumnBudget, true);
     },
     [](ViewEventsFullDisk&) {
         return std::string(CurrentGroupe->IsCompteOfKind(1, kCompteKindBudget) ? "in" : "out");
     },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    {"OverviewBackspace", "Backspace on an account's row of the overview, OK",
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::FirstAccountRow() > 0; },
     [](ViewEventsFullDisk&, CPScriptedDialogServices& dialogs) {
         ViewEventsFullDisk::ClickOverviewCell(ViewEventsFullDisk::FirstAccountRow(), kColumnCompte, false);
         dialogs.AnswerYes();
         ViewEventsFullDisk::Overview()->listView->GetPlatformWindow()->TakeFocus();
         TheMainFrame->GetFrame().PressKey(kKeyBackspace, 0);
     },
     [](ViewEventsFullDisk&) { return std::to_string(CurrentGroupe->GetCompteCount()) + " accounts"; },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    {"OverviewDrop", "an account's file dropped on the overview",
     [](ViewEventsFullDisk& t) {
         VRLCompte* made = nullptr;
         if (!std::filesystem::exists(t.Disk("files/Nouveau.CPT")) &&
             !TheApp->CreateCompteDocument(t.File("Nouveau.CPT"), made))
             return false;
         TheApp->CloseAllDocuments();
         return true;
     },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices&) {
         ViewEventsFullDisk::Overview()->listView->GetPlatformWindow()->SendDrop(
             20, 30, "", {t.Disk("files/Nouveau.CPT").string()});
     },
     [](ViewEventsFullDisk&) { return std::to_string(CurrentGroupe->GetCompteCount()) + " accounts"; },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    // A filter's placement: the base sheet's first filter line clicked in the group's filters
    // window, Edition > "Déplacer vers...", the sheet "Maison".
    {"FilterSheetPlacement", "a filter moved to another sheet by Edition > \"Déplacer vers...\"",
     [](ViewEventsFullDisk& t) { return t.OpenGroupFilters(); },
     [](ViewEventsFullDisk&, CPScriptedDialogServices& dialogs) {
         auto* report = dynamic_cast<VRLMFCUserFiltres*>(CurrentGroupe->GetFiltresModule());
         ASSERT_NE(report, nullptr);
         port::gui::ViewWindow& rows =
             report->GetTableView()->GetHeaderView(kRowHeaderOrientation)->GetViewWindow();
         rows.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
         rows.SendMouseUp(port::gui::kMouseLeft, 5, 5);
         CPResourceSet& sheets = *CurrentGroupe->GetRecordSets()->filterSheets;
         dialogs.AnswerRecord(sheets.IdByName(Str255::FromUtf8("Maison")));
         EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Edition", kCmdMoveFilterTo));
     },
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::SheetsShown(); },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    // The headings the overview's references stand under: Dizorod > Classement par devise.
    {"OverviewClassement", "Dizorod > \"Classement par devise\" in the accounts overview",
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::Overview() != nullptr; },
     [](ViewEventsFullDisk&, CPScriptedDialogServices&) {
         ViewEventsFullDisk::Overview()->listView->GetPlatformWindow()->TakeFocus();
         EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Dizorod", kCmdClassementDevise));
     },
     [](ViewEventsFullDisk&) {
         // The Classement the overview shows and its headings, and the one the group holds.
         VRLMFCUserDizorod* overview = ViewEventsFullDisk::Overview();
         if (overview == nullptr)
             return std::string("no overview");
         std::string shown = std::to_string(overview->GetClassement()) + ":";
         for (int32_t n = 1; n <= overview->CountItems(); ++n)
             if (const VRLUserDizorodItem item = overview->GetItem(n); item.compteId == 0)
                 shown += Str255(item.title).ToUtf8() + ";";
         DizorodPrefs held;
         return shown + " held " + std::to_string(GetDizorodClassement(CurrentGroupe->GetDizorodPrefs(held)));
     },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    {"BudgetFormula", "a formula typed in a budget cell, Return",
     [](ViewEventsFullDisk& t) { return t.OpenBudget() != nullptr; },
     [](ViewEventsFullDisk&, CPScriptedDialogServices&) { ViewEventsFullDisk::TypeInBudgetField("200+2,5"); },
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::BudgetCellShown(); },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    // One action over many cells: the first month's amount copied to the last month by the
    // budget's toolbar button.
    {"BudgetCopyToLast", "a budget cell copied to the line's last month",
     [](ViewEventsFullDisk& t) {
         if (t.OpenBudget() == nullptr)
             return false;
         ViewEventsFullDisk::TypeInBudgetField("75");
         port::gui::RunPostedTasks();
         return true;
     },
     [](ViewEventsFullDisk&, CPScriptedDialogServices&) {
         port::gui::FrameToolBar* bar = TheMainFrame->GetFrame().GetShownToolBar();
         ASSERT_NE(bar, nullptr);
         EXPECT_TRUE(bar->ClickButton(kCmdBudgetCopyToLast));
     },
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::BudgetLineShown(); },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    // An order a person arranges, in a record-set pane of the group's preferences.
    {"PostesPaneDrag", "a category dragged under a budget line in the \"Postes\" pane, OK",
     [](ViewEventsFullDisk& t) {
         return t.OpenMadameWithFood() && t.OpenBudget() != nullptr &&
                ViewEventsFullDisk::PostesRow("Alimentation", true) >= 0;
     },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices&) {
         const int32_t from = ViewEventsFullDisk::PostesRow("Alimentation", true);
         const int32_t onto = ViewEventsFullDisk::PostesRow("Courses", false) + 1;
         t.User()
             .In(kPrefsDialog)
             .DragRows(kPrefsRecordList, from, onto)
             .Check([&t] { t.KeepPaneShown(kPostesPaneRow); })
             .Click(1);
         ViewEventsFullDisk::OpenPostesPane();
     },
     [](ViewEventsFullDisk&) {
         return ViewEventsFullDisk::PosteShown("Alimentation") + " " + ViewEventsFullDisk::WindowsShown();
     },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    // The category dialog's "Poste", opened from the "Postes" pane: the budget line chosen is filed
    // with the category's record in one command.
    {"CategoryDialogPoste", "\"Courses\" chosen as the \"Poste\" of a category's dialog, OK, OK",
     [](ViewEventsFullDisk& t) {
         return t.OpenMadameWithFood() && t.OpenBudget() != nullptr &&
                ViewEventsFullDisk::PostesRow("Alimentation", true) >= 0;
     },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices& dialogs) {
         // Refused, a later change in the same preferences (the category renamed in its dialog)
         // is refused too and said, naming the group, apart from the refusal's own text.
         auto later = std::make_shared<std::unique_ptr<CPScriptedDialogServices>>();
         const auto renameLater = [&t, later] {
             t.KeepPaneShown(kPostesPaneRow);
             // Only while the group's records are ahead of its files (a refusal after the command
             // was put in place leaves later changes stored).
             if (!static_cast<const VRLSmallNoteHandler&>(*CurrentGroupe).WritesRefused())
                 return;
             *later = std::make_unique<CPScriptedDialogServices>();
             ViewEventsFullDisk::RenameFood(t.User()).Check([later] {
                 const std::vector<CPDialogCall> said = (*later)->CallsOf(CPDialogCallKind::kAlert);
                 later->reset();
                 ViewEventsFullDisk::ExpectOneTextNamingGroupe(said);
             });
         };
         t.User()
             .In(kPrefsDialog)
             .ClickRow(kPrefsRecordList, ViewEventsFullDisk::PostesRow("Alimentation", true))
             .Click(kPrefsModify)
             .In(kCategoryDialog)
             .Check([&t, renameLater] {
                 port::gui::DialogComboBox poste(port::gui::DialogWindow::Active(), kCategoryPoste);
                 int32_t courses = 0;
                 for (int32_t entry = 0; entry < poste.Count(); ++entry)
                     if (Str255::FromBytes(poste.Text(entry)).ToUtf8() == "Courses")
                         courses = entry + 1;
                 ASSERT_GT(courses, 0);
                 t.User().Choose(kCategoryPoste, courses).Click(1).In(kPrefsDialog).Check(renameLater);
                 t.User().Check([&t] { t.User().In(kPrefsDialog).Click(1); });
             });
         ViewEventsFullDisk::OpenPostesPane();
         // Kept for the next opening, the command waits over the group's files, read again: the
         // same rename, on the disk still full, is said naming the group.
         port::gui::RunPostedTasks();
         const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
         if (said.size() != 1 || said[0].text.find("prochaine ouverture") == std::string::npos ||
             !static_cast<const VRLSmallNoteHandler&>(*CurrentGroupe).WritesRefused())
             return;
         CPScriptedDialogServices waiting;
         // The budget window stays over the group read again.
         ASSERT_NE(CurrentGroupe->GetBudgetModule(), nullptr);
         ViewEventsFullDisk::RenameFood(t.User().In(kPrefsDialog)).Click(1);
         ViewEventsFullDisk::OpenPostesPane();
         port::gui::RunPostedTasks();
         ViewEventsFullDisk::ExpectOneTextNamingGroupe(waiting.CallsOf(CPDialogCallKind::kAlert));
     },
     [](ViewEventsFullDisk&) {
         return ViewEventsFullDisk::PosteShown("Alimentation") + " " + ViewEventsFullDisk::WindowsShown();
     },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    kBilanGlobalMerge,
    // A record added in a pane, then another pane picked: the page shown is the pane the list names.
    {"CategoriesPaneAddThenPane",
     "\"Ajouter\" in the \"Catégories\" pane, OK, then the \"Sélections\" pane, OK",
     [](ViewEventsFullDisk& t) { return t.OpenBudget() != nullptr; },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices&) {
         t.User()
             .In(kPrefsDialog)
             .ClickRow(kPrefsPaneList, kCategoriesPaneRow)
             .Click(102)
             .In(kCategoryDialog)
             .Type("Vacances")
             .Click(1)
             .In(kPrefsDialog)
             .ClickRow(kPrefsPaneList, 10)
             .Check([] {
                 // The page shown is the pane the list names.
                 port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
                 EXPECT_EQ(Str255::FromBytes(window.GetControlText(5)).ToUtf8(),
                           "Vos sélections globales prédéfinies...");
             })
             .Click(1);
         ViewEventsFullDisk::OpenPostesPane();
     },
     [](ViewEventsFullDisk&) {
         return std::string(
             CurrentGroupe->GetCategoriesSet().NameExists(Str255::FromUtf8("Vacances")) ? "in" : "out");
     },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    {"CategoriesPaneDrag", "the last category dragged to the top of the \"Catégories\" pane, OK",
     [](ViewEventsFullDisk& t) { return t.OpenBudget() != nullptr; },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices&) {
         const int32_t last = CurrentGroupe->GetCategoriesSet().Count() - 1;
         t.User()
             .In(kPrefsDialog)
             .ClickRow(kPrefsPaneList, kCategoriesPaneRow)
             .DragRows(kPrefsRecordList, last, 0)
             .Check([&t] { t.KeepPaneShown(kCategoriesPaneRow); })
             .Click(1);
         ViewEventsFullDisk::OpenPostesPane();
     },
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::CategoriesShown(); },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    // The pane's own ordering: "Trier" in "Catégories" (the example's categories are not in
    // alphabetical order).
    {"CategoriesPaneSort", "\"Trier\" in the \"Catégories\" pane, OK",
     [](ViewEventsFullDisk& t) { return t.OpenBudget() != nullptr; },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices&) {
         t.User()
             .In(kPrefsDialog)
             .ClickRow(kPrefsPaneList, kCategoriesPaneRow)
             .Click(kPrefsSort)
             .Check([&t] { t.KeepPaneShown(kCategoriesPaneRow); })
             .Click(1);
         ViewEventsFullDisk::OpenPostesPane();
     },
     [](ViewEventsFullDisk&) { return ViewEventsFullDisk::CategoriesShown(); },
     [](ViewEventsFullDisk&) { return Names{ViewEventsFullDisk::GroupeName()}; }},
    // A choice of the register's own, stored with the account's list settings.
    {"RegisterColour", "\"Couleur\" of the register's bottom strip, \"Selon l'affectation\"",
     [](ViewEventsFullDisk& t) { return OpenExampleCompte(t, "Compte chèque Madame.CPT") != nullptr; },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices&) {
         VRLCompteList* list = ViewEventsFullDisk::Register();
         ASSERT_NE(list, nullptr);
         t.User().ChooseMenu({kColourByAffectation});
         port::gui::ViewWindow& strip = list->bottomView->GetViewWindow();
         strip.SendMouseDown(port::gui::kMouseLeft, false, VRLListBottomView::kBoxRight[0] + 10, 5);
     },
     [](ViewEventsFullDisk&) {
         VRLCompteList* list = ViewEventsFullDisk::Register();
         if (list == nullptr)
             return std::string("no register");
         VRLCompteListPrefs stored;
         list->GetCompte()->GetListPrefs(stored);
         return "shown " + std::to_string(list->GetColourMode()) + ", held " +
                std::to_string(stored.colorMode);
     },
     [](ViewEventsFullDisk&) { return Names{"Compte chèque Madame"}; }},
    {"SimulationsCategoryRenamed", "a category of the simulation list renamed in its dialog, OK",
     [](ViewEventsFullDisk& t) {
         return ViewEventsFullDisk::OpenSimulations(t) != nullptr && SimuCategoryRow() > 0;
     },
     [](ViewEventsFullDisk& t, CPScriptedDialogServices&) {
         VRLMFCCompteTresor* tresor = ViewEventsFullDisk::ShownSimulations();
         port::gui::ViewWindow& list = tresor->mSimuList->GetControl().Window();
         const int32_t height = tresor->mSimuList->GetRowHeight();
         const int32_t y = (SimuCategoryRow() - 1) * height + height / 2;
         t.User().In(kCategoryDialog).Type("Alimentation et maison").Click(1);
         list.SendMouseDown(port::gui::kMouseLeft, false, 120, y);
         list.SendMouseDown(port::gui::kMouseLeft, true, 120, y);
     },
     [](ViewEventsFullDisk&) {
         VRLMFCCompteTresor* tresor = ViewEventsFullDisk::ShownSimulations();
         if (tresor == nullptr)
             return std::string("no window");
         std::string shown;
         auto& categories = tresor->GetCompte()->GetCategoriesSet();
         for (uint32_t n = 1; n <= tresor->GetItems().GetCount(); ++n) {
             const TresorSimuDataItem item = tresor->GetItems().GetItem(n);
             Str255 name;
             if (item.kind == kSimuItemCategorie && categories.Exists(item.linkId))
                 categories.GetName(item.linkId, name);
             shown += std::to_string(item.kind) + " " + name.ToUtf8() + ";";
         }
         return shown;
     },
     [](ViewEventsFullDisk&) { return Names{"Compte chèque Madame"}; }},
    {"SimulationsSColumn", "a double click in the simulation list's S column",
     [](ViewEventsFullDisk& t) { return ViewEventsFullDisk::OpenSimulations(t) != nullptr; },
     [](ViewEventsFullDisk&, CPScriptedDialogServices&) {
         VRLMFCCompteTresor* tresor = ViewEventsFullDisk::ShownSimulations();
         port::gui::ViewWindow& list = tresor->mSimuList->GetControl().Window();
         const int32_t y = tresor->mSimuList->GetRowHeight() / 2;
         list.SendMouseDown(port::gui::kMouseLeft, false, 5, y);
         list.SendMouseDown(port::gui::kMouseLeft, true, 5, y);
     },
     [](ViewEventsFullDisk&) {
         VRLMFCCompteTresor* tresor = ViewEventsFullDisk::ShownSimulations();
         if (tresor == nullptr)
             return std::string("no window");
         return std::string(tresor->GetItems().GetItem(1).enabled != 0 ? "on" : "off");
     },
     [](ViewEventsFullDisk&) { return Names{"Compte chèque Madame"}; }},
};

} // namespace

// Every view event that stores × a write refused at its write points (the disk full at each; an
// I/O error once, read-only, a file held once at the first, the middle and the last): the program
// goes on; the person reads one text, naming the document and why; the view shows what the files
// hold, which is what they held before the event or after it. Before the door, the failure left
// the event and ended the program.
TEST_P(ViewEventsFullDisk, AViewsOwnStoreIsKeptOrSaidNeverAnAbort)
{
    const ViewEvent& event = kViewEvents[GetParam()];
    {
        // The event with room: its write points and what it shows done.
        ASSERT_TRUE(StartFresh());
        ASSERT_TRUE(event.open(*this));
        port::gui::RunDeferredCloses();
        const std::string before = event.shown(*this);
        std::string after;
        const long points = WritePointsWithRoom(
            mKnob, [&](CPScriptedDialogServices& dialogs) { event.make(*this, dialogs); },
            [&] { return event.shown(*this); }, after);
        ASSERT_NE(after, before);
        ASSERT_GT(points, 0);
        ASSERT_TRUE(StartAgain(event.owners(*this)));
        ASSERT_TRUE(event.open(*this));
        port::gui::RunDeferredCloses();
        ASSERT_EQ(event.shown(*this), after);

        // The full disk at every write point; the other faults at the first, the middle and the
        // last (each case starts the program twice).
        ForEachWordedFaultPoint(points, [&](const WordedWriteFault& fault, long point) {
            SCOPED_TRACE("error " + std::to_string(fault.error) + " from write " + std::to_string(point));
            ASSERT_TRUE(StartFresh());
            ASSERT_TRUE(event.open(*this));
            port::gui::RunDeferredCloses();
            std::string shown;
            bool kept = false;
            mPane = 0;
            {
                CPScriptedDialogServices dialogs;
                mKnob = KnobOf(fault, 0, true);
                // A full disk still opens the files the program reads again after a refusal.
                mKnob.opensFail = fault.error != port::kErrorDiskFull;
                mKnob.counted = 0;
                mKnob.failAt = point;
                event.make(*this, dialogs);
                port::gui::RunPostedTasks();
                port::gui::RunDeferredCloses();
                mKnob.failAt = 0;
                shown = event.shown(*this);
                const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
                // A write that failed once and was not needed again may leave it stored.
                if (shown == before || !said.empty()) {
                    std::string texts;
                    for (const CPDialogCall& call : said)
                        texts += "\n« " + call.text + " »";
                    ASSERT_EQ(said.size(), 1u) << shown << texts;
                    EXPECT_TRUE(NamesOneOf(said[0].text, event.owners(*this))) << said[0].text;
                    EXPECT_NE(said[0].text.find(fault.cause), std::string::npos) << said[0].text;
                    EXPECT_EQ(said[0].text.find("Erreur"), std::string::npos) << said[0].text;
                    kept = SaysMadeForNextOpening(said[0].text);
                }
            }
            EXPECT_TRUE(shown == before || shown == after) << shown;
            // A change said kept for the next opening shows as made. What the files hold,
            // read by the next start, is what the view showed.
            if (kept) {
                EXPECT_EQ(shown, after);
            }
            const int32_t pane = mPane;
            const std::string paneShown = mPaneShown;
            ASSERT_TRUE(StartAgain(event.owners(*this)));
            ASSERT_TRUE(event.open(*this));
            port::gui::RunDeferredCloses();
            EXPECT_EQ(event.shown(*this), kept ? after : shown);
            // The pane still open after the gesture showed what the files hold.
            if (pane != 0) {
                EXPECT_EQ(PaneAtStart(pane), paneShown);
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryViewEvent, ViewEventsFullDisk,
                         ::testing::Range(size_t(0), std::size(kViewEvents)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kViewEvents[info.param].id);
                         });

// Regrouper from the Bilan global over every open account ("Oui" to opening them), "Compte chèque
// Madame" with her register and her cash-flow window, the disk full from each write point until the
// command is put in place: one text, naming the document that refused it; the group and every
// account read again under the windows the person had (the Bilan global in front, the registers
// and Madame's Trésorerie open as they were), the files as before. Before, the group was read again
// without its windows, the accounts' opening wrote their headers on the full disk and each said it
// was not open, and the merge removed the row outside the refused command, said a second time.
TEST_F(ViewEventsFullDisk, ARefusedRegrouperFromTheBilanGlobalLeavesThePersonsWindows)
{
    const ViewEvent& event = kBilanGlobalMerge;
    ASSERT_TRUE(StartFresh());
    ASSERT_TRUE(event.open(*this));
    const std::string before = event.shown(*this);
    std::string after;
    const long points = WritePointsWithRoom(
        mKnob, [&](CPScriptedDialogServices& dialogs) { event.make(*this, dialogs); },
        [&] { return event.shown(*this); }, after);
    ASSERT_NE(after, before);
    ASSERT_GT(points, 0);
    const WordedWriteFault& full = kWordedWriteFaults[0];
    for (long point = 1; point <= points; ++point) {
        SCOPED_TRACE("disk full from write " + std::to_string(point));
        ASSERT_TRUE(StartFresh());
        ASSERT_TRUE(event.open(*this));
        std::vector<CPDialogCall> said;
        std::string shown;
        {
            CPScriptedDialogServices dialogs;
            mKnob = KnobOf(full, 0, true);
            mKnob.opensFail = false;
            mKnob.counted = 0;
            mKnob.failAt = point;
            event.make(*this, dialogs);
            port::gui::RunPostedTasks();
            port::gui::RunDeferredCloses();
            mKnob.failAt = 0;
            shown = event.shown(*this);
            said = dialogs.CallsOf(CPDialogCallKind::kAlert);
        }
        // Put in place, the command is kept for the next opening: from there on, the table of view
        // events takes it (its BilanGlobalMerge row).
        if (!said.empty() && SaysMadeForNextOpening(said[0].text))
            break;
        std::string texts;
        for (const CPDialogCall& call : said)
            texts += "\n« " + call.text + " »";
        ASSERT_EQ(said.size(), 1u) << shown << texts;
        EXPECT_NE(said[0].text.find(full.cause), std::string::npos) << said[0].text;
        EXPECT_EQ(said[0].text.find("Erreur"), std::string::npos) << said[0].text;
        // The group, or the account whose file refused the merge's write.
        EXPECT_TRUE(NamesOneOf(said[0].text, event.owners(*this))) << said[0].text;
        EXPECT_EQ(shown, before);
        EXPECT_NE(dynamic_cast<VRLUserBilan*>(CurrentGroupe->GetBilanModule(0)), nullptr);
        ASSERT_TRUE(StartAgain(event.owners(*this)));
        ASSERT_TRUE(event.open(*this));
        EXPECT_EQ(event.shown(*this), before);
    }
}

// "Quitter" with the disk full from the first write (each fault) after "Compte chèque Madame"
// and its cash-flow window were opened, with nothing done or with a change stored before the disk
// filled: the program closes every document; what their closing stores for the first time (the
// windows' places and page setups, the modules' options) and the files refuse is said as settings
// not stored, once per document, naming it and why, never as a change or a command.
TEST_F(ViewEventsFullDisk, AQuitOnAFullDiskSaysOnlyTheSettingsNotStored)
{
    for (const bool changed : {false, true})
        for (const WordedWriteFault& fault : kWordedWriteFaults) {
            SCOPED_TRACE(std::string(changed ? "a change stored" : "nothing done") + ", error " +
                         std::to_string(fault.error));
            ASSERT_TRUE(StartFresh());
            ASSERT_NE(OpenSimulations(*this), nullptr);
            port::gui::RunDeferredCloses();
            if (changed) {
                CPScriptedDialogServices dialogs;
                kViewEvents[std::size(kViewEvents) - 1].make(*this, dialogs);
                port::gui::RunPostedTasks();
                EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAlert).empty());
            }
            const std::string groupe = GroupeName();
            CPScriptedDialogServices dialogs;
            mKnob = KnobOf(fault, 0, true);
            mKnob.counted = 0;
            mKnob.failAt = 1;
            TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdQuit);
            port::gui::RunPostedTasks();
            port::gui::RunDeferredCloses();
            mKnob.failAt = 0;
            EXPECT_EQ(TheApp->CountDocuments(), 0);
            const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
            EXPECT_FALSE(said.empty());
            int namingCompte = 0, namingGroupe = 0;
            for (const CPDialogCall& call : said) {
                EXPECT_EQ(call.text.rfind("Les réglages des fenêtres et des options", 0), 0u) << call.text;
                EXPECT_NE(call.text.find(fault.cause), std::string::npos) << call.text;
                namingCompte += call.text.find("Compte chèque Madame") != std::string::npos;
                namingGroupe += call.text.find(groupe) != std::string::npos;
            }
            EXPECT_EQ(size_t(namingCompte + namingGroupe), said.size());
            EXPECT_LE(namingCompte, 1);
            EXPECT_LE(namingGroupe, 1);
        }
}

// "Ajouter" refused in the group's preferences (the disk full): while its text waits, a click on
// the preferences' list of panes, as the window system delivers it, does nothing; once the text
// is answered the list names the page shown. Before, the click chose the row under a page that
// stayed.
TEST_F(ViewEventsFullDisk, APaneClickedWhileARefusalIsSaidLeavesTheListOnThePageShown)
{
    ASSERT_TRUE(StartFresh());
    ASSERT_NE(OpenBudget(), nullptr);
    port::gui::RunDeferredCloses();
    constexpr int32_t kSelectionsPaneRow = 10;
    constexpr int32_t kPageTitle = 5;
    port::gui::DialogWindow* preferences = nullptr;
    std::string said, page;
    int32_t paneRow = -1;
    mKnob = KnobOf(kWordedWriteFaults[0], 1, true);
    mKnob.opensFail = false;
    mKnob.counted = 0;
    mUser.In(kPrefsDialog)
        .Check([&preferences] { preferences = port::gui::DialogWindow::Active(); })
        .ClickRow(kPrefsPaneList, kCategoriesPaneRow)
        .Click(102)
        .In(kCategoryDialog)
        .Type("Vacances")
        .Click(1)
        .In(kAlertTemplate)
        .Check([&] {
            said =
                Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId)).ToUtf8();
            ASSERT_TRUE(port::gui::ClickListRowAtScreen(*preferences, kPrefsPaneList, kSelectionsPaneRow));
        })
        .Click(1)
        .In(kPrefsDialog)
        .Check([&] {
            page = Str255::FromBytes(preferences->GetControlText(kPageTitle)).ToUtf8();
            paneRow = preferences->GetListCaret(kPrefsPaneList);
        })
        .Click(1);
    OpenPostesPane();
    port::gui::RunPostedTasks();
    mKnob.failAt = 0;
    EXPECT_NE(said.find(GroupeName()), std::string::npos) << said;
    EXPECT_NE(said.find("est plein"), std::string::npos) << said;
    EXPECT_EQ(paneRow, kCategoriesPaneRow);
    EXPECT_EQ(page, "Vos catégories globales...");
    EXPECT_FALSE(CurrentGroupe->GetCategoriesSet().NameExists(Str255::FromUtf8("Vacances")));
}
