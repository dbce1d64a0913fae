#pragma once
// A report's printed page: the window's title (with the report's period where it has one) in
// the header band, the table's part of the page between the bands, "Page ^1/^2" in the footer.

#include "foundation/Rect.h"

class CPPrintDoc;
class CPPrintPage;
class CPTableView;
class VRLModule;
struct CPGraphicEnv;

void DrawReportWindowPage(VRLModule& module, CPTableView* view, CPPrintDoc* job, CPPrintPage* page,
                          CPGraphicEnv& env, Rect pageRect);
