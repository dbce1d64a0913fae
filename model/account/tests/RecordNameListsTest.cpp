// Lists of record names joined by "," in one text: names holding "," survive, a piece that names
// nothing is passed over, and a list longer than a text keeps only whole names.

#include "model/account/RecordNameLists.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/TransferTextFixture.h"

namespace {

class RecordNameListsTest : public TransferTextTest {
protected:
    int16_t Add(const std::string& name)
    {
        Str255 text = Str255::FromUtf8(name);
        Categorie category;
        // Ids are handed out by hand from 1, so 0 and 99 below name nothing.
        const int16_t id = ++mLastId;
        mCompte.GetCategoriesSet().AddRecord(id, text, &category, int32_t(sizeof category), nullptr);
        return id;
    }

    int16_t mLastId = 0;
};

} // namespace

TEST_F(RecordNameListsTest, NamesWithCommasReadBackAndUnknownPiecesArePassedOver)
{
    CPResourceSet& names = mCompte.GetCategoriesSet();
    const int16_t a = Add("a");
    const int16_t b = Add("b");
    const int16_t eau = Add("Eau, gaz");
    const int16_t eauSeule = Add("Eau");
    struct Case {
        const char* text;
        std::vector<int16_t> ids;
    };
    // With both "Eau" and "Eau, gaz" in the set, the text "Eau, gaz,a" yields the name holding the
    // comma, while "Eau,a" still finds the shorter one. Empty pieces are skipped like unknown
    // ones.
    for (const Case& c : {Case{"a,x,b", {a, b}}, Case{"Eau, gaz,a", {eau, a}}, Case{"Eau,a", {eauSeule, a}},
                          Case{"x,,b,", {b}}, Case{"", {}}}) {
        EXPECT_EQ(SplitRecordNames(names, c.text), c.ids) << c.text;
    }
    // Ids 0 and 99 have no record, so they leave neither a name nor a stray comma.
    const std::vector<int16_t> listed = {eau, a, 0, 99, b};
    EXPECT_EQ(JoinRecordNames(names, listed), "Eau, gaz,a,b");
}

TEST_F(RecordNameListsTest, LongListsKeepWholeNamesOnly)
{
    std::vector<int16_t> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(Add(std::string(40, char('a' + i))));
    const std::string text = JoinRecordNames(mCompte.GetCategoriesSet(), ids);
    // Six names and five commas take 245 bytes; a seventh would need 286, more than the 255 a
    // Str255 holds, so it is left out whole.
    EXPECT_EQ(text.size(), 6u * 40 + 5);
    EXPECT_EQ(SplitRecordNames(mCompte.GetCategoriesSet(), text),
              std::vector<int16_t>(ids.begin(), ids.begin() + 6));
}
