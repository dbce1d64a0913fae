// Cost of reading a large web page: the tokenizer and the page's parse, then a search of the
// table cells by their text as a SETMARKER walk makes it (every cell's text read, the last one
// found), over a generated page of 100,000 cells (about 5 MB) and of 200,000 cells (about
// 10 MB). The counter "ratio" is that work over one pass counting '<' in the same bytes, in the
// same run (goal: at most 20); "growth" is the 10 MB time over the 5 MB one (goal: at most 2.2).

#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A page of `cells` cells, four to a row, each about 50 bytes.
std::string MakePage(int cells)
{
    std::string page = "<html><body><table border=1>\n";
    char cell[96];
    for (int i = 0; i < cells; ++i) {
        if (i % 4 == 0)
            page.append("<tr>");
        std::snprintf(cell, sizeof cell, "<td align=right>Montant %09d,%02d EUR</td>", i, i % 100);
        page.append(cell);
        if (i % 4 == 3)
            page.append("</tr>\n");
    }
    page.append("</table></body></html>\n");
    return page;
}

std::string LastCellText(int cells)
{
    char text[64];
    std::snprintf(text, sizeof text, "Montant %09d,%02d EUR", cells - 1, (cells - 1) % 100);
    return text;
}

// Tokenize, parse and the cell search; answers the seconds it took.
double ParseAndSearch(const std::string& html, int cells)
{
    const Clock::time_point start = Clock::now();
    CPHtmlWebPage page;
    const CPHtmlWebSession session;
    page.SetContent(session, Str255::FromBytes("http://h/p.html"),
                    NewHandleFromData(html.data(), uint32_t(html.size())));
    page.Parse();
    const bool found = page.FindMatchingItem(HtmlItemKind::kTableData, ElementTextTest::kEqual,
                                             LastCellText(cells), false, ElementSearchScope::kAll);
    benchmark::DoNotOptimize(found);
    return SecondsSince(start);
}

double CountTags(const std::string& html)
{
    const Clock::time_point start = Clock::now();
    size_t count = 0;
    for (const char c : html)
        count += c == '<' ? 1 : 0;
    benchmark::DoNotOptimize(count);
    return SecondsSince(start);
}

void HtmlParse(benchmark::State& state)
{
    const std::string small = MakePage(100000);
    const std::string large = MakePage(200000);
    double smallSeconds = 0;
    double largeSeconds = 0;
    double countSeconds = 0;
    for (auto _ : state) {
        smallSeconds = ParseAndSearch(small, 100000);
        countSeconds = CountTags(small);
        largeSeconds = ParseAndSearch(large, 200000);
        state.SetIterationTime(smallSeconds);
    }
    state.counters["bytes5"] = double(small.size());
    state.counters["parse5Ms"] = smallSeconds * 1000;
    state.counters["parse10Ms"] = largeSeconds * 1000;
    state.counters["countMs"] = countSeconds * 1000;
    state.counters["ratio"] = countSeconds > 0 ? smallSeconds / countSeconds : 0;
    state.counters["growth"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
}

} // namespace

BENCHMARK(HtmlParse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
