// The classic 2.0 interface as a program sees it: every class through its
// Uses_ macro and tv.h, every free function called from code the linker
// must resolve.  What the framework does not have yet is listed by area,
// and the test holds that list true: a name that goes missing fails, and
// so does a name on it that the framework has come to provide.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// Every Uses_ macro of the classic interface; everything is declared with
// or without them.
#define Uses_TApplication
#define Uses_TBackground
#define Uses_TButton
#define Uses_TChDirDialog
#define Uses_TCheckBoxes
#define Uses_TCluster
#define Uses_TCollection
#define Uses_TColorDialog
#define Uses_TColorDisplay
#define Uses_TColorGroup
#define Uses_TColorGroupList
#define Uses_TColorItem
#define Uses_TColorItemList
#define Uses_TColorSelector
#define Uses_TCrossRef
#define Uses_TCommandSet
#define Uses_TDeskInit
#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TDirCollection
#define Uses_TDirEntry
#define Uses_TDirListBox
#define Uses_TDisplay
#define Uses_TDrawBuffer
#define Uses_TEditWindow
#define Uses_TEditor
#define Uses_TEvent
#define Uses_TEventQueue
#define Uses_TFileCollection
#define Uses_TFileDialog
#define Uses_TFileEditor
#define Uses_TFileInfoPane
#define Uses_TFileInputLine
#define Uses_TFileList
#define Uses_TFilterValidator
#define Uses_TFindDialogRec
#define Uses_TFrame
#define Uses_TGroup
#define Uses_THelpFile
#define Uses_THelpIndex
#define Uses_THelpTopic
#define Uses_THelpViewer
#define Uses_THelpWindow
#define Uses_THistInit
#define Uses_THistory
#define Uses_THistoryViewer
#define Uses_THistoryWindow
#define Uses_THWMouse
#define Uses_TIndicator
#define Uses_TInputLine
#define Uses_TKeys
#define Uses_TKeys_Extended
#define Uses_TLabel
#define Uses_TListBox
#define Uses_TListViewer
#define Uses_TLookupValidator
#define Uses_TMemo
#define Uses_TMenu
#define Uses_TMenuBar
#define Uses_TMenuBox
#define Uses_TMenuItem
#define Uses_TMenuPopup
#define Uses_TMenuView
#define Uses_TMonoSelector
#define Uses_TMouse
#define Uses_TMultiCheckBoxes
#define Uses_TNode
#define Uses_TNSCollection
#define Uses_TNSSortedCollection
#define Uses_TObject
#define Uses_TOutline
#define Uses_TOutlineViewer
#define Uses_TParagraph
#define Uses_TPalette
#define Uses_TParamText
#define Uses_TPoint
#define Uses_TPReadObjects
#define Uses_TProgInit
#define Uses_TProgram
#define Uses_TPWrittenObjects
#define Uses_TPXPictureValidator
#define Uses_TRadioButtons
#define Uses_TRangeValidator
#define Uses_TRect
#define Uses_TReplaceDialogRec
#define Uses_TResourceCollection
#define Uses_TResourceFile
#define Uses_TScreen
#define Uses_TScrollBar
#define Uses_TScroller
#define Uses_TSearchRec
#define Uses_TSItem
#define Uses_TSortedCollection
#define Uses_TSortedListBox
#define Uses_TStaticText
#define Uses_TStatusDef
#define Uses_TStatusItem
#define Uses_TStatusLine
#define Uses_TStreamable
#define Uses_TStreamableClass
#define Uses_TStreamableTypes
#define Uses_TStrIndexRec
#define Uses_TStringCollection
#define Uses_TStringList
#define Uses_TStringLookupValidator
#define Uses_TStrListMaker
#define Uses_TSubMenu
#define Uses_TSystemError
#define Uses_TTerminal
#define Uses_TTextDevice
#define Uses_TValidator
#define Uses_TView
#define Uses_TVMemMgr
#define Uses_TWindow
#define Uses_TWindowInit
#define Uses_MsgBox
#define Uses_fpbase
#define Uses_fpstream
#define Uses_ifpstream
#define Uses_iopstream
#define Uses_ipstream
#define Uses_ofpstream
#define Uses_opstream
#define Uses_otstream
#define Uses_pstream
#include "framework/tv.h"

// A stand-in of every name.  Qualified lookup (::Name) finds the
// framework's own first and the stand-in only when there is none.
namespace owed {
struct OwedCall {};
struct Owed {
    static constexpr bool lumoraOwed = true;
    template <class... Args>
    OwedCall operator()(Args&&...) const { return {}; }
};
}  // namespace owed

