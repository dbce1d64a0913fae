/*
 * Runs the graphic environment's page from opening to saving its state. OpenWindow links view and
 * frame to the page, then Start picks a layout, hands the script its variables, runs it and sets
 * the page active or not. The destructor writes the shown state and the style back to the global
 * preferences, where the next Start reads them. PostEvent and Show share the last event code.
 */
#include "app/VRLMFCShowView.h"

#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCShowViewView.h"
#include "app/VRLMFCShowViewWindow.h"
#include "foundation/CPDialogServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLGlobalPreferences.h"
#include "port/gui/MainFrame.h"

#include <cstdio>

VRLMFCShowView::VRLMFCShowView(const ScriptLocation& location, const CPFileSpec& guide, port::gui::MdiFrame* frame)
    : CPShowView(TheContainer, location, guide, false), mFrame(frame)
{
}

VRLMFCShowView::~VRLMFCShowView()
{
    if (TheGlobalPreferences != nullptr) {
        TheGlobalPreferences->SetEnvGraphActif(CPShowView::IsActive());
        // STYLE is read back from the script's variables, so a style changed while the page ran is
        // kept; if the variable is missing, the stored colour stays.
        std::string style;
        if (GetVariable("STYLE", style))
            TheGlobalPreferences->SetEnvGraphCouleur(Str255::FromBytes(style).GetPtr());
    }
    // The view and the frame go before the page: they unlink themselves from it.
    mViewWindow.reset();
    mFrameWindow.reset();
}

bool VRLMFCShowView::OpenWindow()
{
    if (mFrame != nullptr) {
        mViewWindow = std::make_unique<VRLMFCShowViewView>();
        mFrameWindow = std::make_unique<VRLMFCShowViewWindow>(*mFrame, mViewWindow.get());
        mFrameWindow->SetShowView(this);
        mViewWindow->SetShowView(this);
        // Attach comes last because it starts the timer that ticks the view, which by then knows
        // its page.
        mViewWindow->Attach(mFrameWindow->ViewWindow());
    }
    return Start();
}

bool VRLMFCShowView::Start()
{
    // Without preferences the page counts as wanted.
    const bool shownWanted = TheGlobalPreferences == nullptr || TheGlobalPreferences->IsEnvGraphActif();
    Rect bounds;
    GetPageBounds(bounds);
    const int32_t width = bounds.right - bounds.left;
    const int32_t height = bounds.bottom - bounds.top;
    const std::optional<ShowViewLayout> layout = ChooseShowViewLayout(width);
    if (!layout) {
        // A page 799 wide gets no layout: the alert appears only if the page was wanted, and
        // switching the setting off keeps a later Start silent.
        if (shownWanted)
            ShowAlertById(kTextList, kTextScreenTooSmall);
        if (TheGlobalPreferences != nullptr)
            TheGlobalPreferences->SetEnvGraphActif(false);
        return false;
    }
    // Set before the script runs, so IsReady already answers true during it.
    mReady = true;
    Str255 stored;
    if (TheGlobalPreferences != nullptr)
        TheGlobalPreferences->GetEnvGraphCouleur(stored);
    const std::string style = ChooseShowViewStyle(std::string(stored.View()), [this](const std::string& name) {
        return GetLocation().HasFile(Str255::FromBytes(name).GetPtr());
    });
    for (const ShowViewVariable& variable : ShowViewScriptVariables(*layout, width, height, style))
        SetVariable(0, Str255::FromBytes(variable.name), Str255::FromBytes(variable.value));
    RunScript(Str255::FromUtf8("Script.SVS"));
    SetActive(shownWanted);
    return true;
}

void VRLMFCShowView::Show()
{
    CPShowView::Show();
    // Fires the last posted code again, or 999 if none was posted yet.
    FireEvent(mEventCode);
}

void VRLMFCShowView::Hide()
{
    CPShowView::Hide();
}

void VRLMFCShowView::PostEvent(int16_t code, bool deferred)
{
    // The cast selects the int32_t overload, which records the code; without it this method would
    // call itself endlessly.
    PostEvent(int32_t(code), deferred);
}

void VRLMFCShowView::PostEvent(int32_t event, bool deferred)
{
    mEventCode = int16_t(event);
    CPShowView::PostEvent(event, deferred);
}

bool VRLMFCShowView::GetVariable(const std::string& name, std::string& value)
{
    int32_t number = 0;
    Str255 text;
    // When the variable is not found, value keeps what the caller had in it.
    if (!CPSimpleScriptRunner::GetVariable(Str255::FromBytes(name), number, text))
        return false;
    value = std::string(text.View());
    return true;
}

void VRLMFCShowView::ReportCaughtFailure(bool fromClick)
{
    if (fromClick) {
        ShowCaughtFailure(true);
        return;
    }
    // Drawing can fail again at each repaint, so this only leaves a line on the error stream.
    std::fprintf(stderr, "Virelle: the graphic environment could not draw an item\n");
}

namespace {

port::gui::MdiFrame* MainWindow()
{
    // Null without a main frame; OpenWindow then runs the page without a window.
    return TheMainFrame != nullptr ? &TheMainFrame->GetFrame() : nullptr;
}

} // namespace

std::unique_ptr<VRLShowView> VRLMFCShowViewMaker::MakeFromFolder(const CPFileSpec& folder, const CPFileSpec& guide)
{
    return std::make_unique<VRLMFCShowView>(ScriptLocation(folder), guide, MainWindow());
}

std::unique_ptr<VRLShowView> VRLMFCShowViewMaker::MakeFromPack(CPFilesPack& pack, const CPFileSpec& guide)
{
    return std::make_unique<VRLMFCShowView>(ScriptLocation(&pack, 0), guide, MainWindow());
}
