// Something the application steps once per clock tick while it is idle
// (a moving picture, an animation).  Mixed in as a second base; the
// application's list only links the objects, it never owns them.
#pragma once

class TAnimated {
public:
    virtual void step() {}

    TAnimated* nextAnimated = nullptr;
};
