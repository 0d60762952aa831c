/*
 * Gives each object a process-wide id and clears its life record on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : m_life(std::make_shared<Life>()), m_id(g_nextId++) { m_life->ptr = this; }

Object::~Object() { m_life->ptr = nullptr; }
