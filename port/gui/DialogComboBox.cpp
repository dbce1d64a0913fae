/*
 * Gives a dialog's QComboBox a plain interface by index and sends a person's choice to the window
 * as a kSelectionChanged message. When the window is null or the id is not a combo box, the
 * methods do nothing or answer with 0, -1, false or an empty text. Changes to the entries or the
 * selection made through these methods block the combo box's signals.
 */
#include "port/gui/DialogComboBox.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/QtText.h"
#include "port/sys/Collation.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QLineEdit>

namespace port::gui {

DialogComboBox::DialogComboBox(DialogWindow* window, int32_t id)
{
    if (!window)
        return;
    mCombo = dynamic_cast<QComboBox*>(window->GetControlWidget(id));
    if (!mCombo)
        return;
    mContext = new QObject();
    const uint32_t style = window->GetControlStyle(id);
    // Qt emits activated for a person's choice, even of the entry already current, and not for a
    // selection set by code.
    QObject::connect(mCombo, &QComboBox::activated, mContext, [window, id, style](int) {
        DialogMessage message;
        message.kind = DialogMessageKind::kSelectionChanged;
        message.controlId = id;
        message.controlClass = ControlClass::kComboBox;
        message.controlStyle = style;
        window->Dispatch(message);
    });
}

DialogComboBox::~DialogComboBox()
{
    // Ends the connection made in the constructor, whose lambda holds the plain window pointer.
    delete mContext;
}

void DialogComboBox::ReportListChoicesOnly()
{
    if (!mCombo || !mCombo->lineEdit())
        return;
    // Otherwise the combo box's own slot could take the end of typing as a choice of the matching
    // entry. NoInsert keeps typed text from becoming a new entry. A combo box without an edit line
    // is left alone.
    QObject::disconnect(mCombo->lineEdit(), &QLineEdit::editingFinished, mCombo, nullptr);
    mCombo->setInsertPolicy(QComboBox::NoInsert);
}

int32_t DialogComboBox::Count() const
{
    return mCombo ? int32_t(mCombo->count()) : 0;
}

int32_t DialogComboBox::Append(std::string_view text)
{
    return Insert(-1, text);
}

int32_t DialogComboBox::Insert(int32_t index, std::string_view text)
{
    if (!mCombo)
        return -1;
    const int32_t count = Count();
    // A negative index or one past the end appends, and the position really used is returned.
    if (index < 0 || index > count)
        index = count;
    const QSignalBlocker quiet(mCombo);
    // Kept because Qt may change it on insertion. With entry 2 current, an insertion at 1 makes it
    // 3, and one at 3 leaves it 2.
    const int32_t current = mCombo->currentIndex();
    mCombo->insertItem(index, ToQtText(text));
    // A new entry never becomes the current one by itself.
    mCombo->setCurrentIndex(current < 0 ? -1 : current + (index <= current ? 1 : 0));
    return index;
}

void DialogComboBox::Delete(int32_t index)
{
    if (!mCombo || index < 0 || index >= Count())
        return;
    const QSignalBlocker quiet(mCombo);
    const int32_t current = mCombo->currentIndex();
    mCombo->removeItem(index);
    // Deleting the current entry leaves none selected rather than a neighbour. With entry 3
    // current, deleting 1 makes it 2.
    mCombo->setCurrentIndex(current == index ? -1 : current - (index < current ? 1 : 0));
}

void DialogComboBox::Reset()
{
    if (!mCombo)
        return;
    const QSignalBlocker quiet(mCombo);
    mCombo->clear();
}

std::string DialogComboBox::Text(int32_t index) const
{
    if (!mCombo || index < 0 || index >= Count())
        return {};
    return FromQtText(mCombo->itemText(index));
}

void DialogComboBox::SetItemData(int32_t index, int32_t value)
{
    if (mCombo && index >= 0 && index < Count())
        mCombo->setItemData(index, value);
}

int32_t DialogComboBox::ItemData(int32_t index) const
{
    if (!mCombo || index < 0 || index >= Count())
        return 0;
    // An entry whose data was never set also reads as 0.
    return mCombo->itemData(index).toInt();
}

int32_t DialogComboBox::Current() const
{
    return mCombo ? int32_t(mCombo->currentIndex()) : -1;
}

void DialogComboBox::SetCurrent(int32_t index)
{
    if (!mCombo)
        return;
    const QSignalBlocker quiet(mCombo);
    // An index outside the list clears the selection.
    mCombo->setCurrentIndex(index >= 0 && index < Count() ? index : -1);
}

int32_t DialogComboBox::FindPrefix(int32_t from, std::string_view prefix) const
{
    const int32_t count = Count();
    if (count == 0)
        return -1;
    if (from < 0 || from >= count)
        from = 0;
    // Starts at the given entry itself and wraps round, so each entry is tried once: from 2 among
    // 4 the order is 2, 3, 0, 1.
    for (int32_t step = 0; step < count; ++step) {
        const int32_t index = (from + step) % count;
        const std::string text = Text(index);
        if (text.size() >= prefix.size() &&
            port::CompareText(std::string_view(text).substr(0, prefix.size()), prefix, true) == 0)
            return index;
    }
    return -1;
}

void DialogComboBox::SetEnabled(bool enabled)
{
    if (mCombo)
        mCombo->setEnabled(enabled);
}

void DialogComboBox::SetItemEnabled(int32_t index, bool enabled)
{
    // Single entries can be switched only in a QStandardItemModel, the model a QComboBox has by
    // default. With another model, or an index outside the list, nothing happens here and
    // IsItemEnabled answers false.
    auto* model = mCombo ? qobject_cast<QStandardItemModel*>(mCombo->model()) : nullptr;
    if (QStandardItem* item = model ? model->item(index) : nullptr)
        item->setEnabled(enabled);
}

bool DialogComboBox::IsItemEnabled(int32_t index) const
{
    auto* model = mCombo ? qobject_cast<QStandardItemModel*>(mCombo->model()) : nullptr;
    const QStandardItem* item = model ? model->item(index) : nullptr;
    return item != nullptr && item->isEnabled();
}

bool DialogComboBox::IsEnabled() const
{
    return mCombo && mCombo->isEnabled();
}

} // namespace port::gui
