#pragma once
// Brackets one change of an account that may touch many records: ('CPTE', 19) when it opens,
// ('CPTE', 20) when it ends, normally or while an error unwinds. Scopes do not count: a nested
// scope sends its own pair. Each is also a command scope.

class VRLCompte;

// Brackets one command of the person (a register command, its undo or redo): what it writes into
// the files of the accounts it changes reaches them whole or not at all, when the outermost
// command scope of the program ends (`VRLCompte::BeginCommand` / `EndCommand`). No message.
class CompteCommandScope {
public:
    explicit CompteCommandScope(VRLCompte& compte);
    ~CompteCommandScope();

    CompteCommandScope(const CompteCommandScope&) = delete;
    CompteCommandScope& operator=(const CompteCommandScope&) = delete;

private:
    VRLCompte& mCompte;
};

class CompteChangeScope {
public:
    explicit CompteChangeScope(VRLCompte& compte);
    ~CompteChangeScope();

    CompteChangeScope(const CompteChangeScope&) = delete;
    CompteChangeScope& operator=(const CompteChangeScope&) = delete;

private:
    CompteCommandScope mCommand;
    VRLCompte& mCompte;
};
