// min_walker ROOT...: the least work that finds DH2 in a tree, to measure vscrub against:
// readdir trusting the entry type, only .COM and .EXE names opened, one fstat for the size and
// one pread of the last 4000 bytes, compared with the signature. Prints the infected paths and
// the counts. min_walker --signature prints the signature in hex (for other scanners' databases).
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "vscrub/virus.h"

namespace {

std::uint8_t signature[virus::signature_length];
std::uint8_t tail[virus::body_length];
long long directories = 0, files = 0, infected = 0;

bool is_program(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && (strcasecmp(dot, ".COM") == 0 || strcasecmp(dot, ".EXE") == 0);
}

void test_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(virus::body_length) &&
        ::pread(fd, tail, sizeof tail, st.st_size - static_cast<off_t>(virus::body_length)) ==
            sizeof tail &&
        std::memcmp(tail, signature, sizeof signature) == 0) {
        ++infected;
        std::printf("%s\n", path.c_str());
    }
    ::close(fd);
}

void walk(const std::string& directory) {
    ++directories;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return;
    while (const dirent* d = ::readdir(dir)) {
        if (d->d_type == DT_DIR) {
            if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
                walk(directory + "/" + d->d_name);
        } else if (d->d_type == DT_REG) {
            ++files;
            if (is_program(d->d_name)) test_file(directory + "/" + d->d_name);
        }
    }
    ::closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    virus::form_signature(signature);
    if (argc == 2 && std::strcmp(argv[1], "--signature") == 0) {
        for (const auto b : signature) std::printf("%02x", b);
        std::printf("\n");
        return 0;
    }
    for (int i = 1; i < argc; ++i) walk(argv[i]);
    std::printf("directories %lld, files %lld, infected %lld\n", directories, files, infected);
    return infected > 0 ? 3 : 0;
}
