# sorvani_subsystem(NAME URI uri [SOURCES file...] [QML_FILES file...] [RESOURCES file...]
#                   [LINKS target...])
#
# One folder of app/ as its own static library and QML module (a static plug-in that the
# application library imports). Its headers are included by bare name: only the folders of the
# subsystems it links are on its include path, so an include against the direction of the
# layout does not compile.
function(sorvani_subsystem name)
    cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;LINKS" ${ARGN})
    set(target sorvani_${name})
    string(REPLACE "." "_" plugin_class "${ARG_URI}Plugin")
    # The QML modules of the subsystems it links, so that tools know the C++ types its own
    # types take (a `store` property is a Sorvani.Settings type).
    set(dependencies "")
    foreach(link IN LISTS ARG_LINKS)
        if(TARGET ${link})
            get_target_property(uri ${link} QT_QML_MODULE_URI)
            if(uri)
                list(APPEND dependencies ${uri})
            endif()
        endif()
    endforeach()
    qt_add_library(${target} STATIC)
    qt_add_qml_module(${target}
        URI ${ARG_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        CLASS_NAME ${plugin_class}
        DEPENDENCIES ${dependencies}
        SOURCES ${ARG_SOURCES}
        QML_FILES ${ARG_QML_FILES}
        RESOURCES ${ARG_RESOURCES}
    )
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Qml Qt6::Quick ${ARG_LINKS})
    # Only the library's entry leaves app's shared library.
    set_target_properties(${target} ${target}plugin PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    sorvani_warnings(${target})
endfunction()
