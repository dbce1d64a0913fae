#pragma once
// A text field that completes what the user types: after each typed character it asks its
// subclass for the candidates of the typed prefix, shows the first with the proposed rest
// selected, steps through them with the up and down arrows, and gives up for good as soon as
// the user edits elsewhere in the field. It completes when it starts empty.

#include "foundation/Str255.h"
#include "ui/dialogs/CPDialogTextItem.h"

class CPDialogAutoTextItem : public CPDialogTextItem {
public:
    CPDialogAutoTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll,
                         int16_t maxLength = kMaxLength);

    // On empties the field and starts again; off leaves the field as it is.
    virtual void SetCompletion(bool on);
    bool IsCompleting() const { return mCompleting; }
    // The subclass's candidates for the prefix; true when there is one at least.
    virtual bool FindMatches(const Str255& prefix);
    virtual int16_t CountMatches() const { return 0; }
    virtual void GetMatch(int16_t index, Str255& text) const;
    virtual void ShowTypedPrefix();
    virtual void ShowMatch(int16_t index);

    const Str255& GetTypedPrefix() const { return mTypedPrefix; }
    int16_t GetMatchIndex() const { return mMatchIndex; }

    bool AcceptKey(int16_t modifiers, uint8_t& key) override;

protected:
    bool mCompleting;
    Str255 mTypedPrefix;
    int16_t mMatchIndex = 0;
};
