#pragma once
// Builders of the game's models, one function per RDX file.

#include "tools/assetgen/rdx_writer.h"

namespace assetgen {

Model BuildBoard();       // new_map
Model BuildBall();        // ball
Model BuildBat();         // bat
Model BuildBasket();      // basket
Model BuildBase();        // base
Model BuildAuditorium();  // auditorium
Model BuildDome();        // dome
Model BuildRange();       // range
Model BuildPitcher();     // pitch
Model BuildRunner();      // putup
Model BuildFloor();       // floor
Model BuildTitleModel();  // titlemodel

constexpr double kPi = 3.14159265358979323846;

// A u-v rectangle of a picture: u0..u1 left to right, v0..v1 top to bottom.
struct UvRect {
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Adds the faces of the box lo..hi selected by mask (bit k for face k: +x, -x, +y, -y,
// +z, -z), each mapped onto uv(face) as seen from outside the face, the top of the
// picture towards +y (towards +z on the +y face, with +x to the right), shaded by its
// normal.
template <typename UvOf>
void AddBox(Mesh& mesh, Vec3 lo, Vec3 hi, unsigned mask, UvOf uv) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        if (!(mask & (1u << f))) continue;
        const Vec3 n = normals[f];
        // Corners in picture order: top-left, top-right, bottom-right, bottom-left, as seen
        // from outside the face.
        Vec3 c[4];
        switch (f) {
            case 0:
                c[0] = {hi.x, hi.y, lo.z};
                c[1] = {hi.x, hi.y, hi.z};
                c[2] = {hi.x, lo.y, hi.z};
                c[3] = {hi.x, lo.y, lo.z};
                break;
            case 1:
                c[0] = {lo.x, hi.y, hi.z};
                c[1] = {lo.x, hi.y, lo.z};
                c[2] = {lo.x, lo.y, lo.z};
                c[3] = {lo.x, lo.y, hi.z};
                break;
            case 2:
                c[0] = {lo.x, hi.y, hi.z};
                c[1] = {hi.x, hi.y, hi.z};
                c[2] = {hi.x, hi.y, lo.z};
                c[3] = {lo.x, hi.y, lo.z};
                break;
            case 3:
                c[0] = {lo.x, lo.y, lo.z};
                c[1] = {hi.x, lo.y, lo.z};
                c[2] = {hi.x, lo.y, hi.z};
                c[3] = {lo.x, lo.y, hi.z};
                break;
            case 4:
                c[0] = {hi.x, hi.y, hi.z};
                c[1] = {lo.x, hi.y, hi.z};
                c[2] = {lo.x, lo.y, hi.z};
                c[3] = {hi.x, lo.y, hi.z};
                break;
            default:
                c[0] = {lo.x, hi.y, lo.z};
                c[1] = {hi.x, hi.y, lo.z};
                c[2] = {hi.x, lo.y, lo.z};
                c[3] = {lo.x, lo.y, lo.z};
                break;
        }
        const UvRect r = uv(f);
        const double corners[4][2] = {{r.u0, r.v0}, {r.u1, r.v0}, {r.u1, r.v1}, {r.u0, r.v1}};
        mesh.FlatQuad(c, n, corners, Grey(Shade(n)));
    }
}

}  // namespace assetgen
