# The command-line test runs the built program itself (tests/ui/command_line_test.cpp): it needs
# the program's path, the source folder (schema, validation script) and the project's version.
if(TARGET command_line_test AND TARGET velmora)
  target_compile_definitions(command_line_test PRIVATE VELMORA_PROGRAM="$<TARGET_FILE:velmora>"
                             VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VELMORA_EXPECTED_VERSION="${PROJECT_VERSION}")
  add_dependencies(command_line_test velmora)
endif()
# The post's test runs the program's --post against the channel it serves itself.
if(TARGET channel_post_test AND TARGET velmora)
  target_compile_definitions(channel_post_test PRIVATE VELMORA_PROGRAM="$<TARGET_FILE:velmora>")
  add_dependencies(channel_post_test velmora)
endif()
