#pragma once
// VRLPocket's list screens over the store's lines: the balances, the register, the analysis and
// its detail, the objectives, and the search results and their detail. Each fills its grid from
// the store on its first showing and when the view forces it, and turns taps into navigation.

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CGridCtrl.h"
#include "handheld/app/PocketScreen.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CComboHeaderCtrl;
class CVrlApp;
class CVignetteOpDlg;
namespace port::gui {
class DatePicker;
class DrawContext;
} // namespace port::gui

// Images of the list screens' cells.
constexpr int kImageSplit = 0;
constexpr int kImageOperation = 1;
constexpr int kImagePointe = 2;
constexpr int kImageEngage = 3;
constexpr int kImagePrevu = 4;
constexpr int kImageBlank = 5;
constexpr int kImageAccount = 6;

class CPocketListScreen : public CBareScreen, public IGridOwner {
public:
    CPocketListScreen(int32_t portraitTemplate, int32_t landscapeTemplate, CVrlApp& app);
    ~CPocketListScreen() override;

    void Create(port::gui::DeviceFrame& frame) override;
    void Refresh(bool force) override;
    void Relayout(int32_t width, int32_t height) override;
    void OnGridMessage(uint32_t message, int32_t wParam, intptr_t lParam) override;

    CGridCtrl& Grid() { return *mGrid; }
    // Whether the list is empty ("Aucun élément à afficher").
    bool ShowsNothing() const { return mEmpty; }
    // The month picker's change: the month of `date`, the year carried over when its arrows
    // wrap from December to January or back.
    void OnMonthChange(uint32_t date);
    port::gui::DatePicker* MonthPicker() { return mMonthPicker.get(); }
    // The summary above the list: the balances ("B:", "R:", "F:") with options bit 0x40, else
    // the month's expenses, receipts and total ("D:", "R:", "T:"); a toggle flips the bit.
    void ShowSummary(bool toggle);
    // pointé, réel, final, expenses, receipts, total of the last fill.
    const std::array<int64_t, 6>& SummaryFigures() const { return mSummary; }
    // A state filter button: its options bit flips and the screen is filled again.
    void OnFilterButton(int32_t id);
    void OnCurrencyChange(int position);
    virtual void OnAccountChange(int position);
    // "Nouvelle": a new operation in the chosen account, with the way back to this screen.
    virtual void OnNewOperation();
    // Paints a filter button: its picture, inverted while its state is shown.
    void PaintFilterButton(port::gui::DrawContext& dc, int32_t id, int32_t width, int32_t height) const;
    CComboHeaderCtrl* Header() { return mHeader.get(); }
    // The operation popup of the screens that show one (null otherwise).
    CVignetteOpDlg* Popup() { return mPopup.get(); }
    // The state image of an operation's etat.
    static int StateImage(int etat);

protected:
    // The columns (captions and widths) and the rows.
    virtual void SetupColumns() = 0;
    virtual void Fill() = 0;
    virtual void OnTap(int column, int row, bool onIcon) = 0;
    virtual void OnHeaderTap(int column) { (void)column; }
    // Whether the screen has the account box, the state filters and "Nouvelle".
    virtual bool UsesAccount() const { return false; }
    virtual bool ShowsFilters() const { return UsesAccount(); }
    // The screen's code in the back list.
    virtual int8_t BackCode() const { return 0; }
    // The grid's header (CComboHeaderCtrl) and, for the captions, their two texts.
    virtual int HeaderType() const { return 0; }
    virtual void CaptionTexts(std::string& first, std::string& second) const
    {
        first.clear();
        second.clear();
    }
    // The account the screen is limited to (-1 all).
    int ChosenAccountIndex() const;
    // Whether a pen down in that column shows the operation popup.
    virtual bool PenShowsPopup(int column) const
    {
        (void)column;
        return false;
    }
    // Whether the screen shows one month (the search results do not).
    virtual bool UsesMonth() const { return true; }
    // A caption after the screen's name in its title (the month, a category).
    virtual std::string TitleDetail() const;

    std::string Amount(int64_t amount) const;
    static std::string DayMonth(uint32_t date);
    void Row(const std::vector<std::string>& texts, intptr_t data, int firstImage = -1, int lastImage = -1);
    int32_t ListWidth() const;
    void SetEmpty(bool empty);
    // The column that takes the list's width less `reserve` pixels (at least 20).
    void FlexColumn(int32_t index, const std::string& caption, int32_t reserve);
    // The flexible column takes what its reserve and the scroll bar (when shown) leave.
    void FitFlexColumn();
    void DetailColumns();
    void DetailRows(const std::vector<DetailLine>& lines);
    // The register's and the search results' columns, sort and rows.
    void OperationColumns();
    void SortOperations() const;
    void OperationRow(int index, int64_t amount, int etat);
    // A tap on "Libellé" or "Montant" sorts by that key (once).
    void OnSortTap(int column);
    // The entry screen on a detail line's operation, with the way back to this screen.
    void OpenLineOperation(const std::vector<DetailLine>& lines, int row, int8_t backCode);

    CVrlApp& mApp;
    std::unique_ptr<CGridCtrl> mGrid;
    std::unique_ptr<port::gui::DatePicker> mMonthPicker;
    std::unique_ptr<CVignetteOpDlg> mPopup;
    std::unique_ptr<CComboHeaderCtrl> mHeader;
    std::array<int64_t, 6> mSummary{};
    bool mEmpty = false;
    int32_t mFlexColumn = -1;
    int32_t mFlexReserve = 0;
};

