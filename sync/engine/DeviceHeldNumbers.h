#pragma once
// What each handheld set up for the sync may hold of the accounts' operation numbers, and the one
// rule over all of them that says which deleted numbers no handheld can hold any more.

#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"

#include <cstdint>
#include <vector>

// As a device's last sync left it ("<device>.HLD" beside its settings, replaced whole): the
// accounts its data file held, by their files' identities (`anyCompte` when one could not be
// told: it may be any account), and every desktop number the file named. A device without the
// file (never synchronised by this version) may hold any number of any account.
struct DeviceHeldNumbers {
    std::vector<CompteIdentity> comptes;
    bool anyCompte = false;
    std::vector<uint16_t> numbers;
};

bool WriteDeviceHeldNumbers(uint16_t platform, ConstPStr deviceName, const DeviceHeldNumbers& held);
// False when the device kept no readable record.
bool ReadDeviceHeldNumbers(uint16_t platform, ConstPStr deviceName, DeviceHeldNumbers& held);

// The numbers of the account (its file's identity) that a handheld set up may hold: false when
// one may hold any of them (a device without a record, an account without identity), else
// `held` by number, the union over every device set up but `except` (the device a run is
// synchronising, whose data file the run holds: it knows better). No device set up: none.
struct DeviceName {
    uint16_t platform = 0;
    ConstPStr name = nullptr;
};
bool NumbersHandheldsMayHold(const CompteIdentity& compte, std::vector<bool>& held, DeviceName except = {});
