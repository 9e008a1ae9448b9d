# Compiler settings for everything that is built.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Quorvanta needs clang: GCC 12 frees a temporary in `co_await f({...})` twice. Use ./dev.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF) # or each layer waits for the one below to be linked

add_compile_options(-Wall -Wextra -Werror -Wimplicit-fallthrough -Wnon-virtual-dtor -Wno-missing-field-initializers
                    -ffunction-sections -fdata-sections)
# Or std::stable_sort is refused, for the deprecated function that libstdc++ 12 itself calls in it.
add_compile_options(-U__DEPRECATED)
# ccache can only reuse a precompiled header that holds no time stamp.
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(QT_NO_KEYWORDS)
add_link_options(-fuse-ld=mold LINKER:--as-needed LINKER:--gc-sections)

# A release is hardened as Debian builds its packages (dpkg-buildflags with bindnow), and names no folder of the
# machine that built it. Fortifying needs the optimiser, and the sanitizers do without it.
set(release $<CONFIG:Release>)
add_compile_options($<${release}:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>
                    $<${release}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
                    $<${release}:-fstack-protector-strong> $<${release}:-fstack-clash-protection>
                    $<${release}:-fcf-protection> $<${release}:-Wformat> $<${release}:-Werror=format-security>)
add_compile_definitions($<${release}:_FORTIFY_SOURCE=2>)
add_link_options($<${release}:-Wl,-z,relro,-z,now>)

set(QUORVANTA_SANITIZERS "" CACHE STRING "Value of -fsanitize, if any")
if(QUORVANTA_SANITIZERS)
    add_compile_options(-fsanitize=${QUORVANTA_SANITIZERS} -fno-sanitize=vptr,function -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QUORVANTA_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
