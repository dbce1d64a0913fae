// Cheque numbering of the account's cheque books: the next piece number of a book or of a
// payment mode, the index of a piece number in a book, the use of a number and the restart of
// a book at a number typed by the user.

#include "foundation/CPDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr size_t kPieceWidth = 7;
constexpr int16_t kCompteMessagesList = 353;
constexpr int16_t kTextChequierTermine = 5; // 35305
constexpr int16_t kRecordNamesList = 429;
constexpr int16_t kTextChequeEpuise = 40; // 42940 "???????"

// The first byte of the prefix is its length, capped here to the characters the field can hold so
// that the view never runs past it. The view points into `book`, which must outlive it.
std::string_view PrefixOf(const Chequier& book)
{
    const size_t length = std::min<size_t>(book.prefix[0], sizeof book.prefix - 1);
    return {reinterpret_cast<const char*>(book.prefix + 1), length};
}

// The characters of a piece number after the book's prefix length.
std::string_view NumberPart(const Chequier& book, const Str255& piece)
{
    const std::string_view text = piece.View();
    // The prefix is skipped by its length only, its characters are not compared; a piece no longer
    // than the prefix gives an empty part.
    const size_t skip = PrefixOf(book).size();
    return skip < text.size() ? text.substr(skip) : std::string_view();
}

bool ReadChequier(VRLCompte& compte, int16_t id, Chequier& book)
{
    return id != 0 && compte.GetChequiersSet().ReadRecordIfExists(id, book);
}

} // namespace

// A book used up still answers true, with the text of list 429 in place of a number; false means
// that no such book could be read.
bool VRLCompte::NextChequeNumber(int16_t chequierId, Str255& piece)
{
    Chequier book;
    if (!ReadChequier(*this, chequierId, book))
        return false;
    std::string text;
    // Offsets count from 1: with a first number of 100 and 25 cheques, offset 25 gives 124, the
    // last one, and offset 26 means the book is used up.
    if (book.nextOffset > book.count) {
        text = std::string(Str255::FromStringTable(kRecordNamesList, kTextChequeEpuise).View());
    } else {
        text = std::to_string(int32_t(uint32_t(book.firstNumber) + uint32_t(book.nextOffset) - 1u));
        if (text.size() < kPieceWidth)
            text.insert(0, kPieceWidth - text.size(), '0');
    }
    const std::string_view prefix = PrefixOf(book);
    // The prefix replaces the leading characters instead of being put before them, so the width
    // stays the same: 42 becomes "0000042", then "AB00042" with the prefix "AB".
    for (size_t i = 0; i < prefix.size() && i < text.size(); ++i)
        text[i] = prefix[i];
    piece = Str255::FromBytes(std::string_view(text).substr(0, kPieceWidth));
    return true;
}

bool VRLCompte::NextChequeNumberForMode(int16_t modeId, int16_t& chequierId, Str255& piece)
{
    Mode mode;
    if (modeId == 0 || !GetModesSet().ReadRecordIfExists(modeId, mode))
        return false;
    int16_t chosen = mode.chequierId;
    // The mode's own book comes first; the user is asked to choose one only when the mode has none
    // and its `chequierAtEntry` is set.
    if (chosen == 0) {
        if (mode.chequierAtEntry == 0 || !GetEditDialogServices().ChooseChequier(*this, chosen) ||
            chosen == 0)
            return false;
    }
    chequierId = chosen;
    return NextChequeNumber(chosen, piece);
}

bool VRLCompte::GetChequeIndex(int16_t chequierId, const Str255& piece, int16_t* index)
{
    Chequier book;
    if (!ReadChequier(*this, chequierId, book))
        return false;
    const std::string_view digits = NumberPart(book, piece);
    int64_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    // The sum is made in 64 bits so that a high first number cannot overflow. With a first number
    // of 100 and 25 cheques, 100 to 124 are accepted, as index 1 to 25.
    if (number < book.firstNumber || number >= int64_t(book.firstNumber) + book.count)
        return false;
    if (index != nullptr)
        *index = int16_t(number - book.firstNumber + 1);
    return true;
}

void VRLCompte::UseChequeNumber(int16_t chequierId, const Str255& piece)
{
    Chequier book;
    int16_t index = 0;
    if (!ReadChequier(*this, chequierId, book) || !GetChequeIndex(chequierId, piece, &index))
        return;
    VRLCompteChequiersSet& chequiers = GetChequiersSet();
    Str255 name;
    chequiers.GetName(chequierId, name);
    // The book goes on from the number just used, even when that lies before the former next one:
    // index 11 makes 12 the next offset.
    book.nextOffset = int16_t(index + 1);
    if (book.nextOffset > book.count) {
        Str255 question = Str255::FromStringTable(kCompteMessagesList, kTextChequierTermine);
        ReplacePlaceholder(question.GetPtr(), 1, name.GetPtr());
        if (AskYesNo(question)) {
            // The dialog works on a copy, so a cancelled edit still leaves `book` with its
            // advanced offset for the write below.
            Chequier edited = book;
            if (GetEditDialogServices().EditChequier(name, edited)) {
                chequiers.RenameRecord(chequierId, name);
                book = edited;
            }
        }
    }
    chequiers.WriteRecord(chequierId, book);
}

bool VRLCompte::RestartChequier(int16_t chequierId, const Str255& piece)
{
    Chequier book;
    if (!ReadChequier(*this, chequierId, book))
        return false;
    VRLCompteChequiersSet& chequiers = GetChequiersSet();
    Str255 name;
    chequiers.GetName(chequierId, name);
    int64_t number = 0;
    for (char c : NumberPart(book, piece)) {
        // Characters other than digits are skipped, and digits are no longer taken once the number
        // reaches INT32_MAX / 10, so that the result always fits the 32-bit first number.
        if (c >= '0' && c <= '9' && number < INT32_MAX / 10)
            number = number * 10 + (c - '0');
    }
    Chequier edited = book;
    edited.firstNumber = int32_t(number);
    // The typed number becomes the book's first cheque and counts as used: after a restart at
    // 1234, offset 2 proposes 1235.
    edited.nextOffset = 2;
    if (!GetEditDialogServices().EditChequier(name, edited))
        return false;
    chequiers.RenameRecord(chequierId, name);
    chequiers.WriteRecord(chequierId, edited);
    return true;
}
