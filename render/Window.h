#pragma once
// The desktop front-end's one entry point: opens the game window, installs the sound device,
// and runs the engine's frames, drawing each, until the window closes, Application::Quit() is
// called or the frame limit is reached.
#include <functional>
#include <string>

class Engine;

struct WindowOptions {
    int width = 540;  // window size in screen units; portrait like a phone
    int height = 960;
    std::string title = "Note Dash";
    int frames = -1;         // stop after this many frames; -1: until closed or quit
    std::string screenshot;  // PNG of the last frame drawn, written at the end
    bool fixedStep = false;  // every frame advances exactly 1/60 s (screenshots, smoke tests)
    bool vsync = true;
    bool audio = true;  // open the sound device (a missing device only logs)
    // Escape: return true when the game backed out of a side screen; false (or no handler) quits.
    // Escape also reaches Input as a key either way.
    std::function<bool()> onBack;
    // Runs before each engine frame, after the window's input was fed.
    std::function<void()> beforeFrame;
};

enum class WindowRun {
    Finished,          // ran and closed normally
    NoWindow,          // no window or GL 3.3 context could be opened (nothing ran)
    ScreenshotFailed,  // ran, but the screenshot could not be written
};

WindowRun RunWindowed(Engine& engine, const WindowOptions& options);

// Asks the running window to save a PNG of the next frame it draws (scripted sessions use it).
// Main thread; without a window the request is dropped at the end of the run.
void RequestScreenshot(const std::string& path);

// Writes RGBA rows (top row first) as a PNG; false, after an error line, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);
