/*
 * Carries the SDK's answer about the screen insets through one chain: the text is parsed, the
 * insets are stored in UIAdpat, the safe area is scaled to layout units, and its corners become
 * UIAdpat's offsets. The static referenceSafeArea passes the result from the check to the layout
 * step.
 */
#include "ui/XUISafeAreaAdapter.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "platform/sdk/GameSdkProxy.h"

using namespace Engine;

namespace {

// The area is static and outlives the component, so it is cleared when the game shuts down.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { XUISafeAreaAdapter::referenceSafeArea = {}; });

} // namespace

void XUISafeAreaAdapter::OnStart() {
    // Listening comes first, so that an answer given at once is not lost.
    GameSdkProxy::instance()->onAdapterEvent.Add(this, &XUISafeAreaAdapter::OnAdapterHandler);
    GetScreenAdaptation();
}

void XUISafeAreaAdapter::GetScreenAdaptation() {
    if (const Ref<GameSdkProxy> sdk = GameSdkProxy::instance(); sdk->IsScreenAdapt()) sdk->StartScreenAdaptation();
}

void XUISafeAreaAdapter::OnAdapterHandler(const std::string& message) {
    const std::vector<std::string> parts = Strings::Split(message, '|');
    // Parts after the fourth are ignored.
    if (parts.size() < 4) Fail("the screen adaptation answer \"{}\" does not hold four numbers", message);
    const float left = Strings::ParseFloat(parts[0]);
    const float right = Strings::ParseFloat(parts[1]);
    const float width = Strings::ParseFloat(parts[2]);
    const float height = Strings::ParseFloat(parts[3]);

    UIAdpat::safeInsetLeft = left;
    UIAdpat::safeInsetRight = right;
    Log::Info("adapterHandler  += {0}/ {1} / {2} / {3}", left, right, width, height);
    if (CheckSafeArea(left, right, width, height)) AdjustLayout();
}

bool XUISafeAreaAdapter::CheckSafeArea(float x, float y, float width, float height) {
    const float inset = std::max(x, y);
    Log::Info("刘海偏移值 +={0}", inset);
    const Rect safe(inset, 0, width - inset, height);
    const Vector2 screen{float(Screen::width()), float(Screen::height())};
    // A size of zero in the answer is replaced by the screen's own when the scale is worked out.
    // For "80|0|2400|1080" the inset is 80 and the usable width 2320.
    const Vector2 usable((width == 0 ? screen.x : std::trunc(width)) - inset,
                         height == 0 ? screen.y : std::trunc(height));
    // An area as large as the screen has nothing cut off, and the positive sizes protect the
    // divisions below. On false the earlier area and offsets stay as they were.
    if (safe.size() == screen || usable.x <= 0 || usable.y <= 0) return false;

    const Vector2 scale(referenceResolution.x / usable.x, referenceResolution.y / usable.y);
    Log::Info("safe_area +={0} / {1}", safe.x, scale.x);
    referenceSafeArea = {Vector2::Scale(safe.position(), scale), Vector2::Scale(safe.size(), scale)};
    return true;
}

void XUISafeAreaAdapter::AdjustLayout() {
    // An area without width or height, as before the first usable answer, leaves the offsets
    // alone.
    if (referenceSafeArea.width == 0 || referenceSafeArea.height == 0) return;
    UIAdpat::offsetMin = referenceSafeArea.min();
    // The upper offset counts from the far corner of the layout, so zero means flush with it.
    UIAdpat::offsetMax = referenceSafeArea.max() - referenceResolution;
    Log::Info("refrenceSafeArea {0} / {1}", UIAdpat::offsetMin.x, UIAdpat::offsetMax.x);
}
