// ephem: batch ephemeris. Reads XYZ1.DAT in the current directory, writes XYZ2.DAT there;
// with --json FILE and --table also the results as JSON and as a table. Exit status 0; 2
// after an input/output error (the engine's report) or for a command line not understood
// (the usage); 3 after an arithmetic fault (a report naming it). Nothing is printed when
// all goes well.
#include "ephem/run_ephem.h"

int main(int argc, char** argv) { return ephem::ephem_main(argc, argv); }
