#include "foundation/CPNamedCommand.h"

namespace {

int sDepth = 0;

Str255& Name()
{
    static Str255 name;
    return name;
}

} // namespace

CPNamedCommand::CPNamedCommand(const Str255& name)
{
    if (sDepth++ == 0)
        Name() = name;
}

CPNamedCommand::~CPNamedCommand()
{
    if (--sDepth == 0)
        Name() = Str255();
}

Str255 CPNamedCommand::Current()
{
    return sDepth > 0 ? Name() : Str255();
}
