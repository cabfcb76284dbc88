brisanto_fuzz_target(template DEPS report)
