// The units, and the output of a statement: through its plan, or by the interpretation of
// its parsed format against the item list.
#include "fmtio/fast_edit.h"
#include "fmtio/interpret.h"
#include "fmtio/program.h"
#include "fmtio/units.h"
#include "platform/console/devices.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace fmtio {

using namespace detail;

namespace {

// Puts out whatever the unit still holds. A non-zero result from either output is raised as an
// IoError numbered with the unit's last record.
void commit(int unit, Unit& u) {
    if (u.disk_out) {
        int e = u.disk_out->commit();
        // Released before the result is looked at, so the unit no longer holds the disk output
        // when fail() throws.
        u.disk_out.reset();
        if (e != 0) fail(kind_of_errno(e, ErrorKind::FileSystem), unit, &u, u.records, e);
    }
    if (u.device_out) {
        int e = u.device_out->flush();
        if (e != 0) fail(kind_of_errno(e, ErrorKind::DeviceOffline), unit, &u, u.records, e);
    }
}

// ---- output ----

class Writer {
public:
    Writer(int unit, Unit& u) : unit_(unit), u_(u) {}

    // One field at p, within the record (which has room for it).
    void field(char* p, Op op, unsigned w, unsigned d, const Item& item) {
        switch (op) {
            case Op::Int: {
                // No initial value is needed: mismatch() does not return, so v is set on each path
                // that reaches edit_int.
                std::int64_t v;
                if (item.kind == Item::Kind::I32) v = *static_cast<const std::int32_t*>(item.ptr);
                else if (item.kind == Item::Kind::I16) v = *static_cast<const std::int16_t*>(item.ptr);
                else mismatch();
                edit_int(p, w, v);
                break;
            }
            case Op::Fixed: edit_fixed(p, w, d, real(item)); break;
            case Op::Exp: edit_exp(p, w, d, real(item), 'E'); break;
            case Op::DExp: edit_exp(p, w, d, real(item), 'D'); break;
            case Op::Alpha: {
                if (item.kind != Item::Kind::Text) mismatch();
                const TextCell& c = *static_cast<const TextCell*>(item.ptr);
                if (w <= 4) {
                    // A2, say, stores four characters although its field has two. The next field
                    // covers the excess, or emit() leaves it out because it sends only pos_
                    // characters. The caller must own the bytes past the field, which is why plans
                    // go through field_exactly().
                    std::memcpy(p, c.ch, 4);  // past a narrower field: slack, overwritten next
                } else {  // the four characters right-justified
                    // For A6 this gives two blanks, then the four characters.
                    std::memset(p, ' ', w - 4);
                    std::memcpy(p + w - 4, c.ch, 4);
                }
                break;
            }
            default: break;
        }
    }
    // The plans' interface. A plan's record begins with its template copied (the plan made
    // sure that it fits): in the device's buffer when it can be built there, else in the
    // record buffer; end_record() puts it out.
    char* begin_record(const PlanRecord& r, const char* tmpl) {
        in_place_ = false;
        // The control character must be known before any field is edited, so only a record whose
        // first column comes from the template can be built in the device's buffer. If
        // start_record() declines, the record buffer below serves instead.
        if (r.literal_first && u_.device_out && !u_.disk_out) {
            const char control = tmpl[0];
            if (char* rec = u_.device_out->start_record(control, r.length)) {
                // Columns before this offset are not stored. rec still stands for column 0, so the
                // steps' offsets hold for either buffer.
                const std::size_t from = dev::DeviceOutput::printed_from(control);
                std::memcpy(rec + from, tmpl + from, r.length - from);
                in_place_ = true;
                return rec;
            }
        }
        std::memcpy(buf_, tmpl, r.length);
        return buf_;
    }
    void end_record(const char* end) {
        // Here the record was built in buf_, so emit() can get the length back by subtracting buf_
        // from end.
        if (!in_place_) return emit(end);
        u_.device_out->finish_record(end);
        ++u_.records;
    }
    // A field by the general routines, written exactly in its w columns (through a scratch
    // field): the columns beyond it are written already.
    void field_exactly(char* p, Op op, unsigned w, unsigned d, const Item& item) {
        // The general routines may write past w columns, which would spoil the template's text to
        // the right of the field. Only the first w characters leave the scratch field.
        field(scratch_, op, w, d, item);
        std::memcpy(p, scratch_, w);
    }
    void emit(const char* end) {
        pos_ = static_cast<std::size_t>(end - buf_);
        emit();
    }

