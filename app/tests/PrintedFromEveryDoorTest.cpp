// A print is one route whatever door starts it: each door (the register and its preview, the
// Trésorerie and its preview, the ledger book's preview, the Bilan, the "Détail" and its preview;
// a window printed by Ctrl+P, a preview by its « Fichier » « Imprimer ») x the printer proposed or chosen
// (the whole sheet, one with a border, a queue whose own paper is Letter, the PDF writer) x the page
// (portrait, landscape set up, landscape in the dialog's « Propriétés ») x margins set up or none, the pages
// asked in turn ("2-5" odd or even, "2,5-6" even, "1,3", all). The print dialog is the toolkit's as it leaves
// its printer (odd or even written for the job's own pages, its paper and margins where the person changed
// none); each job is read back as its queue or file receives it: every word inside the printable area of its
// own sheet, its pages known by their footers, the sheet and the options the page set up shows.
#include "app/tests/ExampleGroupOperations.h"

#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCLivreDizorod.h"
#include "foundation/DateFunctions.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/PrintQueue.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/PageSetupDialog.h"
#include "ui/views/tests/PrintedPdfPages.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace PrintedFromEveryDoorTest {

using port::gui::PrintPageSet;
using printed_pdf::PdfPage;
using printed_pdf::Word;

constexpr const char* kWhole = "Entier";
constexpr const char* kBorder = "Bordure";
constexpr const char* kLetter = "Lettre";
constexpr double kBorderPoints = 12;
constexpr double kPointsPerTenthMm = 72.0 / 254.0;
constexpr int16_t kPaperLetter = 1;
// The margins the toolkit gives a fresh printer's page, tenths of a millimetre (10 points).
constexpr int16_t kToolkitMargin = 35;

struct Printer {
    const char* name;
    const char* proposed; // the default printer the dialog opens on
};

enum class Page { kPortrait, kLandscapeSetUp, kLandscapeInProperties };

struct Pages {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> ranges; // empty: all pages
    PrintPageSet set = PrintPageSet::kAll;
};

// « Gauche » 30 and « Bas » 20 in the page setup, or none.
struct Margins {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Row {
    Printer printer;
    Page page;
    bool margins;
    Pages pages;

    std::string Name() const
    {
        static const char* const kPages[] = {"portrait", "landscape set up", "landscape in the properties"};
        return std::string(printer.name) + " (proposed " + printer.proposed + "), " + kPages[int(page)] +
               (margins ? ", margins set up" : "") + ", pages " + pages.name;
    }
    bool Landscape() const { return page != Page::kPortrait; }
    Margins SetUp() const { return margins ? Margins{300, 0, 0, 200} : Margins{}; }
};

double BorderOf(const std::string& printer)
{
    return printer == kBorder ? kBorderPoints : 0;
}

int16_t TenthsOfPoints(double points)
{
    return int16_t(std::lround(points / kPointsPerTenthMm));
}

bool IsQueue(const std::string& printer)
{
    return printer != port::gui::kPdfWriterName;
}

// The toolkit's print dialog as it leaves its printer once the person chose the row's printer,
// pages and orientation and pressed « Imprimer » (as seen with a print service's queues): odd or
// even written for the job's own pages (the other set when the first page listed is even), the
// queue's own paper where it has one, and the margins it puts there itself: a whole-sheet queue's
// least (none), another printer's own.
port::gui::PrinterAsLeft AsTheToolkitLeavesIt(const Row& row, const std::string& pdfFile)
{
    port::gui::PrinterAsLeft left;
    const std::string printer = row.printer.name;
    left.printer = printer;
    if (!IsQueue(printer))
        left.pdfFile = pdfFile;
    if (!row.pages.ranges.empty()) {
        left.pageRange = true;
        left.pageRanges = row.pages.ranges;
        left.fromPage = row.pages.ranges.front().first;
        left.toPage = row.pages.ranges.back().second;
    }
    if (row.pages.set != PrintPageSet::kAll && IsQueue(printer)) {
        const bool odd = (row.pages.set == PrintPageSet::kOdd) != (left.pageRange && left.fromPage % 2 == 0);
        left.queueOptions.emplace_back("page-set", odd ? "odd" : "even");
    }
    left.landscape = row.Landscape();
    left.queuePaper = printer == kLetter ? kPaperLetter : IsQueue(printer) ? kPaperA4 : 0;
    left.paper = left.queuePaper != 0 ? left.queuePaper : kPaperA4;
    const int16_t least = TenthsOfPoints(BorderOf(printer));
    left.minimumMargins = {least, least, least, least};
    const int16_t own = std::max(kToolkitMargin, least);
    left.ownMargins = {own, own, own, own};
    if (least == 0) {
        left.margins = left.minimumMargins;
    } else if (printer != row.printer.proposed) {
        left.margins = left.ownMargins;
    } else {
        const Margins m = row.SetUp();
        left.margins = {std::max(m.left, least), std::max(m.top, least), std::max(m.right, least),
                        std::max(m.bottom, least)};
    }
    return left;
}

// The document's pages the row asks of a job of `count` pages.
std::vector<int> PagesAsked(const Pages& pages, int count)
{
    std::vector<std::pair<int32_t, int32_t>> ranges = pages.ranges;
    if (ranges.empty())
        ranges = {{1, count}};
    std::vector<int> asked;
    for (const auto& [first, last] : ranges)
        for (int page = std::max(first, 1); page <= std::min(last, count); ++page)
            if (pages.set == PrintPageSet::kAll || (page % 2 == 1) == (pages.set == PrintPageSet::kOdd))
                asked.push_back(page);
    return asked;
}

// The footer of a page: n and N of "Page n/N", or n and 0 of the ledger book's "- n -"; {0, 0}
// when it has none or more than one.
std::pair<int, int> FooterOf(const PdfPage& page)
{
    static const std::regex kNumbers(R"(^(\d+)/(\d+)$)");
    static const std::regex kNumber(R"(^\d+$)");
    std::pair<int, int> found{0, 0};
    int footers = 0;
    const std::vector<Word>& words = page.words;
    for (size_t n = 1; n < words.size(); ++n) {
        std::smatch match;
        if (words[n - 1].text == "Page" && std::regex_match(words[n].text, match, kNumbers)) {
            found = {std::stoi(match[1]), std::stoi(match[2])};
            ++footers;
        } else if (n + 1 < words.size() && words[n - 1].text == "-" && words[n + 1].text == "-" &&
                   std::regex_match(words[n].text, kNumber)) {
            found = {std::stoi(words[n].text), 0};
            ++footers;
        }
    }
    return footers == 1 ? found : std::pair<int, int>{0, 0};
}

class PrintedFromEveryDoor : public ExampleGroupOperations {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartWithOperations(150, 2025);
    }

