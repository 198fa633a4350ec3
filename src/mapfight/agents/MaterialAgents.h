#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <optional>
#include <string>

namespace AssetManagement {
class AssetInternalLoader;
}

namespace RUdar::Scene {

/// The death dissolve: swaps in the shared dissolve material and raises its threshold from 0 to 1 in two seconds.
class EtDeadDissolveAgent : public Engine::Counted {
public:
    using Loader = Ref<AssetManagement::AssetInternalLoader>;

    Ref<Engine::SkinnedMeshRenderer> renderer() const { return m_renderer; }
    /// Remembers the renderer's material, to give back.
    void set_renderer(const Ref<Engine::SkinnedMeshRenderer>& value);
    bool breflective() const { return m_breflective; }
    float autoTime() const { return m_autoTime; }
    void set_autoTime(float value) { m_autoTime = value; }
    Ref<Engine::Material> colorMaterial() const { return color_Material; }

    void Update(float deltaTime, float time);
    /// A fully transparent black keeps the last edge colour.
    void PlayDissovle(Engine::Color color);
    void DoReflective();
    void GetColorMaterial();
    HOST_ONLY void LoadDone(Loader load);
    /// Gives the body its material back.
    void CanelReflective();
    void Reset();
    void Clean();

private:
    Ref<Engine::SkinnedMeshRenderer> m_renderer;
    Ref<Engine::Material> old_Material;
    Ref<Engine::Material> color_Material;
    bool m_breflective = false;
    /// A dissolve was asked for and not cancelled since: the load swaps the material in.
    bool m_wanted = false;
    float m_autoTime = 0;
    Loader loader;
    Engine::Color pColor = {1, 0, 0, 1};
};

/// The ghost-eye look: a material of the ghost-eye shader with the body's texture.
class EtGhostEyeAgent : public Engine::Counted {
public:
    Ref<Engine::SkinnedMeshRenderer> renderer() const { return m_renderer; }
    void set_renderer(const Ref<Engine::SkinnedMeshRenderer>& value);
    bool isGhostEye() const { return m_isGhostEye; }

    void PlayGhostEye();
    /// The argument is not used.
    void GetColorMaterial(const Ref<Engine::Material>& srcMateria);
    void Reset();
    /// Lets go of the renderer without giving its material back.
    void Clean();

private:
    Ref<Engine::SkinnedMeshRenderer> m_renderer;
    Ref<Engine::Material> old_Material;
    Ref<Engine::Material> color_Material;
    bool m_isGhostEye = false;
};

/// The hit flash, written into the body's own material: a flash colour and strength, or a scattering colour.
class EtReflectiveAgent : public Engine::Counted {
public:
    /// A scattering material's values before its first flash.
    struct Albedo {
        Engine::Color color;
        float exponent = 0;
        float offset = 0;
        Engine::Vector4 dirction;
    };

    /// Does not take the material.
    Ref<Engine::SkinnedMeshRenderer> renderer;
    /// When a hit flash ends; 0 for none.
    float autoClearTime = 0;

    bool breflective() const { return m_breflective; }

    void Update(float deltaTime, float time);
    /// A hit flash for that long, in white; ignored during a lasting flash.
    void PlayHitWither(float power, float time);
    /// A lasting flash: 1 red, 2 green, 3 yellow, others white.
    void OnReflective(int colorT, float range);
    void DoReflective(Engine::Color colora, float range);
    void CanelReflective();
    void Reset();
    void Clean();

private:
    enum class Flash { None, Range, Scattering };

    Engine::Color oColor = {0, 0, 0, 1};
    std::optional<Albedo> oAlbedo;
    bool m_breflective = false;
    /// What the last flash wrote, which the cancel undoes.
    Flash m_flash = Flash::None;
};

/// Petrification: a stone material named by the scripts, held once loaded for every later stone state.
class EtStoneAgent : public Engine::Counted {
public:
    Ref<Engine::SkinnedMeshRenderer> renderer() const { return m_renderer; }
    void set_renderer(const Ref<Engine::SkinnedMeshRenderer>& value);
    bool isStoneState() const { return m_isStoneState; }
    Ref<Engine::Material> colorMaterial() const { return color_Material; }

    void IntoStoneState(const std::string& name);
    void GetColorMaterial(const std::string& name);
    void LoadAsync(const std::string& name);
    void OutStoneState();
    void Reset();
    void Clean();

private:
    Ref<Engine::SkinnedMeshRenderer> m_renderer;
    Ref<Engine::Material> old_Material;
    Ref<Engine::Material> color_Material;
    bool m_isStoneState = false;
};

} // namespace RUdar::Scene
