#pragma once
// The printers of Qt as print targets: the PDF writer (a file, A4 by default, 1200 dpi, no
// margins, titled with the job's name) and the system's printers, whose job is drawn whole with
// the printer's measures and handed to its queue at the job's end (PrintQueue). The page's drawing context
// paints through QPainter with the target's point mapping.

#include "port/gui/PrintTarget.h"

#include <memory>
#include <string>
#include <vector>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QTemporaryFile;

namespace port::gui {

// A drawing context over an active QPainter; logical units scale by the mapping given.
class PagePainterContext : public DrawContext {
public:
    PagePainterContext();
    ~PagePainterContext() override;

    void Attach(QPainter* painter) { mPainter = painter; }
    void SetScale(double scaleX, double scaleY)
    {
        mScaleX = scaleX;
        mScaleY = scaleY;
    }

    void LineTo(int32_t x, int32_t y) override;
    void FillRect(const DeviceRect& rect) override;
    void Rectangle(const DeviceRect& rect) override;
    void Ellipse(const DeviceRect& rect) override;
    void FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    void AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    void InvertDragBorder(const DeviceRect&, int32_t) override {}
    int32_t TextWidth(std::string_view text) override;
    void GetFontMetrics(int32_t& ascent, int32_t& descent) override;
    void DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override;
    void DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size) override;
    void CopyImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sx, int32_t sy) override;
    std::vector<std::string> FontFamilies() override;
    bool ListsInstalledFamilies() const override { return true; }

private:
    // Sets the painter up for one call: transform, clip; false without a painter.
    bool Prepare();
    // The Qt font of the font selected, its metrics and its characters' advances, made once per
    // font: a page measures every text of its cells in a few fonts.
    struct KeptFont;
    const KeptFont& Kept();

    std::vector<std::unique_ptr<KeptFont>> mKept; // the last selected first
    QPainter* mPainter = nullptr;
    double mScaleX = 1.0;
    double mScaleY = 1.0;
};

class QtPrintTarget : public PrintTarget {
public:
    // The PDF writer on a file.
    QtPrintTarget(const PrintSettings& settings, const std::string& pdfFile);
    // A system printer of that border, its job handed to the queue with the choices' options.
    QtPrintTarget(const std::string& printer, const PrintSettings& settings, const PrintJobChoices& choices,
                  const PrinterBorder& border);
    ~QtPrintTarget() override;

    PrinterCaps Caps() const override;
    int32_t StartDoc(const std::string& jobName) override;
    int32_t StartPage() override;
    int32_t EndPage() override;
    int32_t EndDoc() override;
    int32_t AbortDoc() override;
    uint32_t WriteError() const override { return mWriteError; }
    std::string WrittenFile() const override;
    DrawContext& Context() override { return mContext; }

protected:
    void MappingChanged() override;

private:
    QPagedPaintDevice* Device() const;

    // The PDF is made in memory and written whole at the job's end, through a temporary file
    // renamed into place: a file the disk cannot hold whole is never left cut.
    std::unique_ptr<QBuffer> mPdfBytes;
    std::unique_ptr<QPdfWriter> mPdf;
    uint32_t mWriteError = 0;
    std::unique_ptr<QPrinter> mPrinter;
    // A printer's job: drawn into this file, handed to the printer's queue at the job's end.
    std::unique_ptr<QTemporaryFile> mJobFile;
    std::string mPrinterName;
    std::string mJobName;
    // The job's options for the queue, made when the printer is opened.
    std::vector<std::pair<std::string, std::string>> mQueueOptions;
    std::unique_ptr<QPainter> mPainter;
    std::string mPdfFile;
    PagePainterContext mContext;
    int32_t mPagesStarted = 0;
};

} // namespace port::gui
