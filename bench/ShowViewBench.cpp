// Cost of the graphic environment's page: 40 items (texts and pictures) and a list whose
// LISTFILES lists a folder of 1,000 files, then 2,000. "paintRatio" is the first paint of the
// page, "enterRatio" the redraw as the pointer enters the list, each over DrawString of the same
// titles on the same device in the same run (goal: at most 6); "growth" is the paint with 2,000
// files over the paint with 1,000 (goal: at most 2.2). Each is the fastest of five runs.

#include "foundation/CPFileSpec.h"
#include "foundation/ScriptLocation.h"
#include "foundation/Str255.h"
#include "modules/showview/CPShowView.h"
#include "modules/showview/CPShowViewView.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1024;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class ImageView : public CPShowViewView {
public:
    ImageView() : image(kWidth, kHeight), context(image) {}
    port::gui::DrawContext* BeginClientDrawing(Rect& client) override
    {
        client = Rect{0, 0, int16_t(kHeight), int16_t(kWidth)};
        return &context;
    }
    void EndClientDrawing() override {}
    port::gui::OffscreenImage image;
    port::gui::PainterContext context;
};

// A folder with the page's script, a small picture, its list and `files` listed files.
struct PageFolder {
    explicit PageFolder(int files)
    {
        root = fs::temp_directory_path() / ("virelle-showview-bench-" + std::to_string(files));
        fs::remove_all(root);
        fs::create_directories(root / "Docs");
        for (int i = 0; i < files; ++i)
            std::ofstream(root / "Docs" / ("Relevé " + std::to_string(100000 + i) + ".txt")) << "x";
        std::string bmp(54 + 16 * 16 * 3, '\0');
        const int32_t header[] = {int32_t(bmp.size()), 0, 54, 40, 16, 16};
        bmp[0] = 'B';
        bmp[1] = 'M';
        for (int i = 0; i < 6; ++i)
            for (int b = 0; b < 4; ++b)
                bmp[size_t(2 + 4 * i + b)] = char((uint32_t(header[i]) >> (8 * b)) & 0xFF);
        bmp[26] = 1;
        bmp[28] = 24;
        std::ofstream(root / "puce.bmp", std::ios::binary) << bmp;
        std::ofstream(root / "liste.txt") << "LISTITEM\tLEVEL=1\tTITLE=Documents\r\nLISTFILES\tFOLDER=Docs\tLEVEL=2\r\n";
        std::string script = "DRAW\tSTATE=FALSE\r\n";
        for (int i = 0; i < 20; ++i) {
            script += "TEXT\tHPOS=" + std::to_string(300 + (i % 5) * 150) + "\tVPOS=" + std::to_string(40 + i * 20) +
                      "\tTYPE=BTN\tTEXT=Bouton " + std::to_string(i) + "\r\n";
            script += "PICT\tFILE=puce.bmp\tHPOS=" + std::to_string(280 + (i % 5) * 150) +
                      "\tVPOS=" + std::to_string(28 + i * 20) + "\r\n";
        }
        script += "LIST\tFILE=liste.txt\tHPOS=10\tVPOS=10\tFILE1=puce.bmp\tFILE2=puce.bmp\r\n";
        std::ofstream(root / "Script.SVS") << script;
        // A folder of documents kept for a while, as the environment's are.
        fs::last_write_time(root / "Docs", fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ~PageFolder() { fs::remove_all(root); }
    ScriptLocation Location() const
    {
        std::string path = root.string() + "/";
        std::replace(path.begin(), path.end(), '/', '\\');
        CPFileSpec spec{};
        SetPString(spec.folder, path);
        return ScriptLocation(spec);
    }
    fs::path root;
};

struct Timing {
    double paint = 0;
    double enter = 0;
    double titles = 0;
};

Timing Measure(int files)
{
    PageFolder folder(files);
    CPShowView page(nullptr, folder.Location(), CPFileSpec{}, true);
    ImageView view;
    view.SetShowView(&page);
    page.RunScript(Str255::FromUtf8("Script.SVS"));
    CPGraphicEnv env;
    InitGraphicEnv(env, &view.context);
    const Rect client{0, 0, int16_t(kHeight), int16_t(kWidth)};
    Timing timing;
    Clock::time_point start = Clock::now();
    page.Draw(env, client, client);
    timing.paint = SecondsSince(start);
    start = Clock::now();
    page.MouseMove(env, client, 20, 40);
    timing.enter = SecondsSince(start);
    // The baseline: the same titles drawn with DrawString where the list draws them.
    std::vector<Str255> titles;
    titles.push_back(Str255::FromUtf8("Documents"));
    for (int i = 0; i < files; ++i)
        titles.push_back(Str255::FromUtf8("Relevé " + std::to_string(100000 + i)));
    for (int i = 0; i < 20; ++i)
        titles.push_back(Str255::FromUtf8("Bouton " + std::to_string(i)));
    start = Clock::now();
    SetTextStyle(env, 0, 12, 0, 0);
    int16_t v = 25;
    for (const Str255& title : titles) {
        DrawString(env, 28, v, title.GetPtr());
        v = int16_t(v + 30);
    }
    timing.titles = SecondsSince(start);
    return timing;
}

// The fastest of each measure over the iterations, so that a busy machine spoils the ratios less.
void KeepFastest(Timing& kept, const Timing& measured)
{
    kept.paint = std::min(kept.paint, measured.paint);
    kept.enter = std::min(kept.enter, measured.enter);
    kept.titles = std::min(kept.titles, measured.titles);
}

void ShowView(benchmark::State& state)
{
    port::gui::EnsureApplication();
    Timing small{1e9, 1e9, 1e9};
    Timing large{1e9, 1e9, 1e9};
    for (auto _ : state) {
        const Timing smallNow = Measure(1000);
        KeepFastest(small, smallNow);
        KeepFastest(large, Measure(2000));
        state.SetIterationTime(smallNow.paint);
    }
    state.counters["paint1000Ms"] = small.paint * 1000;
    state.counters["paint2000Ms"] = large.paint * 1000;
    state.counters["enter1000Ms"] = small.enter * 1000;
    state.counters["titles1000Ms"] = small.titles * 1000;
    state.counters["paintRatio"] = small.titles > 0 ? small.paint / small.titles : 0;
    state.counters["enterRatio"] = small.titles > 0 ? small.enter / small.titles : 0;
    state.counters["growth"] = small.paint > 0 ? large.paint / small.paint : 0;
}

} // namespace

BENCHMARK(ShowView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
