/*
 * Keeps the flag that suspend clears and resume sets, and answers critical errors with abort (1)
 * by default.
 */
#include "framework/application/system_error.h"

Boolean TSystemError::ctrlBreakHit = False;
Boolean TSystemError::saveCtrlBreak = False;
Boolean TSystemError::sysErrActive = False;

namespace {

short abortOnError(short, uchar) { return 1; }

}  // namespace

short (*TSystemError::sysErrorFunc)(short, uchar) = abortOnError;

TSystemError::TSystemError() { resume(); }

TSystemError::~TSystemError() { suspend(); }

void TSystemError::resume() {
    // A break noted before the suspension is forgotten.
    ctrlBreakHit = False;
    sysErrActive = True;
}

void TSystemError::suspend() { sysErrActive = False; }
