// Shows the machine's frame in the window, scaled as host/scale_geometry.h
// plans it.  On a real GPU: SDL's accelerated renderer with vsync, a
// nearest-neighbour intermediate texture, then linear filtering.  Where the
// only OpenGL is a software one (llvmpipe, softpipe, swrast), or there is
// no GPU at all: the window's own framebuffer (SDL's window surface), into
// which only the area a change reaches is scaled (band_scaler.h) and sent.
#pragma once
#include <string>
#include <vector>

#include "host/band_scaler.h"

#include "host/scale_geometry.h"
#include "machine/vga.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

// Frame rows first..last, columns left..right, that changed.
struct ChangedArea {
    int first = 0, last = -1, left = 0, right = -1;
};

// True when GL_RENDERER names a software rasteriser.
bool isSoftwareOpenGl(const char* glRenderer);

class Presenter {
public:
    Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    ~Presenter();

    bool open(SDL_Window* window, ScaleMode mode, std::string* error);

    // Shows `frame`, of which the areas of `changed` (in order down the
    // frame, rows apart) changed since the last call; `whole` redraws
    // everything (exposed, resized).  A new frame size or drawable size
    // redraws everything too.
    void show(const machine::Frame& frame, const std::vector<ChangedArea>& changed, bool whole);

    // The plan of the last show, for mapping the mouse.
    const ScalePlan& plan() const { return plan_; }
    bool software() const { return software_; }
    const std::string& description() const { return description_; }

private:
    void showOnFramebuffer(const machine::Frame& frame, const std::vector<ChangedArea>& changed, bool whole);
    bool makeTextures(int frameW, int frameH);
    void freeTextures();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTexture_ = nullptr;  // the frame, 1:1
    SDL_Texture* sharpTexture_ = nullptr;  // frame x whole factors, nearest
    ScaleMode mode_ = ScaleMode::Sharp;
    ScalePlan plan_;
    int frameW_ = 0, frameH_ = 0;
    int drawableW_ = 0, drawableH_ = 0;
    int sharpW_ = 0, sharpH_ = 0;
    bool software_ = false;
    std::string description_;
    BandScaler scaler_;
    std::vector<uint32_t> band_;
};

}  // namespace host
