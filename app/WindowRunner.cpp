#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/RenderAssetsFor.h"
#include "engine/core/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/InputField.h"

namespace Quenbrook {

namespace {

constexpr int kDefaultWidth = 450;
constexpr int kDefaultHeight = 800;

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        m_renderer.reset();
        if (m_sdlRenderer) {
            SDL_DestroyRenderer(m_sdlRenderer);
        }
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The connection to the display; on failure, why (for the game's log, which may not be open
    // yet).
    bool StartDisplay(std::string& why) {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            why = fmt::format("[Window] cannot start the display: {}", SDL_GetError());
            return false;
        }
        return true;
    }

    // The window and its renderer, once the display has started.
    bool Open(std::string& why) {
        m_window =
            SDL_CreateWindow("Quenbrook Trivia", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kDefaultWidth, kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            why = fmt::format("[Window] cannot open a window: {}", SDL_GetError());
            return false;
        }
        m_sdlRenderer =
            SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m_sdlRenderer) {
            m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!m_sdlRenderer) {
            why = fmt::format("[Window] cannot create a renderer: {}", SDL_GetError());
            return false;
        }
        return true;
    }

    // The game, once built, draws into the open window.
    void Attach(App& app) {
        m_app = &app;
        m_engine = &app.GetEngine();
        RenderAssets assets = RenderAssetsFor(m_engine->Assets());
        // The next start reads the first screen's pictures back instead of rasterising them.
        assets.rasterCacheDir = app.DataDir() / "rasters";
        m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, std::move(assets));
        SDL_StartTextInput();
    }

    int Run(int frames) {
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        for (int frame = 0; frames <= 0 || frame < frames; ++frame) {
            if (!Pump() || m_engine->GetPlatform().QuitRequested()) {
                break;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // A long stall (a dragged window, a breakpoint) must not fast-forward the game.
            float dt = static_cast<float>(std::min((now - last) / frequency, 0.1));
            last = now;
            m_engine->Step(dt);
            m_renderer->Draw(m_engine->Scenes().Roots());
            SDL_RenderPresent(m_sdlRenderer);
            if (frame == 0) {
                Log::Write("[Window] first frame presented"); // start-up ends here
                m_app->AfterFirstFrame();
            }
        }
        return 0;
    }

private:
    Vec2 ToCanvas(int windowX, int windowY) const {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        SDL_GetRendererOutputSize(m_sdlRenderer, &pw, &ph);
        return Letterbox::Fit(pw, ph).WindowToCanvas(
            {static_cast<float>(windowX), static_cast<float>(windowY)}, ww, wh);
    }

    Vec2 FingerToCanvas(float fx, float fy) const {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(m_sdlRenderer, &pw, &ph);
        return Letterbox::Fit(pw, ph).NormalizedToCanvas({fx, fy});
    }

    // Returns false when the window was closed.
    bool Pump() {
        SDL_Event e;
        UiInput& input = m_engine->Input();
        Platform& platform = m_engine->GetPlatform();
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    input.PointerDown(ToCanvas(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove(ToCanvas(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    input.PointerUp(ToCanvas(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
                input.PointerDown(FingerToCanvas(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                input.PointerMove(FingerToCanvas(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                input.PointerUp(FingerToCanvas(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_TEXTINPUT:
                if (InputField* field = InputField::Focused()) {
                    field->InsertText(e.text.text);
                }
                break;
            case SDL_KEYDOWN:
                OnKey(e.key.keysym.sym);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    platform.NotifyFocus(false);
                    platform.NotifyPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    platform.NotifyFocus(true);
                    platform.NotifyPause(false);
                }
                break;
            default:
                break;
            }
        }
        return true;
    }

    void OnKey(SDL_Keycode key) {
        InputField* field = InputField::Focused();
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            if (field) {
                field->EndEdit();
            } else {
                m_app->GetGame().OnBackPressed();
            }
        } else if (key == SDLK_F11) {
            bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (field && key == SDLK_BACKSPACE) {
            field->Backspace();
        } else if (field && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
            field->EndEdit();
        }
    }

    App* m_app = nullptr;
    Engine* m_engine = nullptr;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
};

} // namespace

int RunWindow(const CommandLine& line) {
    // The game is built on a worker while this thread waits on the display: opening a window and
    // its renderer is most of the start-up, and the game needs neither to be made. Only this thread
    // touches SDL (its start-up is not thread-safe); the game's sound device opens later, here.
    // The display starts before the worker exists: it reads the keyboard's compose table one
    // character at a time, and once a process has a second thread each of those reads takes a
    // lock, which made it three times slower (about 10 ms).
    // The game outlives the window, whose renderer still holds its textures.
    std::unique_ptr<App> app;
    std::exception_ptr failure;
    Window window;
    std::string why;
    const bool display = window.StartDisplay(why);
    std::thread builder([&] {
        try {
            app = std::make_unique<App>(line, App::Mode::Window);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    const bool open = display && window.Open(why);
    builder.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!open) {
        Log::Write(why);
        Log::Write(
            "[App] no window could be opened; the driver plays without one: quenbrook --driver --data DIR");
        return 1;
    }
    window.Attach(*app);
    return window.Run(line.frames);
}

} // namespace Quenbrook
