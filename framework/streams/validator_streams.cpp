// The stream forms of the validators.
#include "framework/streams/fpstream.h"
#include "framework/validators/validator.h"

LUMORA_REGISTER_STREAMABLE(TValidator, RValidator)

LUMORA_REGISTER_STREAMABLE(TFilterValidator, RFilterValidator)

LUMORA_REGISTER_STREAMABLE(TRangeValidator, RRangeValidator)

TValidator::TValidator(StreamableInit) : TValidator() {}
void TValidator::write(opstream& os) { os << options; }
void* TValidator::read(ipstream& is) {
    is >> options;
    // The status isn't in the stream, so a validator read back starts as vsOk whatever it was when
    // written.
    status = vsOk;
    return this;
}

TFilterValidator::TFilterValidator(StreamableInit) : TValidator(streamableInit), validChars(nullptr) {}
void TFilterValidator::write(opstream& os) {
    TValidator::write(os);
    os << validChars;
}
void* TFilterValidator::read(ipstream& is) {
    TValidator::read(is);
    // The old set goes first, since the next line overwrites the pointer. readString() allocates
    // with new[], which matches this delete[] on a later read.
    delete[] validChars;
    validChars = is.readString();
    // The filter's checks take a set of characters, never none.
    if (validChars == nullptr) validChars = newStr("");
    return this;
}

TRangeValidator::TRangeValidator(StreamableInit) : TFilterValidator(streamableInit), min(0), max(0) {}
void TRangeValidator::write(opstream& os) {
    // The base part comes first and read() follows the same order: options, validChars, then min
    // and max.
    TFilterValidator::write(os);
    os << min << max;
}
void* TRangeValidator::read(ipstream& is) {
    TFilterValidator::read(is);
    is >> min >> max;
    return this;
}
