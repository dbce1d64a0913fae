/*
 * Builds a Qt window from a dialog template, one widget for each control entry, and lets callers
 * reach the controls by id, with Windows-1252 text and pixel rectangles. Construction fills a map
 * of controls and enters the window in a shared table, through which a widget is traced back to
 * its dialog. Input comes in by RouteEvent, where the event route settles whether an event is
 * delivered, eaten or kept in the single held slot until the dialog delivers or drops it. Wait and
 * Poll run the events of a dialog, and exceptions caught in the message handler or the timer are
 * stored by Fail and thrown again from these two. Whatever makes the condition of Wait true has to
 * call Wake, because the nested loop does not look at the condition by itself.
 */
#include "port/gui/DialogWindow.h"

#include "port/gui/DeferredClose.h"
#include "port/gui/DialogEventRoute.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ModalScope.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/QtText.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Beep.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace port::gui {

namespace {

// Set on each widget made from a template entry, also on those that are not entered in the control
// map; ControlIdOf reads it back while climbing the parents.
constexpr const char* kControlIdProperty = "virelleControlId";
constexpr int32_t kDialogFontPixels = 11; // 8 points at 96 pixels per inch
constexpr const char* kSansFace = "Liberation Sans";
// Style bits of the templates' list boxes: the window's scroll bars, and a vertical bar shown
// (disabled) even when every row fits.
constexpr uint32_t kStyleVerticalScroll = 0x00200000;
constexpr uint32_t kStyleHorizontalScroll = 0x00100000;
constexpr uint32_t kListDisableNoScroll = 0x1000;

// Multiplies in 64 bits so the product cannot overflow, then rounds to the nearest whole number
// with halves away from zero: 3 at 6/4 is (18 + 2) / 4 = 5, and -3 gives -5. The denominator must
// be positive.
int32_t MulDivRounded(int32_t value, int32_t numerator, int32_t denominator)
{
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    return int32_t(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

// For text handed in by the program, which is Windows-1252. Template texts are UTF-8 already and
// must not pass through here.
QString ToQt(const std::string& text)
{
    return QString::fromStdString(port::Win1252ToUtf8(text));
}

std::string FromQt(const QString& text)
{
    return port::Utf8ToWin1252(text.toStdString());
}

// The pointers are not owned: a registered template has to stay alive until it is unregistered.
// The list is built at its first use, so it does not depend on the order in which static objects
// are initialised.
std::vector<const DialogTemplate*>& TestTemplates()
{
    static std::vector<const DialogTemplate*> templates;
    return templates;
}

// Registered templates are searched first, so one with the id of a program template takes its
// place for as long as it is registered.
const DialogTemplate* FindTemplate(int32_t id)
{
    for (const DialogTemplate* registered : TestTemplates())
        if (registered->id == id)
            return registered;
    for (const DialogTemplate& entry : ProgramDialogTemplates())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// Keyed by the window widget of each dialog, child dialogs included. The constructor enters a
// dialog only after its controls are made, and the destructor takes it out before anything else,
// so FromWidget does not find a dialog that is half built or going away.
std::unordered_map<const QWidget*, DialogWindow*>& OpenWindows()
{
    static std::unordered_map<const QWidget*, DialogWindow*> windows;
    return windows;
}

// A static text: a click on it is reported, its colour and greying are its own.
class StaticControl : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Accepting the press keeps Qt from passing it on to the parent widget, so the click belongs
    // to the static text itself.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// A check box or radio button that changes its own state only when its style says so.
template <typename Base> class StateButton : public Base {
public:
    // The two flags come from the template's style: automatic buttons answer a click by
    // themselves, and the radio flag picks the rule by which they do so.
    StateButton(bool automatic, bool radio, QWidget* parent)
        : Base(parent), mAutomatic(automatic), mRadio(radio)
    {
    }

protected:
    // Qt calls this for a click. A button that is not automatic keeps its state, and the program
    // changes it through SetCheck. An automatic radio button can only go on. An automatic box goes
    // from unchecked or partly checked to checked, and from checked to unchecked.
    void nextCheckState() override
    {
        if (!mAutomatic)
            return;
        if (mRadio)
            this->setChecked(true);
        else
            this->setChecked(!this->isChecked() || IsPartial());
    }

private:
    // Qt's isChecked is also true for a partly checked box, so without this test a click would
    // clear such a box instead of checking it. The branch is settled at compile time because a
    // radio button has no checkState.
    bool IsPartial() const
    {
        if constexpr (std::is_same_v<Base, QCheckBox>)
            return this->checkState() == Qt::PartiallyChecked;
        return false;
    }

    bool mAutomatic;
    bool mRadio;
};

// An owner-drawn button: its hook paints the whole control, the background is never erased.
class OwnerDrawControl : public QWidget {
public:
    using QWidget::QWidget;
    // Called from paintEvent with a context over an off-screen image of the control's size. While
    // it is empty the control paints nothing.
    DialogWindow::OwnerDrawHook mHook;
    bool mTransparent = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!mHook || width() <= 0 || height() <= 0)
            return;
        OffscreenImage image;
        // A transparent control starts from a clear image, so what lies under it shows wherever
        // the hook paints nothing. Otherwise the image starts in the window colour; the mask
        // removes the alpha byte that rgb() carries in its top bits.
        if (mTransparent) {
            image.CreateTransparent(width(), height());
        } else {
            image.Create(width(), height());
            image.Fill(palette().color(QPalette::Window).rgb() & 0xFFFFFF);
        }
        {
            // The inner block destroys the context before the image is drawn on the widget, so the
            // hook's painting is over by then.
            PainterContext context(image);
            mHook(context);
        }
        QPainter painter(this);
        painter.drawImage(0, 0, *image.Native());
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

struct Control {
    int32_t id = 0;
    ControlClass controlClass = ControlClass::kNone;
    uint32_t style = 0;
    QWidget* widget = nullptr;
    QString caption; // tab controls keep their caption apart from their tabs
    // The font the widget had right after it was made, inherited from the window.
    // RestoreControlFont goes back to it.
    QFont originalFont;
    QPointer<QWidget> standIn; // drawn in the control's place, follows its rectangle
};

ControlClass ClassOf(DialogControlKind kind)
{
    switch (kind) {
    case DialogControlKind::kStatic:
        return ControlClass::kStatic;
    case DialogControlKind::kEdit:
        return ControlClass::kEdit;
    case DialogControlKind::kButton:
        return ControlClass::kButton;
    case DialogControlKind::kListBox:
        return ControlClass::kListBox;
    case DialogControlKind::kComboBox:
        return ControlClass::kComboBox;
    case DialogControlKind::kTab:
        return ControlClass::kTab;
    case DialogControlKind::kProgress:
        return ControlClass::kProgress;
    }
    return ControlClass::kNone;
}

// The low four bits of the style are a number that names the kind of button, not separate flags,
// so they are compared as a whole. A kind with no case of its own becomes a push button.
QWidget* MakeButton(const DialogControlTemplate& entry, const QString& text, QWidget* parent)
{
    switch (entry.style & 0xF) {
    case kButtonCheckBox:
    case kButtonAutoCheckBox: {
        auto* box = new StateButton<QCheckBox>((entry.style & 0xF) == kButtonAutoCheckBox, false, parent);
        // Allows the third state that SetCheck gives with 2. Clicks still do not cycle through
        // three states, because nextCheckState is replaced in StateButton.
        box->setTristate(true);
        box->setText(text);
        return box;
    }
    case kButtonRadio:
    case kButtonAutoRadio: {
        auto* radio = new StateButton<QRadioButton>((entry.style & 0xF) == kButtonAutoRadio, true, parent);
        // Qt's own exclusion would treat all radio buttons under one parent as a single group, and
        // a dialog may hold several groups in one window. JoinRadioGroups connects them by the
        // template's groups instead.
        radio->setAutoExclusive(false);
        radio->setText(text);
        return radio;
    }
    case kButtonGroupBox: {
        // A group box only frames the controls laid over it: the mouse goes through it to them,
        // whichever of them was made first.
        auto* box = new QGroupBox(text, parent);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    case kButtonOwnerDraw:
        return new OwnerDrawControl(parent);
    default: {
        auto* button = new QPushButton(text, parent);
        // Both are turned off here because ShowDefaultLook decides which push button looks like
        // the default one.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    }
}

// A drop-down box whose closed text is wider than its field shows it in a font up to two pixels
// smaller, and past that cut with an ellipsis, so a cut name reads as cut rather than as another
// name ("Carte bancair"); its list shows it whole.
class DropDownBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // An editable box shows its text in a line edit of its own, so the shrinking and cutting
        // below has nothing to act on and Qt's painting is used.
        if (isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The frame and the arrow are drawn first, without the text. The label is drawn at the end
        // from the same option, once its font and text have been fitted to the field.
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        QFont font = painter.font();
        // Takes off one pixel at a time, at most twice, and does not go below 7: text of 11 pixels
        // may become 10 and then 9, text of 8 stops at 7. The loop ends as soon as the text fits.
        for (int smaller = 0; smaller < 2 && font.pixelSize() > 7 &&
                              QFontMetrics(font).horizontalAdvance(option.currentText) > field.width();
             ++smaller)
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        // Text that fits comes back unchanged; only text still too wide after the smaller fonts
        // gets the ellipsis.
        option.currentText = QFontMetrics(font).elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// Makes the widget for one template entry, owned by the parent. A missing text counts as empty,
// and a kind that has no case gives a plain empty widget, so the result is not null. Place, focus,
// enabling and visibility are set afterwards by the constructor.
QWidget* MakeWidget(const DialogControlTemplate& entry, QWidget* parent)
{
    const QString text = QString::fromUtf8(entry.text ? entry.text : "");
    switch (entry.kind) {
    case DialogControlKind::kStatic: {
        auto* label = new StaticControl(text, parent);
        // A label guesses the format of its text by default and would read something that looks
        // like markup as rich text; this shows it letter for letter.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case DialogControlKind::kEdit:
        if (entry.style & kEditMultiLine) {
            auto* edit = new QPlainTextEdit(text, parent);
            // Tab moves on to the next control here as it does in the other fields, instead of
            // being typed into the text.
            edit->setTabChangesFocus(true);
            edit->setReadOnly(entry.style & kEditReadOnly);
            return edit;
        } else {
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(entry.style & kEditReadOnly);
            if (entry.style & kEditPassword)
                edit->setEchoMode(QLineEdit::Password);
            // Masked characters show as '*', as the password question says.
            edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
            return edit;
        }
    case DialogControlKind::kButton:
        return MakeButton(entry, text, parent);
    case DialogControlKind::kListBox: {
        auto* list = new QListWidget(parent);
        const bool extended = entry.style & (kListExtendedSelect | kListMultipleSelect);
        // Both multiple-choice styles of a template end in the same Qt mode, so a list with either
        // of them is worked with Ctrl and Shift.
        list->setSelectionMode(extended ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
        // Only the bars the style asks for: a list without one (the import dialog's narrow link
        // list) keeps its whole width for its rows and scrolls as its dialog scrolls it.
        list->setVerticalScrollBarPolicy(!(entry.style & kStyleVerticalScroll)  ? Qt::ScrollBarAlwaysOff
                                         : (entry.style & kListDisableNoScroll) ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAsNeeded);
        list->setHorizontalScrollBarPolicy((entry.style & kStyleHorizontalScroll) ? Qt::ScrollBarAsNeeded
                                                                                  : Qt::ScrollBarAlwaysOff);
        return list;
    }
    case DialogControlKind::kComboBox: {
        auto* combo = new DropDownBox(parent);
        // The low two bits hold the kind of combo box. Only kComboDropDown gives a field that can
        // be typed in; the other kinds offer their entries alone.
        combo->setEditable((entry.style & 0x3) == kComboDropDown);
        return combo;
    }
    case DialogControlKind::kTab: {
        auto* tabs = new QTabBar(parent);
        tabs->setDrawBase(true);
        return tabs;
    }
    case DialogControlKind::kProgress: {
        auto* bar = new QProgressBar(parent);
        // The same range to which SetProgressValue limits its values.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    }
    return new QWidget(parent);
}

// The automatic radio buttons of each group the template declares (kStyleGroup) exclude one
// another: whatever checks one of them (a click on its circle or label, its key, the program)
// unchecks the others, so the group always shows the one choice it holds.
void JoinRadioGroups(const DialogTemplate& dialogTemplate, const std::map<int32_t, Control>& controls)
{
    std::vector<std::vector<QAbstractButton*>> groups;
    bool inGroup = false;
    for (const DialogControlTemplate& entry : dialogTemplate.controls) {
        const bool autoRadio =
            entry.kind == DialogControlKind::kButton && (entry.style & 0xF) == kButtonAutoRadio;
        // Any other control ends the group, so a later button joins again only when it opens a
        // group itself. With a radio that starts a group, a second radio, a static and a third
        // radio without the group flag, the first two exclude each other and the third stands
        // alone.
        if (!autoRadio) {
            inGroup = false;
            continue;
        }
        if (entry.style & kStyleGroup) {
            groups.emplace_back();
            inGroup = true;
        }
        const auto found = controls.find(entry.id);
        // Radio buttons without a positive id are not in the map and stay outside the groups, as
        // do those that come before any group flag.
        if (!inGroup || found == controls.end())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(found->second.widget))
            groups.back().push_back(button);
    }
    for (const std::vector<QAbstractButton*>& group : groups) {
        // Each connection keeps its own copy of the group's pointers, since the local list is gone
        // when the function returns. The buttons share one window, and a connection ends with its
        // button.
        for (QAbstractButton* button : group)
            QObject::connect(button, &QAbstractButton::toggled, button, [button, group](bool checked) {
                // Unchecking the others makes each of them signal in turn. Those signals end here,
                // so the change does not go round the group again, and a group may be left with
                // nothing checked.
                if (!checked)
                    return;
                for (QAbstractButton* other : group)
                    if (other != button)
                        other->setChecked(false);
            });
    }
}

// The height of a closed drop-down list, in dialog units.
constexpr int16_t kComboLineHeight = 13;

// Text, progress bars, group boxes and owner-drawn buttons refuse the focus altogether. The rest
// take it by a click, and by Tab as well when the template marks them as tab stops.
Qt::FocusPolicy FocusPolicyOf(const DialogControlTemplate& entry)
{
    if (entry.kind == DialogControlKind::kStatic || entry.kind == DialogControlKind::kProgress)
        return Qt::NoFocus;
    if (entry.kind == DialogControlKind::kButton &&
        ((entry.style & 0xF) == kButtonGroupBox || (entry.style & 0xF) == kButtonOwnerDraw))
        return Qt::NoFocus;
    return (entry.style & kStyleTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// The place of a window of that frame size brought inside the screen's available area: moved
// only as far as it lies outside, its top left kept in view when it is larger than the area.
QPoint KeptInside(QPoint place, QSize size, const QRect& area)
{
    // With no screen known there is nothing to keep the window inside, so its place stands.
    if (!area.isValid())
        return place;
    // Works on one axis. On an area from 0 to 1920, a window 300 wide at 1800 moves to 1620. One
    // 2000 wide would come to -80, and the outer max brings it to 0, so its left edge stays in
    // view. Taking max last is what makes the top left win.
    const auto keep = [](int at, int length, int first, int room) {
        return std::max(first, std::min(at, first + room - length));
    };
    return {keep(place.x(), size.width(), area.left(), area.width()),
            keep(place.y(), size.height(), area.top(), area.height())};
}

} // namespace

// Four horizontal units are six pixels of the dialog font: 100 units give 150 pixels, and 7 units
// give 10.5, rounded to 11.
int32_t DialogUnitsToPixelsX(int32_t units)
{
    return MulDivRounded(units, 6, 4);
}

// Eight vertical units are thirteen pixels: the 13 units of a closed drop-down give 21.125,
// rounded to 21.
int32_t DialogUnitsToPixelsY(int32_t units)
{
    return MulDivRounded(units, 13, 8);
}

// The state behind the public class. The window owns the control widgets, so the raw pointers in
// the map are good for as long as the window lives.
struct DialogWindow::Impl {
    std::unique_ptr<QWidget> window;
    // Sorted by id, and several methods rely on that order: HighestControlId, EnableControl,
    // MnemonicControl and TopmostControl all search by ascending id.
    std::map<int32_t, Control> controls;
    // A top-level dialog's opener, disabled while it lives and given the keys back when it goes.
    std::unique_ptr<ModalScope> modal;
    // The screen area a centred dialog is kept inside (its frame is known only once it shows).
    QRect keptInside;
    // Asked through Dispatch about each message. While it is empty, events are simply delivered.
    MessageHandler handler;
    std::function<void(int32_t)> focusHandler;
    // The first exception caught on the way through Qt's event handling, kept until Wait or Poll
    // throws it again.
    std::exception_ptr error;
    // Points to the nested loop on the stack of Wait while that loop runs and is null otherwise;
    // Wake needs it to end the loop.
    QEventLoop* loop = nullptr;
    // While a timer is set, Wait runs a real event loop even when there is a scripted user, so
    // that the ticks can arrive.
    std::unique_ptr<QTimer> timer;
    // The held event, its target and whether its key still has its character to route.
    std::unique_ptr<QEvent> held;
    // Turns null when the target is deleted while its event is held; the event is then discarded
    // instead of delivered.
    QPointer<QWidget> heldTarget;
    bool heldBeforeChar = false;
    // The event Deliver is sending at this moment. It is compared by address only, which lets
    // IsDelivering tell an event already decided upon from a new one.
    const QEvent* delivering = nullptr;
    // The keys the window system held when the window came on screen are behind it.
    bool typedAheadDropped = false;
    // A question takes no key that types a character or goes on with typing (TakesKeyPress).
    bool question = false;

    // Where Return goes is shown: the push button with the focus has the default's look, and
    // with the focus on no push button the template's default button has it.
    void ShowDefaultLook(const QWidget* focus)
    {
        // Stays null when the focus is on no push button of this dialog, and the template's
        // default button then gets the look. Since all push buttons are set in the second loop,
        // the mark is also taken from the button that had it before.
        const Control* focused = nullptr;
        for (const auto& [id, control] : controls)
            if (control.widget == focus && IsPushKind(control))
                focused = &control;
        for (const auto& [id, control] : controls) {
            if (!IsPushKind(control))
                continue;
            const bool look =
                focused != nullptr ? &control == focused : (control.style & 0xF) == kButtonDefault;
            static_cast<QPushButton*>(control.widget)->setDefault(look);
        }
    }
    // Tests the kind in the template's style as well as the type of the widget; ShowDefaultLook
    // relies on the second test for its static_cast.
    static bool IsPushKind(const Control& control)
    {
        const uint32_t kind = control.style & 0xF;
        return control.controlClass == ControlClass::kButton &&
               (kind == kButtonPush || kind == kButtonDefault) &&
               qobject_cast<QPushButton*>(control.widget) != nullptr;
    }

    Control* Find(int32_t id)
    {
        const auto found = controls.find(id);
        return found == controls.end() ? nullptr : &found->second;
    }
    const Control* Find(int32_t id) const
    {
        const auto found = controls.find(id);
        return found == controls.end() ? nullptr : &found->second;
    }
    // Gives null both for an unknown id and for a control of another type. The accessors below
    // lean on this: a setter then does nothing, and a getter gives its neutral answer.
    template <typename T> T* As(int32_t id) const
    {
        const Control* control = Find(id);
        return control ? dynamic_cast<T*>(control->widget) : nullptr;
    }

    // The former value is put back rather than null, because handling one event can lead to the
    // delivery of another, and the outer one is still under way when the inner one returns.
    void Deliver(QWidget* target, QEvent* event)
    {
        const QEvent* previous = std::exchange(delivering, event);
        QCoreApplication::sendEvent(target, event);
        delivering = previous;
    }
};

// An earlier registration with the same id is removed first, so an id appears once in the list.
// Only the pointer is stored.
void DialogWindow::RegisterTemplate(const DialogTemplate* dialogTemplate)
{
    UnregisterTemplate(dialogTemplate->id);
    TestTemplates().push_back(dialogTemplate);
}

void DialogWindow::UnregisterTemplate(int32_t templateId)
{
    auto& templates = TestTemplates();
    std::erase_if(templates, [templateId](const DialogTemplate* entry) { return entry->id == templateId; });
}

// Gives null for an id that neither the registered templates nor the program's own have.
std::unique_ptr<DialogWindow> DialogWindow::Create(int32_t templateId)
{
    const DialogTemplate* found = FindTemplate(templateId);
    if (!found)
        return nullptr;
    return Create(*found);
}

// The application object must exist before the first widget is made, so it is ensured before the
// constructor runs.
std::unique_ptr<DialogWindow> DialogWindow::Create(const DialogTemplate& dialogTemplate)
{
    EnsureApplication();
    return std::unique_ptr<DialogWindow>(new DialogWindow(dialogTemplate, nullptr));
}

// A child dialog lives inside the host widget: it starts hidden, has no frame and disables no
// opener, as it gets no ModalScope.
std::unique_ptr<DialogWindow> DialogWindow::CreateChild(const DialogTemplate& dialogTemplate, QWidget* host)
{
    EnsureApplication();
    return std::unique_ptr<DialogWindow>(new DialogWindow(dialogTemplate, host));
}

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, QWidget* host)
    : mImpl(std::make_unique<Impl>()), mTemplateId(dialogTemplate.id)
{
    Impl& impl = *mImpl;
    // Made before the window because Center, called further down, asks it for the opener. It is
    // told about the window itself only once that is complete.
    if (!host)
        impl.modal = std::make_unique<ModalScope>(true);

    // Three shapes of window: a plain child inside a host, a top-level one without a frame for the
    // popup style, and one with a title and a close box for the rest.
    impl.window =
        host ? std::make_unique<QWidget>(host)
        : (dialogTemplate.style & kDialogPopup)
            ? std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
            : std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint);
    QWidget* window = impl.window.get();
    QFont font(kSansFace);
    font.setPixelSize(kDialogFontPixels);
    // Set before the controls are made, so that they inherit it and their original font is
    // recorded correctly.
    window->setFont(font);
    window->setWindowTitle(QString::fromUtf8(dialogTemplate.caption ? dialogTemplate.caption : ""));
    // A top-level dialog gets a fixed size that the person cannot drag; a child stays free to be
    // resized by its host.
    if (host)
        window->setGeometry(0, 0, DialogUnitsToPixelsX(dialogTemplate.cx),
                            DialogUnitsToPixelsY(dialogTemplate.cy));
    else
        window->setFixedSize(DialogUnitsToPixelsX(dialogTemplate.cx),
                             DialogUnitsToPixelsY(dialogTemplate.cy));
    // The place is chosen only after the size is set, since Center measures the window. A template
    // with the placed style gives its own position in dialog units, which is not brought inside
    // the screen.
    if (host)
        window->hide();
    else if (dialogTemplate.style & kDialogPlaced)
        window->move(DialogUnitsToPixelsX(dialogTemplate.x), DialogUnitsToPixelsY(dialogTemplate.y));
    else
        Center();

    for (const DialogControlTemplate& entry : dialogTemplate.controls) {
        QWidget* widget = MakeWidget(entry, window);
        // A drop-down's template height is that of its open list; closed it is one line high.
        const int16_t height = entry.kind == DialogControlKind::kComboBox
                                   ? std::min<int16_t>(entry.cy, kComboLineHeight)
                                   : entry.cy;
        widget->setGeometry(DialogUnitsToPixelsX(entry.x), DialogUnitsToPixelsY(entry.y),
                            DialogUnitsToPixelsX(entry.cx), DialogUnitsToPixelsY(height));
        widget->setFocusPolicy(FocusPolicyOf(entry));
        widget->setEnabled(!(entry.style & kStyleDisabled));
        // A control shown here appears only when the window does, but it counts as visible for
        // IsControlVisible from now on.
        widget->setVisible(entry.style & kStyleVisible);
        widget->setProperty(kControlIdProperty, entry.id);
        // Entries without a positive id, and later ones that repeat an id, still get a widget on
        // screen but no entry in the map. Calls by id therefore reach the first control that has
        // it.
        if (entry.id <= 0 || impl.controls.count(entry.id))
            continue;
        Control control{entry.id, ClassOf(entry.kind), entry.style, widget, {}, widget->font(), {}};
        // A tab bar shows only the labels of its tabs, so the template's text is kept beside it
        // for GetControlText.
        if (entry.kind == DialogControlKind::kTab)
            control.caption = QString::fromUtf8(entry.text ? entry.text : "");
        impl.controls.emplace(entry.id, control);
    }

    // Has to follow the loop, because it looks up the finished widgets in the map.
    JoinRadioGroups(dialogTemplate, impl.controls);

    OpenWindows()[window] = this;
    if (impl.modal)
        impl.modal->SetWindow(window);
    impl.ShowDefaultLook(nullptr);
    // The signal comes for the whole application, so changes in other dialogs are filtered out,
    // also those in a child dialog inside this one. The window is the context of the connection,
    // which ends when the window is deleted.
    QObject::connect(qApp, &QApplication::focusChanged, window, [this](QWidget*, QWidget* now) {
        if (!now || FromWidget(now) != this)
            return;
        mImpl->ShowDefaultLook(now);
        if (!mImpl->focusHandler)
            return;
        // A widget that leads to no control id is not reported; 0 stands for the dialog itself.
        if (const int32_t id = ControlIdOf(now); id != 0)
            mImpl->focusHandler(id);
    });
}

DialogWindow::~DialogWindow()
{
    Impl& impl = *mImpl;
    // Out of the table first: from here on FromWidget no longer leads to this dialog, so the focus
    // changes caused by hiding and deleting the window are ignored by the handler connected in the
    // constructor. The window is hidden before the opener gets its turn back.
    OpenWindows().erase(impl.window.get());
    impl.window->hide();
    if (impl.modal)
        impl.modal->GiveBack();
    // The window goes first: deleting it may still signal focus changes.
    impl.timer.reset();
    // Emptied before the widgets are deleted, so that nothing signalled during their deletion
    // calls into the dialog's owner.
    impl.handler = nullptr;
    impl.focusHandler = nullptr;
    impl.window.reset();
}

// The title stays in UTF-8 here, whereas GetCaption turns it into Windows-1252.
std::string DialogWindow::Describe() const
{
    return "dialog " + std::to_string(mTemplateId) + " \"" + mImpl->window->windowTitle().toStdString() +
           "\"";
}

// False for a child dialog, which has no scope of its own.
bool DialogWindow::DisabledParent() const
{
    return mImpl->modal && mImpl->modal->DisabledOpener();
}

std::string DialogWindow::GetCaption() const
{
    return FromQt(mImpl->window->windowTitle());
}

void DialogWindow::SetCaption(const std::string& text)
{
    mImpl->window->setWindowTitle(ToQt(text));
}

void DialogWindow::Show()
{
    QWidget* window = mImpl->window.get();
    // A window that comes back on screen has a new first look, so the next Wait or Poll drops
    // typed-ahead keys again. Calling Show on a window already visible leaves this alone.
    if (!window->isVisible()) {
        mImpl->typedAheadDropped = false;
    }
    // The focus is drawn from the start, as after a Tab: the person sees where keys go.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    window->show();
    // The size with its frame may be larger than what Center worked with, so the place is checked
    // once more. After MoveTo, or for a template that gives its own position, the area is empty
    // and the window stays where it was put.
    if (const QRect& area = mImpl->keptInside; area.isValid())
        window->move(KeptInside(window->frameGeometry().topLeft(), window->frameGeometry().size(), area));
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

void DialogWindow::Hide()
{
    mImpl->window->hide();
}

bool DialogWindow::IsVisible() const
{
    return mImpl->window->isVisible();
}

// Paints at once instead of queueing an update, so the change shows even when the caller does not
// return to the event loop soon.
void DialogWindow::Update()
{
    mImpl->window->repaint();
}

void DialogWindow::Center()
{
    QWidget* window = mImpl->window.get();
    // A hidden opener is no use as a reference, and the dialog is then centred on the available
    // area of the primary screen.
    QWidget* opener = mImpl->modal ? mImpl->modal->Opener() : nullptr;
    if (opener != nullptr && !opener->isVisible())
        opener = nullptr;
    // The screen under the middle of the opener is asked for first. That gives null when this
    // point lies on no screen, and the screen Qt holds for the opener's window is taken instead.
    QScreen* screen =
        opener != nullptr ? QGuiApplication::screenAt(opener->frameGeometry().center()) : nullptr;
    if (screen == nullptr)
        screen = opener != nullptr ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    const QRect area = opener != nullptr ? opener->frameGeometry() : available;
    const QSize size = window->frameGeometry().size();
    // Centred over a narrow opener (a device frame) or one at the screen's edge, a wider dialog
    // would run off the screen: it is moved in as far as needed, and one that fits keeps its place.
    const QPoint centred(area.x() + (area.width() - size.width()) / 2,
                         area.y() + (area.height() - size.height()) / 2);
    // An opener 300 wide at x 20 under a dialog 500 wide gives 20 + (300 - 500) / 2 = -80, which
    // becomes 0 on a screen that starts at 0.
    window->move(KeptInside(centred, size, available));
    // Remembered for Show, which repeats the check with the real frame.
    mImpl->keptInside = available;
}

void DialogWindow::MoveTo(int32_t x, int32_t y)
{
    // A place chosen by the caller is final: without this, Show would move the window back inside
    // the area of an earlier Center.
    mImpl->keptInside = QRect();
    mImpl->window->move(x, y);
}

WindowRect AvailableScreenRect()
{
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QRect area = screen->availableGeometry();
    // The right and bottom edges lie one past the last pixel, so right minus left is the width.
    // They are computed from the size because QRect::right() is one less; the other rectangles
    // given out here follow the same rule.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

WindowRect DialogWindow::GetFrameRect() const
{
    const QRect frame = mImpl->window->frameGeometry();
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void DialogWindow::GetClientSize(int32_t& width, int32_t& height) const
{
    width = mImpl->window->width();
    height = mImpl->window->height();
}

void DialogWindow::ResizeBy(int32_t dw, int32_t dh)
{
    QWidget* window = mImpl->window.get();
    // The size is fixed, so a change has to set a new fixed size. Shrinking by more than there is
    // stops at 0.
    window->setFixedSize(std::max(0, window->width() + dw), std::max(0, window->height() + dh));
}

bool DialogWindow::IsActive() const
{
    return mImpl->window->isActiveWindow();
}

bool DialogWindow::IsEnabled() const
{
    return mImpl->window->isEnabled();
}

bool DialogWindow::HasControl(int32_t id) const
{
    return mImpl->Find(id) != nullptr;
}

// Finds the first id above the limit and steps back by one: with ids 1, 2 and 10 and a limit of 9
// that is 2. The answer is 0 when no id is as low as the limit.
int32_t DialogWindow::HighestControlId(int32_t limit) const
{
    const auto& controls = mImpl->controls;
    auto above = controls.upper_bound(limit);
    if (above == controls.begin())
        return 0;
    return std::prev(above)->first;
}

ControlClass DialogWindow::GetControlClass(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    return control ? control->controlClass : ControlClass::kNone;
}

// The style as the template gave it. Enabling, hiding or checking a control later does not change
// it.
uint32_t DialogWindow::GetControlStyle(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    return control ? control->style : 0;
}

// The kind of widget decides where the text is kept. Controls without a text of their own, such as
// lists and progress bars, use the window title of the widget, which is invisible and serves as
// storage for SetControlText.
std::string DialogWindow::GetControlText(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    if (!control)
        return {};
    QWidget* widget = control->widget;
    if (auto* edit = dynamic_cast<QLineEdit*>(widget))
        return FromQt(edit->text());
    if (auto* edit = dynamic_cast<QPlainTextEdit*>(widget))
        return FromQtDocument(*edit->document());
    if (auto* label = dynamic_cast<QLabel*>(widget))
        return FromQt(label->text());
    if (auto* button = dynamic_cast<QAbstractButton*>(widget))
        return FromQt(button->text());
    if (auto* group = dynamic_cast<QGroupBox*>(widget))
        return FromQt(group->title());
    if (auto* combo = dynamic_cast<QComboBox*>(widget))
        return FromQt(combo->currentText());
    if (control->controlClass == ControlClass::kTab)
        return FromQt(control->caption);
    return FromQt(widget->windowTitle());
}

// The counterpart of GetControlText, with the same choice by widget type. In a multi-line field
// each CR LF pair becomes a single LF, the line break Qt works with.
void DialogWindow::SetControlText(int32_t id, const std::string& text)
{
    Control* control = mImpl->Find(id);
    if (!control)
        return;
    const QString value = ToQt(text);
    QWidget* widget = control->widget;
    if (auto* edit = dynamic_cast<QLineEdit*>(widget))
        edit->setText(value);
    else if (auto* edit = dynamic_cast<QPlainTextEdit*>(widget))
        edit->setPlainText(QString(value).replace("\r\n", "\n"));
    else if (auto* label = dynamic_cast<QLabel*>(widget))
        label->setText(value);
    else if (auto* button = dynamic_cast<QAbstractButton*>(widget))
        button->setText(value);
    else if (auto* group = dynamic_cast<QGroupBox*>(widget))
        group->setTitle(value);
    else if (auto* combo = dynamic_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->setEditText(value);
    else if (control->controlClass == ControlClass::kTab)
        control->caption = value;
    else
        widget->setWindowTitle(value);
}

// Also false while the whole window is disabled, for instance behind another dialog, since Qt
// counts a disabled parent as well.
bool DialogWindow::IsControlEnabled(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    return control && control->widget->isEnabled();
}

void DialogWindow::EnableControl(int32_t id, bool enabled)
{
    Control* control = mImpl->Find(id);
    if (control == nullptr)
        return;
    // Has to be read before the control is disabled, because Qt takes the focus away from a widget
    // as it is disabled.
    const bool hadFocus = !enabled && control->widget->hasFocus();
    control->widget->setEnabled(enabled);
    if (!hadFocus)
        return;
    // A button disabled by its own press (Supprimer once nothing is left to delete) hands the
    // focus back to the list or field it acted on, the nearest one before it, rather than to
    // the next button in the tab order, which the next Return would press. With none, no
    // control keeps it and Return answers the default button.
    QWidget* back = nullptr;
    // The ids come in ascending order, so the last match before the given id is the nearest one:
    // with a list at 5, a field at 8 and the disabled button at 10, the field gets the focus.
    for (const auto& [otherId, other] : mImpl->controls) {
        if (otherId >= id)
            break;
        const bool typing = other.controlClass == ControlClass::kEdit ||
                            other.controlClass == ControlClass::kListBox ||
                            other.controlClass == ControlClass::kComboBox;
        if (typing && other.widget->isVisible() && other.widget->isEnabled() &&
            other.widget->focusPolicy() != Qt::NoFocus)
            back = other.widget;
    }
    if (back != nullptr)
        back->setFocus(Qt::OtherFocusReason);
    else
        ClearFocusControl();
}

bool DialogWindow::IsControlVisible(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    // Asks for the control's own flag, not whether it is on screen: a control of a dialog not yet
    // shown counts as visible here, while isVisible would say no.
    return control && !control->widget->isHidden();
}

void DialogWindow::ShowControl(int32_t id, bool visible)
{
    if (Control* control = mImpl->Find(id))
        control->widget->setVisible(visible);
}

void DialogWindow::RaiseControl(int32_t id)
{
    if (Control* control = mImpl->Find(id))
        control->widget->raise();
}

bool DialogWindow::GetControlRect(int32_t id, WindowRect& rect) const
{
    const Control* control = mImpl->Find(id);
    if (!control)
        return false;
    const QRect geometry = control->widget->geometry();
    rect = {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
            geometry.top() + geometry.height()};
    return true;
}

// Takes the rectangle in the window's coordinates. One whose right lies left of its left, or whose
// bottom lies above its top, gives a width or height of 0.
void DialogWindow::SetControlRect(int32_t id, const WindowRect& rect)
{
    if (Control* control = mImpl->Find(id)) {
        const QRect geometry(rect.left, rect.top, std::max(0, rect.right - rect.left),
                             std::max(0, rect.bottom - rect.top));
        control->widget->setGeometry(geometry);
        control->widget->update();
        if (control->standIn) {
            control->standIn->setGeometry(geometry);
            control->standIn->update();
        }
    }
}

namespace {

// The rectangle a static's text takes as the label draws it: wrapped to its width, from its top.
QRect WrappedTextRect(const QLabel& label)
{
    // The very tall rectangle leaves the height open, so only the width makes the text wrap and
    // the result tells how much height it needs.
    return label.fontMetrics().boundingRect(QRect(0, 0, label.contentsRect().width(), 1 << 20),
                                            int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap),
                                            label.text());
}

} // namespace

// Gives 0 for an unknown id, for a control that is no static, and for an empty text.
int32_t DialogWindow::GetControlTextHeight(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    const auto* label = control ? qobject_cast<const QLabel*>(control->widget) : nullptr;
    if (!label || label->text().isEmpty())
        return 0;
    return WrappedTextRect(*label).height();
}

// Measures statics, check boxes and radio buttons. For other controls, unknown ids and empty texts
// it answers true, so true does not mean that something was measured.
bool DialogWindow::ControlTextFits(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    if (!control)
        return true;
    QWidget* widget = control->widget;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return true;
        const QRect needed = WrappedTextRect(*label);
        // The width is tested too, because a single word longer than the line cannot be wrapped
        // and sticks out at the side.
        return needed.height() <= label->contentsRect().height() &&
               needed.width() <= label->contentsRect().width();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
    if (!button || button->text().isEmpty() || (!radio && !qobject_cast<const QCheckBox*>(widget)))
        return true;
    // The box, the gap after it and the text, as the style draws them.
    const QStyle* style = button->style();
    // With a mark of 13 pixels, a gap of 6 and a text of 90, for example, the button has to be at
    // least 109 pixels wide. The text is taken as one line.
    const int needed =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
                           button) +
        style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                           nullptr, button) +
        button->fontMetrics().horizontalAdvance(button->text());
    return needed <= button->width();
}

// Only single-line fields are measured; for the rest the answer is true.
bool DialogWindow::EditTextFits(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    const auto* edit = control ? qobject_cast<const QLineEdit*>(control->widget) : nullptr;
    if (!edit || edit->text().isEmpty())
        return true;
    // The contents inside the frame as the style gives them, less the text margins and the two
    // pixels a line edit keeps each side of its text.
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.rect = edit->rect();
    frame.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
    frame.midLineWidth = 0;
    frame.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                               .marginsRemoved(edit->textMargins());
    constexpr int kHorizontalMargin = 2;
    // Contents 100 pixels wide leave 96 for the text, and a text of exactly that width still fits.
    return edit->fontMetrics().horizontalAdvance(edit->text()) <= contents.width() - 2 * kHorizontalMargin;
}

// Hidden controls are left out because nobody sees their text. The ids come back in ascending
// order.
std::vector<int32_t> DialogWindow::ClippedTextControls() const
{
    std::vector<int32_t> clipped;
    for (const auto& [id, control] : mImpl->controls)
        if (!control.widget->isHidden() && !ControlTextFits(id))
            clipped.push_back(id);
    return clipped;
}

void DialogWindow::SetControlStandIn(int32_t id, QWidget* standIn)
{
    if (Control* control = mImpl->Find(id))
        control->standIn = standIn;
}

namespace {

// What a control paints its content on: a list's or a multi-line field's rows are painted on its
// viewport, which an update of the control itself leaves as it was.
QWidget* PaintedArea(QWidget* widget)
{
    // A widget that does not scroll paints on itself and is returned as it is.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    return area != nullptr ? area->viewport() : widget;
}

} // namespace

// Paints at once, unlike InvalidateControl, which only asks for a repaint when the event loop next
// gets to it.
void DialogWindow::RepaintControl(int32_t id)
{
    if (Control* control = mImpl->Find(id)) {
        control->widget->repaint();
        PaintedArea(control->widget)->repaint();
    }
}

// The image is made anew in the control's size. False means an unknown id or an image that could
// not be made, as Create reports.
bool DialogWindow::RenderControl(int32_t id, OffscreenImage& image) const
{
    const Control* control = mImpl->Find(id);
    if (!control || !image.Create(control->widget->width(), control->widget->height()))
        return false;
    control->widget->render(image.Native());
    return true;
}

void DialogWindow::InvalidateControl(int32_t id)
{
    if (Control* control = mImpl->Find(id)) {
        control->widget->update();
        PaintedArea(control->widget)->update();
    }
}

int32_t DialogWindow::GetCheck(int32_t id) const
{
    // The check box comes first because it is an abstract button too, and isChecked alone could
    // not tell state 2 from state 1.
    if (auto* box = mImpl->As<QCheckBox>(id))
        return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (auto* button = mImpl->As<QAbstractButton>(id))
        return button->isChecked() ? 1 : 0;
    return 0;
}

void DialogWindow::SetCheck(int32_t id, int32_t state)
{
    if (auto* box = mImpl->As<QCheckBox>(id))
        box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    else if (auto* button = mImpl->As<QAbstractButton>(id)) {
        // A push button is not checkable by default and would ignore setChecked. For buttons other
        // than check boxes, any state except 0 counts as on.
        button->setCheckable(true);
        button->setChecked(state != 0);
    }
}

// The end lies one past the last selected character. With nothing selected, both values are the
// place of the cursor. For other controls the answer is false and the two outputs are left
// untouched.
bool DialogWindow::GetSelection(int32_t id, int32_t& start, int32_t& end) const
{
    if (auto* edit = mImpl->As<QLineEdit>(id)) {
        if (edit->hasSelectedText()) {
            start = edit->selectionStart();
            end = start + int32_t(edit->selectedText().size());
        } else {
            start = end = edit->cursorPosition();
        }
        return true;
    }
    if (auto* edit = mImpl->As<QPlainTextEdit>(id)) {
        const QTextCursor cursor = edit->textCursor();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
        return true;
    }
    return false;
}

// A negative or too large end means the end of the text: in a field of 10 characters, 4 and -1
// select from 4 to 10, and 0 and -1 select everything.
void DialogWindow::SetSelection(int32_t id, int32_t start, int32_t end)
{
    if (auto* edit = mImpl->As<QLineEdit>(id)) {
        const int32_t length = int32_t(edit->text().size());
        start = std::clamp(start, 0, length);
        end = (end < 0 || end > length) ? length : std::max(end, start);
        edit->setSelection(start, end - start);
    } else if (auto* edit = mImpl->As<QPlainTextEdit>(id)) {
        // The first position sets the anchor and the second drags the cursor from it, so the caret
        // ends up at the end value. The cursor is a copy and takes effect only when it is given
        // back to the field.
        QTextCursor cursor = edit->textCursor();
        const int32_t length = int32_t(edit->toPlainText().size());
        cursor.setPosition(std::clamp(start, 0, length));
        cursor.setPosition((end < 0 || end > length) ? length : end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
}

// With nothing selected the text goes in at the cursor; controls that are no text fields ignore
// the call.
void DialogWindow::ReplaceSelection(int32_t id, const std::string& text)
{
    if (auto* edit = mImpl->As<QLineEdit>(id))
        edit->insert(ToQt(text));
    else if (auto* edit = mImpl->As<QPlainTextEdit>(id))
        edit->insertPlainText(ToQt(text));
}

void DialogWindow::SetControlMaxLength(int32_t id, int32_t length)
{
    if (auto* edit = mImpl->As<QLineEdit>(id))
        edit->setMaxLength(std::max(length, 0));
}

void DialogWindow::SetPasswordMode(int32_t id, bool masked)
{
    if (auto* edit = mImpl->As<QLineEdit>(id))
        edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

bool DialogWindow::IsPasswordMode(int32_t id) const
{
    auto* edit = mImpl->As<QLineEdit>(id);
    return edit && edit->echoMode() == QLineEdit::Password;
}

void DialogWindow::SendChar(int32_t id, uint8_t character)
{
    Control* control = mImpl->Find(id);
    if (!control)
        return;
    const QString text = ToQt(std::string(1, char(character)));
    // Carries only the character and no real key. Deliver marks it as already decided upon, so
    // IsDelivering recognises it.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    mImpl->Deliver(control->widget, &event);
}

// Plays a left click on a button through press and release, so the button reacts as it does to the
// mouse. A button that is hidden, disabled or not on screen is left alone.
void DialogWindow::ClickControl(int32_t id)
{
    Control* control = mImpl->Find(id);
    if (!control || control->controlClass != ControlClass::kButton)
        return;
    // The press may run code that deletes the button or its dialog. The pointer then turns null,
    // and the release is not sent.
    QPointer<QWidget> widget = control->widget;
    if (!widget->isVisible() || !widget->isEnabled())
        return;
    // A box or a round button takes the click on its mark, whatever the width of its text.
    const bool marked = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    // A radio button 200 by 20 is clicked at (6, 10), and other buttons in the middle. The half
    // width covers buttons narrower than the mark.
    const QPoint local =
        marked ? QPoint(std::min(6, widget->width() / 2), widget->height() / 2) : widget->rect().center();
    const QPoint global = widget->mapToGlobal(local);
    // Times of their own, far from the window system's and the scripted user's, so that the route
    // takes each of these clicks for a new one.
    static quint64 sKeyboardClicks = quint64(1) << 62;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(++sKeyboardClicks);
    // Sent directly and not through Deliver, so it does not count as an event already decided upon
    // and meets the same rules as a person's click.
    QCoreApplication::sendEvent(widget, &press);
    if (!widget)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(global), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(++sKeyboardClicks);
    QCoreApplication::sendEvent(widget, &release);
}

// Finds the button whose text marks this letter with an ampersand, whatever its case. Only buttons
// on screen and enabled count, and of several with the same letter the lowest id wins. A space, an
// ampersand or a letter nobody marks gives 0.
int32_t DialogWindow::MnemonicControl(uint8_t character) const
{
    const QString wanted = ToQt(std::string(1, char(character))).toCaseFolded();
    if (wanted.isEmpty() || wanted == QStringLiteral("&") || wanted.at(0).isSpace())
        return 0;
    for (const auto& [id, control] : mImpl->controls) {
        auto* button = qobject_cast<QAbstractButton*>(control.widget);
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        const QString text = button->text();
        // In "A && &B" the pair is skipped as a shown ampersand and the B is the mnemonic. The
        // first real mark settles the button: when its letter differs, the rest of the text is not
        // searched.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) != u'&')
                continue;
            if (text.at(i + 1) == u'&') { // "&&" shows one ampersand
                ++i;
                continue;
            }
            if (QString(text.at(i + 1)).toCaseFolded() == wanted)
                return id;
            break;
        }
    }
    return 0;
}

bool DialogWindow::ShowsAsDefault(int32_t id) const
{
    auto* button = mImpl->As<QPushButton>(id);
    return button != nullptr && button->isDefault();
}

void DialogWindow::MarkAsQuestion()
{
    mImpl->question = true;
}

bool DialogWindow::IsQuestion() const
{
    return mImpl->question;
}

// An ordinary dialog takes every key. A question takes none until its first look is over, and
// after that only those that neither type a character nor go on with typing, so a person still
// writing does not answer it by accident.
bool DialogWindow::TakesKeyPress(bool typesCharacter, bool continuesTyping) const
{
    if (!mImpl->question)
        return true;
    // Not yet on screen: nothing of it could be read.
    if (!mImpl->typedAheadDropped)
        return false;
    return !typesCharacter && !continuesTyping;
}

// Finds the control that is highest on screen, then the one furthest left, among the ids from
// first to last inclusive. The flag chooses between check or radio boxes and the controls that
// take typing. It goes by position because the order of ids need not be the order on screen.
int32_t DialogWindow::TopmostControl(int32_t firstId, int32_t lastId, bool boxes) const
{
    int32_t found = 0;
    WindowRect first;
    for (auto at = mImpl->controls.lower_bound(firstId); at != mImpl->controls.end() && at->first <= lastId;
         ++at) {
        const int32_t id = at->first;
        const ControlClass kind = at->second.controlClass;
        const uint32_t button = at->second.style & 0xF;
        const bool takesTyping =
            kind == ControlClass::kEdit || kind == ControlClass::kListBox || kind == ControlClass::kComboBox;
        const bool box = kind == ControlClass::kButton && button != kButtonPush && button != kButtonDefault &&
                         button != kButtonGroupBox && button != kButtonOwnerDraw;
        // A list with no rows takes nothing: its keys would choose nothing.
        const bool empty = kind == ControlClass::kListBox && GetListCount(id) == 0;
        WindowRect rect;
        if (!(boxes ? box : takesTyping && !empty) || !IsControlVisible(id) || !IsControlEnabled(id) ||
            !GetControlRect(id, rect))
            continue;
        // Of two controls at the same top, the one at left 10 wins over the one at left 50. A
        // found of 0 means there is no candidate yet, which works because the ids in the map are
        // positive.
        if (found == 0 || rect.top < first.top || (rect.top == first.top && rect.left < first.left)) {
            found = id;
            first = rect;
        }
    }
    return found;
}

int32_t DialogWindow::GetFocusControl() const
{
    QWidget* focus = QApplication::focusWidget();
    // When the focus is in another window or nowhere, the widget this window remembers is taken,
    // the one that gets the focus when the window becomes active again.
    if (!focus || FromWidget(focus) != this)
        focus = mImpl->window->focusWidget();
    return focus ? ControlIdOf(focus) : 0;
}

void DialogWindow::SetFocusControl(int32_t id)
{
    if (Control* control = mImpl->Find(id)) {
        // Drawn where it lands, as after a Tab: the person sees where keys go.
        mImpl->window->setAttribute(Qt::WA_KeyboardFocusChange);
        control->widget->setFocus(Qt::OtherFocusReason);
    }
}

void DialogWindow::ClearFocusControl()
{
    // Acts only on a focus inside this dialog. The default look is restored by hand because the
    // handler for focus changes returns early when no widget has the focus.
    if (QWidget* now = QApplication::focusWidget(); now != nullptr && FromWidget(now) == this) {
        now->clearFocus();
        mImpl->ShowDefaultLook(nullptr);
    }
}

void DialogWindow::SetFocusHandler(std::function<void(int32_t id)> handler)
{
    mImpl->focusHandler = std::move(handler);
}

int32_t DialogWindow::GetListCount(int32_t id) const
{
    auto* list = mImpl->As<QListWidget>(id);
    return list ? list->count() : 0;
}

// Gives -1 both for a list without a current row and for an id that is no list.
int32_t DialogWindow::GetListCaret(int32_t id) const
{
    auto* list = mImpl->As<QListWidget>(id);
    return list ? list->currentRow() : -1;
}

int32_t DialogWindow::GetTabCount(int32_t id) const
{
    auto* tabs = mImpl->As<QTabBar>(id);
    return tabs ? tabs->count() : 0;
}

void DialogWindow::InsertTab(int32_t id, int32_t index, const std::string& label)
{
    if (auto* tabs = mImpl->As<QTabBar>(id)) {
        // Inserting may shift the current index. The block keeps that from being signalled as if
        // the person had chosen another tab.
        const QSignalBlocker quiet(tabs);
        // The same tab stays selected under its new number: with tab 2 current, inserting at 1
        // makes it tab 3, and inserting at 3 leaves it at 2.
        const int32_t current = tabs->currentIndex();
        tabs->insertTab(index, ToQt(label));
        // A new tab never becomes the selection by itself.
        tabs->setCurrentIndex(current < 0 ? -1 : current + (index <= current ? 1 : 0));
    }
}

// Signals are not blocked here, so removing the current tab can report a new selection.
void DialogWindow::RemoveTab(int32_t id, int32_t index)
{
    if (auto* tabs = mImpl->As<QTabBar>(id))
        tabs->removeTab(index);
}

std::string DialogWindow::GetTabLabel(int32_t id, int32_t index) const
{
    auto* tabs = mImpl->As<QTabBar>(id);
    return tabs ? FromQt(tabs->tabText(index)) : std::string();
}

int32_t DialogWindow::GetCurrentTab(int32_t id) const
{
    auto* tabs = mImpl->As<QTabBar>(id);
    return tabs ? tabs->currentIndex() : -1;
}

void DialogWindow::SetCurrentTab(int32_t id, int32_t index)
{
    // An index outside the tabs is ignored, so this cannot clear the selection.
    if (auto* tabs = mImpl->As<QTabBar>(id); tabs && index >= 0 && index < tabs->count())
        tabs->setCurrentIndex(index);
}

int32_t DialogWindow::GetProgressValue(int32_t id) const
{
    auto* bar = mImpl->As<QProgressBar>(id);
    return bar ? bar->value() : 0;
}

void DialogWindow::SetProgressValue(int32_t id, int32_t value)
{
    if (auto* bar = mImpl->As<QProgressBar>(id))
        bar->setValue(std::clamp(value, 0, 100));
}

void DialogWindow::SetControlFont(int32_t id, const ControlFont& font)
{
    Control* control = mImpl->Find(id);
    if (!control)
        return;
    QFont qtFont(kSansFace);
    // Qt accepts no pixel size below 1 and no weight outside 1 to 1000.
    qtFont.setPixelSize(std::max(1, font.pixelHeight));
    qtFont.setWeight(QFont::Weight(std::clamp(font.weight / 1, 1, 1000)));
    qtFont.setItalic(font.italic);
    qtFont.setUnderline(font.underline);
    control->widget->setFont(qtFont);
    // The text is drawn in the dialogs' own face whatever name was asked for. The name is kept
    // here so that GetControlFont gives back what was set.
    control->widget->setProperty("virelleFontFace", QString::fromStdString(font.face));
    control->widget->repaint();
}

ControlFont DialogWindow::GetControlFont(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    if (!control)
        return {};
    const QFont font = control->widget->font();
    ControlFont answer;
    // Without a stored name, as before SetControlFont or after RestoreControlFont, the face really
    // used is given.
    const QVariant face = control->widget->property("virelleFontFace");
    answer.face = face.isValid() ? face.toString().toStdString() : font.family().toStdString();
    answer.pixelHeight = font.pixelSize();
    answer.weight = font.weight();
    answer.italic = font.italic();
    answer.underline = font.underline();
    return answer;
}

void DialogWindow::RestoreControlFont(int32_t id)
{
    if (Control* control = mImpl->Find(id)) {
        control->widget->setFont(control->originalFont);
        // An invalid value removes the property, and GetControlFont then stops giving the name
        // that had been set.
        control->widget->setProperty("virelleFontFace", QVariant());
        control->widget->repaint();
    }
}

// The colour is 0xRRGGBB: 0xFF8000 is red 255, green 128, blue 0. With greyed set, the colour is
// ignored and the text takes the look of a disabled control while the control itself stays
// enabled.
void DialogWindow::SetTextColor(int32_t id, uint32_t rgb, bool greyed)
{
    Control* control = mImpl->Find(id);
    if (!control)
        return;
    QPalette palette = control->widget->palette();
    const QColor color = greyed ? palette.color(QPalette::Disabled, QPalette::WindowText)
                                : QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    control->widget->setPalette(palette);
    control->widget->update();
}

void DialogWindow::SetOwnerDraw(int32_t id, OwnerDrawHook hook)
{
    if (auto* owner = mImpl->As<OwnerDrawControl>(id)) {
        owner->mHook = std::move(hook);
        // Tells Qt that it need not clear the background first. That holds only when a hook paints
        // over an opaque image; without a hook, or with a transparent one, the old picture would
        // remain. Both setters work it out again, so they can be called in any order.
        owner->setAttribute(Qt::WA_OpaquePaintEvent, bool(owner->mHook) && !owner->mTransparent);
        owner->update();
    }
}

void DialogWindow::SetOwnerDrawTransparent(int32_t id, bool transparent)
{
    if (auto* owner = mImpl->As<OwnerDrawControl>(id)) {
        owner->mTransparent = transparent;
        owner->setAttribute(Qt::WA_OpaquePaintEvent, bool(owner->mHook) && !transparent);
        owner->update();
    }
}

bool DialogWindow::HasOwnerDraw(int32_t id) const
{
    auto* owner = mImpl->As<OwnerDrawControl>(id);
    return owner && owner->mHook;
}

void DialogWindow::SetMessageHandler(MessageHandler handler)
{
    mImpl->handler = std::move(handler);
}

DialogDisposition DialogWindow::Dispatch(const DialogMessage& message)
{
    if (!mImpl->handler)
        return DialogDisposition::kDeliver;
    // An exception must not travel through Qt's event handling. It is stored for Wait or Poll to
    // throw, and the event that caused it goes to nobody.
    try {
        return mImpl->handler(message);
    } catch (...) {
        Fail(std::current_exception());
        return DialogDisposition::kEat;
    }
}

void DialogWindow::PostCommand(int32_t commandId)
{
    QPointer<QWidget> window = mImpl->window.get();
    // The command runs from the event loop, after the caller has returned, so a handler may post
    // one without being entered again. With the window as its context, the call is dropped when
    // the window is deleted first. The handler's answer is not used, as there is no event to
    // deliver or eat.
    QMetaObject::invokeMethod(
        window,
        [this, window, commandId] {
            if (!window)
                return;
            DialogMessage message;
            message.kind = DialogMessageKind::kCommand;
            message.controlId = commandId;
            Dispatch(message);
        },
        Qt::QueuedConnection);
}

bool DialogWindow::HasHeldMessage() const
{
    return mImpl->held != nullptr;
}

void DialogWindow::DeliverHeldMessage()
{
    Impl& impl = *mImpl;
    // The slot is emptied before anything else runs, so an event held during this delivery is kept
    // and not overwritten afterwards.
    std::unique_ptr<QEvent> event = std::move(impl.held);
    QPointer<QWidget> target = impl.heldTarget;
    const bool beforeChar = std::exchange(impl.heldBeforeChar, false);
    if (!event || !target)
        return;
    // A key press held before its character was asked about gets that question now, and a refusal
    // ends it here. The cast relies on the route setting this flag for key events only.
    if (beforeChar && !RouteKeyCharacter(*this, target, static_cast<QKeyEvent*>(event.get())))
        return;
    impl.Deliver(target, event.get());
}

void DialogWindow::DropHeldMessage()
{
    mImpl->held.reset();
    mImpl->heldBeforeChar = false;
}

namespace {

// The dialogs waiting for the person, one inside the other.
int sDialogsWaiting = 0;
// In the order in which the waits began, so the innermost dialog is at the back.
std::vector<DialogWindow*> sWaitingWindows;
// Steps that wait for no dialog to be open (RunAfterDialogs), posted when the last wait ends.
std::vector<std::function<void()>> sAfterLastWait;

} // namespace

bool DialogWindow::AnyWaiting()
{
    return sDialogsWaiting > 0;
}

// The list is looked at only when the last wait ends; a step added while no dialog waits stays in
// it until then.
void DialogWindow::AfterLastWait(std::function<void()> step)
{
    sAfterLastWait.push_back(std::move(step));
}

DialogWindow* DialogWindow::NewestWaiting()
{
    return sWaitingWindows.empty() ? nullptr : sWaitingWindows.back();
}

void DialogWindow::BringToFront()
{
    QWidget* window = mImpl->window.get();
    window->raise();
    window->activateWindow();
}

namespace {

// Key presses dropped, or not, for the life of the scope.
class KeysDropped {
public:
    // Keeps the former setting and puts it back at the end, so scopes can be nested. Copying is
    // forbidden because a copy would put it back a second time.
    explicit KeysDropped(bool drop) : mOuter(DropKeyPresses(drop)) {}
    ~KeysDropped() { DropKeyPresses(mOuter); }
    KeysDropped(const KeysDropped&) = delete;
    KeysDropped& operator=(const KeysDropped&) = delete;

private:
    bool mOuter;
};

} // namespace

// A key pressed before the window was on screen was aimed at what the person saw then (the
// field of the dialog before, the next label): it never answers this window. At the window's
// first look, what the window system holds is brought in and every key press in it dropped,
// with one beep for the lot. Keys pressed once the window shows reach it.
void DialogWindow::DropTypedAhead()
{
    // A window not yet visible has had no first look; the flag stays down and the next Wait or
    // Poll tries again.
    if (mImpl->typedAheadDropped || !mImpl->window->isVisible())
        return;
    // Set before the events are brought in, since handling them can lead back here and would
    // otherwise start the same work again. TakesKeyPress reads this flag too.
    mImpl->typedAheadDropped = true;
    {
        // Each run of keys dropped beeps once (the event route).
        const KeysDropped keys(true);
        QGuiApplication::sync();
        // Drawn now, then level again: what was pressed before the window showed its face is
        // behind it as well.
        mImpl->window->repaint();
        QGuiApplication::sync();
    }
}

// Runs events until done() answers true, which is asked before the first event and again after
// each round. Waits may be nested, each on the stack of the one before. An exception stored by
// Fail leaves from here, and the destructor of the local struct does the clean-up in that case
// too.
void DialogWindow::Wait(const std::function<bool()>& done)
{
    const KeysDropped keys(false); // a dialog that waits inside another's first look takes its keys
    ++sDialogsWaiting;
    sWaitingWindows.push_back(this);
    struct Done {
        DialogWindow* window;
        ~Done()
        {
            --sDialogsWaiting;
            // Searched from the back, so a dialog that waits twice loses its newest entry. The
            // base of a reverse iterator points one element further on, hence the step by next
            // before erasing.
            const auto last = std::find(sWaitingWindows.rbegin(), sWaitingWindows.rend(), window);
            if (last != sWaitingWindows.rend())
                sWaitingWindows.erase(std::next(last).base());
            if (sDialogsWaiting == 0) {
                std::vector<std::function<void()>> steps;
                // Taken out before they are handed on, so that steps which add new ones do not
                // change the list being walked through.
                steps.swap(sAfterLastWait);
                for (auto& step : steps)
                    RunAfterDialogs(std::move(step));
            }
        }
    } waited{this};
    // Inside the wait: what runs only once no dialog waits stays for then.
    DropTypedAhead();
    const auto rethrow = [this] {
        // The slot is emptied as the exception is taken, so it is thrown once and the dialog can
        // wait again afterwards.
        if (std::exception_ptr error = std::exchange(mImpl->error, nullptr))
            std::rethrow_exception(error);
    };
    // Brings out an error from the first look, or from before the wait, even when done() is true
    // already.
    rethrow();
    while (!done()) {
        // A scripted user plays one step a round, so done() is asked between two steps. With a
        // timer set, the loop below runs instead.
        if (ScriptedUser* user = ScriptedUser::Current(); user && !mImpl->timer) {
            user->PlayNext(*this);
        } else if (IsQuitting()) {
            // Once the end is asked a nested loop ends at once: waiting on the events themselves
            // keeps the dialog answering, and the program ends when it is answered.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else {
            // Goes on until Wake ends it, so code that makes done() true without calling Wake
            // leaves the dialog waiting. Fail calls Wake itself.
            QEventLoop loop;
            mImpl->loop = &loop;
            loop.exec();
            mImpl->loop = nullptr;
        }
        rethrow();
    }
}

// Handles what is there and returns without waiting, for work that goes on while the dialog is
// open. It does not count as waiting, so AnyWaiting and NewestWaiting know nothing of it.
void DialogWindow::Poll()
{
    const KeysDropped keys(false);
    DropTypedAhead();
    if (ScriptedUser* user = ScriptedUser::Current()) {
        // A click's press and release reach the window in one look, as a person's do.
        for (bool more = true; more && user->NextIsIn(GetTemplateId());) {
            // Asked before playing, because PlayNext moves the script on to the following step.
            more = user->NextIsPress();
            user->PlayNext(*this);
        }
    } else {
        // The window is modal: the person's keys and clicks reach it alone.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers |
                                        QEventLoop::ExcludeSocketNotifiers);
    }
    if (std::exception_ptr error = std::exchange(mImpl->error, nullptr))
        std::rethrow_exception(error);
}

// Does nothing when no nested loop is running; the wait then asks done() anyway after its present
// step.
void DialogWindow::Wake()
{
    if (mImpl->loop)
        mImpl->loop->exit();
}

// Replaces the timer there was. A time of 0 or less, or an empty function, just stops it, and Wait
// can go back to playing a script. The tick repeats until then.
void DialogWindow::SetTimer(int32_t milliseconds, std::function<void()> tick)
{
    mImpl->timer.reset();
    if (milliseconds <= 0 || !tick)
        return;
    mImpl->timer = std::make_unique<QTimer>();
    QObject::connect(mImpl->timer.get(), &QTimer::timeout, mImpl->window.get(),
                     [this, tick = std::move(tick)] {
                         try {
                             tick();
                         } catch (...) {
                             Fail(std::current_exception());
                         }
                     });
    mImpl->timer->start(milliseconds);
}

void DialogWindow::Fail(std::exception_ptr error)
{
    // Later errors are dropped while one is pending, since the first is nearest to the cause. The
    // loop is woken so that Wait can throw it.
    if (!mImpl->error)
        mImpl->error = error;
    Wake();
}

QWidget* DialogWindow::GetWidget() const
{
    return mImpl->window.get();
}

QWidget* DialogWindow::GetControlWidget(int32_t id) const
{
    const Control* control = mImpl->Find(id);
    return control ? control->widget : nullptr;
}

DialogWindow* DialogWindow::FromWidget(const QWidget* widget)
{
    // The nearest dialog holding the widget: a screen inside a device frame is a child dialog,
    // so the top-level window is not the one to look up.
    const auto& windows = OpenWindows();
    // The table is asked before the window test, so the window of a dialog itself is found. The
    // climb ends at the first widget that is a window: a separate popup does not count as part of
    // the dialog that opened it.
    for (; widget; widget = widget->parentWidget()) {
        const auto found = windows.find(widget);
        if (found != windows.end())
            return found->second;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

// Null when no window of the application is active or the active one belongs to no dialog.
DialogWindow* DialogWindow::Active()
{
    return FromWidget(QApplication::activeWindow());
}

// Climbs from the widget to the first one with an id, so the viewport of a list or the line edit
// inside a combo box answers with the id of its control. Reaching the dialog's window gives 0.
int32_t DialogWindow::ControlIdOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != mImpl->window.get(); w = w->parentWidget()) {
        const QVariant id = w->property(kControlIdProperty);
        if (id.isValid())
            return id.toInt();
    }
    return 0;
}

// True means the event must go no further now, because it was eaten or held; false lets Qt deliver
// it.
bool DialogWindow::RouteEvent(QWidget* target, QEvent* event)
{
    Impl& impl = *mImpl;
    const RouteResult result = RouteInputEvent(*this, target, event);
    if (result.disposition != DialogDisposition::kHold)
        return result.disposition == DialogDisposition::kEat;
    // Qt's event ends with this call, so a copy is kept. There is one slot, and a new held event
    // replaces one still waiting.
    impl.held.reset(event->clone());
    impl.heldTarget = target;
    impl.heldBeforeChar = result.beforeChar;
    return true;
}

// The test for null matters because the stored pointer is null too when nothing is being
// delivered.
bool DialogWindow::IsDelivering(const QEvent* event) const
{
    return event != nullptr && event == mImpl->delivering;
}

} // namespace port::gui
