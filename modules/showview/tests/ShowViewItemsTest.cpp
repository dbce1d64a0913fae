/*
 * Runs small scripts through a page and checks what its picture, text and list items leave behind:
 * frames, entries, variables and the draw calls kept by the view's recording context. Files that a
 * script names are written before Run, because Run executes the script at once. Recorded calls
 * pile up until ClearCalls, so a test that counts only a later Draw clears them first. Rect holds
 * top, left, bottom, right in that order. The first and last tests need no script and call the
 * file class and the opening function directly.
 */
#include "ShowViewTestSupport.h"

#include "foundation/MacWinText.h"
#include "modules/showview/CPShowViewListItem.h"
#include "modules/showview/ShowViewShell.h"
#include "modules/showview/ShowViewSourceFile.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PictureBytes.h"
#include "port/sys/Shell.h"

#include <filesystem>
#include <random>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Collects the first argument of each copy, its left edge, in recorded order, so a comparison
// checks the drawing order as well as the positions.
std::vector<int32_t> Lefts(const std::vector<port::gui::DrawCall>& copies)
{
    std::vector<int32_t> lefts;
    for (const auto& call : copies)
        lefts.push_back(call.args[0]);
    return lefts;
}

TEST_F(ShowViewTest, PicturesLoadWithinBoundsAndGiveTheirSizeInHundredthsOfAMillimetre)
{
    // 100 x 50 mm at 10,000 dots per metre: 1000 x 500 pixels.
    Make("grand.bmp", MakeBmp(1000, 500, 10000));
    Make("vide.bmp", "");
    // Thirty bytes end inside the BMP's 40-byte info header, which starts at offset 14: width and
    // height are there, the rest is cut off.
    Make("abime.bmp", MakeBmp(10, 10).substr(0, 30));
    Make("texte.bmp", std::string(5000, 'x'));
    ShowViewSourceFile big(ScriptLocation(Folder()), S("grand.bmp").GetPtr());
    Rect frame{1, 1, 1, 1};
    // The frame is known only once the picture has been loaded; before that the call answers
    // false.
    EXPECT_FALSE(big.GetPictureFrame(frame));
    const port::gui::BytesPicture* picture = big.LoadPicture();
    ASSERT_NE(picture, nullptr);
    // A second load gives back the same object, so the picture is decoded once and stays owned by
    // the source file.
    EXPECT_EQ(big.LoadPicture(), picture);
    ASSERT_TRUE(big.GetPictureFrame(frame));
    // 1000 pixels at 10,000 per metre are 0.1 m, or 10000 hundredths of a millimetre, which is the
    // right edge; the 500 rows give 5000 for the bottom.
    EXPECT_EQ(frame, (Rect{0, 0, 5000, 10000}));
    // An empty, a cut, a non-picture and an absent file all give null, and so do names that are
    // not a plain file name: the parent folder and a path through a subfolder.
    for (const char* name : {"vide.bmp", "abime.bmp", "texte.bmp", "absent.bmp", "..", "sous\\x.bmp"}) {
        ShowViewSourceFile none(ScriptLocation(Folder()), S(name).GetPtr());
        EXPECT_EQ(none.LoadPicture(), nullptr) << name;
    }
    ShowViewSourceFile web(ScriptLocation(S("https://127.0.0.1/").GetPtr()), S("grand.bmp").GetPtr());
    EXPECT_EQ(web.LoadPicture(), nullptr);
    // A picture declaring more pixels than an image may hold is refused before it is decoded.
    std::string huge = MakeBmp(1, 1);
    // Offsets 18 and 22 hold width and height, low byte first. 100000 is 0x186A0, so A0 86 01 00
    // is written in both places, while the pixel data stays that of a single pixel.
    for (int i = 0; i < 4; ++i) {
        huge[18 + size_t(i)] = char((100000u >> (8 * i)) & 0xFF);
        huge[22 + size_t(i)] = char((100000u >> (8 * i)) & 0xFF);
    }
    EXPECT_EQ(port::gui::LoadPictureFromBytes(reinterpret_cast<const uint8_t*>(huge.data()), huge.size()),
              nullptr);
}

