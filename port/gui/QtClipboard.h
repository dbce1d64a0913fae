#pragma once
// The system clipboard for the program: its one text, Windows-1252 inside, UTF-8 text on the
// desktop. The program installs it at start-up (SetClipboard).

#include "foundation/CPClipboard.h"

namespace port::gui {

class QtClipboard : public CPClipboard {
public:
    bool PutText(std::string_view text) override;
    bool HasText() override;
    bool GetText(std::string& text) override;
};

} // namespace port::gui
