/*
 * Draws three figures side by side on each of two panels, the third being the first less the
 * second. Nothing is cached: GetPanelValue computes a figure from the account and the module
 * whenever one is drawn, dragged or read as text, so a redraw is enough to bring the strip up to
 * date. The panel shown is likewise the module's card mode and not a state of this view. Messages
 * from the account and the module trigger the redraws and the slides.
 */
#include "modules/statements/views/VRLTelSoldesView.h"

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompte.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/statements/VRLCompteTel.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/TextDrawing.h"

namespace {

constexpr int16_t kLabelsList = 374; // label of cell n: 37400 + base + n - 1
// The three bases stand three apart, one label for each cell. The third cell of the balances, for
// example, takes 37400 + 62 + 3 - 1 = 37464, just before the first consultation label, 37465.
constexpr int16_t kBalancesBase = 62;
constexpr int16_t kConsultationBase = 65;
constexpr int16_t kTickingBase = 68;
constexpr int16_t kTitlesList = 440;
constexpr int16_t kTextNotShown = 3; // 44003 "-,--"
constexpr int16_t kColourPointe = 5;
constexpr int16_t kColourDepense = 1;
constexpr int16_t kColourRecette = 2;
constexpr int16_t kCursorBalances = 1015;
constexpr int16_t kSlideSpeed = 30;
constexpr int16_t kLabelBaseline = 14;
constexpr int16_t kAmountBaseline = 31;
constexpr int16_t kFontSize = 12;
constexpr int16_t kPointeStates = 4;

} // namespace

VRLTelSoldesView::VRLTelSoldesView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                                   const port::gui::DeviceRect& frame, uint32_t childId)
    : VRLSlidingPanels(parent, frame, childId), mCompte(compte), mModule(module)
{
    compte->AddListener(this, false);
    static_cast<VRLModule*>(module)->AddListener(this, false);
    // The module keeps this pointer until the destructor clears it, so the module must still exist
    // when the view is destroyed.
    module->SetSoldesView(this);
    LayoutPanels();
}

VRLTelSoldesView::~VRLTelSoldesView()
{
    mModule->SetSoldesView(nullptr);
}

int16_t VRLTelSoldesView::GetCurrentPanel()
{
    // Both card modes, consultation and statement, share panel 2; GetPanelValue tells them apart.
    return mModule->IsCardMode() ? 2 : 1;
}

int16_t VRLTelSoldesView::SetCurrentPanel(int16_t page)
{
    if (page == 2) {
        // A consultation starts only from outside the card modes. Choosing panel 2 again, or
        // sliding to it during a card statement, leaves the running mode alone.
        if (!mModule->IsCardMode())
            mModule->StartCardConsultation();
    } else if (mModule->IsCardMode()) {
        mModule->EndCardMode();
    }
    return page;
}

void VRLTelSoldesView::GetPanelValue(int16_t page, int16_t cell, double& amount, bool& shown,
                                     int16_t& labelBase, int16_t& colour)
{
    const bool ticking = mModule->IsCardStatementMode();
    // Panel 1 shows its three figures. Panel 2 shows the first in both card modes, but the second
    // and third only while a card statement is being ticked.
    shown = page != 2 || cell == 1 || ticking;
    double a = 0.0, b = 0.0;
    if (page == 1) {
        labelBase = kBalancesBase;
        MontantSet balance;
        // The ticked part of the account's cumulative balance, set against the balance kept in the
        // module's preferences.
        a = mCompte->GetCumulativeBalance(balance).pointe;
        VRLTelPrefs prefs;
        b = mModule->GetTelPrefs(prefs).balance;
    } else {
        labelBase = ticking ? kTickingBase : kConsultationBase;
        a = mModule->GetCardAmountToTick();
        b = mModule->GetCardStatementTaken();
    }
    // With 1200 ticked and 1150 on the site, the difference is 50, drawn in the receipt colour;
    // with 1150 and 1200 it is -50, in the expense colour. A difference of exactly 0 counts as a
    // receipt.
    const double c = a - b;
    const double values[] = {a, b, c};
    // The cell indexes the array directly, so callers must pass 1 to 3: DrawPanel loops over that
    // range and ClickPanel rules out 0 first.
    amount = shown ? values[cell - 1] : 0.0;
    colour = cell == 3 ? (c < 0.0 ? kColourDepense : kColourRecette) : kColourPointe;
}