    // The interpreter's interface.
    void data(const Node& n, const Item& item) {
        // A without a width takes the cell's full four characters. Recorder::data has the same
        // rule, and the two must agree or a planned record would differ from an interpreted one.
        unsigned w = n.op == Op::Alpha && n.w == 0 ? 4 : n.w;
        field(buf_ + room(w), n.op, w, n.d, item);
    }
    void skip(unsigned n) { std::memset(buf_ + room(n), ' ', n); }
    void text(const char* p, std::size_t n) { std::memcpy(buf_ + room(n), p, n); }
    void next_record() { emit(); }
    // Puts out the last record even when it is empty, since emit() does not look at the length.
    void finish() { emit(); }
    // records counts the records already put out, so the one being built has the next number.
    [[noreturn]] void no_descriptor() { fail(ErrorKind::DataFormat, unit_, &u_, u_.records + 1); }

    void emit() {
        std::string_view rec(buf_, pos_);
        int e = u_.disk_out ? u_.disk_out->put_record(rec) : u_.device_out->put_record(rec);
        // Counted before the result is tested, so that an error names the record that failed and
        // not the one before it.
        ++u_.records;
        pos_ = 0;
        if (e != 0)
            fail(kind_of_errno(e, u_.device ? ErrorKind::DeviceOffline : ErrorKind::HardData), unit_, &u_,
                 u_.records, e);
    }

private:
    // Checks that n more characters fit the record.
    void check(std::size_t n) {
        // Written as a subtraction so that a huge n cannot overflow a sum. It cannot wrap either,
        // because pos_ never passes kMaxRecord: room() checks before it advances.
        if (n > kMaxRecord - pos_) fail(ErrorKind::LineTooLong, unit_, &u_, u_.records + 1);
    }
    // Takes n characters of the record; their offset.
    std::size_t room(std::size_t n) {
        check(n);
        std::size_t at = pos_;
        pos_ += n;
        return at;
    }
    double real(const Item& item) {
        if (item.kind == Item::Kind::R32) return *static_cast<const float*>(item.ptr);
        if (item.kind == Item::Kind::R64) return *static_cast<const double*>(item.ptr);
        mismatch();
    }
    [[noreturn]] void mismatch() { fail(ErrorKind::DataFormat, unit_, &u_, u_.records + 1); }

