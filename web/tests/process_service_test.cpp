// The service over a child horo (the stand-in of fake_horo/ until horo has its batch options):
// the outputs of an accepted person, the refusals of another, every way the child can fail,
// nothing left in the temporary directory; and the child process runner itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/temp_dir.h"
#include "web/child_process.h"
#include "web/horo_checks.h"
#include "web/horo_json.h"
#include "web/process_service.h"

namespace web {
namespace {

namespace fs = std::filesystem;

// A new map on each call, so a test may overwrite one column without touching another test. Its
// keys are the column names person_csv writes.
Person madras(const std::string& name = "RAMA KRISHNA", const std::string& options = "000") {
    return {{"name", name},      {"place", "MADRAS"},    {"date", "1947-08-15"},
            {"time", "10:30"},   {"latitude", "13:05N"}, {"longitude", "080:17E"},
            {"options", options}};
}

class ProcessServiceTest : public ::testing::Test {
  protected:
    // Several tests have children that may stop reading. A write to a closed pipe would end the
    // whole test program by SIGPIPE; ignored, it comes back as an error from write.
    void SetUp() override { signal(SIGPIPE, SIG_IGN); }

    // Probes the fake horo anew on each call. A bad probe marks the test failed but still returns
    // a service, since EXPECT_EQ does not stop. Every service works under temp_, which is what
    // makes temp_is_empty() a check for leftovers.
    ProcessService service(std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
        std::string fault;
        ProcessSettings s;
        s.horo = FAKE_HORO;
        s.options = probe_horo(s.horo, fault);
        EXPECT_EQ(fault, "");
        s.temp_root = temp_.path();
        s.time_limit = limit;
        return ProcessService(s);
    }
    bool temp_is_empty() const { return fs::is_empty(temp_.path()); }

