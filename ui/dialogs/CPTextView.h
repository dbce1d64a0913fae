#pragma once
// A pane over a multi-line edit control in which the user types a free text (the notes of an
// account, the small note window). The text moves between a CPText and the control byte for
// byte, prints as word-wrapped lines, and the page setup and print commands go to the command
// handler given at construction.

#include "foundation/PStringFunctions.h"
#include "ui/views/CPPane.h"

#include <cstdint>
#include <memory>
#include <string>

class CPCommandHandler;
class CPText;

namespace port::gui {
class MultiLineEditControl;
class ViewWindow;
} // namespace port::gui

class CPTextView : public CPPane {
public:
    static constexpr int32_t kCmdPageSetup = 57605;
    static constexpr int32_t kCmdPrint = 57607;
    static constexpr int16_t kPrintLineHeight = 14;
    static constexpr int16_t kPrintFont = 1;
    static constexpr int16_t kPrintSize = 9;

    // The handler is not owned and outlives the view; the control is a visible child of `parent`.
    CPTextView(CPCommandHandler* handler, port::gui::ViewWindow* parent, const Rect& rect, int32_t controlId,
               int32_t unused = 0);
    ~CPTextView() override;

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    // Changes with every change of the text, typed or written in.
    uint32_t GetPrintedState() override { return mPrintedState; }

    // Called at the end of construction; nothing here.
    virtual void Init() {}
    // The whole text of the CPText, or an empty control without characters.
    virtual void WriteToEdit(const CPText& text);
    // The control's whole text into the CPText (cleared first; no styles).
    virtual void ReadFromEdit(CPText& text);
    // Inserts the text at the caret, replacing the selection (the notes' date and time).
    virtual void InsertText(ConstPStr text);

    // The page setup and print commands are the handler's; every other command is not the view's.
    virtual bool FindCommandStatus(int32_t command, bool& enabled, bool& checked);
    virtual bool ObeyCommand(int32_t command);
    // The edit control's changes mark nothing: the view has no document.
    virtual bool OnTextChanged() { return false; }

    // Lays the text out on pages of `pageRect`; draws the words of page `drawPage` (0: none).
    // Answers the number of pages that hold text, at least 1.
    int16_t LayOutText(CPGraphicEnv& env, const Rect& pageRect, int16_t drawPage);

    port::gui::MultiLineEditControl& Edit() { return *mEdit; }
    int32_t GetControlId() const { return mControlId; }

private:
    std::unique_ptr<port::gui::MultiLineEditControl> mEdit;
    CPCommandHandler* mHandler;
    int32_t mControlId;
    uint32_t mPrintedState = 0;
};
