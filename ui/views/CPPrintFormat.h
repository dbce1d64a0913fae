#pragma once
// The page format of one printable thing: the printer's device mode and device names, each a
// movable memory block owned by the format (none stands for the default printer with its
// defaults). It measures the printable page and the paper in points for the pagination, runs
// the page setup, and turns itself into a memory handle and back so that modules store it.

#include "foundation/CPNullObject.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Rect.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace port::gui {
struct PrintSettings;
struct PrinterCaps;
} // namespace port::gui

// The device mode as documents store it (their 'PRNT' records): packed, little-endian. Bytes
// this program does not use are kept as they came.
#pragma pack(push, 1)
struct PrintDeviceMode {
    char deviceName[32];
    uint16_t specVersion;
    uint16_t driverVersion;
    uint16_t size;        // 156
    uint16_t driverExtra; // bytes of driver data after the structure
    uint32_t fields;      // which of the fields below are set
    int16_t orientation;  // 1 portrait, 2 landscape
    int16_t paperSize;    // the platform's paper ids: 9 A4, 11 A5...
    int16_t paperLength;  // tenths of a millimetre
    int16_t paperWidth;
    int16_t scale;
    int16_t copies;
    uint8_t rest[84];
    // The page setup's margins, tenths of a millimetre on the page as oriented (0: none asked),
    // kept in the structure's two reserved fields, which printers leave zero.
    int16_t marginLeft;
    int16_t marginTop;
    int16_t marginRight;
    int16_t marginBottom;
    uint8_t panning[8];
};
#pragma pack(pop)
static_assert(sizeof(PrintDeviceMode) == 156);
static_assert(offsetof(PrintDeviceMode, size) == 36);
static_assert(offsetof(PrintDeviceMode, driverExtra) == 38);
static_assert(offsetof(PrintDeviceMode, fields) == 40);
static_assert(offsetof(PrintDeviceMode, orientation) == 44);
static_assert(offsetof(PrintDeviceMode, paperSize) == 46);
static_assert(offsetof(PrintDeviceMode, paperLength) == 48);
static_assert(offsetof(PrintDeviceMode, paperWidth) == 50);
static_assert(offsetof(PrintDeviceMode, copies) == 54);
static_assert(offsetof(PrintDeviceMode, marginLeft) == 140);
static_assert(offsetof(PrintDeviceMode, marginBottom) == 146);

constexpr uint32_t kDeviceModeOrientation = 0x1;
constexpr uint32_t kDeviceModePaperSize = 0x2;
constexpr uint32_t kDeviceModePaperLength = 0x4;
constexpr uint32_t kDeviceModePaperWidth = 0x8;
constexpr uint32_t kDeviceModeCopies = 0x100;
constexpr int16_t kOrientationPortrait = 1;
constexpr int16_t kOrientationLandscape = 2;
constexpr int16_t kPaperA4 = 9;

class CPPrintFormat : public CPNullObject {
public:
    CPPrintFormat();
    // Copies the device mode only.
    CPPrintFormat(const CPPrintFormat& source);
    CPPrintFormat& operator=(const CPPrintFormat&) = delete;
    virtual ~CPPrintFormat();

    bool IsValid() const { return true; }
    Handle GetDevMode() const { return mDevMode; }
    Handle GetDevNames() const { return mDevNames; }
    // Takes ownership; the block held before is freed unless it is the one given.
    void SetDevMode(Handle block);
    void SetDevNames(Handle block);

    // Our page setup (template 980) on the format; true when confirmed.
    bool DoPageSetup();
    // The printable page and the whole sheet in points, {0, 0, bottom, right}, of the format's
    // printer, paper, orientation and margins (each at least the printer's border).
    Rect GetPageRect() const;
    // Where the printable page starts on the sheet, in points {top, left}.
    void GetPageOffset(int16_t& top, int16_t& left) const;
    // The page a print on this format lays its pages out on (GetPrintablePageRect of its
    // printer): what a preview counts and records its pages on, so that it shows the pages its
    // print gives.
    Rect GetPrintedPageRect() const;
    Rect GetPaperRect() const;

    // The stream form: int32 L, L bytes of device mode, int32 N (0), N bytes of names.
    Handle WriteToHandle() const;
    Handle ReadFromHandle(Handle handle);

    // What the device mode asks of a printer (defaults without one); unknown papers read as A4,
    // unknown orientations as portrait.
    port::gui::PrintSettings GetSettings() const;
    // The printer the format names (device names, else device mode), when it exists; else the
    // default printer; empty when there is none.
    std::string GetPrinterName() const;
    // Writes the settings (and the printer's name) into the device mode, making one if needed.
    void ApplySettings(const port::gui::PrintSettings& settings, const std::string& printer);

private:
    // The printable page or the whole sheet, in points.
    Rect Measure(bool wholeSheet) const;
    // The device mode's stored length (size + driver extra, within the block); 0 without one.
    int32_t DevModeLength() const;

    Handle mDevMode = nullptr;
    Handle mDevNames = nullptr;
};

// Device names as this program keeps them in memory: the printer's name, zero-terminated.
Handle MakeDevNames(const std::string& printer);
std::string DevNamesPrinter(Handle devNames);

// MulDiv of the platform: a x b / c rounded to nearest; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
// The printable page of a printer in points, {0, 0, bottom, right}, as a print lays it out.
Rect PrintablePageRectOf(const port::gui::PrinterCaps& caps);
// The same less one point each way, as the format measures its page.
Rect MeasuredPageRectOf(const port::gui::PrinterCaps& caps);
