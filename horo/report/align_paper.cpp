// align_paper: asks the operator to align the paper and waits for a line. Both sheets open
// with it: before the header of the first (print_sheet_header) and of the second
// (print_saptavarga).
#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"

namespace horo {

namespace {
bool ask_alignment = true;
}  // namespace

void ask_paper_alignment(bool ask) { ask_alignment = ask; }

void align_paper() {
    if (!ask_alignment) return;
    static const fmtio::Format align_prompt(
        "(1X,'ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD &',             ' PRESS ANY KEY')");
    static const fmtio::Format any_key("(A1)");
    fmtio::write_record(kScreenUnit, align_prompt);
    fmtio::read_record(kKeyboardUnit, any_key);
}

}  // namespace horo
