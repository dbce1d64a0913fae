#include "handheld/app/CRechercherCritereDlg.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CMainFrame.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"

using namespace pocket;

namespace {

struct StateButton {
    int32_t id;
    uint32_t flag;
};
constexpr StateButton kStates[3] = {
    {kCritPointe, SCF_POINTE}, {kCritEngage, SCF_ENGAGE}, {kCritPrevu, SCF_PREVU}};

} // namespace

CRechercherCritereDlg::CRechercherCritereDlg(CVrlApp& app) : CBareScreen(156, 177, app.Store()), mApp(app) {}

void CRechercherCritereDlg::Create(port::gui::DeviceFrame& frame)
{
    CBareScreen::Create(frame);
    if (!mWindow)
        return;
    mWindow->SetMessageHandler([this](const port::gui::DialogMessage& m) {
        using port::gui::DialogMessageKind;
        const int32_t id = m.controlId;
        if ((m.kind == DialogMessageKind::kLButtonUp && m.controlClass == port::gui::ControlClass::kButton &&
             m.overMouseDownWindow) ||
            m.kind == DialogMessageKind::kHit || m.kind == DialogMessageKind::kCommand)
            port::gui::PostTask([this, id] { OnCommand(id); });
        else if (m.kind == DialogMessageKind::kSelectionChanged)
            port::gui::PostTask([this, id] { OnChoice(id); });
        return port::gui::DialogDisposition::kDeliver;
    });
}

void CRechercherCritereDlg::Refresh(bool force)
{
    if (!mWindow || (!force && mFilled))
        return;
    CBareScreen::Refresh(force);
    CDazodoDataStore& s = mStore;
    SearchCriteria& c = s.Criteria();
    auto fill = [&](int32_t id, const ChoiceList& list, int selection) {
        port::gui::DialogComboBox box(mWindow.get(), id);
        box.Reset();
        for (const ChoiceEntry& e : list.entries)
            box.Append(e.text);
        box.SetCurrent(selection);
    };
    ChoiceList list;
    s.FillChoiceList(kKindCompte, list, c.critCompte, true);
    fill(kSaisieCompte, list, c.critCompte);
    fill(kSaisieRecette, {{{"D\xE9penses et recettes", -1}, {"D\xE9penses", -1}, {"Recettes", -1}}, 0, -1},
         c.critDepRec);
    s.FillSearchChoiceList(kKindMode, list, c.critMode);
    fill(kSaisieMode, list, c.critMode);
    s.FillSearchChoiceList(kKindCategorie, list, c.critCategorie);
    fill(kSaisieCategorie, list, c.critCategorie);
    s.FillSearchChoiceList(kKindAffectation, list, c.critAffectation);
    fill(kSaisieAffectation, list, c.critAffectation);
    ChoiceList months;
    months.entries.push_back({"Tous les mois", -1});
    for (int m = 0; m < 12; ++m)
        months.entries.push_back({PocketString(kStrMonthFirst + m), -1});
    fill(kSaisieMois, months, c.critMois);
    mWindow->SetControlText(kSaisieLibelle, DazodoText(c.libelle));
    mWindow->SetControlText(kSaisieNumero, DazodoText(c.numero));
    mWindow->SetCheck(kCritLibelle, (c.criteriaFlags & SCF_LIBELLE) ? 1 : 0);
    mWindow->SetCheck(kCritNumero, (c.criteriaFlags & SCF_NUMERO) ? 1 : 0);
    for (const StateButton& b : kStates)
        mWindow->SetCheck(b.id, (c.criteriaFlags & b.flag) ? 1 : 0);
}

void CRechercherCritereDlg::Focus()
{
    if (mWindow)
        mWindow->SetFocusControl(kSaisieLibelle);
}

void CRechercherCritereDlg::SaveTexts()
{
    SearchCriteria& c = mStore.Criteria();
    SetDazodoText(c.libelle, mWindow->GetControlText(kSaisieLibelle).substr(0, 101));
    SetDazodoText(c.numero, mWindow->GetControlText(kSaisieNumero).substr(0, 11));
}

void CRechercherCritereDlg::OnStateButton(int32_t id)
{
    SearchCriteria& c = mStore.Criteria();
    for (const StateButton& b : kStates) {
        if (b.id != id)
            continue;
        const uint32_t others = c.criteriaFlags & (SCF_PREVU | SCF_ENGAGE | SCF_POINTE) & ~b.flag;
        // The last state on stays on.
        if ((c.criteriaFlags & b.flag) == 0)
            c.criteriaFlags |= b.flag;
        else if (others != 0)
            c.criteriaFlags &= ~b.flag;
        mWindow->SetCheck(b.id, (c.criteriaFlags & b.flag) ? 1 : 0);
    }
}

void CRechercherCritereDlg::OnCommand(int32_t id)
{
    SearchCriteria& c = mStore.Criteria();
    CVrlView& view = mApp.GetFrame()->View();
    switch (id) {
    case kCritPointe:
    case kCritEngage:
    case kCritPrevu:
        OnStateButton(id);
        break;
    case kCritLibelle:
    case kCritNumero: {
        const uint32_t flag = id == kCritLibelle ? SCF_LIBELLE : SCF_NUMERO;
        c.criteriaFlags = mWindow->GetCheck(id) ? c.criteriaFlags | flag : c.criteriaFlags & ~flag;
        SaveTexts();
        break;
    }
    case kCritRaz:
        mStore.ResetSearchCriteria();
        Refresh(true);
        break;
    case kHitOk:
    case kHitCancel:
        SaveTexts();
        mApp.GetDocument()->PushBack(int8_t(kModeCriteres + 1));
        view.SetMode(id == kHitOk ? kModeResultats : kModeResultatDetail, true);
        break;
    default:
        break;
    }
}

void CRechercherCritereDlg::OnChoice(int32_t id)
{
    SearchCriteria& c = mStore.Criteria();
    const int16_t chosen = int16_t(port::gui::DialogComboBox(mWindow.get(), id).Current());
    switch (id) {
    case kSaisieCompte:
        if (chosen == c.critCompte || chosen < 0)
            break; // the screen's own refill
        SaveTexts();
        c.critCompte = chosen;
        c.critMode = c.critCategorie = c.critAffectation = 0;
        Refresh(true);
        break;
    case kSaisieRecette:
        c.critDepRec = chosen;
        break;
    case kSaisieMode:
        c.critMode = chosen;
        break;
    case kSaisieCategorie:
        c.critCategorie = chosen;
        break;
    case kSaisieAffectation:
        c.critAffectation = chosen;
        break;
    case kSaisieMois:
        c.critMois = chosen;
        break;
    default:
        break;
    }
}
