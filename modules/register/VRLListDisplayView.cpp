#include "modules/register/VRLListDisplayView.h"

#include "foundation/CPViewServices.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListHeaderView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

#include <vector>

namespace {

constexpr int16_t kHelpList = 402;
constexpr int16_t kDisplayHelp = 41; // 40241
constexpr int16_t kViewTextsList = 274;
constexpr int16_t kPoliceText = 4; // 27404 "Police"
constexpr int16_t kTailleText = 5; // 27405 "Taille"

} // namespace

VRLListDisplayView::VRLListDisplayView(VRLCompte* compte, VRLCompteList* module,
                                       port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                                       uint32_t childId)
    : CPPlacardView(parent, frame, childId), mCompte(compte), mModule(module),
      mFontsMenu(std::make_unique<CPTextFontsMenu>()), mSizesMenu(std::make_unique<CPTextSizesMenu>())
{
    module->displayView = this;
}

VRLListDisplayView::~VRLListDisplayView()
{
    if (mModule->displayView == this)
        mModule->displayView = nullptr;
}

void VRLListDisplayView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    CPPlacardView::Draw(env, frame, update);
    if (IsPrinting())
        return;
    SetForeColor(env, 0, 0, 0);
    for (int16_t k = 0; k < 4; ++k) {
        ::MoveTo(env, int16_t(frame.left + 5 + k), int16_t(frame.top + 6 + k));
        ::LineTo(env, int16_t(frame.left + 5 + k + 6 - 2 * k), int16_t(frame.top + 6 + k));
    }
}

bool VRLListDisplayView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kDisplayHelp);
    GetFrame(area);
    return true;
}

bool VRLListDisplayView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    VRLListHeaderView* header = mModule->headerView;
    if (header == nullptr)
        return false;
    SetCursorById(kCursorArrow);
    CPMenu menu;
    std::vector<int16_t> indexes;
    const int32_t count = header->CountColumns();
    for (int16_t index = 1; index <= count; ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header->GetColumnTitleInfo(index, id, visible, title.GetPtr());
        if (id <= 0 || title.GetLength() == 0 || IsNeverShownColumn(id))
            continue;
        Str255 shown = title;
        menu.AppendItem(shown, true, visible);
        indexes.push_back(index);
    }
    const auto k = int16_t(indexes.size());
    mFontsMenu->CheckFont(mModule->GetListFont());
    mSizesMenu->CheckSize(mModule->GetListFontSize());
    menu.AppendSeparator();
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kPoliceText), 0, mFontsMenu.get());
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTailleText), 0, mSizesMenu.get());
    VRLUserRecordSets* groupSets = CurrentGroupe != nullptr ? CurrentGroupe->GetRecordSets() : nullptr;
    CPResourceSet* groupSet = groupSets != nullptr ? groupSets->listColumns.get() : nullptr;
    CPResourceSet* compteSet = &mCompte->GetListColumnsSet();
    CPListHeaderView::BuildHeaderMenu(menu, groupSet, compteSet);
    Rect frame;
    GetFrame(frame);
    int16_t menuId = 0, item = 0;
    const int16_t choice = menu.PopUp(0, this, Point{int16_t(frame.bottom - frame.top), 0}, &menuId, &item);
    if (choice <= 0)
        return false;
    if (choice <= k) {
        header->ToggleColumnById(header->GetColumnId(indexes[size_t(choice - 1)]));
        return false;
    }
    if (choice <= k + 3) {
        if (menuId == CPTextFontsMenu::kMenuId) {
            Str255 name;
            mFontsMenu->GetItemText(item, name);
            mModule->SetListFontByName(name);
        } else if (menuId == CPTextSizesMenu::kMenuId) {
            mModule->SetListFontSize(mSizesMenu->GetSize(item));
        }
        return false;
    }
    bool origin = false;
    Point position{};
    if (!CPListHeaderView::DoHeaderMenuChoice(*header, groupSet, compteSet, int16_t(choice - k - 3), nullptr,
                                              origin, position))
        return false;
    if (origin) {
        mModule->SetListFont(1);
        mModule->SetListFontSize(9);
        header->RemoveAllColumns();
    }
    header->InitColumns();
    return false;
}
