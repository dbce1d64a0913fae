/*
 * Draws a detail's totals as a strip of cells, one panel at a time, and turns clicks on it into
 * changes of the module. The view keeps neither figures nor a panel number: each drawing asks the
 * module for its totals, and the panel follows from the module's colour mode. Choosing a panel in
 * the menu only sets that mode; the strip slides when the module's message reaches
 * ListenToMessage. Screen and print share DrawCells, which gets each cell's figure from
 * CellFigure, finds one text size for all the cells, then draws them.
 */
#include "modules/reports/VRLDetailTotauxView.h"

#include "foundation/CPViewServices.h"
#include "foundation/PStringFunctions.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/reports/VRLDetail.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t kWordsList = 374;
constexpr int16_t kRegisterWordsList = 436;
// Measured as one string when the room for a label is worked out; the next two are its halves,
// drawn around the converted amount.
constexpr int16_t kBracketsText = 5;     // " ()"
constexpr int16_t kOpenBracketText = 6;  // " ("
constexpr int16_t kCloseBracketText = 7; // ")"
constexpr int16_t kHelpList = 402;
constexpr int16_t kTotalsHelp = 33;
constexpr int16_t kTotalsMenu = 47;
constexpr int16_t kVatMenuItem = 3;
constexpr int16_t kCursorTotals = 1015;
constexpr int16_t kSlideSpeed = 30;
constexpr int16_t kFontSize = 12;
constexpr int16_t kBaseline = 14;
constexpr int16_t kTextInset = 8;
constexpr int16_t kRoomMargin = 20;
constexpr int16_t kSmallestPrintSize = 6;
constexpr int16_t kSmallestScreenSize = 9;

// Captions and colours by panel and cell; colour 0: by the value's sign.
struct CellDefinition {
    int16_t caption;
    int16_t colour;
};
// Indexed by panel - 1 and cell - 1. The {0, 0} entries only fill up the rows of the three-cell
// panels; CountCells keeps CellFigure from reading them.
constexpr CellDefinition kCells[3][4] = {
    {{31, 5}, {30, 4}, {29, 3}, {32, 0}},
    {{8, 1}, {9, 2}, {32, 0}, {0, 0}},
    {{48, 0}, {49, 0}, {50, 0}, {0, 0}},
};

int16_t CountCells(int16_t panel)
{
    return panel == 2 || panel == 3 ? 3 : 4;
}

void Append(Str255& text, const Str255& piece)
{
    InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), piece.GetPtr());
}

Str255 Symbol(FourCharCode code)
{
    Str255 symbol;
    // Without a current group no symbol is looked up. A longer symbol is cut to four characters,
    // which bounds the width it takes from the label.
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetDeviseSymbol(int32_t(code), symbol.GetPtr());
    if (symbol.GetLength() > 4)
        symbol.InitFromPStringMax(symbol, 4);
    return symbol;
}

// A cell's figure of `totals` and `parts`, its caption and colour; false outside the panel.
bool CellFigure(int16_t panel, int16_t cell, const ExtMontantSet& totals, const MontantDepRec& parts, double& value,
                int16_t& caption, int16_t& colour)
{
    // An unknown panel is read as panel 1; an unknown cell is refused before value, caption or
    // colour is written.
    if (panel < 1 || panel > 3)
        panel = 1;
    if (cell < 1 || cell > CountCells(panel))
        return false;
    const MontantSet both = totals.Combined();
    // Each panel has four numbers: panel 2, cell 3 gives 1 * 4 + 2 = 6, the same total as 3, the
    // last cell of panel 1. Panel 3, cell 3 gives 10 and falls to the default, the sum of both
    // parts.
    switch ((panel - 1) * 4 + (cell - 1)) {
    case 0:
        value = both.pointe;
        break;
    case 1:
        value = both.engage;
        break;
    case 2:
        value = both.prevu;
        break;
    case 3:
    case 6:
        value = both.Total();
        break;
    case 4:
        value = totals.first.Total();
        break;
    case 5:
        value = totals.second.Total();
        break;
    case 8:
        value = parts.credit;
        break;
    case 9:
        value = parts.debit;
        break;
    default:
        value = parts.credit + parts.debit;
        break;
    }
    const CellDefinition definition = kCells[panel - 1][cell - 1];
    caption = definition.caption;
    // Zero goes with the negative values: 0.0 gives colour 1, 0.01 gives colour 2.
    colour = definition.colour != 0 ? definition.colour : (value <= 0.0 ? int16_t(1) : int16_t(2));
    return true;
}

} // namespace

