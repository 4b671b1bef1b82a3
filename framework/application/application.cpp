// TApplication: suspend and resume give the screen, the mouse and the
// error handler away (DOS shell) and take them back.
#include "framework/application/program.h"

#include "framework/views/desktop.h"
#include "framework/history/history_list.h"
#include "framework/application/event_queue.h"
#include "framework/application/screen.h"
#include "framework/application/system_error.h"
#include "machine/dos.h"

TApplication::TApplication()
    : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar,
                &TApplication::initDeskTop) {
    initHistory();
}

TApplication::~TApplication() { doneHistory(); }

void TApplication::suspend() {
    TSystemError::suspend();
    TEventQueue::suspend();
    TScreen::suspend();
}

void TApplication::resume() {
    TScreen::resume();
    TEventQueue::resume();
    TSystemError::resume();
}

TRect TApplication::getTileRect() { return deskTop->getExtent(); }

void TApplication::cascade() {
    if (deskTop != nullptr) deskTop->cascade(getTileRect());
}

void TApplication::tile() {
    if (deskTop != nullptr) deskTop->tile(getTileRect());
}

void TApplication::handleEvent(TEvent& event) {
    TProgram::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmDosShell: dosShell(); break;
    case cmCascade: cascade(); break;
    case cmTile: tile(); break;
    default: return;
    }
    clearEvent(event);
}

void TApplication::writeShellMsg() { machine::writeStdout("Type EXIT to return..."); }

void TApplication::dosShell() {
    suspend();
    machine::system("cls");
    writeShellMsg();
    // No interpreter (COMSPEC set empty): a null command only asks whether
    // there is one.
    machine::system(machine::getenv("COMSPEC"));
    resume();
    redraw();
}
