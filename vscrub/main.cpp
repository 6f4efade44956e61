// vscrub: removes the DH2 ("Die_Hard 2") virus from memory and from the .COM and .EXE files
// below the directories (or among the files) named on the command line.
//
//   vscrub PATH...                  test every program file, ask before each repair
//   vscrub --report-only PATH...    (-n) list infected files, ask nothing, change nothing
//   vscrub --help | --version
//
// Exit status: 0 no infected file left and everything examined; 3 an infected file is left
// (declined, failed, or only reported); 2 none known to be left, but something could not be
// examined; 1 the usage text for no path or "/?", a command line not understood, a failed
// allocation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "platform/dos/dos.h"
#include "vscrub/repair.h"
#include "vscrub/screen.h"
#include "vscrub/walk.h"

namespace {

constexpr int exit_clean = 0;
constexpr int exit_usage = 1;
constexpr int exit_not_examined = 2;
constexpr int exit_infected_left = 3;

constexpr char title[] = " vscrub  -  DH2 (Die_Hard 2) virus scanner and disinfector";

char temp_path[dos::path_capacity] = "";

void show_usage(std::FILE* out) {
    std::fprintf(out, "\n%s\n", title);
    std::fprintf(out, "\nYou have to specify the Path to disinfect");
    std::fprintf(out, "\n\nUsage  vscrub [Path Name]\n");
    std::fprintf(out, "\n  e.g.1: vscrub C:");
    std::fprintf(out, "\n  e.g.2: vscrub N:\\PKGS\\UTILS\\");
    std::fprintf(out, "\n  e.g.3: vscrub C: D: E:\n");
    std::fprintf(out,
                 "\n  -n, --report-only   list the infected files; ask nothing, change nothing"
                 "\n  --help              this text          --version   the version alone"
                 "\n  --                  the end of the options (for a path starting with -)\n"
                 "\nA path is a directory (walked, with all below it) or a program file (tested)."
                 "\nExit status: 0 no infected file left, everything examined; 3 an infected"
                 "\nfile is left (declined, failed or only reported); 2 none known to be left,"
                 "\nbut something could not be examined; 1 usage (this text for no path or /?,"
                 "\nan unknown option or an empty path).\n");
}

int usage_error(const char* what, const char* argument) {
    std::fprintf(stderr, "vscrub: %s%s\n", what, argument);
    show_usage(stderr);
    return exit_usage;
}

// With TEMP set, its value unchanged and "DH2.TMP"; without it, the directory of the first
// argument (the DOS program used the root of that drive, which users cannot write on a POSIX
// host). The repair adds a unique ending to the name.
void form_temp_path(const char* first_argument) {
    const char* temp = std::getenv("TEMP");
    if (temp != nullptr && temp[0] != '\0') {
        const int n = std::snprintf(temp_path, sizeof temp_path, "%sDH2.TMP", temp);
        if (n >= 0 && static_cast<std::size_t>(n) < sizeof temp_path) return;
        print("\nTEMP is too long to hold DH2.TMP; it is not used\n");
    }
    dos::directory_handle directory;
    const bool is_directory = dos::open_directory(first_argument, directory) == dos::error_none;
    if (is_directory) dos::close_directory(directory);
    const char* slash = std::strrchr(first_argument, '/');
    const int length = is_directory       ? static_cast<int>(std::strlen(first_argument))
                       : slash == nullptr ? 0
                                          : static_cast<int>(slash - first_argument + 1);
    const bool has_separator = length > 0 && first_argument[length - 1] == '/';
    const int n =
        std::snprintf(temp_path, sizeof temp_path, "%.*s%sDH2.TMP", length == 0 ? 1 : length,
                      length == 0 ? "." : first_argument, has_separator ? "" : "/");
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof temp_path)
        temp_path[0] = '\0';  // no rebuild can succeed
}

void print_description() {
    print("\nAbout the DH2 Virus (Die_Hard 2) :-");
    print("\n1.\tSlows down file access");
    print("\n2.\tInfects files with extensions *.COM and *.EXE");
    print("\n3.\tIncreases infected file size by 4000 bytes");
    print("\n4.\tDoes not show itself in memory through memory mappers like MEM, etc");
    print("\n5.\tUses self-encryption to hide its code");
    print("\n... .\n");
}

