/*
 * Binds three text items to the contact's Pascal-string fields, lets the shared RunHitLoop run the
 * dialog, and stores the texts back in the lambda handed to it. Until that lambda runs the contact
 * is only read, so a dialog that ends without it leaves the entry as it was.
 */
#include "modules/editdialogs/EditContactDialog.h"

#include "model/account/AccountRecords.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <cstdint>

namespace {

constexpr int32_t kContactTemplateId = 1013;
constexpr int32_t kContactName = 4;
constexpr int32_t kFunction = 6;
constexpr int32_t kTelephone = 8;

} // namespace

bool EditContactDialog(BankContact& contact)
{
    CPDialog dialog(kContactTemplateId);
    // The function field takes the focus: it is bound first, with its text selected.
    CPDialogTextItem functionItem(&dialog, kFunction, PStringOf(contact.function, sizeof contact.function),
                                  true, int16_t(sizeof contact.function - 1));
    // The limit is the field's size less one for its length byte: a 32-byte array would take 31
    // characters.
    CPDialogTextItem nameItem(&dialog, kContactName, PStringOf(contact.name, sizeof contact.name), false,
                              int16_t(sizeof contact.name - 1));
    CPDialogTextItem telephoneItem(&dialog, kTelephone,
                                   PStringOf(contact.telephone, sizeof contact.telephone), false,
                                   int16_t(sizeof contact.telephone - 1));
    dialog.Show();
    return RunHitLoop(dialog, [&] {
        StoreText(functionItem, contact.function, sizeof contact.function);
        StoreText(nameItem, contact.name, sizeof contact.name);
        StoreText(telephoneItem, contact.telephone, sizeof contact.telephone);
    });
}
