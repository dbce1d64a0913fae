/*
 * Joins the built-in column table with the layout stored in the group, and keeps the widths in
 * step with the font and the frame. The constructor reads the stored columns first and then
 * defines the built-in ones over them; the same definition step runs after a layout is read or
 * reset. It also passes the header's font to the module, whose font then serves for measuring
 * cells and drawing titles. Font messages from the module lead back here to widen columns and
 * redraw.
 */
#include "app/VRLUserDizorodHeaderView.h"

#include "app/VRLUserDizorod.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPGraphicEnv.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int16_t kTitlesList = 424;
constexpr int16_t kHelpList = 401;
constexpr int16_t kTitleSizeMaximum = 12;
constexpr int16_t kFitMinimumWidth = 100;

// What DefineColumn receives for one column. Equal width, minWidth and maxWidth give a column a
// single permitted width, such as 42 for the currency.
struct ColumnDefinition {
    int16_t id;
    int16_t titleIndex; // in list 424
    int16_t width, minWidth, maxWidth;
    bool visibleWhenNew;
    uint16_t flags;
    int16_t beforeId;
};

// Amounts line up on the right and, when too narrow, lose their start, so the last digits stay
// visible.
constexpr uint16_t kAmountFlags = kColumnAlignRight | kColumnTruncateStart;

// Ids are what the rest of the code looks columns up by, so they must stay unique and unchanged.
// Id 14 has no row here, and id 16 stands before id 7 in the table as well as through its
// beforeId.
constexpr ColumnDefinition kColumns[] = {
    {kColumnCompte, 22, 50, 10, 200, true, kColumnStretching, 0},
    {kColumnDevise, 23, 42, 42, 42, false, kColumnAlignCentre, 0},
    {kColumnHistorique, 24, 65, 65, 65, false, kColumnAlignCentre, 0},
    {kColumnBanque, 25, 70, 50, 300, true, kAmountFlags, 0},
    {kColumnReel, 26, 70, 50, 300, true, kAmountFlags, 0},
    {kColumnFinal, 27, 70, 50, 300, true, kAmountFlags, 0},
    {kColumnEncours, 28, 70, 50, 300, true, kAmountFlags, kColumnSoldes},
    {kColumnSoldes, 29, 38, 38, 38, false, kColumnAlignCentre, 0},
    {8, 30, 38, 38, 38, false, kColumnAlignCentre, 0},
    {9, 31, 38, 38, 38, false, kColumnAlignCentre, 0},
    {10, 32, 38, 38, 38, false, kColumnAlignCentre, 0},
    {11, 33, 38, 38, 38, false, kColumnAlignCentre, 0},
    {12, 34, 38, 38, 38, true, kColumnAlignCentre, 0},
    {kColumnSauvegarde, 35, 38, 38, 38, false, kColumnAlignCentre, 0},
    {kColumnEcheancier, 36, 38, 38, 38, true, kColumnAlignCentre, 0},
};

} // namespace

VRLUserDizorodHeaderView::VRLUserDizorodHeaderView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                                                   const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPListHeaderView(window, rect, paneId), mModule(module)
{
    mModule.headerView = this;
    // Needed for the font messages handled in ListenToMessage.
    mModule.AddListener(this, true);
    try {
        if (mModule.GetGroupe()->GetPreferencesSet().ReadArray(kDizorodColumnsRecordId, mColumns))
            ColumnsAreStored();
    } catch (const CPErrorCode& error) {
        // A damaged layout would keep the overview from ever opening: the default columns replace it.
        std::fprintf(stderr,
                     "Virelle: the accounts overview's column layout is damaged (code %d); "
                     "the default columns are used\n",
                     error.code);
        // Drops whatever was read before the error, so that DefineColumns starts from an empty
        // list.
        mColumns.RemoveAll();
    }
    // Runs after the read, so that stored columns are there to be completed. Called from a
    // constructor, it is this class's version that runs, even for a derived object.
    DefineColumns();
}

VRLUserDizorodHeaderView::~VRLUserDizorodHeaderView()
{
    // Written back when they differ from the ones read or last stored (a close that changed
    // nothing asks nothing of a full disk); a refusal was said by the store.
    try {
        StoreColumnsAtClose();
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing the accounts overview's columns failed\n");
    }
    if (mModule.headerView == this)
        mModule.headerView = nullptr;
}

