#pragma once
// A dialog window built from a template: a top-level window whose client area has the
// template's size, with one real control per template entry, found by id. Texts are
// Windows-1252. Key and mouse events aimed at it go to its message handler first (the event
// route); the hit loop of the dialog framework waits on it with Wait, which runs a nested event
// loop (or, while a ScriptedUser is installed, plays the user's steps).

#include "port/gui/DialogMessage.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct DialogTemplate;
class QEvent;
class QWidget;

namespace port::gui {

class DrawContext;
class OffscreenImage;

// A font of a control: the face is mapped to the program's sans face.
struct ControlFont {
    std::string face;
    int32_t pixelHeight = 11;
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;

    bool operator==(const ControlFont&) const = default;
};

// A rectangle in pixels: client coordinates for controls, screen coordinates for the window.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const WindowRect&) const = default;
    bool Contains(const WindowRect& other) const
    {
        return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
    }
    bool Intersects(const WindowRect& other) const
    {
        return other.left < right && left < other.right && other.top < bottom && top < other.bottom;
    }
};

// The area of the primary screen that windows may take (screen coordinates, panels left out).
WindowRect AvailableScreenRect();

// Template geometry: x and widths by 6/4, y and heights by 13/8, halves away from zero.
int32_t DialogUnitsToPixelsX(int32_t units);
int32_t DialogUnitsToPixelsY(int32_t units);

class DialogWindow {
public:
    // The window of a program template, or null when the program has no template of that id.
    static std::unique_ptr<DialogWindow> Create(int32_t templateId);
    static std::unique_ptr<DialogWindow> Create(const DialogTemplate& dialogTemplate);
    // A dialog that lives inside another window (a screen of a device frame): hidden at first,
    // at the host's top left, disabling nothing.
    static std::unique_ptr<DialogWindow> CreateChild(const DialogTemplate& dialogTemplate, QWidget* host);
    // Tests add templates of their own; a registered id hides the program's.
    static void RegisterTemplate(const DialogTemplate* dialogTemplate);
    static void UnregisterTemplate(int32_t templateId);

    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    int32_t GetTemplateId() const { return mTemplateId; }
    // Template id and caption, for messages about this window.
    std::string Describe() const;

    // The window that was active when this one was built: disabled while this one lives.
    bool DisabledParent() const;

    std::string GetCaption() const;
    void SetCaption(const std::string& text);
    void Show();
    void Hide();
    bool IsVisible() const;
    void Update();
    void Center();
    void MoveTo(int32_t x, int32_t y);
    WindowRect GetFrameRect() const;
    void GetClientSize(int32_t& width, int32_t& height) const;
    void ResizeBy(int32_t dw, int32_t dh);
    bool IsActive() const;
    bool IsEnabled() const;

    // Controls by id.
    bool HasControl(int32_t id) const;
    int32_t HighestControlId(int32_t limit) const;
    ControlClass GetControlClass(int32_t id) const;
    uint32_t GetControlStyle(int32_t id) const;
    std::string GetControlText(int32_t id) const;
    void SetControlText(int32_t id, const std::string& text);
    bool IsControlEnabled(int32_t id) const;
    void EnableControl(int32_t id, bool enabled);
    bool IsControlVisible(int32_t id) const;
    void ShowControl(int32_t id, bool visible);
    // Puts a control above its siblings (a text over a list, say).
    void RaiseControl(int32_t id);
    bool GetControlRect(int32_t id, WindowRect& rect) const;
    void SetControlRect(int32_t id, const WindowRect& rect);
    void RepaintControl(int32_t id);
    // A static text's height, in pixels, wrapped to its width in its font (0 without text).
    int32_t GetControlTextHeight(int32_t id) const;
    // A static text, check box or radio button shows its whole text in its rectangle: every
    // wrapped line of a static within its height and no word past its width; a box, the gap
    // after it and the text within the button's width. Other controls answer true.
    bool ControlTextFits(int32_t id) const;
    // A single-line field shows its whole text at once, without scrolling it; other controls
    // answer true.
    bool EditTextFits(int32_t id) const;
    // The shown controls whose text does not show whole (as ControlTextFits), by id.
    std::vector<int32_t> ClippedTextControls() const;
    // Paints the control into an image of its size, shown or not (tests look at it).
    bool RenderControl(int32_t id, OffscreenImage& image) const;
    void InvalidateControl(int32_t id);

