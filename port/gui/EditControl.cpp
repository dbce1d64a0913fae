#include "port/gui/EditControl.h"

#include "port/gui/ViewWindow.h"
#include "port/sys/TextEncoding.h"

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
        const std::string typed = Utf8ToWin1252(event->text().toStdString());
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
    mEdit->setText(QString::fromStdString(Win1252ToUtf8(text)));
}

std::string EditControl::GetText() const
{
    return Utf8ToWin1252(mEdit->text().toStdString());
}

void EditControl::SetMaxLength(int32_t length)
{
    mEdit->setMaxLength(length);
}

void EditControl::ReplaceSelection(const std::string& text)
{
    mEdit->insert(QString::fromStdString(Win1252ToUtf8(text)));
}

void EditControl::SelectAll()
{
    mEdit->selectAll();
}

void EditControl::Type(uint8_t character)
{
    const std::string utf8 = Win1252ToUtf8(std::string(1, char(character)));
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromStdString(utf8));
    QApplication::sendEvent(mEdit, &event);
}

} // namespace port::gui
