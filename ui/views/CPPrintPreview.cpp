/*
 * Counts a printable's pages, records them as pictures when they are asked for, and plays them at
 * the zoom's scale. CountGrid starts the count and a timer carries it on through CountStep; a
 * changed page count goes through MakeJob, which drops the pictures and builds a new recording
 * job. GetPicture first lets FollowPrintable compare the printable's state with the one last
 * noted, then records a missing page. Two flags hold this back: mDrawing puts off the remaking
 * during a paint, and mPrinting freezes the pictures while a real job uses the printable.
 */
#include "ui/views/CPPrintPreview.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/FileFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/Picture.h"
#include "port/gui/QtPrintTarget.h"
#include "port/gui/TimerSource.h"
#include "port/sys/Files.h"
#include "ui/views/BitmapFileWriter.h"
#include "ui/views/CPPrintDoc.h"
#include "ui/views/CPPrintDocSession.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintPreviewView.h"
#include "ui/views/CPPrintSession.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr FourCharCode kBitmapFileType = FourCharLo(".BMP");
constexpr int32_t kFolderExistsError = 80;
constexpr int32_t kAlreadyExistsError = 183;
constexpr int32_t kPreviewQuietAbort = -2;
constexpr int32_t kCountStepMilliseconds = 1;
constexpr uint8_t kKeyPageUp = 33;
constexpr uint8_t kKeyPageDown = 34;
constexpr uint8_t kKeyEnd = 35;
constexpr uint8_t kKeyHome = 36;
constexpr uint8_t kKeyLeft = 37;
constexpr uint8_t kKeyUp = 38;
constexpr uint8_t kKeyRight = 39;
constexpr uint8_t kKeyDown = 40;

// The smallest whole number whose square reaches n: for 12 the truncated root is 3, and 9 < 12
// makes it 4; for 16 it stays 4.
int16_t CeilSqrt(int16_t n)
{
    auto root = int16_t(std::sqrt(double(n)));
    if (root * root < n)
        ++root;
    return root;
}

// Shows a failure of the preview as every command shows its errors; -2 stays quiet.
void ShowFailure(const CPException& exception)
{
    if (exception.GetCode() != kPreviewQuietAbort)
        ReportException(exception);
}

Str255 TextWithName(int16_t index, ConstPStr name)
{
    Str255 text = Str255::FromStringTable(kPreviewTextList, index);
    ReplacePlaceholder(text.GetPtr(), 1, name);
    return text;
}

} // namespace

// Folds a strip of more than ten pages, one wide or one high, into a nearly square grid; other
// grids stay as they are. Eleven pages in 1 x 11 become 4 across and (11 + 3) / 4 = 3 down. That
// grid has 12 cells for 11 pages, so after this call across x down no longer gives the page count.
void ReshapePageStrip(int16_t pageCount, bool& acrossFirst, int16_t& across, int16_t& down)
{
    if (!((across == 1 && down > 10) || (across > 10 && down == 1)))
        return;
    // Read as a page of text: page 2 beside page 1, the next row after the last column.
    across = CeilSqrt(pageCount);
    down = int16_t((pageCount + across - 1) / across);
    acrossFirst = true;
}

// The handler base receives the preview itself as its printable, while mPrintable here is the one
// being shown. The base stores the address of mFormat without using it, which matters because that
// member is built after the bases. mFormat is the preview's own copy of the given format.
CPPrintPreview::CPPrintPreview(int32_t ownerValue, CPPrintable* printable, const CPPrintFormat& format,
                               const Str255& title)
    : CPWindowOwner(ownerValue), CPPrintHandler(this, &mFormat), mPrintable(printable), mFormat(format),
      mTitle(title)
{
}

CPPrintPreview::~CPPrintPreview()
{
    // The timers' callbacks hold this object, so they go before what they work on.
    mCountTimer.reset();
    mRemakeTimer.reset();
    mFailureTimer.reset();
    try {
        // Ending the recording may throw, and an exception leaving a destructor would end the
        // program.
        DropJob();
    } catch (...) {
    }
}

// Takes the recording down in the reverse of its making: the job ends its recording while it still
// exists, then goes before the session it was built on. mRecordable is left alone, so a caller
// that goes on must set it to 0 itself; otherwise GetPicture would index the emptied mPages.
void CPPrintPreview::DropJob()
{
    mCounting = false;
    if (mCountTimer)
        mCountTimer->Stop();
    mPages.clear();
    mKept.clear();
    if (mJob)
        EndRecording(mJob.get());
    mJob.reset();
    mSession.reset();
}

