#pragma once

#include "engine/scene/Behaviour.h"

/// The base of the components that load a template at their start and place a copy of it below themselves. The
/// template is given back when the component is destroyed. A name may leave out its ".prefab".
class SceneTemplateLoader : public Engine::Behaviour {
protected:
    SceneTemplateLoader() = default;

    /// Completes the name in place.
    void Request(std::string& assetName);
    virtual void Place(Engine::SceneObject& source) = 0;
    void OnDestroy() override;

private:
    void OnLoaded(Ref<Engine::Object> asset);
    void Release();

    Ref<Engine::Object> m_RawSceneObject;
};

/// An ambient sound, at the loader's position.
class SceneAudioTemplateLoader : public SceneTemplateLoader {
public:
    STORED std::string templateName;
    /// When positive, replaces that of the template's sound source.
    STORED float maxDistance = 0;

private:
    void OnStart() override { Request(templateName); }
    void Place(Engine::SceneObject& source) override;
};

/// An effect, whose pose counts from the loader's.
class SceneEffectLoad : public SceneTemplateLoader {
public:
    STORED std::string templateName;

private:
    void OnStart() override { Request(templateName); }
    void Place(Engine::SceneObject& source) override { source.Instantiate(transform()); }
};

/// Content that small devices can do without, at the template's own place in the world.
class SceneCut : public SceneTemplateLoader {
public:
    enum class CutType { Important, LowMemory };

    STORED CutType cutType = CutType::Important;
    /// `LowMemory` content needs a device with more megabytes than this.
    STORED int memorySize = 1024;
    STORED std::string assetName;

private:
    void OnStart() override;
    void Place(Engine::SceneObject& source) override { source.Instantiate(transform(), true); }
};
