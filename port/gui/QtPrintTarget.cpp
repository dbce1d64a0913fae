#include "port/gui/QtPrintTarget.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PrintQueue.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/QtPageLayout.h"
#include "port/gui/QtText.h"
#include "port/gui/TextLayout.h"

#include "port/sys/Files.h"
#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <unordered_map>

namespace port::gui {

namespace {

QColor ToColor(uint32_t rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QString TextOf(std::string_view text)
{
    auto zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    return ToQtText(text);
}

} // namespace

bool PagePainterContext::Prepare()
{
    if (!mPainter)
        return false;
    mPainter->resetTransform();
    if (mHasClip)
        mPainter->setClipRect(QRect(mClip.left, mClip.top, mClip.Width(), mClip.Height()));
    else
        mPainter->setClipping(false);
    mPainter->translate(mOriginX, mOriginY);
    mPainter->scale(mScaleX, mScaleY);
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    mPainter->setPen(QPen(ToColor(mPen), 1.0));
    mPainter->setBrush(ToColor(mBrush));
    return true;
}

void PagePainterContext::LineTo(int32_t x, int32_t y)
{
    if (Prepare())
        mPainter->drawLine(QPointF(mPenX, mPenY), QPointF(x, y));
    MoveTo(x, y);
}

void PagePainterContext::FillRect(const DeviceRect& rect)
{
    if (!rect.IsEmpty() && Prepare())
        mPainter->fillRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()), ToColor(mBrush));
}

