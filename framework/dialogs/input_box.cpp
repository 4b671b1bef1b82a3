/*
 * Asks for one line of text in a modal dialog run on the desktop, with the caller's buffer as both
 * first text and result. inputBox only works out centred bounds; inputBoxRect builds the dialog,
 * fills it, runs it and reads it back.
 */
#include "framework/dialogs/input_box.h"

#include "framework/controls/controls.h"
#include "framework/views/desktop.h"
#include "framework/application/program.h"

ushort inputBox(const char* title, const char* aLabel, char* s, uchar limit) {
    TRect r(0, 0, 60, 8);
    if (TProgram::deskTop != nullptr)
        r.move((TProgram::deskTop->size.x - r.b.x) / 2, (TProgram::deskTop->size.y - r.b.y) / 2);
    return inputBoxRect(r, title, aLabel, s, limit);
}

ushort inputBoxRect(const TRect& bounds, const char* title, const char* aLabel, char* s, uchar limit) {
    if (TProgram::deskTop == nullptr || s == nullptr || limit == 0) return cmCancel;
    auto* dialog = new TDialog(bounds, title);
    const int labelLen = cstrlen(aLabel != nullptr ? aLabel : "");
    // The line starts one column after the label: a label 4 long spans columns 2 to 6, and the
    // line begins at 8.
    auto* line = new TInputLine(TRect(4 + labelLen, 2, dialog->size.x - 3, 3), limit);
    dialog->insert(line);
    dialog->insert(new TLabel(TRect(2, 2, 3 + labelLen, 3), aLabel, line));
    TRect r(dialog->size.x - 24, dialog->size.y - 4, dialog->size.x - 14, dialog->size.y - 2);
    dialog->insert(new TButton(r, "O~K~", cmOK, bfDefault));
    r.move(12, 0);
    dialog->insert(new TButton(r, "Cancel", cmCancel, bfNormal));
    dialog->selectNext(False);
    dialog->setData(s);
    const ushort c = TProgram::deskTop->execView(dialog);
    // Must come before the dialog is destroyed, as the text is read from its input line.
    if (c != cmCancel) dialog->getData(s);
    TObject::destroy(dialog);
    return c;
}
