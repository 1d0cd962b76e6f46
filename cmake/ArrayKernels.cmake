# The vectorised loops over arrays of doubles (python/src/BlackBodyKernels*.cpp): compiled into
# the Python module and, on their own, into the benchmarks. Loops the compiler must vectorise
# whatever the build type (compiled with the target rather than at the link, where they were
# left scalar), and whose products it must not fuse on its own (every build gives the same
# bits). On x86-64 built for AVX2 and for AVX-512 as well, with fused multiply-add, taken where
# the processor has them.
set(LUMIVAR_ARRAY_KERNEL_DIR ${CMAKE_CURRENT_LIST_DIR}/../python/src)
function(lumivar_add_array_kernels target)
  set(dir ${LUMIVAR_ARRAY_KERNEL_DIR})
  set(options -O3 -ffp-contract=off -fno-lto)
  set(sources ${dir}/BlackBodyKernels.cpp ${dir}/BlackBodyKernelsFma.cpp
              ${dir}/BlackBodyKernelsAvx512.cpp)
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PRIVATE ${dir})
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES
                              COMPILE_OPTIONS "${options}")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set_source_files_properties(${dir}/BlackBodyKernelsFma.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS "${options};-mavx2;-mfma")
    set_source_files_properties(${dir}/BlackBodyKernelsAvx512.cpp TARGET_DIRECTORY ${target}
      PROPERTIES COMPILE_OPTIONS
      "${options};-mavx2;-mfma;-mavx512f;-mavx512dq;-mavx512vl;-mprefer-vector-width=512")
    target_compile_definitions(${target} PRIVATE LUMIVAR_FMA_KERNEL)
  endif()
endfunction()