TEST_F(ShowViewTest, PictureCellsFollowWidthCountAndAlignment)
{
    Make("photo.bmp", MakeBmp(100, 60));
    Run("PICT\tNAME=p\tFILE=photo.bmp\tWIDTH=50\tHNBR=3\n"
        "PICT\tNAME=c\tFILE=photo.bmp\tHALIGN=center\tWIDTH=301\n"
        "PICT\tNAME=zero\tFILE=photo.bmp\tWIDTH=0\n"
        "PICT\tNAME=neg\tFILE=photo.bmp\tHEIGHT=-5\n"
        "PICT\tNAME=big\tFILE=photo.bmp\tWIDTH=150\tVPOS=200\n");
    Rect page{0, 0, 600, 400};
    CPGraphicEnv env = Env();
    mView.context.ClearCalls();
    Item("p")->Draw(env, page, page, 0);
    // Three cells of 50 side by side start at 0, 50 and 100. The frame covers them all, 150 wide,
    // and keeps the picture's height of 60.
    EXPECT_EQ(Lefts(Calls("BlendImage")), (std::vector<int32_t>{0, 50, 100}));
    EXPECT_EQ(Calls("BlendImage")[0].args[2], 50);
    EXPECT_EQ(Item("p")->GetFrame(), (Rect{0, 0, 60, 150}));
    mView.context.ClearCalls();
    const Rect narrow{0, 0, 600, 100};
    Item("c")->Draw(env, narrow, narrow, 0);
    // Centring 301 in a page 100 wide gives (100 - 301) / 2 = -100.5, and the expected -101 is
    // rounded down. Plain C++ integer division would give -100.
    EXPECT_EQ(Item("c")->GetFrame().left, -101);
    mView.context.ClearCalls();
    Item("zero")->Draw(env, page, page, 0);
    Item("neg")->Draw(env, page, page, 0);
    // A width of zero or a negative height draws nothing and raises no error.
    EXPECT_TRUE(Calls("BlendImage").empty());
    EXPECT_EQ(Item("zero")->GetFrame(), Rect{});
    // A cell wider than the picture copies the picture only.
    Item("big")->Draw(env, page, page, 0);
    ASSERT_EQ(Calls("BlendImage").size(), 1u);
    EXPECT_EQ(Calls("BlendImage")[0].args[2], 100);
    // The frame keeps the requested width of 150 although only 100 pixels are copied, and VPOS=200
    // becomes its top.
    EXPECT_EQ(Item("big")->GetFrame(), (Rect{200, 0, 260, 150}));
}