    struct Door {
        const char* name;
        // The door's window, opened or made the front one; null for the ledger book.
        std::function<CPWindowOwner*()> window;
        bool preview = false;
    };

    CPWindowOwner* FromAccount(int32_t command, const std::function<CPWindowOwner*()>& owner)
    {
        if (CPWindowOwner* open = owner())
            return open;
        OpenOrShowExampleCompte("Compte chèque Monsieur");
        EXPECT_TRUE(Choose("Compte", command));
        return owner();
    }

    std::vector<Door> Doors()
    {
        const auto registerWindow = [this]() -> CPWindowOwner* {
            OpenOrShowExampleCompte("Compte chèque Monsieur");
            return mCompte->GetListModule();
        };
        const auto tresor = [this] {
            return FromAccount(VRLCompte::kCmdOpenTresor, [this]() -> CPWindowOwner* {
                const auto owners = WindowOwners<VRLMFCCompteTresor>();
                return owners.empty() ? nullptr : owners.back();
            });
        };
        const auto bilan = [this] {
            return FromAccount(VRLCompte::kCmdOpenBilan, [this]() -> CPWindowOwner* {
                const auto owners = WindowOwners<VRLMFCCompteBilan>();
                return owners.empty() ? nullptr : owners.back();
            });
        };
        const auto detail = [this] {
            VRLScriptedEditDialogServices edits;
            edits.Accept();
            return FromAccount(VRLCompte::kCmdOpenDetail, [this]() -> CPWindowOwner* {
                const auto owners = WindowOwners<VRLMFCCompteDetail>();
                return owners.empty() ? nullptr : owners.back();
            });
        };
        return {{"the register", registerWindow},
                {"the register's preview", registerWindow, true},
                {"the Trésorerie", tresor},
                {"the Trésorerie's preview", tresor, true},
                {"the ledger book's preview", nullptr, true},
                {"the Bilan", bilan},
                {"the Détail", detail},
                {"the Détail's preview", detail, true}};
    }

    // The page setup's steps: the orientation and the four margins, typed over what they show.
    void QueuePageSetup(bool landscape, const Margins& margins)
    {
        mUser.In(kPageSetupTemplate).Click(landscape ? kPageSetupLandscape : kPageSetupPortrait);
        const std::pair<int32_t, int16_t> fields[] = {{kPageSetupMarginLeft, margins.left},
                                                      {kPageSetupMarginTop, margins.top},
                                                      {kPageSetupMarginRight, margins.right},
                                                      {kPageSetupMarginBottom, margins.bottom}};
        for (const auto& [field, tenths] : fields) {
            mUser.Click(field).Key(port::gui::kKeyEnd);
            for (int n = 0; n < 6; ++n)
                mUser.Key(port::gui::kKeyBack);
            if (tenths > 0)
                mUser.Type(std::to_string(tenths / 10));
        }
        mUser.Click(CPDialog::kOkId);
    }

