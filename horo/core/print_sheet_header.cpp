// print_sheet_header: asks the operator to align the paper, waits for a line, then prints
// the header block of the sheet on the printer: name; date, weekday and time of birth
// (Indian Standard Time); place; ayanamsa; sunrise and sunset (local mean time); local
// sidereal time. report_option 0 prints the 80-column layout, 1 or more the 132-column one.
#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

namespace {

// Two cells per weekday, Sunday first.
constexpr auto weekday_names =
    fmtio::cells<14>("SUNDAY  MONDAY  TUESDAY WEDNSDAYTHURSDAYFRIDAY  SATURDAY");

}  // namespace

void print_sheet_header(std::int32_t report_option, const Table<TextCell, 6>& native_name,
                        const Table<std::int32_t, 3>& birth_date, std::int32_t weekday,
                        std::int32_t time_hours, std::int32_t time_minutes,
                        const Table<TextCell, 4>& birth_place, float ayanamsa, float sunrise,
                        float sunset, float sidereal_time) {
    static const fmtio::Format align_prompt(
        "(1X,'ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD &',             ' PRESS ANY KEY')");
    static const fmtio::Format any_key("(A1)");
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

    fmtio::write_record(kScreenUnit, align_prompt);
    fmtio::read_record(kKeyboardUnit, any_key);

    const int w = 2 * (weekday - 1);
    const TextCell& day_name_1 = weekday_names.c[w];
    const TextCell& day_name_2 = weekday_names.c[w + 1];
    const DegMin aya = to_deg_min(ayanamsa);
    const DegMin rise = to_deg_min(sunrise);
    const DegMin set = to_deg_min(sunset);
    const DegMin sid = to_deg_min(sidereal_time);

    fmtio::write_record(kPrinterUnit, report_option <= 0 ? header_80 : header_132,
                        native_name.all(), birth_date[1], birth_date[2], birth_date[3],
                        day_name_1, day_name_2, time_hours, time_minutes, birth_place.all(),
                        aya.whole, aya.minutes, aya.seconds, rise.whole, rise.minutes,
                        set.whole, set.minutes, sid.whole, sid.minutes, sid.seconds);
}

}  // namespace horo
