#include "feeds/jsonreader.h"

#include <QStringList>

#include <cmath>
#include <mutex>
#include <vector>

namespace rl::json {

namespace {

using simdjson::dom::element_type;

const char* typeName(element_type type) {
    switch (type) {
    case element_type::ARRAY:
        return "a list";
    case element_type::OBJECT:
        return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
        return "a number";
    case element_type::STRING:
        return "text";
    case element_type::BOOL:
        return "a boolean";
    case element_type::NULL_VALUE:
        return "null";
    }
    return "an unknown value";
}

bool keyMatches(std::string_view name, std::string_view key, bool snakeCase) {
    if (!snakeCase)
        return name == key;
    // Compare as if `name` had been converted from snake case to camel case.
    std::size_t k = 0;
    bool upperNext = false;
    for (char c : name) {
        if (c == '_') {
            upperNext = true;
            continue;
        }
        const char expected = upperNext && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        upperNext = false;
        if (k >= key.size() || key[k] != expected)
            return false;
        ++k;
    }
    return k == key.size();
}

} // namespace

QString Node::path() const {
    QStringList parts;
    for (const Node* node = this; node && node->m_parent; node = node->m_parent) {
        if (node->m_index >= 0)
            parts.prepend(u'[' + QString::number(node->m_index) + u']');
        else
            parts.prepend(u'.' + QString::fromUtf8(node->m_key.data(), node->m_key.size()));
    }
    const QString joined = parts.join(QString());
    return joined.isEmpty() ? QStringLiteral("the root")
                            : (joined.startsWith(u'.') ? joined.mid(1) : joined);
}

void Node::fail(const char* expected) const {
    throw DecodeFailure{path() + QStringLiteral(": expected ") + QString::fromLatin1(expected) +
                        QStringLiteral(", found ") +
                        QString::fromLatin1(typeName(m_element.type()))};
}

simdjson::dom::object Node::object() const {
    simdjson::dom::object value;
    if (m_element.get_object().get(value) != simdjson::SUCCESS)
        fail("an object");
    return value;
}

simdjson::dom::array Node::array() const {
    simdjson::dom::array value;
    if (m_element.get_array().get(value) != simdjson::SUCCESS)
        fail("a list");
    return value;
}

std::string_view Node::utf8() const {
    std::string_view value;
    if (m_element.get_string().get(value) != simdjson::SUCCESS)
        fail("text");
    return value;
}

std::shared_ptr<simdjson::dom::parser> pooledParser() {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<simdjson::dom::parser>> pool;
    std::unique_ptr<simdjson::dom::parser> parser;
    {
        std::lock_guard lock(mutex);
        if (!pool.empty()) {
            parser = std::move(pool.back());
            pool.pop_back();
        }
    }
    if (!parser)
        parser = std::make_unique<simdjson::dom::parser>();
    return std::shared_ptr<simdjson::dom::parser>(parser.release(), [](simdjson::dom::parser* p) {
        std::lock_guard lock(mutex);
        if (pool.size() < 4)
            pool.emplace_back(p);
        else
            delete p;
    });
}

QString Node::text() const {
    std::string_view value;
    if (m_element.get_string().get(value) != simdjson::SUCCESS)
        fail("text");
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

bool Node::boolean() const {
    bool value = false;
    if (m_element.get_bool().get(value) != simdjson::SUCCESS)
        fail("a boolean");
    return value;
}

std::int64_t Node::integer() const {
    switch (m_element.type()) {
    case element_type::INT64:
        return m_element.get_int64().value_unsafe();
    case element_type::UINT64:
        fail("an integer within 64 bits");
    case element_type::DOUBLE: {
        // Whole numbers written with a fraction part ("1.0") are still integers.
        const double value = m_element.get_double().value_unsafe();
        if (std::trunc(value) == value && value >= -9.2e18 && value <= 9.2e18)
            return std::int64_t(value);
        fail("an integer");
    }
    default:
        fail("an integer");
    }
}

double Node::number() const {
    switch (m_element.type()) {
    case element_type::INT64:
        return double(m_element.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(m_element.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return m_element.get_double().value_unsafe();
    default:
        fail("a number");
    }
}

std::optional<Node> Node::field(std::string_view key, bool snakeCase) const {
    for (const auto member : object()) {
        if (keyMatches(member.key, key, snakeCase)) {
            if (member.value.is_null())
                return std::nullopt;
            return Node(member.value, this, key);
        }
    }
    return std::nullopt;
}

Node Node::required(std::string_view key, bool snakeCase) const {
    if (auto node = field(key, snakeCase))
        return *node;
    missing(key);
}

void Node::missing(std::string_view key) const {
    throw DecodeFailure{path() + QStringLiteral(": missing \"") +
                        QString::fromUtf8(key.data(), qsizetype(key.size())) + u'"'};
}

simdjson::dom::element parse(simdjson::dom::parser& parser, std::string_view bytes) {
    if (bytes.empty())
        throw DecodeFailure{QStringLiteral("not valid JSON (empty document)")};
    simdjson::dom::element root;
    if (const auto error = parser.parse(bytes.data(), bytes.size()).get(root);
        error != simdjson::SUCCESS) {
        throw DecodeFailure{QStringLiteral("not valid JSON (") +
                            QString::fromLatin1(simdjson::error_message(error)) + u')'};
    }
    return root;
}

} // namespace rl::json
