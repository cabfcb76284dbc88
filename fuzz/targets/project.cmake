brisanto_fuzz_target(project DEPS document)
