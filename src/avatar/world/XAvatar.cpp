/*
 * Holds an avatar's parts by type and loads the dirty ones one after another in a single routine.
 * SetPartDirty queues a part and starts the routine when the avatar is active; LoadRoutine waits a
 * frame, then runs passes on a queued part until it needs no more, and removes it. Completion and
 * uninstall go to the quality settings first and to the listeners after. The part type numbers are
 * shared by all avatars and filled from one table.
 */
#include "avatar/world/XAvatar.h"

#include "avatar/world/AvatarQuality.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "core/XLogger.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "render/XProjShadow.h"

using namespace Engine;

namespace BigWorld {

int XAvatar::bodyType, XAvatar::mountType, XAvatar::rWeapon, XAvatar::lWeapon, XAvatar::wingsType,
    XAvatar::ornamentType, XAvatar::cloakType, XAvatar::waistType, XAvatar::braceletType, XAvatar::horcruxType,
    XAvatar::footprint, XAvatar::soul, XAvatar::body2Type, XAvatar::scoopType;

namespace {

/// Pooled pieces load without a wait, so a listener that undoes each load would otherwise never let the frame end.
constexpr int kMostPassesInARow = 64;

struct PartTypeDefault {
    int& variable;
    int number;
    // The tags are distinct powers of two and can be combined as bits; 0 means that the type gets
    // no entry in the map.
    int tag = 0;
};

const PartTypeDefault kPartTypes[] = {
    {XAvatar::bodyType, 0, 1},   {XAvatar::mountType, 3, 2},   {XAvatar::wingsType, 6, 4},
    {XAvatar::body2Type, 16, 8}, {XAvatar::scoopType, 17, 16}, {XAvatar::cloakType, 10, 32},
    {XAvatar::rWeapon, 4, 64},   {XAvatar::lWeapon, 5, 128},   {XAvatar::ornamentType, 9},
    {XAvatar::waistType, 11},    {XAvatar::braceletType, 12},  {XAvatar::horcruxType, 13},
    {XAvatar::footprint, 14},    {XAvatar::soul, 15}};

void ResetPartTypes() {
    for (const PartTypeDefault& type : kPartTypes) type.variable = type.number;
}

// Fills the numbers during static initialisation. It has to stand below the table, since statics
// of one file are initialised in the order of their definition.
[[maybe_unused]] const bool s_PartTypesAreSet = (ResetPartTypes(), true);
// Restores the table's numbers at shutdown, in case a variable was changed while the game ran.
const ShutdownTask s_ResetPartTypes(ShutdownStage::Game, &ResetPartTypes);

struct Tags {
    Tags() {
        // Uses the table's numbers and not the variables, so the map comes out the same even if a
        // variable has changed.
        for (const PartTypeDefault& type : kPartTypes)
            if (type.tag) byType->Add(type.number, type.tag);
    }

