#pragma once
// The small box at the corner of an operation list's column header (the register's grid and the
// standard list): a click opens its menu (the columns to show or hide, the list's font and size,
// the stored presentations of the account and of the group); each list says what a choice does.

#include "ui/views/CPPlacardView.h"

#include <cstdint>
#include <memory>

class CPListHeaderView;
class CPResourceSet;
class CPTextFontsMenu;
class CPTextSizesMenu;

class OperationListCornerView : public CPPlacardView {
public:
    OperationListCornerView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                            uint32_t childId);
    ~OperationListCornerView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;

protected:
    // The list's header; none offers no menu.
    virtual CPListHeaderView* GetColumnsHeader() = 0;
    virtual int16_t GetListFontId() = 0;
    virtual int16_t GetListFontSize() = 0;
    virtual CPResourceSet* GetGroupPresentations() = 0;
    virtual CPResourceSet* GetComptePresentations() = 0;
    virtual void ToggleColumn(int16_t id) = 0;
    virtual void ChooseFont(const Str255& name) = 0;
    // The size chosen in the sizes menu (0 for its item without a size).
    virtual void ChooseFontSize(int16_t size) = 0;
    // A stored presentation was applied to the header; `origin` asks for the original layout.
    virtual void PresentationApplied(CPListHeaderView& header, bool origin) = 0;

private:
    std::unique_ptr<CPTextFontsMenu> mFontsMenu;
    std::unique_ptr<CPTextSizesMenu> mSizesMenu;
};
