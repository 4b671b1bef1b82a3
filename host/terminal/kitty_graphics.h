// Pictures for terminals that take the kitty graphics protocol: a PNG sent
// in base64 chunks as one image, shown at the cursor scaled to a number of
// cells, replacing what that image showed before.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host::terminal {

// Asks whether the terminal takes images (a 1x1 picture, queried only);
// a terminal that does answers APC G i=31;OK ST.
constexpr char kKittyQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// Deletes our image and its data.
constexpr char kKittyDelete[] = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

void appendBase64(std::string& out, const uint8_t* data, size_t size);

// Shows `png` as image 1 at the cursor over `columns` x `rows` cells; the
// cursor stays where it was.
void appendKittyImage(std::string& out, const std::vector<uint8_t>& png, int columns, int rows);

}  // namespace host::terminal
