#include "web/CPStockExchangeAccess.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "web/WebDownloadRun.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kRateName = "RATE";
constexpr std::string_view kErrorName = "ERROR";

void SetText(CPStockExchangeAccess& access, std::string_view name, const Str255& value)
{
    access.SetVariable(0, Str255::FromBytes(name), value);
}

// The rate's digits, ',' and '.'; false when no digit is left (no number was given).
bool ReadRate(const Str255& text, double& rate)
{
    std::string kept;
    for (const char c : text.View())
        if ((c >= '0' && c <= '9') || c == ',' || c == '.')
            kept.push_back(c);
    if (std::none_of(kept.begin(), kept.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return stored::PStringToNumber(Str255::FromBytes(kept).GetPtr(), rate);
}

// The access of one security's script, with its trace, date and code variables set.
void Prepare(CPStockExchangeAccess& access, CPStream* trace)
{
    if (trace != nullptr)
        access.SetTraceStream(trace);
    access.SetDateVariables();
}

} // namespace

CPStockExchangeAccess::CPStockExchangeAccess(CPCommandHandler* owner, const ScriptLocation& location)
    : CPWebAccess(owner, location)
{
}

CPStockExchangeAccess::~CPStockExchangeAccess() = default;

void CPStockExchangeAccess::SetCodeVariables(const Str255& sicovam, const Str255& isin)
{
    const Str255 sicovamNlz = WithoutLeadingZeros(sicovam);
    const bool hasIsin = isin.GetLength() > 0;
    SetText(*this, "SICOVAM", sicovam);
    SetText(*this, "SICOVAM-NLZ", sicovamNlz);
    SetText(*this, "ISIN", isin);
    SetText(*this, "CODE", hasIsin ? isin : sicovam);
    SetText(*this, "CODE-NLZ", hasIsin ? isin : sicovamNlz);
}

bool CPStockExchangeAccess::FindVariable(std::string_view name, Str255& value) const
{
    int32_t number = 0;
    return GetVariable(Str255::FromBytes(name), number, value);
}

Str255 WithoutLeadingZeros(const Str255& code)
{
    const std::string_view text = code.View();
    const size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? Str255() : Str255::FromBytes(text.substr(first));
}

bool DownloadTitreCours(const ScriptLocation& location, const Str255& scriptName, bool first,
                        const Str255& sicovam, const Str255& isin, double* rate, Str255* error,
                        CPStream* trace)
{
    Str255 message;
    CPStockExchangeAccess access(nullptr, location);
    Prepare(access, trace);
    SetText(access, "START", Str255::FromBytes(first ? "FIRST" : "ALL"));
    access.SetCodeVariables(sicovam, isin);
    bool found = false;
    if (RunDownloadScript(access, scriptName, message)) {
        Str255 value;
        double read = 0.0;
        if (access.FindVariable(kRateName, value)) {
            // A RATE without a number is no quote: the security keeps its price.
            found = ReadRate(value, read);
            if (found && rate != nullptr)
                *rate = read;
        } else {
            access.FindVariable(kErrorName, message);
        }
    }
    if (error != nullptr)
        *error = found ? Str255() : message;
    return found;
}

bool RunTitreInfosScript(const ScriptLocation& location, const Str255& scriptName, const Str255& sicovam,
                         const Str255& isin, Str255* error, CPStream* trace)
{
    Str255 message;
    CPStockExchangeAccess access(nullptr, location);
    Prepare(access, trace);
    access.SetCodeVariables(sicovam, isin);
    const bool ok =
        RunDownloadScript(access, scriptName, message) && !access.FindVariable(kErrorName, message);
    if (error != nullptr)
        *error = ok ? Str255() : message;
    return ok;
}
