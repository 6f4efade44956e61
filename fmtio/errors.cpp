// Error kinds, their texts and the stop report.
#include "fmtio/fmtio.h"

#include <string>

namespace fmtio {

namespace {

struct KindText {
    ErrorKind kind;
    int code;  // the number shown in the stop report
    const char* text;
};

// In the order of the error codes; end of file has the negative code of the convention
// that a negative status means end of input.
static constexpr KindText kind_texts[] = {
    {ErrorKind::HardData, 1, "Hard data"},
    {ErrorKind::DeviceName, 2, "Device name"},
    {ErrorKind::Operation, 3, "Operation"},
    {ErrorKind::FileSystem, 4, "File system"},
    {ErrorKind::DeviceOffline, 5, "Device offline"},
    {ErrorKind::LostFile, 6, "Lost file"},
    {ErrorKind::FileName, 7, "File name"},
    {ErrorKind::DeviceFull, 8, "Device full"},
    {ErrorKind::UnknownDevice, 9, "Unknown device"},
    {ErrorKind::FileNotFound, 10, "File not found"},
    {ErrorKind::ProtectedFile, 11, "Protected file"},
    {ErrorKind::FileInUse, 12, "File in use"},
    {ErrorKind::FileNotOpen, 13, "File not open"},
    {ErrorKind::DataFormat, 14, "Data format"},
    {ErrorKind::LineTooLong, 15, "Line too long"},
    {ErrorKind::Locking, 16, "Locking"},
    {ErrorKind::ListDirected, 17, "List directed"},
    {ErrorKind::Blocking, 18, "Blocking"},
    {ErrorKind::EndOfFile, -1, "End of file"},
};

const KindText& entry(ErrorKind kind) {
    for (const KindText& k : kind_texts)
        if (k.kind == kind) return k;
    return kind_texts[2];
}

// ? Error: Unit 5, File CON - Data format Error Code 14, Status 0 Line 3
std::string stop_report(ErrorKind kind, int unit, const std::string& file, long line, int status) {
    const KindText& k = entry(kind);
    std::string s = "? Error: Unit " + std::to_string(unit) + ", File " + (file.empty() ? "?" : file) +
                    " - " + k.text;
    s += " Error Code " + std::to_string(k.code) + ", Status " + std::to_string(status) + " Line " +
         std::to_string(line);
    return s;
}

}  // namespace

const char* error_text(ErrorKind kind) { return entry(kind).text; }

IoError::IoError(ErrorKind kind, int unit, std::string file_name, long line, int status)
    : std::runtime_error(stop_report(kind, unit, file_name, line, status)),
      kind_(kind),
      unit_(unit),
      file_name_(std::move(file_name)),
      line_(line),
      status_(status) {}

std::string IoError::report() const { return what(); }

}  // namespace fmtio
