#pragma once

#include "engine/base/Markers.h"

#include <cstdint>

namespace Engine {

/// Owns one object of the graphics context. It is empty until created, and empty again once that context is gone, so
/// a resource simply uploads whenever it finds its handle empty.
class HOST_ONLY GraphicsHandle {
public:
    enum class Kind : uint8_t { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    explicit GraphicsHandle(Kind kind) : m_Kind(kind) {}
    GraphicsHandle(GraphicsHandle&& other) noexcept;
    GraphicsHandle& operator=(GraphicsHandle&& other) noexcept;
    ~GraphicsHandle() { Reset(); }

    explicit operator bool() const;
    uint32_t name() const { return m_Name; }

    /// Makes a new object in place of the present one. Needs a context.
    uint32_t Create();
    void Reset();
    /// What the object holds on the device now, for the memory figures; its reset gives the bytes back.
    void set_deviceBytes(int64_t bytes);

private:
    Kind m_Kind;
    uint32_t m_Name = 0;
    uint32_t m_Context = 0;
    int64_t m_DeviceBytes = 0;
};

} // namespace Engine
