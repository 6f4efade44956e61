// SCREEN.DAT records, made by birthform's own record code, into the dialogue's typed data.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "birthform/birth_record.h"
#include "birthform/gmt.h"
#include "horo/input/screen_dat_reader.h"

namespace horo::input {
namespace {

namespace field = birthform::field;

// A record as birthform writes it at the end of a run.
std::string form_record(std::string_view name, std::string_view place, int lat_deg, int lat_min,
                        char ns, int long_deg, int long_min, char ew, birthform::Moment ist) {
    // The fields go through birthform's own setters and spans, so the tests hold the reader to the
    // layout birthform writes and not to a second copy of it.
    birthform::BirthRecord r;
    r.set_text(field::name, name);
    r.set_text(field::place, place);
    r.set_number(field::lat_deg, lat_deg);
    r.set_number(field::lat_min, lat_min);
    // The hemisphere is a text field, so the single character is made into a string of length one.
    r.set_text(field::lat_hemisphere, std::string(1, ns));
    r.set_number(field::long_deg, long_deg);
    r.set_number(field::long_min, long_min);
    r.set_text(field::long_hemisphere, std::string(1, ew));
    r.set_number(field::ist_day, ist.day);
    r.set_number(field::ist_month, ist.month);
    r.set_number(field::ist_year, ist.year);
    r.set_number(field::ist_hour, ist.hour);
    r.set_number(field::ist_minute, ist.minute);
    // The record holds the birth moment twice, in IST and in GMT. Filling both lets a test notice
    // a reader that takes the wrong one.
    const birthform::Moment gmt = birthform::gmt_from_ist(ist);
    r.set_number(field::gmt_day, gmt.day);
    r.set_number(field::gmt_month, gmt.month);
    r.set_number(field::gmt_year, gmt.year);
    r.set_number(field::gmt_hour, gmt.hour);
    r.set_number(field::gmt_minute, gmt.minute);
    r.set_number(field::type, 1);
    // Copied into a string of its own, since r ends with this function.
    return std::string(r.text());
}

// The option digits are no part of the record text. They are handed to the reader, which puts them
// into the records it returns, as the first test checks with {3, 1, 0}.
std::vector<ReadRecord> read_all(const std::string& text, OptionDigits options = {}) {
    std::istringstream in(text);
    ScreenDatReader reader(in, options);
    std::vector<ReadRecord> out;
    for (ReadRecord r; reader.next(r);)
        out.push_back(r);
    return out;
}

TEST(ScreenDatReader, RecordsOfTheFormAsTheDialogueTypesThem) {
    // The first record ends in LF and the second in CRLF, so both line ends are covered by one
    // text.
    const std::string text =
        form_record("RAVI KUMAR", "MADRAS", 13, 5, 'N', 80, 17, 'E', {15, 8, 1947, 10, 30}) + "\n" +
        form_record("ASHA", "RIO DE JANEIRO", 22, 54, 'S', 43, 12, 'W', {1, 1, 1990, 2, 0}) +
        "\r\n";
    const auto records = read_all(text, {3, 1, 0});
    ASSERT_EQ(records.size(), 2u);
    const BirthRecord& a = records[0].birth;
    EXPECT_TRUE(records[0].errors.empty());
    EXPECT_TRUE(records[0].warnings.empty());
    EXPECT_EQ(records[0].line, 1);
    // Name and place come back padded with blanks to the width of the sheet's fields, not trimmed.
    // The place is 16 bytes: MADRAS and ten blanks.
    EXPECT_EQ(a.name, "RAVI KUMAR              ");
    EXPECT_EQ(a.place, "MADRAS          ");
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
    EXPECT_TRUE(records[1].errors.empty());
    EXPECT_EQ(records[1].line, 2);
    // South and west become a minus sign on the degrees alone, and the minutes stay positive: 22
    // 54 S is read as -22 and 54.
    EXPECT_EQ(b.typed.lat_degrees, -22);
    EXPECT_EQ(b.typed.lat_minutes, 54);
    EXPECT_EQ(b.typed.long_degrees, -43);
    EXPECT_EQ(b.typed.long_minutes, 12);
    // 02:00 IST on 1 January 1990 is 20:30 GMT on the day before, so a reader of the GMT fields
    // would fail here.
    EXPECT_EQ(b.typed.time_hours, 2);  // IST, not the GMT of the record
}

TEST(ScreenDatReader, EachFaultOfARecordInWords) {
    const std::string good =
        form_record("RAVI", "MADRAS", 13, 5, 'N', 80, 17, 'E', {15, 8, 1947, 10, 30});
    struct Case {
        const char* what;
        std::string record;
        std::string want;  // "FIELD: reason"
    };
    // Overwrites as many bytes as text has, from the start of the span, in a fresh copy of good.
    // The record keeps its 85 bytes, so a case fails for the field it spoils and not for its
    // length.
    auto with = [&](birthform::Span s, std::string_view text) {
        std::string r = good;
        r.replace(static_cast<std::size_t>(s.offset), text.size(), text);
        return r;
    };
    // Some faults need two fields changed, and the second replace gives a plain offset, counted
    // from 0 where the messages count columns from 1. Offset 62 is column 63, the IST month, so
    // day 31 falls in February. Offset 70 is the IST minute, which makes the time exactly 24:00.
    // Offset 59 is the longitude's hemisphere, which makes 000:17 lie west.
    const Case cases[] = {
        {"short record", good.substr(0, 84), "record: 84 bytes where a SCREEN.DAT record has 85"},
        {"hemisphere", with(field::lat_hemisphere, "X"),
         "latitude: \"X\" is neither N nor S (columns 54-54)"},
        {"digits", with(field::long_deg, "08A"),
         "longitude: \"08A\" is not digits (the degrees, columns 55-57)"},
        {"date digits", with(field::ist_month, " 8"),
         "date: \" 8\" is not digits (the IST month, columns 63-64)"},
        {"day of the month", with(field::ist_day, "31").replace(62, 2, "02"),
         "date: 31 is not a day of February 1947"},
        {"latitude beyond the sheet's", with(field::lat_deg, "095"),
         "latitude: 95 is beyond 66 degrees"},
        {"24:00, which the form accepts", with(field::ist_hour, "24").replace(70, 2, "00"),
         "time: 24 is beyond 23 hours"},
        {"year", with(field::ist_year, "2026"), "year: 2026 is outside 1800-2000"},
        {"less than a degree west", with(field::long_deg, "000").replace(59, 1, "W"),
         "longitude: \"000:17W\" lies less than a degree west of Greenwich, which the dialogue's "
         "fields cannot hold (the sign is on the degrees, and -0 is 0)"},
        {"not UTF-8", with(field::name, "JOS\xC9"), "name: \"JOS\\xC9\" is not UTF-8 (byte 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The faulty record stands between two good ones, to show that a fault neither stops the
        // reader nor spills into its neighbours. With the record one byte short, a reader that
        // counted bytes and not line ends would start the third one at the wrong place.
        const auto records = read_all(good + "\n" + c.record + "\n" + good + "\n");
        ASSERT_EQ(records.size(), 3u);
        EXPECT_TRUE(records[0].errors.empty());
        EXPECT_TRUE(records[2].errors.empty());
        EXPECT_EQ(records[2].line, 3);
        // Exactly one error: a spoilt field must not draw further complaints about the values that
        // depend on it. It is an ASSERT because the next line reads errors[0].
        ASSERT_EQ(records[1].errors.size(), 1u);
        EXPECT_EQ(describe(records[1].errors[0]), c.want);
    }
}

TEST(ScreenDatReader, APlaceLongerThanTheSheetsIsCutAtACharacter) {
    // CHENNAI in Malayalam, as birthform stores it (24 bytes): ചെന്നൈ and blanks.
    const std::string chennai =
        "\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8\xE0\xB5\x88";
    const auto records = read_all(
        form_record("RAVI", chennai, 13, 5, 'N', 80, 17, 'E', {15, 8, 1947, 10, 30}) + "\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].errors.empty());
    // Each character has three bytes. Five of them make 15, and the sixth would end at 18, beyond
    // the 16 of the field, so one blank fills the rest.
    EXPECT_EQ(records[0].birth.place, chennai.substr(0, 15) + " ");
    // The cut is a warning and not an error, so the record still counts as readable.
    ASSERT_EQ(records[0].warnings.size(), 1u);
    EXPECT_EQ(records[0].warnings[0].field, "place");
}

}  // namespace
}  // namespace horo::input
