#pragma once
// The printer of one print command: the default printer or the one chosen in the print dialog,
// measured on the page the job is laid out on (the format's, as the dialog's printer properties
// left it), with every choice of the dialog: the pages listed, odd or even, and what the job
// asks of the printer's queue (copies, order, sides, pages per sheet). The job's
// printer itself is opened by the job (OpenTarget); for the PDF writer without a file chosen
// in the dialog the file is asked then.

#include "foundation/Rect.h"
#include "port/gui/PrintTarget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    // The pages the job prints, in the order they are drawn: the pages listed in the dialog (all
    // of them without a list) of the `pageCount`, odd or even as chosen; then, for a printer whose
    // queue does not make them, reversed and repeated for the copies as asked.
    std::vector<int16_t> PagesToPrint(int16_t pageCount);
    // The page the job is laid out on: the format's settings with the dialog's orientation, paper
    // and margins.
    port::gui::PrintSettings GetJobSettings() const;
    const port::gui::PrintJobChoices& GetChoices() const { return mChoices; }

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
    std::vector<std::pair<int32_t, int32_t>> mPageRanges;
    port::gui::PrintPageSet mPageSet = port::gui::PrintPageSet::kAll;
    std::optional<bool> mLandscape;
    int16_t mPaper = 0;
    std::optional<std::array<int16_t, 4>> mMargins;
    port::gui::PrintJobChoices mChoices;
};

// The printable area of the session's printer in points, {0, 0, height, width}.
Rect GetPrintablePageRect(CPPrintSession& session);
