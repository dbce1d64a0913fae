#pragma once
// The items of the assistant's pages. Each takes the next free control of its pool, places it by
// anchor codes relative to the page, the layout cursor or the item placed before it, and builds
// its dialog item there; destroyed in the reverse order of creation, it gives the control back.

#include "foundation/Rect.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogControlItem.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogRadioButton.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include <cstdint>

class CPUserAssistant;
enum class CPAssistPool : uint8_t;

// Where an item goes: horizontal code, offset and width, vertical code, offset and height.
// Horizontal codes 1-4 are relative to the page, 7-9 to the layout cursor, 12-14 and 17-18 to the
// reference rectangle; vertical codes 1, 2, 5, 6 to the page, 7, 10, 11 to the cursor (10 and 11
// move it), 12, 15, 16, 19, 20 to the reference.
struct CPAssistPlacement {
    int16_t hCode;
    int16_t hOffset;
    int16_t width;
    int16_t vCode;
    int16_t vOffset;
    int16_t height;
};

class CPUserAssistantItem {
public:
    // Computes the rectangle, makes it the assistant's reference, moves the cursor for codes 10 and
    // 11, then sizes and shows the control. A code without meaning for its axis raises a
    // CPException naming it.
    void Place(CPUserAssistant* assistant, int32_t controlId, const CPAssistPlacement& placement);
    static Rect Compute(const Rect& page, Rect& cursor, const Rect& reference,
                        const CPAssistPlacement& placement);

    int32_t GetAssistControlId() const { return mAssistId; }
    const Rect& GetPlacedRect() const { return mRect; }

protected:
    // Takes the control from the pool and places it; on failure the control goes back.
    CPUserAssistantItem(CPUserAssistant* assistant, CPAssistPool pool, const CPAssistPlacement& placement);
    ~CPUserAssistantItem();
    CPUserAssistantItem(const CPUserAssistantItem&) = delete;
    CPUserAssistantItem& operator=(const CPUserAssistantItem&) = delete;

    CPUserAssistant* mAssistant;
    CPAssistPool mPool;
    int32_t mAssistId = 0;
    Rect mRect;
};

class CPUserAssistStaticText : public CPUserAssistantItem, public CPDialogStaticTextItem {
public:
    CPUserAssistStaticText(CPUserAssistant* assistant, const CPAssistPlacement& placement);
    CPUserAssistStaticText(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                           const Str255& text);
};

// The explanation under the assistant's title: as tall as its text's lines need (never below its
// placed height), the page's items following below its last line. The assistant calls Reset
// before each page.
class CPUserAssistExplanation : public CPUserAssistStaticText {
public:
    using CPUserAssistStaticText::CPUserAssistStaticText;

    // Sets the text, fits the box to it and moves the layout cursor by the change.
    void SetText(const Str255& text);
    // Back to the placed height; the cursor is left alone (the assistant resets it itself).
    void Reset();

private:
    int16_t mExtra = 0;
};

class CPUserAssistEditText : public CPUserAssistantItem, public CPDialogTextItem {
public:
    CPUserAssistEditText(CPUserAssistant* assistant, const CPAssistPlacement& placement, const Str255& text,
                         bool selectAll);
};

class CPUserAssistDateEditText : public CPUserAssistantItem, public CPDialogDateTextItem {
public:
    CPUserAssistDateEditText(CPUserAssistant* assistant, const CPAssistPlacement& placement, int32_t date,
                             bool unused, bool selectAll);
};

class CPUserAssistNumEditText : public CPUserAssistantItem, public CPDialogNumTextItem {
public:
    CPUserAssistNumEditText(CPUserAssistant* assistant, const CPAssistPlacement& placement, double value,
                            int16_t decimals, bool groupThousands, bool selectAll);
};

class CPUserAssistLongEditText : public CPUserAssistantItem, public CPDialogLongTextItem {
public:
    CPUserAssistLongEditText(CPUserAssistant* assistant, const CPAssistPlacement& placement, int32_t value,
                             bool selectAll);
};

class CPUserAssistButton : public CPUserAssistantItem, public CPDialogControlItem {
public:
    CPUserAssistButton(CPUserAssistant* assistant, const CPAssistPlacement& placement, const Str255& caption);
};

class CPUserAssistRadioBtn : public CPUserAssistantItem, public CPDialogRadioButton {
public:
    // `position` from 1 within a group of `groupSize` consecutive radio buttons.
    CPUserAssistRadioBtn(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                         const Str255& caption, int16_t position, int16_t groupSize, bool selected);
};

class CPUserAssistCheckBox : public CPUserAssistantItem, public CPDialogCheckBox {
public:
    CPUserAssistCheckBox(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                         const Str255& caption, bool checked);
};

class CPUserAssistList : public CPUserAssistantItem, public CPDialogTextListItem {
public:
    CPUserAssistList(CPUserAssistant* assistant, const CPAssistPlacement& placement, int32_t value);
};

class CPUserAssistPopUp : public CPUserAssistantItem, public CPDialogPopUpItem {
public:
    // Built on a list the application does not serve: it starts empty.
    static constexpr int16_t kEmptyListId = 51;

    CPUserAssistPopUp(CPUserAssistant* assistant, const CPAssistPlacement& placement);
};
