#pragma once

#include "assets/SceneObjectPool.h"

#include <optional>

/// Holds the named scene-object pools, on an object that survives scene changes.
class GopManager : public Engine::Behaviour {
public:
    static constexpr const char* Empty = "Empty";
    static constexpr const char* FightText = "FightText";
    static constexpr const char* Effect = "EffectGmObj";
    static constexpr const char* RoleEffect = "RoleEffectGmObj";
    static constexpr const char* HPBar = "EntityHPPool";
    static constexpr const char* Avatar = "AvatarPartPool";
    static constexpr const char* AvatarEffect = "AvatarEffect";
    static constexpr const char* GUIAvatarScene = "GUIAvatarScene";
    static constexpr const char* GUIAvatarRoot = "GUIAvatarRoot";
    static constexpr const char* GUIPureAvatarRoot = "GUIPureAvatarRoot";
    static constexpr const char* SkinPreview = "SkinPreview";
    static constexpr const char* MirrorScence = "MirrorScence";
    static constexpr const char* NpcGameScence = "NpcGameScence";
    static constexpr const char* UITemplateLoader = "TemplateLoader";

    using PoolMap = Engine::Map<std::string, Ref<SceneObjectPool>>;

    /// Made on first use, and not again once it is destroyed: it then tests as false, and its TryGet gives none.
    PROPERTY static Ref<GopManager> Instance();

    /// The pool of that name, made when absent.
    Ref<SceneObjectPool> TryGet(const std::string& poolName);
    Ref<SceneObjectPool> Get(const std::string& poolName) const;
    /// An empty or taken name is logged and gives none.
    Ref<SceneObjectPool> Create(const std::string& poolName);
    /// Empties every pool but the named ones.
    void ClearAll(const std::optional<std::vector<std::string>>& skip = std::nullopt);

    Ref<PoolMap> allPool() const { return m_AllPool; }

private:
    void OnDestroy() override { m_IsOnDestroy = true; }

    Ref<PoolMap> m_AllPool = New<PoolMap>();
    bool m_IsOnDestroy = false;
};
