/*
 * Lays a currency out as a name plus four table fields and formats the two numeric ones itself,
 * leaving the rest to the base.
 */
#include "model/account/VRLDeviseDataStructure.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 5.
constexpr RecordFieldSpec kDeviseFields[] = {{FourCharHi("taux"), FourCharLo("num "), 0, 8},
                                       {FourCharHi("base"), FourCharLo("num "), 8, 8},
                                       {FourCharHi("monn"), FourCharLo("pstr"), 16, 32},
                                       {FourCharHi("symb"), FourCharLo("pstr"), 48, 5}};

} // namespace

// The 5 counts the name as field 1, ahead of the four table entries, so adding an entry means
// raising it too.
VRLDeviseDataStructure::VRLDeviseDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kDeviseFields, 5, 380, int32_t(sizeof(Devise)))
{
}

Str255& VRLDeviseDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    // Table entry 0 is field 2, so 2 and 3 are the two 8-byte numbers.
    if (index != 2 && index != 3)
        return VRLRecordSetDataStructure::GetFieldText(record, index, text);
    FieldBuffer value(8);
    GetFieldValue(record, index, value.Data());
    text.InitEmpty();
    NumberToPString(value.Get<double>(), text.GetPtr(), 5, false);
    return text;
}
