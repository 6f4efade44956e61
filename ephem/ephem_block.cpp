#include "ephem/ephem_block.h"
namespace ephem {
EphemBlock ephem_block;
}  // namespace ephem
