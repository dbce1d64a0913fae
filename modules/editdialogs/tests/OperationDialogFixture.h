/*
 * Turns text between UTF-8 and the program's strings, reads controls of the open window, and sets
 * up the account on which the operation dialog runs. Tests either play a script through Run or
 * call the object returned by Dialog directly; both use the same dialog, which is kept until a
 * test resets it.
 */
#pragma once
// An account in memory inside a group with two amount decimals, scripted questions and a
// scripted user, and one operation dialog on the account, for the tests of the edit dialogs.

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/tests/ScriptedUserFailures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace editdialogtest {

inline Str255 P(std::string_view utf8)
{
    return Str255::FromUtf8(utf8);
}

inline std::string Utf8(const Str255& text)
{
    return text.ToUtf8();
}

inline std::string TextOf(const CPDialogTextItem& item)
{
    Str255 text;
    item.GetText(text);
    return text.ToUtf8();
}

// The window of the dialog that waits, and a control's text there.
inline port::gui::DialogWindow& ActiveWindow()
{
    // Valid only while a dialog is open, as inside a Check step, since the pointer to the active
    // window is dereferenced.
    return *port::gui::DialogWindow::Active();
}

inline std::string ControlText(int32_t id)
{
    // The window holds its text as bytes; turning it into UTF-8 lets tests compare it with
    // accented literals.
    return Str255::FromBytes(ActiveWindow().GetControlText(id)).ToUtf8();
}

inline std::string Caption()
{
    return Str255::FromBytes(ActiveWindow().GetCaption()).ToUtf8();
}

inline bool IsChecked(int32_t id)
{
    return ActiveWindow().GetCheck(id) == 1;
}

class OperationDialogTest : public ::testing::Test {
protected:
    OperationDialogTest()
    {
        mGroupe.SetAmountDecimals(2);
        mCompte.Initialise(false);
    }

    OperationRecord NewOperation()
    {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, false);
        return record;
    }

    // An expense of 10 paid by mode 1 "Chèque", whose book "CH" starts at 1234.
    OperationRecord NewChequeOperation(uint8_t state)
    {
        Mode cheque;
        // The book is added first because the mode needs its id to refer to it.
        cheque.chequierId = AddChequier(1, "CH", 1234);
        AddMode(1, "Chèque", cheque);
        OperationRecord record = NewOperation();
        record.amount = -10.0;
        record.state = state;
        record.modeId = 1;
        return record;
    }

    VRLCompteOperationDialog& Dialog()
    {
        // Built on first use, so that a test can set up the account beforehand, and reused by
        // later runs. A test that needs a fresh dialog resets mDialog.
        if (!mDialog)
            mDialog = std::make_unique<VRLCompteOperationDialog>(mCompte, nullptr);
        return *mDialog;
    }

    // One run of the dialog as the add (isNew) or edit action makes it.
    bool Run(OperationRecord& record, bool isNew = false, int16_t predefined = 0)
    {
        // Set again before each run so that no result carries over. mSplitLines starts true, so a
        // test that expects false shows that the dialog wrote it.
        mSplitLines = true;
        mSubOps = false;
        mPredefinedForSplits = 0;
        return Dialog().Run(isNew, false, predefined, record, mSplitLines, mSubOps, mPredefinedForSplits,
                            false);
    }

    int16_t AddMode(int16_t id, const char* name, Mode mode = {})
    {
        Str255 text = P(name);
        mCompte.GetModesSet().AddRecord(id, text, mode, nullptr);
        return id;
    }
    // With the default count, a book starting at 1234 runs to 1258.
    int16_t AddChequier(int16_t id, const char* prefix, int32_t first, int16_t count = 25)
    {
        Chequier book;
        SetPString(book.prefix, prefix);
        book.firstNumber = first;
        book.count = count;
        Str255 name = P("Chéquier");
        mCompte.GetChequiersSet().AddRecord(id, name, book, nullptr);
        return id;
    }
    int16_t AddTauxTVA(int16_t id, double rate)
    {
        TauxTVA taux;
        InitTauxTVA(taux);
        taux.rate = rate;
        Str255 name = P("Normal");
        mCompte.GetTauxTVASet().AddRecord(id, name, taux, nullptr);
        return id;
    }
    // Stores an operation directly, without the dialog, and returns the position that AddOperation
    // gave it.
    int32_t Seed(const char* label, double amount, int32_t date, uint8_t state = kStateEngage)
    {
        OperationRecord record = NewOperation();
        SetPString(record.label, P(label).View());
        record.amount = amount;
        record.date = StoredDate(date);
        record.state = state;
        int32_t position = 0;
        mCompte.AddOperation(record, position, false);
        return position;
    }

    // Belongs to the fixture's dialog whether or not it is the active window, so it can still be
    // asked after a run has ended.
    port::gui::DialogWindow& Window() { return *Dialog().GetWindow(); }
    bool Enabled(int32_t id) { return Window().IsControlEnabled(id); }
    bool Visible(int32_t id) { return Window().IsControlVisible(id); }

    // Members are destroyed in reverse order: the dialog goes before the account it was built on,
    // and the account before its files. Keep this order when adding members.
    CPScriptedDialogServices mServices;
    port::gui::ScriptedUser mUser;
    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    std::unique_ptr<VRLCompteOperationDialog> mDialog;
    bool mSplitLines = true;
    bool mSubOps = false;
    int16_t mPredefinedForSplits = 0;
};

} // namespace editdialogtest
