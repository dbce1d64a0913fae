/*
 * Keeps a printer choice and its page settings in two owned memory blocks, a device mode and a
 * printer name, and measures pages from them. ApplySettings writes both blocks, while GetSettings
 * and GetPrinterName read them back, checking lengths first because a block may come from a
 * stream. The page rectangles and offsets are measured anew on each call from that printer and
 * those settings, in units of 72 per inch. WriteToHandle and ReadFromHandle store and restore the
 * format as length-prefixed blocks.
 */
#include "ui/views/CPPrintFormat.h"

#include "port/gui/PrinterSystem.h"
#include "ui/views/PageSetupDialog.h"

#include <algorithm>
#include <cstring>

namespace {

// The stream reads a device mode only when it holds at least its size fields.
constexpr int32_t kDeviceModeSizeFieldsEnd = 40;

// The caller owns the returned block; null means that it could not be allocated or locked.
Handle CopyBlock(const uint8_t* data, int32_t length)
{
    Handle block = NewHandleOfSize(uint32_t(length));
    if (!block)
        return nullptr;
    HandleLock lock(block);
    if (!lock.GetData()) {
        DisposeHandle(block);
        return nullptr;
    }
    std::memcpy(lock.GetData(), data, size_t(length));
    return block;
}

bool PrinterExists(const std::string& name)
{
    if (name.empty())
        return false;
    const std::vector<std::string> names = port::gui::PrinterSystem::Current().PrinterNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

Rect MeasuredRect(int32_t height, int32_t width, int32_t dpiY, int32_t dpiX)
{
    // The bottom and right are one less than the size: 6600 dots at 600 per inch are 792 units and
    // give 791. The max keeps a size of 0 from going negative, and also the -1 that MulDiv returns
    // for a resolution of 0.
    return {0, 0, int16_t(std::max(0, MulDiv(height, 72, dpiY) - 1)),
            int16_t(std::max(0, MulDiv(width, 72, dpiX) - 1))};
}

} // namespace

Rect PrintablePageRectOf(const port::gui::PrinterCaps& caps)
{
    // No unit is taken off here, so 6600 dots at 600 per inch give 792, where MeasuredPageRectOf
    // gives 791.
    return {0, 0, int16_t(MulDiv(caps.vertRes, 72, caps.dpiY)), int16_t(MulDiv(caps.horzRes, 72, caps.dpiX))};
}

Rect MeasuredPageRectOf(const port::gui::PrinterCaps& caps)
{
    return MeasuredRect(caps.vertRes, caps.horzRes, caps.dpiY, caps.dpiX);
}

// Multiplies in 64 bits and rounds to the nearest whole number, halves away from zero. It works on
// magnitudes because integer division drops the fraction: 5 * 1 / 2 becomes (5 + 1) / 2 = 3, and
// -5 * 1 / 2 gives -3. A divisor of 0 returns -1.
int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t magnitude = product < 0 ? uint64_t(-product) : uint64_t(product);
    const uint64_t divisor = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
    const auto quotient = int64_t((magnitude + divisor / 2) / divisor);
    return int32_t(negative ? -quotient : quotient);
}

Handle MakeDevNames(const std::string& printer)
{
    // The block is the name with its terminating zero, so an empty name still makes a block of one
    // byte.
    return CopyBlock(reinterpret_cast<const uint8_t*>(printer.c_str()), int32_t(printer.size() + 1));
}

std::string DevNamesPrinter(Handle devNames)
{
    if (!devNames)
        return {};
    HandleLock lock(devNames);
    if (!lock.GetData())
        return {};
    const auto* text = reinterpret_cast<const char*>(lock.GetData());
    // The search for the terminating zero stops at the block's end, so a block without one is not
    // read past.
    return std::string(text, strnlen(text, GetHandleSize(devNames)));
}

CPPrintFormat::CPPrintFormat() = default;

// Copies only the device mode's valid bytes. The names block is not copied, so the copy finds its
// printer through the device name inside the mode.
CPPrintFormat::CPPrintFormat(const CPPrintFormat& source) : CPNullObject()
{
    const int32_t length = source.DevModeLength();
    if (length <= 0)
        return;
    HandleLock lock(source.mDevMode);
    if (lock.GetData())
        mDevMode = CopyBlock(lock.GetData(), length);
}

CPPrintFormat::~CPPrintFormat()
{
    DisposeHandle(mDevMode);
    DisposeHandle(mDevNames);
}

// Takes ownership of the block and disposes of the old one; null clears it. Setting the block
// already held must not free it, hence the comparison.
void CPPrintFormat::SetDevMode(Handle block)
{
    if (mDevMode != block)
        DisposeHandle(mDevMode);
    mDevMode = block;
}

