// make_tree ROOT [FILES [INFECTED]]: a deterministic tree for the vscrub benchmark: FILES files
// (50,000 unless given) in directories three levels deep, 25 to a directory, a quarter of them
// named .COM or .EXE in mixed case, INFECTED (20 unless given) of those infected as DH2 leaves
// them. Sizes are mixed, spread evenly on a log scale: programs from 512 bytes to 256 KiB, other
// files from 16 bytes to 64 KiB (about 0.9 GB in all). With "small" after INFECTED every file is
// from 16 bytes to 32 KiB (about 0.36 GB).
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vscrub/tests/infect.h"

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15ull;
std::uint64_t next_random() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_tree ROOT [FILES [INFECTED [small]]]\n");
        return 1;
    }
    const std::string root = argv[1];
    const long files = argc > 2 ? std::atol(argv[2]) : 50000;
    const long infected_wanted = argc > 3 ? std::atol(argv[3]) : 20;
    const bool small = argc > 4 && std::string(argv[4]) == "small";
    constexpr int files_per_directory = 25;
    constexpr int fan_out = 13;  // 13 x 13 x 13 leaves, more than enough for 50,000 / 25

    static const char* const program_extensions[] = {".COM", ".EXE", ".com", ".exe", ".Com"};
    static const char* const other_extensions[] = {".TXT", ".DOC",     ".DAT", ".c",
                                                   "",     ".EXE.BAK", ".COMX"};

    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        std::fprintf(stderr, "make_tree: cannot make %s: %s\n", root.c_str(),
                     error.message().c_str());
        return 1;
    }
    long made = 0, infected = 0, programs = 0;
    std::vector<std::uint8_t> content;
    for (int a = 0; a < fan_out && made < files; ++a) {
        const std::string da = root + "/D" + std::to_string(a);
        ::mkdir(da.c_str(), 0755);
        for (int b = 0; b < fan_out && made < files; ++b) {
            const std::string db = da + "/sub" + std::to_string(b);
            ::mkdir(db.c_str(), 0755);
            for (int c = 0; c < fan_out && made < files; ++c) {
                const std::string dc = db + "/leaf" + std::to_string(c);
                ::mkdir(dc.c_str(), 0755);
                for (int f = 0; f < files_per_directory && made < files; ++f, ++made) {
                    const bool program = next_random() % 4 == 0;
                    const double smallest = small ? 16.0 : program ? 512.0 : 16.0;
                    const double largest = small ? 32768.0 : program ? 262144.0 : 65536.0;
                    const double spread = (next_random() % 10000) / 10000.0;
                    const auto size =
                        static_cast<std::size_t>(smallest * std::pow(largest / smallest, spread));
                    content.resize(size);
                    for (auto& byte : content) byte = static_cast<std::uint8_t>(next_random());
                    std::string name = "F" + std::to_string(made);
                    if (program) {
                        name += program_extensions[next_random() % 5];
                        ++programs;
                        // A few infected, spread over the tree.
                        const long every = infected_wanted > 0 ? (files / 4) / infected_wanted : 0;
                        if (infected < infected_wanted && every > 0 && programs % every == 1) {
                            content = test_virus::infect(content);
                            ++infected;
                        }
                    } else {
                        name += other_extensions[next_random() % 7];
                    }
                    std::ofstream out(dc + "/" + name, std::ios::binary);
                    out.write(reinterpret_cast<const char*>(content.data()),
                              static_cast<std::streamsize>(content.size()));
                    if (!out) {
                        std::fprintf(stderr, "make_tree: cannot write in %s\n", dc.c_str());
                        return 1;
                    }
                }
            }
        }
    }
    std::printf("%ld files, %ld named as programs, %ld infected\n", made, programs, infected);
    return 0;
}
