// Everything of the framework in one include.  A program of the classic
// interface names what it uses first (#define Uses_TListBox, one Uses_
// macro for each class, Uses_MsgBox, Uses_TKeys, ...); everything is
// declared here whichever it defines, so every Uses_ macro is accepted and
// none is needed, and a file may include this after any set of them.
//
// Only the editors are left out on a condition: their header declares
// common words (cmFind, cmLineUp, maxLineLength, ...) that a program of
// the era declared for itself when it did not use the editors, as the era's
// header then left them out.  So a program that names what it uses with
// Uses_ macros gets the editors when it names one of theirs; a program that
// names none gets them too.  Without an include guard of its own, this
// header decides again at each inclusion (a program's header may include it
// with a few Uses_ macros and the program's source with more).  A program
// that names a terminal view or otstream gets the era's global stream
// names with it (cout, endl, hex, ...: machine/classic_stream_names.h).
#include "framework/uses_editors.h"
#include "framework/support/types.h"
#include "framework/support/geometry.h"
#include "framework/support/object.h"
#include "framework/support/commands.h"
#include "framework/support/keys.h"
#include "framework/support/event.h"
#include "framework/support/command_set.h"
#include "framework/support/draw_buffer.h"
#include "framework/support/palette.h"
#include "framework/views/view.h"
#include "framework/views/group.h"
#include "framework/views/frame.h"
#include "framework/views/window.h"
#include "framework/views/desktop.h"
#include "framework/menus/menu.h"
#include "framework/menus/status_line.h"
#include "framework/application/screen.h"
#include "framework/application/event_queue.h"
#include "framework/application/system_error.h"
#include "framework/application/program.h"
#include "mouse/hw_mouse.h"
#include "framework/collections/sorted_collection.h"
#include "framework/lists/list_box.h"
#include "framework/lists/scroll_bar.h"
#include "framework/lists/scroller.h"
#include "framework/controls/menu_popup.h"
#include "framework/controls/multi_check_boxes.h"
#include "framework/controls/param_text.h"
#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/input_box.h"
#include "framework/dialogs/path_functions.h"
#include "framework/history/history.h"
#include "framework/validators/picture_validator.h"
#include "framework/resources/resource_file.h"
#include "framework/colors/color_dialog.h"
#include "framework/standard/std_menus.h"
#if LUMORA_USES_EDITORS
#include "framework/editors/editor.h"
#endif
#include "framework/memory/safety_pool.h"
#include "framework/outlines/outline.h"
#include "framework/terminal/terminal.h"
#include "framework/help/help.h"
#if defined(Uses_otstream) || defined(Uses_TTerminal) || defined(Uses_TTextDevice)
#include "machine/classic_stream_names.h"
#endif
#if __has_include("framework/controls/controls.h")
#include "framework/controls/controls.h"
#endif
