/*
 * Describes the category's stored fields as a table for VRLRecordSetDataStructure, which gets a
 * count of 5 for the four rows because they are fields 2 to 5.
 */
#include "model/account/VRLCategorieDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 5.
constexpr RecordFieldSpec kCategorieFields[] = {
    {FourCharHi("dep "), FourCharLo("enum"), 0, 1},
    {FourCharHi("post"), FourCharLo("pstr"), 0, 256, RecordFieldKind::kPoste, 0},
    {FourCharHi("objt"), FourCharLo("num "), 10, 8},
    {FourCharHi("colr"), FourCharLo("shrt"), 18, 2}};

} // namespace

VRLCategorieDataStructure::VRLCategorieDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kCategorieFields, 5, 383, int32_t(sizeof(Categorie)))
{
}
