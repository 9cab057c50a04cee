# Match state benchmarks (Google Benchmark): save, load, hash and a ten-frame rollback
# on a real match. CTest only checks that they run, with a tiny time; run
# build/tests/yorutemu_bench_match_state from the repository root for real figures.
find_package(benchmark REQUIRED)
add_executable(yorutemu_bench_match_state ${CMAKE_CURRENT_SOURCE_DIR}/bench/match_state_bench.cpp)
target_link_libraries(yorutemu_bench_match_state PRIVATE yorutemu_core benchmark::benchmark)
add_test(NAME match_state_bench
         COMMAND yorutemu_bench_match_state --benchmark_min_time=0.01
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(match_state_bench PROPERTIES LABELS bench)
