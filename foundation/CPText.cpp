#include "foundation/CPText.h"

#include "foundation/Str255.h"

#include <algorithm>

CPText::CPText(ConstPStr text)
{
    mCharacters = NewHandleFromData(text + 1, PStringLength(text));
    try {
        mStyles = NewHandle();
    } catch (...) {
        DisposeHandle(mCharacters);
        throw;
    }
}

CPText::~CPText()
{
    Clear();
}

void CPText::Clear()
{
    if (mCharacters != nullptr)
        DisposeHandle(mCharacters);
    if (mStyles != nullptr)
        DisposeHandle(mStyles);
}

std::string CPText::CharacterBytes() const
{
    if (mCharacters == nullptr)
        return {};
    const HandleLock lock(mCharacters);
    return std::string(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(mCharacters));
}

Str255& CPText::GetText(Str255& text) const
{
    text.InitEmpty();
    if (mCharacters == nullptr)
        return text;
    const uint32_t count = std::min<uint32_t>(GetHandleSize(mCharacters), kPStringMax);
    const uint8_t* characters = LockHandle(mCharacters);
    text = Str255::FromBytes({reinterpret_cast<const char*>(characters), count});
    UnlockHandle(mCharacters);
    return text;
}

void CPText::SetCharacters(Handle characters)
{
    if (mCharacters != nullptr && mCharacters != characters)
        DisposeHandle(mCharacters);
    mCharacters = characters;
}

void CPText::SetStyles(Handle styles)
{
    if (mStyles != nullptr && mStyles != styles)
        DisposeHandle(mStyles);
    mStyles = styles;
}
