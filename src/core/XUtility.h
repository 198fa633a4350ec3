#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <string>
#include <vector>

/// Small operations on the device and on values.
class XUtility {
public:
    /// "1.50 KB": in B, KB or MB.
    static std::string FormatBytes(int64_t bytes);
    static std::string FormatBytes(double bytes);

    /// Layer indices are taken modulo 32.
    static int AddMask(int mask, const std::vector<int>& layers);
    static int SubMask(int mask, const std::vector<int>& layers);

    /// Casts a ray from the main camera through a point of the interface camera's screen, against the named layers.
    /// Fails without either camera.
    static bool ScreenPointToScene(Engine::Vector3 point, OUT Engine::RaycastHit& hit,
                                   const std::vector<std::string>& layerNames);
    static bool ScreenPointToScene(float x, float y, float z, OUT Engine::RaycastHit& hit,
                                   const std::vector<std::string>& layerNames);

    /// Two lines with the art and development revisions; the application's version alone before the update has run.
    static std::string GetGameVerion();

    /// 0xAARRGGBB. Channels are cut, not rounded, and one outside 0 to 1 spills into its neighbours.
    static uint32_t ColorToUint(const Engine::Color& color);
    static void UintToColor(uint32_t packed, OUT Engine::Color& color);

    static bool IsNetworkValid();
    static bool IsNetworkWifi();
    static bool IsNetwork4G();

    /// -1 when the graphics device has all the ASTC texture formats, else the number of the first that it lacks.
    static int IsSupportsASTC();
    static bool IsSupportsHDR();
    /// Batches are not counted: always 0.
    static int GetGameBatches() { return 0; }
    /// Always fails: the client does not load code this way.
    static void LoadAssembly(const std::string& path);
};
