#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::Backend {

// Paths and bodies from outside are held to these before anything reaches storage: a segment
// can never carry a "/", a dot or a wildcard of any query language, and nothing nests without end.
inline constexpr size_t kMaxSegmentLength = 128;
inline constexpr size_t kMaxDepth = 32;

// 1 to 128 of [A-Za-z0-9_-].
bool IsValidSegment(std::string_view segment);

// A place in the tree: no segments is the root. Its key, the segments joined by "/", is what the
// engines store; "" is the root's key.
class NodePath {
public:
    NodePath() = default;
    explicit NodePath(std::vector<std::string> segments) : m_segments(std::move(segments)) {}

    // "/a/b.json" -> a/b; "/.json" -> the root. None when a segment breaks the rule or the path is
    // deeper than kMaxDepth.
    static std::optional<NodePath> FromUrl(std::string_view urlPath);

    const std::vector<std::string>& Segments() const { return m_segments; }
    size_t Depth() const { return m_segments.size(); }
    bool IsRoot() const { return m_segments.empty(); }
    std::string Key() const;
    NodePath Child(const std::string& segment) const;
    // The first `count` segments.
    NodePath Prefix(size_t count) const;

    // Every key strictly below this node lies in [SubtreeLower, SubtreeUpper): "/" sorts right
    // before "0" and no segment holds either, so byte order keeps a subtree together.
    std::string SubtreeLower() const { return IsRoot() ? std::string() : Key() + "/"; }
    std::string SubtreeUpper() const { return IsRoot() ? std::string("\x7f") : Key() + "0"; }

    friend bool operator==(const NodePath&, const NodePath&) = default;

private:
    std::vector<std::string> m_segments;
};

} // namespace Quenbrook::Backend
