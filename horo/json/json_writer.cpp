/*
 * Appends keys, symbols and texts to one growing buffer, of which the first size_ characters are
 * the JSON so far. Numbers and outside texts go through the library's serializer, which writes
 * back into the same buffer through Output. after_value_ carries the comma rule between calls: a
 * value sets it, a key clears it, and whatever comes next puts the comma first.
 */
#include "horo/json/json_writer.h"

#include <cassert>

namespace horo::json {

namespace {

// Keys and our own names are written without escaping: printable ASCII but the quote and
// the backslash, which JSON takes as they are.
[[maybe_unused]] bool needs_no_escape(std::string_view s) {
    // Bytes above 0x7f are refused whether char is signed (negative, so below 0x20) or unsigned
    // (above 0x7e).
    for (const char c : s)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    return true;
}

}  // namespace

class JsonWriter::Output : public nlohmann::detail::output_adapter_protocol<char> {
public:
    explicit Output(JsonWriter& w) : w_(w) {}
    void write_character(char c) override { w_.put(c); }
    void write_characters(const char* s, std::size_t n) override { w_.put({s, n}); }

private:
    JsonWriter& w_;
};

JsonWriter::JsonWriter()
    : buffer_(32768, '\0'),
      serializer_(std::make_shared<Output>(*this), ' ',
                  nlohmann::json::error_handler_t::replace) {}

// Doubles the space, or takes what is needed if that is more. Pointers from room are invalid
// afterwards.
void JsonWriter::grow(std::size_t n) { buffer_.resize(std::max(buffer_.size() * 2, size_ + n)); }

void JsonWriter::key(std::string_view k) {
    assert(!k.empty() && needs_no_escape(k));
    // Four more than the name: a possible comma, two quotes and the colon.
    char* p = room(k.size() + 4);
    if (after_value_) *p++ = ',';
    *p++ = '"';
    std::memcpy(p, k.data(), k.size());
    p += k.size();
    *p++ = '"';
    *p++ = ':';
    size_ = static_cast<std::size_t>(p - buffer_.data());
    after_value_ = false;
}

void JsonWriter::symbol(std::string_view name) {
    assert(needs_no_escape(name));
    char* p = room(name.size() + 3);
    if (after_value_) *p++ = ',';
    *p++ = '"';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = '"';
    size_ = static_cast<std::size_t>(p - buffer_.data());
    after_value_ = true;
}

void JsonWriter::text(std::string_view s) {
    comma();
    serializer_.dump(nlohmann::json(std::string(s)), false, false, 0);
    after_value_ = true;
}

void JsonWriter::null() {
    comma();
    put(std::string_view("null"));
    after_value_ = true;
}

}  // namespace horo::json
