/*
 * Builds triangle meshes and turns a model made of them into RDX text. Vertices must be added
 * before the faces that use them, because a face holds only indices and the winding test reads the
 * stored positions. FormatRdx writes each mesh as parallel channels in vertex order followed by
 * its faces, then the bones, and WriteRdx puts that string in a file. Shade yields a level that
 * Grey can pack into a vertex colour.
 */
#include "tools/assetgen/rdx_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen {

double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
// A zero vector comes back unchanged, which avoids dividing by zero.
Vec3 Normalized(Vec3 a) {
    const double l = Length(a);
    return l > 0 ? a * (1.0 / l) : a;
}

int Mesh::Add(const Vertex& vertex) {
    // The highest index handed out is 65534, so each one fits in 16 bits.
    if (vertices.size() >= 65535) throw std::runtime_error("mesh " + name + ": too many vertices");
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size()) - 1;
}

void Mesh::Triangle(int a, int b, int c, Vec3 facing) {
    const Vec3 pa = vertices[a].position;
    const Vec3 n = Cross(vertices[b].position - pa, vertices[c].position - pa);
    // Swapping two corners flips the normal. For a (0,0,0), b (1,0,0), c (0,0,1) it is (0,-1,0),
    // so an upward facing swaps b and c. A dot product of zero keeps the given order.
    if (Dot(n, facing) < 0) std::swap(b, c);
    faces.insert(faces.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                               static_cast<std::uint32_t>(c)});
}

void Mesh::Triangle(int a, int b, int c) {
    // The sum serves as the mean, since only the sign of the dot product matters.
    Triangle(a, b, c, vertices[a].normal + vertices[b].normal + vertices[c].normal);
}

// The corners must run round the edge, because both triangles share the diagonal a-c.
void Mesh::Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Mesh::FlatQuad(const Vec3 (&corners)[4], Vec3 n, const double (&uv)[4][2],
                    std::uint32_t colour) {
    int index[4];
    // Each quad gets four vertices of its own, so its normal and uv never blend with a
    // neighbour's.
    for (int i = 0; i < 4; ++i) index[i] = Add({corners[i], n, uv[i][0], uv[i][1], colour});
    Triangle(index[0], index[1], index[2], n);
    Triangle(index[0], index[2], index[3], n);
}

void Mesh::Append(const Mesh& other) {
    // Taken before any vertex is added: with 10 vertices here, index 3 of other becomes 13.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& v : other.vertices) Add(v);
    for (std::uint32_t f : other.faces) faces.push_back(f + base);
}

int Model::TriangleCount() const {
    int n = 0;
    for (const Mesh& m : objects) n += m.TriangleCount();
    return n;
}

namespace {

// Six decimals, trailing zeros dropped, never "-0": the same value always gives the
// same text.
void Number(std::string& out, double value) {
    // Without this, -0.0000003 would print as -0.000000 and end up as "-0".
    if (std::fabs(value) < 5e-7) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    // The decimal point stops the trimming, so 100.000000 becomes "100." and then "100", while
    // 1.500000 becomes "1.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    out += s;
}

void Tuple(std::string& out, std::initializer_list<double> values) {
    out += '(';
    bool first = true;
    for (double v : values) {
        if (!first) out += ',';
        Number(out, v);
        first = false;
    }
    out += ')';
}

void Channel(std::string& out, const char* name, const Mesh& mesh,
             void (*write)(std::string&, const Vertex&)) {
    out += '<';
    out += name;
    out += '>';
    int column = 0;
    for (const Vertex& v : mesh.vertices) {
        write(out, v);
        if (++column % 8 == 0) out += '\n';
    }
    out += "</";
    out += name;
    out += ">\n";
}

}  // namespace

std::string FormatRdx(const Model& model) {
    std::string out;
    out += "<MODEL3D count=\"" + std::to_string(model.objects.size()) + "\">\n";
    for (const Mesh& mesh : model.objects) {
        // The name goes into a quoted attribute unescaped, so characters that would break the tag
        // are refused.
        if (mesh.name.find_first_of(" \">") != std::string::npos)
            throw std::runtime_error("object name not allowed: " + mesh.name);
        out += "<OBJECT vertex=\"" + std::to_string(mesh.vertices.size()) + "\" face=\"" +
               std::to_string(mesh.faces.size() / 3) + "\" name=\"" + mesh.name + "\">\n";
        Channel(out, "POSITION", mesh, [](std::string& o, const Vertex& v) {
            Tuple(o, {v.position.x, v.position.y, v.position.z});
        });
        // Weight and blend indices are the same for each vertex, whatever bones the model has.
        Channel(out, "WEIGHT", mesh, [](std::string& o, const Vertex&) { o += "(1)"; });
        Channel(out, "BLEND_INDEX", mesh, [](std::string& o, const Vertex&) { o += "(0,0)"; });
        Channel(out, "NORMAL", mesh, [](std::string& o, const Vertex& v) {
            Tuple(o, {v.normal.x, v.normal.y, v.normal.z});
        });
        Channel(out, "COLOR", mesh, [](std::string& o, const Vertex& v) {
            char text[16];
            std::snprintf(text, sizeof text, "(%08X)", static_cast<unsigned>(v.colour));
            o += text;
        });
        Channel(out, "UV", mesh, [](std::string& o, const Vertex& v) { Tuple(o, {v.u, v.v}); });
        out += "<FACE>";
        for (std::size_t i = 0; i < mesh.faces.size(); i += 3) {
            out += '(' + std::to_string(mesh.faces[i]) + ',' + std::to_string(mesh.faces[i + 1]) +
                   ',' + std::to_string(mesh.faces[i + 2]) + ')';
            if ((i / 3 + 1) % 8 == 0) out += '\n';
        }
        out += "</FACE>\n</OBJECT>\n";
    }
    out += "</MODEL3D>\n";
    // A model without bones gets no BONE_LIST element at all.
    if (!model.bones.empty()) {
        out += "<BONE_LIST count=\"" + std::to_string(model.bones.size()) + "\">\n";
        for (const Bone& b : model.bones) {
            if (b.name.find_first_of(" \">") != std::string::npos)
                throw std::runtime_error("bone name not allowed: " + b.name);
            out += "<BONE3D name=\"" + b.name + "\" x=\"";
            Number(out, b.position.x);
            out += "\" y=\"";
            Number(out, b.position.y);
            out += "\" z=\"";
            Number(out, b.position.z);
            out += "\" parent=\"" + std::to_string(b.parent) + "\"/>\n";
        }
        out += "</BONE_LIST>\n";
    }
    return out;
}

void WriteRdx(const std::string& path, const Model& model) {
    // Formatting comes before opening, so a refused name throws while an existing file is still
    // untouched.
    const std::string text = FormatRdx(model);
    // Binary mode keeps line ends as a single "\n" on Windows too.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // This also catches a failed open, since writing to an unopened stream sets its error state.
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::uint32_t Rgb(double r, double g, double b) {
    auto channel = [](double c) {
        // Clamping keeps a channel from spilling into its neighbour's bits; 0.5 gives 127.5,
        // rounded to 128.
        return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

std::uint32_t Grey(double level) {
    return Rgb(level, level, level);
}

double Shade(Vec3 normal, double ambient) {
    const Vec3 light = Normalized({-0.35, 0.85, -0.4});
    // Normals turned away from the light, or of zero length, get just the ambient level. With
    // ambient 0.62, straight up gives about 0.62 + 0.38 * 0.85 = 0.94.
    return std::min(1.0, ambient + (1.0 - ambient) * std::max(0.0, Dot(Normalized(normal), light)));
}

}  // namespace assetgen
