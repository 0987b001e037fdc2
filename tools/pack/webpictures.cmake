# The server's pictures (flags, devices, levels, photos) as the host's picture store
# serves them: <build>/res/web/Images/<Kind>/<n>.ark, raw images (.IMG) of the PNGs under
# resources/images/web/<Kind>/. The runner's picture store is this folder by default.
set(TARVELO_WEB_DIR ${TARVELO_RES_DIR}/web CACHE INTERNAL "The packed web picture folder")
file(GLOB tarvelo_web_pngs CONFIGURE_DEPENDS ${TARVELO_RES_SOURCES}/images/web/*/*.png)
foreach(png IN LISTS tarvelo_web_pngs)
  get_filename_component(kind_dir ${png} DIRECTORY)
  get_filename_component(kind ${kind_dir} NAME)
  get_filename_component(name ${png} NAME_WE)
  file(MAKE_DIRECTORY ${TARVELO_WEB_DIR}/Images/${kind} ${CMAKE_CURRENT_BINARY_DIR}/deps/web/Images/${kind})
  tarvelo_pack(web/Images/${kind}/${name}.ark picture ${png})
endforeach()