VRLDetailTotauxView::VRLDetailTotauxView(VRLDetail& module, port::gui::ViewWindow* parent,
                                         const port::gui::DeviceRect& frame, uint32_t childId)
    : VRLSlidingPanels(parent, frame, childId), mModule(module)
{
    mVerticalMargin = 5;
    module.totauxView = this;
    module.AddListener(this, false);
    LayoutPanels();
}

VRLDetailTotauxView::~VRLDetailTotauxView()
{
    // Another view may have taken the module's pointer since the constructor set it; only this
    // view's own entry is cleared.
    if (mModule.totauxView == this)
        mModule.totauxView = nullptr;
}

int16_t VRLDetailTotauxView::GetCurrentPanel()
{
    // Modes 0 to 2 are panels 1 to 3; a higher mode shows panel 1.
    return int16_t(mModule.GetColorMode() <= 2 ? mModule.GetColorMode() + 1 : 1);
}

int16_t VRLDetailTotauxView::SetCurrentPanel(int16_t panel)
{
    mModule.SetColorMode(uint8_t(panel >= 1 && panel <= 3 ? panel - 1 : 0));
    return panel;
}

bool VRLDetailTotauxView::GetCellValue(int16_t panel, int16_t cell, double& value, int16_t& caption,
                                       int16_t& colour)
{
    ExtMontantSet totals;
    mModule.GetStateTotals(totals);
    MontantDepRec parts;
    mModule.GetPartTotals(parts);
    return CellFigure(panel, cell, totals, parts, value, caption, colour);
}

