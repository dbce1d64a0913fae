#pragma once
// Statement texts in memory for the reader tests: the fixtures of tests/data as bytes, a byte
// stream with its tab and ";" layers, and the code of a refusal.

#include "foundation/CPCSVStream.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

inline std::string FixtureBytes(const std::string& name)
{
    std::ifstream file(std::string(VIRELLE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The bytes with their tab layer and ";" layer, as the import lays them over a file.
class StatementText {
public:
    explicit StatementText(const std::string& bytes)
    {
        int32_t count = int32_t(bytes.size());
        mBytes.Write(bytes.data(), count);
        mBytes.Seek(0, kSeekFromStart);
    }
    CPTabCrStream& Tab() { return mTab; }
    CPCSVStream& Csv() { return mCsv; }

private:
    CPHandleStream mBytes{true, true};
    CPTabCrStream mTab{mBytes, false};
    CPCSVStream mCsv{mBytes, ';', true};
};

// 25809, 25811, 25818 or 35384 for the refusal the call raised, 0 when it raised none, -1 for
// another.
inline int32_t RefusalText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CPException& failure) {
        if (failure.GetCode() != kExceptionMessage)
            return -1;
        for (const int16_t index : {kTextDateError, kTextAmountError, kTextImportError}) {
            if (failure.MessageView() == Str255::FromStringTable(kErrorTextList, index).View())
                return 25800 + index;
        }
        if (failure.MessageView() == Str255::FromStringTable(kStatementTextList, kTextStatementCut).View())
            return kStatementTextList * 100 + kTextStatementCut;
        return -1;
    }
    return 0;
}

inline int32_t Day(int day, int month, int year)
{
    return MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
}

// Windows-1252 bytes of a UTF-8 literal.
inline std::string Win(std::string_view utf8)
{
    return std::string(Str255::FromUtf8(utf8).View());
}
