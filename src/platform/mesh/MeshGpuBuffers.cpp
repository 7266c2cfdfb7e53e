#include "platform/mesh/MeshGpuBuffers.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>

namespace
{
bool HasContext()
{
    // Unit tests build meshes without any window; every GL call needs a current context.
    return SDL_GL_GetCurrentContext() != nullptr;
}
} // namespace

MeshGpuBuffers::~MeshGpuBuffers()
{
    if (vertexArray == 0 || !HasContext()) return;
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

bool MeshGpuBuffers::Upload(const std::vector<MeshVertex>& vertices, const std::vector<DWORD>& indices)
{
    if (!HasContext()) return false;
    if (vertexArray == 0)
    {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    }
    else
    {
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    }
    const std::size_t newVertexBytes = vertices.size() * sizeof(MeshVertex);
    if (newVertexBytes == vertexBytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, newVertexBytes, vertices.data());
    else
        glBufferData(GL_ARRAY_BUFFER, newVertexBytes, vertices.data(), GL_DYNAMIC_DRAW);
    vertexBytes = newVertexBytes;
    const std::size_t newIndexBytes = indices.size() * sizeof(DWORD);
    if (newIndexBytes != indexBytes)
    {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, newIndexBytes, indices.data(), GL_STATIC_DRAW);
        indexBytes = newIndexBytes;
    }
    glBindVertexArray(0);
    return true;
}

bool MeshGpuBuffers::Draw(DWORD first, DWORD count)
{
    if (vertexArray == 0 || !HasContext()) return false;
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(first) * sizeof(DWORD)));
    glBindVertexArray(0);
    return true;
}
