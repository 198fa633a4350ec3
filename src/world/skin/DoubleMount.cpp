/*
 * Ties a rider to a bone of the driver's mount with a parent constraint on the rider's own object.
 * Entering finds the bone before it touches the rider, and leaving switches the constraint off and
 * takes its source out, so that the next entry starts with none.
 */
#include "world/skin/DoubleMount.h"

#include "avatar/world/XAvatar.h"
#include "engine/animation/ParentConstraint.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntityParts.h"

using namespace Engine;

namespace BigWorld {

bool DoubleMount::try_on_doubleMountEnter(int eid) {
    const Ref<GMEntity> driver = GMEntityManager::GetEntity(eid);
    if (!driver) return false;
    Ref<Transform> seat;
    if (!doubleMountBoneName.empty()) {
        seat = driver->parts().Utility_GetBoneByPart(XAvatar::mountType, doubleMountBoneName);
        if (!seat) return false;
    }

    const auto constraint = m_Rider.sceneObject()->GetOrAddComponent<ParentConstraint>();
    constraint->isActive = bool(seat);
    // A rider that changes seats without leaving still has a source. It is replaced, because a
    // second one would place the rider between both seats.
    if (constraint->sourceCount() == 0) {
        constraint->AddSource(seat, 1);
    } else {
        ConstraintSource source = constraint->GetSource(0);
        source.transform = seat;
        constraint->SetSource(0, source);
    }

    if (!seat) {
        m_Rider.transform()->set_localPosition({});
        m_Rider.transform()->set_localRotation({});
    }
    return true;
}

void DoubleMount::set_doubleMountExit() {
    const auto constraint = m_Rider.sceneObject()->GetComponent<ParentConstraint>();
    if (!constraint) return;
    constraint->isActive = false;
    if (constraint->sourceCount() > 0) constraint->RemoveSource(0);
}

} // namespace BigWorld
