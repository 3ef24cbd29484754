#include "platform/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"

namespace kv {

namespace {

void requestEs3() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* error) {
    std::unique_ptr<Window> w(new Window());
    if (!w->init(options, error)) return nullptr;
    return w;
}

bool Window::init(const WindowOptions& o, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, "video");
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // GLX first; drivers that cannot give an ES context through GLX usually can through EGL.
    for (int attempt = 0; attempt < 2 && !context_; ++attempt) {
        if (attempt == 1) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) break;
        }
        requestEs3();
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_ && epoxy_gl_version() < 30) {
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
        if (!context_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!context_) {
        fail(error, "no OpenGL ES 3.0 context");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Keep the GL library loaded for the life of the process: unloading the driver when a window
    // closes gains nothing, and leaves leak checkers unable to tell the driver's memory from ours.
    static const bool pinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
    vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    if (const GLubyte* r = glGetString(GL_RENDERER)) renderer_ = reinterpret_cast<const char*>(r);
    Log::info("window {}x{}, {}, vsync {}", o.width, o.height, renderer_, vsync_ ? "on" : "off");
    updateScreen();
    return true;
}

// The video subsystem stays up after the window closes (until SDL_Quit): shutting it down
// unloads the X and GL libraries, whose leftovers leak checkers can then no longer attribute.
Window::~Window() { close(); }

void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s(0);
    if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 s(0);
    if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

void Window::updateScreen() {
    glm::ivec2 d = drawableSize(), w = windowSize();
    if (d.x <= 0 || d.y <= 0) return;  // minimised: keep the last size
    Screen::width = d.x;
    Screen::height = d.y;
    Screen::dpiScale = w.x > 0 ? float(d.x) / float(w.x) : 1.0f;
}

void Window::setFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace kv
