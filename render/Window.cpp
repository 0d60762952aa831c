/*
 * Opens an SDL window with an OpenGL context and runs the engine in it. Each pass of the loop
 * feeds the waiting events to the input and pause objects, advances the engine, draws the scene
 * with the interface over it, takes any screenshots, swaps the buffers and then waits if the frame
 * came early. One session object holds the window, GL, ImGui and audio resources, so a failed
 * start can return at any stage and still clean up. Interface pictures are uploaded when first
 * drawn and kept in a cache that drops those out of use.
 */
#include "render/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FixedStepPoses.h"
#include "engine/graphics/Texture2D.h"
#include "engine/gui/Screen.h"
#include "engine/log/Debug.h"
#include "render/Font.h"
#include "render/FrameBuilder.h"
#include "render/GlRenderer.h"
#include "render/InputBridge.h"
#include "render/SdlAudio.h"
#include "render/UiPainter.h"
#include "render/WindowPause.h"

namespace {

KeyCode ToKeyCode(SDL_Keycode k) {
    // Relies on the letters being consecutive in both enums: SDLK_c is two past SDLK_a, so it
    // becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

std::string ScreenshotPath() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string dir = Application::persistentDataPath() + "/screenshots";
    std::string path = fmt::format("{}/notedash-{}.png", dir, stamp);
    // The stamp counts whole seconds, so another shot within the same second gets -2, then -3. The
    // folder itself is made later, by WritePng.
    for (int i = 2; std::filesystem::exists(path); ++i)
        path = fmt::format("{}/notedash-{}-{}.png", dir, stamp, i);
    return path;
}

// GL textures for the interface's loaded pictures, kept by texture id; one not drawn for a few
// seconds is freed.
class GlUiTextures : public UiTextureSource {
public:
    ~GlUiTextures() override {
        for (auto& [id, e] : m_entries) glDeleteTextures(1, &e.tex);
    }
    // Call once a frame, before the interface is painted: a texture freed here is then not yet in
    // the new draw list, and its picture is uploaded afresh if drawn again. An entry goes after
    // more than 300 frames without use, about five seconds at 60 frames a second.
    void BeginFrame() {
        ++m_frame;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (m_frame - it->second.lastFrame > 300) {
                glDeleteTextures(1, &it->second.tex);
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    void* TextureFor(const Texture2D& t) override {
        Entry& e = m_entries[t.instanceId()];
        e.lastFrame = m_frame;
        // An unchanged version reuses the upload. A changed one is loaded into the same GL
        // texture, so the id stays the same.
        if (e.tex && e.version == t.version()) return reinterpret_cast<void*>(static_cast<intptr_t>(e.tex));
        if (!e.tex) glGenTextures(1, &e.tex);
        glBindTexture(GL_TEXTURE_2D, e.tex);
        const GLint filter = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = t.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        // Only level 0 is uploaded, so the minifying filter has to be one without mipmaps; with
        // GL's default the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        e.version = t.version();
        return reinterpret_cast<void*>(static_cast<intptr_t>(e.tex));
    }

private:
    struct Entry {
        // 0 until the first upload generates a name.
        GLuint tex = 0;
        uint64_t version = 0;
        int64_t lastFrame = 0;
    };
    std::unordered_map<uint64_t, Entry> m_entries;
    int64_t m_frame = 0;
};

// Everything the window owns, torn down in reverse order however the run ends.
struct Session {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
    bool imguiGl = false;
    std::shared_ptr<SdlAudioBackend> audio;
    // Destroyed after the destructor's body has run, so the atlas outlives the ImGui context that
    // uses it.
    Font font;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlUiTextures> pictures;

    // The flags and null checks let an early return undo just what was started. GL objects must go
    // while the context still exists, and ImGui's GL backend before the ImGui context. Audio is
    // unhooked from the engine before this reference to the device is dropped.
    ~Session() {
        if (audio) Audio::SetBackend(nullptr);
        audio.reset();
        pictures.reset();
        renderer.reset();
        if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
        if (imgui) ImGui::DestroyContext();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    std::error_code ec;
    std::filesystem::path p(path);
    // An error making the folder is not reported here; the write below then fails and logs it.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Debug::LogError(fmt::format("render: cannot write the screenshot '{}'", path));
        return false;
    }
    return true;
}

namespace {
// Emptied once a frame after drawing, so a path added during the engine's frame gets a picture of
// that same frame.
std::vector<std::string> g_screenshotRequests;
}  // namespace

void RequestScreenshot(const std::string& path) {
    g_screenshotRequests.push_back(path);
}

WindowRun RunWindowed(Engine& engine, const WindowOptions& o) {
    // Touches come as fingers, not as a second copy of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // On X alone, SDL's Wayland probe only prints an error; the offscreen driver stays as a last resort.
    if (!chosen && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(
            fmt::format("notedash: cannot open a window ({}); running headless", SDL_GetError()));
        return WindowRun::NoWindow;
    }
    // Created only once the video subsystem is up, because its destructor always quits that
    // subsystem. Every return from here on cleans up through it.
    Session s;
    // An invisible window is only worth it for a screenshot (or when asked for by name).
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen" && !chosen) {
        if (o.screenshot.empty()) {
            Debug::LogWarning("notedash: the display cannot be reached; running headless");
            return WindowRun::NoWindow;
        }
        Debug::Log("render: the display cannot be reached; drawing offscreen for the screenshot");
    }
    // These must be set before the window is created, as SDL applies them at that point.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int w = o.width > 0 ? o.width : 540, h = o.height > 0 ? o.height : 960;
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        Debug::LogWarning(
            fmt::format("notedash: cannot open a window ({}); running headless", SDL_GetError()));
        return WindowRun::NoWindow;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Debug::LogWarning(
            fmt::format("notedash: no OpenGL 3.3 context ({}); running headless", SDL_GetError()));
        return WindowRun::NoWindow;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // True only when vsync was asked for and the driver accepted it; the pacing at the end of the
    // loop depends on this.
    bool vsync = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    Debug::Log(fmt::format(
        "render: {} / OpenGL {} ({} video)", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
        reinterpret_cast<const char*>(glGetString(GL_VERSION)), SDL_GetCurrentVideoDriver()));

    s.font.Build();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(s.font.atlas());
    s.imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    s.imguiGl = ImGui_ImplOpenGL3_Init("#version 330 core");
    s.renderer = std::make_unique<GlRenderer>();
    s.pictures = std::make_unique<GlUiTextures>();
    if (!s.imguiGl || !s.renderer->Init(s.font)) {
        Debug::LogError("notedash: the renderer could not start; running headless");
        return WindowRun::NoWindow;
    }
    if (o.audio) {
        s.audio = SdlAudioBackend::Open();
        if (s.audio) Audio::SetBackend(s.audio);
    }
    // Set only here, past the last point that can fall back to a headless run.
    Application::SetHeadless(false);

    InputBridge input;
    WindowPause pause;
    int pw = w, ph = h;
    // Window units and pixels differ on dense displays: a 540 by 960 window at scale 2 has 1080 by
    // 1920 pixels. Input is given both sizes, the screen only pixels, and a zero size is not
    // passed on to the screen.
    auto resize = [&] {
        int ww, wh;
        SDL_GetWindowSize(s.window, &ww, &wh);
        SDL_GL_GetDrawableSize(s.window, &pw, &ph);
        input.SetSizes(ww, wh, pw, ph);
        if (pw > 0 && ph > 0 && (pw != Screen::width() || ph != Screen::height()))
            Screen::SetResolution(pw, ph);
    };
    resize();

    // What moves in fixed steps is drawn between its steps while the window runs.
    struct PosesRecorded {
        PosesRecorded() { FixedStepPoses::SetEnabled(true); }
        ~PosesRecorded() { FixedStepPoses::SetEnabled(false); }
    } posesRecorded;
    FrameBuilder builder;
    FrameDrawList frame;
    std::vector<uint8_t> pixels;
    bool screenshotOk = true, screenshotTaken = false;
    auto capture = [&](const std::string& path) {
        // Must run after a draw and before the swap, since a swap leaves the back buffer's
        // contents undefined.
        if (!GlRenderer::ReadPixels(pw, ph, pixels) || !WritePng(path, pw, ph, pixels.data())) return false;
        Debug::Log(fmt::format("render: screenshot written to {}", path));
        return true;
    };
    // The scene goes first and the interface over it. ImGui's display size is given in drawable
    // pixels, hence the framebuffer scale of 1.
    auto draw = [&] {
        builder.Build(frame);
        s.renderer->DrawScene(frame, pw, ph);
        ImGui_ImplOpenGL3_NewFrame();
        io.DisplaySize = ImVec2(static_cast<float>(pw), static_cast<float>(ph));
        io.DisplayFramebufferScale = ImVec2(1, 1);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        s.pictures->BeginFrame();
        PaintInterface(frame, s.font, ImGui::GetBackgroundDrawList(), s.pictures.get());
        ImGui::Render();
        glViewport(0, 0, pw, ph);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    };

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    int64_t framesRun = 0;
    bool running = true;
    while (running && !Application::isQuitting()) {
        bool wantShot = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The condition tests whether the event changed the pause state; the value inside
            // tells which way.
            if (std::optional<bool> paused = pause.Feed(e)) engine.ApplicationPause(*paused);
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resize();
                    // A key or button let go while another window has the focus may send no
                    // release here.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
                    // Minimising or leaving the window is leaving the game; coming back is returning.
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        Application::SetFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        Application::SetFocus(true);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Mouse events that SDL makes from touches are dropped, as the same touch also
                    // arrives as a finger event.
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        input.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) input.MouseMove(e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which != SDL_TOUCH_MOUSEID)
                        input.Wheel(e.wheel.preciseX, e.wheel.preciseY,
                                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                    // Finger positions are fractions of the window from 0 to 1, unlike the mouse's
                    // window units.
                    input.Finger(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN,
                                 e.tfinger.x, e.tfinger.y);
                    break;
                case SDL_FINGERMOTION:
                    input.FingerMove(static_cast<long long>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    auto action =
                        input.Key(ToKeyCode(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
                    if (action == InputBridge::Action::Screenshot) wantShot = true;
                    // The handler is called for Back alone, and the run ends if there is none or
                    // it returns false.
                    if (action == InputBridge::Action::Back && !(o.onBack && o.onBack())) running = false;
                    break;
                }
                default:
                    break;
            }
        }
        if (!running) break;

        auto now = Clock::now();
        // The first measured step is close to zero, because the clock was last read just before
        // the loop.
        float dt = o.fixedStep ? Engine::kHeadlessFrame : std::chrono::duration<float>(now - last).count();
        last = now;
        if (o.beforeFrame) o.beforeFrame();
        engine.Frame(dt);
        ++framesRun;

        draw();
        bool lastFrame = o.frames > 0 && framesRun >= o.frames;
        if (lastFrame && !o.screenshot.empty()) {
            screenshotOk = capture(o.screenshot);
            screenshotTaken = true;
        }
        // The results of these captures are ignored; only the screenshot named in the options
        // decides the return value.
        if (wantShot) capture(ScreenshotPath());
        for (const std::string& path : g_screenshotRequests) capture(path);
        g_screenshotRequests.clear();
        SDL_GL_SwapWindow(s.window);
        if (lastFrame) break;

        // Vsync paces the loop where it works; the deadline keeps the rate where it does not
        // (virtual displays), sleeping rather than spinning.
        int rate = Application::targetFrameRate;
        if (rate > 0) {
            auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            deadline += period;
            auto after = Clock::now();
            // When more than one period late, the schedule restarts from now, so a slow frame is
            // not followed by a burst of hurried ones.
            if (deadline < after - period) deadline = after;
            // With a target of 30 on a 60 Hz display, a quick frame's swap leaves about 17 of the
            // 33 ms, more than the quarter period of 8 ms, so the loop sleeps. With a target of 60
            // the swap uses up the period and vsync alone sets the pace.
            if (!vsync || deadline > after + period / 4) std::this_thread::sleep_until(deadline);
        }
    }
    // Reached when the run had no frame limit or ended before it. The frame is drawn again because
    // the last swap left nothing dependable to read.
    if (!o.screenshot.empty() && !screenshotTaken) {
        draw();
        screenshotOk = capture(o.screenshot);
    }
    // Also runs when the user closed the window, and while the window, GL and audio still exist,
    // since the session is torn down on return.
    Application::Quit();
    return screenshotOk ? WindowRun::Finished : WindowRun::ScreenshotFailed;
}
