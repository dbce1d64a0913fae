#pragma once
// The program's object for one control of a CPDialog: bound to the control's id for its whole
// life (a newer item on the same id hides it until destroyed), it gives the control its
// behaviour: value, key filter, whether a hit on it ends the dialog, validation and drawing.
// Callers own items as locals built after the dialog and destroyed before it.

#include "foundation/Rect.h"
#include "ui/dialogs/CPDialogMessage.h"

#include <cstdint>

class CPDialog;
struct CPGraphicEnv;
class Str255;

class CPDialogItem {
public:
    CPDialogItem(CPDialog* dialog, int32_t controlId);
    virtual ~CPDialogItem();
    CPDialogItem(const CPDialogItem&) = delete;
    CPDialogItem& operator=(const CPDialogItem&) = delete;

    CPDialog* GetDialog() const { return mDialog; }
    // Makes this item's id the dialog's item hit.
    void ReportHit();
    bool HasControl() const { return mHasControl; }

    virtual int32_t GetControlId() const { return mControlId; }
    virtual Rect GetBounds() const;
    virtual void SetBounds(const Rect& bounds);
    virtual void MoveBy(int16_t dh, int16_t dv);
    virtual void OnMoved(int16_t, int16_t) {}
    virtual void Hide();
    virtual void OnHidden() {}
    virtual void Show();
    virtual void OnShown() {}
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const;
    virtual void SetActive(bool) {}
    virtual bool IsActive() const;
    virtual void SetEnabled(bool) {}
    virtual bool IsEnabled() const;
    virtual void Draw(CPGraphicEnv& env);
    virtual void Invalidate();
    virtual bool HasFocus() const;
    virtual void Click(int32_t, int32_t, int32_t) {}
    virtual bool IsMarked() const { return mMarked; }
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    // Modifiers Shift 4, right button 2, Ctrl 8; a filter may change its copy of the key.
    virtual bool AcceptKey(int16_t modifiers, uint8_t& key);
    virtual void OnKey(uint8_t, int16_t) {}
    virtual bool EndsDialog();
    virtual void OnWheel(int32_t, bool, int32_t, int32_t) {}
    virtual bool IsChanged() const { return mChanged; }
    virtual void SetChanged(bool changed) { mChanged = changed; }
    // True when the value may be accepted; otherwise the message to show.
    virtual bool Validate(Str255& message);
    virtual CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message);
    virtual bool HandleMessage(const CPDialogMessage&) { return false; }

protected:
    CPDialog* mDialog;
    CPDialogItem* mPreviousItem;
    int32_t mControlId;
    bool mChanged = false;
    bool mMarked = false;
    bool mHasControl = false;
};
