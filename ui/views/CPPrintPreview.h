#pragma once
// The window owner of one print preview: it counts the pages of a printable, records a page as a
// picture when it is first shown (printed or saved), shows them as sheets in a preview view (a
// long strip becomes a near-square block), moves from page to page, zooms, prints the pages and
// saves them as numbered bitmap files. Only the pictures of the pages drawn last are kept, so a
// long preview opens at the cost of its first page and holds the memory of the pages shown.
// Its print is the printable's own print on the preview's format (never its pictures).
// Its pages are one state of the printable: once the printable says it changed
// (`CPPrintable::GetPrintedState`), the preview counts and records itself again before it shows,
// prints or saves another page, so nothing it gives mixes two states.
// It works on its own copy of the format; the program's module classes make a subclass with
// its window, menu 302 and the two preview views.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintHandler.h"
#include "ui/views/CPPrintable.h"
#include "ui/views/CPWindowOwner.h"

#include <list>
#include <memory>
#include <vector>

class CPException;
class CPPrintDoc;
class CPPrintPreviewScrollerView;
class CPPrintPreviewView;
class CPPrintSession;
namespace port::gui {
class Picture;
class PagePainterContext;
class Timer;
} // namespace port::gui

constexpr FourCharCode kPreviewMessageClass = FourCharHi("PREV");
constexpr int32_t kPreviewPageShown = 1;
constexpr int32_t kPreviewZoomed = 2;
constexpr int32_t kPreviewPageSetup = 4;
constexpr int32_t kPreviewPagesCounted = 8;

constexpr int32_t kCmdPreviewFirstPage = 931;
constexpr int32_t kCmdPreviewLastPage = 932;
constexpr int32_t kCmdPreviewPreviousPage = 933;
constexpr int32_t kCmdPreviewNextPage = 934;
constexpr int32_t kCmdPreviewZoomIn = 935;
constexpr int32_t kCmdPreviewZoomOut = 936;
constexpr int32_t kCmdPreviewZoom200 = 937;
constexpr int32_t kCmdPreviewZoom100 = 938;
constexpr int32_t kCmdPreviewZoom50 = 939;
constexpr int32_t kCmdPreviewZoom25 = 940;

// Texts of the preview (list 274).
constexpr int16_t kPreviewTextList = 274;
constexpr int16_t kTextPreviewFolderExists = 16; // 27416
constexpr int16_t kTextPreviewSaveFailed = 17;   // 27417
constexpr int16_t kTextPreviewPageName = 20;     // 27420

class CPPrintPreview : public CPWindowOwner, public CPPrintable, public CPPrintHandler, public CPBroadcaster {
public:
    CPPrintPreview(int32_t ownerValue, CPPrintable* printable, const CPPrintFormat& format,
                   const Str255& title);
    ~CPPrintPreview() override;

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    bool HandleKeyPress(uint8_t key, int16_t modifiers) override;
    // Prints the printable as it now is on the preview's format, laid out for the printer, paper,
    // orientation and margins the job has once the dialog closed, as its own window prints it:
    // the pictures shown are a view of the pages, never what prints. The preview then counts its
    // pages again on its own page.
    void DoPrint(bool withDialog) override;

    // Counts the pages, shows the window and page 1 (recorded at once, so that a failure of
    // the printable shows now); the other pages are recorded when first drawn.
    virtual void RecordPages();
    // Counts the pages still to count (a printable that counts in steps goes on in idle steps
    // after page 1 shows, or at once when a page past those counted is asked for).
    void FinishCount();
    bool IsCounting() const { return mCounting; }
    // Around the preview's job: once it is counted, and when the preview goes or counts again.
    virtual void BeginRecording(CPPrintDoc*) {}
    virtual void EndRecording(CPPrintDoc*) {}
    virtual void RecordPage(CPPrintSession* session, CPPrintDoc* job, CPPrintPage* page);
    virtual void DrawPage(CPGraphicEnv& env, int number, int16_t left, int16_t top, int16_t width,
                          int16_t height);
    virtual int GetPageCount() { return mRecordable; }
    virtual void GoToPage(int number);
    virtual int GetCurrentPage();
    virtual bool CanZoom(bool zoomIn) { return zoomIn ? mZoom < 2 : mZoom > -1; }
    virtual void Zoom(bool zoomIn);
    virtual void SetZoom(int16_t level);
    virtual int16_t GetZoom() { return mZoom; }
    virtual void DoPageSetup();
    virtual void SaveAsBitmaps();

    // The scale of a zoom level: 2, 1, 1/2, 1/3.
    static double ZoomScale(int16_t level) { return level > 0 ? level : 1.0 / (2 - level); }
    double GetScale() const { return ZoomScale(mZoom); }

