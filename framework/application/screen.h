// The text screen on the machine's video BIOS: mode, size, buffer, cursor.
#pragma once
#include "framework/support/types.h"

class TDisplay {
public:
    enum videoModes { smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007, smFont8x8 = 0x0100 };

    static void clearScreen(uchar w, uchar h);
    static ushort getRows();
    static ushort getCols();
    // BIOS mode, with smFont8x8 added when more than 25 rows are shown.
    static ushort getCrtMode();
    static void setCrtMode(ushort mode);
    // Raw BIOS cursor shape (start line << 8 | end line; 2000h hidden).
    static ushort getCursorType();
    // 0 hides the cursor.
    static void setCursorType(ushort ct);

protected:
    TDisplay() = default;
};

class TScreen : public TDisplay {
public:
    TScreen();
    ~TScreen();

    static void setVideoMode(ushort mode);
    static void clearScreen();
    static void suspend();
    static void resume();
    // A mode the adapter can show: 2, 3 or 7 (only on a monochrome adapter),
    // keeping smFont8x8 where an EGA or VGA can load the 8x8 font.
    static ushort fixCrtMode(ushort mode);

    static ushort startupMode;
    static ushort startupCursor;
    static ushort screenMode;
    static uchar screenWidth;
    static uchar screenHeight;
    static Boolean hiResScreen;
    static Boolean checkSnow;
    static ushort* screenBuffer;
    // Cursor start and end lines: in mode 7 the BIOS shape itself, in the
    // other modes percentages of the character height (high byte start, low
    // byte end); 0 means no cursor.
    static ushort cursorLines;

private:
    static void setCrtData();
};

const ushort smBW80 = TDisplay::smBW80, smCO80 = TDisplay::smCO80,
             smMono = TDisplay::smMono, smFont8x8 = TDisplay::smFont8x8;
