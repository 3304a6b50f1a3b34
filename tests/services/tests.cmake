# The desktop-notification test plays the notification daemon on a private session bus.
target_link_libraries(tumblix_tests_services PRIVATE PkgConfig::DBUS)
