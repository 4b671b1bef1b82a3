// The about box's reader of the "images" file, then its frames stepped and
// put in a dialog moved partly off the screen, over every edge in turn.
#include <cstdio>

#include "demo/demo_app.h"
#include "demo/image_view.h"
#include "demo/program.h"
#include "fuzz/fuzz_target.h"
#include "machine/machine.h"

namespace {

TDemoApp* start() {
    fuzz::enterScratchFolder();
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) fuzz::broken(error.c_str());
    machine::setHost(nullptr);
    demoApp = new TDemoApp(smGraphics, LUMORA_DATA_DIR);
    return demoApp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TDemoApp* app = start();
    if (std::FILE* f = std::fopen(imagesFileName, "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const TPoint corners[] = {{60, 20}, {-30, 4}, {10, -8}, {-25, 24}};
    const TPoint& at = corners[size % 4];
    TDialog* dialog = new TDialog(TRect(20, 5, 66, 17), "About");
    dialog->options &= ~ofBuffered;
    auto* view = new TImageView(TRect(33, 1, 34, 2));
    dialog->insert(view);
    app->deskTop->insert(dialog);
    dialog->moveTo(at.x, at.y);
    for (int i = 0; i < 6; ++i) view->step();
    dialog->drawView();
    dialog->moveTo(at.y, at.x);
    view->step();
    app->deskTop->remove(dialog);
    TObject::destroy(dialog);
    return 0;
}
