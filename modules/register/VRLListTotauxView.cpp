/*
 * Shows sums that the register computes, choosing a panel from the index kept in the register's
 * parameters (0 to 2, against panels 1 to 3). On screen the figures are fetched from the module
 * for each cell, while on paper they come from the copies left by SetPrintTotals, which therefore
 * has to be called before printing. GetCellValue gives a cell's number, caption and colour,
 * CellTexts fits them to the width, and DrawPanel places the result. A menu choice goes to the
 * module, whose message then makes the strip slide.
 */
#include "modules/register/VRLListTotauxView.h"

#include "foundation/CPViewServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/TextDrawing.h"

namespace {

constexpr int16_t kWordsList = 374;
constexpr int16_t kRegisterWordsList = 436;
constexpr int16_t kBracketsText = 5;     // 43605 " ()"
constexpr int16_t kOpenBracketText = 6;  // 43606 " ("
constexpr int16_t kCloseBracketText = 7; // 43607 ")"
constexpr int16_t kHelpList = 402;
constexpr int16_t kTotalsHelp = 33; // 40233
constexpr int16_t kTotalsMenu = 47;
constexpr int16_t kVatMenuItem = 3;
constexpr int16_t kCursorTotals = 1015;
constexpr int16_t kSlideSpeed = 30;
constexpr int16_t kFontSize = 12;
constexpr int16_t kBaseline = 14;
constexpr int16_t kTextInset = 8;
constexpr int16_t kRoomMargin = 20;
constexpr int16_t kMinimumRoom = 8;
constexpr int16_t kSmallestPrintSize = 6;

// Captions (text 37400 + caption) and colours by panel and cell; colour 0: by the value's sign.
struct CellDefinition {
    int16_t caption;
    int16_t colour;
};
// Rows follow the zero-based index, not the panel number. The {0, 0} entries only fill out rows of
// three cells: GetCellValue refuses cell 4 there before reading the table.
constexpr CellDefinition kCells[3][4] = {
    {{31, 5}, {30, 4}, {29, 3}, {32, 0}},
    {{8, 1}, {9, 2}, {32, 0}, {0, 0}},
    {{48, 0}, {49, 0}, {50, 0}, {0, 0}},
};

void Append(Str255& text, const Str255& piece)
{
    InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), piece.GetPtr());
}

// Symbols are cut to four characters, which bounds the width they take from the amount and caption
// in a narrow cell.
Str255 Symbol(FourCharCode code)
{
    Str255 symbol;
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetDeviseSymbol(int32_t(code), symbol.GetPtr());
    if (symbol.GetLength() > 4)
        symbol.InitFromPStringMax(symbol, 4);
    return symbol;
}

} // namespace

// Inverse of TotalsIndexFromPanel for indexes 0 to 2; any larger index falls back to panel 1, just
// as a panel outside 1 to 3 falls back to index 0.
int16_t TotalsPanelFromIndex(uint8_t index)
{
    return index <= 2 ? int16_t(index + 1) : int16_t(1);
}

uint8_t TotalsIndexFromPanel(int16_t panel)
{
    return panel >= 1 && panel <= 3 ? uint8_t(panel - 1) : uint8_t(0);
}

// Any panel number other than 2 or 3 counts as the four-cell panel, in line with the fallback of
// the two conversions above.
int16_t CountTotalsCells(int16_t panel)
{
    return panel == 2 || panel == 3 ? 3 : 4;
}

VRLListTotauxView::VRLListTotauxView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                                     const port::gui::DeviceRect& frame, uint32_t childId)
    : VRLSlidingPanels(parent, frame, childId), mCompte(compte), mModule(module)
{
    // The margin is set before LayoutPanels so that the layout is made with it.
    mVerticalMargin = 5;
    module->totauxView = this;
    module->AddListener(this, false);
    LayoutPanels();
}

VRLListTotauxView::~VRLListTotauxView()
{
    // A newer pane may already have replaced this one in the module; its pointer must then stay.
    if (mModule->totauxView == this)
        mModule->totauxView = nullptr;
}

int16_t VRLListTotauxView::GetCurrentPanel()
{
    // The VAT panel is never offered on screen: it shows as the panel by state.
    const int16_t panel = TotalsPanelFromIndex(mModule->GetListParams()->totauxKind);
    // Limiting the result to GetPanelCount keeps the strip on a panel that exists, without
    // changing the stored index.
    return panel <= GetPanelCount() ? panel : int16_t(1);
}

int16_t VRLListTotauxView::SetCurrentPanel(int16_t panel)
{
    // The module stores the zero-based index, so panel 2 is saved as 1. The strip moves later, on
    // the module's message.
    mModule->SetTotalsPanel(true, TotalsIndexFromPanel(panel));
    return panel;
}

void VRLListTotauxView::SetPrintTotals(const ExtMontantSet& totals, const MontantDepRec& vat)
{
    mPrintTotals = totals;
    mPrintVatTotals = vat;
}