    CPPrintFormat& GetFormat() { return mFormat; }
    const Str255& GetTitle() const { return mTitle; }
    void SetTitle(const Str255& title) { mTitle = title; }
    int16_t GetPagesAcross() const { return mAcross; }
    int16_t GetPagesDown() const { return mDown; }
    bool IsAcrossFirst() const { return mAcrossFirst; }
    int16_t GetGridPageCount() const { return mPageCount; }
    const Rect& GetPageRect() const { return mPageRect; }
    const Rect& GetPaperRect() const { return mPaperRect; }
    // Where the page starts on the sheet, in points: the printer's border and the margins asked.
    int16_t GetPageTop() const { return mPageTop; }
    int16_t GetPageLeft() const { return mPageLeft; }
    // The picture of page `number`, recorded now when it is not kept (null past the pages, or
    // when the printable failed on it: the pages before stay and the failure is shown).
    const port::gui::Picture* GetPicture(int number);
    // How many page pictures are kept at most (the least recently drawn go first).
    static constexpr size_t kKeptPictures = 32;
    size_t GetKeptPictureCount() const { return mKept.size(); }

    // Set and cleared by the two preview views.
    void SetPreviewView(CPPrintPreviewView* view) { mView = view; }
    CPPrintPreviewView* GetPreviewView() const { return mView; }
    void SetScrollerView(CPPrintPreviewScrollerView* scroller) { mScroller = scroller; }
    CPPrintPreviewScrollerView* GetScrollerView() const { return mScroller; }

private:
    // Counts the pages of the grid and makes the job that records them; failures propagate.
    void CountGrid();
    // Whether the pages counted and recorded are those of the printable as it now is.
    bool ShowsPrintable();
    void NotePrintedState();
    // Counts and records itself again when the printable changed since (after the paint when
    // one is under way), the page shown kept in view.
    void FollowPrintable();
    void MakeAgain();
    void DropJob();
    void MakeJob();
    // One step of the count (all of it with `all`); the grid and the job follow the new count.
    void CountStep(bool all);
    void CountFailed(const CPException& exception);
    // Records page `number` into the kept pictures; failures propagate.
    void RecordPageNumber(int number);
    // The pages end before `number`: a failure there is shown now, or after the paint that met it.
    void CutPagesAt(int number, const CPException& failure);
    // Writes page `number` as a bitmap into the folder; false when the file cannot be written.
    bool SavePageBitmap(int number, const CPFileSpec& folder, const Rect& pageRect);

    CPPrintable* mPrintable;
    CPPrintFormat mFormat;
    Str255 mTitle;
    int16_t mAcross = 0;
    int16_t mDown = 0;
    bool mAcrossFirst = false;        // the order of the pages shown
    bool mCountedAcrossFirst = false; // the order the printable answered
    int16_t mPageCount = 0;
    Rect mPageRect;
    Rect mPaperRect;
    int16_t mPageTop = 0;
    int16_t mPageLeft = 0;
    int16_t mZoom = 1;
    CPPrintPreviewScrollerView* mScroller = nullptr;
    CPPrintPreviewView* mView = nullptr;
    int mRecordable = 0; // pages that can be recorded: those before a failing one
    int mFailedPage = 0; // the first page the printable failed on, 0 none
    std::vector<std::unique_ptr<port::gui::Picture>> mPages; // by number, null when not kept
    std::list<int> mKept;                                    // kept pages, the last drawn first
    std::unique_ptr<CPPrintSession> mSession;
    std::unique_ptr<CPPrintDoc> mJob;
    bool mDrawing = false;
    bool mCounting = false;
    bool mPrinting = false;     // its print under way: the printable is laid out for the job
    bool mCounted = false;      // a count was made (there is a printer)
    uint32_t mPrintedState = 0; // the printable's state the pages show
    std::unique_ptr<port::gui::Timer> mCountTimer;
    std::unique_ptr<port::gui::Timer> mRemakeTimer;
    std::unique_ptr<CPException> mPendingFailure;
    std::unique_ptr<port::gui::Timer> mFailureTimer;
    // Measures the recorded texts as a printed page does: played onto the paper, each text keeps
    // the width its page was laid out with, so it prints at its size, its runs side by side, as a
    // print straight from the printable draws them.
    std::unique_ptr<port::gui::PagePainterContext> mMeasure;
};

// A near-square grid for a long strip of pages: (1 x n or n x 1, n > 10) becomes ceil(sqrt n)
// across, its pages in reading order (across first); other grids stay as the printable lays them.
void ReshapePageStrip(int16_t pageCount, bool& acrossFirst, int16_t& across, int16_t& down);