TEST_F(ShowViewTest, PicturesLetThePageShowThroughTheirTransparentParts)
{
    // 2 x 1 PNG: a transparent pixel, then an opaque red one.
    const char png[] = "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00"
                       "\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0eIDAT\x78\x9c\x63\x60\x00\x82\xff\x40\x04"
                       "\x00\x05\x04\x01\xff\x62\x6d\x23\x26\x00\x00\x00\x00IEND\xae\x42\x60\x82";
    // The length is passed explicitly because the bytes contain zeros, at which a plain C string
    // would end; the -1 leaves out the literal's own terminator.
    Make("clair.png", std::string(png, sizeof png - 1));
    Run("PICT\tNAME=p\tFILE=clair.png\n");
    // Blending can only be judged from real pixels, so this test draws into an image and not into
    // the recording context.
    port::gui::OffscreenImage page(4, 2);
    page.Fill(0x0000FF);
    port::gui::PainterContext device(page);
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    const Rect bounds{0, 0, 2, 4};
    Item("p")->Draw(env, bounds, bounds, 0);
    EXPECT_EQ(page.Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(page.Pixel(1, 0), 0xFF0000u);
    // Column 2 lies past the two-pixel picture and keeps the page's blue, although the bounds
    // reach column 4.
    EXPECT_EQ(page.Pixel(2, 0), 0x0000FFu);
}

// The key must be in capitals while the value may have any case. Quotes count as part of the raw
// value, so "BTN" in quotes is no match.
TEST_F(ShowViewTest, OnlyTypeInCapitalsWithTheRawWordBtnMakesAButton)
{
    Run("PICT\tNAME=a\tTYPE=btn\n"
        "PICT\tNAME=b\ttype=BTN\n"
        "PICT\tNAME=c\tTYPE=\"BTN\"\n"
        "TEXT\tNAME=d\tTYPE=Btn\n");
    EXPECT_TRUE(Item("a")->IsButton());
    EXPECT_FALSE(Item("b")->IsButton());
    EXPECT_FALSE(Item("c")->IsButton());
    EXPECT_TRUE(Item("d")->IsButton());
}

TEST_F(ShowViewTest, TextsTakeTheirBoxFaceColourAndShadow)
{
    Run("TEXT\tNAME=a\tHPOS=100\tVPOS=50\tTEXT=Bonjour\n"
        "TEXT\tNAME=b\tHPOS=10\tVPOS=90\tFACE=BU\tCOLOR=\"255,0,0\"\tTEXT=Gras\n"
        "TEXT\tNAME=c\tHPOS=10\tVPOS=120\tFACE=bu\tCOLOR=255,0,0\tTEXT=Maigre\n"
        "TEXT\tNAME=d\tHPOS=10\tVPOS=150\tSHADOW=2\tTEXT=Ombre\n");
    const auto texts = Calls("DrawText");
    // Five calls for four texts: a, b and c draw once each, d twice because of its shadow. The
    // indexes below rely on this order.
    ASSERT_EQ(texts.size(), 5u);
    const Rect a = Item("a")->GetFrame();
    EXPECT_EQ(a.left, 100);
    // VPOS is not the top of the box: the top lies a font height above it, less a quarter of that
    // height. With a height of 12 it would be 50 - 12 + 3 = 41.
    EXPECT_EQ(a.top, 50 - texts[0].font.pixelHeight + texts[0].font.pixelHeight / 4);
    EXPECT_FALSE(texts[0].font.bold);
    EXPECT_EQ(texts[0].textColor, 0u);
    EXPECT_TRUE(texts[1].font.bold && texts[1].font.underline);
    // A channel of 255 is held as 255 * 255 = 65025, whose high byte is 0xFE and not 0xFF.
    EXPECT_EQ(texts[1].textColor, 0xFE0000u);
    EXPECT_FALSE(texts[2].font.bold || texts[2].font.underline);
    // Without quotes the colour list has no effect and the text stays black, just as the small
    // letters of FACE=bu add neither bold nor underline.
    EXPECT_EQ(texts[2].textColor, 0u);
    // The shadow is black at +2/+2, then the text.
    EXPECT_EQ(texts[3].args[0], texts[4].args[0] + 2);
    EXPECT_EQ(texts[3].args[1], texts[4].args[1] + 2);
    const Rect d = Item("d")->GetFrame();
    const int32_t height = texts[4].font.pixelHeight;
    // The frame grows by the shadow's offset, so the shadow lies inside it.
    EXPECT_EQ(d.bottom - d.top, height + 2);
}

// List() casts item 1 without a check, so a test that uses it must make a LIST its first item.
// Lists are fetched by number because their NAME is not kept, as the first test below verifies.
class ShowViewListTest : public ShowViewTest {
protected:
    const CPShowViewListItem& List() const { return static_cast<const CPShowViewListItem&>(*mPage->GetItem(1)); }
};

TEST_F(ShowViewListTest, EntriesFollowTheDefaultAndStyledSpacing)
{
    Make("menu.txt", "LISTITEM\tTITLE=Un\tACTION=a\r\nLISTITEM\tTITLE=Deux\r\nLISTITEM\tTITLE=Trois\r\n"
                     "listitem\tTITLE=ignore\r\n LISTITEM\tTITLE=blanc\r\n");
    Run("LIST\tFILE=menu.txt\tVPOS=100\tHPOS=5\tNAME=ignore\n");
    const auto& entries = List().GetEntries();
    // Five lines give three entries: the keyword in small letters and the one after a leading
    // space are both ignored.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(mPage->GetItem(1)->GetName().GetLength(), 0);
    // By default entries are 30 apart and 15 high, with the text point on the bottom edge: the
    // second runs from 130 to 145.
    const int16_t tops[] = {100, 130, 160};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].textPointV, tops[i] + 15);
        EXPECT_EQ(entries[i].bounds.top, tops[i]);
        EXPECT_EQ(entries[i].bounds.bottom, tops[i] + 15);
    }
    Make("menu2.txt", "LISTITEM\tLEVEL=1\tTITLE=Un\r\nLISTITEM\tLEVEL=1\tTITLE=Deux\r\n");
    Run("STYLE\tNAME=espace\tXSPACE=10\tSPACE=20\n"
        "LIST\tFILE=menu2.txt\tVPOS=0\tSTYLE1=espace\n",
        "Deux.SVS");
    // A second Run adds to the page without clearing it, so the first list is still item 1 and the
    // new one is item 2.
    const auto& styled = static_cast<const CPShowViewListItem&>(*mPage->GetItem(2)).GetEntries();
    ASSERT_EQ(styled.size(), 2u);
    EXPECT_EQ(styled[0].bounds.top, 0);
    EXPECT_EQ(styled[0].bounds.bottom, 20);
    EXPECT_EQ(styled[1].bounds.top, 40);
    EXPECT_EQ(styled[1].bounds.bottom, 70);
}

