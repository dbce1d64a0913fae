#pragma once
// Modal dialogs of VRLPocket over the dialog windows of port/gui: a run loop that reports each
// button hit, and the program's notices (OK) and questions (Oui/Non) from its string table.

#include "port/gui/DatePicker.h"
#include "port/gui/DialogMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace port::gui {
class DialogWindow;
struct MessageBoxButton;
}

namespace pocket {

constexpr int32_t kHitOk = 1;
constexpr int32_t kHitCancel = 2;
constexpr int32_t kHitYes = 6;
constexpr int32_t kHitNo = 7;
constexpr int32_t kNoticeTextId = 99; // the text of a device message box

// Shows the window and waits for hits until `onHit` answers true (by default OK, Cancel, Yes
// and No end it); answers the ending hit. The close box and Escape hit Cancel, Return hits OK.
// `filter` sees each message first (typing rules, selection changes): what it eats or holds
// goes no further.
using MessageFilter = std::function<port::gui::DialogDisposition(const port::gui::DialogMessage&)>;
int32_t RunModal(port::gui::DialogWindow& window, const std::function<bool(int32_t hit)>& onHit = {},
                 const MessageFilter& filter = {});

// A message box that fits the device's screen, turned or not (template id
// port::gui::kMessageBoxTemplateId, as the desktop's), with its buttons (the first the default).
std::unique_ptr<port::gui::DialogWindow> CreateDeviceMessageBox(const std::string& text,
                                                                const std::vector<port::gui::MessageBoxButton>& buttons);
// A notice with an OK button.
void ShowNotice(const std::string& text);
void ShowNotice(int32_t stringId);
// A notice whose text can change while it is shown (`RetellNotice`): `shown` names its box until
// it is answered.
void ShowNotice(const std::string& text, port::gui::DialogWindow*& shown);
void RetellNotice(port::gui::DialogWindow& box, const std::string& text);
// Tests see the texts of the notices shown while a recorder is set (null removes it).
void SetNoticeRecorder(std::vector<std::string>* recorder);
// A question on which only Yes goes on.
bool AskYesNo(int32_t stringId);
// The same with `shown` naming its box until it is answered.
bool AskYesNo(int32_t stringId, port::gui::DialogWindow*& shown);

// Every date picker of VRLPocket is made with this calendar: it reads and writes the store's
// dates and holds the days of the desktop's window.
port::gui::DatePicker::Calendar PocketCalendar();
// A day picked or typed outside the window is refused with notice 187.
void SayDaysOutsideTheWindow(port::gui::DatePicker& picker);

} // namespace pocket
