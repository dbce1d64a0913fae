#pragma once
// The print preview window of every module: a window of its own (kind 1015; menu, keys and
// toolbar 302) made by the module's CreatePrintPreview, with the scroller and the page view over
// its client area. The preview lives as a dependant of the module that made it and is deleted
// with it; its commands go to the preview, then to the container, never to the module.

#include "app/VRLMFCModuleWindow.h"
#include "foundation/CPLifeDependant.h"
#include "ui/views/CPPrintPreview.h"

#include <memory>

class CPLifeControler;
class CPPrintPreviewScrollerView;
class CPPrintPreviewView;
class VRLModule;
template <class X> class CPResourceSet_T;
struct WindowPlacementRecord;

constexpr int16_t kPrintPreviewWindowKind = 1015;
constexpr int16_t kPrintPreviewResource = 302;
constexpr int16_t kTextPreviewTitle = 31; // 35931 "^1 {Aperçu}"
constexpr int16_t kWindowTitlesList = 359;

// The preview of the report modules: titled "<title> {Aperçu}", the account and group file
// commands (57600, 57601, 1024, 1025, 1030) disabled.
class VRLPrintPreview : public CPPrintPreview, public CPLifeDependant {
public:
    VRLPrintPreview(CPWindowOwner* owner, CPLifeControler* life, CPPrintable* printable,
                    const CPPrintFormat& format, const Str255& title);

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void RecordPages() override;
};

class VRLMFCPrintPreview;

class VRLMFCPrintPreviewWindow : public VRLMFCModuleWindow {
public:
    VRLMFCPrintPreviewWindow(VRLMFCPrintPreview& preview, CPResourceSet_T<WindowPlacementRecord>* positions);

protected:
    void ContentResized(int32_t width, int32_t height) override;

private:
    VRLMFCPrintPreview& mPreview;
};

class VRLMFCPrintPreview : public VRLPrintPreview {
public:
    // Frame (a frame that does not load raises code 2) and views; shown by RecordPages.
    VRLMFCPrintPreview(CPWindowOwner* owner, CPLifeControler* life, CPPrintable* printable,
                       const CPPrintFormat& format, const Str255& title,
                       CPResourceSet_T<WindowPlacementRecord>* positions);
    ~VRLMFCPrintPreview() override;

    // The pages recorded, the window placed where the frame opened (kept on the screen; the
    // stored placement is not read), brought forward and shown.
    void RecordPages() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    // Both views over the whole client area.
    void LayoutViews();
    VRLMFCPrintPreviewWindow* GetFrame() { return mFrame.get(); }
    const port::gui::DeviceRect& GetViewRect() const { return mViewRect; }

private:
    void UpdateViewRect();

    CPWindowOwner* mOwner;
    std::unique_ptr<VRLMFCPrintPreviewWindow> mFrame;
    std::unique_ptr<CPPrintPreviewScrollerView> mScroller;
    std::unique_ptr<CPPrintPreviewView> mView;
    port::gui::DeviceRect mViewRect{};
};

// What every module's CreatePrintPreview does: a new preview of `printable` owned by the module
// (deleted with it), titled after the module's window, placed in `positions`.
CPPrintPreview* CreateModulePrintPreview(VRLModule& module, CPPrintable* printable, CPPrintFormat* format,
                                         CPResourceSet_T<WindowPlacementRecord>* positions);
