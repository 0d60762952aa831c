#pragma once
// The built-in player of the stock game: it starts one trading run (the free one, else one for an
// ad), watches the line as it is drawn and trades on what it has seen so far: it learns the
// trend from the steps drawn, buys on a dip (or into a steady rise) while the trend points up and
// time is left, takes its profit once the price turns down from a high or stops at a ceiling it
// has seen, and cuts a loss that runs too deep; what it still holds is sold at the end. Then it
// closes the result. Its reaction times, stake and margins come from a stream of its own seed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class UpdateStock;

class StockPlayer : public Component {
public:
    uint64_t seed = 1;

    static StockPlayer* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    // No run could start: fewer than 500 banked.
    bool gaveUp() const { return m_GaveUp; }
    int buys() const { return m_Buys; }
    int sells() const { return m_Sells; }

private:
    void Idle(UpdateStock& s, float dt);
    void Trade(UpdateStock& s, float dt);
    bool ShouldBuy(const UpdateStock& s) const;
    bool ShouldSell(const UpdateStock& s) const;
    bool AtCeiling(const UpdateStock& s) const;
    // Mean and spread of the steps drawn so far.
    void Trend(const UpdateStock& s, float& mean, float& spread) const;

    RandomStream m_Rng;
    float m_Wait = 0;        // seconds until the next look or press
    bool m_Started = false;  // a start was pressed (an ad may still be playing)
    bool m_PopupSeen = false;
    bool m_OkPressed = false;
    bool m_GaveUp = false;
    int m_MaxLots = 2;
    float m_Caution = 0.5f;  // how deep a dip, in spreads, before it buys
    bool m_Holding = false;
    float m_BuyPrice = 0;
    float m_Peak = 0;
    int m_Buys = 0;
    int m_Sells = 0;
};
