#pragma once

#include "engine/base/Markers.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class DrawList;
struct RenderView;

/// Something that draws: a renderer, a canvas. Between StartDrawing and StopDrawing it is asked for its draws by every
/// camera and by the overlay. Neither question may run scripts, or create, destroy, enable or disable anything.
class HOST_ONLY DrawSource {
public:
    DrawSource(const DrawSource&) = delete;
    DrawSource& operator=(const DrawSource&) = delete;

    /// Calls a source's Submit for a camera.
    using Submitter = void (*)(DrawSource& source, const RenderView& view, DrawList& list);

protected:
    DrawSource() = default;
    virtual ~DrawSource() { StopDrawing(); }

    /// Usually called from OnEnable and OnDisable. Both are harmless twice.
    void StartDrawing();
    void StopDrawing();

    /// Adds what `view.camera` sees; the source tests layer and frustum itself.
    virtual void Submit(const RenderView& view, DrawList& list) = 0;

    /// How the cameras call Submit, asked once by StartDrawing. The default makes the virtual call, which reads the
    /// cache line of the source's vtable; a subclass of which a crowd has many, and whose culling reads none of that
    /// line, returns a function that calls its Submit by name instead.
    virtual Submitter submitter() const;

    /// Adds what is drawn over all cameras. The world is then the screen, in pixels from its bottom left; there is no
    /// depth test, and only the sorting order and the order of adding count.
    virtual void SubmitOverlay(DrawList& /*list*/) {}
    /// Whether SubmitOverlay can add anything, asked once by StartDrawing. The overlay asks only the sources that can,
    /// so that a frame does not visit every renderer a second time for nothing.
    virtual bool DrawsOverlay() const { return true; }

    /// Whether its opaque draws go into the shadow map, for which Submit is called once more.
    virtual bool CastsShadows() const { return false; }

private:
    friend class DrawList;

    static constexpr uint32_t kNotDrawing = UINT32_MAX;

    /// In the sources that cameras ask, where each lies beside its serial and its submitter, and in those that the
    /// overlay asks.
    uint32_t m_Slot = kNotDrawing;
    uint32_t m_OverlaySlot = kNotDrawing;
    /// Settles ties between sources, so that the picture does not change when an unrelated one stops.
    uint64_t m_Serial = NextSerial();

    static uint64_t NextSerial();
};

} // namespace Engine
