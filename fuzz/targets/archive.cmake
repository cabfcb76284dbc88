brisanto_fuzz_target(archive DEPS platform)
