#include "port/gui/PrintQueue.h"

#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <iterator>

namespace port::gui {

namespace {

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

class CupsQueue : public PrintQueue {
public:
    bool Submit(const std::string& printer, const std::string& title, int32_t copies,
                const std::string& pdfFile) override
    {
        if (!Load())
            return false;
        CupsOption* options = nullptr;
        int count = 0;
        if (copies > 1)
            count = mAddOption("copies", std::to_string(copies).c_str(), count, &options);
        const int job = mPrintFile(printer.c_str(), pdfFile.c_str(), title.c_str(), count, options);
        mFreeOptions(count, options);
        if (job <= 0)
            std::fprintf(stderr, "Virelle: the printer %s did not take the job: %s\n", printer.c_str(),
                         mLastError != nullptr ? mLastError() : "");
        return job > 0;
    }

private:
    bool Load()
    {
        if (mPrintFile != nullptr)
            return true;
        void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            std::fprintf(stderr, "Virelle: no print service: %s\n", ::dlerror());
            return false;
        }
        mPrintFile = reinterpret_cast<PrintFileCall>(::dlsym(library, "cupsPrintFile"));
        mAddOption = reinterpret_cast<AddOptionCall>(::dlsym(library, "cupsAddOption"));
        mFreeOptions = reinterpret_cast<FreeOptionsCall>(::dlsym(library, "cupsFreeOptions"));
        mLastError = reinterpret_cast<LastErrorCall>(::dlsym(library, "cupsLastErrorString"));
        if (mPrintFile == nullptr || mAddOption == nullptr || mFreeOptions == nullptr) {
            mPrintFile = nullptr;
            return false;
        }
        return true;
    }

    PrintFileCall mPrintFile = nullptr;
    AddOptionCall mAddOption = nullptr;
    FreeOptionsCall mFreeOptions = nullptr;
    LastErrorCall mLastError = nullptr;
};

} // namespace

PrintQueue& PrintQueue::Current()
{
    static CupsQueue system;
    return sOverride != nullptr ? *sOverride : system;
}

RecordingPrintQueue::RecordingPrintQueue() : mPrevious(sOverride)
{
    sOverride = this;
}

RecordingPrintQueue::~RecordingPrintQueue()
{
    sOverride = mPrevious;
}

bool RecordingPrintQueue::Submit(const std::string& printer, const std::string& title, int32_t copies,
                                 const std::string& pdfFile)
{
    if (mRefuses)
        return false;
    std::ifstream in(pdfFile, std::ios::binary);
    Job job{printer, title, copies, std::string(std::istreambuf_iterator<char>(in), {})};
    mJobs.push_back(std::move(job));
    return true;
}

} // namespace port::gui
