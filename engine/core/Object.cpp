/*
 * Gives each object an increasing instance id and a shared cell that points back to it until its
 * destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++) {}

Object::~Object() {
    if (m_token)
        *m_token = nullptr;
}

std::weak_ptr<Object*> Object::LifetimeToken() {
    if (!m_token)
        m_token = std::make_shared<Object*>(this);
    return m_token;
}

} // namespace engine