    Ref<XAvatar::TagMap> byType = New<XAvatar::TagMap>();
};
GameStatic<Tags> s_Tags;

// A listener that throws a standard exception is logged here, so it cannot break off the load or
// uninstall that raised the event.
template <class Listeners, class... Args> void RaiseGuarded(const Listeners& listeners, const Args&... arguments) {
    try {
        listeners(arguments...);
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("{0}", std::string(failure.what()));
    }
}

} // namespace

Ref<XAvatar::TagMap> XAvatar::typeToTag() {
    return s_Tags->byType;
}

void XAvatar::set_typeToTag(const Ref<TagMap>& tags) {
    s_Tags->byType = tags;
}

XAvatar::XAvatar() : quality(std::make_unique<AvatarQuality>(*this)) {}

XAvatar::~XAvatar() = default;

std::optional<RoutineHandle> XAvatar::loadRoutine() const {
    return m_LoadRoutine.IsRunning() ? std::optional(m_LoadRoutine) : std::nullopt;
}

// Gives the present part if there is one, so calling it twice for a type neither replaces the part
// nor loses its state.
Ref<XAvatarPart> XAvatar::AddPart(int type) {
    if (!m_Parts) m_Parts = New<PartTable>();
    if (Ref<XAvatarPart> present = GetPart(type)) return present;
    const Ref<XAvatarPart> part = type == bodyType ? New<XAvatarBodyPart>(this, type) : New<XAvatarPart>(this, type);
    m_Parts->Set(type, part);
    return part;
}

Ref<XAvatarPart> XAvatar::GetPart(int type) const {
    const Ref<XAvatarPart>* part = m_Parts ? m_Parts->Find(type) : nullptr;
    return part ? *part : nullptr;
}

// The result is a snapshot that holds its parts, so callers can loop over it while their calls
// change the table.
std::vector<Ref<XAvatarPart>> XAvatar::Parts(int partType) const {
    std::vector<Ref<XAvatarPart>> parts;
    for (int index = 0; m_Parts && index < m_Parts->Count(); ++index) {
        const Ref<XAvatarPart> part = m_Parts->GetValue(index);
        if (partType == kEveryPart || part->partType() == partType) parts.push_back(part);
    }
    return parts;
}

void XAvatar::SetPartDirty(int type) {
    const Ref<XAvatarPart> part = GetPart(type);
    if (!part) return;
    if (!m_WaitingParts) m_WaitingParts = New<PartTable>();
    // Keyed by type, so a part marked dirty several times waits only once.
    m_WaitingParts->Set(type, part);
    ActivedLoadRoutine();
}

// Can be called at any time: it starts nothing while a routine runs. On an inactive avatar the
// queue is kept until a later call finds it active.
void XAvatar::ActivedLoadRoutine() {
    if (isActiveAndEnabled() && m_WaitingParts && m_WaitingParts->Count() > 0 && !m_LoadRoutine.IsRunning())
        m_LoadRoutine = StartRoutine(LoadRoutine());
}

Routine XAvatar::LoadRoutine() {
    while (m_WaitingParts->Count() > 0) {
        // Lets the caller finish writing names, so that a part is not loaded half set up.
        co_await NextFrame();
        // Passes that finish without waiting share a frame: two parts that need 2 and 1 passes use
        // three of the 64. At the limit the outer loop waits a frame and goes on with what is
        // left.
        for (int passes = 0; passes < kMostPassesInARow && m_WaitingParts->Count() > 0; ++passes) {
            const int type = m_WaitingParts->GetKey(0);
            const Ref<XAvatarPart> part = m_WaitingParts->Item(type);
            try {
                co_await part->LoadPass();
                // Skips the removal below, so the part stays queued and gets its next pass.
                if (part->NeedsAnotherPass()) continue;
            } catch (const std::exception& failure) {
                LogFailure(this, "LoadRoutine", failure);
            }
            // Also reached after a failure, so a part that cannot load is dropped from the queue
            // and does not hold up the others.
            m_WaitingParts->Remove(type);
        }
    }
}

void XAvatar::AbandonQueue() {
    // The routine is stopped before the table is emptied, because it reads that table again after
    // each pass. The handle is reset as well, so that a new routine can start.
    std::exchange(m_LoadRoutine, {}).Stop();
    if (m_WaitingParts) m_WaitingParts->Clear();
}

void XAvatar::Clear() {
    // Keeps the avatar alive to the end of the method, even if clearing the parts drops the last
    // other reference to it.
    const Ref<XAvatar> held = this;
    StopAllRoutines();
    AbandonQueue();
    for (const Ref<XAvatarPart>& part : Parts()) part->Clear();
    if (const Ref<XProjShadow> shadow = GetProjShadow()) shadow->RemoveCast(instanceId());
}

// Drops the models but marks every part dirty again, unlike Clear, which leaves the queue empty
// and also removes the avatar from the shadow.
void XAvatar::FakeClear() {
    const Ref<XAvatar> held = this;
    AbandonQueue();
    for (const Ref<XAvatarPart>& part : Parts()) {
        part->ClearModel();
        part->SetDirty();
    }
}

void XAvatar::OnDestroy() {
    Clear();
    // Dropped after Clear, so the listeners stay attached while the parts are being cleared.
    onPartComplete = nullptr;
}

void XAvatar::SetPartVisible(int partType, bool visible) {
    for (const Ref<XAvatarPart>& part : Parts(partType)) part->SetVisible(visible);
}

void XAvatar::SetPartEffectVisible(int partType, bool visible) {
    for (const Ref<XAvatarPart>& part : Parts(partType)) part->set_boneEffectActive(visible);
}

void XAvatar::SetAvatarPartFadeIn(int partType) {
    if (const Ref<XAvatarPart> part = GetPart(partType)) part->crossFade.Material_ModelFadeIn();
}

// The flag works against the method's name: true takes the shadow away and false gives it back.
void XAvatar::SetPartShadowVisible(const Ref<XAvatarPart>& part, bool hide) {
    if (!part) return;
    part->set_isNeedShadow(!hide);
    quality->Quality_OnShadowQualityChange(part, hide);
}

Ref<XProjShadow> XAvatar::GetProjShadow() const {
    return avatarType == AvatarType::UI ? XProjShadow::gui() : XProjShadow::scene();
}

void XAvatar::OnPartComplete(Ref<XAvatarPart> part) {
    const Ref<XAvatar> held = this;
    // The quality settings act first, so listeners see the part after they have been applied.
    quality->Quality_OnPartComplete(part);
    RaiseGuarded(onPartComplete, part);
}

void XAvatar::OnPartUninstall(Ref<XAvatarPart> part) {
    const Ref<XAvatar> held = this;
    quality->Quality_OnPartUninstall(part);
    RaiseGuarded(onPartUninstall, part);
}

void XAvatar::OnPartParticle(Ref<XAvatarPart> part, bool value) {
    const Ref<XAvatar> held = this;
    RaiseGuarded(onPartParticle, part, value);
}

} // namespace BigWorld