void CPPrintPreview::RecordPages()
{
    DropJob();
    mRecordable = 0;
    mFailedPage = 0;
    // While this is false ShowsPrintable answers true, so a paint caused by showing the window
    // starts no remaking, and with mRecordable at 0 it finds no picture.
    mCounted = false;
    if (CPWindow* window = GetWindow()) {
        window->SetTitle(mTitle);
        window->Show();
    }
    // Without a printer the preview stays uncounted, and a later change of the printable starts no
    // count either.
    if (!CPPrintSession(this, &mFormat).HasDefaultPrinter())
        return;
    mCounted = true;
    try {
        CountGrid();
    } catch (const CPException& exception) {
        ShowFailure(exception);
    } catch (const CPErrorCode& error) {
        ShowFailure(CPException(error.code));
    }
    // Page 1 now: what the window shows first, and a failing printable is told at once.
    GetPicture(1);
    if (mView)
        mView->UpdateExtent();
    GoToPage(1);
}

// Measures the page and takes the first part of the count. CountFirstPages answers true when that
// was already the whole; otherwise a job is made for the pages known so far, so that page 1 can be
// recorded while the timer counts on.
void CPPrintPreview::CountGrid()
{
    mPageRect = mFormat.GetPrintedPageRect();
    mPaperRect = mFormat.GetPaperRect();
    mFormat.GetPageOffset(mPageTop, mPageLeft);
    mCounting = !mPrintable->CountFirstPages(mPageRect, mAcross, mDown, mCountedAcrossFirst);
    NotePrintedState();
    MakeJob();
    if (!mCounting)
        return;
    // The rest of the count in steps between the window's events, each short, page 1 shown
    // first (a timer of no period never runs).
    if (!mCountTimer)
        mCountTimer = std::make_unique<port::gui::Timer>();
    // The callback catches both kinds of failure itself, since the code that started the timer has
    // long returned when a step fails.
    mCountTimer->Start(kCountStepMilliseconds, [this] {
        try {
            CountStep(false);
        } catch (const CPException& exception) {
            CountFailed(exception);
        } catch (const CPErrorCode& error) {
            CountFailed(CPException(error.code));
        }
    });
}

// True while the pictures and the count still match the printable, judged by the state read at the
// last NotePrintedState. Before the first count there is nothing to compare.
bool CPPrintPreview::ShowsPrintable()
{
    return !mCounted || mPrintable->GetPrintedState() == mPrintedState;
}

void CPPrintPreview::NotePrintedState()
{
    // Read after each of the preview's own calls into the printable, which may redraw its panes.
    mPrintedState = mPrintable->GetPrintedState();
}

// Makes the preview again once the printable has changed. During a job a difference means nothing,
// as the printable is then laid out for that job. During a paint the remaking is handed to a
// timer, whose callback comes back here and tests everything afresh.
void CPPrintPreview::FollowPrintable()
{
    if (mPrinting || ShowsPrintable())
        return;
    if (!mDrawing) {
        MakeAgain();
        return;
    }
    // The pictures the paint plays stay until it is over.
    if (!mRemakeTimer)
        mRemakeTimer = std::make_unique<port::gui::Timer>();
    mRemakeTimer->Start(kCountStepMilliseconds, [this] {
        // The timer repeats, as the count relies on, so it is stopped for a single run.
        mRemakeTimer->Stop();
        FollowPrintable();
    });
}

// Counts again from the start and returns to the page shown, held within the new count: from page
// 8 of a document that now has 5 pages it goes to page 5. A page that failed before gets a new
// chance, since mFailedPage is cleared.
void CPPrintPreview::MakeAgain()
{
    const int current = GetCurrentPage();
    DropJob();
    mRecordable = 0;
    mFailedPage = 0;
    try {
        CountGrid();
    } catch (const CPException& exception) {
        // Noted after a failure too: with the old state kept, GoToPage below would see a change,
        // call this method again, and so on without end for a printable that keeps failing.
        NotePrintedState();
        ShowFailure(exception);
    } catch (const CPErrorCode& error) {
        NotePrintedState();
        ShowFailure(CPException(error.code));
    }
    Broadcast(kPreviewMessageClass, kPreviewPagesCounted);
    if (mView)
        mView->UpdateExtent();
    GoToPage(std::max(1, std::min(current, GetPageCount())));
}

