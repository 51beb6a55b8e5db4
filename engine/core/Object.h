// Base of everything that lives in a scene (game objects and components): an instance id and the
// lifetime token that checked weak handles (Handle<T>) observe.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return m_instanceId; }

    // The token a Handle watches; created on first use so objects nobody watches pay nothing.
    std::weak_ptr<Object*> LifetimeToken();

private:
    uint64_t m_instanceId;
    std::shared_ptr<Object*> m_token;
};

} // namespace engine
