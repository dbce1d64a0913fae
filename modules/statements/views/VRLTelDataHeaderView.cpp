/*
 * Manages the columns of the statement lines: it loads and stores their layout, decides which ones
 * show and keeps their widths fitted to the frame and the texts. The font and size live in the
 * module while the window is open; DefineColumns hands them over, and measuring, cells and titles
 * all read them from there. Messages from the array of shown lines and from the module trigger a
 * new fit. Most paths end in FitNumberColumn, which refits the frame and redraws only if the
 * column grew.
 */
#include "modules/statements/views/VRLTelDataHeaderView.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "modules/statements/VRLCompteTel.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>

namespace {

constexpr int16_t kTitlesList = 440; // title of column n (1 to 6): 44003 + n
constexpr int16_t kHelpList = 403;   // help of column n: 40302 + n
constexpr int16_t kMaxTitleSize = 12;
// A list cell shows its text in its width less 10 pixels; one more keeps the last digit clear.
constexpr int16_t kCellRoom = 11;

struct DataColumn {
    int16_t id;
    bool shown;
    int16_t width, minWidth, maxWidth;
    uint16_t flags;
};

// The date and empty columns have equal width, minimum and maximum. The amount column starts
// hidden while the expense and income columns start shown, which agrees with the rule
// DefineColumns applies.
constexpr DataColumn kColumns[] = {
    {kTelDataColumnDate, true, 60, 60, 60, 0x0000},     {kTelDataColumnNumber, true, 50, 20, 200, 0x0005},
    {kTelDataColumnLabel, true, 50, 20, 200, 0x0100},   {kTelDataColumnMontant, false, 70, 20, 200, 0x0001},
    {kTelDataColumnDepense, true, 70, 20, 200, 0x0001}, {kTelDataColumnRecette, true, 70, 20, 200, 0x0001},
    {kTelDataColumnEmpty, true, 13, 13, 13, 0x1000},
};

} // namespace

VRLTelDataHeaderView::VRLTelDataHeaderView(VRLCompte* compte, VRLCompteTel* module,
                                           port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                                           uint32_t childId)
    : CPListHeaderView(parent, frame, childId), mCompte(compte), mModule(module)
{
    module->SetEntriesHeaderView(this);
    static_cast<VRLModule*>(module)->AddListener(this, false);
    module->GetShownLines().AddListener(this, false);
    try {
        compte->GetPreferencesSet().ReadArray(kTelDataColumnsRecord, mColumns);
    } catch (const CPErrorCode&) {
        mColumns.RemoveAll(); // a damaged layout: the default columns
    } catch (const CPException&) {
        mColumns.RemoveAll();
    }
}

VRLTelDataHeaderView::~VRLTelDataHeaderView()
{
    try {
        // A destructor must not let an exception out, or the program would terminate, so a failed
        // store is dropped here. The layout is stored while the account and module pointers are
        // still in use.
        StoreColumns();
    } catch (...) {
        // The account's file refused the layout; the window still closes.
    }
    mModule->SetEntriesHeaderView(nullptr);
}

void VRLTelDataHeaderView::StoreColumns()
{
    StoreArrayOutsideCommand(mCompte->GetPreferencesSet(), kTelDataColumnsRecord, mColumns);
}

CPListWithHeaderView* VRLTelDataHeaderView::GetListView()
{
    return mModule->GetEntriesListView();
}

bool VRLTelDataHeaderView::IsVisibleById(int16_t id)
{
    // An index below 1 means the layout has no such column, which counts as hidden.
    const int16_t index = IndexOfId(id);
    return index >= 1 && IsColumnVisible(index);
}

void VRLTelDataHeaderView::SetVisibleById(int16_t id, bool visible)
{
    const int16_t index = IndexOfId(id);
    if (index >= 1 && IsColumnVisible(index) != visible)
        SetColumnVisible(index, visible);
}

void VRLTelDataHeaderView::ToggleColumnById(int16_t id)
{
    // The state is read once, before the calls below change it. With the expense and income
    // columns shown, toggling either one hides both and shows the amount column; toggling again
    // reverses this. The three thus never show together.
    const bool visible = IsVisibleById(id);
    if (id == kTelDataColumnMontant) {
        SetVisibleById(kTelDataColumnMontant, !visible);
        SetVisibleById(kTelDataColumnDepense, visible);
        SetVisibleById(kTelDataColumnRecette, visible);
    } else if (id == kTelDataColumnDepense || id == kTelDataColumnRecette) {
        SetVisibleById(kTelDataColumnDepense, !visible);
        SetVisibleById(kTelDataColumnRecette, !visible);
        SetVisibleById(kTelDataColumnMontant, visible);
    } else {
        SetVisibleById(id, !visible);
    }
    FitNumberColumn();
}

void VRLTelDataHeaderView::FitToWidth()
{
    Rect frame;
    GetFrame(frame);
    FitColumns(frame.right - frame.left);
}

