/*
 * Checks the bank label rule dialog, template 1025, whose single record name is edited as two
 * fields, the start (control 4) and a further word (control 6), joined by a backslash. Some tests
 * call the dialog service directly through Edit(), others go through the account's rule set, which
 * runs the same dialog and adds the check against other rules' names. In both, the script is
 * queued on mUser before the call.
 */
#include "model/account/AccountResourceSets.h"
#include "modules/editdialogs/tests/ListDialogFixture.h"

using namespace listdialogtest;

namespace {

class BankLabelDialogTest : public ListDialogTest {
protected:
    bool Edit(Str255& name, LibelleTelematique& record)
    {
        return GetEditDialogServices().EditLibelleTelematique(mCompte, name, record);
    }
    // Stores a rule straight into the set, with no dialog and therefore no script to queue. The
    // returned id is what ModifyRecord needs later.
    int16_t AddRule(const char* name)
    {
        Str255 recordName = P(name);
        const int16_t id = mCompte.GetLibellesSet().NewUniqueId();
        mCompte.GetLibellesSet().AddRecord(id, recordName, LibelleTelematique{}, nullptr);
        return id;
    }
};

} // namespace

TEST_F(BankLabelDialogTest, TheNameSplitsAtItsFirstBackslash)
{
    struct Case {
        const char* name;
        const char* start;
        const char* word;
        const char* back;
    };
    // The separator is written back even when the word is empty, so "A" returns as "A\". Later
    // backslashes belong to the word: "A\B\C" gives "A" and "B\C".
    const Case cases[] = {
        {"A\\B", "A", "B", "A\\B"},
        {"A", "A", "", "A\\"},
        {"A\\B\\C", "A", "B\\C", "A\\B\\C"},
    };
    for (const Case& c : cases) {
        std::string start;
        std::string word;
        mUser.In(1025)
            .Check([&] {
                start = ControlText(4);
                word = ControlText(6);
            })
            .Hit(kOk);
        LibelleTelematique record;
        Str255 name = P(c.name);
        ASSERT_TRUE(Edit(name, record)) << c.name;
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(name.ToUtf8(), c.back);
    }

    // Without a start the name is refused.
    mServices.ClearCalls();
    mUser.In(1025).Hit(kOk).Hit(kCancel);
    LibelleTelematique record;
    // Splitting this leaves an empty start and "B" as the word; a word alone does not make a valid
    // name.
    Str255 name = P("\\B");
    EXPECT_FALSE(Edit(name, record));
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Cette zone de texte est obligatoire.");
}

TEST_F(BankLabelDialogTest, TheNameKeepsWithinWhatARecordNameHolds)
{
    mUser.In(1025)
        .Check([] {
            ActiveWindow().SetControlText(4, std::string(90, 'a'));
            ActiveWindow().SetControlText(6, std::string(20, 'b'));
        })
        .Hit(kOk);
    LibelleTelematique record;
    Str255 name = P("X");
    ASSERT_TRUE(Edit(name, record));
    // The start is kept whole and the word is cut: 90 + 1 + 8 = 99 characters, so 12 of the 20
    // typed are dropped.
    EXPECT_EQ(name.ToUtf8(), std::string(90, 'a') + "\\" + std::string(8, 'b'));
}

TEST_F(BankLabelDialogTest, MonthsShowTheirEntryAndReadBack)
{
    struct Case {
        int16_t month;
        const char* shown;
    };
    // The relative months are stored here as -2 to 0, one higher than the month selector's own
    // codes -3 to -1. The value 13 shows an empty choice and must still be stored back as 13.
    const Case cases[] = {{-2, "Mois précédent"}, {-1, "Mois courant"}, {0, "Mois suivant"},
                          {1, "Janvier"},         {12, "Décembre"},     {13, ""}};
    for (const Case& c : cases) {
        std::string shown;
        mUser.In(1025).Check([&] { shown = Choice(14); }).Hit(kOk);
        LibelleTelematique record;
        record.monthRule = c.month;
        // Distinct non-zero values, so that a field cleared or swapped on the way through OK is
        // noticed.
        record.pointed = 7;
        record.pad263 = 8;
        record.tiersId = 9;
        record.affaireId = 10;
        record.modeId = 33; // no such mode
        Str255 name = P("A\\B");
        ASSERT_TRUE(Edit(name, record));
        EXPECT_EQ(shown, c.shown) << c.month;
        EXPECT_EQ(record.monthRule, c.month);
        EXPECT_EQ(record.pointed, 7);
        EXPECT_EQ(record.pad263, 8);
        EXPECT_EQ(record.tiersId, 9);
        EXPECT_EQ(record.affaireId, 10);
        // Unlike the other ids, a mode that does not exist is reset to 0 instead of being carried
        // along.
        EXPECT_EQ(record.modeId, 0);
    }
}

TEST_F(BankLabelDialogTest, AnotherRulesNameIsRefusedAndNothingStored)
{
    AddRule("EDF\\Facture");
    const int16_t gaz = AddRule("GDF\\Facture");
    mServices.ClearCalls();
    // Changing the start from GDF to EDF gives "EDF\Facture", the name of the first rule. The
    // refusal keeps the dialog open, and Escape closes it.
    mUser.In(1025).Check([] { ActiveWindow().SetControlText(4, "EDF"); }).Hit(kOk).Key(port::gui::kKeyEscape);
    Str255 name = P("GDF\\Facture");
    EXPECT_FALSE(mCompte.GetLibellesSet().ModifyRecord(gaz, name, nullptr));
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Une autre règle porte déjà ce libellé bancaire.");
    Str255 stored;
    EXPECT_EQ(mCompte.GetLibellesSet().GetName(gaz, stored).ToUtf8(), "GDF\\Facture");

    // Its own name is no other rule's.
    mUser.In(1025).Hit(kOk);
    // The duplicate check has to leave out the record being edited, or no rule could be confirmed
    // without renaming it.
    EXPECT_TRUE(mCompte.GetLibellesSet().ModifyRecord(gaz, name, nullptr));
}
