#pragma once
// The pages of the account windows: the account's name and the date in the header band, the
// page number in the footer band, and the window's content (a table or a text) between them.

#include "foundation/Rect.h"

#include <cstdint>

class CPPrintDoc;
class CPPrintPage;
class CPPrintable;
class Str255;
class VRLCompte;
class VRLModule;
struct CPGraphicEnv;

// The pages of `body` (none: one page) on the page less its two bands.
void CountAccountPages(CPPrintable* body, Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst);
// `shown` (null for a page without amounts) names in the header the currency it shows its
// amounts in, when that is not the one they are kept in (VRLModule::PrintedDeviseNote).
void DrawAccountPage(VRLCompte& account, VRLModule* shown, CPPrintable* body, CPPrintDoc* job,
                     CPPrintPage* page, CPGraphicEnv& env, Rect pageRect);
// The same page with `title` in the header band.
void DrawTitledPage(const Str255& title, VRLModule* shown, CPPrintable* body, CPPrintDoc* job,
                    CPPrintPage* page, CPGraphicEnv& env, Rect pageRect);
