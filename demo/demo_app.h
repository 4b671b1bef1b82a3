// TDemoApp: the demonstration application, its menu bar, status line,
// commands and the animation pass run while it is idle.
#pragma once
#include "app/graph_app.h"
#include "demo/animated.h"

class TDemoApp : public TGraphApp {
public:
    TDemoApp(ushort mode, const char* bgiPath);
    ~TDemoApp() override;

    void handleEvent(TEvent& event) override;
    void idle() override;

    // False, changing nothing, when maxAnimated objects are registered.
    Boolean addAnimated(TAnimated* a);
    // No effect for an object that is not registered.
    void removeAnimated(TAnimated* a);

    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    // The framework's desktop without a draw buffer.
    static TDeskTop* initDeskTop(TRect r);

    static constexpr int maxAnimated = 5;

private:
    void switchToGraphics();
    void switchToText();
    void dosShell();

    TAnimated* animatedList = nullptr;
    long lastClock;
};