void CPPrintPreview::CountFailed(const CPException& exception)
{
    // The pages counted before stay.
    mCounting = false;
    if (mCountTimer)
        mCountTimer->Stop();
    ShowFailure(exception);
}

void CPPrintPreview::MakeJob()
{
    // The job gets the grid as the printable counted it; the reshape further down changes mAcross
    // and mDown for the preview's layout alone.
    const int16_t across = mAcross, down = mDown;
    mPageCount = int16_t(across * down);
    if (mJob)
        EndRecording(mJob.get());
    mJob.reset();
    // Pictures of an earlier count go: a page may print the count.
    mPages.clear();
    mKept.clear();
    // An empty grid leaves no job, and mRecordable at 0 keeps GetPicture from asking for one.
    if (mPageCount <= 0) {
        mRecordable = 0;
        return;
    }
    if (!mSession)
        mSession = std::make_unique<CPPrintSession>(this, &mFormat);
    mJob = std::make_unique<CPPrintDoc>(mSession.get(), &mFormat, across, down, 1, mPageCount);
    BeginRecording(mJob.get());
    // Starts from the counted order on each pass, because the reshape may overwrite mAcrossFirst
    // with true.
    mAcrossFirst = mCountedAcrossFirst;
    ReshapePageStrip(mPageCount, mAcrossFirst, mAcross, mDown);
    mPages.resize(size_t(mPageCount));
    // A failed page keeps cutting the pages when the count grows: with page 5 failed, 4 stay
    // recordable whether 12 or 40 are counted.
    mRecordable = mFailedPage > 0 ? std::min<int>(mPageCount, mFailedPage - 1) : mPageCount;
}

// Takes one step of the count, or with all set the whole rest. When the printable has changed, a
// timer's step leaves the matter to FollowPrintable, while a full count goes on with what that
// call has started.
void CPPrintPreview::CountStep(bool all)
{
    if (mPrinting)
        return;
    // A count goes on only over the state it began on.
    if (!ShowsPrintable()) {
        FollowPrintable();
        if (!all)
            return;
    }
    if (!mCounting)
        return;
    // Both are read before the count and MakeJob change them.
    const int current = GetCurrentPage();
    const int16_t oldCount = mPageCount;
    bool complete = false;
    do {
        complete = mPrintable->CountMorePages(mAcross, mDown);
    } while (all && !complete);
    NotePrintedState();
    if (complete) {
        mCounting = false;
        if (mCountTimer)
            mCountTimer->Stop();
    }
    // The same number of pages keeps the job and the pictures; just the reshape is applied afresh
    // to the grid handed back by the count.
    if (int16_t(mAcross * mDown) == oldCount) {
        // The grid stays as shown (a count that found nothing more).
        mAcrossFirst = mCountedAcrossFirst;
        ReshapePageStrip(mPageCount, mAcrossFirst, mAcross, mDown);
        return;
    }
    MakeJob();
    Broadcast(kPreviewMessageClass, kPreviewPagesCounted);
    // The page shown stays in view as the sheets take their new places.
    if (mView)
        mView->ShowPage(std::min(current, GetPageCount()));
}

// Completes the count for callers that need the last page. A failure is reported here and not
// passed on, so they continue with the pages counted so far.
void CPPrintPreview::FinishCount()
{
    try {
        CountStep(true);
    } catch (const CPException& exception) {
        CountFailed(exception);
    } catch (const CPErrorCode& error) {
        CountFailed(CPException(error.code));
    }
}

// Gives the picture of a page numbered from 1, recording it if missing; null for a number outside
// the recordable pages or a page whose recording fails. The picture stays owned by mPages and may
// go with the next recording or remaking, so use the pointer at once.
const port::gui::Picture* CPPrintPreview::GetPicture(int number)
{
    if (mPrinting)
        return number >= 1 && number <= int(mPages.size()) ? mPages[size_t(number - 1)].get() : nullptr;
    // Comes before the range test, because remaking the preview changes mRecordable.
    FollowPrintable();
    if (number < 1 || number > mRecordable)
        return nullptr;
    if (!mPages[size_t(number - 1)]) {
        // No page of another state among the pictures: a paint over a changed printable waits
        // for the preview made again.
        if (!ShowsPrintable())
            return nullptr;
        try {
            RecordPageNumber(number);
        } catch (const CPException& exception) {
            CutPagesAt(number, exception);
            return nullptr;
        } catch (const CPErrorCode& error) {
            CutPagesAt(number, CPException(error.code));
            return nullptr;
        }
    }
    // The page drawn last is kept longest.
    const auto kept = std::find(mKept.begin(), mKept.end(), number);
    // mKept lists the pages that have a picture, so the search finds this one; splice must not be
    // given the end of the list.
    if (kept != mKept.begin())
        mKept.splice(mKept.begin(), mKept, kept);
    return mPages[size_t(number - 1)].get();
}

