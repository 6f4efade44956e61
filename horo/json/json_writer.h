// JsonWriter: one JSON text written front to back, without building a document first.
// A person's line has some 1,300 values; building them as a document of nodes and maps
// cost twenty times the whole sheet, so the line is written as it is walked. The library
// (nlohmann-json) still writes every number and every text from outside (escaped, invalid
// UTF-8 replaced); the writer adds only the punctuation and the keys, names and dates of
// our own making, which are plain ASCII.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace horo::json {

class JsonWriter {
public:
    JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Starts a new text; the space of the last one is kept.
    void clear() {
        size_ = 0;
        after_value_ = false;
    }
    std::string_view text() const { return {buffer_.data(), size_}; }
    // Ends a line; another text may follow in the same writer.
    void end_line() {
        put('\n');
        after_value_ = false;
    }

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }

    // A key of the next value: one of our own names.
    void key(std::string_view k);
    // A string of our own making that needs no escaping (SURY, MESHA, 1950-01-26, 09:15),
    // written as it stands.
    void symbol(std::string_view name);
    // A text from outside: the name typed, a file name, a reason quoting a field.
    void text(std::string_view s);
    void null();

    template <class T>
        requires std::integral<T> || std::floating_point<T>
    void value(T v) {
        comma();
        if constexpr (std::same_as<T, bool>)
            put(v ? std::string_view("true") : std::string_view("false"));
        else if constexpr (std::integral<T>)
            serializer_.dump(nlohmann::json(static_cast<std::int64_t>(v)), false, false, 0);
        else
            serializer_.dump(nlohmann::json(static_cast<double>(v)), false, false, 0);
        after_value_ = true;
    }

    // key(k) then the value.
    template <class T>
    void field(std::string_view k, T v) {
        key(k);
        value(v);
    }
    void symbol_field(std::string_view k, std::string_view name) {
        key(k);
        symbol(name);
    }
    void text_field(std::string_view k, std::string_view s) {
        key(k);
        text(s);
    }

private:
    // Where the library's serializer writes: the end of this writer's text.
    class Output;

    void open(char c) {
        comma();
        put(c);
        after_value_ = false;
    }
    void close(char c) {
        put(c);
        after_value_ = true;
    }
    // A separating comma when a value came before at this level.
    void comma() {
        if (after_value_) put(',');
    }
    // Room for n more characters at the end.
    char* room(std::size_t n) {
        if (size_ + n > buffer_.size()) grow(n);
        return buffer_.data() + size_;
    }
    void grow(std::size_t n);
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    void put(std::string_view s) {
        std::memcpy(room(s.size()), s.data(), s.size());
        size_ += s.size();
    }

    std::string buffer_;     // its size is the space; the text is the first size_ characters
    std::size_t size_ = 0;
    bool after_value_ = false;
    nlohmann::detail::serializer<nlohmann::json> serializer_;
};

}  // namespace horo::json
