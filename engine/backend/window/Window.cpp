/*
 * Opens an SDL window with a GL context and applies the pointer state the game asks for. Open
 * starts SDL, then has CreateWithContext try desktop GL and after it OpenGL ES, each with a new
 * window. HandlePointerEvent updates pointer_ from events, and ApplyCursor turns that state into
 * SDL calls, remembering what it last set.
 */
#include "engine/backend/window/Window.h"

#include "engine/backend/gl/GlApi.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hb {

namespace {

bool InitVideo(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    // Copied at once, because the offscreen attempt can replace SDL's error text.
    std::string first = SDL_GetError();
    // A driver chosen through the environment is respected: its failure is reported and no
    // fallback is tried.
    if (std::getenv("SDL_VIDEODRIVER")) {
        error = fmt::format("SDL video: {}", first);
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        Log::Info("No display ({}); falling back to the offscreen video driver", first);
        return true;
    }
    error = fmt::format("SDL video: {}; offscreen: {}", first, SDL_GetError());
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Created before SDL starts, so that an early return destroys it and its destructor shuts SDL
    // down.
    std::unique_ptr<Window> window(new Window());
    if (!InitVideo(error)) return nullptr;
    // Gamepads are optional, so a failure here is only logged.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info("No gamepad support: {}", SDL_GetError());
    window->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "unknown";
    std::string desktopError;
    if (!window->CreateWithContext(options, false, desktopError)) {
        std::string esError;
        if (!window->CreateWithContext(options, true, esError)) {
            error = fmt::format("No OpenGL 3.3 core context ({}) and no OpenGL ES 3.0 context ({}) on the {} video driver",
                                desktopError, esError, window->driver_);
            return nullptr;
        }
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    window->glDescription_ = fmt::format("{} {} on {}", window->es_ ? "OpenGL ES" : "OpenGL",
                                         reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                         reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Log::Info("Video driver: {}; {}", window->driver_, window->glDescription_);
    return window;
}

bool Window::CreateWithContext(const WindowOptions& options, bool es, std::string& error) {
    // Clears what an earlier attempt set. SDL reads these attributes when it creates the window
    // and context, so they have to be in place before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    int version = context_ ? GlContextVersion() : 0;
    // A driver may hand out an older context than requested, so the real version is checked. It is
    // major times ten plus minor: 32 fails the desktop minimum of 33 and is reported as "version
    // 3.2 only".
    if (!context_ || version < (es ? 30 : 33)) {
        error = context_ ? fmt::format("version {}.{} only", version / 10, version % 10) : SDL_GetError();
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        // Null handles keep the destructor from freeing them again if the next attempt fails too.
        context_ = nullptr;
        window_ = nullptr;
        return false;
    }
    es_ = es;
    return true;
}

// Disabling counts per thread, so the window has to be destroyed on the thread that created it for
// the two calls to balance.
Window::LeakCheckPause::LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

// Members are destroyed after the body of ~Window, so the GL and SDL shutdown still runs with the
// leak checker paused.
Window::LeakCheckPause::~LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

// The context goes before its window and SDL itself last. Either handle is null when opening
// failed.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

float Window::PixelScale() const {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    DrawableSize(drawableWidth, drawableHeight);
    // A drawable 2560 wide in a window 1280 wide gives 2; a width of zero gives 1 instead of a
    // division by zero.
    return windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::ToggleFullscreen() {
    // The desktop flag includes the plain fullscreen bit, so this test is true for both kinds of
    // fullscreen.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::HandlePointerEvent(const SDL_Event& event, CursorLockMode requested) {
    // Repeats from a held key are ignored, and false leaves the key press for the game to see as
    // well.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        pointer_.EscapePressed(requested);
        return false;
    }
    // While the game asks for no lock, as a menu may, a click is not used up here and released_
    // stays set.
    if (event.type == SDL_MOUSEBUTTONDOWN && pointer_.released() && requested != CursorLockMode::None) {
        pointer_.ClickedInWindow();
        return true;
    }
    return false;
}

void Window::ApplyCursor(CursorLockMode requested, bool requestedVisible) {
    CursorLockMode lock = pointer_.Effective(requested);
    bool visible = pointer_.Visible(requestedVisible);
    bool relative = lock == CursorLockMode::Locked;
    // The mode is switched only when it changes, so this may be called every frame.
    if (relative != relative_) {
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
        relative_ = relative;
    }
    SDL_SetWindowGrab(window_, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // Relative mode hides the cursor even if the game wants it visible. After Escape the effective
    // lock is None and visibility is forced, so the cursor appears.
    bool shown = visible && !relative;
    if (shown != cursorShown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = shown;
    }
}

}  // namespace hb
