#pragma once
// A printer opened for one job, as the print layer of the views sees it: device measures, the
// job and page brackets with their platform-style results, a point mapping, and a drawing
// context on the current page. Implemented over Qt's printers and PDF writer, and by a
// recording target for tests.

#include "port/gui/DrawContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace port::gui {

// The settings a page format carries to a printer. Paper codes are the platform's paper ids
// (9 A4, 11 A5, 1 Letter...); lengths are tenths of a millimetre, 0 when not given.
struct PrintSettings {
    int16_t paper = 9;
    bool landscape = false;
    int16_t paperLength = 0;
    int16_t paperWidth = 0;
    int16_t copies = 1;
    // The margins asked, in tenths of a millimetre, on the page as oriented; 0 asks none. A printer
    // whose own border is wider keeps its border.
    int16_t marginLeft = 0;
    int16_t marginTop = 0;
    int16_t marginRight = 0;
    int16_t marginBottom = 0;
};

// A printer's unprintable border in points, on the page as oriented.
struct PrinterBorder {
    double left = 0, top = 0, right = 0, bottom = 0;
};

enum class PrintSides : int8_t { kAsQueue, kOneSided, kLongEdge, kShortEdge };
enum class PrintPageSet : int8_t { kAll, kOdd, kEven };

// What a job asks beside its pages' layout, as the print dialog took it. The pages, their set and
// (where no queue takes them) the copies and the order are made by the print itself; the rest is
// handed to the printer's queue as its standard job options (QueueOptionsOf).
struct PrintJobChoices {
    int32_t copies = 1;
    bool collate = true;
    bool reverse = false;
    PrintSides sides = PrintSides::kAsQueue;
    int32_t numberUp = 1;
    std::string numberUpLayout; // "lrtb"...; empty for the queue's own
    bool grayscale = false;
    // Every other option the dialog's printer properties set, as the queue names them.
    std::vector<std::pair<std::string, std::string>> queueOptions;
};

// Measures of a printer page in device pixels.
struct PrinterCaps {
    int32_t horzRes = 0; // printable width
    int32_t vertRes = 0; // printable height
    int32_t dpiX = 72;
    int32_t dpiY = 72;
    int32_t physWidth = 0; // whole sheet
    int32_t physHeight = 0;
    int32_t offsetX = 0; // the printable area's top-left corner on the sheet
    int32_t offsetY = 0;
};

// Results of the brackets, as the platform's spooler answers them.
constexpr int32_t kPrintCancelledByApp = -2;
constexpr int32_t kPrintCancelledByUser = -3;

class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    virtual PrinterCaps Caps() const = 0;
    // A positive job id, or 0 or less when the job cannot start.
    virtual int32_t StartDoc(const std::string& jobName) = 0;
    virtual int32_t StartPage() = 0;
    virtual int32_t EndPage() = 0;
    virtual int32_t EndDoc() = 0;
    // Drops the job; a file being written is deleted.
    virtual int32_t AbortDoc() = 0;
    // After an EndDoc that could not write the job's file whole: the system's error number that
    // the write answered (0 when none) and the file, in the program's form. No part of the job is
    // left in the file then.
    virtual uint32_t WriteError() const { return 0; }
    virtual std::string WrittenFile() const { return {}; }

    // Logical units of `windowX` x `windowY` cover `viewportX` x `viewportY` device pixels;
    // negative extents flip an axis. The identity when both are equal.
    void SetMapping(int32_t windowX, int32_t windowY, int32_t viewportX, int32_t viewportY);
    void GetMapping(int32_t& windowX, int32_t& windowY, int32_t& viewportX, int32_t& viewportY) const;
    // A logical point in device pixels under the current mapping.
    void LogicalToDevice(int32_t& x, int32_t& y) const;

    // The drawing context of the current page; logical coordinates follow the mapping.
    virtual DrawContext& Context() = 0;

protected:
    virtual void MappingChanged() {}

    int32_t mWindowX = 1;
    int32_t mWindowY = 1;
    int32_t mViewportX = 1;
    int32_t mViewportY = 1;
};

// The paper sizes Qt knows, by the platform's paper id (one id per size) and name.
struct PaperSize {
    int16_t id;
    std::string name;
};
const std::vector<PaperSize>& KnownPaperSizes();
// The id of the size a paper id stands for in that list; 0 for an unknown paper.
int16_t CanonicalPaperId(int16_t paper);

// The page layout of the settings at `dpi` on a printer of that border: the printable area is the
// sheet less the margins asked, each at least the border.
PrinterCaps CapsOfSettings(const PrintSettings& settings, int32_t dpi, const PrinterBorder& border = {});

} // namespace port::gui
