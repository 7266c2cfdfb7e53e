// Vertex and index buffers over OpenGL buffer objects. Each keeps a copy in memory, so Lock
// hands out that copy and Unlock sends the locked range to the device.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <memory>
#include <vector>

namespace gfx
{
class VertexBuffer
{
  public:
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // length in bytes; format is a hint for callers (the device draws with its own SetFVF).
    static std::unique_ptr<VertexBuffer> Create(UINT length, VertexFormat format);

    // offset and size in bytes; size 0 locks from offset to the end.
    bool Lock(UINT offset, UINT size, void** data);
    bool Unlock();
    UINT GetLength() const { return static_cast<UINT>(bytes.size()); }
    VertexFormat GetFormat() const { return format; }

    // Device side: the buffer and one vertex array per layout it has been drawn with.
    unsigned GlName() const { return name; }
    unsigned VertexArrayFor(VertexFormat layout, UINT stride, UINT offset);

  private:
    VertexBuffer() = default;

    struct Binding
    {
        VertexFormat layout;
        UINT stride, offset;
        unsigned vertexArray;
    };

    unsigned name = 0;
    VertexFormat format = VertexFormat::None;
    std::vector<unsigned char> bytes;
    UINT lockOffset = 0, lockSize = 0;
    bool locked = false;
    std::vector<Binding> bindings;
};

class IndexBuffer
{
  public:
    ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    static std::unique_ptr<IndexBuffer> Create(UINT length, IndexFormat format);

    bool Lock(UINT offset, UINT size, void** data);
    bool Unlock();
    UINT GetLength() const { return static_cast<UINT>(bytes.size()); }
    IndexFormat GetFormat() const { return format; }
    UINT IndexSize() const { return format == IndexFormat::Index16 ? 2u : 4u; }

    unsigned GlName() const { return name; }

  private:
    IndexBuffer() = default;

    unsigned name = 0;
    IndexFormat format = IndexFormat::Index16;
    std::vector<unsigned char> bytes;
    UINT lockOffset = 0, lockSize = 0;
    bool locked = false;
};

// Points a vertex array at a buffer's bytes laid out as `layout` (the buffer must be bound to
// GL_ARRAY_BUFFER); attributes the layout lacks are disabled.
void SetVertexAttributes(VertexFormat layout, UINT stride, UINT offset);
} // namespace gfx
