#include "ui/arena/MoneyAutoGen.h"

#include "engine/core/GameObject.h"

bool MoneyAutoGen::visible() const {
    return pile && pile->activeSelf();
}

void MoneyAutoGen::Take() {
    if (!visible()) return;
    pile->SetActive(false);
    StartCoroutine(Respawn(++m_Generation));
}

// A pile taken just before the arena was left would otherwise wait for a timer that stopped
// with it.
void MoneyAutoGen::OnEnable() {
    ++m_Generation;
    if (pile) pile->SetActive(true);
}

Routine MoneyAutoGen::Respawn(int generation) {
    co_await WaitForSeconds{respawnTime};
    if (generation == m_Generation && pile) pile->SetActive(true);
}
