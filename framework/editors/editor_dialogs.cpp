// The dialogs an editor asks for: stdEditorDialog answers every request
// with the usual message boxes and the find, replace and save-as dialogs.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/desktop.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/dialog.h"
#include "framework/editors/editor.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/msgbox.h"
#include "framework/program.h"

namespace {

// Builds the find and replace dialogs and answers an editor's requests by number, returning the
// command that closed the box. Each request brings its own extra arguments, which the handler
// reads by the type that the request implies. Dialogs that return data are run through
// executeDialog, which fills the controls from the caller's record and writes them back. An
// unknown request counts as cancelled.
ushort execute(TDialog* d, void* data) { return TProgram::application->executeDialog(d, data); }

// The file dialog, as "save as" asks for a name.
TDialog* saveAsDialog() { return new TFileDialog("*.*", "Save file as", "~N~ame", fdOKButton, 101); }

}  // namespace

// Data moves between controls and record in the order of insertion, so the input line must come
// before the check boxes, as in TFindDialogRec. Labels and buttons carry none.
TDialog* createFindDialog() {
    TDialog* d = new TDialog(TRect(0, 0, 38, 12), "Find");
    d->options |= ofCentered;
    TInputLine* control = new TInputLine(TRect(3, 3, 32, 4), maxFindStrLen);
    d->insert(control);
    d->insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", control));
    // The item order sets the bits of the options word, the first item being bit 0, so it has to
    // follow the ef flags.
    d->insert(new TCheckBoxes(TRect(3, 5, 35, 7),
                              new TSItem("~C~ase sensitive", new TSItem("~W~hole words only", nullptr))));
    d->insert(new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
    d->insert(new TButton(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
    // Moves the focus from the last control inserted to the first input line.
    d->selectNext(False);
    return d;
}

// The record order here is search text, new text, options. Both input lines take their length from
// the same constants as the record's arrays; a different length would shift the fields after it.
TDialog* createReplaceDialog() {
    TDialog* d = new TDialog(TRect(0, 0, 40, 16), "Replace");
    d->options |= ofCentered;
    TInputLine* find = new TInputLine(TRect(3, 3, 34, 4), maxFindStrLen);
    d->insert(find);
    d->insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", find));
    TInputLine* with = new TInputLine(TRect(3, 6, 34, 7), maxReplaceStrLen);
    d->insert(with);
    d->insert(new TLabel(TRect(2, 5, 12, 6), "~N~ew text", with));
    // Four items for four bits: the first two mean the same as in the find dialog, so both can
    // start from the shared editorFlags.
    d->insert(new TCheckBoxes(TRect(3, 8, 37, 12),
                              new TSItem("~C~ase sensitive",
                                         new TSItem("~W~hole words only",
                                                    new TSItem("~P~rompt on replace",
                                                               new TSItem("~R~eplace all", nullptr))))));
    d->insert(new TButton(TRect(17, 13, 27, 15), "O~K~", cmOK, bfDefault));
    d->insert(new TButton(TRect(28, 13, 38, 15), "Cancel", cmCancel, bfNormal));
    d->selectNext(False);
    return d;
}

// The arguments are unchecked, so a caller must pass exactly the pointer type its request reads: a
// file name, a dialog record or a TPoint.
ushort stdEditorDialog(int dialog, ...) {
    va_list args;
    va_start(args, dialog);
    ushort result = cmCancel;
    switch (dialog) {
        case edOutOfMemory:
            result = messageBox("Not enough memory for this operation.", mfError | mfOKButton);
            break;
        case edReadError:
            result = messageBox(mfError | mfOKButton, "Error reading file %s.", va_arg(args, const char*));
            break;
        case edWriteError:
            result = messageBox(mfError | mfOKButton, "Error writing file %s.", va_arg(args, const char*));
            break;
        case edCreateError:
            result = messageBox(mfError | mfOKButton, "Error creating file %s.", va_arg(args, const char*));
            break;
        case edSaveModify:
            result = messageBox(mfInformation | mfYesNoCancel, "%s has been modified. Save?", va_arg(args, const char*));
            break;
        case edSaveUntitled:
            result = messageBox("Save untitled file?", mfInformation | mfYesNoCancel);
            break;
        case edSaveAs: {
            // Used for input and output: the caller's array must hold MAXPATH characters. The
            // dialog edits a copy, and the name is written back unless the user cancels.
            char* name = va_arg(args, char*);
            char edited[MAXPATH];
            std::snprintf(edited, sizeof edited, "%s", name);
            result = execute(saveAsDialog(), edited);
            if (result != cmCancel) std::snprintf(name, MAXPATH, "%s", edited);
            break;
        }
        case edFind:
            result = execute(createFindDialog(), va_arg(args, TFindDialogRec*));
            break;
        case edSearchFailed:
            result = messageBox("Search string not found.", mfError | mfOKButton);
            break;
        case edReplace:
            result = execute(createReplaceDialog(), va_arg(args, TReplaceDialogRec*));
            break;
        case edReplacePrompt: {
            // Out of the way of the found text: below it, or above when it
            // is in the lower half of the screen.
            const TPoint* at = va_arg(args, TPoint*);
            // On a desktop of 80 by 23 the box moves 20 columns right. For a match at row 12 or
            // higher up it also moves down by 23 - 8 - 2 = 13, to rows 14 to 20; otherwise it
            // stays at rows 1 to 7.
            TRect r(0, 1, 40, 8);
            r.move((TProgram::deskTop->size.x - r.b.x) / 2, 0);
            if (at != nullptr && at->y <= TProgram::deskTop->size.y / 2 + 1)
                r.move(0, TProgram::deskTop->size.y - r.b.y - 2);
            result = messageBoxRect(r, "Replace this occurrence?", mfYesNoCancel | mfInformation);
            break;
        }
        default: break;
    }
    va_end(args);
    return result;
}
