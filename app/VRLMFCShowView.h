#pragma once
// The graphic environment's page of the desktop: a show view over the environment's folder or
// files pack that chooses its layout from the screen, hands its start script the layout, the
// command numbers and the colour style, lives in a window behind the module windows, and keeps
// its shown state and style in the settings for the next start.

#include "model/group/VRLShowView.h"
#include "modules/showview/CPShowView.h"

#include <memory>

class VRLMFCShowViewView;
class VRLMFCShowViewWindow;

namespace port::gui {
class MdiFrame;
}

class VRLMFCShowView : public CPShowView, public VRLShowView {
public:
    static constexpr int16_t kDefaultEvent = 999;
    static constexpr int16_t kTextList = 351;
    static constexpr int16_t kTextScreenTooSmall = 29; // 35129

    // `frame` (not owned) holds the page's window; none makes a page without a window.
    VRLMFCShowView(const ScriptLocation& location, const CPFileSpec& guide, port::gui::MdiFrame* frame);
    ~VRLMFCShowView() override;

    // VRLShowView
    bool OpenWindow() override;
    bool IsReady() override { return mReady; }
    bool IsActive() override { return CPShowView::IsActive(); }
    void Show() override;
    void Hide() override;
    void PostEvent(int16_t code, bool deferred) override;
    bool GetVariable(const std::string& name, std::string& value) override;
    void SetCommandTarget(CPCommandHandler* target) override { CPShowView::SetCommandTarget(target); }

    // CPShowView
    using CPSimpleScriptRunner::GetVariable;
    void PostEvent(int32_t event, bool deferred) override;

    // Chooses the layout, sets the variables, runs "Script.SVS" and shows the page as the
    // settings say; false on a screen narrower than 800 pixels.
    bool Start();

protected:
    void ReportCaughtFailure(bool fromClick) override;

private:
    port::gui::MdiFrame* mFrame;
    std::unique_ptr<VRLMFCShowViewView> mViewWindow;
    std::unique_ptr<VRLMFCShowViewWindow> mFrameWindow;
    int16_t mEventCode = kDefaultEvent;
    bool mReady = false;
};

// Makes the pages of the graphic environment in the main window.
class VRLMFCShowViewMaker : public VRLShowViewMaker {
public:
    std::unique_ptr<VRLShowView> MakeFromFolder(const CPFileSpec& folder, const CPFileSpec& guide) override;
    std::unique_ptr<VRLShowView> MakeFromPack(CPFilesPack& pack, const CPFileSpec& guide) override;
};
