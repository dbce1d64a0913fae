#pragma once
// Writing a document's pair of files (its main file and the ".RSC" companion) so that no crash
// leaves a partial or mixed pair under the final name. A copy is written under temporary names
// beside the target ("<name>~copie~"); once both files are complete and closed, a mark file is
// made, then each file replaces its old one, then the mark goes. Whoever next writes or opens
// the pair finishes a marked switch, or deletes an unmarked temporary pair (a copy cut short),
// leaving the old pair untouched.

#include "foundation/CPFileSpec.h"

#include <functional>

constexpr FourCharCode kPairCompanionType = FourCharLo(".RSC");

// The pair's file of `type` (the main file's type kept by the other functions).
CPFileSpec PairFileOfType(const CPFileSpec& file, FourCharCode type);
// The name a copy of `target` is written under until complete, with `target`'s type.
CPFileSpec PairTemporarySpec(const CPFileSpec& target);
// The file beside `target` that a write of its pair would replace or share though it is not the
// target's own: its ".RSC" or command journal with no main file of the target's name, or the main
// file of another document of that name (a group's ".GDC" beside an account's ".CPT", whose
// ".RSC" and journal the account's would be). False when every such file is the target's own.
bool FindForeignPairFile(const CPFileSpec& target, CPFileSpec& foreign);
// What the pair's files are opened for: a write replaces them, a read takes them as its own.
enum class PairUse { kWrite, kRead };
// Raises a refusal naming the file `FindForeignPairFile` finds, before anything is written (49028)
// or read (49029). A write is refused as well, naming it, when a file of the pair is missing under
// its exact name and another letter case of it is there: another document's, never replaced.
void RequirePairOwnFiles(const CPFileSpec& target, PairUse use = PairUse::kWrite);
// The same refusal shown as an alert; true when there was one.
bool RefuseForeignPairFile(const CPFileSpec& target);
// True when the file exists and another opener holds it.
bool IsFileHeld(const CPFileSpec& file);
// Raises the system's error 32 when an existing file of the pair is held open.
void RequirePairFree(const CPFileSpec& target);
// Finishes an interrupted switch to `target` or drops the temporary pair of a copy cut short;
// files held by another opener are left alone. Never raises.
void CompletePairSwitch(const CPFileSpec& target);
// A marked switch to `target` is finished (nothing else is touched): true when `target` is then
// there. For a reader that finds the pair's main file missing, as a switch stopped between the
// removal of the old file and the move of the new one leaves it. Never raises.
bool CompleteMarkedPairSwitch(const CPFileSpec& target);
// The complete, closed temporary pair replaces the target pair. Raises the system's error:
// before the mark is whole, the temporary pair is dropped and the target pair left as it was;
// after it, once tried again, the switch stays pending (`PairSwitchPending`) for the pair's next
// opener.
void SwitchPairIntoPlace(const CPFileSpec& target);
// True while a marked switch to `target` waits to be finished.
bool PairSwitchPending(const CPFileSpec& target);
// Deletes the temporary pair of `target` and its mark. Never raises.
void DiscardTemporaryPair(const CPFileSpec& target);
// Deletes, in `folder` (program form, ending with '\'), the pairs a copy made through another
// copy's temporary name left when it was stopped ("<name>~copie~~copie~", a kill inside a copy of
// an account written beside it): every such file no opener holds. Never raises.
void DropLeftTemporaryPairs(const CPFileSpec& folder);
// The one way a copy replaces a pair: a file beside it that is not its own refused
// (`RequirePairOwnFiles`), an interrupted switch to `target` finished, a held target refused (32), then `write` makes and closes the pair at the temporary name it is given,
// and the pair is switched into place; a failure drops the temporary pair and passes on.
void WritePairInPlace(const CPFileSpec& target,
                      const std::function<void(const CPFileSpec& temporary)>& write);
// Copies the pair of `source` into `folder` under `newName` (the source's type) through the
// temporary names; false when the target exists (left untouched), a file beside it is not its own,
// a file of the source pair is missing or the copy fails. Never raises.
bool CopyFilePair(const CPFileSpec& source, const CPFileSpec& folder, ConstPStr newName);
