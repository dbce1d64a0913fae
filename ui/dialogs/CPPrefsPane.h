#pragma once
// One pane of a preferences dialog: it owns the controls pane id × 100 + 1 to + 99 of the
// dialog's template, registers itself with the dialog when built, runs while shown and saves its
// changes after OK. Its creator owns and destroys it, after the dialog's run.

#include "foundation/Str255.h"

#include <cstdint>

class CPPrefsDialog;

class CPPrefsPane {
public:
    static constexpr uint8_t kNameMax = 31;

    CPPrefsPane(CPPrefsDialog* dialog, const Str255& name, int16_t paneId, int32_t reference,
                const Str255& title);
    CPPrefsPane(CPPrefsDialog* dialog, int16_t nameList, int16_t nameIndex, int16_t paneId, int32_t reference,
                int16_t titleList, int16_t titleIndex);
    virtual ~CPPrefsPane() = default;
    CPPrefsPane(const CPPrefsPane&) = delete;
    CPPrefsPane& operator=(const CPPrefsPane&) = delete;

    int16_t GetPaneId() const { return mPaneId; }
    int32_t GetReference() const { return mReference; }
    const Str255& GetName() const { return mName; }
    const Str255& GetTitle() const { return mTitle; }
    CPPrefsDialog* GetDialog() const { return mDialog; }

    virtual bool CanRestoreDefaults() { return false; }
    virtual bool CanRevert() { return false; }
    virtual void SetModified(bool modified) { mModified = modified; }
    virtual bool IsModified() { return mModified; }
    virtual void SaveChanges() {}
    // Runs the pane until a hit ends it and answers that hit. `request` comes from the dialog's
    // caller for the first pane run, null afterwards.
    virtual int32_t Run(int16_t idBase, const void* request);

private:
    CPPrefsDialog* mDialog;
    int16_t mPaneId;
    int32_t mReference;
    Str255 mName;
    Str255 mTitle;
    bool mModified = false;
};
