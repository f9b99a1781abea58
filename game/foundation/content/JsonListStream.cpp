#include "game/foundation/content/JsonListStream.h"

#include <vector>

#include "engine/assets/JsonFields.h"

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

// The SAX events of one document. Depth 0 is outside everything, 1 inside the top object, 2 inside
// the streamed list; deeper values either build the current element or are skipped.
class ListSax {
public:
    ListSax(const std::string& key, const JsonListStream::Each& each) : m_key(key), m_each(each) {}

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(Json(value)); }
    bool string(Json::string_t& value) { return Value(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return Value(Json()); }
    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        if (m_building) {
            m_pendingKey = std::move(name);
        } else if (m_depth == 1 && m_skipDepth == 0) {
            m_topKey = std::move(name);
        }
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    JsonListStream::Result Finish() const {
        if (!m_topType.empty()) {
            return {JsonListStream::Outcome::NotAnObject, m_topType};
        }
        return {m_sawList ? JsonListStream::Outcome::Read : JsonListStream::Outcome::NoList, {}};
    }

private:
    bool InList() const { return m_depth == 2 && m_inList; }

    // A container starts: the top object, the list, an element or a part of one, or skipped.
    bool Open(Json container) {
        if (m_building) {
            m_stack.push_back(Attach(std::move(container)));
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        if (m_depth == 0) {
            if (!container.is_object()) {
                m_topType = JsonFields::TypeName(container);
                m_skipDepth = 1;
                return true;
            }
            m_depth = 1;
            return true;
        }
        if (m_depth == 1) {
            if (m_topKey == m_key && container.is_array()) {
                m_inList = m_sawList = true;
                m_depth = 2;
            } else {
                m_skipDepth = 1;
            }
            return true;
        }
        // An element of the list that is a container: built until it closes.
        m_element = std::move(container);
        m_stack.assign(1, &m_element);
        m_building = true;
        return true;
    }

    bool Close() {
        if (m_building) {
            m_stack.pop_back();
            if (m_stack.empty()) {
                m_building = false;
                Hand();
            }
            return true;
        }
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (InList()) {
            m_inList = false;
            m_depth = 1;
        } else if (m_depth == 1) {
            m_depth = 0;
        }
        return true;
    }

    bool Value(Json value) {
        if (m_building) {
            Attach(std::move(value));
        } else if (m_skipDepth > 0) {
            // inside something skipped
        } else if (m_depth == 0) {
            m_topType = JsonFields::TypeName(value);
        } else if (InList()) {
            m_element = std::move(value);
            Hand();
        }
        return true;
    }

    // Puts a value into the container being built; returns where it now lives.
    Json* Attach(Json value) {
        Json& parent = *m_stack.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[m_pendingKey];
        slot = std::move(value);
        return &slot;
    }

    void Hand() {
        m_each(m_element, m_index++);
        m_element = Json();
    }

    const std::string& m_key;
    const JsonListStream::Each& m_each;
    int m_depth = 0;
    int m_skipDepth = 0;
    bool m_inList = false;
    bool m_sawList = false;
    bool m_building = false;
    std::string m_topKey;
    std::string m_topType;
    std::string m_pendingKey;
    Json m_element;
    std::vector<Json*> m_stack;
    size_t m_index = 0;
};

} // namespace

JsonListStream::Result JsonListStream::Read(std::span<const uint8_t> text, const std::string& key,
                                            const Each& each) {
    ListSax sax(key, each);
    const auto* begin = reinterpret_cast<const char*>(text.data());
    if (!Json::sax_parse(begin, begin + text.size(), &sax)) {
        return {Outcome::NotJson, {}};
    }
    return sax.Finish();
}

} // namespace Quenbrook
