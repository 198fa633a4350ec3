#pragma once

#include "avatar/AnimationClipOverrides.h"
#include "engine/scene/Behaviour.h"

/// Lets animators try their clips inside an authoring tool: moves a character part's override clips onto a preview
/// controller chosen by the name of the part's base controller ("GME_Player...", "GME_Common..." or "GME_UI...").
/// The tool sets the three preview controllers; this client has no such tool, so nothing of its own calls it.
class XAvatarAnimationControllerPreview : public Engine::Behaviour {
public:
    using AnimationClipOverrides = ::AnimationClipOverrides;

    /// For base controllers whose names start with "GME_Player", "GME_Common" and "GME_UI".
    static Ref<Engine::AnimationController> controller();
    static void set_controller(const Ref<Engine::AnimationController>& value);
    static Ref<Engine::AnimationController> common();
    static void set_common(const Ref<Engine::AnimationController>& value);
    static Ref<Engine::AnimationController> ui();
    static void set_ui(const Ref<Engine::AnimationController>& value);

    /// Gives the object's animator a new override controller over the matching preview controller, with the old
    /// overrides of every slot that the preview has too. Does nothing without an animator playing an override
    /// controller, or without a matching preview. A slot that cannot be carried over is logged and skipped.
    void Replace();

private:
    void OnCreate() override { Replace(); }
};
