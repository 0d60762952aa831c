/*
 * Plays a parsed script against the running game, as many commands in a frame as are due. Each
 * Update first ends the holds whose time is up, then runs commands from m_Next on until one is not
 * yet due, a wait is not met or quit has run. Run returns false to keep a command current, and the
 * next Update tries it again. A failed command is recorded and passed over.
 */
#include "app/ScriptPlayer.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/Screen.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "ui/menu/UIController.h"

namespace {

// Frame times are sums of 1/60: allow their rounding when comparing with a written time.
constexpr double kEpsilon = 1e-6;

Vector2 ScreenCentre() {
    return {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

}  // namespace

void ScriptPlayer::Log(int line, const std::string& what) const {
    Debug::Log(fmt::format("script {}:{} at {:.3f} s: {}", script.fileName, line,
                           Time::unscaledTimeAsDouble(), what));
}

void ScriptPlayer::Failed(int line, const std::string& what) {
    std::string where = fmt::format("{}:{}: {}", script.fileName, line, what);
    Debug::LogError(fmt::format("script {}; the script goes on", where));
    m_Failures.push_back(std::move(where));
}

void ScriptPlayer::Press(const std::string& path, int line) {
    if (path.empty()) {
        Input::FeedPointer(true, ScreenCentre());
        Log(line, "press the screen pointer at the centre");
    } else if (EventSystem::Press(path)) {
        Log(line, fmt::format("press {}", path));
    } else {
        Failed(line, fmt::format("press {} failed", path));
    }
}

// Also ends a hold, which passes on its own path and line, so a failure is reported against the
// hold command.
void ScriptPlayer::Release(const std::string& path, int line) {
    if (path.empty()) {
        Input::FeedPointer(false, ScreenCentre());
        Log(line, "release the screen pointer");
    } else if (EventSystem::Release(path)) {
        Log(line, fmt::format("release {}", path));
    } else {
        Failed(line, fmt::format("release {} failed", path));
    }
}

bool ScriptPlayer::Run(const ScriptCommand& c, double now) {
    switch (c.action) {
        case ScriptAction::Click:
            if (EventSystem::Click(c.path))
                Log(c.line, fmt::format("click {}", c.path));
            else
                Failed(c.line, fmt::format("click {} failed", c.path));
            return true;
        case ScriptAction::Press:
            Press(c.path, c.line);
            return true;
        case ScriptAction::Release:
            Release(c.path, c.line);
            return true;
        case ScriptAction::Hold:
            Press(c.path, c.line);
            // The release is queued, not waited for, so later commands can run during the hold.
            // "hold 1.5" run at 2.0 s is released from 3.5 s on.
            m_Releases.push_back({now + c.holdSeconds, c.path, c.line});
            return true;
        case ScriptAction::KeyDown:
        case ScriptAction::KeyUp:
            Input::FeedKey(c.key, c.action == ScriptAction::KeyDown);
            Log(c.line, c.text);
            return true;
        case ScriptAction::Scroll:
            Input::FeedScroll({0, static_cast<float>(c.notches)});
            Log(c.line, c.text);
            return true;
        case ScriptAction::WaitUntilState:
        case ScriptAction::WaitUntilActive:
        case ScriptAction::WaitUntilProgress: {
            // A missing manager, controller or object counts as not met, so a wait may start
            // before it exists.
            bool met = false;
            if (c.action == ScriptAction::WaitUntilState) {
                GameManager* gm = GameManager::Instance();
                met = gm && static_cast<int>(gm->GetStateGame()) == c.state;
            } else if (c.action == ScriptAction::WaitUntilProgress) {
                UIController* ui = UIController::Instance();
                met = ui && ui->barProgress + 1e-6 >= c.progress;
            } else {
                GameObject* go = GameObject::Find(c.path);
                met = go && go->activeInHierarchy();
            }
            // A negative start means no wait is running. The timeout counts from the first try:
            // "timeout 5" first tried at 2.0 s gives up at 7.0 s.
            if (m_WaitStart < 0) m_WaitStart = now;
            if (!met && c.timeout >= 0 && now - m_WaitStart + kEpsilon >= c.timeout) {
                Failed(c.line, fmt::format("'{}' timed out after {} s", c.text, c.timeout));
                // Marks the wait as finished, so the script moves on and the start time is cleared
                // for the next wait.
                met = true;
            } else if (met) {
                Log(c.line, c.text + " (met)");
            }
            if (met) m_WaitStart = -1;
            return met;
        }
        case ScriptAction::Screenshot:
            if (!screenshot)
                Log(c.line, fmt::format("screenshot {} skipped: no screenshot hook in this run (headless, or "
                                        "the window gives none)",
                                        c.path));
            else if (screenshot(c.path))
                Log(c.line, fmt::format("screenshot {}", c.path));
            else
                Failed(c.line, fmt::format("screenshot {} failed", c.path));
            return true;
        case ScriptAction::Quit:
            Log(c.line, "quit");
            m_Quit = true;
            Application::Quit();
            return true;
    }
    return true;
}

void ScriptPlayer::Update() {
    if (m_Quit) return;
    double now = Time::unscaledTimeAsDouble();
    // Holds end first, in the order they were due, so a new press in this frame comes after them.
    for (size_t i = 0; i < m_Releases.size();) {
        if (m_Releases[i].due <= now + kEpsilon) {
            // Copied because the erase destroys the entry. The next one then slides into slot i,
            // so i advances only when nothing was removed.
            PendingRelease r = m_Releases[i];
            m_Releases.erase(m_Releases.begin() + static_cast<long>(i));
            Release(r.path, r.line);
        } else {
            ++i;
        }
    }
    while (m_Next < script.commands.size() && !m_Quit) {
        const ScriptCommand& c = script.commands[m_Next];
        // "after 0.5" behind a command that ran at 2.0 s is due at 2.5 s; an "at" time already
        // past is due at once.
        double due = c.relative ? m_LastRan + c.time : c.time;
        if (now + kEpsilon < due) break;
        if (!Run(c, now)) break;
        // Takes the frame's time, not the due time, so a delay carries over to later relative
        // commands. For a wait it is the moment it ended.
        m_LastRan = now;
        ++m_Next;
    }
}
