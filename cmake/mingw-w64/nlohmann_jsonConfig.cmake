# nlohmann-json is headers only, so the build machine's copy serves. It is
# reached through a folder that holds it alone: the build machine's other
# system headers must not shadow those of Windows.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_zynt_json_include ${CMAKE_BINARY_DIR}/nlohmann-json-include)
  file(MAKE_DIRECTORY ${_zynt_json_include})
  file(CREATE_LINK ${ZYNT_JSON_HEADERS}/nlohmann ${_zynt_json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_zynt_json_include})
endif()
set(nlohmann_json_FOUND TRUE)
