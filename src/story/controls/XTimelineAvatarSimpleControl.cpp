#include "story/controls/XTimelineAvatarSimpleControl.h"

using namespace Engine;

// Each template goes back once: the field is emptied, so that a later load fetches it again rather than give back
// references that other holders have taken since.
void XTimelineAvatarSimpleControl::OnPartLoaded(Ref<PartInfo> part) {
    if (!part) return;
    XStoryAvatarControlBase::OnPartLoaded(part);
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    for (Ref<SceneObject>* loaded : {&part->assetTemplate, &part->bodyAssetTemplate, &part->hairAssetTemplate,
                                     &part->faceAssetTemplate, &part->boneEffectAssetTemplate}) {
        const Ref<SceneObject> object = std::exchange(*loaded, nullptr);
        if (object && game) game->DestroyAsset(object, 0);
    }
}
