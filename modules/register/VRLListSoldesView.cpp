/*
 * Shows balances that are read from the account at each drawing, so no amount is kept here and a
 * refresh is enough after a change. The current line belongs to the register module: a menu choice
 * only hands the new line to the module, and the strip moves when the module's message comes back
 * through ListenToMessage. Screen drawing goes through the sliding base class and DrawPanel, while
 * printing lays out the lines itself; both paths share GetCellValue and DrawBalanceCell, so they
 * give the same figures.
 */
#include "modules/register/VRLListSoldesView.h"

#include "foundation/CPViewServices.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

namespace {

constexpr int16_t kWordsList = 374;
constexpr int16_t kRegisterWordsList = 436;
constexpr int16_t kBlankText = 2;       // 43602 " "
constexpr int16_t kOpenBracketText = 3; // 43603 " ("
constexpr int16_t kHelpList = 402;
constexpr int16_t kBalancesMenu = 46;
constexpr int16_t kMenuHide = 8;
constexpr int16_t kCursorBalances = 1015;
constexpr int16_t kSlideSpeed = 30;
constexpr int16_t kLabelBases[] = {14, 17, 20, 23, 26};
constexpr int16_t kCellColours[] = {5, 4, 3};
constexpr int16_t kFontSize = 12;
constexpr int16_t kLabelBaseline = 14;
constexpr int16_t kAmountBaseline = 31;
// Bits of the state mask given to the detail filters; OpenCellDetail passes either one bit or a
// sum of them.
constexpr uint8_t kStatePrevuBit = 1, kStateEngageBit = 2, kStatePointeBit = 4;

// Inserting at length + 1 puts the piece just after the last character, since Pascal strings count
// from 1.
void Append(Str255& text, const Str255& piece)
{
    InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), piece.GetPtr());
}

} // namespace

VRLListSoldesView::VRLListSoldesView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                                     const port::gui::DeviceRect& frame, uint32_t childId)
    : VRLSlidingPanels(parent, frame, childId), mCompte(compte), mModule(module)
{
    compte->AddListener(this, false);
    // An account may have no totals object; the pane then simply gets no totals messages.
    if (compte->GetTotaux() != nullptr)
        compte->GetTotaux()->AddListener(this, false);
    module->AddListener(this, false);
    module->soldesView = this;
    // Layout comes last, once both members are set and this class's overrides are in effect, which
    // they are not while the base constructor runs.
    LayoutPanels();
}

VRLListSoldesView::~VRLListSoldesView()
{
    // The module's pointer is cleared only if it still names this pane, so destroying an old pane
    // cannot unhook one that has since taken its place.
    if (mModule->soldesView == this)
        mModule->soldesView = nullptr;
}

int16_t VRLListSoldesView::GetCurrentPanel()
{
    return mModule->GetBalancesPanel();
}

int16_t VRLListSoldesView::SetCurrentPanel(int16_t line)
{
    // Only the module's setting changes here; the slide itself is started by ListenToMessage.
    mModule->SetBalancesPanel(line);
    return line;
}

void VRLListSoldesView::GetCellValue(int16_t line, int16_t cell, double& amount, int16_t& labelBase,
                                     int16_t& colour)
{
    MontantSet amounts;
    amounts.Clear();
    switch (line) {
    case 1:
        mCompte->GetReport(amounts);
        break;
    case 2:
        mCompte->GetSommes(amounts);
        break;
    case 3:
        mCompte->GetPlusValues(amounts);
        break;
    case 4:
        mCompte->GetBalance(amounts);
        break;
    default:
        mCompte->GetCumulativeBalance(amounts);
        break;
    }
    // The order must stay that of kCellColours, as the same index reads both; the cell is clamped
    // to 1..3 so that neither array is overrun.
    const double byCell[] = {amounts.pointe, amounts.engage, amounts.prevu};
    const int16_t index = int16_t(std::clamp<int16_t>(cell, 1, 3) - 1);
    amount = byCell[index];
    colour = kCellColours[index];
    labelBase = kLabelBases[std::clamp<int16_t>(line, 1, kLineCount) - 1];
}