void PagePainterContext::Rectangle(const DeviceRect& rect)
{
    if (!rect.IsEmpty() && Prepare())
        mPainter->drawRect(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
}

void PagePainterContext::Ellipse(const DeviceRect& rect)
{
    if (!rect.IsEmpty() && Prepare())
        mPainter->drawEllipse(QRectF(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void PagePainterContext::FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    if (radius <= 0 || !Prepare())
        return;
    QPainterPath path;
    path.moveTo(cx, cy);
    path.arcTo(QRectF(cx - radius, cy - radius, 2.0 * radius, 2.0 * radius), start, sweep);
    path.closeSubpath();
    mPainter->fillPath(path, ToColor(mBrush));
}

void PagePainterContext::AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    LineTo(int32_t(std::lround(cx + radius * std::cos(start * kDegree))),
           int32_t(std::lround(cy - radius * std::sin(start * kDegree))));
    if (radius > 0 && Prepare())
        mPainter->drawArc(QRectF(cx - radius, cy - radius, 2.0 * radius, 2.0 * radius),
                          int(std::lround(start * 16)), int(std::lround(sweep * 16)));
    const double end = start + sweep;
    MoveTo(int32_t(std::lround(cx + radius * std::cos(end * kDegree))),
           int32_t(std::lround(cy - radius * std::sin(end * kDegree))));
}

namespace {

// A font's Windows-1252 characters' advances, and the pairs of characters its face is known to
// lay out one glyph each (the first character of a text paired with 0): a text of known pairs
// is as wide as the sum of its characters' advances, each the font's own (TextLayout.cpp), and is
// measured without shaping. A pair becomes known when a text laid out in the face shows it one
// glyph per character; a face that joins or splits glyphs never shows it so.
struct CharacterAdvances {
    std::array<double, 256> advance{};
    std::bitset<65536>* knownPairs = nullptr; // the face's, whatever its size
};

constexpr bool IsComposableCharacter(uint8_t c)
{
    // Not the controls, the soft hyphen (shown only at a line's end) nor the unassigned codes.
    return c >= 0x20 && c != 0x7F && c != 0xAD && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 &&
           c != 0x9D;
}

size_t PairOf(uint8_t before, uint8_t c)
{
    return size_t(before) << 8 | c;
}

CharacterAdvances MeasureCharacters(const QFont& font)
{
    // Never destroyed: known for the program's run.
    static auto& faces = *new std::unordered_map<QString, std::unique_ptr<std::bitset<65536>>>;
    CharacterAdvances measured;
    const QFontMetricsF metrics(font);
    for (int c = 0; c < 256; ++c)
        if (IsComposableCharacter(uint8_t(c)))
            if (const QString one = ToQtText(std::string(1, char(c))); one.size() == 1)
                measured.advance[size_t(c)] = metrics.horizontalAdvance(one.at(0));
    QFont face = font;
    face.setPixelSize(16);
    face.setUnderline(false);
    auto& pairs = faces[face.key()];
    if (!pairs)
        pairs = std::make_unique<std::bitset<65536>>();
    measured.knownPairs = pairs.get();
    return measured;
}

const CharacterAdvances& CharactersOf(const QFont& font)
{
    // Never destroyed: measured once for the program's run.
    static auto& known = *new std::unordered_map<QString, CharacterAdvances>;
    const QString key = font.key();
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, MeasureCharacters(font)).first;
    return found->second;
}

} // namespace

struct PagePainterContext::KeptFont {
    FontSpec spec;
    QFont font;
    int32_t ascent = 0, descent = 0;
    double qtAscent = 0;
    const CharacterAdvances* characters = nullptr;
};

PagePainterContext::PagePainterContext() = default;
PagePainterContext::~PagePainterContext() = default;

const PagePainterContext::KeptFont& PagePainterContext::Kept()
{
    constexpr size_t kKeptFonts = 8;
    if (!mKept.empty() && mKept.front()->spec == mFont)
        return *mKept.front();
    auto found =
        std::find_if(mKept.begin(), mKept.end(), [this](const auto& kept) { return kept->spec == mFont; });
    if (found == mKept.end()) {
        EnsureApplication();
        auto kept = std::make_unique<KeptFont>();
        kept->spec = mFont;
        kept->font = QtSmoothFontOf(mFont);
        const QFontMetricsF metrics(kept->font);
        kept->qtAscent = metrics.ascent();
        kept->ascent = int32_t(std::lround(metrics.ascent()));
        kept->descent = int32_t(std::lround(metrics.descent()));
        kept->characters = &CharactersOf(kept->font);
        if (mKept.size() >= kKeptFonts)
            mKept.pop_back();
        mKept.insert(mKept.begin(), std::move(kept));
    } else {
        std::rotate(mKept.begin(), found, found + 1);
    }
    return *mKept.front();
}

int32_t PagePainterContext::TextWidth(std::string_view text)
{
    const KeptFont& kept = Kept();
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    std::bitset<65536>& pairs = *kept.characters->knownPairs;
    // Whole units up: a column fitted to this width shows the text as DrawText lays it out.
    double width = 0;
    uint8_t before = 0;
    bool composable = true, known = true;
    for (const char c : text) {
        composable = composable && IsComposableCharacter(uint8_t(c));
        known = known && composable && pairs.test(PairOf(before, uint8_t(c)));
        width += kept.characters->advance[uint8_t(c)];
        before = uint8_t(c);
    }
    if (known)
        return int32_t(std::ceil(width - 0.01));
    const QString laidOutText = TextOf(text);
    const TextLayout& layout = LayOutText(kept.font, laidOutText, false);
    if (composable && LaidOutOneGlyphEach(layout, laidOutText)) {
        before = 0;
        for (const char c : text) {
            pairs.set(PairOf(before, uint8_t(c)));
            before = uint8_t(c);
        }
    }
    return int32_t(std::ceil(layout.width - 0.01));
}

void PagePainterContext::GetFontMetrics(int32_t& ascent, int32_t& descent)
{
    const KeptFont& kept = Kept();
    ascent = kept.ascent;
    descent = kept.descent;
}

void PagePainterContext::DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb)
{
    const QString qtext = TextOf(text);
    if (qtext.isEmpty() || !Prepare())
        return;
    const KeptFont& kept = Kept();
    mPainter->setFont(kept.font);
    mPainter->setPen(ToColor(rgb));
    DrawTextLayout(*mPainter, QPointF(x, top + kept.qtAscent), LayOutText(kept.font, qtext, false));
}

void PagePainterContext::DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size)
{
    if (size <= 0 || !Prepare())
        return;
    // Drawn at the page's scale rather than as the screen's 16 pixels: an arrow stays sharp.
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->translate(x, y);
    mPainter->scale(size / 16.0, size / 16.0);
    PaintProgramIcon(*mPainter, iconId);
}

void PagePainterContext::CopyImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t sx, int32_t sy)
{
    if (!image.IsNull() && width > 0 && height > 0 && Prepare())
        mPainter->drawImage(QRectF(x, y, width, height), *image.Native(), QRectF(sx, sy, width, height));
}

std::vector<std::string> PagePainterContext::FontFamilies()
{
    return InstalledFontFamilies();
}

QtPrintTarget::QtPrintTarget(const PrintSettings& settings, const std::string& pdfFile) : mPdfFile(pdfFile)
{
    EnsureApplication();
    mPdfBytes = std::make_unique<QBuffer>();
    mPdfBytes->open(QIODevice::WriteOnly);
    mPdf = std::make_unique<QPdfWriter>(mPdfBytes.get());
    mPdf->setResolution(kPdfWriterDpi);
    mPdf->setPageLayout(PageLayoutOfSettings(settings));
    mPdf->setCreator(QStringLiteral("Virelle"));
}

