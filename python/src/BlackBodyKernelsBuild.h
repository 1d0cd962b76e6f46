// The loops of one build, for the file that compiles them for a set of processor features,
// with KERNEL_NAMESPACE naming the build.
#include "BlackBodyKernels.h"
#include "BlackBodyRadiancesKernel.h"
#include "BlackBodySingleKernel.h"
#include "BlackBodyTemperaturesKernel.h"
#include "GridTemperaturesKernel.h"
#include "InBandHalleyKernel.h"

namespace lumivar::python::KERNEL_NAMESPACE {

extern const BlackBodyLoops Loops;
const BlackBodyLoops Loops{&BlackBodyTemperatures,    &BlackBodyRadiances,
                           &GridTemperatures,         &InBandHalleySteps,
                           &BlackBodyRadiancesSingle, &BlackBodyTemperaturesSingle};

}  // namespace lumivar::python::KERNEL_NAMESPACE
