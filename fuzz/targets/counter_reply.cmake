brisanto_fuzz_target(counter_reply DEPS cloud)
