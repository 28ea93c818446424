#pragma once

#include <QString>

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace rl::json {

// Thrown inside a decoder and turned into one decoding error at its top: no partial results.
struct DecodeFailure {
    QString message;
};

// A value in a document and where it sits, so that a failure can name the key path.
class Node {
public:
    Node(simdjson::dom::element element, const Node* parent = nullptr, std::string_view key = {},
         std::int64_t index = -1)
        : m_element(element), m_parent(parent), m_key(key), m_index(index) {}

    QString path() const;
    [[noreturn]] void fail(const char* expected) const;

    simdjson::dom::object object() const;
    simdjson::dom::array array() const;
    QString text() const;
    std::string_view utf8() const; // valid while the parser's document is
    bool boolean() const;
    std::int64_t integer() const;
    double number() const;

    // Member `key`; absent when missing or null. With `snakeCase`, member names are read with
    // underscores removed and the following letter upper-cased before comparing.
    std::optional<Node> field(std::string_view key, bool snakeCase = false) const;
    Node required(std::string_view key, bool snakeCase = false) const;
    // One pass over the members that are not null: `f(key, Node)`. Cheaper than a lookup per key.
    template <typename F> void members(F&& f) const {
        for (const auto member : object()) {
            if (!member.value.is_null())
                f(member.key, Node(member.value, this, member.key));
        }
    }
    [[noreturn]] void missing(std::string_view key) const;
    Node element(simdjson::dom::element child, std::int64_t index) const {
        return Node(child, this, {}, index);
    }

private:
    simdjson::dom::element m_element;
    const Node* m_parent;
    std::string_view m_key;
    std::int64_t m_index;
};

// Parsers are reused: their buffers are large, and allocating them anew per document costs more
// than reading it. The parser goes back to the pool when the last holder lets go.
std::shared_ptr<simdjson::dom::parser> pooledParser();

// Parses bytes into `parser` and returns the root, or throws DecodeFailure.
simdjson::dom::element parse(simdjson::dom::parser& parser, std::string_view bytes);

// Calls `f(Node)` for every element of an optional list member.
template <typename F> void forEach(const std::optional<Node>& list, F&& f) {
    if (!list)
        return;
    std::int64_t index = 0;
    for (simdjson::dom::element child : list->array())
        f(list->element(child, index++));
}

template <typename T, typename F> std::optional<T> map(const std::optional<Node>& node, F&& f) {
    return node ? std::optional<T>(f(*node)) : std::nullopt;
}

} // namespace rl::json
