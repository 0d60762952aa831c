/*
 * Turns script text into a list of ScriptCommand values, giving up on the whole script at the
 * first line it cannot read. LoadScriptFile passes the file's text to ParseScript, which strips
 * the comment from each line, splits the rest into words and takes an optional time prefix.
 * ParseAction reads the remaining words into the command and returns a bare error text, to which
 * ParseScript adds the file name and line number. Nothing is run here, so a path to an object that
 * does not exist is no error yet.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/GameManager.h"

namespace {

// Splits at whitespace of any length, so indentation, tabs and the carriage return of a CRLF line
// disappear.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Joins the words in [from, to) with single spaces, so a path may contain spaces, but several in a
// row become one. An empty range gives an empty path, which press, release and hold accept.
std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A finite, non-negative number written in full ("1.5", "2"), else nothing.
std::optional<double> Seconds(const std::string& word) {
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use: "1.5s" leaves end at the s and is
    // refused. It also reads "inf" and "nan", which the finite test keeps out.
    if (end != word.c_str() + word.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

std::optional<int> StateByName(const std::string& name) {
    static const std::pair<const char*, StateGame> kStates[] = {
        {"Ready", StateGame::Ready},         {"InGame", StateGame::InGame},
        {"GameOver", StateGame::GameOver},   {"GameWin", StateGame::GameWin},
        {"GamePause", StateGame::GamePause}, {"GameContinue", StateGame::GameContinue},
    };
    for (const auto& [n, s] : kStates)
        if (name == n) return static_cast<int>(s);
    return std::nullopt;
}

// Parses the words of one command (after any timing words). Returns an error text or "".
std::string ParseAction(const std::vector<std::string>& w, size_t i, ScriptCommand& c) {
    if (i >= w.size()) return "a time but no command";
    const std::string& verb = w[i];
    // Counts the words after the verb: "after 2 click A B" has i = 2 and argc = 2.
    size_t argc = w.size() - i - 1;
    // Waits may end in "timeout S".
    size_t end = w.size();
    bool isWait = verb == "wait-until-state" || verb == "wait-until-active" || verb == "wait-until-progress";
    // Both timeout words come off before the argument checks, so "wait-until-progress 0.4 timeout
    // 5" continues with argc 1. Left in place, they would become part of the path of
    // wait-until-active.
    if (isWait && argc >= 2 && w[end - 2] == "timeout") {
        auto t = Seconds(w[end - 1]);
        if (!t) return fmt::format("'{}' is not a timeout in seconds", w[end - 1]);
        c.timeout = *t;
        end -= 2;
        argc -= 2;
    }
    if (verb == "click") {
        if (argc == 0) return "click needs an object path";
        c.action = ScriptAction::Click;
        c.path = Join(w, i + 1, end);
    } else if (verb == "press" || verb == "release") {
        c.action = verb == "press" ? ScriptAction::Press : ScriptAction::Release;
        c.path = Join(w, i + 1, end);
    } else if (verb == "hold") {
        if (argc == 0) return "hold needs a duration in seconds";
        // The first word is read as the duration in every case, so "hold Canvas/A" is an error.
        auto d = Seconds(w[i + 1]);
        if (!d || *d == 0) return fmt::format("'{}' is not a hold duration in seconds", w[i + 1]);
        c.action = ScriptAction::Hold;
        c.holdSeconds = *d;
        c.path = Join(w, i + 2, end);
    } else if (verb == "key") {
        if (argc != 2 || (w[i + 2] != "down" && w[i + 2] != "up"))
            return "key wants a key name and down or up";
        c.key = ScriptKeyByName(Lower(w[i + 1]));
        if (c.key == KeyCode::None) return fmt::format("unknown key '{}'", w[i + 1]);
        c.action = w[i + 2] == "down" ? ScriptAction::KeyDown : ScriptAction::KeyUp;
    } else if (verb == "scroll") {
        // Seconds would refuse the negative values allowed here. With a wrong word count stop
        // stays null, and argc is tested first so that w[i + 1] is not read where it may not
        // exist.
        double n = 0;
        char* stop = nullptr;
        if (argc == 1) n = std::strtod(w[i + 1].c_str(), &stop);
        if (argc != 1 || stop != w[i + 1].c_str() + w[i + 1].size() || !std::isfinite(n) || n == 0 ||
            std::fabs(n) > 100)
            return "scroll wants a number of wheel notches (not 0, at most 100 either way)";
        c.action = ScriptAction::Scroll;
        c.notches = n;
    } else if (verb == "wait-until-state") {
        if (argc != 1) return "wait-until-state wants one state name";
        auto s = StateByName(w[i + 1]);
        if (!s)
            return fmt::format(
                "unknown state '{}' (Ready, InGame, GameOver, GameWin, GamePause, GameContinue)", w[i + 1]);
        c.action = ScriptAction::WaitUntilState;
        c.state = *s;
    } else if (verb == "wait-until-active") {
        if (argc == 0) return "wait-until-active needs an object path";
        c.action = ScriptAction::WaitUntilActive;
        c.path = Join(w, i + 1, end);
    } else if (verb == "wait-until-progress") {
        // Seconds already refuses negatives, which leaves the upper bound: 0.4 passes, 40 does
        // not.
        auto p = argc == 1 ? Seconds(w[i + 1]) : std::nullopt;
        if (!p || *p > 1) return "wait-until-progress wants a fraction of the level from 0 to 1";
        c.action = ScriptAction::WaitUntilProgress;
        c.progress = *p;
    } else if (verb == "screenshot") {
        if (argc != 1) return "screenshot wants one file name";
        c.action = ScriptAction::Screenshot;
        c.path = w[i + 1];
    } else if (verb == "quit") {
        if (argc != 0) return "quit takes nothing after it";
        c.action = ScriptAction::Quit;
    } else {
        return fmt::format("unknown command '{}'", verb);
    }
    return "";
}

}  // namespace

KeyCode ScriptKeyByName(const std::string& name) {
    static const std::pair<const char*, KeyCode> kNamed[] = {
        {"space", KeyCode::Space},  {"escape", KeyCode::Escape},  {"return", KeyCode::Return},
        {"enter", KeyCode::Return}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},   {"down", KeyCode::DownArrow}, {"f12", KeyCode::F12},
    };
    for (const auto& [n, k] : kNamed)
        if (name == n) return k;
    // Relies on the letters being consecutive in KeyCode: "c" gives A + 2.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    return KeyCode::None;
}

std::optional<Script> ParseScript(const std::string& text, const std::string& fileName, std::string& error) {
    Script script;
    script.fileName = fileName;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so errors point at the line an editor shows.
        ++lineNo;
        // The cut is made wherever the # stands, so a path cannot contain one.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = Split(line);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        c.relative = true;
        size_t i = 0;
        if (w[0] == "at" || w[0] == "after") {
            std::optional<double> t = w.size() > 1 ? Seconds(w[1]) : std::nullopt;
            if (!t) {
                error = w.size() > 1
                            ? fmt::format("{}:{}: '{}' is not a time in seconds", fileName, lineNo, w[1])
                            : fmt::format("{}:{}: '{}' needs a time in seconds", fileName, lineNo, w[0]);
                return std::nullopt;
            }
            c.relative = w[0] == "after";
            c.time = *t;
            i = 2;
        }
        if (std::string why = ParseAction(w, i, c); !why.empty()) {
            error = fmt::format("{}:{}: {}", fileName, lineNo, why);
            return std::nullopt;
        }
        c.text = Join(w, 0, w.size());
        script.commands.push_back(std::move(c));
    }
    return script;
}

bool LoadScriptFile(const std::string& path, Script& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = fmt::format("{}: cannot read the script file", path);
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    std::optional<Script> s = ParseScript(text.str(), path, error);
    if (!s) return false;
    // Assigned only after a full parse; a failed load leaves the caller's script as it was.
    out = std::move(*s);
    return true;
}
