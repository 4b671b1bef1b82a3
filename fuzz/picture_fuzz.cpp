// Picture validators: the input's first line is a picture, the rest the
// text typed against it.  Matching, with and without auto-fill, must stay
// inside the text's buffer, agree with isValid, and leave a complete text
// as it is when matched again.
#include <cstring>
#include <string>
#include <vector>

#include "framework/validators/picture_validator.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const size_t newline = in.find('\n');
    const std::string pic = in.substr(0, newline);
    std::string text = newline == std::string::npos ? "" : in.substr(newline + 1);
    text = text.substr(0, std::min(text.find('\0'), size_t(255)));
    if (pic.find('\0') != std::string::npos) return 0;

    for (const bool fill : {false, true}) {
        TPXPictureValidator v(pic.c_str(), fill);
        // Exactly the room the contract gives, so a write past it is seen.
        std::vector<char> buf(256);
        std::memcpy(buf.data(), text.c_str(), text.size() + 1);
        const TPicResult r = v.picture(buf.data(), fill);
        if (r < prComplete || r > prIncompNoFill) fuzz::broken("result out of range");
        if (std::strlen(buf.data()) > 255) fuzz::broken("text longer than 255");
        if ((v.status == vsSyntax) != (r == prSyntax) && !text.empty()) fuzz::broken("syntax status disagrees");
        if (text.empty() && r != prEmpty && r != prSyntax) fuzz::broken("empty text not prEmpty");
        if (!fill && bool(v.isValid(text.c_str())) != (r == prComplete || r == prEmpty))
            fuzz::broken("isValid disagrees with picture");
        if (r == prComplete) {
            std::vector<char> again(buf);
            if (v.picture(again.data(), False) != prComplete || std::strcmp(again.data(), buf.data()) != 0)
                fuzz::broken("a complete text changes when matched again");
        }
        if (r == prError && std::strcmp(buf.data(), text.c_str()) != 0) fuzz::broken("a refused text was changed");
    }
    return 0;
}
