#pragma once
// Operations pasted from the clipboard (57637) or dropped on the register's grid, read as
// tab-separated text through the import's row loop. Both are undone as one step ("Annuler
// Coller", "Annuler Déposer"). A failure part-way is shown and the action kept, so Undo removes
// the operations added before it.

#include "modules/register/VRLCompteListImportAction.h"

class CPImExStructure;
class CPStream;

// Without Shift the paste asks 35329 and reads the default 18 columns; with Shift the import
// dialog "Format de collage" links the columns, its confirming button reading "Coller".
class VRLListPasteAction : public VRLCompteListImportAction {
public:
    explicit VRLListPasteAction(VRLCompteList& list);
    bool DoCommand() override;
    // Reads the clipboard again and imports it through the mapping, the first line included.
    // A failure is shown here; the answer then tells whether anything was added before it.
    virtual bool PasteWithMapping(const CPImExStructure& mapping);
};

// The dropped text, read with the default columns without a question. The stream is the
// caller's and is used only during Do.
class VRLListDropAction : public VRLCompteListImportAction {
public:
    VRLListDropAction(VRLCompteList& list, CPStream& text);
    bool DoCommand() override;

private:
    CPStream& mText;
};