    int unit_;
    Unit& u_;
    std::size_t pos_ = 0;
    bool in_place_ = false;  // the plan's record is built in the device's buffer
    // The extra bytes past kMaxRecord take the overrun of routines that store fixed blocks, such
    // as a narrow text field at the very end of a full record.
    char buf_[kMaxRecord + kSlack + 16];
    char scratch_[kMaxRecord + kSlack + 16];
};

// Records the plan of a statement instead of writing it. Gives up (NoPlan) where the live
// interpreter would report an error, so that the error comes from there.
struct NoPlan {};

// Has the same interface as Writer, so interpret() can drive either. Fields become blanks in the
// template and a step each; literal text goes in as it stands. For (1X,'N=',I4) the template is a
// blank, N= and four blanks, with one step at offset 3 of width 4.
class Recorder {
public:
    explicit Recorder(Plan& p) : p_(p) {}
    void data(const Node& n, const Item& item) {
        unsigned w = n.op == Op::Alpha && n.w == 0 ? 4 : n.w;
        // Field is the general case. It also takes an item of the wrong kind, such as a float
        // under I4: the plan is still made, and Writer::field reports the mismatch when the step
        // is run.
        StepCode code = StepCode::Field;
        if (n.op == Op::Int && item.kind == Item::Kind::I32) code = StepCode::Int32;
        else if (n.op == Op::Int && item.kind == Item::Kind::I16) code = StepCode::Int16;
        else if (n.op == Op::Fixed && item.kind == Item::Kind::R32) code = StepCode::FixedR32;
        else if (n.op == Op::Alpha && item.kind == Item::Kind::Text && w == 4) code = StepCode::Text4;
        else if (n.op == Op::Alpha && item.kind == Item::Kind::Text && w < 4) code = StepCode::TextNarrow;
        fits(w);
        PlanStep s;
        s.at = static_cast<std::uint16_t>(record_.size());
        s.w = static_cast<std::uint16_t>(w);
        s.d = n.d;
        s.op = n.op;
        s.code = code;
        p_.steps.push_back(s);
        // The field must be blank in the template because the quick routines write only the number
        // and not the blanks to its left.
        record_.append(w, ' ');
    }
    void skip(unsigned n) {
        fits(n);
        record_.append(n, ' ');
    }
    void text(const char* p, std::size_t n) {
        fits(n);
        record_.append(p, n);
    }
    void next_record() {
        PlanRecord r;
        r.at = static_cast<std::uint32_t>(p_.pool.size());
        r.length = static_cast<std::uint32_t>(record_.size());
        // A running total, not this record's own count: records with 2 and 3 fields store 2 and 5.
        // run_plan uses it as the end of the record's steps.
        r.fields = static_cast<std::uint32_t>(p_.steps.size());
        // True when column 0 is template text: the record is not empty, and it has no field or its
        // first field starts further right. An empty record has no control character to read, so
        // it is excluded.
        r.literal_first = !record_.empty() && (r.fields == first_field_ || p_.steps[first_field_].at != 0);
        p_.records.push_back(r);
        p_.pool += record_;
        record_.clear();
        first_field_ = r.fields;
    }
    void finish() { next_record(); }
    [[noreturn]] void no_descriptor() { throw NoPlan{}; }

private:
    void fits(std::size_t n) const {
        if (n > kMaxRecord - record_.size()) throw NoPlan{};
    }
    Plan& p_;
    std::string record_;
    std::size_t first_field_ = 0;  // the step of the record's first field
};

// Limits the search made at each statement. Once a format has this many plans, further
// combinations of kinds are interpreted each time.
constexpr std::size_t kMaxPlans = 8;
bool g_use_plans = true;

// The plan for this number and these kinds of items, made on first use; nullptr when the
// statement is one the live interpreter must do (it reports an error, or too many plans).
const Plan* plan_for(const Format::Program& p, const ItemList& items) {
    // Kinds are one byte each, so n is also the byte count for memcmp. The test for n == 0 keeps
    // the data pointer of an empty vector out of that call.
    const std::size_t n = items.size();
    for (const auto& plan : p.plans)
        if (plan->kinds.size() == n && (n == 0 || std::memcmp(plan->kinds.data(), items.kinds(), n) == 0))
            return plan.get();
    if (p.plans.size() >= kMaxPlans) return nullptr;
    auto plan = std::make_unique<Plan>();
    plan->kinds.assign(items.kinds(), items.kinds() + n);
    try {
        Recorder r(*plan);
        // Recorder looks at each item's kind and never at its value, so the plan holds for later
        // statements with the same kinds.
        interpret(p, items, r);
    } catch (const NoPlan&) {
        return nullptr;
    }
    // Stored only when recording has finished, so a plan is never half made. The list may grow
    // later without moving the Plan itself, and the returned pointer stays good.
    p.plans.push_back(std::move(plan));
    return p.plans.back().get();
}

void run_plan(const Plan& plan, const ItemList& items, Writer& out) {
    const char* const pool = plan.pool.data();
    // s and item advance together through the whole statement and are not reset between records.
    // This relies on one step for each item, in list order.
    const PlanStep* s = plan.steps.data();
    void* const* item = items.pointers();
    for (const PlanRecord& r : plan.records) {
        char* const rec = out.begin_record(r, pool + r.at);
        // Locals throughout: the stores into the record might alias anything read through
        // a reference.
        const char* const rec_end = rec + r.length;
        for (const PlanStep* const end = plan.steps.data() + r.fields; s != end; ++s, ++item) {
            char* const p = rec + s->at;
            const unsigned w = s->w;
            const void* const v = *item;
            switch (s->code) {
                // For I5, -42 comes out as two blanks and -42; for I2 it needs three columns, so
                // the field is filled with stars.
                case StepCode::Int32: fast::put_int_on_blanks(p, w, *static_cast<const std::int32_t*>(v)); break;
                case StepCode::Int16: fast::put_int_on_blanks(p, w, *static_cast<const std::int16_t*>(v)); break;
                case StepCode::FixedR32: {
                    const float f = *static_cast<const float*>(v);
                    // Magnitude and sign go in apart. 3.14159 under F6.2 is scaled to 314.159 and
                    // rounded to 314, giving 3.14 after two blanks. On false (NaN, a scaled value
                    // of 2^52 or more, or d above 12) nothing has been written, and the general
                    // routine does the field.
                    if (!fast::put_fixed_exact<true>(p, w, s->d, std::fabs(f), std::signbit(f) ? 1u : 0u))
                        out.field_exactly(p, s->op, w, s->d, items[static_cast<std::size_t>(item - items.pointers())]);
                    break;
                }
                case StepCode::Text4: std::memcpy(p, static_cast<const TextCell*>(v)->ch, 4); break;
                case StepCode::TextNarrow: {
                    const char* c = static_cast<const TextCell*>(v)->ch;
                    // Just w characters are stored, as the template's text may follow directly.
                    // The width is 1 to 3 here, because Recorder::data has turned a width of 0
                    // into 4.
                    p[0] = c[0];
                    if (w > 1) p[1] = c[1];
                    if (w > 2) p[2] = c[2];
                    break;
                }
                case StepCode::Field:
                    out.field_exactly(p, s->op, w, s->d, items[static_cast<std::size_t>(item - items.pointers())]);
                    break;
                // A new StepCode needs a case above: reaching this point is undefined behaviour,
                // not an error report.
                default: __builtin_unreachable();
            }
        }
        out.end_record(rec_end);
    }
}

}  // namespace

