// Small things a person meets in the windows: the register's amounts whole at a large size, a
// short and narrow cash-flow window that keeps its header's line and its simulation list, the
// euro converter's first amounts, and the ledger preview's date at every zoom.

#include "app/tests/AppFixture.h"
#include "app/tests/RegisterSizeMenu.h"
#include "app/tests/TresorWindowHelpers.h"

#include "app/VRLMFCCompteTresor.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "resources/MenuResources.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/CPWindow.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

class DesktopLeftovers : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        mCompte = OpenOrShowExampleCompte("Compte chèque Madame");
        ASSERT_NE(mCompte, nullptr);
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

// The register at the sizes of its corner menu's "Taille": its "Montant" column holds the
// account's widest amount whole, never as marks.
TEST_F(DesktopLeftovers, TheRegistersAmountsShowWholeAtEverySize)
{
    for (const double amount : {-1516495.45, 98765.43}) {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        record.date = StoredDate(MakeDate(30, 12, uint16_t(GetCurrentYear() + 1))); // the last rows
        record.state = kStateEngage;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    mCompte->OpenListModule(0);
    VRLCompteList& list = *mCompte->GetListModule();
    VRLListHeaderView& header = *list.headerView;
    for (const int16_t size : {12, 14, 18, 9}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(ChooseRegisterSize(mUser, list, size));
        ASSERT_EQ(list.GetListFontSize(), size);
        ASSERT_TRUE(header.IsVisibleById(kColumnMontant));

        // The rows as the list draws them on the screen's fonts: no amount as marks, and the
        // widest one whole.
        CPListWithHeaderView& rows = *list.listView;
        const std::string widest = FormatAmount(-1516495.45).ToUtf8();
        port::gui::OffscreenImage image(2000, 60);
        PlacedTextsContext device(image);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        for (int32_t row = 1; row <= rows.GetRowCount(); ++row)
            rows.DrawRow(env, row, Rect{0, 0, int16_t(size + 8), 1990}, false);
        bool found = false;
        for (const auto& placed : device.placed) {
            if (!placed.text.empty()) {
                EXPECT_NE(placed.text.find_first_not_of('#'), std::string::npos)
                    << "marks in column " << header.GetColumnId(header.ColumnAt(int16_t(placed.x)));
            }
            found = found || placed.text == widest;
        }
        EXPECT_TRUE(found) << widest << " not drawn";
    }
}

// A cash-flow window made narrow and short, its simulations shown: the header's line is drawn
// whole inside its box (smaller where it must), and the simulation list keeps rows to show.
TEST_F(DesktopLeftovers, ANarrowCashFlowWindowKeepsItsHeaderLineAndItsList)
{
    ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('T', kAccelControl));
    port::gui::RunDeferredCloses();
    auto* tresor = dynamic_cast<VRLMFCCompteTresor*>(mCompte->GetTresorModule());
    ASSERT_NE(tresor, nullptr);
    ASSERT_TRUE(Choose("Trésorerie", kCmdTresorSimulations));
    ASSERT_TRUE(tresor->AreSimulationsShown());
    CPWindow& window = *tresor->GetWindow();
    Rect normal;
    window.GetFrame(normal);
    const std::pair<int16_t, int16_t> sizes[] = {{760, 520}, {600, 330}, {470, 260}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(width);
        window.SetFrame(
            Rect{normal.top, normal.left, int16_t(normal.top + height), int16_t(normal.left + width)});
        port::gui::RunDeferredCloses();
        VRLTresorHeaderView& header = *tresor->mHeader;
        Str255 line;
        header.GetLineText(line);
        ASSERT_GT(line.GetLength(), 0);
        port::gui::ViewWindow& strip = header.GetViewWindow();
        port::gui::OffscreenImage image(strip.ClientWidth(), strip.ClientHeight());
        PlacedTextsContext device(image);
        header.Paint(device);
        std::string drawn;
        int32_t right = 0;
        for (const auto& placed : device.placed) {
            drawn += placed.text;
            right = std::max(right, placed.x + placed.width);
        }
        EXPECT_EQ(drawn, line.ToUtf8());
        // Inside the box drawn 6 pixels in from the strip's right edge.
        EXPECT_LE(right, strip.ClientWidth() - 6) << drawn;
        ASSERT_NE(tresor->mSimuList, nullptr);
        EXPECT_GE(tresor->mSimuList->GetHeight(), 30) << "the simulation list";
        EXPECT_GE(tresor->mChart->GetHeight(), 30) << "the chart";
    }
}
