// The image view on its own, in the desktop: what it reads, how it grows,
// the frames it steps through and everything it does with a file it cannot
// use.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "demo/image_view.h"
#include "tests/demo/about_test_images.h"
#include "tests/demo/graphic_window_fixture.h"

namespace {

using namespace abouttest;

class ImageViewTest : public demotest::GraphicWindowTest {
protected:
    TImageView* showView() {
        auto* v = new TImageView(TRect(3, 2, 4, 3));
        app->deskTop->insert(v);
        return v;
    }

    ScratchDirectory dir;
};

TEST_F(ImageViewTest, GrowsToTheFirstFrameAndCyclesItsFramesWithoutClearing) {
    std::vector<uint8_t> bytes = imagesFile(mixedFrames());
    bytes.resize(bytes.size() + 100, 0xEE);  // past the fourth frame: ignored
    writeFile("images", bytes);
    make();
    TImageView* v = showView();

    ASSERT_NE(v->frames, nullptr);
    EXPECT_EQ(v->frame, 0);
    EXPECT_EQ(v->origin, TPoint(3, 2));
    // 80 x 96 pixels in 8 x 16 cells: 10 columns, 96 / 16 + 1 rows.
    EXPECT_EQ(v->size, TPoint(10, 7));
    EXPECT_EQ(viewPixel(v, 0, 0), 2);
    EXPECT_EQ(viewPixel(v, 79, 95), 2);
    const uint8_t blank = viewPixel(v, 0, 100);
    EXPECT_NE(blank, 2);  // the row below the frame holds the view's blanks

    v->step();  // frame 1: only 40 x 40, the rest keeps frame 0
    EXPECT_EQ(v->frame, 1);
    EXPECT_EQ(viewPixel(v, 0, 0), 3);
    EXPECT_EQ(viewPixel(v, 39, 39), 3);
    EXPECT_EQ(viewPixel(v, 40, 0), 2);
    EXPECT_EQ(viewPixel(v, 0, 40), 2);
    EXPECT_EQ(viewPixel(v, 0, 100), blank);

    const uint8_t expected[] = {4, 5, 2, 3};
    for (uint8_t colour : expected) {
        v->step();
        EXPECT_EQ(viewPixel(v, 0, 0), colour);
    }
    EXPECT_EQ(v->frame, 1);

    v->drawView();  // a repaint blanks first: frame 1's surroundings are gone
    EXPECT_EQ(viewPixel(v, 0, 0), 3);
    EXPECT_EQ(viewPixel(v, 40, 0), blank);
}

// However large the file's frames, the view grows no further than the room
// it is given, and a frame larger than the view is cut to it.
TEST_F(ImageViewTest, GrowsNoFurtherThanItsRoom) {
    struct Case {
        SolidFrame frame;
        TPoint size;  // from (3, 2) in the room (0, 0)-(20, 8)
    };
    make();
    for (const Case c : {Case{{99, 10, 2}, {17, 1}}, Case{{1, 990, 3}, {1, 6}}, Case{{10, 96, 4}, {10, 6}}}) {
        writeFile("images", imagesFile({c.frame, c.frame, c.frame, c.frame}));
        auto* v = new TImageView(TRect(3, 2, 4, 3), TRect(0, 0, 20, 8));
        EXPECT_EQ(v->size, c.size) << int(c.frame.bytesPerRow) << " x " << c.frame.rows;
        app->deskTop->insert(v);
        EXPECT_EQ(viewPixel(v, 0, 0), c.frame.colour);
        TObject::destroy(v);
    }
}

// Not in the current folder, the file is read from the data folder, as the
// stream opens it from there.
TEST_F(ImageViewTest, ReadsTheDataFoldersFileWhenTheCurrentFolderHasNone) {
    const std::filesystem::path data = std::filesystem::current_path() / "data";
    std::filesystem::create_directory(data);
    const std::string scratch = std::getenv("LUMORA_DATA");
    ::setenv("LUMORA_DATA", data.c_str(), 1);
    writeFile((data / "images").string(), imagesFile(mixedFrames()));
    make();
    TImageView* v = showView();
    ::setenv("LUMORA_DATA", scratch.c_str(), 1);
    ASSERT_NE(v->frames, nullptr);
    EXPECT_EQ(v->size, TPoint(10, 7));
    EXPECT_EQ(viewPixel(v, 0, 0), 2);
}

// An installed data folder is read-only for its users: the view only reads.
TEST_F(ImageViewTest, WriteProtectedFileIsShown) {
    writeFile("images", imagesFile(mixedFrames()));
    ASSERT_EQ(::chmod("images", 0444), 0);
    make();
    TImageView* v = showView();
    ASSERT_NE(v->frames, nullptr);
    EXPECT_EQ(viewPixel(v, 0, 0), 2);
    v->step();
    EXPECT_EQ(v->frame, 1);
}

TEST_F(ImageViewTest, OnlyTheVisiblePartOfAFrameIsPut) {
    writeFile("images", imagesFile(mixedFrames()));
    make();
    TImageView* v = showView();
    auto* cover = new TView(TRect(8, 2, 30, 20));  // over the view's right half
    app->deskTop->insert(cover);
    const uint8_t covered = viewPixel(v, 79, 0);
    EXPECT_NE(covered, 4);
    v->step();
    v->step();  // frame 2, colour 4
    EXPECT_EQ(viewPixel(v, 0, 0), 4);
    EXPECT_EQ(viewPixel(v, 79, 0), covered);
}

// Files the view cannot use: it keeps its one cell, paints blanks and never
// advances.
struct BadFile {
    const char* what;
    std::function<void()> make;
};

class ImageViewBadFileTest : public ImageViewTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ImageViewBadFileTest, KeepsItsCellAndNeverAdvances) {
    GetParam().make();
    make();
    TImageView* v = showView();
    EXPECT_EQ(v->frames, nullptr);
    EXPECT_EQ(v->size, TPoint(1, 1));
    const uint8_t before = viewPixel(v, 0, 0);
    v->step();
    v->step();
    EXPECT_EQ(v->frame, 0);
    EXPECT_EQ(viewPixel(v, 0, 0), before);
    v->drawView();
    EXPECT_EQ(viewPixel(v, 0, 0), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageViewBadFileTest,
    ::testing::Values(
        BadFile{"missing", [] {}},
        BadFile{"empty", [] { writeFile("images", {}); }},
        BadFile{"one byte short",
                [] {
                    std::vector<uint8_t> b = imagesFile(mixedFrames());
                    b.pop_back();
                    writeFile("images", b);
                }},
        BadFile{"frame past its spacing",  // 10 x 100 needs 4003 bytes
                [] { writeFile("images", imagesFile({{10, 96, 2}, {10, 96, 3}, {10, 100, 4}, {10, 96, 5}})); }},
        BadFile{"header of garbage",
                [] { writeFile("images", imagesFile({{10, 96, 2}, {10, 96, 3}, {10, 96, 4}, {255, 0xFFFF, 5}})); }},
        BadFile{"a directory", [] { std::filesystem::create_directory("images"); }},
        BadFile{"a FIFO without a writer", [] { ASSERT_EQ(::mkfifo("images", 0600), 0); }},
        BadFile{"a link to a device", [] { std::filesystem::create_symlink("/dev/zero", "images"); }}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(ImageViewTest, TextModeKeepsTheCellAndDoesNotStep) {
    writeFile("images", imagesFile(mixedFrames()));
    make(smCO80);
    TImageView* v = showView();
    EXPECT_NE(v->frames, nullptr);
    EXPECT_EQ(v->size, TPoint(1, 1));
    v->step();
    EXPECT_EQ(v->frame, 0);
}

TEST_F(ImageViewTest, DoesNotStepWhileAnotherViewPaints) {
    writeFile("images", imagesFile(mixedFrames()));
    make();
    TImageView* v = showView();
    paintBusy = 1;
    v->step();
    paintBusy = 0;
    EXPECT_EQ(v->frame, 0);
    EXPECT_EQ(viewPixel(v, 0, 0), 2);
}

TEST_F(ImageViewTest, DestroyingItFreesItsAnimationSlot) {
    make();
    TAnimated others[TDemoApp::maxAnimated - 1];
    for (TAnimated& a : others) ASSERT_TRUE(app->addAnimated(&a));
    auto* v = new TImageView(TRect(3, 2, 4, 3));
    ASSERT_TRUE(app->addAnimated(v));
    TAnimated extra;
    EXPECT_FALSE(app->addAnimated(&extra));
    TObject::destroy(v);
    EXPECT_TRUE(app->addAnimated(&extra));
    // Never registered: destroying it touches no one else's slot.
    TObject::destroy(new TImageView(TRect(3, 2, 4, 3)));
    app->removeAnimated(&extra);
    EXPECT_TRUE(app->addAnimated(&extra));
    for (TAnimated& a : others) app->removeAnimated(&a);
    app->removeAnimated(&extra);
}

}  // namespace
