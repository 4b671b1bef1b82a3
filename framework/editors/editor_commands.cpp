// What the editor does with keys, the mouse and commands: the key tables
// (with the Ctrl+Q and Ctrl+K prefixes), typing, the clipboard, find and
// replace.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/editors/editor.h"
#include "framework/event.h"
#include "framework/keys.h"
#include "machine/bios.h"
#include "machine/host_clipboard.h"

namespace {

// Turns key, mouse and command events into calls on the gap buffer. handleEvent first lets
// convertEvent rewrite a known key as a command, then runs the command, types the character or
// follows the mouse; a one-key prefix is kept in keyState between two events. Edits replace the
// current selection, so find, replace and the clipboard all work by setting a selection and
// inserting over it. The search text, flags and clipboard editor are static and shared by all
// editors. lock and unlock around a group of steps hold drawing back until the group is done.
struct KeyCommand {
    ushort key;  // a high byte of 0 matches the character alone
    ushort command;
};

// 0xFF01 and 0xFF02 switch to the Ctrl+Q and Ctrl+K tables for the next key.
const KeyCommand firstKeys[] = {
    {0x0001, cmWordLeft},   {0x0003, cmPageDown},   {0x0004, cmCharRight},  {0x0005, cmLineUp},
    {0x0006, cmWordRight},  {0x0007, cmDelChar},    {0x0008, cmBackSpace},  {0x000B, 0xFF02},
    {0x000C, cmSearchAgain}, {0x000D, cmNewLine},   {0x000F, cmIndentMode}, {0x0011, 0xFF01},
    {0x0012, cmPageUp},     {0x0013, cmCharLeft},   {0x0014, cmDelWord},    {0x0015, cmUndo},
    {0x0016, cmInsMode},    {0x0018, cmLineDown},   {0x0019, cmDelLine},
    {kbLeft, cmCharLeft},   {kbRight, cmCharRight}, {kbCtrlLeft, cmWordLeft},
    {kbCtrlRight, cmWordRight}, {kbHome, cmLineStart}, {kbEnd, cmLineEnd}, {kbUp, cmLineUp},
    {kbDown, cmLineDown},   {kbPgUp, cmPageUp},     {kbPgDn, cmPageDown},   {kbCtrlPgUp, cmTextStart},
    {kbCtrlPgDn, cmTextEnd}, {kbIns, cmInsMode},    {kbDel, cmDelChar},     {kbShiftIns, cmPaste},
    {kbShiftDel, cmCut},    {kbCtrlIns, cmCopy},    {kbCtrlDel, cmClear},
};

// Looked up after the first prefix, when keyState is 1. Keys are capital letters because
// convertEvent folds the second key to that form before the search; a lower-case entry here would
// never match.
const KeyCommand quickKeys[] = {
    {'A', cmReplace},   {'C', cmTextEnd},   {'D', cmLineEnd}, {'F', cmFind},
    {'H', cmDelStart},  {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},
};

const KeyCommand blockKeys[] = {
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
};

// Returns the command of the first entry that fits, or 0 for none, so 0 can't serve as a command
// in the tables. The character byte must match in every case. A key of 0x1E01 finds the entry
// 0x0001, whose high byte is 0, while an entry with a scan code needs both bytes equal.
template <size_t N>
ushort scanKeyMap(const KeyCommand (&map)[N], ushort key) {
    for (const KeyCommand& k : map) {
        if ((k.key & 0xFF) == (key & 0xFF) && ((k.key >> 8) == 0 || (k.key >> 8) == (key >> 8))) return k.command;
    }
    return 0;
}

// Reads the BIOS keyboard flags at 0040:0017, where bits 0 and 1 are the two Shift keys. This is
// the state at the time of the call, not the one stored with the event.
bool shiftHeld() { return (machine::peekb(0x40, 0x17) & 0x03) != 0; }

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// Rewrites a key event in place as evCommand, clears it when it is a prefix or an unknown second
// key, or leaves it as evKeyDown so that handleEvent can type it.
void TEditor::convertEvent(TEvent& event) {
    if (event.what != evKeyDown) return;
    // Shift with the keypad's digits moves, as without Num Lock.
    if (shiftHeld() && event.keyDown.charScan.scanCode >= 0x47 && event.keyDown.charScan.scanCode <= 0x51)
        event.keyDown.charScan.charCode = 0;
    // Read after the character may have been zeroed above, so that a shifted keypad key matches
    // the scan code entries of the table.
    ushort key = event.keyDown.keyCode;
    ushort command = 0;
    // Example for the second key: Ctrl+B arrives as 0x02 and becomes 0x42, 'B'; a small b arrives
    // as 0x62 and becomes 0x42 too. Just the low byte is passed on, since the prefix tables hold
    // no scan codes.
    if (keyState != 0) {
        // After a prefix, Ctrl+letter and either case of the letter count alike.
        if ((key & 0xFF) >= 0x01 && (key & 0xFF) <= 0x1A) key = ushort(key + 0x40);
        if ((key & 0xFF) >= 0x61 && (key & 0xFF) <= 0x7A) key = ushort(key - 0x20);
        command = keyState == 1 ? scanKeyMap(quickKeys, ushort(key & 0xFF)) : scanKeyMap(blockKeys, ushort(key & 0xFF));
        // Reset before the result is looked at, so a prefix lasts for one key whether or not that
        // key is known.
        keyState = 0;
        if (command == 0) {
            // An unknown second key of a prefix types nothing.
            clearEvent(event);
            return;
        }
    } else {
        command = scanKeyMap(firstKeys, key);
    }
    if (command == 0) return;
    // A high byte of 0xFF marks a prefix and not a command: 0xFF01 leaves 1 in keyState, 0xFF02
    // leaves 2. The event is cleared so that nobody else acts on the prefix key.
    if ((command >> 8) == 0xFF) {
        keyState = command & 0xFF;
        clearEvent(event);
    } else {
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = nullptr;
    }
}

// Flips the typing mode and the cursor shape together. Both are toggled and neither is derived
// from the other, so changing one elsewhere would put them out of step.
void TEditor::toggleInsMode() {
    overwrite = Boolean(!overwrite);
    setState(sfCursorIns, Boolean(!getState(sfCursorIns)));
}

// Breaks the line and, with autoIndent, repeats the blanks and tabs it began with. The scan stops
// at the cursor: in a line indented by four blanks with the cursor at column 2, the new line gets
// two.
void TEditor::newLine() {
    const uint p = lineStart(curPtr);
    uint i = p;
    while (i < curPtr && (bufChar(i) == ' ' || bufChar(i) == '\t')) ++i;
    // Copied before the insertions below, which move the gap and change positions. The first
    // insertion also removes any selection.
    const std::string indent = autoIndent ? text().substr(p, i - p) : std::string();
    const char* end = lineBreak();
    insertText(end, uint(std::strlen(end)), False);
    if (!indent.empty()) insertText(indent.data(), uint(indent.size()), False);
}

// Cases that use the event break out to clearEvent at the end; those that don't return early and
// leave it for other views. Keys must pass through convertEvent before the switch, as the moves
// and deletions are handled as commands.
void TEditor::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    convertEvent(event);
    // Taken before anything moves: if the cursor was already scrolled out of view, trackCursor
    // centres its line afterwards instead of scrolling by the least amount.
    const Boolean centerCursor = Boolean(!cursorVisible());
    uchar selectMode = 0;
    if (selecting || shiftHeld()) selectMode = smExtend;