#define INTERFACE_CLASSES(X)                                                                        \
    X(TApplication) X(TBackground) X(TButton) X(TChDirDialog) X(TCheckBoxes) X(TCluster)          \
    X(TCollection) X(TColorDialog) X(TColorDisplay) X(TColorGroup) X(TColorGroupList)              \
    X(TColorItem) X(TColorItemList) X(TColorSelector) X(TCommandSet) X(TDeskInit) X(TDeskTop)      \
    X(TCrossRef) X(TDialog) X(TDirCollection) X(TDirEntry) X(TDirListBox) X(TDisplay) X(TDrawBuffer) \
    X(TEditWindow) X(TEditor) X(TEvent) X(TEventQueue) X(TFileCollection) X(TFileDialog)           \
    X(TFileEditor) X(TFileInfoPane) X(TFileInputLine) X(TFileList) X(TFilterValidator)             \
    X(TFindDialogRec) X(TFrame) X(TGroup) X(THelpFile) X(THelpIndex) X(THelpTopic) X(THelpViewer)   \
    X(THelpWindow) X(THistInit) X(THistory) X(THistoryViewer)                                       \
    X(THistoryWindow) X(THWMouse) X(TIndicator) X(TInputLine) X(TLabel) X(TListBox)                \
    X(TListBoxRec) X(TListViewer) X(TLookupValidator) X(TMemo) X(TMenu) X(TMenuBar) X(TMenuBox)    \
    X(TMenuItem) X(TMenuPopup) X(TMenuView) X(TMonoSelector) X(TMouse) X(TMultiCheckBoxes)         \
    X(TNode) X(TNSCollection) X(TNSSortedCollection) X(TObject) X(TOutline) X(TOutlineViewer)      \
    X(TPalette) X(TParagraph) X(TParamText) X(TPoint) X(TPReadObjects) X(TProgInit) X(TProgram)                  \
    X(TPWrittenObjects) X(TPXPictureValidator) X(TRadioButtons) X(TRangeValidator) X(TRect)        \
    X(TReplaceDialogRec) X(TResourceCollection) X(TResourceFile) X(TScreen) X(TScrollBar)          \
    X(TScroller) X(TSearchRec) X(TSItem) X(TSortedCollection) X(TSortedListBox) X(TStaticText)     \
    X(TStatusDef) X(TStatusItem) X(TStatusLine) X(TStreamable) X(TStreamableClass)                 \
    X(TStreamableTypes) X(TStrIndexRec) X(TStringCollection) X(TStringList)                        \
    X(TStringLookupValidator) X(TStrListMaker) X(TSubMenu) X(TSystemError) X(TTerminal)            \
    X(TTextDevice) X(TValidator) X(TView) X(TVMemMgr) X(TWindow) X(TWindowInit) X(fpbase)          \
    X(fpstream) X(ifpstream) X(iopstream) X(ipstream) X(ofpstream) X(opstream) X(otstream)         \
    X(pstream)

// name, then arguments of a call the linker must resolve.
#define INTERFACE_FUNCTIONS(X)                                                                      \
    X(message, (::TView*)nullptr, ushort(0), ushort(0), nullptr)                                     \
    X(messageBox, "", ushort(0))                                                                   \
    X(messageBoxRect, ::TRect(0, 0, 0, 0), "", ushort(0))                                            \
    X(inputBox, "", "", buffer, uchar(1))                                                          \
    X(inputBoxRect, ::TRect(0, 0, 0, 0), "", "", buffer, uchar(1))                                   \
    X(historyAdd, uchar(0), "")                                                                    \
    X(historyCount, uchar(0))                                                                      \
    X(historyStr, uchar(0), 0)                                                                     \
    X(clearHistory)                                                                                \
    X(initHistory)                                                                                 \
    X(doneHistory)                                                                                 \
    X(newStr, "")                                                                                  \
    X(newLine)                                                                                     \
    X(cstrlen, "")                                                                                 \
    X(ctrlToArrow, ushort(0))                                                                      \
    X(getAltChar, ushort(0))                                                                       \
    X(getAltCode, 'a')                                                                             \
    X(getCtrlChar, ushort(0))                                                                      \
    X(getCtrlCode, uchar(0))                                                                       \
    X(hotKey, "")                                                                                  \
    X(lowMemory)                                                                                   \
    X(fexpand, buffer)                                                                             \
    X(isWild, "")                                                                                  \
    X(isDir, "")                                                                                   \
    X(pathValid, "")                                                                               \
    X(validFileName, "")                                                                           \
    X(getCurDir, buffer)                                                                           \
    X(driveValid, 'C')                                                                             \
    X(defEditorDialog, 0, nullptr)                                                                 \
    X(notAssigned, *static_cast<::opstream*>(nullptr), 0)