// Builds the account's own amount and symbol first, and adds the bracketed conversion only when
// the register has a display currency (nonzero) that differs from the account's.
Str255 VRLListSoldesView::AmountText(double amount)
{
    const FourCharCode compteDevise = mCompte->GetDeviseCode();
    const FourCharCode display = mModule->GetListParams()->devise;
    Str255 text = FormatAmount(amount), symbol;
    Append(text, Str255::FromStringTable(kRegisterWordsList, kBlankText));
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetDeviseSymbol(int32_t(compteDevise), symbol.GetPtr());
    Append(text, symbol);
    if (display == 0 || display == compteDevise)
        return text;
    Append(text, Str255::FromStringTable(kRegisterWordsList, kOpenBracketText));
    Append(text, FormatAmount(mModule->ConvertAmount(compteDevise, amount, 0, 0.0)));
    Str255 displaySymbol;
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetDeviseSymbol(int32_t(display), displaySymbol.GetPtr());
    // The single characters are added only while the string is below its maximum length, so a very
    // long text loses its space or bracket rather than growing past the limit.
    if (text.GetLength() < kPStringMax)
        Append(text, Str255::FromBytes(" "));
    Append(text, displaySymbol);
    if (text.GetLength() < kPStringMax)
        Append(text, Str255::FromBytes(")"));
    return text;
}

void VRLListSoldesView::DrawBalanceCell(CPGraphicEnv& env, const Rect& band, int16_t cell, double amount,
                                        int16_t labelBase, int16_t colour)
{
    const Rect rect = GetColumnRect(band, cell, 3);
    if (IsColorContext(env))
        SetPaletteColor(env, colour);
    else
        SetForeColor(env, 0, 0, 0);
    // Labels are stored in the reverse order of the cells: with base 14, cell 1 takes string 16,
    // cell 2 string 15 and cell 3 string 14.
    const Str255 label = Str255::FromStringTable(kWordsList, int16_t(labelBase + 3 - cell));
    DrawStringCentered(env, rect.left, rect.right, int16_t(rect.top + kLabelBaseline), label.GetPtr());
    const Str255 text = AmountText(amount);
    DrawStringCentered(env, rect.left, rect.right, int16_t(rect.top + kAmountBaseline), text.GetPtr());
}

void VRLListSoldesView::DrawPanel(CPGraphicEnv& env, int16_t line, const Rect& content)
{
    ResetGraphicEnv(env);
    for (int16_t cell = 1; cell <= 3; ++cell) {
        // Font and size are set again for each cell, so what drawing the previous cell left in the
        // environment does not carry over.
        SetTextStyle(env, kFontIdSystem, kFontSize, 0, 0);
        DrawColumnCell(env, content, cell, 3, IsColorContext(env), IsPrinting());
        double amount = 0.0;
        int16_t base = 0, colour = 0;
        GetCellValue(line, cell, amount, base, colour);
        DrawBalanceCell(env, content, cell, amount, base, colour);
    }
    ResetGraphicEnv(env);
}

void VRLListSoldesView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    // Sliding has no meaning on paper, so only the screen goes through the base class, and
    // DrawPanel is not used below.
    if (!IsPrinting()) {
        VRLSlidingPanels::Draw(env, frame, update);
        return;
    }
    ResetGraphicEnv(env);
    const bool colour = IsColorContext(env);
    DrawBevelBox(env, frame, colour);
    FrameRect(env, frame);
    const int16_t height = GetHeight();
    for (int16_t line = 1; line <= kLineCount; ++line) {
        const int16_t top = int16_t(frame.top + (line - 1) * height);
        const Rect inset{int16_t(top + mVerticalMargin), int16_t(frame.left + mVerticalMargin),
                         int16_t(top + height - mVerticalMargin), int16_t(frame.right - mVerticalMargin)};
        ResetGraphicEnv(env);
        for (int16_t cell = 1; cell <= 3; ++cell) {
            SetTextStyle(env, kFontIdSystem, kFontSize, 0, 0);
            DrawColumnCell(env, inset, cell, 3, colour, true);
            double amount = 0.0;
            int16_t base = 0, cellColour = 0;
            GetCellValue(line, cell, amount, base, cellColour);
            DrawBalanceCell(env, inset, cell, amount, base, cellColour);
        }
    }
    ResetGraphicEnv(env);
}

