#pragma once

#include <QString>

#include <simdjson.h>

#include <cstdint>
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
    bool boolean() const;
    std::int64_t integer() const;
    double number() const;

    // Member `key`; absent when missing or null. With `snakeCase`, member names are read with
    // underscores removed and the following letter upper-cased before comparing.
    std::optional<Node> field(std::string_view key, bool snakeCase = false) const;
    Node required(std::string_view key, bool snakeCase = false) const;
    Node element(simdjson::dom::element child, std::int64_t index) const {
        return Node(child, this, {}, index);
    }

private:
    simdjson::dom::element m_element;
    const Node* m_parent;
    std::string_view m_key;
    std::int64_t m_index;
};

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
