#pragma once
// The desktop layer of the detail module: its frame (menu and keys 149 for an account's detail,
// 139 for the group's, 300 for a plain one; toolbar 300 with the currency list), its five views
// laid out in the frame's client area, and the six openings of a detail window that the program
// installs for the modules.

#include "app/VRLMFCModuleFrames.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailOpener.h"

#include <functional>
#include <memory>

class VRLMFCComboControl;
class VRLUserPreferences;

class VRLMFCDetail : public VRLDetail {
public:
    // Builds the frame and the views, opens the module and shows the window. A frame that does
    // not load raises code 2 (the filter, when owned, is deleted with the module).
    VRLMFCDetail(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise,
                 FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups, bool ownsFilter,
                 ModuleFrame frame = ModuleFrame::kDetail);
    ~VRLMFCDetail() override;

    void LayoutViews();
    VRLMFCResizingFrame* GetFrame() { return mFrame.get(); }
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void ShowDefault() override;
    FourCharCode GetPopupDevise() override;
    void SetPopupDevise(FourCharCode code) override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;
    // The window closes after the event that asked it (the filter's closing of the detail).
    void DeleteSelf() override;

protected:
    // The views and the first display; the forms call it once their own part is built.
    void Build();
    void SetWindowTitle(const Str255& title) override;
    void MoveViewsForTotals(bool show) override;

private:
    ModuleFrame mFrameKind;
    std::unique_ptr<VRLMFCResizingFrame> mFrame;
    std::unique_ptr<VRLMFCComboControl> mDevises;
    std::unique_ptr<VRLDetailTotauxView> mTotaux;
    std::unique_ptr<VRLDetailListView> mList;
    std::unique_ptr<VRLDetailHeaderView> mHeader;
    std::unique_ptr<VRLDetailDisplayView> mDisplay;
    std::unique_ptr<VRLDetailBottomView> mBottom;
    bool mClosing = false;
};

// An account's detail window: the account's commands follow the container's.
class VRLMFCCompteDetail : public VRLMFCDetail {
public:
    VRLMFCCompteDetail(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise,
                       FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                       bool ownsFilter);
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

private:
    VRLCompte& mCompte;
};

// The group's detail window: the group's commands follow the container's.
class VRLMFCUserDetail : public VRLMFCDetail {
public:
    VRLMFCUserDetail(VRLUserPreferences& groupe, CPModelObject& parent, VRLDetailFilter* filter,
                     FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                     VRLPageSetupSet* pageSetups, bool ownsFilter);
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

private:
    VRLUserPreferences& mGroupe;
};

// The six openings, each a new window.
VRLDetail* OpenCompteDetailModule(VRLCompte& compte, VRLDetailFilter* filter, uint8_t kind,
                                  VRLPageSetupSet* pageSetups, bool ownsFilter);
VRLDetail* CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter,
                                    FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                    VRLPageSetupSet* pageSetups, bool ownsFilter);
VRLDetail* OpenUserDetailModule(VRLUserPreferences& groupe, VRLDetailFilter* filter, uint8_t kind,
                                VRLPageSetupSet* pageSetups, bool ownsFilter);
VRLDetail* CreateUserDetailModule(VRLUserPreferences& groupe, CPModelObject& parent, VRLDetailFilter* filter,
                                  FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                  VRLPageSetupSet* pageSetups, bool ownsFilter);
VRLDetail* CreateDetailModule(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise,
                              FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                              bool ownsFilter);
VRLDetail* CreateSubDetailModule(VRLDetail& parent, VRLDetailFilter* filter, FourCharCode devise,
                                 FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                                 bool ownsFilter);

// What the program installs for the modules: the six openings above.
class VRLMFCDetailOpener : public VRLDetailOpener {
public:
    VRLDetail* OpenCompteDetailModule(VRLCompte& compte, VRLDetailFilter* filter, uint8_t kind,
                                      VRLPageSetupSet* pageSetups, bool ownsFilter) override;
    VRLDetail* CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter,
                                        FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                        VRLPageSetupSet* pageSetups, bool ownsFilter) override;
    VRLDetail* OpenUserDetailModule(VRLUserPreferences& groupe, VRLDetailFilter* filter, uint8_t kind,
                                    VRLPageSetupSet* pageSetups, bool ownsFilter) override;
    VRLDetail* CreateUserDetailModule(VRLUserPreferences& groupe, CPModelObject& parent,
                                      VRLDetailFilter* filter, FourCharCode devise,
                                      FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                                      bool ownsFilter) override;
    VRLDetail* CreateDetailModule(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise,
                                  FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                                  bool ownsFilter) override;
    VRLDetail* CreateSubDetailModule(VRLDetail& parent, VRLDetailFilter* filter, FourCharCode devise,
                                     FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                                     bool ownsFilter) override;
};
