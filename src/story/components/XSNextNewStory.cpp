/*
 * Takes the template before the wait, so changing the field meanwhile has no effect; without a
 * template nothing is made.
 */
#include "story/components/XSNextNewStory.h"

#include "engine/scene/SceneObject.h"

using namespace Engine;

void XSNextNewStory::OnStart() {
    StartRoutine(Next(), "Next");
}

Routine XSNextNewStory::Next() {
    const Ref<SceneObject> source = m_Template;
    if (!source) co_return;
    co_await Seconds(nextTime);
    const Ref<SceneObject> copy = source->Instantiate();
    copy->KeepAcrossScenes();
    copy->Destroy(nextDestoryTime);
}