class CSoldesDlg : public CPocketListScreen {
public:
    explicit CSoldesDlg(CVrlApp& app);
    void FillList() { Fill(); }
    void OnAccountTap(int row, bool onIcon);
    void OnBalanceTap(int row, int kind);
    const std::vector<BalanceLine>& Lines() const { return mLines; }

protected:
    int8_t BackCode() const override { return 2; }
    int HeaderType() const override;
    void SetupColumns() override;
    void Fill() override;
    void OnTap(int column, int row, bool onIcon) override;

private:
    std::vector<BalanceLine> mLines;
};

class CListeDlg : public CPocketListScreen {
public:
    explicit CListeDlg(CVrlApp& app);
    // Ticks the operation of a row with its value date; a pointé one gets message 177.
    void OnTick(int row);
    const std::vector<RegisterLine>& Lines() const { return mLines; }

protected:
    void SetupColumns() override;
    void Fill() override;
    void OnTap(int column, int row, bool onIcon) override;
    void OnHeaderTap(int column) override;
    bool PenShowsPopup(int column) const override { return column == 2 || column == 3; }
    bool UsesAccount() const override { return true; }
    bool ShowsFilters() const override;
    int8_t BackCode() const override;
    int HeaderType() const override;

private:
    std::vector<RegisterLine> mLines;
};

class CAnalyseDlg : public CPocketListScreen {
public:
    explicit CAnalyseDlg(CVrlApp& app);
    const std::vector<AnalysisLine>& Lines() const { return mLines; }

protected:
    bool UsesAccount() const override { return true; }
    int8_t BackCode() const override { return 4; }
    int HeaderType() const override;
    void SetupColumns() override;
    void Fill() override;
    void OnTap(int column, int row, bool onIcon) override;

private:
    std::vector<AnalysisLine> mLines;
};

class CAnalyse2Dlg : public CPocketListScreen {
public:
    explicit CAnalyse2Dlg(CVrlApp& app);
    int detailCategory = -1;
    // The category shown, known by what it is: a reload reads the categories in the file's order.
    struct ShownCategory {
        bool none = true; // "Non définie"
        uint32_t id = 0;
        uint32_t idd = 0;
        uint32_t compte = 0;
        uint32_t groupe = 0;
    };
    ShownCategory KeepShown() const;
    // Points the screen at that category in the records read again; false when it is gone.
    bool FindShownAgain(const ShownCategory& shown);
    const std::vector<DetailLine>& Lines() const { return mLines; }

protected:
    void SetupColumns() override;
    void Fill() override;
    void OnTap(int column, int row, bool onIcon) override;
    std::string TitleDetail() const override;
    bool PenShowsPopup(int column) const override { return column >= 1 && column <= 4; }
    bool UsesAccount() const override { return true; }
    int8_t BackCode() const override { return 5; }
    int HeaderType() const override;
    void CaptionTexts(std::string& first, std::string& second) const override;

public:
    // The chosen account's category of the same name (and kind) becomes the line shown.
    void OnAccountChange(int position) override;
    // The new operation takes the line's category.
    void OnNewOperation() override;

private:
    std::vector<DetailLine> mLines;
};

class CBudgetDlg : public CPocketListScreen {
public:
    explicit CBudgetDlg(CVrlApp& app);
    const std::vector<ObjectiveLine>& Lines() const { return mLines; }

protected:
    void SetupColumns() override;
    void Fill() override;
    void OnTap(int, int, bool) override {}
    bool UsesAccount() const override { return true; }
    int8_t BackCode() const override { return 6; }

private:
    std::vector<ObjectiveLine> mLines;
};

class CRechercherResultatDlg : public CPocketListScreen {
public:
    explicit CRechercherResultatDlg(CVrlApp& app);
    const std::vector<ResultLine>& Lines() const { return mLines; }

protected:
    void SetupColumns() override;
    void Fill() override;
    void OnTap(int column, int row, bool onIcon) override;
    void OnHeaderTap(int column) override;
    std::string TitleDetail() const override { return {}; }
    bool UsesMonth() const override { return false; }
    bool PenShowsPopup(int column) const override { return column >= 2 && column <= 4; }
    int HeaderType() const override;

private:
    std::vector<ResultLine> mLines;
};

class CRechercherResultatDetailDlg : public CPocketListScreen {
public:
    explicit CRechercherResultatDetailDlg(CVrlApp& app);
    const std::vector<DetailLine>& Lines() const { return mLines; }

protected:
    void SetupColumns() override;
    void Fill() override;
    void OnTap(int column, int row, bool onIcon) override;
    std::string TitleDetail() const override { return {}; }
    bool UsesMonth() const override { return false; }
    bool PenShowsPopup(int column) const override { return column >= 1 && column <= 4; }
    int HeaderType() const override;
    void CaptionTexts(std::string& first, std::string& second) const override;

private:
    std::vector<DetailLine> mLines;
};

// The reconciliation dialog (203): the operation's description and "Pointer" / "Annuler";
// answers whether it is to be ticked, with the value date to keep.
class CPointageOperation {
public:
    CPointageOperation(CVrlApp& app, int operationIndex) : mApp(app), mIndex(operationIndex) {}
    bool DoModal(uint32_t& valueDate);

private:
    CVrlApp& mApp;
    int mIndex;
};

// A state button (filters, search states): the state's picture over the button, inverted
// (each colour complemented) while it is on.
void PaintStateButton(port::gui::DrawContext& dc, int image, int32_t width, int32_t height, bool on);

// The label of a detail line: the operation's, and for a split line or a complement "/" and
// the line's label or "Complément" after the operation's first 10 characters.
std::string DetailLabel(const CDazodoDataStore& store, const DetailLine& line);
