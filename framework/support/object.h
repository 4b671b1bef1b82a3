// Root of the view hierarchy: destroy() runs shutDown() before deleting.
#pragma once

class TObject {
public:
    virtual ~TObject() = default;
    static void destroy(TObject* o);
    virtual void shutDown() {}
};
