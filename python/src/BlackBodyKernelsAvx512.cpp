// The loops for processors with AVX-512 (eight doubles a vector) and fused multiply-add (this
// file is compiled for them; the caller checks the processor first).
#ifdef LUMIVAR_FMA_KERNEL
#define KERNEL_NAMESPACE wide
#include "BlackBodyKernelsBuild.h"
#undef KERNEL_NAMESPACE
#endif