void use_output_plans(bool on) { g_use_plans = on; }

void open_unit(int unit, std::string_view name) {
    if (unit < 0 || unit >= kUnits) fail(ErrorKind::Operation, unit, nullptr, 0);
    // The earlier connection is closed first. If its commit fails, the exception leaves here and
    // the new name is not connected.
    close_unit(unit);
    auto u = std::make_unique<Unit>();
    u->name = std::string(name);
    switch (dev::device_named(name)) {
        case dev::Device::Console:
            u->device = true;
            u->device_out = dev::console_output();
            u->device_in = dev::console_input();
            break;
        case dev::Device::Printer: {
            u->device = true;
            u->printer = true;
            int e = 0;
            u->device_out = dev::printer_output(e);
            if (!u->device_out) fail(ErrorKind::DeviceOffline, unit, u.get(), 0, e);
            break;
        }
        case dev::Device::None:
            // A disk file is not opened yet, only its name is checked. A NUL would cut the name
            // short in the system's calls.
            if (name.empty() || name.find('\0') != std::string_view::npos)
                fail(ErrorKind::FileName, unit, u.get(), 0);
            break;
    }
    // Entered in the table last, so a failure above leaves the unit not connected.
    g_units[static_cast<std::size_t>(unit)] = std::move(u);
}

