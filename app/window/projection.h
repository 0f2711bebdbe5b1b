#pragma once
// 3D transforms and the stage's perspective projection, for clips that carry a transform.
#include <optional>
#include <vector>

#include "app/window/letterbox.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace app::window {

/// Column-major, as a clip carries it: m[12], m[13], m[14] are the translation.
using Matrix3D = rt::Clip::Transform3D;

struct Point3 {
  double x = 0, y = 0, z = 0;
};

Matrix3D identity3D();
Matrix3D translation3D(double x, double y, double z = 0);
/// a·b: `b` is applied first.
Matrix3D multiply(const Matrix3D& a, const Matrix3D& b);
/// The point (x, y, 0) of a clip's plane through `m`.
Point3 transformPoint(const Matrix3D& m, double x, double y);

/// The distance from the eye to the stage's plane: half the stage's width over the tangent of
/// half the field of view.
double focalLength(const rt::Perspective& perspective);
/// A stage-space point seen through the perspective, on the stage's plane; nothing for a point
/// at or behind the eye. Points on the plane (z = 0) stay where they are; farther ones move
/// towards the projection centre.
std::optional<rt::Point> project(const rt::Perspective& perspective, Point3 p);

/// A w x h rectangle of a clip's plane cut into n x n cells, each corner projected on its own,
/// so that mapping a picture affinely over each triangle follows the perspective closely.
struct MeshVertex {
  float x, y;  ///< window pixels
  float u, v;  ///< 0..1 over the rectangle
};
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  ///< triangles; those touching a point behind the eye are left out
};
inline constexpr int kMeshCells = 12;
Mesh projectRect(const rt::Perspective& perspective, const Matrix3D& toStage, double x, double y, double w,
                 double h, const Letterbox& box, int cells = kMeshCells);

}  // namespace app::window
