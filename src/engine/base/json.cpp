/*
 * Turns JSON text and BSON bytes into a Json tree and back, giving failures as an error text. Both
 * readers send the library's parser events to a BoundedTreeBuilder, which builds the tree itself
 * so that it can stop at the depth limit, and Finish turns the outcome into a JsonResult.
 * ParseJson tracks the read position with a CountingIterator, while ReadBson first has a
 * BsonChecker walk the input. The writers call the library directly.
 */
#include "engine/base/json.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <utility>

namespace Mitosa {
namespace {

/// A character iterator that remembers how far the parser has read, so that a refusal can name its offset.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** furthest) : _at(at), _furthest(furthest) {}

    reference operator*() const { return *_at; }
    // Copies share _furthest, so the position reaches ParseJson even though the parser works on
    // its own copy. After the character at offset 4 is read, it points to offset 5.
    CountingIterator& operator++() {
        *_furthest = ++_at;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return _at == other._at; }

private:
    const char* _at;
    const char** _furthest;
};

/// Builds the tree from the parser's events and stops at `kMaxJsonDepth`. The stack holds the open containers: only
/// the innermost one grows, so the pointers to those around it stay valid.
class BoundedTreeBuilder {
public:
    using Offset = std::function<std::size_t()>;

    BoundedTreeBuilder(Json& root, Offset offset) : _root(root), _offset(std::move(offset)) {}

