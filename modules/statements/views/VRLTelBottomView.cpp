/*
 * Draws the strip below the two lists as two popup buttons and a totals area, and turns clicks on
 * the buttons into menus. Drawing reads the selections and amounts from the module and the account
 * afresh; the view stores no totals, so a change shows only after a redraw. Menu choices go back
 * out: the first button opens the account's properties on a pane, the second sets the module's
 * colouring code. The module is given this view's address on construction and loses it on
 * destruction.
 */
#include "modules/statements/views/VRLTelBottomView.h"

#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLTelListSelection.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <vector>

namespace {

constexpr int16_t kWordsList = 374;
constexpr int16_t kTextPreferences = 33; // 37433
constexpr int16_t kTextColour = 35;      // 37435
constexpr int16_t kPanesList = 370;
constexpr int16_t kTextInternet = 14; // 37014
constexpr int16_t kTextModes = 7;     // 37007
constexpr int16_t kTextLabels = 15;   // 37015
constexpr int16_t kTotalsList = 440;
constexpr int16_t kTextTotals = 11; // 44011
constexpr int16_t kColourMenu = 43;
constexpr int16_t kTextInset = 6;
constexpr int16_t kBaseline = 12;
constexpr int16_t kFontSize = 9;

// The colouring codes in the menu's order.
constexpr uint8_t kMenuCodes[] = {0, 1, 2, 3, 8, 4};

void DrawButton(CPGraphicEnv& env, const Rect& rect, bool colour, const Str255& caption)
{
    DrawBevelPlain(env, rect, colour);
    SetTextStyle(env, kFontIdGeneva, kFontSize, 0, 0);
    SetForeColor(env, 0, 0, 0);
    DrawString(env, int16_t(rect.left + kTextInset), int16_t(rect.top + kBaseline), caption.GetPtr());
    DrawPopupArrow(env, int16_t(rect.right - 15), int16_t(rect.top + 6));
}

} // namespace

// Searches kMenuCodes for the place that holds the code. Code and item are not a fixed step apart:
// code 3 gives item 4, but 8 gives 5 and 4 gives 6. An unknown code gives item 2, which stands for
// code 1, the same fallback as in TelColorItemToMode.
int16_t TelColorModeToItem(uint8_t code)
{
    for (int16_t item = 1; item <= 6; ++item)
        if (kMenuCodes[item - 1] == code)
            return item;
    return 2;
}

uint8_t TelColorItemToMode(int16_t item)
{
    return item >= 1 && item <= 6 ? kMenuCodes[item - 1] : uint8_t(1);
}

VRLTelBottomView::VRLTelBottomView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                                   const port::gui::DeviceRect& frame, uint32_t childId)
    : CPView(parent, frame, childId), mCompte(compte), mModule(module)
{
    compte->AddListener(this, false);
    module->SetBottomView(this);
}

VRLTelBottomView::~VRLTelBottomView()
{
    // Takes back the pointer given in the constructor, so that the module does not keep the
    // address of a destroyed view.
    mModule->SetBottomView(nullptr);
}

Str255 VRLTelBottomView::GetSelectionText()
{
    std::vector<int32_t> lines, rows;
    mModule->GetLinesSelection().GetSelectedItems(lines);
    mModule->GetRowsSelection().GetSelectedItems(rows);
    // A selection in either list is enough for a text; the total of the other list is then 0.
    // Lines of -50 and -20 against one operation of -70 give -70, -70 and a difference of 0.
    if (lines.empty() && rows.empty())
        return Str255();
    double linesTotal = 0.0;
    for (const int32_t item : lines)
        if (item >= 1 && item <= int32_t(mModule->GetShownLines().GetCount()))
            linesTotal += mModule->GetShownLines().GetItem(uint32_t(item)).amount;
    double operationsTotal = 0.0;
    for (const int32_t item : rows) {
        if (item < 1 || item > int32_t(mModule->GetRows().GetCount()))
            continue;
        const VRLStdListData row = mModule->GetRows().GetItem(uint32_t(item));
        // Only operation rows have an amount to add. A selection made of other rows alone still
        // gives a text, with an operations total of 0.
        if (row.kind != kStdRowOperation)
            continue;
        OperationRecord record;
        mCompte->GetOperationAt(row.operationNumber, record);
        operationsTotal += record.amount;
    }
    Str255 text = Str255::FromStringTable(kTotalsList, kTextTotals);
    ReplacePlaceholder(text.GetPtr(), 1, FormatAmount(linesTotal).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 2, FormatAmount(operationsTotal).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 3, FormatAmount(linesTotal - operationsTotal).GetPtr());
    return text;
}

