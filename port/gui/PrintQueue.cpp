/*
 * Hands a finished PDF to the print service as one job, or to an installed recorder that keeps it
 * in memory. QueueOptionsOf turns the job's choices into ordered name and value pairs, which
 * Submit takes on whichever queue PrintQueue::Current returns. The system queue binds the
 * service's library on its first Submit, lays the job's pairs over the printer's stored defaults
 * and judges success by the job number returned. The shared state is one override pointer: a
 * recorder sets it when built and puts the former value back when destroyed, so nested recorders
 * must go in reverse order.
 */
#include "port/gui/PrintQueue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <iterator>

namespace port::gui {

namespace {

// Not owned. Null means that Current answers the system's queue.
PrintQueue* sOverride = nullptr;

// The print service's client library, loaded when a job is first handed over: the program needs
// it only where there are printers, and the toolkit's printer support uses the same one.
struct CupsOption {
    char* name;
    char* value;
};
using PrintFileCall = int (*)(const char* name, const char* file, const char* title, int optionCount,
                              CupsOption* options);
using AddOptionCall = int (*)(const char* name, const char* value, int optionCount, CupsOption** options);
using FreeOptionsCall = void (*)(int optionCount, CupsOption* options);
using LastErrorCall = const char* (*)();
// This and CupsOption mirror the library's own structures, which it allocates and fills itself:
// the order and types of the fields must stay as they are, or the reads through them go astray.
struct CupsDest {
    char* name;
    char* instance;
    int isDefault;
    int optionCount;
    CupsOption* options;
};
using GetNamedDestCall = CupsDest* (*)(void* http, const char* name, const char* instance);
using FreeDestsCall = void (*)(int destCount, CupsDest* dests);

class CupsQueue : public PrintQueue {
public:
    bool Submit(const std::string& printer, const std::string& title, const QueueOptions& jobOptions,
                const std::string& pdfFile) override
    {
        if (!Load())
            return false;
        // A printer of the system may be an instance, "queue/instance": its defaults are the
        // instance's, its jobs go to the queue.
        const size_t slash = printer.find('/');
        // Without a slash, substr up to npos takes the whole name. "office/draft" gives queue
        // "office" and instance "draft"; plain "office" leaves the instance empty, which the
        // lookup below gets as null.
        const std::string queue = printer.substr(0, slash);
        const std::string instance = slash == std::string::npos ? std::string() : printer.substr(slash + 1);
        // cupsAddOption allocates and grows this array through the pointer and returns the new
        // count, so both start at nothing and the count must be taken back from each call.
        CupsOption* options = nullptr;
        int count = 0;
        // The person's own defaults for the printer first (~/.cups/lpoptions, as the print command
        // takes them); the job's options replace those of the same name.
        if (CupsDest* dest =
                mGetNamedDest(nullptr, queue.c_str(), instance.empty() ? nullptr : instance.c_str())) {
            for (int n = 0; n < dest->optionCount; ++n)
                count = mAddOption(dest->options[n].name, dest->options[n].value, count, &options);
            // cupsAddOption has copied the names and values, so the destination can go before the
            // job is sent.
            mFreeDests(1, dest);
        }
        // A stored "sides=one-sided" followed by the job's "sides=two-sided-long-edge" keeps a
        // single entry with the job's value, and the count does not grow. Running this loop before
        // the defaults would let the defaults win.
        for (const auto& [name, value] : jobOptions)
            count = mAddOption(name.c_str(), value.c_str(), count, &options);
        const int job = mPrintFile(queue.c_str(), pdfFile.c_str(), title.c_str(), count, options);
        // Freed whether or not the job was taken; the array belongs to this call.
        mFreeOptions(count, options);
        if (job <= 0)
            std::fprintf(stderr, "Virelle: the printer %s did not take the job: %s\n", printer.c_str(),
                         mLastError != nullptr ? mLastError() : "");
        return job > 0;
    }

private:
    bool Load()
    {
        // The print pointer doubles as the loaded mark: it stays set only when the required calls
        // were all found.
        if (mPrintFile != nullptr)
            return true;
        // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a job. The
        // handle is not kept, since the pointers found through it serve later jobs too.
        void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            std::fprintf(stderr, "Virelle: no print service: %s\n", ::dlerror());
            return false;
        }
        mPrintFile = reinterpret_cast<PrintFileCall>(::dlsym(library, "cupsPrintFile"));
        mAddOption = reinterpret_cast<AddOptionCall>(::dlsym(library, "cupsAddOption"));
        mFreeOptions = reinterpret_cast<FreeOptionsCall>(::dlsym(library, "cupsFreeOptions"));
        mLastError = reinterpret_cast<LastErrorCall>(::dlsym(library, "cupsLastErrorString"));
        mGetNamedDest = reinterpret_cast<GetNamedDestCall>(::dlsym(library, "cupsGetNamedDest"));
        mFreeDests = reinterpret_cast<FreeDestsCall>(::dlsym(library, "cupsFreeDests"));
        // The error text call is left out of this test: without it jobs still print, and Submit
        // reports an empty reason.
        if (mPrintFile == nullptr || mAddOption == nullptr || mFreeOptions == nullptr ||
            mGetNamedDest == nullptr || mFreeDests == nullptr) {
            // Clearing the mark makes the next Submit try the load again instead of calling
            // through a null pointer.
            mPrintFile = nullptr;
            return false;
        }
        return true;
    }