Str255 VRLTelSoldesView::GetCellText(int16_t page, int16_t cell)
{
    double amount = 0.0;
    bool shown = false;
    int16_t base = 0, colour = 0;
    GetPanelValue(page, cell, amount, shown, base, colour);
    // A hidden figure has an amount of 0, so the flag has to be tested here, or the cell would
    // read as a real zero.
    return shown ? FormatAmount(amount) : Str255::FromStringTable(kTitlesList, kTextNotShown);
}

void VRLTelSoldesView::DrawPanel(CPGraphicEnv& env, int16_t page, const Rect& content)
{
    ResetGraphicEnv(env);
    for (int16_t cell = 1; cell <= 3; ++cell) {
        // Set again for each cell, because the drawing of the previous one changes the
        // environment's colour.
        SetTextStyle(env, kFontIdSystem, kFontSize, 0, 0);
        DrawColumnCell(env, content, cell, 3, IsColorContext(env), IsPrinting());
        double amount = 0.0;
        bool shown = false;
        int16_t base = 0, colour = 0;
        GetPanelValue(page, cell, amount, shown, base, colour);
        const Rect rect = GetColumnRect(content, cell, 3);
        // Without colour the figures are drawn in black, and a negative difference is then told by
        // its text alone.
        if (IsColorContext(env))
            SetPaletteColor(env, colour);
        else
            SetForeColor(env, 0, 0, 0);
        // Drawn after the colour is set; the label below, at the upper baseline, takes the same
        // colour as its amount.
        const Str255 text = GetCellText(page, cell);
        DrawStringCentered(env, rect.left, rect.right, int16_t(rect.top + kAmountBaseline), text.GetPtr());
        const Str255 label = Str255::FromStringTable(kLabelsList, int16_t(base + cell - 1));
        DrawStringCentered(env, rect.left, rect.right, int16_t(rect.top + kLabelBaseline), label.GetPtr());
    }
    ResetGraphicEnv(env);
}

void VRLTelSoldesView::AdjustPanelCursor(int16_t page, const Rect& content, Point where, int32_t)
{
    // Only the bank balance, which opens a detail, gets the special cursor; the rest of both
    // panels keeps the arrow.
    if (page == 1 && CellAtPoint(content, where, 3) == 1)
        SetCursorEx(kCursorBalances);
    else
        SetCursorById(kCursorArrow);
}

bool VRLTelSoldesView::ClickPanel(CPGraphicEnv&, int16_t page, const Rect& content, Point where,
                                  int32_t modifiers)
{
    const int16_t cell = CellAtPoint(content, where, 3);
    switch (ClassifyPress(*this, where, mPressKind, mPressCount, modifiers)) {
    case PanePress::kDouble:
        // Double clicks on the card panel, or between cells, are consumed without effect.
        if (page != 1 || cell == 0)
            return true;
        if (cell == 1)
            OpenBankBalanceDetail();
        else if (cell == 2)
            mModule->AskInternetBalance();
        else
            Beep();
        return true;
    case PanePress::kDrag:
        if (cell != 0) {
            double amount = 0.0;
            bool shown = false;
            int16_t base = 0, colour = 0;
            // The dragged text is formatted from a freshly computed amount, with the same
            // FormatAmount as the drawn one.
            GetPanelValue(GetCurrentPanel(), cell, amount, shown, base, colour);
            mDragText = FormatAmount(amount);
            bool started = false;
            CPView::BeginDrag(0, 0, where, 1, started);
        }
        return true;
    default:
        return true;
    }
}

void VRLTelSoldesView::OpenBankBalanceDetail()
{
    auto* filter = new VRLDizoroDoldeDetailFilter(*mCompte, false, false, kPointeStates, 2);
    GetDetailOpener().CreateCompteDetailModule(*mCompte, *mModule, filter, mCompte->GetDeviseCode(),
                                               mModule->GetDevise(), 1, &mCompte->GetPageSetupSet(), true);
}

void VRLTelSoldesView::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                       void* parameter)
{
    // Account messages that change neither the operations nor the balances are dropped here
    // without a redraw.
    if (messageClass == kMsgClassCompte) {
        if (message == kMsgOperationAdded || message == kMsgOperationModified ||
            message == kMsgOperationDeleted || message == kMsgCompteReportChanged ||
            message == kMsgComptePlusValues)
            RefreshNow();
        return;
    }
    if (messageClass != kMsgClassTel)
        return;
    // The parameter points to the number of the panel to slide to; without one the message is
    // ignored.
    if (message == kMsgTelCardPage && parameter != nullptr)
        SlideToPanel(*static_cast<const int16_t*>(parameter), kSlideSpeed);
    else if (message == kMsgTelBankBalance)
        RefreshNow();
}
