/*
 * Draws the small control at the corner of the list and, on a click, opens a menu of columns, text
 * fonts and sizes, and presentations. The click handler builds the menu in a fixed order and then
 * decodes the chosen position by that same order, so the two halves must change together. The font
 * and size submenus belong to the view and have their check marks set again before each opening.
 */
#include "modules/register/OperationListCornerView.h"

#include "foundation/CPViewServices.h"
#include "foundation/Str255.h"
#include "modules/register/VRLListHeaderView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"

#include <vector>

namespace {

constexpr int16_t kHelpList = 402;
constexpr int16_t kDisplayHelp = 41; // 40241
constexpr int16_t kViewTextsList = 274;
constexpr int16_t kPoliceText = 4;   // 27404 "Police"
constexpr int16_t kTailleText = 5;   // 27405 "Taille"
// Click uses this both as a range and as an offset, so it must equal the number of items appended
// between the columns and the presentations.
constexpr int16_t kTextSubMenus = 3; // the separator, "Police" and "Taille"

} // namespace

OperationListCornerView::OperationListCornerView(port::gui::ViewWindow* parent,
                                                 const port::gui::DeviceRect& frame, uint32_t childId)
    : CPPlacardView(parent, frame, childId), mFontsMenu(std::make_unique<CPTextFontsMenu>()),
      mSizesMenu(std::make_unique<CPTextSizesMenu>())
{
}

// Defined where both menu types are complete, which unique_ptr needs in order to delete them.
OperationListCornerView::~OperationListCornerView() = default;

void OperationListCornerView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    CPPlacardView::Draw(env, frame, update);
    if (IsPrinting())
        return;
    // A small triangle pointing down.
    SetForeColor(env, 0, 0, 0);
    // Line k starts k further right and is 2k shorter: the spans are 6, 4, 2 and 0, the last being
    // the tip.
    for (int16_t k = 0; k < 4; ++k) {
        ::MoveTo(env, int16_t(frame.left + 5 + k), int16_t(frame.top + 6 + k));
        ::LineTo(env, int16_t(frame.left + 5 + k + 6 - 2 * k), int16_t(frame.top + 6 + k));
    }
}

bool OperationListCornerView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kDisplayHelp);
    GetFrame(area);
    return true;
}

bool OperationListCornerView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    CPListHeaderView* header = GetColumnsHeader();
    if (header == nullptr)
        return false;
    CPResourceSet* groupSet = GetGroupPresentations();
    CPResourceSet* compteSet = GetComptePresentations();
    SetCursorById(kCursorArrow);
    CPMenu menu;
    std::vector<int16_t> ids;
    const int32_t count = header->CountColumns();
    for (int16_t index = 1; index <= count; ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header->GetColumnTitleInfo(index, id, visible, title.GetPtr());
        // Skipped columns shift the menu positions, so ids records the listed ones: if only column
        // 2 is skipped, item 2 is column 3, found at ids[1].
        if (id <= 0 || title.GetLength() == 0 || IsNeverShownColumn(id))
            continue;
        menu.AppendItem(title, true, visible);
        ids.push_back(id);
    }
    const auto columns = int16_t(ids.size());
    mFontsMenu->CheckFont(GetListFontId());
    mSizesMenu->CheckSize(GetListFontSize());
    menu.AppendSeparator();
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kPoliceText), 0, mFontsMenu.get());
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTailleText), 0, mSizesMenu.get());
    CPListHeaderView::BuildHeaderMenu(menu, groupSet, compteSet);
    Rect frame;
    GetFrame(frame);
    int16_t menuId = 0, item = 0;
    const int16_t choice = menu.PopUp(0, this, Point{int16_t(frame.bottom - frame.top), 0}, &menuId, &item);
    if (choice <= 0)
        return false;
    // With 5 columns listed, choices 1 to 5 are columns, 6 to 8 the separator and text submenus,
    // and 9 becomes item 1 of the presentations.
    if (choice <= columns) {
        ToggleColumn(ids[size_t(choice - 1)]);
    } else if (choice <= columns + kTextSubMenus) {
        // The position alone cannot tell which font or size was picked, so menuId selects the
        // submenu and item the entry within it.
        if (menuId == CPTextFontsMenu::kMenuId) {
            Str255 name;
            mFontsMenu->GetItemText(item, name);
            ChooseFont(name);
        } else if (menuId == CPTextSizesMenu::kMenuId) {
            ChooseFontSize(mSizesMenu->GetSize(item));
        }
    } else {
        bool origin = false;
        // Placed as the program's dialogs are: centred.
        Point position{-1, -1};
        if (CPListHeaderView::DoHeaderMenuChoice(*header, groupSet, compteSet,
                                                 int16_t(choice - columns - kTextSubMenus), nullptr, origin,
                                                 position))
            PresentationApplied(*header, origin);
    }
    // Reached after each kind of choice, even when DoHeaderMenuChoice gave false. Only a missing
    // header or a menu closed without a choice skips it.
    header->ColumnsChosen();
    return false;
}