void VRLTelDataHeaderView::DefineColumns()
{
    for (const DataColumn& column : kColumns) {
        const Str255 title = column.id == kTelDataColumnEmpty
                                 ? Str255()
                                 : Str255::FromStringTable(kTitlesList, int16_t(3 + column.id));
        DefineColumn(column.id, false, column.shown, column.width, column.minWidth, column.maxWidth,
                     title.GetPtr(), column.flags, 0);
    }
    // A stored layout may hold any combination, so the amount column decides and the other two
    // follow it.
    const bool montant = IsVisibleById(kTelDataColumnMontant);
    SetVisibleById(kTelDataColumnDepense, !montant);
    SetVisibleById(kTelDataColumnRecette, !montant);
    // The module needs the font and size before the fits below, because PrepareCellTextStyle and
    // FitNumberColumn measure with the module's values.
    mModule->SetEntriesFont(GetFontId());
    mModule->SetEntriesFontSize(GetFontSize());
    FitColumnsToTexts();
    FitToWidth();
    FitNumberColumn();
}

void VRLTelDataHeaderView::GetColumnTexts(int16_t id, std::vector<Str255>& texts)
{
    if (id != kTelDataColumnDate)
        return;
    Str255 date;
    // A sample with a two-digit day and month and a four-digit year stands for the dates to be
    // shown.
    DateToPString(MakeDate(28, 12, 2028), date.GetPtr());
    AppendDigitForms(date.GetPtr(), texts);
}

void VRLTelDataHeaderView::PrepareCellTextStyle(CPGraphicEnv& env)
{
    SetTextStyle(env, mModule->GetEntriesFont(), mModule->GetEntriesFontSize(), 0, 0);
}

void VRLTelDataHeaderView::FitNumberColumn()
{
    const int16_t index = IndexOfId(kTelDataColumnNumber);
    if (index < 1 || !IsColumnVisible(index))
        return;
    const VRLCompteTel::Lines& lines = mModule->GetShownLines();
    int32_t widest = 0;
    {
        // The block ends the builder's life before the columns are refitted and redrawn below.
        MFCGraphicContextBuilder builder(*this);
        CPGraphicEnv& env = *builder.GetGraphicEnv();
        SetTextStyle(env, mModule->GetEntriesFont(), mModule->GetEntriesFontSize(), 0, 0);
        for (uint32_t i = 1; i <= lines.GetCount(); ++i) {
            const InternetDataItem line = lines.GetItem(i);
            // The first byte of a Pascal string is its length, so lines without a number are not
            // measured.
            if (line.number[0] != 0)
                widest = std::max<int32_t>(widest, StringWidth(env, line.number));
        }
    }
    if (widest == 0)
        return;
    // A widest number of 64 pixels asks for a column of 75. When the column does not grow, the
    // refit and the redraws are skipped.
    if (!WidenColumn(index, widest + kCellRoom))
        return;
    FitToWidth();
    RefreshNow();
    RefreshListView();
}

void VRLTelDataHeaderView::ResetColumns()
{
    RemoveAllColumns();
    DefineColumns();
}

void VRLTelDataHeaderView::ReadColumns(CPStream& stream)
{
    CPListHeaderView::ReadColumns(stream);
    DefineColumns();
}

void VRLTelDataHeaderView::PrepareTitleStyle(CPGraphicEnv& env, int16_t, int16_t, ConstPStr, uint16_t,
                                             bool& pressed)
{
    SetForeColor(env, 0, 0, 0);
    pressed = false;
    // Lines at 9 points have titles at 9; lines at 18 have titles at 12.
    SetTextStyle(env, mModule->GetEntriesFont(),
                 std::min<int16_t>(mModule->GetEntriesFontSize(), kMaxTitleSize), 0, 0);
}

void VRLTelDataHeaderView::TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start)
{
    CPListHeaderView::TrackColumnResize(env, index, start);
    // A drag changes one column, so the whole set is fitted to the frame again.
    FitToWidth();
}

bool VRLTelDataHeaderView::GetColumnHelpText(int16_t, int16_t id, Str255& text)
{
    if (id < kTelDataColumnDate || id > kTelDataColumnEmpty)
        return false;
    // Column 1 takes text 3 and column 7 text 9.
    text = Str255::FromStringTable(kHelpList, int16_t(2 + id));
    return true;
}

void VRLTelDataHeaderView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                           void*)
{
    if (sender == &mModule->GetShownLines() && messageClass == kArrayMessageClass) {
        // Once a load has ended, or for each line added or changed outside one.
        if (message == kMsgArrayLoadBegins)
            mLinesLoading = true;
        else if (message == kMsgArrayLoadEnds)
            mLinesLoading = false;
        // The flag is cleared before this test, so the end of a load passes. Each fit measures all
        // the lines: fitting at every append of a 500-line load would take 125,250 measurements
        // instead of 500. A removal needs no fit, as the column is never narrowed.
        if (message == kMsgArrayLoadEnds ||
            (!mLinesLoading && (message == kMsgArrayItemSet || message == kMsgArrayItemAppended ||
                                message == kMsgArrayItemInserted)))
            FitNumberColumn();
        return;
    }
    if (messageClass == kMsgClassTel && message == kMsgTelEntriesFont) {
        // Another font or size: the dates may need more room.
        if (FitColumnsToTexts())
            FitToWidth();
        FitNumberColumn();
        RefreshNow();
    }
}
