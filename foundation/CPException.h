#pragma once
// The one error object of the system: a code and a message ready to show. Code 0 means the
// error was already shown, 1 that the message is shown alone, any other code is shown as
// "Erreur : " + code + ", " + message (see ReportException).

#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <string_view>

constexpr int16_t kErrorTextList = 258;  // the library's error texts
constexpr int16_t kTextGeneralError = 1; // 25801 "Une erreur est intervenue !"
constexpr int16_t kTextMemoryError = 2;  // 25802 "Une erreur de mémoire est intervenue !"
constexpr int16_t kTextFileError = 3;    // 25803
constexpr int16_t kTextDateError = 9;    // 25809 "Date incorrecte !"
constexpr int16_t kTextAmountError = 11; // 25811 "Montant incorrect !"
constexpr int16_t kTextPrintError = 14;  // 25814 "Erreur durant l'impression !"

constexpr int32_t kExceptionSilent = 0;   // already shown: nothing more is shown
constexpr int32_t kExceptionMessage = 1;  // the message says everything
constexpr int32_t kExceptionNoObject = 2; // an object could not be created
constexpr int32_t kExceptionNoMemory = 3; // a memory block could not be created
constexpr int32_t kExceptionBadIndex = 7; // an array index outside 1 ... count

class CPException {
public:
    explicit CPException(int32_t code);
    CPException(int32_t code, int16_t list, int16_t index);
    explicit CPException(ConstPStr message);
    CPException(int16_t list, int16_t index);
    CPException(const CPException&) = default;
    CPException& operator=(const CPException&) = default;
    // Polymorphic: a failure of a kind of its own (CPFileFailure) is told apart where it is said.
    virtual ~CPException() = default;

    int32_t GetCode() const { return mCode; }
    ConstPStr GetMessage() const { return mMessage; }
    std::string_view MessageView() const { return PStringView(mMessage); }

private:
    int32_t mCode;
    uint8_t mMessage[kPStringMax + 1];
};

// A change its storage took whole into its file's journal though the file refused its place: the
// change is the file's, written in place by the next opening. Raised once the change is made in
// memory, so that whoever holds it (a set's order, its listeners) takes it as made before the
// refusal is said as a change kept.
class CPChangeKept : public CPException {
public:
    using CPException::CPException;
};
