/*
 * Keeps the strings of all history ids in one list ordered by age, so the ids share one byte
 * budget. Adding moves a repeated string to the front and drops old ones to make room; lookups
 * walk the list and count the entries with their id.
 */
#include "framework/history/history_list.h"

#include <cstring>
#include <list>
#include <string>

ushort historySize = 1024;

namespace {

struct Entry {
    uchar id;
    std::string text;
};

// Newest at the front; `used` counts the bytes the entries would take in
// the classic store, so a program sees the same number of strings kept.
struct Store {
    std::list<Entry> entries;
    size_t used = 0;
    size_t capacity = 1024;
};

// Built at first use, so it is ready whenever a caller needs it.
Store& store() {
    static Store s;
    return s;
}

size_t cost(const std::string& s) { return s.size() + 3; }

}  // namespace

void historyAdd(uchar id, const char* str) {
    if (str == nullptr || *str == '\0') return;
    Store& s = store();
    // Copied first, because str may point into an entry that is erased below.
    const std::string text(str);
    // Refused before anything is dropped; otherwise the loop below would empty the store for
    // nothing.
    if (cost(text) > s.capacity) return;
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
        if (it->id == id && it->text == text) {
            s.used -= cost(it->text);
            s.entries.erase(it);
            break;
        }
    }
    // Drops from the back whatever the id. With 1020 of 1024 bytes used, a string of 7 costs 10,
    // so at least one entry goes.
    while (s.used + cost(text) > s.capacity && !s.entries.empty()) {
        s.used -= cost(s.entries.back().text);
        s.entries.pop_back();
    }
    s.entries.push_front({id, text});
    s.used += cost(text);
}

ushort historyCount(uchar id) {
    ushort n = 0;
    for (const Entry& e : store().entries) n = ushort(n + (e.id == id ? 1 : 0));
    return n;
}

// index goes down only on entries of this id, so index 1 passes the first match and returns the
// second.
const char* historyStr(uchar id, int index) {
    if (index < 0) return nullptr;
    for (const Entry& e : store().entries) {
        if (e.id != id) continue;
        if (index-- == 0) return e.text.c_str();
    }
    return nullptr;
}

void clearHistory() {
    store().entries.clear();
    store().used = 0;
}

void initHistory() {
    clearHistory();
    store().capacity = historySize;
}

void doneHistory() { clearHistory(); }
