// ephem: batch ephemeris. Reads XYZ1.DAT in the current directory, writes XYZ2.DAT there.
// Exit status 0; 2 after an input/output error (the engine's report); 3 after an
// arithmetic fault (a report naming it). Nothing is printed when all goes well.
#include "ephem/ephem.h"

int main() { return ephem::ephem_main(); }
