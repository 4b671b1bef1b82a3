// The picture language, case by case: what each picture makes of a text
// with and without auto-fill, and the pictures that are malformed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/validators/picture_validator.h"

namespace {

struct Case {
    const char* pic;
    const char* input;
    bool fill;
    TPicResult result;
    const char* output;  // the text as the picture leaves it
};

const char* name(TPicResult r) {
    static const char* const names[] = {"complete", "incomplete", "empty", "error", "syntax", "ambiguous", "incompNoFill"};
    return names[r];
}

const Case cases[] = {
    // Digits, letters, any character, and their upper-case forms.
    {"###", "12", false, prIncomplete, "12"},
    {"###", "123", false, prComplete, "123"},
    {"###", "1234", false, prError, nullptr},
    {"###", "12a", false, prError, nullptr},
    {"###", "", false, prEmpty, ""},
    {"??", "aB", false, prComplete, "aB"},
    {"??", "a1", false, prError, nullptr},
    {"&&", "ab", false, prComplete, "AB"},
    {"!!", "a1", false, prComplete, "A1"},
    {"@@", "a1", false, prComplete, "a1"},
    {"&*?", "jOHN", false, prComplete, "JOHN"},
    {"&*?", "john", false, prComplete, "John"},
    // Literals: matched without case, a space stands for one, stored as
    // the picture spells them; ';' makes a special character literal.
    {"ABC", "abc", false, prComplete, "ABC"},
    {"A-B", "a b", false, prComplete, "A-B"},
    {"#;#", "1#", false, prComplete, "1#"},
    {"#;#", "12", false, prError, nullptr},
    {";*;[", "*[", false, prComplete, "*["},
    // Repeats: a count, or any number including none.
    {"*#", "12345", false, prComplete, "12345"},
    {"*3#", "12", false, prIncomplete, "12"},
    {"*3#", "123", false, prComplete, "123"},
    {"*3#", "1234", false, prError, nullptr},
    {"*2{#-}", "1-2-", false, prComplete, "1-2-"},
    {"*2{#-}", "1-2-3", false, prError, nullptr},
    {"*[#]", "123", false, prComplete, "123"},
    // Options, groups and alternatives.
    {"[#]#", "1", false, prComplete, "1"},
    {"[#]#", "12", false, prComplete, "12"},
    {"[#]#", "123", false, prError, nullptr},
    {"{#,?}", "a", false, prComplete, "a"},
    {"{#,?}", "7", false, prComplete, "7"},
    {"{#,?}", ".", false, prError, nullptr},
    {"Yes,No", "y", false, prIncomplete, "Y"},
    {"Yes,No", "yes", false, prComplete, "Yes"},
    {"Yes,No", "NO", false, prComplete, "No"},
    {"Yes,No", "x", false, prError, nullptr},
    {"{#[#]}/{#[#]}/{##[##]}", "1/2/93", false, prComplete, "1/2/93"},
    {"{#[#]}/{#[#]}/{##[##]}", "12/25/1993", false, prComplete, "12/25/1993"},
    {"{#[#]}/{#[#]}/{##[##]}", "12/25/199", false, prIncomplete, "12/25/199"},
    {"#[#][#]*{;,###}", "1,234,567", false, prComplete, "1,234,567"},
    {"#[#][#]*{;,###}", "12,", false, prIncomplete, "12,"},
    {"#[#][#]*{;,###}", "1234", false, prError, nullptr},
    // Auto-fill: the literals that must follow are added; a character
    // typed where a literal must come goes after it.
    {"##-##", "12", false, prIncomplete, "12"},
    {"##-##", "12", true, prIncomplete, "12-"},
    {"##-##", "1234", false, prError, nullptr},
    {"##-##", "1234", true, prComplete, "12-34"},
    {"(###) ###-####", "5", true, prIncomplete, "(5"},
    {"(###) ###-####", "555", true, prIncomplete, "(555) "},
    {"(###) ###-####", "5551234567", true, prComplete, "(555) 123-4567"},
    {"(###) ###-####", "5", false, prError, nullptr},
    {"{#[#]}/{#[#]}", "1", true, prIncomplete, "1"},  // a second digit or '/' may follow
    {"{#[#]}/{#[#]}", "12", true, prIncomplete, "12/"},
    {"#[-#]", "1", true, prComplete, "1"},  // complete: nothing is added
    {"", "", false, prEmpty, ""},
    {"", "a", false, prError, nullptr},
};

TEST(PictureValidator, TableOfPictures) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("picture \"") + c.pic + "\" text \"" + c.input + "\"" + (c.fill ? " fill" : ""));
        TPXPictureValidator v(c.pic, c.fill);
        EXPECT_EQ(v.status, vsOk);
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", c.input);
        const TPicResult r = v.picture(buf, c.fill);
        EXPECT_STREQ(name(r), name(c.result));
        if (c.output != nullptr) EXPECT_STREQ(buf, c.output);
        else EXPECT_STREQ(buf, c.input) << "a refused text stays as it was";
        // isValid (which never fills) takes a complete or empty text;
        // isValidInput anything not refused.
        if (!c.fill) {
            EXPECT_EQ(v.isValid(c.input), c.result == prComplete || c.result == prEmpty);
        }
        std::snprintf(buf, sizeof buf, "%s", c.input);
        EXPECT_EQ(v.isValidInput(buf, !c.fill), c.result != prError);
    }
}

TEST(PictureValidator, MalformedPicturesAreSyntaxErrors) {
    // The last two: counted repeats nested past 256 ways (17 x 17).
    for (const char* pic : {"[#", "#]", "{#", "{#]", "#;", "*", "*,#", "{*}", "[#,{#}", "*17*17#", "*17{#*17[#]}"}) {
        SCOPED_TRACE(pic);
        TPXPictureValidator v(pic, False);
        EXPECT_EQ(v.status, vsSyntax);
        char buf[256] = "1";
        EXPECT_EQ(v.picture(buf, False), prSyntax);
        EXPECT_FALSE(v.isValid("1"));
    }
    std::string deep(100, '{');
    deep += '#';
    deep += std::string(100, '}');
    EXPECT_EQ(TPXPictureValidator(deep.c_str(), False).status, vsSyntax) << "nesting is bounded";
    std::string nested(30, '{');
    nested += '#';
    nested += std::string(30, '}');
    EXPECT_EQ(TPXPictureValidator(nested.c_str(), False).status, vsOk);
}

TEST(PictureValidator, FillStopsAtTheLengthATextMayHave) {
    // A picture of 300 literals fills no further than 255 characters.
    std::string pic = "#" + std::string(300, 'x');
    TPXPictureValidator v(pic.c_str(), True);
    char buf[256] = "1";
    EXPECT_EQ(v.picture(buf, True), prIncomplete);
    EXPECT_EQ(std::strlen(buf), 255u);
    EXPECT_EQ(std::string(buf + 1), std::string(254, 'x'));
}

}  // namespace
