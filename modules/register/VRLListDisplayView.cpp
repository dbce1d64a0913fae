/*
 * Connects the corner box's display menu to the register. The base class calls these overrides to
 * learn the current columns, font and stored presentations, then to carry out what was chosen.
 * Nothing is kept here: font changes go to the module and column changes to its header view, which
 * may be absent.
 */
#include "modules/register/VRLListDisplayView.h"

#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListHeaderView.h"

VRLListDisplayView::VRLListDisplayView(VRLCompte* compte, VRLCompteList* module,
                                       port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                                       uint32_t childId)
    : OperationListCornerView(parent, frame, childId), mCompte(compte), mModule(module)
{
    module->displayView = this;
}

VRLListDisplayView::~VRLListDisplayView()
{
    // Cleared only if the module still points at this view, so a replacement is left in place.
    if (mModule->displayView == this)
        mModule->displayView = nullptr;
}

CPListHeaderView* VRLListDisplayView::GetColumnsHeader()
{
    return mModule->headerView;
}

int16_t VRLListDisplayView::GetListFontId()
{
    return mModule->GetListFont();
}

int16_t VRLListDisplayView::GetListFontSize()
{
    return mModule->GetListFontSize();
}

CPResourceSet* VRLListDisplayView::GetGroupPresentations()
{
    // Null when no group is open or it has no record sets; the account's own presentations do not
    // depend on it.
    VRLUserRecordSets* groupSets = CurrentGroupe != nullptr ? CurrentGroupe->GetRecordSets() : nullptr;
    return groupSets != nullptr ? groupSets->listColumns.get() : nullptr;
}

CPResourceSet* VRLListDisplayView::GetComptePresentations()
{
    return &mCompte->GetListColumnsSet();
}

void VRLListDisplayView::ToggleColumn(int16_t id)
{
    if (mModule->headerView != nullptr)
        mModule->headerView->ToggleColumnById(id);
}

void VRLListDisplayView::ChooseFont(const Str255& name)
{
    mModule->SetListFontByName(name);
}

void VRLListDisplayView::ChooseFontSize(int16_t size)
{
    mModule->SetListFontSize(size);
}

void VRLListDisplayView::PresentationApplied(CPListHeaderView& header, bool origin)
{
    // Returning to the origin resets the font to 1 and the size to 9 and empties the header. This
    // must come before InitColumns below, which sets up the columns again.
    if (origin) {
        mModule->SetListFont(1);
        mModule->SetListFontSize(9);
        header.RemoveAllColumns();
    }
    if (mModule->headerView != nullptr)
        mModule->headerView->InitColumns();
}
