brisanto_fuzz_target(kuli_file DEPS export)
# The hand-made characteristic the fan is exported on.
target_include_directories(fuzz_kuli_file PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
