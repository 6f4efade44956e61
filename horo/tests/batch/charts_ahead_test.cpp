// ChartsAhead: the records come out in their order, each with the chart computed as the
// run without workers computes it, however many workers and however far ahead; a record
// with errors comes out without a chart.
#include "horo/charts_ahead.h"

#include <gtest/gtest.h>

#include "horo/core/core.h"
#include "horo/core/derive_chart.h"
#include "horo/json/person_json.h"
#include "horo/run_person.h"
#include "random_births.h"

namespace {

using horo::ChartsAhead;
using horo::input::ReadRecord;

std::vector<ReadRecord> records(int n) {
    std::vector<ReadRecord> all;
    horo_test::RandomBirths births(7u);
    for (int i = 0; i < n; ++i) {
        ReadRecord r;
        r.line = i + 2;
        r.birth.name = "PERSON " + std::to_string(i);
        r.birth.typed = births.next();
        r.birth.options.report_option = births.below(10);
        r.birth.options.show_outer = births.below(2);
        if (i % 7 == 5) r.errors = {{"date", "1990-02-31", "31 is not a day of February 1990"}};
        all.push_back(r);
    }
    return all;
}

// What the person's JSON line would be: every value of the chart.
std::string line_of(const horo::BirthData& person, const horo::Chart* chart) {
    return horo::json::person_line({}, person, chart, {}, {});
}

struct Ahead {
    int workers;
    std::size_t depth;
};
void PrintTo(const Ahead& a, std::ostream* os) {
    *os << a.workers << " workers, " << a.depth << " records ahead";
}

class ChartsAheadRun : public ::testing::TestWithParam<Ahead> {};

TEST_P(ChartsAheadRun, GivesEachRecordInOrderWithItsOwnChart) {
    const std::vector<ReadRecord> all = records(150);
    std::vector<std::string> expected;
    for (const ReadRecord& r : all) {
        const horo::BirthData p = horo::birth_data_of(r.birth);
        if (!r.errors.empty()) {
            expected.push_back(line_of(p, nullptr));
            continue;
        }
        const horo::TimeResults t = horo::time_stage(p);
        const horo::Chart c = horo::derive_chart(p, t, horo::compute_planets(t));
        expected.push_back(line_of(p, &c));
    }
    std::size_t at = 0;
    std::vector<long> lines;
    std::vector<std::string> got;
    {
        ChartsAhead ahead(GetParam().workers, GetParam().depth);
        ahead.run(
            [&](ReadRecord& r) {
                if (at == all.size()) return false;
                r = all[at++];
                return true;
            },
            [](const ReadRecord& r) { return horo::birth_data_of(r.birth); },
            [&](const ChartsAhead::Record& r) {
                EXPECT_EQ(r.chart.has_value(), r.read.errors.empty()) << r.read.line;
                lines.push_back(r.read.line);
                got.push_back(line_of(r.person, r.chart ? &*r.chart : nullptr));
            });
    }
    ASSERT_EQ(got.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(lines[i], all[i].line);
        EXPECT_EQ(got[i], expected[i]) << "record " << i;
    }
}

// Without workers; one record ahead; the ring wrapping many times; more workers than
// records ahead.
INSTANTIATE_TEST_SUITE_P(Workers, ChartsAheadRun,
                         ::testing::Values(Ahead{0, 64}, Ahead{1, 1}, Ahead{2, 8},
                                           Ahead{2, 64}, Ahead{5, 3}));

}  // namespace
