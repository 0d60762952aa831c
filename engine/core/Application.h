#pragma once
// Process-wide application facts the game reads: data folder, frame rate, quitting.
#include <string>

#include "engine/core/Event.h"

class Application {
public:
    static int targetFrameRate;
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/notedash, else ~/.local/share/notedash.
    static std::string DefaultDataPath();
    static void Quit();
    static bool isQuitting();
    static void ResetQuit();
    static bool isHeadless();
    static void SetHeadless(bool headless);
    // "Android" on the game's own path to the native SDK stand-in; the game checks it.
    static std::string platform();
    static void SetPlatform(std::string name);
    static std::string version();

    // Whether the player is in the game: the window's focus, minimising and closing on the desktop
    // (the front-end reports them). The event hears every change (with the new state). Main thread.
    static bool isFocused();
    static void SetFocus(bool hasFocus);
    static Event<bool>& focusChanged();
};
