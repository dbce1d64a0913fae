/*
 * Draws the one-line summary under a detail's list: the line count, the selected count and the
 * selected lines' sums. The view registers itself in its module and listens to it, and a change of
 * the lines makes it redraw. Nothing is cached: each draw asks the module and its list view for
 * current figures, so the module must outlive the view.
 */
#include "modules/reports/VRLDetailBottomView.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailListView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

namespace {

constexpr int16_t kDetailTextsList = 375;
constexpr int16_t kTextOneLine = 13;    // 37513
constexpr int16_t kTextLines = 14;      // 37514
constexpr int16_t kTextBottomHelp = 64; // 37564

Str255 AmountText(double value)
{
    // Without a current group, amounts get 2 decimals and no thousands separator.
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    const bool group = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    Str255 text;
    NumberToPString(value, text.GetPtr(), uint16_t(decimals), group);
    return text;
}

Str255 CountText(int32_t value)
{
    Str255 text;
    IntegerToPString(value, text.GetPtr());
    return text;
}

} // namespace

Str255 DetailBottomText(int32_t rows, int32_t selected, double income, double expense)
{
    // Zero rows take the singular text as well as one; two or more take the plural.
    Str255 text = Str255::FromStringTable(kDetailTextsList, rows < 2 ? kTextOneLine : kTextLines);
    ReplacePlaceholder(text.GetPtr(), 1, CountText(rows).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 2, CountText(selected).GetPtr());
    // The placeholder numbers don't follow the parameter order: income 120 and expense 50 put 70
    // in 3, 50 in 4 and 120 in 5, so both table texts must number them this way.
    ReplacePlaceholder(text.GetPtr(), 3, AmountText(income - expense).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 4, AmountText(expense).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 5, AmountText(income).GetPtr());
    return text;
}

VRLDetailBottomView::VRLDetailBottomView(VRLDetail& module, port::gui::ViewWindow* parent,
                                         const port::gui::DeviceRect& frame, uint32_t childId)
    : CPView(parent, frame, childId), mModule(module)
{
    mModule.bottomView = this;
    mModule.AddListener(this, false);
}

VRLDetailBottomView::~VRLDetailBottomView()
{
    // Cleared only while it still points here, so that destroying this view can't unregister
    // another that has since taken its place.
    if (mModule.bottomView == this)
        mModule.bottomView = nullptr;
}

Str255 VRLDetailBottomView::GetText()
{
    // The row count comes from the list view when there is one, else from the module's lines; the
    // sums cover selected rows only.
    const int32_t rows = mModule.listView != nullptr ? mModule.listView->GetRowCount() : mModule.CountItems();
    const MontantDepRec sums = mModule.SumSelectedRows();
    return DetailBottomText(rows, mModule.CountSelectedRows(), sums.credit, sums.debit);
}

void VRLDetailBottomView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    const bool colour = IsColorContext(env);
    const Str255 text = GetText();
    ResetGraphicEnv(env);
    DrawBevelPlain(env, frame, colour);
    SetTextStyle(env, kFontIdGeneva, 9, 0, 0);
    SetForeColor(env, 0, 0, 0);
    DrawString(env, int16_t(frame.left + 5), int16_t(frame.top + 11), text.GetPtr());
}

void VRLDetailBottomView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                          void*)
{
    // Only messages that change the set of lines matter here; sort, colour, font and name changes
    // leave the text as it is.
    if (sender == static_cast<CPBroadcaster*>(&mModule) && messageClass == kMsgClassDetail &&
        (message == kMsgDetailRebuilt || message == kMsgDetailItemAdded ||
         message == kMsgDetailItemRemoved) &&
        !IsPrinting())
        RefreshNow();
}

bool VRLDetailBottomView::GetTextAt(Point, Str255& text, Rect& area)
{
    // The point isn't used: the whole frame shares one help text.
    text = Str255::FromStringTable(kDetailTextsList, kTextBottomHelp);
    GetFrame(area);
    return true;
}
