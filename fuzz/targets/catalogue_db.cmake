brisanto_fuzz_target(catalogue_db DEPS fandata)
