#pragma once
// Where a service that a higher layer installs is kept: the installed one (not owned), or the
// built-in default when none is.

template <typename Service> class ServiceSlot {
public:
    explicit ServiceSlot(Service& fallback) : mFallback(fallback), mInstalled(&fallback) {}

    // None restores the default. Answers the service installed before (none for the default).
    Service* Install(Service* service)
    {
        Service* previous = mInstalled == &mFallback ? nullptr : mInstalled;
        mInstalled = service != nullptr ? service : &mFallback;
        return previous;
    }
    Service& Get() const { return *mInstalled; }

private:
    Service& mFallback;
    Service* mInstalled;
};
