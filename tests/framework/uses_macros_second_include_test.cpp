// tv.h decides at each inclusion: a program's header includes it with a
// few Uses_ macros, the program's source includes it again naming an
// editor, and then has the editors.
#define Uses_TApplication
#include "framework/tv.h"

#define Uses_TEditWindow
#include "framework/tv.h"

#include <gtest/gtest.h>

TEST(UsesMacros, SecondInclusionNamingAnEditorBringsTheEditors) {
    EXPECT_EQ(LUMORA_USES_EDITORS, 1);
    EXPECT_EQ(maxLineLength, 256);
    EXPECT_EQ(cmFind, 82);
    EXPECT_EQ(TEditor::clipboard, nullptr);
}
