// Picture validators: the text must follow a picture.
//
//   #  a digit              ?  a letter            &  a letter, made upper case
//   @  any character        !  any character, made upper case
//   ;  the next character taken as it is (;# is a literal #)
//   *  *n the following item n times, * alone any number of times
//   [] an optional part     {} a group          ,  alternatives
//   anything else is a literal; a typed letter matches it without regard
//   to case and a typed space stands for it, and it is stored as the
//   picture spells it.
//
// With auto-fill the literals that must come next are added as the text
// is typed, and a character typed where a literal must come is taken as
// the start of what follows that literal ("5" typed into "(###)" gives
// "(5").
#pragma once
#include <memory>

#include "framework/validators/validator.h"

enum TPicResult { prComplete, prIncomplete, prEmpty, prError, prSyntax, prAmbiguous, prIncompNoFill };

namespace picture_detail {
struct Node;
}

class TPXPictureValidator : public TValidator {
public:
    LUMORA_STREAMABLE(TPXPictureValidator)
    TPXPictureValidator(const char* aPic, Boolean autoFill);
    ~TPXPictureValidator() override;
    TPXPictureValidator(const TPXPictureValidator&) = delete;
    TPXPictureValidator& operator=(const TPXPictureValidator&) = delete;

    void error() override;
    Boolean isValidInput(char* s, Boolean suppressFill) override;
    Boolean isValid(const char* s) override;
    // Matches `input` against the picture and rewrites it as the picture
    // stores it (case, literals; with autoFill the literals that follow).
    // prEmpty for an empty text, prComplete when it matches the whole
    // picture, prIncomplete when more must follow, prError when it cannot
    // match, prSyntax when the picture is malformed (or too costly to
    // match: then status becomes vsSyntax).  `input` is a buffer
    // of at least 256 bytes; the result is at most 255 characters, or as
    // long as the input was.
    virtual TPicResult picture(char* input, Boolean autoFill);

protected:
    char* pic;

private:
    std::unique_ptr<picture_detail::Node> tree;  // null when the picture is malformed
};
