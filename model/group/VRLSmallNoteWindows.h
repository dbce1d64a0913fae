#pragma once
// The platform side of small notes: the note windows, with the container's list of open notes
// between them and the notes' owners (VRLSmallNoteHandler).

#include "foundation/FourCharCode.h"
#include "model/account/VRLSmallNoteHandler.h"

#include <cstdint>

class CPText;
class Str255;
class VRLSmallNote; // a note window of the platform layer
struct VRLSmallNoteInfos;

// The note windows, installed by the desktop; without one no note window opens.
class VRLSmallNoteWindows {
public:
    virtual ~VRLSmallNoteWindows() = default;
    // Makes and shows a note window; false when none could be made.
    virtual bool CreateSmallNoteWindow(const Str255& title, const CPText& text,
                                       const VRLSmallNoteInfos& infos, VRLSmallNote*& note) = 0;
    virtual bool BringSmallNoteToFront(VRLSmallNote* note) = 0;
    // What the window shows now: its text and placement.
    virtual void GetSmallNoteContents(VRLSmallNote* note, CPText& text, VRLSmallNoteInfos& infos) = 0;
    // Both delete the window; neither reports back to the container.
    virtual void CloseSmallNoteWindow(VRLSmallNote* note) = 0;
    virtual void DisposeSmallNoteWindow(VRLSmallNote* note) = 0;
    // The note's owner was read again from its files, which may lack what the window shows: the
    // window hands its text on again at the next change, leaving or close.
    virtual void SmallNoteNotStored(VRLSmallNote*) {}
};

// The installed note windows, or none; the caller keeps ownership.
void SetSmallNoteWindows(VRLSmallNoteWindows* windows);
VRLSmallNoteWindows* GetSmallNoteWindows();