void VRLDetailTotauxView::DrawCells(CPGraphicEnv& env, int16_t panel, const Rect& content, bool printing)
{
    const int16_t count = CountCells(panel);
    const FourCharCode source = mModule.GetDefaultDevise();
    const FourCharCode display = mModule.GetDevise();
    // Both currencies must be known (not 0) and differ; otherwise a cell shows a single amount,
    // without a symbol.
    const bool converting = !(source == 0 || display == 0 || source == display);
    const Str255 brackets = Str255::FromStringTable(kRegisterWordsList, kBracketsText);
    struct CellTexts {
        bool shown = false;
        int16_t colour = 0;
        Str255 amount, converted, label;
    };
    std::vector<CellTexts> cells(size_t(std::max<int16_t>(count, 0)));
    // The figures in the display currency, from the totals of the lines as the reports convert them.
    ExtMontantSet shownStates;
    MontantDepRec shownParts;
    // The totals are in the currency this call returns, which need not be `source`, so
    // ConvertAmount below starts from shownFrom.
    const FourCharCode shownFrom = converting ? mModule.GetTotalsToShow(shownStates, shownParts) : source;
    for (int16_t cell = 1; cell <= count; ++cell) {
        CellTexts& texts = cells[size_t(cell - 1)];
        double value = 0.0;
        int16_t caption = 0;
        texts.shown = GetCellValue(panel, cell, value, caption, texts.colour);
        if (!texts.shown)
            continue;
        texts.amount = FormatAmount(value);
        texts.label = Str255::FromStringTable(kWordsList, caption);
        if (converting) {
            double shown = 0.0;
            int16_t unusedCaption = 0, unusedColour = 0;
            // The same cell read from the other totals. Its caption and colour are dropped, so the
            // cell keeps the colour of its unconverted value.
            CellFigure(panel, cell, shownStates, shownParts, shown, unusedCaption, unusedColour);
            texts.converted = FormatAmount(mModule.ConvertAmount(shownFrom, shown, 0, 0.0));
            Append(texts.converted, Symbol(display));
            Append(texts.amount, Symbol(source));
        }
    }
    // The room a cell's label has beside its figures in the current size.
    auto labelRoom = [&](const Rect& rect, const CellTexts& texts) {
        // StringWidth measures in the style set in env, so the style must be set before this runs.
        // Without conversion, a cell 200 wide with an amount 80 wide leaves 200 - 20 - 80 = 100;
        // labelFits takes off 8 more, so the label may be 92 wide.
        int32_t room = rect.right - rect.left - kRoomMargin - StringWidth(env, texts.amount.GetPtr());
        if (converting)
            room -= StringWidth(env, texts.converted.GetPtr()) + StringWidth(env, brackets.GetPtr());
        return room;
    };
    auto labelFits = [&](const Rect& rect, const CellTexts& texts) {
        return StringWidth(env, texts.label.GetPtr()) <= labelRoom(rect, texts) - kTextInset;
    };
    // A label is never cut: the cells' texts get smaller until every label fits (on screen down
    // to a size still read at a glance), all of them in one size; a cell whose label still does
    // not fit goes on two lines, the label above the figures.
    const int16_t smallest = printing ? kSmallestPrintSize : kSmallestScreenSize;
    // Carried from cell to cell and only lowered: if cell 1 needs size 10, cell 2 is first tried
    // at 10.
    int16_t size = kFontSize;
    ResetGraphicEnv(env);
    for (int16_t cell = 1; cell <= count; ++cell) {
        const CellTexts& texts = cells[size_t(cell - 1)];
        if (!texts.shown)
            continue;
        const Rect rect = GetColumnRect(content, cell, count);
        SetTextStyle(env, kFontIdGeneva, size, 0, 0);
        while (size > smallest && !labelFits(rect, texts))
            SetTextStyle(env, kFontIdGeneva, --size, 0, 0);
    }
    for (int16_t cell = 1; cell <= count; ++cell) {
        // The cell itself is drawn at the normal size; the common size is set again below, before
        // labelFits measures and the texts are drawn.
        SetTextStyle(env, kFontIdGeneva, kFontSize, 0, 0);
        DrawColumnCell(env, content, cell, count, IsColorContext(env), printing);
        CellTexts& texts = cells[size_t(cell - 1)];
        if (!texts.shown)
            continue;
        const Rect rect = GetColumnRect(content, cell, count);
        if (IsColorContext(env))
            SetPaletteColor(env, texts.colour);
        else
            SetForeColor(env, 0, 0, 0);
        SetTextStyle(env, kFontIdGeneva, size, 0, 0);
        if (!labelFits(rect, texts)) {
            DrawOnTwoLines(env, rect, texts.label, texts.amount, converting ? &texts.converted : nullptr);
            continue;
        }
        Str255 amountText = texts.amount;
        if (converting) {
            Append(amountText, Str255::FromStringTable(kRegisterWordsList, kOpenBracketText));
            Append(amountText, texts.converted);
            Append(amountText, Str255::FromStringTable(kRegisterWordsList, kCloseBracketText));
        }
        const auto baseline = int16_t(rect.top + kBaseline);
        DrawStringRight(env, int16_t(rect.right - kTextInset), baseline, amountText.GetPtr());
        DrawString(env, int16_t(rect.left + kTextInset), baseline, texts.label.GetPtr());
    }
    ResetGraphicEnv(env);
}

