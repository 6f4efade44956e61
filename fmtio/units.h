// The units of the engine: what each is connected to, and the errors a statement on one
// reports. Private to the engine.
#pragma once

#include <array>
#include <cerrno>
#include <memory>
#include <string>

#include "fmtio/fmtio.h"
#include "platform/console/devices.h"

namespace fmtio::detail {

namespace dev = platform::console;

inline constexpr int kUnits = 256;

struct Unit {
    enum class Direction { None, Reading, Writing };

    std::string name;  // as connected, for the reports
    bool device = false;
    bool printer = false;
    std::shared_ptr<dev::DeviceOutput> device_out;
    std::shared_ptr<dev::LineInput> device_in;
    std::unique_ptr<dev::LineInput> disk_in;
    std::unique_ptr<dev::DiskOutput> disk_out;
    Direction direction = Direction::None;
    long records = 0;  // records transferred so far
};

inline std::array<std::unique_ptr<Unit>, kUnits> g_units;

// The error kind for a failed system call.
inline ErrorKind kind_of_errno(int e, ErrorKind otherwise) {
    switch (e) {
        case ENOENT:
        case ENOTDIR: return ErrorKind::FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return ErrorKind::ProtectedFile;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ErrorKind::DeviceFull;
        case EBUSY:
        case ETXTBSY: return ErrorKind::FileInUse;
        case ENAMETOOLONG:
        case EISDIR:
        case EINVAL: return ErrorKind::FileName;
        case EIO: return ErrorKind::HardData;
        default: return otherwise;
    }
}

[[noreturn]] inline void fail(ErrorKind kind, int unit, const Unit* u, long line, int status = 0) {
    throw IoError(kind, unit, u != nullptr ? u->name : std::string(), line, status);
}

inline Unit& connected(int unit) {
    if (unit < 0 || unit >= kUnits || !g_units[static_cast<std::size_t>(unit)])
        fail(ErrorKind::FileNotOpen, unit, nullptr, 0);
    return *g_units[static_cast<std::size_t>(unit)];
}

}  // namespace fmtio::detail
