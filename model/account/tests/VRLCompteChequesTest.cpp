/*
 * Checks how an account numbers cheques from its cheque books: forming the next number, finding a
 * typed number in a book, moving the book on as numbers are used, and restarting it. The tests
 * store books and modes in the account's sets and refer to them by id. Dialogs are answered by two
 * scripted services that live in the fixture, so an answer has to be set before the call that asks
 * for it. Using a number changes the stored book, and later calls in the same test depend on that.
 */
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The cheque-book dialogs: a choice and the book dialog, each answered once as scripted.
class ChequierDialogs : public VRLEditDialogServices {
public:
    // Installs itself as the current dialog services and remembers the former ones, which the
    // destructor puts back; such objects must therefore be destroyed in reverse order of creation.
    ChequierDialogs() { mPrevious = SetEditDialogServices(this); }
    ~ChequierDialogs() override { SetEditDialogServices(mPrevious); }

    bool ChooseChequier(VRLCompte&, int16_t& chequierId) override
    {
        ++mChoices;
        if (mChosen == 0)
            return false;
        chequierId = mChosen;
        return true;
    }
    bool EditChequier(Str255& name, Chequier& record) override
    {
        // Noted before the answer is given, so that a cancelled dialog still shows what it was
        // offered.
        mShown = record;
        if (!mValidate)
            return false;
        // Validating changes the name alone; the record goes back as it was proposed.
        name = Str255::FromUtf8("Renouvelé");
        return true;
    }

    int16_t mChosen = 0;
    int mChoices = 0;
    bool mValidate = false;
    std::optional<Chequier> mShown;

private:
    VRLEditDialogServices* mPrevious = nullptr;
};

class Cheques : public ::testing::Test {
protected:
    Cheques() { mCompte.Initialise(false); }

    // The next offset keeps its default, with which the book hands out its first number.
    int16_t AddBook(int16_t id, const char* prefix, int32_t first, int16_t count = 50)
    {
        Chequier book;
        SetPString(book.prefix, prefix);
        book.firstNumber = first;
        book.count = count;
        Str255 name = Str255::FromUtf8("Chéquier " + std::to_string(id));
        mCompte.GetChequiersSet().AddRecord(id, name, book, nullptr);
        return id;
    }
    std::string Next(int16_t id)
    {
        Str255 piece;
        return mCompte.NextChequeNumber(id, piece) ? std::string(piece.View()) : "<none>";
    }
    Chequier Book(int16_t id)
    {
        Chequier book;
        mCompte.GetChequiersSet().ReadRecord(id, book);
        return book;
    }

