#include "resources/StringTable.h"

namespace {

// The report table views and the graph window, in ascending order of number.
constexpr StringTableEntry kReportViewStrings[] = {
    {35932, "^1 {Graphique : ^2}"},
    {37516, "Détail de la ligne ^1"},
};

} // namespace

std::span<const StringTableEntry> ReportViewStrings()
{
    return kReportViewStrings;
}
