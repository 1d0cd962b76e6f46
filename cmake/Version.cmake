# The program's version has one source, project(VERSION) in the top-level CMakeLists.txt. This
# writes it into a generated header that both programs read (the about window, --version); the
# package and the AppStream metainfo take PROJECT_VERSION directly.
set(LUMIVAR_RELEASE_DATE 2026-12-13)  # of this version, for the AppStream release entry
configure_file(${CMAKE_CURRENT_LIST_DIR}/LumivarVersion.h.in
               ${PROJECT_BINARY_DIR}/generated/LumivarVersion.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
