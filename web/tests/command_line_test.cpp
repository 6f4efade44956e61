// horo-web's command line and the choice of its city file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tests/temp_dir.h"
#include "web/command_line.h"

namespace web {
namespace {

namespace fs = std::filesystem;

// Runs the command-line parser and the city-file search and compares their answers with fixed
// values. Command lines go through this helper, which puts the program name in as the first
// argument. It gathers the character pointers only after that insertion, because the insertion may
// move the strings. The city-file test works on real files in a temporary directory, and the order
// of its steps decides which file is found.
CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "horo-web");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, OptionsAndTheirRefusals) {
    const CommandLine c = parse({"--port", "0", "--listen", "::1", "--cities", "C", "--horo", "H",
                                 "--time-limit", "5", "--queue-wait", "0"});
    EXPECT_EQ(c.command, CommandLine::Command::serve);
    EXPECT_EQ(c.port, 0);
    EXPECT_EQ(c.address, "::1");
    EXPECT_EQ(c.cities, "C");
    EXPECT_EQ(c.horo, "H");
    EXPECT_EQ(c.time_limit_seconds, 5);
    EXPECT_EQ(c.queue_wait_seconds, 0);
    const CommandLine d = parse({});
    EXPECT_EQ(d.address, "127.0.0.1");
    EXPECT_EQ(d.port, 8080);
    EXPECT_EQ(parse({"--help"}).command, CommandLine::Command::help);
    EXPECT_NE(usage().find("WARNING: the\n                      program has no login"),
              std::string::npos);

    struct Case {
        std::vector<std::string> args;
        const char* fault;
    };
    // 65536 is one above the highest port, and 80x shows that digits followed by other text are
    // refused rather than cut to 80.
    const Case refused[] = {
        {{"--port", "65536"}, "--port takes 0 to 65535, not 65536"},
        {{"--port", "80x"}, "--port takes 0 to 65535, not 80x"},
        {{"--port"}, "--port needs a value"},
        {{"--time-limit", "0"}, "--time-limit takes 1 to 3600 seconds, not 0"},
        {{"--root", "/"}, "unknown option --root"},
        {{"page.html"}, "unknown option page.html"},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.fault);
        const CommandLine r = parse(k.args);
        EXPECT_EQ(r.command, CommandLine::Command::refused);
        EXPECT_EQ(r.fault, k.fault);
    }
}

// BIRTHFORM_CITIES, else OUTFLE here, else <program's directory>/../share/horosuite/OUTFLE.
TEST(CityFileChoice, AsBirthformFindsItsOwn) {
    suite_test::TempDir dir("web-cities");
    const fs::path program = dir.path() / "bin" / "horo-web";
    const fs::path installed = dir.path() / "share" / "horosuite" / "OUTFLE";
    fs::create_directories(installed.parent_path());
    std::ofstream(installed) << "";
    const fs::path here = dir.path() / "here";
    fs::create_directories(here);
    // The current directory belongs to the whole process, so it is put back at the end, before the
    // temporary directory goes.
    const fs::path before = fs::current_path();
    fs::current_path(here);
    std::string fault;
    // No file called named exists, yet the name comes back: a given name is taken without a look
    // at the disk.
    EXPECT_EQ(choose_city_file("named", program, fault), "named");
    // Paths compare element by element, so the answer must hold no bin/.. step. This has to run
    // before OUTFLE is created in the current directory, because that one wins.
    EXPECT_EQ(choose_city_file("", program, fault), installed);
    std::ofstream("OUTFLE") << "";
    EXPECT_EQ(choose_city_file(nullptr, program, fault), "OUTFLE");
    fs::remove("OUTFLE");
    EXPECT_EQ(choose_city_file(nullptr, dir.path() / "elsewhere" / "bin" / "horo-web", fault), "");
    EXPECT_NE(fault.find("no city file"), std::string::npos);
    fs::current_path(before);
}

}  // namespace
}  // namespace web
