// A securities operation as a person enters it: the security and its quantity are chosen first,
// then whatever the person does in the form (a label typed, a completion taken, the quantity, the
// date or the state changed) keeps the security, its quantity and its amount, and OK stores them.

#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/VirtualKeys.h"

#include <functional>

using namespace editdialogtest;
using namespace operationdialog;

namespace {

class SecuritiesOperationTest : public OperationDialogTest {
protected:
    SecuritiesOperationTest()
    {
        mGroupe.SetQuantityDecimals(2);
        mAcme = AddTitre("ACME", 100.0, 110.0);
        mBeta = AddTitre("BETA", 200.0, 220.0);
        // What the completion finds: an operation that is no securities operation, and a purchase
        // of another security.
        Seed("Zorro PEA", -50.0, Day(2));
        OperationRecord beta = NewSecurities();
        SetPString(beta.label, P("Achat BETA mars").View());
        beta.titreId = mBeta;
        beta.quantity = 7.0;
        beta.amount = 1400.0;
        beta.date = StoredDate(Day(3));
        int32_t position = 0;
        mCompte.AddOperation(beta, position, false);
    }

    static int32_t Day(int day) { return MakeDate(uint16_t(day), 3, 2026); }

    int16_t AddTitre(const char* name, double buy, double sell)
    {
        Titre titre;
        InitTitre(titre);
        titre.buyPrice = buy;
        titre.sellPrice = sell;
        Str255 text = P(name);
        const int16_t id = mCompte.GetTitresSet().NewUniqueId();
        mCompte.GetTitresSet().AddRecord(id, text, titre, nullptr);
        return id;
    }
    OperationRecord NewSecurities()
    {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, true);
        record.isTitre = 1;
        record.date = StoredDate(Day(10));
        return record;
    }

    int16_t mAcme = 0;
    int16_t mBeta = 0;
};

} // namespace

