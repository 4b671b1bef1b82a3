/*
 * Supplies the ordering and the deletion of the records in a sorted collection, with compare
 * settling the order by a chain of tests.
 */
#include "framework/dialogs/file_collection.h"

#include <strings.h>

#include <cstring>

int TFileCollection::compare(void* key1, void* key2) {
    const auto* a = static_cast<const TSearchRec*>(key1);
    const auto* b = static_cast<const TSearchRec*>(key2);
    // Equal names are settled first, so at most one of the two names below is "..".
    if (std::strcmp(a->name, b->name) == 0) return 0;
    if (std::strcmp(a->name, "..") == 0) return 1;
    if (std::strcmp(b->name, "..") == 0) return -1;
    const bool dirA = (a->attr & FA_DIREC) != 0, dirB = (b->attr & FA_DIREC) != 0;
    if (dirA != dirB) return dirA ? 1 : -1;
    if (const int c = strcasecmp(a->name, b->name); c != 0) return c;
    return std::strcmp(a->name, b->name);
}

void TFileCollection::freeItem(void* item) { delete static_cast<TSearchRec*>(item); }
