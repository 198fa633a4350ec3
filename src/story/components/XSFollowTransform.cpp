/*
 * Resolves the node to follow in the first late step, then copies its pose in each later one. A
 * node that was given directly needs no search and is followed from the first step.
 */
#include "story/components/XSFollowTransform.h"

using namespace Engine;

void XSFollowTransform::OnStart() {
    m_CacheTransform = transform();
}

void XSFollowTransform::OnLateUpdate() {
    if (!m_isFristFrame) {
        m_isFristFrame = true;
        if (!m_TargetNodeNameObject) {
            // Found once: the target and its active descendants, parents first.
            if (m_TargetObject && !m_NodeName.empty())
                for (const Ref<Transform>& node : m_TargetObject->GetComponentsInChildren<Transform>())
                    if (node->name() == m_NodeName) {
                        m_TargetNodeNameObject = node;
                        break;
                    }
            return;
        }
    }
    if (m_TargetNodeNameObject && m_CacheTransform)
        m_CacheTransform->SetPositionAndRotation(m_TargetNodeNameObject->position(),
                                                 m_TargetNodeNameObject->rotation());
}
