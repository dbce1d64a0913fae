#include "port/gui/ComboControl.h"

#include "port/gui/QtText.h"
#include "port/gui/ViewWindow.h"

#include <QComboBox>

namespace port::gui {

ComboControl::ComboControl(ViewWindow* parent, const DeviceRect& frame)
    : mWindow(std::make_unique<ViewWindow>(parent, frame, nullptr))
{
    mCombo = new QComboBox(mWindow->Widget());
    mCombo->setGeometry(0, 0, frame.Width(), frame.Height());
    mCombo->show();
    QObject::connect(mCombo, &QComboBox::activated, mCombo, [this](int index) {
        if (mChoice)
            mChoice(index);
    });
}

ComboControl::~ComboControl() = default;

void ComboControl::AddEntry(const std::string& text)
{
    const bool wasEmpty = mCombo->count() == 0;
    mCombo->addItem(ToQtText(text));
    if (wasEmpty)
        mCombo->setCurrentIndex(-1);
}

int32_t ComboControl::Count() const
{
    return mCombo->count();
}

int32_t ComboControl::GetCurrent() const
{
    return mCombo->currentIndex();
}

void ComboControl::SetCurrent(int32_t index)
{
    mCombo->setCurrentIndex(index >= 0 && index < mCombo->count() ? index : -1);
}

void ComboControl::Choose(int32_t index)
{
    SetCurrent(index);
    if (mChoice && mCombo->currentIndex() >= 0)
        mChoice(mCombo->currentIndex());
}

} // namespace port::gui
