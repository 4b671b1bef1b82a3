// Objects that can be written to a stream and built again from it.  A class
// registers a TStreamableClass under its name; the reader builds an empty
// object through the class's builder (the StreamableInit constructor) and
// lets it read its own fields.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ipstream;
class opstream;

// The argument of every class's "empty, about to be read" constructor.
enum StreamableInit { streamableInit };

class TStreamable {
    friend class ipstream;
    friend class opstream;

public:
    virtual ~TStreamable() = default;

protected:
    virtual const char* streamableName() const = 0;
    // Reads the fields in the order write() put them; returns this.
    virtual void* read(ipstream&) = 0;
    virtual void write(opstream&) = 0;
};

typedef TStreamable* (*BUILDER)();

// Offset of the TStreamable part within a class; kept for programs that
// pass it, the reader converts pointers through the type system instead.
#define __DELTA(d) 0

class TStreamableClass {
public:
    TStreamableClass(const char* aName, BUILDER aBuild, int aDelta);
    const char* name;
    BUILDER build;
    int delta;
};

// The registry of classes by name.  Lives for the whole program and is
// made on first use, so registrations in static objects of any file work.
class TStreamableTypes {
public:
    static TStreamableTypes& instance();
    void registerType(const TStreamableClass* d);
    const TStreamableClass* lookup(const char* name) const;

private:
    std::map<std::string, const TStreamableClass*> types_;
};

// Objects an output stream has written, numbered from 1 in order, so that
// a second pointer to one is written as its number.
class TPWrittenObjects {
public:
    void registerObject(const void* adr);
    // 0 when not written yet.
    unsigned find(const void* adr) const;
    void removeAll();

private:
    std::unordered_map<const void*, unsigned> index_;
};

// Objects an input stream has built, in order, with whether an owner has
// taken each (an object has one owner; a stream naming it for a second
// owner is refused).
class TPReadObjects {
public:
    void registerObject(TStreamable* adr);
    TStreamable* find(unsigned index) const;  // nullptr when out of range
    void removeAll();

    std::size_t count() const { return objects_.size(); }
    bool claim(TStreamable* adr);
    bool claimed(std::size_t i) const { return claimed_[i]; }
    TStreamable* at(std::size_t i) const { return objects_[i]; }
    void truncate(std::size_t n);

private:
    std::vector<TStreamable*> objects_;
    std::vector<bool> claimed_;
    std::unordered_map<TStreamable*, std::size_t> where_;
};

// Makes sure the registration of class `s` (a TStreamableClass named, by
// custom, R followed by the class name without its T) is linked in.
#define __link(s)                 \
    extern TStreamableClass s;    \
    [[maybe_unused]] static TStreamableClass* s##Link = &s;

// The members every streamable framework class declares: its registered
// name, the empty constructor its builder calls, and its stream form; a
// class with pure virtual members (LUMORA_STREAMABLE_ABSTRACT) has them
// for the classes built on it, and no builder, since none of it is built.
#define LUMORA_STREAMABLE_ABSTRACT(cls)              \
public:                                              \
    static const char* const name;                   \
    explicit cls(StreamableInit);                    \
                                                     \
protected:                                           \
    const char* streamableName() const override { return name; } \
    void write(opstream&) override;                  \
    void* read(ipstream&) override;                  \
                                                     \
public:

// And with its builder.
#define LUMORA_STREAMABLE(cls)     \
    LUMORA_STREAMABLE_ABSTRACT(cls) \
    static TStreamable* build();

// Defines a class's registered name, its builder and its registration
// `reg` (by custom R and the class name without its T).
#define LUMORA_REGISTER_STREAMABLE(cls, reg)                        \
    const char* const cls::name = #cls;                             \
    TStreamable* cls::build() { return new cls(streamableInit); }   \
    TStreamableClass reg(cls::name, cls::build, __DELTA(cls));

#define LUMORA_NAME_STREAMABLE(cls) const char* const cls::name = #cls;
