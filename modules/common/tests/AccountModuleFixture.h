/*
 * Gives account module tests an account in memory, inside a started group, and can lay out the
 * views of a report over it. A test derives from AccountModuleTest, fills the account through the
 * Add helpers and keeps the position or id they return, by which it finds the record again.
 * ReportViews takes a table with its corner and headers and builds the window tree around them; it
 * doesn't own these, so they must outlive it. Beeps are counted rather than sounded, through a
 * global hook that lasts as long as the fixture.
 */
#pragma once
// An open account in an open group for the account module tests, with helpers that add
// operations, payment modes and securities, and the table views a module window would build
// over a report table.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/Beep.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// The five views of a report window over a table.
struct ReportViews {
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<CPTableView> view;
    std::unique_ptr<CPTableTopLeftView> corner;
    std::unique_ptr<CPTableHeaderView> columns;
    std::unique_ptr<CPTableHeaderView> rows;
    std::unique_ptr<CPTableCellsView> cells;

    ReportViews(CPTable& table, CPTableTopLeft& topLeft, CPTableHeader& columnHeader,
                CPTableHeader& rowHeader)
    {
        // Every view is created with the same 800 by 400 rectangle; the layout is left to
        // AdjustLayout.
        const port::gui::DeviceRect all{0, 0, 800, 400};
        top = std::make_unique<port::gui::ViewWindow>(nullptr, all, nullptr);
        view = std::make_unique<CPTableView>(&table, top.get(), all, 1);
        // The corner, headers and cells are made in the table view's own window, not in top, so
        // the view has to exist first.
        port::gui::ViewWindow* window = &view->GetViewWindow();
        corner = std::make_unique<CPTableTopLeftView>(view.get(), &topLeft, window, all, 2);
        columns = std::make_unique<CPTableHeaderView>(view.get(), kColumnHeaderOrientation, &columnHeader,
                                                      window, all, 3);
        rows = std::make_unique<CPTableHeaderView>(view.get(), kRowHeaderOrientation, &rowHeader, window, all,
                                                   4);
        cells = std::make_unique<CPTableCellsView>(&table, view.get(), window, all, 5);
        // Comes last, once all the parts to be arranged exist.
        view->AdjustLayout();
    }
    // The parts were given a raw pointer to the view, so they go before it. The top window, which
    // holds the view, goes last, when the members are destroyed after this body.
    ~ReportViews()
    {
        cells.reset();
        rows.reset();
        columns.reset();
        corner.reset();
        view.reset();
    }
};

struct AccountModuleTest : ::testing::Test {
    AccountModuleTest()
    {
        port::gui::EnsureApplication();
        // The hook captures this fixture, so the destructor must remove it: a later beep would
        // otherwise write into a destroyed object.
        port::SetBeepHook([this] { ++mBeeps; });
        container.Start();
        compte.Initialise(true);
    }
    ~AccountModuleTest() override { port::SetBeepHook(nullptr); }

    // Adds an operation whose date and pointed date are the same day, and returns the position
    // AddOperation gave it, ready for Read. The record is first initialised for the account, and
    // only the fields set below differ from that.
    int32_t AddPointe(double amount, int32_t pointed, const char* releve, int16_t mode = 0, uint8_t state = 2,
                      uint8_t fictive = 0)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.date = StoredDate(pointed);
        record.pointedDate = StoredDate(pointed);
        record.state = state;
        record.fictive = fictive;
        record.modeId = mode;
        SetPString(record.releve, releve);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        return position;
    }
    // Gives a copy: changing it leaves the account as it is. The position must be one the account
    // holds, since the result of the lookup is not looked at.
    OperationRecord Read(int32_t position)
    {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        return record;
    }
    int16_t AddMode(const char* name, bool separate)
    {
        Mode mode{};
        mode.separateStatement = separate ? 1 : 0;
        Str255 text = Str255::FromUtf8(name);
        // The id comes from the set itself, so modes added one after another don't collide; it is
        // what AddPointe takes as its mode.
        const int16_t id = compte.GetModesSet().NewUniqueId();
        compte.GetModesSet().AddRecord(id, text, mode, nullptr);
        return id;
    }
    int16_t AddTitre(const char* name, const char* isin = "", double quote = 0.0)
    {
        Titre titre;
        // Fills in the whole record first; the ISIN and the price are set after it, or they would
        // be overwritten.
        InitTitre(titre);
        SetPString(titre.isin, isin);
        titre.sellPrice = quote;
        Str255 text = Str255::FromUtf8(name);
        auto& titres = compte.GetTitresSet();
        const int16_t id = titres.NewUniqueId();
        titres.AddRecord(id, text, titre, nullptr);
        return id;
    }
    // The year is fixed rather than taken from the clock, so expected dates hold whenever the
    // tests run.
    static int32_t Day(uint16_t day, uint16_t month, uint16_t year = 2026)
    {
        return MakeDate(day, month, year);
    }

    int mBeeps = 0;
    VRLContainer container;
    MemoryGroupe groupe;
    MemoryCompteFiles files;
    // Takes files at construction, so it must remain declared after it.
    MemoryCompte compte{files};
};
