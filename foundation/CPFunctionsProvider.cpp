/*
 * Chains providers so that their functions appear under one running numbering. Each link serves
 * its own indexes first and passes higher ones on, less its own count. Call only forwards here, so
 * a subclass answers for its own names and falls back on this version for the others. The free
 * functions cut and compare the descriptor texts.
 */
#include "foundation/CPFunctionsProvider.h"

#include "port/sys/Collation.h"

#include <string_view>

namespace {

constexpr char kPartSeparator = '|';

void SetPart(uint8_t* part, std::string_view characters)
{
    SetPString(part, characters.substr(0, kDescriptorPartMax));
}

// Takes the part before the first '|' (or the whole rest cut to 31 characters when there is
// none); after a '|' the rest becomes its first 31 characters.
void TakePart(std::string_view& rest, uint8_t* part)
{
    const size_t bar = rest.find(kPartSeparator);
    if (bar == std::string_view::npos) {
        SetPart(part, rest);
        return;
    }
    SetPart(part, rest.substr(0, bar));
    // The cut covers all that follows the '|', so arguments and help share 31 characters:
    // arguments of 3 characters and their '|' leave 27 for the help.
    rest = rest.substr(bar + 1, kDescriptorPartMax);
}

} // namespace

CPFunctionsProvider::CPFunctionsProvider(CPFunctionsProvider* next, int16_t count)
    : mNext(next), mCount(count), mList(0), mFirst(0), mLast(0)
{
}

// Both ends count: first 10 and last 14 make 5 functions.
CPFunctionsProvider::CPFunctionsProvider(CPFunctionsProvider* next, int16_t list, int16_t first, int16_t last)
    : mNext(next), mCount(int16_t(last - first + 1)), mList(list), mFirst(first), mLast(last)
{
}

int16_t CPFunctionsProvider::Count()
{
    return int16_t(mCount + (mNext != nullptr ? mNext->Count() : 0));
}

void CPFunctionsProvider::GetDescriptor(int16_t index, FormulaDescriptor& descriptor)
{
    if (index >= 1 && index <= mCount && mList != 0) {
        uint8_t text[kPStringMax + 1];
        GetStringTableText(text, mList, int16_t(mFirst + index - 1));
        SplitFunctionDescriptor(text, descriptor);
        return;
    }
    // With 5 functions of its own, index 7 of this provider is index 2 of the next.
    if (index > mCount && mNext != nullptr) {
        mNext->GetDescriptor(int16_t(index - mCount), descriptor);
        return;
    }
    // Also reached for an own index when there is no string list: a subclass built with a bare
    // count must override this method to describe its functions.
    descriptor.name[0] = descriptor.arguments[0] = descriptor.help[0] = 0;
}

bool CPFunctionsProvider::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                               bool& handled)
{
    if (mNext == nullptr)
        return false;
    return mNext->Call(name, arguments, result, handled);
}

void SplitFunctionDescriptor(ConstPStr text, FormulaDescriptor& descriptor)
{
    std::string_view rest = PStringView(text);
    TakePart(rest, descriptor.name);
    TakePart(rest, descriptor.arguments);
    TakePart(rest, descriptor.help);
}

bool MatchFunctionName(ConstPStr name, ConstPStr descriptorText)
{
    const std::string_view descriptor = PStringView(descriptorText);
    const std::string_view wanted = PStringView(name);
    const size_t bar = descriptor.find(kPartSeparator);
    const bool ignoreCase = bar != std::string_view::npos;
    const std::string_view candidate = ignoreCase ? descriptor.substr(0, bar) : descriptor;
    // Equal sizes are required first, so SIN does not match the descriptor of SINH.
    return candidate.size() == wanted.size() && port::EqualText(candidate, wanted, ignoreCase);
}

// `index` is the text's number within the list, not a position in the chain.
bool MatchFunctionNameById(ConstPStr name, int16_t list, int16_t index)
{
    uint8_t text[kPStringMax + 1];
    GetStringTableText(text, list, index);
    return MatchFunctionName(name, text);
}
