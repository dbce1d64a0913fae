#pragma once
// Conversions between the stored text form (Mac OS Roman, CR line ends, the one-character
// ellipsis) and the Windows form (Windows-1252, CR LF line ends, three full stops), and of
// single characters into UTF-16 code units for documents that hold 16-bit text.

#include "foundation/PStringFunctions.h"

#include <cstdint>

class Str255;

// One character between the two character sets; characters below 0x80 are returned unchanged.
uint8_t MacToWinChar(uint8_t character);
uint8_t WinToMacChar(uint8_t character);

// The UTF-16 code unit of a stored (Mac) character, or of a Windows character, as its two bytes.
void MacCharToUnicode(uint8_t character, uint8_t& low, uint8_t& high);
void WinCharToUnicode(uint8_t character, uint8_t& low, uint8_t& high);

// In-place conversions of a text in a buffer of 256 bytes (length byte and room for 255
// characters). Neither raises; neither lets the text pass 255 characters.
PStr ConvertMacToWinText(PStr text);
PStr ConvertWinToMacText(PStr text);
Str255& ConvertMacToWinText(Str255& text);
Str255& ConvertWinToMacText(Str255& text);
