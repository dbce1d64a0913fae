/*
 * Builds a whole register in memory for a test and turns what it shows into strings that can be
 * compared. The constructor starts the container, then the group and the account; Add and AddLine
 * fill the account, and Open or OpenWithGrid lays a register over it. Rows reads the register's
 * model, while Cell asks the grid for its text and so needs OpenWithGrid. The numbers Add and
 * AddLine return are the account's positions, not row numbers, which change as operations are
 * hidden or expanded. The beep and modifier-key hooks lie outside the fixture object and have to
 * be put back.
 */
#pragma once
// A register over an account in memory inside a group with two amount decimals; the grid, its
// header and the other panes in an off-screen window when a test asks for them.

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListBottomView.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/Beep.h"
#include "port/sys/SystemQueries.h"
#include "ui/views/CPPrintPreview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace registertest {

inline int32_t Day(int day, int month = 3, int year = 2007)
{
    return MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
}

// Shift held for the modifier-key queries until released.
inline void HoldShift(bool held)
{
    // The fixture's destructor does not release Shift, so a test that holds it calls this with
    // false before it ends.
    if (!held) {
        port::SetModifierKeyQuery(nullptr);
        return;
    }
    port::SetModifierKeyQuery([] {
        port::ModifierKeyState state;
        state.shift = true;
        return state;
    });
}

// A register whose window can show a preview, as the window layer makes it.
class PreviewRegister : public VRLCompteList {
public:
    using VRLCompteList::VRLCompteList;
    bool CanShowPrintPreview() override { return true; }
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override
    {
        // The register keeps the preview and hands out a plain pointer; a second call destroys the
        // first preview, and pointers to it dangle. The format is dereferenced, so it cannot be
        // null.
        preview = std::make_unique<CPPrintPreview>(0, printable, *format, Str255::FromUtf8("Aperçu"));
        return preview.get();
    }
    std::unique_ptr<CPPrintPreview> preview;
};

class RegisterTest : public ::testing::Test {
protected:
    RegisterTest()
    {
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        mCompte.Initialise(false);
        // The application installs its own beep when it starts: start it before counting.
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
    }
    ~RegisterTest() override
    {
        // The panes hold plain pointers to the register and the window, so they go before both.
        mViews.clear();
        mModule.reset();
        // The hook captures this fixture and would count into a destroyed object if it stayed.
        port::SetBeepHook(nullptr);
    }

    int32_t Add(double amount, int32_t date, const char* label = "", uint8_t state = 1, uint16_t month = 3)
    {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, false);
        record.amount = amount;
        record.date = StoredDate(date);
        record.state = state;
        record.month = month;
        SetPString(record.label, label);
        int32_t position = 0;
        mCompte.AddOperation(record, position, false);
        return position;
    }
    int32_t AddLine(int32_t operation, double amount, const char* label = "")
    {
        // The parent is read first because the new line is initialised from it; the operation must
        // already be in the account.
        OperationRecord parent;
        mCompte.GetOperationAt(operation, parent);
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.amount = amount;
        SetPString(line.label, label);
        int32_t position = 0;
        mCompte.AddSousOperation(operation, line, position);
        return position;
    }
    OperationRecord Read(int32_t position)
    {
        OperationRecord record;
        mCompte.GetOperationAt(position, record);
        return record;
    }

    VRLCompteList& Open()
    {
        mModule = std::make_unique<VRLCompteList>(&mCompte);
        mModule->AttachToCompte();
        mModule->RecomputeTotals();
        return *mModule;
    }
    // The grid and its header in an off-screen window, then the rows.
    VRLCompteList& OpenWithGrid(std::unique_ptr<VRLCompteList> module = nullptr)
    {
        // A test passes its own register type here, built over mCompte; null gives the plain one.
        mModule = module ? std::move(module) : std::make_unique<VRLCompteList>(&mCompte);
        mWindow =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 900, 300}, nullptr);
        mViews.push_back(std::make_unique<VRLListHeaderView>(&mCompte, mModule.get(), mWindow.get(),
                                                             port::gui::DeviceRect{0, 0, 884, 17}, 3));
        mViews.push_back(std::make_unique<VRLListView>(&mCompte, mModule.get(), mWindow.get(),
                                                       port::gui::DeviceRect{0, 17, 900, 300}, 2));
        // The panes exist before this call, and the next line reaches the header through the
        // register's own pointer.
        mModule->AttachToCompte();
        mModule->headerView->InitColumns();
        mModule->RecomputeTotals();
        return *mModule;
    }

    // The rows as "kind:number" (kind 2 and 3 with their operation: "2:split/op").
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int32_t n = 1; n <= mModule->CountRows(); ++n) {
            ListDataItem row;
            mModule->GetRow(n, row);
            std::string text = std::to_string(row.kind) + ":";
            if (row.kind == kRowOperation)
                text += std::to_string(row.number) + (row.expanded != 0 ? "+" : "");
            else if (row.kind == kRowSousOperation)
                text += std::to_string(row.number) + "/" + std::to_string(row.parentNumber);
            else
                text += "/" + std::to_string(row.parentNumber);
            rows.push_back(text);
        }
        return rows;
    }
    static std::string Op(int32_t number, bool expanded = false)
    {
        return "1:" + std::to_string(number) + (expanded ? "+" : "");
    }
    static std::string Line(int32_t number, int32_t parent)
    {
        return "2:" + std::to_string(number) + "/" + std::to_string(parent);
    }
    static std::string Complement(int32_t parent) { return "3:/" + std::to_string(parent); }

    std::string Cell(int32_t row, int16_t column)
    {
        Str255 text;
        mModule->listView->GetCellText(row, column, text);
        return text.ToUtf8();
    }

    // Members are destroyed in reverse order: the container outlives the group and the account,
    // and mFiles outlives the mCompte that refers to it.
    VRLContainer mContainer;
    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    std::unique_ptr<VRLCompteList> mModule;
    std::unique_ptr<port::gui::ViewWindow> mWindow;
    std::vector<std::unique_ptr<CPPane>> mViews;
    int mBeeps = 0;
};

} // namespace registertest
