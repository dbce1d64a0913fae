#include "foundation/CPVariablesProvider.h"

#include "foundation/CPFunctionsProvider.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr char kPartSeparator = '|';

void SetUnknown(VariableDescriptor& descriptor)
{
    SetPString(descriptor.name, "?");
    SetPString(descriptor.help, "?");
    descriptor.defined = false;
}

// Appends what still fits of `characters` to the Pascal string `result`.
void AppendCut(PStr result, std::string_view characters)
{
    const size_t room = size_t(kPStringMax - result[0]);
    const size_t n = std::min(room, characters.size());
    std::memcpy(result + 1 + result[0], characters.data(), n);
    result[0] = uint8_t(result[0] + n);
}

} // namespace

CPVariablesProvider::CPVariablesProvider(CPVariablesProvider* next, int16_t list, int16_t first, int16_t last)
    : mNext(next), mCount(int16_t(last - first + 1)), mList(list), mFirst(first), mLast(last)
{
}

int16_t CPVariablesProvider::Count()
{
    return int16_t(mCount + (mNext != nullptr ? mNext->Count() : 0));
}

void CPVariablesProvider::GetDescriptor(int16_t index, VariableDescriptor& descriptor)
{
    if (index >= 1 && index <= mCount && mList != 0) {
        uint8_t text[kPStringMax + 1];
        GetStringTableText(text, mList, int16_t(mFirst + index - 1));
        SplitVariableDescriptor(text, descriptor);
        return;
    }
    if (index > mCount && mNext != nullptr) {
        mNext->GetDescriptor(int16_t(index - mCount), descriptor);
        return;
    }
    SetUnknown(descriptor);
}

bool CPVariablesProvider::GetValue(ConstPStr name, bool ask, Str255& value)
{
    return mNext != nullptr && mNext->GetValue(name, ask, value);
}

void SplitVariableDescriptor(ConstPStr text, VariableDescriptor& descriptor)
{
    // The help takes the place of a function's arguments part.
    FormulaDescriptor parts;
    SplitFunctionDescriptor(text, parts);
    CopyPString(descriptor.name, parts.name);
    CopyPString(descriptor.help, parts.arguments);
    descriptor.defined = true;
}

bool MatchVariableName(ConstPStr name, int16_t list, int16_t index)
{
    uint8_t text[kPStringMax + 1];
    GetStringTableText(text, list, index);
    std::string_view candidate = PStringView(text);
    candidate = candidate.substr(0, candidate.find(kPartSeparator));
    const std::string_view wanted = PStringView(name);
    return candidate.size() == wanted.size() && port::EqualText(candidate, wanted, false);
}

PStr ExpandVariables(PStr text, bool ask, CPVariablesProvider& provider)
{
    uint8_t result[kPStringMax + 1] = {0};
    const int length = text[0];
    int i = 1;
    while (i <= length) {
        if (text[i] != kVariableOpen) {
            AppendCut(result, std::string_view(reinterpret_cast<const char*>(text + i), 1));
            ++i;
            continue;
        }
        const int nameStart = ++i;
        while (i <= length && text[i] != kVariableClose)
            ++i;
        uint8_t name[kPStringMax + 1];
        const size_t nameLength = size_t(i - nameStart);
        SetPString(name, std::string_view(reinterpret_cast<const char*>(text + nameStart), nameLength));
        if (i <= length)
            ++i; // the closing »

        Str255 value;
        if (provider.GetValue(name, ask, value)) {
            AppendCut(result, value.View());
        } else {
            const char open = char(kVariableOpen);
            const char close = char(kVariableClose);
            AppendCut(result, std::string_view(&open, 1));
            AppendCut(result, PStringView(name));
            AppendCut(result, std::string_view(&close, 1));
        }
    }
    return CopyPString(text, result);
}

Str255& ExpandVariables(Str255& text, bool ask, CPVariablesProvider& provider)
{
    uint8_t buffer[kPStringMax + 1];
    CopyPString(buffer, text.GetPtr());
    ExpandVariables(buffer, ask, provider);
    text.Assign(buffer);
    return text;
}
