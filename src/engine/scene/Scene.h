#pragma once

#include "engine/scene/SceneObject.h"

#include <list>

namespace Engine {

/// A named set of root objects that are unloaded together. Scenes makes and lists them.
class BY_IDENTITY Scene : public Counted {
public:
    const std::string& name() const { return m_Name; }
    /// False from the moment its unloading begins.
    bool isLoaded() const { return m_Loaded; }

    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    std::vector<Ref<SceneObject>> GetRootObjects() const { return {m_Roots.begin(), m_Roots.end()}; }

    /// Moves a root object here from another scene. The root of a template becomes live, and its hooks run.
    void Adopt(const Ref<SceneObject>& root);

private:
    template <class T, class... Args> friend Ref<T> New(Args&&...);
    friend class SceneObject;
    friend class Scenes;
    friend class Transform;

    explicit Scene(std::string name) : m_Name(std::move(name)) {}

    static void RequireRoots(const std::vector<Ref<SceneObject>>& roots);
    void AdoptAll(const std::vector<Ref<SceneObject>>& roots);
    void DestroyObjects();

    std::string m_Name;
    std::list<Ref<SceneObject>> m_Roots;
    bool m_Loaded = true;
};

} // namespace Engine
