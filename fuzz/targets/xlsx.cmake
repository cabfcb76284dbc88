brisanto_fuzz_target(xlsx DEPS platform)
