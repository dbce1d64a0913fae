#pragma once
// The identity an account file carries in its header (CompteFileHeader::identity): which account
// the file is, whatever it is called or where it lies. The group holds each of its accounts'
// identities beside their file names, so that a file found elsewhere with one of them is a copy.

#include "model/account/AccountRecords.h"

struct CPFileSpec;
class CPFileStream;

// Opens `stream` with `permission` and reads the account file's header from it, the stream left
// open; false when the file is missing or is no account file.
bool ReadCompteFileHeader(CPFileStream& stream, uint8_t permission, CompteFileHeader& header);
// A new identity, drawn at random (never none).
CompteIdentity NewCompteIdentity();
// The identity the account file's header carries; none when the file is missing, is no account
// file or carries none.
CompteIdentity ReadCompteFileIdentity(const CPFileSpec& file);
// Writes `identity` into the header of a closed account file, nothing else of it; false when the
// file is no account file or could not be written. For files the program has just made (a copy
// that is the account itself, an account made from a model) and files without one.
bool WriteCompteFileIdentity(const CPFileSpec& file, const CompteIdentity& identity);
// The same, raising what the file answers; false when the file is no account's.
bool StampCompteFileIdentity(const CPFileSpec& file, const CompteIdentity& identity);
