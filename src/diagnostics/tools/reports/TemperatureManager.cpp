/*
 * Samples the memory figures on each GUI pass, averages the frame rate in OnUpdate, and either
 * draws the readout or only raises the peaks. OnCreate settles the log path and reads the previous
 * run's line before WariteMemeInfo can overwrite it; OnStart opens the first frame-rate window and
 * asks the plug-in for readings. Those come back as text through TemperatureBroadcast, which
 * stores the number and hands it to temperatureFunc. The byte figures belong to the process, while
 * the temperature and frame-rate state belongs to the component.
 */
#include "diagnostics/tools/reports/TemperatureManager.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetCache.h"
#include "core/AssetDefine.h"
#include "core/XConfig.h"
#include "core/XUtility.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/host/Phone.h"
#include "engine/immediate/GUI.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "script/LuaEnvironment.h"

#include <charconv>

using namespace Engine;
using AssetManagement::AssetBundleManager;
using AssetManagement::AssetCache;

namespace {

constexpr const char* kLastRunPrefix = "last:-> ";
constexpr float kReadoutLeft = 0.4f;
const Rect kReadoutSize(0, 10, 1000, 80);

GameStatic<WeakRef<TemperatureManager>> s_Instance;

// The figures are plain class statics that outlive the component, so they are zeroed here when the
// game shuts down.
const ShutdownTask s_ForgetFigures(ShutdownStage::Game, [] {
    TemperatureManager::maxLuaMem = TemperatureManager::maxHostMem = TemperatureManager::maxAllocated = 0;
    TemperatureManager::curLuaMem = TemperatureManager::curHostMem = TemperatureManager::curAllocated = 0;
});

/// The runtime's memory in bytes; none without the script host or its runtime.
std::optional<int64_t> LuaBytes() {
    if (!LuaEnvironment::Instance()) return std::nullopt;
    const Ref<LuaRuntime> runtime = LuaEnvironment::LuaEnv();
    if (!runtime) return std::nullopt;
    // The shift multiplies by 1024, so 2048 kilobytes become 2097152 bytes. The cast comes first
    // so that the product is formed in 64 bits.
    return int64_t(runtime->memoryKilobytes()) << 10;
}

std::string CountsText() {
    if (!AssetBundleManager::Instance()) return "";
    return Format("\nab:{0}  raw:{1}  newgo:{2}", AssetBundleManager::Instance()->XAssetBundleMap()->Count(),
                  AssetCache::AllRawObjectMap()->Count(), AssetCache::AllInstanceObjectMap()->Count());
}

} // namespace

Ref<TemperatureManager> TemperatureManager::Instance() {
    // The reference is weak, so after the component is destroyed the next call makes a new holder
    // object instead of returning a dead one.
    if (const Ref<TemperatureManager> made = s_Instance->Lock()) return made;
    const Ref<SceneObject> holder = SceneObject::Create("Temperature");
    holder->KeepAcrossScenes();
    const Ref<TemperatureManager> manager = holder->AddComponent<TemperatureManager>();
    *s_Instance = manager;
    return manager;
}

void TemperatureManager::OnCreate() {
    // The member starts as a relative path and is replaced by the joined one, so nothing may use
    // it for file access before this line.
    m_LogPath = Paths::Join(AssetManagement::AssetDefine::ExternalSDCardsPath(), m_LogPath);
    Files::CreateFolder(Paths::Folder(m_LogPath));
    if (Files::Exists(m_LogPath)) lastMemInfo = Files::ReadText(m_LogPath);
    // Without a log file the optional stays unset, and an empty file leaves an empty text without
    // the prefix.
    if (lastMemInfo && !lastMemInfo->empty()) lastMemInfo = kLastRunPrefix + *lastMemInfo;
}

void TemperatureManager::OnStart() {
    timeleft = updateInterval;
    StartGetTemperature();
}

void TemperatureManager::StartGetTemperature(TemperatureException onFailure) {
    const Ref<XConfig> config = XConfig::defaultConfig();
    // A missing configuration is let through to CallPlugIn, which fails for it; only a
    // configuration that is present and not of the SDK pattern ends the call silently.
    if (config && !config->isSDKPattern()) return;
    CallPlugIn("StartGetTemperature", "————调用了获取安卓电池温度方法————", onFailure);
}

void TemperatureManager::StopGetTemperature(TemperatureException onFailure) {
    CallPlugIn("StopGetTemperature", "————调用了关闭安卓电池温度方法————", onFailure);
}

void TemperatureManager::CallPlugIn(const std::string& method, const std::string& logLine,
                                    const TemperatureException& onFailure) {
    try {
        // Failing inside the try sends a missing configuration down the same path as a plug-in
        // error: log, callback, then rethrow. Stopping does not need the configuration.
        if (method == "StartGetTemperature" && !XConfig::defaultConfig())
            Fail("TemperatureManager: the configuration has not been read");
        Phone::current().CallPlugIn(className, method, *sceneObject());
        Log::Info(logLine);
    } catch (const std::exception& failure) {
        Log::Error("TemperatureManager.{0}: {1}", method, failure.what());
        onFailure();
        throw;
    }
}

