#pragma once
// The clipboard as the foundation sees it: one text (Windows-1252 bytes) as its whole content.
// The desktop installs its implementation over the system clipboard at start-up; programs
// without windows and the tests keep the in-memory one.

#include <string>
#include <string_view>

class CPClipboard {
public:
    virtual ~CPClipboard() = default;

    // Replaces the whole content by the text; false, the content unchanged, when the clipboard
    // cannot be opened.
    virtual bool PutText(std::string_view text) = 0;
    virtual bool HasText() = 0;
    // The text block as the clipboard holds it; false, `text` unchanged, when it holds no text or
    // cannot be opened.
    virtual bool GetText(std::string& text) = 0;
};

// The clipboard of a program without windows: it lives as long as the program.
class CPMemoryClipboard : public CPClipboard {
public:
    bool PutText(std::string_view text) override;
    bool HasText() override { return mHasText; }
    bool GetText(std::string& text) override;
    // Empties the clipboard (no text at all).
    void Clear();

private:
    std::string mText;
    bool mHasText = false;
};

// The installed clipboard is not owned; installing none restores the in-memory default.
// Answers the clipboard installed before.
CPClipboard* SetClipboard(CPClipboard* clipboard);
CPClipboard& GetClipboard();