void VRLListSoldesView::AdjustPanelCursor(int16_t, const Rect&, Point, int32_t)
{
    SetCursorEx(kCursorBalances);
}

bool VRLListSoldesView::ClickPanel(CPGraphicEnv&, int16_t line, const Rect& content, Point where,
                                   int32_t modifiers)
{
    switch (ClassifyPress(*this, where, mPressKind, mPressCount, modifiers)) {
    case PanePress::kMenu: {
        SetCursorById(kCursorArrow);
        CPMenu menu;
        AppendMenuResource(menu, kBalancesMenu);
        menu.CheckItem(line <= 3 ? line : int16_t(line + 1));
        const int16_t choice = menu.PopUp(0, this, where, nullptr, nullptr);
        if (choice == kMenuHide)
            mModule->ObeyCommand(kCmdShowSoldes);
        else if (choice >= 1 && choice <= 3)
            SetCurrentPanel(choice);
        else if (choice == 5 || choice == 6)
            SetCurrentPanel(int16_t(choice - 1));
        return true;
    }
    case PanePress::kDouble: {
        const int16_t cell = CellAtPoint(content, where, 3);
        if (cell != 0)
            OpenCellDetail(uint8_t(3 - cell));
        return true;
    }
    default:
        return true;
    }
}

void VRLListSoldesView::OpenCellDetail(uint8_t state)
{
    const uint8_t single = state == 0 ? kStatePrevuBit : (state == 1 ? kStateEngageBit : kStatePointeBit);
    const uint8_t cumulated = state == 0 ? 7 : (state == 1 ? 6 : 4);
    const uint8_t totalsKind = mModule->GetListParams()->totauxKind;
    switch (mModule->GetBalancesPanel()) {
    case 1:
        mCompte->SetPropertiesPane(2);
        mCompte->ObeyCommand(kCmdComptePreferences);
        break;
    case 2:
        OpenRegisterDetail(*mCompte, *mModule, new VRLDizoroDumDetailFilter(*mCompte, false, false, single, 2),
                           totalsKind);
        break;
    case 3:
        mCompte->ShowPortfolio();
        break;
    case 4:
        OpenRegisterDetail(*mCompte, *mModule, new VRLCompteTotalDetailFilter(*mCompte, false, false, single, 2),
                           totalsKind);
        break;
    default:
        OpenRegisterDetail(*mCompte, *mModule,
                           new VRLDizoroDoldeDetailFilter(*mCompte, false, false, cumulated, 2), totalsKind);
        break;
    }
}

bool VRLListSoldesView::GetPanelHelpText(int16_t line, const Rect&, Point, Str255& text)
{
    // Help strings are numbered like the lines, so the line serves directly as the index.
    text = Str255::FromStringTable(kHelpList, line);
    return true;
}

void VRLListSoldesView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void*)
{
    // Messages of the module end here whether handled or not; a change of line slides the strip, a
    // change of display currency redraws the converted amounts.
    if (sender == static_cast<CPBroadcaster*>(mModule)) {
        if (messageClass == kMsgClassList && message == kMsgListBalancesLine)
            SlideToPanel(mModule->GetBalancesPanel(), kSlideSpeed);
        else if (messageClass == kMsgClassModule && message == kMsgModuleDevise)
            RefreshNow();
        return;
    }
    if (sender == static_cast<CPBroadcaster*>(mCompte) && messageClass == kMsgClassCompte &&
        (message == kMsgOperationAdded || message == kMsgOperationModified ||
         message == kMsgOperationDeleted || message == kMsgCompteReportChanged ||
         message == kMsgComptePlusValues)) {
        RefreshNow();
        return;
    }
    // The sender is not compared here; the message class alone identifies the totals.
    if (messageClass == kMsgClassTotaux && message == kMsgTotauxTitres)
        RefreshNow();
}
