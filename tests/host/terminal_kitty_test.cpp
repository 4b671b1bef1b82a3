// The kitty protocol's image commands: base64 by the standard's vectors,
// chunks of at most 4096 bytes, the keys on the first, m=0 on the last.
#include "host/terminal/kitty_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The six inputs leave remainders of 0, 1 and 2 bytes, so they cover output with no padding, with
// two pad signs ("f", "foob") and with one ("fo").
TEST(TerminalKitty, Base64AsTheStandardGivesIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : cases) {
        std::string out;
        host::terminal::appendBase64(out, reinterpret_cast<const uint8_t*>(plain), std::string(plain).size());
        EXPECT_EQ(out, coded) << plain;
    }
}

TEST(TerminalKitty, AnImageGoesInChunksWithItsKeysFirst) {
    // 10000 bytes make 3334 groups of three, the last one padded, hence 13336 characters; three
    // full chunks take 12288 and leave 1048 for the fourth.
    const std::vector<uint8_t> png(10000, 0xAB);  // 13336 bytes of base64: four chunks
    std::string out;
    host::terminal::appendKittyImage(out, png, 66, 25);
    std::vector<std::string> commands;
    // Each command has to start exactly where the one before it ended, so a stray byte between two
    // commands fails here.
    for (size_t at = 0; at < out.size();) {
        ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << at;
        const size_t stop = out.find("\x1b\\", at);
        ASSERT_NE(stop, std::string::npos);
        commands.push_back(out.substr(at + 3, stop - at - 3));
        at = stop + 2;
    }
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].rfind("a=T,f=100,i=1,p=1,q=2,C=1,c=66,r=25,m=1;", 0), 0u);
    size_t total = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string data = commands[i].substr(commands[i].find(';') + 1);
        EXPECT_LE(data.size(), 4096u);
        total += data.size();
        if (i > 0) {
            // A search limited to position 0 is a prefix test: chunks 1 and 2 start with m=1,
            // chunk 3 with m=0, and none repeats the image keys.
            EXPECT_EQ(commands[i].rfind(i + 1 < commands.size() ? "m=1;" : "m=0;", 0), 0u) << i;
        }
    }
    EXPECT_EQ(total, 13336u);
}

}  // namespace