void CPPrintPreview::RecordPageNumber(int number)
{
    int16_t column = 1, row = 1;
    PlacePageInGrid(int16_t(number), mAcross, mDown, mAcrossFirst, column, row);
    CPPrintPage page(mJob.get(), int16_t(number), column, row);
    CPPrintPageSession pageSession(this, mJob.get(), &page, &mFormat);
    RecordPage(mSession.get(), mJob.get(), &page);
    // Drawing the page may itself change the printable's state. Unless that is noted, the next
    // GetPicture would take it for a change and throw the new picture away.
    NotePrintedState();
}

void CPPrintPreview::RecordPage(CPPrintSession*, CPPrintDoc* job, CPPrintPage* page)
{
    // Without a painter the page's context only measures.
    if (!mMeasure)
        mMeasure = std::make_unique<port::gui::PagePainterContext>();
    port::gui::PictureRecorder recorder(mMeasure.get());
    CPGraphicEnv env;
    InitGraphicEnv(env, &recorder);
    // Laid out on the printed page's rectangle, whatever the zoom. If this throws, mPages and
    // mKept are still untouched.
    mPrintable->PrintPage(job, page, env, mPageRect);
    const int number = page->GetNumber();
    if (number < 1 || number > int(mPages.size()))
        return;
    mPages[size_t(number - 1)] = recorder.Finish();
    mKept.push_front(number);
    // The page asked for longest ago loses its picture but keeps its slot, so GetPicture finds it
    // empty and records it again.
    while (mKept.size() > kKeptPictures) {
        mPages[size_t(mKept.back() - 1)].reset();
        mKept.pop_back();
    }
}

void CPPrintPreview::CutPagesAt(int number, const CPException& failure)
{
    // A failure on page 5 leaves pages 1 to 4. The lowest failed number is remembered so that
    // MakeJob repeats the cut.
    mRecordable = std::min(mRecordable, number - 1);
    if (mFailedPage == 0 || number < mFailedPage)
        mFailedPage = number;
    if (!mDrawing) {
        ShowFailure(failure);
        if (mView)
            mView->UpdateExtent();
        return;
    }
    // Met while the view paints: told, and the sheets after it taken away, once the paint is over.
    if (mPendingFailure)
        return;
    mPendingFailure = std::make_unique<CPException>(failure);
    if (!mFailureTimer)
        mFailureTimer = std::make_unique<port::gui::Timer>();
    mFailureTimer->Start(0, [this] {
        mFailureTimer->Stop();
        const std::unique_ptr<CPException> pending = std::move(mPendingFailure);
        if (mView)
            mView->UpdateExtent();
        if (pending)
            ShowFailure(*pending);
    });
}

void CPPrintPreview::DrawPage(CPGraphicEnv& env, int number, int16_t left, int16_t top, int16_t width,
                              int16_t height)
{
    if (!env.device)
        return;
    // Tells FollowPrintable and CutPagesAt that a paint is under way, so that neither replaces
    // pictures nor opens a message in the middle of it.
    mDrawing = true;
    const port::gui::Picture* picture = GetPicture(number);
    mDrawing = false;
    // The recorded page at the zoom's scale, as the sheet around it, inside the sheet's outline:
    // what is drawn at the page's very edge (the ledger's date) shows whole.
    const double inside = std::min(double(width - 2) / std::max(mPageRect.right - mPageRect.left, 1),
                                   double(height - 2) / std::max(mPageRect.bottom - mPageRect.top, 1));
    // The smaller scale wins: a page of 500 x 800 points at scale 0.5 on a sheet of 250 x 400
    // gives 248 / 500 = 0.496 and 398 / 800 = 0.4975, so it plays at 0.496, one unit in from the
    // sheet's corner.
    if (picture)
        picture->PlayScaled(*env.device, std::min(GetScale(), inside), left + 1, top + 1);
}

