# GoogleTest for the cross build, compiled from its sources with the project's compiler.
if(NOT TARGET GTest::gtest)
  add_subdirectory(${ZYNT_GTEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
set(GTest_FOUND TRUE)
