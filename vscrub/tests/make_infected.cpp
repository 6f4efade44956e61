// make_infected CLEAN INFECTED: writes an infected copy of the program file CLEAN, as DH2 would
// leave it, for tests and benchmarks of vscrub.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "vscrub/tests/infect.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_infected CLEAN INFECTED\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_infected: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> clean((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const std::vector<std::uint8_t> infected = test_virus::infect(clean);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(infected.data()),
              static_cast<std::streamsize>(infected.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_infected: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
