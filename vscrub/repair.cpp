// Detection and repair of DH2, in memory and in program files: the memory scan, the test of a
// file and the question, the closing texts. The rebuild is in rebuild.cpp.
//
// Not built: the guard against tracing that the DOS program installed at start (it kept a
// debugger from stepping through the code); a debugger guard has no place on a user's POSIX
// machine.
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "vscrub/names.h"
#include "vscrub/repair.h"
#include "vscrub/virus.h"

namespace {

// Scan codes of the answers.
constexpr std::uint8_t scan_y = 0x15;
constexpr std::uint8_t scan_a = 0x1E;
constexpr std::uint8_t scan_n = 0x31;

constexpr char bell = '\a';

// Texts written with DOS function 09h end in '$'.
constexpr char scanning_memory_text[] = "\r\nScanning Memory for DH2 ...$";
constexpr char found_in_memory_text[] = "\r\n\aFound the DH2 virus active in memory\r\n$";
constexpr char disabling_text[] = "\r\nDisabling the virus from any activities...$";
constexpr char left_in_memory_text[] = "\r\nReport only: the virus is left as it is$";
constexpr char question_text[] = " Disinfect ? (Y)es, (N)o, (A)ll $";
constexpr char infected_text[] = " ... Infected$";

// Closing texts, held scrambled: a 16-bit length, then that many bytes, each combined with the
// key by exclusive-or; the zero byte at the end ends the text. Each fits one line of 80.
constexpr std::uint8_t closing_key = 0xA7;
constexpr char closing_text_0[] =
    "  vscrub finds DH2 by its body at the end of a program and puts it back.\r\n";
constexpr char closing_text_1[] =
    "  Keep clean copies of your programs; scan again after restoring a backup.\r\n";

template <std::size_t N, std::size_t M>
void scramble(const char (&text)[N], std::uint8_t (&record)[M]) {
    static_assert(N + 2 <= M, "closing text too long for its record");
    record[0] = static_cast<std::uint8_t>(N & 0xFF);
    record[1] = static_cast<std::uint8_t>(N >> 8);
    for (std::size_t i = 0; i < N; ++i)
        record[i + 2] = static_cast<std::uint8_t>(text[i] ^ closing_key);
}

void write_path(const char* path) {
    for (const char c : shown_name(path)) dos::fast_write_char(c);
}

}  // namespace

repair_module::repair_module() {
    scramble(closing_text_0, closing_records_[0]);
    scramble(closing_text_1, closing_records_[1]);
}

// ---------------------------------------------------------------------------------------------
// Memory.

// The segment of the resident virus, or 0 when none is found.
std::uint16_t repair_module::find_resident_virus() const {
    const std::uint16_t first_word =
        static_cast<std::uint16_t>(virus_signature_[0] | (virus_signature_[1] << 8));
    const std::uint16_t own_segment = dos::code_segment();
    for (std::uint32_t s = 0x0033; s <= 0xFFDF; ++s) {
        const auto segment = static_cast<std::uint16_t>(s);
        if (segment == own_segment) continue;
        for (std::uint16_t p = 0; p < 16; p += 2) {
            if (dos::peek_word(segment, p) != first_word) continue;
            // The first position of the word decides; the others of the paragraph are not tried.
            if (dos::memory_equals(segment, p, virus_signature_, virus::resident_match_length) &&
                dos::memory_equals(segment,
                                   static_cast<std::uint16_t>(p + virus::resident_copy_distance),
                                   virus_signature_, virus::resident_match_length)) {
                return segment;
            }
            break;
        }
    }
    return 0;
}

void repair_module::disable_resident_virus(std::uint16_t v) {
    const std::uint16_t hook_entry = virus::form_hook_entry();
    const std::uint16_t saved_vector =
        static_cast<std::uint16_t>(hook_entry + virus::form_vector_distance());

    // DOS's own pointer to the hooked handler (hook_entry, V) gets the original handler back.
    std::uint16_t d = 0, unused = 0;
    dos::get_list_of_lists(d, unused);
    std::uint16_t offset = 0;
    for (std::uint32_t words = 0; words < 65535;
         ++words, offset = static_cast<std::uint16_t>(offset + 2)) {
        if (dos::peek_word(d, offset) != v) continue;
        const auto before = static_cast<std::uint16_t>(offset - 2);
        if (dos::peek_word(d, before) != hook_entry) continue;
        dos::disable_interrupts();
        for (std::uint16_t i = 0; i < 4; ++i) {
            dos::poke(d, static_cast<std::uint16_t>(before + i),
                      dos::peek(v, static_cast<std::uint16_t>(saved_vector + i)));
        }
        dos::enable_interrupts();
        break;
    }

    // Both copies of the signature go, so that no later scan finds a disabled virus.
    for (std::uint16_t i = 0; i < 32; ++i) {
        dos::poke(v, i, 0);
        dos::poke(v, static_cast<std::uint16_t>(virus::resident_copy_distance + i), 0);
    }

    // The hook entry becomes a far jump to the original handler.
    dos::disable_interrupts();
    for (std::uint16_t i = 0; i < virus::patch_length; ++i) {
        dos::poke(v, static_cast<std::uint16_t>(hook_entry + i),
                  dos::peek(v, static_cast<std::uint16_t>(saved_vector - 1 + i)));
    }
    dos::enable_interrupts();
}