void CPPrintFormat::SetDevNames(Handle block)
{
    if (mDevNames != block)
        DisposeHandle(mDevNames);
    mDevNames = block;
}

// The number of bytes that may be read from the device mode: its declared size plus driver data,
// but never more than the block holds. Declared sizes of 156 and 100 in a block of 200 give 200. A
// block too short for the size fields counts as 0.
int32_t CPPrintFormat::DevModeLength() const
{
    if (!mDevMode)
        return 0;
    const uint32_t blockSize = GetHandleSize(mDevMode);
    if (blockSize < uint32_t(kDeviceModeSizeFieldsEnd))
        return 0;
    HandleLock lock(mDevMode);
    if (!lock.GetData())
        return 0;
    uint16_t size = 0, extra = 0;
    std::memcpy(&size, lock.GetData() + offsetof(PrintDeviceMode, size), 2);
    std::memcpy(&extra, lock.GetData() + offsetof(PrintDeviceMode, driverExtra), 2);
    return int32_t(std::min<uint32_t>(uint32_t(size) + extra, blockSize));
}

port::gui::PrintSettings CPPrintFormat::GetSettings() const
{
    port::gui::PrintSettings settings;
    const int32_t length = DevModeLength();
    if (length < int32_t(offsetof(PrintDeviceMode, scale)))
        return settings;
    // Zeroed first, so members past the end of a shorter block read as 0.
    PrintDeviceMode mode{};
    HandleLock lock(mDevMode);
    std::memcpy(&mode, lock.GetData(), size_t(std::min<int32_t>(length, sizeof(mode))));
    if ((mode.fields & kDeviceModeOrientation) != 0)
        settings.landscape = mode.orientation == kOrientationLandscape;
    if ((mode.fields & kDeviceModePaperSize) != 0 && mode.paperSize > 0)
        settings.paper = mode.paperSize;
    const uint32_t customSize = kDeviceModePaperLength | kDeviceModePaperWidth;
    // A custom size counts only with both flags set and both sides positive; otherwise the
    // settings keep their default lengths.
    if ((mode.fields & customSize) == customSize && mode.paperLength > 0 && mode.paperWidth > 0) {
        settings.paperLength = mode.paperLength;
        settings.paperWidth = mode.paperWidth;
    }
    if ((mode.fields & kDeviceModeCopies) != 0 && length >= int32_t(offsetof(PrintDeviceMode, rest)) &&
        mode.copies > 0)
        settings.copies = mode.copies;
    // The margins have no flag in fields, so the block's length alone tells whether they are
    // present; negative ones become 0.
    if (length >= int32_t(offsetof(PrintDeviceMode, panning))) {
        const auto margin = [](int16_t value) { return value > 0 ? value : int16_t(0); };
        settings.marginLeft = margin(mode.marginLeft);
        settings.marginTop = margin(mode.marginTop);
        settings.marginRight = margin(mode.marginRight);
        settings.marginBottom = margin(mode.marginBottom);
    }
    return settings;
}

// Tries the names block, then the device name in the mode, then the system's default printer. A
// stored name counts only while such a printer is installed, and the result is empty when there is
// no default either.
std::string CPPrintFormat::GetPrinterName() const
{
    std::string name = DevNamesPrinter(mDevNames);
    if (PrinterExists(name))
        return name;
    if (DevModeLength() >= int32_t(sizeof(PrintDeviceMode::deviceName))) {
        HandleLock lock(mDevMode);
        // The name is read from the start of the block, so deviceName has to stay the first member
        // of PrintDeviceMode.
        const auto* text = reinterpret_cast<const char*>(lock.GetData());
        name.assign(text, strnlen(text, sizeof(PrintDeviceMode::deviceName)));
        if (PrinterExists(name))
            return name;
    }
    return port::gui::PrinterSystem::Current().DefaultPrinter().value_or(std::string());
}

