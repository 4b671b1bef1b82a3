// The about box run modally through the application: its contents, the
// animation stepped by the idle handler on virtual time, and the fall-backs
// when the file or an animation slot is missing.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "demo/about_box.h"
#include "demo/image_view.h"
#include "host/png_file.h"
#include "machine/keyboard.h"
#include "machine/timer.h"
#include "tests/demo/about_test_images.h"
#include "tests/demo/graphic_window_fixture.h"

namespace {

using namespace abouttest;

// At every idle poll of the open box: `look` sees it, then one timer tick
// passes, so the idle handler that follows runs an animation pass.  Esc
// once `look` returns false.
class TickingHost : public machine::Host {
public:
    void poll(bool idle) override {
        // Once closing is set no later poll reaches `look` or pushes another key, so a run sends a
        // single Esc and leaves none behind for the next box. It also keeps the callback of a
        // finished run, which refers to locals of runBox, from being called again.
        if (!idle || closing) return;
        if (look && look()) {
            machine::advanceTicks(1);
            return;
        }
        closing = true;
        machine::pushKey(apptest::kEsc);
    }
    void keepAlive() override {}
    bool quitRequested() const override { return false; }

    std::function<bool()> look;
    bool closing = false;
};

class AboutBoxTest : public demotest::GraphicWindowTest {
protected:
    void SetUp() override {
        machine::Settings settings;
        // An unusual size, so that finding 345678 in the box's text shows that the number came
        // from the machine's settings.
        settings.memorySize = 345678;
        resetMachine(settings);
        machine::setHost(&ticking);
        make();
    }

    // Runs the box; `look` is called at each idle poll while it is open,
    // with `steps` idle polls before it returns false.
    void runBox(std::function<void(TDialog*)> look, int polls) {
        // Left true by the previous run; without the reset a second box in the same test would
        // never be looked at or closed.
        ticking.closing = false;
        int seen = 0;
        // The count goes up after each look, and a tick passes after every look but the last. With
        // 6 polls there are 6 looks and 5 ticks. The captured locals stay valid because
        // runAboutBox returns only when the box has closed.
        ticking.look = [&, look]() {
            auto* box = dynamic_cast<TDialog*>(app->deskTop->current);
            EXPECT_NE(box, nullptr);
            if (box != nullptr) look(box);
            return ++seen < polls;
        };
        runAboutBox(*app);
        // If the box ended by itself, or never came to an idle poll, the Esc was not sent and this
        // flag is still false.
        EXPECT_TRUE(ticking.closing) << "the box closed before it was looked at";
        EXPECT_EQ(app->deskTop->current, nullptr);
    }

    static TImageView* imageView(TDialog* box) {
        // The subviews form a ring, so the walk ends when it is back at `last`. Testing at the
        // bottom of the loop lets `last` itself be examined; the box must have at least one
        // subview.
        TView* p = box->last;
        do {
            if (auto* v = dynamic_cast<TImageView*>(p)) return v;
            p = p->prev();
        } while (p != box->last);
        return nullptr;
    }

    static std::string staticTexts(TDialog* box) {
        std::string all;
        TView* p = box->last;
        do {
            if (auto* t = dynamic_cast<TStaticText*>(p)) {
                // The bar after each text marks where it ends, so a search can tell a whole text
                // from part of a longer one.
                char s[256];
                t->getText(s);
                all += std::string(s) + "|";
            }
            p = p->prev();
        } while (p != box->last);
        return all;
    }

    // Every slot the box could take is free again.
    void expectNoAnimationLeft() {
        // All maxAnimated additions succeed only if no slot is still held. They are taken out
        // again because the array is local and the application would keep pointers to it.
        TAnimated a[TDemoApp::maxAnimated];
        for (TAnimated& x : a) EXPECT_TRUE(app->addAnimated(&x));
        for (TAnimated& x : a) app->removeAnimated(&x);
    }

