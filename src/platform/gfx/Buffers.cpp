// Vertex and index buffers: a copy in memory, sent to an OpenGL buffer on Unlock.
#include "platform/gfx/Buffers.h"

#include "platform/gfx/GlFormats.h"

#include <cstdio>

namespace gfx
{
namespace
{
// One row of a layout table, in the terms glVertexAttribPointer takes; offset counts bytes from
// the start of the vertex. A value-initialised row has size 0 and so ends a table.
struct Attribute
{
    // Must stay below 9, the length of the enabled array that SetVertexAttributes indexes with it.
    GLuint location;
    GLint size; // GL_BGRA for packed colours
    GLenum type;
    GLboolean normalised;
    UINT offset;
};

// Given as a size, GL_BGRA makes OpenGL read four bytes, blue first, and it requires the
// normalised flag to be GL_TRUE. It is not 0, so a colour row doesn't end a table.
constexpr GLint kColour = GL_BGRA;

// Attributes of each layout, ending at an entry of size 0.
const Attribute* AttributesOf(VertexFormat format)
{
    // The tables are static because the caller walks the returned pointer after this function has
    // returned.
    static const Attribute position[] = {{0, 3, GL_FLOAT, GL_FALSE, 0}, {}};
    static const Attribute positionDiffuse[] = {
        {0, 3, GL_FLOAT, GL_FALSE, 0}, {3, kColour, GL_UNSIGNED_BYTE, GL_TRUE, 12}, {}};
    static const Attribute positionDiffuseTex1[] = {{0, 3, GL_FLOAT, GL_FALSE, 0},
                                                    {3, kColour, GL_UNSIGNED_BYTE, GL_TRUE, 12},
                                                    {2, 2, GL_FLOAT, GL_FALSE, 16},
                                                    {}};
    static const Attribute positionNormal[] = {
        {0, 3, GL_FLOAT, GL_FALSE, 0}, {1, 3, GL_FLOAT, GL_FALSE, 12}, {}};
    static const Attribute positionNormalTex1[] = {
        {0, 3, GL_FLOAT, GL_FALSE, 0}, {1, 3, GL_FLOAT, GL_FALSE, 12}, {2, 2, GL_FLOAT, GL_FALSE, 24}, {}};
    static const Attribute positionNormalDiffuseTex1[] = {{0, 3, GL_FLOAT, GL_FALSE, 0},
                                                          {1, 3, GL_FLOAT, GL_FALSE, 12},
                                                          {3, kColour, GL_UNSIGNED_BYTE, GL_TRUE, 24},
                                                          {2, 2, GL_FLOAT, GL_FALSE, 28},
                                                          {}};
    // The position has four floats here, so the colour starts at 16 and the six coordinate pairs
    // at 20: 20 + 6 * 8 = 68, the size VertexSize gives. The pairs skip location 3, which is the
    // colour's.
    static const Attribute transformedDiffuseTex6[] = {{0, 4, GL_FLOAT, GL_FALSE, 0},
                                                       {3, kColour, GL_UNSIGNED_BYTE, GL_TRUE, 16},
                                                       {2, 2, GL_FLOAT, GL_FALSE, 20},
                                                       {4, 2, GL_FLOAT, GL_FALSE, 28},
                                                       {5, 2, GL_FLOAT, GL_FALSE, 36},
                                                       {6, 2, GL_FLOAT, GL_FALSE, 44},
                                                       {7, 2, GL_FLOAT, GL_FALSE, 52},
                                                       {8, 2, GL_FLOAT, GL_FALSE, 60},
                                                       {}};
    // Only the end row: SetVertexAttributes then enables nothing and disables all nine locations.
    static const Attribute none[] = {{}};
    switch (format)
    {
    case VertexFormat::Position:
        return position;
    case VertexFormat::PositionDiffuse:
        return positionDiffuse;
    case VertexFormat::PositionDiffuseTex1:
        return positionDiffuseTex1;
    case VertexFormat::PositionNormal:
        return positionNormal;
    case VertexFormat::PositionNormalTex1:
        return positionNormalTex1;
    case VertexFormat::PositionNormalDiffuseTex1:
        return positionNormalDiffuseTex1;
    case VertexFormat::TransformedDiffuseTex6:
        return transformedDiffuseTex6;
    default:
        return none;
    }
}

// Shared by both buffer classes. The outputs are written only after every check has passed, so a
// refused lock leaves an earlier one as it was.
bool LockRange(std::vector<unsigned char>& bytes, UINT offset, UINT size, void** data, bool& locked,
               UINT& lockOffset, UINT& lockSize)
{
    if (!data || locked || offset > bytes.size()) return false;
    // With offset at the very end this stays 0: the lock succeeds on an empty range, and Upload
    // later sends nothing.
    if (size == 0) size = static_cast<UINT>(bytes.size()) - offset;
    // Subtracting avoids the wrap that offset + size could have in a UINT, and the check above
    // keeps the difference from going below 0. With 100 bytes and offset 60, a size of 50 is
    // refused because only 40 are left.
    if (size > bytes.size() - offset) return false;
    locked = true;
    lockOffset = offset;
    lockSize = size;
    *data = bytes.data() + offset;
    return true;
}

// Buffers are filled through the copy-write binding, which no vertex array state depends on.
void Upload(unsigned name, const std::vector<unsigned char>& bytes, UINT offset, UINT size)
{
    if (!name || size == 0 || !gl::HasContext()) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    // The memory copy and the OpenGL buffer have the same length and layout, so one offset serves
    // both.
    glBufferSubData(GL_COPY_WRITE_BUFFER, offset, size, bytes.data() + offset);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

unsigned MakeBuffer(size_t length)
{
    unsigned name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    // Fixes the size of the storage, which glBufferSubData cannot enlarge, and puts no data in it;
    // contents arrive through Upload.
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(length), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return name;
}
} // namespace

// Bytes in one tightly packed vertex. Each value must agree with the layout's table in
// AttributesOf: position 12, normal 12, colour 4 and one coordinate pair 8 give 36. An unlisted
// format gives 0.
unsigned VertexSize(VertexFormat format)
{
    switch (format)
    {
    case VertexFormat::Position:
        return 12;
    case VertexFormat::PositionDiffuse:
        return 16;
    case VertexFormat::PositionDiffuseTex1:
        return 24;
    case VertexFormat::PositionNormal:
        return 24;
    case VertexFormat::PositionNormalTex1:
        return 32;
    case VertexFormat::PositionNormalDiffuseTex1:
        return 36;
    case VertexFormat::TransformedDiffuseTex6:
        return 68;
    default:
        return 0;
    }
}

void SetVertexAttributes(VertexFormat layout, UINT stride, UINT offset)
{
    bool enabled[9] = {};
    for (const Attribute* a = AttributesOf(layout); a->size != 0; ++a)
    {
        glEnableVertexAttribArray(a->location);
        // With a buffer bound, the pointer argument is a byte offset into it: a normal at 12 in
        // vertices starting at 64 is read from 76. The call also records the bound buffer for this
        // attribute.
        glVertexAttribPointer(a->location, a->size, a->type, a->normalised, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offset + a->offset)));
        enabled[a->location] = true;
    }
    // Enabled flags persist in the vertex array, so locations left on by a former layout must be
    // turned off.
    for (GLuint location = 0; location < 9; ++location)
        if (!enabled[location]) glDisableVertexAttribArray(location);
}