TEST_F(ShowViewListTest, IncludedDescriptionsContinueTheNumberingAndASelfIncludingOneStops)
{
    Make("Sous/trois.txt", "LISTITEM\tTITLE=A\r\nLISTITEM\tTITLE=B\r\nLISTITEM\tTITLE=C\r\n");
    Make("liste.txt", "LISTITEM\tTITLE=Un\r\nLISTITEM\tTITLE=Deux\r\nLISTFILE\tFOLDER=Sous\tFILE=trois.txt\r\n"
                      "LISTITEM\tTITLE=Six\r\n");
    // On disk a description that includes itself fails at its second opening; a long chain of
    // different ones stops at the depth limit.
    Make("boucle.txt", "LISTITEM\tTITLE=encore\r\nLISTFILE\tFILE=boucle.txt\r\n");
    // Each link of the chain adds one entry, so the entry count equals the number of descriptions
    // read. The chain must have at least kMaxListDescriptionDepth files, or it would end by itself
    // before the limit; raise the 40 if that limit ever passes it.
    for (int i = 1; i <= 40; ++i)
        Make("chaine" + std::to_string(i) + ".txt",
             "LISTITEM\tTITLE=maillon\r\nLISTFILE\tFILE=chaine" + std::to_string(i + 1) + ".txt\r\n");
    Run("LIST\tFILE=liste.txt\n"
        "LIST\tFILE=boucle.txt\n"
        "LIST\tFILE=chaine1.txt\n");
    // Un, Deux, then A, B and C from the included file, then Six: the including file goes on after
    // the inclusion.
    ASSERT_EQ(List().GetEntries().size(), 6u);
    EXPECT_EQ(List().GetEntries()[5].title.ToUtf8(), "Six");
    EXPECT_EQ(static_cast<const CPShowViewListItem&>(*mPage->GetItem(2)).GetEntries().size(), 1u);
    EXPECT_EQ(static_cast<const CPShowViewListItem&>(*mPage->GetItem(3)).GetEntries().size(),
              size_t(kMaxListDescriptionDepth));
}

