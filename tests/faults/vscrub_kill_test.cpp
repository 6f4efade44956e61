// vscrub killed (SIGKILL: nothing of it runs any more) at random moments while it rebuilds
// a large infected program. Whatever the moment, the user's program must still be whole:
// under its own name, either still infected (it is never written) or already clean, and a
// later run must finish the repair. What a killed run can leave besides (its temporary file
// DH2.TMP.XXXXXX, the half-made copy .DH2-XXXXXX beside the program) holds nothing but the
// beginning of the clean program. A run ended by a signal it can catch (SIGTERM, SIGINT,
// SIGHUP) leaves neither.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "tests/faults/fault_env.h"
#include "vscrub/tests/infect.h"

namespace {

using namespace faults;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kProgram = 8 * 1024 * 1024;  // large enough for kills inside its copies
constexpr int kRuns = 30;
constexpr std::uint32_t kSeed = 0x5EED0004;

std::string clean_program() {
    std::string b(kProgram, '\0');
    std::uint32_t s = 11;
    for (char& c : b) {
        s = s * 1103515245u + 12345u;
        c = static_cast<char>(s >> 16);
    }
    b[0] = 'M', b[1] = 'Z', b[8] = 2, b[9] = 0;
    return b;
}

std::string infected_copy(const std::string& clean) {
    const std::vector<std::uint8_t> infected =
        test_virus::infect(std::vector<std::uint8_t>(clean.begin(), clean.end()));
    return std::string(infected.begin(), infected.end());
}

Launch repair(const fs::path& base) {
    return {{VSCRUB_PROGRAM, "prog"}, base, {{"TEMP", (base / "temp").string() + "/"}}, "y"};
}

// Starts vscrub answering Y, its output discarded; the signal (SIGKILL unless told) after
// `delay` (when it is still running).
void run_and_kill(const Launch& l, std::chrono::microseconds delay, int signal_number = SIGKILL) {
    const std::vector<std::string> env = environment_for(l);
    int in[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(in[0], 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        exec_launch(l, env);
    }
    ::close(in[0]);
    (void)!::write(in[1], l.input.data(), l.input.size());
    ::close(in[1]);
    std::this_thread::sleep_for(delay);
    ::kill(pid, signal_number);
    ::waitpid(pid, nullptr, 0);
}

TEST(VscrubKill, ProgramSurvivesAKillAtAnyMomentOfItsRepair) {
    // On a tmpfs of its own when it may mount one: no disk is worn by the copies (a kill
    // leaves the page cache as it is, so the file system makes no difference to the test).
    Scratch scratch;
    const bool on_tmpfs =
        private_mounts_problem().empty() && scratch.mount_tmpfs("disk", 6 * kProgram).empty();
    const fs::path base = on_tmpfs ? scratch / "disk" : scratch.root();
    fs::create_directories(base / "prog");
    fs::create_directories(base / "temp");
    const fs::path program = base / "prog/P.EXE";
    const std::string clean = clean_program();
    const std::string infected = infected_copy(clean);

    // Whole repairs, timed: the kills fall anywhere in such a run (the quickest of three, so
    // that a slow first start does not put most kills after the end).
    std::chrono::microseconds span = std::chrono::seconds(10);
    for (int i = 0; i < 3; ++i) {
        write_file(program, infected);
        const auto start = Clock::now();
        const Outcome whole = run(repair(base));
        span = std::min(
            span, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
        ASSERT_EQ(whole.status, 0) << whole.output;
        ASSERT_TRUE(read_file(program) == clean);
    }

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long long> moment(0, span.count());
    bool killed_inside = false;  // some kill fell inside a copy and left a file of the run
    for (int i = 0; i < kRuns; ++i) {
        const std::chrono::microseconds delay(moment(random));
        SCOPED_TRACE("run " + std::to_string(i) + ", killed after " +
                     std::to_string(delay.count()) + " us of " + std::to_string(span.count()));
        write_file(program, infected);
        run_and_kill(repair(base), delay);

        const std::string now = read_file(program);
        ASSERT_TRUE(now == infected || now == clean)
            << "the program file is damaged (" << now.size() << " bytes)";
        for (const fs::path& dir : {base / "prog", base / "temp"}) {
            for (const std::string& name : names_in(dir)) {
                if (name == "P.EXE") continue;
                killed_inside = true;
                EXPECT_TRUE(starts_with(name, "DH2.TMP.") || starts_with(name, ".DH2-")) << name;
                const std::string part = read_file(dir / name);
                // The beginning of the clean program (or, an instant before it is deleted, the
                // infected copy that the clean one replaced).
                EXPECT_TRUE(starts_with(clean, part) || part == infected)
                    << name << " is not part of the program";
            }
        }

        const Outcome again = run(repair(base));
        ASSERT_EQ(again.status, 0) << again.output;
        ASSERT_TRUE(read_file(program) == clean) << "the next run did not finish the repair";
        // What the next run cannot know of: its own temporary file and the killed run's copy.
        for (const fs::path& dir : {base / "prog", base / "temp"})
            for (const std::string& name : names_in(dir))
                if (name != "P.EXE") fs::remove(dir / name);
    }
    EXPECT_TRUE(killed_inside)
        << "no kill fell inside a repair: the program is too small for this machine";
}

// A signal the program can catch, sent at random moments of the repair: the program is whole
// as before, and nothing of the run is left behind.
TEST(VscrubKill, CaughtSignalsLeaveNoFileOfTheRunBehind) {
    Scratch scratch;
    const bool on_tmpfs =
        private_mounts_problem().empty() && scratch.mount_tmpfs("disk", 6 * kProgram).empty();
    const fs::path base = on_tmpfs ? scratch / "disk" : scratch.root();
    fs::create_directories(base / "prog");
    fs::create_directories(base / "temp");
    const fs::path program = base / "prog/P.EXE";
    const std::string clean = clean_program();
    const std::string infected = infected_copy(clean);
    write_file(program, infected);
    const auto start = Clock::now();
    ASSERT_EQ(run(repair(base)).status, 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);

    std::mt19937 random(kSeed + 1);
    std::uniform_int_distribution<long long> moment(0, span.count());
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < kRuns; ++i) {
        const int signal_number = signals[i % 3];
        SCOPED_TRACE("run " + std::to_string(i) + ", signal " + std::to_string(signal_number));
        write_file(program, infected);
        run_and_kill(repair(base), std::chrono::microseconds(moment(random)), signal_number);
        const std::string now = read_file(program);
        ASSERT_TRUE(now == infected || now == clean)
            << "the program file is damaged (" << now.size() << " bytes)";
        EXPECT_EQ(names_in(base / "prog"), std::vector<std::string>{"P.EXE"});
        EXPECT_TRUE(names_in(base / "temp").empty()) << names_in(base / "temp").front();
    }
}

}  // namespace
