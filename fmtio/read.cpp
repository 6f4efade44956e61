// The input of a statement: records read from a unit and converted into the items by the
// interpretation of the parsed format.
#include <cstdint>
#include <cstring>

#include "fmtio/fast_edit.h"
#include "fmtio/interpret.h"
#include "fmtio/program.h"
#include "fmtio/units.h"
#include "platform/console/devices.h"

namespace fmtio {

using namespace detail;

namespace {

// Serves as the Mode of interpret, which calls data, skip, text and next_record in format order.
// They share pos_, the column in the current record where the next field starts.
class Reader {
public:
    // The first record is read here, before any descriptor is interpreted, so a statement with no
    // items still consumes one record.
    Reader(int unit, Unit& u) : unit_(unit), u_(u) { next_record(); }

    void data(const Node& n, const Item& item) {
        switch (n.op) {
            case Op::Int: {
                const char* f = field(n.w);
                std::int64_t v = 0;
                if (item.kind == Item::Kind::I32) {
                    // The scan is bounded by the item's own range, so the narrowing cast below
                    // cannot change the value.
                    if (!scan_int(f, n.w, INT32_MIN, INT32_MAX, v)) bad();
                    *static_cast<std::int32_t*>(item.ptr) = static_cast<std::int32_t>(v);
                } else if (item.kind == Item::Kind::I16) {
                    if (!scan_int(f, n.w, INT16_MIN, INT16_MAX, v)) bad();
                    *static_cast<std::int16_t*>(item.ptr) = static_cast<std::int16_t>(v);
                } else {
                    bad();
                }
                break;
            }
            case Op::Fixed:
            case Op::Exp:
            case Op::DExp: {
                const char* f = field(n.w);
                if (item.kind == Item::Kind::R32) {
                    // The pointer's type picks the float or double overload of scan_real, which
                    // stores straight into the item.
                    if (!scan_real(f, n.w, n.d, *static_cast<float*>(item.ptr))) bad();
                } else if (item.kind == Item::Kind::R64) {
                    if (!scan_real(f, n.w, n.d, *static_cast<double*>(item.ptr))) bad();
                } else {
                    bad();
                }
                break;
            }
            case Op::Alpha: {
                if (item.kind != Item::Kind::Text) bad();
                unsigned w = n.w == 0 ? 4 : n.w;
                const char* f = field(w);
                TextCell& c = *static_cast<TextCell*>(item.ptr);
                // A6 on ABCDEF stores CDEF, while A2 on AB stores AB and two blanks.
                if (w >= 4) {  // the rightmost four characters of a wider field
                    std::memcpy(c.ch, f + w - 4, 4);
                } else {
                    std::memcpy(c.ch, f, w);
                    std::memset(c.ch + w, ' ', 4 - w);
                }
                break;
            }
            default: break;
        }
    }
    void skip(unsigned n) { pos_ += n; }
    // A literal in an input format only moves the column; the record's characters there are not
    // compared with it.
    void text(const char*, std::size_t n) { pos_ += n; }
    void next_record() {
        dev::LineInput& in = u_.disk_in ? *u_.disk_in : *u_.device_in;
        if (u_.device) dev::flush_devices_before(in);  // the prompt must be seen before the keyboard waits
        int e = 0;
        switch (in.next(rec_, e)) {
            case dev::LineInput::Result::Line: break;
            case dev::LineInput::Result::End: fail(ErrorKind::EndOfFile, unit_, &u_, u_.records + 1);
            case dev::LineInput::Result::TooLong:
                ++u_.records;
                fail(ErrorKind::LineTooLong, unit_, &u_, u_.records);
            case dev::LineInput::Result::Error:
                fail(kind_of_errno(e, ErrorKind::HardData), unit_, &u_, u_.records + 1, e);
        }
        ++u_.records;
        pos_ = 0;
    }
    void finish() {}
    // Stops a format such as (1X) with items left, which would otherwise read record after record
    // without filling any.
    [[noreturn]] void no_descriptor() { bad(); }

private:
    // The next w columns, blank-padded past the end of the record.
    const char* field(unsigned w) {
        // The result points into the record or into pad_, so it must be used before the next call
        // of field or next_record.
        std::size_t at = pos_;
        pos_ += w;
        if (at + w <= rec_.size()) return rec_.data() + at;
        std::memset(pad_, ' ', w);
        // The test keeps the unsigned subtraction from wrapping when X has moved past the end. A
        // record of 3 characters read by I5 gives those 3 and two blanks.
        if (at < rec_.size()) std::memcpy(pad_, rec_.data() + at, rec_.size() - at);
        return pad_;
    }
    [[noreturn]] void bad() { fail(ErrorKind::DataFormat, unit_, &u_, u_.records); }

    int unit_;
    Unit& u_;
    std::string_view rec_;
    std::size_t pos_ = 0;
    // Large enough for any field, as the parser limits w to kMaxRecord.
    char pad_[kMaxRecord];
};

}  // namespace

bool unit_is_terminal(int unit) {
    if (unit < 0 || unit >= kUnits || !g_units[static_cast<std::size_t>(unit)]) return false;
    const Unit& u = *g_units[static_cast<std::size_t>(unit)];
    return u.device_in && u.device_in->is_terminal();
}

void read_items(int unit, const Format& format, const ItemList& items) {
    Unit& u = connected(unit);
    if (u.direction != Unit::Direction::Reading) {
        if (u.direction == Unit::Direction::Writing) fail(ErrorKind::Operation, unit, &u, u.records);
        if (u.device && !u.device_in) fail(ErrorKind::Operation, unit, &u, u.records);
        // A disk file is opened at its first read; later statements continue from the same
        // disk_in.
        if (!u.device && !u.disk_in) {
            int e = 0;
            u.disk_in = dev::open_disk_input(u.name, e);
            if (!u.disk_in) fail(kind_of_errno(e, ErrorKind::FileSystem), unit, &u, 0, e);
        }
        // Device units are not marked as reading, so the checks above run again at their next
        // read.
        if (!u.device) u.direction = Unit::Direction::Reading;
    }
    Reader r(unit, u);
    interpret(format.program(), items, r);
}

}  // namespace fmtio
