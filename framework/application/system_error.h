// The critical-error and Ctrl-Break handler.  On this machine DOS raises no
// critical errors; the handler keeps the framework's suspend/resume protocol.
#pragma once
#include "framework/support/types.h"

class TSystemError {
public:
    TSystemError();   // resume()
    ~TSystemError();  // suspend()

    static void suspend();
    static void resume();
    // Answers a critical error: 0 retry, 1 abort.
    static short (*sysErrorFunc)(short errorCode, uchar drive);

    static Boolean ctrlBreakHit;
    static Boolean saveCtrlBreak;
    static Boolean sysErrActive;
};
