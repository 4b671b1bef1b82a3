#include "framework/collections/sorted_collection.h"
#include "framework/dialogs/msgbox.h"
#include "framework/validators/validator.h"

TStringLookupValidator::TStringLookupValidator(TStringCollection* aStrings) : strings(aStrings) {}

TStringLookupValidator::~TStringLookupValidator() { newStringList(nullptr); }

void TStringLookupValidator::error() { messageBox("Input not in valid-list", mfError | mfOKButton); }

Boolean TStringLookupValidator::lookup(const char* s) {
    ccIndex index = 0;
    return Boolean(strings != nullptr && strings->search(const_cast<char*>(s), index));
}

void TStringLookupValidator::newStringList(TStringCollection* aStrings) {
    if (strings != aStrings) TObject::destroy(strings);
    strings = aStrings;
}
