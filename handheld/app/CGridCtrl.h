#pragma once
// The list of every handheld list screen: it draws each cell itself (alternating row colours,
// an optional image, a coloured amount text), turns pen taps into messages that tell its
// screen which row and column were touched, handles a few navigation keys and a type-ahead
// search. Messages to the screen are WM_USER + n calls: posted ones run after the current
// handler, those of columns 5 and more at once. A row number reaches the screen only for the rows
// it was found in: a posted message whose rows were filled again meanwhile is dropped, and
// reselecting the current row never moves the list under the pen.

#include "port/gui/ReportList.h"

#include <cstdint>
#include <memory>
#include <string>

class CDazodoDataStore;

namespace port::gui {
class DialogWindow;
}

constexpr uint32_t WM_USER = 0x0400;
// Taps (column 0 to 4, then 5 and more) and pen downs, and header item clicks.
constexpr uint32_t kGridTapFirst = WM_USER + 1;
constexpr uint32_t kGridTapOther = WM_USER + 6;
constexpr uint32_t kGridHeaderClick = WM_USER + 7;
constexpr uint32_t kGridPenFirst = WM_USER + 11;
constexpr uint32_t kGridPenOther = WM_USER + 16;

// The screen that owns a grid receives its messages (wParam the row or column).
class IGridOwner {
public:
    virtual ~IGridOwner() = default;
    virtual void OnGridMessage(uint32_t message, int32_t wParam, intptr_t lParam) = 0;
};

// Row colours and the colour rules.
constexpr uint32_t kGridEvenRowColor = 0xEDF3FE; // RGB(237, 243, 254)
constexpr uint32_t kGridOddRowColor = 0xFFFFFF;
constexpr int kTextColorNone = 0;
constexpr int kTextColorRegister = 1;
constexpr int kTextColorDetail = 2;
constexpr uint16_t kTypeAheadTimeout = 2500;
constexpr size_t kCellTextCapacity = 255;

class CGridCtrl : public port::gui::ReportListHandler {
public:
    CGridCtrl(CDazodoDataStore& store, int32_t dpiX);
    ~CGridCtrl() override;

    // Puts the grid in place of a list control of the screen.
    void Attach(port::gui::DialogWindow& dialog, int32_t controlId, IGridOwner* owner);
    port::gui::ReportList& List() { return *mList; }

    void SetTextColorRule(int rule) { textColorRule = rule; }
    void SelectCurrentRow();
    int FirstSelectedRow() const;
    void RedrawRow(int row, bool onlyIfVisible);
    bool HitTestCell(int32_t x, int32_t y, int& row, int& column, port::gui::DeviceRect& cell) const;
    void OnCellPressed(int row, int column);
    void OnCellClicked(int row, int column, int32_t x, int32_t y);
    void TypeAhead(char character);
    void OnTimer();
    void GetCellColors(int row, int column, uint32_t& text, uint32_t& background) const;
    void DrawCellText(port::gui::DrawContext& context, int row, int column, port::gui::DeviceRect cell);

    // ReportListHandler
    bool EraseBackground(port::gui::DrawContext& context, const port::gui::DeviceRect& client) override;
    bool DrawCell(port::gui::DrawContext& context, int32_t row, int32_t column,
                  const port::gui::DeviceRect& cell) override;
    void PenDown(int32_t x, int32_t y) override;
    void Tapped(int32_t x, int32_t y) override;
    bool KeyDown(uint16_t key, uint16_t modifiers) override;
    void Char(uint8_t character) override;
    void FocusLost() override;
    void HeaderItemClicked(int32_t column) override;
    void HeaderChoice(int32_t boxId, int32_t index) override;
    void HeaderCloseUp(int32_t boxId) override;
    void RowsReplaced() override { currentRow = -1; }

    // Header choices go to the header control when there is one.
    void SetHeaderHandler(port::gui::ReportListHandler* header) { mHeader = header; }

    int currentRow = -1;
    int currentColumn = 0;
    bool typeAheadEnabled = true;
    std::string typeAheadText;
    uint16_t typeAheadTimeout = kTypeAheadTimeout;
    int textColorRule = kTextColorNone;

private:
    int32_t Scaled(int32_t n) const { return (n * mDpiX + 48) / 96; }
    void Send(uint32_t message, int32_t wParam, intptr_t lParam, bool post);

    CDazodoDataStore& mStore;
    int32_t mDpiX;
    std::unique_ptr<port::gui::ReportList> mList;
    IGridOwner* mOwner = nullptr;
    port::gui::ReportListHandler* mHeader = nullptr;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0); // posted messages die with the grid
};
