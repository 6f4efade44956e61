// mkxyz1: writes XYZ1.DAT, the input record of ephem, for one instant and place.
//
//   mkxyz1 [--ist] [--lat DEG] [--lon DEG] INSTANT      (see mkxyz1_usage)
//
// XYZ1.DAT is written in the current directory, to a temporary file renamed into place when
// complete. Exit status: 0 (also for --help and --version); 2 for a command line not
// understood or an instant refused (the reason and the usage on standard error, nothing
// written) or an output error.
#include <cstdio>

#include "ephem/mkxyz1/command_line.h"
#include "ephem/mkxyz1/xyz1_record.h"
#include "fmtio/fmtio.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kOutputUnit = 8;

int write_xyz1(const mkxyz1::Xyz1Record& rec) {
    return fmtio::run_main([&rec] {
        // The reader's format, with the name line written as six text cells.
        static const fmtio::Format format(
            "(1X,I1/,1X,I2/,1X,I2/,1X,I4/,1X,I2/,1X,I2/,               10(1X,E16.8/),"
            "34(1X,D28.16/),1X,6A4)");
        fmtio::ItemList items;
        for (const std::int32_t& v : rec.ints) items.add(v);
        for (const float& v : rec.reals) items.add(v);
        for (const double& v : rec.doubles) items.add(v);
        fmtio::TextCell name[6];
        for (int k = 0; k < 6; ++k)
            name[k] = fmtio::TextCell::of(std::string_view(rec.name + 4 * k, 4));
        for (const fmtio::TextCell& c : name) items.add(c);
        fmtio::open_unit(kOutputUnit, "XYZ1.DAT");
        fmtio::write_items(kOutputUnit, format, items);
        fmtio::close_unit(kOutputUnit);
        return 0;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const mkxyz1::Mkxyz1Command command = mkxyz1::parse_mkxyz1_command(argc, argv);
    switch (command.kind) {
        case mkxyz1::Mkxyz1Command::Help:
            std::fputs(mkxyz1::mkxyz1_usage(), stdout);
            return 0;
        case mkxyz1::Mkxyz1Command::Version:
            std::printf("%s\n", mkxyz1::mkxyz1_version().c_str());
            return 0;
        case mkxyz1::Mkxyz1Command::Refused:
            std::fprintf(stderr, "mkxyz1: %s\n%s", command.why.c_str(), mkxyz1::mkxyz1_usage());
            return kExitUsage;
        case mkxyz1::Mkxyz1Command::Write:
            break;
    }
    return write_xyz1(mkxyz1::make_xyz1(command.at));
}