    ScratchDirectory dir;
    TickingHost ticking;
};

TEST_F(AboutBoxTest, ShowsTitleFreeMemoryAndTheAnimationCyclingOncePerTick) {
    writeFile("images", imagesFile(mixedFrames()));
    std::vector<int> frames;
    std::vector<int> colours;
    runBox(
        [&](TDialog* box) {
            TImageView* v = imageView(box);
            ASSERT_NE(v, nullptr);
            // The layout and texts are checked at the first look only; the frame and colour are
            // recorded at every look.
            if (frames.empty()) {
                EXPECT_EQ(box->getBounds(), TRect(20, 5, 66, 17));
                EXPECT_EQ(v->origin, TPoint(33, 1));
                EXPECT_EQ(v->size, TPoint(10, 7));
                const std::string texts = staticTexts(box);
                // The bar directly after the number means that no further digit or word follows
                // it. In the next search the bar comes first, so the title must begin a text; its
                // \003 is the Turbo Vision mark for a centred line.
                EXPECT_NE(texts.find("coreleft() = 345678|"), std::string::npos) << texts;
                EXPECT_NE(texts.find("|\003Lumora\n"), std::string::npos) << texts;
            }
            frames.push_back(v->frame);
            colours.push_back(viewPixel(v, 0, 0));
        },
        6);
    // Five ticks separate the six looks: 0, 1, 2, 3, then back to 0 and 1. The top left pixel is
    // colour 2 in frame 0 and one higher in each later frame, so the second list proves that the
    // picture changes along with the counter.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(colours, (std::vector<int>{2, 3, 4, 5, 2, 3}));
    expectNoAnimationLeft();
}

TEST_F(AboutBoxTest, ReadsTheFileAgainAndStartsAtFrameZeroEachTime) {
    writeFile("images", imagesFile(mixedFrames()));
    int first = -1;
    runBox([&](TDialog* box) { first = imageView(box)->frame; }, 3);
    // Three looks overwrite `first` in turn with 0, 1 and 2, so the first box closes on frame 2,
    // and a box that carried on from there would be noticed below.
    EXPECT_EQ(first, 2);

    writeFile("images", imagesFile({{10, 96, 9}, {10, 96, 10}, {10, 96, 11}, {10, 96, 12}}));
    std::vector<int> colours;
    runBox([&](TDialog* box) { colours.push_back(viewPixel(imageView(box), 0, 0)); }, 2);
    // Colour 9 is frame 0 of the new file. Old contents would give 2, and a kept frame number
    // would give a later colour.
    EXPECT_EQ(colours, (std::vector<int>{9, 10}));
    expectNoAnimationLeft();
}

TEST_F(AboutBoxTest, WithoutTheFileTheBoxShowsAOneCellViewThatNeverAdvances) {
    std::vector<int> frames;
    runBox(
        [&](TDialog* box) {
            TImageView* v = imageView(box);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->size, TPoint(1, 1));
            // No images file was written here, so there is nothing to step through, and the ticks
            // between the looks must leave the frame at 0.
            EXPECT_EQ(v->frames, nullptr);
            frames.push_back(v->frame);
        },
        3);
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0}));
    expectNoAnimationLeft();
}

TEST_F(AboutBoxTest, WithEveryAnimationSlotTakenTheBoxHasNoImage) {
    writeFile("images", imagesFile(mixedFrames()));
    TAnimated busy[TDemoApp::maxAnimated];
    for (TAnimated& a : busy) ASSERT_TRUE(app->addAnimated(&a));
    // Starts as the opposite of what is expected, so only a look at an open box can make the check
    // pass.
    bool hadImage = true;
    runBox([&](TDialog* box) { hadImage = imageView(box) != nullptr; }, 2);
    EXPECT_FALSE(hadImage);

    // With one slot free the box can have its image again, which shows that the full table was the
    // reason for leaving it out.
    app->removeAnimated(&busy[2]);
    runBox([&](TDialog* box) { hadImage = imageView(box) != nullptr; }, 2);
    EXPECT_TRUE(hadImage);
    // The box gave its slot back.
    TAnimated another;
    // The other busy entries still hold their slots, so this fits only in the one the box used.
    EXPECT_TRUE(app->addAnimated(&another));
    app->removeAnimated(&another);
    // The entries are locals and must leave the application's table before they go. busy[2] was
    // taken out earlier and is passed here a second time.
    for (TAnimated& a : busy) app->removeAnimated(&a);
}

// The file the build draws: four frames of one size within their spacing,
// each different, a picture worth looking at (about_box.png).
TEST_F(AboutBoxTest, TheBuildsImagesFileAnimatesInTheBox) {
    const std::filesystem::path data = LUMORA_DATA_DIR;
    std::ifstream in(data / "images", std::ios::binary);
    ASSERT_TRUE(in) << "no images file in " << data;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 4 * imageFileBlockSize);
    for (int n = 0; n < 4; ++n) {
        const uint8_t* block = bytes.data() + n * imageFileBlockSize;
        EXPECT_EQ(imageBytesPerRow(block), 10);
        EXPECT_EQ(imageRows(block), 96);
        // Each frame is compared with all the earlier ones, six pairs in all, so two equal frames
        // are found even when they are not neighbours.
        for (int m = 0; m < n; ++m)
            EXPECT_FALSE(std::equal(block, block + imageFileBlockSize, bytes.data() + m * imageFileBlockSize))
                << "frames " << m << " and " << n << " are alike";
    }
    writeFile("images", bytes);

    const std::string png = (dir.original() / "about_box.png").string();
    std::vector<std::vector<uint8_t>> pictures;
    runBox(
        [&](TDialog* box) {
            TImageView* v = imageView(box);
            ASSERT_NE(v, nullptr);
            std::vector<uint8_t> picture;
            // Ten bytes per row at eight pixels a byte give the width of 80, and the height is the
            // 96 rows checked above.
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 80; ++x) picture.push_back(viewPixel(v, x, y));
            pictures.push_back(picture);
            // Five looks show frames 0, 1, 2, 3 and 0, so frame 1 comes up once and the PNG is
            // written a single time.
            if (v->frame != 1) return;
            machine::Frame frame;
            machine::renderFrame(frame);
            std::string error;
            EXPECT_TRUE(host::writePng(png, frame, &error)) << error;
        },
        5);
    ASSERT_EQ(pictures.size(), 5u);
    for (int n = 1; n < 4; ++n) EXPECT_NE(pictures[n], pictures[n - 1]) << "frame " << n << " shows as the one before";
    EXPECT_EQ(pictures[4], pictures[0]) << "frame 0 comes back as it was";
}

}  // namespace
