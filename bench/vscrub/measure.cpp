// measure RUNS COMMAND [ARGS...] [--then COMMAND [ARGS...]]: runs the command once to warm the
// caches, then RUNS times with its output discarded, and prints the median wall time and the
// median processor time (user and system, from the kernel's accounting of the child) in
// seconds. With --then the two commands are run alternately (first, second, first, ...), so
// that a change of the machine's load falls on both alike, and a line is printed for each.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct sample {
    double wall;
    double processor;
};

sample run_once(char** argv) {
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &end);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
    };
    return {static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9,
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure RUNS COMMAND [ARGS...] [--then COMMAND [ARGS...]]\n");
        return 1;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<char**> commands{argv + 2};
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--then") == 0 && i + 1 < argc) {
            argv[i] = nullptr;  // the end of the first command's arguments
            commands.push_back(argv + i + 1);
            break;
        }
    }
    for (char** command : commands) run_once(command);
    std::vector<std::vector<double>> wall(commands.size()), processor(commands.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const sample s = run_once(commands[c]);
            wall[c].push_back(s.wall);
            processor[c].push_back(s.processor);
        }
    }
    for (std::size_t c = 0; c < commands.size(); ++c)
        std::printf("%.4f %.4f\n", median(wall[c]), median(processor[c]));
    return 0;
}
