#pragma once
// The built-in player of the money-grab arena. It plays through the screen as a person does: a
// finger goes down on the joystick and drags towards where it wants to go. It heads for the pile
// that pays best for the walk (leaving those a bot will reach first), goes home to bank when its
// hands are full or the clock runs short, and waits at the kerb while a car would cross its path
// (stepping back from one that would still reach it). At the end it takes the tripled reward
// when the ad pays, and is done once the reward is banked. Its reaction times come from a stream
// of its own seed, so a run is the same for the same seed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class BoardMinigame;
class Car;
class MoneyAutoGen;

// How the arena stands, for --until-end and the report.
struct ArenaOutcome {
    bool opened = false;          // the arena was shown
    bool ended = false;           // one game played to its end and its reward banked
    std::string result = "none";  // "win" (banked more than either bot), "lose", "none"
    int banked = 0;               // the reward banked for the game, with its bonus
    std::vector<std::pair<std::string, int64_t>> figures;
    std::vector<std::string> log;  // the arena's own log of the game
};

class ArenaPlayer : public Component {
public:
    uint64_t seed = 1;

    static ArenaPlayer* Instance();
    // The arena's state now, whoever plays it.
    static ArenaOutcome Read();
    // Read().ended, cheaply: one game played to its end and its reward banked.
    static bool Ended();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool done() const { return m_Done; }
    // What it is doing: "wait", "pile", "home", "kerb", "flee", "popup".
    const char* intent() const { return m_Intent; }
    int waits() const { return m_Waits; }

private:
    struct Seen {
        Handle<Car> car;
        Vector3 position;
        Vector3 velocity;
        Vector3 axis;  // its nose's way on the ground
        Vector3 half;  // half its bumper: along, up, across
    };
    void Play(BoardMinigame& board, float dt);
    void Popup(BoardMinigame& board, float dt);
    void Track(BoardMinigame& board, float dt);
    MoneyAutoGen* BestPile(BoardMinigame& board, Vector3 me) const;
    // Seconds from now until walking `direction` (flat, unit or zero) meets a car; large if never.
    float TimeToHit(Vector3 me, Vector3 direction, float speed, float horizon) const;
    bool OnRoad(Vector3 p) const;
    // The stick that walks the player along `direction` on the ground, from the camera's axes.
    Vector2 StickFor(BoardMinigame& board, Vector3 direction) const;
    void Steer(Vector2 stick);
    void Lift();

    RandomStream m_Rng;
    std::vector<Seen> m_Seen;
    const char* m_Intent = "wait";
    Handle<MoneyAutoGen> m_Target;
    float m_Think = 0;  // seconds until it looks for a new target
    bool m_Pressed = false;
    Vector2 m_PressAt;
    float m_RingRadius = -1;  // the joystick ring's, measured once a press
    Vector3 m_LastPos;
    float m_KerbWait = 0;
    float m_Stuck = 0;
    float m_Sidestep = 0;
    Vector3 m_SidestepDir;
    float m_PopupWait = -1;
    bool m_BonusPressed = false;
    bool m_Done = false;
    int m_Game = 0;
    int m_Waits = 0;
};
