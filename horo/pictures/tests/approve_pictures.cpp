// approve_pictures: writes the pictures the approved-picture test compares with, into the
// directory given (approved/, by regenerate.sh). Look at every one before committing.
#include <cstdio>
#include <string>

#include "approved_set.h"
#include "horo/pictures/output_file.h"
#include "pictures_test_support.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: approve_pictures DIR\n");
        return 2;
    }
    for (const auto& p : pictures_test::approved_pictures()) {
        const std::string png = p.make();
        const std::string path = std::string(argv[1]) + "/" + p.file;
        if (png.empty() || horo::pictures::write_file_atomically(path, png) != 0) {
            std::fprintf(stderr, "approve_pictures: %s could not be made\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
