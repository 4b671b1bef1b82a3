// Validators: objects an input line consults while its text is typed and
// when its dialog is closed, each with its own error box.
#pragma once
#include "framework/support/object.h"
#include "framework/streams/streamable.h"
#include "framework/support/types.h"

class TStringCollection;

// TValidator::status
const ushort vsOk = 0;
const ushort vsSyntax = 1;  // the validator itself is malformed (a bad picture)

// TValidator::options
const ushort voFill = 0x0001;      // a picture fills in the literals that follow the text
const ushort voTransfer = 0x0002;  // the validator moves the data record itself
const ushort voOnAppend = 0x0004;  // the text is checked while typing only at its end
const ushort voReserved = 0x00F8;

enum TVTransfer { vtDataSize, vtSetData, vtGetData };

class TValidator : public TObject, public TStreamable {
public:
    LUMORA_STREAMABLE(TValidator)
    TValidator();

    // Tells the user why the text was refused; the base says nothing.
    virtual void error();
    // Whether `s`, a text being typed, may still become valid.  A
    // validator may rewrite `s` (case, filled-in literals); it is a buffer
    // of at least 256 bytes and the result is at most 255 characters, or
    // as long as `s` was.
    virtual Boolean isValidInput(char* s, Boolean suppressFill);
    // Whether `s` is complete and acceptable.
    virtual Boolean isValid(const char* s);
    // With voTransfer set, moves the data record between `buffer` and the
    // text `s` (a buffer of at least 256 bytes for vtSetData) and returns
    // the record's size; 0 lets the input line move its text as it is.
    virtual ushort transfer(char* s, void* buffer, TVTransfer flag);
    // isValid, with error() when it fails.
    Boolean validate(const char* s);

    ushort status;
    ushort options;
};

// Accepts only the characters of a set.
class TFilterValidator : public TValidator {
public:
    LUMORA_STREAMABLE(TFilterValidator)
    explicit TFilterValidator(const char* aValidChars);
    ~TFilterValidator() override;
    TFilterValidator(const TFilterValidator&) = delete;
    TFilterValidator& operator=(const TFilterValidator&) = delete;

    void error() override;
    Boolean isValidInput(char* s, Boolean suppressFill) override;
    Boolean isValid(const char* s) override;

protected:
    char* validChars;
};

// A whole number from min to max; with voTransfer the data record is a
// long.
class TRangeValidator : public TFilterValidator {
public:
    LUMORA_STREAMABLE(TRangeValidator)
    TRangeValidator(long aMin, long aMax);

    void error() override;
    Boolean isValid(const char* s) override;
    ushort transfer(char* s, void* buffer, TVTransfer flag) override;

protected:
    long min;
    long max;

private:
    // The number `s` spells entirely (sign, digits), if any.
    static bool parse(const char* s, long& value);
};

// The text must be found by lookup(), which the base answers with True.
class TLookupValidator : public TValidator {
public:
    LUMORA_STREAMABLE(TLookupValidator)
    TLookupValidator() = default;

    Boolean isValid(const char* s) override;
    virtual Boolean lookup(const char* s);
};

// The text must be one of a string collection's, which it owns.
class TStringLookupValidator : public TLookupValidator {
public:
    LUMORA_STREAMABLE(TStringLookupValidator)
    explicit TStringLookupValidator(TStringCollection* aStrings);
    ~TStringLookupValidator() override;
    TStringLookupValidator(const TStringLookupValidator&) = delete;
    TStringLookupValidator& operator=(const TStringLookupValidator&) = delete;

    void error() override;
    Boolean lookup(const char* s) override;
    // Deletes the list held and takes `aStrings` (null: nothing is valid).
    void newStringList(TStringCollection* aStrings);

protected:
    TStringCollection* strings;
};
