/*
 * Wraps a Qt plain-text widget in a view window and converts between its text and the program's
 * Windows-1252 text. Text from the program enters through ShownText, which turns each line end
 * into one break, and leaves through FromQtDocument. Typed and pasted text instead passes the
 * checks in PlainEdit, which refuse with a beep what Windows-1252 cannot hold. Both paths change
 * the same document, so both reach the change handler through the widget's textChanged signal.
 */
#include "port/gui/MultiLineEditControl.h"

#include "port/gui/PainterContext.h"
#include "port/gui/QtText.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/Beep.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace port::gui {

namespace {

// Whether Windows-1252 holds every character of the text.
bool FitsWindows1252(const QString& text)
{
    // Converts there and back: a character that Windows-1252 lacks does not survive the trip, so
    // the result differs from the original.
    const std::string utf8 = text.toStdString();
    return port::Win1252ToUtf8(port::Utf8ToWin1252(utf8)) == utf8;
}

// CR LF, CR and LF each become one break of the widget.
QString ShownText(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            // Skips the LF of a CR LF pair, which would otherwise show as a second break:
            // "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    return ToQtText(lines);
}

} // namespace

class MultiLineEditControl::PlainEdit : public QPlainTextEdit {
public:
    PlainEdit(QWidget* parent) : QPlainTextEdit(parent) {}

    // Opens the protected paste entry to the control, so that a test's paste takes the same
    // checked path as a real one.
    void Insert(const QMimeData* source) { insertFromMimeData(source); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only printable text is checked; Enter, Backspace and the arrow keys carry control
        // characters or no text and go straight to the widget.
        if (!event->text().isEmpty() && event->text().at(0).isPrint() && !FitsWindows1252(event->text())) {
            port::Beep();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        // One character that does not fit refuses the whole paste, so no part of it is inserted.
        if (source->hasText() && !FitsWindows1252(source->text())) {
            port::Beep();
            return;
        }
        QPlainTextEdit::insertFromMimeData(source);
    }
};

MultiLineEditControl::MultiLineEditControl(ViewWindow* parent, const DeviceRect& frame)
    : mWindow(std::make_unique<ViewWindow>(parent, frame, nullptr))
{
    // The Qt parent owns the edit widget and deletes it with the window; mEdit only refers to it.
    mEdit = new PlainEdit(mWindow->Widget());
    mEdit->setGeometry(0, 0, frame.Width(), frame.Height());
    mEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(mEdit, &QPlainTextEdit::textChanged, [this] {
        if (mChanged)
            mChanged();
    });
    mEdit->show();
}

MultiLineEditControl::~MultiLineEditControl() = default;

void MultiLineEditControl::SetText(std::string_view text)
{
    // Setting the whole text also clears the widget's undo history, unlike ReplaceSelection, whose
    // insertion can be undone.
    mEdit->setPlainText(ShownText(text));
}

std::string MultiLineEditControl::GetText() const
{
    return FromQtDocument(*mEdit->document());
}

void MultiLineEditControl::ReplaceSelection(std::string_view text)
{
    mEdit->textCursor().insertText(ShownText(text));
}

void MultiLineEditControl::SetSelection(int32_t start, int32_t end)
{
    QTextCursor cursor = mEdit->textCursor();
    // The count includes the document's closing paragraph mark, so the last caret position is one
    // less: "ab" counts 3 and allows positions 0 to 2, and an empty text allows only 0.
    const int32_t last = int32_t(mEdit->document()->characterCount()) - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    // The start becomes the anchor and the end the caret, so a start greater than the end selects
    // backwards.
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    // textCursor() gave a copy; the widget shows the new selection only once the copy is set back.
    mEdit->setTextCursor(cursor);
}

void MultiLineEditControl::GetSelection(int32_t& start, int32_t& end) const
{
    const QTextCursor cursor = mEdit->textCursor();
    // Qt answers the lower position first, so SetSelection(5, 2) on a long enough text reads back
    // as 2 and 5.
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
}

void MultiLineEditControl::TakeFocus()
{
    mEdit->setFocus();
}

bool MultiLineEditControl::HasSelection() const
{
    return mEdit->textCursor().hasSelection();
}

bool MultiLineEditControl::CanUndo() const
{
    return mEdit->document()->isUndoAvailable();
}

void MultiLineEditControl::Cut()
{
    mEdit->cut();
}

void MultiLineEditControl::Copy()
{
    mEdit->copy();
}

// The pasted text goes through the same Windows-1252 check as typed text.
void MultiLineEditControl::PasteClipboard()
{
    mEdit->paste();
}

void MultiLineEditControl::ClearSelection()
{
    mEdit->textCursor().removeSelectedText();
}

void MultiLineEditControl::SelectAll()
{
    mEdit->selectAll();
}

void MultiLineEditControl::Undo()
{
    mEdit->undo();
}

void MultiLineEditControl::Type(std::string_view utf8Character)
{
    // Key code 0 leaves only the text to act on. sendEvent handles the event before it returns, so
    // the event can live on the stack.
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(utf8Character));
    QApplication::sendEvent(mEdit, &event);
}

void MultiLineEditControl::Paste(std::string_view utf8)
{
    QMimeData data;
    data.setText(QString::fromUtf8(utf8));
    mEdit->Insert(&data);
}

void MultiLineEditControl::SetFont(const FontSpec& font)
{
    QFont qfont(QString::fromStdString(ResolveFontFamily(font.face)));
    // Qt refuses a pixel size of zero or less, so the height is kept at 1 or more.
    qfont.setPixelSize(std::max(1, font.pixelHeight));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    mEdit->setFont(qfont);
}

int32_t MultiLineEditControl::GetFontPixelHeight() const
{
    return mEdit->font().pixelSize();
}

} // namespace port::gui
