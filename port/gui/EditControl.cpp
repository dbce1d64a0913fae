#include "port/gui/EditControl.h"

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
    void keyPressEvent(QKeyEvent* event) override
    {
        const std::string typed = FromQtText(event->text());
        if (typed.size() == 1 && uint8_t(typed[0]) >= 32 && mOwner.mFilter &&
            !mOwner.mFilter(uint8_t(typed[0])))
            return;
        QLineEdit::keyPressEvent(event);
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
    mEdit = new LineEdit(*this, mWindow->Widget());
    mEdit->setGeometry(0, 0, frame.Width(), frame.Height());
    mEdit->setMaxLength(32767);
    mEdit->show();
}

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
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, ToQtText(std::string(1, char(character))));
    QApplication::sendEvent(mEdit, &event);
}

} // namespace port::gui
