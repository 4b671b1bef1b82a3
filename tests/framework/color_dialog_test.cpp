// The colour dialog: picking a group and an item with the keyboard shows
// its colour, the selectors change it in the dialog's palette, and the
// palette given back recolours the application's views.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "framework/tv.h"
#include "tests/framework/fixture.h"

namespace {

using tvtest::AppTest;

// Desktop (entry 1) and two menu entries (2, 3) of the application palette.
TColorGroup* sampleGroups() {
    return &(*new TColorGroup("Desktop") + *new TColorItem("Color", 1) + *new TColorGroup("Menus") +
             *new TColorItem("Normal", 2) + *new TColorItem("Disabled", 3));
}

class ColorDialogTest : public AppTest {
protected:
    // Runs the dialog as a program does, over the keys given and Enter.
    TColorDialog* run(std::initializer_list<ushort> typed) {
        auto* d = new TColorDialog(&app->getPalette(), sampleGroups());
        keys(typed);
        key(kbEnter);
        EXPECT_EQ(app->deskTop->execView(d), cmOK);
        return d;
    }
};

TEST_F(ColorDialogTest, ChosenItemsColourChangesWithTheSelectors) {
    const TPalette before(app->getPalette());
    // The second group's first item, then one colour on in each field.
    TColorDialog* d = run({kbAltG, kbDown, kbAltI, kbAltF, kbRight, kbAltB, kbDown});
    const uchar was = before[2];
    const uchar want = static_cast<uchar>((((was >> 4) + 4) % 8) << 4 | ((was & 0x0F) + 1) % 16);
    EXPECT_EQ((*d->pal)[2], want) << std::hex << int(was);
    for (int i = 1; i <= before.data[0]; ++i) {
        if (i != 2) {
            EXPECT_EQ((*d->pal)[i], before[i]) << i;
        }
    }

    // getData gives the record a program copies into its palette.
    std::string rec(d->dataSize(), '\0');
    d->getData(rec.data());
    EXPECT_EQ(uchar(rec[0]), before.data[0]);
    EXPECT_EQ(uchar(rec[2]), want);
    TObject::destroy(d);
}

TEST_F(ColorDialogTest, NewPaletteRecoloursTheDesktop) {
    TColorDialog* d = run({kbAltG, kbAltI, kbAltF, kbRight});
    const uchar desk = (*d->pal)[1];
    EXPECT_NE(desk, app->getPalette()[1]);
    TPalette chosen(*d->pal);
    const TPalette original(app->getPalette());
    TObject::destroy(d);
    // What a program does with the dialog's palette: take it and redraw
    // everything (setScreenMode drops the views' saved pictures).
    app->getPalette() = chosen;
    app->setScreenMode(TScreen::screenMode);
    // A cell of the desktop's background, below the menu bar.
    EXPECT_EQ(attr(40, 12), desk);
    app->getPalette() = original;
}

TEST_F(ColorDialogTest, PaletteSurvivesAStream) {
    TColorDialog* d = run({kbAltG, kbAltI, kbAltF, kbRight, kbRight});
    const std::string path = "/tmp/lumora_color_" + std::to_string(::getpid()) + ".pal";
    {
        ofpstream os(path.c_str(), ios::out | ios::binary);
        os << d->pal->data[0];
        os.writeBytes(d->pal->data + 1, d->pal->data[0]);
    }
    ifpstream is(path.c_str(), ios::in | ios::binary);
    uchar len = 0;
    is >> len;
    std::string entries(len, '\0');
    is.readBytes(entries.data(), len);
    std::remove(path.c_str());
    ASSERT_TRUE(is.good());
    EXPECT_EQ(TPalette(entries.data(), len)[1], (*d->pal)[1]);
    EXPECT_NE((*d->pal)[1], app->getPalette()[1]);
    TObject::destroy(d);
}

}  // namespace
