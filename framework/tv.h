// Everything of the framework in one include.  A program of the classic
// interface names what it uses first (#define Uses_TListBox, one Uses_
// macro for each class, Uses_MsgBox, Uses_TKeys, ...); everything is
// declared here whichever it defines, so every Uses_ macro is accepted and
// none is needed, and a file may include this after any set of them.
#pragma once
#include "framework/types.h"
#include "framework/geometry.h"
#include "framework/object.h"
#include "framework/commands.h"
#include "framework/keys.h"
#include "framework/event.h"
#include "framework/command_set.h"
#include "framework/draw_buffer.h"
#include "framework/palette.h"
#include "framework/view.h"
#include "framework/group.h"
#include "framework/frame.h"
#include "framework/window.h"
#include "framework/desktop.h"
#include "framework/menu.h"
#include "framework/status_line.h"
#include "framework/screen.h"
#include "framework/event_queue.h"
#include "framework/system_error.h"
#include "framework/program.h"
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
#include "framework/standard/std_menus.h"
#if __has_include("framework/controls.h")
#include "framework/controls.h"
#endif
