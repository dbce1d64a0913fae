#pragma once
// The printers the program can print on: the system's printers as Qt reports them, and the
// PDF writer. The default printer is the system's when there is one, else the PDF writer.
// Tests install a ScriptedPrinters in its place: a fixed list whose printers record their jobs.

#include "port/gui/PrintTarget.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace port::gui {

class RecordingPrintTarget;

// The name under which the PDF writer is chosen (A4, 1200 dpi, no margins).
inline constexpr const char* kPdfWriterName = "PDF";
constexpr int32_t kPdfWriterDpi = 1200;

class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    // The installed override, else the system's printers.
    static PrinterSystem& Current();

    virtual std::vector<std::string> PrinterNames() = 0;
    // nullopt when there is no printer at all.
    virtual std::optional<std::string> DefaultPrinter() = 0;
    virtual PrinterCaps Measure(const std::string& printer, const PrintSettings& settings) = 0;
    // Opens a printer for one job; the PDF writer writes `pdfFile` (UTF-8 system path).
    // Null when the printer cannot be opened.
    virtual std::unique_ptr<PrintTarget> Open(const std::string& printer, const PrintSettings& settings,
                                              const std::string& pdfFile) = 0;
};

// The printers of tests, installed while it lives. The PDF writer name opens the real PDF
// writer, a name given to PrintThroughQueue a system printer's target; any other name opens a
// RecordingPrintTarget kept for inspection.
class ScriptedPrinters : public PrinterSystem {
public:
    // `names` in order; the first is the default; an empty list means no printer.
    explicit ScriptedPrinters(std::vector<std::string> names);
    ~ScriptedPrinters() override;
    ScriptedPrinters(const ScriptedPrinters&) = delete;
    ScriptedPrinters& operator=(const ScriptedPrinters&) = delete;

    std::vector<std::string> PrinterNames() override { return mNames; }
    std::optional<std::string> DefaultPrinter() override;
    PrinterCaps Measure(const std::string& printer, const PrintSettings& settings) override;
    std::unique_ptr<PrintTarget> Open(const std::string& printer, const PrintSettings& settings,
                                      const std::string& pdfFile) override;

    // Every recording target opened, in order (they stay alive here after their job).
    const std::vector<RecordingPrintTarget*>& Targets() const { return mTargets; }
    // That printer opens as a system printer does: its job drawn with the printer's measures and
    // handed to the print queue at its end (a RecordingPrintQueue in tests).
    void PrintThroughQueue(const std::string& name) { mQueued.push_back(name); }
    // The recording targets opened from now on measure their texts proportionally.
    void MeasureProportionally(bool on) { mProportional = on; }
    // Results the next recording targets answer (page starts at or after `page` refused...).
    void RefuseStartPage(int32_t fromPage) { mRefuseStartPageFrom = fromPage; }
    void FailEndPage(int32_t page, int32_t result)
    {
        mFailEndPage = page;
        mEndPageResult = result;
    }

private:
    std::vector<std::string> mNames;
    std::vector<std::string> mQueued;
    std::vector<RecordingPrintTarget*> mTargets;
    std::vector<std::unique_ptr<RecordingPrintTarget>> mOwned;
    int32_t mRefuseStartPageFrom = 0;
    int32_t mFailEndPage = 0;
    int32_t mEndPageResult = 0;
    bool mProportional = false;
    PrinterSystem* mPrevious = nullptr;
};

} // namespace port::gui
