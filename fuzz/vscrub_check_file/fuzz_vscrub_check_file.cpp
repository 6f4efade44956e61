// vscrub's test of a program file, and its repair, on arbitrary file contents.
//
// Each input writes one .COM or .EXE file into a private directory: the input's own bytes, or
// a program infected as DH2 leaves it (vscrub/tests/infect.h) with bytes changed, its size
// moved a little, or grown past the 64000-byte copy chunks; the file can also lie past a hole
// of 2 or 4 GiB, and have a second name (hard link). check_file runs on it with a scripted
// answer on standard input (yes, all, no, keys that only ring the bell, or the end of input),
// and the repair can be made to fail: the temporary file's directory missing, or the disk full
// after a given number of bytes (a file size limit). A name DH2.TMP may stand in the temporary
// file's place beforehand (a directory, a symbolic link, a file with another name): the repair
// must leave it alone. And the file can be changed as another process could, while the
// question waits (grown, written over in place, replaced by another file or by a link, given
// a second name) or when the clean copy is complete (grown): the repair must then be refused.
//
// Afterwards the file must be what the answer calls for: unchanged when it is clean, declined
// or only reported; the sound repair, with its permissions, when it succeeds (all but its
// last 4000 bytes, the first of them the saved header turned back); after a failed or refused
// repair the file exactly as it was left (the infected file is never written). No temporary or
// half-made file may be left, and the counts of the run must agree.
//
// Input layout: flags, path form (display, failure, hole, .EXE header, second name), mutation
// count (and in bits 3-5 the change made while it is repaired), size parameter (2 bytes), the
// mutations (3 bytes each), four answer bytes, then the payload (the file, or the clean
// program).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "target_files.h"
#include "vscrub/repair.h"
#include "vscrub/tests/infect.h"
#include "vscrub/virus.h"

namespace {

using namespace check_file_target;

std::string temp_path;  // the repair's temporary file, in that directory (or where it fails)
repair_module module;
int answer_pipe = -1;  // write end; the read end is standard input
std::uint8_t work_buffer[work_buffer_size];
std::uint8_t signature[virus::signature_length];

// What vscrub must take for an infected file, and what its repair must give.
NOT_TRACED bool infected(const bytes& file, std::uint64_t hole) {
    const std::uint64_t total = hole + file.size();
    if (total <= virus::body_length) return false;
    for (std::size_t i = 0; i < virus::signature_length; ++i) {
        const std::uint64_t at = total - virus::body_length + i;
        if ((at < hole ? 0 : file[at - hole]) != signature[i]) return false;
    }
    return true;
}

NOT_TRACED bytes repaired(const bytes& file) {
    bytes clean(file.begin(), file.end() - virus::body_length);
    const std::uint8_t* saved =
        file.data() + file.size() - virus::body_length + virus::saved_header_offset;
    for (std::size_t i = 0; i < virus::header_length && i < clean.size(); ++i) {
        clean[i] = static_cast<std::uint8_t>(~saved[i]);
    }
    return clean;
}

// The decision the answer bytes give: the first of y, a or n in either case counts (other keys
// only ring the bell); at the end of input the answer is no.
bool answer_is_yes(const std::uint8_t* answer, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        switch (answer[i]) {
            case 'y':
            case 'Y':
            case 'a':
            case 'A':
                return true;
            case 'n':
            case 'N':
                return false;
            default:
                break;
        }
    }
    return false;
}

// How the repair is made to fail, or what stands in its way (kinds 0 to 2: nothing).
enum class failure {
    none,
    temp_directory_missing,
    temp_is_directory,
    temp_is_link,
    disk_full,
    temp_has_two_names
};

failure failure_of(std::uint32_t path_form) {
    switch ((path_form >> 1) & 7) {
        case 3:
            return failure::temp_directory_missing;
        case 4:
            return failure::temp_is_directory;
        case 5:
            return failure::temp_is_link;
        case 6:
            return failure::disk_full;
        case 7:
            return failure::temp_has_two_names;
        default:
            return failure::none;
    }
}

// Sizes of clean programs around the 64000-byte copy chunks.
constexpr std::size_t chunk = work_buffer_size;
constexpr std::size_t large_sizes[] = {chunk - virus::body_length, chunk, chunk + 2000, 2 * chunk,
                                       3 * chunk - 1};

