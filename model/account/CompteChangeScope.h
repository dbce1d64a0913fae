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

// The bracket of `CompteCommandScope` for a holder that opens it in one call and ends it in
// another (a record set's removal through its document's references). Each begin is followed by
// one end.
void BeginCompteCommand(VRLCompte& compte);
void EndCompteCommand(VRLCompte& compte);

// Inside a command of the person made of several steps that each show their change done (the
// operations of Ctrl+N entered one after the other, one Annuler for them all): stores what the
// program's command wrote so far, as the end of its outermost scope would, and the command goes
// on, so that a step shown done survives a kill. Only while one command scope is open: inside an
// outer one nothing is stored before that one ends. A store that failed (said) raises the silent
// code, so that the command's run ends there.
void StoreCompteCommandSoFar(VRLCompte& compte);
// Inside a command of the person that has written nothing yet (an entry's dialog just confirmed):
// an account whose store waits for its disk tries it again, as a command's begin does, so that
// the entry goes in as soon as the disk takes writes. Only while one command scope is open.
void TryWaitingCompteStore(VRLCompte& compte);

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
