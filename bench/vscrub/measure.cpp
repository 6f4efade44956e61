// measure RUNS COMMAND [ARGS...]: runs the command once to warm the caches, then RUNS times with
// its output discarded, and prints the median wall time and the median processor time (user and
// system, from the kernel's accounting of the child) in seconds.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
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
    std::fprintf(stderr, "usage: measure RUNS COMMAND [ARGS...]\n");
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  run_once(argv + 2);
  std::vector<double> wall, processor;
  for (int i = 0; i < runs; ++i) {
    const sample s = run_once(argv + 2);
    wall.push_back(s.wall);
    processor.push_back(s.processor);
  }
  std::printf("%.4f %.4f\n", median(wall), median(processor));
  return 0;
}