    const std::string& Error() const { return _error; }

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const std::string& /*text*/) { return Put(value) != nullptr; }
    bool string(std::string& value) { return Put(std::move(value)) != nullptr; }
    bool binary(Json::binary_t& value) { return Put(Json::binary_t(std::move(value))) != nullptr; }
    bool start_object(std::size_t /*size*/) { return Open(Json::object()); }
    bool start_array(std::size_t /*size*/) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // The name is held until the value's event arrives; Put uses it before a nested object can
    // overwrite it.
    bool key(std::string& name) {
        _key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const nlohmann::detail::exception& error) {
        std::string_view what = error.what();
        // Drops the library's bracketed exception id at the front, so that only the description is
        // left.
        if (const auto end = what.find("] "); what.starts_with('[') && end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
        // The library counts the characters read, the offending one included.
        _error = fmt::format("Damaged input at offset {}: {}", position > 0 ? position - 1 : 0, what);
        return false;
    }

private:
    // Stores the value at the root, at the end of the innermost array, or under _key in the
    // innermost object, and returns where it now lives, which Open needs for its stack. A repeated
    // key overwrites the earlier value, so {"a":1,"a":2} gives 2 for "a".
    Json* Put(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Json& parent = *_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[_key];
        slot = std::move(value);
        return &slot;
    }

    bool Open(Json container) {
        // Checked before the container is stored. With 64 open, the next is refused: 65 opening
        // brackets in a row fail at offset 64.
        if (_open.size() >= kMaxJsonDepth) {
            _error = fmt::format("Input nested deeper than {} levels at offset {}", kMaxJsonDepth, _offset());
            return false;
        }
        _open.push_back(Put(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    Json& _root;
    Offset _offset;
    std::vector<Json*> _open;
    std::string _key;
    std::string _error;
};

// The tree is handed over only after a complete parse without an error, so a half-built one is
// dropped. The general text covers a stop that left no message, since an empty Error would count
// as success.
JsonResult Finish(Json value, const BoundedTreeBuilder& builder, bool completed) {
    if (completed && builder.Error().empty()) return {std::move(value), {}};
    return {nullptr, builder.Error().empty() ? std::string("Damaged input") : builder.Error()};
}

// BSON element types that the library reads.
constexpr std::uint8_t kBsonDouble = 0x01;
constexpr std::uint8_t kBsonString = 0x02;
constexpr std::uint8_t kBsonDocument = 0x03;
constexpr std::uint8_t kBsonArray = 0x04;
constexpr std::uint8_t kBsonBinary = 0x05;
constexpr std::uint8_t kBsonBool = 0x08;
constexpr std::uint8_t kBsonNull = 0x0A;
constexpr std::uint8_t kBsonInt32 = 0x10;
constexpr std::uint8_t kBsonInt64 = 0x12;
constexpr std::size_t kSmallestBsonDocument = 5;  // its length and the closing zero

/// Walks a BSON document before the library sees it, since the library trusts the lengths that it reads.
class BsonChecker {
public:
    explicit BsonChecker(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    /// An error text, or empty when the bytes are one sound document and nothing else.
    std::string Check() {
        const std::optional<std::size_t> size = Document(0, _bytes.size(), 1);
        if (!size) return _error;
        if (*size != _bytes.size()) {
            return fmt::format("Damaged BSON at offset {}: {} bytes after the document", *size, _bytes.size() - *size);
        }
        return {};
    }

private:
    /// The size of the document at `at`, which must end by `limit`.
    std::optional<std::size_t> Document(std::size_t at, std::size_t limit, std::size_t depth) {
        // The top document has depth 1, so this refuses level 65, the same limit as in Open.
        if (depth > kMaxJsonDepth) return Fail(at, fmt::format("nested deeper than {} levels", kMaxJsonDepth));
        const std::optional<std::int32_t> declared = Int32(at, limit);
        if (!declared) return Fail(at, "document length cut off");
        // The lower bound also catches negative lengths before the cast would turn them into huge
        // ones. The length counts itself and the closing zero: 05 00 00 00 00 is an empty
        // document, for which the loop below does not run.
        if (*declared < static_cast<std::int32_t>(kSmallestBsonDocument) ||
            static_cast<std::size_t>(*declared) > limit - at) {
            return Fail(at, fmt::format("document length {} does not fit in the {} bytes left", *declared, limit - at));
        }
        const std::size_t size = static_cast<std::size_t>(*declared);
        const std::size_t end = at + size - 1;
        if (_bytes[end] != 0) return Fail(end, "document does not end with a zero byte");
        std::size_t position = at + 4;
        while (position < end) {
            const std::uint8_t type = _bytes[position++];
            const std::optional<std::size_t> valueAt = AfterName(position, end);
            if (!valueAt) return Fail(position, "element name not closed");
            const std::optional<std::size_t> next = Value(type, *valueAt, end, depth);
            if (!next) return std::nullopt;
            // Value does not go past its limit, so the walk ends exactly on the closing zero.
            position = *next;
        }
        return size;
    }

    /// Where the value of the element whose type was at `at - 1` ends.
    std::optional<std::size_t> Value(std::uint8_t type, std::size_t at, std::size_t limit, std::size_t depth) {
        const auto fixed = [&](std::size_t length) -> std::optional<std::size_t> {
            if (length > limit - at) return Fail(at, "value cut off");
            return at + length;
        };
        switch (type) {
            case kBsonNull:
                return at;
            case kBsonBool:
                return fixed(1);
            case kBsonInt32:
                return fixed(4);
            case kBsonDouble:
            case kBsonInt64:
                return fixed(8);
            case kBsonString: {
                const std::optional<std::int32_t> length = Int32(at, limit);
                // The length includes the closing zero, so 1 is the least, and "ab" has 3 and
                // takes 7 bytes with the length field. Int32 has proved that four bytes are there
                // before limit - at - 4 is computed, so that cannot wrap.
                if (!length || *length < 1 || static_cast<std::size_t>(*length) > limit - at - 4) {
                    return Fail(at, "string length does not fit in the document");
                }
                const std::size_t end = at + 4 + static_cast<std::size_t>(*length);
                if (_bytes[end - 1] != 0) return Fail(end - 1, "string does not end with a zero byte");
                return end;
            }
            case kBsonBinary: {
                const std::optional<std::int32_t> length = Int32(at, limit);
                // Unlike a string's, this length leaves out one byte, the subtype between the
                // length and the data: 3 bytes of data take 4 + 1 + 3 = 8.
                if (!length || *length < 0 || static_cast<std::size_t>(*length) + 1 > limit - at - 4) {
                    return Fail(at, "binary length does not fit in the document");
                }
                return at + 5 + static_cast<std::size_t>(*length);
            }
            case kBsonDocument:
            case kBsonArray: {
                // An array has the layout of a document. The nested one must end before the outer
                // closing zero, as limit is the outer end.
                const std::optional<std::size_t> size = Document(at, limit, depth + 1);
                if (!size) return std::nullopt;
                return at + *size;
            }
            default:
                return Fail(at - 1, fmt::format("unknown element type 0x{:02X}", type));
        }
    }

    std::optional<std::size_t> AfterName(std::size_t at, std::size_t limit) const {
        // Searches only up to limit, so an unclosed name cannot run on into the bytes of an outer
        // document.
        for (std::size_t i = at; i < limit; ++i) {
            if (_bytes[i] == 0) return i + 1;
        }
        return std::nullopt;
    }

    std::optional<std::int32_t> Int32(std::size_t at, std::size_t limit) const {
        if (limit < at || limit - at < 4) return std::nullopt;
        std::uint32_t value = 0;
        // Least significant byte first: 05 01 00 00 gives 5 + 256 = 261.
        for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(_bytes[at + i]) << (8 * i);
        return static_cast<std::int32_t>(value);
    }

    // Returns nullopt so that a check can record the error and leave in one statement.
    std::nullopt_t Fail(std::size_t at, std::string_view what) {
        _error = fmt::format("Damaged BSON at offset {}: {}", at, what);
        return std::nullopt;
    }

    std::span<const std::uint8_t> _bytes;
    std::string _error;
};

}  // namespace

JsonResult ParseJson(std::string_view text) {
    const char* furthest = text.data();
    Json value;
    // furthest is one past the last character read, hence the - 1; before the first read that
    // gives -1, which max raises to 0 ahead of the unsigned cast.
    BoundedTreeBuilder builder(value,
                               [&] { return static_cast<std::size_t>(std::max(furthest - text.data() - 1, 0L)); });
    try {
        const bool completed = Json::sax_parse(CountingIterator(text.data(), &furthest),
                                               CountingIterator(text.data() + text.size(), &furthest), &builder);
        return Finish(std::move(value), builder, completed);
    } catch (const std::exception& error) {
        return {nullptr, fmt::format("Damaged input: {}", error.what())};
    }
}

std::string DumpJson(const Json& value, int indent) {
    // The false leaves non-ASCII characters as UTF-8 instead of escaping them.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonResult ReadBson(std::span<const std::uint8_t> bytes) {
    if (std::string error = BsonChecker(bytes).Check(); !error.empty()) return {nullptr, std::move(error)};
    Json value;
    // The checker has already refused input that is too deep, so the builder does not come to ask
    // for this offset.
    BoundedTreeBuilder builder(value, [] { return std::size_t{0}; });
    try {
        const bool completed =
            Json::sax_parse(bytes.begin(), bytes.end(), &builder, Json::input_format_t::bson, /*strict=*/true);
        return Finish(std::move(value), builder, completed);
    } catch (const std::exception& error) {
        return {nullptr, fmt::format("Damaged BSON: {}", error.what())};
    }
}

BsonResult WriteBson(const Json& value) {
    try {
        // to_bson throws on what BSON cannot hold; the caller then gets the reason and no bytes.
        return {Json::to_bson(value), {}};
    } catch (const std::exception& error) {
        return {{}, fmt::format("Cannot write BSON: {}", error.what())};
    }
}

}  // namespace Mitosa