// The program grown to size by repeating its bytes (a pattern when it has none).
NOT_TRACED void grow(bytes& program, std::size_t size) {
    const std::size_t given = program.size();
    if (given >= size) return;
    program.resize(size);
    if (given == 0) {
        for (std::size_t i = 0; i < size; ++i) program[i] = static_cast<std::uint8_t>(i * 31 + 7);
        return;
    }
    for (std::size_t done = given; done < size;) {  // the bytes so far, again, doubling
        const std::size_t n = std::min(done, size - done);
        std::memcpy(program.data() + done, program.data(), n);
        done += n;
    }
}

// (The infection's own loops still count: an inline function is instrumented where it is used.)
bytes infect(const bytes& clean) {
    return test_virus::infect(clean);
}

struct reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint32_t u8() { return at < size ? data[at++] : 0; }
    std::uint32_t u16() {
        const std::uint32_t low = u8();
        return low | (u8() << 8);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* shm = "/dev/shm";
    struct stat st;
    std::string pattern = (::stat(shm, &st) == 0 && S_ISDIR(st.st_mode) && ::access(shm, W_OK) == 0)
                              ? std::string(shm) + "/vscrub-fuzz-XXXXXX"
                              : std::string("/tmp/vscrub-fuzz-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a private directory");
    directory = pattern;
    std::atexit(remove_directory);

    // The answers come through a pipe on standard input; an empty pipe reads as the end of input.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0 || ::fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0 ||
        ::dup2(fds[0], 0) != 0) {
        fail("cannot set up the answer pipe");
    }
    ::close(fds[0]);
    answer_pipe = fds[1];
    virus::form_signature(signature);
    return 0;
}

