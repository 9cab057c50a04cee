# Geometry benchmarks (Google Benchmark). CTest only checks that they run, with a tiny
# time; run build/tests/yorutemu_bench_geometry by hand for real figures.
find_package(benchmark REQUIRED)
add_executable(yorutemu_bench_geometry ${CMAKE_CURRENT_SOURCE_DIR}/bench/geometry_bench.cpp)
target_link_libraries(yorutemu_bench_geometry PRIVATE yorutemu_core benchmark::benchmark)
add_test(NAME geometry_bench
         COMMAND yorutemu_bench_geometry --benchmark_min_time=0.01)
set_tests_properties(geometry_bench PROPERTIES LABELS bench)
