/*
 * Fills the list screens for balances, register, analysis, objectives and search results through a
 * shared base, and turns taps into edits or changes of screen. Refresh drives the work: it fills
 * the choice boxes, has the subclass's Fill add its rows, refits the flexible column, then updates
 * totals and header captions. Each Fill keeps its lines in mLines and adds one row per line in the
 * same order, so a tapped row number indexes them directly. Taps that open another screen push a
 * back code first, so the way back is known.
 */
#include "handheld/app/PocketListScreens.h"

#include "handheld/app/CComboHeaderCtrl.h"
#include "handheld/app/CMainFrame.h"
#include "handheld/app/CVignetteOpDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/DrawContext.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The cell images, drawn from a few strokes in a 14-pixel square; `mask` complements the
// colours of an inverted picture.
void PaintImage(port::gui::DrawContext& dc, int32_t image, int32_t x, int32_t y, uint32_t mask)
{
    using port::gui::DeviceRect;
    // Stands in for the drawing context so that each colour passes through the mask on its way. A
    // mask of 0 changes nothing; 0xFFFFFF complements, turning 0x404040 into 0xBFBFBF.
    struct Masked {
        port::gui::DrawContext& dc;
        uint32_t mask;
        void SetPen(uint32_t rgb) { dc.SetPen(rgb ^ mask); }
        void SetBrush(uint32_t rgb) { dc.SetBrush(rgb ^ mask); }
        void MoveTo(int32_t a, int32_t b) { dc.MoveTo(a, b); }
        void LineTo(int32_t a, int32_t b) { dc.LineTo(a, b); }
        void Ellipse(const DeviceRect& r) { dc.Ellipse(r); }
        void Rectangle(const DeviceRect& r) { dc.Rectangle(r); }
        void DrawText(int32_t a, int32_t b, std::string_view t, uint32_t rgb)
        {
            dc.DrawText(a, b, t, rgb ^ mask);
        }
    } m{dc, mask};
    auto& paint = m;
    switch (image) {
    case kImageSplit: // a right-pointing triangle
        paint.SetPen(0x404040);
        // Five upright strokes, each starting one pixel lower and ending one pixel higher than the
        // last: the first runs from y + 3 to y + 12, the fifth from y + 7 to y + 8.
        for (int i = 0; i < 5; ++i) {
            paint.MoveTo(x + 5 + i, y + 3 + i);
            paint.LineTo(x + 5 + i, y + 12 - i);
        }
        break;
    case kImageOperation: // a magnifier
        paint.SetPen(0x404040);
        paint.SetBrush(0xFFFFFF);
        paint.Ellipse(DeviceRect{x + 2, y + 2, x + 9, y + 9});
        paint.MoveTo(x + 8, y + 8);
        paint.LineTo(x + 12, y + 12);
        break;
    case kImagePointe: // a check mark
        paint.SetPen(0x008000);
        // The same stroke is drawn twice, the second time one pixel lower, to thicken it.
        for (int d = 0; d < 2; ++d) {
            paint.MoveTo(x + 2, y + 7 + d);
            paint.LineTo(x + 5, y + 10 + d);
            paint.LineTo(x + 12, y + 3 + d);
        }
        break;
    case kImageEngage: // a dot
        paint.SetPen(0x1F4E9A);
        paint.SetBrush(0x1F4E9A);
        paint.Ellipse(DeviceRect{x + 4, y + 4, x + 10, y + 10});
        break;
    case kImagePrevu:
        paint.DrawText(x + 3, y, "?", 0xA05000);
        break;
    case kImageAccount: // a plus sign in a box
        paint.SetPen(0x404040);
        paint.SetBrush(0xFFFFFF);
        paint.Rectangle(DeviceRect{x + 2, y + 2, x + 12, y + 12});
        paint.MoveTo(x + 4, y + 7);
        paint.LineTo(x + 10, y + 7);
        paint.MoveTo(x + 7, y + 4);
        paint.LineTo(x + 7, y + 10);
        break;
    default:
        break;
    }
}

