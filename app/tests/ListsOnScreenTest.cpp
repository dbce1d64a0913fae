// Lists on screen at the sizes a person chooses: rows high enough for a line of their text, the
// overview's titles whole, a detail's totals naming every figure beside figures of 13 characters.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCDetail.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/VRLDetailTotauxView.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/RecordingContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"

#include <string>
#include <string_view>

namespace {

// A graphic environment over the screen's fonts.
struct ScreenEnv {
    ScreenEnv() : image(1, 1), painter(image) { InitGraphicEnv(env, &painter); }
    port::gui::OffscreenImage image;
    port::gui::PainterContext painter;
    CPGraphicEnv env;
};

// The short form a header shows of a column title ("Solde en banque [En banque]").
std::string ShownTitle(const Str255& title)
{
    const std::string_view text = title.View();
    const size_t open = text.find('[');
    if (open == std::string_view::npos || text.back() != ']')
        return std::string(text);
    return std::string(text.substr(open + 1, text.size() - open - 2));
}

class ListsOnScreen : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        ASSERT_NE(groupe, nullptr);
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        for (const double amount : {-987654321.98, -30.0}) {
            OperationRecord record;
            InitOperationForCompte(record, *mCompte, false);
            record.amount = amount;
            record.state = kStateEngage;
            SetPString(record.label, "Achat");
            int32_t position = 0;
            mCompte->AddOperation(record, position, false);
        }
    }
    VRLMFCCompteDetail& OpenDetail()
    {
        VRLScriptedEditDialogServices edits;
        edits.Accept();
        EXPECT_TRUE(mCompte->ObeyCommand(1106));
        return *WindowOwners<VRLMFCCompteDetail>().back();
    }
    // Whether a row of the list holds a line of its cells' text.
    static void ExpectRowsHoldTheirText(CPListWithHeaderView& list, CPListHeaderView& header, int16_t size)
    {
        ScreenEnv screen;
        header.PrepareCellTextStyle(screen.env);
        const int32_t line = GetFontAscent(screen.env) + GetFontDescent(screen.env);
        EXPECT_GE(list.GetRowHeight(), line) << "size " << size;
    }

    VRLMFCUserPreferences* groupe = nullptr;
    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(ListsOnScreen, RowsHoldALineOfTheirTextAtEverySize)
{
    VRLUserDizorod& overview = *groupe->GetUserDizorod();
    VRLMFCCompteDetail& detail = OpenDetail();
    for (const int16_t size : {9, 12, 14, 18}) {
        overview.SetFontSize(size);
        ExpectRowsHoldTheirText(*overview.listView, *overview.headerView, size);
        detail.SetFontSize(size);
        ExpectRowsHoldTheirText(*detail.listView, *detail.headerView, size);
    }
}

// At size 14, in the window's first size, every title of the overview shows whole ("En banque"
// lost its "E").
TEST_F(ListsOnScreen, TheOverviewsTitlesShowWholeAtSize14)
{
    VRLUserDizorod& overview = *groupe->GetUserDizorod();
    overview.SetFontSize(14);
    VRLUserDizorodHeaderView& header = *overview.headerView;
    ScreenEnv screen;
    for (int16_t index = 1; index <= header.CountColumns(); ++index) {
        int16_t id = 0, width = 0;
        bool visible = false;
        uint16_t flags = 0;
        header.GetColumnLayout(index, id, visible, width, flags);
        Str255 title;
        header.GetColumnTitle(index, title.GetPtr());
        const Str255 shown = Str255::FromBytes(ShownTitle(title));
        if (!visible || shown.GetLength() == 0)
            continue;
        bool pressed = false;
        header.PrepareTitleStyle(screen.env, index, id, shown.GetPtr(), flags, pressed);
        // Titles are drawn in their column less 10 pixels of margins.
        EXPECT_GE(width + 1 - 10, StringWidth(screen.env, shown.GetPtr())) << shown.ToUtf8();
    }
}

// A detail's totals beside a figure of 13 characters, in a window narrower than its first size:
// each caption is drawn whole, never cut with a mark.
TEST_F(ListsOnScreen, TheDetailsTotalsNameEveryFigure)
{
    VRLMFCCompteDetail& detail = OpenDetail();
    detail.GetFrame()->MoveWindowTo(10, 10, 640, 300);
    detail.LayoutViews();
    VRLDetailTotauxView& totals = *detail.totauxView;
    port::gui::RecordingContext recording;
    CPGraphicEnv env;
    InitGraphicEnv(env, &recording);
    Rect frame;
    totals.GetFrame(frame);
    totals.Draw(env, frame, frame);
    bool engage = false;
    for (const auto& call : recording.CallsNamed("DrawText")) {
        const std::string text = Str255::FromBytes(call.text).ToUtf8();
        EXPECT_EQ(text.find("..."), std::string::npos) << text;
        engage = engage || text == "Engagé";
    }
    EXPECT_TRUE(engage);
}
