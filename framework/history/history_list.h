// The history lists: strings an input line had, kept per history id in
// one store of historySize bytes, newest first.
#pragma once
#include "framework/support/types.h"

// The store's size in bytes, read by initHistory; each string takes its
// length plus three.
extern ushort historySize;

// Puts `str` at the front of list `id`, taking out an older equal one;
// the oldest strings of all lists go when the store is full.  An empty
// string is not kept.
void historyAdd(uchar id, const char* str);
ushort historyCount(uchar id);
// The index-th string of list `id` (0 the newest), or null.  It stays
// valid until the lists change.
const char* historyStr(uchar id, int index);
void clearHistory();
// Empties the store and takes historySize as its size; the application
// calls it when it starts and doneHistory when it ends.
void initHistory();
void doneHistory();
