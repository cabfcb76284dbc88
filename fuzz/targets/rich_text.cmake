brisanto_fuzz_target(rich_text DEPS report)