QtPrintTarget::QtPrintTarget(const std::string& printer, const PrintSettings& settings,
                             const PrintJobChoices& choices, const PrinterBorder& border)
    : mPrinterName(printer)
{
    EnsureApplication();
    mPrinter = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(QString::fromStdString(printer)),
                                          QPrinter::HighResolution);
    // Within the printer's border the printer takes the layout whole: the page as measured.
    const QPageLayout layout = PageLayoutOfSettings(settings, border);
    mPrinter->setPageLayout(layout);
    mPrinter->setColorMode(choices.grayscale ? QPrinter::GrayScale : QPrinter::Color);
    mQueueOptions = QueueOptionsOf(choices, settings.landscape, layout.pageSize().key().toStdString());
    // The job is drawn into a file of its own, with the printer's measures, and handed to the
    // printer's queue whole at its end (EndDoc): a job stopped midway reaches no printer. A name
    // without the PDF suffix keeps the printer's own engine.
    mJobFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/virelle-job-XXXXXX"));
    if (mJobFile->open()) {
        mJobFile->close();
        mPrinter->setOutputFileName(mJobFile->fileName());
    }
}

QtPrintTarget::~QtPrintTarget()
{
    if (mPainter && mPainter->isActive())
        mPainter->end();
}

QPagedPaintDevice* QtPrintTarget::Device() const
{
    return mPdf ? static_cast<QPagedPaintDevice*>(mPdf.get())
                : static_cast<QPagedPaintDevice*>(mPrinter.get());
}

PrinterCaps QtPrintTarget::Caps() const
{
    QPagedPaintDevice* device = Device();
    const QPageLayout layout = device->pageLayout();
    const int dpi = device->logicalDpiX();
    const QRect full = layout.fullRectPixels(dpi);
    PrinterCaps caps;
    caps.dpiX = device->logicalDpiX();
    caps.dpiY = device->logicalDpiY();
    caps.horzRes = device->width();
    caps.vertRes = device->height();
    caps.physWidth = full.width();
    caps.physHeight = full.height();
    return caps;
}

int32_t QtPrintTarget::StartDoc(const std::string& jobName)
{
    if (mPdf) {
        mPdf->setTitle(ToQtText(jobName));
    } else {
        if (mPrinter->outputFileName().isEmpty())
            return 0;
        mPrinter->setDocName(ToQtText(jobName));
        mJobName = ToQtText(jobName).toStdString();
    }
    mPainter = std::make_unique<QPainter>();
    if (!mPainter->begin(Device()))
        return 0;
    mContext.Attach(mPainter.get());
    return 1;
}

int32_t QtPrintTarget::StartPage()
{
    if (!mPainter || !mPainter->isActive())
        return 0;
    // The first page exists once the job started; later ones are new pages.
    if (mPagesStarted > 0 && !Device()->newPage())
        return 0;
    ++mPagesStarted;
    return 1;
}

int32_t QtPrintTarget::EndPage()
{
    return mPainter && mPainter->isActive() ? 1 : -1;
}

int32_t QtPrintTarget::EndDoc()
{
    mContext.Attach(nullptr);
    if (!mPainter || !mPainter->isActive())
        return -1;
    if (!mPainter->end())
        return -1;
    if (!mPdf) {
        // The whole job, to the printer's queue at once; the file goes either way.
        const bool taken = PrintQueue::Current().Submit(mPrinterName, mJobName, mQueueOptions,
                                                        mJobFile->fileName().toStdString());
        mJobFile.reset();
        return taken ? 1 : -1;
    }
    mPdf.reset();
    const QByteArray& bytes = mPdfBytes->data();
    mWriteError =
        port::ReplaceFileContents(WrittenFile(), std::string_view(bytes.constData(), size_t(bytes.size())));
    return mWriteError == port::kErrorNone ? 1 : -1;
}

std::string QtPrintTarget::WrittenFile() const
{
    return port::FromSystemPath(mPdfFile);
}

int32_t QtPrintTarget::AbortDoc()
{
    mContext.Attach(nullptr);
    if (mPainter && mPainter->isActive())
        mPainter->end();
    // Nothing of the job reached the file or the printer: the file is written, and the printer's
    // job handed to its queue, only at the job's end. The pages drawn so far go with their file.
    mPdf.reset();
    mJobFile.reset();
    return 1;
}

void QtPrintTarget::MappingChanged()
{
    mContext.SetScale(double(mViewportX) / mWindowX, double(mViewportY) / mWindowY);
}

} // namespace port::gui
