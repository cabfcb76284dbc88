# The project grid is a widgets library: built with the program only.
if(TARGET cloud_widgets)
  brisanto_fuzz_target(remote_projects DEPS cloud_widgets)
endif()
