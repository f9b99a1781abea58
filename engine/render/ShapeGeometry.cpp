#include "engine/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quenbrook {

namespace {
constexpr float kPi = 3.14159265358979f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Angle clockwise from twelve o'clock, in [0, 2 pi).
float ClockAngle(Vec2 p) {
    float a = std::atan2(p.x, p.y);
    return a < 0 ? a + 2 * kPi : a;
}
Vec2 ClockDirection(float angle) {
    return {std::sin(angle), std::cos(angle)};
}
// Where a ray from the origin leaves a convex polygon around it.
std::optional<Vec2> RayExit(const std::vector<Vec2>& polygon, Vec2 direction) {
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = polygon[i];
        Vec2 edge = polygon[(i + 1) % n] - a;
        float denom = Cross(direction, edge);
        if (std::fabs(denom) < 1e-12f) {
            continue;
        }
        float t = Cross(a, edge) / denom;
        float s = Cross(a, direction) / denom;
        if (t > 0 && s >= -1e-5f && s <= 1 + 1e-5f) {
            return direction * t;
        }
    }
    return std::nullopt;
}
} // namespace

void ShapeMesh::AddFan(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) {
        return;
    }
    int base = static_cast<int>(points.size());
    points.insert(points.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

float ShapeMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = points[indices[i]], b = points[indices[i + 1]], c = points[indices[i + 2]];
        area += std::fabs(Cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

int CornerSegments(float radiusPixels) {
    if (radiusPixels <= 1.0f) {
        return 2;
    }
    float step = std::acos(std::max(0.0f, 1.0f - 0.25f / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil(kPi * 0.5f / step)), 2, 48);
}

void RoundedRectOutline(Vec2 half, float radius, int segmentsPerCorner, std::vector<Vec2>& out) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (radius <= 0.0f) {
        out.push_back({half.x, -half.y});
        out.push_back({half.x, half.y});
        out.push_back({-half.x, half.y});
        out.push_back({-half.x, -half.y});
        return;
    }
    segmentsPerCorner = std::max(segmentsPerCorner, 1);
    const Vec2 centres[4] = {{half.x - radius, half.y - radius},
                             {-half.x + radius, half.y - radius},
                             {-half.x + radius, -half.y + radius},
                             {half.x - radius, -half.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            float angle = (corner + static_cast<float>(i) / segmentsPerCorner) * kPi * 0.5f;
            Vec2 p{centres[corner].x + std::cos(angle) * radius,
                   centres[corner].y + std::sin(angle) * radius};
            // Where the straight sides have no length (a pill or a circle) the arcs meet in one point.
            if (out.empty() || (p - out.back()).Length() > 1e-4f * radius) {
                out.push_back(p);
            }
        }
    }
    if (out.size() > 1 && (out.front() - out.back()).Length() <= 1e-4f * radius) {
        out.pop_back();
    }
}

void ClipHalfPlane(const std::vector<Vec2>& polygon, Vec2 normal, float limit, std::vector<Vec2>& out) {
    out.clear();
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = polygon[i];
        Vec2 b = polygon[(i + 1) % n];
        float da = Dot(normal, a) - limit;
        float db = Dot(normal, b) - limit;
        if (da <= 0) {
            out.push_back(a);
        }
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            out.push_back(Lerp(a, b, da / (da - db)));
        }
    }
}

void FillShape(const std::vector<Vec2>& outline, Vec2 half, const FillSpec& fill, std::vector<Vec2>& out) {
    out.clear();
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.method == FillMethod::None || amount >= 1.0f) {
        out = outline;
        return;
    }
    if (amount <= 0.0f || outline.size() < 3) {
        return;
    }
    switch (fill.method) {
    case FillMethod::Horizontal:
        if (fill.reversed) {
            ClipHalfPlane(outline, {-1, 0}, -(half.x - 2 * half.x * amount), out);
        } else {
            ClipHalfPlane(outline, {1, 0}, -half.x + 2 * half.x * amount, out);
        }
        return;
    case FillMethod::Vertical:
        if (fill.reversed) {
            ClipHalfPlane(outline, {0, -1}, -(half.y - 2 * half.y * amount), out);
        } else {
            ClipHalfPlane(outline, {0, 1}, -half.y + 2 * half.y * amount, out);
        }
        return;
    case FillMethod::Radial360: {
        // The centre, then the outline from where the sweep starts to where it ends. Every
        // point of that polygon is seen from the centre, so it draws as a fan from there.
        float sweep = amount * 2 * kPi;
        auto start = RayExit(outline, ClockDirection(0));
        auto end = RayExit(outline, ClockDirection(sweep));
        if (!start || !end) {
            return;
        }
        // The outline runs counter-clockwise, so clockwise order is the reverse; begin at
        // the first point past twelve o'clock.
        size_t n = outline.size();
        size_t first = 0;
        float best = 2 * kPi + 1;
        for (size_t i = 0; i < n; ++i) {
            float a = ClockAngle(outline[i]);
            if (a < best) {
                best = a;
                first = i;
            }
        }
        out.push_back({0, 0});
        out.push_back(*start);
        constexpr float kEdge = 1e-5f;
        for (size_t k = 0; k < n; ++k) {
            Vec2 p = outline[(first + n - k) % n];
            float a = ClockAngle(p);
            if (a > kEdge && a < sweep - kEdge) {
                out.push_back(p);
            }
        }
        out.push_back(*end);
        if (fill.reversed) {
            // The outline is symmetric, so the counter-clockwise sweep is the mirror image.
            for (Vec2& p : out) {
                p.x = -p.x;
            }
        }
        return;
    }
    case FillMethod::None:
        break;
    }
}

} // namespace Quenbrook
