#include "port/gui/GuiApplication.h"

#include <QApplication>

namespace port::gui {

void EnsureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "virelle";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace port::gui
