/*
 * Ties an item to its owner-drawn control: the item creates a patcher, which installs a paint
 * callback that calls the item's Draw. The callback keeps a bare pointer to the item, so it must
 * not outlive it.
 */
#include "ui/dialogs/CPDialogCustomItem.h"

#include "port/gui/DialogWindow.h"
#include "resources/DialogTemplates.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/CPGraphicEnv.h"

MFCCustomItemPatcher::MFCCustomItemPatcher(CPDialogCustomItem* item, bool subclass)
    : mItem(item), mDialog(item->GetDialog()), mControlId(item->GetControlId())
{
    port::gui::DialogWindow* window = mDialog->GetWindow();
    if (!subclass || !window || !window->HasControl(mControlId) ||
        (window->GetControlStyle(mControlId) & 0xF) != kButtonOwnerDraw)
        return;
    // Each paint draws the whole item through a graphic environment on the control.
    window->SetOwnerDraw(mControlId, [item = mItem](port::gui::DrawContext& context) {
        CPGraphicEnv env;
        InitGraphicEnv(env, &context);
        item->Draw(env);
    });
    mSubclassed = true;
}

MFCCustomItemPatcher::~MFCCustomItemPatcher()
{
    // Removes a callback just when this patcher installed one. The dialog is still used here, so
    // items must be destroyed before it.
    if (mSubclassed && mDialog->GetWindow())
        mDialog->GetWindow()->SetOwnerDraw(mControlId, nullptr);
}

CPDialogCustomItem::CPDialogCustomItem(CPDialog* dialog, int32_t controlId, bool subclass)
    : CPDialogItem(dialog, controlId), mPatcher(std::make_unique<MFCCustomItemPatcher>(this, subclass))
{
}

CPDialogCustomItem::~CPDialogCustomItem()
{
    mPatcher.reset();
}

Rect CPDialogCustomItem::GetLocalBounds() const
{
    const Rect bounds = GetBounds();
    // Bounds of top 10, left 20, bottom 30, right 100 give 0, 0, 20, 80.
    return {0, 0, int16_t(bounds.bottom - bounds.top), int16_t(bounds.right - bounds.left)};
}
