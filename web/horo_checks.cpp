/*
 * Puts a person's CSV through horo's batch reader and hands the person to the wrapped service only
 * when the reader reports nothing.
 */
#include "web/horo_checks.h"

#include <sstream>

#include "horo/input/batch_reader.h"
#include "web/process_service.h"

namespace web {

Rejections horo_checks(const Person& person) {
    std::istringstream csv(person_csv(person));
    horo::input::BatchReader reader(csv);
    Rejections out;
    for (const horo::input::FieldIssue& i : reader.header_errors())
        out.push_back({i.field, i.value, i.reason});
    horo::input::ReadRecord record;
    // Header faults are reported alone, without reading the record; person_csv writes one record,
    // so one call is enough.
    if (out.empty() && reader.next(record)) {
        for (const horo::input::FieldIssue& i : record.errors)
            out.push_back({i.field, i.value, i.reason});
    }
    return out;
}

Answer CheckedService::compute(const Person& person, Wanted wanted) const {
    if (Rejections r = horo_checks(person); !r.empty()) return r;
    return inner_.compute(person, wanted);
}

}  // namespace web
