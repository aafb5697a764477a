# vededa_link_qt_plugins(TARGET PLATFORM_PLUGIN): a Qt linked statically (the
# Windows build's) loads no plugins at run time, so TARGET links the platform
# it runs on and the windowsvista style (Windows' own look) into itself. The
# program's icon is PNG, which Qt reads itself: no image-format plugin. With a
# shared Qt, and on other systems, nothing is done.
function(vededa_link_qt_plugins target platform_plugin)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(qt_core_type Qt6::Core TYPE)
  if(qt_core_type STREQUAL "STATIC_LIBRARY")
    qt_import_plugins(${target}
      INCLUDE ${platform_plugin} Qt6::QWindowsVistaStylePlugin
      EXCLUDE_BY_TYPE imageformats)
  endif()
endfunction()
