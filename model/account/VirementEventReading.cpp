/*
 * Turns the text of a pending transfer into an operation record. ReadVirementEvent checks that the
 * stream holds a line, counts its fields and prepares a working operation; ReadVirementEventLine
 * then fills that record field by field, matching columns to fields by name. The caller's record
 * is written in the last step.
 */
#include "model/account/VirementEventReading.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr int16_t kFoundationErrorsList = 258;
constexpr int16_t kTextImportRefused = 7; // 25807 "Impossible d'importer ^1 dans ^2 !"

} // namespace

void ReadVirementEventLine(CPFormattedStream& reader, int16_t columns, const VRLOpDataStructure& description,
                           const CPImExStructure& layout, OperationRecord& record, bool alertRefused)
{
    for (int16_t column = 1; column <= columns; ++column) {
        // The field is read even when its column turns out unused, because reading is what moves
        // the stream to the next one.
        Str255 text;
        bool endOfLine = false;
        const bool ended = reader.ReadField(text.GetPtr(), endOfLine);
        Str255 name;
        bool used = false;
        int16_t index = 0;
        layout.GetColumn(column, name, used);
        if (used && name.GetLength() > 0 && description.FindFieldByName(name, index)) {
            try {
                // The catch is inside the loop, so one refused text costs its own field and the
                // remaining columns are still read.
                description.SetFieldFromText(&record, index, text);
            } catch (const CPErrorCode&) {
                if (alertRefused) {
                    Str255 alert = Str255::FromStringTable(kFoundationErrorsList, kTextImportRefused);
                    ReplacePlaceholder(alert.GetPtr(), 1, text.GetPtr());
                    ReplacePlaceholder(alert.GetPtr(), 2, name.GetPtr());
                    ShowAlert(alert);
                }
            }
        }
        // A line shorter than `columns` stops here, and the fields it did not reach keep their
        // earlier values.
        if (endOfLine || ended)
            return;
    }
}

bool VRLCompte::ReadVirementEvent(CPStream& stream, OperationRecord& record)
{
    // An empty record (a conversion or a deletion) carries no operation.
    if (stream.GetLength() <= 0)
        return false;
    const VRLOpDataStructure description(*this);
    const CPImExStructure layout(&description);
    CPTabCrStream reader(stream, true);
    stream.Seek(0, kSeekFromStart);
    if (reader.CountLines(true) < 1)
        return false;
    bool endOfStream = false;
    const int16_t columns = reader.CountFields(true, endOfStream);
    if (!reader.GoToLine(1))
        return false;
    // Filling a separate record means that a return of false leaves the caller's `record` as it
    // was.
    OperationRecord working;
    InitOperationForCompte(working, *this, false);
    // Alerts are off here: refused texts are passed over silently and the result is still true.
    ReadVirementEventLine(reader, columns, description, layout, working, false);
    // Without a current group there is no reference currency, and 0 is passed on.
    const FourCharCode reference =
        CurrentGroupe != nullptr ? FourCharCode(CurrentGroupe->GetReferenceDeviseCode()) : 0;
    CopyOperationFrom(working, record, reference);
    return true;
}
