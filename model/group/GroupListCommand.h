#pragma once
// One command over a change of a group list (a category, affectation or payment mode renamed,
// merged into another or removed): the group's own records and what the change writes into its
// open accounts reach their files together, whole or absent at a kill, and the next opening
// finishes or drops the whole change (the storage layer's command journal). Every change of a
// group list that reaches the accounts opens one; scopes nest, the outermost one stores.

class VRLCompte;
class VRLUserPreferences;

class GroupListCommand {
public:
    explicit GroupListCommand(VRLUserPreferences& group);
    ~GroupListCommand();

    GroupListCommand(const GroupListCommand&) = delete;
    GroupListCommand& operator=(const GroupListCommand&) = delete;

private:
    VRLUserPreferences& mGroup;
    // An open account that brackets the command too, for a group whose records hold no command
    // of their own (a group in memory).
    VRLCompte* mCompte = nullptr;
};
