#pragma once
// Windows-1252 texts of the program to and from the texts of Qt widgets.

#include "port/sys/TextEncoding.h"

#include <QString>

#include <string>
#include <string_view>

namespace port::gui {

inline QString ToQtText(std::string_view text)
{
    return QString::fromStdString(port::Win1252ToUtf8(std::string(text)));
}

inline std::string FromQtText(const QString& text)
{
    return port::Utf8ToWin1252(text.toStdString());
}

} // namespace port::gui
