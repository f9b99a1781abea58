/*
 * Turns URL paths into checked segment lists, and those into storage keys. FromUrl takes a path
 * whole or not at all. Child and the public constructor check nothing, so whoever calls them must
 * pass segments that IsValidSegment accepts.
 */
#include "server/NodePath.h"

#include <algorithm>

namespace Quenbrook::Backend {

bool IsValidSegment(std::string_view segment) {
    if (segment.empty() || segment.size() > kMaxSegmentLength) {
        return false;
    }
    for (char c : segment) {
        // Plain byte ranges do not depend on the locale, and no byte of a multi-byte UTF-8 letter
        // falls inside them.
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

std::optional<NodePath> NodePath::FromUrl(std::string_view urlPath) {
    constexpr std::string_view kSuffix = ".json";
    if (!urlPath.starts_with('/') || !urlPath.ends_with(kSuffix)) {
        return std::nullopt;
    }
    // Both tests above passed, so the length is at least 6 and cannot underflow: "/a/b.json" has 9
    // characters and leaves 3, "a/b".
    std::string_view inner = urlPath.substr(1, urlPath.size() - 1 - kSuffix.size());
    std::vector<std::string> segments;
    if (inner.empty()) {
        return NodePath();
    }
    size_t start = 0;
    while (true) {
        const size_t slash = inner.find('/', start);
        const std::string_view segment =
            inner.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A doubled or trailing slash gives an empty segment and is refused here. Depth is tested
        // before adding, so 32 segments pass and a 33rd fails.
        if (!IsValidSegment(segment) || segments.size() == kMaxDepth) {
            return std::nullopt;
        }
        segments.emplace_back(segment);
        if (slash == std::string_view::npos) {
            return NodePath(std::move(segments));
        }
        start = slash + 1;
    }
}

std::string NodePath::Key() const {
    std::string key;
    for (const std::string& segment : m_segments) {
        if (!key.empty()) {
            key += '/';
        }
        key += segment;
    }
    return key;
}

NodePath NodePath::Child(const std::string& segment) const {
    std::vector<std::string> segments = m_segments;
    segments.push_back(segment);
    return NodePath(std::move(segments));
}

NodePath NodePath::Prefix(size_t count) const {
    // A count beyond the depth gives the whole path.
    return NodePath(std::vector<std::string>(
        m_segments.begin(), m_segments.begin() + static_cast<std::ptrdiff_t>(std::min(count, Depth()))));
}

} // namespace Quenbrook::Backend
