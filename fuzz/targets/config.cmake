brisanto_fuzz_target(config DEPS platform)
