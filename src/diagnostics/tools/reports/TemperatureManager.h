#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>

/// A developer readout on the persistent object "Temperature". While shown it draws one block of green text near the
/// top of the screen: the memory line of the client's previous run, the object heap, the Lua runtime against its
/// peak, the frame rate, the engine's allocations, the counts of loaded archives, cached assets and instances, and the
/// battery's temperature at the first reading and now. Shown or not, it keeps the peaks and rewrites a one-line memory
/// log every 120th frame, which the next run shows. In publisher-SDK builds it asks the phone's battery plug-in to
/// report, which answers on this object's name.
class TemperatureManager : public Engine::Behaviour {
public:
    /// Takes each reading, in tenths of a degree Celsius.
    using TemperatureBroadcastFunc = Engine::Callback<void(int temperature)>;
    using TemperatureException = Engine::Callback<void()>;

    /// Cleared when the component is destroyed.
    TemperatureBroadcastFunc temperatureFunc;
    /// The plug-in's class.
    std::string className = "com.manager.SensorTemperatureManager";
    bool isShowTemperature = false;
    /// The next reading is the first.
    bool firstEnable = true;
    /// In tenths of a degree Celsius, like the next.
    float firstTemperature = 0;
    int temperatureInt = 0;
    /// Seconds of each frame-rate window.
    float updateInterval = 0.1f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    /// The mean frame rate of the last finished window; kept while the game is paused.
    float fps = 0;
    /// The previous run's memory line, after "last:-> ".
    std::optional<std::string> lastMemInfo;

    // For the process, in bytes: the peaks, and the values of the last shown reading.
    static inline int64_t maxLuaMem = 0;
    static inline int64_t maxHostMem = 0;
    static inline int64_t maxAllocated = 0;
    static inline int64_t curLuaMem = 0;
    static inline int64_t curHostMem = 0;
    static inline int64_t curAllocated = 0;

    /// The memory log, below the download folder once the component is created.
    const std::string& logpath() const { return m_LogPath; }

    /// The component, made on the object "Temperature" that survives scene loads when there is none.
    PROPERTY static Ref<TemperatureManager> Instance();

    /// Asks the plug-in to report, in publisher-SDK builds only. A failure, also of a configuration not yet read, is
    /// logged, calls `onFailure` and goes on to the caller.
    void StartGetTemperature(TemperatureException onFailure = nullptr);
    /// The same in every build.
    void StopGetTemperature(TemperatureException onFailure = nullptr);
    /// One reading from the plug-in, as decimal text. Text that is no whole number fails and changes nothing.
    void TemperatureBroadcast(const std::string& text);
    /// Replaces the memory log with one line, when the archive manager exists.
    void WariteMemeInfo();

private:
    static constexpr int kLogEveryFrames = 120;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnImmediateGui() override;
    void OnDestroy() override;

    void CallPlugIn(const std::string& method, const std::string& logLine, const TemperatureException& onFailure);
    std::string Readout();
    void TakePeaks();

    std::string m_LogPath = "logs/mem.log";
};