void CPPrintPreview::GoToPage(int number)
{
    FollowPrintable();
    // A page beyond those counted so far forces the rest of the count: with 10 known, asking for
    // 11 shows page 11 if there is one, else the last.
    if (number > GetPageCount())
        FinishCount();
    if (number >= GetPageCount())
        number = GetPageCount();
    // The page is recorded before it shows, so that a failure on it is told now.
    GetPicture(number);
    // Recording may have changed what there is to show, so the limit is applied again.
    if (number >= GetPageCount())
        number = GetPageCount();
    if (mView)
        mView->ShowPage(number);
    Broadcast(kPreviewMessageClass, kPreviewPageShown);
}

int CPPrintPreview::GetCurrentPage()
{
    return mView ? mView->GetCurrentPage() : 1;
}

void CPPrintPreview::Zoom(bool zoomIn)
{
    SetZoom(zoomIn ? int16_t(std::min(mZoom + 1, 2)) : int16_t(std::max(mZoom - 1, -1)));
}

void CPPrintPreview::SetZoom(int16_t level)
{
    level = std::clamp<int16_t>(level, -1, 2);
    // Both scales are needed to carry the scroll position over: 120 at scale 0.5 becomes 240 at
    // scale 1, which keeps the same spot at the view's corner.
    const double oldScale = ZoomScale(mZoom);
    const double newScale = ZoomScale(level);
    int32_t x = 0, y = 0;
    if (mView)
        mView->GetScrollPositionLong(x, y);
    mZoom = level;
    if (mView) {
        // The image takes its new size first so that the scaled position fits in it.
        mView->UpdateExtent();
        mView->ScrollTo(int32_t(x * newScale / oldScale), int32_t(y * newScale / oldScale), true);
    }
    Broadcast(kPreviewMessageClass, kPreviewZoomed);
}

// Turns navigation keys into page commands, so the arrows change page instead of scrolling.
// Modifiers make no difference to these keys; other keys go to the base class.
bool CPPrintPreview::HandleKeyPress(uint8_t key, int16_t modifiers)
{
    int32_t command = 0;
    switch (key) {
    case kKeyHome:
        command = kCmdPreviewFirstPage;
        break;
    case kKeyEnd:
        command = kCmdPreviewLastPage;
        break;
    case kKeyPageUp:
    case kKeyLeft:
    case kKeyUp:
        command = kCmdPreviewPreviousPage;
        break;
    case kKeyPageDown:
    case kKeyRight:
    case kKeyDown:
        command = kCmdPreviewNextPage;
        break;
    default:
        return CPWindowOwner::HandleKeyPress(key, modifiers);
    }
    ProcessCommand(command);
    return true;
}

void CPPrintPreview::DoPageSetup()
{
    mFormat.DoPageSetup();
    Broadcast(kPreviewMessageClass, kPreviewPageSetup);
}

bool CPPrintPreview::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const int current = GetCurrentPage();
    const int count = GetPageCount();
    switch (command) {
    case kCmdPreviewFirstPage:
    case kCmdPreviewPreviousPage:
        *enabled = current > 1;
        return true;
    // Enabled on the last known page too while the count runs, as more pages may follow.
    case kCmdPreviewLastPage:
    case kCmdPreviewNextPage:
        *enabled = current < count || mCounting;
        return true;
    case kCmdPreviewZoomIn:
        *enabled = CanZoom(true);
        return true;
    case kCmdPreviewZoomOut:
        *enabled = CanZoom(false);
        return true;
    // The level falls as the command number rises: kCmdPreviewZoom100 gives 1, the number before
    // it 2, the one after it 0. ObeyCommand uses the same formula, and the two must agree.
    case kCmdPreviewZoom200:
    case kCmdPreviewZoom100:
    case kCmdPreviewZoom50:
    case kCmdPreviewZoom25:
        *enabled = true;
        *checked = mZoom == int16_t(kCmdPreviewZoom100 - command + 1);
        return true;
    case kCmdSaveAs:
        *enabled = true;
        return true;
    case kCmdPageSetup:
    case kCmdPrintPreview:
        *enabled = false;
        return true;
    case kCmdPrint:
        *enabled = count > 0;
        return true;
    default:
        return CPWindowOwner::FindCommandStatus(command, enabled, checked);
    }
}

