/*
 * Builds and edits triangle meshes while keeping their arrays consistent. The positions decide the
 * vertex count: SetVertices resizes the texture coordinates and colours to match, and the other
 * setters work within that count. Both SetVertices and SetTriangles filter the indices, so stored
 * triangles name existing vertices only.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace Mitosa {

Mesh Mesh::Disc(int rimVertices, float radius) {
    // Fewer than three rim vertices would enclose no area.
    rimVertices = std::max(rimVertices, 3);
    std::vector<Vector3> positions{Vector3(0.0f)};
    std::vector<Vector2> uvs{Vector2(0.5f)};
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i < rimVertices; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(rimVertices);
        const Vector2 direction(std::cos(angle), std::sin(angle));
        positions.emplace_back(direction * radius, 0.0f);
        uvs.push_back(Vector2(0.5f) + direction * 0.5f);
        const auto rim = static_cast<std::uint32_t>(i + 1);
        // Vertex 0 is the centre and the rim runs from 1 to rimVertices. The modulo closes the
        // ring: with 3 rim vertices the last triangle is 0, 3, 3 % 3 + 1 = 1.
        triangles.insert(triangles.end(), {0u, rim, rim % static_cast<std::uint32_t>(rimVertices) + 1});
    }
    Mesh mesh;
    // Positions must come first: on a mesh without vertices SetUvs would copy nothing and
    // SetTriangles would drop every triangle.
    mesh.SetVertices(positions);
    mesh.SetUvs(uvs);
    mesh.SetTriangles(triangles);
    return mesh;
}

Mesh Mesh::Quad() {
    const Vector3 positions[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const Vector2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    Mesh mesh;
    mesh.SetVertices(positions);
    mesh.SetUvs(uvs);
    mesh.SetTriangles(triangles);
    return mesh;
}

void Mesh::SetVertices(std::span<const Vector3> positions) {
    const bool resized = positions.size() != _positions.size();
    _positions.assign(positions.begin(), positions.end());
    // With an unchanged count the old indices still fit, so the filtering is skipped. Triangles
    // dropped by a smaller count do not return when it grows again.
    if (resized) {
        _uvs.resize(_positions.size(), Vector2(0.0f));
        _colors.resize(_positions.size(), Color32{255, 255, 255, 255});
        DropInvalidTriangles();
    }
    UpdateBounds();
}

void Mesh::SetUvs(std::span<const Vector2> uvs) {
    std::copy_n(uvs.begin(), std::min(uvs.size(), _uvs.size()), _uvs.begin());
}

void Mesh::SetColors(std::span<const Color32> colors) {
    std::copy_n(colors.begin(), std::min(colors.size(), _colors.size()), _colors.begin());
}

bool Mesh::SetTriangles(std::span<const std::uint32_t> triangles) {
    // Cuts an incomplete last triple: 7 indices keep 6, and the size comparison below then returns
    // false.
    _triangles.assign(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(triangles.size() / 3 * 3));
    DropInvalidTriangles();
    return _triangles.size() == triangles.size();
}

void Mesh::DropInvalidTriangles() {
    const std::size_t count = _positions.size();
    std::size_t write = 0;
    for (std::size_t read = 0; read + 2 < _triangles.size(); read += 3) {
        if (_triangles[read] >= count || _triangles[read + 1] >= count || _triangles[read + 2] >= count) continue;
        // Moves kept triples down over dropped ones in place. `write` never passes `read`, so no
        // unread index is overwritten.
        for (std::size_t k = 0; k < 3; ++k) _triangles[write + k] = _triangles[read + k];
        write += 3;
    }
    _triangles.resize(write);
}

void Mesh::UpdateBounds() {
    if (_positions.empty()) {
        _bounds = {};
        return;
    }
    // Starts from a real vertex rather than zero, so the box does not stretch to the origin. Depth
    // is left out.
    Vector2 low(_positions.front()), high(_positions.front());
    for (const Vector3& position : _positions) {
        low = glm::min(low, Vector2(position));
        high = glm::max(high, Vector2(position));
    }
    _bounds = Rect::FromMinMax(low, high);
}

}  // namespace Mitosa