namespace {

// The input, decoded (the layout is in the comment at the top).
struct fuzz_case {
    std::uint32_t flags = 0;
    std::uint32_t path_form = 0;
    std::uint32_t mutation_byte = 0;
    std::uint32_t mutation_count = 0;
    std::uint32_t size_parameter = 0;
    struct mutation {
        std::uint32_t where;
        std::uint8_t change;
    } mutations[8] = {};
    std::uint8_t answer[4] = {};
    bytes payload;
    bool report_only = false;
    mode_t mode = 0644;
    std::uint64_t hole = 0;
    std::size_t answer_used = 0;
};

fuzz_case decode(const std::uint8_t* data, std::size_t size) {
    reader in{data, size};
    fuzz_case c;
    c.flags = in.u8();
    c.path_form = in.u8();
    c.mutation_byte = in.u8();
    c.mutation_count = c.mutation_byte % 8;
    c.size_parameter = in.u16();
    for (std::uint32_t i = 0; i < c.mutation_count; ++i) {
        c.mutations[i].where = in.u16();
        c.mutations[i].change = static_cast<std::uint8_t>(in.u8());
    }
    for (auto& a : c.answer) a = static_cast<std::uint8_t>(in.u8());
    c.payload.assign(data + in.at, data + (in.at < size ? size : in.at));
    c.report_only = (c.flags & 0x08) != 0;
    c.mode = (c.flags & 0x80) ? 0444 : 0644;
    const std::size_t answer_count = (c.flags >> 4) & 7;  // 0..4 bytes of answer, 5..7: all four
    // A sparse file past 2 or 4 GiB: tested, and declined (its repair would read gigabytes of
    // holes in this target's own checks).
    c.hole = (c.path_form & 0x20) ? (std::uint64_t{1} << ((c.path_form & 0x10) ? 32 : 31)) +
                                        (c.size_parameter & 0xFFF)
                                  : 0;
    c.answer_used = c.hole > 0 ? 0 : answer_count > 4 ? 4 : answer_count;
    return c;
}

// The file to test: the input's bytes, or a program infected as DH2 leaves it (clean), then
// changed.
bytes make_file(const fuzz_case& c, bytes& clean) {
    if ((c.flags & 3) == 0) return c.payload;
    clean = c.payload;
    if ((c.flags & 3) == 2) {  // grown to a size around the copy chunks
        const std::size_t target =
            large_sizes[c.size_parameter % std::size(large_sizes)] + (c.size_parameter >> 8) % 64;
        grow(clean, target);
    }
    if ((c.path_form & 0x40) &&
        clean.size() >= 2) {  // an .EXE header, its fields as the input has them
        clean[0] = 'M';
        clean[1] = 'Z';
    }
    bytes file = infect(clean);
    for (std::uint32_t i = 0; i < c.mutation_count;
         ++i) {  // counted from the end when bit 15 is set
        const std::uint32_t w = c.mutations[i].where;
        const std::size_t at = (w & 0x8000) ? file.size() - 1 - (w & 0x7FFF) % file.size()
                                            : (w & 0x7FFF) % file.size();
        file[at] ^= c.mutations[i].change;
    }
    if ((c.flags & 3) == 3) {  // the size moved: cut, or grown by payload bytes
        const auto delta = static_cast<std::int8_t>(c.size_parameter & 0xFF);
        if (delta < 0) {
            file.resize(file.size() -
                        std::min<std::size_t>(file.size(), static_cast<std::size_t>(-delta)));
        } else {
            for (int i = 0; i < delta; ++i)
                file.push_back(c.payload.empty() ? 0 : c.payload[i % c.payload.size()]);
        }
    }
    return file;
}

const bytes temp_content = {'k', 'e', 'e', 'p'};

// What stands in the temporary file's place before the run; its names join expected.
void plant(failure kind, std::vector<std::string>& expected) {
    const std::string temp_name = directory + "/DH2.TMP";
    switch (kind) {
        case failure::temp_is_directory:
            if (::mkdir(temp_name.c_str(), 0700) != 0) fail("cannot make the directory");
            expected.emplace_back("DH2.TMP");
            break;
        case failure::temp_is_link:
            if (::symlink("elsewhere", temp_name.c_str()) != 0) fail("cannot make the link");
            expected.emplace_back("DH2.TMP");
            break;
        case failure::temp_has_two_names:
            write_whole(temp_name.c_str(), temp_content, 0, 0644);
            if (::link(temp_name.c_str(), (directory + "/DH2.LNK").c_str()) != 0)
                fail("cannot link the temporary file");
            expected.emplace_back("DH2.TMP");
            expected.emplace_back("DH2.LNK");
            break;
        default:
            break;
    }
}

void clear_plants(failure kind) {
    const std::string temp_name = directory + "/DH2.TMP";
    if (kind == failure::temp_is_directory) ::rmdir(temp_name.c_str());
    if (kind == failure::temp_is_link || kind == failure::temp_has_two_names)
        ::unlink(temp_name.c_str());
    if (kind == failure::temp_has_two_names) ::unlink((directory + "/DH2.LNK").c_str());
}

// The program file after the run: the sound repair with its permissions, or exactly as it was
// left (by the change, if one was made).
void check_program(const fuzz_case& c, const bytes& file, const bytes& clean,
                   const change_plan& plan, bool repair) {
    const bool moved = plan.made && plan.what == change::link_at_question;
    const bool replaced = plan.made && plan.what == change::replaced_at_question;
    bytes after;
    mode_t mode_after = 0;
    if (!read_whole((moved ? plan.path + ".moved" : plan.path).c_str(), replaced ? 0 : c.hole,
                    after, mode_after)) {
        fail("the program file is gone");
    }
    if (repair) {
        if (after != repaired(file)) fail("the repaired file is not the program without the virus");
        if (mode_after != c.mode) fail("the repaired file lost its permissions");
        // An unchanged infected program comes back to the very bytes it had.
        if ((c.flags & 3) != 0 && (c.flags & 3) != 3 && c.mutation_count == 0 && after != clean) {
            fail("the repair did not give back the clean program");
        }
    } else {
        if (after != changed_by(plan, file)) fail("a file not repaired was changed");
        if (!replaced && mode_after != c.mode) fail("a file not repaired changed its mode");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz_case c = decode(data, size);
    bytes clean;
    const bytes file = make_file(c, clean);
    const char* name = (c.flags & 0x04) ? "PROG.EXE" : "prog.com";
    const std::string full = directory + "/" + name;
    const std::string other_full = directory + "/other.com";
    // The path shown, as the walk forms it from an absolute or a relative directory.
    const std::string path = (c.path_form & 1) ? std::string("./") + name : full;
    write_whole(full.c_str(), file, c.hole, c.mode);
    // A second name of the same file, which keeps the infected copy.
    const bool second_name = (c.path_form & 0x80) != 0;
    if (second_name && ::link(full.c_str(), other_full.c_str()) != 0)
        fail("cannot make the second name");
    const failure made_to_fail = failure_of(c.path_form);
    std::vector<std::string> expected_names = {name};
    if (second_name) expected_names.emplace_back("other.com");
    plant(made_to_fail, expected_names);
    temp_path = directory +
                (made_to_fail == failure::temp_directory_missing ? "/missing/DH2.TMP" : "/DH2.TMP");
    const std::uint64_t file_limit = c.size_parameter;
    if (c.answer_used > 0 &&
        ::write(answer_pipe, c.answer, c.answer_used) != static_cast<ssize_t>(c.answer_used)) {
        fail("cannot write the answers");
    }

    // The run.
    change_plan plan{c.hole > 0 ? change::none : change_of(c.mutation_byte), full, file_limit};
    module.begin_run(work_buffer, temp_path.c_str());
    module.set_report_only(c.report_only);
    module.set_observer(make_change, &plan);
    platform::dos::directory_handle private_directory;
    if (platform::dos::open_directory(directory.c_str(), private_directory) !=
        platform::dos::error_none)
        fail("cannot open the directory");
    if (made_to_fail == failure::disk_full) set_file_limit(file_limit);
    const file_outcome outcome = module.check_file(private_directory, name, path.c_str());
    restore_file_limit();
    platform::dos::close_directory(private_directory);
    const std::int64_t left = module.infected_left_count();
    const std::int64_t rebuilt = module.disinfected_count();
    std::uint8_t rest[8];
    while (::read(0, rest, sizeof rest) > 0) {
    }

    // What it must have done. A change at the question always refuses the repair; one before
    // the replacement only when the copy got that far.
    const bool is_infected = infected(file, c.hole);
    if (outcome != (is_infected ? file_outcome::infected : file_outcome::clean))
        fail("the outcome is wrong");
    const bool attempted = is_infected && !c.report_only && answer_is_yes(c.answer, c.answer_used);
    const std::uint64_t clean_size = attempted ? file.size() - virus::body_length : 0;
    const bool failed =
        attempted && (made_to_fail == failure::temp_directory_missing ||
                      (made_to_fail == failure::disk_full && clean_size > file_limit));
    if (is_infected && !c.report_only && plan.what != change::none &&
        plan.what != change::grown_before_replace && !plan.made) {
        fail("the question was not asked");
    }
    if (plan.what == change::grown_before_replace && plan.made && failed)
        fail("a failed copy reached the replacement");
    const bool repair = attempted && !failed && !plan.made;
    check_program(c, file, clean, plan, repair);
    if (rebuilt != (repair ? 1 : 0)) fail("the count of rebuilt files is wrong");
    if (left != (is_infected && !repair ? 1 : 0)) fail("the count of infected files left is wrong");
    if (second_name) {
        // The other name keeps the infected copy (or what was written into that file in place).
        const bool same_file =
            plan.what != change::replaced_at_question && plan.what != change::link_at_question;
        bytes other;
        mode_t other_mode = 0;
        if (!read_whole(other_full.c_str(), c.hole, other, other_mode) ||
            other != (same_file ? changed_by(plan, file) : file)) {
            fail("the file's other name was damaged");
        }
    }
    if (made_to_fail == failure::temp_has_two_names) {
        bytes kept;
        mode_t kept_mode = 0;
        if (!read_whole((directory + "/DH2.TMP").c_str(), 0, kept, kept_mode) ||
            kept != temp_content) {
            fail("a file in the temporary file's place was touched");
        }
    }
    if (plan.made && plan.what == change::link_at_question)
        expected_names.push_back(std::string(name) + ".moved");
    if (plan.made && plan.what == change::second_name_at_question)
        expected_names.push_back(std::string(name) + ".again");
    std::vector<std::string> left_names = names();
    std::sort(left_names.begin(), left_names.end());
    std::sort(expected_names.begin(), expected_names.end());
    if (left_names != expected_names) fail("a temporary or half-made file was left");

    for (const char* suffix : {"", ".moved", ".again"}) ::unlink((full + suffix).c_str());
    if (second_name) ::unlink(other_full.c_str());
    clear_plants(made_to_fail);
    return 0;
}