// Refuses a cell beyond the panel's count before writing any output, so callers must test the
// result. Panel 2, for instance, accepts cells 1 to 3 and refuses cell 4.
bool VRLListTotauxView::GetCellValue(int16_t panel, int16_t cell, double& value, int16_t& caption,
                                     int16_t& colour)
{
    const uint8_t index = TotalsIndexFromPanel(panel);
    if (cell < 1 || cell > CountTotalsCells(TotalsPanelFromIndex(index)))
        return false;
    ExtMontantSet totals = mPrintTotals;
    MontantDepRec vat = mPrintVatTotals;
    // The printed figures are the starting values and are replaced by the module's current ones
    // only on screen, so a printout keeps to the totals it was given.
    if (!IsPrinting()) {
        mModule->GetTotals(&totals);
        vat = mModule->GetVatTotals();
    }
    const MontantSet expense = totals.first, income = totals.second;
    // Four numbers are reserved per index, even for panels of three cells: panel 2, cell 3 gives 1
    // * 4 + 2 = 6, the grand total, which is the same sum as number 3 of the first panel. Numbers
    // 7 and 11 cannot occur after the test above, so the default is number 10, the VAT total.
    switch (index * 4 + (cell - 1)) {
    case 0:
        value = expense.pointe + income.pointe;
        break;
    case 1:
        value = expense.engage + income.engage;
        break;
    case 2:
        value = expense.prevu + income.prevu;
        break;
    case 3:
    case 6:
        value = expense.Total() + income.Total();
        break;
    case 4:
        value = expense.Total();
        break;
    case 5:
        value = income.Total();
        break;
    case 8:
        value = vat.credit;
        break;
    case 9:
        value = vat.debit;
        break;
    default:
        value = vat.credit + vat.debit;
        break;
    }
    const CellDefinition definition = kCells[index][cell - 1];
    caption = definition.caption;
    // Without a fixed colour, a value above zero takes colour 2; zero goes with the negative
    // values to colour 1.
    colour = definition.colour != 0 ? definition.colour : (value > 0.0 ? int16_t(2) : int16_t(1));
    return true;
}

// Measures with the font currently set in env, so the text style must be chosen before the call
// and the texts rebuilt after any change of size.
void VRLListTotauxView::CellTexts(CPGraphicEnv& env, int16_t width, double value, int16_t caption,
                                  Str255& amountText, Str255& captionText)
{
    int32_t room = width - kRoomMargin;
    amountText = FormatAmount(value);
    captionText = Str255::FromStringTable(kWordsList, caption);
    const FourCharCode display = mModule->GetListParams()->devise;
    const FourCharCode compteDevise = mCompte->GetDeviseCode();
    if (display == 0 || display == compteDevise) {
        // With a single currency the amount has no symbol, and whatever width it leaves goes to
        // the caption.
        room -= StringWidth(env, amountText.GetPtr());
    } else {
        Str255 converted = FormatAmount(mModule->ConvertCompteAmount(*mCompte, value));
        Append(converted, Symbol(display));
        Append(amountText, Symbol(compteDevise));
        const Str255 brackets = Str255::FromStringTable(kRegisterWordsList, kBracketsText);
        // The brackets are measured as one string but added as two around the converted amount. In
        // a cell 150 wide, 130 is available; texts of 60, 55 and 10 leave 5, below the minimum of
        // 8, so only the converted amount is kept. A cell 200 wide leaves 55 for the caption.
        room -= StringWidth(env, converted.GetPtr()) + StringWidth(env, amountText.GetPtr()) +
                StringWidth(env, brackets.GetPtr());
        if (int16_t(room) < kMinimumRoom) {
            amountText = converted;
            // An empty caption tells DrawPanel to centre the amount alone.
            captionText.InitEmpty();
            return;
        }
        Append(amountText, Str255::FromStringTable(kRegisterWordsList, kOpenBracketText));
        Append(amountText, converted);
        Append(amountText, Str255::FromStringTable(kRegisterWordsList, kCloseBracketText));
    }
    if (StringWidth(env, captionText.GetPtr()) > int16_t(room - kTextInset))
        TruncateToWidth(env, captionText.GetPtr(), int16_t(room), 0, true);
}

