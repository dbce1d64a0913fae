#pragma once
// The small box at the right end of the register's column header: a click opens the display
// menu (the columns to show or hide, the list's font and size, the stored presentations of
// the account and of the group).

#include "modules/register/OperationListCornerView.h"

class VRLCompte;
class VRLCompteList;

class VRLListDisplayView : public OperationListCornerView {
public:
    VRLListDisplayView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLListDisplayView() override;

protected:
    CPListHeaderView* GetColumnsHeader() override;
    int16_t GetListFontId() override;
    int16_t GetListFontSize() override;
    CPResourceSet* GetGroupPresentations() override;
    CPResourceSet* GetComptePresentations() override;
    void ToggleColumn(int16_t id) override;
    void ChooseFont(const Str255& name) override;
    void ChooseFontSize(int16_t size) override;
    void PresentationApplied(CPListHeaderView& header, bool origin) override;

private:
    VRLCompte* mCompte;
    VRLCompteList* mModule;
};
