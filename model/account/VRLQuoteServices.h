#pragma once
// Where the account's securities get their quotes and their information from the Internet: one
// script run for one security at a time. The program installs the real services; without any
// (the headless default) there is none, the account fetches nothing and the securities window
// disables its Internet commands. Tests install VRLScriptedQuoteServices.

#include <cstdint>

class CPStream;
class Str255;
class VRLCompte;
struct Titre;

class VRLQuoteServices {
public:
    virtual ~VRLQuoteServices() = default;

    // The current quote of a security that has an ISIN or a SICOVAM code: true with the price;
    // false with the script's error text (possibly empty) in `error`. `first` tells the script
    // that this is the account's first request; the run's trace goes to `trace` when given.
    virtual bool RetrieveQuote(VRLCompte& account, const Str255& name, const Titre& titre, bool first,
                               double& quote, Str255& error, CPStream* trace) = 0;
    // Runs the security's information script; true when it succeeded, else false with its
    // error text (possibly empty) in `error`.
    virtual bool ShowInfos(VRLCompte& account, const Str255& name, const Titre& titre, Str255& error,
                           CPStream* trace) = 0;
};

// The installed services are not owned; installing null leaves none. Answers the services
// installed before.
VRLQuoteServices* SetQuoteServices(VRLQuoteServices* services);
// None when nothing is installed.
VRLQuoteServices* GetQuoteServices();
