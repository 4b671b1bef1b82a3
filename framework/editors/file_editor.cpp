// TFileEditor: an editor of a file, its buffer growing with the text as far
// as the machine's memory allows.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "framework/editors/editor.h"
#include "framework/support/event.h"
#include "framework/views/view.h"
#include "machine/dos.h"
#include "machine/dos_path.h"
#include "machine/host_file.h"

const char* TFileEditor::backupExt = ".bak";

namespace {

// NAME.EXT -> NAME.bak: the extension of the last part of the path goes.
std::string backupName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name.substr(0, dot) : name;
    return stem + TFileEditor::backupExt;
}

// The file a DOS path names on the host (fileName may be either); empty
// for another drive, which has no file to read and none can be made on.
std::string hostName(const char* fileName) { return machine::dosToHost(fileName).value_or(std::string()); }

}  // namespace

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, const char* aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator, 0) {
    if (aFileName == nullptr) {
        fileName[0] = 0;
    } else {
        std::strncpy(fileName, aFileName, sizeof fileName - 1);
        fileName[sizeof fileName - 1] = 0;
        if (isValid) isValid = loadFile();
    }
}

void TFileEditor::doneBuffer() { TEditor::doneBuffer(); }

void TFileEditor::initBuffer() { TEditor::initBuffer(); }

// In steps of 4 KiB, as far as the machine's memory goes.
Boolean TFileEditor::setBufSize(uint newSize) {
    const uint64_t rounded = (uint64_t(newSize) + 0xFFF) & ~uint64_t(0xFFF);
    const uint n = rounded == 0 ? 0x1000 : rounded > 0xFFFFF000u ? 0xFFFFF000u : uint(rounded);
    if (n < newSize) return False;
    if (n == bufSize) return True;
    if (n > bufSize && n - bufSize > machine::coreleft()) return False;
    char* grown = new (std::nothrow) char[n];
    if (grown == nullptr) return False;
    const uint after = bufLen - curPtr;
    std::memcpy(grown, buffer, curPtr);
    std::memcpy(grown + n - after, buffer + curPtr + gapLen, after);
    delete[] buffer;
    buffer = grown;
    bufSize = n;
    gapLen = bufSize - bufLen;
    return True;
}

Boolean TFileEditor::loadFile() {
    const std::string name = hostName(fileName);
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        // A new file.
        setBufLen(0);
        return True;
    }
    std::vector<uint8_t> bytes;
    const uint64_t room = std::min<uint64_t>(machine::coreleft(), 0xFFFFF000u);
    const machine::FileRead read = machine::readHostFile(name, size_t(room), false, bytes);
    if (read == machine::FileRead::tooLarge || (read == machine::FileRead::ok && !setBufSize(uint(bytes.size())))) {
        editorDialog(edOutOfMemory);
        return False;
    }
    if (read != machine::FileRead::ok) {
        editorDialog(edReadError, fileName);
        return False;
    }
    const uint length = uint(bytes.size());
    if (length > 0) std::memcpy(buffer + bufSize - length, bytes.data(), length);
    setBufLen(length);
    return True;
}

Boolean TFileEditor::save() {
    if (fileName[0] == 0) return saveAs();
    return saveFile();
}

Boolean TFileEditor::saveAs() {
    Boolean res = False;
    if (editorDialog(edSaveAs, fileName) != cmCancel) {
        message(owner, evBroadcast, cmUpdateTitle, nullptr);
        res = saveFile();
        if (isClipboard()) fileName[0] = 0;
    }
    return res;
}

// Written beside the file and then put in its place, so that a full disk
// or an error halfway never leaves the file cut short; the old file becomes
// the backup when backups are on.
Boolean TFileEditor::saveFile() {
    const std::string name = hostName(fileName);
    const std::string temporary = name + ".$$$";
    struct stat old {};
    const bool existed = ::stat(name.c_str(), &old) == 0;
    std::FILE* f = name.empty() ? nullptr : std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        editorDialog(edCreateError, fileName);
        return False;
    }
    bool ok = std::fwrite(buffer, 1, curPtr, f) == curPtr;
    const uint after = bufLen - curPtr;
    ok = ok && std::fwrite(buffer + curPtr + gapLen, 1, after, f) == after;
    ok = std::fflush(f) == 0 && ok;
    if (existed) ok = ::fchmod(fileno(f), old.st_mode & 07777) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(temporary.c_str());
        editorDialog(edWriteError, fileName);
        return False;
    }
    if (existed && (editorFlags & efBackupFiles)) {
        const std::string backup = backupName(name);
        std::remove(backup.c_str());
        if (std::rename(name.c_str(), backup.c_str()) != 0) {
            std::remove(temporary.c_str());
            editorDialog(edWriteError, fileName);
            return False;
        }
    }
    if (std::rename(temporary.c_str(), name.c_str()) != 0) {
        std::remove(temporary.c_str());
        editorDialog(edWriteError, fileName);
        return False;
    }
    modified = False;
    update(ufUpdate);
    return True;
}

void TFileEditor::handleEvent(TEvent& event) {
    TEditor::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmSave: save(); break;
        case cmSaveAs: saveAs(); break;
        default: return;
    }
    clearEvent(event);
}

void TFileEditor::shutDown() {
    setCmdState(cmSave, False);
    setCmdState(cmSaveAs, False);
    TEditor::shutDown();
}

void TFileEditor::updateCommands() {
    TEditor::updateCommands();
    setCmdState(cmSave, True);
    setCmdState(cmSaveAs, True);
}

Boolean TFileEditor::valid(ushort command) {
    if (command == cmValid) return isValid;
    // The clipboard's text is no document: nothing to save on closing.
    if (modified && !isClipboard()) {
        const int d = fileName[0] == 0 ? edSaveUntitled : edSaveModify;
        switch (editorDialog(d, fileName)) {
            case cmYes: return save();
            case cmNo: modified = False; return True;
            case cmCancel: return False;
            default: return False;
        }
    }
    return True;
}
