#pragma once

#include "engine/postprocess/PostProcessParameter.h"
#include "engine/reflect/Type.h"
#include "engine/render/RenderTexture.h"

#include <functional>
#include <span>
#include <vector>

namespace Engine {

class Camera;
class Material;
class PostProcessResources;
class Shader;

/// The values of one effect in a profile. Each class declares its parameters, their defaults and which of their
/// switches start on; `enabled` starts on and true, so that settings added to a profile turn their effect on.
class PostProcessEffectSettings : public Counted {
public:
    const Ref<BoolParameter>& enabled() const { return m_Enabled; }

    HOST_ONLY size_t parameterCount() const { return m_Parameters.size(); }
    /// In declaration order, `enabled` first. Null where content left a parameter out.
    HOST_ONLY PostProcessParameter* parameter(size_t index) const {
        return static_cast<PostProcessParameter*>(m_Parameters[index]->counted());
    }

protected:
    PostProcessEffectSettings();
    PostProcessEffectSettings(const PostProcessEffectSettings&) = delete;

    /// Called by the constructor of each class for each of its parameter fields.
    template <std::derived_from<PostProcessParameter> P> void Declare(Ref<P>& parameter) {
        m_Parameters.push_back(&parameter);
    }

private:
    STORED Ref<BoolParameter> m_Enabled = New<BoolParameter>(true, true);
    // The fields themselves, since reading content may put new parameters into them.
    std::vector<RefBase*> m_Parameters;
};

/// What an effect's renderer is given for one picture. Materials are kept by the layer, one per shader, so that a
/// steady frame makes none.
struct HOST_ONLY PostProcessContext {
    Camera& camera;
    const Ref<PostProcessResources>& resources;
    Ref<RenderTexture> source;
    Ref<RenderTexture> destination;
    std::function<Ref<Material>(const Ref<Shader>&)> materialFor;

    /// The picture passes through.
    void CopyThrough() const;
};

/// The effects that the stack can run besides its own bloom, in the order of registration. The game registers its
/// own this way, so that the engine names none of them.
class HOST_ONLY PostProcessEffects {
public:
    using Render = void (*)(PostProcessContext& context, const PostProcessEffectSettings& settings);
    using IsActive = bool (*)(const PostProcessEffectSettings& settings);

    struct Entry {
        const Type* settings;
        Render render;
        IsActive isActive;
    };

    /// `settings` is a class derived from PostProcessEffectSettings. Registering it again replaces the entry.
    static bool Register(const Type& settings, Render render, IsActive isActive);
    static std::span<const Entry> all();
};

} // namespace Engine
