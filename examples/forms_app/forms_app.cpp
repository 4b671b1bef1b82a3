// Dialogs of the framework on Lumora: a form with a name line that keeps
// its history, a phone line checked against a picture, and a list box
// over a string collection; the file dialog and the change-folder dialog.
// The program has its own main, as any framework program does.
//
//   forms_app [G]    G: run on the graphics screen instead of the text one
#include <cctype>
#include <cstdio>

#include <lumora/tv.h>

const ushort cmNewOrder = 100;

// The form's data record: the fields in the order the dialog's controls
// were inserted, each as large as its control's dataSize (the lines' own
// lengths, the list box's TListBoxRec).
struct OrderRecord {
    char name[32];
    char phone[16];
    TListBoxRec colour;
};

class TFormsApp : public TGraphApp {
public:
    explicit TFormsApp(ushort mode)
        : TProgInit(&TFormsApp::initStatusLine, &TFormsApp::initMenuBar, &TApplication::initDeskTop),
          TGraphApp(mode, nullptr) {}

    void handleEvent(TEvent& event) override {
        TGraphApp::handleEvent(event);
        if (event.what != evCommand) return;
        switch (event.message.command) {
        case cmNewOrder:
            newOrder();
            break;
        case cmOpen:
            openFile();
            break;
        case cmChDir:
            execView(new TChDirDialog(cdNormal, 3));
            break;
        default:
            return;
        }
        clearEvent(event);
    }

    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = short(r.a.y + 1);
        return new TMenuBar(r,
            *new TSubMenu("~F~ile", kbAltF) +
                *new TMenuItem("~N~ew order...", cmNewOrder, kbF2, hcNoContext, "F2") +
                *new TMenuItem("~O~pen...", cmOpen, kbF3, hcNoContext, "F3") +
                *new TMenuItem("~C~hange dir...", cmChDir, kbNoKey, hcNoContext) +
                newLine() +
                *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X"));
    }

    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = short(r.b.y - 1);
        return new TStatusLine(r,
            *new TStatusDef(0, 0xFFFF) +
                *new TStatusItem("~F2~ New order", kbF2, cmNewOrder) +
                *new TStatusItem("~F3~ Open", kbF3, cmOpen) +
                *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                *new TStatusItem(0, kbF10, cmMenu));
    }

private:
    // Runs a dialog made here and deletes it; unless it was cancelled its
    // data record comes back into `rec` first.  The command that closed it.
    ushort execView(TDialog* d, void* rec = nullptr) {
        TView* p = validView(d);
        if (p == nullptr) return cmCancel;
        const ushort c = deskTop->execView(p);
        if (c != cmCancel && rec != nullptr) p->getData(rec);
        TObject::destroy(p);
        return c;
    }

    void newOrder() {
        auto* d = new TDialog(TRect(0, 0, 52, 16), "New order");
        d->options |= ofCentered;

        auto* name = new TInputLine(TRect(12, 2, 44, 3), sizeof(OrderRecord::name));
        d->insert(name);
        d->insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", name));
        d->insert(new THistory(TRect(44, 2, 47, 3), name, 1));

        // Digits only; the brackets, space and dash fill themselves in.
        auto* phone = new TInputLine(TRect(12, 4, 30, 5), sizeof(OrderRecord::phone));
        phone->setValidator(new TPXPictureValidator("(###) ###-####", True));
        d->insert(phone);
        d->insert(new TLabel(TRect(2, 4, 11, 5), "~P~hone", phone));

        auto* bar = new TScrollBar(TRect(31, 7, 32, 12));
        d->insert(bar);
        auto* colours = new TListBox(TRect(12, 7, 31, 12), 1, bar);
        d->insert(colours);
        d->insert(new TLabel(TRect(2, 7, 11, 8), "~C~olour", colours));

        d->insert(new TButton(TRect(27, 13, 37, 15), "O~K~", cmOK, bfDefault));
        d->insert(new TButton(TRect(39, 13, 49, 15), "Cancel", cmCancel, bfNormal));
        d->selectNext(False);

        auto* list = new TStringCollection(8, 4);
        for (const char* c : {"Red", "Green", "Blue", "Yellow", "Cyan", "Magenta", "White", "Black"})
            list->insert(newStr(c));
        OrderRecord rec{};
        rec.colour.items = list;
        d->setData(&rec);

        if (execView(d, &rec) == cmOK) {
            const char* colour = static_cast<const char*>(list->at(rec.colour.selection));
            messageBox(mfInformation | mfOKButton, "\3%s wants %s;\n\3call %s", rec.name, colour, rec.phone);
        }
        TObject::destroy(list);
    }

    void openFile() {
        auto* d = new TFileDialog("*.*", "Open a File", "~N~ame", fdOpenButton, 2);
        char fileName[MAXPATH];
        if (execView(d, fileName) != cmCancel)
            messageBox(mfInformation | mfOKButton, "You chose\n%s", fileName);
    }
};

int main(int argc, char** argv) {
    const bool graphics = argc > 1 && std::toupper(static_cast<unsigned char>(argv[1][0])) == 'G';
    TFormsApp app(graphics ? smGraphics : smCO80);
    app.run();
    app.shutDown();
    return 0;
}