void CPPrintFormat::ApplySettings(const port::gui::PrintSettings& settings, const std::string& printer)
{
    // Starts from the present mode, so members not set below keep their values. The copy is
    // complete and the lock gone before SetDevMode disposes of the old block.
    PrintDeviceMode mode{};
    const int32_t length = DevModeLength();
    if (length > 0) {
        HandleLock lock(mDevMode);
        std::memcpy(&mode, lock.GetData(), size_t(std::min<int32_t>(length, sizeof(mode))));
    }
    std::memset(mode.deviceName, 0, sizeof(mode.deviceName));
    // Copies at most one byte less than the array, which leaves a terminating zero after a long
    // name.
    std::memcpy(mode.deviceName, printer.data(), std::min(printer.size(), sizeof(mode.deviceName) - 1));
    mode.size = sizeof(PrintDeviceMode);
    // Driver data behind the structure is not carried over, so its length has to be 0.
    mode.driverExtra = 0;
    mode.fields |= kDeviceModeOrientation | kDeviceModePaperSize | kDeviceModeCopies;
    // Cleared first, so that an earlier custom size does not outlive a change to a standard paper.
    mode.fields &= ~(kDeviceModePaperLength | kDeviceModePaperWidth);
    mode.orientation = settings.landscape ? kOrientationLandscape : kOrientationPortrait;
    mode.paperSize = settings.paper;
    mode.paperLength = settings.paperLength;
    mode.paperWidth = settings.paperWidth;
    if (settings.paperLength > 0 && settings.paperWidth > 0)
        mode.fields |= kDeviceModePaperLength | kDeviceModePaperWidth;
    mode.copies = settings.copies;
    mode.marginLeft = settings.marginLeft;
    mode.marginTop = settings.marginTop;
    mode.marginRight = settings.marginRight;
    mode.marginBottom = settings.marginBottom;
    SetDevMode(CopyBlock(reinterpret_cast<const uint8_t*>(&mode), sizeof(mode)));
    SetDevNames(printer.empty() ? nullptr : MakeDevNames(printer));
}

bool CPPrintFormat::DoPageSetup()
{
    PageSetupDialog dialog(*this, false);
    return dialog.Run();
}

Rect CPPrintFormat::GetPageRect() const
{
    return Measure(false);
}

Rect CPPrintFormat::GetPrintedPageRect() const
{
    const std::string printer = GetPrinterName();
    if (printer.empty())
        return {0, 0, 0, 0};
    return PrintablePageRectOf(port::gui::PrinterSystem::Current().Measure(printer, GetSettings()));
}

Rect CPPrintFormat::GetPaperRect() const
{
    return Measure(true);
}

void CPPrintFormat::GetPageOffset(int16_t& top, int16_t& left) const
{
    top = left = 0;
    const std::string printer = GetPrinterName();
    if (printer.empty())
        return;
    const port::gui::PrinterCaps caps = port::gui::PrinterSystem::Current().Measure(printer, GetSettings());
    // An offset of 150 dots at 600 per inch becomes 18 units.
    top = int16_t(MulDiv(caps.offsetY, 72, caps.dpiY));
    left = int16_t(MulDiv(caps.offsetX, 72, caps.dpiX));
}

Rect CPPrintFormat::Measure(bool wholeSheet) const
{
    const std::string printer = GetPrinterName();
    if (printer.empty())
        return {0, 0, 0, 0};
    const port::gui::PrinterCaps caps = port::gui::PrinterSystem::Current().Measure(printer, GetSettings());
    if (wholeSheet)
        return MeasuredRect(caps.physHeight, caps.physWidth, caps.dpiY, caps.dpiX);
    return MeasuredPageRectOf(caps);
}

// Writes the mode's length, its bytes and then a names length of 0, so a mode of 200 bytes makes a
// stream of 208. The printer is stored only as the device name inside the mode. The caller owns
// the returned handle.
Handle CPPrintFormat::WriteToHandle() const
{
    CPStackHandle stream(NewHandle());
    Handle handle = stream.GetHandle();
    const int32_t length = DevModeLength();
    handle = AppendToHandle(handle, &length, sizeof(length));
    if (length > 0) {
        HandleLock lock(mDevMode);
        handle = AppendToHandle(handle, lock.GetData(), uint32_t(length));
    }
    const int32_t namesLength = 0;
    handle = AppendToHandle(handle, &namesLength, sizeof(namesLength));
    stream.Release();
    return handle;
}

// Replaces both blocks with those in the stream and returns the same handle; a null handle leaves
// the format unchanged.
Handle CPPrintFormat::ReadFromHandle(Handle handle)
{
    if (!handle)
        return handle;
    HandleLock lock(handle);
    const uint8_t* data = lock.GetData();
    const int64_t size = data ? GetHandleSize(handle) : 0;
    int64_t at = 0;
    // A length that is negative or runs past the stream reads as no block (and ends the read).
    auto readBlock = [&](int32_t minimum) -> Handle {
        int32_t length = 0;
        if (at + 4 > size)
            return nullptr;
        std::memcpy(&length, data + at, 4);
        at += 4;
        if (length <= 0 || length > size - at) {
            at = size;
            return nullptr;
        }
        const int64_t start = at;
        // Moves on before the minimum is checked, so a mode that is too short is dropped but the
        // names block after it is still found.
        at += length;
        return length < minimum ? nullptr : CopyBlock(data + start, length);
    };
    SetDevMode(nullptr);
    SetDevMode(readBlock(kDeviceModeSizeFieldsEnd));
    // The names length of 0 that WriteToHandle stores reads as null, which leaves no names block.
    SetDevNames(readBlock(1));
    return handle;
}
