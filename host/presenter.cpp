/*
 * Puts frames into an SDL window by one of two paths, chosen once in open: a GPU renderer with
 * textures, or the window's own surface filled by the CPU scaler. Each show compares the frame and
 * drawable sizes with those of the last one and makes a new scale plan when they differ, which
 * also forces a full redraw. Otherwise only the changed parts are scaled or uploaded. open has to
 * succeed before show is called, and the window has to outlive the presenter, which does not own
 * it.
 */
#include "host/presenter.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <glob.h>

namespace host {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Without a render node there is no GPU to drive; GL would be Mesa's
// software rasteriser, and loading it alone costs tens of megabytes.
bool renderNodeExists() {
    glob_t found{};
    const bool any = ::glob("/dev/dri/renderD*", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    ::globfree(&found);
    return any;
}

// The GL_RENDERER string of an OpenGL renderer's context, or "".
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Six characters are compared, so "opengl" and "opengles2" both pass; for other drivers there
    // may be no GL context to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool isSoftwareOpenGl(const char* glRenderer) {
    if (glRenderer == nullptr) return false;
    // A substring is enough, because drivers add details around the name, as in "llvmpipe (LLVM
    // ...)".
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(glRenderer, word)) return true;
    return false;
}

Presenter::~Presenter() {
    // Textures belong to the renderer, so they go first.
    freeTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Presenter::open(SDL_Window* window, ScaleMode mode, std::string* error) {
    window_ = window;
    mode_ = mode;
    // A renderer the user names through SDL's own hint is taken as it is.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = asked && *asked;
    if (chosen || renderNodeExists()) {
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && !chosen) {
            const std::string gl = glRendererOf(renderer_);
            if (isSoftwareOpenGl(gl.c_str())) {
                // SDL does not allow a renderer and a window surface on the same window, so this
                // one must be gone before SDL_GetWindowSurface below.
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
        }
    }
    if (!renderer_) {
        // The window's own framebuffer, without a texture in between.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(window)) {
            *error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        software_ = true;
        description_ = "the window's framebuffer";
        return true;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    description_ = info.name;
    if (const std::string gl = glRendererOf(renderer_); !gl.empty()) description_ += " (" + gl + ")";
    return true;
}

void Presenter::showOnFramebuffer(const machine::Frame& frame, const std::vector<ChangedArea>& changed,
                                  bool whole) {
    // Fetched on each call because a resize invalidates the earlier surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // The stored sizes start at 0, so the first call also comes through here and prepares the
    // scaler before it is used.
    if (surface->w != drawableW_ || surface->h != drawableH_ || frame.width != frameW_ || frame.height != frameH_) {
        drawableW_ = surface->w;
        drawableH_ = surface->h;
        frameW_ = frame.width;
        frameH_ = frame.height;
        plan_ = planScale(drawableW_, drawableH_, frameW_, frameH_, mode_);
        scaler_.prepare(plan_, mode_, frameW_, frameH_);
        whole = true;
    }
    // Picture areas to redo: one per changed area, overlapping rows joined.
    struct Band {
        int top, bottom, left, right;
    };
    std::vector<Band> bands;
    if (whole) {
        // Clears the borders around the picture as well, which the bands never touch.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        bands.push_back({0, plan_.picture.h, 0, plan_.picture.w});
    } else {
        for (const ChangedArea& area : changed) {
            // A default ChangedArea has last = -1 and counts as empty.
            if (area.last < area.first || area.right < area.left) continue;
            Band b{};
            scaler_.pictureRowsOf(area.first, area.last, &b.top, &b.bottom);
            scaler_.pictureColumnsOf(area.left, area.right, &b.left, &b.right);
            if (b.top >= b.bottom || b.left >= b.right) continue;
            // Comparing with the last band alone relies on the areas coming in order down the
            // frame. Bands of rows 10-20, columns 0-40 and rows 18-30, columns 100-120 join into
            // rows 10-30, columns 0-120.
            if (!bands.empty() && b.top <= bands.back().bottom) {
                Band& last = bands.back();
                last.bottom = std::max(last.bottom, b.bottom);
                last.left = std::min(last.left, b.left);
                last.right = std::max(last.right, b.right);
            } else {
                bands.push_back(b);
            }
        }
    }
    if (bands.empty()) return;
    std::vector<SDL_Rect> sent;
    for (const Band& b : bands) {
        const int w = b.right - b.left, rows = b.bottom - b.top;
        band_.resize(size_t(w) * size_t(rows));
        scaler_.scaleRows(frame.pixels.data(), b.top, b.bottom, band_.data(), w, b.left, b.right);
        // The surface borrows band_'s memory, so it is freed before the next band resizes that
        // buffer.
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(band_.data(), w, rows, 32, w * 4, SDL_PIXELFORMAT_RGB888);
        if (!source) continue;
        SDL_Rect to{plan_.picture.x + b.left, plan_.picture.y + b.top, w, rows};
        // Recorded before the blit, which writes the clipped rectangle back into `to`.
        sent.push_back(to);
        SDL_BlitSurface(source, nullptr, surface, &to);  // a copy when the formats agree
        SDL_FreeSurface(source);
    }
    if (whole) SDL_UpdateWindowSurface(window_);
    else if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
}

void Presenter::freeTextures() {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (sharpTexture_) SDL_DestroyTexture(sharpTexture_);
    frameTexture_ = sharpTexture_ = nullptr;
    // Zero sizes tell makeTextures that there is no intermediate texture.
    sharpW_ = sharpH_ = 0;
}

// Brings both textures into line with plan_, so the plan must be made first. False means there is
// no frame texture to draw with.
bool Presenter::makeTextures(int frameW, int frameH) {
    if (!frameTexture_ || frameW != frameW_ || frameH != frameH_) {
        freeTextures();
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                          frameW, frameH);
        if (!frameTexture_) return false;
        frameW_ = frameW;
        frameH_ = frameH;
    }
    // A 320x200 frame with factors 3 and 3 needs 960x600. Without an intermediate the size is 0x0,
    // which drops any old texture and creates none.
    const int w = plan_.intermediate ? frameW * plan_.factorX : 0;
    const int h = plan_.intermediate ? frameH * plan_.factorY : 0;
    if (w != sharpW_ || h != sharpH_) {
        if (sharpTexture_) SDL_DestroyTexture(sharpTexture_);
        sharpTexture_ = nullptr;
        sharpW_ = sharpH_ = 0;
        if (w > 0) {
            sharpTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!sharpTexture_) {
                // No render targets: the frame straight to the picture, smoothly.
                plan_.intermediate = false;
                mode_ = ScaleMode::Smooth;
                // Recurses once at most: with `intermediate` off the wanted size is 0x0, which
                // matches sharpW_ and sharpH_. mode_ stays Smooth for later plans.
                return makeTextures(frameW, frameH);
            }
            SDL_SetTextureScaleMode(sharpTexture_, SDL_ScaleModeLinear);
            sharpW_ = w;
            sharpH_ = h;
        }
    }
    // Straight to the picture: nearest when that is a whole multiple, else
    // (smooth) linear; into the intermediate picture always nearest.
    const bool linear = mode_ == ScaleMode::Smooth && !(frameW * plan_.factorX == plan_.picture.w &&
                                                        frameH * plan_.factorY == plan_.picture.h);
    // In smooth mode with factors 2 and 2, a 320x200 frame is drawn nearest into a 640x400 picture
    // but linear into 700x438.
    SDL_SetTextureScaleMode(frameTexture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
}

void Presenter::show(const machine::Frame& frame, const std::vector<ChangedArea>& changed, bool whole) {
    if (frame.width <= 0 || frame.height <= 0) return;
    if (software_) {
        showOnFramebuffer(frame, changed, whole);
        return;
    }
    // The GPU redraws the picture whole; only the rows from the first to
    // the last change are uploaded and enlarged.
    int first = frame.height, last = -1;
    // Changes in rows 5-9 and 40-44 become the single range 5-44.
    for (const ChangedArea& area : changed) {
        if (area.last < area.first) continue;
        first = std::min(first, area.first);
        last = std::max(last, area.last);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != drawableW_ || h != drawableH_ || frame.width != frameW_ || frame.height != frameH_ ||
        !frameTexture_) {
        // Only the drawable size is stored here. frameW_ and frameH_ are left to makeTextures,
        // which needs the old values to see that the frame texture must be rebuilt.
        drawableW_ = w;
        drawableH_ = h;
        plan_ = planScale(w, h, frame.width, frame.height, mode_);
        whole = true;
    }
    if (!makeTextures(frame.width, frame.height)) return;
    if (whole) {
        first = 0;
        last = frame.height - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, frame.height - 1);
    // With no change, first is the frame height and last is -1, so nothing is presented and the
    // window keeps its picture.
    if (first > last) return;

    const SDL_Rect rows{0, first, frame.width, last - first + 1};
    SDL_UpdateTexture(frameTexture_, &rows, frame.pixels.data() + size_t(first) * size_t(frame.width),
                      frame.width * 4);
    SDL_Texture* source = frameTexture_;
    if (sharpTexture_) {
        SDL_SetRenderTarget(renderer_, sharpTexture_);
        // Rows 10-14 at factorY 3 land at y 30, 15 rows high; the rest of the intermediate texture
        // keeps what earlier calls drew.
        const SDL_Rect to{0, first * plan_.factorY, sharpW_, rows.h * plan_.factorY};
        SDL_RenderCopy(renderer_, frameTexture_, &rows, &to);
        SDL_SetRenderTarget(renderer_, nullptr);
        source = sharpTexture_;
    }
    const SDL_Rect picture{plan_.picture.x, plan_.picture.y, plan_.picture.w, plan_.picture.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The back buffer's content is undefined after a present, so borders and picture are drawn
    // anew each time.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, source, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

}  // namespace host
