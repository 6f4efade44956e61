// print_sheet_header: asks the operator to align the paper, waits for a line, then prints
// the header block of the sheet on the printer: name; date, weekday and time of birth
// (Indian Standard Time); place; ayanamsa; sunrise and sunset (local mean time); local
// sidereal time. report_option 0 prints the 80-column layout, 1 or more the 132-column one.
#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// Two cells per weekday, Sunday first.
constexpr auto weekday_names =
    fmtio::cells<14>("SUNDAY  MONDAY  TUESDAY WEDNSDAYTHURSDAYFRIDAY  SATURDAY");

}  // namespace

void print_sheet_header(const Chart& chart) {
    static const fmtio::Format header_80(
        "(26X,'HOROSCOPE OF ',6A4//' DATE OF BIRTH : ',2(I2,'-'),    I4,1X,2A4,4X,"
        "'TIME     : ',I2,':',I2,' HRS(IST)'/' PLACE',9X,': ',  4A4,7X,'AYANAMSA : ',I2,"
        "2(':',I2)/' SUNRISE/SUNSET: ',I2,':',I2, '/',I2,':',I2,'(LMT)',7X,'SID.TIME : ',"
        "I2,2(':',I2))");
    static const fmtio::Format header_132(
        "(56X,'HOROSCOPE OF ',6A4//' DATE OF BIRTH : ',2(I2,'-'),    I4,1X,2A4,11X,'TIME',"
        "7X,':',I3,':',I2,' HRS(IST)',16X,'PLACE',10X, ': ',4A4/1X,'AYANAMSA      : ',I2,"
        "2(':',I2),22X,'SUNRISE/SET: ',  I2,':',I2,'/',I2,':',I2,'(LMT)',13X,"
        "' SIDEREAL TIME : ',I2,       2(':',I2),' HRS')");

    align_paper();

    const TimeResults& t = chart.time;
    const SheetHeader& h = chart.header;
    const int w = 2 * (t.stage.weekday - 1);
    fmtio::write_record(kPrinterUnit, chart.birth.report_option <= 0 ? header_80 : header_132,
                        chart.birth.native_name.all(), t.birth_date[1], t.birth_date[2],
                        t.birth_date[3], weekday_names.c[w], weekday_names.c[w + 1], t.time_hours,
                        t.time_minutes, chart.birth.birth_place.all(), h.ayanamsa.whole,
                        h.ayanamsa.minutes, h.ayanamsa.seconds, h.sunrise.whole, h.sunrise.minutes,
                        h.sunset.whole, h.sunset.minutes, h.sidereal_time.whole,
                        h.sidereal_time.minutes, h.sidereal_time.seconds);
}

}  // namespace horo
