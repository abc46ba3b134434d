# The helper headers of the tests and the benchmarks ("tests/platform/sdl/x_display.h",
# "bench/platform/game_screens.h"), for the test and benchmark targets, which
# may include each other's helpers; the game's headers come only with the
# libraries each target links.
foreach(tree tests bench)
  file(GLOB_RECURSE helpers RELATIVE ${CMAKE_SOURCE_DIR}/${tree} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${tree}/*.h)
  list(FILTER helpers EXCLUDE REGEX "^grid_scan/|/node_modules/")
  add_library(zarnel_${tree}_helpers INTERFACE)
  zarnel_headers(zarnel_${tree}_helpers FROM ${tree} ${helpers})
endforeach()
add_library(zarnel_test_helpers INTERFACE)
target_link_libraries(zarnel_test_helpers INTERFACE zarnel_tests_helpers zarnel_bench_helpers)
