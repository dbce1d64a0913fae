#pragma once
// A text of any length held in two memory handles: its characters (no length byte, no end
// mark) and its style runs, whose form belongs to the text edit view. Notes of accounts and
// groups are kept and exchanged in this form.

#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"

#include <string>

class Str255;

class CPText {
public:
    // Both handles none.
    CPText() = default;
    // The characters of `text` and an empty style handle.
    explicit CPText(ConstPStr text);
    virtual ~CPText();
    CPText(const CPText&) = delete;
    CPText& operator=(const CPText&) = delete;

    // Disposes of both handles; both are none afterwards.
    virtual void Clear();
    // The first 255 characters at most; empty without a characters handle.
    virtual Str255& GetText(Str255& text) const;
    // Every character, for comparing two texts; empty without a characters handle.
    std::string CharacterBytes() const;

    Handle GetCharacters() const { return mCharacters; }
    Handle GetStyles() const { return mStyles; }
    // Takes ownership of the handle, disposing of the one it replaces.
    void SetCharacters(Handle characters);
    void SetStyles(Handle styles);

private:
    Handle mCharacters = nullptr;
    Handle mStyles = nullptr;
};
