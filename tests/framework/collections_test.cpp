// Collections: growing, inserting and removing at indexes, the iterators,
// errors, freeing on destroy, and the sorted forms' search and
// duplicates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/tv.h"

namespace {

// Records errors instead of ending the program, and counts the items it
// frees (the ints it holds are made with new).
class IntCollection : public TCollection {
public:
    IntCollection(ccIndex limit, ccIndex delta) : TCollection(limit, delta) {}
    // Since this returns, the failing call carries on after it, so a test can also check what that
    // call gave back and what it left in the collection.
    void error(ccIndex code, ccIndex info) override { errors.push_back({code, info}); }
    // The index must be valid and its slot filled: at() gives nullptr for a bad index, and the
    // dereference has no check.
    int value(ccIndex i) { return *static_cast<int*>(at(i)); }
    // Reads through each pointer, so empty slots have to be packed away first.
    std::vector<int> values() {
        std::vector<int> v;
        for (ccIndex i = 0; i < getCount(); i++) v.push_back(value(i));
        return v;
    }
    ccIndex capacity() const { return limit; }
    void setShouldDelete(Boolean b) { shouldDelete = b; }

    // The defaulted comparison lets a test match the whole list of errors, order included, in one
    // go.
    struct Error {
        ccIndex code, info;
        bool operator==(const Error&) const = default;
    };
    std::vector<Error> errors;
    int freed = 0;

private:
    // Reached when the collection itself frees an item, not when it merely takes one out, so freed
    // tells the two apart.
    void freeItem(void* item) override {
        freed++;
        delete static_cast<int*>(item);
    }
};

// Capacity starts at 2, so the third insert adds delta 3 and gives 5. An unsorted insert appends,
// which is why it returns the old count.
TEST(Collection, GrowsByDeltaAndKeepsOrderThroughInsertsAndRemoves) {
    auto* c = new IntCollection(2, 3);
    EXPECT_EQ(c->capacity(), 2);
    for (int v : {10, 20, 30}) {
        const ccIndex before = c->getCount();
        EXPECT_EQ(c->insert(new int(v)), before);
    }
    EXPECT_EQ(c->capacity(), 5) << "one step of delta past the first limit";
    c->atInsert(0, new int(5));
    // Index 2 counts the 5 just put in front: 5, 10, then 15 before 20. The append after it is the
    // sixth item, so the capacity of 5 has to grow once more.
    c->atInsert(2, new int(15));
    c->atInsert(c->getCount(), new int(40));
    EXPECT_EQ(c->values(), (std::vector<int>{5, 10, 15, 20, 30, 40}));
    void* twenty = c->at(3);
    EXPECT_EQ(c->indexOf(twenty), 3);
    // atFree goes through freeItem, while remove only takes the pointer out and leaves the int to
    // the test.
    c->atFree(0);
    c->remove(twenty);
    delete static_cast<int*>(twenty);
    EXPECT_EQ(c->indexOf(twenty), ccNotFound);
    EXPECT_EQ(c->values(), (std::vector<int>{10, 15, 30, 40}));
    // atPut overwrites the slot without freeing what was there, so the old pointer is fetched
    // first and deleted by hand.
    int* old = static_cast<int*>(c->at(1));
    c->atPut(1, new int(16));
    delete old;
    // The 30 is deleted before its slot becomes null, or its pointer would be lost. pack then
    // closes the gap: 10, 16, null, 40 becomes 10, 16, 40.
    delete static_cast<int*>(c->at(2));
    c->atPut(2, nullptr);
    c->pack();
    EXPECT_EQ(c->values(), (std::vector<int>{10, 16, 40}));
    EXPECT_TRUE(c->errors.empty());
    // Just the atFree above counts; remove, atPut and pack freed nothing.
    EXPECT_EQ(c->freed, 1);
    TObject::destroy(c);
}

TEST(Collection, IteratorsVisitInOrderAndFindFromEitherEnd) {
    IntCollection c(4, 4);
    for (int v : {3, 8, 5, 12, 7}) c.insert(new int(v));
    std::vector<int> seen;
    // The lambda captures nothing, so that it converts to a plain function pointer; its state
    // travels through the second argument.
    c.forEach([](void* item, void* arg) { static_cast<std::vector<int>*>(arg)->push_back(*static_cast<int*>(item)); },
              &seen);
    EXPECT_EQ(seen, (std::vector<int>{3, 8, 5, 12, 7}));
    int limit = 4;
    auto above = [](void* item, void* arg) -> Boolean { return *static_cast<int*>(item) > *static_cast<int*>(arg); };
    // Above 4 are 8, 5, 12 and 7: from the front 8 comes first, from the back 7. Position decides,
    // not size.
    EXPECT_EQ(*static_cast<int*>(c.firstThat(above, &limit)), 8);
    EXPECT_EQ(*static_cast<int*>(c.lastThat(above, &limit)), 7);
    // The callback reads the limit through its pointer, so this changes the next searches; the
    // largest item is 12.
    limit = 100;
    EXPECT_EQ(c.firstThat(above, &limit), nullptr);
    EXPECT_EQ(c.lastThat(above, &limit), nullptr);
    c.freeAll();
    EXPECT_EQ(c.getCount(), 0);
    EXPECT_EQ(c.freed, 5);
}

// With a delta of 0 the limit of 2 is final, and two inserts fill the collection, leaving 0 and 1
// as the valid indexes.
TEST(Collection, BadIndexesAndOverflowGoToErrorAndChangeNothing) {
    IntCollection c(2, 0);
    c.insert(new int(1));
    c.insert(new int(2));
    EXPECT_EQ(c.at(2), nullptr);
    EXPECT_EQ(c.at(-1), nullptr);
    c.atRemove(5);
    c.atPut(2, nullptr);
    c.atFree(-3);
    // The collection is full as well, yet this is recorded as an index error: the index is checked
    // before the room. An index equal to the count would be an append.
    c.atInsert(4, nullptr);
    int* third = new int(3);
    c.insert(third);  // full, and no delta to grow by
    // A refused item stays with the caller.
    delete third;
    using E = IntCollection::Error;
    EXPECT_EQ(c.errors, (std::vector<E>{{coIndexError, 2},
                                        {coIndexError, -1},
                                        {coIndexError, 5},
                                        {coIndexError, 2},
                                        {coIndexError, -3},
                                        {coIndexError, 4},
                                        {coOverflow, 2}}));
    EXPECT_EQ(c.values(), (std::vector<int>{1, 2}));
    c.freeAll();
}

TEST(Collection, DestroyFreesTheItemsOnlyWhenShouldDelete) {
    for (bool owns : {true, false}) {
        auto* c = new IntCollection(1, 1);
        // Keeps the pointers, because shutDown empties the collection even when it frees nothing.
        std::vector<int*> kept;
        for (int v = 0; v < 3; v++) {
            kept.push_back(new int(v));
            c->insert(kept.back());
        }
        c->setShouldDelete(owns);
        // TObject::destroy is shutDown and delete; split to read the count.
        c->shutDown();
        // The count lives in the collection, so it is copied out before the delete.
        const int freed = c->freed;
        EXPECT_EQ(c->getCount(), 0);
        delete c;
        EXPECT_EQ(freed, owns ? 3 : 0);
        if (!owns)
            for (int* p : kept) delete p;
    }
}

// Items are records sorted by an int key, defined the way a program does:
// deriving from TSortedCollection alone.
struct Entry {
    int key;
    const char* name;
};

// Search and insert compare keys, not items: keyOf turns an item into the address of its key, and
// compare reads ints through such addresses. The entries belong to the tests, hence shouldDelete
// is off.
class EntryCollection : public TSortedCollection {
public:
    EntryCollection() : TSortedCollection(4, 4) { shouldDelete = False; }
    void* keyOf(void* item) override { return &static_cast<Entry*>(item)->key; }
    std::string names() {
        std::string s;
        for (ccIndex i = 0; i < getCount(); i++) s += static_cast<Entry*>(at(i))->name;
        return s;
    }

private:
    // The sign gives the order: negative puts a first, zero means equal keys.
    int compare(void* a, void* b) override { return *static_cast<int*>(a) - *static_cast<int*>(b); }
};

TEST(SortedCollection, InsertFollowsTheKeyAndDuplicatesGoInFrontOfTheirEquals) {
    Entry a{5, "a"}, b{1, "b"}, c{9, "c"}, d{5, "d"}, e{5, "e"};
    EntryCollection list;
    EXPECT_EQ(list.insert(&a), 0);
    EXPECT_EQ(list.insert(&b), 0);
    EXPECT_EQ(list.insert(&c), 2);
    EXPECT_EQ(list.insert(&d), 1) << "kept out: the index of the equal item";
    EXPECT_EQ(list.names(), "bac");
    list.duplicates = True;
    // With duplicates allowed, each newcomer takes the index of the first equal: d goes before a,
    // then e before d, which turns "bac" into "bedac".
    EXPECT_EQ(list.insert(&d), 1);
    EXPECT_EQ(list.insert(&e), 1);
    EXPECT_EQ(list.names(), "bedac");
    // indexOf finds the item itself among equal keys, not just its key.
    EXPECT_EQ(list.indexOf(&e), 1);
    EXPECT_EQ(list.indexOf(&d), 2);
    EXPECT_EQ(list.indexOf(&a), 3);
    // Same key as three items in the list but a different address, so it must not be found.
    Entry stranger{5, "s"};
    EXPECT_EQ(list.indexOf(&stranger), ccNotFound);
    list.removeAll();
}

TEST(SortedCollection, SearchGivesTheFirstEqualOrWhereTheKeyWouldGo) {
    Entry items[] = {{2, "p"}, {4, "q"}, {4, "r"}, {4, "s"}, {8, "t"}};
    EntryCollection list;
    list.duplicates = True;
    // atInsert places by index and does no sorting, so the array has to be in key order already.
    for (Entry& it : items) list.atInsert(list.getCount(), &it);
    struct Case {
        int key;
        bool found;
        ccIndex index;
    };
    // Key 4 gives 1, the first of its three equals. Key 5 is missing and would go behind them at
    // 4; key 9 would go at the end, 5, which is the count.
    for (const Case& k : {Case{1, false, 0}, Case{2, true, 0}, Case{3, false, 1}, Case{4, true, 1},
                          Case{5, false, 4}, Case{8, true, 4}, Case{9, false, 5}}) {
        // An impossible index, to show that search sets it even when the key is not found.
        ccIndex i = -7;
        int key = k.key;
        EXPECT_EQ(list.search(&key, i), k.found) << k.key;
        EXPECT_EQ(i, k.index) << k.key;
    }
    EntryCollection empty;
    ccIndex i = -7;
    int key = 3;
    EXPECT_FALSE(empty.search(&key, i));
    EXPECT_EQ(i, 0);
    list.removeAll();
}

// strcmp goes by character code, so capitals sort before small letters and "Apple" and "apple" are
// different strings.
TEST(StringCollection, SortsByStrcmpAndFreesItsStrings) {
    auto* names = new TStringCollection(2, 2);
    for (const char* s : {"pear", "Apple", "fig", "apple", "Zebra"}) names->insert(newStr(s));
    // The refused copy never enters the collection, so the test frees it, with delete[] as newStr
    // makes arrays.
    char* dup = newStr("fig");
    EXPECT_EQ(names->insert(dup), 3) << "a second fig stays out";
    delete[] dup;
    std::vector<std::string> order;
    for (ccIndex i = 0; i < names->getCount(); i++) order.push_back(static_cast<char*>(names->at(i)));
    EXPECT_EQ(order, (std::vector<std::string>{"Apple", "Zebra", "apple", "fig", "pear"}));
    ccIndex at = -1;
    char key[] = "b";
    EXPECT_FALSE(names->search(key, at));
    // "b" would go after "apple" at 2 and before "fig", which is at 3.
    EXPECT_EQ(at, 3);
    // free() takes the string out and frees it; destroy frees the rest
    // (the sanitizer's leak check holds this to it).
    names->free(names->at(0));
    EXPECT_EQ(names->getCount(), 4);
    TObject::destroy(names);
}

}  // namespace