bool CPPrintPreview::ObeyCommand(int32_t command)
{
    const int current = GetCurrentPage();
    switch (command) {
    case kCmdPreviewFirstPage:
        GoToPage(1);
        return true;
    case kCmdPreviewLastPage:
        // Needed first, since the argument of the next call is the page count.
        FinishCount();
        GoToPage(GetPageCount());
        return true;
    case kCmdPreviewPreviousPage:
        GoToPage(current - 1);
        return true;
    case kCmdPreviewNextPage:
        // On the last known page this asks for one more, which makes GoToPage finish the count.
        GoToPage(current + 1);
        return true;
    case kCmdPreviewZoomIn:
    case kCmdPreviewZoomOut:
        Zoom(command == kCmdPreviewZoomIn);
        return true;
    case kCmdPreviewZoom200:
    case kCmdPreviewZoom100:
    case kCmdPreviewZoom50:
    case kCmdPreviewZoom25:
        SetZoom(int16_t(kCmdPreviewZoom100 - command + 1));
        return true;
    case kCmdSaveAs:
        SaveAsBitmaps();
        return true;
    case kCmdPageSetup:
        DoPageSetup();
        return true;
    case kCmdPrint:
        DoPrint(true);
        return true;
    default:
        return CPWindowOwner::ObeyCommand(command);
    }
}

void CPPrintPreview::DoPrint(bool withDialog)
{
    // The route every window's print takes, over what the preview shows. While it prints, the
    // printable is laid out for the job: the preview's paints show the pictures it keeps, and
    // count or record nothing; then its pages are counted again on its own page.
    FollowPrintable();
    // A handler of its own over mPrintable, because the preview's handler base has the preview as
    // its printable.
    CPPrintHandler printing(mPrintable, &mFormat);
    mPrinting = true;
    try {
        printing.DoPrint(withDialog);
    } catch (...) {
        // Cleared before MakeAgain, which otherwise could record no page. The remaking is due even
        // after a cancelled dialog, as the print has by then counted the printable on its own
        // page.
        mPrinting = false;
        MakeAgain();
        throw;
    }
    mPrinting = false;
    MakeAgain();
}

void CPPrintPreview::SaveAsBitmaps()
{
    FinishCount();
    // The bitmaps take the format's own page rectangle, one pixel per point, and not the one the
    // pictures were recorded on; PlayFitted makes up the difference.
    const Rect pageRect = mFormat.GetPageRect();
    CPFileSpec chosen{};
    bool exists = false;
    if (!AskSaveFileSpec(Str255(), Str255(), nullptr, kBitmapFileType, chosen, exists))
        return;
    // A file of the chosen name stays: the pages go into a folder of that name.
    CPFileSpec folder{};
    try {
        CreateFolderOfSpec(chosen, folder);
    } catch (const CPErrorCode& error) {
        if (error.code == kFolderExistsError || error.code == kAlreadyExistsError)
            ReportException(CPException(TextWithName(kTextPreviewFolderExists, chosen.name).GetPtr()));
        else
            ReportException(CPException(error.code, kPreviewTextList, kTextPreviewSaveFailed));
        return;
    }
    // The count is read again on each turn because a recording may change it. Pages without a
    // picture are passed over; a failed write ends the loop and leaves the files already written.
    for (int number = 1; number <= GetPageCount(); ++number) {
        if (GetPicture(number) != nullptr && !SavePageBitmap(number, folder, pageRect)) {
            ReportException(CPException(kExceptionMessage, kPreviewTextList, kTextPreviewSaveFailed));
            return;
        }
    }
}

// Expects a page whose picture GetPicture has just given, as the result is used without a test.
bool CPPrintPreview::SavePageBitmap(int number, const CPFileSpec& folder, const Rect& pageRect)
{
    const int32_t width = pageRect.right - pageRect.left;
    const int32_t height = pageRect.bottom - pageRect.top;
    port::gui::OffscreenImage image;
    // Created white: where the page draws nothing the bitmap is paper.
    if (!image.Create(width, height))
        return false;
    {
        // The inner block ends the context before the image is read for the file.
        port::gui::PainterContext context(image);
        GetPicture(number)->PlayFitted(context,
                                       {pageRect.left, pageRect.top, pageRect.right, pageRect.bottom});
    }
    uint8_t name[kPStringMax + 1];
    // The file is named after its page: page 12 becomes 12 in the folder.
    IntegerToPString(number, name);
    CPFileSpec file{};
    MakeFileSpecInFolder(folder, name, file, kBitmapFileType);
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(file, path);
    const DeviceBitmap bitmap{&image, 1, 32};
    std::unique_ptr<BitmapInfo> info = BuildBitmapInfo(bitmap);
    // Without bitmap information nothing is written and the answer is false.
    return info && SaveBitmapFile(port::ToSystemPath(PStringView(path)).c_str(), *info, bitmap);
}
