/*
 * Builds a dialog from a text and a word of option bits, runs it modally and returns the command
 * that ended it. Each entry point ends in the messageBoxRect that takes a finished text; the
 * printf forms go through formatAndRun first. The option bits choose the title, the buttons and
 * the view that runs the box, and hostView serves both centring and running so that the two agree.
 */
#include "framework/dialogs/msgbox.h"

#include <cstdarg>
#include <cstdio>

#include "framework/controls/button.h"
#include "framework/views/desktop.h"
#include "framework/dialogs/dialog.h"
#include "framework/application/program.h"
#include "framework/controls/static_text.h"

namespace {

// Indexed by the low two option bits, so the order must follow mfWarning to mfConfirmation.
const char* const titles[] = {"Warning", "Error", "Information", "Confirm"};

// In the order of the option bits mfYesButton .. mfCancelButton.
const char* const buttonNames[] = {"~Y~es", "~N~o", "O~K~", "Cancel"};
const ushort buttonCommands[] = {cmYes, cmNo, cmOK, cmCancel};

TGroup* hostView(ushort aOptions) {
    if ((aOptions & mfInsertInApp) != 0) return TProgram::application;
    return TProgram::deskTop;
}

ushort formatAndRun(const TRect& r, ushort aOptions, const char* fmt, va_list args) {
    char msg[256];
    std::vsnprintf(msg, sizeof msg, fmt, args);
    // The result is passed on as a finished text, so a percent sign in it is not read as a format
    // again.
    return messageBoxRect(r, msg, aOptions);
}

// The standard box: 40 x 9, centred on the view it runs in.
TRect centredBox(ushort aOptions) {
    TRect r(0, 0, 40, 9);
    // Without a host the box stays at 0, 0, which does no harm because messageBoxRect then returns
    // cmCancel before building anything.
    if (const TGroup* host = hostView(aOptions); host != nullptr)
        r.move((host->size.x - r.b.x) / 2, (host->size.y - r.b.y) / 2);
    return r;
}

}  // namespace

ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions) {
    TGroup* host = hostView(aOptions);
    if (host == nullptr) return cmCancel;

    auto* dialog = new TDialog(r, titles[aOptions & 0x3]);
    dialog->insert(new TStaticText(TRect(3, 2, dialog->size.x - 2, dialog->size.y - 3), msg));

    // The buttons, 10 x 2 each two columns apart, centred as a row on the
    // box's third line from the bottom.
    TView* buttons[4];
    int count = 0;
    // Starts at -2 to cancel the gap counted after the last button. Two buttons give -2 + 12 + 12
    // = 22, so in a box 40 wide they start at columns 9 and 21.
    int width = -2;
    for (int i = 0; i < 4; ++i) {
        // Bit i of the button flags goes with entry i of both button tables: i = 2 tests 0x0400,
        // mfOKButton.
        if ((aOptions & (0x0100 << i)) == 0) continue;
        buttons[count] = new TButton(TRect(0, 0, 10, 2), buttonNames[i], buttonCommands[i], bfNormal);
        width += buttons[count]->size.x + 2;
        ++count;
    }
    int x = (dialog->size.x - width) / 2;
    for (int i = 0; i < count; ++i) {
        dialog->insert(buttons[i]);
        buttons[i]->moveTo(x, dialog->size.y - 3);
        x += buttons[i]->size.x + 2;
    }
    dialog->selectNext(False);

    const ushort result = host->execView(dialog);
    TObject::destroy(dialog);
    return result;
}

ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const ushort result = formatAndRun(r, aOptions, fmt, args);
    va_end(args);
    return result;
}

ushort messageBox(const char* msg, ushort aOptions) { return messageBoxRect(centredBox(aOptions), msg, aOptions); }

ushort messageBox(unsigned aOptions, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const ushort result = formatAndRun(centredBox(static_cast<ushort>(aOptions)), static_cast<ushort>(aOptions), fmt, args);
    va_end(args);
    return result;
}