// ---------------------------------------------------------------------------------------------
// The run.

void repair_module::begin_run(std::uint8_t* buffer, const char* temporary_path) {
    work_buffer_ = buffer;
    temp_path_ = temporary_path;
    dos::set_critical_error_handler(dos::critical_answer::fail);
    answer_key_ = 0;
    disinfected_ = 0;
    infected_found_ = 0;
    if (!signature_formed_) {
        for (std::size_t i = 0; i < virus::signature_length; ++i) {
            virus_signature_[i] = static_cast<std::uint8_t>(~virus::disguised_signature[i]);
        }
        signature_formed_ = true;
    }
}

void repair_module::scan_memory(std::uint8_t* buffer, const char* temporary_path) {
    begin_run(buffer, temporary_path);
    dos::write_string(scanning_memory_text);
    const std::uint16_t v = find_resident_virus();
    if (v == 0) return;
    dos::write_string(found_in_memory_text);
    if (report_only_) {
        dos::write_string(left_in_memory_text);
        return;
    }
    dos::write_string(disabling_text);
    disable_resident_virus(v);
}

// The last 4000 bytes of the open file: whether they start with the signature (tail::infected),
// and the saved header they hold, turned back.
repair_module::tail repair_module::read_tail(std::uint8_t (&header)[virus::header_length]) {
    std::uint64_t position = 0;
    std::uint32_t got = 0;
    if (dos::seek_file(infected_file_, -static_cast<std::int64_t>(virus::body_length),
                       dos::seek_origin::end, position) != dos::error_none ||
        dos::read_file(infected_file_, work_buffer_, virus::body_length, got) != dos::error_none) {
        return tail::unreadable;
    }
    if (got != virus::body_length) return tail::unreadable;  // cut while it was read
    if (std::memcmp(work_buffer_, virus_signature_, virus::signature_length) != 0)
        return tail::clean;
    for (std::size_t i = 0; i < virus::header_length; ++i) {
        header[i] = static_cast<std::uint8_t>(~work_buffer_[virus::saved_header_offset + i]);
    }
    return tail::infected;
}

file_outcome repair_module::check_file(const dos::directory_handle& directory, const char* name,
                                       const char* path) {
    // 1-3. Only the last 4000 bytes of a file longer than that are read.
    if (dos::open_file(directory, name, dos::open_mode::read_only, infected_file_) !=
        dos::error_none) {
        return file_outcome::not_examined;
    }
    file_size_ = infected_file_.size;
    if (file_size_ <= virus::body_length) {
        dos::close_file(infected_file_);
        return file_outcome::clean;
    }
    const tail found = read_tail(saved_header_);
    if (found != tail::infected) {
        dos::close_file(infected_file_);  // (closing a file opened for reading does not fail)
        return found == tail::unreadable ? file_outcome::not_examined : file_outcome::clean;
    }

    // 4. Infected: the open file is kept, with what it is now.
    dos::get_file_status(infected_file_, tested_);
    ++infected_found_;

    // 5-6.
    dos::fast_write_char('\n');
    dos::fast_write_char('\r');
    write_path(path);
    if (report_only_) {
        dos::write_string(infected_text);
    } else if (ask_before_repair()) {
        rebuild_file(directory, name);
    }
    if (infected_file_.is_open()) dos::close_file(infected_file_);
    return file_outcome::infected;
}

// The question, unless A was pressed before; true for Y and A.
bool repair_module::ask_before_repair() {
    if (answer_key_ == scan_a) return true;
    dos::write_string(question_text);
    notify(repair_stage::question);
    for (;;) {
        const dos::key k = dos::read_key();
        if (k.scan == scan_y || k.scan == scan_a) {
            answer_key_ = k.scan;
            dos::write_char(static_cast<char>(k.ascii));
            return true;
        }
        if (k.scan == scan_n) {
            dos::write_char(static_cast<char>(k.ascii));
            return false;
        }
        dos::write_char(bell);
    }
}

std::int64_t repair_module::disinfected_count() {
    std::memset(work_buffer_, 0, work_buffer_size);
    return disinfected_;
}

void repair_module::show_closing_text(int n) {
    if (n < 0 || n > 1) return;
    if (closing_calls_++ > 0) dos::video_cursor_up(3);
    std::uint8_t* record = closing_records_[n];
    const std::size_t length = record[0] | (record[1] << 8);
    std::uint8_t* text = record + 2;
    if (!closing_shown_[n]) {  // turned back in place, once
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<std::uint8_t>(text[i] ^ closing_key);
        closing_shown_[n] = true;
    }
    for (std::size_t i = 0; i < length && text[i] != 0; ++i)
        dos::fast_write_char(static_cast<char>(text[i]));
}
