#pragma once
// The benchmarks' QIF files of bank transactions.

#include "port/sys/TextEncoding.h"

#include <functional>
#include <string>

namespace bench {

// `count` bank transactions in the program's QIF form (Windows-1252, CR LF), over `categories`
// categories, one in ten with two split lines; `date(i)` gives the i-th's date as "d/m/yy".
inline std::string QifText(int count, int categories, const std::function<std::string(int)>& date)
{
    std::string text = "!Type:Bank\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string amount = "-" + std::to_string(10 + i % 97) + ".50";
        text += "D" + date(i) + "\r\nT" + amount + "\r\nPOpération " + std::to_string(i % 500) +
                "\r\nMCarte bleue\r\nN" + std::to_string(i) + "\r\nLCatégorie " +
                std::to_string(i % categories) + "\r\n";
        if (i % 10 == 0)
            text += "SCatégorie 1\r\n$-5.25\r\nEpart\r\nSCatégorie 2\r\n$" + amount + "\r\n";
        text += "^\r\n";
    }
    return port::Utf8ToWin1252(text);
}

} // namespace bench
