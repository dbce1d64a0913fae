/*
 * Wraps a QLineEdit in a ViewWindow and puts the owner's callbacks in the path of its events. A
 * key goes through event and Handle to keyPressEvent, where the character handler may swallow it,
 * then the filter may refuse it, and only then does QLineEdit edit the text. Type and
 * TypeKeypadDecimal send made-up key events down that same path, while SetText and
 * ReplaceSelection go round the handler and the filter.
 */
#include "port/gui/EditControl.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/QtText.h"
#include "port/gui/ViewWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace port::gui {

class EditControl::LineEdit : public QLineEdit {
public:
    LineEdit(EditControl& owner, QWidget* parent) : QLineEdit(parent), mOwner(owner) {}

protected:
    // Every event of the field reaches its handlers (a cell editor's keys, its leaving) through
    // the program's door.
    bool event(QEvent* event) override
    {
        return PassEventDoor([&] { return Handle(event); });
    }
    // Tab would move the focus before keyPressEvent: the character handler sees it first.
    bool Handle(QEvent* event)
    {
        // When the handler declines the Tab, QLineEdit::event moves the focus as usual.
        if (event->type() == QEvent::KeyPress && mOwner.mCharHandler) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier &&
                mOwner.mCharHandler('\t')) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // The keypad's decimal key types the character set for it, whatever the keyboard gives.
        const QString decimal =
            mOwner.mKeypadDecimal != 0 ? ToQtText(std::string(1, mOwner.mKeypadDecimal)) : QString();
        // Comparing the text with the replacement also ends the recursion below: with ',' set, a
        // keypad '.' is sent again as ',', which no longer differs.
        if ((event->modifiers() & Qt::KeypadModifier) &&
            (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma) && !decimal.isEmpty() &&
            event->text() != decimal) {
            QKeyEvent typed(event->type(), event->key(), event->modifiers(), decimal);
            keyPressEvent(&typed);
            // Qt looks at the original event, so it has to carry the outcome of the substitute.
            event->setAccepted(typed.isAccepted());
            return;
        }
        if (event->matches(QKeySequence::SelectAll)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const std::string typed = FromQtText(event->text());
        // Keys without text, such as the arrows, and control codes below 32 other than Backspace
        // skip all three callbacks. The cast matters where char is signed: byte 0xE9 would be -23
        // and fail the test instead of counting as 233.
        const bool character = typed.size() == 1 && (uint8_t(typed[0]) >= 32 || typed[0] == '\b');
        if (character && mOwner.mCharHandler && mOwner.mCharHandler(uint8_t(typed[0])))
            return;
        // Backspace is never put to the filter, so a filter that takes only digits still lets the
        // person delete.
        if (character && uint8_t(typed[0]) >= 32 && mOwner.mFilter && !mOwner.mFilter(uint8_t(typed[0])))
            return;
        QLineEdit::keyPressEvent(event);
        if (character && mOwner.mTyped)
            mOwner.mTyped(uint8_t(typed[0]));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (mOwner.mFocus)
            mOwner.mFocus(true);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        if (mOwner.mFocus)
            mOwner.mFocus(false);
        QLineEdit::focusOutEvent(event);
    }

private:
    EditControl& mOwner;
};

EditControl::EditControl(ViewWindow* parent, const DeviceRect& frame)
    : mWindow(std::make_unique<ViewWindow>(parent, frame, nullptr))
{
    // The window's widget is the Qt parent and deletes the field; mEdit is only a borrowed
    // pointer.
    mEdit = new LineEdit(*this, mWindow->Widget());
    mEdit->setGeometry(0, 0, frame.Width(), frame.Height());
    mEdit->setMaxLength(32767);
    QObject::connect(mEdit, &QLineEdit::textEdited, mEdit, [this] {
        if (mEdited)
            mEdited();
    });
    mEdit->show();
}

// Defined here because unique_ptr needs the complete ViewWindow, which the header only declares.
EditControl::~EditControl() = default;

void EditControl::SetText(const std::string& text)
{
    mEdit->setText(ToQtText(text));
}

std::string EditControl::GetText() const
{
    return FromQtText(mEdit->text());
}

void EditControl::SetMaxLength(int32_t length)
{
    mEdit->setMaxLength(length);
}

void EditControl::ReplaceSelection(const std::string& text)
{
    mEdit->insert(ToQtText(text));
}

void EditControl::SelectAll()
{
    mEdit->selectAll();
}

void EditControl::Type(uint8_t character)
{
    // Handle recognises Tab by its key code, not its text; ordinary characters go with key 0 and
    // their text alone.
    const int key = character == '\b' ? Qt::Key_Backspace : character == '\t' ? Qt::Key_Tab : 0;
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, ToQtText(std::string(1, char(character))));
    QApplication::sendEvent(mEdit, &event);
}

void EditControl::TypeKeypadDecimal()
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    QApplication::sendEvent(mEdit, &event);
}

void EditControl::TakeFocus()
{
    // Given the Tab reason, QLineEdit selects its text if nothing is selected yet, so typing
    // replaces the old value.
    mEdit->setFocus(Qt::TabFocusReason);
}

bool EditControl::HasFocus() const
{
    return mEdit->hasFocus();
}

} // namespace port::gui
