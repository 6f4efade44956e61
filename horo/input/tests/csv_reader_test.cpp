// The CSV reader on the forms RFC 4180 allows and the faults it names.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "horo/input/csv_reader.h"

namespace horo::input {
namespace {

// The record a case expects. error says only whether the reader reports a fault. The wording is
// checked in TheFaultsInWords. It defaults to false, so the cases without a fault leave it out.
struct Want {
    long line;
    std::vector<std::string> fields;
    bool error = false;
};

// One CsvRecord is passed to next again and again and copied out after each success, so fields or
// an error left over from the record before would show up in the results.
std::vector<CsvRecord> read_all(const std::string& text) {
    std::istringstream in(text);
    CsvReader reader(in);
    std::vector<CsvRecord> out;
    for (CsvRecord r; reader.next(r);)
        out.push_back(r);
    return out;
}

TEST(CsvReader, FieldsRecordsAndLines) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Want> want;
    };
    const Case cases[] = {
        {"LF", "a,b\nc,d\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"CRLF", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"no line end at the end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"empty fields", ",,\n", {{1, {"", "", ""}}}},
        {"quoted comma and doubled quote",
         "\"a,b\",\"say \"\"hi\"\"\"\n",
         {{1, {"a,b", "say \"hi\""}}}},
        {"an empty quoted field", "\"\",x\n", {{1, {"", "x"}}}},
        {"a line end inside quotes: the next record's line counts it",
         "\"two\nlines\",x\r\ny,z\n",
         {{1, {"two\nlines", "x"}}, {3, {"y", "z"}}}},
        {"CRLF inside quotes is kept", "\"a\r\nb\"\n", {{1, {"a\r\nb"}}}},
        {"empty lines are skipped", "a\n\n\r\nb\n", {{1, {"a"}}, {4, {"b"}}}},
        {"a byte-order mark is skipped", "\xEF\xBB\xBFname,date\n", {{1, {"name", "date"}}}},
        {"not a byte-order mark: kept",
         "\xEF\xBB"
         "x\n",
         {{1,
           {"\xEF\xBB"
            "x"}}}},
        {"blanks are data", " a , b \n", {{1, {" a ", " b "}}}},
        {"a lone CR is data", "a\rb\n", {{1, {"a\rb"}}}},
        {"a quote inside an unquoted field",
         "ab\"c,d\ne,f\n",
         {{1, {"ab\"c", "d"}, true}, {2, {"e", "f"}}}},
        {"text after the closing quote", "\"ab\"c,d\ne\n", {{1, {"abc", "d"}, true}, {2, {"e"}}}},
        {"a quote never closed", "a,\"bc\nd,e\n", {{1, {"a", "bc\nd,e\n"}, true}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = read_all(c.text);
        // An ASSERT, because the loop below uses the index of got on c.want as well.
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, c.want[i].line) << i;
            EXPECT_EQ(got[i].fields, c.want[i].fields) << i;
            // The error text is printed on a mismatch, since comparing two bools alone would not
            // tell which fault was reported.
            EXPECT_EQ(!got[i].error.empty(), c.want[i].error) << i << " " << got[i].error;
        }
    }
}

TEST(CsvReader, TheFaultsInWords) {
    // The message names the line where the quote opened, 1, although the field runs on over the
    // lines below it.
    EXPECT_EQ(read_all("a,\"bc\n\nd\n").at(0).error,
              "the quoted field opened on line 1 is not closed");
    EXPECT_EQ(read_all("\"ab\"c\n").at(0).error, "text after the closing quote of a field");
    EXPECT_EQ(read_all("ab\"c\n").at(0).error,
              "a quote inside a field that does not start with one (quote the whole field and "
              "double the quote)");
}

}  // namespace
}  // namespace horo::input
