// The file a session is recorded into (LUMORA_RECORD): opened without
// blocking, so a FIFO without a reader cannot keep the window from showing.
#pragma once
#include <cstdio>
#include <string>

namespace host {

struct RecordingFile {
    std::FILE* file = nullptr;  // null when it cannot be written; `why` then says why
    std::string why;
    bool replaced = false;  // a file of that name was there and is overwritten
};

// Only a regular file (made when missing): a FIFO, a device (/dev/full) or
// a folder is refused, as the readers of the host's files refuse them.
RecordingFile openRecording(const std::string& path);

}  // namespace host
