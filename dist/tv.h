// Lumora's application framework with its graphics-mode extension, in one
// include: the framework (views, groups, windows, dialogs, menus, the
// status line), TGraphApp, TGraphView and its clipped drawing calls,
// pointer shapes, the BGI kernel a graphic view paints with, and
// host::run, the entry every program's main calls.  No include guard:
// framework/tv.h decides at each inclusion by the Uses_ macros defined then
// whether the editors come with it; the other headers have guards of
// their own.
#include "framework/tv.h"
#include "app/graph_app.h"
#include "graphview/graph_view.h"
#include "graphview/image_put.h"
#include "mouse/pointer_shape.h"
#include "mouse/pointer_saver.h"
#include "display/graphics_state.h"
#include "bgi/graphics.h"
#include "host/host.h"
