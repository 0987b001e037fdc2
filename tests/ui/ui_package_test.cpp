// The package compiler and the package reader: what the sources say arrives in the
// engine, wrong sources are refused with their place, and damaged package bytes are
// refused cleanly, once, at load.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "qevpnx3x3item.h"
#include "qevpnxmenudesc.h"
#include "qevpnzformat.h"
#include "qevuceditbox.h"
#include "qevucform.h"
#include "qevucmenupane.h"
#include "qevucscrollbar.h"
#include "tovbytes.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovrawimage.h"
#include "tovuicodes.h"
#include "uitestkit.h"

using namespace uitest;

namespace {

// A 2 x 1 PNG: a transparent pixel, then an opaque or a half transparent red one.
std::string Png(bool partial)
{
    // RGBA bytes. The second pixel's alpha decides the stored format: 255 leaves the picture with
    // nothing but fully clear and fully opaque pixels, while 128 makes it partly transparent.
    uint8_t rgba[8] = {0, 0, 0, 0, 255, 0, 0, static_cast<uint8_t>(partial ? 128 : 255)};
    // The braces zero the whole struct. libpng's simplified API needs that, since its opaque
    // pointer must be null before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only stores the needed byte count in size. The
    // second call below fills a buffer of that length. The zero row stride means tightly packed
    // rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr);
    // The second call stores the number of bytes it really wrote, so the string is cut to that and
    // carries no padding after the PNG.
    out.resize(size);
    return out;
}

// One set of sources shared by the tests that need a good package. Lines of a frame become nodes
// in the order written, so the node indexes used below depend on it: form 1001 is node 0, panel
// 1006 is 5, menu 1008 is 7 and item 1012 is 11. Adding or moving a line in frames/a.txt shifts
// those indexes, also in the damage cases.
const Sources& FullSources()
{
    // Built on the first call and then kept, so the reference stays valid for the whole run and
    // the PNGs are encoded once.
    static const Sources sources = {
        {"package.txt",
         "# one of everything\n"
         "font 0x10 file=f.BFT color=0xFF0000\n"
         "font 0x11 file=missing.BFT\n"
         "pane 5 rows=3 row=14 width=90 indent=2 color=0x112233 bg=none\n"
         "picture 0xAA000001 solid=3x2 color=0x0000FF\n"
         "picture 7 solid=2x2 color=0x000000\n"
         "nine 0xBB000001 tl=0xAA000001 c=0xAA000001 br=0xAA000002\n"},
        {"texts.txt", "1 \"One\"\n1.2 \"Uno\"\n2 \"Two \\\"quoted\\\"\\nline\"\n3 \"\"\n"},
        {"images.txt", "0xAA000002 pics/opaque.png\n9 pics/partial.png\n"},
        {"pics/opaque.png", Png(false)},
        {"pics/partial.png", Png(true)},
        {"frames/b.txt", "form 2001 index=1 rect=1,2,3,4\n"},
        {"frames/a.txt",
         "form 1001 index=0 rect=0,0,240,300 textid=1 bg=0x102030 border=none\n"
         "  label 1002 rect=5,6,70,14 init=5,320 end=8,9 text=\"literal\" color=0x00FF00 mode=wrap tag=-4\n"
         "  button 1003 rect=1,2,30,16 soft=right hidden disabled font=0x10 image=0xAA000001\n"
         "  edit 1004 rect=1,30,100,18 maxlen=12 digits=1 align=right focused\n"
         "  scroll 1005 rect=1,60,8,100 max=20 pos=25 body=1000 small=4\n"
         "  panel 1006 rect=50,60,20,20 picture=7 nofocus\n"
         "    button 1007 rect=0,0,10,10 soft=left focusable\n"
         "  menu 1008 rect=100,100,0,0 pane=5\n"
         "    item 1009 textid=2\n"
         "      menu 1010\n"
         "        item 1011 text=\"inner\"\n"
         "    item 1012 text=\"x\" disabled\n"},
    };
    return sources;
}

class PackageTest : public ::testing::Test {
protected:
    // Loads package bytes with the fonts of the scratch folder.
    int Load(const std::vector<uint8_t>& bytes)
    {
        // The third argument is the folder in which the package's font names are looked up, ending
        // in a slash. The result is 0 for a loaded package and -1 for a refused one.
        return engine->LoadPackageFromBytes(bytes.data(), bytes.size(), Wide(fonts.Path().string() + "/"));
    }
    void SetUp() override
    {
        // Must be on disk before the first Load. Only f.BFT is written, so the font statement for
        // missing.BFT meets a file that does not exist.
        fonts.Write("f.BFT", TinyFont());
        engine = QEVPNXEngine::Create();
        TOVCanvas* canvas = TOVCanvas::Create();
        engine->SetCanvas(canvas);
        // Gives up the fixture's own reference. From here the canvas is reached only through the
        // engine, which goes on drawing to it in Render.
        canvas->Release();
    }
    void TearDown() override { engine->Release(); }

