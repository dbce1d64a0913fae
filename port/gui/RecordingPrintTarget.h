#pragma once
// A printer for tests: it prints nothing and keeps the job's name, its brackets in order and
// one recording context per page, and can refuse a page start or fail a page end.

#include "port/gui/PrintTarget.h"
#include "port/gui/RecordingContext.h"

#include <string>
#include <vector>

namespace port::gui {

class RecordingPrintTarget : public PrintTarget {
public:
    explicit RecordingPrintTarget(PrinterCaps caps) : mCaps(caps) {}

    PrinterCaps Caps() const override { return mCaps; }
    int32_t StartDoc(const std::string& jobName) override;
    int32_t StartPage() override;
    int32_t EndPage() override;
    int32_t EndDoc() override;
    int32_t AbortDoc() override;
    DrawContext& Context() override;

    // "StartDoc", "StartPage", "EndPage", "EndDoc", "AbortDoc", in the order they came.
    const std::vector<std::string>& Events() const { return mEvents; }
    const std::string& JobName() const { return mJobName; }
    // The drawing of each started page.
    const std::vector<RecordingContext>& Pages() const { return mPages; }

    // Pages started from now on measure their texts proportionally (RecordingContext).
    void MeasureProportionally(bool on)
    {
        mProportional = on;
        mIdle.MeasureProportionally(on);
    }
    // Page starts from this page on (1-based) answer 0; 0 refuses none.
    void RefuseStartPage(int32_t fromPage) { mRefuseFrom = fromPage; }
    // The end of that page answers `result`.
    void FailEndPage(int32_t page, int32_t result)
    {
        mFailPage = page;
        mFailResult = result;
    }

private:
    PrinterCaps mCaps;
    std::string mJobName;
    std::vector<std::string> mEvents;
    std::vector<RecordingContext> mPages;
    RecordingContext mIdle;
    int32_t mStarted = 0;
    int32_t mRefuseFrom = 0;
    int32_t mFailPage = 0;
    int32_t mFailResult = 0;
    bool mProportional = false;
};

} // namespace port::gui