    // The ledger book of 2025 over the accounts open, its page set up as the row asks: its preview.
    CPPrintPreview* OpenLedgerBook(bool landscape, const Margins& margins)
    {
        LivreDizorodParams params;
        params.start = MakeDate(1, 1, 2025);
        params.end = MakeDate(31, 12, 2025);
        params.byte8 = kLivreDizorodOpenDizorod;
        params.byte9 = 1;
        CurrentGroupe->SetLivreDizorodPrefs(params);
        mUser.In(CPUserAssistant::kTemplateId)
            .Hit(CPUserAssistant::kNextId)
            .In(CPUserAssistant::kTemplateId)
            .Hit(CPUserAssistant::kNextId);
        QueuePageSetup(landscape, margins);
        return RunLivreDizorodCommand(*CurrentGroupe);
    }

    // The row printed from the door by Ctrl+P: the job's pages as the printer received them; the
    // queue's job in `job` (none for the PDF writer).
    std::vector<PdfPage> PrintRow(const Door& door, const Row& row, port::gui::RecordingPrintQueue& queue)
    {
        std::vector<std::string> names{row.printer.proposed};
        for (const char* name : {kWhole, kBorder, kLetter, port::gui::kPdfWriterName})
            if (names.front() != name)
                names.push_back(name);
        port::gui::ScriptedPrinters printers(names);
        for (const char* name : {kWhole, kBorder, kLetter})
            printers.PrintThroughQueue(name);
        printers.SetBorder(kBorder, {kBorderPoints, kBorderPoints, kBorderPoints, kBorderPoints});
        const bool landscapeSetUp = row.page == Page::kLandscapeSetUp;
        CPPrintPreview* preview = nullptr;
        if (door.window) {
            CPWindowOwner* owner = door.window();
            if (owner == nullptr) {
                ADD_FAILURE() << "no window";
                return {};
            }
            owner->GetWindow()->ShowAndActivate();
            QueuePageSetup(landscapeSetUp, row.SetUp());
            EXPECT_TRUE(Choose("Fichier", kCmdPageSetup));
            if (door.preview) {
                EXPECT_TRUE(Choose("Fichier", kCmdPrintPreview));
                const auto previews = WindowOwners<CPPrintPreview>();
                preview = previews.empty() ? nullptr : previews.back();
            }
        } else {
            preview = OpenLedgerBook(landscapeSetUp, row.SetUp());
        }
        if (door.preview && preview == nullptr) {
            ADD_FAILURE() << "no preview";
            return {};
        }
        if (preview != nullptr)
            preview->GetWindow()->ShowAndActivate();
        const std::string pdf = Disk("files/Sortie.pdf").string();
        std::filesystem::remove(pdf);
        port::gui::ScriptedPrintDialog dialog;
        dialog.Leave(AsTheToolkitLeavesIt(row, pdf));
        // A window's print by its key, a preview's by its « Fichier » menu.
        if (preview != nullptr)
            EXPECT_TRUE(Choose("Fichier", kCmdPrint));
        else
            EXPECT_TRUE(port::gui::PressKeyAtKeyboard('P', kAccelControl));
        port::gui::RunDeferredCloses();
        EXPECT_EQ(dialog.PendingAnswers(), 0u);
        if (preview != nullptr) {
            preview->GetWindow()->ShowAndActivate();
            EXPECT_TRUE(Choose("Fichier", kCmdClose));
        }
        if (!IsQueue(row.printer.name))
            return std::filesystem::exists(pdf) ? printed_pdf::ReadPages(pdf) : std::vector<PdfPage>{};
        if (queue.Jobs().size() != 1)
            return {};
        const std::string file = Disk("files/job.pdf").string();
        std::ofstream(file, std::ios::binary) << queue.Jobs()[0].pdf;
        return printed_pdf::ReadPages(file);
    }

