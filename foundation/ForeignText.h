#pragma once
// The text of a file another program wrote (a bank's statement, a QIF or text export), brought
// into the program's Windows-1252. Every reader of such a file goes through it, so that one rule
// decides how its bytes are read.

#include <string>
#include <string_view>

// Bytes that read as UTF-8 (well formed, with at least one character of several bytes) are
// converted; any other bytes are Windows-1252 already. A byte-order mark says nothing more and is
// dropped. The blanks that UTF-8 exports put between groups of digits and Windows-1252 lacks (the
// narrow no-break, thin and figure spaces) become the no-break space. Any other character that
// Windows-1252 lacks refuses the file: CPException code 1 with 25821, naming its line, its code
// point and the line whole as read ('?' for what Windows-1252 lacks), so that nothing is kept
// changed without a word. Without a mark, a text whose bytes are UTF-8 only by chance is the
// Windows-1252 it is (port::IsWin1252ShapedLikeUtf8 decides on the text as a whole: "PAYÉ…",
// "OÙ" and a no-break space), while Latin letters Windows-1252 lacks ("BRAȘOV", "İSTANBUL") and
// words of another alphabet (Greek, Cyrillic…) are refused. A zero byte refuses the file too
// (U+0000, its whole line shown), so that no label, amount or date is read short.
std::string ReadForeignText(std::string_view bytes);
// The same over bytes the caller gives up: Windows-1252 bytes come back without a copy.
std::string ReadForeignText(std::string&& bytes);
// Whether ReadForeignText gives the bytes back as they are (no byte-order mark, no zero byte, and
// no byte above 127 or bytes that are not UTF-8), decided in one quick pass: the test a reader
// makes before any copy, so that a text already in the program's form costs nothing more.
bool IsTextAsRead(std::string_view bytes);

class CPStream;

// The whole of `bytes` (a file another program wrote, read from its start) read by
// ReadForeignText into `text`, which is left at its start.
void ReadForeignStream(CPStream& bytes, CPStream& text);
