// The about box's animation: four image blocks read from the "images" file
// of the current directory, shown one after the other, one frame per
// animation pass.  Registered by whoever opens it; unregisters itself when
// destroyed.
#pragma once
#include <cstdint>

#include "demo/animated.h"
#include "graphview/graph_view.h"

class TImageView : public TGraphView, public TAnimated {
public:
    // Reads the file; in graphics mode grows to the first frame's size, but
    // not past `room` (in the coordinates of `bounds`; its owner's interior,
    // so that no file makes it paint over the owner's frame).  A frame
    // larger than the view shows only its top-left part.  Without the file
    // (or with one it cannot use) it keeps `bounds`, shows blanks and never
    // advances.
    explicit TImageView(const TRect& bounds, const TRect& room = TRect(-32767, -32767, 32767, 32767));
    ~TImageView() override;

    // Blanks, then the frame on show.
    void paint() override;
    // The next frame, put over the last one; nothing without frames, in
    // text mode or while another graphic view paints.
    void step() override;

    short frameCount = 4;
    uint32_t frameSize = 3963;
    uint8_t* frames = nullptr;  // frameCount x frameSize bytes; null when unread
    short frame = 0;            // on show, 0 to frameCount - 1

private:
    bool readFrames();
    void putFrame();
};

// The file the view reads, in the current directory.
constexpr const char* imagesFileName = "images";
