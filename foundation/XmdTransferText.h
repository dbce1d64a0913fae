#pragma once
// The tagged transfer text (".XMD"): the line-oriented exchange text of nested tags in which the
// account and the group export and import whole documents, in the Windows form or the Mac form.
// Writers take the caller's nesting level; readers read from the stream's current position.

#include <cstdint>

class CPDataStructure;
class CPResourceStructure;
class CPStream;
class Str255;

// Character-set forms: the Mac form converts texts to Mac OS Roman and ends lines with CR, the
// Windows form keeps Windows-1252 and ends lines with CR LF.
constexpr int8_t kXmdFormMac = 1;
constexpr int8_t kXmdFormWin = 2;

// --- Writers ---

// From the opening tag line of "XMD" to the closing tag line of "HEADER"; the caller goes on at
// level 1.
void WriteXmdHeader(CPStream& stream, const Str255& creator, const Str255& contentType,
                    const Str255& contentVersion, int8_t form);
// The closing tag line of "XMD".
void WriteXmdEnd(CPStream& stream, int8_t form);
// An opening tag line at `level`, which then rises by one.
void WriteXmdOpenTag(CPStream& stream, int16_t& level, const Str255& tag, int8_t form);
// `level` falls by one, then the closing tag line at it.
void WriteXmdCloseTag(CPStream& stream, int16_t& level, const Str255& tag, int8_t form);
// An opening tag line followed by the element "COUNT"; closed by WriteXmdCloseTag.
void WriteXmdOpenTagWithCount(CPStream& stream, int16_t& level, const Str255& tag, int32_t count,
                              int8_t form);
// One element line; CR, LF and TAB of the value are written "<CR>", "<LF>" and "<TAB>".
void WriteXmdElement(CPStream& stream, int16_t level, const Str255& tag, const Str255& value, int8_t form);
void WriteXmdIntElement(CPStream& stream, int16_t level, const Str255& tag, int32_t value, int8_t form);
// Decimal comma, no digit groups.
void WriteXmdNumberElement(CPStream& stream, int16_t level, const Str255& tag, double value, int16_t decimals,
                           int8_t form);
// "YES" or "NO".
void WriteXmdBoolElement(CPStream& stream, int16_t level, const Str255& tag, bool value, int8_t form);
// The "DATA" block: one element per field of the description, named and written by it.
void WriteXmdData(CPStream& stream, int16_t& level, const void* record, const CPDataStructure& description,
                  int8_t form);
// The block of the description's whole set under the tag of `recordType` (first character first
// in memory): "COUNT", then per record in the set's order "RESOURCE" with "ID" and "DATA".
void WriteXmdResourceSet(CPStream& stream, int16_t& level, uint32_t recordType,
                         const CPResourceStructure& description, int8_t form);

// --- Readers ---
// A line that cannot be read (no CR within 2040 bytes, not beginning with "<", no ">", a closing
// tag followed by text, no end tag) answers false and leaves the stream at the start of that
// line, so that every later read stops there as well.

// The next line: a tag line (tag, closing or not) or an element (tag and value). Every out
// argument may be null; the value is written only for an element; `atEnd` tells whether the
// stream is at its end.
bool ReadXmdToken(CPStream& stream, int8_t form, Str255* tag, bool* isTagLine, bool* isClosing, Str255* value,
                  bool* atEnd);
// The header lines, always read in the Windows form. The creator, the form and the date are
// reset first (empty, Windows, 0); the content type and version keep what they held when the
// header lacks them. False when the file does not begin with "XMD" and "HEADER" or carries a
// version other than 1.
bool ReadXmdHeader(CPStream& stream, Str255& creator, Str255& contentType, Str255& contentVersion,
                   int8_t& form, int32_t& date);
// The documents' last check of an import source; every source is accepted.
bool IsXmdSourceAccepted(CPStream& stream, int8_t form);
// One element "COUNT".
bool ReadXmdCount(CPStream& stream, int8_t form, int32_t& count, bool* atEnd);
// A "DATA" block: each element names a field of the description, which stores its text into the
// record. The block's fields are one change of the record (`CPFieldChanges`): a description that
// stores its record encoded stores it once, at the block's end. The integer code 9 of a text the
// field cannot hold reaches the caller; a description that keeps the fields then drops them.
bool ReadXmdData(CPStream& stream, void* record, const CPDataStructure& description, int8_t form,
                 bool* atEnd);
// How the records of a record-set block meet the set's own.
enum class XmdRecordMatch : uint8_t {
    // Under the text's ids: created when missing, overwritten field by field otherwise.
    kById,
    // By name (as the set compares names): a record whose name the set holds leaves the set's
    // record as it is; another is added with the text's fields, under the text's id when the set
    // has no record of it, else under a new one. The ids of the text name nothing in the set.
    kByName,
};
// The block of a record set, from the line after its opening tag line (the closing one is left
// to the caller), its records met as `match` says. False for a missing line of the block or an
// "ID" that is not a record id (a non-zero 16-bit decimal number).
bool ReadXmdResourceSet(CPStream& stream, const CPResourceStructure& description, int8_t form, bool* atEnd,
                        XmdRecordMatch match = XmdRecordMatch::kById);
// A record id as the writer puts it: an optional minus and decimal digits, within 16 bits and
// not 0 (which names no record).
bool ParseXmdRecordId(const Str255& text, int16_t& id);
