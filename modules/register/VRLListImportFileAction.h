#pragma once
// The import of one file into the register's account, undone as one step ("Annuler Importer"):
// a ".QIF" file (or a ".TXT" named "….qif.txt") through the QIF reader, another account's
// ".CPT" file, a ".TXT" text of operations through the column dialog. A ".XMD" transfer text is
// the account's own import and leaves nothing to undo. A failure part-way leaves the action
// with what it added, so Undo removes it.

#include "foundation/CPFileSpec.h"
#include "modules/register/VRLCompteListImportAction.h"

class CPImportDialog;

class VRLListImportFileAction : public VRLCompteListImportAction {
public:
    VRLListImportFileAction(VRLCompteList& list, const CPFileSpec& file);

    // By the file's type, upper-cased: true when something undoable was imported.
    bool DoCommand() override;

    // The name part (without its type) longer than 4 characters and ending with ".qif", any case.
    virtual bool IsQifName(const CPFileSpec& file);
    virtual bool IsTransferFile(const CPFileSpec& file);
    // The column dialog over the file's first line, then the rows; false on cancel.
    virtual bool ImportTextFile(const CPFileSpec& file);
    virtual bool ImportQifFile(const CPFileSpec& file);
    // The account's transfer-text import: nothing to undo, always false.
    virtual bool ImportTransferFile(const CPFileSpec& file);
    // The other account read through its file pair, the reader living for this call; the
    // register's own account (through any path), a file missing its ".RSC", held by another
    // opener or beside a group of its name is refused naming it before anything is added. A pair
    // of the account's own identity (what it kept aside, "<name> (conservé)") gives only what the
    // account lacks (`ImportKeptAside`).
    virtual bool ImportCompteFile(const CPFileSpec& file);

    // The column dialog, built by ImportTextFile; a test overrides it to answer.
    virtual bool RunTextDialog(CPImportDialog& dialog, int16_t recordCount, CPTabCrStream& text);

protected:
    const CPFileSpec& GetFile() const { return mFile; }

private:
    CPFileSpec mFile;
};