    // Check boxes and radio buttons: 0 unchecked, 1 checked, 2 indeterminate.
    int32_t GetCheck(int32_t id) const;
    void SetCheck(int32_t id, int32_t state);

    // Edit controls; positions count characters from 0.
    bool GetSelection(int32_t id, int32_t& start, int32_t& end) const;
    void SetSelection(int32_t id, int32_t start, int32_t end);
    void ReplaceSelection(int32_t id, const std::string& text);
    // A single-line field takes no more than `length` characters, typed or pasted (a longer text
    // set by the program is cut to it).
    void SetControlMaxLength(int32_t id, int32_t length);
    void SetPasswordMode(int32_t id, bool masked);
    bool IsPasswordMode(int32_t id) const;
    // Gives the control a typed character directly, past the event route.
    void SendChar(int32_t id, uint8_t character);
    // A button pressed from the keyboard (Space, Return, its mnemonic) is clicked: the left button
    // pressed and released at its centre, through the route a person's click takes. Nothing for a
    // control hidden, disabled or gone.
    void ClickControl(int32_t id);
    // The shown, enabled button whose text marks `character` as its mnemonic ("&Non" for 'n' or
    // 'N'), the lowest id first; 0 when none.
    int32_t MnemonicControl(uint8_t character) const;

    // Whether the push button has the default's look (Return presses it).
    bool ShowsAsDefault(int32_t id) const;

    // A question (a message or question box the program shows after a command) decides
    // something the person must read first; what tells a decision from typing is the key, never
    // the time since the question showed. A character typed alone (a letter, a digit, a sign)
    // never answers it: a button's letter answers with Alt. A key that goes on with a run of
    // typing (keys less than kTypingPauseMs apart) answers nothing either, whatever the key.
    // Return, Escape, Space, Tab, the arrows and Alt with a letter answer or move when they stand
    // apart from typing.
    static constexpr int64_t kTypingPauseMs = 500;
    void MarkAsQuestion();
    bool IsQuestion() const;
    // Whether a key press the window system delivers reaches this window: `typesCharacter` when
    // it types a character with neither Alt nor Ctrl, `continuesTyping` when it comes within the
    // pause after a key that was typing (a key aimed anywhere but at a question, or one dropped).
    bool TakesKeyPress(bool typesCharacter, bool continuesTyping) const;

    // The shown, enabled control nearest the top (then the left) among ids first..last that
    // takes typing (a field, a list that holds rows, a drop-down), or with `boxes` a box or round
    // button; 0 for none. Where a window or a page starts its focus.
    int32_t TopmostControl(int32_t firstId, int32_t lastId, bool boxes = false) const;

    // Keyboard focus: the control id, or 0.
    int32_t GetFocusControl() const;
    void SetFocusControl(int32_t id);
    // No control of the window keeps the focus: Return answers the default button.
    void ClearFocusControl();
    // Called with the control id each time the focus moves onto one of this window's controls.
    void SetFocusHandler(std::function<void(int32_t id)> handler);

    // List boxes: their rows, and the row of the keyboard caret (from 0, -1 for none).
    int32_t GetListCount(int32_t id) const;
    int32_t GetListCaret(int32_t id) const;

    // Tab controls; tabs count from 0, -1 for none.
    int32_t GetTabCount(int32_t id) const;
    void InsertTab(int32_t id, int32_t index, const std::string& label);
    void RemoveTab(int32_t id, int32_t index);
    std::string GetTabLabel(int32_t id, int32_t index) const;
    int32_t GetCurrentTab(int32_t id) const;
    void SetCurrentTab(int32_t id, int32_t index);

