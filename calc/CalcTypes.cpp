#include "calc/CalcTypes.h"

namespace lumivar {

// One instance each for the whole run; zero at start-up.
TCalcParams CalcParams;
TResultSet ResultSet;
Real MixExitance = 0;

}  // namespace lumivar
