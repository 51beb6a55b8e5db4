// A loaded scene: its build index, its name and the root objects that belong to it. Objects marked to
// survive loads live in the runtime's persistent scene instead.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(int buildIndex, std::string name) : m_buildIndex(buildIndex), m_name(std::move(name)) {}

    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    int m_buildIndex;
    std::string m_name;
};

} // namespace engine