    // Members are constructed before SetUp and destroyed after TearDown, so the clock and the font
    // folder exist for as long as the engine does.
    VirtualClock clock;
    ScratchFolder fonts;
    QEVPNXEngine* engine = nullptr;
};

TEST_F(PackageTest, WhatTheSourcesSayArrivesInTheEngine)
{
    std::vector<uint8_t> bytes = Compile(FullSources());
    ASSERT_EQ(0, Load(bytes));

    // Texts, with the language fallback and the quoting of the source.
    engine->SetLanguage(2);
    // Language 2 was selected above. Text 1 has its own line for it, "1.2", and so gives "Uno";
    // text 2 has only the plain line, which serves as the fallback.
    EXPECT_TRUE(engine->GetString(1) == u"Uno");
    EXPECT_TRUE(engine->GetString(2) == u"Two \"quoted\"\nline");
    EXPECT_TRUE(engine->GetString(3) == u"");

    // Fonts: loaded from the folder in their colour; a missing file leaves no font.
    TOVFont* font = engine->FindFont(0x10);
    ASSERT_NE(nullptr, font);
    // The 24-bit colour is held as RGB565: red 255 keeps its top five bits, 31, and 31 << 11 is
    // 0xF800.
    EXPECT_EQ(0xF800u, font->GetColor());
    EXPECT_EQ(8, font->GetHeight());
    EXPECT_EQ(nullptr, engine->FindFont(0x11));
    // Font 0x11 did not load, so 0x10 is the one font left that can be the default.
    EXPECT_EQ(font, engine->GetDefaultFont());

    // Pictures by key and by number, as RGB565 (transparent 0, black kept visible)
    // or ARGB4444 where a PNG is partly transparent.
    TOVRawImage* solid = static_cast<TOVRawImage*>(engine->FindImage(0xAA000001));
    ASSERT_NE(nullptr, solid);
    EXPECT_EQ(3, solid->width);
    EXPECT_EQ(2, solid->height);
    // The last pixel of the 3x2 picture, which shows that the fill reaches the far corner. Blue
    // 255 becomes 31, or 0x001F.
    EXPECT_EQ(0x001F, *solid->PixelAt(2, 1));
    TOVRawImage* black = static_cast<TOVRawImage*>(engine->GetImage(7));
    ASSERT_NE(nullptr, black);
    // Plain black would be 0x0000, the value that means transparent, so it is stored with the
    // lowest green bit set, 0x0020.
    EXPECT_EQ(0x0020, *black->PixelAt(0, 0));
    TOVRawImage* opaque = static_cast<TOVRawImage*>(engine->FindImage(0xAA000002));
    ASSERT_NE(nullptr, opaque);
    // Every alpha in this PNG is 0 or 255, which RGB565 can express with its transparent value, so
    // no alpha channel is needed.
    EXPECT_EQ(TOVIMGFMT_RGB565, opaque->pixelFormat);
    EXPECT_EQ(0, *opaque->PixelAt(0, 0));
    EXPECT_EQ(0xF800, *opaque->PixelAt(1, 0));
    TOVRawImage* partial = static_cast<TOVRawImage*>(engine->GetImage(9));
    ASSERT_NE(nullptr, partial);
    EXPECT_EQ(TOVIMGFMT_ARGB4444, partial->pixelFormat);
    // Four bits per channel: alpha 128 >> 4 is 8 and red 255 >> 4 is 15, with no green or blue,
    // giving 0x8F00.
    EXPECT_EQ(0x8F00, *partial->PixelAt(1, 0));
    EXPECT_EQ(nullptr, engine->FindImage(0xAA000003));
    EXPECT_EQ(nullptr, engine->GetImage(8));

    // The nine-part item and the menu description.
    QEVPNX3x3Item* nine = engine->Find3x3Item(0xBB000001);
    ASSERT_NE(nullptr, nine);
    // Parts are compared by pointer: tl and c name the same key, so both must refer to the one
    // picture object the engine holds rather than to copies. A part the source leaves out stays
    // null.
    EXPECT_EQ(solid, nine->part[QEVPNX3x3Item::TOP_LEFT]);
    EXPECT_EQ(solid, nine->part[QEVPNX3x3Item::CENTER]);
    EXPECT_EQ(opaque, nine->part[QEVPNX3x3Item::BOTTOM_RIGHT]);
    EXPECT_EQ(nullptr, nine->part[QEVPNX3x3Item::TOP]);
    QEVPNXMenuDesc* desc = engine->FindMenuPane(5);
    ASSERT_NE(nullptr, desc);
    EXPECT_EQ(3, desc->rowLimit);
    EXPECT_EQ(14, desc->rowHeight);
    EXPECT_EQ(90, desc->width);
    EXPECT_EQ(2, desc->indent);
    EXPECT_EQ(0x112233u, desc->textColor);
    // "none" and an attribute left out are different values: bg=none arrives as QEVCOLOR_NONE,
    // while the border, which pane 5 never mentions, arrives as the default marker.
    EXPECT_EQ(QEVCOLOR_NONE, desc->backColor);
    EXPECT_EQ(QEVDESC_COLOR_DEFAULT, desc->borderColor);

    // Frames in index order, with their node descriptions.
    ASSERT_EQ(2, engine->GetFrameCount());
    EXPECT_EQ(1001, engine->GetFrame(0)->GetId());
    EXPECT_EQ(2001, engine->GetFrame(1)->GetId());
    EXPECT_EQ(nullptr, engine->GetFrame(2));
    EXPECT_EQ(nullptr, engine->GetFrame(-1));
    const QEVPNXFrame* frame = engine->GetFrame(0);
    // Nodes at all depths are counted, the form itself included: 1001 to 1012 make twelve.
    ASSERT_EQ(12, frame->GetNodeCount());
    const QEVPNXNodeDesc* label = frame->GetNode(1);
    EXPECT_EQ(QEVNODE_LABEL, label->kind);
    // A parent is a node index within the frame, not an id, so 0 means the form.
    EXPECT_EQ(0, label->parent);
    // Compared as a whole, so this also shows that no other flag is set on the label. The two bits
    // come from init= and end=.
    EXPECT_EQ(QEVDESC_INITPOS | QEVDESC_ENDPOS, label->flags);
    EXPECT_EQ(320, label->initY);
    EXPECT_EQ(QEVTEXT_WRAP, label->textMode);
    EXPECT_EQ(-4, label->tag);
    // Node 6 is button 1007 and node 5 is panel 1006, the line it is indented under.
    EXPECT_EQ(5, frame->GetNode(6)->parent);
    EXPECT_EQ(8, frame->GetNode(9)->parent);  // a sub menu inside its item
    EXPECT_EQ(9, frame->GetNode(10)->parent);

    // The built form holds what the descriptions say.
    QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(0), 0);
    ASSERT_NE(nullptr, form);
    EXPECT_TRUE(form->text == u"Uno");
    // Slot 1 is the right soft key and slot 0 the left. Button 1003 holds its slot although hidden
    // and disabled, and 1007 is found although it sits inside a panel.
    EXPECT_EQ(1003, form->GetSoftKeyId(1));
    EXPECT_EQ(1007, form->GetSoftKeyId(0));
    QEVUCWin* literal = static_cast<QEVUCWin*>(form->FindNode(1002));
    EXPECT_TRUE(literal->text == u"literal");
    EXPECT_EQ(0x00FF00u, literal->textColor);
    EXPECT_EQ(8, literal->GetEndPos().x);
    EXPECT_EQ(5, literal->GetPos().x);
    QEVUCWin* button = static_cast<QEVUCWin*>(form->FindNode(1003));
    EXPECT_EQ(0, button->visible);
    EXPECT_EQ(0, button->enabled);
    EXPECT_EQ(solid, button->GetImage());
    EXPECT_EQ(0, button->IsFocusable());  // a soft key
    EXPECT_EQ(0, form->FindNode(1007)->IsFocusable());  // a soft key, though marked focusable
    EXPECT_EQ(0, form->FindNode(1006)->IsFocusable());
    QEVUCEditBox* edit = static_cast<QEVUCEditBox*>(form->FindNode(1004));
    // The focused attribute already takes effect when the form is built; ShowForm is called only
    // further down.
    EXPECT_TRUE(edit->IsFocused());
    QEVUCScrollBar* bar = static_cast<QEVUCScrollBar*>(form->FindNode(1005));
    EXPECT_EQ(20, bar->GetMax());
    EXPECT_EQ(20, bar->GetPosition());  // 25 clamped
    EXPECT_EQ(1000, bar->GetBodySize());
    EXPECT_EQ(4, bar->GetSmallChange());
    QEVUCMenuPane* pane = static_cast<QEVUCMenuPane*>(form->FindNode(1008));
    EXPECT_EQ(3, pane->rowLimit);
    // The menu's rect gives a width of 0, so the 90 comes from pane 5.
    EXPECT_EQ(90, pane->GetSize().x);
    // Item 1011 belongs to the sub menu of item 1009, so this search has to go down a level.
    EXPECT_NE(nullptr, pane->FindMenuItem(1011));
    form->ShowForm(0, 0);
    engine->Render();
    // The digits-only, right-aligned, twelve-unit box takes what it should.
    for (uint32_t u : {'1', 'a', '2'}) engine->HandleMsg(UIMSG_RAWKEYDOWN, u, 0);
    EXPECT_TRUE(edit->GetText() == u"12");
    form->Release();
}

