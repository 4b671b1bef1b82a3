#include "framework/validators/validator.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/dialogs/msgbox.h"

TValidator::TValidator() : status(vsOk), options(0) {}

void TValidator::error() {}
Boolean TValidator::isValidInput(char*, Boolean) { return True; }
Boolean TValidator::isValid(const char*) { return True; }
ushort TValidator::transfer(char*, void*, TVTransfer) { return 0; }

Boolean TValidator::validate(const char* s) {
    if (isValid(s)) return True;
    error();
    return False;
}

TFilterValidator::TFilterValidator(const char* aValidChars) : validChars(newStr(aValidChars != nullptr ? aValidChars : "")) {}

TFilterValidator::~TFilterValidator() { delete[] validChars; }

void TFilterValidator::error() { messageBox("Invalid character in input", mfError | mfOKButton); }

// Only the characters: a range validator's isValid would refuse a number
// still being typed ("-").
Boolean TFilterValidator::isValidInput(char* s, Boolean) { return TFilterValidator::isValid(s); }

Boolean TFilterValidator::isValid(const char* s) {
    // strspn would stop at the set's end, so a 0 byte is never "valid".
    return Boolean(std::strspn(s, validChars) == std::strlen(s));
}

TRangeValidator::TRangeValidator(long aMin, long aMax)
    : TFilterValidator(aMin < 0 ? "+-0123456789" : "+0123456789"), min(aMin), max(aMax) {}

void TRangeValidator::error() {
    messageBox(mfError | mfOKButton, "Value not in the range %ld to %ld", min, max);
}

bool TRangeValidator::parse(const char* s, long& value) {
    if (*s == '\0') return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtol(s, &end, 10);
    return errno == 0 && end != s && *end == '\0';
}

Boolean TRangeValidator::isValid(const char* s) {
    long value = 0;
    return Boolean(TFilterValidator::isValid(s) && parse(s, value) && value >= min && value <= max);
}

ushort TRangeValidator::transfer(char* s, void* buffer, TVTransfer flag) {
    if ((options & voTransfer) == 0) return 0;
    switch (flag) {
    case vtGetData: {
        long value = 0;
        if (!parse(s, value)) value = 0;
        std::memcpy(buffer, &value, sizeof value);
        break;
    }
    case vtSetData: {
        long value = 0;
        std::memcpy(&value, buffer, sizeof value);
        std::snprintf(s, 256, "%ld", value);
        break;
    }
    case vtDataSize:
        break;
    }
    return sizeof(long);
}

Boolean TLookupValidator::isValid(const char* s) { return lookup(s); }
Boolean TLookupValidator::lookup(const char*) { return True; }
