#pragma once
// Windows-1252 texts of the program to and from the texts of Qt widgets.

#include "port/sys/TextEncoding.h"

#include <QString>
#include <QTextDocument>

#include <string>
#include <string_view>

namespace port::gui {

inline QString ToQtText(std::string_view text)
{
    return QString::fromStdString(port::Win1252ToUtf8(std::string(text)));
}

// The blanks that other programs put between groups of digits and Windows-1252 lacks (the
// narrow no-break, thin and figure spaces) become the no-break space it has, so that a pasted
// "1 150,00" keeps its blank rather than a '?'.
inline std::string FromQtText(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain) {
        if (c == QChar(0x202F) || c == QChar(0x2009) || c == QChar(0x2007))
            c = QChar(0x00A0);
    }
    return port::Utf8ToWin1252(plain.toStdString());
}

// The text of an edit's document as typed, each line break CR LF. The plain-text form is not
// used: it turns non-breaking spaces, which French text carries, into plain spaces.
inline std::string FromQtDocument(const QTextDocument& document)
{
    QString raw = document.toRawText();
    for (QChar& c : raw) {
        // Blocks and lines break with U+2029 and U+2028 in the raw text.
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    const std::string shown = FromQtText(raw);
    std::string text;
    text.reserve(shown.size() + shown.size() / 16);
    for (char c : shown) {
        if (c == '\n')
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

} // namespace port::gui
