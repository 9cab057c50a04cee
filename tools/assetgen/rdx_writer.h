#pragma once
// Meshes as the generator builds them (double precision, world-style units) and their
// text in the game's RDX model format. Every triangle is wound so that the game sees it
// from the side its vertex normals point to.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
double Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
double Length(Vec3 a);
Vec3 Normalized(Vec3 a);

struct Vertex {
    Vec3 position;
    Vec3 normal;
    double u = 0, v = 0;
    std::uint32_t colour = 0xFFFFFFFF;
};

// One OBJECT: vertices and a triangle list.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> faces;  // three indices per triangle

    int Add(const Vertex& vertex);
    // Adds the triangle wound so that the game draws the side `facing` points to: the
    // game's face normal (b - a) x (c - a) ends up on that side.
    void Triangle(int a, int b, int c, Vec3 facing);
    // Triangle() with the mean of the three vertex normals as the facing.
    void Triangle(int a, int b, int c);
    // Two triangles a-b-c and a-c-d, each wound by its vertex normals.
    void Quad(int a, int b, int c, int d);
    // A flat quad from four corners in order round its edge, all with normal n and the
    // given uv corners and colour.
    void FlatQuad(const Vec3 (&corners)[4], Vec3 n, const double (&uv)[4][2], std::uint32_t colour);
    int TriangleCount() const { return static_cast<int>(faces.size() / 3); }
    // Applies f to every position (and g to every normal) in place.
    template <typename F, typename G>
    void Transform(F f, G g) {
        for (Vertex& v : vertices) {
            v.position = f(v.position);
            v.normal = g(v.normal);
        }
    }
    // Appends every vertex and face of other.
    void Append(const Mesh& other);
};

struct Bone {
    std::string name;  // no spaces: the reader drops them
    Vec3 position;
    int parent = -1;
};

struct Model {
    std::vector<Mesh> objects;
    std::vector<Bone> bones;
    int TriangleCount() const;
};

// The model as RDX text: fixed number formatting, so equal models give equal bytes.
std::string FormatRdx(const Model& model);

// Writes FormatRdx(model) to path; throws std::runtime_error on failure.
void WriteRdx(const std::string& path, const Model& model);

// A grey level 0..1 as an opaque ARGB colour (used to bake soft shading into vertices).
std::uint32_t Grey(double level);
// Opaque ARGB from 0..1 channels.
std::uint32_t Rgb(double r, double g, double b);
// A simple fixed light: ambient plus a diffuse term from above, slightly from home plate.
double Shade(Vec3 normal, double ambient = 0.62);

}  // namespace assetgen
