// ephem: batch ephemeris. Reads XYZ1.DAT in the current directory, writes XYZ2.DAT there.
// Exit status 0; 2 after an input/output error (the engine's report); 3 after an
// arithmetic fault (a report naming it). Nothing is printed when all goes well.
#include <cstdio>

#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"
#include "fmtio/fmtio.h"

int main() {
    return fmtio::run_main([] {
        try {
            ephem::run_ephem();
        } catch (const ephem::ArithmeticFault& fault) {
            fmtio::abandon_units();
            std::fprintf(stderr, "%s\n", fault.report().c_str());
            return ephem::kExitArithmeticFault;
        }
        return 0;
    });
}
