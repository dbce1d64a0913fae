#pragma once
// The criterion items of the selection dialog 1006. An item is no dialog item: it holds one
// criterion of the mask, gives its row's name and summary, and while its row is the one edited
// shows its row of controls under the list, binds dialog items to them for the length of the
// edit and runs the dialog's hit loop. This file holds the base, the label, the status and the
// search items; the range items are in VRLSelMaskLimitItem.h, the list items in VRLSelMaskListItem.h.

#include "foundation/Str255.h"

#include <cstdint>

class CPDialogCheckBox;
class CPDialogComboItem;
class CPDialogControlItem;
class CPDialogPopUpItem;
class CPDialogTextItem;
class CPVariablesProvider;
class VRLSelectionMaskDialog;

class VRLSelectionMaskItem {
public:
    // Results of one turn of the edit loop.
    static constexpr int16_t kEditEnded = 0;   // the edit is over: the hit tells why
    static constexpr int16_t kEditReset = 1;   // the item was reset: the controls follow
    static constexpr int16_t kEditChanged = 2; // the controls may have changed: read them back
    static constexpr int16_t kStyleBold = 1;
    static constexpr int16_t kStyleItalic = 4;
    // The list of the row names (36502 "Libellé" ...).
    static constexpr int16_t kRowNamesList = 365;

    // Takes the next index of the dialog (its row) and loads the name, text list x 100 + index.
    VRLSelectionMaskItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, int16_t textStyle);
    virtual ~VRLSelectionMaskItem();
    VRLSelectionMaskItem(const VRLSelectionMaskItem&) = delete;
    VRLSelectionMaskItem& operator=(const VRLSelectionMaskItem&) = delete;

    virtual const Str255& GetName() { return mName; }
    // Empty when the criterion restricts nothing; `width` is the room in pixels.
    virtual Str255& GetSummary(Str255& summary, int16_t width);
    virtual int16_t GetTextStyle() const { return mTextStyle; }
    // Edits the criterion until the user leaves the row; answers the hit that ended the edit:
    // 1, 2, 3, 4, 5 (another row), 6 (a stored selection chosen) or 40.
    virtual int32_t Edit();
    virtual int16_t RunEditLoop(int32_t& hit);
    virtual void UpdateControls() {}
    // True when the hit ends the edit.
    virtual bool HandleHit(int32_t hit);
    // Back to no restriction.
    virtual void Reset() = 0;
    // The keyboard focus to the row's main control.
    virtual void Focus() = 0;

    int16_t GetIndex() const { return mIndex; }

protected:
    VRLSelectionMaskDialog* mDialog;
    Str255 mName;
    int16_t mTextStyle;
    int16_t mIndex;
};

// "Libellé": alternatives joined by one connector, "et" or "ou". In the item they are separated
// by '&' or '|'; in the mask by kLabelSeparator.
class VRLSelMaskLibelleItem : public VRLSelectionMaskItem {
public:
    VRLSelMaskLibelleItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index);

    // The mask's leading field is not the item's.
    void SetCriterion(int16_t labelMode, uint8_t connector, const uint8_t* pattern);
    // The «variables» of the pattern are expanded with `variables` (none keeps them).
    void GetCriterion(uint8_t& connector, uint8_t* pattern, CPVariablesProvider* variables) const;

    Str255& GetSummary(Str255& summary, int16_t width) override;
    int32_t Edit() override;
    bool HandleHit(int32_t hit) override;
    void Reset() override;
    void Focus() override;

    bool IsOr() const { return mOr; }
    const Str255& GetPattern() const { return mPattern; }

private:
    uint8_t CurrentSeparator() const { return mOr ? '|' : '&'; }
    void SetConnectorCaption();

    bool mOr = false;
    Str255 mPattern;
    Str255 mProposedWord;
    CPDialogTextItem* mField = nullptr;
    CPDialogPopUpItem* mConnector = nullptr;
    CPDialogControlItem* mConnectorButton = nullptr;
};

// Up to three states shown as check boxes; all set restricts nothing.
class VRLSelMaskStateItem : public VRLSelectionMaskItem {
public:
    VRLSelMaskStateItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, int16_t count);

    void SetCriterion(bool a, bool b, bool c);
    void GetCriterion(uint8_t* a, uint8_t* b, uint8_t* c) const;

    Str255& GetSummary(Str255& summary, int16_t width) override;
    int32_t Edit() override;
    void Reset() override;
    void Focus() override {}

protected:
    int16_t mCount;
    bool mStates[3] = {true, true, true};
    bool mDefaults[3] = {true, true, true};
    Str255 mLabels[3];
};

// "Statut": "Prévu", "Engagé", "Pointé".
class VRLSelMaskStatusOpItem : public VRLSelMaskStateItem {
public:
    VRLSelMaskStatusOpItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index);
};

// "Recherche": where the caller applies the result (list 40) and whether split lines are searched.
class VRLSelMaskSearchItem : public VRLSelectionMaskItem {
public:
    VRLSelMaskSearchItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index);

    Str255& GetSummary(Str255& summary, int16_t width) override;
    int32_t Edit() override;
    void Reset() override;
    void Focus() override;

    void SetListModes(bool on) { mListModes = on; }
    void SetSplitOption(bool on) { mSplitOption = on; }
    int16_t GetSearchMode() const { return mSearchMode; }
    void SetSearchMode(int16_t mode) { mSearchMode = mode; }
    bool GetSplitLines() const { return mSplitLines; }
    void SetSplitLines(bool on) { mSplitLines = on; }

private:
    // The combo's entry, kept away from the list's modes while they are not offered.
    int16_t ReadMode(const CPDialogComboItem& combo) const;

    bool mListModes = false;
    bool mSplitOption = true;
    int16_t mSearchMode = 1;
    bool mSplitLines = true;
};
