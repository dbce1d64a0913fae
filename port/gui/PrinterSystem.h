#pragma once
// The printers the program can print on: the system's printers as Qt reports them, and the
// PDF writer. The default printer is the system's when there is one, else the PDF writer.
// Tests install a ScriptedPrinters in its place: a fixed list whose printers record their jobs.

#include "port/gui/PrintTarget.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace port::gui {

class RecordingPrintTarget;

// The name under which the PDF writer is chosen (A4, 1200 dpi, the whole sheet printable).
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
    // The printer's page for the settings: the sheet, and the printable area within the printer's
    // border and the margins asked.
    virtual PrinterCaps Measure(const std::string& printer, const PrintSettings& settings) = 0;
    // Opens a printer for one job laid out on that page; the PDF writer writes `pdfFile` (UTF-8
    // system path). Null when the printer cannot be opened.
    virtual std::unique_ptr<PrintTarget> Open(const std::string& printer, const PrintSettings& settings,
                                              const PrintJobChoices& choices, const std::string& pdfFile) = 0;
    // Whether the printer's jobs go to a queue that carries out the job's options (copies, order,
    // sides, pages per sheet); the print makes the copies and the order itself where none does.
    virtual bool HasQueue(const std::string& printer) = 0;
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
                                      const PrintJobChoices& choices, const std::string& pdfFile) override;
    bool HasQueue(const std::string& printer) override;

    // Every recording target opened, in order (they stay alive here after their job).
    const std::vector<RecordingPrintTarget*>& Targets() const { return mTargets; }
    // That printer opens as a system printer does: its job drawn with the printer's measures and
    // handed to the print queue at its end (a RecordingPrintQueue in tests).
    void PrintThroughQueue(const std::string& name) { mQueued.push_back(name); }
    // That printer cannot print on the sheet's edge: every page keeps this border.
    void SetBorder(const std::string& name, PrinterBorder border) { mBorders[name] = border; }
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
    std::map<std::string, PrinterBorder> mBorders;
    std::vector<RecordingPrintTarget*> mTargets;
    std::vector<std::unique_ptr<RecordingPrintTarget>> mOwned;
    int32_t mRefuseStartPageFrom = 0;
    int32_t mFailEndPage = 0;
    int32_t mEndPageResult = 0;
    bool mProportional = false;
    PrinterSystem* mPrevious = nullptr;
};

} // namespace port::gui