void VRLUserDizorodHeaderView::StoreColumns()
{
    VRLUserPreferences* groupe = mModule.GetGroupe();
    // Without record sets nothing is stored.
    if (groupe->GetRecordSets() == nullptr)
        return;
    StoreArrayOutsideCommand(groupe->GetPreferencesSet(), kDizorodColumnsRecordId, mColumns);
}

void VRLUserDizorodHeaderView::DefineColumns()
{
    for (const ColumnDefinition& column : kColumns) {
        const Str255 title = Str255::FromStringTable(kTitlesList, column.titleIndex);
        DefineColumn(column.id, column.id == kColumnCompte, column.visibleWhenNew, column.width,
                     column.minWidth, column.maxWidth, title.GetPtr(), column.flags, column.beforeId);
    }
    // A stored layout may still hold this column; it is kept but hidden. An index below 1 means it
    // is absent.
    const int16_t old = IndexOfId(kColumnOldLayout);
    if (old >= 1)
        SetColumnVisible(old, false);
    // The font goes to the module before the fitting, because PrepareCellTextStyle takes the
    // module's font. Fitting to the texts comes before fitting to the width, which shares out the
    // frame with those widths known.
    mModule.SetFontId(GetFontId());
    mModule.SetFontSize(GetFontSize());
    FitColumnsToTexts();
    FitToWidth();
}

void VRLUserDizorodHeaderView::GetColumnTexts(int16_t id, std::vector<Str255>& texts)
{
    if (id == kColumnHistorique) {
        Str255 date;
        // A sample date with two digits for both day and month, so that the column has room for
        // the longer dates.
        DateToPString(MakeDate(28, 12, 2028), date.GetPtr());
        AppendDigitForms(date.GetPtr(), texts);
    } else if (id == kColumnDevise) {
        VRLUserPreferences* groupe = mModule.GetGroupe();
        // Currencies count from 1, and each code the group holds is offered for measuring.
        for (int16_t n = 1; n <= groupe->GetDevisesSet().Count(); ++n) {
            Str255 code;
            VRLUserPreferences::DeviseCodeToPString(groupe->GetNthDeviseCode(n), code.GetPtr());
            texts.push_back(code);
        }
    }
}

void VRLUserDizorodHeaderView::PrepareCellTextStyle(CPGraphicEnv& env)
{
    SetTextStyle(env, mModule.GetFontId(), mModule.GetFontSize(), 0, 0);
}

void VRLUserDizorodHeaderView::FitToWidth()
{
    Rect frame;
    GetFrame(frame);
    // A frame of 100 pixels or less leaves the widths as they are.
    if (frame.right - frame.left > kFitMinimumWidth)
        FitColumns(frame.right - frame.left);
}

CPListWithHeaderView* VRLUserDizorodHeaderView::GetListView()
{
    // Null while no list view is registered with the module.
    return mModule.listView;
}

void VRLUserDizorodHeaderView::ReadColumns(CPStream& stream)
{
    CPListHeaderView::ReadColumns(stream);
    // The columns just read may lack some of the built-in ones, and the module must take over
    // their font.
    DefineColumns();
}

void VRLUserDizorodHeaderView::PrepareTitleStyle(CPGraphicEnv& env, int16_t, int16_t, ConstPStr, uint16_t,
                                                 bool& pressed)
{
    // Titles follow the rows' size up to 12: rows at 9 give titles at 9, rows at 18 give titles at
    // 12.
    SetTextStyle(env, mModule.GetFontId(), std::min(mModule.GetFontSize(), kTitleSizeMaximum), 0, 0);
    pressed = false;
}

void VRLUserDizorodHeaderView::TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start)
{
    CPListHeaderView::TrackColumnResize(env, index, start);
    Rect frame;
    GetFrame(frame);
    // The drag changed one column, so the whole set is fitted to the frame again.
    FitColumns(frame.right - frame.left);
}

bool VRLUserDizorodHeaderView::GetColumnHelpText(int16_t, int16_t id, Str255& text)
{
    // Columns 15 and 16 share the list's help.
    text = id >= 1 && id <= kColumnSauvegarde ? Str255::FromStringTable(kHelpList, id)
                                              : Str255::FromStringTable(kHelpList, 15);
    return true;
}

void VRLUserDizorodHeaderView::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                               void*)
{
    if (messageClass != kMsgClassDizorod || message != kMsgDizorodFontChanged)
        return;
    // Another font or size: the dates and currency codes may need more room.
    if (FitColumnsToTexts())
        FitToWidth();
    // Redrawn even when no width changed, since the titles themselves use the new font.
    RefreshNow();
}