void VRLDetailTotauxView::DrawOnTwoLines(CPGraphicEnv& env, const Rect& rect, const Str255& label,
                                         const Str255& amount, const Str255* converted)
{
    Str255 figures = amount;
    if (converted != nullptr) {
        Append(figures, Str255::FromStringTable(kRegisterWordsList, kOpenBracketText));
        Append(figures, *converted);
        Append(figures, Str255::FromStringTable(kRegisterWordsList, kCloseBracketText));
    }
    // Two lines in the cell's height, each whole in its width.
    const int32_t width = rect.right - rect.left - 2 * kTextInset;
    // Half the height less one, at most 12: a cell 20 high starts at 20 / 2 - 1 = 9. The size then
    // drops until both texts fit, below the limits of DrawCells if needed, and stops at 1 even if
    // one is still too wide.
    auto size = int16_t(std::clamp<int32_t>((rect.bottom - rect.top) / 2 - 1, 1, kFontSize));
    SetTextStyle(env, kFontIdGeneva, size, 0, 0);
    while (size > 1 &&
           (StringWidth(env, figures.GetPtr()) > width || StringWidth(env, label.GetPtr()) > width)) {
        --size;
        SetTextStyle(env, kFontIdGeneva, size, 0, 0);
    }
    const auto line = int16_t((rect.bottom - rect.top) / 2);
    // In a cell 20 high, line is 10: the label's baseline is 9 below the top, the figures' 18.
    DrawString(env, int16_t(rect.left + kTextInset), int16_t(rect.top + line - 1), label.GetPtr());
    DrawStringRight(env, int16_t(rect.right - kTextInset), int16_t(rect.top + 2 * line - 2),
                    figures.GetPtr());
}

void VRLDetailTotauxView::DrawPanel(CPGraphicEnv& env, int16_t panel, const Rect& content)
{
    DrawCells(env, panel, content, IsPrinting());
}

void VRLDetailTotauxView::PrintPanel(CPGraphicEnv& env, const Rect& band)
{
    // The band includes the margins, which are taken off here. Passing true for printing lets the
    // text shrink to size 6 instead of 9.
    const Rect content{int16_t(band.top + mVerticalMargin), int16_t(band.left + mHorizontalInset),
                       int16_t(band.bottom - mVerticalMargin), int16_t(band.right - mHorizontalInset)};
    DrawCells(env, GetCurrentPanel(), content, true);
}

void VRLDetailTotauxView::AdjustPanelCursor(int16_t, const Rect&, Point, int32_t)
{
    SetCursorEx(kCursorTotals);
}

bool VRLDetailTotauxView::ClickPanel(CPGraphicEnv&, int16_t panel, const Rect& content, Point where,
                                     int32_t modifiers)
{
    switch (ClassifyPress(*this, where, mPressKind, mPressCount, modifiers)) {
    case PanePress::kMenu: {
        SetCursorById(kCursorArrow);
        CPMenu menu;
        AppendMenuResource(menu, kTotalsMenu);
        // Removed before the check mark and the pop-up, so the later items move up by one and the
        // choice is a number in the shortened menu.
        menu.DeleteItem(kVatMenuItem);
        menu.CheckItem(panel);
        const int16_t choice = menu.PopUp(0, this, where, nullptr, nullptr);
        // With two panels, 1 and 2 pick a panel and any later item toggles the totals; a choice
        // below 1 changes nothing.
        if (choice >= 1 && choice <= GetPanelCount())
            SetCurrentPanel(choice);
        else if (choice > GetPanelCount())
            mModule.ToggleTotals();
        return true;
    }
    case PanePress::kDouble: {
        const int16_t cell = CellAtPoint(content, where, CountCells(panel));
        if (cell != 0)
            mModule.OpenSubDetail(cell);
        return true;
    }
    default:
        return true;
    }
}

bool VRLDetailTotauxView::GetPanelHelpText(int16_t, const Rect&, Point, Str255& text)
{
    text = Str255::FromStringTable(kHelpList, kTotalsHelp);
    return true;
}

void VRLDetailTotauxView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                          void* parameter)
{
    if (sender != static_cast<CPBroadcaster*>(&mModule))
        return;
    // The parameter points to one byte, the new mode: mode 1 slides to panel 2. The messages below
    // leave the panel as it is, so the strip is only redrawn, with totals read afresh from the
    // module.
    if (messageClass == kMsgClassDetail && message == kMsgDetailColorMode && parameter != nullptr)
        SlideToPanel(int16_t(*static_cast<const uint8_t*>(parameter) + 1), kSlideSpeed);
    else if ((messageClass == kMsgClassDetail &&
              (message == kMsgDetailRebuilt || message == kMsgDetailItemAdded ||
               message == kMsgDetailItemRemoved || message == kMsgDetailFont)) ||
             (messageClass == kMsgClassModule && message == kMsgModuleDevise))
        RefreshNow();
}
