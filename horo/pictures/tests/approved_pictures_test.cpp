// The pictures as they were looked at and approved: each made afresh and compared with its
// file in approved/ within a small tolerance (another FreeType or poppler may set an edge a
// pixel otherwise). approve_pictures rewrites the files; see approved/README.md.
#include <gtest/gtest.h>

#include "approved_set.h"
#include "tests/tolerances.h"
#include "pictures_test_support.h"

namespace {

class ApprovedPictures : public ::testing::TestWithParam<pictures_test::ApprovedPicture> {};

TEST_P(ApprovedPictures, AsApproved) {
    const auto& p = GetParam();
    const auto path = pictures_test::pictures_dir() / "tests" / "approved" / p.file;
    const std::string approved = pictures_test::read_file(path);
    ASSERT_FALSE(approved.empty()) << path << " is missing: see approved/README.md";
    const std::string made = p.make();
    ASSERT_FALSE(made.empty()) << "could not be made";
    const auto d = pictures_test::compare_pngs(made, approved);
    ASSERT_TRUE(d.loaded);
    ASSERT_TRUE(d.same_size);
    EXPECT_LE(d.mean, tol::pictures::kApprovedMeanLevel);
    EXPECT_LE(d.far_fraction, tol::pictures::kApprovedFarFraction);
    EXPECT_LE(d.worst_tile, tol::pictures::kApprovedWorstTile)
        << "the picture differs around pixel " << d.worst_x << ", " << d.worst_y;
    EXPECT_LE(d.worst_ink, tol::pictures::kApprovedWorstInk)
        << "ink missing or added around pixel " << d.ink_x << ", " << d.ink_y;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ApprovedPictures, ::testing::ValuesIn(pictures_test::approved_pictures()),
                         [](const auto& info) {
                             std::string n;
                             for (char c : info.param.file.substr(0, info.param.file.size() - 4))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

}  // namespace
