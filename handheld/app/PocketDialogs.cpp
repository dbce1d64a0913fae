#include "handheld/app/PocketDialogs.h"

#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MessageBox.h"

#include <optional>

namespace pocket {

int32_t RunModal(port::gui::DialogWindow& window, const std::function<bool(int32_t hit)>& onHit,
                 const MessageFilter& filter)
{
    using port::gui::DialogDisposition;
    using port::gui::DialogMessageKind;
    std::optional<int32_t> pending;
    // Each hit wakes the wait, which runs the event loop until one comes.
    const auto take = [&](int32_t id) {
        pending = id;
        window.Wake();
    };
    window.SetMessageHandler([&](const port::gui::DialogMessage& m) {
        if (filter) {
            const DialogDisposition first = filter(m);
            if (first != DialogDisposition::kDeliver)
                return first;
        }
        switch (m.kind) {
        case DialogMessageKind::kHit:
        case DialogMessageKind::kCommand:
            take(m.controlId);
            return DialogDisposition::kEat;
        case DialogMessageKind::kClose:
            take(kHitCancel);
            return DialogDisposition::kEat;
        case DialogMessageKind::kLButtonUp:
            if (m.controlClass == port::gui::ControlClass::kButton && m.overMouseDownWindow &&
                window.IsControlEnabled(m.controlId))
                take(m.controlId);
            return DialogDisposition::kDeliver;
        case DialogMessageKind::kKeyDown:
            if (m.key == port::gui::kKeyReturn) {
                take(kHitOk);
                return DialogDisposition::kEat;
            }
            if (m.key == port::gui::kKeyEscape) {
                take(kHitCancel);
                return DialogDisposition::kEat;
            }
            return DialogDisposition::kDeliver;
        default:
            return DialogDisposition::kDeliver;
        }
    });
    window.Show();
    for (;;) {
        window.Wait([&] { return pending.has_value(); });
        const int32_t hit = *pending;
        pending.reset();
        const bool ends =
            onHit ? onHit(hit) : (hit == kHitOk || hit == kHitCancel || hit == kHitYes || hit == kHitNo);
        if (ends) {
            window.SetMessageHandler({});
            window.Hide();
            return hit;
        }
    }
}

namespace {

std::vector<std::string>* sNoticeRecorder = nullptr;

} // namespace

void SetNoticeRecorder(std::vector<std::string>* recorder)
{
    sNoticeRecorder = recorder;
}

void ShowNotice(const std::string& text)
{
    if (sNoticeRecorder)
        sNoticeRecorder->push_back(text);
    auto box = port::gui::CreateMessageBox(text, PocketString(kStrProgramTitle), {{kHitOk, "OK"}});
    RunModal(*box, [](int32_t) { return true; });
}

void ShowNotice(int32_t stringId)
{
    ShowNotice(PocketString(stringId));
}

bool AskYesNo(int32_t stringId)
{
    auto box = port::gui::CreateMessageBox(PocketString(stringId), PocketString(kStrProgramTitle),
                                           {{kHitYes, "Oui"}, {kHitNo, "Non"}});
    return RunModal(*box, [](int32_t) { return true; }) == kHitYes;
}

} // namespace pocket
