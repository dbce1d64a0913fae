/*
 * Moves text between the program and the desktop's clipboard through Qt, converting it on the way
 * in and out.
 */
#include "port/gui/QtClipboard.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/QtText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace port::gui {

bool QtClipboard::PutText(std::string_view text)
{
    EnsureApplication();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(ToQtText(text));
    return true;
}

bool QtClipboard::HasText()
{
    EnsureApplication();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A missing clipboard counts as one without text.
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

bool QtClipboard::GetText(std::string& text)
{
    // On failure the caller's string is left untouched; an empty text on the clipboard is not
    // itself a failure.
    if (!HasText())
        return false;
    text = FromQtText(QGuiApplication::clipboard()->text());
    return true;
}

} // namespace port::gui
