#pragma once
// Looks texts up in the program's string table by number, in Windows-1252.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace port {

// The text of `number`, or an empty text when the table has none.
std::string LoadStringText(uint32_t number);

// Tests put a fixture table in place of the program's (answering nullopt where it has no
// text); an empty function restores the program's table.
using StringTableSource = std::function<std::optional<std::string>(uint32_t number)>;
void SetStringTableSource(StringTableSource source);

} // namespace port