TEST_F(ShowViewListTest, FolderListingsSkipHiddenFilesAndKeepLongNames)
{
    Make("Docs/.cache", "x");
    Make("Docs/Sous/a.txt", "x");
    Make("Docs/Résumé.txt", "x");
    Make("Docs/Notes.html", "x");
    Make("fichiers.txt", "LISTFILES\tFOLDER=Docs\tLEVEL=2\r\n");
    Run("LIST\tFILE=fichiers.txt\n");
    const auto& entries = List().GetEntries();
    // The dot file is left out, and the subfolder counts as one entry without its contents. It is
    // marked as a file like the others and takes the line's LEVEL too.
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
        EXPECT_TRUE(entry.isFile);
        EXPECT_EQ(entry.level, 2);
    }
    // Entries come sorted by name. The .html ending stays in the title, while .txt is dropped.
    EXPECT_EQ(entries[0].title.ToUtf8(), "Notes.html");
    EXPECT_EQ(entries[2].title.ToUtf8(), "Sous");
    // "Résumé.txt" is titled "Résumé", held in Mac OS Roman and drawn in the Windows set.
    Str255 title = entries[1].title;
    // The conversion works in place, so it is done on a copy and the entry keeps its own bytes.
    ConvertMacToWinText(title);
    EXPECT_EQ(title.ToUtf8(), "Résumé");
    bool drawn = false;
    for (const auto& call : Calls("DrawText"))
        drawn = drawn || Str255::FromBytes(call.text).ToUtf8() == "Résumé";
    EXPECT_TRUE(drawn);
    // A file added to the folder is listed at the next draw.
    Make("Docs/Ajout.txt", "x");
    CPGraphicEnv env = Env();
    const Rect page{0, 0, 600, 800};
    // Draw reads the folder again, so the number of entries and their positions can change with
    // each draw.
    mPage->GetItem(1)->Draw(env, page, page, 0);
    ASSERT_EQ(List().GetEntries().size(), 4u);
    EXPECT_EQ(List().GetEntries()[0].title.ToUtf8(), "Ajout");
}

TEST_F(ShowViewListTest, OnlyTheSelectedEntryIsHilitedInTheHilitedState)
{
    Make("liste.txt", "LISTITEM\tTITLE=Un\tACTION=a\r\nLISTITEM\tTITLE=Deux\tACTION=a\r\n"
                      "LISTITEM\tTITLE=Trois\tACTION=a\r\nLISTITEM\tTITLE=Quatre\tACTION=a\r\n");
    Run("LIST\tFILE=liste.txt\n");
    auto& list = static_cast<CPShowViewListItem&>(*mPage->GetItem(1));
    // Selection counts from 1: index 4 is the fourth entry, which is i == 3 in the loop below.
    list.SetSelectedIndex(4);
    CPGraphicEnv env = Env();
    const Rect page{0, 0, 600, 800};
    for (int32_t state : {0, 1, 2}) {
        mView.context.ClearCalls();
        list.Draw(env, page, page, state);
        const auto texts = Calls("DrawText");
        ASSERT_EQ(texts.size(), 4u);
        // Only state 1 colours the selected entry, with the blue that the name "blue" gives (54272
        // is 0xD400, high byte 0xD4). States 0 and 2 draw all four in black, even with a selection
        // set.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(texts[i].textColor, state == 1 && i == 3 ? 0x0000D4u : 0u) << state << " " << i;
    }
}

TEST_F(ShowViewListTest, AClickRunsTheEntryActionAndAMissingDescriptionKeepsThePageGoing)
{
    Make("liste.txt", "LISTITEM\tTITLE=Un\tACTION=marque\r\nLISTITEM\tTITLE=Deux\r\n");
    Run("ACTION\tNAME=marque\tTYPE=SET\tVARNAME=m\tVALUE=un\n"
        "LIST\tFILE=liste.txt\tVPOS=100\n"
        "LIST\tFILE=absente.txt\n"
        "TEXT\tNAME=apres\tTEXT=Apres\n");
    EXPECT_NE(Item("apres"), nullptr);
    // With VPOS=100 the first entry's box runs from 100 to 115, so height 110 falls inside it. The
    // pointer moves there first, as it would before a real press.
    Move(3, 110);
    Press(3, 110);
    Release(3, 110);
    EXPECT_EQ(Variable("m"), "un");
}