    switch (event.what) {
        case evMouseDown:
            if (event.mouse.eventFlags & meDoubleClick) selectMode |= smDouble;
            // The first pass places the cursor, and the anchor too unless Shift or selecting is
            // on; from then on smExtend keeps the anchor and drags the other end. The lock is
            // taken and released in each pass so that the selection is drawn while the mouse is
            // still down.
            do {
                lock();
                // Auto events repeat while the button is held, so a mouse kept outside the view
                // scrolls one row or column at a time. getMousePtr then clamps to the edge just
                // uncovered.
                if (event.what == evMouseAuto) {
                    const TPoint mouse = makeLocal(event.mouse.where);
                    TTextPoint d = delta;
                    if (mouse.x < 0) --d.x;
                    if (mouse.x >= size.x) ++d.x;
                    if (mouse.y < 0) --d.y;
                    if (mouse.y >= size.y) ++d.y;
                    scrollTo(d.x, d.y);
                }
                setCurPtr(getMousePtr(event.mouse.where), selectMode);
                selectMode |= smExtend;
                unlock();
            } while (mouseEvent(event, evMouseMove | evMouseAuto));
            break;

        case evKeyDown: {
            const uchar c = event.keyDown.charScan.charCode;
            if (c == 9 || c >= 32) {
                lock();
                // Overwriting is an insertion over a one-character selection. Without a selection
                // selStart equals curPtr, so moving selEnd is enough. At a line's end nothing is
                // selected, which keeps typing from swallowing the line break.
                if (overwrite && !hasSelection() && curPtr != lineEnd(curPtr)) selEnd = nextChar(curPtr);
                const char ch = char(c);
                insertText(&ch, 1, False);
                trackCursor(centerCursor);
                unlock();
            } else {
                return;
            }
            break;
        }

        case evCommand:
            switch (event.message.command) {
                // These three run outside the lock because they open dialogs: a match must be
                // drawn before the user is asked about it. doSearchReplace and search take the
                // lock for their own short steps.
                case cmFind: find(); break;
                case cmReplace: replace(); break;
                case cmSearchAgain: doSearchReplace(); break;
                default:
                    lock();
                    switch (event.message.command) {
                        case cmCut: clipCut(); break;
                        case cmCopy: clipCopy(); break;
                        case cmPaste: clipPaste(); break;
                        case cmUndo: undo(); break;
                        case cmClear: deleteSelect(); break;
                        case cmCharLeft: setCurPtr(prevChar(curPtr), selectMode); break;
                        case cmCharRight: setCurPtr(nextChar(curPtr), selectMode); break;
                        case cmWordLeft: setCurPtr(prevWord(curPtr), selectMode); break;
                        case cmWordRight: setCurPtr(nextWord(curPtr), selectMode); break;
                        case cmLineStart: setCurPtr(lineStart(curPtr), selectMode); break;
                        case cmLineEnd: setCurPtr(lineEnd(curPtr), selectMode); break;
                        case cmLineUp: setCurPtr(lineMove(curPtr, -1), selectMode); break;
                        case cmLineDown: setCurPtr(lineMove(curPtr, 1), selectMode); break;
                        // Scrolling and cursor move by the same count, so the cursor keeps its row
                        // on the screen unless the text ends first. With 20 rows the step is 19,
                        // leaving one line of the old page in view.
                        case cmPageUp:
                            scrollTo(delta.x, delta.y - (size.y - 1));
                            setCurPtr(lineMove(curPtr, -(size.y - 1)), selectMode);
                            break;
                        case cmPageDown:
                            scrollTo(delta.x, delta.y + (size.y - 1));
                            setCurPtr(lineMove(curPtr, size.y - 1), selectMode);
                            break;
                        case cmTextStart: setCurPtr(0, selectMode); break;
                        case cmTextEnd: setCurPtr(bufLen, selectMode); break;
                        case cmNewLine: newLine(); break;
                        // True lets an existing selection be deleted in place of the single
                        // character. The word and line deletions below pass False and remove their
                        // range whatever is selected. prevChar and nextChar take CR LF as one
                        // character, so no half line end is left behind.
                        case cmBackSpace: deleteRange(prevChar(curPtr), curPtr, True); break;
                        case cmDelChar: deleteRange(curPtr, nextChar(curPtr), True); break;
                        case cmDelWord: deleteRange(curPtr, nextWord(curPtr), False); break;
                        case cmDelStart: deleteRange(lineStart(curPtr), curPtr, False); break;
                        case cmDelEnd: deleteRange(curPtr, lineEnd(curPtr), False); break;
                        case cmDelLine: deleteRange(lineStart(curPtr), nextLine(curPtr), False); break;
                        case cmInsMode: toggleInsMode(); break;
                        case cmStartSelect: startSelect(); break;
                        case cmHideSelect: hideSelect(); break;
                        case cmIndentMode: autoIndent = Boolean(!autoIndent); break;
                        default:
                            // An unknown command must still release the lock taken above, or the
                            // editor would stop drawing.
                            unlock();
                            return;
                    }
                    trackCursor(centerCursor);
                    unlock();
                    break;
            }
            break;

        case evBroadcast:
            // Bars of other windows send the same broadcast, so the sender is compared with this
            // editor's own two.
            if (event.message.command == cmScrollBarChanged &&
                (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
                if (hScrollBar) checkScrollBar(event, hScrollBar, delta.x);
                if (vScrollBar) checkScrollBar(event, vScrollBar, delta.y);
            } else {
                return;
            }
            break;

        default: return;
    }
    clearEvent(event);
}

// The framework's clipboard editor and the host's clipboard are one: what
// the user copied elsewhere since the last copy here is pasted.
void TEditor::takeHostClipboard() {
    if (clipboard == nullptr) return;
    const std::optional<std::string> host = machine::hostClipboardText();
    if (!host) return;
    // giveHostClipboard sends line ends as LF, so the selection is compared both without its CRs
    // and as it stands. If either equals the host's text, nothing new was copied elsewhere and the
    // clipboard editor stays as it is.
    const std::string ours = clipboard->text().substr(clipboard->selStart, clipboard->selEnd - clipboard->selStart);
    std::string normal;
    for (char c : ours) {
        if (c != '\r') normal += c;
    }
    if (*host == normal || *host == ours) return;
    std::string text = *host;
    // lineBreak is asked of this editor, where the text is going, not of the clipboard. If its
    // first line ends in CR LF, "a\nb" is stored as "a\r\nb".
    if (std::strcmp(lineBreak(), "\r\n") == 0) {
        std::string withCr;
        for (char c : text) {
            if (c == '\n') withCr += '\r';
            withCr += c;
        }
        text = withCr;
    }
    // Inserted as selected, because insertFrom pastes the clipboard's selection and not its whole
    // text.
    clipboard->insertText(text.data(), uint(text.size()), True);
}

void TEditor::giveHostClipboard() {
    if (clipboard == nullptr) return;
    // text() joins the two sides of the gap, so buffer positions such as selStart index this copy
    // directly.
    const std::string all = clipboard->text();
    std::string selected;
    for (uint p = clipboard->selStart; p < clipboard->selEnd; ++p) {
        // Lines cross as the host writes them: LF alone.
        if (all[p] == '\r' && p + 1 < clipboard->selEnd && all[p + 1] == '\n') continue;
        selected += all[p];
    }
    machine::setHostClipboardText(selected);
}

// Copies the selection into the clipboard editor, where insertFrom leaves it selected, and then to
// the host. Returns False without a clipboard, when this editor is the clipboard, or when the
// insertion fails.
Boolean TEditor::clipCopy() {
    Boolean result = False;
    if (clipboard != nullptr && clipboard != this) {
        result = clipboard->insertFrom(this);
        selecting = False;
        update(ufUpdate);
        if (result) giveHostClipboard();
    }
    return result;
}

void TEditor::clipCut() {
    // Deletes on success alone, so a copy that found no memory doesn't lose the text.
    if (clipCopy()) deleteSelect();
}

void TEditor::clipPaste() {
    if (clipboard != nullptr && clipboard != this) {
        // Must come first, since it can replace the selection that insertFrom reads next.
        takeHostClipboard();
        insertFrom(clipboard);
    }
}

// Cancelling leaves the shared search text and flags untouched. Otherwise they are stored for
// cmSearchAgain, with efDoReplace taken off so that repeating the search doesn't replace.
void TEditor::find() {
    TFindDialogRec findRec(findStr, editorFlags);
    if (editorDialog(edFind, &findRec) != cmCancel) {
        std::snprintf(findStr, maxFindStrLen, "%s", findRec.find);
        editorFlags = ushort(findRec.options & ~efDoReplace);
        doSearchReplace();
    }
}

void TEditor::replace() {
    TReplaceDialogRec replaceRec(findStr, replaceStr, editorFlags);
    if (editorDialog(edReplace, &replaceRec) != cmCancel) {
        std::snprintf(findStr, maxFindStrLen, "%s", replaceRec.find);
        std::snprintf(replaceStr, maxReplaceStrLen, "%s", replaceRec.replace);
        // efDoReplace is not a choice in the dialog; setting it here makes this search, and later
        // cmSearchAgain, replace what they find.
        editorFlags = ushort(replaceRec.options | efDoReplace);
        doSearchReplace();
    }
}

void TEditor::doSearchReplace() {
    ushort i;
    do {
        // Set anew in each round so that a failed search, or a plain find, ends the loop even when
        // efReplaceAll is on.
        i = cmCancel;
        if (!search(findStr, editorFlags)) {
            // Replacing all ends with a search that finds nothing, so that case stays silent.
            if ((editorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
                editorDialog(edSearchFailed);
        } else if (editorFlags & efDoReplace) {
            i = cmYes;
            if (editorFlags & efPromptOnReplace) {
                // The cursor's place on the screen, passed so that the prompt can keep off the
                // match.
                TPoint c = makeGlobal(TPoint{short(curPos.x - delta.x), short(curPos.y - delta.y)});
                i = editorDialog(edReplacePrompt, &c);
            }
            if (i == cmYes) {
                lock();
                // Goes over the match that search selected and leaves the cursor behind the new
                // text, so replacing "a" by "aa" doesn't find its own result again. After a No the
                // cursor is already behind the match and the next round skips it.
                insertText(replaceStr, uint(std::strlen(replaceStr)), False);
                trackCursor(False);
                unlock();
            }
        }
    } while (i != cmCancel && (editorFlags & efReplaceAll));
}

// Compares n characters at p through bufChar, which steps over the gap. The caller must make sure
// that p + n is within bufLen.
Boolean TEditor::matches(uint p, const char* s, uint n, ushort opts) {
    for (uint k = 0; k < n; ++k) {
        const char c = bufChar(p + k);
        if (opts & efCaseSensitive ? c != s[k]
                                   : std::toupper(static_cast<unsigned char>(c)) !=
                                         std::toupper(static_cast<unsigned char>(s[k])))
            return False;
    }
    return True;
}

// Searches from the cursor to the end of the text without wrapping. A match becomes the selection
// with the cursor at its end, which is where the next search starts.
Boolean TEditor::search(const char* str, ushort opts) {
    const uint n = uint(std::strlen(str));
    // An empty string would match at every position, so it counts as not found.
    if (n == 0) return False;
    for (uint pos = curPtr; pos + n <= bufLen; ++pos) {
        if (!matches(pos, str, n, opts)) continue;
        // Looking for "cat" in "concat cat", position 3 fails because 'n' stands before it, and
        // position 7 passes. The start and end of the text count as word borders.
        if (opts & efWholeWordsOnly) {
            const bool before = pos != 0 && isWordChar(bufChar(pos - 1));
            const bool after = pos + n != bufLen && isWordChar(bufChar(pos + n));
            if (before || after) continue;
        }
        lock();
        setSelect(pos, pos + n, False);
        // Asked after setSelect, so it tells whether the match's line is in view; the view is
        // centred if it isn't.
        trackCursor(Boolean(!cursorVisible()));
        unlock();
        return True;
    }
    return False;
}

TFindDialogRec::TFindDialogRec(const char* str, ushort flags) : options(flags) {
    std::snprintf(find, maxFindStrLen, "%s", str);
}

TReplaceDialogRec::TReplaceDialogRec(const char* str, const char* rep, ushort flags) : options(flags) {
    std::snprintf(find, maxFindStrLen, "%s", str);
    std::snprintf(replace, maxReplaceStrLen, "%s", rep);
}

// The handler until a program sets its own. Since it answers cmCancel, find and replace give up
// without searching.
ushort defEditorDialog(int, ...) { return cmCancel; }
