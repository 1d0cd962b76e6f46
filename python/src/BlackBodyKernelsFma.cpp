// The loops for processors with AVX2 and fused multiply-add (this file is compiled for them;
// the caller checks the processor first).
#ifdef LUMIVAR_FMA_KERNEL
#define KERNEL_NAMESPACE fused
#include "BlackBodyKernelsBuild.h"
#undef KERNEL_NAMESPACE
#endif
