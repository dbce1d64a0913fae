#pragma once
// Brackets one change of an account that may touch many records: ('CPTE', 19) when it opens,
// ('CPTE', 20) when it ends, normally or while an error unwinds. Scopes do not count: a nested
// scope sends its own pair.

class VRLCompte;

class CompteChangeScope {
public:
    explicit CompteChangeScope(VRLCompte& compte);
    ~CompteChangeScope();

    CompteChangeScope(const CompteChangeScope&) = delete;
    CompteChangeScope& operator=(const CompteChangeScope&) = delete;

private:
    VRLCompte& mCompte;
};
