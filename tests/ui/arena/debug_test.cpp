/*
 * Plays the arena for forty seconds and prints the second bot's position, state flags, target,
 * direction and load once a second, asserting nothing of its own about them.
 */
#include <gtest/gtest.h>
#include "tests/ui/arena/ArenaFixture.h"
TEST_F(ArenaTest, Debug) {
    Enter();
    Play();
    EnemyBot* b = Bot(1);
    for (int i = 0; i < 40; ++i) {
        Step(60);
        Vector3 q = b->transform->position();
        printf("t %.1f bot2 %.2f %.2f %.2f run %d down %d dead %d noob %d car %d target %s dir %.2f %.2f carried %d\n", Time::time(), q.x, q.y, q.z, b->m_IsRun, b->knockedDown(), b->m_DeadByCar, b->isNoob, b->checkCar,
           b->nextTarGet ? b->nextTarGet->gameObject->name.c_str() : "-", b->m_Direction.x, b->m_Direction.z, b->m_MoneyEarn);
    }
}
