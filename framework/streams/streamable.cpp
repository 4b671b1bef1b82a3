/*
 * Keeps the registry that turns a class name into its builder, and the tables that let a stream
 * refer back to an object by number. Static TStreamableClass objects fill the registry as they are
 * constructed. Writer and reader must register objects in the same order, since a number is just a
 * place in that order, counted from 1. The read table also records which objects have an owner.
 */
#include "framework/streams/streamable.h"

TStreamableClass::TStreamableClass(const char* aName, BUILDER aBuild, int aDelta)
    : name(aName), build(aBuild), delta(aDelta) {
    TStreamableTypes::instance().registerType(this);
}

TStreamableTypes& TStreamableTypes::instance() {
    static TStreamableTypes types;
    return types;
}

void TStreamableTypes::registerType(const TStreamableClass* d) {
    if (d != nullptr && d->name != nullptr && d->build != nullptr) types_[d->name] = d;
}

const TStreamableClass* TStreamableTypes::lookup(const char* name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

void TPWrittenObjects::registerObject(const void* adr) {
    // emplace leaves an existing entry alone, so an object registered twice keeps its first
    // number.
    index_.emplace(adr, static_cast<unsigned>(index_.size() + 1));
}

unsigned TPWrittenObjects::find(const void* adr) const {
    const auto it = index_.find(adr);
    return it == index_.end() ? 0 : it->second;
}

void TPWrittenObjects::removeAll() { index_.clear(); }

void TPReadObjects::registerObject(TStreamable* adr) {
    where_[adr] = objects_.size();
    objects_.push_back(adr);
    claimed_.push_back(false);
}

TStreamable* TPReadObjects::find(unsigned index) const {
    return index >= 1 && index <= objects_.size() ? objects_[index - 1] : nullptr;
}

bool TPReadObjects::claim(TStreamable* adr) {
    const auto it = where_.find(adr);
    if (it == where_.end() || claimed_[it->second]) return false;
    claimed_[it->second] = true;
    return true;
}

void TPReadObjects::truncate(std::size_t n) {
    while (objects_.size() > n) {
        // Erased while back() still gives the key; the three containers must shrink together.
        where_.erase(objects_.back());
        objects_.pop_back();
        claimed_.pop_back();
    }
}

void TPReadObjects::removeAll() { truncate(0); }
