#pragma once
// The list of the accounts overview: one row per account reference under its heading, the total
// row last. Each row is computed when drawn, printed or copied: an open account's own balances,
// a closed one's figures from its reference (locked by a password other than the remembered
// one), converted into the module's display currency; an account whose file was found damaged
// shows no balances but a warning, and "(endommagé)" after its name, until it opens sound.
// Double clicks tick module memberships or open accounts; keys, the row menu and dropped ".CPT"
// files give the overview's commands.

#include "foundation/CPListener.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "ui/views/CPListWithHeaderView.h"

#include "app/VRLUserDizorod.h"

#include <cstdint>
#include <string>
#include <vector>

class VRLCompte;
class VRLUserPreferences;

// Icons of the overview's rows.
constexpr int16_t kIconCompte = 910;
constexpr int16_t kIconPadlock = 928;
constexpr int16_t kIconCheck = 10022;
// The red warning disc (the schedule's late line) in the balances of a damaged account.
constexpr int16_t kIconDamaged = 10023;

// What a computed row shows.
struct VRLUserDizorodRow {
    VRLUserDizorodItem item;
    UserCompte record;
    MontantSet balances; // prévu: final, engagé: real, pointé: bank
    double card = 0;
    FourCharCode devise = 0;
    bool locked = false;
    // The account's file, or one of the accounts summed, is known damaged: balances not known.
    bool damaged = false;
    VRLCompte* document = nullptr;
};

class VRLUserDizorodListView : public CPListWithHeaderView {
public:
    VRLUserDizorodListView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                           const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLUserDizorodListView() override;

    // Listens to the group and the module, follows the module's rows.
    virtual void Init();
    // Fills the work area for item `index` (from 1).
    virtual void ComputeRow(int32_t index);
    const VRLUserDizorodRow& GetComputedRow() const { return mRow; }

    CPListHeaderView* GetHeaderView() override;
    // Room for the 16-pixel icons on screen.
    int16_t GetRowHeight() override;
    int16_t GetCellTextSize() override;
    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    // The module's font and size; bold for the heading and total rows.
    void PrepareRowStyle(CPGraphicEnv& env, int32_t row) override;
    // Computes the row, as drawing it does, for the printed columns' fit.
    bool LoadCellRow(int32_t row) override;
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override;
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override;
    void WriteRowText(int32_t row, CPFormattedStream& stream) override;
    void ClickCell(int32_t position, int16_t columnId, Point where, bool doubleClick, int32_t flags) override;
    void RightClickRow(int32_t position, Point where) override;
    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    void MoveRow(int32_t from, int32_t to) override;
    // The rows one drag moves reach the group's file together, or not at all (raised to the
    // event's door, the list then showing the order the file holds).
    void MoveSelectedRowsTo(int32_t target) override;
    bool AcceptsDrag(DragReference drag, int32_t item) override;
    // Each dragged row also carries a text: a heading's or the total's title, an account's file
    // name (none, with a beep, when the account's file cannot be found).
    void AddRowDragData(DragReference drag, int16_t item, int32_t position) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;

    // A file dropped on the list: a ".CPT" (any case) the group does not list joins it. Anything
    // else is refused and, once the drop is answered, the person is told why: a file that is no
    // account (35315), an account listed already (35309, its row selected).
    bool ReceiveDroppedFile(const std::string& pathUtf8);
    // Files dragged from the desktop: each ".CPT" joins the group; answers whether any did.
    bool AcceptsFiles() override { return true; }
    bool FilesDropped(const std::vector<std::string>& paths) override;
    // While dragged over: an account file the group does not list yet.
    bool WouldTakeFiles(const std::vector<std::string>& paths) override;
    // Whether rows are painted in the highlight colours (the group's display option).
    bool IsHighlighting() const { return mHighlight; }

private:
    // What a row shows of one account; computed once until the module's stamp changes.
    struct CompteValues {
        int16_t id = 0;
        Str255 name;
        UserCompte record;
        MontantSet balances;
        double card = 0;
        FourCharCode devise = 0;
        VRLCompte* document = nullptr;
    };
    // A closed account's reference whose password is not the remembered one.
    bool IsLockedRef(const UserCompte& record);
    // The values of reference `compteId`; none when it is gone.
    const CompteValues* FindCompteValues(int16_t compteId);
    void ComputeCompteValues(CompteValues& values);
    // Balances, card amount and currency of an account item, converted and rounded.
    void AddCompte(int16_t compteId, bool intoTotals);
    int16_t ModuleKindOfColumn(int16_t columnId) const;
    bool FlagOfColumn(const UserCompte& record, int16_t columnId) const;

    VRLUserDizorod& mModule;
    VRLUserPreferences& mGroupe;
    VRLUserDizorodRow mRow;
    std::vector<CompteValues> mCompteValues;
    uint32_t mCompteValuesStamp = 0;
    int16_t mFontId = 1;
    int16_t mFontSize = 9;
    bool mHighlight = false;
};