// Each case compiles a small source set with one mistake in it. Compile must return no bytes, and
// its error text must contain both the place and the reason as substrings, so the words around
// them may change freely.
TEST_F(PackageTest, WrongSourcesAreRefusedWithTheirPlace)
{
    const std::string form = "form 1 index=0\n";
    struct Case {
        const char* name;
        Sources sources;
        const char* where;
        const char* what;
    } cases[] = {
        {"unknown kind", {{"frames/x.txt", form + "  bogus 2\n"}}, "x.txt:2", "unknown kind"},
        {"odd indent", {{"frames/x.txt", form + "   label 2\n"}}, "x.txt:2", "two spaces"},
        {"tab", {{"frames/x.txt", form + "\tlabel 2\n"}}, "x.txt:2", "tabs"},
        {"too deep", {{"frames/x.txt", form + "    label 2\n"}}, "x.txt:2", "too far"},
        {"no form first", {{"frames/x.txt", "label 2\n"}}, "x.txt:1", "one form"},
        {"two forms", {{"frames/x.txt", form + "form 3 index=1\n"}}, "x.txt:2", "one form"},
        {"form without index", {{"frames/x.txt", "form 1\n"}}, "x.txt:1", "index="},
        {"same id twice", {{"frames/x.txt", form + "  label 2\n  button 2\n"}}, "x.txt:3", "given twice"},
        {"missing text", {{"frames/x.txt", form + "  label 2 textid=9\n"}}, "x.txt:2", "missing text"},
        {"missing picture", {{"frames/x.txt", form + "  label 2 image=0x5\n"}}, "x.txt:2", "missing picture"},
        {"missing font", {{"frames/x.txt", form + "  label 2 font=0x5\n"}}, "x.txt:2", "missing font"},
        {"missing pane", {{"frames/x.txt", form + "  menu 2 pane=4\n"}}, "x.txt:2", "missing pane"},
        {"item outside a menu", {{"frames/x.txt", form + "  item 2\n"}}, "x.txt:2", "items stand in menus"},
        {"label in a menu", {{"frames/x.txt", form + "  menu 2\n    label 3\n"}}, "x.txt:3", "items stand in menus"},
        {"two sub menus",
         {{"frames/x.txt", form + "  menu 2\n    item 3\n      menu 4\n      menu 5\n"}},
         "x.txt:5",
         "at most one menu"},
        {"unterminated quote", {{"frames/x.txt", form + "  label 2 text=\"open\n"}}, "x.txt:2", "quote"},
        {"unknown attribute", {{"frames/x.txt", form + "  label 2 size=3\n"}}, "x.txt:2", "unknown attribute"},
        {"value of another kind", {{"frames/x.txt", form + "  label 2 max=3\n"}}, "x.txt:2", "unknown attribute"},
        {"unknown flag", {{"frames/x.txt", form + "  label 2 shiny\n"}}, "x.txt:2", "unknown flag"},
        {"bad colour", {{"frames/x.txt", form + "  label 2 color=0x1000000\n"}}, "x.txt:2", "bad colour"},
        {"bad rect", {{"frames/x.txt", form + "  label 2 rect=1,2,3\n"}}, "x.txt:2", "rect="},
        {"frame index gap",
         {{"frames/x.txt", form}, {"frames/y.txt", "form 2 index=2\n"}},
         "",
         "without gaps"},
        {"frame id twice", {{"frames/x.txt", form}, {"frames/y.txt", "form 1 index=1\n"}}, "", "frame 1 given twice"},
        {"text twice", {{"texts.txt", "1 \"a\"\n1 \"b\"\n"}}, "", "text 1 given twice"},
        {"text line", {{"texts.txt", "1 a b\n"}}, "texts.txt:1", "id[.language]"},
        {"text language", {{"texts.txt", "1.7 \"a\"\n"}}, "texts.txt:1", "bad number"},
        {"missing png", {{"images.txt", "0x1 none.png\n"}}, "images.txt:1", "cannot read the picture"},
        {"nine with a missing part", {{"package.txt", "nine 0x1 tl=0x2\n"}}, "", "missing picture"},
        {"font outside the folder", {{"package.txt", "font 0x1 file=../x.BFT\n"}}, "package.txt:1", "plain name"},
        {"unknown statement", {{"package.txt", "colour 1\n"}}, "package.txt:1", "unknown statement"},
        {"pane rows", {{"package.txt", "pane 1 rows=0\n"}}, "package.txt:1", "bad number"},
        {"solid picture", {{"package.txt", "picture 1 solid=3 color=0x1\n"}}, "package.txt:1", "solid=WxH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // An empty result is how Compile signals failure; the message arrives through the second
        // argument.
        EXPECT_TRUE(Compile(c.sources, &error).empty());
        EXPECT_NE(std::string::npos, error.find(c.where)) << error;
        EXPECT_NE(std::string::npos, error.find(c.what)) << error;
    }
}

// Places inside package bytes, for damaging them on purpose.
struct Layout {
    // A reference, so Set changes the caller's vector, which must outlive the Layout. The file
    // begins with the magic at 0, the version at 4 and the section count at 8. The section table
    // follows at 12, with 12 bytes per entry: tag, offset, length.
    std::vector<uint8_t>& b;
    uint32_t U32(size_t at) const { return TOVLoadU32(&b[at]); }
    void Set(size_t at, uint32_t v) { TOVStoreU32(&b[at], v); }
    // The section table entry of the tag (its tag word), and the section's offset.
    size_t Entry(uint32_t tag) const
    {
        // The third entry, for example, is at 12 + 12 * 2 = 36.
        for (uint32_t i = 0; i < U32(8); ++i)
            if (U32(12 + 12 * i) == tag) return 12 + 12 * i;
        // 0 stands for a tag that is not in the table. It is also the place of the magic, so
        // Section and Set must be given only tags the package still has.
        return 0;
    }
    size_t Section(uint32_t tag) const { return U32(Entry(tag) + 4); }
    // A node section is a 4-byte count followed by records of 27 words. Node 2, field 1 is
    // therefore 4 + (2 * 27 + 1) * 4 = 224 bytes into the section. The cases below use fields 0
    // for the kind, 1 for the id, 2 for the parent and 11 for the flags.
    size_t Node(int index, int field) const { return Section(qevpnz::TAG_NODES) + 4 + (index * 27 + field) * 4; }
};

TEST_F(PackageTest, DamagedPackagesAreRefusedAtLoad)
{
    const std::vector<uint8_t> good = Compile(FullSources());
    // The undamaged bytes must load, or the refusals below would prove nothing. It also leaves a
    // package in the engine, so the first case shows that a refused load does not keep the earlier
    // frames and pictures.
    ASSERT_EQ(0, Load(good));
    struct Case {
        const char* name;
        // Each function changes one spot and leaves the rest valid, so the refusal can be traced
        // to one check. Setting the parent of node 2 to 2 makes it its own parent, where a parent
        // must come earlier. Setting the parent of node 10 to 0 hangs item 1011 directly on the
        // form.
        std::function<void(Layout&)> damage;
    } cases[] = {
        {"magic", [](Layout& l) { l.b[0] = 'X'; }},
        {"version", [](Layout& l) { l.Set(4, 2); }},
        {"too many sections", [](Layout& l) { l.Set(8, 33); }},
        {"section past the end", [](Layout& l) { l.Set(l.Entry(qevpnz::TAG_FONTS) + 4, static_cast<uint32_t>(l.b.size())); }},
        {"section longer than the file", [](Layout& l) { l.Set(l.Entry(qevpnz::TAG_NODES) + 8, 0xFFFFFFF0u); }},
        {"unaligned section", [](Layout& l) { l.Set(l.Entry(qevpnz::TAG_TEXTS) + 4, l.U32(l.Entry(qevpnz::TAG_TEXTS) + 4) + 2); }},
        {"a tag twice", [](Layout& l) { l.Set(l.Entry(qevpnz::TAG_FONTS), qevpnz::TAG_TEXTS); }},
        {"a required tag missing", [](Layout& l) { l.Set(l.Entry(qevpnz::TAG_NINE), qevpnz::Tag('X', 'X', 'X', 'X')); }},
        {"lying record count", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_TEXTS), 0x7FFFFFFF); }},
        {"string past its units",
         [](Layout& l) { l.Set(l.Section(qevpnz::TAG_STRINGS) + 8 + 4, 0x10000); }},
        {"text naming no string", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_TEXTS) + 12, 9999); }},
        {"text language", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_TEXTS) + 8, 16); }},
        {"picture past its data", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_PICTURES) + 4 + 16, 0x100000); }},
        {"picture flags", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_PICTURES) + 4, 4); }},
        {"picture bytes", [](Layout& l) { l.b[l.Section(qevpnz::TAG_DATA)] = 'Z'; }},
        {"nine-part naming no picture", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_NINE) + 8, 0x12345); }},
        {"menu row limit", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_MENUS) + 4 + 8, 0); }},
        {"frame index", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_FRAMES) + 4, 1); }},
        {"frame nodes overlap", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_FRAMES) + 4 + 16 + 8, 3); }},
        {"frame nodes past the end", [](Layout& l) { l.Set(l.Section(qevpnz::TAG_FRAMES) + 4 + 12, 40); }},
        {"form id and frame id differ", [](Layout& l) { l.Set(l.Node(0, 1), 7); }},
        {"node parent after it", [](Layout& l) { l.Set(l.Node(2, 2), 2); }},
        {"node parent outside the frame", [](Layout& l) { l.Set(l.Node(2, 2), static_cast<uint32_t>(-2)); }},
        {"node kind", [](Layout& l) { l.Set(l.Node(2, 0), 9); }},
        {"second form in a frame", [](Layout& l) { l.Set(l.Node(2, 0), QEVNODE_FORM); }},
        {"item outside a pane", [](Layout& l) { l.Set(l.Node(10, 2), 0); }},
        {"node flags", [](Layout& l) { l.Set(l.Node(1, 11), 1u << 12); }},
        {"node size", [](Layout& l) { l.Set(l.Node(1, 5), static_cast<uint32_t>(-1)); }},
        {"node string", [](Layout& l) { l.Set(l.Node(1, 13), 9999); }},
        {"node text mode", [](Layout& l) { l.Set(l.Node(1, 21), 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, since the Layout writes straight into these bytes and damage
        // must not add up.
        std::vector<uint8_t> bytes = good;
        Layout layout{bytes};
        c.damage(layout);
        EXPECT_EQ(-1, Load(bytes));
        EXPECT_EQ(0, engine->GetFrameCount());
        EXPECT_EQ(nullptr, engine->FindImage(0xAA000001));
    }
    // A file cut anywhere is refused.
    for (size_t n = 0; n < good.size(); n += 7) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(-1, Load(cut)) << n;
    }
    // A file that cannot be opened gives the same result as a damaged one.
    EXPECT_EQ(-1, engine->LoadPackage(TOVString(u"/nonexistent/none.pnz")));
}

