// TProgram::executeDialog: a modal dialog on the desktop with a data record.
#include "framework/views/desktop.h"
#include "framework/application/program.h"

#if __has_include("framework/dialogs/dialog.h")
#include "framework/dialogs/dialog.h"

ushort TProgram::executeDialog(TDialog* pD, void* data) {
    ushort c = cmCancel;
    if (validView(pD) != nullptr) {
        if (data != nullptr) pD->setData(data);
        c = deskTop->execView(pD);
        if (c != cmCancel && data != nullptr) pD->getData(data);
        destroy(pD);
    }
    return c;
}
#endif
