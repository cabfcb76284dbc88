brisanto_fuzz_target(table_json DEPS cloud)
