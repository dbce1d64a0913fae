#pragma once
// One picture file of a show view, reached through a script location: a file of a folder on
// disk or an entry of a files pack (a web address gives no picture). Made for one drawing pass;
// the picture it loads goes with it.

#include "foundation/PStringFunctions.h"
#include "foundation/Rect.h"
#include "foundation/ScriptLocation.h"

#include <memory>

namespace port::gui {
struct BytesPicture;
}

class ShowViewSourceFile {
public:
    ShowViewSourceFile(const ScriptLocation& location, ConstPStr name);
    ~ShowViewSourceFile();
    ShowViewSourceFile(const ShowViewSourceFile&) = delete;
    ShowViewSourceFile& operator=(const ShowViewSourceFile&) = delete;

    // The picture, loaded at the first call; none when the file is missing, empty, damaged or
    // too large. Nothing is reported.
    const port::gui::BytesPicture* LoadPicture();
    // {0, 0, height, width} in 1/100 mm, each cut to 32767; false without a picture.
    bool GetPictureFrame(Rect& frame) const;

private:
    uint8_t mKind;
    ScriptLocation mLocation;
    Str255 mName;
    bool mTried = false;
    std::unique_ptr<port::gui::BytesPicture> mPicture;
};
