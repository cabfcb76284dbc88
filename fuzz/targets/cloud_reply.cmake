brisanto_fuzz_target(cloud_reply DEPS cloud)
