/*
 * Keeps a print job in memory: the bracket calls append their names to one event list, and each
 * accepted page start adds the context that Context() then hands out.
 */
#include "port/gui/RecordingPrintTarget.h"

namespace port::gui {

int32_t RecordingPrintTarget::StartDoc(const std::string& jobName)
{
    mJobName = jobName;
    mEvents.push_back("StartDoc");
    return 1;
}

int32_t RecordingPrintTarget::StartPage()
{
    // With mRefuseFrom 3, the third start finds mStarted 2 and returns unrecorded.
    if (mRefuseFrom > 0 && mStarted + 1 >= mRefuseFrom)
        return 0;
    ++mStarted;
    mEvents.push_back("StartPage");
    mPages.emplace_back();
    mPages.back().MeasureProportionally(mProportional);
    return 1;
}

int32_t RecordingPrintTarget::EndPage()
{
    mEvents.push_back("EndPage");
    return mStarted == mFailPage ? mFailResult : 1;
}

int32_t RecordingPrintTarget::EndDoc()
{
    mEvents.push_back("EndDoc");
    return 1;
}

int32_t RecordingPrintTarget::AbortDoc()
{
    mEvents.push_back("AbortDoc");
    return 1;
}

DrawContext& RecordingPrintTarget::Context()
{
    return mPages.empty() ? mIdle : mPages.back();
}

} // namespace port::gui
