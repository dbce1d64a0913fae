#pragma once
// A header strip of a table view: the column header (one box per column, side by side) or the
// row header (one box per row, stacked). Each box shows its line's title; the row header can
// show the value kinds' symbols. Lines are selected, resized by their edges, fitted, opened
// and given their line menu here. All sizes live in the table view's display settings.
//
// Sizes are uniform, so offsets are products. The strip draws relative to its visible area:
// its drawing coordinates are image coordinates less the scroll position, which keeps them in
// 16 bits however long the table is.

#include "foundation/CPListener.h"
#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "ui/views/CPScrollingView.h"

#include <cstdint>

class CPMenu;
class CPTable;
class CPTableHeader;
class CPTableView;

class CPTableHeaderView : public CPScrollingView, public CPListener {
public:
    // Orientation 0: the row header; 1: the column header.
    CPTableHeaderView(CPTableView* tableView, uint8_t orientation, CPTableHeader* header,
                      port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId,
                      int32_t extra = 0);
    ~CPTableHeaderView() override;

    virtual CPTable* GetTable() const;
    virtual CPTableHeader* GetHeader() const;
    virtual int16_t GetLineCount() const;
    virtual int16_t GetLineSize(int16_t line) const;
    virtual int16_t GetBreadth() const;
    virtual bool HasSeparator(int16_t line) const;
    // False for a negative coordinate or one past the last line.
    virtual bool FindLine(int32_t coordinate, int16_t& line) const;
    virtual int32_t GetLineOffset(int16_t line) const;
    virtual void AdjustCursorInLine(int16_t line, int32_t offset, int16_t size, int32_t coordinate);
    virtual int16_t ClickLine(CPGraphicEnv& env, int16_t line, int32_t offset, int16_t size,
                              int32_t coordinate, int16_t kind, int16_t count);
    virtual int16_t TrackLineSelection(CPGraphicEnv& env, int16_t line, int32_t offset, int16_t size,
                                       int32_t coordinate, int16_t kind);
    virtual int16_t PopUpLineMenu(int16_t line, Point where);
    virtual void ResetTracking();
    virtual int16_t TrackLineResize(CPGraphicEnv& env, int16_t line, int32_t lineStart,
                                    int32_t startCoordinate);
    virtual void GetLargestTitleSize(int16_t& width, int16_t& height);
    // The height the column titles need beyond one line to show whole in columns of `width`
    // (wrapped at their words); 0 for a row header or titles that fit.
    int16_t ExtraTitleLinesHeight(int16_t width);
    virtual void MeasureLineTitle(int16_t line, int16_t& width, int16_t& height);
    // The width a box needs on this device to hold its title whole, with the row's value kinds'
    // letters beside it, for the widest title.
    int16_t WidestBoxWidth(CPGraphicEnv& env);
    virtual void TitleChanged() {}
    virtual int32_t OpenLine(int16_t line, int32_t offset, int16_t size, int32_t coordinate);
    virtual void DrawLine(CPGraphicEnv& env, int16_t line, bool selected);
    virtual void DrawLineTitle(CPGraphicEnv& env, int16_t line, const Rect& box, bool colour);
    virtual int16_t AppendTableMenuItems(CPMenu& menu);
    virtual void DoTableMenuItem(bool inMainMenu, CPMenu& menu, int16_t menuId, int16_t index);
    virtual int16_t AppendLineMenuItems(CPMenu& menu, int16_t line);
    virtual void DoLineMenuItem(bool inMainMenu, CPMenu& menu, int16_t menuId, int16_t item, int16_t index);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    void EnableHook() override { RefreshNow(); }
    void DisableHook() override { RefreshNow(); }
    void AdjustCursor(Point where, void* scratch) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    CPScrollerView* GetScroller() override;
    // Drawing coordinates are relative to the visible area (see the class comment).
    void GetDrawingOrigin(int32_t& h, int32_t& v) override { h = v = 0; }
    void GetScrollOrigin(int16_t& h, int16_t& v) override { h = v = 0; }
    void GetScrollOriginLong(int32_t& h, int32_t& v) override { h = v = 0; }

    uint8_t GetOrientation() const { return mOrientation; }
    int16_t GetLastTrackedLine() const { return mLastTrackedLine; }
    // Exchanged by the table view when rows and columns are swapped.
    void SetHeader(CPTableHeader* header) { mHeader = header; }

private:
    // The room the value kinds' letters take at the right of a row's box (none in a column header).
    int16_t SymbolsRoom(CPGraphicEnv& env);
    // The line's title, its font, size and style set in the context, its colour in `color`.
    Str255 StyledLineTitle(CPGraphicEnv& env, int16_t line, CPRGBColor& color);
    bool IsColumnHeader() const { return mOrientation == kColumnOrientation; }
    bool IsResizable() const;
    // The image coordinate along the strip's axis of a drawing point.
    int32_t AxisCoordinate(Point where) const;
    // The drawing coordinate along the axis where the image starts.
    int32_t AxisImageStart() const;
    Rect LineBox(int32_t start, int32_t end, const Rect& across) const;
    void DrawBox(CPGraphicEnv& env, int16_t line, const Rect& box, bool colour, bool enabled, bool pressed);

    static constexpr uint8_t kColumnOrientation = 1;

    uint8_t mOrientation;
    CPTableView* mTableView;
    CPTableHeader* mHeader;
    int16_t mLastTrackedLine = 0;
};