void VRLListTotauxView::DrawPanel(CPGraphicEnv& env, int16_t panel, const Rect& content)
{
    const int16_t count = CountTotalsCells(panel);
    ResetGraphicEnv(env);
    for (int16_t cell = 1; cell <= count; ++cell) {
        SetTextStyle(env, kFontIdGeneva, kFontSize, 0, 0);
        DrawColumnCell(env, content, cell, count, IsColorContext(env), IsPrinting());
        double value = 0.0;
        int16_t caption = 0, colour = 0;
        // Skipping here keeps the uninformative initial values from being drawn for a cell the
        // panel does not have.
        if (!GetCellValue(panel, cell, value, caption, colour))
            continue;
        const Rect rect = GetColumnRect(content, cell, count);
        if (IsColorContext(env))
            SetPaletteColor(env, colour);
        else
            SetForeColor(env, 0, 0, 0);
        Str255 amountText, captionText;
        CellTexts(env, int16_t(rect.right - rect.left), value, caption, amountText, captionText);
        // On paper the caption is never cut or left out: the cell prints smaller until it fits.
        const Str255 wholeCaption = Str255::FromStringTable(kWordsList, caption);
        // Any difference from the full caption means it was cut or dropped. Each pass goes down
        // one size and measures again, from 12 to 6 at the lowest, where the loop stops with the
        // texts of that size. The next cell starts again at 12.
        while (IsPrinting() && env.textSize > kSmallestPrintSize &&
               captionText.View() != wholeCaption.View()) {
            SetTextStyle(env, kFontIdGeneva, int16_t(env.textSize - 1), 0, 0);
            CellTexts(env, int16_t(rect.right - rect.left), value, caption, amountText, captionText);
        }
        const auto baseline = int16_t(rect.top + kBaseline);
        if (captionText.GetLength() == 0) {
            DrawStringCentered(env, rect.left, rect.right, baseline, amountText.GetPtr());
            continue;
        }
        DrawStringRight(env, int16_t(rect.right - kTextInset), baseline, amountText.GetPtr());
        DrawString(env, int16_t(rect.left + kTextInset), baseline, captionText.GetPtr());
    }
    ResetGraphicEnv(env);
}

void VRLListTotauxView::AdjustPanelCursor(int16_t, const Rect&, Point, int32_t)
{
    SetCursorEx(kCursorTotals);
}

bool VRLListTotauxView::ClickPanel(CPGraphicEnv&, int16_t panel, const Rect& content, Point where,
                                   int32_t modifiers)
{
    switch (ClassifyPress(*this, where, mPressKind, mPressCount, modifiers)) {
    case PanePress::kMenu: {
        SetCursorById(kCursorArrow);
        CPMenu menu;
        AppendMenuResource(menu, kTotalsMenu);
        // Removing the VAT item makes items 1 and 2 match the panel numbers, and whatever follows
        // them is above GetPanelCount. That is why the last test below can send every higher
        // choice to kCmdShowTotaux, while 0 does nothing.
        menu.DeleteItem(kVatMenuItem);
        menu.CheckItem(panel);
        const int16_t choice = menu.PopUp(0, this, where, nullptr, nullptr);
        if (choice >= 1 && choice <= GetPanelCount())
            SetCurrentPanel(choice);
        else if (choice > GetPanelCount())
            mModule->ObeyCommand(kCmdShowTotaux);
        return true;
    }
    case PanePress::kDouble: {
        const int16_t cell = CellAtPoint(content, where, CountTotalsCells(panel));
        if (cell != 0)
            OpenCellDetail(cell);
        return true;
    }
    default:
        return true;
    }
}

// Turns a cell into filter criteria that select the operations it sums. The starting values mean
// no restriction (all three state bits, both sides, both VAT parts), and each index narrows only
// its own criterion: by side, cell 2 keeps states 7 and VAT part 2 but sets side to 1, income.
void VRLListTotauxView::OpenCellDetail(int16_t cell)
{
    const uint8_t index = mModule->GetListParams()->totauxKind;
    uint8_t states = 7, side = 2, vatPart = 2;
    switch (index) {
    case 0:
        // Cells 1 to 3 map to the bits 4, 2 and 1, for pointé, engagé and prévu; the total cell
        // keeps all of them.
        states = cell == 1 ? 4 : (cell == 2 ? 2 : (cell == 3 ? 1 : 7));
        break;
    case 1:
        side = cell == 1 ? 0 : (cell == 2 ? 1 : 2);
        break;
    case 2:
        vatPart = cell == 1 ? 0 : (cell == 2 ? 1 : 2);
        break;
    default:
        return; // no filter for another index
    }
    OpenRegisterDetail(*mCompte, *mModule,
                       new VRLCompteListDetailFilter(*mModule, index == 2, false, states, side, vatPart),
                       index);
}

bool VRLListTotauxView::GetPanelHelpText(int16_t, const Rect&, Point, Str255& text)
{
    // One help text serves the whole pane, whichever panel or cell is pointed at.
    text = Str255::FromStringTable(kHelpList, kTotalsHelp);
    return true;
}

void VRLListTotauxView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void*)
{
    // The module is the only broadcaster this pane registers with, as every figure shown comes
    // from it.
    if (sender != static_cast<CPBroadcaster*>(mModule))
        return;
    if ((messageClass == kMsgClassModule && message == kMsgModuleDevise) ||
        (messageClass == kMsgClassCompteModule && message >= 5 && message <= 7) ||
        (messageClass == kMsgClassList && message == kMsgListVatTotals))
        RefreshNow();
    else if (messageClass == kMsgClassList && message == kMsgListTotalsLine)
        SlideToPanel(GetCurrentPanel(), kSlideSpeed);
}