    // gtest builds a fixture object for each test, so what one test leaves cannot show in
    // another's check.
    suite_test::TempDir temp_{"web-service"};
};

TEST_F(ProcessServiceTest, AnAcceptedPersonGivesEveryOutput) {
    for (const char* options : {"000", "100"}) {
        SCOPED_TRACE(options);
        const Answer a = service().compute(madras("RAMA KRISHNA", options));
        // Must stop the test here: std::get on the wrong alternative throws.
        ASSERT_TRUE(std::holds_alternative<Outputs>(a));
        const Outputs& o = std::get<Outputs>(a);
        EXPECT_EQ(o.header.name, "RAMA KRISHNA");
        EXPECT_EQ(o.header.date, "1947-08-15");
        EXPECT_FALSE(o.header.nakshatra.empty());
        // Position 0 with the blanks included: nothing may come before the centred title.
        EXPECT_EQ(o.printer.find("                         HOROSCOPE OF RAMA KRISHNA"), 0u);
        EXPECT_EQ(o.pdf.rfind("%PDF", 0), 0u);
        // The first option digit decides: "000" gives two charts, "100" a third. ASSERT, because
        // the next lines index the list.
        ASSERT_EQ(o.charts.size(), options[0] == '0' ? 2u : 3u);
        EXPECT_EQ(o.charts[0].name, "rasi");
        EXPECT_EQ(o.charts[1].name, "navamsa");
        EXPECT_NE(o.charts[0].svg.find("<svg"), std::string::npos);
        EXPECT_FALSE(read_chart(o.json, "rasi").empty());
        EXPECT_TRUE(temp_is_empty());
    }
}

// Only what the request wants is drawn: no --pdf, no --svg for a JSON alone.
TEST_F(ProcessServiceTest, NothingDrawnThatIsNotWanted) {
    const Answer a =
        service().compute(madras("RAMA KRISHNA", "100"), {.pdf = false, .charts = false});
    ASSERT_TRUE(std::holds_alternative<Outputs>(a));
    const Outputs& o = std::get<Outputs>(a);
    // Wanted switches only the PDF and the charts; the JSON and the printer text come regardless,
    // and what was not wanted is left empty.
    EXPECT_FALSE(o.json.empty());
    EXPECT_FALSE(o.printer.empty());
    EXPECT_TRUE(o.pdf.empty());
    EXPECT_TRUE(o.charts.empty());
    const Answer charts =
        service().compute(madras("RAMA KRISHNA", "100"), {.pdf = false, .charts = true});
    ASSERT_TRUE(std::holds_alternative<Outputs>(charts));
    EXPECT_TRUE(std::get<Outputs>(charts).pdf.empty());
    EXPECT_EQ(std::get<Outputs>(charts).charts.size(), 3u);
}

TEST_F(ProcessServiceTest, TheCsvCarriesQuotesCommasAndUtf8Intact) {
    const std::string name = "A \"B\", \xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE";
    const Answer a = service().compute(madras(name));
    ASSERT_TRUE(std::holds_alternative<Outputs>(a));
    // The name went out as CSV and came back in horo's JSON, so equality here covers both
    // directions.
    EXPECT_EQ(nlohmann::json::parse(std::get<Outputs>(a).json)["input"]["name"], name);
    // 58 bytes are the header (47), its CRLF (2) and the first 9 of the name field: the opening
    // quote, A, a blank, B between doubled quotes, and the comma. The cut falls before the first
    // multi-byte character.
    EXPECT_EQ(person_csv(madras(name)).substr(0, 58),
              "name,place,date,time,latitude,longitude,options\r\n\"A \"\"B\"\",");
}

TEST_F(ProcessServiceTest, ARefusedPersonGivesItsRejections) {
    Person p = madras();
    // Well formed but no real day. The service is called without CheckedService, so the refusal
    // has to come from the child.
    p["date"] = "1990-02-31";
    const Answer a = service().compute(p);
    ASSERT_TRUE(std::holds_alternative<Rejections>(a));
    // The value is the whole date as sent, where horo_checks names only the part at fault, "31".
    EXPECT_EQ(std::get<Rejections>(a),
              (Rejections{{"date", "1990-02-31", "31 is not a day of February 1990"}}));
    EXPECT_TRUE(temp_is_empty());
}

TEST_F(ProcessServiceTest, EveryFailureOfTheChildIsAFailureAndLeavesNothing) {
    struct Case {
        const char* name;
        const char* reason;
    };
    // The name tells the fake child how to fail. The last case exits with status 0, so a good exit
    // status alone must not pass for a result.
    const Case cases[] = {
        {"FAKE SLEEP", "over the time limit"},
        {"FAKE CRASH", "killed by signal 6"},
        {"FAKE FLOOD", "wrote more than the output limit"},
        {"FAKE GARBAGE", "exit status 0"},
    };
    // Short, so that the sleeping child is cut off after 1.5 s and not 20. One service runs all
    // the cases, so each failure must leave it usable for the next.
    const ProcessService s = service(std::chrono::milliseconds(1500));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = s.compute(madras(c.name));
        ASSERT_TRUE(std::holds_alternative<Failure>(a));
        EXPECT_NE(std::get<Failure>(a).reason.find(c.reason), std::string::npos)
            << std::get<Failure>(a).reason;
        EXPECT_TRUE(temp_is_empty());
    }
}

TEST_F(ProcessServiceTest, AProgramWithoutTheBatchOptionsIsRefusedAtStart) {
    std::string fault;
    // /bin/true runs and succeeds whatever its arguments, so the probe has to look at more than
    // the exit status. The verdict is in fault; the returned options are not needed.
    probe_horo("/bin/true", fault);
    EXPECT_NE(fault.find("has no --batch and --json options"), std::string::npos) << fault;
    fault.clear();
    probe_horo(temp_.path() / "missing", fault);
    EXPECT_NE(fault.find("cannot run"), std::string::npos) << fault;
}

// horo's own checks, in-process: its words, its fields (the year apart from the date).
TEST(HoroChecks, TheDialoguesChecksInHorosWords) {
    struct Case {
        const char* column;
        const char* value;
        // Empty when the value is to be accepted.
        Rejections want;
    };
    // Values at the edges: 1900 is no leap year, being divisible by 100 but not by 400; hour 24 is
    // refused while 60 nazhi passes; minute 60 is one too many. Each refusal carries only the
    // offending part as its value.
    const Case cases[] = {
        {"date", "1947-08-15", {}},
        {"date", "1990-02-31", {{"date", "31", "31 is not a day of February 1990"}}},
        {"date", "1900-02-29", {{"date", "29", "29 is not a day of February 1900"}}},
        {"date", "2010-01-01", {{"year", "2010", "2010 is outside 1800-2000"}}},
        {"time", "24:00", {{"time", "24", "24 is beyond 23 hours"}}},
        {"time", "60:00 nazhi", {}},
        {"latitude", "67N", {{"latitude", "67", "67 is beyond 66 degrees"}}},
        {"longitude", "80:60E", {{"longitude", "60", "60 is beyond 59 minutes"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        Person p = madras();
        p[c.column] = c.value;
        EXPECT_EQ(horo_checks(p), c.want);
    }
}

// A person horo's checks refuse never reaches the program.
TEST(HoroChecks, ARefusedPersonIsNotComputed) {
    // Counts the calls that get through. compute is const, hence the mutable counter; its Failure
    // cannot be mistaken for the Rejections of the checks.
    struct Counting : HoroscopeService {
        mutable int calls = 0;
        Answer compute(const Person&, Wanted) const override { return ++calls, Failure{"called"}; }
    } inner;
    const CheckedService checked(inner);
    Person p = madras();
    p["date"] = "1990-02-31";
    EXPECT_TRUE(std::holds_alternative<Rejections>(checked.compute(p)));
    EXPECT_EQ(inner.calls, 0);
    // The counterpart: an accepted person does reach inner, so the zero above is not the result of
    // a wrapper that never calls.
    EXPECT_TRUE(std::holds_alternative<Failure>(checked.compute(madras())));
    EXPECT_EQ(inner.calls, 1);
}

// Ignored signals, the signal mask and descriptors without O_CLOEXEC all pass through exec. The
// parent sets up one of each, and run_child must undo them for the child.
TEST(RunChild, TheChildGetsDefaultSignalsAndNoDescriptorOfTheParent) {
    signal(SIGPIPE, SIG_IGN);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    const int leaked = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC
    // 0, 1 and 2 are expected in the child anyway; only a higher number could show up as a leak.
    ASSERT_GE(leaked, 3);
    ChildRun run;
    run.cwd = "/";
    run.env = {"PATH=/usr/bin:/bin"};
    // ls lists the descriptors, cat drains the input, then the shell sends itself SIGTERM. With
    // the block inherited the signal would stay pending, and the shell would outlive the sleep and
    // exit normally.
    run.argv = {"/bin/sh", "-c", "ls /proc/self/fd; cat >/dev/null; kill -TERM $$; sleep 5"};
    run.input = std::string(1 << 20, 'x');  // more than a pipe holds
    const ChildResult r = run_child(run);
    ::close(leaked);
    // The mask belongs to the test's thread and would otherwise carry over into later tests.
    pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
    EXPECT_EQ(r.signal, SIGTERM) << r.how_it_ended();
    // 0, 1, 2 and the directory ls reads: nothing of the parent's.
    EXPECT_EQ(r.out, "0\n1\n2\n3\n");
}

TEST(RunChild, AChildThatStopsReadingEarlyIsNoFault) {
    signal(SIGPIPE, SIG_IGN);
    ChildRun run;
    run.cwd = "/";
    run.argv = {"/bin/sh", "-c", "echo done"};
    // The shell never reads these 4 MiB, so the write breaks off when it exits. That must not hide
    // its status 0 or lose its output.
    run.input = std::string(4 << 20, 'x');
    const ChildResult r = run_child(run);
    EXPECT_TRUE(r.exited(0)) << r.how_it_ended();
    EXPECT_EQ(r.out, "done\n");
}

}  // namespace
}  // namespace web
