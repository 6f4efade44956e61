// A batch of people from CSV: the header, and each kind of bad field kept to its record.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "horo/input/batch_reader.h"

namespace horo::input {
namespace {

// Returns the records in input order, those with errors included, so that a test can look at a bad
// record and its neighbours. A null `header` means that the caller does not ask for the header's
// faults.
std::vector<ReadRecord> read_all(const std::string& text, std::vector<FieldIssue>* header = nullptr,
                                 YearSpan years = kSheetYears) {
    std::istringstream in(text);
    BatchReader reader(in, years);
    if (header) *header = reader.header_errors();
    std::vector<ReadRecord> out;
    // One ReadRecord is filled again and again and copied out each time, so next() has to clear
    // what the record before left in it; otherwise an error would show up again in the good record
    // that follows.
    for (ReadRecord r; reader.next(r);)
        out.push_back(r);
    return out;
}

// Column names are matched without regard to case or to blanks around them, and fields are found
// by the header's order. An empty place or options field is no error: it gives blanks or zeros.
TEST(BatchReader, ColumnsInAnyOrderAndTheOptionalOnes) {
    const auto records = read_all(
        "Longitude, LATITUDE ,time,date,name,options,place\r\n"
        "80.2833E,13.0833N,10:30,1947-08-15,\"Nehru, J.\",310,Madras\r\n"
        "-1.2,51:30N,12:30 nazhi,1869-10-02,Gandhi,,\r\n");
    ASSERT_EQ(records.size(), 2u);
    const BirthRecord& a = records[0].birth;
    EXPECT_EQ(records[0].line, 2);
    EXPECT_TRUE(records[0].errors.empty());
    // The quotes let the comma into the name and are not part of it: 9 bytes of text and 15 blanks
    // make the 24 of the field.
    EXPECT_EQ(a.name, "Nehru, J.               ");
    EXPECT_EQ(a.place, "Madras          ");
    EXPECT_EQ(a.typed.day, 15);
    EXPECT_EQ(a.typed.month, 8);
    EXPECT_EQ(a.typed.year, 1947);
    EXPECT_EQ(a.typed.time_hours, 10);
    EXPECT_EQ(a.typed.time_minutes, 30);
    EXPECT_EQ(a.typed.time_form, 0);
    EXPECT_EQ(a.typed.lat_degrees, 13);
    EXPECT_EQ(a.typed.lat_minutes, 5);
    EXPECT_EQ(a.typed.long_degrees, 80);
    EXPECT_EQ(a.typed.long_minutes, 17);
    EXPECT_EQ(a.options, (OptionDigits{3, 1, 0}));
    const BirthRecord& b = records[1].birth;
    EXPECT_EQ(records[1].line, 3);
    EXPECT_TRUE(records[1].errors.empty());
    EXPECT_EQ(b.place, std::string(16, ' '));
    EXPECT_EQ(b.typed.time_form, 99);
    // -1.2 is 1 degree and 0.2 x 60 = 12 minutes west, with the sign on the degrees alone.
    EXPECT_EQ(b.typed.long_degrees, -1);
    EXPECT_EQ(b.typed.long_minutes, 12);
    EXPECT_EQ(b.options, (OptionDigits{0, 0, 0}));
}

TEST(BatchReader, FaultsOfTheHeader) {
    struct Case {
        std::string text;
        std::vector<std::string> want;  // "FIELD: reason"
    };
    // The headers without place and options draw no complaint about them; a missing time or
    // longitude does. "Date" counts as a second "date", and the message gives the name in small
    // letters.
    const Case cases[] = {
        {"",
         {"header: the input is empty: its first line names the columns (name, place, date, "
          "time, latitude, longitude, options)"}},
        {"name,date,time,latitude,longitude,colour\n",
         {"header: \"colour\" is not a column (the columns are name, place, date, time, latitude, "
          "longitude, options)"}},
        {"name,date,time,latitude,longitude,Date\n", {"header: \"date\" is named twice"}},
        {"name,date,latitude,longitude\n", {"header: no \"time\" column"}},
        {"name,date,time,latitude\n", {"header: no \"longitude\" column"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<FieldIssue> header;
        // A row follows each header that is not empty, so that a reader which went on after a
        // fault would return a record and fail the test. The empty case stays wholly empty, since
        // even a lone line end would be a different input.
        const auto records = read_all(c.text.empty() ? "" : c.text + "A,B,C,D,E,F\n", &header);
        std::vector<std::string> got;
        for (const FieldIssue& i : header)
            got.push_back(describe(i));
        // The whole list is compared, so a fault must not bring a second message with it.
        EXPECT_EQ(got, c.want);
        EXPECT_TRUE(records.empty()) << "no record read after a faulty header";
    }
}

// One record for each kind of bad field, each between two good ones: exactly one error,
// naming that field, and the good records around it are read as usual.
TEST(BatchReader, EachBadFieldGivesOneErrorForItsRecordOnly) {
    const std::string header = "name,place,date,time,latitude,longitude,options\n";
    const std::string good = "Ravi,Madras,1947-08-15,10:30,13:05N,80:17E,000\n";
    struct Case {
        std::string record;
        std::string want;  // "FIELD: reason"
    };
    // The faults arise at different stages: some fields do not parse, others parse and then fail
    // check_birth_data (31 February, 24:00, 95N), and the last two rows are malformed as records.
    // A year out of range is reported under "year", not "date". The quoted name with a line break
    // is proper CSV and is refused only as text.
    const Case cases[] = {
        {"Ravi,Madras,15/08/1947,10:30,13:05N,80:17E,000",
         "date: \"15/08/1947\" is not a date: give YYYY-MM-DD"},
        {"Ravi,Madras,1990-02-31,10:30,13:05N,80:17E,000",
         "date: 31 is not a day of February 1990"},
        {"Ravi,Madras,1990-13-01,10:30,13:05N,80:17E,000", "date: 13 is not a month (1-12)"},
        {"Ravi,Madras,2010-01-01,10:30,13:05N,80:17E,000", "year: 2010 is outside 1800-2000"},
        {"Ravi,Madras,1947-08-15,10.30,13:05N,80:17E,000",
         "time: \"10.30\" is not a time: give HH:MM (Indian Standard Time) or NN:VV nazhi"},
        {"Ravi,Madras,1947-08-15,24:00,13:05N,80:17E,000", "time: 24 is beyond 23 hours"},
        {"Ravi,Madras,1947-08-15,61:00 nazhi,13:05N,80:17E,000", "time: 61 is beyond 60 nazhi"},
        {"Ravi,Madras,1947-08-15,10:60,13:05N,80:17E,000", "time: 60 is beyond 59 minutes"},
        {"Ravi,Madras,1947-08-15,10:30,95N,80:17E,000", "latitude: 95 is beyond 66 degrees"},
        {"Ravi,Madras,1947-08-15,10:30,13:65N,80:17E,000", "latitude: 65 is beyond 59 minutes"},
        {"Ravi,Madras,1947-08-15,10:30,13:05,80:17E,000",
         "latitude: \"13:05\" needs N or S after its DD:MM (as in 12:30S)"},
        {"Ravi,Madras,1947-08-15,10:30,13:05N,180E,000", "longitude: 180 is beyond 179 degrees"},
        {"Ravi,Madras,1947-08-15,10:30,13:05N,80:17N,000",
         "longitude: \"80:17N\" ends in N, which is for a latitude: give decimal degrees (-77.2 or "
         "77.2W) or DD:MM with E or W (077:12W)"},
        {"Ravi,Madras,1947-08-15,10:30,13:05N,80:17E,31",
         "options: \"31\" is not three option digits (as the dialogue takes them, e.g. 310)"},
        {"Ravi\xE9,Madras,1947-08-15,10:30,13:05N,80:17E,000",
         "name: \"Ravi\\xE9\" is not UTF-8 (byte 5)"},
        {"\"Ravi\nKumar\",Madras,1947-08-15,10:30,13:05N,80:17E,000",
         "name: \"Ravi\\nKumar\" holds a line break"},
        {"Ravi,Mad\"ras,1947-08-15,10:30,13:05N,80:17E,000",
         "record: a quote inside a field that does not start with one (quote the whole field and "
         "double the quote)"},
        {"Ravi,Madras,1947-08-15,10:30,13:05N,80:17E", "record: 6 fields where the header has 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const auto records = read_all(header + good + c.record + "\n" + good);
        ASSERT_EQ(records.size(), 3u);
        EXPECT_TRUE(records[0].errors.empty());
        EXPECT_TRUE(records[2].errors.empty());
        ASSERT_EQ(records[1].errors.size(), 1u) << describe(records[1].errors[1]);
        EXPECT_EQ(describe(records[1].errors[0]), c.want);
        EXPECT_EQ(records[2].line, c.record.find('\n') == std::string::npos ? 4 : 5);
        EXPECT_EQ(records[2].birth.typed.year, 1947);
    }
}

TEST(BatchReader, SeveralBadFieldsOfOneRecordAndAWiderSpan) {
    const std::string text =
        "name,date,time,latitude,longitude\n"
        "Ravi,1990-02-31,10:30,95N,x\n"
        "Asha,2026-01-26,06:15,10:01N,076:16E\n";
    const auto records = read_all(text);
    std::vector<std::string> got;
    for (const FieldIssue& i : records.at(0).errors)
        got.push_back(error_line("people.csv", records[0].line, i));
    // Fields that do not parse come first, then the findings of check_birth_data in its own order.
    // That is why longitude stands before date here, although its column is the last.
    EXPECT_EQ(got,
              (std::vector<std::string>{
                  "people.csv:2: longitude: \"x\" is not a position: give decimal degrees (-77.2 "
                  "or 77.2W) or DD:MM with E or W (077:12W)",
                  "people.csv:2: date: 31 is not a day of February 1990",
                  "people.csv:2: latitude: 95 is beyond 66 degrees"}));
    EXPECT_EQ(describe(records.at(1).errors.at(0)), "year: 2026 is outside 1800-2000");
    // The same text under a wider span: the year 2026 was the second record's only fault, so
    // nothing is left.
    EXPECT_TRUE(read_all(text, nullptr, {1800, 2050}).at(1).errors.empty());
}

TEST(BatchReader, ANameTooLongIsCutWithAWarning) {
    const auto records = read_all(
        "name,date,time,latitude,longitude\n"
        "Chakravarti Rajagopalachari,1878-12-10,12:00,12:31N,78:13E\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].errors.empty());
    // The name has 27 bytes and the field 24, so the last three letters go and no blank is added.
    // The cut is a warning and not an error, so the record can still be used.
    EXPECT_EQ(records[0].birth.name, "Chakravarti Rajagopalach");
    ASSERT_EQ(records[0].warnings.size(), 1u);
    EXPECT_EQ(
        error_line("people.csv", 2, records[0].warnings[0]),
        "people.csv:2: name: \"Chakravarti Rajagopalachari\" is longer than its 24 bytes: cut "
        "to \"Chakravarti Rajagopalach\"");
}

}  // namespace
}  // namespace horo::input