TEST_F(ShowViewListTest, ScriptFuzzDamagedDescriptionsAreReadWithinBounds)
{
    // The fixed seed makes the same noise on every run, so a failure can be repeated.
    std::mt19937 random(73);
    std::string noise;
    const char alphabet[] = "LISTEMFA=\t\r\n,\"<>:.\\ 0123456789";
    // About one byte in four is arbitrary; the rest come from the letters and separators of real
    // lines, so that damage also strikes half-formed keywords and fields.
    for (int i = 0; i < 20000; ++i)
        noise += random() % 4 == 0 ? char(random() % 256) : alphabet[random() % (sizeof(alphabet) - 1)];
    Make("bruit.txt", noise);
    Make("longue.txt", "LISTITEM\tTITLE=" + std::string(10000, 'x') + "\tACTION=" + std::string(10000, 'y') +
                           "\r\n" + std::string(10000, '\t') + "\r\nLISTITEM\tLEVEL=" + std::string(10000, '9') +
                           "\r\nLISTFILE\tFILE=" + std::string(10000, 'z') + "\r\n");
    Run("LIST\tFILE=bruit.txt\n"
        "LIST\tFILE=longue.txt\n");
    const auto& entries = static_cast<const CPShowViewListItem&>(*mPage->GetItem(2)).GetEntries();
    // Both LISTITEM lines must give an entry: the one with oversized texts, and the one without a
    // title whose LEVEL has 10,000 digits.
    ASSERT_GE(entries.size(), 2u);
    // The reader cuts each text at 255 characters.
    EXPECT_GT(entries[0].title.GetLength(), 200);
    // The click has no expected result; the check is that it ends without a throw or a crash.
    Move(5, 5);
    Press(5, 5);
    Release(5, 5);
}

TEST_F(ShowViewTest, OnlyPlainFilesInsideTheScriptFolderOpen)
{
    // The opener is replaced by the "true" command, which does nothing and succeeds, so no program
    // appears while the test runs.
    port::SetShellOpener("true");
    Make("Lisez-moi.txt", "x");
    Make("Sous/a.txt", "x");
    Make("lanceur.desktop", "x");
    Make("prog.sh", "x");
    fs::permissions(Disk("prog.sh"), fs::perms::owner_all);
    fs::create_directories(mRoot / "dehors");
    // The link's name lies in the script folder but its target is the parent of mRoot, so judging
    // by the name alone would let it through.
    fs::create_symlink(mRoot.parent_path(), Disk("lien"));
    const ScriptLocation root(Folder());
    EXPECT_TRUE(OpenShowViewFile(root, root, S("Lisez-moi.txt")));
    EXPECT_TRUE(OpenShowViewFile(root, root, S("Sous")));
    // Sous\a.txt exists, yet a name holding a separator is refused; the file is reached through a
    // location for its folder, as below.
    for (const char* name : {"lanceur.desktop", "prog.sh", "lien", "..", "absent.txt", "Sous\\a.txt"})
        EXPECT_FALSE(OpenShowViewFile(root, root, S(name))) << name;
    const ScriptLocation sub(root, S("Sous").GetPtr());
    EXPECT_TRUE(OpenShowViewFile(root, sub, S("a.txt")));
    // The first argument is the boundary and the second the folder where the name is looked up.
    // This same file opened above with root as the boundary.
    EXPECT_FALSE(OpenShowViewFile(sub, root, S("Lisez-moi.txt")));
    // TearDown does not restore the opener, so this line must be reached. The checks above are
    // EXPECT for that reason: a failed ASSERT would leave the test early.
    port::SetShellOpener("");
}

} // namespace