namespace owed {
// An object rather than a function: the call syntax then reaches Owed::operator(). The call
// arguments are dropped here, which is why the list can mention buffer before it is declared.
#define OWED_NAME(name, ...) inline constexpr Owed name{};
// A separate, complete type for each name. Since sizeof works on it, only the inherited marker
// tells it from a framework class.
#define OWED_CLASS(name) \
    struct name : Owed {};
INTERFACE_CLASSES(OWED_CLASS)
INTERFACE_FUNCTIONS(OWED_NAME)
}  // namespace owed
using namespace owed;

namespace {

template <class T>
constexpr bool declared = !requires { T::lumoraOwed; } && requires { sizeof(T); };

// Never run: its calls are what the linker has to find.
char buffer[260];
// Must stay uncalled: the arguments are chosen only to fit the signatures, and the one for
// notAssigned is a reference formed from a null pointer.
[[maybe_unused]] void callEveryFunction() {
// For example, newStr becomes (void)::newStr(""); and the cast discards whatever the call returns.
// If the framework has the function but these arguments do not fit it, the build stops here
// instead of the name being reported as missing.
#define CALL(name, ...) (void)::name(__VA_ARGS__);
    INTERFACE_FUNCTIONS(CALL)
}

// One row of the table: the spelling of a name and whether the framework provides it, settled at
// compile time.
struct Name {
    const char* name;
    bool present;
};

// The # operator turns the name into the text that is compared with the owed list, so TView gives
// Name{"TView", declared<::TView>}. The trailing comma lets entries follow one another.
#define CLASS_ENTRY(name) Name{#name, declared<::name>},
#define FUNCTION_ENTRY(name, ...) \
    Name{#name, !std::is_same_v<decltype(::name(__VA_ARGS__)), owed::OwedCall>},
// The two expansions can stand side by side because each entry ends with its own comma. Classes
// come first, then functions.
const Name interfaceNames[] = {INTERFACE_CLASSES(CLASS_ENTRY) INTERFACE_FUNCTIONS(FUNCTION_ENTRY)};

// What the framework does not have yet, by area.
const std::vector<std::pair<const char*, std::vector<std::string>>> owedByArea = {
};

// Compares the table with the owed list in both directions. The checks are EXPECT rather than
// ASSERT, so one run names every mismatch and still prints the report. While owedByArea is empty,
// a single missing name fails the test.
TEST(InterfaceCheck, WhatIsMissingIsWhatTheListSaysIsOwed) {
    // Flattens the areas for lookup. A name entered under two areas is held once here, though the
    // report prints it under both.
    std::set<std::string> owedNames;
    for (const auto& [area, names] : owedByArea) owedNames.insert(names.begin(), names.end());
    int present = 0;
    for (const Name& n : interfaceNames) {
        // The bool adds 1 or 0.
        present += n.present;
        if (n.present) {
            EXPECT_FALSE(owedNames.count(n.name)) << n.name << " is provided now: take it off the owed list";
        } else {
            EXPECT_TRUE(owedNames.count(n.name)) << n.name << " is missing";
        }
    }
    // Catches entries the loop above cannot see, since that loop only asks about names in the
    // table. A misspelt entry such as "TVeiw" would otherwise stay on the list unnoticed.
    for (const std::string& name : owedNames) {
        // Compares text, not pointers, because one side is a std::string.
        EXPECT_TRUE(std::any_of(std::begin(interfaceNames), std::end(interfaceNames),
                                [&](const Name& n) { return n.name == name; }))
            << name << " is owed but not a name of the interface";
    }
    // The count comes from the compile-time results in the table; no interface function is called
    // to obtain it.
    std::string report = std::to_string(present) + " of " + std::to_string(std::size(interfaceNames)) +
                         " classes and free functions are declared and link; still owed:\n";
    // Adds one line per area, in the form "  area: name name". With no areas the report ends after
    // its heading.
    for (const auto& [area, names] : owedByArea) {
        // The std::string is needed because area is a const char*, and two character pointers
        // cannot be added.
        report += std::string("  ") + area + ":";
        for (const std::string& name : names) report += " " + name;
        report += "\n";
    }
    // Printed through "%s" so that a percent sign in an area or name is not taken as a format.
    std::printf("%s", report.c_str());
    // Puts the count into the test's XML or JSON result as well, where it can be read without
    // parsing the printed text.
    RecordProperty("declared", present);
}

}  // namespace
