#pragma once
// The header and footer bands of a printed report page: "title - date" in the top 21 points,
// "Page n/count" in the bottom 20, both in font 1 size 9, centred. A module's page drawing takes
// both bands, draws its content between them (the page less 41 points) and then the two texts.

#include "foundation/PStringFunctions.h"
#include "foundation/Rect.h"

#include <cstdint>

class CPPrintDoc;
class CPPrintPage;
struct CPGraphicEnv;

inline constexpr int16_t kPrintHeaderHeight = 21;
inline constexpr int16_t kPrintFooterHeight = 20;

void GetPrintHeaderRect(const Rect& pageRect, Rect& band);
void GetPrintFooterRect(const Rect& pageRect, Rect& band);
// The page rectangle between the two bands.
Rect GetPrintContentRect(const Rect& pageRect);

// The title, then today's date; the extra text (may be null) in square brackets after it.
void DrawPrintHeader(CPGraphicEnv& env, const Rect& band, ConstPStr title, ConstPStr extra);
// The same with a second extra text (may be null) in its own brackets after the first.
void DrawPrintHeader(CPGraphicEnv& env, const Rect& band, ConstPStr title, ConstPStr extra, ConstPStr second);
// The page's number among the job's pages (across × down); without a job, among 1.
void DrawPrintFooter(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, const Rect& band);
