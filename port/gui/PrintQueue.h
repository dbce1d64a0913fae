#pragma once
// The system's printer queues, as a printer's job reaches them: the job is drawn whole into a
// PDF file of its own first and handed to the printer's queue only at its end, so a job stopped
// midway reaches no printer. The system's queue is the print service's (CUPS); tests install a
// RecordingPrintQueue in its place.

#include "port/gui/PrintTarget.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace port::gui {

// A job's options as the queue names them (IPP job attributes), in order.
using QueueOptions = std::vector<std::pair<std::string, std::string>>;

// The standard options of a job's choices on a page of that orientation and paper ("A4"): copies
// and their collation, output order, sides, pages per sheet, orientation, media, then the printer's
// own options the dialog set. What the print makes itself (the pages listed, odd or even) is
// never among them.
QueueOptions QueueOptionsOf(const PrintJobChoices& choices, bool landscape, const std::string& media);

class PrintQueue {
public:
    virtual ~PrintQueue() = default;

    // The installed override, else the system's queues.
    static PrintQueue& Current();

    // Hands the finished job's PDF file (UTF-8 system path) to the printer's queue as one job,
    // titled `title`, with those options over the person's own defaults for the printer (as the
    // system's print command takes them). True once the queue has taken it.
    virtual bool Submit(const std::string& printer, const std::string& title, const QueueOptions& options,
                        const std::string& pdfFile) = 0;
};

// The queues of tests, installed while it lives: each job handed over is kept with its bytes.
class RecordingPrintQueue : public PrintQueue {
public:
    struct Job {
        std::string printer;
        std::string title;
        int32_t copies = 1;
        QueueOptions options;
        std::string pdf;

        // The option's value; empty when the job does not set it.
        std::string Option(const std::string& name) const;
    };

    RecordingPrintQueue();
    ~RecordingPrintQueue() override;
    RecordingPrintQueue(const RecordingPrintQueue&) = delete;
    RecordingPrintQueue& operator=(const RecordingPrintQueue&) = delete;

    bool Submit(const std::string& printer, const std::string& title, const QueueOptions& options,
                const std::string& pdfFile) override;
    const std::vector<Job>& Jobs() const { return mJobs; }
    // From then on, every job is refused, as a queue that is stopped or gone refuses it.
    void RefuseJobs() { mRefuses = true; }

private:
    std::vector<Job> mJobs;
    bool mRefuses = false;
    PrintQueue* mPrevious = nullptr;
};

} // namespace port::gui
