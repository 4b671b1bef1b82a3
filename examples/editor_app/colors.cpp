// The colour dialog of the editor: the groups of the application palette's
// entries it lets the user change, and the palette taken when it ends.
#include <vector>

#include "options.h"

namespace {

// The entries of the colour palette the editor's views use: the desktop,
// the menus and status line, the blue windows the editors are in, and the
// dialogs.
TColorGroup* editorGroups() {
    return &(*new TColorGroup("Desktop") + *new TColorItem("Color", 1) +
             *new TColorGroup("Menus") + *new TColorItem("Normal", 2) + *new TColorItem("Disabled", 3) +
             *new TColorItem("Shortcut", 4) + *new TColorItem("Selected", 5) +
             *new TColorItem("Selected disabled", 6) + *new TColorItem("Shortcut selected", 7) +
             *new TColorGroup("Editors") + *new TColorItem("Frame passive", 8) + *new TColorItem("Frame active", 9) +
             *new TColorItem("Frame icons", 10) + *new TColorItem("Scroll bar page", 11) +
             *new TColorItem("Scroll bar icons", 12) + *new TColorItem("Text", 13) +
             *new TColorItem("Selected text", 14) +
             *new TColorGroup("Dialogs") + *new TColorItem("Frame passive", 32) + *new TColorItem("Frame active", 33) +
             *new TColorItem("Frame icons", 34) + *new TColorItem("Static text", 37) +
             *new TColorItem("Label normal", 38) + *new TColorItem("Label selected", 39) +
             *new TColorItem("Label shortcut", 40) + *new TColorItem("Button normal", 41) +
             *new TColorItem("Button default", 42) + *new TColorItem("Button selected", 43) +
             *new TColorItem("Button shortcut", 45) + *new TColorItem("Input normal", 50) +
             *new TColorItem("Input selected", 51));
}

}  // namespace

void usePalette(TGraphApp& app, const TPalette& palette) {
    app.getPalette() = palette;
    // A new mode draws everything again, in the new colours.
    app.setScreenMode(app.activeMode);
}

void chooseColors(TGraphApp& app) {
    const TPalette& current = app.getPalette();
    // The dialog's data record is the palette: its length, then its entries.
    std::vector<uchar> record(current.data, current.data + current.data[0] + 1);
    if (app.executeDialog(new TColorDialog(nullptr, editorGroups()), record.data()) == cmCancel) return;
    usePalette(app, TPalette(reinterpret_cast<const char*>(record.data() + 1), record[0]));
}
