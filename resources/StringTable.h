#pragma once
// The program's string table: every user-visible text by number (list x 100 + index).
// Texts are written here in UTF-8 and reach the program in Windows-1252 through port/sys.

#include <cstdint>
#include <span>

struct StringTableEntry {
    uint32_t number;
    const char* text;
};

std::span<const StringTableEntry> ProgramStringTable();