TEST_F(PackageTest, AnyDamageIsEitherRefusedOrSafeToUse)
{
    // Random bytes changed: the package is refused, or every frame builds, shows,
    // draws and takes input without reading outside anything (ASan watches).
    const std::vector<uint8_t> good = Compile(FullSources());
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. Its lowest bits repeat
    // after very few steps, so they are shifted out before the small remainders below are taken.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes = good;
        // One to three single-bit flips per round. Two flips may hit the same bit and cancel out.
        for (int k = 1 + static_cast<int>(next() % 3); k > 0; --k) bytes[next() % bytes.size()] ^= 1 << (next() % 8);
        // A refusal is a good outcome here; only packages that load are put to use.
        if (Load(bytes) != 0) continue;
        ++loaded;
        for (int i = 0; i < engine->GetFrameCount(); ++i) {
            QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(i), 0);
            ASSERT_NE(nullptr, form);
            form->ShowForm(0, 0);
            // Drops the test's reference only. The shown form stays in the engine's tree, so the
            // drawing and input below still reach it.
            form->Release();
        }
        engine->Render();
        for (uint32_t key : {UIKEY_DOWN, UIKEY_RIGHT, UIKEY_SELECT, UIKEY_SOFT1}) engine->HandleMsg(UIMSG_KEYDOWN, key, 0);
        // Menu 1008 stands at 100,100 and is 90 wide with rows 14 high, so in an undamaged frame
        // this point lies over its first row, the item with a sub menu.
        engine->HandleMsg(UIMSG_PENDOWN, Pen(110, 110), 0);
        // Drawn again because the keys and the pen may have opened a pane or moved the current
        // item, which the first Render did not see.
        engine->Render();
    }
    // If every round were refused, the building, drawing and input above would never have run.
    EXPECT_GT(loaded, 0);  // damage to texts and pixels passes the checks
}

}  // namespace
