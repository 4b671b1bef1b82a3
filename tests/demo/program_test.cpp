/*
 * Checks how the command line picks the starting screen mode and the graphics directory, first by
 * calling readCommandLine alone, then by starting the application on an emulated machine. The
 * outcome is read from globals such as startMode, graphicsMode and bgiPath, so startMode is set to
 * a known value before each call. StartTest also deletes the application held in demoApp after
 * each test, before the machine is torn down.
 */
#include "demo/program.h"

#include <memory>
#include <string>
#include <vector>

#include "demo/demo_app.h"
#include "demo/demo_commands.h"
#include "display/graphics_state.h"
#include "tests/app/app_fixture.h"

namespace {

struct CommandLineCase {
    std::vector<std::string> args;  // after the program name
    ushort mode;
    const char* path;
};

TEST(CommandLine, FirstLetterOfFirstArgumentAndTheBgiDirectory) {
    const CommandLineCase cases[] = {
        {{}, smGraphics, nullptr},
        {{"T"}, smCO80, nullptr},
        {{"t"}, smCO80, nullptr},
        {{"tomorrow"}, smCO80, nullptr},
        {{"graphics"}, smGraphics, nullptr},
        {{"xT"}, smGraphics, nullptr},
        {{""}, smGraphics, nullptr},
        {{"G", "/opt/bgi"}, smGraphics, "/opt/bgi"},
        {{"Text", "/opt/bgi"}, smCO80, "/opt/bgi"},
        {{"x", "/opt/bgi", "extra"}, smGraphics, "/opt/bgi"},
    };
    for (const CommandLineCase& c : cases) {
        // All strings are in place before their addresses go into argv, because a vector that
        // grows later could move them.
        std::vector<std::string> storage{"lumora"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        SCOPED_TRACE(testing::Message() << "arguments: " << c.args.size() << (c.args.empty() ? "" : " " + c.args[0]));

        // A text case leaves smCO80 in this global; without the reset it could leak into the
        // following graphics case.
        startMode = smGraphics;
        const char* path = readCommandLine(static_cast<int>(storage.size()), argv.data());
        EXPECT_EQ(startMode, c.mode);
        if (c.path == nullptr)
            EXPECT_EQ(path, nullptr);
        else
            EXPECT_STREQ(path, c.path);
    }
}

class StartTest : public apptest::MachineTest {
protected:
    void TearDown() override {
        delete demoApp;
        demoApp = nullptr;
        MachineTest::TearDown();
    }
    void start(std::vector<std::string> args) {
        args.insert(args.begin(), "lumora");
        std::vector<char*> argv;
        for (std::string& s : args) argv.push_back(s.data());
        argv.push_back(nullptr);
        startMode = smGraphics;
        startDemoApp(static_cast<int>(args.size()), argv.data());
        // Moving the vector hands over its buffer, so the strings keep their addresses and a path
        // pointer kept by the program can still be read after start() returns. Only the argv array
        // itself ends here.
        storage = std::move(args);
    }
    std::vector<std::string> storage;
};

TEST_F(StartTest, GraphicsStartGreysTheGraphicsCommand) {
    start({});
    EXPECT_EQ(graphicsMode, 1);
    EXPECT_EQ(TScreen::screenHeight, 30);
    EXPECT_FALSE(TView::commandEnabled(cmGraphMode));
    EXPECT_TRUE(TView::commandEnabled(cmTextMode));
}

TEST_F(StartTest, TextStartKeepsTheBgiPathForLaterSwitches) {
    start({"T", "/opt/bgi"});
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_TRUE(TView::commandEnabled(cmGraphMode));
    EXPECT_FALSE(TView::commandEnabled(cmTextMode));
    EXPECT_STREQ(bgiPath, "/opt/bgi");
}

TEST_F(StartTest, AdapterWithoutGraphicsStartsInTextWithGraphicsCommandEnabled) {
    machine::Settings cga;
    cga.adapter = machine::Adapter::CGA;
    // The adapter has to be swapped before start(), which chooses the mode from it.
    resetMachine(cga);
    start({});
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(TScreen::screenHeight, 25);
    EXPECT_TRUE(TView::commandEnabled(cmGraphMode));
    EXPECT_FALSE(TView::commandEnabled(cmTextMode));
    // The message is looked for in the first screen captured at an idle poll, so one must exist
    // before front() is called.
    ASSERT_FALSE(host.screensAtIdle.empty());
    EXPECT_NE(host.screensAtIdle.front().find("Not VGA standard mode"), std::string::npos);
}

}  // namespace
