#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace kv {

struct WindowOptions {
    std::string title = "Korvane";
    int width = 1280, height = 720;  // window size in screen units; the drawable may be larger (high DPI)
    bool fullscreen = false;         // desktop fullscreen
    bool resizable = true;
    bool vsync = true;               // where the driver offers it
};

// The game's window with its OpenGL ES 3.0 context. Events (including closing) are read by the
// input system; the window only owns the surface and presents frames.
class Window {
public:
    // Null, with `error` filled, when no window or no ES 3.0 context can be had.
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open() const { return window_ != nullptr; }
    void close();
    void swap();
    // Reads the drawable size and writes it to kv::Screen (with the DPI scale); once per frame.
    void updateScreen();
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return renderer_; }  // the GL_RENDERER string

    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    bool init(const WindowOptions& options, std::string* error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    std::string renderer_;
};

}  // namespace kv