// The format must take exactly one int: "%i%%" with 45 gives "45%". Longer results are cut to fit
// the buffer.
std::string LineText(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

CPocketListScreen::CPocketListScreen(int32_t portraitTemplate, int32_t landscapeTemplate, CVrlApp& app)
    : CBareScreen(portraitTemplate, landscapeTemplate, app.Store()), mApp(app)
{
}

CPocketListScreen::~CPocketListScreen() = default;

// A state other than the three known ones gets the blank image.
int CPocketListScreen::StateImage(int etat)
{
    return etat == kEtatPointe   ? kImagePointe
           : etat == kEtatEngage ? kImageEngage
           : etat == kEtatPrevu  ? kImagePrevu
                                 : kImageBlank;
}

void CPocketListScreen::Create(port::gui::DeviceFrame& frame)
{
    CBareScreen::Create(frame);
    // A template without a list control stops here, leaving the grid, header, popup and message
    // handler unset; that is why later methods test these pointers.
    if (!mWindow || !mWindow->HasControl(pocket::kScreenList))
        return;
    mGrid = std::make_unique<CGridCtrl>(mStore, 96);
    mGrid->Attach(*mWindow, pocket::kScreenList, this);
    mGrid->List().SetImages(14, [](port::gui::DrawContext& dc, int32_t image, int32_t x, int32_t y) {
        PaintImage(dc, image, x, y, 0);
    });
    // The subclasses add their columns through mGrid, and the flexible one is sized from the list
    // control, so this has to follow Attach.
    SetupColumns();
    // Type 0 means no header control, and Refresh then skips the header choices and captions.
    if (const int type = HeaderType(); type != 0) {
        mHeader = std::make_unique<CComboHeaderCtrl>(mStore, 96, [this] { Refresh(true); });
        mHeader->Init(*mGrid, type);
    }
    for (int32_t id : {pocket::kFilterPointe, pocket::kFilterEngage, pocket::kFilterPrevu}) {
        mWindow->SetOwnerDraw(id, [this, id](port::gui::DrawContext& dc) {
            port::gui::WindowRect r;
            // Read at each paint, so the button follows a new layout without being registered
            // again.
            mWindow->GetControlRect(id, r);
            PaintFilterButton(dc, id, r.right - r.left, r.bottom - r.top);
        });
    }
    mWindow->ShowControl(pocket::kMonthPicker, UsesMonth());
    if (UsesMonth()) {
        mMonthPicker = std::make_unique<port::gui::DatePicker>(
            *mWindow, pocket::kMonthPicker, port::gui::DatePicker::Form::kMonth, pocket::PocketCalendar());
        pocket::SayDaysOutsideTheWindow(*mMonthPicker);
        mMonthPicker->SetChangeHandler([this](uint32_t date) { OnMonthChange(date); });
    }
    // Without a popup for column 1 or 2 none is created, and OnGridMessage ignores the pen.
    if (PenShowsPopup(1) || PenShowsPopup(2)) {
        mPopup = std::make_unique<CVignetteOpDlg>(mApp);
        mPopup->Create(*mWindow);
    }
    // The actions are posted as tasks instead of being run here, so that the handler returns
    // before a refresh or a change of screen takes place.
    mWindow->SetMessageHandler([this](const port::gui::DialogMessage& m) {
        using port::gui::DialogMessageKind;
        const int32_t id = m.controlId;
        const bool click = (m.kind == DialogMessageKind::kLButtonUp &&
                            m.controlClass == port::gui::ControlClass::kButton && m.overMouseDownWindow) ||
                           m.kind == DialogMessageKind::kHit;
        if (click &&
            (id == pocket::kFilterPointe || id == pocket::kFilterEngage || id == pocket::kFilterPrevu))
            port::gui::PostTask([this, id] { OnFilterButton(id); });
        else if (click && id == pocket::kNewOperation)
            port::gui::PostTask([this] { OnNewOperation(); });
        else if (click && id == pocket::kNewSearch && !UsesMonth())
            port::gui::PostTask([this] { mApp.GetDocument()->GoBack(); }); // "Nouvelle recherche"
        else if ((m.kind == DialogMessageKind::kLButtonUp && m.overMouseDownWindow) ||
                 m.kind == DialogMessageKind::kHit) {
            // The test relies on the summary ids forming one run, from the first label to the
            // third figure; a click on any of them switches the summary.
            if (id >= pocket::kSummaryLabel1 && id <= pocket::kSummaryFigure3)
                port::gui::PostTask([this] { ShowSummary(true); });
        } else if (m.kind == DialogMessageKind::kSelectionChanged &&
                   (id == pocket::kScreenDevise || id == pocket::kScreenCompte)) {
            port::gui::PostTask([this, id] {
                // Read when the task runs, so it is the position the box holds by then.
                const int position = port::gui::DialogComboBox(mWindow.get(), id).Current();
                if (id == pocket::kScreenDevise)
                    OnCurrencyChange(position);
                else
                    OnAccountChange(position);
            });
        }
        return port::gui::DialogDisposition::kDeliver;
    });
}

// Carries the year over when the month wraps around. From December 2023, picking January leads to
// January 2024, and from January 2024, picking December leads to December 2023, whatever year the
// picker's date has. Other picks are taken as they are.
void CPocketListScreen::OnMonthChange(uint32_t date)
{
    DazodoGlobalData& g = mStore.Global();
    // std::tm counts months from 0, so 0 below is January and 11 December.
    const auto monthOf = [](uint32_t d) { return CDazodoDataStore::LocalOf(d).tm_mon; };
    const int picked = monthOf(date);
    const int shown = monthOf(g.periodDate);
    if (picked == 0 && shown == 11)
        g.periodDate = CDazodoDataStore::FirstDayOfNextMonth(g.periodDate);
    else if (picked == 11 && shown == 0)
        g.periodDate = CDazodoDataStore::FirstDayOfPreviousMonth(g.periodDate);
    else
        g.periodDate = date;
    mStore.dirty = true;
    Refresh(true);
}

void CPocketListScreen::Refresh(bool force)
{
    // Without force, a screen already marked as filled is left alone.
    if (!mWindow || (!force && mFilled))
        return;
    CBareScreen::Refresh(force);
    const std::string detail = TitleDetail();
    // Adds to whatever the title control holds by now, so the base refresh has to come first.
    if (!detail.empty())
        mWindow->SetControlText(pocket::kScreenTitle,
                                mWindow->GetControlText(pocket::kScreenTitle) + " - " + detail);
    const DazodoGlobalData& g = mStore.Global();
    if (mMonthPicker)
        mMonthPicker->SetDate(g.periodDate);
    auto fill = [&](int32_t id, const ChoiceList& list, int selection) {
        FillChoiceBox(*mWindow, id, list, selection);
    };
    ChoiceList list;
    if (UsesMonth()) {
        mStore.FillChoiceList(kKindDevise, list, g.devisePos, false);
        fill(pocket::kScreenDevise, list, g.devisePos);
    }
    if (UsesAccount()) {
        mStore.FillChoiceList(kKindCompte, list, g.compteChoice, true);
        fill(pocket::kScreenCompte, list, g.compteChoice);
    }
    mWindow->ShowControl(pocket::kScreenCompte, UsesAccount());
    mWindow->ShowControl(pocket::kNewOperation, UsesAccount());
    for (int32_t id : {pocket::kFilterPointe, pocket::kFilterEngage, pocket::kFilterPrevu})
        mWindow->ShowControl(id, ShowsFilters());
    if (mGrid) {
        // The list stays where it was: the same top row, held to the rows there are now.
        port::gui::ReportList& rows = mGrid->List();
        // Read before the rows are deleted, and applied again once the new ones are in.
        const int32_t top = rows.TopIndex();
        rows.DeleteAllItems();
        Fill();
        SetEmpty(rows.ItemCount() == 0);
        // Has to follow Fill, because the number of rows decides whether the scroll bar takes part
        // of the width.
        FitFlexColumn();
        rows.ScrollTo(top);
    }
    if (UsesMonth()) {
        const int compte = ChosenAccountIndex();
        // With no single account chosen, both the id and its flag go in as 0.
        const uint32_t id = compte < 0 ? 0 : mStore.Data().comptes[size_t(compte)].hdr.id;
        const int idd = compte < 0 ? 0 : int(mStore.Data().comptes[size_t(compte)].hdr.flags & OHF_IDD);
        // Slots 0 to 2 receive the balances and 3 to 5 the figures of the other summary;
        // ShowSummary relies on this order.
        mStore.ComputePeriodTotals(g.periodDate, id, idd, &mSummary[0], &mSummary[1], &mSummary[2],
                                   &mSummary[3], &mSummary[4], &mSummary[5]);
        ShowSummary(false);
    }
    if (mHeader) {
        port::gui::ReportList& list = mGrid->List();
        const int type = mHeader->HeaderType();
        if (type == kHeaderSoldes) {
            // The header boxes are set from the global data on each refresh, so a choice changed
            // from another screen shows here as well.
            list.SetHeaderChoice(kHeaderBox1, g.soldeColumn1);
            list.SetHeaderChoice(kHeaderBox2, g.soldeColumn2);
        } else if (type == kHeaderListe || type == kHeaderResultats) {
            // Choice 1 is the value date and 0 the operation's own date, matching the date
            // OperationRow prints.
            list.SetHeaderChoice(kHeaderBox1, g.useDateValeur != 0 ? 1 : 0);
        } else if (type == kHeaderBilan) {
            list.SetHeaderChoice(kHeaderBox1, g.analyseKind);
        }
        std::string first, second;
        CaptionTexts(first, second);
        mHeader->Layout(first, second);
    }
}

// Answers the store index of the chosen account, or -1 when the screen has no account box or the
// choice is 0. Accounts start at choice 1, so choice 3 looks up position 2.
int CPocketListScreen::ChosenAccountIndex() const
{
    const int choice = mStore.Global().compteChoice;
    return UsesAccount() && choice > 0 ? mStore.IndexOfNth(kKindCompte, choice - 1) : -1;
}

// Switches between two views of the totals already in mSummary, without computing them again. With
// toggle the stored option is flipped first, so the choice holds for the other screens that read
// it.
void CPocketListScreen::ShowSummary(bool toggle)
{
    uint32_t& options = mStore.Global().options;
    if (toggle)
        options ^= kOptionSoldeLevels;
    const bool balances = (options & kOptionSoldeLevels) != 0;
    const DazodoGroupe& groupe = mStore.CurrentGroupe();
    const char* const labels[2][3] = {{"D:", "R:", "T:"}, {"B:", "R:", "F:"}};
    // The first set of colours goes by sign, its third following that of the total; the second set
    // uses the colours of the three operation states.
    const DazodoColor colors[2][3] = {{groupe.couleur_negatif, groupe.couleur_positif,
                                       mSummary[5] < 0 ? groupe.couleur_negatif : groupe.couleur_positif},
                                      {groupe.couleur_pointe, groupe.couleur_engage, groupe.couleur_prevu}};
    for (int row = 0; row < 3; ++row) {
        const DazodoColor c = colors[balances][row];
        // Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
        const uint32_t rgb = uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
        const int32_t label = pocket::kSummaryLabel1 + row;
        const int32_t figure = pocket::kSummaryFigure1 + row;
        mWindow->SetControlText(label, labels[balances][row]);
        // The last row, for instance, shows slot 2 in the balance view and slot 5 in the other.
        mWindow->SetControlText(figure, Amount(mSummary[size_t(balances ? row : 3 + row)]));
        mWindow->SetTextColor(label, rgb, false);
        mWindow->SetTextColor(figure, rgb, false);
    }
    if (toggle && mGrid)
        mGrid->List().Repaint(); // the rows' colours follow the summary mode
}

namespace {

// An id other than the first two is taken for the third filter, so a new button needs a case of
// its own.
uint32_t FilterBit(int32_t id)
{
    return id == pocket::kFilterPointe   ? kOptionCountPointe
           : id == pocket::kFilterEngage ? kOptionCountEngage
                                         : kOptionCountPrevu;
}

} // namespace

void CPocketListScreen::OnFilterButton(int32_t id)
{
    // Flipped before the repaint, since painting reads this bit to decide whether the button looks
    // pressed.
    mStore.Global().options ^= FilterBit(id);
    mWindow->RepaintControl(id);
    Refresh(true);
}

void CPocketListScreen::PaintFilterButton(port::gui::DrawContext& dc, int32_t id, int32_t width,
                                          int32_t height) const
{
    const int32_t image = id == pocket::kFilterPointe   ? kImagePointe
                          : id == pocket::kFilterEngage ? kImageEngage
                                                        : kImagePrevu;
    PaintStateButton(dc, image, width, height, (mStore.Global().options & FilterBit(id)) != 0);
}

// An active button is drawn in complementary colours: the white background becomes 0xFFFFFF ^
// 0xFFFFFF = 0, black, and the image is masked in the same way. The 14-pixel image is centred, so
// a button 20 wide places it at 3.
void PaintStateButton(port::gui::DrawContext& dc, int image, int32_t width, int32_t height, bool on)
{
    const uint32_t mask = on ? 0xFFFFFF : 0;
    dc.SetBrush(0xFFFFFF ^ mask);
    dc.SetPen(0xFFFFFF ^ mask);
    dc.FillRect({0, 0, width, height});
    PaintImage(dc, image, (width - 14) / 2, (height - 14) / 2, mask);
}

void CPocketListScreen::OnCurrencyChange(int position)
{
    // A negative position means that nothing is selected, and the stored choice is kept.
    if (position < 0)
        return;
    mStore.Global().devisePos = int16_t(position);
    Refresh(true);
}

void CPocketListScreen::OnAccountChange(int position)
{
    // Choosing the account already shown neither marks the store as changed nor refills the list.
    if (position < 0 || position == mStore.Global().compteChoice)
        return;
    mStore.Global().compteChoice = int16_t(position);
    mStore.dirty = true;
    Refresh(true);
}

void CPocketListScreen::OnNewOperation()
{
    DazodoGlobalData& g = mStore.Global();
    // Choice 0 names no account, so the new entry is not aimed at one. Otherwise the position is
    // one less than the choice.
    if (g.compteChoice != 0)
        mStore.AimNewEntryAt(g.compteChoice - 1);
    mApp.GetDocument()->PushBack(BackCode());
    // -1 opens the entry screen on a new operation instead of an existing one.
    mApp.GetFrame()->View().EditOperation(-1);
}

void CPocketListScreen::Relayout(int32_t width, int32_t height)
{
    CBareScreen::Relayout(width, height);
    // The list may have a new width after a turn, and only the flexible column takes up the
    // difference.
    FitFlexColumn();
}

// Gives the flexible column what the list leaves after the reserve and, when shown, the scroll
// bar. A list 228 wide with a reserve of 138 and no bar gives 90; the result never goes below 20.
void CPocketListScreen::FitFlexColumn()
{
    if (!mGrid || mFlexColumn < 0)
        return;
    // Beside the scroll bar while the rows do not fit.
    const port::gui::ReportList& list = mGrid->List();
    const int32_t bar = list.NeedsScrollBar() ? port::gui::kReportScrollBarWidth : 0;
    mGrid->List().SetColumnWidth(mFlexColumn, std::max(20, ListWidth() - mFlexReserve - bar));
}

// The reserve must cover the widths of all the other columns, or the row would outgrow the list.
// It is kept for FitFlexColumn, so a change to a fixed column's width has to be matched in the
// reserve passed here.
void CPocketListScreen::FlexColumn(int32_t index, const std::string& caption, int32_t reserve)
{
    mFlexColumn = index;
    mFlexReserve = reserve;
    mGrid->List().InsertColumn(index, caption, std::max(20, ListWidth() - reserve), port::gui::kAlignLeft);
}

void CPocketListScreen::SetEmpty(bool empty)
{
    mEmpty = empty;
    if (mWindow && mWindow->HasControl(pocket::kScreenEmpty)) {
        mWindow->ShowControl(pocket::kScreenEmpty, empty);
        // Raised so that the text is not hidden behind the list.
        mWindow->RaiseControl(pocket::kScreenEmpty);
    }
}

int32_t CPocketListScreen::ListWidth() const
{
    port::gui::WindowRect rect;
    // A width to go by while there is no window or list control to measure.
    if (!mWindow || !mWindow->GetControlRect(pocket::kScreenList, rect))
        return 228;
    return rect.right - rect.left;
}

std::string CPocketListScreen::TitleDetail() const
{
    return {}; // the month picker shows the month
}

std::string CPocketListScreen::Amount(int64_t amount) const
{
    std::string text;
    // The number of decimals comes from the current group, so amounts change form when the group
    // does.
    mStore.AmountToText(text, amount, mStore.CurrentGroupe().decimales);
    return text;
}

// Day and month in local time: 5 March gives "05.03".
std::string CPocketListScreen::DayMonth(uint32_t date)
{
    const std::tm local = CDazodoDataStore::LocalOf(date);
    char text[16];
    std::strftime(text, sizeof(text), "%d.%m", &local);
    return text;
}

// Appends one row. The data is the index of the record behind the line, negative where there is
// none, and the popup receives it when the pen is used. A negative image number leaves its cell
// without one.
void CPocketListScreen::Row(const std::vector<std::string>& texts, intptr_t data, int firstImage,
                            int lastImage)
{
    port::gui::ReportList& list = mGrid->List();
    const int32_t row = list.InsertItem(list.ItemCount(), texts.empty() ? std::string() : texts[0]);
    for (size_t c = 1; c < texts.size(); ++c)
        list.SetItemText(row, int32_t(c), texts[c]);
    list.SetItemData(row, data);
    if (firstImage >= 0)
        list.SetItemImage(row, 0, firstImage);
    // The last image goes into the column of the last text, so callers that want it in a column of
    // its own pass an empty string there.
    if (lastImage >= 0)
        list.SetItemImage(row, int32_t(texts.size() - 1), lastImage);
}

// The column is coded in the message number as its distance from the first of the range:
// kGridTapFirst + 2 is a tap in column 2. wParam holds the row, or the column for a header click,
// and lParam tells whether the icon was hit.
void CPocketListScreen::OnGridMessage(uint32_t message, int32_t wParam, intptr_t lParam)
{
    if (message >= kGridTapFirst && message < kGridTapOther)
        OnTap(int(message - kGridTapFirst), wParam, lParam != 0);
    else if (message == kGridHeaderClick)
        OnHeaderTap(wParam);
    else if (message >= kGridPenFirst && message < kGridPenOther && mPopup &&
             PenShowsPopup(int(message - kGridPenFirst)) && wParam >= 0 && wParam < mGrid->List().ItemCount())
        mPopup->ShowPopup(mGrid->List().GetItemData(wParam));
}

// The balances.

CSoldesDlg::CSoldesDlg(CVrlApp& app) : CPocketListScreen(135, 180, app) {}

namespace {
const char* const kBalanceKinds[4] = {"Banque",
                                      "R\351el",
                                      "Final", "Encours"};
const char* BalanceKindName(int kind)
{
    // A kind outside 0 to 3 gives an empty heading.
    return kind >= 0 && kind < 4 ? kBalanceKinds[kind] : "";
}
} // namespace

int CSoldesDlg::HeaderType() const
{
    return kHeaderSoldes;
}

int CListeDlg::HeaderType() const
{
    return kHeaderListe;
}

bool CListeDlg::ShowsFilters() const
{
    // -1 is the plain register; another value is the balance it was opened from, and the state
    // filters are then hidden.
    return mApp.registerBalanceKind == -1;
}

int8_t CListeDlg::BackCode() const
{
    // Both codes are the mode plus one: mode 2 gives 3 and mode 9 gives 10, so going back reopens
    // the same kind of register.
    return mApp.registerBalanceKind == -1 ? 3 : kBackListeSoldes;
}

int CAnalyseDlg::HeaderType() const
{
    return kHeaderBilan;
}

int CAnalyse2Dlg::HeaderType() const
{
    return kHeaderBilanDetail;
}

int CRechercherResultatDlg::HeaderType() const
{
    return kHeaderResultats;
}

int CRechercherResultatDetailDlg::HeaderType() const
{
    return kHeaderResultatDetail;
}

void CAnalyse2Dlg::CaptionTexts(std::string& first, std::string& second) const
{
    // The upper bound matters as well, since the category list may have shrunk since the index was
    // stored.
    const bool none = detailCategory < 0 || size_t(detailCategory) >= mStore.Data().categories.size();
    first = none ? pocket::PocketString(pocket::kStrNonDefinie)
                 : DazodoText(mStore.Data().categories[size_t(detailCategory)].nom);
    second.clear();
}

void CRechercherResultatDetailDlg::CaptionTexts(std::string& first, std::string& second) const
{
    const SearchCriteria& c = mStore.Criteria();
    auto name = [&](int kind, int position) {
        // Position 0 is a criterion left unset and gives an empty caption, 1 is the undefined
        // entry, and names from the list start at 2.
        if (position <= 0)
            return std::string();
        if (position == 1)
            return pocket::PocketString(pocket::kStrNonDefinie);
        ChoiceList list;
        mStore.FillSearchChoiceList(kind, list, position);
        return size_t(position) < list.entries.size() ? list.entries[size_t(position)].text : std::string();
    };
    first = name(kKindCategorie, c.critCategorie);
    second = name(kKindAffectation, c.critAffectation);
}

// The category on show is tied to one account, so after a change its index would still point into
// the old one. The new account is searched for a category of the same name in the current group.
void CAnalyse2Dlg::OnAccountChange(int position)
{
    if (position < 0)
        return;
    DazodoGlobalData& g = mStore.Global();
    g.compteChoice = int16_t(position);
    mStore.dirty = true;
    const auto& categories = mStore.Data().categories;
    if (detailCategory >= 0 && size_t(detailCategory) < categories.size()) {
        // The same-named category (of the same kind when the analysis has one) in the new account.
        const DazodoCategorie shown = categories[size_t(detailCategory)];
        const int compte = position > 0 ? mStore.IndexOfNth(kKindCompte, position - 1) : -1;
        const uint32_t compteId = compte < 0 ? 0 : mStore.Data().comptes[size_t(compte)].hdr.id;
        // Stays -1 when no category matches, and the screen then shows the lines of the undefined
        // category.
        detailCategory = -1;
        for (size_t i = 0; i < categories.size(); ++i) {
            const DazodoCategorie& c = categories[i];
            // Analysis kind 0 covers all types, so a match on the name is enough there; with
            // another kind the type must agree too.
            if (c.hdr.groupe_id == mStore.CurrentGroupe().hdr.id && c.compte_id == compteId &&
                DazodoText(c.nom) == DazodoText(shown.nom) && (g.analyseKind == 0 || c.type == shown.type)) {
                detailCategory = int(i);
                break;
            }
        }
    }
    Refresh(true);
}

void CAnalyse2Dlg::OnNewOperation()
{
    DazodoGlobalData& g = mStore.Global();
    if (g.compteChoice != 0)
        mStore.AimNewEntryAt(g.compteChoice - 1);
    g.lastEntry.categoriePos = 0;
    // Position 0 means no category, so the stored value is one more than the position: the
    // category at position 4 is kept as 5.
    if (detailCategory >= 0)
        g.lastEntry.categoriePos = int16_t(mStore.PositionOf(kKindCategorie, detailCategory) + 1);
    mApp.GetDocument()->PushBack(BackCode());
    mApp.GetFrame()->View().EditOperation(-1);
}

void CSoldesDlg::SetupColumns()
{
    port::gui::ReportList& list = mGrid->List();
    const DazodoGlobalData& g = mStore.Global();
    // The balance columns leave their header box room for "Banque" beside its arrow.
    FlexColumn(0, "Dizorod", 130);
    list.InsertColumn(1, BalanceKindName(g.soldeColumn1), 64, port::gui::kAlignRight);
    list.InsertColumn(2, BalanceKindName(g.soldeColumn2), 64, port::gui::kAlignRight);
}

void CSoldesDlg::Fill()
{
    mStore.FillBalanceLines(mLines);
    const DazodoGlobalData& g = mStore.Global();
    for (const BalanceLine& line : mLines) {
        // A negative index marks the overall balance, which has no account to name and gets a
        // blank image in place of the plus sign.
        const std::string name = line.compteIndex < 0
                                     ? pocket::PocketString(pocket::kStrSoldeGlobal)
                                     : DazodoText(mStore.Data().comptes[size_t(line.compteIndex)].nom);
        Row({name, Amount(line.Kind(g.soldeColumn1)), Amount(line.Kind(g.soldeColumn2))}, line.compteIndex,
            line.compteIndex < 0 ? kImageBlank : kImageAccount);
    }
}

void CSoldesDlg::OnTap(int column, int row, bool onIcon)
{
    // Column 0 deals with the account itself, while columns 1 and 2 open the register on the
    // balance kind each is currently showing.
    if (column == 0)
        OnAccountTap(row, onIcon);
    else if (column == 1 || column == 2)
        OnBalanceTap(row, column == 1 ? mStore.Global().soldeColumn1 : mStore.Global().soldeColumn2);
}

void CSoldesDlg::OnAccountTap(int row, bool onIcon)
{
    if (row < 0 || size_t(row) >= mLines.size())
        return;
    const int index = mLines[size_t(row)].compteIndex;
    CVrlDoc& doc = *mApp.GetDocument();
    if (onIcon) {
        // The overall balance belongs to no account, so its icon has none to aim a new entry at.
        if (index < 0)
            return;
        mStore.AimNewEntryAt(mStore.PositionOf(kKindCompte, index));
        doc.PushBack(2);
        mApp.GetFrame()->View().EditOperation(-1);
        return;
    }
    // Choice 0 stands for the overall line, so the account at position 0 becomes choice 1.
    mStore.Global().compteChoice = int16_t(index < 0 ? 0 : mStore.PositionOf(kKindCompte, index) + 1);
    // Cleared before the register opens; a balance kind left from an earlier tap would make it
    // list that balance instead.
    mApp.registerBalanceKind = -1;
    doc.PushBack(2);
    mApp.GetFrame()->View().SetMode(kModeListe, true);
}

// Opens the register for the tapped balance. Mode 9 shares its screen with mode 2, and
// registerBalanceKind is what tells that screen which lines to collect, so it is set before
// SetMode refills it.
void CSoldesDlg::OnBalanceTap(int row, int kind)
{
    if (row < 0 || size_t(row) >= mLines.size())
        return;
    const int index = mLines[size_t(row)].compteIndex;
    mStore.Global().compteChoice = int16_t(index < 0 ? 0 : mStore.PositionOf(kKindCompte, index) + 1);
    mApp.registerBalanceKind = int16_t(kind);
    mApp.GetDocument()->PushBack(2);
    mApp.GetFrame()->View().SetMode(kModeListeSoldes, true);
}

// The register.

CListeDlg::CListeDlg(CVrlApp& app) : CPocketListScreen(134, 176, app) {}

void CListeDlg::SetupColumns()
{
    OperationColumns();
}

void CListeDlg::Fill()
{
    // Sorted before the lines are collected, so that they come in the chosen order and their
    // indexes match the sorted operations.
    SortOperations();
    mStore.FillRegisterLines(mApp.registerBalanceKind, mLines);
    for (const RegisterLine& line : mLines) {
        // A negative index marks the amount carried forward: it has no date and no icons, and
        // OnTap does not react to it.
        if (line.operationIndex < 0)
            Row({"", "", pocket::PocketString(pocket::kStrReport), Amount(line.montant), ""},
                line.operationIndex, -1, kImageBlank);
        else
            OperationRow(line.operationIndex, line.montant, line.etat);
    }
}

void CListeDlg::OnTap(int column, int row, bool)
{
    if (row < 0 || size_t(row) >= mLines.size() || mLines[size_t(row)].operationIndex < 0)
        return;
    // The first two columns open the operation and the last one ticks it; a tap on the label or
    // the amount does nothing.
    if (column == 0 || column == 1) {
        mApp.GetDocument()->PushBack(mApp.registerBalanceKind == -1 ? 3 : kBackListeSoldes);
        mApp.GetFrame()->View().EditOperation(mLines[size_t(row)].operationIndex);
    } else if (column == 4) {
        OnTick(row);
    }
}

void CListeDlg::OnHeaderTap(int column)
{
    OnSortTap(column);
}

void CListeDlg::OnTick(int row)
{
    if (row < 0 || size_t(row) >= mLines.size() || mLines[size_t(row)].operationIndex < 0)
        return;
    const int index = mLines[size_t(row)].operationIndex;
    const DazodoOperation& op = mStore.Data().operations[size_t(index)];
    // An operation that is already ticked is reported and left untouched, without opening the
    // dialog.
    if (op.etat == kEtatPointe) {
        pocket::ShowNotice(pocket::kStrDejaPointee);
        return;
    }
    // Copied here because a reload during the dialog can replace the operations: neither the
    // reference op nor the index may be used once DoModal has run.
    uint32_t valueDate = op.date_valeur;
    // A sync's reload under the dialog reads the operations again: "Pointer" ticks the operation
    // the dialog describes, found by what it is, or says it is gone.
    OperationHold held(mStore, index);
    if (!CPointageOperation(mApp, index).DoModal(valueDate))
        return;
    const int found = held.Index();
    // Negative when the operation no longer exists. The list is refreshed in that case too, so the
    // stale row goes away.
    if (found < 0)
        pocket::ShowNotice(pocket::kStrOperationPartie);
    else
        mStore.TickOperation(found, valueDate);
    Refresh(true);
}

// The analysis and its detail.

CAnalyseDlg::CAnalyseDlg(CVrlApp& app) : CPocketListScreen(133, 173, app) {}

void CAnalyseDlg::SetupColumns()
{
    port::gui::ReportList& list = mGrid->List();
    static const char* const kinds[4] = {"Tous", "D\xE9penses", "Recettes", "Epargne"};
    const int kind = mStore.Global().analyseKind;
    // A kind outside the table falls back to the first heading.
    FlexColumn(0, kind >= 0 && kind < 4 ? kinds[kind] : kinds[0], 103);
    list.InsertColumn(1, "Montant", 60, port::gui::kAlignRight);
    list.InsertColumn(2, "%", 40, port::gui::kAlignRight);
}

void CAnalyseDlg::Fill()
{
    mStore.FillAnalysisLines(mLines);
    for (const AnalysisLine& line : mLines) {
        // -2 is the total and -1 the lines without a category; the other values index the
        // categories.
        const std::string name = line.categorieIndex == -2 ? pocket::PocketString(pocket::kStrTotal)
                                 : line.categorieIndex == -1
                                     ? pocket::PocketString(pocket::kStrNonDefinie)
                                     : DazodoText(mStore.Data().categories[size_t(line.categorieIndex)].nom);
        Row({name, Amount(line.montant), LineText("%i%%", line.pourcent)}, line.categorieIndex,
            line.categorieIndex == -2 ? kImageBlank : kImageOperation);
    }
}

void CAnalyseDlg::OnTap(int, int row, bool)
{
    // The total has no detail to open, but the undefined category does, so -1 is let through.
    if (row < 0 || size_t(row) >= mLines.size() || mLines[size_t(row)].categorieIndex == -2)
        return;
    mApp.GetDocument()->PushBack(4);
    // Set before SetMode, which refills the detail screen at once and would otherwise show the
    // previous category.
    static_cast<CAnalyse2Dlg&>(mApp.GetFrame()->View().Screen(kModeBilanDetail)).detailCategory =
        mLines[size_t(row)].categorieIndex;
    mApp.GetFrame()->View().SetMode(kModeBilanDetail, false);
}

CAnalyse2Dlg::CAnalyse2Dlg(CVrlApp& app) : CPocketListScreen(155, 174, app) {}

// Names a detail line: kind 0 is the whole operation, 1 one of its sub-operations, and other kinds
// the remainder. For a part, the operation's label is cut to 10 characters, so "Supermarket trip"
// with a part "Bread" gives "Supermarke/Bread". An empty label leaves just the part, without the
// slash.
std::string DetailLabel(const CDazodoDataStore& store, const DetailLine& line)
{
    if (line.operationIndex < 0)
        return pocket::PocketString(pocket::kStrTotal);
    std::string label = DazodoText(store.Data().operations[size_t(line.operationIndex)].libelle);
    if (line.kind == 0)
        return label;
    if (label.size() > 10)
        label.resize(10);
    const std::string part = line.kind == 1
                                 ? DazodoText(store.Data().sousOperations[size_t(line.sousopIndex)].libelle)
                                 : pocket::PocketString(pocket::kStrComplement);
    return label.empty() ? part : label + "/" + part;
}

// Notes which category is shown by id, flag, account and group rather than by index, since a
// reload may put the record at another place. Call it before the reload and give the result to
// FindShownAgain afterwards.
CAnalyse2Dlg::ShownCategory CAnalyse2Dlg::KeepShown() const
{
    const auto& categories = mStore.Data().categories;
    if (detailCategory < 0 || size_t(detailCategory) >= categories.size())
        return {};
    const DazodoCategorie& c = categories[size_t(detailCategory)];
    return {false, c.hdr.id, c.hdr.flags & OHF_IDD, c.compte_id, c.hdr.groupe_id};
}

// Answers false when a category was shown and is no longer there; detailCategory is then -1. If
// none was shown there is nothing to look for, and the answer is true.
bool CAnalyse2Dlg::FindShownAgain(const ShownCategory& shown)
{
    detailCategory = -1;
    if (shown.none)
        return true;
    const auto& categories = mStore.Data().categories;
    for (size_t i = 0; i < categories.size(); ++i) {
        const DazodoCategorie& c = categories[i];
        // A record marked as deleted counts as gone. The id alone is not enough: its OHF_IDD flag
        // must agree as well.
        if (!(c.hdr.flags & OHF_DELETED) && c.hdr.id == shown.id && (c.hdr.flags & OHF_IDD) == shown.idd &&
            c.compte_id == shown.compte && c.hdr.groupe_id == shown.groupe) {
            detailCategory = int(i);
            return true;
        }
    }
    return false;
}

void CAnalyse2Dlg::SetupColumns()
{
    DetailColumns();
}

std::string CAnalyse2Dlg::TitleDetail() const
{
    const bool none = detailCategory < 0 || size_t(detailCategory) >= mStore.Data().categories.size();
    return none ? pocket::PocketString(pocket::kStrNonDefinie)
                : DazodoText(mStore.Data().categories[size_t(detailCategory)].nom);
}

void CPocketListScreen::DetailColumns()
{
    port::gui::ReportList& list = mGrid->List();
    // Untitled: the header's caption names what the lines show.
    list.InsertColumn(0, "", 47, port::gui::kAlignLeft);
    // The fixed columns take 47 + 60 + 40 + 15 = 162 pixels, and the reserve of 165 leaves three
    // to spare.
    FlexColumn(1, "", 165);
    list.InsertColumn(2, "", 60, port::gui::kAlignRight);
    list.InsertColumn(3, "", 40, port::gui::kAlignRight);
    list.InsertColumn(4, "", 15, port::gui::kAlignLeft);
    mGrid->SetTextColorRule(kTextColorDetail);
}

void CPocketListScreen::OperationColumns()
{
    port::gui::ReportList& list = mGrid->List();
    list.InsertColumn(0, "", 14, port::gui::kAlignLeft);
    // The heading is picked when the columns are set up, from the same setting that selects the
    // date in OperationRow.
    list.InsertColumn(1, mStore.Global().useDateValeur != 0 ? "Pointage" : "Date", 47, port::gui::kAlignLeft);
    // The other columns add up to 14 + 47 + 60 + 15 = 136 pixels, just under the reserve of 138.
    FlexColumn(2, "Libell\xE9", 138);
    list.InsertColumn(3, "Montant", 60, port::gui::kAlignRight);
    list.InsertColumn(4, "", 15, port::gui::kAlignLeft);
    mGrid->SetTextColorRule(kTextColorRegister);
}

void CPocketListScreen::SortOperations() const
{
    const int key = mStore.Global().registerDateMode;
    // A stored key of 0 is sorted as 1; the stored value itself is not changed.
    mStore.SortOperations(key == 0 ? 1 : key);
}

void CPocketListScreen::OperationRow(int index, int64_t amount, int etat)
{
    const DazodoOperation& op = mStore.Data().operations[size_t(index)];
    const uint32_t date = mStore.Global().useDateValeur != 0 ? op.date_valeur : op.date;
    Row({"", DayMonth(date), DazodoText(op.libelle), Amount(amount), ""}, index,
        op.nbsousop != 0 ? kImageSplit : kImageBlank, StateImage(etat));
    // Row sets images in the first and last columns alone, so the magnifier of column 1 is added
    // afterwards, on the row just appended.
    mGrid->List().SetItemImage(mGrid->List().ItemCount() - 1, 1, kImageOperation);
}

void CPocketListScreen::OnSortTap(int column)
{
    // Only the label and amount columns change the order, to keys 3 and 4. Taps on other columns,
    // or on the column already in use, leave the list as it is.
    const int key = column == 2 ? 3 : column == 3 ? 4 : 0;
    if (key == 0 || key == mStore.Global().registerDateMode)
        return;
    mStore.Global().registerDateMode = int16_t(key);
    Refresh(true);
}

void CPocketListScreen::DetailRows(const std::vector<DetailLine>& lines)
{
    for (const DetailLine& line : lines) {
        // A negative index marks the total, which carries neither a date nor icons.
        const bool total = line.operationIndex < 0;
        Row({total ? "" : DayMonth(line.date), DetailLabel(mStore, line), Amount(line.montant),
             LineText("%i%%", line.pourcent), ""},
            line.operationIndex,
            total            ? -1
            : line.kind == 0 ? kImageOperation
                             : kImageSplit,
            total ? kImageBlank : StateImage(line.etat));
    }
}

// Shared by the two detail screens, which differ in the back code they pass. A tap on the total
// opens nothing.
void CPocketListScreen::OpenLineOperation(const std::vector<DetailLine>& lines, int row, int8_t backCode)
{
    if (row < 0 || size_t(row) >= lines.size() || lines[size_t(row)].operationIndex < 0)
        return;
    mApp.GetDocument()->PushBack(backCode);
    mApp.GetFrame()->View().EditOperation(lines[size_t(row)].operationIndex);
}

void CAnalyse2Dlg::Fill()
{
    mStore.FillDetailLines(detailCategory, mLines);
    DetailRows(mLines);
}

void CAnalyse2Dlg::OnTap(int column, int row, bool)
{
    if (column == 0)
        OpenLineOperation(mLines, row, 5);
}

// The objectives.

CBudgetDlg::CBudgetDlg(CVrlApp& app) : CPocketListScreen(153, 175, app) {}

void CBudgetDlg::SetupColumns()
{
    port::gui::ReportList& list = mGrid->List();
    // The three fixed columns take 60 + 60 + 40 = 160 of the 168 pixels reserved.
    FlexColumn(0, "Cat\xE9gorie", 168);
    list.InsertColumn(1, "Objectif", 60, port::gui::kAlignRight);
    list.InsertColumn(2,
                      "R\xE9"
                      "alis\xE9",
                      60, port::gui::kAlignRight);
    list.InsertColumn(3, "%", 40, port::gui::kAlignRight);
}

void CBudgetDlg::Fill()
{
    mStore.FillObjectiveLines(mLines);
    for (const ObjectiveLine& line : mLines) {
        // A negative index marks the total; the other lines are named after their category.
        const std::string name = line.categorieIndex < 0
                                     ? pocket::PocketString(pocket::kStrTotal)
                                     : DazodoText(mStore.Data().categories[size_t(line.categorieIndex)].nom);
        Row({name, Amount(line.objectif), Amount(line.realise), LineText("%i%%", line.pourcent)},
            line.categorieIndex);
    }
}

// The search results and their detail.

CRechercherResultatDlg::CRechercherResultatDlg(CVrlApp& app) : CPocketListScreen(157, 178, app) {}

void CRechercherResultatDlg::SetupColumns()
{
    OperationColumns();
}

void CRechercherResultatDlg::Fill()
{
    // As in the register, the sort comes before the lines are collected.
    SortOperations();
    mStore.FillResultLines(mLines);
    for (const ResultLine& line : mLines) {
        if (line.operationIndex < 0)
            Row({"", "", pocket::PocketString(pocket::kStrTotal), Amount(line.montant), ""}, -1, -1,
                kImageBlank);
        else
            OperationRow(line.operationIndex, line.montant,
                         mStore.Data().operations[size_t(line.operationIndex)].etat);
    }
}

void CRechercherResultatDlg::OnTap(int column, int row, bool)
{
    if (row < 0 || size_t(row) >= mLines.size() || mLines[size_t(row)].operationIndex < 0)
        return;
    // The first two columns open the operation. Unlike in the register, the state column does not
    // react here.
    if (column == 0 || column == 1) {
        mApp.GetDocument()->PushBack(8);
        mApp.GetFrame()->View().EditOperation(mLines[size_t(row)].operationIndex);
    }
}

void CRechercherResultatDlg::OnHeaderTap(int column)
{
    OnSortTap(column);
}

CRechercherResultatDetailDlg::CRechercherResultatDetailDlg(CVrlApp& app) : CPocketListScreen(158, 179, app) {}

void CRechercherResultatDetailDlg::SetupColumns()
{
    DetailColumns();
}

void CRechercherResultatDetailDlg::Fill()
{
    mStore.FillResultDetailLines(mLines);
    DetailRows(mLines);
}

void CRechercherResultatDetailDlg::OnTap(int column, int row, bool)
{
    if (column == 0)
        OpenLineOperation(mLines, row, 9);
}
