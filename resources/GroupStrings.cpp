#include "resources/StringTable.h"

namespace {

// The group document's and the container's texts, in ascending order of number.
constexpr StringTableEntry kStrings[] = {
    // 268: questions about records
    {26814, "Indiquez où se trouve \"^1\""},

    // 368: the group's formula variables, the lines of the owner's address
    {36823, "Société"},
    {36824, "Prénom"},
    {36825, "Nom"},
    {36826, "Adresse1"},
    {36827, "Adresse2"},
    {36828, "CP"},
    {36829, "Ville"},
    {36830, "Pays"},
    {36831, "Tel"},
    {36832, "Fax"},
};

} // namespace

std::span<const StringTableEntry> GroupStrings()
{
    return kStrings;
}