    // Progress bars, 0 to 100.
    int32_t GetProgressValue(int32_t id) const;
    void SetProgressValue(int32_t id, int32_t value);

    // Fonts and colours of static texts; the face is mapped to the program's sans face.
    void SetControlFont(int32_t id, const ControlFont& font);
    ControlFont GetControlFont(int32_t id) const;
    void RestoreControlFont(int32_t id);
    // 0xRRGGBB; greyed shows the text dimmed.
    void SetTextColor(int32_t id, uint32_t rgb, bool greyed);

    // Owner-drawn buttons: the hook paints the whole control on a drawing context whose
    // origin is the control's top-left; null removes it.
    using OwnerDrawHook = std::function<void(DrawContext& context)>;
    void SetOwnerDraw(int32_t id, OwnerDrawHook hook);
    // A transparent owner-drawn control lets what lies below it show where it draws nothing.
    void SetOwnerDrawTransparent(int32_t id, bool transparent);
    // The background of a hooked control is never erased first.
    bool HasOwnerDraw(int32_t id) const;

    // The event route asks the handler what to do with each message; without a handler every
    // event is delivered.
    using MessageHandler = std::function<DialogDisposition(const DialogMessage& message)>;
    void SetMessageHandler(MessageHandler handler);
    // A message that is not an input event (a command, a scripted hit) goes to the handler at once.
    DialogDisposition Dispatch(const DialogMessage& message);
    // Posts a command to the dialog: it reaches the handler from the event loop.
    void PostCommand(int32_t commandId);

    // The event held back by the handler's kHold, if any.
    bool HasHeldMessage() const;
    // Delivers the held event to its control (the route lets it pass); nothing when none.
    void DeliverHeldMessage();
    void DropHeldMessage();

    // Runs a nested event loop until `done` answers true; Wake ends one turn of it. An exception
    // raised while routing an event of this window ends the wait and is rethrown here.
    void Wait(const std::function<bool()>& done);
    // One look at the person without waiting for them, for a window shown beside a long task (a
    // print's stop): the events already there are handled (the scripted user's next step when it
    // is this dialog's), and what they raised is rethrown here.
    void Poll();
    void Wake();
    // A timer of the window: `tick` runs every period while the window's event loop runs (a
    // wait with a timer runs the event loop even while a ScriptedUser is installed). A period
    // of 0 stops it.
    void SetTimer(int32_t milliseconds, std::function<void()> tick);

    // For the event route and the scripted user.
    QWidget* GetWidget() const;
    QWidget* GetControlWidget(int32_t id) const;
    // A widget drawn in place of a hidden control (a report list over its placeholder): it
    // takes every new rectangle the control is given. None ends it.
    void SetControlStandIn(int32_t id, QWidget* standIn);
    static DialogWindow* FromWidget(const QWidget* widget);
    // The dialog window that has the activation, or null.
    static DialogWindow* Active();
    // Whether a dialog is waiting for the person (its own loop runs the events meanwhile).
    static bool AnyWaiting();
    // Keeps `step` until the last dialog waiting ends its wait, then hands it to RunAfterDialogs.
    static void AfterLastWait(std::function<void()> step);
    // The dialog waiting innermost, or null; put before every other window with the activation.
    static DialogWindow* NewestWaiting();
    void BringToFront();
    int32_t ControlIdOf(const QWidget* widget) const;
    // Routes an input event aimed at `target` (a widget of this window); true when eaten.
    bool RouteEvent(QWidget* target, QEvent* event);
    bool IsDelivering(const QEvent* event) const;
    void Fail(std::exception_ptr error);

    struct Impl;

private:
    DialogWindow(const DialogTemplate& dialogTemplate, QWidget* host);
    void DropTypedAhead();

    std::unique_ptr<Impl> mImpl;
    int32_t mTemplateId = 0;
};

} // namespace port::gui
