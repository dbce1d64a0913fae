#pragma once
// The print dialog of the desktop: the printer (or the PDF writer and its file), all pages or
// the pages listed (ranges with gaps), odd or even pages, the copies, their order, the sides, the
// pages per sheet, the page's orientation and paper, and the printer's own options. Every choice
// it shows is in its answer and is carried out by the print. Tests install a ScriptedPrintDialog that answers
// in its place; while a ScriptedUser is installed and no answer is queued, the dialog raises
// ScriptedUserError instead of waiting for a person.

#include "port/gui/PrintTarget.h"

#include <array>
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
    PrintSettings page; // the page the print is laid out on, as the dialog shows it first
};

struct PrintDialogAnswer {
    std::string printer;
    std::string pdfFile;    // PDF writer: the file chosen in the dialog (UTF-8); empty to ask later
    bool pageRange = false; // false: all pages
    int32_t fromPage = 0;
    int32_t toPage = 0;
    // The pages listed, each range first to last ("1,5" is {1,1} and {5,5}); empty: fromPage to
    // toPage.
    std::vector<std::pair<int32_t, int32_t>> pageRanges;
    PrintPageSet pageSet = PrintPageSet::kAll;
    int32_t copies = 1;
    bool collate = true;
    bool reverse = false;
    PrintSides sides = PrintSides::kAsQueue;
    int32_t numberUp = 1;
    std::string numberUpLayout;
    bool grayscale = false;
    // The page as the dialog's printer properties left it; unset: as the request's page.
    std::optional<bool> landscape;
    int16_t paper = 0;
    // Its margins, tenths of a millimetre: left, top, right, bottom; unset: as the request's page.
    std::optional<std::array<int16_t, 4>> margins;
    // The printer's other options chosen in its properties, as its queue names them.
    std::vector<std::pair<std::string, std::string>> queueOptions;
};

// The toolkit's print dialog's printer as the dialog left it once it closed, in the toolkit's own
// terms, with what the toolkit puts there by itself: the person's choices are read from it at one
// place (AnswerOfDialog).
struct PrinterAsLeft {
    std::string printer; // the queue, or kPdfWriterName
    std::string pdfFile;
    bool pageRange = false;
    int32_t fromPage = 0;
    int32_t toPage = 0;
    std::vector<std::pair<int32_t, int32_t>> pageRanges;
    int32_t copies = 1;
    bool collate = true;
    bool reverse = false;
    bool grayscale = false;
    PrintSides sides = PrintSides::kAsQueue; // two-sided as the queue chooses: long edge portrait
    bool landscape = false;
    int16_t paper = 0;
    // Tenths of a millimetre, left, top, right, bottom.
    std::array<int16_t, 4> margins{};
    // What the toolkit sets by itself: the queue's default paper, the margins a fresh printer of
    // the queue gives the page, and the printer's border (the least margins it takes).
    int16_t queuePaper = 0;
    std::array<int16_t, 4> ownMargins{};
    std::array<int16_t, 4> minimumMargins{};
    // The options the dialog wrote for the queue, in pairs, as the queue names them.
    std::vector<std::pair<std::string, std::string>> queueOptions;
};

// The person's choices in a dialog opened with `request` that left the printer so. The page's
// paper and margins count as chosen only where they are neither the page the dialog opened on
// nor what the toolkit puts there by itself (the queue's default paper, its own or its least
// margins, which the dialog puts back when it cannot keep the page's); odd or even pages, which
// the toolkit writes for a queue that counts the job's own pages (reversed when the range starts
// on an even page), are read back for the document's page numbers.
PrintDialogAnswer AnswerOfDialog(const PrintDialogRequest& request, const PrinterAsLeft& left);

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
    // The toolkit's dialog leaves the printer so: the answer is read as from the real dialog.
    ScriptedPrintDialog& Leave(PrinterAsLeft left);
    ScriptedPrintDialog& Cancel();
    std::size_t PendingAnswers() const { return mAnswers.size(); }
    // The requests of the dialogs that ran, in order.
    const std::vector<PrintDialogRequest>& Requests() const { return mRequests; }

    std::optional<PrintDialogAnswer> Take(const PrintDialogRequest& request);

private:
    struct Step {
        std::optional<PrintDialogAnswer> answer;
        std::optional<PrinterAsLeft> left;
    };
    std::deque<Step> mAnswers;
    std::vector<PrintDialogRequest> mRequests;
    ScriptedPrintDialog* mPrevious = nullptr;
};

} // namespace port::gui