void open_device_unit(int unit, std::string_view name, int input_fd, int output_fd) {
    if (unit < 0 || unit >= kUnits) fail(ErrorKind::Operation, unit, nullptr, 0);
    close_unit(unit);
    auto u = std::make_unique<Unit>();
    u->name = std::string(name);
    // Set even when both descriptors are -1. Writing to a unit without device output is then an
    // Operation error in write_items, and no disk file is created.
    u->device = true;
    if (output_fd >= 0) u->device_out = std::make_shared<dev::DeviceOutput>(output_fd, false);
    if (input_fd >= 0) u->device_in = std::make_shared<dev::LineInput>(input_fd, false);
    g_units[static_cast<std::size_t>(unit)] = std::move(u);
}

void copy_output(int unit, std::string* copy) {
    Unit& u = connected(unit);
    if (u.device_out) u.device_out->copy_to(copy);
}

void update_output_copy(int unit) {
    Unit& u = connected(unit);
    if (u.device_out) u.device_out->update_copy();
}

void write_behind(int unit) {
    Unit& u = connected(unit);
    if (u.device_out) u.device_out->write_behind();
}

void close_unit(int unit) {
    if (unit < 0 || unit >= kUnits || !g_units[static_cast<std::size_t>(unit)]) return;
    // Taken out of the table before the commit, so the unit is disconnected even when commit()
    // throws, and a later abandon_units() does not meet it again. A unit number out of range is
    // ignored here, while open_unit reports it.
    std::unique_ptr<Unit> u = std::move(g_units[static_cast<std::size_t>(unit)]);
    commit(unit, *u);
}

void abandon_units() {
    for (auto& u : g_units) {
        if (!u) continue;
        if (u->disk_out) u->disk_out->abandon();
        u.reset();
    }
    // Only disk output is dropped. What was already written to a device is still sent.
    dev::flush_devices();
}

void write_items(int unit, const Format& format, const ItemList& items) {
    Unit& u = connected(unit);
    // Only a disk unit is ever marked Writing, so these checks run once for a disk file but at
    // each statement for a device. That lets a device unit be both read and written.
    if (u.direction != Unit::Direction::Writing) {
        if (u.direction == Unit::Direction::Reading && !u.device) fail(ErrorKind::Operation, unit, &u, u.records);
        if (!u.device && !u.disk_out) {
            int e = 0;
            // The output is created by the first write, so a unit that is opened and closed
            // without one leaves no new file.
            u.disk_out = dev::DiskOutput::create(u.name, e);
            if (!u.disk_out) fail(kind_of_errno(e, ErrorKind::FileSystem), unit, &u, 0, e);
        }
        if (u.device && !u.device_out) fail(ErrorKind::Operation, unit, &u, u.records);
        // Set only after the output exists: when creation fails, the next write tries it again.
        if (!u.device) u.direction = Unit::Direction::Writing;
    }
    // A new Writer for each statement, so each one starts at the first column of a new record.
    Writer w(unit, u);
    const Plan* plan = g_use_plans ? plan_for(format.program(), items) : nullptr;
    if (plan != nullptr) run_plan(*plan, items, w);
    else interpret(format.program(), items, w);
}

int run_main(const std::function<int()>& body) {
    try {
        int result = body();
        // Inside the try, so a failed commit is reported like any other IoError. Units with lower
        // numbers are then already committed, and those with higher numbers are abandoned.
        for (int unit = 0; unit < kUnits; ++unit) close_unit(unit);
        dev::flush_devices();
        return result;
    } catch (const IoError& e) {
        // Comes before the report, so that pending device output is sent ahead of the error text.
        // Exceptions other than IoError are not caught here and pass to the caller.
        abandon_units();
        std::string report = e.report() + "\n";
        // A printer that failed: which file it is and why, on a line of its own.
        if (dev::device_named(e.file_name()) == dev::Device::Printer) {
            const std::string fault = dev::printer_fault();
            if (!fault.empty()) report += "? " + fault + "\n";
        }
        dev::end_screen_line_at_terminal();
        dev::write_standard_error(report);
        return kExitIoError;
    }
}

}  // namespace fmtio
