#pragma once
// One print job: its page grid, its page range, its printer and the name "Virelle" the spooler
// and the PDF writer show. Lives on the stack of one print command or preview recording.

#include "foundation/Rect.h"

#include <cstdint>

class CPPrintFormat;
class CPPrintSession;
namespace port::gui {
class PrintTarget;
}

inline constexpr const char* kPrintJobName = "Virelle";

class CPPrintDoc {
public:
    CPPrintDoc(CPPrintSession* session, CPPrintFormat* format, int16_t across, int16_t down, int16_t first,
               int16_t last);
    // A job of tests and previews without a session.
    CPPrintDoc() = default;
    virtual ~CPPrintDoc() = default;

    virtual CPPrintSession* GetSession() { return mSession; }
    virtual CPPrintFormat* GetFormat() { return mFormat; }
    virtual int16_t GetPageCount() { return int16_t(mAcross * mDown); }
    virtual int16_t GetPagesAcross() { return mAcross; }
    virtual int16_t GetPagesDown() { return mDown; }
    virtual int16_t GetFirstPage() { return mFirst; }
    virtual int16_t GetLastPage() { return mLast; }
    // Opens the session's printer and starts the job; true on a positive job id.
    virtual bool StartDoc();
    virtual void EndDoc(bool aborted);

    // The printer of the job (null before StartDoc or without a session).
    port::gui::PrintTarget* GetTarget() const;
    // The page rectangle of the job's printer (the format's without a session), measured once for
    // every page of the job.
    const Rect& GetPageRect();

private:
    CPPrintSession* mSession = nullptr;
    CPPrintFormat* mFormat = nullptr;
    int16_t mAcross = 1;
    int16_t mDown = 1;
    int16_t mFirst = 1;
    int16_t mLast = 1;
    bool mHasPageRect = false;
    Rect mPageRect;
};
