#pragma once
// The item of a single-line edit field holding free text, the base of the typed fields (date,
// integer, number). The text lives in the control; it passes unchanged, without conversion.

#include "ui/dialogs/CPDialogItem.h"

class Str255;

// The texts of the edit fields' checks.
constexpr int16_t kEditTextList = 259;
constexpr int16_t kTextRequired = 1;          // 25901 "Cette zone de texte est obligatoire."
constexpr int16_t kTextDateRequired = 2;      // 25902 "La date doit être saisie."
constexpr int16_t kTextDateInvalid = 3;       // 25903 "La date est incorrecte."
constexpr int16_t kTextDateNull = 4;          // 25904 "La date ne peut être nulle."
constexpr int16_t kTextDateMinimum = 5;       // 25905 "La date doit être supérieure ou égale au "
constexpr int16_t kTextDateMaximum = 6;       // 25906 "La date doit être inférieure ou égale au "
constexpr int16_t kTextValueNull = 7;         // 25907 "Cette valeur ne peut être nulle."
constexpr int16_t kTextRangeStart = 8;        // 25908 "Cette valeur doit être comprise entre "
constexpr int16_t kTextRangeAnd = 9;          // 25909 " et "
constexpr int16_t kTextRangeEnd = 10;         // 25910 "."
constexpr int16_t kTextStrictlyPositive = 11; // 25911
constexpr int16_t kTextPositiveOrNull = 12;   // 25912
constexpr int16_t kTextNumberInvalid = 13;    // 25913 "Ce nombre est incorrect."

class CPDialogTextItem : public CPDialogItem {
public:
    static constexpr int16_t kMaxLength = 255;

    CPDialogTextItem(CPDialog* dialog, int32_t controlId);
    CPDialogTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll,
                     int16_t maxLength = kMaxLength);
    CPDialogTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll, bool required,
                     int16_t maxLength);

    // At most 254 characters of the field, cut to the maximum length.
    void GetText(Str255& text) const;
    // Clears the changed flag.
    void SetText(const Str255& text);
    bool GetSelection(int16_t& start, int16_t& end) const;
    void GetSelectedText(Str255& text) const;
    void ReplaceSelection(const Str255& text);
    void ReplaceSelection(uint8_t character);
    // Gives the field the focus, then selects; an end past the text selects to its end.
    void SetSelection(int16_t start, int16_t end);
    void SelectAll();
    // The field takes no more than the maximum length while typing or pasting, where a form
    // would otherwise keep fewer characters than it shows. A field built with a maximum below
    // kMaxLength does so from the start.
    void LimitTypingToMaximum();
    virtual bool SetRequired(bool required);
    bool IsRequired() const { return mRequired; }

    // A disabled field is greyed and takes no keys; its text stays.
    void SetEnabled(bool enabled) override;
    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
    bool Validate(Str255& message) override;

protected:
    // Refuses a key: a beep, and the control never sees it.
    static bool RefuseKey();
    // The text check of every field: a required field must hold more than blanks.
    bool ValidateText(Str255& message) const;
    // Appends a part of a message, cut to what still fits in 255 characters.
    static void AppendPart(Str255& message, const Str255& part);

    int16_t mMaxLength = kMaxLength;
    bool mRequired = false;
};