// Ctrl+N in the register of a securities account: ACME chosen, 3 bought (300,00), then each row's
// steps by real events, then OK. The stored operation is read back from the account.
TEST_F(SecuritiesOperationTest, WhatThePersonDoesAfterChoosingTheSecurityKeepsItsSecurityQuantityAndAmount)
{
    using Steps = std::function<void(port::gui::ScriptedUser&)>;
    // The focus put into a field with its whole text selected, as Tab puts it.
    const auto focus = [](port::gui::ScriptedUser& user, int32_t id, CPDialogTextItem& item) {
        user.Check([id, &item] {
            ActiveWindow().SetFocusControl(id);
            item.SelectAll();
        });
    };
    // Typed into the label: right after the security was chosen the label holds the focus with
    // its whole text selected; after another field, the person comes back to it with Tab.
    const auto typeLabel = [](const char* text) {
        return [text](port::gui::ScriptedUser& user) { user.Type(text); };
    };
    const auto tabToLabel = [this, focus](const char* text) {
        return [this, focus, text](port::gui::ScriptedUser& user) {
            focus(user, kLabel, Dialog().LabelItem);
            user.Type(text);
        };
    };
    const auto quantity = [this](const char* answer) {
        return [this, answer](port::gui::ScriptedUser& user) {
            user.Check([this, answer] { mServices.AnswerText(answer); }).Click(kQuantity).Click(kNumber);
        };
    };
    const auto date = [this, focus](port::gui::ScriptedUser& user) {
        focus(user, kDate, Dialog().DateItem);
        user.Type("12/03/26").Click(kNumber);
    };
    const auto pointe = [](port::gui::ScriptedUser& user) { user.Choose(kStatus, 3).Click(kNumber); };
    const auto leaveLabel = [](port::gui::ScriptedUser& user) { user.Click(kNumber); };
    const auto backspaces = [](port::gui::ScriptedUser& user) {
        for (int i = 0; i < 4; ++i)
            user.Key(port::gui::kKeyBack);
    };
    const struct {
        const char* name;
        std::vector<Steps> steps;
        std::string label;
        double quantity; // signed: a sale below 0
        double amount;
        std::string title; // just before OK
    } cases[] = {
        {"nothing more", {}, "Achat de 3,00 ACME", 3, 300, "Achat de 3,00 ACME"},
        {"a label without candidate", {typeLabel("Xylo")}, "Xylo", 3, 300, "Achat de 3,00 ACME"},
        {"one letter", {typeLabel("Z")}, "Z", 3, 300, "Achat de 3,00 ACME"},
        {"a label typed, then erased", {typeLabel("Zorro"), backspaces}, "Z", 3, 300, "Achat de 3,00 ACME"},
        {"another operation's label taken",
         {typeLabel("Zor"), leaveLabel},
         "Zorro PEA",
         3,
         300,
         "Achat de 3,00 ACME"},
        {"another security's purchase taken",
         {typeLabel("Ach"), leaveLabel},
         "Achat BETA mars",
         3,
         300,
         "Achat de 3,00 ACME"},
        {"a label, then the quantity",
         {typeLabel("Achat ACME mars"), quantity("5")},
         "Achat ACME mars",
         5,
         500,
         "Achat de 5,00 ACME"},
        {"the quantity, then a label",
         {quantity("-2"), tabToLabel("Vente ACME")},
         "Vente ACME",
         -2,
         220,
         "Vente de 2,00 ACME"},
        // The person went to another item first: the label completes no more, it is kept as typed.
        {"the quantity, then a label that would complete",
         {quantity("4"), tabToLabel("Zor"), leaveLabel},
         "Zor",
         4,
         400,
         "Achat de 4,00 ACME"},
        {"the date, then a label", {date, tabToLabel("Xylo")}, "Xylo", 3, 300, "Achat de 3,00 ACME"},
        {"a label, then the date", {typeLabel("Zor"), date}, "Zorro PEA", 3, 300, "Achat de 3,00 ACME"},
        {"pointé, then a label", {pointe, tabToLabel("Xylo")}, "Xylo", 3, 300, "Achat de 3,00 ACME"},
        {"a completion, then pointé",
         {typeLabel("Ach"), leaveLabel, pointe},
         "Achat BETA mars",
         3,
         300,
         "Achat de 3,00 ACME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OperationRecord record = NewSecurities();
        mServices.AnswerText("3");
        mUser.In(106).Hit(CPDialog::kOkId).In(1001);
        for (const Steps& step : c.steps)
            step(mUser);
        std::string title;
        std::string amount;
        mUser
            .Check([&] {
                title = Caption();
                amount = TextOf(Dialog().AmountItem);
            })
            .Click(CPDialog::kOkId);
        ASSERT_TRUE(Run(record, true));
        int32_t position = 0;
        mCompte.AddOperation(record, position, false);
        OperationRecord stored;
        mCompte.GetOperationAt(position, stored);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(stored.isTitre, 1);
        EXPECT_EQ(stored.titreId, mAcme);
        EXPECT_DOUBLE_EQ(stored.quantity, std::fabs(c.quantity));
        EXPECT_DOUBLE_EQ(stored.amount, c.quantity < 0 ? -c.amount : c.amount) << amount;
        EXPECT_EQ(Str255(stored.label).ToUtf8(), c.label);
        mCompte.DeleteOperation(position);
        mDialog.reset();
    }
}

// A securities operation whose security is gone from the account is not stored: OK says so and
// opens the chooser again; the operation is stored with the security chosen.
TEST_F(SecuritiesOperationTest, OkNeverStoresASecuritiesOperationWithoutItsSecurity)
{
    const int16_t gone = AddTitre("GAMMA", 10.0, 11.0);
    OperationRecord record = NewSecurities();
    record.titreId = gone;
    record.quantity = 2.0;
    record.amount = 20.0;
    mCompte.GetTitresSet().RemoveRecordById(gone);
    mServices.AnswerText("6");
    std::string amount;
    mUser.In(1001)
        .Click(CPDialog::kOkId)
        .In(106)
        .Hit(CPDialog::kOkId)
        .In(1001)
        .Check([&] { amount = TextOf(Dialog().AmountItem); })
        .Click(CPDialog::kOkId);
    ASSERT_TRUE(Run(record, false));
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Cette opération sur titres n'a pas de titre : choisissez-le, puis validez à "
                              "nouveau. L'opération n'a pas été enregistrée.");
    EXPECT_EQ(amount, "600,00");
    EXPECT_EQ(record.titreId, mAcme);
    EXPECT_DOUBLE_EQ(record.quantity, 6.0);
    EXPECT_DOUBLE_EQ(record.amount, 600.0);
}
