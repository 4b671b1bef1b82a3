// A program links the stream forms it reads through __link of each
// class's registration; each must exist under the reference's name and
// build an object of its class.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

#include "framework/tv.h"

// The names stand without their leading T, so that one list can form both the registration's name
// and the class's. A class added here is linked and tested without further changes.
#define STREAMABLE_CLASSES(X)                                                                                    \
    X(Background) X(Button) X(ChDirDialog) X(CheckBoxes) X(Cluster) X(ColorDialog) X(ColorDisplay)               \
    X(ColorGroupList) X(ColorItemList) X(ColorSelector) X(DeskTop) X(Dialog) X(DirCollection) X(DirListBox)      \
    X(EditWindow) X(Editor) X(FileCollection) X(FileDialog) X(FileEditor) X(FileInfoPane) X(FileInputLine)       \
    X(FileList) X(FilterValidator) X(Frame) X(Group) X(HelpIndex) X(HelpTopic) X(History) X(Indicator)          \
    X(InputLine) X(Label) X(ListBox)                                                                         \
    X(ListViewer) X(LookupValidator) X(Memo) X(MenuBar) X(MenuBox) X(MenuPopup) X(MenuView) X(MonoSelector)      \
    X(MultiCheckBoxes) X(Outline) X(PXPictureValidator) X(ParamText) X(RadioButtons) X(RangeValidator)           \
    X(ResourceCollection) X(ScrollBar) X(Scroller) X(SortedListBox) X(StaticText) X(StatusLine)                 \
    X(StringCollection) X(StringList) X(StringLookupValidator) X(Terminal) X(Validator) X(View) X(Window)

// LINK(Button) becomes __link(RButton). No semicolon is added here, as __link brings its own.
#define LINK(c) __link(R##c)
// Expanded outside the unnamed namespace, so that the names refer to the library's registrations
// and not to new ones private to this file.
STREAMABLE_CLASSES(LINK)

namespace {

struct Registered {
    const TStreamableClass* registration;
    const char* name;
    const std::type_info& type;
    void (*dispose)(TStreamable*);
};

// Takes back what build() returned. Classes derived from TObject go through TObject::destroy();
// others are deleted directly. The test is made at compile time, so the branch that does not fit T
// is discarded.
template <class T>
void dispose(TStreamable* t) {
    if constexpr (std::is_base_of_v<TObject, T>) TObject::destroy(dynamic_cast<T*>(t));
    else delete t;
}

// ENTRY(Button) gives &RButton, "TButton", typeid(TButton) and dispose<TButton>; the trailing
// comma separates the array's elements.
#define ENTRY(c) Registered{&R##c, "T" #c, typeid(T##c), dispose<T##c>},
const Registered everyClass[] = {STREAMABLE_CLASSES(ENTRY)};

TEST(StreamRegistry, EveryClassIsFoundByItsNameAndBuildsItsOwnKind) {
    for (const Registered& r : everyClass) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.registration->name, r.name);
        // Compares addresses, so a different registration under the same name would fail.
        EXPECT_EQ(TStreamableTypes::instance().lookup(r.name), r.registration);
        // The object is built but no stream is read into it, so the test just looks at its class
        // and disposes of it.
        TStreamable* built = r.registration->build();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(typeid(*built), r.type);
        r.dispose(built);
    }
}

}  // namespace