// The closing lines follow the log at the cursor, so that every line of the log stays on the
// screen or in the terminal's scroll-back.
void print_closing(repair_module& repair, const walk_counts& counts, bool report_only,
                   double seconds) {
    print("\nSCANNED \n");
    print("\tDrives      : %lld\n", static_cast<long long>(counts.drives));
    print("\tDirectories : %lld\n", static_cast<long long>(counts.directories));
    print("\tFiles       : %lld\n", static_cast<long long>(counts.files));
    print("\tErrors      : %lld\n", static_cast<long long>(counts.errors));
    print("\nDISINFECTED \n");
    print("\tFile(s)     : %lld", static_cast<long long>(repair.disinfected_count()));
    if (report_only)
        print("\n\tInfected    : %lld", static_cast<long long>(repair.infected_found_count()));
    print("\nProgram took %10.0f Seconds", seconds);
    print("\n");
    write_line(80, " vscrub  -  one virus, one cure: DH2 out of memory and out of your programs");
    print("\n");
    repair.show_closing_text(0);
    print("  Infected programs are rebuilt to the very bytes they had before.\n");
    print("  Files of other kinds are counted and left alone.\n");
    print("  Nothing is changed without your answer, or with --report-only at all.\n");
    repair.show_closing_text(1);  // over the first of those three lines
    if (dos::video_display() != dos::display_kind::none) print("\n\n");  // below the other two
}

}  // namespace

int main(int argc, char** argv) {
    // The command line: paths, -n / --report-only, "/?" or --help for the usage text, --version.
    std::vector<const char*> paths;
    bool report_only = false;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!options_ended && std::strcmp(a, "--help") == 0) {
            show_usage(stdout);
            return exit_clean;
        }
        if (!options_ended && std::strcmp(a, "--version") == 0) {
            std::printf("vscrub %s\n", VSCRUB_VERSION);
            return exit_clean;
        }
        if (!options_ended && std::strcmp(a, "/?") == 0) {
            show_usage(stdout);
            return exit_usage;
        }
        if (!options_ended && (std::strcmp(a, "-n") == 0 || std::strcmp(a, "--report-only") == 0)) {
            report_only = true;
        } else if (!options_ended && std::strcmp(a, "--") == 0) {
            options_ended = true;
        } else if (!options_ended && a[0] == '-' && a[1] != '\0') {
            return usage_error("unknown option ", a);
        } else if (a[0] == '\0') {
            return usage_error("an empty path names nothing to walk", "");
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        show_usage(stdout);
        return exit_usage;
    }

    auto* work_buffer = new (std::nothrow) std::uint8_t[work_buffer_size];
    if (work_buffer == nullptr) {
        std::printf("\nMemory allocation failure. Task aborted..");
        return exit_usage;
    }

    const std::time_t start_time = std::time(nullptr);
    detect_display();
    form_temp_path(paths.front());

    hide_cursor();
    set_attribute_writing(true);
    set_colours(15, 1);
    write_line(80, title);

    print_description();
    repair_module repair;
    repair.set_report_only(report_only);
    repair.scan_memory(work_buffer, temp_path);
    print("\n\nScanning Files in Directories ...\n");

    tree_walk walk(repair);
    for (const char* argument : paths) walk.walk_argument(argument);

    restore_cursor();
    const std::time_t end_time = std::time(nullptr);
    print_closing(repair, walk.counts(), report_only, std::difftime(end_time, start_time));
    tone(550);
    tone(990);
    tone(1650);
    set_attribute_writing(true);
    set_colours(7, 0);
    delete[] work_buffer;

    if (dos::write_back_memory() != dos::error_none) {
        std::fprintf(stderr, "vscrub: the memory image could not be written back\n");
    }
    std::fflush(stdout);
    if (repair.infected_left_count() > 0) return exit_infected_left;
    return walk.counts().errors > 0 ? exit_not_examined : exit_clean;
}
