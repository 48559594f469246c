# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu against a sysroot of
# Debian arm64 packages (scripts/cross-arm64 fills one). Programs built here run on this machine
# through qemu's user-mode emulator, which ctest, test discovery and the end-to-end harness use.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

# scripts/cross-arm64 passes the sysroot it filled; this default is where it fills one for root.
set(BM_ARM64_SYSROOT "/var/cache/badminton/arm64-sysroot/root" CACHE PATH "The arm64 sysroot")
# CMake's own compiler checks are projects of their own: they get the sysroot passed on too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BM_ARM64_SYSROOT)
set(CMAKE_SYSROOT ${BM_ARM64_SYSROOT})
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH ${BM_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${BM_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${BM_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${BM_ARM64_SYSROOT})

find_program(BM_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BM_QEMU_AARCH64} -L ${BM_ARM64_SYSROOT})
