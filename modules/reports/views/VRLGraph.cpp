/*
 * Moves graph options between the open group, the graph view and the legend panes, and prints the
 * graph under a header with the window title and the display currency. LoadGraphSettings checks
 * the options before they reach the view; SaveGraphSettings gathers them back from the view and
 * the legend state. ShowLegend keeps the graph's width in step with mLegendShown. The views set
 * and clear the pane pointers themselves, so a pointer may be null and is tested before a pane is
 * called.
 */
#include "modules/reports/views/VRLGraph.h"

#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLModule.h"
#include "modules/reports/views/VRLGraphView.h"
#include "modules/reports/views/VRLTableView.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr uint8_t kLastGraphKind = 5;

bool IsFlag(uint8_t value)
{
    return value == 0 || value == 1;
}

int16_t WidthOf(CPPane* pane)
{
    return pane != nullptr ? pane->GetWidth() : int16_t(0);
}

} // namespace

// One bad field discards the whole set: a kind of 3 with a single flag of 2 gives the default kind
// too, not 3 with that flag mended. The options are changed in place and the same reference is
// returned.
GraphOptions& SoundGraphOptions(GraphOptions& options)
{
    bool sound = options.kind <= kLastGraphKind && IsFlag(options.last);
    for (const uint8_t flag : options.flags)
        sound = sound && IsFlag(flag);
    if (!sound)
        InitGraphOptions(options);
    return options;
}

VRLGraph::VRLGraph(CPTableView* tableView) : CPTableGraph(tableView)
{
    auto* report = dynamic_cast<VRLTableView*>(tableView);
    // A table view that is not a VRLTableView, or is null, gives no module: the graph then prints
    // no currency and listens to nothing here.
    if (VRLModule* module = report != nullptr ? report->GetModule() : nullptr) {
        // The first note is taken by hand, since the messages only tell of later changes.
        TakeDeviseNote(*module);
        module->AddListener(this, true);
    }
}

void VRLGraph::TakeDeviseNote(VRLModule& module)
{
    Str255 name;
    ConstPStr note = module.PrintedDeviseNote(name);
    // A null note means there is no currency to print. The flag keeps that apart from a note that
    // is merely empty, and the text is copied because `name` ends with this call.
    mNamesDevise = note != nullptr;
    mDeviseNote = mNamesDevise ? std::string(name.View()) : std::string();
}

void VRLGraph::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                               void* parameter)
{
    if (messageClass == kMsgClassModule && message == kMsgModuleDevise) {
        if (auto* module = dynamic_cast<VRLModule*>(sender))
            TakeDeviseNote(*module);
    }
    // The base class receives every message, the currency change included.
    CPTableGraph::ListenToMessage(sender, messageClass, message, parameter);
}

// The views are not deleted here. Their destructors call back into this object to clear their
// entries, so it must outlive them.
VRLGraph::~VRLGraph() = default;

void VRLGraph::LoadGraphSettings()
{
    GraphOptions options;
    InitGraphOptions(options);
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetGraphOptions(options);
    // Checked before the view or the legend sees them, so a bad stored kind never reaches SetKind.
    SoundGraphOptions(options);
    if (mGraphView != nullptr) {
        mGraphView->SetKind(options.kind);
        mGraphView->SetOwnColors(options.flags[0] != 0);
        mGraphView->SetGrid(options.flags[1] != 0);
        mGraphView->SetLegend(options.flags[2] != 0);
        mGraphView->SetShowAmounts(options.flags[4] != 0);
        mGraphView->SetPercent(options.last != 0);
    }
    ShowLegend(options.flags[3] != 0);
}

void VRLGraph::SaveGraphSettings()
{
    if (CurrentGroupe == nullptr)
        return;
    GraphOptions options;
    InitGraphOptions(options);
    // Starting from the group's present options keeps what is not overwritten below: without a
    // graph view, only flags[3] changes.
    CurrentGroupe->GetGraphOptions(options);
    if (mGraphView != nullptr) {
        options.kind = mGraphView->GetKind();
        options.flags[0] = mGraphView->HasOwnColors() ? 1 : 0;
        options.flags[1] = mGraphView->HasGrid() ? 1 : 0;
        options.flags[2] = mGraphView->HasLegend() ? 1 : 0;
        options.flags[4] = mGraphView->ShowsAmounts() ? 1 : 0;
        options.last = mGraphView->ShowsPercent() ? 1 : 0;
    }
    options.flags[3] = IsLegendShown() ? 1 : 0;
    CurrentGroupe->SetGraphOptions(options);
}

bool VRLGraph::ShowLegend(bool show)
{
    // Resizing is relative, so asking twice for the same state must not move the graph's edge
    // twice.
    if (show == mLegendShown)
        return show;
    mLegendShown = show;
    // The title's width is left out because it shares the legend's column. With a legend of 150
    // and a divider of 5, hiding widens the graph by 155 and showing narrows it by 155.
    const int16_t width = int16_t(WidthOf(mLegend) + WidthOf(mDivider));
    for (CPPane* pane :
         {static_cast<CPPane*>(mDivider), static_cast<CPPane*>(mLegendTitle), static_cast<CPPane*>(mLegend)})
        if (pane != nullptr) {
            if (show)
                pane->Show();
            else
                pane->Hide();
        }
    if (mGraphView != nullptr) {
        mGraphView->ResizeBy(show ? int16_t(-width) : width, 0, true);
        mGraphView->RefreshNow();
    }
    return show;
}

void VRLGraph::CountPages(Rect, int16_t& across, int16_t& down, bool&)
{
    across = 1;
    down = 1;
}

uint32_t VRLGraph::GetPrintedState()
{
    return PrintedStateOf(mGraphView);
}

void VRLGraph::BeginPrint(CPPrintDoc* job, CPPrintPage* page)
{
    CPPrintableWindowOwner::BeginPrint(job, page);
    if (mGraphView != nullptr)
        mGraphView->BeginPrint(job, page);
}

void VRLGraph::EndPrint(CPPrintDoc* job)
{
    CPPrintableWindowOwner::EndPrint(job);
    if (mGraphView != nullptr)
        mGraphView->EndPrint(job);
}

void VRLGraph::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Rect header, footer;
    GetPrintHeaderRect(pageRect, header);
    GetPrintFooterRect(pageRect, footer);
    Str255 title;
    if (CPWindow* window = GetWindow())
        window->GetTitle(title);
    // Kept in a local so that the pointer given to DrawPrintHeader stays valid during the call.
    const Str255 devise = Str255::FromBytes(mDeviseNote);
    DrawPrintHeader(env, header, title.GetPtr(), mNamesDevise ? devise.GetPtr() : nullptr);
    if (mGraphView != nullptr)
        mGraphView->DrawPrintPage(job, page, env, GetPrintContentRect(pageRect));
    DrawPrintFooter(job, page, env, footer);
}

bool VRLGraph::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    return CPPrintableWindowOwner::FindCommandStatus(command, enabled, checked);
}

// Graph commands that change options are saved from VRLGraphView::ObeyCommand, not from here.
bool VRLGraph::ObeyCommand(int32_t command)
{
    return CPPrintableWindowOwner::ObeyCommand(command);
}
