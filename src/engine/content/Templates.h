#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Makes assets straight from their source text, in the formats of docs/content.md. References go to the open archives
/// and the built-in resources. A mistake throws, with its JSON path.
class Templates {
public:
    /// A template, ready for Instantiate.
    static Ref<SceneObject> FromJson(const std::string& text, const std::string& name = "Template");

    /// The main object of any kind of asset, as if it had been packed from a file of that name ("Red.mat").
    static Ref<Object> AssetFromSource(const std::string& fileName, const std::string& bytes);
};

/// A scene's objects as templates, which run no hooks: what loading a scene as a plain asset gives, for tools that bake
/// something from it.
class FACTORY_MADE SceneTemplate final : public Object {
public:
    HOST_ONLY explicit SceneTemplate(std::vector<Ref<SceneObject>> roots) : m_Roots(std::move(roots)) {}

    /// The name of the asset kind.
    HOST_ONLY static constexpr std::string_view kKind = "scene";

    const std::vector<Ref<SceneObject>>& roots() const { return m_Roots; }

    /// Hands the roots over, to become a live scene, and destroys this asset.
    HOST_ONLY std::vector<Ref<SceneObject>> TakeRoots();

private:
    void ReleaseResources() override;

    std::vector<Ref<SceneObject>> m_Roots;
};

} // namespace Engine
