#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>
#include <variant>

// What lies behind JsonReader.h. A tree of our own, read by a parser of our own: Boost.JSON's tree copies every key and
// text and hashes every object, its fractions can be off in the last digit, so that a stored time would no longer equal
// itself, and its parser reads a text with an escape a byte at a time.

namespace json {

/// A value that borrows its texts and its children.
struct Node {
    struct Array : std::span<const Node> {};
    struct Object : std::span<const Node> {};

    /// Empty unless this is a member of an object.
    std::string_view key;
    std::variant<std::monostate, bool, std::int64_t, double, std::string_view, Array, Object> value;
};

/// The nodes of one JSON text. Their texts point into it, unless they held an escape.
class Tree {
public:
    /// Throws DecodingError.
    explicit Tree(std::string_view text);

    const Node &root() const { return m_root; }

    /// A long reply's lists of records are read in as many parts at most, each on a thread of its own.
    static constexpr size_t mostParts = 4;

    /// Whether its lists of records are long enough to be read in parts.
    bool isLong() const { return m_recentTexts != nullptr; }

    /// A text of the tree, or one of its keys, for the part of a list (below mostParts) that is being read on the
    /// calling thread. In a long reply, a short text that came shortly before in the same part is shared rather than
    /// made again: lists repeat the keys of maps, statuses and kinds in every element.
    QString text(std::string_view utf8, size_t part) const;

private:
    /// The short texts made last, in places chosen by their hashes.
    using RecentTexts = std::array<std::pair<std::string_view, QString>, 256>;

    std::pmr::monotonic_buffer_resource m_memory;
    Node m_root;
    std::unique_ptr<std::array<RecentTexts, mostParts>> m_recentTexts;
};

} // namespace json
