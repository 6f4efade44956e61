// JsonLines: the lines written by worker threads, a batch at a time, are the lines written
// one by one, in the order of the people, however the people fall into batches; the file
// has its name only once the run is committed, and an earlier file survives a run that
// is not.
#include "horo/json_lines.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "horo/core/core.h"
#include "horo/core/derive_chart.h"
#include "random_births.h"
#include "tests/files.h"
#include "tests/temp_dir.h"

namespace {

using horo::BirthData;
using horo::Chart;
using horo::input::FieldIssue;

struct Person {
    horo::json::Source source;
    BirthData birth;
    std::optional<Chart> chart;
    std::vector<FieldIssue> errors, warnings;
};

// Accepted people with both sheets or one, rejected ones (no chart), and warnings whose
// texts need escaping.
std::vector<Person> people(int n) {
    std::vector<Person> all;
    horo_test::RandomBirths births(99u);
    for (int i = 0; i < n; ++i) {
        Person p;
        p.source = {"people.csv", i + 2};
        p.birth.native_name[1] = horo::TextCell::of("P\"\\" + std::to_string(i));
        p.birth.typed = births.next();
        p.birth.report_option = births.below(10);
        p.birth.show_outer = births.below(2);
        if (i % 7 == 3) {
            p.errors = {{"date", "1990-02-31", "31 is not a day of February 1990"}};
        } else {
            const horo::TimeResults t = horo::time_stage(p.birth);
            p.chart = horo::derive_chart(p.birth, t, horo::compute_planets(t));
        }
        if (i % 5 == 1) p.warnings = {{"name", "R\xC4", "cut\tat a character \xE0"}};
        all.push_back(std::move(p));
    }
    return all;
}

void write_all(horo::JsonLines& out, const std::vector<Person>& all) {
    for (const Person& p : all)
        out.write_person(p.source, p.birth, p.chart ? &*p.chart : nullptr, p.errors,
                         p.warnings);
}

std::string lines_one_by_one(const std::vector<Person>& all) {
    std::string expected;
    for (const Person& p : all)
        expected += horo::json::person_line(p.source, p.birth, p.chart ? &*p.chart : nullptr,
                                            p.errors, p.warnings) + "\n";
    return expected;
}

struct Writing {
    int workers, batch, people;
};
void PrintTo(const Writing& w, std::ostream* os) {
    *os << w.workers << " workers, batches of " << w.batch << ", " << w.people << " people";
}

class JsonLinesWriting : public ::testing::TestWithParam<Writing> {};

TEST_P(JsonLinesWriting, GivesTheLinesOneByOneInTheOrderOfThePeople) {
    const Writing w = GetParam();
    const std::vector<Person> all = people(w.people);
    suite_test::TempDir dir("json-lines");
    const std::string path = dir.file("out.jsonl");
    {
        horo::JsonLines out(w.workers, w.batch);
        ASSERT_TRUE(out.open(path));
        write_all(out, all);
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(suite_test::read_file(path), lines_one_by_one(all));
    // Nothing but the file is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Batches that fill exactly, one that is left part full at the end, more batches than
// the ring holds, a batch of one person, and no people at all.
INSTANTIATE_TEST_SUITE_P(Batches, JsonLinesWriting,
                         ::testing::Values(Writing{0, 16, 23}, Writing{1, 1, 9},
                                           Writing{2, 4, 16}, Writing{3, 4, 37},
                                           Writing{4, 16, 150}, Writing{3, 5, 0}));

TEST(JsonLines, AnEarlierFileStaysUntilTheRunIsCommittedAndKeepsItsMode) {
    const std::vector<Person> all = people(20);
    suite_test::TempDir dir("json-lines");
    const std::string path = dir.file("out.jsonl");
    suite_test::write_file(path, "earlier\n");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    for (int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        {
            horo::JsonLines out(workers, 4);
            ASSERT_TRUE(out.open(path));
            write_all(out, all);
            // The run stops here: no commit.
        }
        EXPECT_EQ(suite_test::read_file(path), "earlier\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
    horo::JsonLines out(3, 4);
    ASSERT_TRUE(out.open(path));
    write_all(out, all);
    EXPECT_EQ(suite_test::read_file(path), "earlier\n");  // not yet
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(suite_test::read_file(path), lines_one_by_one(all));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(JsonLines, ANewNameAppearsOnlyWhenTheRunIsCommitted) {
    const std::vector<Person> all = people(10);
    suite_test::TempDir dir("json-lines");
    const std::string path = dir.file("new.jsonl");
    {
        horo::JsonLines out(2, 4);
        ASSERT_TRUE(out.open(path));
        write_all(out, all);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    horo::JsonLines out(2, 4);
    ASSERT_TRUE(out.open(path));
    write_all(out, all);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(suite_test::read_file(path), lines_one_by_one(all));
}

TEST(JsonLines, AFolderThatCannotBeWrittenIsReportedAtOpen) {
    horo::JsonLines out(2, 4);
    errno = 0;
    EXPECT_FALSE(out.open("/nonexistent-folder/out.jsonl"));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
