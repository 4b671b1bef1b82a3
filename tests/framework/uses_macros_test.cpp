// A program that names what it uses with Uses_ macros, none of them an
// editor's, may declare the common words the editors' header holds (its
// own Find command, its own line length), as a program of the era did:
// tv.h leaves the editors out for it.  (Were they declared, this file
// would not compile.)  Naming otstream brings the era's global stream names
// with it, as the era's terminal header included iostream.h.
#define Uses_TApplication
#define Uses_otstream
#define Uses_TScroller
#define Uses_TCollection
#include "framework/tv.h"

#include <gtest/gtest.h>

#include <sstream>

const int cmFind = 100;
const int maxLineLength = 80;
const int cmLineUp = 101;

TEST(UsesMacros, ProgramWithoutEditorsKeepsItsOwnNames) {
    EXPECT_EQ(cmFind, 100);
    EXPECT_EQ(maxLineLength, 80);
    EXPECT_EQ(cmLineUp, 101);
    EXPECT_EQ(LUMORA_USES_EDITORS, 0);
}

TEST(UsesMacros, OtstreamBringsTheEraStreamNames) {
    std::ostringstream s;
    s << 255 << ' ' << hex << 255 << dec << ' ' << oct << 8 << endl << flush;
    EXPECT_EQ(s.str(), "255 ff 10\n");
}