    PrintFileCall mPrintFile = nullptr;
    AddOptionCall mAddOption = nullptr;
    FreeOptionsCall mFreeOptions = nullptr;
    LastErrorCall mLastError = nullptr;
    GetNamedDestCall mGetNamedDest = nullptr;
    FreeDestsCall mFreeDests = nullptr;
};

// Null for kAsQueue, so that the caller adds no "sides" option and the printer's stored default
// stands.
const char* SidesName(PrintSides sides)
{
    switch (sides) {
    case PrintSides::kOneSided:
        return "one-sided";
    case PrintSides::kLongEdge:
        return "two-sided-long-edge";
    case PrintSides::kShortEdge:
        return "two-sided-short-edge";
    case PrintSides::kAsQueue:
        break;
    }
    return nullptr;
}

// Options the print carries out itself, or that the choices name: never passed as the dialog set them.
bool IsMadeOrNamedByTheJob(const std::string& name)
{
    // The comparison is exact and minds case, which is why "Collate" and "collate" are both
    // listed.
    static const char* const kNames[] = {"page-ranges",
                                         "page-set",
                                         "copies",
                                         "multiple-document-handling",
                                         "Collate",
                                         "collate",
                                         "outputorder",
                                         "sides",
                                         "number-up",
                                         "number-up-layout",
                                         "orientation-requested",
                                         "landscape",
                                         "media"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](const char* known) { return name == known; });
}

} // namespace

// Two collated copies, long edge, one page per sheet, portrait on "A4" give in order: copies=2,
// multiple-document-handling=separate-documents-collated-copies, sides=two-sided-long-edge,
// orientation-requested=3, media=A4.
QueueOptions QueueOptionsOf(const PrintJobChoices& choices, bool landscape, const std::string& media)
{
    QueueOptions options;
    if (choices.copies > 1) {
        options.emplace_back("copies", std::to_string(choices.copies));
        options.emplace_back("multiple-document-handling", choices.collate
                                                               ? "separate-documents-collated-copies"
                                                               : "separate-documents-uncollated-copies");
    }
    if (choices.reverse)
        options.emplace_back("outputorder", "reverse");
    if (const char* sides = SidesName(choices.sides))
        options.emplace_back("sides", sides);
    if (choices.numberUp > 1) {
        options.emplace_back("number-up", std::to_string(choices.numberUp));
        if (!choices.numberUpLayout.empty())
            options.emplace_back("number-up-layout", choices.numberUpLayout);
    }
    // The pages are drawn on the page as oriented: the queue is told, so that it turns the sheet
    // rather than shrinking the page onto it.
    options.emplace_back("orientation-requested", landscape ? "4" : "3");
    if (!media.empty())
        options.emplace_back("media", media);
    // The dialog's own options come last. Without the filter, a "copies" or "media" among them
    // would replace the value set above once Submit adds the pairs in order.
    for (const auto& option : choices.queueOptions)
        if (!IsMadeOrNamedByTheJob(option.first))
            options.push_back(option);
    return options;
}

std::string RecordingPrintQueue::Job::Option(const std::string& name) const
{
    for (const auto& [key, value] : options)
        if (key == name)
            return value;
    return {};
}

PrintQueue& PrintQueue::Current()
{
    // Built on the first call and kept, so the library's pointers are looked up once and reused by
    // later jobs.
    static CupsQueue system;
    return sOverride != nullptr ? *sOverride : system;
}

// The former override is saved before the body replaces it, which lets recorders nest.
RecordingPrintQueue::RecordingPrintQueue() : mPrevious(sOverride)
{
    sOverride = this;
}

RecordingPrintQueue::~RecordingPrintQueue()
{
    sOverride = mPrevious;
}

bool RecordingPrintQueue::Submit(const std::string& printer, const std::string& title,
                                 const QueueOptions& options, const std::string& pdfFile)
{
    // A refused job leaves no trace in Jobs().
    if (mRefuses)
        return false;
    std::ifstream in(pdfFile, std::ios::binary);
    // The bytes are copied now, so the job can still be inspected after its file is deleted.
    // Copies start at 1 because QueueOptionsOf names them only above one.
    Job job{printer, title, 1, options, std::string(std::istreambuf_iterator<char>(in), {})};
    if (const std::string copies = job.Option("copies"); !copies.empty())
        job.copies = std::atoi(copies.c_str());
    mJobs.push_back(std::move(job));
    return true;
}

} // namespace port::gui
