/*
 * Creates and deletes OpenGL ES objects by kind and keeps the count of device memory in step with
 * them. A handle remembers the context in which its object was made and counts as empty under
 * another one. Create and the destructor both go through Reset, so an old object is let go before
 * its name is lost.
 */
#include "engine/render/GraphicsHandle.h"

#include "engine/base/Memory.h"
#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>

namespace Engine {

GraphicsHandle::GraphicsHandle(GraphicsHandle&& other) noexcept
    : m_Kind(other.m_Kind), m_Name(std::exchange(other.m_Name, 0)), m_Context(other.m_Context),
      m_DeviceBytes(std::exchange(other.m_DeviceBytes, 0)) {}

// A swap, so the object held before passes to `other` and lives until that handle is reset or
// destroyed.
GraphicsHandle& GraphicsHandle::operator=(GraphicsHandle&& other) noexcept {
    std::swap(m_Kind, other.m_Kind);
    std::swap(m_Name, other.m_Name);
    std::swap(m_Context, other.m_Context);
    std::swap(m_DeviceBytes, other.m_DeviceBytes);
    return *this;
}

GraphicsHandle::operator bool() const {
    return m_Name != 0 && m_Context == GraphicsDevice::contextId();
}

uint32_t GraphicsHandle::Create() {
    Reset();
    switch (m_Kind) {
    case Kind::Buffer: glGenBuffers(1, &m_Name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &m_Name); break;
    case Kind::Texture: glGenTextures(1, &m_Name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &m_Name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &m_Name); break;
    case Kind::Program: m_Name = glCreateProgram(); break;
    }
    m_Context = GraphicsDevice::contextId();
    return m_Name;
}

// When the context has changed, the name is dropped without a delete call, since the same number
// could now belong to another object. The bytes are given back either way.
void GraphicsHandle::Reset() {
    if (*this) {
        switch (m_Kind) {
        case Kind::Buffer: glDeleteBuffers(1, &m_Name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &m_Name); break;
        case Kind::Texture: glDeleteTextures(1, &m_Name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &m_Name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &m_Name); break;
        case Kind::Program: glDeleteProgram(m_Name); break;
        }
    }
    m_Name = 0;
    set_deviceBytes(0);
}

void GraphicsHandle::set_deviceBytes(int64_t bytes) {
    // Only the difference is reported: going from 100 to 40 bytes adds -60.
    Memory::AddDeviceBytes(bytes - m_DeviceBytes);
    m_DeviceBytes = bytes;
}

} // namespace Engine
