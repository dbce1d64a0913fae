/*
 * Builds the exception object by copying its message text in at construction, so it never points
 * into a caller's buffer.
 */
#include "foundation/CPException.h"

CPException::CPException(int32_t code) : CPException(code, kErrorTextList, kTextGeneralError) {}

CPException::CPException(int32_t code, int16_t list, int16_t index) : mCode(code)
{
    GetStringTableText(mMessage, list, index);
}

CPException::CPException(ConstPStr message) : mCode(kExceptionMessage)
{
    CopyPString(mMessage, message);
}

CPException::CPException(int16_t list, int16_t index) : CPException(kExceptionMessage, list, index) {}