void VRLTelBottomView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    const bool colour = IsColorContext(env);
    ResetGraphicEnv(env);
    const Rect preferences{frame.top, frame.left, frame.bottom, int16_t(frame.left + kPreferencesRight)};
    DrawButton(env, preferences, colour, Str255::FromStringTable(kWordsList, kTextPreferences));
    // Each area starts one pixel before the previous one ends, so that neighbouring borders
    // overlap: with frame.left at 0 they run from 0 to 80, 79 to 160 and 159 to the right edge.
    const Rect colours{frame.top, int16_t(frame.left + kPreferencesRight - 1), frame.bottom,
                       int16_t(frame.left + kColourRight)};
    DrawButton(env, colours, colour, Str255::FromStringTable(kWordsList, kTextColour));
    const Rect totals{frame.top, int16_t(frame.left + kColourRight - 1), frame.bottom, frame.right};
    DrawBevelPlain(env, totals, colour);
    const Str255 text = GetSelectionText();
    if (text.GetLength() == 0)
        return;
    SetTextStyle(env, kFontIdGeneva, kFontSize, 0, 0);
    SetForeColor(env, 0, 0, 0);
    DrawString(env, int16_t(totals.left + kTextInset), int16_t(totals.top + kBaseline), text.GetPtr());
}

bool VRLTelBottomView::Click(CPGraphicEnv&, Point where, int16_t, int16_t, int32_t)
{
    Rect frame;
    GetFrame(frame);
    const int32_t x = where.h;
    if (x < kPreferencesRight) {
        CPMenu menu;
        menu.AppendItem(Str255::FromStringTable(kPanesList, kTextInternet), true, false);
        menu.AppendItem(Str255::FromStringTable(kPanesList, kTextModes), true, false);
        menu.AppendItem(Str255::FromStringTable(kPanesList, kTextLabels), true, false);
        const int16_t chosen =
            menu.PopUp(0, this, Point{int16_t(frame.bottom - frame.top), 0}, nullptr, nullptr);
        // Must follow the order of the AppendItem calls above, because the chosen item, counted
        // from 1, is the index here plus one. The pane is set before the properties are shown; any
        // other result changes nothing.
        static constexpr int16_t kPanes[] = {kTelPaneInternet, kTelPaneModes, kTelPaneLabels};
        if (chosen >= 1 && chosen <= 3) {
            mCompte->SetPropertiesPane(kPanes[chosen - 1]);
            mCompte->ShowAccountProperties(nullptr);
        }
    } else if (x < kColourRight) {
        CPMenu menu;
        AppendMenuResource(menu, kColourMenu);
        VRLTelPrefs prefs;
        menu.CheckItem(TelColorModeToItem(mModule->GetTelPrefs(prefs).coloring));
        const int16_t chosen = menu.PopUp(
            0, this, Point{int16_t(frame.bottom - frame.top), kPreferencesRight}, nullptr, nullptr);
        if (chosen >= 1)
            mModule->SetColorMode(TelColorItemToMode(chosen));
    }
    return false;
}

bool VRLTelBottomView::GetTextAt(Point, Str255&, Rect& area)
{
    GetFrame(area);
    return true;
}

void VRLTelBottomView::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*)
{
    // These messages can change an amount while the selection stays the same, so the totals have
    // to be drawn again.
    if (messageClass == kMsgClassCompte &&
        (message == kMsgOperationAdded || message == kMsgOperationModified ||
         message == kMsgOperationDeleted || message == kMsgCompteReportChanged ||
         message == kMsgComptePlusValues))
        RefreshNow();
}
