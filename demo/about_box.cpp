#include "demo/about_box.h"

#include <cstdio>
#include <cstring>

#include "demo/demo_app.h"
#include "demo/image_view.h"
#include "machine/dos.h"

namespace {

// Each line starts with 3 so the static text centres it.
const char aboutText[] =
    "\003Lumora\n"
    "\003Graphics mode demonstration\n"
    "\003Glyph cells, clipped views,\n"
    "\003image blocks, pointer shapes\n"
    "\003and the window drag outline\n"
    "\003Made by the Lumora team";

}  // namespace

void runAboutBox(TDemoApp& app) {
    char text[40];
    std::snprintf(text, sizeof text, "coreleft() = %ld", long(machine::coreleft()));
    const short len = short(std::strlen(text));

    TDialog* dialog = new TDialog(TRect(20, 5, 66, 17), "About");
    // A buffered box would write its cached cells over the first frame
    // when its drawing is unlocked.
    dialog->options &= ~ofBuffered;
    dialog->insert(new TButton(TRect(7, 9, 17, 11), "~O~K", cmOK, bfDefault));
    dialog->insert(new TStaticText(TRect(20, 9, len + 21, 11), text));
    dialog->insert(new TStaticText(TRect(2, 2, 32, 8), aboutText));

    // The frames' size is the file's: the view grows only as far as the
    // box's frame.
    TRect interior = dialog->getExtent();
    interior.grow(-1, -1);
    TImageView* view = new TImageView(TRect(33, 1, 34, 2), interior);
    if (app.addAnimated(view))
        dialog->insert(view);
    else
        TObject::destroy(view);

    app.executeDialog(dialog, nullptr);
}
