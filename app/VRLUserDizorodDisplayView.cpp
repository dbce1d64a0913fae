/*
 * Builds one popup menu out of column toggles, font and size submenus and the stored layouts, then
 * works out from the result which part was used. Column changes go to the header view, while font
 * and size go to the module. Nothing happens until a header view has registered with the module.
 * The submenus are members, reused from click to click, with their check marks renewed before the
 * menu opens.
 */
#include "app/VRLUserDizorodDisplayView.h"

#include "app/VRLUserDizorod.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "foundation/CPResourceSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

#include <vector>

namespace {

constexpr int16_t kHelpList = 401;
constexpr int16_t kTextDisplayHelp = 16; // 40116
constexpr int16_t kViewTextsList = 274;
constexpr int16_t kTextPolice = 4; // 27404
constexpr int16_t kTextTaille = 5; // 27405

} // namespace

VRLUserDizorodDisplayView::VRLUserDizorodDisplayView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                                                     const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPPlacardView(window, rect, paneId), mModule(module), mFonts(std::make_unique<CPTextFontsMenu>()),
      mSizes(std::make_unique<CPTextSizesMenu>())
{
    mModule.displayView = this;
}

VRLUserDizorodDisplayView::~VRLUserDizorodDisplayView()
{
    if (mModule.displayView == this)
        mModule.displayView = nullptr;
}

void VRLUserDizorodDisplayView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    CPPlacardView::Draw(env, frame, update);
    DrawDownTriangle(env, int16_t(frame.left + 4), int16_t(frame.top + 6), 7);
}

bool VRLUserDizorodDisplayView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    VRLUserDizorodHeaderView* header = mModule.headerView;
    if (header == nullptr)
        return true;
    CPMenu menu;
    // Ids of the columns in menu order, filled in step with the menu: row n toggles columns[n -
    // 1].
    std::vector<int16_t> columns;
    const int32_t count = header->CountColumns();
    for (int16_t index = 1; index <= count; ++index) {
        int16_t id = 0, width = 0, minWidth = 0, maxWidth = 0;
        bool visible = false;
        uint16_t flags = 0;
        Str255 title;
        header->GetColumnInfo(index, id, visible, width, minWidth, maxWidth, title.GetPtr(), flags);
        // Untitled columns, the account column and the old layout column get no row, so they can't
        // be toggled here and a row number differs from a column index.
        if (id <= 0 || title.GetLength() == 0 || id == kColumnCompte || id == kColumnOldLayout)
            continue;
        menu.AppendItem(title, true, visible);
        columns.push_back(id);
    }
    mFonts->CheckFont(mModule.GetFontId());
    mSizes->CheckSize(mModule.GetFontSize());
    menu.AppendSeparator();
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTextPolice), 0, mFonts.get());
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTextTaille), 0, mSizes.get());
    VRLUserRecordSets* sets = mModule.GetGroupe()->GetRecordSets();
    // Null when the group has no record sets; the header's menu functions are then called without
    // layouts.
    CPResourceSet* layouts = sets != nullptr ? static_cast<CPResourceSet*>(sets->columns.get()) : nullptr;
    CPListHeaderView::BuildHeaderMenu(menu, layouts, nullptr);

    Rect frame;
    GetFrame(frame);
    int16_t menuId = 0;
    int16_t item = 0;
    const int16_t chosen = menu.PopUp(0, this, Point{frame.bottom, 1}, &menuId, &item);
    if (chosen <= 0)
        return true;
    // Rows 1 to k are columns, and k + 1 to k + 3 the separator and the two submenus. The header's
    // own rows follow: with 13 columns, row 17 is its choice 1.
    const auto k = int16_t(columns.size());
    if (chosen <= k) {
        // The id is turned back into an index here, since the header addresses its columns by
        // position.
        const int16_t index = header->IndexOfId(columns[size_t(chosen - 1)]);
        header->SetColumnVisible(index, !header->IsColumnVisible(index));
        header->FitToWidth();
        header->RefreshNow();
        header->RefreshListView();
    } else if (menuId == CPTextFontsMenu::kMenuId) {
        Str255 face;
        mFonts->GetItemText(item, face);
        mModule.SetFontName(face.GetPtr());
    } else if (menuId == CPTextSizesMenu::kMenuId) {
        mModule.SetFontSize(mSizes->GetSize(item));
    } else if (chosen > k + 3) {
        bool origin = false;
        // Stays at -1, -1 when the group remembers no window position.
        Point position{-1, -1};
        WindowPosition* remembered = mModule.GetGroupe()->GetWindowPosition1();
        if (remembered != nullptr)
            position = Point{int16_t(remembered->v), int16_t(remembered->h)};
        if (CPListHeaderView::DoHeaderMenuChoice(*header, layouts, nullptr, int16_t(chosen - (k + 3)),
                                                 nullptr, origin, position)) {
            // The columns are emptied first, so that DefineColumns builds them from the built-in
            // table instead of completing the present ones.
            if (origin)
                header->RemoveAllColumns();
            header->DefineColumns();
            header->RefreshNow();
            header->RefreshListView();
        }
    }
    // Reached after font, size and layout choices too, but not when the menu was dismissed.
    header->ColumnsChosen();
    return true;
}

bool VRLUserDizorodDisplayView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kTextDisplayHelp);
    GetFrame(area);
    return true;
}
