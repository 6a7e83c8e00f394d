# Google Benchmark as a static library, from the Debian source tarball that
# tools/bench.sh keeps in the cache folder.
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)
skarn_unpack_source(benchmark benchmark tools/bench.sh)
file(GLOB BENCHMARK_SOURCES ${benchmark_DIR}/src/*.cc)
list(REMOVE_ITEM BENCHMARK_SOURCES ${benchmark_DIR}/src/benchmark_main.cc)
add_library(benchmark_static STATIC ${BENCHMARK_SOURCES})
target_include_directories(benchmark_static SYSTEM PUBLIC ${benchmark_DIR}/include)
target_compile_definitions(benchmark_static PUBLIC BENCHMARK_STATIC_DEFINE PRIVATE NDEBUG HAVE_STD_REGEX HAVE_STEADY_CLOCK)
target_compile_options(benchmark_static PRIVATE -w)
target_link_libraries(benchmark_static PUBLIC shlwapi)
