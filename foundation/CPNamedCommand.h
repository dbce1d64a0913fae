#pragma once
// The name of the command a person runs, as its menu shows it ("Nouvelles opérations", "Annuler
// Effacer"), for as long as it runs: what the storage says when it cannot store the command. The
// undo handler names the actions it runs; a scope inside another keeps the outer one's name.

#include "foundation/Str255.h"

class CPNamedCommand {
public:
    explicit CPNamedCommand(const Str255& name);
    ~CPNamedCommand();
    CPNamedCommand(const CPNamedCommand&) = delete;
    CPNamedCommand& operator=(const CPNamedCommand&) = delete;

    // The name of the command in progress; empty outside every named command.
    static Str255 Current();
};
