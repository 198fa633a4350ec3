/*
 * Independent helpers without state of their own: byte counts as text, layer masks, picking in the
 * scene, packed colours, and questions to the device and graphics. Picking relies on the cameras
 * that CoreHooks supplies, and the version text on the record that the content update sets.
 */
#include "core/XUtility.h"

#include "core/CoreHooks.h"
#include "core/XVersionFile.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Layers.h"

using namespace Engine;

namespace {

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = kKilobyte * kKilobyte;
/// The ASTC formats, without alpha and then with it.
constexpr int kFirstAstcFormat = 48;
constexpr int kLastAstcFormat = 59;

} // namespace

// The unit is chosen before rounding: 1536 gives "1.50 KB", and 1048575, one byte short of a
// megabyte, gives "1024.00 KB". Negative counts fall through to plain bytes.
std::string XUtility::FormatBytes(int64_t bytes) {
    if (bytes >= kMegabyte) return Format("{0} MB", ToText(float(bytes) / kMegabyte, "F2"));
    if (bytes >= kKilobyte) return Format("{0} KB", ToText(float(bytes) / kKilobyte, "F2"));
    return Format("{0} B", bytes);
}

std::string XUtility::FormatBytes(double bytes) {
    return FormatBytes(Math::ToInt64(bytes));
}

int XUtility::AddMask(int mask, const std::vector<int>& layers) {
    for (const int layer : layers) mask |= Layers::Bit(layer);
    return mask;
}

int XUtility::SubMask(int mask, const std::vector<int>& layers) {
    // The layers are first gathered into a mask of their own, then cleared: 15 without layers 1
    // and 3 is 15 & ~10 = 5. Layers that are not in the mask do no harm.
    return mask & ~AddMask(0, layers);
}

bool XUtility::ScreenPointToScene(Vector3 point, RaycastHit& hit, const std::vector<std::string>& layerNames) {
    // A hook that is not set counts as a missing camera. When both are missing, the message names
    // the interface camera.
    const Ref<Camera> gui = CoreHooks::guiCamera ? CoreHooks::guiCamera() : nullptr;
    const Ref<Camera> main = CoreHooks::mainCamera ? CoreHooks::mainCamera() : nullptr;
    if (!gui || !main) Fail("XUtility.ScreenPointToScene: there is no {} camera", gui ? "main" : "interface");
    // Viewport coordinates are relative to a camera's view, so they carry the point from one
    // camera to the other.
    const Ray ray = main->ViewportPointToRay(gui->ScreenToViewportPoint(point));
    return Physics::Raycast(ray, hit, Physics::kUnlimited, Layers::Mask(layerNames));
}

bool XUtility::ScreenPointToScene(float x, float y, float z, RaycastHit& hit,
                                  const std::vector<std::string>& layerNames) {
    return ScreenPointToScene({x, y, z}, hit, layerNames);
}

std::string XUtility::GetGameVerion() {
    const std::string version = Application::version();
    const Ref<XVersionFile> record = XVersionFile::s_Current;
    if (!record) return version;
    return Format("Art     {0}.{1}\nDev    {0}.{2}", version, record->p_ArtVersion.svnVer, record->p_DevVersion.svnVer);
}

uint32_t XUtility::ColorToUint(const Color& color) {
    // Half intensity is 127.5 and becomes 127, so red 1, green 0.5, blue 0, alpha 1 packs to
    // 0xFFFF7F00.
    const auto byteOf = [](float channel) { return static_cast<uint32_t>(Math::ToInt(channel * 255)); };
    return byteOf(color.a) << 24 | byteOf(color.r) << 16 | byteOf(color.g) << 8 | byteOf(color.b);
}

void XUtility::UintToColor(uint32_t packed, Color& color) {
    const auto channelAt = [&](int shift) { return static_cast<float>(packed >> shift & 0xFF) / 255; };
    // Color takes alpha last, while the packed number has it in the top byte.
    color = {channelAt(16), channelAt(8), channelAt(0), channelAt(24)};
}

bool XUtility::IsNetworkValid() {
    return Device::reachability() != NetworkReachability::NotReachable;
}

bool XUtility::IsNetworkWifi() {
    return Device::reachability() == NetworkReachability::LocalNetwork;
}

bool XUtility::IsNetwork4G() {
    return Device::reachability() == NetworkReachability::CarrierData;
}

int XUtility::IsSupportsASTC() {
    // Both ends are included, and the first gap ends the search, so later formats may be lacking
    // too.
    for (int format = kFirstAstcFormat; format <= kLastAstcFormat; ++format)
        if (!Graphics::SupportsTextureFormat(format)) return format;
    return -1;
}

bool XUtility::IsSupportsHDR() {
    return Graphics::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf);
}

void XUtility::LoadAssembly(const std::string& path) {
    Files::ReadBytes(path);
    Fail("XUtility.LoadAssembly: loading code at run time is not supported: {}", path);
}
