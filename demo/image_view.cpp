#include "demo/image_view.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>

#include "demo/demo_app.h"
#include "demo/program.h"
#include "display/graphics_state.h"
#include "display/image_block.h"
#include "framework/streams/fpstream.h"
#include "graphview/image_put.h"
#include "machine/data_folder.h"

TImageView::TImageView(const TRect& bounds, const TRect& room) : TGraphView(bounds) {
    if (!readFrames()) {
        delete[] frames;
        frames = nullptr;
        return;
    }
    if (graphicsMode != 0) {
        uint16_t w, h;
        imageExtent(frames, w, h);
        const int width = std::min<int>(w / charWidth, room.b.x - origin.x);
        const int height = std::min<int>(h / charHeight + 1, room.b.y - origin.y);
        growTo(short(std::max(width, 0)), short(std::max(height, 0)));
    }
}

TImageView::~TImageView() {
    // Gone already while the application itself is taken apart.
    if (demoApp != nullptr) demoApp->removeAnimated(this);
    delete[] frames;
}

// Opened for input only: an installed data folder is read-only for its
// users, and the view never writes.  Anything but a regular file counts as
// missing.  A short file, or a frame whose block would reach past its
// 3963 bytes, leaves nothing safe to put: the view then shows no image.
bool TImageView::readFrames() {
    const uint32_t total = uint32_t(frameCount) * frameSize;
    frames = new (std::nothrow) uint8_t[total]();
    // A FIFO would block the read and a device never end: regular files only.
    // The file the stream opens: the current folder's, else the data folder's.
    struct stat st {};
    if (::stat(machine::findDataFile(imagesFileName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    fpstream file(imagesFileName, ios::in | ios::binary | ios::nocreate);
    if (file.fail() || frames == nullptr) return false;
    file.readBytes(frames, total);
    if (file.fail()) return false;
    file.close();
    for (short n = 0; n < frameCount; ++n) {
        const uint8_t* block = frames + n * frameSize;
        const uint32_t area = uint32_t(imageBytesPerRow(block)) * imageRows(block);
        if (imageHeaderSize + 4 * area > frameSize) return false;
    }
    return true;
}

void TImageView::paint() {
    TGraphView::paint();
    if (frames != nullptr) putFrame();
}

void TImageView::step() {
    if (frames == nullptr) return;
    if (beginPaint() != 1) return;
    frame = short((frame + 1) % frameCount);
    putFrame();
    endPaint();
}

void TImageView::putFrame() { putImage(*this, 0, 0, frames + frame * frameSize, putCopy); }