void TemperatureManager::TemperatureBroadcast(const std::string& text) {
    int reading = 0;
    // The parse must use up the whole text: "365" is accepted as 36.5 degrees, while "36.5" stops
    // at the point and fails, as do a leading space and a number too large for int. The members
    // are written only after this check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), reading);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail("TemperatureManager: \"{}\" is not a reading in tenths of a degree", text);
    temperatureInt = reading;
    // The exchange clears the flag as it reads it, so later readings leave the starting
    // temperature alone until someone sets firstEnable again.
    if (std::exchange(firstEnable, false)) firstTemperature = float(reading);
    temperatureFunc(reading);
}

void TemperatureManager::OnUpdate() {
    const float frameTime = Time::deltaTime();
    timeleft -= frameTime;
    // A paused frame takes no time and says nothing of the rate: counting it would divide by zero.
    if (frameTime > 0) {
        accum += Time::timeScale() / frameTime;
        ++frames;
    }
    // The mean is taken over frames, not over time: five frames of 0.02 seconds at time scale 1
    // add 50 each, and 250 / 5 gives 50. The test on frames avoids dividing by zero when the
    // window has run out but no frame was counted.
    if (timeleft <= 0 && frames > 0) {
        fps = accum / float(frames);
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
}

void TemperatureManager::OnImmediateGui() {
    if (isShowTemperature) {
        // Only the left edge follows the screen: a width of 1920 puts it at 768. The other three
        // values come from the fixed rectangle, whose own x is not used.
        const Rect area(kReadoutLeft * float(Screen::width()), kReadoutSize.y, kReadoutSize.width, kReadoutSize.height);
        GUI::Label(area, Readout());
    } else {
        // Readout raises the peaks itself, so this is needed only while hidden. It leaves the
        // current figures alone, and the log then repeats those of the last shown reading.
        TakePeaks();
    }
    // Runs after the branch above so that the log line includes the figures just sampled.
    if (Time::frameCount() % kLogEveryFrames == 0) WariteMemeInfo();
}

std::string TemperatureManager::Readout() {
    const std::string temperature = Format(" 温度：{0}℃ -> {1}℃", firstTemperature / 10, float(temperatureInt) / 10);

    curHostMem = Memory::heapInUse();
    maxHostMem = std::max(maxHostMem, curHostMem);
    const std::string heap =
        Format("\nheap: {0}/{1} ", XUtility::FormatBytes(curHostMem), XUtility::FormatBytes(Memory::heapReserved()));

    std::string lua;
    if (const std::optional<int64_t> bytes = LuaBytes()) {
        curLuaMem = *bytes;
        lua = Format(" Lua: {0}/{1} ", XUtility::FormatBytes(curLuaMem), XUtility::FormatBytes(maxLuaMem));
        maxLuaMem = std::max(maxLuaMem, curLuaMem);
    }

    curAllocated = Memory::engineAllocated();
    const std::string allocated =
        Format("\nAllocated：{0}/{1}/{2}", XUtility::FormatBytes(curAllocated),
               XUtility::FormatBytes(Memory::engineReserved()), XUtility::FormatBytes(Memory::unusedReserved()));
    maxAllocated = std::max(maxAllocated, curAllocated);

    const std::string rate = Format("  FPS:{0:F2} ", fps);
    // The frame rate, argument 4, is placed before the allocations, argument 3, because the latter
    // start with a line break; this keeps the rate on the line of the heap and Lua figures.
    return Format("<color=#00ff00><size=16>{0}{1}{2}{4}{3}{5}{6}</size></color>", lastMemInfo, heap, lua, allocated,
                  rate, CountsText(), temperature);
}

void TemperatureManager::TakePeaks() {
    maxHostMem = std::max(maxHostMem, Memory::heapInUse());
    if (const std::optional<int64_t> bytes = LuaBytes()) maxLuaMem = std::max(maxLuaMem, *bytes);
    maxAllocated = std::max(maxAllocated, Memory::engineAllocated());
}

void TemperatureManager::WariteMemeInfo() {
    const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
    // The counts below need the archive manager, so until it exists the file keeps the previous
    // run's line.
    if (!bundles) return;
    Files::WriteText(m_LogPath, Format("asset:{0}/{1} heap:{2}/{3} lua:{4}/{5} ab:{6}/{7}/{8}",
                                       XUtility::FormatBytes(curAllocated), XUtility::FormatBytes(maxAllocated),
                                       XUtility::FormatBytes(curHostMem), XUtility::FormatBytes(maxHostMem),
                                       XUtility::FormatBytes(curLuaMem), XUtility::FormatBytes(maxLuaMem),
                                       bundles->XAssetBundleMap()->Count(), AssetCache::AllRawObjectMap()->Count(),
                                       AssetCache::AllInstanceObjectMap()->Count()));
}

void TemperatureManager::OnDestroy() {
    // Drops the listener, so a reading that still arrives no longer reaches it.
    temperatureFunc = nullptr;
}