VertexBuffer::~VertexBuffer()
{
    // OpenGL calls need a current context; without one the names are simply dropped.
    if (!gl::HasContext()) return;
    for (const Binding& binding : bindings)
        glDeleteVertexArrays(1, &binding.vertexArray);
    if (name) glDeleteBuffers(1, &name);
}

std::unique_ptr<VertexBuffer> VertexBuffer::Create(UINT length, VertexFormat format)
{
    if (length == 0 || !gl::HasContext()) return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<VertexBuffer> buffer(new VertexBuffer());
    buffer->format = format;
    buffer->bytes.assign(length, 0);
    buffer->name = MakeBuffer(length);
    // The conditional yields a new unique_ptr, so the move must be written out. If no name was
    // made, the buffer is destroyed here and the caller gets null.
    return buffer->name ? std::move(buffer) : nullptr;
}

bool VertexBuffer::Lock(UINT offset, UINT size, void** data)
{
    return LockRange(bytes, offset, size, data, locked, lockOffset, lockSize);
}

bool VertexBuffer::Unlock()
{
    if (!locked) return false;
    locked = false;
    // Sends the whole locked range, whether or not the caller changed it.
    Upload(name, bytes, lockOffset, lockSize);
    return true;
}

// Finds or makes the vertex array for this exact layout, stride and offset. A new one is left
// bound but a found one is not bound, so callers cannot rely on the binding.
unsigned VertexBuffer::VertexArrayFor(VertexFormat layout, UINT stride, UINT offset)
{
    for (const Binding& binding : bindings)
        if (binding.layout == layout && binding.stride == stride && binding.offset == offset)
            return binding.vertexArray;
    Binding binding{layout, stride, offset, 0};
    glGenVertexArrays(1, &binding.vertexArray);
    glBindVertexArray(binding.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    SetVertexAttributes(layout, stride, offset);
    // The attributes already hold the buffer, and this binding is not part of the vertex array, so
    // clearing it loses nothing.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    bindings.push_back(binding);
    return binding.vertexArray;
}

IndexBuffer::~IndexBuffer()
{
    if (name && gl::HasContext()) glDeleteBuffers(1, &name);
}

// length is in bytes, not indices: six 16-bit indices need 12. Returns null for length 0, without
// a context, or if no buffer name was made.
std::unique_ptr<IndexBuffer> IndexBuffer::Create(UINT length, IndexFormat format)
{
    if (length == 0 || !gl::HasContext()) return nullptr;
    std::unique_ptr<IndexBuffer> buffer(new IndexBuffer());
    buffer->format = format;
    buffer->bytes.assign(length, 0);
    buffer->name = MakeBuffer(length);
    return buffer->name ? std::move(buffer) : nullptr;
}

bool IndexBuffer::Lock(UINT offset, UINT size, void** data)
{
    return LockRange(bytes, offset, size, data, locked, lockOffset, lockSize);
}

bool IndexBuffer::Unlock()
{
    // An Unlock without a successful Lock sends nothing, so a stale range is never uploaded twice.
    if (!locked) return false;
    locked = false;
    Upload(name, bytes, lockOffset, lockSize);
    return true;
}
} // namespace gfx
