/*
 * Draws a small button with a triangle and, on a click, builds a popup menu from the header's
 * current columns, the font and size lists and the general header commands. The choice is then
 * passed on: columns to the header view, font and size to the module. The menu is rebuilt at each
 * click, so its check marks follow the current state.
 */
#include "modules/statements/views/VRLTelDataDisplayView.h"

#include "foundation/Str255.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/views/VRLTelDataHeaderView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/ShapeDrawing.h"

#include <vector>

namespace {

constexpr int16_t kViewTextsList = 274;
constexpr int16_t kTextPolice = 4; // 27404
constexpr int16_t kTextTaille = 5; // 27405
constexpr int16_t kDefaultSize = 12;

} // namespace

VRLTelDataDisplayView::VRLTelDataDisplayView(VRLCompte*, VRLCompteTel* module, port::gui::ViewWindow* parent,
                                             const port::gui::DeviceRect& frame, uint32_t childId)
    : CPPlacardView(parent, frame, childId), mModule(module), mFonts(std::make_unique<CPTextFontsMenu>()),
      mSizes(std::make_unique<CPTextSizesMenu>())
{
    mModule->SetEntriesDisplayView(this);
}

VRLTelDataDisplayView::~VRLTelDataDisplayView()
{
    mModule->SetEntriesDisplayView(nullptr);
}

void VRLTelDataDisplayView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    CPPlacardView::Draw(env, frame, update);
    if (!IsPrinting())
        DrawDownTriangle(env, int16_t(frame.left + 5), int16_t(frame.top + 6), 7);
}

bool VRLTelDataDisplayView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    auto* header = static_cast<VRLTelDataHeaderView*>(mModule->GetEntriesHeaderView());
    if (header == nullptr)
        return false;
    CPMenu menu;
    // Holds the column id behind each menu item. Columns without a title, such as the empty one,
    // are left out, so an item's position cannot serve as a column index.
    std::vector<int16_t> columns;
    const int32_t count = header->CountColumns();
    for (int16_t index = 1; index <= count; ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header->GetColumnTitleInfo(index, id, visible, title.GetPtr());
        if (id <= 0 || title.GetLength() == 0)
            continue;
        menu.AppendItem(title, true, visible);
        columns.push_back(id);
    }
    mFonts->CheckFont(mModule->GetEntriesFont());
    mSizes->CheckSize(mModule->GetEntriesFontSize());
    menu.AppendSeparator();
    // The submenus are members of the view and not locals, so they outlive the menu that receives
    // their plain pointers.
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTextPolice), 0, mFonts.get());
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTextTaille), 0, mSizes.get());
    CPListHeaderView::BuildHeaderMenu(menu, nullptr, nullptr);

    Rect frame;
    GetFrame(frame);
    int16_t menuId = 0, item = 0;
    const int16_t chosen = menu.PopUp(0, this, Point{int16_t(frame.bottom - frame.top), 1}, &menuId, &item);
    if (chosen <= 0)
        return false;
    const auto n = int16_t(columns.size());
    // With n columns, the separator is item n + 1, the two submenus n + 2 and n + 3, and the
    // header commands start at n + 4. For n = 6, item 10 is therefore passed on as header command
    // 1. An entry added above must change this offset.
    if (chosen <= n) {
        header->ToggleColumnById(columns[size_t(chosen - 1)]);
        header->FitToWidth();
        header->RefreshNow();
        header->RefreshListView();
    } else if (menuId == CPTextFontsMenu::kMenuId) {
        Str255 face;
        mFonts->GetItemText(item, face);
        mModule->SetEntriesFontByName(face.GetPtr());
    } else if (menuId == CPTextSizesMenu::kMenuId) {
        const int16_t size = mSizes->GetSize(item);
        // A size of 0 or less from the menu falls back to 12.
        mModule->SetEntriesFontSize(size > 0 ? size : kDefaultSize);
    } else if (chosen > n + 3) {
        bool origin = false;
        Point position{-1, -1};
        if (CPListHeaderView::DoHeaderMenuChoice(*header, nullptr, nullptr, int16_t(chosen - (n + 3)),
                                                 nullptr, origin, position) &&
            origin) {
            // Runs only when the header command asked for the original layout through the origin
            // flag.
            header->ResetColumns();
            header->RefreshNow();
            header->RefreshListView();
        }
    }
    header->ColumnsChosen();
    return false;
}
