#pragma once
// The QIF export of three accounts (an account list, then each account's block and its bank
// section): "Courant" and "Livret" in euros with a transfer between them, "Dollars" in dollars.
// Shared by the tests of every path that imports a QIF text into one account.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Read from the statement readers' test data, whichever folder's tests ask.
inline std::string SeveralAccountsQif()
{
    std::filesystem::path folder(VIRELLE_TEST_DATA); // <modules>/<folder>/tests/data
    while (!folder.empty() && folder.filename() != "modules")
        folder = folder.parent_path();
    std::ifstream file(folder / "statements/formats/tests/data/accounts.qif", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The same text with the first account named otherwise, so that it names no account of the test.
inline std::string SeveralAccountsQifRenamed()
{
    std::string text = SeveralAccountsQif();
    for (size_t at = 0; (at = text.find("Courant", at)) != std::string::npos; at += 14)
        text.replace(at, 7, "Compte courant");
    return text;
}
