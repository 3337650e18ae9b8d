suite_add_test(NAME test_quenby_grid LABEL quenby SOURCES QuenbyGridTest.cpp LIBS quenby_grid)
suite_add_test(NAME test_quenby_viewer LABEL quenby QT PRIVATE_NETWORK
  SOURCES ../support/QtTestMain.cpp QuenbyViewerTest.cpp
  LIBS quenby ferrock platform_ui platform_core sim person_input)
suite_add_test(NAME test_quenby_scale LABEL quenby SOURCES QuenbyScaleTest.cpp LIBS quenby_scale)
