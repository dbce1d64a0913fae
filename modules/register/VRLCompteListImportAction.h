#pragma once
// The register's import of operations from outside, shared by paste, drop and the file import:
// tab-separated text read once, line by line, through a column mapping; each operation line is
// followed by as many split-line lines as its "Nbr de sous-opérations" says. Every operation
// and split line goes through the change log, so one Undo takes the whole import back.

#include "foundation/FourCharCode.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/register/VRLListActions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPDataStructure;
class CPFormattedStream;
class CPImExStructure;
class CPImportDialog;
class CPStream;
class CPTabCrStream;
class VRLCompteReader;
struct CPFileSpec;
struct OperationRecord;

// The import dialog over the text's first line, offering the descriptor's fields: a column named
// like a field is linked to it (the first line then names the columns).
void PrepareImportDialog(CPImportDialog& dialog, const CPDataStructure& description, CPTabCrStream& text);

// Whether the text, read with the default mapping as a drop reads it, would add an operation: a
// line holds text and no operation line's date fails to read (which refuses the whole text).
bool TabTextAddsOperations(VRLCompte& compte, CPStream& stream);

class VRLCompteListImportAction : public VRLCompteListAction {
public:
    VRLCompteListImportAction(VRLCompteList& list, int16_t undoList, int16_t undoIndex, int16_t redoList,
                              int16_t redoIndex);

    bool DoCommand() override { return false; }
    // An import stopped by a failure of the account (its limit) is taken back whole and says so.
    bool TakenBackWhenStopped() const override { return true; }

    // The text with the default mapping: column n fills operation field n (1 to 18). True when
    // something was added.
    virtual bool ImportTabText(CPStream& stream, bool titles);
    // The row loop over any field stream. Line ends are CR, CR LF or LF; the first line gives
    // the column count; with `titles` it is not imported. A field that does not convert is
    // reported and keeps its default, and the line is still added. A failure of the account
    // goes on to the caller, the lines added before staying in the log (which
    // `PostCompteAction` then takes back).
    virtual bool ImportRows(const CPImExStructure& mapping, CPFormattedStream& stream, bool titles);
    // A QIF text, read whole first: a date that reads in neither order or an amount that does
    // not read (each named with its line) refuses the text with nothing added. Amounts follow the
    // group's decimals and may name the account's currency only. False, nothing added, for a
    // text without bank transactions; GetQifSectionTypes then says which sections it holds.
    // Dates are read month first when `monthFirst` is set.
    virtual bool ImportQif(CPTabCrStream& stream, bool monthFirst);
    // The section types ("!Type:" values, trimmed) the last QIF text held, in their order, each once.
    const std::vector<std::string>& GetQifSectionTypes() const { return mQifSectionTypes; }
    // The currency the amounts of the text the row loop reads are in: a list's own copy names
    // the one it was written in (CopiedTextCurrency); any other text counts in the account's.
    // Amounts of another currency are converted as the account's import converts them; a record
    // the copy noted as entered in the account's currency, its amount in the text the one the copy
    // wrote, takes its entered amount back (the converted one is not converted again).
    void TakeTextCurrency(CPStream& text);
    FourCharCode GetTextCurrency() const { return mTextCurrency; }
    // Another account's operations, plain (links, notes and attachments are the other file's),
    // but for a counterpart whose transfer, in another open account, still holds its link and
    // names this account while nothing here holds it: it comes back linked (an account's own
    // backup brought back). The person is told which transfers and counterparts came back plain.
    virtual bool ImportCompte(VRLCompteReader& reader);
    // The pair this very account kept aside when another program replaced or removed its files
    // (`file`, of the account's own identity): only what the account lacks is taken. An operation
    // it holds alike (same number, or same content once taken back) is left; one of the same
    // number and creation changed later in the kept pair takes the kept content; any other is
    // added; one it holds deleted that the account holds unchanged is deleted. Says how many were
    // taken, changed and deleted, or that nothing was: a second import adds nothing.
    virtual bool ImportKeptAside(VRLCompteReader& reader, const CPFileSpec& file);

private:
    struct KeptAsideTake;
    // The deletions the kept pair holds of operations the account still holds: made here too.
    bool TakeKeptDeletions(VRLCompteReader& reader, KeptAsideTake& kept);
    // The notes of the notes window the kept pair holds otherwise: given to the account.
    bool TakeKeptNotes(VRLCompteReader& reader, KeptAsideTake& kept);
    // The import itself, each operation that came back without its link given to `cameBackPlain`;
    // with `kept`, only what the account lacks, counted there.
    bool ImportCompteRecords(VRLCompteReader& reader,
                             const std::function<void(const OperationRecord&)>& cameBackPlain,
                             KeptAsideTake* kept = nullptr);

    std::vector<std::string> mQifSectionTypes;
    FourCharCode mTextCurrency = 0;
    std::vector<CopiedEntry> mTextEntries;
};