    // What reached the paper against what the row asks.
    void CheckRow(const Door& door, const Row& row)
    {
        port::gui::RecordingPrintQueue queue;
        const std::vector<PdfPage> pages = PrintRow(door, row, queue);
        const std::string printer = row.printer.name;
        // The pages by their footers: every page one, all of one count, the pages asked of it.
        std::vector<int> numbers;
        int count = 0;
        for (const PdfPage& page : pages) {
            const auto [number, of] = FooterOf(page);
            if (numbers.empty())
                count = of;
            EXPECT_EQ(of, count) << "page " << numbers.size() + 1 << " of the job";
            numbers.push_back(number);
        }
        if (count == 0) {
            // A footer without the count (the ledger book's), or no page: the count of all pages
            // printed the same way.
            Row all = row;
            all.pages = {"all", {}};
            port::gui::RecordingPrintQueue whole;
            count = int(PrintRow(door, all, whole).size());
        }
        // The PDF writer offers no odd or even pages: its ranges print whole.
        Pages asked = row.pages;
        if (!IsQueue(printer))
            asked.set = PrintPageSet::kAll;
        EXPECT_EQ(numbers, PagesAsked(asked, count)) << "of " << count;
        if (IsQueue(printer) && !pages.empty()) {
            ASSERT_EQ(queue.Jobs().size(), 1u);
            const auto& job = queue.Jobs()[0];
            EXPECT_EQ(job.printer, printer);
            EXPECT_EQ(job.Option("media"), "A4");
            EXPECT_EQ(job.Option("orientation-requested"), row.Landscape() ? "4" : "3");
            EXPECT_EQ(job.Option("page-set"), "");
            EXPECT_EQ(job.Option("page-ranges"), "");
        }
        // Every word within the printable area of its own A4 sheet: less the printer's border and
        // the margins set up.
        const Margins margins = row.SetUp();
        const double border = BorderOf(printer);
        const auto least = [&](int16_t margin) { return std::max(border, margin * kPointsPerTenthMm); };
        constexpr double kA4Width = 595.3, kA4Height = 841.9;
        for (size_t n = 0; n < pages.size(); ++n) {
            const PdfPage& page = pages[n];
            SCOPED_TRACE("page " + std::to_string(numbers[n]));
            EXPECT_NEAR(std::min(page.width, page.height), kA4Width, 1);
            EXPECT_NEAR(std::max(page.width, page.height), kA4Height, 1);
            EXPECT_EQ(page.width > page.height, row.Landscape()) << page.width << " x " << page.height;
            for (const Word& word : page.words) {
                SCOPED_TRACE(word.text);
                EXPECT_GE(word.xMin, least(margins.left) - 0.5);
                EXPECT_GE(word.yMin, least(margins.top) - 3);
                EXPECT_LE(word.xMax, page.width - least(margins.right) + 0.5);
                EXPECT_LE(word.yMax, page.height - least(margins.bottom) + 0.1);
            }
        }
    }

    // Every row of the table through the door.
    void CheckDoor(const Door& door)
    {
        const Printer printers[] = {{kWhole, kWhole},
                                    {kBorder, kWhole},
                                    {kLetter, kWhole},
                                    {kLetter, kLetter},
                                    {port::gui::kPdfWriterName, kWhole}};
        const Pages pages[] = {{"2-5 odd", {{2, 5}}, PrintPageSet::kOdd},
                               {"2-5 even", {{2, 5}}, PrintPageSet::kEven},
                               {"2,5-6 even", {{2, 2}, {5, 6}}, PrintPageSet::kEven},
                               {"1,3", {{1, 1}, {3, 3}}},
                               {"all", {}}};
        size_t turn = 0;
        for (const Printer& printer : printers)
            for (const Page page : {Page::kPortrait, Page::kLandscapeSetUp, Page::kLandscapeInProperties})
                for (const bool margins : {false, true}) {
                    const Row row{printer, page, margins, pages[turn++ % std::size(pages)]};
                    SCOPED_TRACE(std::string(door.name) + ": " + row.Name());
                    CheckRow(door, row);
                }
    }
};

TEST_F(PrintedFromEveryDoor, TheRegister)
{
    CheckDoor(Doors()[0]);
}

TEST_F(PrintedFromEveryDoor, TheRegistersPreview)
{
    CheckDoor(Doors()[1]);
}

TEST_F(PrintedFromEveryDoor, TheTresorerieAndItsPreview)
{
    CheckDoor(Doors()[2]);
    CheckDoor(Doors()[3]);
}

TEST_F(PrintedFromEveryDoor, TheLedgerBooksPreview)
{
    CheckDoor(Doors()[4]);
}

TEST_F(PrintedFromEveryDoor, TheBilan)
{
    CheckDoor(Doors()[5]);
}

TEST_F(PrintedFromEveryDoor, TheDetailAndItsPreview)
{
    CheckDoor(Doors()[6]);
    CheckDoor(Doors()[7]);
}

} // namespace PrintedFromEveryDoorTest