    CPScriptedDialogServices mDialogs;
    ChequierDialogs mEditDialogs;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

TEST_F(Cheques, NextNumberCarriesThePrefixOverSevenCharacters)
{
    // The expected texts fit a number padded with zeros to seven digits, its leading characters
    // replaced by the prefix, then cut to seven: 42 becomes 0000042, then AB00042. In the same way
    // 12345678 loses its last digit, and 1000000 under CH loses its leading 1.
    AddBook(1, "", 1000000);
    AddBook(2, "AB", 42);
    AddBook(3, "", 12345678);
    AddBook(4, "CH", 1000000);
    EXPECT_EQ(Next(1), "1000000");
    EXPECT_EQ(Next(2), "AB00042");
    EXPECT_EQ(Next(3), "1234567");
    EXPECT_EQ(Next(4), "CH00000");
    EXPECT_EQ(Next(0), "<none>");
    EXPECT_EQ(Next(9), "<none>");

    int16_t index = 0;
    // CH00000 reads back as 0, below the book's first number 1000000, so the book does not
    // recognise the number it gave.
    EXPECT_FALSE(mCompte.GetChequeIndex(4, Str255::FromUtf8("CH00000"), &index));
    AddBook(5, "CH", 100);
    EXPECT_EQ(Next(5), "CH00100");
    // The index counts from 1: 100 is the first cheque, 101 the second.
    ASSERT_TRUE(mCompte.GetChequeIndex(5, Str255::FromUtf8("CH00101"), &index));
    EXPECT_EQ(index, 2);
    // Refused in turn: a letter among the digits, a number just below the book, and one just past
    // its 50 cheques, which end at 1000049.
    EXPECT_FALSE(mCompte.GetChequeIndex(1, Str255::FromUtf8("10000A1"), &index));
    EXPECT_FALSE(mCompte.GetChequeIndex(1, Str255::FromUtf8("0999999"), &index));
    EXPECT_FALSE(mCompte.GetChequeIndex(1, Str255::FromUtf8("1000050"), &index));
}

TEST_F(Cheques, UsingNumbersMovesTheBookAndItsLastOneAsksOnce)
{
    // Three cheques run from 1000000 to 1000002. Using the last one ends the book even though
    // 1000001 was never used.
    AddBook(1, "", 1000000, 3);
    mCompte.UseChequeNumber(1, Str255::FromUtf8("1000000"));
    EXPECT_EQ(Next(1), "1000001");
    mCompte.UseChequeNumber(1, Str255::FromUtf8("0999999"));
    EXPECT_EQ(Next(1), "1000001");
    EXPECT_TRUE(mDialogs.Calls().empty());

    mDialogs.AnswerNo();
    mCompte.UseChequeNumber(1, Str255::FromUtf8("1000002"));
    ASSERT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
    EXPECT_EQ(mDialogs.Calls()[0].text,
              "Le chéquier Chéquier 1 est terminé, souhaitez-vous saisir un nouveau chéquier ?");
    // A finished book still answers, with question marks in place of the digits and its prefix
    // kept.
    EXPECT_EQ(Next(1), "???????");

    AddBook(2, "AB", 1, 1);
    mDialogs.AnswerNo();
    mCompte.UseChequeNumber(2, Str255::FromUtf8("AB00001"));
    EXPECT_EQ(Next(2), "AB?????");
}

TEST_F(Cheques, ModeGivesItsBookOrTheOneChosenAtEntry)
{
    AddBook(1, "", 500);
    Mode withBook;
    withBook.chequierId = 1;
    Mode atEntry;
    atEntry.chequierAtEntry = 1;
    Mode without;
    Str255 name = Str255::FromUtf8("Chèque");
    mCompte.GetModesSet().AddRecord(1, name, withBook, nullptr);
    name = Str255::FromUtf8("Chèque au choix");
    mCompte.GetModesSet().AddRecord(2, name, atEntry, nullptr);
    name = Str255::FromUtf8("Espèces");
    mCompte.GetModesSet().AddRecord(3, name, without, nullptr);

    int16_t book = 0;
    Str255 piece;
    ASSERT_TRUE(mCompte.NextChequeNumberForMode(1, book, piece));
    EXPECT_EQ(book, 1);
    EXPECT_EQ(piece.View(), "0000500");
    EXPECT_FALSE(mCompte.NextChequeNumberForMode(3, book, piece));
    EXPECT_FALSE(mCompte.NextChequeNumberForMode(2, book, piece)); // choice cancelled
    // One choice so far: neither the mode with its own book nor the one without any opened the
    // dialog.
    EXPECT_EQ(mEditDialogs.mChoices, 1);
    mEditDialogs.mChosen = 1;
    // Reset so that the 1 expected below can come from the dialog alone.
    book = 0;
    EXPECT_TRUE(mCompte.NextChequeNumberForMode(2, book, piece));
    EXPECT_EQ(book, 1);
    EXPECT_FALSE(mCompte.NextChequeNumberForMode(9, book, piece));
}

TEST_F(Cheques, RestartProposesTheTypedNumberAndKeepsTheBookWhenCancelled)
{
    AddBook(1, "AB", 42);
    EXPECT_FALSE(mCompte.RestartChequier(1, Str255::FromUtf8("AB1234")));
    ASSERT_TRUE(mEditDialogs.mShown.has_value());
    EXPECT_EQ(+mEditDialogs.mShown->firstNumber, 1234);
    // The typed number counts as already used: the proposal starts at 1234 and its next cheque is
    // the second, which gives AB01235 once validated.
    EXPECT_EQ(+mEditDialogs.mShown->nextOffset, 2);
    EXPECT_EQ(Book(1).firstNumber, 42);

    mEditDialogs.mValidate = true;
    ASSERT_TRUE(mCompte.RestartChequier(1, Str255::FromUtf8("AB1234")));
    EXPECT_EQ(Next(1), "AB01235");
    Str255 renamed;
    EXPECT_EQ(mCompte.GetChequiersSet().GetName(1, renamed).ToUtf8(), "Renouvelé");
}

} // namespace
