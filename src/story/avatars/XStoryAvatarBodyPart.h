#pragma once

#include "story/avatars/XStoryAvatarPartNew.h"

/// The body of a story avatar: besides its model it copies three skins, body, hair and face, from raw templates onto
/// the model's own skin renderers, bound to the model's bones by name. The templates are only read.
class XStoryAvatarBodyPart : public XStoryAvatarPartNew {
public:
    XStoryAvatarBodyPart(const Ref<XStoryAvatarNew>& avatar, int type) : XStoryAvatarPartNew(avatar, type) {}

    /// The name of the skin template last applied to each slot.
    std::optional<std::string> m_BodyAssetName, m_HairAssetName, m_FaceAssetName;
    Ref<Engine::SceneObject> bodyAssetTemplate, hairAssetTemplate, faceAssetTemplate;

    void LoadAsset() override;
    /// Applies the skins whose templates have changed, in the order body, hair, face.
    void LoadSkinModel();
    /// Copies the raw template's skin onto the model's child `rendererName`; none when either is missing.
    Ref<Engine::SkinnedMeshRenderer> InitSkinRendererInfo(const std::string& rendererName,
                                                          const Ref<Engine::SceneObject>& raw);

protected:
    void ForgetModel() override;

private:
    Ref<Engine::SkinnedMeshRenderer>& SlotOf(const std::string& rendererName);
};
