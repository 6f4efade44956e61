// The pictures kept in approved/: each made here the one way, by the test that compares
// it and by approve_pictures, which writes the files (never the tests).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pictures_test {

struct ApprovedPicture {
    std::string file;                  // name in approved/
    std::function<std::string()> make;  // the PNG bytes, empty when it could not be made
};

std::vector<ApprovedPicture> approved_pictures();

inline void PrintTo(const ApprovedPicture& p, std::ostream* os) { *os << p.file; }

}  // namespace pictures_test
