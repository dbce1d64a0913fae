#include "foundation/NumberDateTexts.h"

#include <cstdio>

PStr IntegerToPString(int32_t value, PStr output)
{
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%d", value);
    return SetPString(output, std::string_view(buffer, n));
}

int32_t PStringToInteger(ConstPStr text)
{
    uint32_t value = 0;
    bool negative = false;
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
        else if (c == '-' && value == 0)
            negative = true;
    }
    return negative ? int32_t(0u - value) : int32_t(value);
}
