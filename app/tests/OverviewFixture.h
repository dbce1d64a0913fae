#pragma once
// The program started on the example group with its accounts overview: the overview's row of an
// account, an open account by name, and the alerts the person reads.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "foundation/CPResourceSet.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <string>

class OverviewFixture : public AppFixture {
protected:
    // Started, the overview in reference order.
    bool StartProgram()
    {
        if (!Start())
            return false;
        groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        if (groupe == nullptr || groupe->GetUserDizorod() == nullptr)
            return false;
        overview = groupe->GetUserDizorod();
        overview->SetClassement(0);
        return true;
    }
    // The list row (from 1) of that account's reference; 0 when none.
    int32_t RowOf(const std::string& compte)
    {
        for (int32_t n = 1; n <= overview->CountItems(); ++n) {
            const VRLUserDizorodItem item = overview->GetItem(n);
            Str255 name;
            if (item.compteId != 0 && groupe->GetDizorodSet().GetName(item.compteId, name).ToUtf8() == compte)
                return n;
        }
        return 0;
    }
    // The open account of that name, none when it is closed.
    VRLCompte* OpenCompteNamed(const std::string& compte)
    {
        for (int16_t n = 1; n <= mApp->CountDocuments(); ++n) {
            Str255 file;
            if (VRLCompte* open = mApp->GetNthDocument(n))
                if (open->GetFileName(file).ToUtf8() == compte)
                    return open;
        }
        return nullptr;
    }
    // The next alert holds `words`; OK.
    void Told(const char* words)
    {
        mUser.In(kAlertTemplate)
            .Check([words] {
                const std::string text = port::gui::DialogWindow::Active()->GetControlText(kMessageTextId);
                EXPECT_NE(Str255::FromBytes(text).ToUtf8().find(words), std::string::npos) << text;
            })
            .Click(1);
    }

    VRLMFCUserPreferences* groupe = nullptr;
    VRLMFCUserDizorod* overview = nullptr;
};
