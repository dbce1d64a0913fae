#pragma once
// A page format kept as a record of a document's page-setup set ('PRNT'): the modules' own page
// setups, and the ledger book's in its group. The record is the format's stream form.

#include <cstdint>
#include <string>

class CPPrintFormat;
class VRLPageSetupSet;

// The stream form of a format as bytes, to tell whether it changed since it was read or stored.
std::string PrintFormatImage(const CPPrintFormat& format);
// Replaces the format by the stored record of `id`; without one the format is left as it is.
void ReadPrintFormatRecord(VRLPageSetupSet& set, int16_t id, CPPrintFormat& format);
// Writes the format as the record of `id`, added or rewritten at once; false when the files
// refused it (said naming the document and why: StoreOutsideCommand).
bool StorePrintFormatRecord(VRLPageSetupSet& set, int16_t id, const CPPrintFormat& format);
