# Every library is the .cpp files of its folder tree, so adding a file needs no CMake edit.
function(korvane_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)  # a folder that holds only headers so far
    file(WRITE ${PROJECT_BINARY_DIR}/empty.cpp "")
    set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test program per folder under tests/, named after its path (tests/platform/core -> test_platform_core).
function(korvane_test_folders root)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${root}/*_test.cpp)
  set(dirs "")
  foreach(src ${test_sources})
    get_filename_component(d ${src} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" exe ${rel})
    string(REPLACE "tests_" "test_" exe ${exe})
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${exe} ${srcs})
    # tests/platform/<sub> link only that engine library, so one subsystem's tests build alone.
    get_filename_component(sub ${d} NAME)
    get_filename_component(layer_dir ${d} DIRECTORY)
    get_filename_component(layer ${layer_dir} NAME)
    if(layer STREQUAL "platform" AND TARGET kv_${sub})
      target_link_libraries(${exe} PRIVATE kv_${sub})
    elseif(rel STREQUAL "tests/server")
      target_link_libraries(${exe} PRIVATE korvane_server)
    else()
      target_link_libraries(${exe} PRIVATE korvane_app)
    endif()
    target_link_libraries(${exe} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    # Programs that talk to the leaderboard start the real server, so it is built before them.
    if(rel MATCHES "^tests/(server|game/online|platform/net)")
      add_dependencies(${exe} korvane-server)
    endif()
    target_compile_definitions(${exe} PRIVATE KORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}" KORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # The system GL drivers are loaded and unloaded at run time, so the leak checker cannot name
    # what they keep; programs that open windows run without it (the rest keep it).
    if(rel MATCHES "^tests/(app|platform/render)")
      # Windows on one X display overlap, and a covered window reads back no pixels: the window
      # programs take turns with the display while everything else runs beside them.
      gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                           RESOURCE_LOCK x_display)
    elseif(rel STREQUAL "tests/game/loop")
      # The windowed allocation count holds only while no other window comes and goes on the
      # display (a full parallel run once counted 19 where it counts 0 alone): it takes turns too.
      gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES RESOURCE_LOCK x_display)
    else()
      gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    endif()
  endforeach()
endfunction()
