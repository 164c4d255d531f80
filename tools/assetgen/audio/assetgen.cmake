# The audio generators speak the voice lines with Flite, check their Ogg output with
# vorbisfile and render tracker modules to PCM with libopenmpt.
pkg_check_modules(ASSETGEN_AUDIO REQUIRED IMPORTED_TARGET vorbisfile libopenmpt)
target_link_libraries(assetgen_lib PUBLIC PkgConfig::ASSETGEN_AUDIO)

# Flite ships no pkg-config file: its headers, the engine, the English front end and the
# four voices the patches may name (Debian: flite1-dev).
find_path(FLITE_INCLUDE_DIR flite/flite.h REQUIRED)
set(flite_libraries)
foreach(part flite_cmu_us_rms flite_cmu_us_awb flite_cmu_us_slt flite_cmu_us_kal16 flite_usenglish
             flite_cmulex flite)
    find_library(${part}_LIBRARY ${part} REQUIRED)
    list(APPEND flite_libraries ${${part}_LIBRARY})
endforeach()
target_include_directories(assetgen_lib SYSTEM PUBLIC ${FLITE_INCLUDE_DIR})
target_link_libraries(assetgen_lib PUBLIC ${flite_libraries} m)

# The audio checks in test_tools call into the generator's library (decoding, the module
# player, the synthesiser). Linked the same way as the assetgen tool itself.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _assetgen_audio_link_tests)
function(_assetgen_audio_link_tests)
    if(TARGET test_tools)
        target_link_libraries(test_tools PRIVATE ${ASSETGEN_WHOLE_LIB})
    endif()
endfunction()
