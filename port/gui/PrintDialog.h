#pragma once
// The print dialog of the desktop: the printer (or the PDF writer and its file), all pages or
// a range, and the number of copies. Tests install a ScriptedPrintDialog that answers in its
// place; while a ScriptedUser is installed and no answer is queued, the dialog raises
// ScriptedUserError instead of waiting for a person.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace port::gui {

struct PrintDialogRequest {
    std::string printer; // the one proposed
    int32_t minPage = 1;
    int32_t maxPage = 1;
    int32_t fromPage = 1;
    int32_t toPage = 1;
};

struct PrintDialogAnswer {
    std::string printer;
    std::string pdfFile;    // PDF writer: the file chosen in the dialog (UTF-8); empty to ask later
    bool pageRange = false; // false: all pages
    int32_t fromPage = 0;
    int32_t toPage = 0;
    int32_t copies = 1;
};

// nullopt when the user cancelled.
std::optional<PrintDialogAnswer> RunPrintDialog(const PrintDialogRequest& request);

class ScriptedPrintDialog {
public:
    ScriptedPrintDialog();
    ~ScriptedPrintDialog();
    ScriptedPrintDialog(const ScriptedPrintDialog&) = delete;
    ScriptedPrintDialog& operator=(const ScriptedPrintDialog&) = delete;

    static ScriptedPrintDialog* Current();

    ScriptedPrintDialog& Answer(PrintDialogAnswer answer);
    ScriptedPrintDialog& Cancel();
    std::size_t PendingAnswers() const { return mAnswers.size(); }
    // The requests of the dialogs that ran, in order.
    const std::vector<PrintDialogRequest>& Requests() const { return mRequests; }

    std::optional<PrintDialogAnswer> Take(const PrintDialogRequest& request);

private:
    std::deque<std::optional<PrintDialogAnswer>> mAnswers;
    std::vector<PrintDialogRequest> mRequests;
    ScriptedPrintDialog* mPrevious = nullptr;
};

} // namespace port::gui
