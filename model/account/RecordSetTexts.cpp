/*
 * Asks for a name, with a prompt from the string table or one given whole.
 */
#include "model/account/RecordSetTexts.h"

#include "foundation/CPDialogServices.h"

bool AskRecordSetName(int16_t index, Str255& name)
{
    Str255 prompt;
    return AskRecordSetName(RecordSetText(index, prompt), name);
}

bool AskRecordSetName(const Str255& prompt, Str255& name)
{
    // Editing a copy leaves `name` untouched when the question is cancelled.
    Str255 answer = name;
    if (!AskText(prompt, answer)) {
        return false;
    }
    name = answer;
    return true;
}
