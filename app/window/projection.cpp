/*
 * Carries points from a clip's plane to window pixels. A 4x4 matrix takes them into the stage's 3D
 * space, project scales them by depth onto the stage's plane, and the letterbox takes them to the
 * window. projectRect runs that chain over a grid of corners and joins them into triangles.
 */
#include "app/window/projection.h"

#include <cmath>
#include <numbers>

namespace app::window {

Matrix3D identity3D() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix3D translation3D(double x, double y, double z) {
  Matrix3D m = identity3D();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Matrix3D multiply(const Matrix3D& a, const Matrix3D& b) {
  Matrix3D r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = s;
    }
  return r;
}

Point3 transformPoint(const Matrix3D& m, double x, double y) {
  // z is 0 in the clip's plane, so the third column, m[8] to m[11], drops out.
  double w = m[3] * x + m[7] * y + m[15];
  if (w == 0) w = 1;
  return {(m[0] * x + m[4] * y + m[12]) / w, (m[1] * x + m[5] * y + m[13]) / w, (m[2] * x + m[6] * y + m[14]) / w};
}

double focalLength(const rt::Perspective& perspective) {
  // Half the angle, in radians: 90 degrees gives pi / 4, whose tangent is 1, and so a distance of
  // half the stage's width.
  double half = perspective.fieldOfView * std::numbers::pi / 360.0;
  return rt::Stage::kWidth / 2 / std::tan(half);
}

std::optional<rt::Point> project(const rt::Perspective& perspective, Point3 p) {
  double f = focalLength(perspective);
  double depth = f + p.z;
  // The bound stays above zero, which keeps k finite close to the eye. For f = 500, a point at z =
  // 500 has k = 0.5 and lands halfway to the centre.
  if (depth <= f * 1e-6) return std::nullopt;
  double k = f / depth;
  const rt::Point& c = perspective.centre;
  return rt::Point{c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k};
}

Mesh projectRect(const rt::Perspective& perspective, const Matrix3D& toStage, double x, double y, double w,
                 double h, const Letterbox& box, int cells) {
  Mesh mesh;
  int n = cells < 1 ? 1 : cells;
  std::vector<bool> seen;
  mesh.vertices.reserve(static_cast<std::size_t>((n + 1) * (n + 1)));
  seen.reserve(mesh.vertices.capacity());
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      double u = static_cast<double>(i) / n, v = static_cast<double>(j) / n;
      auto p = project(perspective, transformPoint(toStage, x + u * w, y + v * h));
      // A corner that cannot be projected still gets a vertex, so that at(i, j) keeps finding the
      // others; `seen` keeps its cells out of the triangles.
      rt::Point s = p ? box.toWindow(*p) : rt::Point{};
      mesh.vertices.push_back({static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(u),
                               static_cast<float>(v)});
      seen.push_back(p.has_value());
    }
  auto at = [n](int i, int j) { return j * (n + 1) + i; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      int a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
      if (!seen[a] || !seen[b] || !seen[c] || !seen[d]) continue;
      mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
    }
  return mesh;
}

}  // namespace app::window
