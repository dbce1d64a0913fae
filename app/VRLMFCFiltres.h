#pragma once
// The filter report windows of an account ("Filtres", frame 144, kind 1009) and of the group
// ("Filtres globaux", frame 133, kind 1013): the report table filling the client area, the
// currency list on 9200 and the filter sheets' list in place of button 3600, which holds the
// sheet commands, the base sheet, then the sheets in the sheets set's order.

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCReportViews.h"
#include "modules/reports/VRLCompteFiltres.h"
#include "modules/reports/VRLUserFiltres.h"

#include <cstdint>
#include <memory>

constexpr int16_t kCompteFiltresResource = 144;
constexpr int16_t kUserFiltresResource = 133;
constexpr int16_t kCompteFiltresKindId = 2003;
constexpr int16_t kUserFiltresKindId = 2013;

// The sheets' list of the toolbar.
class VRLMFCFilterSetsComboBox : public VRLMFCComboControl {
public:
    VRLMFCFilterSetsComboBox(port::gui::FrameToolBar& bar, CPResourceSet& sheets);

    // The four fixed lines, then the sheets' names.
    void Fill();

private:
    port::gui::FrameToolBar& mBar;
    CPResourceSet& mSheets;
};
using VRLMFCCompteFilterSetsComboBox = VRLMFCFilterSetsComboBox;
using VRLMFCUserFilterSetsComboBox = VRLMFCFilterSetsComboBox;

// The desktop layer of a filter report: the host, with the sheets' list placed on its toolbar.
template <class Module> class VRLMFCFiltresHost : public VRLMFCReportHost<Module> {
public:
    using VRLMFCReportHost<Module>::VRLMFCReportHost;
    ~VRLMFCFiltresHost() override { mSheets.reset(); }

    VRLListMenuControl* GetDevisePopup() override { return this->HostDevises(); }
    VRLListMenuControl* GetFeuilleControl() override { return mSheets.get(); }
    void RefillFeuilleList() override
    {
        if (mSheets)
            mSheets->Fill();
    }
    VRLMFCFilterSetsComboBox* GetSheetsComboBox() { return mSheets.get(); }

protected:
    void PlaceSheetsList(int16_t kindId)
    {
        this->GetFrame().SetKindId(kindId);
        if (this->GetFrame().GetToolBar().PlaceComboBox(kCmdFeuilleList))
            mSheets = std::make_unique<VRLMFCFilterSetsComboBox>(this->GetFrame().GetToolBar().GetBar(),
                                                                 this->GetSheetsSet());
    }

private:
    std::unique_ptr<VRLMFCFilterSetsComboBox> mSheets;
};

class VRLMFCCompteFiltres : public VRLMFCFiltresHost<VRLCompteFiltres> {
public:
    VRLMFCCompteFiltres(VRLCompte* compte, bool isMain);
};

class VRLMFCUserFiltres : public VRLMFCFiltresHost<VRLUserFiltres> {
public:
    VRLMFCUserFiltres(VRLUserPreferences* groupe, bool registered);
};
