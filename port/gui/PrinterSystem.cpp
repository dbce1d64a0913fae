/*
 * Lists, measures and opens printers, either the system's through Qt or a scripted set installed
 * in their place. In both, the PDF writer's name is handled apart from the other printers, and the
 * rest are laid out from the job's settings and the printer's border. Measure gives the page that
 * a job opened with the same settings will have. A scripted set installs itself on construction
 * and restores the former override on destruction, so nested sets must be destroyed in reverse
 * order.
 */
#include "port/gui/PrinterSystem.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/QtPageLayout.h"
#include "port/gui/QtPrintTarget.h"
#include "port/gui/RecordingPrintTarget.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace port::gui {

namespace {

// Not owned; null means that Current answers the system's printers.
PrinterSystem* sOverride = nullptr;

// The system's printers and the PDF writer.
class QtPrinters : public PrinterSystem {
public:
    std::vector<std::string> PrinterNames() override
    {
        EnsureApplication();
        std::vector<std::string> names;
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            names.push_back(name.toStdString());
        // Added after the system's printers, so the list is never empty.
        names.push_back(kPdfWriterName);
        return names;
    }

    std::optional<std::string> DefaultPrinter() override
    {
        EnsureApplication();
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty())
            return name.toStdString();
        return std::string(kPdfWriterName);
    }

    PrinterCaps Measure(const std::string& printer, const PrintSettings& settings) override
    {
        // The PDF writer has no border, so its page follows from the settings alone and no printer
        // is looked up.
        if (printer == kPdfWriterName)
            return CapsOfSettings(settings, kPdfWriterDpi);
        EnsureApplication();
        QPrinter device(QPrinterInfo::printerInfo(QString::fromStdString(printer)), QPrinter::HighResolution);
        // BorderOfPrinter changes the device's orientation and paper to learn the border; the full
        // layout, margins included, is set only after that.
        device.setPageLayout(PageLayoutOfSettings(settings, BorderOfPrinter(device, settings)));
        // The layout is read back from the device, so the measures are those of the page it holds.
        // The horizontal resolution serves for both axes.
        return CapsOfLayout(device.pageLayout(), device.logicalDpiX());
    }

    std::unique_ptr<PrintTarget> Open(const std::string& printer, const PrintSettings& settings,
                                      const PrintJobChoices& choices, const std::string& pdfFile) override
    {
        if (printer == kPdfWriterName) {
            // Without a file to write there is nothing to open, and the caller gets null.
            if (pdfFile.empty())
                return nullptr;
            // The choices are not handed on here: HasQueue is false for this name, so the print
            // makes copies and order itself.
            return std::make_unique<QtPrintTarget>(settings, pdfFile);
        }
        EnsureApplication();
        // This device only serves to read the border; the target opens the printer by its name.
        QPrinter device(QPrinterInfo::printerInfo(QString::fromStdString(printer)), QPrinter::HighResolution);
        return std::make_unique<QtPrintTarget>(printer, settings, choices, BorderOfPrinter(device, settings));
    }

    bool HasQueue(const std::string& printer) override { return printer != kPdfWriterName; }
};

// A recording target kept alive by the scripted printers while the job owns a forwarder.
class ForwardingTarget : public PrintTarget {
public:
    // Holds a reference only: the ScriptedPrinters that opened the target must outlive the job.
    explicit ForwardingTarget(RecordingPrintTarget& target) : mTarget(target) {}
    PrinterCaps Caps() const override { return mTarget.Caps(); }
    int32_t StartDoc(const std::string& jobName) override { return mTarget.StartDoc(jobName); }
    int32_t StartPage() override { return mTarget.StartPage(); }
    int32_t EndPage() override { return mTarget.EndPage(); }
    int32_t EndDoc() override { return mTarget.EndDoc(); }
    int32_t AbortDoc() override { return mTarget.AbortDoc(); }
    DrawContext& Context() override { return mTarget.Context(); }

protected:
    // SetMapping on the forwarder stores the extents in its own fields, so they are passed on
    // here; otherwise the recording target would keep drawing under its former mapping.
    void MappingChanged() override { mTarget.SetMapping(mWindowX, mWindowY, mViewportX, mViewportY); }

private:
    RecordingPrintTarget& mTarget;
};

} // namespace

PrinterSystem& PrinterSystem::Current()
{
    static QtPrinters system;
    return sOverride ? *sOverride : system;
}

ScriptedPrinters::ScriptedPrinters(std::vector<std::string> names)
    : mNames(std::move(names)), mPrevious(sOverride)
{
    sOverride = this;
}

ScriptedPrinters::~ScriptedPrinters()
{
    sOverride = mPrevious;
}

std::optional<std::string> ScriptedPrinters::DefaultPrinter()
{
    if (mNames.empty())
        return std::nullopt;
    return mNames.front();
}

PrinterCaps ScriptedPrinters::Measure(const std::string& printer, const PrintSettings& settings)
{
    // A printer given no border counts as printable to the edge.
    const auto border = mBorders.find(printer);
    return CapsOfSettings(settings, kPdfWriterDpi,
                          border != mBorders.end() ? border->second : PrinterBorder{});
}

bool ScriptedPrinters::HasQueue(const std::string& printer)
{
    return std::find(mQueued.begin(), mQueued.end(), printer) != mQueued.end();
}

std::unique_ptr<PrintTarget> ScriptedPrinters::Open(const std::string& printer, const PrintSettings& settings,
                                                    const PrintJobChoices& choices,
                                                    const std::string& pdfFile)
{
    // The name must be in the list even when it is the PDF writer's or was given to
    // PrintThroughQueue; otherwise the result is null.
    if (std::find(mNames.begin(), mNames.end(), printer) == mNames.end())
        return nullptr;
    if (printer == kPdfWriterName)
        return pdfFile.empty() ? nullptr : std::make_unique<QtPrintTarget>(settings, pdfFile);
    const auto border = mBorders.find(printer);
    // Tested after the PDF name, so the writer stays a writer even if that name was queued as
    // well.
    if (HasQueue(printer))
        return std::make_unique<QtPrintTarget>(printer, settings, choices,
                                               border != mBorders.end() ? border->second : PrinterBorder{});
    auto target = std::make_unique<RecordingPrintTarget>(Measure(printer, settings));
    // The scripted results are copied into the target now; changing them later affects only
    // targets opened afterwards.
    target->RefuseStartPage(mRefuseStartPageFrom);
    target->MeasureProportionally(mProportional);
    target->FailEndPage(mFailEndPage, mEndPageResult);
    mTargets.push_back(target.get());
    // Moving the owner leaves the object where it is, so the plain pointer stored just before
    // stays valid. The caller may destroy its forwarder and still find the recorded job in
    // Targets().
    mOwned.push_back(std::move(target));
    return std::make_unique<ForwardingTarget>(*mTargets.back());
}

} // namespace port::gui
