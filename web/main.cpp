// horo-web: the birth-data form, the horoscope sheets and their JSON in a web browser, over
// the horo program (run once a request). Listens on 127.0.0.1:8080 unless told otherwise.
//
// Exit status: 0 stopped by SIGTERM or SIGINT (or --help, --version); 2 a command line not
// understood, no city file, no usable horo, or the address could not be bound.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "common/city_file.h"
#include "web/command_line.h"
#include "web/horo_checks.h"
#include "web/process_service.h"
#include "web/server.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFailureStatus = 2;

int fail(const std::string& message) {
    std::cerr << "horo-web: " << message << '\n';
    return kFailureStatus;
}

fs::path running_program() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

std::string read_cities(const fs::path& path, cities::CityFile& cities) {
    std::ifstream in(path);
    if (!in) return "cannot open the city file " + path.string();
    if (std::string fault = cities.read(in); !fault.empty())
        return "city file " + path.string() + ", " + fault;
    return {};
}

// Blocks the stopping signals in every thread (the ones started later inherit the mask);
// one thread takes them with sigwait.
sigset_t stop_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return set;
}

int serve(const web::CommandLine& line) {
    const sigset_t signals = stop_signals();
    std::string fault;
    const fs::path program = running_program();
    const fs::path city_path =
        !line.cities.empty()
            ? line.cities
            : web::choose_city_file(std::getenv("BIRTHFORM_CITIES"), program, fault);
    if (city_path.empty()) return fail(fault);
    cities::CityFile cities;
    if (fault = read_cities(city_path, cities); !fault.empty()) return fail(fault);

    web::ProcessSettings ps;
    // Absolute: the child starts in its private directory.
    ps.horo = fs::absolute(!line.horo.empty() ? line.horo : program.parent_path() / "horo");
    ps.options = web::probe_horo(ps.horo, fault);
    if (!fault.empty()) return fail(fault);
    std::error_code ec;
    ps.temp_root = fs::temp_directory_path(ec);
    if (ec) return fail("no temporary directory: " + ec.message());
    ps.time_limit = std::chrono::seconds(line.time_limit_seconds);
    const web::ProcessService process(ps);
    const web::CheckedService service(process);

    web::ServerSettings settings;
    settings.address = line.address;
    settings.port = line.port;
    settings.queue_wait = std::chrono::seconds(line.queue_wait_seconds);
    web::WebServer server(settings, service, cities);
    const int port = server.bind(fault);
    if (port < 0) return fail(fault);

    std::atomic<bool> done{false};
    std::thread stopper([&] {
        int s = 0;
        sigwait(&signals, &s);
        // Until serve has returned: a stop before the server runs would be lost.
        while (!done) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const std::string host =
        line.address.find(':') != std::string::npos ? "[" + line.address + "]" : line.address;
    std::cout << "horo-web: listening on http://" << host << ":" << port << "/" << std::endl;
    server.serve();
    done = true;
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);  // wakes sigwait when serve ended otherwise
        stopper.join();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const web::CommandLine line = web::parse_command_line(argc, argv);
    switch (line.command) {
        case web::CommandLine::Command::serve:
            return serve(line);
        case web::CommandLine::Command::help:
            std::cout << web::usage();
            return 0;
        case web::CommandLine::Command::version:
            std::cout << "horo-web " << HORO_WEB_VERSION << '\n';
            return 0;
        case web::CommandLine::Command::refused:
            std::cerr << "horo-web: " << line.fault << "\n\n" << web::usage();
            return kFailureStatus;
    }
    return kFailureStatus;
}
