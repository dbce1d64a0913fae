#pragma once
// The printer of one print command: the default printer or the one chosen in the print dialog
// (with its page range and copies), measured with the format's settings applied. The job's
// printer itself is opened by the job (OpenTarget); for the PDF writer without a file chosen
// in the dialog the file is asked then.

#include "foundation/Rect.h"
#include "port/gui/PrintTarget.h"

#include <cstdint>
#include <memory>
#include <string>

class CPPrintFormat;
class CPPrintHandler;

class CPPrintSession {
public:
    CPPrintSession(CPPrintHandler* handler, CPPrintFormat* format);
    virtual ~CPPrintSession();
    CPPrintSession(const CPPrintSession&) = delete;
    CPPrintSession& operator=(const CPPrintSession&) = delete;

    virtual bool Open();
    virtual void Close();
    virtual bool HasDefaultPrinter();
    virtual void SetPageRange(uint16_t first, uint16_t last);
    virtual bool GetDefaults();
    virtual bool RunDialog();
    virtual int GetFromPage();
    virtual int GetToPage();
    virtual int GetCopies();

    bool IsOpen() const { return mOpen; }
    const std::string& GetPrinter() const { return mPrinter; }
    // Measures of the open printer (zero before Open).
    const port::gui::PrinterCaps& GetCaps() const { return mCaps; }
    // Opens the printer for a job; false when it cannot be had (or the PDF file was not given).
    bool OpenTarget();
    port::gui::PrintTarget* GetTarget() const { return mTarget.get(); }
    CPPrintFormat* GetFormat() const { return mFormat; }

private:
    CPPrintHandler* mHandler;
    CPPrintFormat* mFormat;
    bool mOpen = false;
    std::string mPrinter;
    std::string mPdfFile;
    port::gui::PrinterCaps mCaps;
    std::unique_ptr<port::gui::PrintTarget> mTarget;
    // The dialog's page fields and choices.
    int32_t mMinPage = 0;
    int32_t mMaxPage = 0;
    int32_t mFromPage = 0;
    int32_t mToPage = 0;
    bool mPageRange = false;
    int32_t mCopies = 1;
};

// The printable area of the session's printer in points, {0, 0, height, width}.
Rect GetPrintablePageRect(CPPrintSession& session);
