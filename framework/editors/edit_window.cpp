// TEditWindow: a window around a file editor, with its scroll bars and the
// indicator in the frame; the clipboard's window hides instead of closing.
#include <cstring>
#include <string>

#include "framework/editors/editor.h"
#include "framework/event.h"
#include "framework/frame.h"

const char* TEditWindow::clipboardTitle = "Clipboard";
const char* TEditWindow::untitled = "Untitled";

TEditWindow::TEditWindow(const TRect& bounds, const char* fileName, int aNumber)
    : TWindowInit(&TEditWindow::initFrame), TWindow(bounds, nullptr, short(aNumber)) {
    options |= ofTileable;
    TScrollBar* hScrollBar = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
    hScrollBar->hide();
    insert(hScrollBar);
    TScrollBar* vScrollBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
    vScrollBar->hide();
    insert(vScrollBar);
    TIndicator* indicator = new TIndicator(TRect(2, size.y - 1, 16, size.y));
    indicator->hide();
    insert(indicator);
    TRect r = getExtent();
    r.grow(-1, -1);
    editor = new TFileEditor(r, hScrollBar, vScrollBar, indicator, fileName);
    insert(editor);
}

void TEditWindow::close() {
    if (editor->isClipboard()) hide();
    else TWindow::close();
}

// A path longer than the frame has room for shows its end, where the
// file's own name is.
const char* TEditWindow::getTitle(short maxSize) {
    if (editor->isClipboard()) return clipboardTitle;
    if (editor->fileName[0] == 0) return untitled;
    const size_t length = std::strlen(editor->fileName);
    if (maxSize <= 3 || length <= size_t(maxSize)) return editor->fileName;
    shortTitle = "..." + std::string(editor->fileName + length - size_t(maxSize - 3));
    return shortTitle.c_str();
}

void TEditWindow::handleEvent(TEvent& event) {
    TWindow::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
        if (frame) frame->drawView();
        clearEvent(event);
    }
}

void TEditWindow::sizeLimits(TPoint& min, TPoint& max) {
    TWindow::sizeLimits(min, max);
    min.x = 23;
}
