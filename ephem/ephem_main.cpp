// ephem_main: the program as started from the prompt. run_ephem under the engine's stop
// rules: an input/output error ends it with the engine's report, an arithmetic fault with a
// report naming the fault; either way pending output is abandoned, so no XYZ2.DAT is
// written.
#include <cstdio>

#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"
#include "fmtio/fmtio.h"

namespace ephem {

int ephem_main() {
    return fmtio::run_main([] {
        try {
            run_ephem();
        } catch (const ArithmeticFault& fault) {
            fmtio::abandon_units();
            std::fprintf(stderr, "%s\n", fault.report().c_str());
            return kExitArithmeticFault;
        }
        return 0;
    });
}

}  // namespace ephem
