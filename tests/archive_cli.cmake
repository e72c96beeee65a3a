# The archive's exports from the command line (tests/ui/archive_command_line_test.cpp) run the
# built program: it needs the program's path and the source folder (schema, validation script).
if(TARGET archive_command_line_test AND TARGET velmora)
  target_compile_definitions(archive_command_line_test PRIVATE VELMORA_PROGRAM="$<TARGET_FILE:velmora>"
                             VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(archive_command_line_test velmora)
endif()
