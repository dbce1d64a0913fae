#include "port/sys/StringTable.h"

#include "port/sys/TextEncoding.h"
#include "resources/StringTable.h"

#include <unordered_map>

namespace port {

namespace {

StringTableSource& Override()
{
    static StringTableSource source;
    return source;
}

const std::unordered_map<uint32_t, std::string>& ProgramTable()
{
    static const std::unordered_map<uint32_t, std::string> table = [] {
        std::unordered_map<uint32_t, std::string> t;
        for (std::span<const StringTableEntry> area : ProgramStringTables())
            for (const StringTableEntry& e : area)
                t.emplace(e.number, Utf8ToWin1252(e.text));
        return t;
    }();
    return table;
}

} // namespace

std::string LoadStringText(uint32_t number)
{
    if (Override()) {
        std::optional<std::string> text = Override()(number);
        return text ? *text : std::string();
    }
    const auto& table = ProgramTable();
    const auto it = table.find(number);
    return it == table.end() ? std::string() : it->second;
}

void SetStringTableSource(StringTableSource source)
{
    Override() = std::move(source);
}

} // namespace port
